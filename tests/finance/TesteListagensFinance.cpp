// Listings of the finance registers written to a file through the print
// destination dialog.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "finance/CadCtCtb.h"
#include "finance/CadForma.h"
#include "finance/OrdenaConta.h"
#include "finance/CadPContas.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

// Each test runs at access level 3 with a branch name for the report header.
class ListagensFinance : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
    }
    // Lista redirects output for the given name, presses F6 on a fresh TForm, and answers the
    // print dialog with Imprimir. It expects no messages and returns what was written.
    template <class TForm>
    QByteArray Lista(const QString& nome)
    {
        // For example, "CadPContas" is cut to "CadPCont".
        ListagemEmArquivo(nome.left(8)); // the printer settings keep 8 characters of the name
        TGravadorMensagens gravador;
        // Every dialog is treated as the print dialog, so this helper only suits screens whose F6
        // opens no other dialog. The chart of accounts asks for an order first and is driven by
        // hand below.
        gravador.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
        TTelaTeste<TForm> t;
        t.f = new TForm;
        t.f->show();
        t.Tecla(Qt::Key_F6);
        EXPECT_EQ(gravador.Textos(), QStringList());
        t.f->close();
        return Listagem();
    }
};

TEST_F(ListagensFinance, FormasDePagamentoSemVC)
{
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO, TIPO) values ('001', 'TED', 'D')"));
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) values ('01', 'DEPOSITO', 'B', '001')"));
    // The VC form is stored, but the listing must leave it out.
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) values ('VC', 'VALE CLIENTE', 'C')"));
    const QByteArray saida = Lista<TCadForma>(QStringLiteral("CadForma"));
    EXPECT_TRUE(saida.contains("Relatorio Formas de Pagamento")) << saida.toStdString();
    // The payment form line and its launch type "001 TED" both appear.
    EXPECT_TRUE(saida.contains("  01   DEPOSITO") ) << saida.toStdString();
    EXPECT_TRUE(saida.contains("001 TED")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("VALE CLIENTE"));
}

TEST_F(ListagensFinance, ContasCaixaPorNivel)
{
    // Account 12 is a group, 1201 a subgroup and 1201001 an account; they print as 12.., 12.01.
    // and 12.01.001.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('12', 'DESPESAS', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201', 'GERAIS', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201001', 'LUZ', 'D')"));
    const QByteArray saida = Lista<TCadPContas>(QStringLiteral("CadPContas"));
    EXPECT_TRUE(saida.contains("Relatorio Conta Caixa")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("12..")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("12.01.001" + QByteArray(19, ' ') + "LUZ")) << saida.toStdString();
    EXPECT_LT(saida.indexOf("12.."), saida.indexOf("12.01."));
    // Group and subgroup in bold after an empty line, the account in plain type.
    EXPECT_TRUE(saida.contains("\r\n\r\n\x1b" "E12..")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("\r\n\r\n\x1b" "E12.01.")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("\x1b" "F12.01.001")) << saida.toStdString();
}

TEST_F(ListagensFinance, NegritoSoNaListagemQueOPede)
{
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO, TIPO) values ('001', 'TED', 'D')"));
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) values ('01', 'DEPOSITO', 'B', '001')"));
    const QByteArray saida = Lista<TCadForma>(QStringLiteral("CadForma"));
    // The payment listing never asks for bold.
    EXPECT_FALSE(saida.contains("\x1b" "E")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("\x1b" "F  01")) << saida.toStdString();
}

TEST_F(ListagensFinance, PlanoDeContasNaOrdemEscolhida)
{
    LoginContext().MascaraCtb = QStringLiteral("9.9.99.999");
    LoginContext().ContasPorFilial = false;
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CONTAANAL, DESCRICAO, NATLANCAMENTOS) values (1, '2.#.##.###', 'ZETA', 'I')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CONTAANAL, DESCRICAO, NATLANCAMENTOS) values (2, '1.#.##.###', 'ALFA', 'D')"));
    ListagemEmArquivo(QStringLiteral("CadCtCtb"));
    // The first pass cancels the order question, so only that dialog appears and nothing prints.
    // The second pass picks RgOrdena2 and first page 5, and is followed by the print dialog.
    for (const bool cancela : {true, false}) {
        TGravadorMensagens gravador;
        gravador.aoAbrirDialogo = [cancela](QDialog* d) {
            if (auto* o = qobject_cast<TFOrdenaConta*>(d)) {
                o->findChild<QRadioButton*>(QStringLiteral("RgOrdena2"))->click();
                o->pgInicial->setText(QStringLiteral("5"));
                (cancela ? o->BtCancelar : o->BtOk)->click();
            } else {
                qobject_cast<TTelaImp*>(d)->BtImprimir->click();
            }
        };
        TTelaTeste<TCadCtCtb> t;
        t.f = new TCadCtCtb;
        t.f->show();
        t.Tecla(Qt::Key_F6);
        EXPECT_EQ(gravador.dialogos.size(), cancela ? 1 : 2);
        t.f->close();
    }
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("Contas Cont")) << saida.toStdString();
    // With the chosen order, ALFA (reduced code 2) must come before ZETA (reduced code 1).
    EXPECT_TRUE(saida.contains("1.#.##.###" + QByteArray(12, ' ') + "ALFA")) << saida.toStdString();
    EXPECT_LT(saida.indexOf("ALFA"), saida.indexOf("ZETA"));
    // The page header counts from the first page asked for.
    const qsizetype pagina = saida.indexOf("gina:");
    ASSERT_GE(pagina, 0) << saida.toStdString();
    EXPECT_EQ(saida.mid(pagina + 5, 5).trimmed(), QByteArray("0005")) << saida.toStdString();
}

// Escape on "Ordenar por?" is the user's Cancelar: the question closes, the
// screen stays open and usable, nothing is printed (the register screen under
// the question must not take the key for itself and close).
TEST_F(ListagensFinance, EscapeNaPerguntaDaOrdemDoPlanoDeContas)
{
    LoginContext().MascaraCtb = QStringLiteral("9.9.99.999");
    LoginContext().ContasPorFilial = false;
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CONTAANAL, DESCRICAO, NATLANCAMENTOS) values (1, '1.#.##.###', 'ALFA', 'D')"));
    TGravadorMensagens gravador;
    bool fechouPergunta = false;
    gravador.aoAbrirDialogo = [&fechouPergunta](QDialog* d) {
        auto* o = qobject_cast<TFOrdenaConta*>(d);
        ASSERT_NE(o, nullptr);
        // Escape goes to the focused widget, as a real key press would, falling back to the dialog
        // itself.
        QWidget* foco = o->focusWidget() ? o->focusWidget() : o;
        QTest::keyClick(foco, Qt::Key_Escape);
        fechouPergunta = !o->isVisible();
    };
    TTelaTeste<TCadCtCtb> t;
    t.f = new TCadCtCtb;
    QPointer<TCadCtCtb> tela(t.f);
    t.f->show();
    t.Tecla(Qt::Key_F6);
    // A few rounds of deferred deletes and events run, so a close of the register screen caused by
    // the Escape would already show when checked.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(fechouPergunta);
    // Only the order question opened; no print dialog followed.
    EXPECT_EQ(gravador.dialogos, QStringList{QStringLiteral("FOrdenaConta")});
    EXPECT_EQ(gravador.Textos(), QStringList());
    ASSERT_FALSE(tela.isNull()) << "Escape na pergunta fechou o cadastro";
    EXPECT_TRUE(tela->isVisible());
    // An enabled BtLista shows the screen is still usable after the cancelled question.
    EXPECT_TRUE(t.Bt("BtLista")->isEnabled());
    t.f->close();
}
