// The optical prescriptions of a sale, driven from the sales screen: the
// "Recei&tas" button opens the prescription window on the sale's lines, the
// save refuses lenses without prescriptions and writes (or deletes) the
// prescriptions in the sale's own transaction, and a loaded sale brings its
// prescriptions back.
#include "PdvTeste.h"
#include "../../optics/screen/JanelaReceitas.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QApplication>
#include <QPushButton>

using namespace pdv;

// SetUp makes prescriptions mandatory for family 01 and puts lens 000010 in it, while frame 000020
// gets no family; doctor 00000001 and customer 00000005 are the ones the saved rows are checked
// against.
class ReceitasPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // GRAVARRECEITAS 'P' is the mode under which the button shows and the sale gets a status;
        // the last test switches to 'C' and sees both go away.
        Executa(QStringLiteral("update PARACAD set DADOSOFTALMOLOGICOSCLI = 'S', GRAVARRECEITAS = 'P'"));
        // RECEITASOBRIGATORIAS 1 makes the save refuse a lens line without a prescription; the
        // alteration test sets it to 0 before deleting the prescription and saving.
        Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)"));
        // The lens costs 100 and the frame 50, both with stock 10, so Venda's two lenses and one
        // frame total 2 × 100 + 50 = 250,00.
        Produto(QStringLiteral("000010"), QStringLiteral("LENTE MULTIFOCAL"), 100);
        Executa(QStringLiteral("update PRODUTO set CODFAMILIA = '01' where CODPROD = '000010'"));
        Estoque(QStringLiteral("000010"), 10);
        Produto(QStringLiteral("000020"), QStringLiteral("ARMACAO"), 50);
        Estoque(QStringLiteral("000020"), 10);
        Executa(QStringLiteral("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) "
                               "values ('00000001', '123', 'DR JOAO', 'RUA', '01001000', 'CENTRO', '00001', 'SP')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000005', 'CARLOS', 'S')"));
    }
    void TearDown() override
    {
        // Cleared here as well as in the test that sets it, so an assertion failing there cannot
        // leave the throwing hook in place for later tests.
        DefineGanchoPdv(QStringLiteral("Gravacao:totais"), {});
        PdvTeste::TearDown();
    }
    // A sale to customer 00000005: two lenses and one frame.
    void Venda(const QString& cliente = QStringLiteral("00000005"), bool itens = true)
    {
        // F2 starts a new sale, and the customer goes in before the grid gets focus; each Digita
        // fills one cell: product 10, quantity 2, product 20, then an empty entry that leaves the
        // frame at one unit, as the total shows.
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", cliente);
        Grade();
        // With itens false the sale has a customer but no lines, the case the button must refuse.
        if (!itens)
            return;
        Digita(QStringLiteral("10"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("20"));
        Digita(QStringLiteral(""));
        ASSERT_EQ(Total(), QStringLiteral("250,00"));
    }
    // Clicks "Recei&tas" and acts inside the window; false when it did not open.
    bool Receitas(const std::function<void(Janela&)>& passos)
    {
        bool abriu = false;
        // The hook fires while the click is being handled, so passos act on the window before
        // mouseClick returns; abriu records whether the dialog shown was the prescription window.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* form = qobject_cast<TFormReceitas*>(d);
            // Any other dialog, such as a message, passes through untouched, so refusals still
            // reach m_msgs.
            if (!form)
                return;
            abriu = true;
            Janela j;
            j.f = form;
            // Showing and activating the window gives it focus, so the key clicks in passos reach
            // it.
            form->show();
            QApplication::setActiveWindow(form);
            passos(j);
        };
        QTest::mouseClick(t.f->BtReceitas, Qt::LeftButton);
        // Cleared at once, so a later dialog is not handled with references to this call's abriu
        // and passos after they are gone.
        m_msgs.aoAbrirDialogo = nullptr;
        return abriu;
    }
    // One prescription with the lens in both far eyes.
    static void Inclui(Janela& j, int olhos = 2)
    {
        // BtInc starts a new prescription and the header takes the movement date; the LOD entry
        // gets the lens with sphere -1,25, and with olhos above 1 the LOE entry gets it too, with
        // the balance-lens mark; Alt+O ends the entry with "Receita incluída com sucesso.".
        j.Clica(j.f->BtInc);
        j.Tecla(Qt::Key_F2);
        j.Cabecalho(LoginContext().DataMovimentoData());
        j.Produto(TItensReceita::LOD, QStringLiteral("000010"));
        j.Campo(j.f->Medidas[TItensReceita::LOD][TRegrasReceita::Esferico], QStringLiteral("-1,25"));
        if (olhos > 1) {
            j.Produto(TItensReceita::LOE, QStringLiteral("000010"));
            j.Marca(j.f->LenteEquilibrio[TItensReceita::LOE]);
        }
        j.Tecla(Qt::Key_O, Qt::AltModifier);
    }
    // The table name is pasted straight into the SQL; callers pass only fixed names.
    int Conta(const char* tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))).toInt(); }
};

TEST_F(ReceitasPdv, BotaoPedeClienteEItensAntes)
{
    struct Caso {
        const char* nome;
        QString cliente;
        bool itens;
        QString mensagem;
    } casos[] = {
        {"sem cliente", QString(), true, QStringLiteral("Informe o cliente antes de informar as receitas.")},
        {"sem itens", QStringLiteral("00000005"), false,
         QStringLiteral("Informe os itens do pedido antes de informar as receitas.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Venda(c.cliente, c.itens);
        // The button is visible in both cases, so the refusal comes from the click's own checks.
        ASSERT_TRUE(t.f->BtReceitas->isVisible());
        m_msgs.registros.clear();
        // The lambda runs only if the window opens; EXPECT_FALSE checks that it never did.
        EXPECT_FALSE(Receitas([](Janela& j) { j.Clica(j.f->BtSair); }));
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        // Closing and then sending deferred deletes destroys the screen before the next case opens
        // another; t.f is reset so nothing later refers to the destroyed form.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(ReceitasPdv, GravaComAVendaERecarregaNaAlteracao)
{
    Venda();
    ASSERT_TRUE(Receitas([](Janela& j) {
        Inclui(j);
        j.Clica(j.f->btOk);
    }));
    // One message comes from the Alt+O in Inclui, the other from btOk.
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Receita incluída com sucesso."),
                                            QStringLiteral("Operação concluída com sucesso.")}));
    // Nothing is written before the sale is saved.
    EXPECT_EQ(Conta("CAB_RECEITAOFTALMOLOGICA"), 0);
    m_msgs.registros.clear();
    // F11 saves the sale; no message at all means no refusal and no further question.
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Conta("PEDIDOC"), 1);
    const QDate mov = LoginContext().DataMovimentoData();
    // With prescriptions in mode 'P', the sale gets status 01 and an expected delivery five days
    // after the movement date.
    EXPECT_EQ(Valor(QStringLiteral("select CODSTATUSPEDIDO from PEDIDOC")).toString(), QStringLiteral("01"));
    EXPECT_EQ(Valor(QStringLiteral("select DATAPREVISTAENTREGA from PEDIDOC")).toDate(), mov.addDays(5));
    // Joining the fields checks the whole header in one comparison: prescription 00000001 for
    // branch 01, sale type 55, sale 00000001, status 01, not cancelled, and the customer and
    // doctor.
    EXPECT_EQ(Valor(QStringLiteral("select CODIGO || '|' || CODEMPRESA || '|' || trim(TIPOPEDIDO) || '|' || CODPEDIDO || '|' "
                                   "|| CODSTATUSRECEITA || '|' || CANCELADA || '|' || CODCLIENTE || '|' || CODMEDICO "
                                   "from CAB_RECEITAOFTALMOLOGICA"))
                  .toString(),
              QStringLiteral("00000001|01|55|00000001|01|0|00000005|00000001"));
    // The -1,25 typed with a comma is stored as -1.25, and LOE_LENTEEQUILIBRIO 1 is the mark
    // Inclui set; both eye entries hold lens 000010.
    EXPECT_EQ(Valor(QStringLiteral("select CODIGO || '|' || LOD_ESFERICO || '|' || LOD_CILINDRICO || '|' || "
                                   "LOE_LENTEEQUILIBRIO || '|' || LOD_CODPROD || '|' || LOE_CODPROD from RECEITAOFTALMOLOGICA"))
                  .toString(),
              QStringLiteral("00000001|-1.250000000000000|99999.00000000000|1|000010|000010"));

    // The next sale starts without prescriptions.
    t.Tecla(Qt::Key_F2);
    // Stays -1 if the window never runs the lambda, so the expectation below fails instead of
    // passing by default.
    int naNovaVenda = -1;
    Campo("CodCliente2", QStringLiteral("00000005"));
    Grade();
    // A frame only; the window is opened just to read Lista, which must not carry the previous
    // sale's prescription.
    Digita(QStringLiteral("20"));
    Digita(QStringLiteral(""));
    ASSERT_TRUE(Receitas([&](Janela& j) {
        naNovaVenda = j.f->Lista.Count();
        j.Clica(j.f->BtSair);
    })) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(naNovaVenda, 0);
    m_msgs.respostas << true; // "Você tem certeza que deseja abortar este PDV?"
    // Escape on the grid abandons the sale with the queued yes; Opcao Nenhuma shows the screen is
    // idle again.
    TeclaGrade(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // Altering the sale brings its prescription back; deleting it there and
    // saving removes its rows (the family no longer requires prescriptions).
    Executa(QStringLiteral("update FAMILIA set RECEITASOBRIGATORIAS = 0"));
    m_msgs.registros.clear();
    // F3 opens a saved sale for alteration; "1" picks sale 00000001.
    t.Tecla(Qt::Key_F3);
    t.Digita(QStringLiteral("1"));
    t.Enter();
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    QString codigoCarregado;
    double esfericoCarregado = 0;
    // A yes queued for the question asked inside the window when BtExc deletes the prescription.
    m_msgs.respostas << true;
    ASSERT_TRUE(Receitas([&](Janela& j) {
        // Read only when exactly one prescription was loaded; otherwise the values stay empty and
        // 0 and the checks below fail.
        if (j.f->Lista.Count() == 1) {
            codigoCarregado = j.f->Lista[0]->Codigo;
            esfericoCarregado = j.f->Lista[0]->Itens[TItensReceita::LOD].Esferico;
        }
        j.Clica(j.f->BtExc);
        j.Clica(j.f->btOk);
    }));
    EXPECT_EQ(codigoCarregado, QStringLiteral("00000001"));
    EXPECT_EQ(esfericoCarregado, -1.25);
    // Still written until the sale is saved.
    EXPECT_EQ(Conta("CAB_RECEITAOFTALMOLOGICA"), 1);
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    // Only the save applies the deletion: both prescription tables end empty, the sale stays with
    // its one row, and its delivery date is cleared.
    EXPECT_EQ(Conta("CAB_RECEITAOFTALMOLOGICA"), 0);
    EXPECT_EQ(Conta("RECEITAOFTALMOLOGICA"), 0);
    EXPECT_TRUE(Valor(QStringLiteral("select DATAPREVISTAENTREGA from PEDIDOC")).isNull());
    EXPECT_EQ(Conta("PEDIDOC"), 1);
}

TEST_F(ReceitasPdv, GravacaoRecusaLentesSemReceitasOuComReceitasDemais)
{
    // The product as the messages name it: code, description, grid 0000 and the grid's name.
    const QString lente = QStringLiteral("000010 - LENTE MULTIFOCAL - 0000 | GRADE PADRÃO");
    struct Caso {
        const char* nome;
        int olhos;           // eye entries with the lens (0: the window is not opened)
        bool reduzQuantidade; // the lens line goes down to 1 after the prescription
        int tecla;
        QString mensagem;
    } casos[] = {
        {"sem receita", 0, false, Qt::Key_F11,
         QStringLiteral("Pedido não pode ser gravado porque não foi informada receita para o(s) seguinte(s) produto(s): \r") +
             lente + QStringLiteral("\r\r")},
        {"sem receita no faturamento", 0, false, Qt::Key_F12,
         QStringLiteral("Pedido não pode ser gravado porque não foi informada receita para o(s) seguinte(s) produto(s): \r") +
             lente + QStringLiteral("\r\r")},
        {"mais receitas que lentes", 2, true, Qt::Key_F11,
         QStringLiteral("A quantidade do produto ") + lente + QStringLiteral("\ré inferior à quantidade de receitas.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Venda();
        // Cases with olhos 0 never open the window, so the lens line reaches the save with no
        // prescription.
        if (c.olhos > 0)
            ASSERT_TRUE(Receitas([&c](Janela& j) {
                Inclui(j, c.olhos);
                j.Clica(j.f->btOk);
            }));
        // After a two-eye prescription, dropping the lens line from 2 units to 1 leaves 2 eye
        // entries against 1 lens, the case the save refuses as too many prescriptions.
        if (c.reduzQuantidade) {
            QTableWidget* g = t.f->GridPDV;
            g->setFocus();
            // Clicks row 0's quantity cell, the lens line, before typing the new quantity.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, ColQtde)).center());
            Digita(QStringLiteral("1"));
        }
        m_msgs.registros.clear();
        t.Tecla(c.tecla);
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        // A refused save writes nothing: no sale and no prescription.
        EXPECT_EQ(Conta("PEDIDOC"), 0);
        EXPECT_EQ(Conta("CAB_RECEITAOFTALMOLOGICA"), 0);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(ReceitasPdv, FalhaNaGravacaoNaoDeixaReceitas)
{
    // The hook throws while the sale is being saved, which makes the save fail partway through.
    DefineGanchoPdv(QStringLiteral("Gravacao:totais"), [](QObject*) { throw Exception(QStringLiteral("falha simulada")); });
    Venda();
    ASSERT_TRUE(Receitas([](Janela& j) {
        Inclui(j);
        j.Clica(j.f->btOk);
    }));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    // The failure reaches the user with the exception's text appended.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não conformidade durante a inclusão do pedido:\rfalha simulada")});
    // All three tables empty show that the prescription rows belong to the sale's transaction and
    // were rolled back with it.
    for (const char* tabela : {"PEDIDOC", "CAB_RECEITAOFTALMOLOGICA", "RECEITAOFTALMOLOGICA"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    // The sale and its prescription stay on screen and are saved once.
    DefineGanchoPdv(QStringLiteral("Gravacao:totais"), {});
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    // list aggregates every header row, so exactly one prescription is there, 00000001, linked to
    // sale 00000001: the failed attempt left no copy and used up no sale number.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODIGO || '/' || CODPEDIDO) from CAB_RECEITAOFTALMOLOGICA")).toString(),
              QStringLiteral("00000001/00000001"));
    EXPECT_EQ(Conta("RECEITAOFTALMOLOGICA"), 1);
}

TEST_F(ReceitasPdv, LinhaAlteradaOuExcluidaLiberaAsReceitas)
{
    const QString semReceita =
        QStringLiteral("Pedido não pode ser gravado porque não foi informada receita para o(s) seguinte(s) produto(s): \r"
                       "000010 - LENTE MULTIFOCAL - 0000 | GRADE PADRÃO\r\r");
    struct Caso {
        const char* nome;
        bool exclui;          // Delete on the lens line; otherwise its code is keyed again
        QStringList mensagens; // of the save
        int pedidos;
        QString itens;
    } casos[] = {
        {"codigo digitado de novo", false, {semReceita}, 0, QString()},
        {"linha excluida", true, {}, 1, QStringLiteral("000020")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Venda();
        ASSERT_TRUE(Receitas([](Janela& j) {
            Inclui(j);
            j.Clica(j.f->btOk);
        }));
        QTableWidget* g = t.f->GridPDV;
        g->setFocus();
        // Deleting the lens line drops its prescription as well, so the save passes with the frame
        // alone; keying the lens code again over the line drops the prescription too, so the save
        // is refused as if none had been entered.
        if (c.exclui) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, ColQtde)).center());
            m_msgs.respostas << true; // "Confirma exclusão do item?"
            TeclaGrade(Qt::Key_Delete);
            ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000020"));
        } else {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, ColCodigo)).center());
            Digita(QStringLiteral("10"));
            Digita(QStringLiteral("2"));
            // The same 250,00 shows the line is back to two lenses, the quantity the prescription
            // was made for.
            ASSERT_EQ(Total(), QStringLiteral("250,00"));
        }
        m_msgs.registros.clear();
        t.Tecla(Qt::Key_F11);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Conta("PEDIDOC"), c.pedidos);
        // list gives the products saved; with no sale written it is empty, matching the empty
        // QString.
        EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD) from PEDIDOI")).toString(), c.itens);
        EXPECT_EQ(Conta("CAB_RECEITAOFTALMOLOGICA"), 0);
        EXPECT_EQ(Conta("RECEITAOFTALMOLOGICA"), 0);
        // Removes the rows a passing case wrote, MVGERAL included, so the next case starts with no
        // sale.
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        m_msgs.respostas << true; // abandons a sale left on screen
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(ReceitasPdv, SemReceitasNaVendaOBotaoSomeEOPedidoFicaSemStatus)
{
    // Mode 'C' instead of 'P'.
    Executa(QStringLiteral("update PARACAD set GRAVARRECEITAS = 'C'"));
    Venda();
    EXPECT_FALSE(t.f->BtReceitas->isVisible());
    EXPECT_FALSE(t.f->MostraStatusPed->isVisible());
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Conta("PEDIDOC"), 1);
    // Both stay null, unlike mode 'P', where the sale gets status 01 and a delivery date.
    EXPECT_TRUE(Valor(QStringLiteral("select CODSTATUSPEDIDO from PEDIDOC")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select DATAPREVISTAENTREGA from PEDIDOC")).isNull());
}

// A lens line whose quantity goes below its prescriptions is told at once
// when the line stays open for its price; as many units as prescriptions
// pass in silence.
TEST_F(ReceitasPdv, QuantidadeAbaixoDasReceitasAvisaNaLinhaAberta)
{
    // Lets user ADMIN change prices on this screen, which keeps the line open on its price cell
    // after the quantity, the state this test needs.
    Executa(QStringLiteral("update PARAFAT set ALTERAPRECOPDV = 'S', USUARIOALTPRECO = 'ADMIN/'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodCliente2", QStringLiteral("00000005"));
    Grade();
    // Two lenses only: 2 × 100 = 200,00, and the prescription covers both eye entries.
    Digita(QStringLiteral("10"));
    Digita(QStringLiteral("2"));
    Digita(QString());
    ASSERT_EQ(Total(), QStringLiteral("200,00"));
    ASSERT_TRUE(Receitas([](Janela& j) {
        Inclui(j, 2);
        j.Clica(j.f->btOk);
    }));
    QTableWidget* g = t.f->GridPDV;
    struct Caso {
        const char* quantidade;
        QStringList mensagens;
    } casos[] = {
        {"1", {QStringLiteral("Existem mais receitas que a quantidade do produto. Verifique as receitas.")}},
        {"2", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade);
        g->setFocus();
        // Each case clicks row 0's quantity again and types a new one; against 2 eye entries, 1
        // warns and 2 passes in silence.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, ColQtde)).center());
        m_msgs.registros.clear();
        Digita(QString::fromLatin1(c.quantidade));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        // After the quantity the cursor stands on the price cell, so the warning came while the
        // line was still open.
        EXPECT_EQ(Coluna(), ColPreco);
        // The empty entry closes the price cell, leaving the line ready for the next case.
        Digita(QString());
    }
}
