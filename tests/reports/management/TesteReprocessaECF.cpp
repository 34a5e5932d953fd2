// The fiscal-printer re-processing driven from its screen: orders "56" from
// the branch's coupons, stock exits of the non-fuel items only, a second run
// writing nothing, a refused ledger write undoing the run.
#include "CadastroTeste.h"
#include "LivroEstoqueTeste.h"

#include "core/LoginContext.h"
#include "core/EstoqueMvGeral.h"
#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/FReprocessaECF.h"

#include <QCheckBox>
#include <QPointer>

// Seeds a fuel product in group 001 and an oil in group 002, three coupons of PDV 0001 on
// 10/03/2026 (one cancelled, one under branch 02) and their items. Roda drives the re-processing
// screen: it types both dates, optionally ticks CkEstoque, presses BtOk and reports whether the
// form destroyed itself, which the tests take as a finished run. The tests then read PEDIDOC,
// PEDIDOI and MVGERAL through Valor and Texto, and compare the messages gathered by m_msgs, whose
// respostas also answer any question the run asks.
class ReprocessaECF : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Only branch 01 is processed, so coupon 000125 of branch 02 yields no order; the fuel
        // group matches GASOLINA's, the item left without a stock exit.
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values ('000001', "
                               "'GASOLINA', '001', 'LT')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values ('000002', "
                               "'OLEO', '002', 'UN')"));
        // Coupon 000123 of PDV 0001; 000124 cancelled; 000125 of another branch.
        const QList<QVariantList> cupons{{"01", "000123", QVariant()}, {"01", "000124", "S"}, {"02", "000125", QVariant()}};
        for (const QVariantList& c : cupons)
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODCLIENTE, CODTURNO, "
                                   "CANCELADO) values (:P1, '0001', :P2, '2026-03-10', '000007', '01', :P3)"),
                    c);
        // Coupon 000123 holds 30 litres of GASOLINA and three OLEO lines of 1, 2 and 3 units at
        // 10, 11 and 12 with discounts 0.1, 0.2 and 0.3; the OLEO of the cancelled 000124 and of
        // branch 02's 000125 must not reach the order.
        const QList<QVariantList> itens{
            {"01", "000123", 1, "000001", 30.0, 5.899, 0.0}, {"01", "000123", 2, "000002", 1.0, 10.0, 0.1},
            {"01", "000123", 3, "000002", 2.0, 11.0, 0.2},   {"01", "000123", 4, "000002", 3.0, 12.0, 0.3},
            {"01", "000124", 1, "000002", 5.0, 10.0, 0.0},   {"02", "000125", 1, "000002", 4.0, 10.0, 0.0}};
        for (const QVariantList& i : itens)
            Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, "
                                   "VLRUNIT, VLRDESC) values (:P1, '0001', :P2, :P3, :P4, '0000', :P5, :P6, :P7)"),
                    i);
    }
    // Drives one run over 10/03/2026; answers whether the form closed.
    bool Roda(bool estoque)
    {
        TTelaTeste<TFReprocessaECF> t;
        t.f = new TFReprocessaECF;
        // The QPointer becomes null once the form is destroyed, which is how a completed run is
        // told apart from one that left the screen open.
        QPointer<TFReprocessaECF> form(t.f);
        t.f->show();
        t.Preenche("DataIni", QStringLiteral("10032026"));
        t.Preenche("DataFim", QStringLiteral("10032026"));
        // Unticked, the run still writes orders but no ledger rows, as the third test checks.
        if (estoque)
            t.f->CkEstoque->click();
        t.Clica("BtOk");
        // Flushes pending deferred deletions so a form that scheduled its own deletion is really
        // gone before isNull() is read; without it a finished run would look like an open form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool fechou = form.isNull();
        // A form left open by a refused run is closed here so the next call starts on a new one.
        if (form)
            form->close();
        return fechou;
    }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    TGravadorMensagens m_msgs;
};

TEST_F(ReprocessaECF, PedidoEEstoqueDoCupomESegundaRodadaNaoGravaNada)
{
    EXPECT_TRUE(Roda(true));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // One order only, type 56, numbered as branch 01 followed by coupon 000123.
    EXPECT_EQ(Texto(QStringLiteral("select list(TIPOPEDIDO || '/' || CODPEDIDO) from PEDIDOC")), QStringLiteral("56/01000123"));
    const QString oleo = QStringLiteral(" from PEDIDOI where CODPEDIDO = '01000123' and CODPROD = '000002'");
    // The three OLEO lines merge into one item of 1 + 2 + 3 = 6 units; the expected price 11.0
    // equals the plain mean of 10, 11 and 12, and the discount 0.10 equals the total 0.6 over the
    // 6 units.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select QUANTIDADE") + oleo).toDouble(), 6);
    EXPECT_NEAR(Valor(QStringLiteral("select DESCONTOVLR") + oleo).toDouble(), 0.10, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select PRECOUNIT") + oleo).toDouble(), 11.0, 1e-9);
    EXPECT_EQ(Texto(QStringLiteral("select UNIDADESAIDA") + oleo), QStringLiteral("UN"));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from PEDIDOI")), QStringLiteral("2"));
    // One ledger exit, for the non-fuel item only.
    EXPECT_EQ(Texto(QStringLiteral("select list(TIPOMOV || TIPOAGENTE || trim(CODPROD) || ':' || cast(QUANTIDADE as integer)) from MVGERAL")),
              QStringLiteral("56C000002:6"));

    // Re-running the same day leaves item and ledger counts unchanged.
    EXPECT_TRUE(Roda(true));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from PEDIDOI")), QStringLiteral("2"));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from MVGERAL")), QStringLiteral("1"));
}

// Coupons of a past day (two products with three weeks of movements after
// it) re-processed in one run leave the branch's ledger, row by row and
// figure by figure, as the same exits written one by one in another branch.
TEST_F(ReprocessaECF, CuponsPassadosDeixamORazaoComoSaidasUmAUm)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values ('000003', "
                           "'FILTRO', '002', 'UN')"));
    // Four more coupons, 000126 to 000129, alternate FILTRO (even c) and OLEO with quantities 1.5,
    // 2.5, 3.5 and 4.5.
    for (int c = 0; c < 4; ++c) {
        // Zero-pads to six digits: 126 becomes "000126".
        const QString cupom = QStringLiteral("%1").arg(126 + c, 6, 10, QLatin1Char('0'));
        Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODCLIENTE, CODTURNO) "
                               "values ('01', '0001', :P1, '2026-03-10', '000007', '01')"),
                {cupom});
        Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, "
                               "VLRUNIT, VLRDESC) values ('01', '0001', :P1, 1, :P2, '0000', :P3, 10, 0)"),
                {cupom, c % 2 == 0 ? QStringLiteral("000003") : QStringLiteral("000002"), 1.5 + c});
    }
    TStoredProcBdeDbExpress sp(ZeZidivud.get());
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    // Aborts the test if the ledger procedure refuses a movement; type "01" is booked to agent
    // type F, any other type to C.
    auto grava = [&](const QString& filial, const QString& prod, const QString& tipo, const QString& agente,
                     const QString& doc, double qtd, double custo, const QDate& dia) {
        TMvGeral mv;
        mv.CodEmpresa = filial;
        mv.CodProd = prod;
        mv.Dt_Movimento = dia.toString(QStringLiteral("dd/MM/yyyy"));
        mv.TipoAgente = tipo == QLatin1String("01") ? QStringLiteral("F") : QStringLiteral("C");
        mv.CodigoAgente = agente;
        mv.TipoMov = tipo;
        mv.Documento = doc;
        mv.Quantidade = qtd;
        mv.PrecoCusto = custo;
        mv.Baixar_Outro_Produto = QStringLiteral("S");
        ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
    };
    {
        TTransacao t(ZeZidivud.get());
        // Both branches get the same March history, 2 × 2 × 31 = 124 movements in one transaction:
        // on days 1, 6, 11, 16, 21, 26 and 31 an entry of 50 at cost 3.25 + 0.5·d (day 6 costs
        // 6.25), on the rest an exit of 1 + d mod 3.
        for (const QString& filial : {QStringLiteral("01"), QStringLiteral("02")})
            for (const QString& prod : {QStringLiteral("000002"), QStringLiteral("000003")})
                for (int d = 1; d <= 31; ++d) {
                    const bool entrada = d % 5 == 1;
                    grava(filial, prod, entrada ? QStringLiteral("01") : QStringLiteral("55"),
                          entrada ? QStringLiteral("000001") : QStringLiteral("000009"), QStringLiteral("B%1").arg(d),
                          entrada ? 50 : 1 + d % 3, entrada ? 3.25 + 0.5 * d : 0, QDate(2026, 3, d));
                }
        t.Confirma();
    }
    // Branch 02: the run's exits, each in its own transaction, in coupon order.
    const QList<QVariantList> saidas{{"000002", "01000123", 6.0},
                                     {"000003", "01000126", 1.5},
                                     {"000002", "01000127", 2.5},
                                     {"000003", "01000128", 3.5},
                                     {"000002", "01000129", 4.5}};
    // These mirror the run's expected exits: OLEO 6 for 000123 with no GASOLINA row, then one per
    // new coupon, all dated 10/03 ahead of most of the March history.
    for (const QVariantList& s : saidas) {
        TTransacao t(ZeZidivud.get());
        grava(QStringLiteral("02"), s[0].toString(), QStringLiteral("56"), QStringLiteral("000007"), s[1].toString(),
              s[2].toDouble(), 0, QDate(2026, 3, 10));
        t.Confirma();
    }

    EXPECT_TRUE(Roda(true));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList umAUm = LivroDaFilial(ZeZidivud.get(), QStringLiteral("02"));
    // Branch 02 must hold its 62 history rows and 5 exits before the ledgers are matched, so an
    // empty or partial ledger cannot pass.
    ASSERT_EQ(umAUm.size(), 2 * 31 + 5 + 2);
    ConfereLivros(umAUm, LivroDaFilial(ZeZidivud.get(), QStringLiteral("01")));
}

TEST_F(ReprocessaECF, SemEstoqueNaoMovimentaEPeriodoVazioAvisa)
{
    EXPECT_TRUE(Roda(false));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from PEDIDOC")), QStringLiteral("1"));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from MVGERAL")), QStringLiteral("0"));

    TTelaTeste<TFReprocessaECF> t;
    t.f = new TFReprocessaECF;
    t.f->show();
    // A day without coupons warns and keeps the form open instead of closing it.
    t.Preenche("DataIni", QStringLiteral("01012020"));
    t.Preenche("DataFim", QStringLiteral("01012020"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há vendas no período digitado!")});
    EXPECT_TRUE(t.f->isVisible());
    t.f->close();
}

// Another terminal holds the product's balance and the user gives up: the
// run's orders and items are undone with the refused exit.
TEST_F(ReprocessaECF, GravacaoRecusadaNoRazaoDesfazARodada)
{
    // This seeded entry must be the only ledger row left after the undone run.
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'F', '1', 'NF1', '000002', '0000', "
                           "'2026-03-01', '01', 50)"));
    // Both settings are replaced for this test and their earlier values kept for restoring: the
    // pause hook becomes a no-op and the wait is set to 0.
    const auto pausaAnterior = DefinePausaGravacaoEstoque([](int) {});
    const int esperaAnterior = DefineEsperaTrava(0);
    // A second connection rewrites OLEO's COMPPROD row unchanged inside an open transaction,
    // keeping that row locked so the run's write for 000002 is refused.
    IniciaTransacaoDbx(ZeZidivudLocal.get());
    {
        TQueryBdeDbExpress q(ZeZidivudLocal.get());
        q.SQL().SetText(QStringLiteral("update COMPPROD set ESTOQUE = ESTOQUE where CODPROD = '000002'"));
        q.ExecSQL();
    }
    // The single queued answer is no.
    m_msgs.respostas = {false};
    const bool fechou = Roda(true);
    // Lock and settings are released before the checks so later tests run without them.
    CancelaTransacaoDbx(ZeZidivudLocal.get());
    DefineEsperaTrava(esperaAnterior);
    DefinePausaGravacaoEstoque(pausaAnterior);
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(m_msgs.Textos().contains(QStringLiteral(
        "Não gravou o item \"000002\" no arquivo MvGeral, devido a ocorrência de um erro !")))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The run's orders and items are gone along with the refused exit.
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from PEDIDOC")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from PEDIDOI")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from MVGERAL")), QStringLiteral("1"));
}

// Two PDVs that differ only in their first two characters give the same
// order number: the second coupon is listed, not lost silently.
TEST_F(ReprocessaECF, CupomComNumeroDePedidoDeOutroCupomEListado)
{
    // PDV 9901 repeats coupon 000123 for client 000008; the order number is built from branch and
    // coupon only, so it collides with 01000123.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODCLIENTE) values ('01', '9901', "
                           "'000123', '2026-03-10', '000008')"));
    EXPECT_TRUE(Roda(false));
    // The skipped coupon is listed as PDV/coupon after a carriage return.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Cupons não processados: o número do pedido já pertence a outro cupom:\r9901/000123")});
    // The existing order keeps the first coupon's client.
    EXPECT_EQ(Texto(QStringLiteral("select CODCLIENTE from PEDIDOC")), QStringLiteral("000007"));
}
