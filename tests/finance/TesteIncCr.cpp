// Customer credits driven through the screen: a credit and its write-offs,
// the used value kept as their sum, the cash entries of a write-off and of
// its deletion, the refusals that save nothing, the choice list, and the
// settings dialog.
#include "CadastroTeste.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/GrupoRadio.h"
#include "finance/ConfCredito.h"
#include "finance/IncCr.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {
using TelaIncCr = TTelaTeste<TFIncCr>;
// Today as the digits typed into the launch date, ddMMyyyy. It is computed once, when the program
// starts.
const QString kHoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
}

// Every test starts with customer 00000001, which has orders 123 to 125 of type 55. There is one
// debit and one credit cash account, a cash period of today ±5 days, and an opening balance ten
// days back.
class IncCr : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().Usuario = QStringLiteral("ADMIN");
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'JOSE')"));
        for (const char* pedido : {"00000123", "00000124", "00000125"})
            Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values "
                                   "('01', '55', :P1, '00000001')"),
                    {QString::fromLatin1(pedido)});
        Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101001', 'CAIXA CREDITOS', 'D')"));
        Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101002', 'ESTORNO CREDITOS', 'C')"));
        // PERICXA and SALDOST are emptied first, so the rows inserted here are their only rows.
        Executa(QStringLiteral("delete from PERICXA"));
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', :P1, :P2)"),
                {QDate::currentDate().addDays(-5), QDate::currentDate().addDays(5)});
        Executa(QStringLiteral("delete from SALDOST"));
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('01', :P1, 0)"),
                {QDate::currentDate().addDays(-10)});
        // PARACXA and PARAFAT get a row only when empty. The settings dialog and the screen then
        // read or update an existing row.
        if (Valor(QStringLiteral("select count(*) from PARACXA")).toInt() == 0)
            Executa(QStringLiteral("insert into PARACXA (CONTAINCLUIBAIXACREDITO) values (null)"));
        if (Valor(QStringLiteral("select count(*) from PARAFAT")).toInt() == 0)
            Executa(QStringLiteral("insert into PARAFAT (IMPRIMECREDITOFAT) values ('N')"));
    }
    void Abre(TelaIncCr& t)
    {
        // The form is created and shown, and the test drives it through t. Fecha closes it.
        t.f = new TFIncCr;
        t.f->show();
        t.f->activateWindow();
    }
    void Fecha(TelaIncCr& t)
    {
        t.f->close();
        // Processes pending deferred deletions, so the closed form is destroyed before the test
        // goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The accounts set as the user sets them, in the settings dialog.
    void ConfiguraContas(TelaIncCr& t, TGravadorMensagens& mensagens)
    {
        // Runs when a dialog opens. It types 0101001 and 0101002 into the two account codes and
        // presses OK. An ASSERT failure here only leaves the callback.
        mensagens.aoAbrirDialogo = [](QDialog* d) {
            auto* c = qobject_cast<TFConfCredito*>(d);
            ASSERT_TRUE(c);
            for (auto [caixa, conta] : {std::pair{c->ContaIncluiBaixaCredito, "0101001"},
                                        std::pair{c->ContaExcluiBaixaCredito, "0101002"}}) {
                caixa->Codigo()->setFocus();
                QTest::keyClicks(caixa->Codigo(), QString::fromLatin1(conta));
                QTest::keyClick(caixa->Codigo(), Qt::Key_Return);
            }
            QTest::mouseClick(c->BtOk, Qt::LeftButton);
        };
        t.Clica("BtConfigurar");
        // Cleared after the settings click, so later dialogs are not filled in the same way.
        mensagens.aoAbrirDialogo = {};
    }
    static void EscolheBaixa(TelaIncCr& t)
    {
        // The second radio of the record-type group is the write-off. Space on the focused radio
        // checks it.
        auto* r = t.f->findChild<QRadioButton*>(QStringLiteral("rgTipoRegistro1"));
        r->setFocus();
        QTest::keyClick(r, Qt::Key_Space);
        ASSERT_TRUE(r->isChecked());
    }
    // A field filled and left with Enter.
    static void Campo(TelaIncCr& t, const char* nome, const QString& texto)
    {
        t.Preenche(nome, texto);
        t.Enter();
    }
    // One movement typed on the screen in the current option.
    static void Movimento(TelaIncCr& t, const char* tipoBaixa, const char* docBaixa, const char* valor, bool baixa,
                          const QString& data = kHoje)
    {
        // Short entries are padded on leaving the field: "1" and "123" are stored as 00000001 and
        // 00000123, and "124" as 00000124, as Creditos shows.
        t.Preenche("CodCliente", QStringLiteral("1"));
        t.Enter();
        t.Preenche("TipoDocumento", QStringLiteral("55"));
        t.Enter();
        t.Preenche("Documento", QStringLiteral("123"));
        t.Enter();
        if (baixa)
            EscolheBaixa(t);
        t.Preenche("TipoDocumentoBaixa", QString::fromLatin1(tipoBaixa));
        t.Preenche("DocumentoBaixa", QString::fromLatin1(docBaixa));
        t.Enter();
        t.f->DtLancamento->setFocus();
        // The date field's text is selected first, so the typed digits replace whatever it held.
        t.f->DtLancamento->selectAll();
        QTest::keyClicks(t.f->DtLancamento, data);
        t.Preenche("VlrCredito", QString::fromLatin1(valor));
        t.Clica("BtOk");
    }
    QString Creditos()
    {
        // All credit rows ordered by company, record type and write-off document, joined by ';'.
        // Each row is company/record type/document/write-off type/write-off document/value/used
        // value.
        return Valor(QStringLiteral("select list(R, ';') from (select CODEMPRESA || '/' || TIPOREGISTRO || '/' || "
                                    "DOCUMENTO || '/' || TIPODOCUMENTOBAIXA || '/' || DOCUMENTOBAIXA || '/' || "
                                    "cast(VALORMOVIMENTO as numeric(12,2)) || '/' || cast(VALORAPROVEITADO as "
                                    "numeric(12,2)) as R from CREDITOS order by CODEMPRESA, TIPOREGISTRO, "
                                    "DOCUMENTOBAIXA)"))
            .toString();
    }
    QString Caixa()
    {
        // The cash entries ordered by NUMORD, each as D or C/account/history/two flags/NUMORD
        // length/value/date.
        return Valor(QStringLiteral("select list(R, ';') from (select DC || '/' || CONTACX || '/' || HISTORICO || "
                                    "'/' || LANCAVULSO || '/' || SIMULADO || '/' || char_length(trim(NUMORD)) || '/' "
                                    "|| cast(VALORMOV as numeric(12,2)) || '/' || cast(DT_MOVIMENTO as date) as R "
                                    "from MOVIMEN order by NUMORD)"))
            .toString();
    }
};

TEST_F(IncCr, CreditoBaixasECaixa)
{
    TGravadorMensagens mensagens;
    TelaIncCr t;
    Abre(t);
    ConfiguraContas(t, mensagens);
    EXPECT_EQ(Valor(QStringLiteral("select CONTAINCLUIBAIXACREDITO || '/' || CONTAEXCLUIBAIXACREDITO from PARACXA"))
                  .toString(),
              QStringLiteral("0101001/0101002"));

    t.Tecla(Qt::Key_F2);
    Movimento(t, "", "", "100", false);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Creditos(), QStringLiteral("01/C/00000123/0/00000000/100.00/0.00"));

    Movimento(t, "55", "124", "50", true);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Creditos(), QStringLiteral("01/C/00000123/0/00000000/100.00/50.00;01/M/00000123/55/00000124/50.00/0.00"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The 50 write-off raises the credit's used value to 50 and writes one debit cash entry of 50
    // today, on the inclusion account.
    EXPECT_EQ(Caixa(), QStringLiteral("D/0101001/Baixa de Crédito/S/S/12/50.00/") + hoje);

    Movimento(t, "55", "125", "60", true);
    // A 60 write-off against the remaining 50 is refused with this message. Retyping 50 is
    // accepted without another message, and the used value reaches 100.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O total do crédito aproveitado é maior que o crédito gerado!")});
    t.Preenche("VlrCredito", QStringLiteral("50"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().size(), 1);
    EXPECT_TRUE(Creditos().startsWith(QStringLiteral("01/C/00000123/0/00000000/100.00/100.00;")));

    // The credit, once used, cannot be deleted.
    mensagens.respostas = {true, true};
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F4);
    Campo(t, "CodCliente", QStringLiteral("1"));
    Campo(t, "TipoDocumento", QStringLiteral("55"));
    Campo(t, "Documento", QStringLiteral("123"));
    Campo(t, "TipoDocumentoBaixa", QStringLiteral("0"));
    Campo(t, "DocumentoBaixa", QString());
    // The credit itself cannot be deleted once any of it is used.
    EXPECT_EQ(mensagens.Textos().last(),
              QStringLiteral("Não será possível excluir este crédito, pois ele já foi total ou parcialmente aproveitado!"));
    // Its last write-off can: the used value goes back and the cash entry is reversed on its own date.
    Campo(t, "CodCliente", QStringLiteral("1"));
    Campo(t, "TipoDocumento", QStringLiteral("55"));
    Campo(t, "Documento", QStringLiteral("123"));
    EscolheBaixa(t);
    Campo(t, "TipoDocumentoBaixa", QStringLiteral("55"));
    Campo(t, "DocumentoBaixa", QStringLiteral("125"));
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Confirma exclusão desta baixa de crédito?"));
    // Deleting the 125 write-off brings the used value back from 100 to 50. It adds a credit cash
    // entry of 50 on the exclusion account, dated today like the write-off.
    EXPECT_EQ(Creditos(), QStringLiteral("01/C/00000123/0/00000000/100.00/50.00;01/M/00000123/55/00000124/50.00/0.00"));
    EXPECT_EQ(Caixa(), QStringLiteral("D/0101001/Baixa de Crédito/S/S/12/50.00/") + hoje
                           + QStringLiteral(";D/0101001/Baixa de Crédito/S/S/12/50.00/") + hoje
                           + QStringLiteral(";C/0101002/Exclusão de Baixa de Crédito/S/S/12/50.00/") + hoje);
    Fecha(t);
}

TEST_F(IncCr, SemSaldoOuForaDoPeriodoNadaEGravado)
{
    TGravadorMensagens mensagens;
    TelaIncCr t;
    Abre(t);
    ConfiguraContas(t, mensagens);
    t.Tecla(Qt::Key_F2);
    Movimento(t, "", "", "100", false);
    ASSERT_EQ(Creditos(), QStringLiteral("01/C/00000123/0/00000000/100.00/0.00"));
    const QString fora = QDate::currentDate().addDays(30).toString(QStringLiteral("ddMMyyyy"));
    // Thirty days out is outside the ±5-day cash period, so this write-off is refused.
    Movimento(t, "55", "124", "50", true, fora);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Data de Lançamento não está dentro do periodo de movimentação do caixa")});
    // Without an opening balance, the same write-off in the period is refused too. Neither refusal
    // saves a credit or a cash entry.
    Executa(QStringLiteral("delete from SALDOST"));
    Movimento(t, "55", "124", "50", true);
    EXPECT_EQ(mensagens.Textos().size(), 2);
    EXPECT_TRUE(mensagens.Textos().last().startsWith(QStringLiteral("Saldo desta empresa não foi inicializado!")));
    EXPECT_EQ(Creditos(), QStringLiteral("01/C/00000123/0/00000000/100.00/0.00"));
    EXPECT_EQ(Caixa(), QString());
    Fecha(t);
}

TEST_F(IncCr, DocumentosFormatadosEPesquisaComDuasLinhas)
{
    // A credit for the same customer and order in company 02, inserted directly, so the key lookup
    // below finds two credits.
    Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) values "
                           "('02', '55', '00000123', '00000001', 'C', '0', '00000000', current_date, 70, 0)"));
    TGravadorMensagens mensagens;
    TelaIncCr t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    // An order that does not exist for the customer.
    t.Preenche("CodCliente", QStringLiteral("1"));
    t.Enter();
    t.Preenche("TipoDocumento", QStringLiteral("55"));
    t.Enter();
    t.Preenche("Documento", QStringLiteral("999"));
    t.Enter();
    // Order 999 does not exist for the customer, so leaving the document field gives this message.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Documento inexistente!")});
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F2);
    Movimento(t, "", "", "30", false);
    EXPECT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join('|').toStdString();

    // A consultation by key finds the credit in both branches: the choice list opens.
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F5);
    Campo(t, "CodCliente", QStringLiteral("1"));
    Campo(t, "TipoDocumento", QStringLiteral("55"));
    Campo(t, "Documento", QStringLiteral("123"));
    Campo(t, "TipoDocumentoBaixa", QStringLiteral("0"));
    Campo(t, "DocumentoBaixa", QString());
    // Two credits match the typed key, so the choice grid opens with both rows.
    ASSERT_TRUE(t.f->GridCreditos->isVisible());
    EXPECT_EQ(t.f->GridCreditos->rowCount(), 2);
    t.f->GridCreditos->setFocus();
    // Row 1 is expected to be company 02's credit: choosing it shows its 70 and closes the grid.
    t.f->GridCreditos->setCurrentCell(1, 0);
    t.Enter();
    EXPECT_FALSE(t.f->GridCreditos->isVisible());
    EXPECT_DOUBLE_EQ(t.f->VlrCredito->Valor(), 70);
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Sair"));
    Fecha(t);
}

TEST_F(IncCr, ConfiguracaoDasContas)
{
    const struct {
        const char* inclui;
        const char* exclui;
        QStringList mensagens;
        const char* gravado;
    } casos[] = {
        {"0101002", "", {QStringLiteral("A conta de Inclusão de baixa de credito é inválida! \rConta Caixa deve ser "
                                         "Analítica de Débito.")},
         "/"},
        {"", "0101002", {QStringLiteral("Não é possivel informar apenas uma Conta Caixa")}, "/"},
        {"0101001", "0101002", {}, "0101001/0101002"},
    };
    for (const auto& c : casos) {
        // Both accounts are reset before each case, so every case starts unsaved.
        Executa(QStringLiteral("update PARACXA set CONTAINCLUIBAIXACREDITO = null, CONTAEXCLUIBAIXACREDITO = null"));
        TGravadorMensagens mensagens;
        auto* d = new TFConfCredito;
        d->show();
        for (auto [caixa, conta] : {std::pair{d->ContaIncluiBaixaCredito, c.inclui},
                                    std::pair{d->ContaExcluiBaixaCredito, c.exclui}}) {
            caixa->Codigo()->setFocus();
            QTest::keyClicks(caixa->Codigo(), QString::fromLatin1(conta));
            QTest::keyClick(caixa->Codigo(), Qt::Key_Return);
        }
        QTest::mouseClick(d->BtOk, Qt::LeftButton);
        EXPECT_EQ(mensagens.Textos(), c.mensagens) << c.inclui << "/" << c.exclui;
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(CONTAINCLUIBAIXACREDITO, '') || '/' || "
                                       "coalesce(CONTAEXCLUIBAIXACREDITO, '') from PARACXA"))
                      .toString(),
                  QString::fromLatin1(c.gravado));
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Enter on an account list whose code is blank drops it down on its first
// account without choosing it; Escape then closes only the list.
TEST_F(IncCr, ListaDeContaVaziaAbreComEnter)
{
    TGravadorMensagens mensagens;
    auto* d = new TFConfCredito;
    d->show();
    QComboBox* lista = d->ContaIncluiBaixaCredito->Lista();
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    // Return on a blank code drops the list down.
    EXPECT_TRUE(FListaAberta(d));
    EXPECT_EQ(lista->view()->currentIndex().row(), 1);
    EXPECT_EQ(lista->itemText(lista->view()->currentIndex().row()), QStringLiteral("CAIXA CREDITOS"));
    EXPECT_TRUE(FSoNumeros(d->ContaIncluiBaixaCredito->Codigo()->text()).isEmpty());
    lista->hidePopup();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A write-off needs its credit and each key is included once: the refusals
// come when the key is typed and nothing is written.
TEST_F(IncCr, ChaveRepetidaOuCreditoInexistenteRecusados)
{
    TGravadorMensagens mensagens;
    TelaIncCr t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    // A write-off typed before any credit exists is refused, and nothing is saved.
    Movimento(t, "55", "124", "50", true);
    ASSERT_FALSE(mensagens.Textos().isEmpty());
    EXPECT_EQ(mensagens.Textos().first(), QStringLiteral("Crédito a ser baixado não foi localizado!"));
    EXPECT_EQ(Creditos(), QString());

    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F2);
    // Earlier messages are cleared, so the checks that follow see only this step's.
    mensagens.registros.clear();
    Movimento(t, "", "", "100", false);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    Movimento(t, "55", "124", "50", true);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    const QString gravados = QStringLiteral("01/C/00000123/0/00000000/100.00/50.00;01/M/00000123/55/00000124/50.00/0.00");
    EXPECT_EQ(Creditos(), gravados);

    // Typing again the key of the saved credit, and then of its write-off, is refused with
    // "Crédito já cadastrado!" when the key is typed. The saved rows stay as they were.
    for (const bool baixa : {false, true}) {
        SCOPED_TRACE(baixa);
        t.Tecla(Qt::Key_Escape);
        t.Tecla(Qt::Key_F2);
        mensagens.registros.clear();
        Movimento(t, baixa ? "55" : "", baixa ? "124" : "", "10", baixa);
        ASSERT_FALSE(mensagens.Textos().isEmpty());
        EXPECT_EQ(mensagens.Textos().first(), QStringLiteral("Crédito já cadastrado!"));
        EXPECT_EQ(Creditos(), gravados);
    }
    Fecha(t);
}
