// Payment conditions: instalment calculation and the receivable, payable
// and order-instalment writers, inside the caller's transaction.
#include "BaseTeste.h"
#include "ExemplosBase.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CondicaoPagamento.h"
#include "finance/CondicaoPagamentoDAO.h"

#include <QDate>

namespace {

// Parses a "dd/MM/yyyy" text into a QDate. Text in any other layout gives an invalid QDate, so a
// mistyped expected date makes the comparison fail rather than throw.
QDate D(const char* texto) { return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy")); }

// One CONDPAG row as the tests describe it. Prazo always writes seven term columns and seven
// percentage columns, padding shorter lists with zeros and ignoring entries past the seventh.
struct TPrazoTeste {
    QString codigo;
    int numParcelas = 0;
    QList<int> prazos;        // Prazo1..
    QList<double> percentuais; // Percent1..
    // The calculation cases show that a nonzero value pins every due date to that day of the
    // month, clamped to the month's last day. For example, 31 gives 28/02/2011 and 30/04/2011.
    // Zero means no fixed day.
    int vencerNoDia = 0;
    // Grace days, counted before the fixed day is looked for. From 25/01/2011 with 20 days and day
    // 10, 25/01 + 20 = 14/02 is past the 10th, so the first instalment falls on 10/03/2011.
    int carencia = 0;
};

} // namespace

// Every test built on this fixture starts with an empty CONDPAG and the same parameter values, so
// payment terms exist only when a test writes them through Prazo.
class CondicaoPagamentoBase : public BaseTeste
{
protected:
    void SetUp() override
    {
        // Runs first, because the table cleanup and parameter writes below go through the base
        // class helpers.
        BaseTeste::SetUp();
        // The terms are the test's own, the at-sight one included.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
        // Both at-sight settings start as "S", so an at-sight document is liquidated on writing.
        // AVistaConformeLiquidacaoDoParametro and DataDeEntradaSoQuandoInformadaEPrazoCalculado
        // override them.
        Parametro(QStringLiteral("PARACAD"), QStringLiteral("LIQUIDARDOCAVISTAREC"), QStringLiteral("S"));
        Parametro(QStringLiteral("PARACAD"), QStringLiteral("LIQUIDARDOCAVISTAPAGAR"), QStringLiteral("S"));
        // With "N", MOVLOG stays empty. The audit tests switch it to "S" themselves.
        Parametro(QStringLiteral("PARACAD"), QStringLiteral("USARLOG"), QStringLiteral("N"));
        // The receivable tests expect 101 in DOCUREC.CODOPER, and the payable tests expect 201 in
        // DOCUPAG.CODOPER.
        Parametro(QStringLiteral("PARAREC"), QStringLiteral("OPENTDOCREC"), QStringLiteral("101"));
        Parametro(QStringLiteral("PARAPAG"), QStringLiteral("OPENTDOCPAGAR"), QStringLiteral("201"));
        // The card administrator tests expect these two values back as TipoDocto "CC" and CodCart
        // "011".
        Parametro(QStringLiteral("PARAFAT"), QStringLiteral("TPDOCPDVCART"), QStringLiteral("CC"));
        Parametro(QStringLiteral("PARAFAT"), QStringLiteral("CARTCARTAO"), QStringLiteral("011"));
    }

    // Sets one column of a single-row parameter table (inserting the row when missing).
    void Parametro(const QString& tabela, const QString& coluna, const QString& valor)
    {
        // An empty table gets a new row with only this column set. Otherwise the update has no
        // where clause, so it sets the column in every row. Table and column names are
        // concatenated into the SQL; only the value is bound.
        if (Valor(QStringLiteral("select count(*) from ") + tabela).toInt() == 0)
            Executa(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + coluna + QStringLiteral(") values (:P1)"),
                    {valor});
        else
            Executa(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + coluna + QStringLiteral(" = :P1"), {valor});
    }

    // Writes one CONDPAG row with all eighteen columns filled. CODPRAZO comes from the caller, so
    // two calls with the same code insert two rows with that code.
    void Prazo(const TPrazoTeste& p)
    {
        // The order here must match :P1..:P18 in the insert below: code, instalment count, fixed
        // day, grace, then seven terms and seven percentages.
        QVariantList v = {p.codigo, p.numParcelas, p.vencerNoDia, p.carencia};
        for (int i = 0; i < 7; ++i)
            v << (i < p.prazos.size() ? p.prazos[i] : 0);
        for (int i = 0; i < 7; ++i)
            v << (i < p.percentuais.size() ? p.percentuais[i] : 0.0);
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, NUMPARCELAS, VENCERNODIA, CARENCIA, PRAZO1, PRAZO2, "
                               "PRAZO3, PRAZO4, PRAZO5, PRAZO6, PRAZO7, PERCENT1, PERCENT2, PERCENT3, PERCENT4, "
                               "PERCENT5, PERCENT6, PERCENT7) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, "
                               ":P10, :P11, :P12, :P13, :P14, :P15, :P16, :P17, :P18)"),
                v);
    }

    // Fills a receivable with fixed keys: company 01, customer 00000123, document 4711, order type
    // 55 and order 00004711. The expected codes "4711-A", and NUMDOCORIG "5500004711" (type
    // followed by order), come from these. Emission and movement both take the given date.
    void PreencheReceber(TCondicaoPagamento& c, const QString& prazo, double valor, const QDate& data)
    {
        c.SetCodEmpresa(QStringLiteral("01"));
        c.SetCodCliFor(QStringLiteral("00000123"));
        c.SetCodPrazo(prazo);
        c.SetValorTotal(valor);
        c.SetDataEmissao(data);
        c.SetDataMovimento(data);
        c.SetDocumento(QStringLiteral("4711"));
        c.SetTipoPedido(QStringLiteral("55"));
        c.SetCodPedido(QStringLiteral("00004711"));
        c.SetUsuario(QStringLiteral("JOANA"));
        c.SetSistema(QStringLiteral("ZUZ"));
    }

    // Counts the rows of a table. A non-empty filter is appended as a where clause, with p bound
    // to its :P parameters. An empty filter counts every row.
    int Conta(const QString& tabela, const QString& filtro = QString(), const QVariantList& p = {})
    {
        return Valor(QStringLiteral("select count(*) from ") + tabela
                         + (filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro),
                     p)
            .toInt();
    }

    bool ExisteTabela(const QString& nome)
    {
        // Looks the name up in the Firebird catalogue table RDB$RELATIONS. Returns true when at
        // least one relation matches.
        return Valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :P1"), {nome}).toInt() > 0;
    }
};

// ---------------------------------------------------------------- objects

TEST(CondicaoPagamento, ValoresIniciaisELista)
{
    // A default-constructed condition has company "00", currency "01", no instalments, zero total,
    // link type 0 and an invalid emission date.
    TCondicaoPagamento c;
    EXPECT_EQ(c.CodEmpresa, QStringLiteral("00"));
    EXPECT_EQ(c.CodMoeda, QStringLiteral("01"));
    EXPECT_EQ(c.Parcelas.Count(), 0);
    EXPECT_EQ(c.ValorTotal, 0);
    EXPECT_EQ(c.TipoVinculo, 0);
    EXPECT_FALSE(c.DataEmissao.isValid());
    // The checks show that an all-space code counts as no code, the same as an unset one.
    EXPECT_TRUE(c.FSemCodPrazo());
    c.SetCodPrazo(QStringLiteral("   "));
    EXPECT_TRUE(c.FSemCodPrazo());
    c.SetCodPrazo(QStringLiteral("001"));
    EXPECT_FALSE(c.FSemCodPrazo());
    // Setting a null string leaves the customer code empty.
    c.SetCodCliFor(QString());
    EXPECT_TRUE(c.CodCliFor.isEmpty());

    // Nova appends an instalment and returns it. Writing through the pointer changes the listed
    // item, as the read back through Items(0) shows.
    TParcelas* p = c.Parcelas.Nova();
    p->Valor = 10;
    EXPECT_EQ(c.Parcelas.Items(0)->Valor, 10);
    // Items throws Exception for any index outside 0..Count()-1, both past the end and negative.
    EXPECT_THROW(c.Parcelas.Items(1), Exception);
    EXPECT_THROW(c.Parcelas.Items(-1), Exception);
}

// ---------------------------------------------------------------- calculation

struct TCasoCalculo {
    // One calculation case. The term row, the total and the emission text are the input; the
    // values and due dates are the expected instalments in order.
    const char* nome;
    TPrazoTeste prazo;
    double valor;
    const char* emissao;
    QList<double> valores;
    QList<const char*> vencimentos;
};

class CalculoParcelas : public CondicaoPagamentoBase
{
};

TEST_F(CalculoParcelas, ValoresAoCentavoEVencimentos)
{
    // The last instalment takes the cents: 100 in three gives 33.33, 33.33, 33.34. Without a fixed
    // day, a count of N gives steps of 30 days (01/03 becomes 31/03, 30/04, 30/05). Emission on
    // the fixed day moves to the next month. A zero term falls on the emission date. 0.01 in two
    // gives a single 0.01 instalment. Percentages are applied per term. A term with no count, no
    // terms and no percentages is at sight.
    const QList<TCasoCalculo> casos = {
        {"tres parcelas no dia 10", {QStringLiteral("004"), 3, {}, {}, 10, 0}, 100.0, "25/01/2011",
         {33.33, 33.33, 33.34}, {"10/02/2011", "10/03/2011", "10/04/2011"}},
        {"dia 31 em meses curtos", {QStringLiteral("005"), 4, {}, {}, 31, 0}, 100.0, "15/01/2011",
         {25, 25, 25, 25}, {"31/01/2011", "28/02/2011", "31/03/2011", "30/04/2011"}},
        {"dia 10 virando o ano", {QStringLiteral("006"), 1, {}, {}, 10, 0}, 50.0, "20/12/2011", {50},
         {"10/01/2012"}},
        {"emissao no proprio dia do vencimento", {QStringLiteral("007"), 1, {}, {}, 10, 0}, 50.0, "10/05/2011",
         {50}, {"10/06/2011"}},
        {"carencia antes do dia fixo", {QStringLiteral("008"), 2, {}, {}, 10, 20}, 10.0, "25/01/2011", {5, 5},
         {"10/03/2011", "10/04/2011"}},
        {"percentuais 30/30/40", {QStringLiteral("009"), 0, {0, 30, 60}, {30, 30, 40}, 0, 0}, 100.0, "25/01/2011",
         {30, 30, 40}, {"25/01/2011", "24/02/2011", "26/03/2011"}},
        {"sem percentual, tres prazos", {QStringLiteral("010"), 0, {30, 60, 90}, {}, 0, 0}, 100.0, "01/03/2011",
         {33.33, 33.33, 33.34}, {"31/03/2011", "30/04/2011", "30/05/2011"}},
        {"um centavo em duas parcelas", {QStringLiteral("011"), 2, {}, {}, 0, 0}, 0.01, "01/03/2011", {0.01},
         {"31/03/2011"}},
        {"prazo do meio zerado", {QStringLiteral("012"), 0, {0, 30, 0, 60}, {}, 0, 0}, 100.0, "01/03/2011",
         {25, 25, 25, 25}, {"01/03/2011", "31/03/2011", "01/03/2011", "30/04/2011"}},
        {"parcelas mensais sem dia fixo", {QStringLiteral("013"), 3, {}, {}, 0, 0}, 10.0, "01/03/2011",
         {3.33, 3.33, 3.34}, {"31/03/2011", "30/04/2011", "30/05/2011"}},
        {"a vista", {QStringLiteral("014"), 0, {}, {}, 0, 0}, 19.99, "01/03/2011", {19.99}, {"01/03/2011"}},
    };
    // All rows stay in CONDPAG for the whole loop, so each case carries its own term code.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Prazo(caso.prazo);
        TCondicaoPagamento c;
        PreencheReceber(c, caso.prazo.codigo, caso.valor, D(caso.emissao));
        // A fresh DAO for each case, so nothing from one calculation carries into the next.
        TCondicaoPagamentoDAO dao(ZeZidivud.get());
        // The second argument is 0 here. PadroesDaCondicaoEDeslocamentoDasLetras passes 26 and its
        // letters start at "AA", so the argument offsets the letter suffix.
        ASSERT_TRUE(dao.FCalculaParcelas(c, 0));
        ASSERT_EQ(c.Parcelas.Count(), caso.valores.size());
        for (int i = 0; i < caso.valores.size(); ++i) {
            EXPECT_DOUBLE_EQ(c.Parcelas.Items(i)->Valor, caso.valores[i]) << i;
            EXPECT_EQ(c.Parcelas.Items(i)->DtVencimento, D(caso.vencimentos[i])) << i;
            // With offset 0, instalment i gets "4711-" followed by 'A' + i: A, B, C, and so on.
            EXPECT_EQ(c.Parcelas.Items(i)->CodDocto, QStringLiteral("4711-") + QChar(u'A' + i));
            // No administrator or finance company is linked, so no retention is expected.
            EXPECT_EQ(c.Parcelas.Items(i)->ValorRetencao, 0);
        }
    }
}

TEST_F(CalculoParcelas, PadroesDaCondicaoEDeslocamentoDasLetras)
{
    // Offset 26 moves the suffix past Z: the instalments are expected as "AA" and "AB". The test
    // also checks the defaults the calculation fills in: type AV, bank 9999, portfolio 999.
    Prazo({QStringLiteral("004"), 2, {}, {}, 0, 0});
    TCondicaoPagamento c;
    PreencheReceber(c, QStringLiteral("004"), 10, D("01/03/2011"));
    // The currency is cleared on purpose, to check that the calculation puts "01" back.
    c.SetCodMoeda(QString());
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    ASSERT_TRUE(dao.FCalculaParcelas(c, 26));
    EXPECT_EQ(c.TipoDocto, QStringLiteral("AV"));
    EXPECT_EQ(c.CodMoeda, QStringLiteral("01"));
    EXPECT_EQ(c.CodBanco, QStringLiteral("9999"));
    EXPECT_EQ(c.CodCart, QStringLiteral("999"));
    ASSERT_EQ(c.Parcelas.Count(), 2);
    EXPECT_EQ(c.Parcelas.Items(0)->CodDocto, QStringLiteral("4711-AA"));
    EXPECT_EQ(c.Parcelas.Items(1)->CodDocto, QStringLiteral("4711-AB"));
    // Each instalment carries the condition's document type.
    EXPECT_EQ(c.Parcelas.Items(0)->TipoDocto, QStringLiteral("AV"));
}

TEST_F(CalculoParcelas, SemValorOuSemClienteNumaChamadaDireta)
{
    Prazo({QStringLiteral("004"), 2, {}, {}, 0, 0});
    TCondicaoPagamento zero;
    PreencheReceber(zero, QStringLiteral("004"), 0, D("01/03/2011"));
    zero.SetCodCliFor(QString());
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    // A zero total returns false and creates no instalments, even though the customer is also
    // blank.
    EXPECT_FALSE(dao.FCalculaParcelas(zero, 0));
    EXPECT_EQ(zero.Parcelas.Count(), 0);

    // A fresh DAO does not check the customer: only the receivable writer does.
    TCondicaoPagamento semCliente;
    PreencheReceber(semCliente, QStringLiteral("004"), 10, D("01/03/2011"));
    // An all-space customer still gets both instalments calculated.
    semCliente.SetCodCliFor(QStringLiteral("  "));
    EXPECT_TRUE(dao.FCalculaParcelas(semCliente, 0));
    EXPECT_EQ(semCliente.Parcelas.Count(), 2);
}

TEST_F(CalculoParcelas, OperacaoInexistenteNaoGeraNada)
{
    // The test cannot run without the operation-type table, so it is skipped when the catalogue
    // lacks CDOPERC.
    if (!ExisteTabela(QStringLiteral("CDOPERC")))
        GTEST_SKIP() << "tabela de tipos de operação ausente neste banco";
    Prazo({QStringLiteral("004"), 2, {}, {}, 0, 0});
    TCondicaoPagamento c;
    PreencheReceber(c, QStringLiteral("004"), 10, D("01/03/2011"));
    // The test never inserts operation 999 into CDOPERC.
    c.SetCodOper(QStringLiteral("999"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    EXPECT_FALSE(dao.FCalculaParcelas(c, 0));
    EXPECT_EQ(c.Parcelas.Count(), 0);
    // The receivable writer is also called with the rejected operation. The transaction is rolled
    // back so the empty DOCUREC and MOVIREC counts leave nothing behind.
    ZeZidivud->StartTransaction();
    dao.PGeraContasReceber(c, 0);
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MOVIREC")), 0);
    ZeZidivud->Rollback();
}

TEST_F(CalculoParcelas, AdministradoraComPrazoSemDiaFixoRetemTaxaSemArredondar)
{
    Prazo({QStringLiteral("003"), 3, {}, {}, 0, 0});
    // The administrator row supplies the customer, the term 003 and a 2.5 percent discount. The
    // condition itself has no term code.
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE, CODPRAZO, PERCDESC) "
                           "values ('0001', 'CARTAO', '00000900', '003', 2.5)"));
    TCondicaoPagamento c;
    PreencheReceber(c, QString(), 100, D("10/03/2011"));
    // Link type 1 with this code makes the calculation use the CARTCON row. It takes customer and
    // term from that row, and type and portfolio from the PARAFAT values set in SetUp.
    c.SetTipoVinculo(1);
    c.SetCodVinculo(QStringLiteral("0001"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    ASSERT_TRUE(dao.FCalculaParcelas(c, 0));
    EXPECT_EQ(c.CodCliFor, QStringLiteral("00000900"));
    EXPECT_EQ(c.CodPrazo, QStringLiteral("003"));
    EXPECT_EQ(c.TipoDocto, QStringLiteral("CC"));
    EXPECT_EQ(c.CodCart, QStringLiteral("011"));
    ASSERT_EQ(c.Parcelas.Count(), 3);
    const QList<double> valores = {33.33, 33.33, 33.34};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(c.Parcelas.Items(i)->Valor, valores[i]);
        // The retention is the same in every instalment: 100 / 3 * 2.5 / 100, about 0.8333. It is
        // computed from the unrounded third, not from 33.33 or 33.34, and is not rounded to cents.
        EXPECT_DOUBLE_EQ(c.Parcelas.Items(i)->ValorRetencao, 100.0 / 3 * 2.5 / 100);
    }
}

TEST_F(CalculoParcelas, AdministradoraComDiaFixoNaoRetem)
{
    // Same administrator setup, but the term has fixed day 10. From 25/01/2011 this gives 10/02
    // and 10/03, and the retention is expected to be zero.
    Prazo({QStringLiteral("003"), 2, {}, {}, 10, 0});
    Executa(QStringLiteral("insert into CARTCON (CODIGO, CODCLIENTE, CODPRAZO, PERCDESC) "
                           "values ('0002', '00000900', '003', 2.5)"));
    TCondicaoPagamento c;
    PreencheReceber(c, QString(), 100, D("25/01/2011"));
    c.SetTipoVinculo(1);
    c.SetCodVinculo(QStringLiteral("0002"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    ASSERT_TRUE(dao.FCalculaParcelas(c, 0));
    ASSERT_EQ(c.Parcelas.Count(), 2);
    EXPECT_EQ(c.Parcelas.Items(0)->DtVencimento, D("10/02/2011"));
    EXPECT_EQ(c.Parcelas.Items(1)->DtVencimento, D("10/03/2011"));
    EXPECT_EQ(c.Parcelas.Items(0)->ValorRetencao, 0);
}

TEST_F(CalculoParcelas, FinanceiraSemIntegracaoUmaParcelaNaCompensacao)
{
    Prazo({QStringLiteral("003"), 3, {}, {}, 0, 0});
    // The finance company's customer is a real customer (keyed).
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000700', 'FINANCEIRA')"));
    // GERAREC 'S' lets the finance company produce a receivable. The row supplies 15 compensation
    // days, company 09 and the cash account that the condition takes over.
    Executa(QStringLiteral("insert into FINANCEIRA (CODFINANCEIRA, CODCLIENTE, CODPRAZO, GERAREC, DIASCOMPENSACAO, "
                           "CODEMPRESAREC, CONTACXFINANC) values ('07', '00000700', '003', 'S', 15, '09', '1010001')"));
    // The plan keyed by company 07, form 05 and plan P1 has a 3 percent rate. Its NUMPARC of 10
    // does not change the single instalment expected below.
    Executa(QStringLiteral("insert into PLANOSFINANC (CODFINANCEIRA, CODFORMAPGTO, CODPLANO, NUMPARC, TAXARETENCAO) "
                           "values ('07', '05', 'P1', 10, 3)"));
    TCondicaoPagamento c;
    PreencheReceber(c, QString(), 200, D("01/03/2011"));
    c.SetTipoVinculo(2);
    c.SetCodVinculo(QStringLiteral("07"));
    c.SetCodFormaVinculo(QStringLiteral("05"));
    c.SetCodPlanoVinculo(QStringLiteral("P1"));
    // The movement date differs from the emission date. The due date 17/03/2011 is 02/03 + 15
    // days, so compensation counts from the movement date.
    c.SetDataMovimento(D("02/03/2011"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    ASSERT_TRUE(dao.FCalculaParcelas(c, 0));
    EXPECT_EQ(c.TipoDocto, QStringLiteral("FI"));
    EXPECT_EQ(c.CodEmpresa, QStringLiteral("09"));
    EXPECT_EQ(c.ContaCxa, QStringLiteral("1010001"));
    // Although term 003 has three instalments, the finance company gets a single one for the whole
    // 200. Its retention is 200 * 3 / 100 = 6.
    ASSERT_EQ(c.Parcelas.Count(), 1);
    EXPECT_DOUBLE_EQ(c.Parcelas.Items(0)->Valor, 200);
    EXPECT_EQ(c.Parcelas.Items(0)->DtVencimento, D("17/03/2011"));
    EXPECT_DOUBLE_EQ(c.Parcelas.Items(0)->ValorRetencao, 6);

    // With GERAREC 'N', and no form or plan set on this condition, the calculation returns false.
    Executa(QStringLiteral("update FINANCEIRA set GERAREC = 'N'"));
    TCondicaoPagamento n;
    PreencheReceber(n, QString(), 200, D("01/03/2011"));
    n.SetTipoVinculo(2);
    n.SetCodVinculo(QStringLiteral("07"));
    EXPECT_FALSE(dao.FCalculaParcelas(n, 0));
}

// A retention the caller fixed as an amount replaces the plan's rate and is
// spread over the finance company's instalments, the last taking the cents.
TEST_F(CalculoParcelas, FinanceiraComRetencaoFixadaRepartidaNasParcelas)
{
    // Turns on the integration-fields parameter used together with TIPOVENDA 3 on the term below.
    Parametro(QStringLiteral("PARACAD"), QStringLiteral("HABILITACAMPOSINTEGCONDPAG"), QStringLiteral("S"));
    Prazo({QStringLiteral("003"), 3, {}, {}, 0, 0});
    Executa(QStringLiteral("update CONDPAG set TIPOVENDA = 3 where CODPRAZO = '003'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000700', 'FINANCEIRA')"));
    Executa(QStringLiteral("insert into FINANCEIRA (CODFINANCEIRA, CODCLIENTE, CODPRAZO, GERAREC) values ('07', "
                           "'00000700', '003', 'S')"));
    Executa(QStringLiteral("insert into PLANOSFINANC (CODFINANCEIRA, CODFORMAPGTO, CODPLANO, NUMPARC, TAXARETENCAO) "
                           "values ('07', '01', 'P1', 3, 3)"));
    // fixada chooses whether the caller sets RetencaoFixada. retencoes are the expected
    // per-instalment amounts.
    struct Caso {
        const char* nome;
        bool fixada;
        double retencoes[3];
    };
    // The plan rate gives 200 / 3 * 3 / 100 = 2 per instalment. A fixed 10 is split as 3.33, 3.33,
    // 3.34.
    const Caso casos[] = {
        {"taxa do plano", false, {2, 2, 2}},
        {"valor digitado", true, {3.33, 3.33, 3.34}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCondicaoPagamento c;
        PreencheReceber(c, QString(), 200, D("01/03/2011"));
        c.SetTipoVinculo(2);
        c.SetCodVinculo(QStringLiteral("07"));
        c.SetCodFormaVinculo(QStringLiteral("01"));
        c.SetCodPlanoVinculo(QStringLiteral("P1"));
        // RetencaoFixada is assigned as a field; there is no setter call here.
        if (k.fixada)
            c.RetencaoFixada = 10;
        TCondicaoPagamentoDAO dao(ZeZidivud.get());
        ASSERT_TRUE(dao.FCalculaParcelas(c, 0));
        ASSERT_EQ(c.Parcelas.Count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(c.Parcelas.Items(i)->ValorRetencao, k.retencoes[i]) << i;
    }
}

// ---------------------------------------------------------------- receivables

class ContasReceber : public CondicaoPagamentoBase
{
protected:
    // Reads one column of the DOCUREC row with this document code. The column text is concatenated
    // into the select, so it can be an expression.
    QVariant Doc(const QString& coluna, const QString& codDocto)
    {
        return Valor(QStringLiteral("select ") + coluna + QStringLiteral(" from DOCUREC where CODDOCTO = :P1"), {codDocto});
    }
};

TEST_F(ContasReceber, TresParcelasNoDia10DentroDaTransacaoDoChamador)
{
    Prazo({QStringLiteral("004"), 3, {}, {}, 10, 0});
    // The transaction is opened by the test. The writer is expected to work inside it and leave it
    // open.
    ZeZidivud->StartTransaction();
    TCondicaoPagamento c;
    PreencheReceber(c, QStringLiteral("004"), 100, D("25/01/2011"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    dao.PGeraContasReceber(c, 0);
    EXPECT_TRUE(dao.Concluido());
    // Still in the transaction after a completed write: the writer neither commits nor ends the
    // caller's transaction.
    EXPECT_TRUE(ZeZidivud->InTransaction());
    // The writer fills a 12-character NumOrd, which every DOCUREC and MOVIREC row of this write
    // carries.
    EXPECT_EQ(c.NumOrd.size(), 12);

    struct {
        const char* docto;
        const char* vencimento;
        double valor;
    } esperados[] = {{"4711-A", "10/02/2011", 33.33}, {"4711-B", "10/03/2011", 33.33}, {"4711-C", "10/04/2011", 33.34}};
    ASSERT_EQ(Conta(QStringLiteral("DOCUREC")), 3);
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.docto);
        const QString d = QString::fromLatin1(e.docto);
        EXPECT_EQ(Doc(QStringLiteral("DT_VENCIMENTO"), d).toDateTime().date(), D(e.vencimento));
        EXPECT_DOUBLE_EQ(Doc(QStringLiteral("VALORDOCTO"), d).toDouble(), e.valor);
        EXPECT_EQ(Doc(QStringLiteral("SITUACAO"), d).toString(), QStringLiteral("1"));
        EXPECT_EQ(Doc(QStringLiteral("VALORPAGO"), d).toDouble(), 0);
        EXPECT_EQ(Doc(QStringLiteral("CODOPER"), d).toString(), QStringLiteral("101"));
        EXPECT_EQ(Doc(QStringLiteral("NUMORD"), d).toString(), c.NumOrd);
        EXPECT_EQ(Doc(QStringLiteral("NUMDOCORIG"), d).toString(), QStringLiteral("5500004711"));
        EXPECT_EQ(Doc(QStringLiteral("TIPOVINCULO"), d).toString(), QStringLiteral("N"));
        EXPECT_EQ(Doc(QStringLiteral("TIPODOCTO"), d).toString(), QStringLiteral("AV"));
        // Each document gets exactly one movement of type '01'. Its DATAHORA '250120110000' is the
        // emission date 25/01/2011 followed by 0000.
        EXPECT_EQ(Conta(QStringLiteral("MOVIREC"), QStringLiteral("CODDOCTO = :P1 and TIPOMOV = '01' and "
                                                                  "DATAHORA = '250120110000' and NUMORD = :P2"),
                        {d, c.NumOrd}),
                  1);
    }
    EXPECT_EQ(Conta(QStringLiteral("MOVIREC")), 3);
    // USARLOG is "N" from SetUp, so there is no audit row. Calculated instalments write no
    // PARCPEDC row either.
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG")), 0);
    EXPECT_EQ(Conta(QStringLiteral("PARCPEDC")), 0);
    // After rollback both tables are empty again, which shows every write went through the
    // caller's transaction.
    ZeZidivud->Rollback();
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MOVIREC")), 0);
}

TEST_F(ContasReceber, AVistaConformeLiquidacaoDoParametro)
{
    Prazo({QStringLiteral("000"), 0, {}, {}, 0, 0});
    struct {
        const char* liquidar;
        int documentos;
        const char* situacao;
        int movimentos;
    } casos[] = {{"S", 1, "2", 2}, {"2", 0, "", 0}, {"N", 1, "1", 1}, {"X", 1, "2", 2}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.liquidar);
        // The parameter is written outside the transaction, and each round's writes are rolled
        // back before the next round.
        Parametro(QStringLiteral("PARACAD"), QStringLiteral("LIQUIDARDOCAVISTAREC"), QString::fromLatin1(caso.liquidar));
        ZeZidivud->StartTransaction();
        TCondicaoPagamento c;
        PreencheReceber(c, QStringLiteral("000"), 80, D("25/01/2011"));
        TCondicaoPagamentoDAO dao(ZeZidivud.get());
        dao.PGeraContasReceber(c, 0);
        EXPECT_EQ(Conta(QStringLiteral("DOCUREC")), caso.documentos);
        EXPECT_EQ(Conta(QStringLiteral("MOVIREC")), caso.movimentos);
        if (caso.documentos == 1) {
            EXPECT_EQ(Doc(QStringLiteral("SITUACAO"), QStringLiteral("4711-A")).toString(),
                      QString::fromLatin1(caso.situacao));
            const double pago = Doc(QStringLiteral("VALORPAGO"), QStringLiteral("4711-A")).toDouble();
            EXPECT_DOUBLE_EQ(pago, caso.movimentos == 2 ? 80.0 : 0.0);
            // Apart from the opening movement, any other movement is a '04'. A liquidated document
            // has exactly one.
            EXPECT_EQ(Conta(QStringLiteral("MOVIREC"), QStringLiteral("TIPOMOV = '04'")), caso.movimentos - 1);
        }
        ZeZidivud->Rollback();
    }
}

TEST_F(ContasReceber, AdministradoraSemPrazoVenceNaCompensacao)
{
    // This administrator has no term of its own, only 2.5 percent and 30 compensation days. The
    // condition's customer is cleared, and the customer 00000901 comes from CARTCON.
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE, PERCDESC, DIASCOMPENSACAO) "
                           "values ('0003', 'REDE', '00000901', 2.5, 30)"));
    ZeZidivud->StartTransaction();
    TCondicaoPagamento c;
    PreencheReceber(c, QString(), 100, D("10/03/2011"));
    c.SetCodCliFor(QString());
    c.SetTipoVinculo(1);
    c.SetCodVinculo(QStringLiteral("0003"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    dao.PGeraContasReceber(c, 0);
    ASSERT_EQ(Conta(QStringLiteral("DOCUREC")), 1);
    const QString d = QStringLiteral("4711-A");
    // With no term, the single instalment falls at 10/03/2011 + 30 days = 09/04/2011. The discount
    // is 100 * 2.5 / 100 = 2.5.
    EXPECT_EQ(Doc(QStringLiteral("DT_VENCIMENTO"), d).toDateTime().date(), D("09/04/2011"));
    EXPECT_DOUBLE_EQ(Doc(QStringLiteral("VALORDOCTO"), d).toDouble(), 100);
    EXPECT_DOUBLE_EQ(Doc(QStringLiteral("VALORDESC"), d).toDouble(), 2.5);
    EXPECT_EQ(Doc(QStringLiteral("TIPOVINCULO"), d).toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(Doc(QStringLiteral("TAXARETENCAO"), d).toDouble(), 2.5);
    EXPECT_EQ(Doc(QStringLiteral("CODCLIENTE"), d).toString(), QStringLiteral("00000901"));
    EXPECT_EQ(Doc(QStringLiteral("TIPODOCTO"), d).toString(), QStringLiteral("CC"));
    EXPECT_EQ(Doc(QStringLiteral("CODCART"), d).toString(), QStringLiteral("011"));
    EXPECT_EQ(Doc(QStringLiteral("SITUACAO"), d).toString(), QStringLiteral("1"));
    EXPECT_EQ(Conta(QStringLiteral("PARCPEDC")), 0);
    ZeZidivud->Rollback();
}

TEST_F(ContasReceber, ClienteEmBrancoNaoGravaNada)
{
    Prazo({QStringLiteral("004"), 3, {}, {}, 10, 0});
    ZeZidivud->StartTransaction();
    TCondicaoPagamento c;
    PreencheReceber(c, QStringLiteral("004"), 100, D("25/01/2011"));
    // All spaces: the receivable writer treats this as a blank customer and throws before writing
    // anything.
    c.SetCodCliFor(QStringLiteral("   "));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    try {
        dao.PGeraContasReceber(c, 0);
        // Reached only if no exception is thrown. The message text must match the writer's
        // exactly.
        FAIL() << "sem exceção";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cliente esta em branco. Não será possível gerar contas a receber."));
    }
    // A refused write leaves Concluido false.
    EXPECT_FALSE(dao.Concluido());
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MOVIREC")), 0);
    ZeZidivud->Rollback();
}

TEST_F(ContasReceber, ParcelasDigitadasGuardamOPedidoUmaVez)
{
    ZeZidivud->StartTransaction();
    // Builds a receivable from three typed instalments of 30, with no term. It writes them under
    // the given NumOrd and checks that the writer keeps that value.
    auto gera = [&](const QString& numOrd) {
        TCondicaoPagamento c;
        PreencheReceber(c, QString(), 90, D("25/01/2011"));
        c.SetNumOrd(numOrd);
        const QList<QPair<const char*, double>> digitadas = {{"25/01/2011", 30}, {"25/02/2011", 30}, {"25/03/2011", 30}};
        for (const auto& [data, valor] : digitadas) {
            TParcelas* p = c.Parcelas.Nova();
            p->DtVencimento = D(data);
            p->Valor = valor;
        }
        TCondicaoPagamentoDAO dao(ZeZidivud.get());
        dao.PGeraContasReceber(c, 0);
        EXPECT_EQ(c.NumOrd, numOrd);
    };
    gera(QStringLiteral("000000000077"));
    // Only the instalment due on the emission date is liquidated (situation 2), because
    // LIQUIDARDOCAVISTAREC is "S". The later two stay open.
    EXPECT_EQ(Doc(QStringLiteral("SITUACAO"), QStringLiteral("4711-A")).toString(), QStringLiteral("2"));
    EXPECT_EQ(Doc(QStringLiteral("SITUACAO"), QStringLiteral("4711-B")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Doc(QStringLiteral("SITUACAO"), QStringLiteral("4711-C")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("NUMORD = '000000000077'")), 3);
    // Typed instalments also write one PARCPEDC row keyed by company, order type and order. It
    // holds one value and due-date pair per instalment, with the fourth pair left empty.
    ASSERT_EQ(Conta(QStringLiteral("PARCPEDC")), 1);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VLRPARC03 from PARCPEDC where CODEMPRESA = '01' and TIPOPEDIDO = '55' "
                                          "and CODPEDIDO = '00004711'"))
                         .toDouble(),
                     30);
    EXPECT_EQ(Valor(QStringLiteral("select VENCPARC02 from PARCPEDC")).toDateTime().date(), D("25/02/2011"));
    EXPECT_EQ(Conta(QStringLiteral("PARCPEDC"), QStringLiteral("coalesce(VLRPARC04, 0) = 0 and VENCPARC04 is null")), 1);

    // Same order again (other documents): the order's instalments stay as they were.
    Executa(QStringLiteral("delete from DOCUREC"));
    Executa(QStringLiteral("delete from MOVIREC"));
    gera(QStringLiteral("000000000078"));
    // Still one PARCPEDC row after the second run.
    EXPECT_EQ(Conta(QStringLiteral("PARCPEDC")), 1);
    ZeZidivud->Rollback();
}

TEST_F(ContasReceber, RegistroDeAuditoriaComAChaveDeCadaLinha)
{
    Prazo({QStringLiteral("000"), 0, {}, {}, 0, 0});
    // With the audit setting on, an at-sight write is expected to log three rows: the document and
    // its two movements.
    Parametro(QStringLiteral("PARACAD"), QStringLiteral("USARLOG"), QStringLiteral("S"));
    ZeZidivud->StartTransaction();
    TCondicaoPagamento c;
    PreencheReceber(c, QStringLiteral("000"), 10, D("25/01/2011"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    dao.PGeraContasReceber(c, 0);
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG")), 3);
    // The DocuRec key is company 01, customer 00000123, type AV and document 4711-A, written as an
    // inclusion with the condition's user and system.
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG"), QStringLiteral("NOMETAB = 'DocuRec' and CHAVE = '0100000123AV4711-A' "
                                                              "and ACAO = :P1 and USUARIO = 'JOANA' and SISTEMA = 'ZUZ'"),
                    {QStringLiteral("Inclusão")}),
              1);
    // The two MoviRec keys share the prefix of company, type, document and customer, and differ in
    // their last three characters.
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG"), QStringLiteral("NOMETAB = 'MoviRec' and CHAVE in "
                                                              "('01AV4711-A00000123011', '01AV4711-A00000123041')")),
              2);
    ZeZidivud->Rollback();
}

// ---------------------------------------------------------------- payables

class ContasPagar : public CondicaoPagamentoBase
{
protected:
    // Fills a payable: company 01, supplier 000045, type NF, total 300, 25/01/2011, with no term.
    // Each test adds typed instalments or a term.
    void PreenchePagar(TCondicaoPagamento& c)
    {
        c.SetCodEmpresa(QStringLiteral("01"));
        c.SetCodCliFor(QStringLiteral("000045"));
        c.SetDocumento(QStringLiteral("4711"));
        c.SetTipoDocto(QStringLiteral("NF"));
        c.SetValorTotal(300);
        c.SetDataEmissao(D("25/01/2011"));
        c.SetDataMovimento(D("25/01/2011"));
        c.SetUsuario(QStringLiteral("JOANA"));
        c.SetSistema(QStringLiteral("ZUZ"));
    }
    // Appends a typed instalment with its own document code. The test below shows that a blank or
    // all-space code gets a generated one.
    void Digita(TCondicaoPagamento& c, const char* docto, const char* vencimento, double valor)
    {
        TParcelas* p = c.Parcelas.Nova();
        p->CodDocto = QString::fromLatin1(docto);
        p->DtVencimento = D(vencimento);
        p->Valor = valor;
    }
    // Same as the receivable reader, on DOCUPAG.
    QVariant Doc(const QString& coluna, const QString& codDocto)
    {
        return Valor(QStringLiteral("select ") + coluna + QStringLiteral(" from DOCUPAG where CODDOCTO = :P1"), {codDocto});
    }
};

TEST_F(ContasPagar, ParcelasDigitadasNumeradasEAVistaLiquidada)
{
    Parametro(QStringLiteral("PARACAD"), QStringLiteral("USARLOG"), QStringLiteral("S"));
    ZeZidivud->StartTransaction();
    TCondicaoPagamento c;
    PreenchePagar(c);
    Digita(c, "NF10", "25/01/2011", 100);
    // An empty and an all-space code both count as blank and become 4711-A and 4711-B. Letters are
    // numbered over generated codes only, so the third typed instalment gets B, not C.
    Digita(c, "", "25/02/2011", 100);
    Digita(c, " ", "25/03/2011", 100);
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    dao.PGeraContasPagar(c);
    EXPECT_TRUE(dao.Concluido());

    struct {
        const char* docto;
        const char* fornec;
        const char* situacao;
        int movimentos;
    } esperados[] = {{"NF10", "NF10", "2", 2}, {"4711-A", "", "1", 1}, {"4711-B", "", "1", 1}};
    ASSERT_EQ(Conta(QStringLiteral("DOCUPAG")), 3);
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.docto);
        const QString d = QString::fromLatin1(e.docto);
        EXPECT_EQ(Doc(QStringLiteral("coalesce(DOCTOFORNEC, '')"), d).toString(), QString::fromLatin1(e.fornec));
        EXPECT_EQ(Doc(QStringLiteral("SITUACAO"), d).toString(), QString::fromLatin1(e.situacao));
        EXPECT_EQ(Doc(QStringLiteral("CODOPER"), d).toString(), QStringLiteral("201"));
        EXPECT_EQ(Doc(QStringLiteral("NUMORD"), d).toString(), c.NumOrd);
        // No entry date was set, so DT_ENTRADA stays null.
        EXPECT_TRUE(Doc(QStringLiteral("DT_ENTRADA"), d).isNull());
        EXPECT_EQ(Conta(QStringLiteral("MOVIPAG"), QStringLiteral("CODDOCTO = :P1"), {d}), e.movimentos);
        // One audit key per instalment, naming its own document.
        EXPECT_EQ(Conta(QStringLiteral("MOVLOG"), QStringLiteral("NOMETAB = 'DOCUPAG' and CHAVE = :P1"),
                        {QStringLiteral("01NF") + d + QStringLiteral("000045")}),
                  1);
    }
    EXPECT_DOUBLE_EQ(Doc(QStringLiteral("VALORPAGO"), QStringLiteral("NF10")).toDouble(), 100);
    // The liquidated document's two movements are types '1' and '4', both stamped with the
    // emission date.
    EXPECT_EQ(Conta(QStringLiteral("MOVIPAG"), QStringLiteral("CODDOCTO = 'NF10' and TIPOMOV in ('1', '4') "
                                                              "and DATAHORA = '250120110000'")),
              2);
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG"), QStringLiteral("NOMETAB = 'MOVIPAG'")), 3);
    ZeZidivud->Rollback();
    EXPECT_EQ(Conta(QStringLiteral("DOCUPAG")), 0);
}

TEST_F(ContasPagar, DataDeEntradaSoQuandoInformadaEPrazoCalculado)
{
    Prazo({QStringLiteral("002"), 2, {}, {}, 0, 0});
    // Liquidation off, so both calculated documents stay open (situation 1).
    Parametro(QStringLiteral("PARACAD"), QStringLiteral("LIQUIDARDOCAVISTAPAGAR"), QStringLiteral("N"));
    ZeZidivud->StartTransaction();
    TCondicaoPagamento c;
    PreenchePagar(c);
    c.SetCodPrazo(QStringLiteral("002"));
    c.SetDataEntrada(D("27/01/2011"));
    TCondicaoPagamentoDAO dao(ZeZidivud.get());
    dao.PGeraContasPagar(c);
    ASSERT_EQ(Conta(QStringLiteral("DOCUPAG")), 2);
    EXPECT_EQ(Doc(QStringLiteral("DT_ENTRADA"), QStringLiteral("4711-A")).toDateTime().date(), D("27/01/2011"));
    // 300 over two 30-day instalments gives 150 each. The second falls at 25/01/2011 + 60 days =
    // 26/03/2011.
    EXPECT_EQ(Doc(QStringLiteral("DT_VENCIMENTO"), QStringLiteral("4711-B")).toDateTime().date(), D("26/03/2011"));
    EXPECT_DOUBLE_EQ(Doc(QStringLiteral("VALORDOCTO"), QStringLiteral("4711-B")).toDouble(), 150);
    EXPECT_EQ(Conta(QStringLiteral("DOCUPAG"), QStringLiteral("SITUACAO = '1'")), 2);
    // USARLOG is back to "N" from SetUp, so nothing is logged.
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG")), 0);
    ZeZidivud->Rollback();
}
