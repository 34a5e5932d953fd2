// Cancelling an invoicing through "Cancela Faturamento", driven as a user:
// a point-of-sale order whose stock, receivables, cash and closing records
// go in one transaction (or stay, whole, when a step refuses), and an NF of
// several orders cancelled by its number.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "LivroEstoqueTeste.h"
#include "TelaTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "einvoice/services/SincronizacaoNFe.h"
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/FCancFat.h"
#include "invoicing/RegistroInvoicing.h"
#include "core/ui/FormRegistry.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/pos/RefaturamentoPdv.h"
#include "core/Excecoes.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/closing/RegistroSalesClosing.h"
#include "sales/pos/RegistroSalesPos.h"

#include "CaminhosNFe.h"
#include "ProgramaFalsoNFe.h"

#include <QDir>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>

namespace {

// Fixture that starts every test from one invoiced point-of-sale order of type 55, code 00000044,
// client 00000012. The order has two stock exits, a receivable with its receipt movement, and
// closing rows in ENCEFAT, PARCPEDC and CONVENCEFAT. It adds no cash entry: each test calls Caixa
// with the date it needs. The helpers read the database back so assertions can compare before and
// after.
class CancelaFaturamento : public CadastroTeste
{
protected:
    // Order matters here: the base SetUp must run first so the connections and login context exist
    // before the rows below are written. Subclasses call this SetUp and then add their own rows.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // DataMovimento is the date the reversals are written with. Tests that move PERICXA's
        // period away from it (for example a period starting the following month) make the cash
        // step refuse with the "fora do período" message.
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        // Logging is switched on both in the login context and in PARACAD. The first test looks
        // for the MOVLOG row of the cancellation, and NFSeNuncaEnviada looks for the LOTENFSE row.
        LoginContext().UsarLog = true;
        msgs = std::make_unique<TGravadorMensagens>();
        Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
        // The user may cancel order types 51, 55 and 56. UsuarioSemOTipoNaoCancela and
        // RefaturarDaTelaDeVendasSoConfere narrow this to '51' to make type 55 refused.
        Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
        // The "update or insert … matching" guarantees a PARATLM row exists, and the update then
        // forces every row to 'N'. Without it a database with no PARATLM row would leave
        // BAIXAESTGRVPDV unset. ReservaDoOrcamentoRefeita flips it per case.
        Executa(QStringLiteral("update or insert into PARATLM (BAIXAESTGRVPDV) values ('N') matching (BAIXAESTGRVPDV)"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'N'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
        // CDOPERC is emptied before operation 001 is inserted, so the insert below cannot collide
        // with an existing row for that code.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        // Operation 001 updates stock (ATUALEST 'S'). The NFS-e tests later switch its TPOPERACAO
        // to '1' so the order counts as a service sale.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'VENDA', '9', "
                               "'S')"));
        // Two plain products without grade, used by every sale row and by the stock assertions.
        for (const char* p : {"000123", "000456"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, GRADE) values (:P1, "
                                   "'PRODUTO', 'P', 'UN', 0)"),
                    {QString::fromLatin1(p)});
        // One open cash period for branch 01 that contains DataMovimento. Tests shift DATAINI or
        // DATAFIM to put either the cash entry or the movement date outside it.
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', '2024-03-01', '2024-03-31')"));
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) values ('01', "
                               "'2024-01-01', 0, 0)"));
        // PARACXA must have a row before the update on the next line can set anything. CONTAESTVD
        // '1010001' is the account on which the reversals of closed-period cash are written;
        // CaixaDePeriodoFechadoGanhaEstorno checks that account on the debit row.
        if (Valor(QStringLiteral("select count(*) from PARACXA")).toInt() == 0)
            Executa(QStringLiteral("insert into PARACXA (CONTAESTVD) values ('1010001')"));
        Executa(QStringLiteral("update PARACXA set CONTAESTVD = '1010001'"));
        // Stock in, then the sale of 55/00000044.
        Movimenta(QStringLiteral("000123"), QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("01"),
                  QStringLiteral("900"), 10, QStringLiteral("01/03/2024"));
        // Same entry of ten units for the second product, so both products start from the same
        // balance.
        Movimenta(QStringLiteral("000456"), QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("01"),
                  QStringLiteral("900"), 10, QStringLiteral("01/03/2024"));
        // The sale rows carry document 00000044 and movement type 55. These two MVGERAL rows are
        // the ones counted as "2" in Retrato and Situacao, and cancelling must delete them.
        Movimenta(QStringLiteral("000123"), QStringLiteral("C"), QStringLiteral("00000012"), QStringLiteral("55"),
                  QStringLiteral("00000044"), 2, QStringLiteral("15/03/2024"));
        // Second sale row: one unit of 000456, making its stock 9.
        Movimenta(QStringLiteral("000456"), QStringLiteral("C"), QStringLiteral("00000012"), QStringLiteral("55"),
                  QStringLiteral("00000044"), 1, QStringLiteral("15/03/2024"));
        // The order total matches its items: 2 × 10 + 1 × 5 = 25, less the 2.50 value discount,
        // gives 22.50. DESCCREDITO starts at 1 so the first test can see the cancellation reset it
        // to 0. Term '030' is why a receivable exists rather than a cash entry.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "CODPRAZO, FATURADO, DATAFATURA, TOTALPEDIDO, VLRACRESCIMO, DESCONTOVLR, DESCCREDITO) values "
                               "('01', '55', '00000044', '00000012', '2024-03-15', '001', '030', 'S', '2024-03-15', 22.50, 0, "
                               "2.50, 1)"));
        // Item 1: two units of 000123 at 10, matching the first stock exit.
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000044', 1, '00000012', '000123', '0000', 2, "
                               "10)"));
        // Item 2: one unit of 000456 at 5, matching the second stock exit.
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000044', 2, '00000012', '000456', '0000', 1, "
                               "5)"));
        // Term "030": a receivable; term "000": one cash entry.
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
                               "NUMDOCORIG, VALORDOCTO, SALDODOCTO, SITUACAO, NUMORD) values ('01', 'DP', '00000044-A', "
                               "'00000012', '2024-03-15', '2024-04-14', '5500000044', 22.50, 22.50, '1', '000000000501')"));
        // The receivable's movement shares NUMORD '000000000501' with the DOCUREC row above. The
        // first test expects both to be gone after cancelling.
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                               "DT_MOVIMENTO) values ('01', 'DP', '00000044-A', '00000012', '01', '000000000501', 22.50, "
                               "'2024-03-15')"));
        // Closing header of the sale. Retrato counts it, and the first test expects it deleted.
        Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, VALOR) values ('01', '55', "
                               "'00000044', '00000012', 22.50)"));
        // Installment row of the closing. The first test expects it deleted, and the re-invoicing
        // test expects it kept when the new write fails.
        Executa(QStringLiteral("insert into PARCPEDC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRPARC01) values ('01', '55', "
                               "'00000044', 22.50)"));
        // Agreement row of the closing, also removed by a successful cancellation.
        Executa(QStringLiteral("insert into CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA) values ('01', "
                               "'55', '00000044', '0001', 'X1')"));
    }
    // The recorder is dropped before the base TearDown. The case loops call TearDown and then
    // SetUp, so each case gets a fresh TGravadorMensagens and Houve sees only that case's
    // messages.
    void TearDown() override
    {
        msgs.reset();
        CadastroTeste::TearDown();
    }
    // Writes the sale's single cash credit of 22.50 on account 1010002 with NUMORD '000000000777'.
    // NUMDOCORIG '5500000044' is order type plus order code, the same key as the receivable. The
    // date decides the path: on DataMovimento and inside the period the entry is deleted; before
    // the period start it is kept and reversed.
    void Caixa(const QString& data)
    {
        Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, "
                               "NUMDOCORIG, CODEMPRESADESPESA) values ('01', '1010002', 'C', :P1, 'VENDA', '000000000777', "
                               "22.50, '5500000044', '01')"),
                    {data});
    }
    // Thin wrapper so the fixture's stock rows always go through the same writer with the test
    // connection.
    void Movimenta(const QString& prod, const QString& tipoAgente, const QString& agente, const QString& tipoMov,
                   const QString& doc, double qtd, const QString& data)
    {
        GravaMovimentoTeste(ZeZidivud.get(), prod, tipoAgente, agente, tipoMov, doc, qtd, data);
    }
    // Reads branch 01's current stock of one product from COMPPROD. After the fixture this gives 8
    // for 000123 and 9 for 000456.
    double Estoque(const char* prod)
    {
        return Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1"),
                     {QString::fromLatin1(prod)})
            .toDouble();
    }
    // Returns the first column of a query as an integer. All callers pass a count(*).
    int Conta(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toInt(); }
    // What a cancellation that rolls back must leave as it was.
    QString Retrato()
    {
        // Builds nine fields joined by '|': sale rows in MVGERAL, the two stocks, then DOCUREC,
        // MOVIREC, MOVIMEN, ENCEFAT and CONTSER counts, then FATURADO. After the fixture plus
        // Caixa it reads "2|8|9|1|1|1|1|0|S". Any partial commit of a refused cancellation changes
        // at least one field.
        QStringList r;
        r << QString::number(Conta(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '00000044'")))
          << QString::number(Estoque("000123")) << QString::number(Estoque("000456"))
          << QString::number(Conta(QStringLiteral("select count(*) from DOCUREC")))
          << QString::number(Conta(QStringLiteral("select count(*) from MOVIREC")))
          << QString::number(Conta(QStringLiteral("select count(*) from MOVIMEN")))
          << QString::number(Conta(QStringLiteral("select count(*) from ENCEFAT")))
          << QString::number(Conta(QStringLiteral("select count(*) from CONTSER")))
          << Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString();
        return r.join(QLatin1Char('|'));
    }
    // Opens the dialog, looks the order up and presses OK.
    void CancelaPorPedido(const QString& tipo = QStringLiteral("55"))
    {
        // The dialog is created fresh on each call and stored in tela. Tests that call this
        // repeatedly close or delete the previous form first. It types type and number only;
        // pressing OK is left to the caller.
        tela.f = new TFCancFat;
        tela.f->show();
        tela.Campo("TipoPedido")->setFocus();
        tela.Preenche(tipo);
        // The number is typed short as "44". The first test expects the field to read 00000044
        // afterwards, which shows the lookup took place.
        tela.Preenche(QStringLiteral("44"));
    }
    // Matches substrings across every recorded message, so callers can pass only a fragment of a
    // long text that contains line breaks.
    bool Houve(const QString& trecho) const
    {
        for (const QString& t : msgs->Textos())
            if (t.contains(trecho))
                return true;
        return false;
    }
    // Used only in failure output, so a broken expectation prints every message the code showed.
    QString Mensagens() const { return msgs->Textos().join(QStringLiteral(" || ")); }

    // Created in SetUp and reset in TearDown. Its respostas, registros and aoAbrirDialogo are set
    // by tests to answer questions, clear history and drive modal dialogs.
    std::unique_ptr<TGravadorMensagens> msgs;
    // Holds the dialog under test. Its f pointer is replaced by CancelaPorPedido and PorNota.
    TTelaTeste<TFCancFat> tela;
};

TEST_F(CancelaFaturamento, PedidoDoPdvDesfeitoEmUmaTransacao)
{
    // The cash entry falls on the movement date inside the open period, so the cancellation
    // deletes it outright. CaixaDePeriodoFechadoGanhaEstorno shows the other branch, where the
    // entry is kept and reversed.
    Caixa(QStringLiteral("2024-03-15"));
    // Precondition: 10 in minus the 2 sold. The test checks the restored value of 10 after
    // cancelling.
    ASSERT_DOUBLE_EQ(Estoque("000123"), 8);
    CancelaPorPedido();
    EXPECT_EQ(tela.Campo("CodPedido")->text(), QStringLiteral("00000044"));
    EXPECT_EQ(tela.Campo("NomeCliente")->text(), QStringLiteral("POSTO TESTE LTDA"));
    // The receivables grid lists the order's DOCUREC row in column 1. The text joins type, code,
    // due date and value, with the value in comma-decimal form.
    auto* receber = tela.f->findChild<QTableWidget*>(QStringLiteral("GridReceber"));
    ASSERT_TRUE(receber->item(0, 1));
    EXPECT_EQ(receber->item(0, 1)->text(), QStringLiteral("DP / 00000044-A / 14/04/2024 / 22,50"));
    auto* caixa = tela.f->findChild<QTableWidget*>(QStringLiteral("GridCaixa"));
    ASSERT_TRUE(caixa->item(0, 1));
    // The cash grid shows account 1010002 grouped as 10.10.002, followed by the entry's date and
    // value.
    EXPECT_EQ(caixa->item(0, 1)->text(), QStringLiteral("10.10.002 15/03/2024 / 22,50"));
    // OK is enabled only when the lookup's checks passed. On failure the recorded messages say
    // which check refused.
    ASSERT_TRUE(tela.Bt("BtOk")->isEnabled()) << Mensagens().toStdString();
    tela.Clica("BtOk");

    // Both sale rows are gone from MVGERAL.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '00000044'")), 0) << Mensagens().toStdString();
    // Stock back to 10: 8 plus the 2 the sale took. The next line gives 9 plus 1.
    EXPECT_DOUBLE_EQ(Estoque("000123"), 10);
    EXPECT_DOUBLE_EQ(Estoque("000456"), 10);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from DOCUREC where NUMDOCORIG = '5500000044'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVIREC")), 0);
    // The in-period cash entry was deleted rather than reversed, so no MOVIMEN row at all remains.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVIMEN")), 0);
    // The order stays but is no longer marked invoiced.
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"));
    // The credit discount of 1 is cleared along with the invoicing.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select DESCCREDITO from PEDIDOC where CODPEDIDO = '00000044'")).toDouble(), 0);
    // The three closing tables lose the rows the fixture wrote.
    for (const char* t : {"ENCEFAT", "PARCPEDC", "CONVENCEFAT"})
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))), 0) << t;
    // The log key is branch, type, order and client concatenated: '01' + '55' + '00000044' +
    // '00000012' gives '01550000004400000012'. Exactly one "Estorno…" action is expected.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'CANCFAT' and ACAO like 'Estorno%' and CHAVE "
                                   "= '01550000004400000012'")),
              1);
    // The dialog is cleared for the next one.
    EXPECT_TRUE(tela.Campo("TipoPedido")->text().isEmpty());
    // With the fields empty there is no order loaded, so OK is disabled again.
    EXPECT_FALSE(tela.Bt("BtOk")->isEnabled());
}

// On a busy day the undo takes seconds: while it runs the dialog shows the
// wait cursor and a line saying which step it is in, and keeps painting
// (a timer of the screen's event loop watches it); afterwards the cursor
// is back and the line empty.
TEST_F(CancelaFaturamento, LinhaDeProgressoEAmpulhetaEnquantoCancela)
{
    // No cash entry is written here, so the steps run without any MOVIMEN row.
    CancelaPorPedido();
    ASSERT_TRUE(tela.Bt("BtOk")->isEnabled()) << Mensagens().toStdString();
    auto* linha = tela.f->findChild<QLabel*>(QStringLiteral("StatusBar1"));
    ASSERT_TRUE(linha);
    QStringList vistas;
    bool ampulheta = false;
    // A zero-interval timer fires only when the event loop runs. Seeing samples while OK's handler
    // is still running shows that the cancellation processes events between its steps.
    QTimer observador;
    observador.setInterval(0);
    QObject::connect(&observador, &QTimer::timeout, [&] {
        // Records each new non-empty status text once, skipping repeats of the previous one, so
        // the list holds the steps in the order shown.
        if (!linha->text().isEmpty() && (vistas.isEmpty() || vistas.last() != linha->text()))
            vistas << linha->text();
        // Notes that the wait cursor was pushed at some point. The final check shows it was popped
        // again.
        if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor)
            ampulheta = true;
    });
    observador.start();
    tela.Clica("BtOk");
    observador.stop();

    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '00000044'")), 0) << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"));
    EXPECT_TRUE(ampulheta);
    // The five step texts, in order. If a step is reordered, renamed or stops updating the label,
    // this list no longer matches.
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Cancelando o faturamento: estornando o financeiro e as notas..."),
                                   QStringLiteral("Cancelando o faturamento: estornando o estoque..."),
                                   QStringLiteral("Cancelando o faturamento: estornando caixa, cheques e créditos..."),
                                   QStringLiteral("Cancelando o faturamento: recalculando o estoque dos produtos..."),
                                   QStringLiteral("Cancelando o faturamento: gravando...")}));
    // No override cursor is left on the stack once the handler returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(linha->text().isEmpty());
}

// A step that refuses inside the transaction: the cursor is back before its
// message shows, and the line is emptied.
TEST_F(CancelaFaturamento, RecusaDevolveOCursorAntesDaMensagem)
{
    // The cash entry is dated the day before the movement date. The next line moves the period to
    // the following month, so neither date lies inside it and the cash step refuses.
    Caixa(QStringLiteral("2024-03-14"));
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-04-01', DATAFIM = '2024-04-30'"));
    // Taken after the refusing setup, so the final comparison shows that the transaction left all
    // nine fields as they were.
    const QString antes = Retrato();
    CancelaPorPedido();
    ASSERT_TRUE(tela.Bt("BtOk")->isEnabled()) << Mensagens().toStdString();
    QStringList textos;
    bool ampulhetaNaMensagem = false;
    // Replaces the message display for the duration of the click. It records each text and whether
    // an override cursor was active while the message was up, and returns true so nothing blocks.
    const TTratadorMensagens anterior =
        DefineTratadorMensagens([&](TTipoMensagem, const QString&, const QString& texto, bool) {
            textos << texto;
            ampulhetaNaMensagem = ampulhetaNaMensagem || QGuiApplication::overrideCursor() != nullptr;
            return true;
        });
    tela.Clica("BtOk");
    // Restores the previous handler so later tests see messages through the recorder again.
    DefineTratadorMensagens(anterior);
    EXPECT_TRUE(textos.contains(QStringLiteral("ATENÇÃO!\rA data do movimento está fora do período de lançamento do caixa, "
                                               "não é possível fazer o movimento de estorno!\rA operação será cancelada.")))
        << textos.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(Retrato(), antes);
    // The cursor was already restored when the refusal message appeared, so the user is not left
    // with a wait cursor in front of a dialog.
    EXPECT_FALSE(ampulhetaNaMensagem);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(tela.f->findChild<QLabel*>(QStringLiteral("StatusBar1"))->text().isEmpty());
}

// Each cash entry of the invoicing in its own cell, two to a row.
TEST_F(CancelaFaturamento, VariosLancamentosDeCaixaCadaUmNaSuaCelula)
{
    // Three credits of the same order, 10 + 7.5 + 5 = 22.50, each with its own NUMORD.
    const struct {
        const char* numOrd;
        double valor;
    } lancamentos[] = {{"000000000777", 10}, {"000000000778", 7.5}, {"000000000779", 5}};
    for (const auto& l : lancamentos)
        Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, "
                               "NUMDOCORIG, CODEMPRESADESPESA) values ('01', '1010002', 'C', '2024-03-15', 'VENDA', :P1, "
                               ":P2, '5500000044', '01')"),
                {QString::fromLatin1(l.numOrd), l.valor});
    CancelaPorPedido();
    auto* caixa = tela.f->findChild<QTableWidget*>(QStringLiteral("GridCaixa"));
    // Three columns, and column 0 holds no entry text. Entries fill columns 1 and 2 of each row,
    // so the third entry starts row 1.
    ASSERT_EQ(caixa->columnCount(), 3);
    QStringList celulas;
    for (const auto& [linha, coluna] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 1}})
        celulas << (caixa->item(linha, coluna) ? caixa->item(linha, coluna)->text() : QStringLiteral("(vazia)"));
    EXPECT_EQ(celulas, (QStringList{QStringLiteral("10.10.002 15/03/2024 / 10,00"),
                                    QStringLiteral("10.10.002 15/03/2024 / 7,50"),
                                    QStringLiteral("10.10.002 15/03/2024 / 5,00")}));
    // Column 0 stays without an item, and the fourth slot (row 1, column 2) stays empty because
    // there are only three entries.
    EXPECT_FALSE(caixa->item(0, 0));
    EXPECT_FALSE(caixa->item(1, 2));
}

// A cash entry from before the open period cannot be deleted: it stays, and a debit of the same
// value is written on CONTAESTVD's account on the movement date.
TEST_F(CancelaFaturamento, CaixaDePeriodoFechadoGanhaEstorno)
{
    Caixa(QStringLiteral("2024-03-14"));
    // The period now begins on the movement date, which puts the entry written on the day before
    // it in the closed part.
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-03-15'"));
    CancelaPorPedido();
    tela.Clica("BtOk");
    // The original credit is still there, once.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVIMEN where NUMORD = '000000000777'")), 1);
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select * from MOVIMEN where DC = 'D'"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty()) << Mensagens().toStdString();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed(), QStringLiteral("1010001"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALORMOV")).AsFloat(), 22.50);
    // The history is cut at 50 characters. The part before the client's name already takes 42, so
    // only "POSTO TE" of the client's name fits.
    EXPECT_EQ(q.FieldByName(QStringLiteral("HISTORICO")).AsString(),
              QStringLiteral("Ref Estorno Doc 55/00000044 em:14/03/2024 POSTO TE"));
    // The reversal is dated on the movement date, not on the original entry's date, which lies in
    // the closed period.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate(), QDate(2024, 3, 15));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"));
}

// Entries of a closed cash period are reversed each with its opposite side:
// the sale's cash by a debit, the change given by a credit.
TEST_F(CancelaFaturamento, EstornoDoCaixaComOLadoOposto)
{
    // A credit of 22.50 (the sale's cash) before the period start.
    Caixa(QStringLiteral("2024-03-14"));
    // A debit of 7.50 (change given) on the same day and document, with its own NUMORD.
    Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, "
                           "NUMDOCORIG, CODEMPRESADESPESA) values ('01', '1010002', 'D', '2024-03-14', 'TROCO', "
                           "'000000000778', 7.50, '5500000044', '01')"));
    // Both entries now lie before the period start, so both must be reversed rather than deleted.
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-03-15'"));
    CancelaPorPedido();
    tela.Clica("BtOk");
    TQueryBdeDbExpress q(ZeZidivud.get());
    // Only reversals land on 1010001, and ordering by value gives the change's reversal first.
    q.SQL().SetText(QStringLiteral("select DC, VALORMOV from MOVIMEN where CONTACX = '1010001' order by VALORMOV"));
    q.Open();
    QStringList estornos;
    for (q.First(); !q.Eof(); q.Next())
        estornos << q.FieldByName(QStringLiteral("DC")).AsString().trimmed() + QLatin1Char(' ') +
                        QString::number(q.FieldByName(QStringLiteral("VALORMOV")).AsFloat(), 'f', 2);
    // Each reversal takes the opposite side: the debit of 7.50 comes back as a credit, the credit
    // of 22.50 as a debit.
    EXPECT_EQ(estornos, (QStringList{QStringLiteral("C 7.50"), QStringLiteral("D 22.50")})) << Mensagens().toStdString();
    // Both originals remain.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVIMEN where NUMORD in ('000000000777', '000000000778')")), 2);
}

// Refusals inside the transaction: the message, and every table as before.
TEST_F(CancelaFaturamento, RecusaDentroDaTransacaoNaoMudaNada)
{
    // One refusal case: a label for the trace, the rows that make a step refuse, and the exact
    // message expected.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"periodo de caixa fechado para o estorno",
         [this] {
             // The entry is in a closed day and the movement date is outside the moved period, the
             // same refusal as RecusaDevolveOCursorAntesDaMensagem.
             Caixa(QStringLiteral("2024-03-14"));
             Executa(QStringLiteral("update PERICXA set DATAINI = '2024-04-01', DATAFIM = '2024-04-30'"));
         },
         QStringLiteral("ATENÇÃO!\rA data do movimento está fora do período de lançamento do caixa, não é possível fazer o "
                        "movimento de estorno!\rA operação será cancelada.")},
        {"serie ja movimentada",
         [this] {
             // The cash entry is in period here, so only the series step can refuse.
             Caixa(QStringLiteral("2024-03-15"));
             // With series control on, the CONTSER row of the sold product must be removed.
             // MOVATUAL 'N' on it makes that removal refuse with the "já foi movimentado" message.
             Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S'"));
             Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                                      "MOVATUAL) values ('01', '55', '00000012', '00000044', '000123', 'SN1', 'N')"));
         },
         QStringLiteral("Ocorreu um erro durante o cancelamento de faturamento:\rNão foi possível excluir a série SN1 do "
                        "produto 000123 pois o mesmo já foi movimentado!\rA operação será cancelada.")},
    };
    // Each case rebuilds the fixture through TearDown and SetUp, so the second case does not see
    // the first case's rows or messages.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        c.prepara();
        const QString antes = Retrato();
        CancelaPorPedido();
        tela.Clica("BtOk");
        EXPECT_TRUE(Houve(c.mensagem)) << Mensagens().toStdString();
        // Retrato includes the CONTSER count, so a series removed before the rollback would show
        // here.
        EXPECT_EQ(Retrato(), antes);
        // Closes the dialog before the next case replaces tela.f.
        tela.f->close();
    }
}

// With the saving check CHECAGRVCANCFAT switched on, the cancellation still completes. The order
// ending not invoiced shows the check accepted the state after the sale rows were removed.
TEST_F(CancelaFaturamento, ConferenciaDoEstoqueVeAsLinhasRemovidas)
{
    Caixa(QStringLiteral("2024-03-15"));
    Executa(QStringLiteral("update PARAFAT set CHECAGRVCANCFAT = 'S'"));
    CancelaPorPedido();
    tela.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"))
        << Mensagens().toStdString();
}

// A back-dated sale of many items (more movements of its products on its
// day after it, and two weeks more) cancelled: the ledger of its branch
// ends, row by row and figure by figure (the order within the day too), as
// that of a branch where the same movements were written without the sale.
TEST_F(CancelaFaturamento, VendaRetroativaDeMuitosItensDesfeitaComoSeNaoHouvesse)
{
    // In period, so the cash step does not interfere with the ledger comparison.
    Caixa(QStringLiteral("2024-03-15"));
    // Eight products: the fixture's two plus six new ones.
    QStringList produtos{QStringLiteral("000123"), QStringLiteral("000456")};
    for (int p = 0; p < 6; ++p) {
        // Pads to six digits with zeros: 701 becomes "000701", and the loop yields 000701 to
        // 000706.
        produtos << QStringLiteral("%1").arg(701 + p, 6, 10, QLatin1Char('0'));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, GRADE) values (:P1, "
                               "'PRODUTO', 'P', 'UN', 0)"),
                {produtos.last()});
    }
    // All movements of this test go through the stored procedure PGRAVA_MVGERAL via
    // FGrava_MvGeral, inside the transaction opened below.
    TStoredProcBdeDbExpress sp(ZeZidivud.get());
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    // Entries use movement type 01 and agent F 000001. Exits use type 55, with client 00000012
    // only for document 00000044 and 00000001 otherwise, so only the sale's rows match what the
    // cancellation removes.
    auto movimenta = [&](const QString& filial, const QString& prod, bool entrada, const QString& doc, double qtd,
                         double custo, const QDate& dia) {
        TMvGeral mv;
        mv.CodEmpresa = filial;
        mv.CodProd = prod;
        mv.Dt_Movimento = dia.toString(QStringLiteral("dd/MM/yyyy"));
        mv.TipoAgente = entrada ? QStringLiteral("F") : QStringLiteral("C");
        // The sale's rows carry its client; the other sales another one.
        mv.CodigoAgente = entrada                                   ? QStringLiteral("000001")
                          : doc == QLatin1String("00000044") ? QStringLiteral("00000012")
                                                              : QStringLiteral("00000001");
        mv.TipoMov = entrada ? QStringLiteral("01") : QStringLiteral("55");
        mv.Documento = doc;
        mv.Quantidade = qtd;
        mv.PrecoCusto = custo;
        // A failing ASSERT inside the lambda returns from the lambda only. The remaining movements
        // are still written and the test goes on.
        ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
    };
    {
        // Everything below goes in one transaction and is visible only after Confirma.
        TTransacao t(ZeZidivud.get());
        // The first two products' entry of the 1st and their sale rows are
        // already in branch 01.
        movimenta(QStringLiteral("02"), produtos[0], true, QStringLiteral("900"), 10, 4, QDate(2024, 3, 1));
        movimenta(QStringLiteral("02"), produtos[1], true, QStringLiteral("900"), 10, 4, QDate(2024, 3, 1));
        // Both branches get the same entries for the six new products, 40 + p units at cost 3.5 +
        // p. For example p = 2 gives 42 units at 5.5.
        for (const QString& filial : {QStringLiteral("01"), QStringLiteral("02")})
            for (int p = 2; p < produtos.size(); ++p)
                movimenta(filial, produtos[p], true, QStringLiteral("900"), 40 + p, 3.5 + p, QDate(2024, 3, 1));
        // The sale's other items, first on its day in branch 01.
        for (int p = 2; p < produtos.size(); ++p) {
            // The sale's other six items exist only in branch 01. Product p leaves p units, from 2
            // up to 7, and PEDIDOI item p + 1 continues after the fixture's items 1 and 2.
            movimenta(QStringLiteral("01"), produtos[p], false, QStringLiteral("00000044"), p, 0, QDate(2024, 3, 15));
            Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                   "CODGRADE, QUANTIDADE, PRECOUNIT) values ('01', '55', '00000044', :P1, '00000012', :P2, "
                                   "'0000', :P3, 10)"),
                    {p + 1, produtos[p], p});
        }
        // The sale's day, after it, and two weeks more.
        for (const QString& filial : {QStringLiteral("01"), QStringLiteral("02")})
            for (int p = 0; p < produtos.size(); ++p)
                for (int d = 15; d <= 29; ++d)
                    for (int k = 0; k < (d == 15 ? 3 : 1); ++k)
                        movimenta(filial, produtos[p], d % 4 == 0, QStringLiteral("L%1-%2").arg(d).arg(k),
                                  d % 4 == 0 ? 20 : 1.5 + (d + k) % 3, d % 4 == 0 ? 2.75 + 0.5 * d + p : 0,
                                  QDate(2024, 3, d));
        // Commits all the movements, including those of the day loops above. On the sale's day
        // each product gets three exits after the sale, and on each later day one movement. On
        // days divisible by 4 that movement is an entry of 20 at 2.75 + 0.5 × day + p; otherwise
        // it is an exit of 1.5, 2.5 or 3.5 units, by (day + k) mod 3.
        t.Confirma();
    }
    // Branch 02, which never had the sale, is the expected ledger for branch 01 after the
    // cancellation.
    const QStringList semAVenda = LivroDaFilial(ZeZidivud.get(), QStringLiteral("02"));
    // Guards the comparison: if the ledgers were already equal, a cancellation that did nothing
    // would pass.
    ASSERT_NE(LivroDaFilial(ZeZidivud.get(), QStringLiteral("01")), semAVenda);

    CancelaPorPedido();
    tela.Clica("BtOk");
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '00000044'")), 0)
        << Mensagens().toStdString();
    // Compares row by row and figure by figure, so costs and balances recomputed after the removed
    // rows must match those written without them.
    ConfereLivros(semAVenda, LivroDaFilial(ZeZidivud.get(), QStringLiteral("01")));
}

TEST_F(CancelaFaturamento, UsuarioSemOTipoNaoCancela)
{
    // The user may now cancel only type 51, so looking up type 55 is refused.
    Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51' where USUARIO = 'ADMIN'"));
    CancelaPorPedido();
    EXPECT_TRUE(Houve(QStringLiteral("Este usuário não pode cancelar este tipo de pedido!")));
    // The refusal keeps OK disabled.
    EXPECT_FALSE(tela.Bt("BtOk")->isEnabled());
}

// The sales screen's "Refaturar" asks this subsystem whether the sale's
// invoicing can be undone: the same checks, nothing undone.
TEST_F(CancelaFaturamento, RefaturarDaTelaDeVendasSoConfere)
{
    // A local registry. It lives only for this test, and registering into it is what wires this
    // subsystem to the point-of-sale hooks below.
    FormRegistry registro;
    // Both hooks are saved and emptied first, so whatever answers after registerInvoicingForms
    // comes from that registration. They are put back at the end.
    const auto cancelaAntes = DefineCancelaFaturamentoPdv({});
    const auto preparaAntes = DefinePreparaCancelamentoPdv({});
    registerInvoicingForms(registro);
    Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51' where USUARIO = 'ADMIN'"));
    // The same user check as the dialog refuses here, with the same message.
    EXPECT_FALSE(FPreparaCancelamentoPdv(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000044")));
    EXPECT_TRUE(Houve(QStringLiteral("Este usuário não pode cancelar este tipo de pedido!")));
    Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
    Caixa(QStringLiteral("2024-03-15"));
    // The snapshot is taken after the cash entry, so the next check shows that preparing undid
    // nothing.
    const QString pronto = Retrato();
    EXPECT_TRUE(FPreparaCancelamentoPdv(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000044")))
        << Mensagens().toStdString();
    // Preparing changes nothing: every Retrato field is the same and the order stays invoiced.
    EXPECT_EQ(Retrato(), pronto);
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("S"));
    // The saved hooks are restored so later tests start without this registration.
    DefineCancelaFaturamentoPdv(cancelaAntes);
    DefinePreparaCancelamentoPdv(preparaAntes);
}

// The sale closing's re-invoicing answers false after a rollback.
TEST_F(CancelaFaturamento, ObjetoRespondeFalsoAposRollback)
{
    // Cash before the period and movement date after it: the first call must refuse.
    Caixa(QStringLiteral("2024-03-14"));
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-04-01', DATAFIM = '2024-04-30'"));
    TOpcoesCriacaoCancelaFatur c;
    c.Conexao = ZeZidivud.get();
    // The same object serves both calls. After a refused call it must still work once the period
    // is reopened.
    TCancelaFatur cancela(c);
    TOpcoesCancelaFaturamento o;
    o.CodEmpresa = QStringLiteral("01");
    o.TipoPedido = QStringLiteral("55");
    o.CodPedido = QStringLiteral("00000044");
    // The refusal is reported as false, not as an exception.
    EXPECT_FALSE(cancela.FCancelaFaturamento(o));
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-03-01', DATAFIM = '2024-03-31'"));
    // With the period covering both dates again, the same options now cancel the order.
    EXPECT_TRUE(cancela.FCancelaFaturamento(o)) << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"));
}

// The sales screen as the closing sees it when it re-invoices sale 44: its
// writer marks the order invoiced again, or fails.
class TVendaRefaturada : public ITelaVendaPdv
{
public:
    // Connection used by PGravaPedido and handed out by ConexaoVenda. The tests set it to
    // RoDuduriv.
    TConexao* Conexao = nullptr;
    // When true, the write throws, which lets the tests see whether the undone invoicing comes
    // back.
    bool Falha = false;
    // Throws with "Falha ao gravar o pedido." when Falha is set. Otherwise it marks order 44
    // invoiced again on Conexao and returns its code, standing for the sale's own write during the
    // re-invoicing.
    QString PGravaPedido(bool, int) override
    {
        if (Falha)
            throw Exception(QStringLiteral("Falha ao gravar o pedido."));
        TQueryBdeDbExpress q(Conexao);
        q.SQL().SetText(QStringLiteral("update PEDIDOC set FATURADO = 'S' where CODEMPRESA = '01' and TIPOPEDIDO = '55' and "
                                       "CODPEDIDO = '00000044'"));
        q.ExecSQL();
        return QStringLiteral("00000044");
    }
    // The remaining overrides return neutral values or do nothing; the closing under these tests
    // needs only the connection and the write.
    TConexao* ConexaoVenda() override { return Conexao; }
    double FTaxaAumentoPrecoVenda() override { return 0; }
    bool FIncluiEncargoItemVenda() override { return false; }
    void PRecalculaPrecosVenda(bool) override {}
    void PCamposLimpa() override {}
    void PCamposEnabled() override {}
    void PFinalBotoesHab() override {}
    void PFinalBotoesDesab() override {}
    void DefineNovaVendaAoAtivar() override {}
};

// "Refaturar" closed again: the earlier invoicing is undone in the same
// transaction that writes the new one, so a failing write leaves it whole.
TEST_F(CancelaFaturamento, RefaturamentoDoFechamentoNumaSoTransacao)
{
    // In-period cash, so only the failing write decides the outcome.
    Caixa(QStringLiteral("2024-03-15"));
    FormRegistry registro;
    const auto cancelaAntes = DefineCancelaFaturamentoPdv({});
    registerInvoicingForms(registro);
    registerSalesPosForms(registro);
    registerSalesClosingForms(registro);
    // The global registry points at the local one, so it must be cleared before registro goes out
    // of scope; that happens at the end of the test.
    DefineRegistroTelas(&registro);
    // The closing writes its at-sight cash to 1010001 and generates neither pre-dated cash nor
    // cheque credits.
    Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = '1010001', GERARCXAPRE = 'N', GERACREDCHQ = 'N'"));
    TVendaRefaturada venda;
    // The sale screen writes on RoDuduriv, while the other checks in this test read through the
    // fixture's queries.
    venda.Conexao = RoDuduriv.get();
    // Runs one closing of 22.50 for order "44" in re-invoicing mode and waits for the modal window
    // to finish.
    const auto fecha = [&] {
        TDadosFechamentoPdv dados;
        dados.TotalVenda = 22.50;
        dados.TotalGeral = 22.50;
        dados.CodCliente = QStringLiteral("00000012");
        dados.CodOper = QStringLiteral("001");
        dados.CodPedido = QStringLiteral("44");
        dados.ReFaturamento = true;
        // Runs when a dialog opens. On the closing window it types 22,50 as the cash received,
        // confirms, then presses F12 on the focused widget. If the window is still visible
        // afterwards, it is rejected so the modal loop ends.
        msgs->aoAbrirDialogo = [](QDialog* d) {
            if (auto* f = qobject_cast<TFPDVEnc*>(d)) {
                f->Entrada->setFocus();
                f->Entrada->selectAll();
                QTest::keyClicks(f->Entrada, QStringLiteral("22,50"));
                QTest::keyClick(f->Entrada, Qt::Key_Return);
                QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
                if (f->isVisible())
                    f->reject();
            }
        };
        // Opens the closing by its registered class name, hands it the sale screen and data, then
        // activates it, which is when the dialog callback above takes over.
        AbreTelaModal(QString::fromLatin1(kClasseFechamentoPdv), [&](QWidget* w) {
            auto* f = dynamic_cast<IFechamentoPdv*>(w);
            ASSERT_TRUE(f);
            f->PreparaFechamento(&venda, dados);
            f->FormActivate();
        });
        // Cleared so later dialogs are not driven by this callback.
        msgs->aoAbrirDialogo = nullptr;
    };

    // First the sale's write fails, then it succeeds, using the same fixture state for both
    // attempts.
    venda.Falha = true;
    const QString antes = Retrato();
    fecha();
    EXPECT_TRUE(Houve(QStringLiteral("Falha ao gravar o pedido."))) << Mensagens().toStdString();
    // The undo of the earlier invoicing rolled back together with the failed write, so every
    // field, including FATURADO 'S', is as before.
    EXPECT_EQ(Retrato(), antes) << Mensagens().toStdString();
    // The earlier receivable and installment row are still there.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from DOCUREC where CODDOCTO = '00000044-A'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PARCPEDC")), 1);

    venda.Falha = false;
    fecha();
    // Now the earlier invoicing is undone: its receivable and its sale rows are gone.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from DOCUREC where CODDOCTO = '00000044-A'")), 0) << Mensagens().toStdString();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '00000044'")), 0);
    // FATURADO is 'S' again because the sale's own write ran after the undo.
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("S"));

    // Clears the global pointer before registro is destroyed, then restores the saved hook.
    DefineRegistroTelas(nullptr);
    DefineCancelaFaturamentoPdv(cancelaAntes);
}

// The order came from a quote that reserves its goods: the cancellation
// makes the quote's reservation again under the next code (over every
// branch), a kit reserving its components at the price ParaOrc.PRECOKIT
// chooses and a product quoted twice holding the later line; a sale that
// took the stock when it was saved (BAIXAESTGRVPDV "S") gets none.
TEST_F(CancelaFaturamento, ReservaDoOrcamentoRefeita)
{
    // baixaNaGravacao sets PARATLM.BAIXAESTGRVPDV, geraReserva sets ORCCABE.GERARESERVA, and refaz
    // says whether a reservation must be made again.
    struct TCaso {
        const char* nome;
        const char* baixaNaGravacao;
        const char* geraReserva;
        bool refaz;
    };
    // Only the first combination remakes the reservation; each of the other two turns one switch
    // off.
    const TCaso casos[] = {
        {"orcamento com reserva", "N", "S", true},
        {"venda baixou o estoque ao gravar", "S", "S", false},
        {"orcamento sem reserva", "N", "N", false},
    };
    // Kit product 000789 with PRECO 30 and PRECO2 28.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, GRADE, PRECO, PRECO2) values "
                           "('000789', 'KIT', 'P', 'UN', 0, 30, 28)"));
    // The kit's component gets PRECO 6 and PRECO2 5.5. The expected reservation price of 5.5 is
    // PRECO2, the one PRECOKIT 2 leads to here.
    Executa(QStringLiteral("update PRODUTO set PRECO = 6, PRECO2 = 5.5 where CODPROD = '000456'"));
    // One kit is two units of 000456.
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, CODGRADE, QUANTIDADE) values ('000789', '000456', "
                           "'0000', 2)"));
    Executa(QStringLiteral("delete from PARAORC"));
    // A single PARAORC row, so PRECOKIT is unambiguous.
    Executa(QStringLiteral("insert into PARAORC (PRECOKIT) values (2)"));
    // First quote line for 000123: 2 units at 10 with a discount of 1.
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR) values ('01', '00000777', 1, '000123', '0000', 2, 10, 1)"));
    // Three kits: the reservation expands them into 3 × 2 = 6 units of 000456.
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR) values ('01', '00000777', 2, '000789', '0000', 3, 30, 0)"));
    // A later line for 000123 with 3 units at 12. The reservation keeps this line, not the first.
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR) values ('01', '00000777', 3, '000123', '0000', 3, 12, 0)"));
    // Another branch's reservation holds the highest code.
    Executa(QStringLiteral("insert into RESERVASC (CODEMPRESA, CODRESERVA, CODORC) values ('02', '00000007', '00000001')"));
    // Ties the order to quote 00000777, whose reservation the cancellation remakes.
    Executa(QStringLiteral("update PEDIDOC set CODORC = '00000777' where CODPEDIDO = '00000044'"));
    // In-period cash, so cancelling completes in every case.
    Caixa(QStringLiteral("2024-03-15"));
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Writes the case's switches in their own committed transaction before the dialog reads
        // them.
        TTransacao t(ZeZidivud.get());
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = :P1"), {QString::fromLatin1(caso.baixaNaGravacao)});
        // The quote header is rewritten per case so GERARESERVA takes the case's value.
        Executa(QStringLiteral("delete from ORCCABE"));
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, CODVENDEDOR, DATAORCAMENTO, GERARESERVA) "
                               "values ('01', '00000777', '00000012', '0003', '2024-03-10', :P1)"),
                {QString::fromLatin1(caso.geraReserva)});
        t.Confirma();
        CancelaPorPedido();
        ASSERT_TRUE(tela.Bt("BtOk")->isEnabled()) << Mensagens().toStdString();
        tela.Clica("BtOk");
        EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
                  QStringLiteral("N"))
            << Mensagens().toStdString();
        // No remake: only branch 02's reservation remains and there are no items.
        if (!caso.refaz) {
            EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASC")), 1);
            EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASI")), 0);
        } else {
            TQueryBdeDbExpress q(ZeZidivud.get());
            q.SQL().SetText(QStringLiteral("select * from RESERVASC where CODEMPRESA = '01'"));
            q.Open();
            ASSERT_FALSE(q.IsEmpty());
            // 00000007 in branch 02 plus one.
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODRESERVA")).AsString().trimmed(), QStringLiteral("00000008"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODORC")).AsString().trimmed(), QStringLiteral("00000777"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(), QStringLiteral("00000012"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed(), QStringLiteral("0003"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed(), QStringLiteral("ADMIN"));
            // The reservation takes the quote's date, not the movement date.
            EXPECT_EQ(q.FieldByName(QStringLiteral("DATARESERVA")).AsDate(), QDate(2024, 3, 10));
            EXPECT_TRUE(q.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed().isEmpty());
            QStringList itens;
            q.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, QUANTIDADE, PRECO, BAIXADO from RESERVASI where "
                                           "CODEMPRESA = '01' and CODRESERVA = '00000008' order by CODPROD"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                itens << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed())
                             .arg(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat())
                             .arg(q.FieldByName(QStringLiteral("PRECO")).AsFloat())
                             .arg(q.FieldByName(QStringLiteral("BAIXADO")).AsString());
            // Ordered by product: 000123 with the later line's 3 at 12, and 000456 with the kit's
            // 6 at 5.5, both not yet taken from stock.
            EXPECT_EQ(itens.join(QStringLiteral(" | ")), QStringLiteral("000123 0000 3 12 N | 000456 0000 6 5.5 N"));
        }
        // The next case starts from the invoiced order again.
        TTransacao r(ZeZidivud.get());
        // Removes the remade reservation and marks the order invoiced again so the next case
        // starts from the same state.
        Executa(QStringLiteral("delete from RESERVASI"));
        Executa(QStringLiteral("delete from RESERVASC where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update PEDIDOC set FATURADO = 'S' where CODPEDIDO = '00000044'"));
        r.Confirma();
        // The dialog is deleted and the pointer cleared before the next CancelaPorPedido creates a
        // new one.
        delete tela.f;
        tela.f = nullptr;
    }
}

// An order of type "51" whose operation sends goods on consignment: the
// cancellation removes the consignment, its lots and movements and takes the
// quantity off COMPPROD.ESTOQUEEMCONSIG while the consignment holds all the
// goods; once any of them came back, it is refused and nothing changes. An
// operation that returned consigned goods has its movement removed, the
// consignment's situation recomputed and the quantity put back.
TEST_F(CancelaFaturamento, ConsignacaoDesfeitaComOFaturamento)
{
    struct TCaso {
        const char* nome;
        const char* operacao; // the CDOPERC column set to "S"
        bool devolvida;       // another document already returned part of it
        QString mensagem;     // empty: the cancellation goes through
    };
    // The exit with a later return must be refused with the quoted message; the other two cases go
    // through.
    const TCaso casos[] = {
        {"saida em consignacao intacta", "SAIDCONSIG", false, QString()},
        {"saida em consignacao com devolucao", "SAIDCONSIG", true,
         QStringLiteral("Ocorreu um erro durante o cancelamento de faturamento:\rImpossível excluír esta entrada de Consignação "
                        "pois existem Devoluções ou Faturamentos para a mesma!\rA operação será cancelada.")},
        {"devolucao de consignacao", "DEVCONSIG", false, QString()},
    };
    // Fixture rebuilt per case so each consignment setup starts clean.
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        // Operation 002 sets only the case's column to 'S'. ATUALEST 'N' keeps ordinary stock out
        // of the picture.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, %1) values ('002', "
                               "'CONSIGNACAO', '2', 'N', 'S')")
                    .arg(QLatin1String(caso.operacao)));
        // A type 51 order of 2 × 10 = 20, matching its single item below.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "CODPRAZO, FATURADO, DATAFATURA, TOTALPEDIDO) values ('01', '51', '00000044', '00000012', "
                               "'2024-03-15', '002', '000', 'S', '2024-03-15', 20)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '51', '00000044', 1, '00000012', '000123', '0000', 2, 10)"));
        // The consigned stock starts at 5, so taking off 2 gives 3 and putting back 2 gives 7.
        Executa(QStringLiteral("update COMPPROD set ESTOQUEEMCONSIG = 5 where CODEMPRESA = '01' and CODPROD = '000123'"));
        // True for the exit operation, false for the return operation.
        const bool saida = QLatin1String(caso.operacao) == QLatin1String("SAIDCONSIG");
        // The consignment of 2 units: made by this order (an exit) or by an
        // earlier one whose goods this order returns.
        Executa(QStringLiteral("insert into CONSIGNACAO (IDCONSIGNACAO, CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, "
                               "CODPROD, CODGRADE, QUANTIDADE, SITUACAO) values (7, '01', 'C', '00000012', :P1, '000123', "
                               "'0000', 2, '1')"),
                    {saida ? QStringLiteral("00000044") : QStringLiteral("00000030")});
        // One lot of 2 units under consignment 7.
        Executa(QStringLiteral("insert into CONSIGNACAOLOTE (IDCONSIGNACAOLOTE, IDCONSIGNACAO, CODLOTE, QUANTIDADE) values "
                               "(1, 7, 'L1', 2)"));
        // The consignment's own exit movement. It belongs to this order when it is the exit, and
        // to order 00000030 when this order is the return.
        Executa(QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DATAMOVIMENTO, "
                               "DOCUMENTO, TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (1, 7, '01', '2024-03-01', :P1, 'C', "
                               "'00000012', 2)"),
                    {saida ? QStringLiteral("00000044") : QStringLiteral("00000030")});
        // In the return case, this order's return of all 2 units is movement 2.
        if (!saida)
            Executa(QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DATAMOVIMENTO, "
                                   "DOCUMENTO, TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (2, 7, '02', '2024-03-15', "
                                   "'00000044', 'C', '00000012', 2)"));
        // Another document returned 1 unit, which makes the exit's cancellation refuse.
        if (caso.devolvida)
            Executa(QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DATAMOVIMENTO, "
                                   "DOCUMENTO, TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (3, 7, '02', '2024-03-20', "
                                   "'00000050', 'C', '00000012', 1)"));
        // The lot movement belongs to this order's movement: 1 for the exit, 2 for the return.
        Executa(QStringLiteral("insert into MVCONSIGNACAOLOTE (IDMVCONSIGNACAOLOTE, IDMVCONSIGNACAO, CODLOTE, QUANTIDADE) "
                               "values (1, :P1, 'L1', 2)"),
                {saida ? 1 : 2});
        // Six fields: the four table counts, the consignment's SITUACAO (empty when no row
        // remains) and the consigned stock.
        auto consignacao = [this] {
            return QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(Conta(QStringLiteral("select count(*) from CONSIGNACAO")))
                .arg(Conta(QStringLiteral("select count(*) from CONSIGNACAOLOTE")))
                .arg(Conta(QStringLiteral("select count(*) from MVCONSIGNACAO")))
                .arg(Conta(QStringLiteral("select count(*) from MVCONSIGNACAOLOTE")))
                .arg(Valor(QStringLiteral("select SITUACAO from CONSIGNACAO")).toString())
                .arg(Valor(QStringLiteral("select ESTOQUEEMCONSIG from COMPPROD where CODEMPRESA = '01' and CODPROD = "
                                          "'000123'"))
                         .toDouble());
        };
        // Snapshot for the refused case, whose state must not change.
        const QString antes = consignacao();
        CancelaPorPedido(QStringLiteral("51"));
        ASSERT_TRUE(tela.Bt("BtOk")->isEnabled()) << Mensagens().toStdString();
        tela.Clica("BtOk");
        const QString faturado =
            Valor(QStringLiteral("select FATURADO from PEDIDOC where TIPOPEDIDO = '51' and CODPEDIDO = '00000044'")).toString();
        // Refused: the message, an unchanged snapshot, and the order still invoiced.
        if (!caso.mensagem.isEmpty()) {
            EXPECT_TRUE(Houve(caso.mensagem)) << Mensagens().toStdString();
            EXPECT_EQ(consignacao(), antes);
            EXPECT_EQ(faturado, QStringLiteral("S"));
        } else if (saida) {
            EXPECT_EQ(faturado, QStringLiteral("N")) << Mensagens().toStdString();
            // Everything of the consignment is gone, SITUACAO is empty for lack of a row (hence
            // the double space), and stock goes 5 − 2 = 3.
            EXPECT_EQ(consignacao(), QStringLiteral("0 0 0 0  3"));
        } else {
            EXPECT_EQ(faturado, QStringLiteral("N")) << Mensagens().toStdString();
            // The return is gone: the consignment holds its 2 units again.
            EXPECT_EQ(consignacao(), QStringLiteral("1 1 1 0 0 7"));
        }
        // Closes the dialog before the next case's SetUp.
        tela.f->close();
    }
}

// A branch that issues NFS-e: the order's service NF is cancelled at the
// city hall through the certification program once every step of the undo
// has passed, before the commit; a step that refuses keeps the city from
// being asked, what the city refuses stops everything, and a customer of
// another municipality (RESTRINGECANCNFSE "S") has the NFS-e cancelled in
// this system only.
TEST_F(CancelaFaturamento, NFSeCanceladaNaPrefeituraDepoisDoEstorno)
{
    // The background sender the cancellation starts ends with the test.
    struct TFimEnvio {
        // Declared first, so it is destroyed last. Even a failing ASSERT ends the test through
        // this destructor, which stops the sending and unsets the three variables.
        ~TFimEnvio()
        {
            EncerraTransmissaoNFeWSKiv();
            for (const char* v : {"PROGRAMA_FALSO_NFE_ARGS", "PROGRAMA_FALSO_NFE_COPIA", "PROGRAMA_FALSO_NFE_RESPOSTA"})
                qunsetenv(v);
        }
    } fimEnvio;
    // Temporary folder the NFS-e setup names as DIRETORIOTEMP.
    const QString pasta = QDir(PastaTemporaria()).filePath(QStringLiteral("nfse"));
    QDir().mkpath(pasta);
    // The args file exists only when the configured program ran, which is how the test tells
    // whether the city hall was asked.
    const QString args = QDir(PastaTemporaria()).filePath(QStringLiteral("args.txt"));
    const QString resposta = QDir(PastaTemporaria()).filePath(QStringLiteral("resposta.xml"));
    // The three variables are read by the program named in ARQUIVOCERTIFICACAO. They are set
    // before any call and removed by TFimEnvio.
    qputenv("PROGRAMA_FALSO_NFE_ARGS", args.toUtf8());
    qputenv("PROGRAMA_FALSO_NFE_COPIA", QDir(PastaTemporaria()).filePath(QStringLiteral("copia.xml")).toUtf8());
    qputenv("PROGRAMA_FALSO_NFE_RESPOSTA", resposta.toUtf8());
    // Returns an empty string when the file is missing, so output messages still work.
    const auto le = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Writes the reply the program gives back, wrapped in the cancellation reply envelope and
    // truncating any earlier reply. A failing ASSERT here returns from the lambda only.
    const auto responde = [&resposta](const QString& corpo) {
        QFile f(resposta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/ABRASF/"
                "arquivos/nfse.xsd\">" +
                corpo.toUtf8() + "</CancelarNfseResposta>");
    };
    // The branch's city '00001' gets a municipality code here. Only the other-municipality test
    // also assigns the client a city.
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CODMUNICIPIO) values ('00001', '3550308')"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CODMUNICIPIO) values ('00002', '3509502')"));
    // The branch's tax ids and city, used when the cancellation request is built.
    Executa(QStringLiteral("update FILIAIS set CGC = '12345678000195', INSCMUNICIPAL = '998877', CODCIDADE = '00001' where "
                           "CODEMPRESA = '01'"));
    // Environment '2' with both web service URLs, the program path, and the two schemas read from
    // the test data. Without the schemas the request cannot be validated.
    Executa(QStringLiteral("insert into PARANFSE (CODEMPRESA, TIPOAMBIENTE, DIRETORIOTEMP, ARQUIVOCERTIFICACAO, "
                           "EXIBIRJANELACERTIFICADO, URLWSPRODUCAO, URLWSHOMOLOGACAO, XSD_SIGNATURE, XSD_NFSE, CERTIFICADOA3) "
                           "values ('01', '2', :P1, :P2, 'N', 'https://prefeitura/producao', 'https://prefeitura/homologacao', "
                           ":P3, :P4, 'N')"),
            {pasta, QStringLiteral(PROGRAMA_FALSO_NFE), le(QStringLiteral(DUDORER_DADOS_SERVICOS "/assinatura_teste.xsd")),
             le(QStringLiteral(DUDORER_DADOS_SERVICOS "/nfse_teste.xsd"))});
    // The certificate text the request is signed with.
    Executa(QStringLiteral("insert into NFECERT (CODEMPRESA, TEXTOCERTIFICADO) values ('01', 'nomeCertificado=posto.pfx "
                           "nomeCSP=')"));
    // The order was invoiced on a service NF of a service operation.
    Executa(QStringLiteral("update CDOPERC set TPOPERACAO = '1' where CODOPER = '001'"));
    // The order's service NF with NFS-e number 123, not cancelled.
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, TIPOPEDIDO, "
                           "CODPEDIDO, TOTALNF, CANCELADO, NUMERONFSE) values ('01', '00001234', '1', '2024-03-15', '001', "
                           "'00000012', '55', '00000044', 22.50, 'N', '123')"));
    // The batch of NF 00001234 with status '5'. After the city accepts, the test expects '6' and
    // SINCCANCELAMENTO '1'.
    Executa(QStringLiteral("insert into LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE, NUMNF, SERIENF, "
                           "NUMERONFSE, STATUS, TIPOAMBIENTE) values ('01', 7, '55', 'A', '1', '00000012', '00001234', '1', "
                           "'123', '5', '2')"));
    Caixa(QStringLiteral("2024-03-15"));
    // Builds a fresh TCancelaFatur for each call, with fiscal documents, NF-e cancellation and
    // receivable regeneration on and a reason set, then cancels order 44 with its NF.
    const auto cancela = [this] {
        TOpcoesCriacaoCancelaFatur c;
        c.Conexao = ZeZidivud.get();
        TCancelaFatur cancela(c);
        TOpcoesCancelaFaturamento o;
        o.CodEmpresa = QStringLiteral("01");
        o.TipoPedido = QStringLiteral("55");
        o.CodPedido = QStringLiteral("00000044");
        o.NumNF = QStringLiteral("00001234");
        o.Serie = QStringLiteral("1");
        o.Motivo = QStringLiteral("SERVICO NAO PRESTADO");
        o.TratarDocumentosFiscais = true;
        o.PermitirCancelamentoNFe = true;
        o.RegerarReceberPedidos = true;
        return cancela.FCancelaFaturamento(o);
    };
    // Reads one column of the single LOTENFSE row.
    const auto lote = [this](const char* coluna) {
        return Valor(QStringLiteral("select %1 from LOTENFSE").arg(QString::fromLatin1(coluna))).toString();
    };

    // A step of the undo refuses (the cash entry is in a closed period and
    // so is the movement date): the city is never asked, nothing changes.
    responde(QStringLiteral("<RetCancelamento/>"));
    // The cash entry is moved to the day before the movement date.
    Executa(QStringLiteral("update MOVIMEN set DT_MOVIMENTO = '2024-03-14'"));
    // With the period moved to the following month, both dates are outside it and the cash step
    // refuses before the NFS-e step.
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-04-01', DATAFIM = '2024-04-30'"));
    const QString antesDaRecusa = Retrato();
    EXPECT_FALSE(cancela());
    EXPECT_TRUE(Houve(QStringLiteral("A data do movimento está fora do período de lançamento do caixa"))) << Mensagens().toStdString();
    // No args file: the program never ran, because a step refused earlier.
    EXPECT_FALSE(QFile::exists(args)) << le(args).toStdString();
    EXPECT_EQ(Retrato(), antesDaRecusa);
    EXPECT_EQ(lote("STATUS"), QStringLiteral("5"));
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("N"));
    // Restores the in-period cash so the next two calls reach the city.
    Executa(QStringLiteral("update MOVIMEN set DT_MOVIMENTO = '2024-03-15'"));
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-03-01', DATAFIM = '2024-03-31'"));

    // The city refuses: its messages, and nothing changes.
    responde(QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota ja cancelada"
                            "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"));
    // Snapshot before the city's refusal.
    const QString antes = Retrato();
    EXPECT_FALSE(cancela());
    // The city's code and text appear as "code - text" inside the cancellation error.
    EXPECT_TRUE(Houve(QStringLiteral("Ocorreu um erro durante o cancelamento de faturamento:\rE79 - Nota ja cancelada")))
        << Mensagens().toStdString();
    // The city's refusal rolls back every step already done.
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(lote("STATUS"), QStringLiteral("5"));
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("N"));

    // The city accepts: the reply recorded, the queue marked, the NF
    // cancelled and the order undone.
    QFile::remove(args);
    // A confirmation reply for NFS-e 123.
    responde(QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"1\"><Confirmacao Id=\"c1\"><Pedido>"
                            "<InfPedidoCancelamento Id=\"pedidocancelamento_123\"><IdentificacaoNfse><Numero>123</Numero>"
                            "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"
                            "</Pedido><DataHoraCancelamento>2024-03-15T10:00:00</DataHoraCancelamento></Confirmacao>"
                            "</NfseCancelamento></RetCancelamento>"));
    EXPECT_TRUE(cancela()) << Mensagens().toStdString();
    // The program ran and wrote two non-empty lines of arguments.
    EXPECT_EQ(le(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2) << le(args).toStdString();
    // The batch moves from '5' to '6' and is flagged for cancellation sync.
    EXPECT_EQ(lote("STATUS"), QStringLiteral("6"));
    EXPECT_EQ(lote("SINCCANCELAMENTO"), QStringLiteral("1"));
    // The NF is marked cancelled and the order undone in the same commit.
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '00000044'")), 0);
}

// A customer of another municipality: the notice, no program run, the NFS-e
// cancelled in this system inside the undo (a rollback takes it back).
TEST_F(CancelaFaturamento, NFSeDeTomadorDeOutroMunicipioSoNoSistema)
{
    // The background sender the cancellation starts ends with the test.
    struct TFimEnvio {
        // Stops the sending and unsets the variable when the test ends, whatever the outcome.
        ~TFimEnvio()
        {
            EncerraTransmissaoNFeWSKiv();
            for (const char* v : {"PROGRAMA_FALSO_NFE_ARGS", "PROGRAMA_FALSO_NFE_COPIA", "PROGRAMA_FALSO_NFE_RESPOSTA"})
                qunsetenv(v);
        }
    } fimEnvio;
    // Only the args variable is needed: the program must never run in this test.
    const QString args = QDir(PastaTemporaria()).filePath(QStringLiteral("args.txt"));
    qputenv("PROGRAMA_FALSO_NFE_ARGS", args.toUtf8());
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CODMUNICIPIO) values ('00001', '3550308')"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CODMUNICIPIO) values ('00002', '3509502')"));
    Executa(QStringLiteral("update FILIAIS set CODCIDADE = '00001' where CODEMPRESA = '01'"));
    // The customer's city '00002' differs from the branch's '00001', so the customer belongs to
    // another municipality.
    Executa(QStringLiteral("update CLIENTE set CODCIDADE = '00002' where CODCLIENTE = '00000012'"));
    // RESTRINGECANCNFSE 'S' turns on the rule for customers of another municipality.
    Executa(QStringLiteral("insert into PARANFSE (CODEMPRESA, TIPOAMBIENTE, ARQUIVOCERTIFICACAO, RESTRINGECANCNFSE) values "
                           "('01', '2', :P1, 'S')"),
            {QStringLiteral(PROGRAMA_FALSO_NFE)});
    Executa(QStringLiteral("update CDOPERC set TPOPERACAO = '1' where CODOPER = '001'"));
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, TIPOPEDIDO, "
                           "CODPEDIDO, TOTALNF, CANCELADO, NUMERONFSE) values ('01', '00001234', '1', '2024-03-15', '001', "
                           "'00000012', '55', '00000044', 22.50, 'N', '123')"));
    Executa(QStringLiteral("insert into LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE, NUMNF, SERIENF, "
                           "NUMERONFSE, STATUS, TIPOAMBIENTE) values ('01', 7, '55', 'A', '1', '00000012', '00001234', '1', "
                           "'123', '5', '2')"));
    const auto cancela = [this] {
        TOpcoesCriacaoCancelaFatur c;
        c.Conexao = ZeZidivud.get();
        TCancelaFatur cancela(c);
        TOpcoesCancelaFaturamento o;
        o.CodEmpresa = QStringLiteral("01");
        o.TipoPedido = QStringLiteral("55");
        o.CodPedido = QStringLiteral("00000044");
        o.NumNF = QStringLiteral("00001234");
        o.Serie = QStringLiteral("1");
        o.TratarDocumentosFiscais = true;
        o.PermitirCancelamentoNFe = true;
        return cancela.FCancelaFaturamento(o);
    };
    // The notice shown before the NFS-e is cancelled in this system only.
    const QString aviso = QStringLiteral("O cancelamento de NFS-e para Tomadores localizados em outro município\rdeve ser "
                                         "realizado por meio de um processo administrativo no Orgão Competente.\rO "
                                         "cancelamento desta NFS-e será realizado apenas neste sistema.");
    // The undo fails (cash outside the open period) before the NFS-e step:
    // no notice, and the NFS-e stays as it was.
    Caixa(QStringLiteral("2024-03-14"));
    // Both the cash date and the movement date lie outside the moved period, so the undo refuses
    // before the NFS-e step.
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-04-01', DATAFIM = '2024-04-30'"));
    EXPECT_FALSE(cancela());
    // No notice: it comes only once the earlier steps have passed.
    EXPECT_FALSE(Houve(aviso)) << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select STATUS from LOTENFSE")).toString(), QStringLiteral("5"));
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-03-01', DATAFIM = '2024-03-31'"));
    // With the period restored the cancellation completes, the notice is shown and the batch moves
    // to '6' without the program running.
    EXPECT_TRUE(cancela()) << Mensagens().toStdString();
    EXPECT_TRUE(Houve(aviso)) << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select STATUS from LOTENFSE")).toString(), QStringLiteral("6"));
    EXPECT_EQ(Valor(QStringLiteral("select SINCCANCELAMENTO from LOTENFSE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"));
    EXPECT_FALSE(QFile::exists(args));
}

// A service NF whose batch never went to the city hall: the NF goes with
// its batch rows, nothing is asked of the city and nothing is marked
// cancelled.
TEST_F(CancelaFaturamento, NFSeNuncaEnviadaExcluidaComOLote)
{
    // Ensures the sender is stopped and the variable unset when the test ends.
    struct TFimEnvio {
        ~TFimEnvio()
        {
            EncerraTransmissaoNFeWSKiv();
            qunsetenv("PROGRAMA_FALSO_NFE_ARGS");
        }
    } fimEnvio;
    const QString args = QDir(PastaTemporaria()).filePath(QStringLiteral("args.txt"));
    qputenv("PROGRAMA_FALSO_NFE_ARGS", args.toUtf8());
    // Minimal NFS-e parameters. Only the program path is given, and it must stay unused.
    Executa(QStringLiteral("insert into PARANFSE (CODEMPRESA, TIPOAMBIENTE, ARQUIVOCERTIFICACAO) values ('01', '2', :P1)"),
            {QStringLiteral(PROGRAMA_FALSO_NFE)});
    Executa(QStringLiteral("update CDOPERC set TPOPERACAO = '1' where CODOPER = '001'"));
    // A service NF without NUMERONFSE, so it was never authorised.
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, TIPOPEDIDO, "
                           "CODPEDIDO, TOTALNF, CANCELADO) values ('01', '00001234', 'A', '2024-03-15', '001', '00000012', "
                           "'55', '00000044', 22.50, 'N')"));
    // One NF item that must go with the NF.
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE) values ('01', "
                           "'00001234', 'A', 1, '000123', 2)"));
    // Batch 8 with status '1' and no NFS-e number.
    Executa(QStringLiteral("insert into LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE, NUMNF, SERIENF, "
                           "STATUS, TIPOAMBIENTE) values ('01', 8, '56', 'A', '1', '00000012', '00001234', 'A', '1', '2')"));
    // Complement row of batch 8, expected deleted.
    Executa(QStringLiteral("insert into COMPLNFSE (CODEMPRESA, LOTE) values ('01', 8)"));
    Caixa(QStringLiteral("2024-03-15"));
    TOpcoesCriacaoCancelaFatur c;
    c.Conexao = ZeZidivud.get();
    TCancelaFatur cancela(c);
    TOpcoesCancelaFaturamento o;
    o.CodEmpresa = QStringLiteral("01");
    o.TipoPedido = QStringLiteral("55");
    o.CodPedido = QStringLiteral("00000044");
    o.NumNF = QStringLiteral("00001234");
    o.Serie = QStringLiteral("A");
    o.TratarDocumentosFiscais = true;
    // Without PermitirCancelamentoNFe the unsent NF is still handled, because it is deleted rather
    // than cancelled.
    EXPECT_TRUE(cancela.FCancelaFaturamento(o)) << Mensagens().toStdString();
    for (const char* t : {"NFSAIDC", "NFSAIDI", "LOTENFSE", "COMPLNFSE"})
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))), 0) << t << Mensagens().toStdString();
    // Log key of the batch: branch '01', batch 8, RPS '56', series 'A', type '1' concatenate to
    // '01856A1'.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'LOTENFSE' and CHAVE = '01856A1'")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("N"));
    // The program never ran.
    EXPECT_FALSE(QFile::exists(args));
}

// Adds NF 00000001 series U, shared by orders 00000101 and 00000102 through NFEPEDI, with an item,
// a complement and a transport row. Tests cancel it by number.
class CancelaNotaVariosPedidos : public CancelaFaturamento
{
protected:
    void SetUp() override
    {
        CancelaFaturamento::SetUp();
        // Both orders are invoiced on NF '00000001' with status '01'. Cancelling the NF clears NF
        // and sets status '08'.
        for (const char* p : {"00000101", "00000102"}) {
            Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                                   "FATURADO, DATAFATURA, TOTALPEDIDO, NF, STATUSPEDIDO) values ('01', '55', :P1, "
                                   "'00000012', '2024-03-15', '001', 'S', '2024-03-15', 100, '00000001', '01')"),
                    {QString::fromLatin1(p)});
            Executa(QStringLiteral("insert into NFEPEDI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNF, SERIE) values ('01', '55', "
                                   ":P1, '00000001', 'U')"),
                    {QString::fromLatin1(p)});
        }
        // The NF itself, not cancelled.
        Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, TOTALNF, "
                               "CANCELADO) values ('01', '00000001', 'U', '2024-03-15', '001', '00000012', 193, 'N')"));
        // Child rows that AproveitaONumero expects deleted with the NF.
        Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, QUANTIDADE) values ('01', "
                               "'00000001', 'U', '000123', 5)"));
        Executa(QStringLiteral("insert into COMPLNF (CODEMPRESA, NUMNF, SERIE, NOME) values ('01', '00000001', 'U', 'X')"));
        Executa(QStringLiteral("insert into TRANSPNF (CODEMPRESA, NUMNF, SERIE) values ('01', '00000001', 'U')"));
    }
    // Types NF number "1" and series "U". The series field's text is selected first so "U"
    // replaces it.
    void PorNota()
    {
        tela.f = new TFCancFat;
        tela.f->show();
        tela.Campo("NumNf")->setFocus();
        tela.Preenche(QStringLiteral("1"));
        tela.Campo("Serie")->selectAll();
        tela.Preenche(QStringLiteral("U"));
    }
    // Reads "type/order" from each grid row and stops at the first row without a column 2 item, so
    // empty trailing rows are ignored.
    QString Pedidos()
    {
        auto* g = tela.f->findChild<QTableWidget*>(QStringLiteral("GridPedidos"));
        QStringList r;
        for (int i = 0; i < g->rowCount() && g->item(i, 2); ++i)
            r << g->item(i, 1)->text() + QLatin1Char('/') + g->item(i, 2)->text();
        return r.join(QLatin1Char(','));
    }
};

TEST_F(CancelaNotaVariosPedidos, NaoAproveitaONumero)
{
    PorNota();
    EXPECT_EQ(Pedidos(), QStringLiteral("55/00000101,55/00000102")) << Mensagens().toStdString();
    // Answers "no" to the reuse question, so the NF is kept as cancelled.
    msgs->respostas = {false};
    tela.Clica("BtOk");
    EXPECT_TRUE(Houve(QStringLiteral("Deseja aproveitar o número desta Nota Fiscal para reemití-la futuramente?")));
    // Cancelled with the movement date as cancellation date.
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC where NUMNF = '00000001'")).toString(), QStringLiteral("S"))
        << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select DT_CANCELAMENTO from NFSAIDC where NUMNF = '00000001'")).toDate(),
              QDate(2024, 3, 15));
    // The NF-order links remain, since the NF still exists.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFEPEDI where NUMNF = '00000001'")), 2);
    // Both orders lose the NF number and get status '08'.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC where NF = '' and STATUSPEDIDO = '08'")), 2);
    EXPECT_TRUE(Houve(QStringLiteral("O número dessa Nota Fiscal não poderá ser reaproveitado")));
    // A second cancellation by number is refused by the checks.
    msgs->registros.clear();
    // The recorder's history was cleared, so this finds only the second lookup's refusal.
    PorNota();
    EXPECT_TRUE(Houve(QStringLiteral("Nota fiscal já cancelada.")));
}

// The orders of the cancelled NF get their receivables again; one closed
// by a service order has them under the service order ("OS" and its
// number), so the receivable the service order already has is not doubled.
TEST_F(CancelaNotaVariosPedidos, ReceberRegeradoDaOrdemDeServico)
{
    // A 30-day term, so regenerated receivables have a due date.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1) values ('030', '30 DIAS', 30)"));
    // Operation 001 now generates receivables.
    Executa(QStringLiteral("update CDOPERC set GERAREC = 'S' where CODOPER = '001'"));
    Executa(QStringLiteral("update PEDIDOC set CODPRAZO = '030', TIPODOCTO = 'DP' where CODPEDIDO in ('00000101', '00000102')"));
    Executa(QStringLiteral("insert into OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, TIPOPEDIDO) values (77, '01', "
                           "'00000012', '55')"));
    // Order 00000101 was closed by service order 77.
    Executa(QStringLiteral("insert into OS_OSENCERRAMENTO (IDOS_OSCABECALHO, CODPEDIDO) values (77, '00000101')"));
    // The service order's receivable. NUMDOCORIG is "OS" followed by 77 padded to eight digits.
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
                           "NUMDOCORIG, VALORDOCTO, SALDODOCTO, SITUACAO, NUMORD) values ('01', 'AV', '00000077-A', "
                           "'00000012', '2024-03-10', '2024-04-09', 'OS00000077', 100, 100, '1', '000000000901')"));
    PorNota();
    msgs->respostas = {false};
    tela.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC where NUMNF = '00000001'")).toString(), QStringLiteral("S"))
        << Mensagens().toStdString();
    // Order 101 gets no receivable of its own.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from DOCUREC where NUMDOCORIG = '5500000101'")), 0) << Mensagens().toStdString();
    // The service order's receivable is not doubled.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from DOCUREC where NUMDOCORIG = 'OS00000077'")), 1);
    // Order 102, not closed by a service order, gets its receivable again.
    EXPECT_GE(Conta(QStringLiteral("select count(*) from DOCUREC where NUMDOCORIG = '5500000102'")), 1)
        << Valor(QStringLiteral("select list(trim(NUMDOCORIG) || '/' || trim(CODDOCTO), ' ') from DOCUREC")).toString().toStdString();
}

TEST_F(CancelaNotaVariosPedidos, AproveitaONumero)
{
    // NF 1 is the last one the branch issued.
    Executa(QStringLiteral("update NUMERNF set NUMNF = '00000001' where CODEMPRESA = '01'"));
    PorNota();
    // Answers "yes": the NF is deleted and its number may go back.
    msgs->respostas = {true};
    tela.Clica("BtOk");
    // The NF and all its child and link rows are gone.
    for (const char* t : {"NFSAIDC", "NFSAIDI", "COMPLNF", "TRANSPNF", "NFEPEDI"})
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1 where NUMNF = '00000001'").arg(QString::fromLatin1(t))), 0)
            << t << Mensagens().toStdString();
    // Log key: branch '01' + NF '00000001' + series 'U'.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'CANCFAT' and CHAVE = '0100000001U'")), 1);
    // The number goes back to the emission, and the user is told so.
    EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF")).toString(), QStringLiteral("00000000"));
    EXPECT_TRUE(Houve(QStringLiteral("O número 00000001 desta Nota Fiscal voltou para a emissão")));
}

// With NFs issued after it, the number of the NF deleted cannot go back:
// the counter stays and the user is told why.
TEST_F(CancelaNotaVariosPedidos, AproveitaONumeroComNotasDepois)
{
    // The counter is at 2, so a later NF exists and number 1 cannot go back.
    Executa(QStringLiteral("update NUMERNF set NUMNF = '00000002' where CODEMPRESA = '01'"));
    PorNota();
    msgs->respostas = {true};
    tela.Clica("BtOk");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC where NUMNF = '00000001'")), 0) << Mensagens().toStdString();
    // The counter is unchanged.
    EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF")).toString(), QStringLiteral("00000002"));
    EXPECT_TRUE(Houve(QStringLiteral("O número desta Nota Fiscal não pode voltar para a emissão, pois já foram emitidas "
                                     "Notas Fiscais depois dela.")))
        << Mensagens().toStdString();
}

TEST_F(CancelaNotaVariosPedidos, NotaVinculadaAEntradaNaoCancela)
{
    // Supplier for the entry NF below.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000001', 'F')"));
    // An entry NF 123 refers to the outgoing NF through NUMNFSAIDA, which blocks its cancellation.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, NUMNFSAIDA) values ('01', '000001', '123', "
                           "'00000001')"));
    PorNota();
    msgs->respostas = {false};
    tela.Clica("BtOk");
    EXPECT_TRUE(Houve(QStringLiteral("A nota fiscal não pode ser cancelada, pois está vinculada a nota fiscal de entrada "
                                     "123.")))
        << Mensagens().toStdString();
    // The NF stays not cancelled and neither order changes status.
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC where NUMNF = '00000001'")).toString(), QStringLiteral("N"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC where STATUSPEDIDO = '08'")), 0);
}

// The NF number goes back only when the cancelled NF holds the counter's
// number; otherwise another NF still uses it.
TEST_F(CancelaNotaVariosPedidos, NumeroDevolvidoSoQuandoEOUltimo)
{
    // Pairs of counter before and after: 1 goes back to 0 because the cancelled NF holds it; 5
    // stays because a later NF holds it.
    const QList<QPair<QString, QString>> casos = {{QStringLiteral("00000001"), QStringLiteral("00000000")},
                                                  {QStringLiteral("00000005"), QStringLiteral("00000005")}};
    for (const auto& [antes, depois] : casos) {
        SCOPED_TRACE(antes.toStdString());
        TearDown();
        SetUp();
        Executa(QStringLiteral("update NUMERNF set NUMNF = :P1 where CODEMPRESA = '01'"), {antes});
        // The object is called directly with only NF and series, in the several-orders mode with
        // return of the number requested.
        TOpcoesCriacaoCancelaFatur c;
        c.Conexao = ZeZidivud.get();
        TCancelaFatur cancela(c);
        TOpcoesCancelaFaturamento o;
        o.CodEmpresa = QStringLiteral("01");
        o.NumNF = QStringLiteral("00000001");
        o.Serie = QStringLiteral("U");
        o.NotaDeVariosPedidos = true;
        o.RetornarNumeroNF = true;
        ASSERT_TRUE(cancela.FCancelaFaturamento(o)) << Mensagens().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF")).toString(), depois);
        // The NF is deleted in both cases; only the counter differs.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 0);
    }
}


// "Refaturar" closed again from the closing window over sale 44 (the
// closing's sales screen as above).
class RefaturamentoNoFechamento : public CancelaFaturamento
{
protected:
    // Same wiring as RefaturamentoDoFechamentoNumaSoTransacao, but in the fixture, so TearDown
    // restores it even when a test stops at an ASSERT.
    void SetUp() override
    {
        CancelaFaturamento::SetUp();
        m_cancelaAntes = DefineCancelaFaturamentoPdv({});
        registerInvoicingForms(m_registro);
        registerSalesPosForms(m_registro);
        registerSalesClosingForms(m_registro);
        DefineRegistroTelas(&m_registro);
        Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = '1010001', GERARCXAPRE = 'N', GERACREDCHQ = 'N'"));
        venda.Conexao = RoDuduriv.get();
    }
    // Stops the sender and unsets the variables, then clears the global registry pointer before
    // m_registro is destroyed, restores the hook, and runs the base TearDown last.
    void TearDown() override
    {
        EncerraTransmissaoNFeWSKiv();
        for (const char* v : {"PROGRAMA_FALSO_NFE_ARGS", "PROGRAMA_FALSO_NFE_COPIA", "PROGRAMA_FALSO_NFE_RESPOSTA"})
            qunsetenv(v);
        DefineRegistroTelas(nullptr);
        DefineCancelaFaturamentoPdv(m_cancelaAntes);
        CancelaFaturamento::TearDown();
    }
    // The closing window: 22,50 paid in cash, or left to the receivables
    // page with term "000" (the whole sale in the cash), then F12.
    void Fecha(bool receberAVista = false)
    {
        // The same sale data as the earlier closing: 22.50 for client 00000012, operation 001,
        // order "44", in re-invoicing mode.
        TDadosFechamentoPdv dados;
        dados.TotalVenda = 22.50;
        dados.TotalGeral = 22.50;
        dados.CodCliente = QStringLiteral("00000012");
        dados.CodOper = QStringLiteral("001");
        dados.CodPedido = QStringLiteral("44");
        dados.ReFaturamento = true;
        // With receberAVista it presses F9, sets term '000' and confirms the receivables page;
        // otherwise it types 22,50 as cash received. Either way it ends with F12 and rejects the
        // window if still open.
        msgs->aoAbrirDialogo = [receberAVista](QDialog* d) {
            auto* f = qobject_cast<TFPDVEnc*>(d);
            if (!f)
                return;
            // Sends the key to the focused widget, or to the window when none has focus.
            auto tecla = [f](int k) { QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key(k)); };
            if (receberAVista) {
                tecla(Qt::Key_F9);
                f->CodPrazo->setFocus();
                f->CodPrazo->selectAll();
                QTest::keyClicks(f->CodPrazo, QStringLiteral("000"));
                QTest::keyClick(f->CodPrazo, Qt::Key_Return);
                QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            } else {
                f->Entrada->setFocus();
                f->Entrada->selectAll();
                QTest::keyClicks(f->Entrada, QStringLiteral("22,50"));
                QTest::keyClick(f->Entrada, Qt::Key_Return);
            }
            tecla(Qt::Key_F12);
            if (f->isVisible())
                f->reject();
        };
        // Opens the closing window and hands it the sale screen and data. The callback above
        // drives it once it shows.
        AbreTelaModal(QString::fromLatin1(kClasseFechamentoPdv), [&](QWidget* w) {
            auto* f = dynamic_cast<IFechamentoPdv*>(w);
            ASSERT_TRUE(f);
            f->PreparaFechamento(&venda, dados);
            f->FormActivate();
        });
        // Cleared so later dialogs are not driven.
        msgs->aoAbrirDialogo = nullptr;
    }
    // Registry the global pointer refers to during each test.
    FormRegistry m_registro;
    // The hook saved in SetUp and restored in TearDown.
    TCancelaFaturamentoPdv m_cancelaAntes;
    // The sale screen handed to every closing; its Conexao is set in SetUp.
    TVendaRefaturada venda;
};

// The sale's whole value went to the cash on a day whose cash is closed
// since: the undo keeps that entry and reverses it beside it, and the new
// closing writes its own at-sight entry again, so the cash holds the sale
// once.
TEST_F(RefaturamentoNoFechamento, CaixaDeDiaFechadoEstornadoUmaVezEGravadoUmaVez)
{
    // The order is dated the day before the movement date, with the at-sight term.
    Executa(QStringLiteral("update PEDIDOC set DATAPEDIDO = '2024-03-14', CODPRAZO = '000' where CODPEDIDO = '00000044'"));
    // The period begins on the movement date, so the old entry's day is closed.
    Executa(QStringLiteral("update PERICXA set DATAINI = '2024-03-15'"));
    Executa(QStringLiteral("update CDOPERC set INTCXA = '2' where CODOPER = '001'"));
    Executa(QStringLiteral("update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'N'"));
    Executa(QStringLiteral("update PARAFAT set TPDOCPDVN = 'DP'"));
    // CONDPAG is emptied so term '000' is the only row, with no installments.
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', "
                           "'A VISTA', 0, 0) matching (CODPRAZO)"));
    // The sale's earlier at-sight credit of 22.50 on 1010001, in the closed day.
    Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, "
                           "NUMDOCORIG, CODEMPRESADESPESA) values ('01', '1010001', 'C', '2024-03-14', 'Ref. ao total do PDV "
                           "44 do dia 14/03/2024', '000000000777', 22.50, '5500000044', '01')"));
    Fecha(true);
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("S")) << Mensagens().toStdString();
    // The old entry stays, reversed once; the new one is written once.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVIMEN where NUMORD = '000000000777'")), 1);
    // Exactly one reversal. A second would mean the undo ran twice.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVIMEN where DC = 'D'")), 1) << Mensagens().toStdString();
    // The new closing's credit, on the movement date with the same history text.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVIMEN where DC = 'C' and DT_MOVIMENTO = '2024-03-15' and "
                                   "NUMDOCORIG = '5500000044' and HISTORICO = 'Ref. ao total do PDV 44 do dia 14/03/2024'")),
              1)
        << Mensagens().toStdString();
    // Net cash is 22.50 − 22.50 + 22.50 = 22.50, compared in cents after rounding so float error
    // cannot fail the check.
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select sum(case when DC = 'C' then VALORMOV else -VALORMOV end) from MOVIMEN"))
                           .toDouble() *
                       100),
              2250);
}

// A branch that issues NFS-e re-invoices a service sale: the city hall is
// asked to cancel the earlier NFS-e only once everything the closing writes
// has passed. A closing that fails never reaches it; a city that refuses
// undoes the whole closing; a city that accepts gets the NF cancelled with
// the new invoicing.
TEST_F(RefaturamentoNoFechamento, NFSeCanceladaSoDepoisDaGravacaoDoFechamento)
{
    // Same NFS-e setup as NFSeCanceladaNaPrefeituraDepoisDoEstorno; the variables are removed by
    // this fixture's TearDown.
    const QString pasta = QDir(PastaTemporaria()).filePath(QStringLiteral("nfse"));
    QDir().mkpath(pasta);
    const QString args = QDir(PastaTemporaria()).filePath(QStringLiteral("args.txt"));
    const QString resposta = QDir(PastaTemporaria()).filePath(QStringLiteral("resposta.xml"));
    qputenv("PROGRAMA_FALSO_NFE_ARGS", args.toUtf8());
    qputenv("PROGRAMA_FALSO_NFE_COPIA", QDir(PastaTemporaria()).filePath(QStringLiteral("copia.xml")).toUtf8());
    qputenv("PROGRAMA_FALSO_NFE_RESPOSTA", resposta.toUtf8());
    const auto le = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const auto responde = [&resposta](const QString& corpo) {
        QFile f(resposta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/ABRASF/"
                "arquivos/nfse.xsd\">" +
                corpo.toUtf8() + "</CancelarNfseResposta>");
    };
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CODMUNICIPIO) values ('00001', '3550308')"));
    Executa(QStringLiteral("update FILIAIS set CGC = '12345678000195', INSCMUNICIPAL = '998877', CODCIDADE = '00001' where "
                           "CODEMPRESA = '01'"));
    Executa(QStringLiteral("insert into PARANFSE (CODEMPRESA, TIPOAMBIENTE, DIRETORIOTEMP, ARQUIVOCERTIFICACAO, "
                           "EXIBIRJANELACERTIFICADO, URLWSPRODUCAO, URLWSHOMOLOGACAO, XSD_SIGNATURE, XSD_NFSE, CERTIFICADOA3) "
                           "values ('01', '2', :P1, :P2, 'N', 'https://prefeitura/producao', 'https://prefeitura/homologacao', "
                           ":P3, :P4, 'N')"),
            {pasta, QStringLiteral(PROGRAMA_FALSO_NFE), le(QStringLiteral(DUDORER_DADOS_SERVICOS "/assinatura_teste.xsd")),
             le(QStringLiteral(DUDORER_DADOS_SERVICOS "/nfse_teste.xsd"))});
    Executa(QStringLiteral("insert into NFECERT (CODEMPRESA, TEXTOCERTIFICADO) values ('01', 'nomeCertificado=posto.pfx "
                           "nomeCSP=')"));
    Executa(QStringLiteral("update CDOPERC set TPOPERACAO = '1' where CODOPER = '001'"));
    // The order's service NF with NFS-e number 123.
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, TIPOPEDIDO, "
                           "CODPEDIDO, TOTALNF, CANCELADO, NUMERONFSE) values ('01', '00001234', '1', '2024-03-15', '001', "
                           "'00000012', '55', '00000044', 22.50, 'N', '123')"));
    // Its batch, with status '5' before any cancellation.
    Executa(QStringLiteral("insert into LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE, NUMNF, SERIENF, "
                           "NUMERONFSE, STATUS, TIPOAMBIENTE) values ('01', 7, '55', 'A', '1', '00000012', '00001234', '1', "
                           "'123', '5', '2')"));
    // In-period cash, so only the write or the city can stop the closing.
    Caixa(QStringLiteral("2024-03-15"));
    // "CANCELADO/STATUS" of the NF and its batch, "N/5" before the city accepts.
    const auto nota = [this] {
        return Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString() + QLatin1Char('/') +
               Valor(QStringLiteral("select STATUS from LOTENFSE")).toString();
    };

    // The closing's own write fails: the city is never asked.
    responde(QStringLiteral("<RetCancelamento/>"));
    // The closing's own write fails.
    venda.Falha = true;
    // Snapshot that both failing closings must leave untouched.
    const QString antes = Retrato();
    Fecha();
    EXPECT_TRUE(Houve(QStringLiteral("Falha ao gravar o pedido."))) << Mensagens().toStdString();
    // No args file: the city is asked only after the closing's writes have passed.
    EXPECT_FALSE(QFile::exists(args)) << le(args).toStdString();
    EXPECT_EQ(nota(), QStringLiteral("N/5"));
    EXPECT_EQ(Retrato(), antes);

    // The city refuses: the whole closing is undone, with the city's reason.
    venda.Falha = false;
    // Clears earlier messages so Houve sees only this closing's.
    msgs->registros.clear();
    responde(QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota ja cancelada"
                            "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"));
    Fecha();
    EXPECT_TRUE(Houve(QStringLiteral("E79 - Nota ja cancelada"))) << Mensagens().toStdString();
    EXPECT_EQ(nota(), QStringLiteral("N/5"));
    // The city's refusal undoes the undo and the new write together.
    EXPECT_EQ(Retrato(), antes);

    // The city accepts: the NF cancelled and the sale invoiced again.
    QFile::remove(args);
    // Clears earlier messages before the accepting run.
    msgs->registros.clear();
    responde(QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"1\"><Confirmacao Id=\"c1\"><Pedido>"
                            "<InfPedidoCancelamento Id=\"pedidocancelamento_123\"><IdentificacaoNfse><Numero>123</Numero>"
                            "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"
                            "</Pedido><DataHoraCancelamento>2024-03-15T10:00:00</DataHoraCancelamento></Confirmacao>"
                            "</NfseCancelamento></RetCancelamento>"));
    // The city accepts this time.
    Fecha();
    EXPECT_FALSE(le(args).isEmpty()) << Mensagens().toStdString();
    // Cancelled NF and batch status '6'.
    EXPECT_EQ(nota(), QStringLiteral("S/6")) << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select SINCCANCELAMENTO from LOTENFSE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'")).toString(),
              QStringLiteral("S"));
    // The earlier sale rows are gone.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '00000044'")), 0);
    // ENCEFAT holds one row after the undo and the new closing.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from ENCEFAT")), 1);
}

} // namespace

// The NFs, orders, receivables and stock ledger in a database of their own,
// named in caminho.ini (section DATABASENF): the cancellation opens it and
// undoes the invoicing there and in the main database, both or neither.
// The NF database starts as a copy of the main one, so each write shows in
// which of the two it landed.
class CancelaComBancoDasNotas : public CancelaFaturamento
{
protected:
    // Skipped in server mode, where the NF database cannot be a file copy. The in-period cash
    // entry is written before any copy, so it exists in both databases.
    void SetUp() override
    {
        CancelaFaturamento::SetUp();
        if (ModoServidor())
            GTEST_SKIP() << "o banco das notas é uma cópia do arquivo de teste";
        Caixa(QStringLiteral("2024-03-15"));
    }
    // Closes the NF connection and clears the program folder, so later tests do not read the
    // caminho.ini written here.
    void TearDown() override
    {
        if (m_notas)
            m_notas->Close();
        m_notas.reset();
        DefinePastaPrograma(QString());
        CancelaFaturamento::TearDown();
    }
    // Copies the main database as it is now into the NF database and names
    // it in caminho.ini.
    void SeparaBancoDasNotas()
    {
        // Every connection is closed before the database file is copied, then only RoDuduriv and
        // ZeZidivud are reopened.
        for (TConexao* c : std::initializer_list<TConexao*>{RoDuduriv.get(), ZeZidivud.get(), ZeZidivudLocal.get(),
                                                            zeZidivudFinanceiro.get()})
            if (c && c->Connected())
                c->Close();
        // The NF database copy lives in the temporary folder.
        m_arquivoNotas = QDir(PastaTemporaria()).filePath(QStringLiteral("notas.fdb"));
        ASSERT_TRUE(CopiaBaseDeTeste(Banco(), m_arquivoNotas));
        RoDuduriv->Open();
        ZeZidivud->Open();
        // caminho.ini is looked up in the program folder, which now points at the temporary
        // folder.
        DefinePastaPrograma(PastaTemporaria());
        QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("caminho.ini")), QSettings::IniFormat);
        // The path is written with leading and trailing spaces, so the database opens only if the
        // reader trims it.
        ini.setValue(QStringLiteral("DATABASENF/CAMINHO"), QStringLiteral("  ") + m_arquivoNotas + QStringLiteral(" "));
        ini.setValue(QStringLiteral("DATABASENF/USUARIO"), UsuarioBanco());
        ini.setValue(QStringLiteral("DATABASENF/SENHA"), SenhaBanco());
        ini.sync();
        // A separate connection used only to read the NF database back.
        m_notas = std::make_unique<TSQLConnection>(QStringLiteral("NotasDoTeste"));
        m_notas->Configura(m_arquivoNotas, UsuarioBanco(), SenhaBanco());
        m_notas->Open();
    }
    // What the cancellation undoes, in one database.
    static QString Situacao(TConexao* c)
    {
        // Returns the first column of a single-row query as text.
        auto valor = [c](const char* sql) {
            TQueryBdeDbExpress q(c);
            q.SQL().SetText(QString::fromLatin1(sql));
            q.Open();
            return q.DataSet()->Fields(0).AsString();
        };
        // Five fields: FATURADO, receivables of the order, sale rows, branch 01 stock sum and cash
        // entries. Before cancelling both databases read "S|1|2|17|1", the stock being 8 + 9.
        return QStringList{valor("select FATURADO from PEDIDOC where CODPEDIDO = '00000044'"),
                           valor("select count(*) from DOCUREC where NUMDOCORIG = '5500000044'"),
                           valor("select count(*) from MVGERAL where DOCUMENTO = '00000044'"),
                           valor("select cast(sum(ESTOQUE) as integer) from COMPPROD where CODEMPRESA = '01'"),
                           valor("select count(*) from MOVIMEN")}
            .join(QLatin1Char('|'));
    }
    // Uses its own connection opened from caminho.ini, prepares first and cancels only if
    // preparing accepted. It returns the cancellation's result.
    bool Cancela()
    {
        TOpcoesCriacaoCancelaFatur c;
        c.Conexao = ZeZidivud.get();
        c.UsaConexaoPropria = true;
        TCancelaFatur cancela(c);
        if (!cancela.FPreparaCancelamento(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000044"), QString(),
                                          QString()))
            return false;
        TOpcoesCancelaFaturamento o;
        o.CodEmpresa = QStringLiteral("01");
        o.TipoPedido = QStringLiteral("55");
        o.CodPedido = QStringLiteral("00000044");
        return cancela.FCancelaFaturamento(o);
    }
    QString m_arquivoNotas;
    std::unique_ptr<TSQLConnection> m_notas;
};

TEST_F(CancelaComBancoDasNotas, EstornoNosDoisBancos)
{
    SeparaBancoDasNotas();
    // Both databases are equal copies before cancelling.
    ASSERT_EQ(Situacao(ZeZidivud.get()), QStringLiteral("S|1|2|17|1"));
    ASSERT_EQ(Situacao(m_notas.get()), QStringLiteral("S|1|2|17|1"));
    EXPECT_TRUE(Cancela()) << Mensagens().toStdString();
    // The order, its receivable and its stock in the NF database; the cash
    // entry in the main one.
    EXPECT_EQ(Situacao(m_notas.get()), QStringLiteral("N|0|0|20|1"));
    // In the main database only the cash entry goes; the other fields keep their pre-cancellation
    // values.
    EXPECT_EQ(Situacao(ZeZidivud.get()), QStringLiteral("S|1|2|17|0"));
}

TEST_F(CancelaComBancoDasNotas, RecusaDentroDaTransacaoNaoMudaNenhumBanco)
{
    // Set before the copy so both databases carry the series that makes the cancellation refuse.
    Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S'"));
    Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, MOVATUAL) "
                           "values ('01', '55', '00000012', '00000044', '000123', 'SN1', 'N')"));
    SeparaBancoDasNotas();
    // Snapshots of both databases to compare after the refusal.
    const QString principal = Situacao(ZeZidivud.get()), notas = Situacao(m_notas.get());
    EXPECT_FALSE(Cancela());
    EXPECT_TRUE(Houve(QStringLiteral("Não foi possível excluir a série SN1"))) << Mensagens().toStdString();
    // Neither database changed.
    EXPECT_EQ(Situacao(ZeZidivud.get()), principal);
    EXPECT_EQ(Situacao(m_notas.get()), notas);
}

// A path that cannot be opened stops the creation with the engine's error;
// the dialog tells the user and clears the order typed.
TEST_F(CancelaComBancoDasNotas, BancoDasNotasInexistenteNaoAbre)
{
    DefinePastaPrograma(PastaTemporaria());
    QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("caminho.ini")), QSettings::IniFormat);
    // A path to a file that does not exist.
    ini.setValue(QStringLiteral("DATABASENF/CAMINHO"), QDir(PastaTemporaria()).filePath(QStringLiteral("nenhum.fdb")));
    ini.sync();
    TOpcoesCriacaoCancelaFatur c;
    c.Conexao = ZeZidivud.get();
    c.UsaConexaoPropria = true;
    // With its own connection asked for, construction tries to open the path and throws.
    EXPECT_ANY_THROW(TCancelaFatur{c});
    // Without the own connection asked for, the section is not read.
    c.UsaConexaoPropria = false;
    // Without it, caminho.ini's section is not read and construction succeeds.
    EXPECT_NO_THROW(TCancelaFatur{c});
    // The dialog asks for it with an invoicing order ("51").
    CancelaPorPedido(QStringLiteral("51"));
    // The dialog's message ends with a line break followed by the engine's error text.
    EXPECT_TRUE(Houve(QStringLiteral("Não foi possível abrir o banco de dados das notas fiscais (caminho.ini, seção "
                                     "DATABASENF):\r")))
        << Mensagens().toStdString();
    // The typed order is cleared, so OK has nothing to act on.
    EXPECT_TRUE(tela.Campo("TipoPedido")->text().isEmpty());
    EXPECT_TRUE(tela.Campo("CodPedido")->text().isEmpty());
    // Closes the dialog before TearDown resets the program folder.
    tela.f->close();
}
