// The purchase invoice entry typed through its screen against the embedded
// database: the header, the items with their ledger rows and cost worked by
// hand, and the refusals that keep the rows unwritten.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "EntProdTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/Senhas.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "purchases/RegistroPurchases.h"
#include "sales/pos/RegistroSalesPos.h"
#include "purchases/dialogs/DigICmsStForaNf.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/ModeloEntProd.h"
#include "printing/TelaImp.h"
#include "purchases/entry/AliquotasRegiaoEntProd.h"
#include "purchases/entry/AutorizacaoPagamentoEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/entry/EntradaNFeImportada.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>

namespace {

// Cost per output unit of the hand-worked example. It is the net unit price raised by the IPI
// rate, plus the item's share of freight, charges and header discount spread over its output
// quantity, less the ICMS credited on the net price. For item A: (10 − 0,50) × 1,05 + 60 × 0,57 /
// 120 − 9,50 × 12 % × 100 % = 9,975 + 0,285 − 1,14 = 9,12.
const char* kFormula = "(MF_PRECONF - MF_DESCVLR) * (1 + MF_ALIQIPI / 100) + (MF_FRETENF + MF_FRETECONHEC + "
                       "MF_ENCARGOS - MF_DESCVLRNF) * MF_PERCRATEIO / MF_QTDUNIDSAIDA - (MF_PRECONF - MF_DESCVLR) * "
                       "MF_ALIQICM / 100 * MF_BASEICM / 100";

} // namespace

// Fixture shared by the writer and the screen tests. It seeds the branch, operation 101, CFOP
// 1102, supplier 000012, products A and B, and A's earlier stock, and gives helpers that read the
// written rows back.
class EntProdBase : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Same day as the header's entry date. The screen proposes it in DtEntrada, and the ledger
        // rows carry it.
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        // Branch in SP and SP's internal rate at 18. This gives the freight's 18 % and makes 1102
        // an in-state CFOP for the SP supplier.
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        // Operation 101 moves stock (ATUALEST 'S'), writes no payables (GERAPAGAR 'N') and
        // proposes NOP 1102/. Tests that need payables, books or accounting update this row.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        // The sample CFOPs are removed, so 1102 is the only one registered. The refusals of
        // unregistered CFOPs depend on this.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        // A valid CNPJ with ISENTO registration, so the screen finds the supplier by it and the
        // document checks pass.
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        // A is bought in boxes (CX) and stocked in units (UN). MULTDIVIDE 'M' with factor 12 turns
        // 10 boxes at 120,00 into 120 units at 10,00. The margin 25 and price 10,50 feed the
        // sale-price tests.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                               "MULTDIVIDE, FATORCONVERSAO, LUCRO, PRECO) values ('000101', 'OLEO 1L', 'P', 'CX', 'UN', "
                               "'M', 12, 25, 10.5)"));
        // B is bought and stocked in the same unit, so its quantity and price pass unchanged.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
        // The long cost formula goes in as a parameter. FORMULAPV 'MF_PRECOCUSTO' makes the
        // suggested price equal to the cost unless a test sets another formula.
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = :P1, FORMULAPV = 'MF_PRECOCUSTO'"),
                {QString::fromLatin1(kFormula)});
        // Costs such as 9,405 and 8,9025 fit in the four decimals, so they can be compared at
        // 1e-9.
        Executa(QStringLiteral("update PARACAD set DECIMAISPRECOCUSTO = 4"));
        // With 'S' the IPI is worked on the price less the unit discount. Item A's 57,00 is 5 % of
        // 1.140,00, not of 1.200,00.
        Executa(QStringLiteral("update PARANF set CONSIDERADESCONTOIPI = 'S'"));
        // Statistics slot 1 already holds invoice 900 of supplier 000099. A new entry must push it
        // to slot 2.
        Executa(QStringLiteral("update PRODUTO set DATA_ULT_ENT1 = '2025-01-10', QUANT_ULT_ENT1 = 5, PR_ULT_ENT1 = 110, "
                               "FORNEC_ULT_ENT1 = '000099', NOTA_ULT_ENT1 = '900' where CODPROD = '000101'"));
        // 120 UN of A at 8,40 from an earlier entry.
        EntradaAnterior(ZeZidivud.get(), QStringLiteral("000101"), 120, 8.40);
    }
    // First value of the query, read as a double.
    double Num(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toDouble(); }
    // Counts every row of the table, whatever invoice it belongs to.
    int Linhas(const char* tabela)
    {
        return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    // Header of invoice 4711 whose totals match its two items. 1.140,00 of A + 57,00 IPI + 903,00
    // of B + 60,00 freight = 2.160,00. The ICMS base 2.103,00 is the total less the IPI. ICMS
    // 310,14 = 136,80 (12 % of A) + 162,54 (18 % of B) + 10,80 (18 % of the freight).
    TCabecalhoEntProd Cabecalho() const
    {
        TCabecalhoEntProd c;
        c.CodEmpresa = QStringLiteral("01");
        // Given without the leading zeros. The stored key is 000012, which the reads below look
        // up.
        c.CodFornec = QStringLiteral("12");
        c.NumeroNf = QStringLiteral("4711");
        c.CodOper = QStringLiteral("101");
        c.Nop = QStringLiteral("1102/");
        c.DtEmissao = QDate(2025, 3, 3);
        c.DtEntrada = QDate(2025, 3, 5);
        c.TotalNf = 2160;
        c.TotalIpi = 57;
        c.BaseIcm = 2103;
        c.TotalIcm = 310.14;
        c.FreteNf = 60;
        c.BaseIcmFreteNf = 60;
        c.AliqIcmFreteNf = 18;
        return c;
    }
    // 10 boxes at 120,00 less 6,00 each, IPI 5 %, ICMS 12 % on the full base: 1.140,00 of goods
    // and 57,00 of IPI.
    static TItemEntProd ItemA()
    {
        TItemEntProd i;
        i.CodProd = QStringLiteral("000101");
        i.Quantidade = 10;
        i.PrecoNf = 120;
        i.DescVlr = 6;
        i.AliqIpi = 5;
        i.AliqIcm = 12;
        i.BaseIcm = 100;
        i.TipoFisc = QStringLiteral("2");
        i.CodTribut = QStringLiteral("000");
        return i;
    }
    // 43 units at 21,00, ICMS 18 % on the full base and no IPI: 903,00.
    static TItemEntProd ItemB()
    {
        TItemEntProd i;
        i.CodProd = QStringLiteral("000202");
        i.Quantidade = 43;
        i.PrecoNf = 21;
        i.AliqIcm = 18;
        i.BaseIcm = 100;
        return i;
    }
    // Cost on the product's ledger row of document 4711.
    double CustoLedger(const char* prod)
    {
        return Num(QStringLiteral("select PRECOCUSTO from MVGERAL where CODPROD = :P1 and DOCUMENTO = '4711'"),
                   {QString::fromLatin1(prod)});
    }
    // One column of the product's stock record in branch 01, grade 0000. The column name is put
    // into the SQL text; only the product is a parameter.
    double Compprod(const char* coluna, const char* prod)
    {
        return Num(QStringLiteral("select %1 from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1 and CODGRADE = '0000'")
                       .arg(QString::fromLatin1(coluna)),
                   {QString::fromLatin1(prod)});
    }
    TGravadorMensagens m_msgs;
};

// ---------------------------------------------------------------- writer

class GravaEntProdTeste : public EntProdBase
{
};

TEST_F(GravaEntProdTeste, CabecalhoGravadoLidoDeVoltaPeloModelo)
{
    TCabecalhoEntProd cab = Cabecalho();
    cab.Encargos = 12.5;
    cab.DescVlrNf = 3.25;
    cab.TotalIss = 1.5;
    cab.IcmsStComplementar = 4;
    cab.DescontoAbateIcms = QStringLiteral("N");
    cab.DescBaseIcmsSt = QStringLiteral("S");
    cab.NumeroOc = QStringLiteral("000077");
    cab.CentroCusto = QStringLiteral("CC1");
    cab.ObsFisc = QStringLiteral("OBS");
    cab.NfeImp = 1;
    cab.VersaoImp = QStringLiteral("4.00");
    cab.HoraEntr = QStringLiteral("10:30");
    // An instalment without value ends the list: the one after it is not read.
    cab.Parcelas = {{QDate(2025, 4, 5), 100, QStringLiteral("D1")}, {QDate(), 0, QString()}, {QDate(2025, 6, 5), 50, QString()}};
    {
        TTransacao t(ZeZidivud.get());
        // Saved with true, as a new header, inside a transaction that only Confirma keeps.
        TGravaEntProd(ZeZidivud.get()).PGravaCabecalho(cab, true);
        t.Confirma();
    }
    TCabecalhoEntProd lido;
    // Invoice 4712 does not exist, so LeCabecalho answers false and the key that follows is read
    // fresh.
    EXPECT_FALSE(TModeloEntProd::LeCabecalho(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("000012"),
                                             QStringLiteral("4712"), lido));
    ASSERT_TRUE(TModeloEntProd::LeCabecalho(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("000012"),
                                            QStringLiteral("4711"), lido));
    EXPECT_EQ(lido.CodOper, QStringLiteral("101"));
    EXPECT_EQ(lido.Nop, QStringLiteral("1102/"));
    EXPECT_EQ(lido.DtEmissao, QDate(2025, 3, 3));
    EXPECT_EQ(lido.DtEntrada, QDate(2025, 3, 5));
    EXPECT_DOUBLE_EQ(lido.TotalNf, 2160);
    EXPECT_DOUBLE_EQ(lido.TotalIcm, 310.14);
    EXPECT_DOUBLE_EQ(lido.AliqIcmFreteNf, 18);
    EXPECT_DOUBLE_EQ(lido.Encargos, 12.5);
    EXPECT_DOUBLE_EQ(lido.DescVlrNf, 3.25);
    EXPECT_DOUBLE_EQ(lido.TotalIss, 1.5);
    EXPECT_DOUBLE_EQ(lido.IcmsStComplementar, 4);
    EXPECT_EQ(lido.DescontoAbateIcms, QStringLiteral("N"));
    EXPECT_EQ(lido.DescBaseIcmsSt, QStringLiteral("S"));
    // The writer generates NumOrd and puts it back into cab, so the value read equals it.
    EXPECT_EQ(lido.NumOrd, cab.NumOrd);
    EXPECT_EQ(lido.NumeroOc, QStringLiteral("000077"));
    EXPECT_EQ(lido.CentroCusto, QStringLiteral("CC1"));
    EXPECT_EQ(lido.ObsFisc, QStringLiteral("OBS"));
    EXPECT_EQ(lido.NfeImp, 1);
    EXPECT_EQ(lido.VersaoImp, QStringLiteral("4.00"));
    EXPECT_EQ(lido.HoraEntr, QStringLiteral("10:30"));
    // Only the April instalment: the list read stopped at the empty one, so June was not read.
    ASSERT_EQ(lido.Parcelas.size(), 1);
    EXPECT_EQ(lido.Parcelas[0].Vencimento, QDate(2025, 4, 5));
    EXPECT_DOUBLE_EQ(lido.Parcelas[0].Valor, 100);
    EXPECT_EQ(lido.Parcelas[0].DoctoFornec, QStringLiteral("D1"));

    // The instalments go to the payables dialog's slots and come back the same.
    TEstadoEntProd estado;
    // Slot 5 is preset so the test can show that the instalments overwrite the old slots.
    estado.VlrParcelas[5] = 9;
    TModeloEntProd::ParcelasNoEstado(cab.Parcelas, estado);
    // Dates go into the slots as dd/MM/yyyy text.
    EXPECT_EQ(estado.VencParcelas[0], QStringLiteral("05/04/2025"));
    EXPECT_EQ(estado.DoctoFornecParcelas[0], QStringLiteral("D1"));
    EXPECT_DOUBLE_EQ(estado.VlrParcelas[5], 0);
    // Reading the slots back skips the empty one, so June is the second instalment. LeCabecalho,
    // in contrast, stopped at it.
    const QList<TCabecalhoEntProd::Parcela> devolta = TModeloEntProd::ParcelasDoEstado(estado);
    ASSERT_EQ(devolta.size(), 2);
    EXPECT_EQ(devolta[1].Vencimento, QDate(2025, 6, 5));
    EXPECT_DOUBLE_EQ(devolta[1].Valor, 50);
}

TEST_F(GravaEntProdTeste, ItensComCustoDaFormulaLedgerECompProd)
{
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    {
        TTransacao t(ZeZidivud.get());
        g.PGravaCabecalho(cab, true);
        // Each item's freight share is its value with IPI over D = 2.160 − 60 = 2.100. For A this
        // is 1.197 / 2.100 = 0,57; for B, 903 / 2.100 = 0,43. The two shares sum to 1.
        g.FGravaItem(cab, ItemA());
        g.FGravaItem(cab, ItemB());
        t.Confirma();
    }
    // The header save filled cab.NumOrd with a 12-character number before the items were written.
    EXPECT_EQ(cab.NumOrd.size(), 12);
    // Writing the items does not finalise the invoice. That is left to BtFinalizaNf on the screen.
    EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC where NUMERONF = '4711' and CODFORNEC = '000012'"))
                  .toString(),
              QStringLiteral("N"));
    // A's 10 boxes × 12 = 120 units, at 120 / 12 = 10,00 each, with a discount of 6 / 12 = 0,50 a
    // unit.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select QTDUNIDSAIDA from NFENTRI where CODPROD = '000101'")), 120);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select PRECOUNIDSAIDA from NFENTRI where CODPROD = '000101'")), 10);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select DESCVLRUNIDSAIDA from NFENTRI where CODPROD = '000101'")), 0.5);
    // The item's CFOP comes from the header's NOP 1102/.
    EXPECT_EQ(Valor(QStringLiteral("select CFOP from NFENTRI where CODPROD = '000101'")).toString(), QStringLiteral("1102"));
    // B, the second item written, gets typing sequence 2.
    EXPECT_EQ(Valor(QStringLiteral("select SEQUENCIADIGITACAO from NFENTRI where CODPROD = '000202'")).toInt(), 2);
    // One ledger row per item: entry type 01, agent type F and code 000012, dated on the entry
    // day.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '4711' and TIPOMOV = '01' and "
                                   "TIPOAGENTE = 'F' and trim(CODIGOAGENTE) = '000012' and DT_MOVIMENTO = '2025-03-05'"))
                  .toInt(),
              2);
    EXPECT_NEAR(CustoLedger("000101"), 9.12, 1e-9);
    // B: 21 + 60 × 0,43 / 43 − 21 × 18 % = 21 + 0,60 − 3,78 = 17,82.
    EXPECT_NEAR(CustoLedger("000202"), 17.82, 1e-9);
    // The ledger's entry price is the price per output unit: 120 / 12.
    EXPECT_NEAR(Num(QStringLiteral("select PRECOENTRADA from MVGERAL where CODPROD = '000101' and DOCUMENTO = '4711'")),
                10, 1e-9);
    // A's 120 units from the earlier entry plus this invoice's 120.
    EXPECT_NEAR(Compprod("ESTOQUE", "000101"), 240, 1e-9);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000101"), 9.12, 1e-9);
    // Average (120 × 8,40 + 120 × 9,12) / 240 = 8,76. B had no stock before, so its average equals
    // its cost.
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.76, 1e-9);
    EXPECT_NEAR(Compprod("ESTOQUE", "000202"), 43, 1e-9);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000202"), 17.82, 1e-9);
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000202"), 17.82, 1e-9);
    // Statistics: slot 1 is this invoice, the former slot 1 moved to slot 2.
    EXPECT_EQ(Valor(QStringLiteral("select NOTA_ULT_ENT1 || '|' || FORNEC_ULT_ENT1 || '|' || cast(QUANT_ULT_ENT1 as "
                                   "integer) || '|' || cast(PR_ULT_ENT1 * 100 as integer) || '|' || cast(DATA_ULT_ENT1 as "
                                   "date) || '|' || NOTA_ULT_ENT2 from PRODUTO where CODPROD = '000101'"))
                  .toString(),
              QStringLiteral("4711|000012|10|12000|2025-03-05|900"));

    // Altering the header: freight 120, total 2.220 (D stays 2.100) rewrites the costs with "A".
    cab.FreteNf = 120;
    cab.TotalNf = 2220;
    const QString numOrd = cab.NumOrd;
    {
        TTransacao t(ZeZidivud.get());
        // Saved with false, as an alteration. The header keeps its NumOrd, and the items' ledger
        // costs are worked again.
        g.PGravaCabecalho(cab, false);
        t.Confirma();
    }
    EXPECT_EQ(Valor(QStringLiteral("select NUMORD from NFENTRC where NUMERONF = '4711'")).toString(), numOrd);
    // With freight 120, A's share is 120 × 0,57 / 120 = 0,57 instead of 0,285, giving 9,405. B's
    // is 120 × 0,43 / 43 = 1,20 instead of 0,60, giving 18,42.
    EXPECT_NEAR(CustoLedger("000101"), 9.405, 1e-9);
    EXPECT_NEAR(CustoLedger("000202"), 18.42, 1e-9);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000101"), 9.405, 1e-9);
    // The average is redone with the new cost: (1.008 + 120 × 9,405) / 240 = 8,9025.
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.9025, 1e-9);
    // The managerial cost keeps one row per product and day, with the day's last cost.
    for (const auto& [prod, custo] : {std::pair{"000101", 9.405}, std::pair{"000202", 18.42}}) {
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from CUSTOGERENCIAL where CODPROD = :P1 and DATA = current_date"),
                        {QString::fromLatin1(prod)})
                      .toInt(),
                  1)
            << prod;
        EXPECT_NEAR(Num(QStringLiteral("select PRECOCUSTO from CUSTOGERENCIAL where CODPROD = :P1 and DATA = current_date"),
                        {QString::fromLatin1(prod)}),
                    custo, 1e-9)
            << prod;
    }
}

TEST_F(GravaEntProdTeste, OperacaoQueGravaCustoMantemOCustoDoProduto)
{
    // GRAVACUSTO names operation 101, the header's own operation.
    Executa(QStringLiteral("update PARAFAT set GRAVACUSTO = '101'"));
    // The product's current cost is set apart from 8,40 and from the formula's 9,12, so the result
    // shows which value the ledger took.
    Executa(QStringLiteral("update COMPPROD set PRECOCUSTO = 8.80 where CODPROD = '000101'"));
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    TTransacao t(ZeZidivud.get());
    g.PGravaCabecalho(cab, true);
    g.FGravaItem(cab, ItemA());
    t.Confirma();
    // The ledger row takes the product's 8,80 instead of the formula's 9,12, and the product keeps
    // that cost. The average still moves: (120 × 8,40 + 120 × 8,80) / 240 = 8,60.
    EXPECT_NEAR(CustoLedger("000101"), 8.80, 1e-9);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000101"), 8.80, 1e-9);
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.60, 1e-9);
    // The statistics are not shifted: slot 1 still names invoice 900.
    EXPECT_EQ(Valor(QStringLiteral("select NOTA_ULT_ENT1 from PRODUTO where CODPROD = '000101'")).toString().trimmed(),
              QStringLiteral("900"));
}

TEST_F(GravaEntProdTeste, ValorEIpiDoItem)
{
    // Q 10, P 5,00, Du 0,50, IPI 10 %.
    TItemEntProd i;
    i.Quantidade = 10;
    i.PrecoNf = 5;
    i.DescVlr = 0.5;
    i.AliqIpi = 10;
    // For considera true, the IPI is worked on (5 − 0,50) × 0,9 × 10 = 40,50, and 10 % of it is
    // 4,05. For false it uses the full price: 5 × 0,9 × 10 = 45,00, giving 4,50.
    struct Caso {
        bool considera;
        double ipi;
    };
    // With a header discount of 10 %: the one IPI of the item, over (P - Du) x k x Q or P x k x Q.
    for (const Caso& c : {Caso{true, 4.05}, Caso{false, 4.50}})
        EXPECT_DOUBLE_EQ(FIpiItem(i, 10, c.considera), c.ipi) << c.considera;
    // Without a header discount the factor is 1: 4,50 × 10 × 10 % = 4,50.
    EXPECT_DOUBLE_EQ(FIpiItem(i, 0, true), 4.50);
    // With "C", the header's 10 % comes off the value: 4,50 × 0,9 × 10 = 40,50. With an empty text
    // it does not: 4,50 × 10 = 45,00.
    EXPECT_DOUBLE_EQ(FValorItem(i, 10, QStringLiteral("C")), 40.50);
    EXPECT_DOUBLE_EQ(FValorItem(i, 10, QString()), 45.00);
}

TEST_F(GravaEntProdTeste, DivisorZeroDaParticipacaoDaZero)
{
    // A complementary ST invoice: TOTALNF = ICMSUBSTIT, so D is 0 and the share is 0.
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    cab.TotalNf = 50;
    cab.IcmSubstit = 50;
    cab.FreteNf = 0;
    const TItemEntProd b = ItemB();
    // The cost is asked for directly, with nothing written. With a zero share, only the price and
    // the ICMS credit remain: 21 − 3,78 = 17,22.
    const double custo = g.FCalculaCustoItem(cab, b, g.PConverteUnidadeEstoque(b));
    EXPECT_NEAR(custo, 21 - 21 * 0.18, 1e-9);
}

TEST_F(GravaEntProdTeste, VariaveisDeTextoNaFormulaDeCusto)
{
    // The fiscal type, the ST mark and the freight type as texts, with IF.
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'IF(MF_TIPOFISC = ''2'' and MF_PRODUTOSTENTRADA = ''N'' "
                           "and MF_TIPOFRETECONHEC = ''C''; MF_PRECONF; MF_PRECONF * 2)'"));
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    TItemEntProd b = ItemB();
    struct Caso {
        const char* tipoFisc;
        const char* cifFob;
        double custo;
    };
    // Only fiscal type 2 with freight type 'C' takes the first branch, giving 21. Changing either
    // of them gives the second branch, 42.
    for (const Caso& c : {Caso{"2", "C", 21}, Caso{"1", "C", 42}, Caso{"2", "F", 42}}) {
        b.TipoFisc = QString::fromLatin1(c.tipoFisc);
        cab.CifFob = QString::fromLatin1(c.cifFob);
        EXPECT_NEAR(g.FCalculaCustoItem(cab, b, g.PConverteUnidadeEstoque(b)), c.custo, 1e-9)
            << c.tipoFisc << c.cifFob;
    }
}

// The ledger costs rewritten after a header save name their own step when
// the cost cannot be computed.
TEST_F(GravaEntProdTeste, FalhaAoRefazerOCustoDoLedgerDizOPasso)
{
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    {
        TTransacao t(ZeZidivud.get());
        g.PGravaCabecalho(cab, true);
        g.FGravaItem(cab, ItemA());
        t.Confirma();
    }
    // The header and A were written with the good formula. A division by zero now makes the next
    // rewrite of the ledger costs fail.
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF / 0'"));
    try {
        TTransacao t(ZeZidivud.get());
        TGravaEntProd(ZeZidivud.get()).PAtualizaCustoMvGeral(cab);
        t.Confirma();
        FAIL() << "deveria recusar";
    } catch (const Exception& e) {
        // The rewrite's own text comes first, then, after a '\r', the cost calculation's message.
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("Erro na atualização do preço de custo.\rErro durante o cálculo do Preço Custo:\n")))
            << e.Message().toStdString();
    }
}

TEST_F(GravaEntProdTeste, FalhaNoItemNaoDeixaLinhas)
{
    // The formula fails from the start, so no item can be written.
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF / 0'"));
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    {
        TTransacao t(ZeZidivud.get());
        g.PGravaCabecalho(cab, true);
        t.Confirma();
    }
    // Stock before the attempt. The failed item must leave it unchanged.
    const double estoque = Compprod("ESTOQUE", "000101");
    try {
        TTransacao t(ZeZidivud.get());
        g.FGravaItem(cab, ItemA());
        t.Confirma();
        FAIL() << "deveria recusar";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro durante o cálculo do Preço Custo:\n")))
            << e.Message().toStdString();
    }
    // The transaction was not confirmed: no item row, no ledger row, and the same stock.
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '4711'")).toInt(), 0);
    EXPECT_EQ(Compprod("ESTOQUE", "000101"), estoque);

    // A product bought in boxes without a factor cannot be converted: nothing is written.
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = :P1"), {QString::fromLatin1(kFormula)});
    Executa(QStringLiteral("update PRODUTO set FATORCONVERSAO = 0 where CODPROD = '000101'"));
    // The formula is good again, so only the zero factor can refuse here.
    EXPECT_THROW(
        {
            TTransacao t(ZeZidivud.get());
            g.FGravaItem(cab, ItemA());
            t.Confirma();
        },
        Exception);
    EXPECT_EQ(Linhas("NFENTRI"), 0);
}

// ---------------------------------------------------------------- screen

class EntProdTela : public EntProdBase
{
protected:
    // Closes the form a test left open and runs pending deferred deletions, before the database
    // fixture is torn down.
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntProdBase::TearDown();
    }
    // A new TFEntProd, shown and activated, so focus moves and key events reach its fields.
    void Abre()
    {
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
    }
    // F2 starts an inclusion. The operation, the number, the supplier by its formatted CNPJ and
    // the issue date are then typed in the fields' order.
    void Cabecalho()
    {
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("101"));
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
    }
    // The invoice of the hand-worked example typed in full: header and both
    // items; prazo, when given, is the header's payment term.
    void DigitaNota(const char* prazo = nullptr)
    {
        Abre();
        Cabecalho();
        t.f->TotalNf->setFocus();
        // Header totals in the fields' order: total, IPI, ICMS base, ICMS and freight, the same
        // figures as EntProdBase::Cabecalho.
        for (const char* v : {"2.160,00", "57,00", "2.103,00", "310,14", "60,00"})
            t.Preenche(QString::fromLatin1(v));
        if (prazo)
            t.Preenche("CodPrazo", QString::fromLatin1(prazo));
        t.Clica("BtOk");
        t.Preenche(QStringLiteral("101"));
        // Item A's fields in their order: quantity, price, discount, IPI rate, ICMS rate, base,
        // fiscal type and tax code.
        for (const char* v : {"10", "120,00", "6,00", "5", "12", "100", "2", "000"})
            t.Preenche(QString::fromLatin1(v));
        OkDoItemEIncluiOutro(t);
        t.Preenche(QStringLiteral("202"));
        // Item B's list stops at the fiscal type.
        for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2"})
            t.Preenche(QString::fromLatin1(v));
        OkDoItemEIncluiOutro(t);
    }
    QString Finalizado()
    {
        return Valor(QStringLiteral("select FINALIZADO from NFENTRC where NUMERONF = '4711'")).toString();
    }
    TTelaTeste<TFEntProd> t;
};

TEST_F(EntProdTela, NotaDigitadaGravaCabecalhoItensLedgerECusto)
{
    Abre();
    Cabecalho();
    // The supplier was found by its CNPJ and is shown with its zeros. The proposed entry date is
    // the movement date.
    EXPECT_EQ(t.f->CodFornec->text(), QStringLiteral("000012"));
    EXPECT_EQ(t.f->DtEntrada->text(), QStringLiteral("05/03/2025"));
    t.f->TotalNf->setFocus();
    t.Preenche(QStringLiteral("2.160,00"));
    t.Preenche(QStringLiteral("57,00"));
    t.Preenche(QStringLiteral("2.103,00"));
    t.Preenche(QStringLiteral("310,14"));
    t.Preenche(QStringLiteral("60,00"));
    // The freight's ICMS base and rate were filled from the freight value and SP's 18.
    EXPECT_EQ(t.f->BaseIcmFreteNf->text(), QStringLiteral("60,00"));
    EXPECT_EQ(t.f->AliqIcmFreteNf->text(), QStringLiteral("18,00"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Ok saves the header and moves to the items tab, with focus on the product.
    EXPECT_EQ(t.f->PageControl->currentIndex(), 1);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    // NumOrd is generated when the header is saved, before any item.
    EXPECT_EQ(Valor(QStringLiteral("select char_length(NUMORD) from NFENTRC where NUMERONF = '4711'")).toInt(), 12);

    // "101" is taken as product 000101.
    t.Preenche(QStringLiteral("101"));
    for (const char* v : {"10", "120,00", "6,00", "5", "12", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    // Digita types without Enter, so the totals are checked while the tax code is still in its
    // field: 10 × (120 − 6) = 1.140,00, and 5 % of it is 57,00.
    t.Digita(QStringLiteral("000"));
    EXPECT_EQ(t.f->PrecoTotal->text(), QStringLiteral("1.140,00"));
    EXPECT_EQ(t.f->ValorIpi->text(), QStringLiteral("57,00"));
    t.Enter();
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // The same product again is refused.
    t.Preenche(QStringLiteral("101"));
    // A product already on this invoice is refused as soon as it is typed.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Item já cadastrado para este cabeçalho.")});
    m_msgs.registros.clear();
    // Substitui replaces the refused code in the same field, and Enter accepts 000202.
    t.Substitui(QStringLiteral("202"));
    t.Enter();
    for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // The same rows and costs as in the writer test, reached through the screen.
    EXPECT_EQ(Linhas("NFENTRI"), 2);
    EXPECT_NEAR(CustoLedger("000101"), 9.12, 1e-9);
    EXPECT_NEAR(CustoLedger("000202"), 17.82, 1e-9);
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.76, 1e-9);
    EXPECT_NEAR(Compprod("ESTOQUE", "000202"), 43, 1e-9);
}

TEST_F(EntProdTela, RecusasDoCabecalho)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    // The items tab before the header is saved.
    t.f->PageControl->setCurrentIndex(1);
    EXPECT_EQ(t.f->PageControl->currentIndex(), 0);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Atenção!\rPara iniciar a inclusão dos itens desta nota fiscal\ré necessário "
                                         "finalizar o cabeçalho.\rFavor verificar os dados do cabeçalho para finalizá-lo.")});
    m_msgs.registros.clear();
    // The inclusion is cancelled. A header with the same key is then planted, so that typing the
    // key is refused.
    t.Clica("BtCancelar");

    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000012', '4711')"));
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("101"));
    t.Preenche(QStringLiteral("4711"));
    // The supplier completes the key. Once it is typed, the existing header is found, the number
    // is emptied and focus goes back to the operation.
    t.Preenche(QStringLiteral("12"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cabeçalho já cadastrado.")});
    EXPECT_TRUE(t.f->NumeroNf->text().isEmpty());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodOper"));
}

TEST_F(EntProdTela, KitERecusadoEChaveRepetidaNaoGravaDuasVezes)
{
    // Product 000303 is a kit of B in KITPADRAO.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000303', 'KIT', 'P')"));
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000303', '000202', 1)"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    t.Preenche(QStringLiteral("100,00"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Typed as an item, the kit is refused.
    t.Preenche(QStringLiteral("303"));
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Este produto é um kit, não é possível fazer a entrada do mesmo.")});

    // Another station saved the same key: the primary key refuses the second header.
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = EntProdBase::Cabecalho();
    EXPECT_THROW(
        {
            TTransacao t2(ZeZidivud.get());
            g.PGravaCabecalho(cab, true);
            t2.Confirma();
        },
        Exception);
    // Still only the screen's header.
    EXPECT_EQ(Linhas("NFENTRC"), 1);
}

TEST_F(EntProdTela, FechamentoFinalizacaoEPrecosDeVenda)
{
    // The suggested price is cost × (1 + margin / 100). With ATUALIZARPV '1', finalising also
    // writes it to PRECO, and no panel opens.
    Executa(QStringLiteral("update PARAFAT set FORMULAPV = 'MF_PRECOCUSTO * (1 + MF_LUCRO / 100)', ATUALIZARPV = '1'"));
    // Tolerance 0,02 under policy 3. The totals typed match here, so the policy does not stop the
    // closing.
    Executa(QStringLiteral("update PARACAD set TOLDIFNFENTRADA = 0.02, DIFNFENTRADAPROD = 3"));
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Informed, calculated and difference for the items' value, ICMS and IPI. All of them match.
    const QStringList esperado{"2.160,00", "2.160,00", "0,00", "310,14", "310,14", "0,00", "57,00", "57,00", "0,00"};
    QStringList bloco;
    for (QLineEdit* e : {t.f->TotalItens, t.f->TotalItensCalculado, t.f->DifItens, t.f->TotalIcmItens,
                         t.f->TotalIcmCalculado, t.f->DifIcm, t.f->TotalIpiItens, t.f->TotalIpiCalculado, t.f->DifIpi})
        bloco << e->text();
    EXPECT_EQ(bloco, esperado);

    t.Clica("BtFinalizaNf");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Finalizado(), QStringLiteral("S"));
    // A's suggestion: 9,12 × 1,25 = 11,40.
    EXPECT_NEAR(Num(QStringLiteral("select SUGESTAO from PRODUTO where CODPROD = '000101'")), 11.40, 1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select PRECO from PRODUTO where CODPROD = '000101'")), 11.40, 1e-9);
    // Without a margin the price stays; the suggestion is still written.
    EXPECT_NEAR(Num(QStringLiteral("select SUGESTAO from PRODUTO where CODPROD = '000202'")), 17.82, 1e-9);
    EXPECT_EQ(Valor(QStringLiteral("select PRECO from PRODUTO where CODPROD = '000202'")).toDouble(), 0);
    // After finalising, the form is back to idle.
    EXPECT_EQ(t.f->Operacao(), QString());
}

TEST_F(EntProdTela, DiferencaDeTotaisPelaPolitica)
{
    // The release password is stored as its hash.
    Executa(QStringLiteral("update PARACAD set TOLDIFNFENTRADA = 0.02, SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("LIBERA"))});
    struct Caso {
        const char* nome;
        int politica;
        double totalNf;
        const char* senha;
        QStringList mensagens;
        const char* finalizado;
        bool semSenhaCadastrada = false;
    };
    const QString diferenca = QStringLiteral("Existe uma diferença entre o total da nf informado e o calculado.");
    const QString pergunta =
        QStringLiteral("Existe uma diferença entre os totais informado e o calculado!\rDeseja informar a senha de liberação?");
    // Policy 3 refuses above the tolerance; policy 1 warns and finalises; policy 2 asks for the
    // release password. 2.160,03 is 0,03 above the items' 2.160,00, while 2.160,02 is within the
    // 0,02.
    const Caso casos[] = {
        {"acima da tolerancia recusa", 3, 2160.03, nullptr, {diferenca}, "N"},
        {"na tolerancia passa", 3, 2160.02, nullptr, {}, "S"},
        {"aviso e segue", 1, 2160.03, nullptr, {diferenca}, "S"},
        {"senha errada", 2, 2160.03, "OUTRA", {pergunta, QStringLiteral("Senha de Liberação incorreta.")}, "N"},
        {"senha certa", 2, 2160.03, "LIBERA", {pergunta}, "S"},
        // No release password at all: still refused, and the user learns why.
        {"sem senha cadastrada", 2, 2160.03, "LIBERA",
         {pergunta, QStringLiteral("Não há Senha de Liberação cadastrada (parâmetro SENHALIB da tabela PARACAD), e sem "
                                   "ela a diferença não pode ser liberada. O responsável pela instalação deve "
                                   "cadastrá-la, ou escolher outra política para a diferença de totais em Configurar "
                                   "(Configurações de Entrada de Nota Fiscal).")},
         "N", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from no invoice and a new form. After the items are written, the header
        // total is changed by SQL, so only the closing sees the difference.
        Executa(QStringLiteral("delete from NFENTRI"));
        Executa(QStringLiteral("delete from NFENTRC"));
        Executa(QStringLiteral("update PARACAD set DIFNFENTRADAPROD = :P1"), {c.politica});
        if (c.semSenhaCadastrada)
            Executa(QStringLiteral("update PARACAD set SENHALIB = null"));
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_msgs.registros.clear();
        DigitaNota();
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        Executa(QStringLiteral("update NFENTRC set TOTALNF = :P1"), {c.totalNf});
        // Yes to policy 2's question. The password dialog is filled and accepted from the hook.
        m_msgs.respostas = {true};
        const QString senha = QString::fromLatin1(c.senha ? c.senha : "");
        // senha is captured by value, so the hook keeps this case's text.
        m_msgs.aoAbrirDialogo = [senha](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("EdSenha"))->setText(senha);
            d->accept();
        };
        t.Clica("BtFinalizaNf");
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Finalizado(), QString::fromLatin1(c.finalizado));
        m_msgs.registros.clear();
        m_msgs.aoAbrirDialogo = nullptr;
    }
}

TEST_F(EntProdTela, FalhaNaGravacaoDoItemMostraMotivoENaoDeixaLinhas)
{
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    t.Preenche(QStringLiteral("100,00"));
    t.Clica("BtOk");
    // The factor is removed after the header is saved, so only the item write fails.
    Executa(QStringLiteral("update PRODUTO set FATORCONVERSAO = 0 where CODPROD = '000101'"));
    t.Preenche(QStringLiteral("101"));
    t.Preenche(QStringLiteral("10"));
    t.Preenche(QStringLiteral("120,00"));
    t.Preenche("TipoFisc", QStringLiteral("2"));
    OkDoItemEIncluiOutro(t);
    // The writer's reason follows the screen's text in one warning, and nothing of the item is
    // kept.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Erro ao gravar o item.\nMotivo: Fator de conversão inválido "
                                                          "para o produto 000101.")});
    EXPECT_EQ(m_msgs.registros.value(0).tipo, TTipoMensagem::Aviso);
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '4711'")).toInt(), 0);
}

// ---------------------------------------------------------------- NF-e import meeting point

TEST_F(GravaEntProdTeste, NotaImportadaGravaComoDigitadaEmUmaTransacao)
{
    TNotaImportadaEntProd nota;
    nota.Cabecalho = Cabecalho();
    // VersaoImp is stored as given. NFEIMP reads 1 in the stored header although this test does
    // not set it.
    nota.Cabecalho.VersaoImp = QStringLiteral("v200");
    nota.Itens = {ItemA(), ItemB()};
    // Header and both items in one go. The rows and costs equal those of the typed invoice.
    TEntradaNFeImportada(ZeZidivud.get()).Grava(nota);
    EXPECT_EQ(Valor(QStringLiteral("select NFEIMP || VERSAOIMP from NFENTRC where NUMERONF = '4711'")).toString(),
              QStringLiteral("1v200"));
    EXPECT_EQ(Linhas("NFENTRI"), 2);
    EXPECT_NEAR(CustoLedger("000101"), 9.12, 1e-9);
    EXPECT_NEAR(CustoLedger("000202"), 17.82, 1e-9);
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.76, 1e-9);
    // The same invoice imported again is refused with its own text.
    try {
        TEntradaNFeImportada(ZeZidivud.get()).Grava(nota);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("NF-e já importada."));
    }
}

TEST_F(GravaEntProdTeste, NotaImportadaComItemQueFalhaNaoDeixaNada)
{
    Executa(QStringLiteral("update PRODUTO set FATORCONVERSAO = 0 where CODPROD = '000101'"));
    TNotaImportadaEntProd nota;
    nota.Cabecalho = Cabecalho();
    // B comes first and is written; A then fails on its factor. The whole import is undone, B's
    // new stock record included, and A keeps its 8,40.
    nota.Itens = {ItemB(), ItemA()};
    EXPECT_THROW(TEntradaNFeImportada(ZeZidivud.get()).Grava(nota), Exception);
    EXPECT_EQ(Linhas("NFENTRC"), 0);
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '4711'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD where CODPROD = '000202'")).toInt(), 0);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000101"), 8.40, 1e-9);
}

TEST_F(EntProdTela, AvisosDeFormulasVaziasAoAtivar)
{
    // An empty cost formula (null) and an empty price formula with ATUALIZARPV '1' each give a
    // warning when the form opens.
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = null, FORMULAPV = '', ATUALIZARPV = '1'"));
    Abre();
    // The warnings come from queued events, handled here before they are read.
    QCoreApplication::processEvents();
    const QStringList textos = m_msgs.Textos();
    ASSERT_GE(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Atenção: a fórmula do preço de custo esta vazia!\r")));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("A sua fórmula de preço de sugestão esta vazia!\rO seu sistema esta "
                                                    "configurado para SEMPRE gravar")));
}

// ---------------------------------------------------------------- database rules

TEST_F(GravaEntProdTeste, RegrasDoBancoNasTabelasDaNota)
{
    // B carries ST 'S' and tax code 060 in its product record.
    Executa(QStringLiteral("update PRODUTO set SUBSTRIB = 'S', CODTRIBUT00 = '060' where CODPROD = '000202'"));
    // A bare header insert. The table fills DT_CONHECFRETE from the issue date.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO) values ('01', '000012', "
                           "'1', '2025-03-03')"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(DT_CONHECFRETE as date) from NFENTRC")).toDate(), QDate(2025, 3, 3));
    struct Caso {
        const char* prod;
        const char* grade;
        QVariant substrib, codtribut;
        const char* esperado;
    };
    // With SUBSTRIB and CODTRIBUT null, B's row takes the product's S and 060. Values given are
    // kept. An unknown product stays empty. Each row gets the next typing sequence: 1, 2, 3.
    const Caso casos[] = {
        {"000202", "0000", QVariant(), QVariant(), "S|060|1"},
        {"000202", "0001", QStringLiteral("N"), QStringLiteral("000"), "N|000|2"},
        {"000999", "0000", QVariant(), QVariant(), "||3"},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, SUBSTRIB, "
                               "CODTRIBUT) values ('01', '1', '000012', :P1, :P2, :P3, :P4)"),
                {QString::fromLatin1(c.prod), QString::fromLatin1(c.grade), c.substrib, c.codtribut});
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(SUBSTRIB, '') || '|' || coalesce(CODTRIBUT, '') || '|' || "
                                       "SEQUENCIADIGITACAO from NFENTRI where CODPROD = :P1 and CODGRADE = :P2"),
                        {QString::fromLatin1(c.prod), QString::fromLatin1(c.grade)})
                      .toString(),
                  QString::fromLatin1(c.esperado))
            << c.prod << c.grade;
    }
    // A row altered to a sequence of zero takes the next one again.
    Executa(QStringLiteral("update NFENTRI set SEQUENCIADIGITACAO = 0 where CODPROD = '000999'"));
    // A sequence set to 0 becomes 4, the number after the three rows.
    EXPECT_EQ(Valor(QStringLiteral("select SEQUENCIADIGITACAO from NFENTRI where CODPROD = '000999'")).toInt(), 4);
}

TEST_F(EntProdTela, AlteracaoDoCabecalhoRegravaOCustoDosItens)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QString numOrd = Valor(QStringLiteral("select NUMORD from NFENTRC where NUMERONF = '4711'")).toString();
    // Marked finalised by SQL, to show that an alteration takes the mark off.
    Executa(QStringLiteral("update NFENTRC set FINALIZADO = 'S'"));
    // Leaves the items and ends the inclusion: the form is idle.
    t.Clica("BtVoltarItens");
    EXPECT_EQ(t.f->Operacao(), QString());

    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    // Found by number and supplier, the header is shown in consultation with its stored values.
    EXPECT_EQ(t.f->StatusBar->text(), QStringLiteral("Consulta"));
    EXPECT_EQ(t.f->FreteNf->text(), QStringLiteral("60,00"));
    EXPECT_EQ(t.f->TotalNf->text(), QStringLiteral("2.160,00"));
    // F3 starts the alteration. The number is part of the key and is locked.
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("A"));
    EXPECT_FALSE(t.f->NumeroNf->isEnabled());
    t.Preenche("TotalNf", QStringLiteral("2.220,00"));
    t.Enter();
    t.Preenche("FreteNf", QStringLiteral("120,00"));
    t.Enter();
    t.Clica("BtOk");
    // A user of level "3" is asked before the financial records are written again.
    ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    // Same NumOrd, back to not finalised, and the ledger costs rewritten with freight 120: 9,405
    // and 18,42, as in the writer test.
    EXPECT_EQ(Valor(QStringLiteral("select NUMORD from NFENTRC where NUMERONF = '4711'")).toString(), numOrd);
    EXPECT_EQ(Finalizado(), QStringLiteral("N"));
    EXPECT_NEAR(CustoLedger("000101"), 9.405, 1e-9);
    EXPECT_NEAR(CustoLedger("000202"), 18.42, 1e-9);
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.9025, 1e-9);
    // After the alteration the screen stays on the items tab.
    EXPECT_EQ(t.f->PageControl->currentIndex(), 1);

    // A key that does not exist is refused in the consultation.
    m_msgs.registros.clear();
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("9999"));
    t.Preenche(QStringLiteral("12"));
    // An unknown key is refused, and the alteration button stays off.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cabeçalho não cadastrado.")});
    EXPECT_FALSE(t.f->BtAlt->isEnabled());
}

TEST_F(EntProdTela, NivelDeAcessoUmSoConsulta)
{
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, TOTALNF) values ('01', "
                           "'000012', '4711', '101', 10)"));
    LoginContext().Usuario = QStringLiteral("JOSE");
    // Level 1 for user JOSE: no inclusion, only consultation.
    NivelDeAcesso(QStringLiteral("1"));
    Abre();
    EXPECT_FALSE(t.f->BtInc->isEnabled());
    EXPECT_TRUE(t.f->BtCons->isEnabled());
    // F2 does nothing at this level.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->Operacao(), QString());
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    EXPECT_EQ(t.f->TotalNf->text(), QStringLiteral("10,00"));
    EXPECT_FALSE(t.f->BtAlt->isEnabled());
    // F3 does not start an alteration; the operation stays 'C'.
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("C"));
}

TEST_F(EntProdTela, DadosDaUltimaEntradaComF9)
{
    // Earlier invoice 800 of A: 3 boxes at 115,50 with 10 % IPI.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, NUMORD) values ('01', "
                           "'000012', '800', '2025-02-01', '000000000001')"));
    Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, QUANTIDADE, PRECONF, ALIQIPI) "
                           "values ('01', '000012', '800', '000101', 3, 115.5, 10)"));
    // The last-entry price includes the IPI: 115,50 × 1,10 = 127,05.
    Executa(QStringLiteral("update PARACAD set DADOSESTATISTICOSIPINFENT = 'S'"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    t.Preenche(QStringLiteral("100,00"));
    t.Clica("BtOk");
    // The last-entry button waits for a product to be typed.
    EXPECT_FALSE(t.f->btDadosUltEnt->isEnabled());
    t.Preenche(QStringLiteral("101"));
    EXPECT_TRUE(t.f->btDadosUltEnt->isEnabled());
    t.Tecla(Qt::Key_F9);
    EXPECT_TRUE(t.f->gbDadosUltEnt->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("btFecharDadosUltEnt"));
    const QStringList esperado{"01/02/2025", "000012", "ATACADO SP", "3,00", "127,05"};
    QStringList caixa;
    for (QLineEdit* e : {t.f->DataUltEnt, t.f->FornecUltEnt, t.f->NomeFornecUltEnt, t.f->QuantUltEnt, t.f->PrecoUltEnt})
        caixa << e->text();
    EXPECT_EQ(caixa, esperado);
    // "Sair" has the focus: the space bar presses it.
    t.Tecla(Qt::Key_Space);
    EXPECT_FALSE(t.f->gbDadosUltEnt->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
}

TEST_F(EntProdTela, AnteriorEProximoPercorremAsNotasDaFilialComVolta)
{
    // Empty branch: the warning and back to idle.
    Abre();
    // Consultation on a branch with no invoices.
    t.Clica("BtCons");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existem notas de entradas cadastradas para a empresa \"01\".")});
    EXPECT_EQ(t.f->Operacao(), QString());
    m_msgs.registros.clear();

    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF) values ('000013', 'BETA PECAS', '')"));
    struct Nota {
        const char *empresa, *fornec, *numero, *total;
    };
    // Browsed by supplier name, then number; another branch's invoice never shows.
    const Nota notas[] = {{"01", "000013", "10", "30"},
                          {"01", "000012", "4712", "20"},
                          {"01", "000012", "4711", "10"},
                          {"02", "000012", "4713", "99"}};
    for (const Nota& n : notas)
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, TOTALNF) values (:P1, "
                               ":P2, :P3, '101', :P4)"),
                {QString::fromLatin1(n.empresa), QString::fromLatin1(n.fornec), QString::fromLatin1(n.numero),
                 QString::fromLatin1(n.total).toDouble()});

    t.Clica("BtCons");
    // Before a key is typed there is nothing to browse.
    EXPECT_FALSE(t.f->BtProximo->isEnabled());
    t.Preenche(QStringLiteral("4712"));
    t.Preenche(QStringLiteral("12"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.f->BtAnterior->isEnabled());
    EXPECT_TRUE(t.f->BtProximo->isEnabled());

    // Supplier code, number, total and supplier name, as shown.
    auto mostrada = [this] {
        return t.f->CodFornec->text() + QLatin1Char('/') + t.f->NumeroNf->text() + QLatin1Char('/') +
               t.f->TotalNf->text() + QLatin1Char('/') + t.f->NomeFornec->text();
    };
    struct Passo {
        const char* botao;
        const char* esperado;
    };
    // Browsing order is ATACADO SP's 4711 and 4712, then BETA PECAS's 10. From 4712, Próximo gives
    // 10, then wraps to 4711.
    const Passo passos[] = {
        {"BtProximo", "000013/10/30,00/BETA PECAS"},
        {"BtProximo", "000012/4711/10,00/ATACADO SP"}, // past the last: back to the first
        {"BtAnterior", "000013/10/30,00/BETA PECAS"},  // before the first: the last
        {"BtAnterior", "000012/4712/20,00/ATACADO SP"},
    };
    for (const Passo& p : passos) {
        t.Clica(p.botao);
        EXPECT_EQ(mostrada(), QString::fromUtf8(p.esperado)) << p.botao;
        EXPECT_EQ(t.f->StatusBar->text(), QStringLiteral("Consulta"));
    }
    // The browsed invoice is the one altered.
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("A"));
    EXPECT_FALSE(t.f->BtProximo->isEnabled());
    EXPECT_EQ(t.f->NumeroNf->text(), QStringLiteral("4712"));
    t.Clica("BtCancelar");
    EXPECT_EQ(t.f->Operacao(), QString());
    EXPECT_FALSE(t.f->BtAnterior->isEnabled());
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(EntProdTela, NotaDigitadaGravaLogEIntegracaoDoCabecalhoEDosItens)
{
    // Log and integration on for the whole typing.
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    struct Caso {
        const char* sql;
        int linhas;
    };
    // The header's log key is branch 01, supplier 000012 and number 4711 run together; an item's
    // key adds product and grade 0000. The inclusion writes no alteration or deletion rows.
    const Caso casos[] = {
        {"select count(*) from MOVLOG where NOMETAB = 'NFENTRC' and CHAVE = '010000124711' and ACAO = 'Inclusão'", 1},
        {"select count(*) from MOVLOG where NOMETAB = 'NFENTRI' and ACAO = 'Inclusão' and CHAVE in "
         "('014711000012000101' || '0000', '014711000012000202' || '0000')",
         2},
        {"select count(*) from MVINTEG where TABELA = 'NFENTRC' and ACAO = 'I'", 1},
        {"select count(*) from MVINTEG where TABELA = 'NFENTRI' and ACAO = 'I'", 2},
        {"select count(*) from MVINTEG where TABELA in ('NFENTRC', 'NFENTRI') and ACAO <> 'I'", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).toInt(), c.linhas) << c.sql;

    // Altering the header logs and integrates the alteration.
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    t.Tecla(Qt::Key_F3);
    // The total is retyped, and the saved alteration is logged and integrated once.
    t.Preenche("TotalNf", QStringLiteral("2.160,00"));
    t.Enter();
    t.Clica("BtOk");
    ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'NFENTRC' and ACAO = 'Alteração'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG where TABELA = 'NFENTRC' and ACAO = 'A'")).toInt(), 1);
}

// The entered-invoice search, opened by class name from "&Pesquisa" (F8).
class PesqEntProdTela : public EntProdTela
{
protected:
    // Registers the purchases forms so the search can be opened by class name. The five invoices
    // differ in branch, supplier and dates for the filters below.
    void SetUp() override
    {
        EntProdTela::SetUp();
        registerPurchasesForms(m_registro);
        DefineRegistroTelas(&m_registro);
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF) values ('000013', 'BETA PECAS', '')"));
        struct Nota {
            const char *empresa, *fornec, *numero, *emissao, *entrada;
        };
        const Nota notas[] = {{"01", "000013", "10", "2025-02-20", "2025-03-01"},
                              {"01", "000012", "4712", "2025-03-02", "2025-03-04"},
                              {"01", "000012", "4711", "2025-02-27", "2025-03-05"},
                              {"01", "000012", "4000", "2025-01-10", "2025-01-15"},
                              {"02", "000012", "4713", "2025-03-02", "2025-03-04"}};
        for (const Nota& n : notas)
            Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, TOTALNF, DT_EMISSAO, "
                                   "DT_ENTRADA) values (:P1, :P2, :P3, '101', 1, :P4, :P5)"),
                    {QString::fromLatin1(n.empresa), QString::fromLatin1(n.fornec), QString::fromLatin1(n.numero),
                     QDate::fromString(QString::fromLatin1(n.emissao), Qt::ISODate),
                     QDate::fromString(QString::fromLatin1(n.entrada), Qt::ISODate)});
    }
    // Unregisters before the base teardown closes the form.
    void TearDown() override
    {
        DefineRegistroTelas(nullptr);
        EntProdTela::TearDown();
    }
    // Types into a named field of the search dialog and leaves it with Return, as the user would.
    // Dates are typed without slashes.
    static void Digita(QDialog* d, const char* campo, const QString& texto)
    {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
        ASSERT_TRUE(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Every cell of every result row, joined by '|'.
    QStringList Grade() const
    {
        QStringList linhas;
        for (int i = 0; i < t.f->GridNfEntrC->rowCount(); ++i) {
            QStringList cels;
            for (int c = 0; c < t.f->GridNfEntrC->columnCount(); ++c)
                cels << t.f->GridNfEntrC->item(i, c)->text();
            linhas << cels.join(QLatin1Char('|'));
        }
        return linhas;
    }
    FormRegistry m_registro;
};

TEST_F(PesqEntProdTela, PeriodoDeEntradaOuEmissaoEFornecedorNaGradeDeResultados)
{
    struct Caso {
        const char *ini, *fim, *fornec;
        bool emissao;
        QStringList grade;
    };
    // Entries from 01/03 to 05/03 are 10, 4712 and 4711; 4000 is from January, and 4713 is in
    // branch 02. By issue date only 4712 (02/03) falls inside. Supplier 13 alone gives BETA
    // PECAS's 10.
    const Caso casos[] = {
        // Entry dates, every supplier: by supplier name, then number; branch 02 never shows.
        {"01/03/2025", "05/03/2025", "", false,
         {"ATACADO SP|000012|4711|01|27/02/2025|05/03/2025", "ATACADO SP|000012|4712|01|02/03/2025|04/03/2025",
          "BETA PECAS|000013|10|01|20/02/2025|01/03/2025"}},
        // The same period over issue dates.
        {"01/03/2025", "05/03/2025", "", true, {"ATACADO SP|000012|4712|01|02/03/2025|04/03/2025"}},
        // One supplier, typed without the zeros.
        {"01/01/2025", "05/03/2025", "13", false, {"BETA PECAS|000013|10|01|20/02/2025|01/03/2025"}},
    };
    Abre();
    for (const Caso& c : casos) {
        // The hook fills the search dialog each time BtPesq opens it.
        m_msgs.aoAbrirDialogo = [&c](QDialog* d) {
            // The movement date is proposed in both dates.
            EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("DataIni"))->text(), QStringLiteral("05/03/2025"));
            if (*c.fornec)
                Digita(d, "CodFornece", QString::fromLatin1(c.fornec));
            Digita(d, "DataIni", QString::fromLatin1(c.ini).remove(QLatin1Char('/')));
            Digita(d, "DataFim", QString::fromLatin1(c.fim).remove(QLatin1Char('/')));
            if (c.emissao) {
                auto* ck = d->findChild<QCheckBox*>(QStringLiteral("CkDataEmissao"));
                ck->setFocus();
                QTest::keyClick(ck, Qt::Key_Space);
                EXPECT_TRUE(ck->isChecked());
            }
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        };
        // The search opens FPesqEntProd. On Ok it shows the grid in place of the tabs, with the
        // main buttons off.
        t.Clica("BtPesq");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_msgs.dialogos.value(0), QStringLiteral("FPesqEntProd"));
        m_msgs.dialogos.clear();
        EXPECT_EQ(t.f->Operacao(), QStringLiteral("P"));
        EXPECT_TRUE(t.f->GridNfEntrC->isVisible());
        EXPECT_FALSE(t.f->PageControl->isVisible());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("GridNfEntrC"));
        for (auto* b : {t.f->BtInc, t.f->BtCons, t.f->BtPesq, t.f->BtSair})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(Grade(), c.grade);
        // Escape leaves the results.
        t.Tecla(Qt::Key_Escape);
        EXPECT_EQ(t.f->Operacao(), QString());
        EXPECT_FALSE(t.f->GridNfEntrC->isVisible());
        EXPECT_TRUE(t.f->BtPesq->isEnabled());
    }
}

TEST_F(PesqEntProdTela, LinhaEscolhidaVaiParaConsultaENavegaNoResultado)
{
    Abre();
    // Only the start date is typed. The end stays the proposed 05/03/2025, so the three March
    // entries come back.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        Digita(d, "DataIni", QStringLiteral("01032025"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.Tecla(Qt::Key_F8);
    ASSERT_EQ(Grade().size(), 3);
    // Row 2, invoice 4712, chosen with Enter, goes into consultation.
    t.Tecla(Qt::Key_Down);
    t.Enter();
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("C"));
    EXPECT_TRUE(t.f->PageControl->isVisible());
    EXPECT_FALSE(t.f->GridNfEntrC->isVisible());
    EXPECT_EQ(t.f->NumeroNf->text(), QStringLiteral("4712"));
    EXPECT_EQ(t.f->StatusBar->text(), QStringLiteral("Consulta"));
    EXPECT_TRUE(t.f->BtAlt->isEnabled());
    // Browsing goes over the invoices found.
    t.Clica("BtProximo");
    EXPECT_EQ(t.f->NumeroNf->text(), QStringLiteral("10"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.f->NumeroNf->text(), QStringLiteral("4711"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(PesqEntProdTela, PeriodoSemNotasOuFornecedorInexistenteMantemODialogo)
{
    struct Caso {
        const char* fornec;
        const char* ini;
        QString mensagem;
    };
    // No entry falls in February; and with the start after the end, supplier 77 is the one
    // refused.
    const Caso casos[] = {
        {"", "01022025", QStringLiteral("Não existem notas de entradas para este fornecedor neste período!")},
        {"77", "01032025", QStringLiteral("Fornecedor não cadastrado!")},
    };
    Abre();
    for (const Caso& c : casos) {
        bool aberto = false;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            Digita(d, "DataIni", QString::fromLatin1(c.ini));
            Digita(d, "DataFim", QStringLiteral("28022025"));
            if (*c.fornec)
                Digita(d, "CodFornece", QString::fromLatin1(c.fornec));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
            // The dialog is still open after the refusal; the hook records this before it returns.
            aberto = d->isVisible();
        };
        t.Clica("BtPesq");
        EXPECT_TRUE(m_msgs.Textos().contains(c.mensagem)) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(aberto);
        // Nothing is shown, and the form stays idle.
        EXPECT_EQ(t.f->Operacao(), QString());
        EXPECT_FALSE(t.f->GridNfEntrC->isVisible());
        m_msgs.registros.clear();
    }
}

TEST_F(EntProdTela, DataDeEntradaForaDoPeriodoFiscalDaFilial)
{
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                           "NOP) values ('102', 'COMPRA LIVROS', '9', 'S', 'N', '1', '1102/')"));
    // The branch's fiscal period is March 2025.
    Executa(QStringLiteral("update FILIAIS set ABERTOINIFISC = '2025-03-01', ABERTOFIMFISC = '2025-03-31' where "
                           "CODEMPRESA = '01'"));
    const QString aviso = QStringLiteral("Atenção! Não será possível lançar esta nota fiscal com esta data, pois a mesma "
                                         "está fora do período de lançamentos do livro fiscal.\rPeríodo de Lançamentos "
                                         "atual: 01/03/2025 a 31/03/2025");
    // Operation 102 writes books (GERALIVROS '1'); operation 101 does not.
    struct Caso {
        const char *oper, *entrada;
        bool recusa;
    };
    // Only operations that write fiscal books look at the period.
    const Caso casos[] = {{"102", "28/02/2025", true},
                          {"102", "01/04/2025", true},
                          {"102", "31/03/2025", false},
                          {"101", "28/02/2025", false}};
    Abre();
    for (const Caso& c : casos) {
        t.Tecla(Qt::Key_F2);
        t.Preenche(QString::fromLatin1(c.oper));
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("12"));
        t.Preenche(QStringLiteral("20/02/2025"));
        // The entry date is replaced and left with Enter, where the period is checked.
        t.Preenche("DtEntrada", QString::fromLatin1(c.entrada));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), c.recusa ? QStringList{aviso} : QStringList()) << c.oper << c.entrada;
        if (c.recusa)
            EXPECT_EQ(t.FocoNome(), QStringLiteral("DtEntrada"));
        // Ok checks the date again: nothing is written while it is outside.
        t.f->TotalNf->setFocus();
        t.Preenche(QStringLiteral("100,00"));
        m_msgs.registros.clear();
        t.Clica("BtOk");
        EXPECT_EQ(Linhas("NFENTRC"), c.recusa ? 0 : 1) << c.oper << c.entrada;
        // Each case starts with no header and a new form.
        Executa(QStringLiteral("delete from NFENTRC"));
        m_msgs.registros.clear();
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Abre();
    }
}

TEST_F(EntProdTela, AlteracaoRecusadaComEntradaForaDoPeriodoFiscal)
{
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                           "NOP) values ('102', 'COMPRA LIVROS', '9', 'S', 'N', '1', '1102/')"));
    Executa(QStringLiteral("update FILIAIS set ABERTOINIFISC = '2025-03-01', ABERTOFIMFISC = '2025-03-31' where "
                           "CODEMPRESA = '01'"));
    struct Caso {
        const char *numero, *entrada;
        QString operacao;
        QStringList textos;
    };
    // Invoice 500 was entered in February, outside the period; 501 in March.
    const Caso casos[] = {
        {"500", "2025-02-10", QStringLiteral("C"),
         {QStringLiteral("Atenção! Não será possível lançar esta Nota Fiscal com esta data, pois a mesma está fora do "
                         "período de lançamentos do Livro Fiscal.\rPeríodo de Lançamentos do Livro Fiscal Atual: "
                         "01/03/2025 a 31/03/2025")}},
        {"501", "2025-03-10", QStringLiteral("A"), {}},
    };
    for (const Caso& c : casos)
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, TOTALNF, DT_EMISSAO, "
                               "DT_ENTRADA) values ('01', '000012', :P1, '102', 10, :P2, :P3)"),
                {QString::fromLatin1(c.numero), QDate::fromString(QString::fromLatin1(c.entrada), Qt::ISODate),
                 QDate::fromString(QString::fromLatin1(c.entrada), Qt::ISODate)});
    Abre();
    for (const Caso& c : casos) {
        t.Clica("BtCons");
        t.Preenche(QString::fromLatin1(c.numero));
        t.Preenche(QStringLiteral("12"));
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t.f->DtEntrada->text(), QDate::fromString(QString::fromLatin1(c.entrada), Qt::ISODate)
                                              .toString(QStringLiteral("dd/MM/yyyy")));
        // F3 on 500 shows the warning, and the operation stays 'C'. 501 goes into alteration.
        t.Tecla(Qt::Key_F3);
        EXPECT_EQ(m_msgs.Textos(), c.textos) << c.numero;
        EXPECT_EQ(t.f->Operacao(), c.operacao) << c.numero;
        m_msgs.registros.clear();
        t.Clica("BtCancelar");
    }
}

TEST_F(EntProdTela, ExclusaoDoItemDesfazLedgerERetornaOCustoAnterior)
{
    // RETCUSTOANTNF 1 returns the previous cost when an item is deleted. CALCTXLUCRO 'S' has the
    // margins worked again from the prices.
    Executa(QStringLiteral("update PARACAD set RETCUSTOANTNF = 1"));
    Executa(QStringLiteral("update PARAFAT set CALCTXLUCRO = 'S'"));
    // A second price of 12,60 and a margin of 99 that the deletion must replace.
    Executa(QStringLiteral("update PRODUTO set PRECO2 = 12.60, LUCRO = 99 where CODPROD = '000101'"));
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Finalised, to show that the deletion takes the mark off.
    Executa(QStringLiteral("update NFENTRC set FINALIZADO = 'S'"));
    ASSERT_NEAR(Compprod("ESTOQUE", "000101"), 240, 1e-9);
    ASSERT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.76, 1e-9);
    auto linhasDe = [this](const char* prod) {
        return Valor(QStringLiteral("select (select count(*) from NFENTRI where CODPROD = :P1) || ' ' || (select "
                                    "count(*) from MVGERAL where CODPROD = :P2 and DOCUMENTO = '4711') from RDB$DATABASE"),
                     {QString::fromLatin1(prod), QString::fromLatin1(prod)})
            .toString();
    };

    // Each item has a row of ST paid outside the invoice, which must go with its item.
    for (const char* prod : {"000101", "000202"})
        Executa(QStringLiteral("insert into NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, VALORSTFORANF) "
                               "values ('01', '4711', '000012', :P1, 5)"),
                {QString::fromLatin1(prod)});
    auto stForaNf = [this] {
        return Valor(QStringLiteral("select list(CODPROD) from NFENTRIICMSST")).toString();
    };
    // Answered No: nothing changes.
    t.Digita(QStringLiteral("101"));
    // No to the confirmation.
    m_msgs.respostas = {false};
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    EXPECT_EQ(linhasDe("000101"), QStringLiteral("1 1"));
    EXPECT_EQ(Finalizado(), QStringLiteral("S"));
    EXPECT_EQ(stForaNf(), QStringLiteral("000101,000202"));

    // Yes: the row and its ledger row go, the stock, the previous cost and the
    // margins come back, and the invoice is no longer finalised.
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    EXPECT_EQ(linhasDe("000101"), QStringLiteral("0 0"));
    EXPECT_EQ(linhasDe("000202"), QStringLiteral("1 1"));
    EXPECT_EQ(stForaNf(), QStringLiteral("000202"));
    // Stock back to the earlier entry's 120, and cost and average back to its 8,40.
    EXPECT_NEAR(Compprod("ESTOQUE", "000101"), 120, 1e-9);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000101"), 8.40, 1e-9);
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.40, 1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select PRECO from PRODUTO where CODPROD = '000101'")), 10.50, 1e-9);
    // Margins from the unchanged prices over 8,40: 10,50 / 8,40 = 1,25 gives 25, and 12,60 / 8,40
    // = 1,50 gives 50.
    EXPECT_NEAR(Num(QStringLiteral("select LUCRO from PRODUTO where CODPROD = '000101'")), 25, 1e-6);
    EXPECT_NEAR(Num(QStringLiteral("select LUCRO2 from PRODUTO where CODPROD = '000101'")), 50, 1e-6);
    EXPECT_EQ(Finalizado(), QStringLiteral("N"));
    EXPECT_TRUE(t.f->CodProd->text().isEmpty());

    // A product whose only entry is this one keeps its cost and is named.
    const double custoB = Compprod("PRECOCUSTO", "000202");
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Digita(QStringLiteral("202"));
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Confirma exclusão do item?"),
                           QStringLiteral("Não foi possível retornar o custo para o(s) produto(s): \n000202; \n"
                                          "Provavelmente pela inexistência de outra nf de entrada anterior a esta.")}));
    EXPECT_EQ(linhasDe("000202"), QStringLiteral("0 0"));
    EXPECT_NEAR(Compprod("ESTOQUE", "000202"), 0, 1e-9);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000202"), custoB, 1e-9);
    // B's margin stays 0.
    EXPECT_EQ(Num(QStringLiteral("select LUCRO from PRODUTO where CODPROD = '000202'")), 0);
    EXPECT_EQ(Linhas("NFENTRI"), 0);

    // A product that is not on the invoice is refused.
    m_msgs.registros.clear();
    // 101 is no longer on the invoice.
    t.Digita(QStringLiteral("101"));
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto não cadastrado nesta nota fiscal.")});
}

TEST_F(EntProdTela, ExclusaoDaNotaRetornaOCustoConformeOParametroPerguntandoUmaVez)
{
    const QString pergunta = QStringLiteral("Você deseja retornar o preço de custo anterior dos produtos?");
    const QString semCusto = QStringLiteral("Não foi possível retornar o custo para o(s) produto(s): \n000202; \n"
                                            "Provavelmente pela inexistência de outra nf de entrada anterior a esta.");
    const QString confirma = QStringLiteral("Confirma exclusão desta NF?");
    struct Caso {
        const char* nome;
        int modo;
        QList<bool> respostas;
        QStringList mensagens;
        bool retornado;
    };
    // Mode 1 returns the cost without asking, mode 2 asks once, mode 0 does not return it. Each
    // returning mode names B, which has no earlier entry.
    const Caso casos[] = {
        {"sempre", 1, {true}, {confirma, semCusto}, true},
        {"perguntado sim", 2, {true, true}, {confirma, pergunta, semCusto}, true},
        {"perguntado nao", 2, {true, false}, {confirma, pergunta}, false},
        {"nunca", 0, {true}, {confirma}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("update PARACAD set RETCUSTOANTNF = :P1"), {c.modo});
        // A's cost is reset to 8,40 before each run, so the invoice visibly moves it.
        Executa(QStringLiteral("update COMPPROD set PRECOCUSTO = 8.40 where CODPROD = '000101'"));
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_msgs.registros.clear();
        DigitaNota();
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        // An ST row for B, which must also be deleted with the invoice.
        Executa(QStringLiteral("insert into NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD) values ('01', "
                               "'4711', '000012', '000202')"));
        const double custoDaNota = Compprod("PRECOCUSTO", "000101");
        // The invoice changed A's cost, so a return can be seen.
        ASSERT_GT(std::abs(custoDaNota - 8.40), 0.01);
        t.Clica("BtVoltarItens");
        t.Clica("BtCons");
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("12"));
        m_msgs.registros.clear();
        // The first answer confirms the deletion. The second answers the cost question when mode 2
        // asks it.
        m_msgs.respostas = c.respostas;
        t.Clica("BtExc");
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Linhas("NFENTRC"), 0);
        EXPECT_EQ(Linhas("NFENTRI"), 0);
        EXPECT_EQ(Num(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '4711'")), 0);
        EXPECT_EQ(Linhas("NFENTRIICMSST"), 0);
        // Stock and average go back in every mode; only the cost depends on the mode.
        EXPECT_NEAR(Compprod("ESTOQUE", "000101"), 120, 1e-9);
        EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 8.40, 1e-9);
        EXPECT_NEAR(Compprod("PRECOCUSTO", "000101"), c.retornado ? 8.40 : custoDaNota, 1e-9);
    }
}

TEST_F(EntProdTela, CfopsDoCabecalhoRecusadosSemGravar)
{
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('5102', 'VENDA')"));
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('9102', 'INTERNA')"));
    // The text for a first CFOP that does not start with 1, 2 or 3.
    const QString invalido = QStringLiteral(
        "Primeiro CFOP inválido! \rEm operações de entrada o CFOP deve iniciar com 1, 2 ou 3.\rDica: Se a sua nota de "
        "entrada está com a operação impressa 5102 você\rdeve informar 1102, se está 6102 você deve informar 2102.");
    // Cases: a first CFOP starting with 5, the same CFOP twice, an unregistered second CFOP, a
    // second CFOP starting with 5, and the registered 9102, which is accepted.
    const struct {
        const char* nop;
        QString mensagem;
    } casos[] = {
        {"5102/", invalido},
        {"1102/1102", QStringLiteral("Você está utilizando a Natureza de Operação \"1102\" duas vezes. Favor informar "
                                     "este campo corretamente.")},
        {"1102/2102", QStringLiteral("A natureza de operação \"2102\" não está cadastrada, por isso não pode ser "
                                     "utilizada. Favor utilizar uma natureza de operação que já esteja cadastrada.")},
        {"1102/5102", QStringLiteral("Segundo CFOP inválido ! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.\r"
                                     "Dica: se a sua nota de entrada esta com a operação impressa 5102 você\rdeve "
                                     "informar 1102, se esta 6102 você deve informar 2102.")},
        {"9102/", QString()},
    };
    Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nop);
        Cabecalho();
        t.Preenche("Nop", QString::fromLatin1(c.nop));
        t.Preenche("TotalNf", QStringLiteral("2.160,00"));
        m_msgs.registros.clear();
        t.Clica("BtOk");
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Valor(QStringLiteral("select NOP from NFENTRC where NUMERONF = '4711'")).toString().trimmed(),
                      QStringLiteral("9102/"));
        } else {
            // A refused NOP empties the field, keeps focus on it and writes no header.
            EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
            EXPECT_EQ(Linhas("NFENTRC"), 0);
            EXPECT_TRUE(t.f->Nop->text().isEmpty());
            EXPECT_EQ(t.FocoNome(), QStringLiteral("Nop"));
        }
        // Cancel ends the inclusion, and the next case starts from Cabecalho again.
        t.Clica("BtCancelar");
    }
}

// The third and fourth CFOPs go in their own field, checked on leaving it
// with Enter; kept with the header and shown again when it is consulted.
TEST_F(EntProdTela, TerceiroEQuartoCfopsDoCabecalho)
{
    for (const char* cfop : {"1403", "1910", "5102"})
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values (:P1, 'OUTRA')"), {QString::fromLatin1(cfop)});
    const QString mesma = QStringLiteral("Você está utilizando a mesma Natureza de Operação duas vezes. Favor verificar "
                                         "estes campos corretamente.");
    // In the first case the header has only one CFOP. A repeated CFOP and an unregistered one
    // leave '/'. A third or fourth CFOP outside 1, 2 or 3 is refused but kept as typed.
    const struct {
        const char* nop;
        const char* nop2;
        QString mensagem;
        const char* fica;
        const char* foco;
    } casos[] = {
        {"1102/", "1403/", QStringLiteral("Caso queira entrar com no máximo duas CFOPs, utilize o campo a esquerda."),
         "/", "Nop"},
        {"1102/1403", "1403/", mesma, "/", "CCFOP2"},
        {"1102/1403", "1910/1102", mesma, "/", "CCFOP2"},
        {"1102/1403", "2910/", QStringLiteral("A natureza de operação \"2910\" não está cadastrada, por isso não pode "
                                              "ser utilizada. Favor utilizar uma natureza de operação que já esteja "
                                              "cadastrada."),
         "/", "CCFOP2"},
        {"1102/1403", "5102/", QStringLiteral("Terceiro CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3."),
         "5102/", "CCFOP2"},
        {"1102/1403", "1910/5102", QStringLiteral("Quarto CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3."),
         "1910/5102", "CCFOP2"},
        {"1102/1403", "1910/", QString(), "1910/", "TotalNf"},
    };
    Abre();
    // Fetched once, since the field lives across the cases.
    QLineEdit* const cfop2 = t.Campo("CCFOP2");
    ASSERT_NE(cfop2, nullptr);
    Cabecalho();
    // The cases run on the same inclusion. Each sets Nop and CCFOP2, then leaves CCFOP2 with
    // Enter.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nop2);
        t.Preenche("Nop", QString::fromLatin1(c.nop));
        t.Preenche("CCFOP2", QString::fromLatin1(c.nop2));
        m_msgs.registros.clear();
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(cfop2->text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
    }
    t.Preenche("TotalNf", QStringLiteral("2.160,00"));
    m_msgs.registros.clear();
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Both fields are stored as typed.
    EXPECT_EQ(Valor(QStringLiteral("select NOP || ' ' || NOP2 from NFENTRC where NUMERONF = '4711'")).toString(),
              QStringLiteral("1102/1403 1910/"));
    // An item may take the third CFOP.
    t.Preenche(QStringLiteral("202"));
    // The ninth value is the item's CFOP, open because the header lists more than one.
    for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2", "000", "1910"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOkItens");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CFOP from NFENTRI where NUMERONF = '4711'")).toString(), QStringLiteral("1910"));
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    EXPECT_EQ(t.f->Nop->text(), QStringLiteral("1102/1403"));
    EXPECT_EQ(cfop2->text(), QStringLiteral("1910/"));
}

TEST_F(EntProdTela, ItemForaDosCfopsDoCabecalhoImpedeFinalizarESair)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // B's CFOP is set by SQL to one the header does not list.
    Executa(QStringLiteral("update NFENTRI set CFOP = '2102' where CODPROD = '000202'"));
    const QStringList lista{QStringLiteral(
        "O CFOP dos produtos abaixo não confere com o(s) CFOP(s) informado(s) no cabeçalho da nota:\r000202; ")};
    t.Clica("BtFinalizaNf");
    EXPECT_EQ(m_msgs.Textos(), lista);
    EXPECT_EQ(Finalizado(), QStringLiteral("N"));
    m_msgs.registros.clear();
    t.f->CodProd->setFocus();
    // Escape from the items tab is refused with the same list, and the inclusion stays.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(m_msgs.Textos(), lista);
    EXPECT_EQ(t.f->PageControl->currentIndex(), 1);
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("I"));

    // Back within the header's CFOPs, finalising passes.
    Executa(QStringLiteral("update NFENTRI set CFOP = '1102' where CODPROD = '000202'"));
    m_msgs.registros.clear();
    t.Clica("BtFinalizaNf");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Finalizado(), QStringLiteral("S"));
}

TEST_F(EntProdTela, AlteracaoConfereOsCfopsComOEstadoDoFornecedor)
{
    // 2102 is registered, so only the in-state or out-of-state rule can refuse it.
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('2102', 'COMPRA FORA')"));
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Clica("BtVoltarItens");
    const struct {
        const char* estado;
        const char* nop;
        QString mensagem;
    } casos[] = {
        {"RJ", "1102/", QStringLiteral("CFOP inválido! \rPara FORA do estado deve começar com 2 OU 3.\r")},
        {"SP", "2102/", QStringLiteral("CFOP inválido! \rPara DENTRO do estado deve começar com 1.\r")},
        {"RJ", "2102/", QString()},
    };
    // An RJ supplier with 1102 and an SP supplier with 2102 are refused, and the stored NOP stays
    // 1102/. RJ with 2102 is saved.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nop);
        Executa(QStringLiteral("update FORNECE set ESTADO = :P1 where CODFORNEC = '000012'"),
                {QString::fromLatin1(c.estado)});
        t.Clica("BtCons");
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("12"));
        t.Clica("BtAlt");
        t.Preenche("Nop", QString::fromLatin1(c.nop));
        m_msgs.registros.clear();
        t.Clica("BtOk");
        // Accepted, the alteration asks before writing the financial records again.
        const QString esperada = c.mensagem.isEmpty() ? QStringLiteral("Deseja alterar o financeiro?") : c.mensagem;
        EXPECT_EQ(m_msgs.Textos(), QStringList{esperada});
        EXPECT_EQ(Valor(QStringLiteral("select NOP from NFENTRC where NUMERONF = '4711'")).toString().trimmed(),
                  QString::fromLatin1(c.mensagem.isEmpty() ? c.nop : "1102/"));
        // An accepted alteration stays on the items, and BtVoltarItens ends it. A refused one is
        // cancelled.
        if (c.mensagem.isEmpty())
            t.Clica("BtVoltarItens");
        else
            t.Clica("BtCancelar");
        EXPECT_EQ(t.f->Operacao(), QString());
    }
}

TEST_F(GravaEntProdTeste, StDoCabecalhoRateadoNosItensComSTRegravaOCustoDoLedger)
{
    // Control type 2 spreads the header's ST over the ST items. The cost adds the item's ST per
    // output unit.
    Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = '2', FORMULAPC = 'MF_PRECONF + MF_ICMSUBSTITEM / "
                           "MF_QTDUNIDSAIDA'"));
    // A third product, UN to UN like B.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000303', 'ADITIVO', 'P', 'UN', 'UN')"));
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    cab.TotalNf = 600;
    cab.FreteNf = 0;
    cab.TotalIpi = 0;
    cab.IcmSubstit = 100;
    auto item = [](const char* prod, double preco, const char* st) {
        TItemEntProd i;
        i.CodProd = QString::fromLatin1(prod);
        i.Quantidade = 10;
        i.PrecoNf = preco;
        i.Substrib = QString::fromLatin1(st);
        return i;
    };
    {
        TTransacao t(ZeZidivud.get());
        g.PGravaCabecalho(cab, true);
        for (const TItemEntProd& i : {item("000202", 30, "S"), item("000303", 10, "S"), item("000101", 120, "N")}) {
            g.FGravaItem(cab, i);
            // The ST is spread again after each item written.
            g.PRateiaSTItens(cab);
        }
        t.Confirma();
    }
    // ST and ledger cost of the two ST items, then A's ST, which has no ST mark and must stay 0.
    auto estado = [this] {
        QStringList r;
        for (const char* prod : {"000202", "000303"})
            r << QStringLiteral("%1/%2").arg(Num(QStringLiteral("select VALORSUBSTRIB from NFENTRI where CODPROD = :P1"),
                                                 {QString::fromLatin1(prod)}))
                     .arg(CustoLedger(prod));
        r << QString::number(Num(QStringLiteral("select VALORSUBSTRIB from NFENTRI where CODPROD = '000101'")));
        return r.join(QLatin1Char(' '));
    };
    // 300 and 100 of goods under ST share the 100,00: 75 and 25, 7,50 and 2,50 a unit.
    EXPECT_EQ(estado(), QStringLiteral("75/37.5 25/12.5 0"));

    // A new header ST is spread again by the header save.
    cab.IcmSubstit = 200;
    {
        TTransacao t(ZeZidivud.get());
        g.PGravaCabecalho(cab, false);
        t.Confirma();
    }
    // 200 spread 3:1 gives 150 and 50. The costs are 30 + 150 / 10 = 45 and 10 + 50 / 10 = 15.
    EXPECT_EQ(estado(), QStringLiteral("150/45 50/15 0"));

    // Deleting an item leaves the whole ST on the other one.
    {
        TTransacao t(ZeZidivud.get());
        // The product is given without zeros, "202".
        g.PExcluiItem(cab, QStringLiteral("202"), false);
        t.Confirma();
    }
    EXPECT_NEAR(Num(QStringLiteral("select VALORSUBSTRIB from NFENTRI where CODPROD = '000303'")), 200, 1e-9);
    // 10 + 200 / 10 = 30.
    EXPECT_NEAR(CustoLedger("000303"), 30, 1e-9);
    EXPECT_EQ(Num(QStringLiteral("select count(*) from NFENTRI where CODPROD = '000202'")), 0);
}

TEST_F(EntProdTela, StCalculadoPorItemPeloTipoFiscalEValidadores)
{
    // Control type 1: each item's ST is worked from its margin, the base and the internal rate.
    Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = '1'"));
    Executa(QStringLiteral("update PRODUTO set LUCROSUBSTRIB = 40 where CODPROD = '000202'"));
    for (const char* p : {"000303", "000404"})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                               "LUCROSUBSTRIB) values (:P1, 'ST', 'P', 'UN', 'UN', 40)"),
                {QString::fromLatin1(p)});
    Abre();
    Cabecalho();
    t.Preenche("TotalNf", QStringLiteral("2.160,00"));
    t.Clica("BtOk");
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    // Q 10, P 10,00, IPI 10 %, ICMS 12 % on base 100, margin 40, internal rate 18.
    auto digitaItem = [this](const char* prod, const char* tipo) {
        t.Preenche(QString::fromLatin1(prod));
        for (const char* v : {"10", "10,00", "0", "10", "12", "100", tipo})
            t.Preenche(QString::fromLatin1(v));
        // A click near the box's left edge ticks the ST mark.
        QTest::mouseClick(t.f->Substrib, Qt::LeftButton, {}, QPoint(5, t.f->Substrib->height() / 2));
    };
    const struct {
        const char* prod;
        const char* tipo;
        double st;
    } casos[] = {{"202", "2", 13.20}, {"303", "3", 15.72}, {"404", "1", 12.00}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        digitaItem(c.prod, c.tipo);
        ASSERT_TRUE(t.f->Substrib->isChecked());
        EXPECT_EQ(t.f->LucroST->text(), QStringLiteral("40,00"));
        EXPECT_EQ(t.f->BaseSt->text(), QStringLiteral("100,00"));
        // The internal rate is SP's 18.
        EXPECT_EQ(t.f->AliqsT->text(), QStringLiteral("18,00"));
        EXPECT_EQ(t.f->ValorST->text(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.st, 'f', 2));
        m_msgs.registros.clear();
        OkDoItemEIncluiOutro(t);
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_NEAR(Num(QStringLiteral("select VALORSUBSTRIB from NFENTRI where CODPROD = :P1"),
                        {QStringLiteral("000") + QString::fromLatin1(c.prod)}),
                    c.st, 1e-9);
        EXPECT_EQ(Valor(QStringLiteral("select SUBSTRIB from NFENTRI where CODPROD = :P1"),
                        {QStringLiteral("000") + QString::fromLatin1(c.prod)})
                      .toString(),
                  QStringLiteral("S"));
    }

    // Refused margins and rates keep the item unwritten.
    Executa(QStringLiteral("delete from NFENTRI where CODPROD = '000404'"));
    // 404 is removed, so it can be typed again for the refusals.
    Executa(QStringLiteral("delete from MVGERAL where CODPROD = '000404'"));
    const QString lucro = QStringLiteral("O percentual de lucro da Subst. Tributária deve ser menor que 1000.");
    const QString aliq = QStringLiteral(
        "O percentual de alíquota da subst. tributária deve ser maior que zero e menor que trinta.");
    const struct {
        const char* campo;
        const char* valor;
        QString mensagem;
    } recusas[] = {{"LucroST", "1000", lucro}, {"AliqsT", "30,01", aliq}, {"AliqsT", "0", aliq}};
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.valor);
        // Each refusal starts a new item.
        t.Clica("BtCancelarItens");
        digitaItem("404", "1");
        t.Preenche(r.campo, QString::fromLatin1(r.valor));
        m_msgs.registros.clear();
        OkDoItemEIncluiOutro(t);
        EXPECT_EQ(m_msgs.Textos(), QStringList{r.mensagem});
        EXPECT_EQ(Num(QStringLiteral("select count(*) from NFENTRI where CODPROD = '000404'")), 0);
        EXPECT_TRUE(t.Campo(r.campo)->text().isEmpty());
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(r.campo));
    }
}

TEST_F(EntProdTela, CodigoTributarioSoAceitaOsCfopsDaTabelaCstCfop)
{
    // Tax code 000 allows 1102 and 2102; 060 allows only 1403; 090 has no rows.
    Executa(QStringLiteral("insert into CST_CFOP (CODTRIBUT, CFOP) values ('000', '1102')"));
    Executa(QStringLiteral("insert into CST_CFOP (CODTRIBUT, CFOP) values ('000', '2102')"));
    Executa(QStringLiteral("insert into CST_CFOP (CODTRIBUT, CFOP) values ('060', '1403')"));
    for (const char* p : {"000303", "000404"})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "(:P1, 'X', 'P', 'UN', 'UN')"),
                {QString::fromLatin1(p)});
    Abre();
    Cabecalho();
    t.Preenche("TotalNf", QStringLiteral("2.160,00"));
    t.Clica("BtOk");
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    const struct {
        const char* prod;
        const char* ct;
        bool aceito;
    } casos[] = {{"202", "060", false}, {"202", "000", true}, {"303", "090", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ct);
        // Each case cancels the item the previous one left.
        t.Clica("BtCancelarItens");
        t.Preenche(QString::fromLatin1(c.prod));
        for (const char* v : {"1", "10,00", "0", "0", "18", "100", "2"})
            t.Preenche(QString::fromLatin1(v));
        t.Digita(QString::fromLatin1(c.ct));
        m_msgs.registros.clear();
        OkDoItemEIncluiOutro(t);
        EXPECT_EQ(m_msgs.Textos(),
                  c.aceito ? QStringList()
                           : QStringList{QStringLiteral(
                                 "CFOP do cabeçalho da nota não cadastrado para este código tributário.")});
        EXPECT_EQ(Num(QStringLiteral("select count(*) from NFENTRI where CODPROD = :P1"),
                      {QStringLiteral("000") + QString::fromLatin1(c.prod)}),
                  c.aceito ? 1 : 0);
    }
}

TEST_F(EntProdTela, StDoCabecalhoDigitadoRateadoAoGravarCadaItem)
{
    Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = '2'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000303', 'ADITIVO', 'P', 'UN', 'UN')"));
    Abre();
    Cabecalho();
    t.Preenche("TotalNf", QStringLiteral("500,00"));
    // The header ST is typed by field name before Ok.
    t.Preenche("IcmSubstit", QStringLiteral("100,00"));
    t.Clica("BtOk");
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    EXPECT_NEAR(Num(QStringLiteral("select ICMSUBSTIT from NFENTRC where NUMERONF = '4711'")), 100, 1e-9);
    for (const auto& [prod, preco] : {std::pair{"202", "30,00"}, std::pair{"303", "10,00"}}) {
        t.Preenche(QString::fromLatin1(prod));
        for (const char* v : {"10", preco, "0", "0", "18", "100", "2"})
            t.Preenche(QString::fromLatin1(v));
        // Ticking the ST mark leaves the ST fields closed under control type 2.
        QTest::mouseClick(t.f->Substrib, Qt::LeftButton, {}, QPoint(5, t.f->Substrib->height() / 2));
        // The ST fields stay closed: the header total is spread.
        EXPECT_FALSE(t.f->LucroST->isEnabled());
        OkDoItemEIncluiOutro(t);
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
    // 100 spread over 300 and 100 of goods.
    EXPECT_NEAR(Num(QStringLiteral("select VALORSUBSTRIB from NFENTRI where CODPROD = '000202'")), 75, 1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select VALORSUBSTRIB from NFENTRI where CODPROD = '000303'")), 25, 1e-9);
}

TEST_F(EntProdTela, StForaDaNotaDigitadoNoItemGravaComOItem)
{
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"2.160,00", "57,00", "2.103,00", "310,14", "60,00"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // Each item opens the dialog once: the first is confirmed, the second cancelled.
    QStringList mostrados;
    bool confirma = true;
    // The hook types margin, base and rate, keeps what the dialog shows, and answers Ok or Cancel
    // as confirma says.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        TTelaTeste<TFDigICmsStForaNf> dlg;
        dlg.f = qobject_cast<TFDigICmsStForaNf*>(d);
        ASSERT_NE(dlg.f, nullptr);
        dlg.f->VlrLucroST->setFocus();
        for (const char* v : {"40", "100", "18"}) {
            dlg.Substitui(QString::fromLatin1(v));
            dlg.Enter();
        }
        mostrados << dlg.f->ValorSt->text();
        dlg.Clica(confirma ? "BtOK" : "BtCancelar");
    };
    t.Preenche(QStringLiteral("202"));
    for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    // BtStForaNf opens the dialog for the item being typed. The values are saved together with the
    // item.
    t.Clica("BtStForaNf");
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // The second item's dialog is cancelled, so A gets no ST row.
    confirma = false;
    t.Preenche(QStringLiteral("101"));
    for (const char* v : {"10", "120,00", "6,00", "5", "12", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtStForaNf");
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // 903,00 plus its share of the freight base (60 x 903 / 2.043) with 40 % at
    // 18 %, less the freight's and the item's own ICMS: 66,93.
    ASSERT_EQ(mostrados.size(), 2);
    EXPECT_EQ(mostrados.at(0), QStringLiteral("66,93"));
    EXPECT_EQ(Linhas("NFENTRI"), 2);
    EXPECT_EQ(Linhas("NFENTRIICMSST"), 1);
    EXPECT_EQ(Valor(QStringLiteral("select CODEMPRESA || '|' || NUMERONF || '|' || CODFORNEC || '|' || CODPROD || '|' "
                                   "|| cast(LUCROSTFORANF as numeric(9,2)) || '|' || cast(BASESTFORANF as numeric(9,2)) "
                                   "|| '|' || cast(ALIQSTFORANF as numeric(9,2)) || '|' || cast(VALORSTFORANF as "
                                   "numeric(9,2)) from NFENTRIICMSST"))
                  .toString(),
              QStringLiteral("01|4711|000012|000202|40.00|100.00|18.00|66.93"));
}

// Finalising an invoice with hand-typed instalments opens the cost-centre
// apportionment of its payables; deleting the invoice deletes it too.
TEST_F(EntProdTela, FinalizacaoAbreORateioEAExclusaoDaNotaApagaO)
{
    // Payables on, with the cost-centre split.
    Executa(QStringLiteral("update CDOPERC set GERAPAGAR = 'S' where CODOPER = '101'"));
    Executa(QStringLiteral("update PARANF set USARATEIOCXACENTROCUSTO = 'S'"));
    Executa(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA FISCAL') matching (TIPODOCTO)"));
    Executa(QStringLiteral("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('0001001', 'ADMINISTRATIVO')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'DESPESA A', 'D')"));
    // Another supplier's apportionment of a document with the same code.
    Executa(QStringLiteral("insert into RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, "
                           "CENTROCUSTO, CONTACX, VALOR) values ('01', '4711-A', 'NF', '000099', 'P', '0001001', "
                           "'1101001', 5)"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"2.160,00", "57,00", "2.103,00", "310,14", "60,00"})
        t.Preenche(QString::fromLatin1(v));
    // F12 opens the instalments. The hook types a due date and the full 2.160,00.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<QDialog> p;
        p.f = d;
        for (const char* v : {"10042025", "2160"})
            p.Preenche(QString::fromLatin1(v));
        p.Clica("BtOk");
    };
    t.Tecla(Qt::Key_F12);
    t.Clica("BtOk");
    t.Preenche(QStringLiteral("101"));
    for (const char* v : {"10", "120,00", "6,00", "5", "12", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    t.Preenche(QStringLiteral("202"));
    for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    QStringList documentos;
    // The split window lists the documents. The hook adds one line for the whole value, with
    // centre 1001 and account 1101001, confirms it and leaves with F10.
    m_msgs.aoAbrirDialogo = [&documentos](QDialog* d) {
        TTelaTeste<QDialog> p;
        p.f = d;
        auto* grade = d->findChild<QTableWidget*>(QStringLiteral("GridDocumentos"));
        for (int i = 0; i < grade->rowCount(); ++i)
            documentos << grade->item(i, 0)->text() + QLatin1Char(' ') + grade->item(i, 2)->text();
        QTest::keyClick(d, Qt::Key_F2);
        p.Preenche(QStringLiteral("1001"));
        p.Enter();
        p.Preenche(QStringLiteral("1101001"));
        p.Enter();
        p.Digita(QStringLiteral("2160"));
        p.Clica("BtOk");
        QTest::keyClick(d, Qt::Key_F10);
    };
    t.Clica("BtFinalizaNf");
    m_msgs.aoAbrirDialogo = nullptr;
    // One document, 4711-A, for the full value.
    EXPECT_EQ(documentos, QStringList{QStringLiteral("4711-A 2.160,00")});
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_EQ(Finalizado(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RATEIOCXACENTROCUSTO where CODAGENTE = '000012' and VALOR = "
                                   "2160")).toInt(),
              1);

    m_msgs.registros.clear();
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    // Yes to the deletion, No to the next question.
    m_msgs.respostas = {true, false};
    t.Clica("BtExc");
    EXPECT_EQ(Linhas("NFENTRC"), 0);
    // Only the other supplier's split is left.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODAGENTE) from RATEIOCXACENTROCUSTO")).toString(),
              QStringLiteral("000099"));
}

// "Exibir Itens" lists the typed invoice's items; the chosen one comes back
// into the product field.
TEST_F(EntProdTela, ExibirItensDevolveOProdutoEscolhido)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    QStringList produtos;
    // The hook reads the listed products and picks the second row with Return.
    m_msgs.aoAbrirDialogo = [&produtos](QDialog* d) {
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("GridNfEntrI"));
        for (int i = 0; i < g->rowCount(); ++i)
            produtos << g->item(i, 0)->text();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Return);
    };
    t.Clica("BtExibirItens");
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(produtos, (QStringList{QStringLiteral("000101"), QStringLiteral("000202")}));
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000202"));
    EXPECT_EQ(t.f->DescProd->text(), QStringLiteral("FILTRO"));
}

// ---------------------------------------------------------------- items consultation

TEST_F(EntProdTela, ItensGravadosPercorridosComAnteriorEProximoEVoltaAInclusao)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Product, description, quantity, price, discount, total and IPI, as shown.
    auto mostrado = [this] {
        return QStringList{t.f->CodProd->text(), t.f->DescProd->text(), t.f->Quantidade->text(), t.f->PrecoNf->text(),
                           t.f->DescVlr->text(), t.f->PrecoTotal->text(), t.f->ValorIpi->text()}
            .join(QLatin1Char('/'));
    };
    // A: 10 boxes, 1.140,00, IPI 57,00. B: 43 units, 903,00, no IPI.
    const QString a = QStringLiteral("000101/OLEO 1L/10,000/120,00/6,00/1.140,00/57,00");
    const QString b = QStringLiteral("000202/FILTRO/43,000/21,00/0,00/903,00/0,00");
    // From the inclusion, Próximo starts the consultation on the first item;
    // past either end it wraps.
    const struct {
        const char* botao;
        QString esperado;
    } passos[] = {{"BtProximoItens", a}, {"BtProximoItens", b}, {"BtProximoItens", a}, {"BtAnteriorItens", b}};
    for (const auto& p : passos) {
        t.Clica(p.botao);
        EXPECT_EQ(mostrado(), p.esperado) << p.botao;
        EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("C"));
        EXPECT_EQ(t.f->StatusBar->text(), QStringLiteral("Consulta de Itens"));
    }
    // Shown read-only: nothing can be typed or saved.
    EXPECT_FALSE(t.f->Quantidade->isEnabled());
    EXPECT_FALSE(t.f->BtOkItens->isEnabled());
    // Inclusion starts again empty, with focus on the product.
    t.Clica("BtIncItens");
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("I"));
    EXPECT_TRUE(t.f->CodProd->text().isEmpty());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// While an item is being typed or altered the header's tab is refused.
TEST_F(EntProdTela, AbaDoCabecalhoRecusadaComItemEmAndamento)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QString aviso = QStringLiteral("Existem movimentações não finalizadas na aba \"Itens\", favor finalizá-las "
                                         "antes de acessar a aba \"Cabeçalho\".");
    QTabBar* abas = t.f->PageControl->tabBar();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    // A partly typed product means an item is in progress.
    t.Digita(QStringLiteral("30"));
    m_msgs.registros.clear();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
    EXPECT_EQ(m_msgs.Textos(), QStringList{aviso});
    EXPECT_EQ(t.f->PageControl->currentIndex(), 1);
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("I"));
    // In the items consultation the header may be shown again.
    t.Clica("BtCancelarItens");
    // In the items consultation the header tab may be opened.
    t.Clica("BtAnteriorItens");
    ASSERT_EQ(t.f->OperacaoItens(), QStringLiteral("C"));
    m_msgs.registros.clear();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->PageControl->currentIndex(), 0);
    EXPECT_EQ(Linhas("NFENTRI"), 2);
}

TEST_F(EntProdTela, NotaConsultadaMostraOsItensSemPermitirAlterar)
{
    DigitaNota();
    t.Clica("BtVoltarItens");
    // A header without items, for the last part of the test.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, TOTALNF) values ('01', "
                           "'000012', '4712', '101', 5)"));
    // A consultation with nothing typed: the header comes first.
    {
        m_msgs.registros.clear();
        t.Clica("BtCons");
        QTabBar* abas = t.f->PageControl->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
        EXPECT_EQ(t.f->PageControl->currentIndex(), 0);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Informar primeiro os dados do cabeçalho.")});
        m_msgs.registros.clear();
        t.Clica("BtCancelar");
    }
    m_msgs.registros.clear();
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    QTabBar* abas = t.f->PageControl->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    EXPECT_EQ(t.f->PageControl->currentIndex(), 1);
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000101"));
    EXPECT_EQ(t.f->Quantidade->text(), QStringLiteral("10,000"));
    t.Clica("BtProximoItens");
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000202"));
    // A consulted invoice's items cannot be added, saved, deleted or finalised.
    for (const char* b : {"BtIncItens", "BtOkItens", "BtExcItens", "BtFinalizaNf"})
        EXPECT_FALSE(t.Bt(b)->isEnabled()) << b;

    // An invoice without items says so and stays on the header.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
    t.Clica("BtCancelar");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4712"));
    t.Preenche(QStringLiteral("12"));
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existem itens cadastrados.")});
    EXPECT_EQ(t.f->PageControl->currentIndex(), 0);
}

// ---------------------------------------------------------------- fiscal books and accounting

class EntProdLivros : public EntProdTela
{
protected:
    void SetUp() override
    {
        EntProdTela::SetUp();
        // Operation 101 now writes ICMS and IPI books and accounting, under policy 3, with the
        // branch open for entries in 2025.
        Executa(QStringLiteral("update CDOPERC set GERALIVROS = '1', GERALIVROIPI = '1', IPIINCIDEFRETE = 'N', GERACTB = "
                               "'S' where CODOPER = '101'"));
        Executa(QStringLiteral("update PARACAD set TOLDIFNFENTRADA = 0.02, DIFNFENTRADAPROD = 3"));
        Executa(QStringLiteral("update FILIAIS set LANCINICIO = '2025-01-01', LANCFIM = '2025-12-31'"));
        // The accounts as reduced codes. The analytic code is the first digit, a dot and the rest,
        // so 2101 gives "2.101".
        for (const char* c : {"2101", "1301", "2190", "1190"})
            Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (:P1, '00', "
                                   ":P2, 'CONTA')"),
                    {QString::fromLatin1(c).toInt(), QStringLiteral("%1.%2").arg(c[0]).arg(QString::fromLatin1(c + 1))});
        // 2101 and 1301 are linked for branch 01.
        for (const char* c : {"2101", "1301"})
            Executa(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values (:P1, "
                                   "'01', 'CR', :P2)"),
                    {QString::fromLatin1(c), QString::fromLatin1(c).toInt()});
        // The *NUMERO and *FORNECEDOR markers are filled by the two history formulas below.
        Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00010', 'REF NF *NUMERO DE "
                               "*FORNECEDOR.')"));
        Executa(QStringLiteral("insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values ('01', "
                               "'101', 'TFENTPROD', '1')"));
        // One pair for operation 101: debit 1301, credit 2101, value TOTALNF − DESCBOLETA.
        Executa(QStringLiteral("insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO, CODIGOHIS, FORMULA, "
                               "FORMULAHISTPD1, FORMULAHISTPD2) values ('01', '101', 'TFENTPROD', '1301', '2101', '10', "
                               "'NFENTRC.TOTALNF - NFENTRC.DESCBOLETA', 'NFENTRC.NUMERONF', 'FORNECE.NOME')"));
    }
    QStringList Livro()
    {
        QStringList r;
        // The fiscal-book tab's ICMS and IPI fields, as shown.
        for (const char* c : {"ValorContabil", "BaseIcmFichaLivros", "IsentoIcm", "OutrasIcm", "ValorFinal",
                              "ValorContabilIPI", "BaseIPIFichaLivros", "IPIFichaLivros", "IsentoIPI", "OutrasIPI",
                              "ValorFinalIPI"})
            r << t.Campo(c)->text();
        return r;
    }
    // Every accounting entry, ordered by number and sequence: sequence, nature, account, value,
    // document, history and day.
    QString Lancamentos()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select SEQUENCIA, NATUREZA, CONTAREDU, VALORLANC, CODDOCTO, HISTORICO, "
                                       "cast(DT_LANC as date) as DIA from LANCCTB order by NUMEROLANC, SEQUENCIA"));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QStringList{q.FieldByName(QStringLiteral("SEQUENCIA")).AsString(),
                             q.FieldByName(QStringLiteral("NATUREZA")).AsString(),
                             q.FieldByName(QStringLiteral("CONTAREDU")).AsString(),
                             QString::number(q.FieldByName(QStringLiteral("VALORLANC")).AsFloat()),
                             q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("HISTORICO")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("DIA")).AsDate().toString(QStringLiteral("dd/MM/yyyy"))}
                     .join(QLatin1Char('/'));
        return r.join(QLatin1Char('|'));
    }
};

TEST_F(EntProdLivros, FinalizacaoMostraOLivroConfirmaGravaEContabiliza)
{
    DigitaNota();
    // DESCBOLETA 60 lowers the accounted value to 2.100.
    Executa(QStringLiteral("update NFENTRC set DESCBOLETA = 60"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Clica("BtFinalizaNf");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.f->PageControl->isTabVisible(2));
    EXPECT_EQ(t.f->PageControl->currentIndex(), 2);
    // ICMS: 2.160 − 2.103 − 0 − 57 = 0. IPI: 2.160 − 1.140 − 57 − 0 − 963 = 0, where 963 is B's
    // 903 plus the 60 freight.
    EXPECT_EQ(Livro(), (QStringList{"2.160,00", "2.103,00", "0,00", "57,00", "0,00", "2.160,00", "1.140,00", "57,00",
                                    "0,00", "963,00", "0,00"}));
    EXPECT_EQ(Finalizado(), QStringLiteral("N"));

    // A book that does not close to zero is refused, and the window only minimises.
    t.Preenche("OutrasIcm", QStringLiteral("50,00"));
    EXPECT_EQ(t.Campo("ValorFinal")->text(), QStringLiteral("7,00"));
    t.Clica("BtConfirmaLivro");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O valor final não pode ser diferente de zero, pois, o livro "
                                                          "fiscal de entrada\rficará incoerente ! Verifique os valores.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ValorContabil"));
    EXPECT_EQ(Finalizado(), QStringLiteral("N"));
    m_msgs.registros.clear();
    // close() is refused and the form minimised while the book is pending, with a warning.
    EXPECT_FALSE(t.f->close());
    EXPECT_TRUE(t.f->isMinimized());
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos()[0].startsWith(QStringLiteral("A operação de entrada gera livros fiscais")));
    t.f->showNormal();
    t.f->activateWindow();
    m_msgs.registros.clear();

    // 57 brings the final value back to zero.
    t.Preenche("OutrasIcm", QStringLiteral("57,00"));
    t.Clica("BtConfirmaLivro");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO || '/' || cast(BASEICM as numeric(9,2)) || '/' || cast(OUTRASICM "
                                   "as numeric(9,2)) || '/' || cast(ISENTOICM as numeric(9,2)) || '/' || cast(BASEIPI as "
                                   "numeric(9,2)) || '/' || cast(OUTRASIPI as numeric(9,2)) || '/' || cast(ISENTOIPI as "
                                   "numeric(9,2)) from NFENTRC where NUMERONF = '4711'"))
                  .toString(),
              QStringLiteral("S/2103.00/57.00/0.00/1140.00/963.00/0.00"));
    EXPECT_EQ(t.f->Operacao(), QString());
    EXPECT_FALSE(t.f->PageControl->isTabVisible(2));
    // One pair under one number: credit first, the history's markers filled.
    EXPECT_EQ(Lancamentos(), QStringLiteral("0/C/2101/2100/4711/REF NF 4711 DE ATACADO SP./05/03/2025|"
                                            "1/D/1301/2100/4711/REF NF 4711 DE ATACADO SP./05/03/2025"));
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct NUMEROLANC) from LANCCTB")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LANCCTB l join NFENTRC c on c.NUMORD = l.NUMORD")).toInt(), 2);
    // The balances follow the entries through the table's triggers.
    EXPECT_GT(Valor(QStringLiteral("select count(*) from SALDOSCB where ANOMES = '202503'")).toInt(), 0);
}

// On the station's 1366x768 screen the window opens at a size that fits it;
// the items page scrolled down to "Finaliza NF", the "Livros Fiscais" tab
// then opens at its top with the book's fields and Confirma in view.
TEST_F(EntProdLivros, AbaLivrosAbreComCamposEConfirmaAVistaEm1366x768)
{
    DigitaNota();
    Executa(QStringLiteral("update NFENTRC set DESCBOLETA = 60"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The window fits in 1366 pixels of width and leaves 40 of height.
    EXPECT_LE(t.f->frameGeometry().width(), 1366);
    EXPECT_LE(t.f->height() + 40, 768);
    auto* area = t.f->findChild<QScrollArea*>(QStringLiteral("AreaRolagem"));
    ASSERT_TRUE(area);
    // A non-zero scroll before finalising shows that the tab opens back at the top.
    area->ensureWidgetVisible(t.f->BtFinalizaNf);
    ASSERT_GT(area->verticalScrollBar()->value(), 0);
    t.Clica("BtFinalizaNf");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(t.f->PageControl->currentIndex(), 2);
    QCoreApplication::processEvents();
    const QRect vista = area->viewport()->rect();
    for (const char* nome : {"ValorContabil", "ValorFinal", "ValorFinalIPI", "BtConfirmaLivro"}) {
        auto* w = t.f->findChild<QWidget*>(QString::fromLatin1(nome));
        // Each widget's rectangle in the viewport must lie fully inside it.
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(vista.contains(r)) << nome << " em " << r.y() << " de " << vista.height();
        EXPECT_TRUE(t.f->rect().contains(QRect(w->mapTo(t.f, QPoint(0, 0)), w->size()))) << nome;
    }
    // A picture of the tab is saved in the temporary folder.
    const QString imagem = QDir(QDir::tempPath()).filePath(QStringLiteral("entprod-livros-1366x768.png"));
    EXPECT_TRUE(t.f->grab().save(imagem)) << imagem.toStdString();

    // A text that is no value is refused before the book is written.
    t.Preenche("OutrasIcm", QStringLiteral("5,7e1"));
    t.Clica("BtConfirmaLivro");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Valor inválido para o campo Outras.\rDigite somente números, "
                                                          "com vírgula decimal e até 2 casas decimais.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("OutrasIcm"));
    EXPECT_EQ(Finalizado(), QStringLiteral("N"));
    m_msgs.registros.clear();
    t.Preenche("OutrasIcm", QStringLiteral("57,00"));
    t.Clica("BtConfirmaLivro");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Finalizado(), QStringLiteral("S"));
}

TEST_F(EntProdLivros, ContabilidadeRegravadaUmaVezOuNenhumaLinhaPorRecusa)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    TCabecalhoEntProd cab = EntProdBase::Cabecalho();
    cab.CodFornec = QStringLiteral("000012");
    auto integra = [&] {
        TTransacao tr(ZeZidivud.get());
        TContabilEntProd(ZeZidivud.get()).PIntegraContabil(cab);
        tr.Confirma();
    };
    // Re-finalising for another accounting company keeps one pair.
    Executa(QStringLiteral("update INTCONTABILI set CODEMPRESAINTCTB = '02'"));
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, LANCINICIO, LANCFIM) values ('02', '2025-01-01', "
                           "'2025-12-31') matching (CODEMPRESA)"));
    integra();
    integra();
    // Two integrations, one pair.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LANCCTB where CODEMPRESA = '02'")).toInt(), 2);

    // A refusal leaves no entry at all: closed period, failing formula, deferred rows.
    const struct {
        // Each case spoils one thing: a closed period, a failing formula, or rows deferred for
        // later accounting.
        const char* caso;
        const char* ajuste;
        const char* mensagem;
        int lancctb, futura;
    } casos[] = {
        {"periodo", "update FILIAIS set LANCFIM = '2025-02-28'",
         "Data de Emissão fora do período de lançamentos!\nNão será realizada a integração contábil dessa liquidação.", 0,
         0},
        {"formula", "update INTCONTABILI set FORMULA = 'NFENTRC.NAOEXISTE'", "Não irá realizar integração Contábil", 0, 0},
        {"posterior", "update INTCONTABILC set TPCONTABPOSTERIOR = '2'", "", 0, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case resets the period and the formula before its own change.
        Executa(QStringLiteral("update FILIAIS set LANCFIM = '2025-12-31'"));
        Executa(QStringLiteral("update INTCONTABILI set FORMULA = 'NFENTRC.TOTALNF - NFENTRC.DESCBOLETA'"));
        Executa(QString::fromLatin1(c.ajuste));
        m_msgs.registros.clear();
        integra();
        const QString textos = m_msgs.Textos().join(QLatin1Char('|'));
        // An empty expected text means no message at all.
        EXPECT_TRUE(*c.mensagem ? textos.startsWith(QString::fromUtf8(c.mensagem)) : textos.isEmpty())
            << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Linhas("LANCCTB"), c.lancctb);
        EXPECT_EQ(Linhas("CONTABILIZACAOFUTURA"), c.futura);
    }
    // Deleting the invoice takes its entries with it.
    {
        TTransacao tr(ZeZidivud.get());
        // Deleting the invoice through the writer removes the deferred row.
        TGravaEntProd(ZeZidivud.get()).PExcluiNota(QStringLiteral("01"), QStringLiteral("000012"), QStringLiteral("4711"));
        tr.Confirma();
    }
    EXPECT_EQ(Linhas("CONTABILIZACAOFUTURA"), 0);
}

// The split of the payables over cost centres and the payment authorisation
// come while the invoice is still open, before it is closed at once or on the
// fiscal-books tab. Leaving the split window or the print does not stop it.
TEST_F(EntProdLivros, RateioEAutorizacaoAntesDeFecharANota)
{
    Executa(QStringLiteral("update CDOPERC set GERAPAGAR = 'S' where CODOPER = '101'"));
    Executa(QStringLiteral("update PARANF set USARATEIOCXACENTROCUSTO = 'S'"));
    Executa(QStringLiteral("update PARATLM set IMPRIMEAUTORIZENTPROD = 'S'"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('030', '30 DIAS', 1)"));
    Executa(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA FISCAL') matching "
                           "(TIPODOCTO)"));
    // The print goes to a listing file named after FEntProd.
    ListagemEmArquivo(QStringLiteral("FEntProd"));
    struct Caso {
        const char* livros;
        const char* finalizado; // right after "Finaliza NF"
        bool abaLivros;
    };
    // Books '2' finalise at once. Books '1' first show the books tab and finalise on its Confirma.
    for (const Caso& c : {Caso{"2", "S", false}, Caso{"1", "N", true}}) {
        SCOPED_TRACE(c.livros);
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* tabela : {"DOCUPAG", "LANCCTB", "NFENTRI", "NFENTRC"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        Executa(QStringLiteral("update CDOPERC set GERALIVROS = :P1 where CODOPER = '101'"),
                {QString::fromLatin1(c.livros)});
        m_msgs.registros.clear();
        // An operation that writes payables needs a term (or instalments): 4711-A.
        DigitaNota("30");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Valor(QStringLiteral("select list(CODDOCTO) from DOCUPAG")).toString(), QStringLiteral("4711-A"));
        QStringList vistos;
        // Each dialog is recorded with the finalised mark at that moment, then left.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            vistos << d->objectName() + QLatin1Char(':') + Finalizado();
            if (auto* sair = d->findChild<QPushButton*>(QStringLiteral("BtVoltar")))
                sair->click();
            else
                d->reject();
        };
        m_msgs.respostas = {true};
        t.Clica("BtFinalizaNf");
        // The split first, then the print, both before the invoice is finalised.
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("frmRateio:N"), QStringLiteral("TelaImp:N")}));
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Deseja imprimir uma autorização de pagamento para essa NF?")});
        EXPECT_EQ(Finalizado(), QString::fromLatin1(c.finalizado));
        EXPECT_EQ(t.f->PageControl->isTabVisible(2), c.abaLivros);
        if (c.abaLivros) {
            t.Clica("BtConfirmaLivro");
            // Confirming the books opens no further dialog.
            EXPECT_EQ(vistos.size(), 2);
            EXPECT_EQ(Finalizado(), QStringLiteral("S"));
        }
        m_msgs.aoAbrirDialogo = nullptr;
        // The accounting pair is written either way.
        EXPECT_EQ(Linhas("LANCCTB"), 2);
    }
}

// With the sale prices confirmed on the panel (PARAFAT.ATUALIZARPV "2") an
// invoice closed at once gets its accounting, and the panel opens only when
// the operation moves stock.
TEST_F(EntProdLivros, PainelDePrecosSoQuandoMoveEstoqueEContabilidadeNoFechamento)
{
    Executa(QStringLiteral("update PARAFAT set FORMULAPV = 'MF_PRECOCUSTO * (1 + MF_LUCRO / 100)', ATUALIZARPV = '2'"));
    Executa(QStringLiteral("update CDOPERC set GERALIVROS = '2' where CODOPER = '101'"));
    struct Caso {
        const char* atualEst;
        QStringList paineis;
    };
    // ATUALEST 'S' opens PanelPV; 'N' opens none. The pair is 2.160, since DESCBOLETA is 0 here.
    for (const Caso& c : {Caso{"S", {QStringLiteral("PanelPV")}}, Caso{"N", {}}}) {
        SCOPED_TRACE(c.atualEst);
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* tabela : {"LANCCTB", "NFENTRI", "NFENTRC"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        Executa(QStringLiteral("update CDOPERC set ATUALEST = :P1 where CODOPER = '101'"),
                {QString::fromLatin1(c.atualEst)});
        m_msgs.registros.clear();
        DigitaNota();
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        QStringList paineis;
        m_msgs.aoAbrirDialogo = [&paineis](QDialog* d) {
            paineis << d->objectName();
            d->reject();
        };
        t.Clica("BtFinalizaNf");
        m_msgs.aoAbrirDialogo = nullptr;
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(paineis, c.paineis);
        EXPECT_EQ(Finalizado(), QStringLiteral("S"));
        EXPECT_EQ(Lancamentos(), QStringLiteral("0/C/2101/2160/4711/REF NF 4711 DE ATACADO SP./05/03/2025|"
                                                "1/D/1301/2160/4711/REF NF 4711 DE ATACADO SP./05/03/2025"));
    }
}

// ---------------------------------------------------------------- regional rates

TEST_F(GravaEntProdTeste, AliquotasDaRegiaoPropostasParaOStForaDaNota)
{
    Executa(QStringLiteral("update PRODUTO set LUCROSUBSTRIB = 35, ALIQICMSREG00 = 18, BASEICMSREG00 = 100, "
                           "ALIQICMSREG01 = 12, BASEICMSREG01 = 90, ALIQICMSREG02 = 0, BASEICMSREG02 = 80 where CODPROD = "
                           "'000202'"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('MG', 18) matching (ESTADO)"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('RJ', 0) matching (ESTADO)"));
    const struct {
        const char* estado;
        const char* regioes; // REGIAO01, REGIAO02
        const char* proposta; // base/rate/margin
        double interna;
    } casos[] = {
        {"MG", "SP/RJ", "100/18/35", 18},  // MG always takes region 00
        {"SP", "SP/RJ", "90/12/35", 18},   // the first region holding the state
        {"SP", "BA", "0/18/0", 18},        // no region: only the state's rate
        {"RJ", "PR/RJ", "80/0/35", 0},     // region 02 of a state at 0: its rate stays 0
        {"RJ", "RJ", "90/12/35", 12},      // a state at 0 takes the product's regional rate
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.regioes);
        const QStringList r = QString::fromLatin1(c.regioes).split(QLatin1Char('/'));
        Executa(QStringLiteral("update FILIAIS set ESTADO = :P1 where CODEMPRESA = '01'"), {QString::fromLatin1(c.estado)});
        Executa(QStringLiteral("update PARAFAT set REGIAO00 = 'MG', REGIAO01 = :P1, REGIAO02 = :P2"),
                {r.value(0), r.value(1)});
        // The proposal comes with the value at 0.
        const TValoresStForaNf v = PCarregaAliquotasRegiao(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("000202"));
        EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(v.BaseSt).arg(v.AliqSt).arg(v.LucroSt), QString::fromLatin1(c.proposta));
        EXPECT_EQ(v.ValorSt, 0);
        // The internal rate of the branch's state, or the product's regional one when the state's
        // rate is 0.
        EXPECT_EQ(FAliqInternaST(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("000202")), c.interna);
    }
}

// ---------------------------------------------------------------- payment authorisation

TEST_F(EntProdTela, FinalizacaoImprimeAAutorizacaoDePagamentoDeCadaParcela)
{
    Executa(QStringLiteral("update PARATLM set IMPRIMEAUTORIZENTPROD = 'S'"));
    Executa(QStringLiteral("update PARACAD set TOLDIFNFENTRADA = 0.02, DIFNFENTRADAPROD = 3"));
    // Two instalments of 1.080,00.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('030', '30/60', 2)"));
    Executa(QStringLiteral("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('ADM', 'ADMINISTRACAO')"));
    ListagemEmArquivo(QStringLiteral("FEntProd"));
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QString numOrd = Valor(QStringLiteral("select NUMORD from NFENTRC where NUMERONF = '4711'")).toString();
    Executa(QStringLiteral("update NFENTRC set CODPRAZO = '030' where NUMERONF = '4711'"));
    // Payables written by SQL, due 02/04 and 02/05, with centre ADM.
    for (const char* p : {"A", "B"})
        Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO, "
                               "DT_VENCIMENTO, CENTROCUSTO) values ('01', 'NF', :P1, '000012', :P2, 1080, :P3, 'ADM')"),
                {QStringLiteral("4711-") + QLatin1String(p), numOrd,
                 QDateTime(QDate(2025, *p == 'A' ? 4 : 5, 2), QTime(0, 0))});
    m_msgs.respostas = {true};
    // The print dialog is answered with Imprimir.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            tela->BtImprimir->click();
    };
    t.Clica("BtFinalizaNf");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja imprimir uma autorização de pagamento para essa NF?")});
    EXPECT_EQ(Finalizado(), QStringLiteral("S"));
    // The listing file is split into lines.
    const QStringList linhas = QString::fromLatin1(Listagem()).split(QStringLiteral("\r\n"));
    auto comeca = [&linhas](const QString& inicio) {
        QStringList r;
        // The first line carries the printer's set-up codes before its text.
        for (const QString& l : linhas)
            if (l.contains(inicio))
                r << l.mid(l.indexOf(inicio)).trimmed();
        return r;
    };
    EXPECT_EQ(comeca(QStringLiteral("FORMULARIO DE AUTORIZACAO DE PAGAMENTO")).size(), 2);
    EXPECT_EQ(comeca(QStringLiteral("(O r i g i n a l")),
              (QStringList{QStringLiteral("(O r i g i n a l - Parcela: 01/02)"),
                           QStringLiteral("(O r i g i n a l - Parcela: 02/02)")}));
    EXPECT_EQ(comeca(QStringLiteral("Fornecedor.:")).value(0), QStringLiteral("Fornecedor.: 000012 ATACADO SP"));
    EXPECT_EQ(comeca(QStringLiteral("Dt Entrada.:")).value(0),
              QStringLiteral("Dt Entrada.: 05/03/2025                                Dt. Emissao: 03/03/2025"));
    EXPECT_EQ(comeca(QStringLiteral("C.Custo...:")).value(0), QStringLiteral("C.Custo...: ADMINISTRACAO      Cta.Cxa:"));
    EXPECT_EQ(comeca(QStringLiteral("Total NF...:")).value(0),
              QStringLiteral("Total NF...:   2.160,00  Pagto.....: 030 30/60"));
    EXPECT_EQ(comeca(QStringLiteral("Vlr Parcela:")),
              (QStringList{QStringLiteral("Vlr Parcela:   1.080,00  Vencimento: 02/04/2025"),
                           QStringLiteral("Vlr Parcela:   1.080,00  Vencimento: 02/05/2025")}));
    // The first emission is counted.
    EXPECT_EQ(Valor(QStringLiteral("select VEZESEMITIDAAUTORIZ from NFENTRC where NUMERONF = '4711'")).toInt(), 1);

    // Printed again, it is the second copy; cancelled, nothing changes.
    QFile::remove(ArquivoListagem());
    EXPECT_TRUE(PImprimeAutorizacaoPagamento(nullptr, ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("000012"),
                                             QStringLiteral("4711"), false));
    EXPECT_TRUE(QString::fromLatin1(Listagem()).contains(QStringLiteral("(2a  V i a - Parcela: 01/02)")));
    m_msgs.aoAbrirDialogo = nullptr;
    // With no hook the print dialog is not answered. The call returns false, and the count stays
    // 2.
    EXPECT_FALSE(PImprimeAutorizacaoPagamento(nullptr, ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("000012"),
                                              QStringLiteral("4711"), false));
    EXPECT_EQ(Valor(QStringLiteral("select VEZESEMITIDAAUTORIZ from NFENTRC where NUMERONF = '4711'")).toInt(), 2);
}

TEST_F(EntProdLivros, LancamentosDeOutubroADezembroMovemOsSaldosDoMes)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    TCabecalhoEntProd cab = EntProdBase::Cabecalho();
    cab.CodFornec = QStringLiteral("000012");
    for (const char* dia : {"2025-10-05", "2025-12-31"}) {
        SCOPED_TRACE(dia);
        // The entry date moved to October and then December. Each month's balances must get rows.
        Executa(QStringLiteral("update NFENTRC set DT_ENTRADA = :P1 where NUMERONF = '4711'"),
                {QDateTime(QDate::fromString(QString::fromLatin1(dia), Qt::ISODate), QTime(0, 0))});
        {
            TTransacao tr(ZeZidivud.get());
            TContabilEntProd(ZeZidivud.get()).PIntegraContabil(cab);
            tr.Confirma();
        }
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Linhas("LANCCTB"), 2);
        // ANOMES is the year and month without a separator, e.g. "202510".
        EXPECT_GT(Valor(QStringLiteral("select count(*) from SALDOSCB where ANOMES = :P1"),
                        {QString::fromLatin1(dia).left(4) + QString::fromLatin1(dia).mid(5, 2)})
                      .toInt(),
                  0);
    }
    // Back out of the screen's books check: the invoice is settled by hand.
    Executa(QStringLiteral("update NFENTRC set OUTRASICM = 57 where NUMERONF = '4711'"));
}

// ---------------------------------------------------------------- sale-price panel

TEST_F(EntProdTela, PainelDePrecosPeloLucroOuPeloPrecoGravaOsMarcados)
{
    Executa(QStringLiteral("update PARAFAT set FORMULAPV = 'MF_PRECOCUSTO * (1 + MF_LUCRO / 100)', ATUALIZARPV = '2', "
                           "PRECOPORFILIAL = 'S'"));
    Executa(QStringLiteral("update PARACAD set TOLDIFNFENTRADA = 0.02, DIFNFENTRADAPROD = 3"));
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    QStringList vistos;
    // The hook works the panel's grid. The values read are the mark, the code, and the cost,
    // price, suggestion and margin columns.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("GridAtualPV"));
        ASSERT_NE(g, nullptr);
        auto linha = [g](int r) {
            QStringList l;
            for (int c : {0, 1, 4, 5, 6, 7})
                l << g->item(r, c)->text();
            return l.join(QLatin1Char('/'));
        };
        vistos << linha(0) << linha(1);
        // Types a value into a cell as the user does: click, F2, the text, Enter.
        auto digita = [g](int r, int c, const QString& texto) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
            QTest::keyClick(g, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, texto);
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits the editor's text from its event queue.
            QCoreApplication::processEvents();
        };
        // A suggestion of 13,68 gives margin 50, since 9,12 × 1,50 = 13,68.
        digita(0, 6, QStringLiteral("13,68"));
        vistos << linha(0);
        // 9,00 is below the cost and is refused. The row falls back to 9,12 with margin 0.
        digita(0, 6, QStringLiteral("9,00"));
        vistos << linha(0);
        // Margin 50 gives the suggestion 13,68 again.
        digita(0, 7, QStringLiteral("50"));
        vistos << linha(0);
        // Product B is left out of the save: its Ok goes off with the space bar.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 0)).center());
        // Space on B's first column clears its mark.
        QTest::keyClick(g, Qt::Key_Space);
        vistos << linha(1);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtGravaPreco")), Qt::LeftButton);
    };
    t.Clica("BtFinalizaNf");
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Ok/000101/9,12/10,50/11,40/25,00"),
                                   QStringLiteral("Ok/000202/17,82/0,00/17,82/0,00"),
                                   QStringLiteral("Ok/000101/9,12/10,50/13,68/50,00"),
                                   QStringLiteral("Ok/000101/9,12/10,50/9,12/0,00"),
                                   QStringLiteral("Ok/000101/9,12/10,50/13,68/50,00"),
                                   QStringLiteral("/000202/17,82/0,00/17,82/0,00")}));
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("O valor da sugestão não pode ser menor que o preço de custo do produto.")});
    EXPECT_EQ(Finalizado(), QStringLiteral("S"));
    EXPECT_NEAR(Num(QStringLiteral("select PRECO from PRODUTO where CODPROD = '000101'")), 13.68, 1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select LUCRO from PRODUTO where CODPROD = '000101'")), 50, 1e-9);
    // PRECOPORFILIAL 'S' also writes the branch's price.
    EXPECT_NEAR(Num(QStringLiteral("select PRECO from PRECOFILIAL where CODPROD = '000101' and CODEMPRESA = '01'")), 13.68,
                1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select SUGESTAO from PRODUTO where CODPROD = '000202'")), 17.82, 1e-9);
    EXPECT_EQ(Valor(QStringLiteral("select PRECO from PRODUTO where CODPROD = '000202'")).toDouble(), 0);
    // B, unmarked, got no branch price.
    EXPECT_EQ(Linhas("PRECOFILIAL"), 1);
    EXPECT_EQ(t.f->Operacao(), QString());
}

TEST_F(EntProdTela, AlteracaoDoItemDesfazERegravaNumaTransacao)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The ST row for A must survive the alteration.
    Executa(QStringLiteral("insert into NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, VALORSTFORANF) values "
                           "('01', '4711', '000012', '000101', 5)"));
    t.Clica("BtProximoItens");
    ASSERT_EQ(t.f->CodProd->text(), QStringLiteral("000101"));
    t.Clica("BtAltItens");
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("A"));
    EXPECT_FALSE(t.f->CodProd->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
    // Quantity 5 boxes.
    t.Substitui(QStringLiteral("5"));
    t.Enter();
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("C"));
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000101"));
    EXPECT_EQ(t.f->Quantidade->text(), QStringLiteral("5,000"));
    // 5 boxes × 12 = 60 units.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) || '/' || cast(QTDUNIDSAIDA as integer) from "
                                   "NFENTRI where CODPROD = '000101'"))
                  .toString(),
              QStringLiteral("5/60"));
    // One ledger row of the new quantity: 120 before the invoice and 60 now.
    EXPECT_EQ(Num(QStringLiteral("select count(*) from MVGERAL where CODPROD = '000101' and DOCUMENTO = '4711'")), 1);
    EXPECT_NEAR(Num(QStringLiteral("select QUANTIDADE from MVGERAL where CODPROD = '000101' and DOCUMENTO = '4711'")), 60,
                1e-9);
    EXPECT_NEAR(Compprod("ESTOQUE", "000101"), 180, 1e-9);
    // The ST paid outside the invoice stays with the item.
    EXPECT_NEAR(Num(QStringLiteral("select VALORSTFORANF from NFENTRIICMSST where CODPROD = '000101'")), 5, 1e-9);
    EXPECT_EQ(Linhas("NFENTRI"), 2);
}

// PARATLM.PEGAPRECOULTIMAENTRADA "S": the product typed for a new item takes
// the unit price of its last entry (without the IPI the last-entry box may
// add to it); otherwise the price is left for the user.
TEST_F(EntProdTela, PrecoDaUltimaEntradaPropostoNoItemNovo)
{
    // An earlier invoice 900 of both products, at 110,50 with 10 % IPI.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, NUMORD) values ('01', "
                           "'000012', '900', '2025-02-01', '000000000001')"));
    for (const char* prod : {"000101", "000202"})
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE, "
                               "PRECONF, ALIQIPI) values ('01', '900', '000012', :P1, '0000', 5, 110.5, 10)"),
                {QString::fromLatin1(prod)});
    Executa(QStringLiteral("update PARACAD set DADOSESTATISTICOSIPINFENT = 'S'"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"2.160,00", "57,00", "2.103,00", "310,14", "60,00"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // Off: the price is typed.
    t.Preenche(QStringLiteral("202"));
    // The last-entry box adds the IPI: 110,50 × 1,10 = 121,55. The price stays empty while the
    // parameter is off.
    EXPECT_EQ(t.f->PrecoUltEnt->text(), QStringLiteral("121,55"));
    EXPECT_EQ(t.f->PrecoNf->text(), QString());
    t.Preenche(QStringLiteral("43"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    for (const char* v : {"21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // On: the last entry's unit price comes with the product and is kept.
    Executa(QStringLiteral("update PARATLM set PEGAPRECOULTIMAENTRADA = 'S'"));
    t.Preenche(QStringLiteral("101"));
    EXPECT_EQ(t.f->PrecoNf->text(), QStringLiteral("110,50"));
    t.Preenche(QStringLiteral("10"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    // Enter keeps the proposed price.
    t.Enter();
    for (const char* v : {"6,00", "5", "12", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(PRECONF as numeric(9,2)), ' ') from (select * "
                                   "from NFENTRI where NUMERONF = '4711' order by CODPROD)"))
                  .toString(),
              QStringLiteral("000101:110.50 000202:21.00"));
}

// With no item on show (the next item not typed yet) Alteração asks for the
// product to alter: one the invoice does not hold is refused, one it holds
// is shown and altered.
TEST_F(EntProdTela, AlteracaoSemItemNaTelaPedeOProdutoAAlterar)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000303', 'CORREIA', 'P', 'UN', 'UN')"));
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(t.f->OperacaoItens(), QStringLiteral("I"));
    ASSERT_TRUE(t.f->CodProd->text().isEmpty());
    // Alteration asked with an empty product field.
    t.Clica("BtAltItens");
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("A"));
    EXPECT_TRUE(t.f->CodProd->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));

    t.Preenche(QStringLiteral("303"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto não cadastrado para este cabeçalho.")});
    EXPECT_TRUE(t.f->CodProd->text().isEmpty());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    m_msgs.registros.clear();

    t.Preenche(QStringLiteral("101"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000101"));
    EXPECT_FALSE(t.f->CodProd->isEnabled());
    EXPECT_EQ(t.f->Quantidade->text(), QStringLiteral("10,000"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
    t.Substitui(QStringLiteral("5"));
    t.Enter();
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) || '/' || cast(QTDUNIDSAIDA as integer) from "
                                   "NFENTRI where CODPROD = '000101'"))
                  .toString(),
              QStringLiteral("5/60"));
    EXPECT_EQ(Linhas("NFENTRI"), 2);
    EXPECT_NEAR(Compprod("ESTOQUE", "000101"), 180, 1e-9);
}

// An invoice whose header was just saved has no item to alter.
TEST_F(EntProdTela, AlteracaoDeNotaSemItensAvisa)
{
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"2.160,00", "57,00", "2.103,00", "310,14", "60,00"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Clica("BtAltItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existem itens cadastrados.")});
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("I"));
    EXPECT_EQ(Linhas("NFENTRI"), 0);
}

TEST_F(EntProdTela, AlteracaoDoItemRegravaOLedgerNoLugarSemRetornarOCustoAnterior)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // A sale of 40 UN of A on the entry day, after the invoice in the kardex.
    {
        // A sale of type 51 written through PGRAVA_MVGERAL.
        TStoredProcBdeDbExpress sp(ZeZidivud.get());
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        TMvGeral mv;
        mv.CodEmpresa = QStringLiteral("01");
        mv.CodProd = QStringLiteral("000101");
        mv.Dt_Movimento = QStringLiteral("05/03/2025");
        mv.TipoAgente = QStringLiteral("C");
        mv.CodigoAgente = QStringLiteral("000001");
        mv.TipoMov = QStringLiteral("51");
        mv.Documento = QStringLiteral("V1");
        mv.Quantidade = 40;
        mv.PrecoVenda = 12;
        TTransacao tr(ZeZidivud.get());
        ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
        tr.Confirma();
    }
    // The previous cost would be returned on a deletion; an alteration never returns it.
    Executa(QStringLiteral("update PARACAD set RETCUSTOANTNF = 1"));
    Executa(QStringLiteral("update PARAFAT set CALCTXLUCRO = 'S'"));
    auto sequencia = [this](const char* doc) {
        return Num(QStringLiteral("select SEQUENCIA from MVGERAL where CODPROD = '000101' and DOCUMENTO = :P1"),
                   {QString::fromLatin1(doc)});
    };
    // The sale follows the invoice in the ledger.
    ASSERT_LT(sequencia("4711"), sequencia("V1"));

    t.Clica("BtProximoItens");
    ASSERT_EQ(t.f->CodProd->text(), QStringLiteral("000101"));
    t.Clica("BtAltItens");
    // Enter passes the quantity on, to the price.
    t.Enter();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    t.Substitui(QStringLiteral("132,00"));
    t.Enter();
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // The invoice's ledger row is rewritten where it stood, before the sale:
    // (11,00 - 0,50) x 1,05 + 60 x 0,63 / 120 - 10,50 x 0,12 = 10,08.
    EXPECT_EQ(Num(QStringLiteral("select count(*) from MVGERAL where CODPROD = '000101' and DOCUMENTO = '4711'")), 1);
    EXPECT_LT(sequencia("4711"), sequencia("V1"));
    EXPECT_NEAR(CustoLedger("000101"), 10.08, 1e-9);
    EXPECT_NEAR(Compprod("PRECOCUSTO", "000101"), 10.08, 1e-9);
    // The average walks from the rewritten row on: (120 x 8,40 + 120 x 10,08) / 240,
    // carried by the sale (re-appended after it, the entry would have given 9,408).
    EXPECT_NEAR(Compprod("PRECOMEDIO", "000101"), 9.24, 1e-9);
    EXPECT_NEAR(Compprod("ESTOQUE", "000101"), 200, 1e-9);
    // No cost return: the margin stays and slot 1 of the statistics is this invoice's, overwritten.
    EXPECT_NEAR(Num(QStringLiteral("select LUCRO from PRODUTO where CODPROD = '000101'")), 25, 1e-9);
    EXPECT_EQ(Valor(QStringLiteral("select trim(NOTA_ULT_ENT1) || '/' || cast(PR_ULT_ENT1 as integer) || '/' || "
                                   "trim(NOTA_ULT_ENT2) from PRODUTO where CODPROD = '000101'"))
                  .toString(),
              QStringLiteral("4711/132/900"));
    // 132 / 12 = 11 a unit.
    EXPECT_NEAR(Num(QStringLiteral("select PRECOUNIDSAIDA from NFENTRI where CODPROD = '000101'")), 11, 1e-9);
}

TEST_F(GravaEntProdTeste, AlteracaoDoItemTiraDoLedgerAGradeQueEleNaoTemMais)
{
    TCabecalhoEntProd cab = Cabecalho();
    // B written as two grades, with 20 and 23 units.
    TItemEntProd g1 = ItemB(), g2 = ItemB();
    g1.CodGrade = QStringLiteral("0001");
    g1.Quantidade = 20;
    g2.CodGrade = QStringLiteral("0002");
    g2.Quantidade = 23;
    {
        TTransacao tr(ZeZidivud.get());
        TGravaEntProd g(ZeZidivud.get());
        g.PGravaCabecalho(cab, true);
        g.FGravaItem(cab, g1);
        g.FGravaItem(cab, g2);
        tr.Confirma();
    }
    const double seq1 = Num(QStringLiteral("select SEQUENCIA from MVGERAL where CODPROD = '000202' and CODGRADE = '0001'"));
    // Altered to grade 0001 alone, with another quantity.
    g1.Quantidade = 30;
    {
        TTransacao tr(ZeZidivud.get());
        TGravaEntProd g(ZeZidivud.get());
        // Altered with grade 0001 only.
        g.PAlteraItem(cab, {g1});
        tr.Confirma();
    }
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || ':' || cast(QUANTIDADE as integer)) from MVGERAL where "
                                   "CODPROD = '000202'"))
                  .toString(),
              QStringLiteral("0001:30"));
    // The remaining grade keeps its ledger sequence.
    EXPECT_EQ(Num(QStringLiteral("select SEQUENCIA from MVGERAL where CODPROD = '000202' and CODGRADE = '0001'")), seq1);
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE) from NFENTRI where CODPROD = '000202'")).toString(),
              QStringLiteral("0001"));
    // Grade 0002's 23 units are gone.
    EXPECT_NEAR(Num(QStringLiteral("select coalesce(sum(ESTOQUE), 0) from COMPPROD where CODPROD = '000202'")), 30, 1e-9);
}

TEST_F(EntProdTela, BaseDoIcmsPropostaAoEntrarNaInclusaoDeItemComAliquota)
{
    Abre();
    // Focus events reach the fields only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"2.160,00", "57,00", "2.103,00", "310,14", "60,00"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // With an ICMS rate, entering the base proposes 100; what is typed replaces it.
    t.Preenche(QStringLiteral("101"));
    for (const char* v : {"10", "120,00", "6,00", "5", "12"})
        t.Preenche(QString::fromLatin1(v));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("BaseIcm"));
    EXPECT_EQ(t.f->BaseIcm->text(), QStringLiteral("100,00"));
    t.Preenche(QStringLiteral("80"));
    for (const char* v : {"2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(Num(QStringLiteral("select BASEICM from NFENTRI where CODPROD = '000101'")), 80, 1e-9);
    // Without an ICMS rate the base is left as it is.
    t.Preenche(QStringLiteral("202"));
    for (const char* v : {"43", "21,00", "0", "0", "0"})
        t.Preenche(QString::fromLatin1(v));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("BaseIcm"));
    // B has no ICMS rate here, so the base stays empty.
    EXPECT_EQ(t.f->BaseIcm->text(), QString());
    // In an alteration the stored base stays when the field is entered.
    t.Tecla(Qt::Key_Escape);
    t.Clica("BtCancelarItens");
    m_msgs.registros.clear();
    t.Clica("BtProximoItens");
    ASSERT_EQ(t.f->CodProd->text(), QStringLiteral("000101"));
    t.Clica("BtAltItens");
    t.f->BaseIcm->setFocus();
    // The stored 80 is shown, not 100.
    EXPECT_EQ(Num(QStringLiteral("select BASEICM from NFENTRI where CODPROD = '000101'")), 80);
    EXPECT_EQ(t.f->BaseIcm->text(), QStringLiteral("80,00"));
}

TEST_F(EntProdTela, HoraEmissaoAbertaSoNaNotaImportadaDaVersao200)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Clica("BtVoltarItens");
    // A typed invoice keeps the time closed.
    EXPECT_FALSE(t.f->HoraEntr->isEnabled());
    // 4711 is turned into an import of layout v200; 4712 is imported from v110.
    Executa(QStringLiteral("update NFENTRC set NFEIMP = 1, VERSAOIMP = 'v200', HORAENTR = '14:35' where NUMERONF = '4711'"));
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, TOTALNF, NFEIMP, VERSAOIMP, "
                           "HORAENTR) values ('01', '000012', '4712', '101', 5, 1, 'v110', '09:00')"));
    auto consulta = [this](const char* numero) {
        t.Clica("BtCons");
        t.Preenche(QString::fromLatin1(numero));
        t.Preenche(QStringLiteral("12"));
    };
    // Typed (not imported) or imported from layout 1.10: closed.
    consulta("4712");
    EXPECT_EQ(t.f->StatusBar->text(), QStringLiteral("Consulta"));
    EXPECT_EQ(t.f->HoraEntr->text().left(5), QStringLiteral("09:00"));
    EXPECT_FALSE(t.f->HoraEntr->isEnabled());
    t.Clica("BtCancelar");
    // Layout 2.00: open in the consultation and in its alteration, where a typed time is saved (hh:mm).
    consulta("4711");
    EXPECT_EQ(t.f->HoraEntr->text().left(5), QStringLiteral("14:35"));
    EXPECT_TRUE(t.f->HoraEntr->isEnabled());
    t.Tecla(Qt::Key_F3);
    ASSERT_EQ(t.f->Operacao(), QStringLiteral("A"));
    EXPECT_TRUE(t.f->HoraEntr->isEnabled());
    // Typed as six digits, stored as hh:mm.
    t.Preenche("HoraEntr", QStringLiteral("151000"));
    t.Clica("BtOk");
    ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Valor(QStringLiteral("select HORAENTR from NFENTRC where NUMERONF = '4711'")).toString(),
              QStringLiteral("15:10"));
    // Idle and a new invoice: closed.
    t.Clica("BtVoltarItens");
    EXPECT_FALSE(t.f->HoraEntr->isEnabled());
    t.Tecla(Qt::Key_F2);
    EXPECT_FALSE(t.f->HoraEntr->isEnabled());
}

TEST_F(EntProdLivros, ParDoFreteFobSoNaNotaDonaDoConhecimento)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Only the freight pair remains to be written.
    Executa(QStringLiteral("delete from INTCONTABILI"));
    // The carrier's supplier holds the credit account 2190, and PARACTB gives the debit 1190.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CTCTBRED) values ('000900', 'TRANSPORTES', 2190)"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CODEMFORNECE, CGCCPF, PESSOA_FJ, "
                           "INSCEST, ESTADO) values ('0007', 'TRANSPORTES', '000900', '44555666000181', 'J', 'ISENTO', "
                           "'SP')"));
    if (Valor(QStringLiteral("select count(*) from PARACTB")).toInt() == 0)
        Executa(QStringLiteral("insert into PARACTB (CONTASPORFILIAL) values ('N')"));
    Executa(QStringLiteral("update PARACTB set CONTADEBITOFRETE = 1190"));
    // FOB freight of 100 on bill 998. OUTRASICM 57 closes the books.
    Executa(QStringLiteral("update NFENTRC set CIFFOB = 'F', CODTRANSPT = '0007', NUMEROCONHEC = '998', FRETECONHEC = "
                           "100, OUTRASICM = 57"));
    TCabecalhoEntProd cab = EntProdBase::Cabecalho();
    cab.CodFornec = QStringLiteral("000012");
    auto integra = [&](const QString& numero) {
        cab.NumeroNf = numero;
        TTransacao tr(ZeZidivud.get());
        TContabilEntProd(ZeZidivud.get()).PIntegraContabil(cab);
        tr.Confirma();
    };
    integra(QStringLiteral("4711"));
    // The freight pair for 4711, with the bill number in the history.
    EXPECT_EQ(Lancamentos(), QStringLiteral("0/C/2190/100/4711/Ref. Conhecimento 998/05/03/2025|"
                                            "1/D/1190/100/4711/Ref. Conhecimento 998/05/03/2025"));
    // A second invoice of the same bill writes no freight pair; re-integrating
    // the first keeps exactly one.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, DT_ENTRADA, NUMORD, CIFFOB, "
                           "CODTRANSPT, NUMEROCONHEC, FRETECONHEC, TOTALNF, BASEICM, OUTRASICM) values ('01', '000012', "
                           "'4712', '101', '2025-03-05', '000000004712', 'F', '0007', '998', 100, 10, 10, 0)"));
    integra(QStringLiteral("4712"));
    integra(QStringLiteral("4711"));
    EXPECT_EQ(Linhas("LANCCTB"), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LANCCTB where NUMORD = '000000004712'")).toInt(), 0);
}

TEST_F(EntProdLivros, ExclusaoDaDonaDoConhecimentoPassaParDoFreteAProxima)
{
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    Executa(QStringLiteral("delete from INTCONTABILI"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CTCTBRED) values ('000900', 'TRANSPORTES', 2190)"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CODEMFORNECE, CGCCPF, PESSOA_FJ, "
                           "INSCEST, ESTADO) values ('0007', 'TRANSPORTES', '000900', '44555666000181', 'J', 'ISENTO', "
                           "'SP')"));
    if (Valor(QStringLiteral("select count(*) from PARACTB")).toInt() == 0)
        Executa(QStringLiteral("insert into PARACTB (CONTASPORFILIAL) values ('N')"));
    Executa(QStringLiteral("update PARACTB set CONTADEBITOFRETE = 1190"));
    // 4711 is finalised and owns bill 998.
    Executa(QStringLiteral("update NFENTRC set CIFFOB = 'F', CODTRANSPT = '0007', NUMEROCONHEC = '998', FRETECONHEC = "
                           "100, OUTRASICM = 57, FINALIZADO = 'S'"));
    TCabecalhoEntProd cab = EntProdBase::Cabecalho();
    cab.CodFornec = QStringLiteral("000012");
    {
        TTransacao tr(ZeZidivud.get());
        TContabilEntProd(ZeZidivud.get()).PIntegraContabil(cab);
        tr.Confirma();
    }
    ASSERT_EQ(Linhas("LANCCTB"), 2);
    // Two more invoices of the bill: 4712 finalised and 4713 still open.
    struct Nota {
        const char* numero;
        const char* numOrd;
        const char* finalizado;
    };
    // 4712 finalised and 4713 still open, both on bill 998.
    for (const Nota& n : {Nota{"4712", "000000004712", "S"}, Nota{"4713", "000000004713", "N"}})
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, DT_ENTRADA, NUMORD, "
                               "CIFFOB, CODTRANSPT, NUMEROCONHEC, FRETECONHEC, TOTALNF, BASEICM, OUTRASICM, FINALIZADO) "
                               "values ('01', '000012', :P1, '101', '2025-03-06', :P2, 'F', '0007', '998', 100, 10, 10, "
                               "0, :P3)"),
                {QString::fromLatin1(n.numero), QString::fromLatin1(n.numOrd), QString::fromLatin1(n.finalizado)});

    // The user deletes 4711: its entries go and 4712, already finalised, takes the freight pair.
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    t.Clica("BtExc");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = '4711'")).toInt(), 0);
    // The pair now bears 4712's document and date, 06/03.
    EXPECT_EQ(Lancamentos(), QStringLiteral("0/C/2190/100/4712/Ref. Conhecimento 998/06/03/2025|"
                                            "1/D/1190/100/4712/Ref. Conhecimento 998/06/03/2025"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LANCCTB where NUMORD = '000000004712'")).toInt(), 2);

    // Re-integrating the new owner keeps one pair; deleting it hands nothing
    // to 4713, which is not finalised and writes its pair when it is.
    cab.NumeroNf = QStringLiteral("4712");
    {
        TTransacao tr(ZeZidivud.get());
        TContabilEntProd(ZeZidivud.get()).PIntegraContabil(cab);
        tr.Confirma();
    }
    EXPECT_EQ(Linhas("LANCCTB"), 2);
    {
        TTransacao tr(ZeZidivud.get());
        TGravaEntProd(ZeZidivud.get()).PExcluiNota(QStringLiteral("01"), QStringLiteral("000012"), QStringLiteral("4712"));
        tr.Confirma();
    }
    // No finalised invoice is left for the pair.
    EXPECT_EQ(Linhas("LANCCTB"), 0);
    cab.NumeroNf = QStringLiteral("4713");
    {
        TTransacao tr(ZeZidivud.get());
        TContabilEntProd(ZeZidivud.get()).PIntegraContabil(cab);
        tr.Confirma();
    }
    // 4713, once integrated, writes its own pair.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LANCCTB where NUMORD = '000000004713' and CODDOCTO = '4713'"))
                  .toInt(),
              2);
}

// ---------------------------------------------------------------- product lookup

TEST_F(EntProdTela, ReferenciaDeVariosProdutosAbreAGradeParaEscolher)
{
    // Reference as the first key, code as the second. GRIDREFREP 'S' shows a grid when the
    // reference has several products.
    Executa(QStringLiteral("update PARAPESQ set CHAVE1 = 'Referência', CHAVE2 = 'Código Produto', CHAVE3 = '', "
                           "GRIDREFREP = 'S'"));
    // The free fields "Linha" for suppliers and "Cor" for products become grid columns.
    Executa(QStringLiteral("update PARACAD set CAMPOLIVREFORN1 = 'Linha', CAMPOLIVREPROD1 = 'Cor'"));
    Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00001', 'FREIOS BR')"));
    Executa(QStringLiteral("update FORNECE set CAMPOLIVRE1 = 'PESADA' where CODFORNEC = '000012'"));
    struct Produto {
        const char* cod;
        const char* descricao;
        const char* ativo;
        const char* bloqueado;
    };
    // Four products share PAST-1; 303 is inactive and 304 blocked.
    for (const Produto& p : {Produto{"000301", "PASTILHA DIANT", "S", "N"}, Produto{"000302", "PASTILHA TRAS", "S", "N"},
                             Produto{"000303", "PASTILHA VELHA", "N", "N"}, Produto{"000304", "PASTILHA RECALL", "S", "S"}})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, REFERENCIA, "
                               "REFFABRICANTE, PRECO, CAMPOLIVRE1, CODFABRIC, PRINCIPALFORNEC, CODLOCAL, ATIVO, "
                               "PRODBLOQUEADO) values (:P1, :P2, 'P', 'UN', 'UN', 'PAST-1', 'FB-9', 1234.5, 'PRETA', "
                               "'00001', '000012', 'A1', :P3, :P4)"),
                {QString::fromLatin1(p.cod), QString::fromLatin1(p.descricao), QString::fromLatin1(p.ativo),
                 QString::fromLatin1(p.bloqueado)});
    // 302 has stock 7 in branch 01.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', '000302', "
                           "'0000', 7)"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"100,00", "0", "100,00", "18,00", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    auto* grade = t.f->findChild<QTableWidget*>(QStringLiteral("GridProdRef"));
    ASSERT_NE(grade, nullptr);
    EXPECT_FALSE(grade->isVisible());
    // The reference typed in lower case finds PAST-1.
    t.Preenche(QStringLiteral("past-1"));
    // The active, unblocked products of the reference, nothing filled yet.
    ASSERT_TRUE(grade->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridProdRef"));
    EXPECT_TRUE(t.f->DescProd->text().isEmpty());
    QStringList titulos, linhas;
    for (int c = 0; c < grade->columnCount(); ++c)
        titulos << grade->horizontalHeaderItem(c)->text();
    for (int r = 0; r < grade->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < grade->columnCount(); ++c)
            l << grade->item(r, c)->text();
        linhas << l.join(QLatin1Char('/'));
    }
    EXPECT_EQ(titulos.join(QLatin1Char('/')), QStringLiteral("Referência/Linha/Descrição/Unid. Saída/Preço/Cor/Fabricante/"
                                                             "Ref. Fabric./Cód. Prod./Estoque/Cód. Local"));
    // Only 301 and 302 are listed, with the free fields, manufacturer, price and stock.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("PAST-1/PESADA/PASTILHA DIANT/UN/1.234,50/PRETA/FREIOS BR/FB-9/000301/0/A1"),
                                   QStringLiteral("PAST-1/PESADA/PASTILHA TRAS/UN/1.234,50/PRETA/FREIOS BR/FB-9/000302/7/A1")}));
    // Escape gives the product field back empty.
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(grade->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    EXPECT_TRUE(t.f->CodProd->text().isEmpty());
    // The second row chosen with Enter fills the item and moves to the quantity.
    t.Preenche(QStringLiteral("PAST-1"));
    ASSERT_TRUE(grade->isVisible());
    t.Tecla(Qt::Key_Down);
    t.Enter();
    EXPECT_FALSE(grade->isVisible());
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000302"));
    EXPECT_EQ(t.f->DescProd->text(), QStringLiteral("PASTILHA TRAS"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
    for (const char* v : {"2", "50,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD) from NFENTRI")).toString(), QStringLiteral("000302"));

    // Without the grid the first product of the reference is taken.
    Executa(QStringLiteral("update PARAPESQ set GRIDREFREP = 'N'"));
    t.Clica("BtIncItens");
    t.Preenche(QStringLiteral("PAST-1"));
    EXPECT_FALSE(grade->isVisible());
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000301"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(EntProdTela, ProdutoRecusadoPelaPesquisaPelasChaves)
{
    // Code as the first key, manufacturer reference as the second.
    Executa(QStringLiteral("update PARAPESQ set CHAVE1 = 'Código Produto', CHAVE2 = 'Referência Fabricante', CHAVE3 = "
                           "''"));
    struct Produto {
        const char* cod;
        const char* ativo;
        const char* bloqueado;
    };
    // 401 is inactive, 402 blocked, and P00403 inactive with a code starting with "P".
    for (const Produto& p : {Produto{"000401", "N", "N"}, Produto{"000402", "S", "S"}, Produto{"P00403", "N", "N"}})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                               "REFFABRICANTE, ATIVO, PRODBLOQUEADO) values (:P1, 'PECA', 'P', 'UN', 'UN', :P2, :P3, :P4)"),
                {QString::fromLatin1(p.cod), QStringLiteral("FAB-") + QString::fromLatin1(p.cod), QString::fromLatin1(p.ativo),
                 QString::fromLatin1(p.bloqueado)});
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000500', 'KIT', 'P', 'UN', 'UN')"));
    // 500 is a kit.
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD) values ('000500', '000202')"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"100,00", "0", "100,00", "18,00", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    struct Caso {
        const char* digitado;
        const char* mensagem;
        const char* codigo; // the product field afterwards
    };
    const Caso casos[] = {
        {"401", "Produto desativado.", ""},
        {"FAB-000402", "Produto bloqueado para movimentação.", ""},
        {"1234567", "Código não cadastrado.", ""},
        {"500", "Este produto é um kit, não é possível fazer a entrada do mesmo.", ""},
        // A product whose code begins with "P" is taken even when inactive.
        {"P00403", "", "P00403"},
        // Found by the manufacturer reference: the product's code.
        {"fab-000401", "Produto desativado.", ""},
        {"202", "", "000202"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        m_msgs.registros.clear();
        t.f->CodProd->setFocus();
        t.Substitui(QString::fromLatin1(c.digitado));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t.f->CodProd->text(), QString::fromLatin1(c.codigo));
        if (!*c.codigo)
            EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    }
}

TEST_F(GravaEntProdTeste, EstatisticaDeslocaUmaVezPorNotaESobrescreveAMesmaNota)
{
    TGravaEntProd g(ZeZidivud.get());
    TCabecalhoEntProd cab = Cabecalho();
    auto estatistica = [this] {
        return Valor(QStringLiteral("select NOTA_ULT_ENT1 || '|' || cast(QUANT_ULT_ENT1 as integer) || '|' || "
                                    "coalesce(NOTA_ULT_ENT2, '-') || '|' || coalesce(NOTA_ULT_ENT3, '-') from PRODUTO "
                                    "where CODPROD = '000101'"))
            .toString();
    };
    {
        TTransacao t(ZeZidivud.get());
        g.PGravaCabecalho(cab, true);
        g.FGravaItem(cab, ItemA());
        t.Confirma();
    }
    // Slot 1 is 4711 with 10, slot 2 the old 900, slot 3 empty.
    EXPECT_EQ(estatistica(), QStringLiteral("4711|10|900|-"));
    // The item written again on the same invoice (an alteration, another
    // grade) overwrites slot 1 and pushes nothing out.
    TItemEntProd a = ItemA();
    a.Quantidade = 4;
    {
        TTransacao t(ZeZidivud.get());
        // Deleted without returning the cost, then written again with 4 boxes.
        g.PExcluiItem(cab, a.CodProd, false);
        g.FGravaItem(cab, a);
        t.Confirma();
    }
    EXPECT_EQ(estatistica(), QStringLiteral("4711|4|900|-"));
    // Another invoice shifts once.
    TCabecalhoEntProd outra = Cabecalho();
    outra.NumeroNf = QStringLiteral("4800");
    {
        TTransacao t(ZeZidivud.get());
        g.PGravaCabecalho(outra, true);
        g.FGravaItem(outra, ItemA());
        t.Confirma();
    }
    // 4800 pushes 4711 to slot 2 and 900 to slot 3.
    EXPECT_EQ(estatistica(), QStringLiteral("4800|10|4711|900"));
}

TEST_F(EntProdTela, ProdutoQueBaixaOutroAvisaETomaASituacaoTributaria)
{
    // B lowers stock in A with factor 12, and has tax code 020.
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000101', FATORCONVBAIXA = 12, MULTDIVBAIXA = 'M', "
                           "CODTRIBUT00 = '020' where CODPROD = '000202'"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"903,00", "0", "903,00", "162,54", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Preenche(QStringLiteral("202"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O produto informado baixa estoque no produto 000101 com fator "
                                                          "de conversão 12 M.\rEsta movimentação não será feita para o "
                                                          "produto a baixar e sim para o produto informado.")});
    // The item takes the product's tax code.
    EXPECT_EQ(t.f->CT->text(), QStringLiteral("020"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
    // The save looks the product up again without telling it twice.
    m_msgs.registros.clear();
    for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    // The tax code field is left with Enter.
    t.f->CT->setFocus();
    t.Enter();
    OkDoItemEIncluiOutro(t);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODTRIBUT from NFENTRI where CODPROD = '000202'")).toString(), QStringLiteral("020"));
}

TEST_F(EntProdTela, SegundoCodigoPelaChaveEServicoSemImpostos)
{
    // A service product with its two references.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, REFERENCIA, "
                           "REFFABRICANTE) values ('000601', 'MAO DE OBRA', 'S', 'UN', 'UN', 'R-601', 'F-601')"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"100,00", "0", "100,00", "18,00", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    struct Caso {
        const char* chave1;
        const char* chave2;
        const char* digitado;
        const char* segundo;
    };
    // When the first key is the product code, the second field shows the second key's column.
    // Under another first key it shows that first key's column.
    const Caso casos[] = {
        {"Código Produto", "Referência", "601", "R-601"},
        {"Código Produto", "Referência Fabricante", "601", "F-601"},
        {"Referência", "Código Produto", "r-601", "R-601"},
        {"Referência Fabricante", "Referência", "F-601", "F-601"},
        // Found by its code under another first key: that key's column.
        {"Referência", "Código Produto", "601", "R-601"},
        {"Referência Fabricante", "Código Produto", "601", "F-601"},
    };
    // The item tab uses a form layout, whose rows are hidden for a service.
    auto* f = qobject_cast<QFormLayout*>(t.f->TabItens->layout());
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave1) + " " + c.digitado);
        Executa(QStringLiteral("update PARAPESQ set CHAVE1 = :P1, CHAVE2 = :P2, CHAVE3 = ''"),
                {QString::fromUtf8(c.chave1), QString::fromUtf8(c.chave2)});
        t.f->CodProd->setFocus();
        t.Substitui(QString::fromLatin1(c.digitado));
        t.Enter();
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000601"));
        EXPECT_EQ(t.f->SegundoCod->text(), QString::fromLatin1(c.segundo));
        // A service: no IPI or ICMS fields, their values zero.
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
        for (QLineEdit* e : {t.f->AliqIpi, t.f->AliqIcm, t.f->BaseIcm}) {
            EXPECT_FALSE(f->isRowVisible(e)) << e->objectName().toStdString();
            EXPECT_EQ(e->text(), QStringLiteral("0,00"));
        }
    }
    // Emptying the product gives the fields back.
    t.f->CodProd->setFocus();
    t.f->CodProd->selectAll();
    QTest::keyClick(t.f->CodProd, Qt::Key_Backspace);
    EXPECT_TRUE(t.f->SegundoCod->text().isEmpty());
    EXPECT_TRUE(t.f->DescProd->text().isEmpty());
    for (QLineEdit* e : {t.f->AliqIpi, t.f->AliqIcm, t.f->BaseIcm})
        EXPECT_TRUE(f->isRowVisible(e)) << e->objectName().toStdString();
}

// ---------------------------------------------------------------- manager's release

TEST_F(EntProdTela, ExclusaoPedeASenhaAlcadaDeUmGerente)
{
    // Sales forms registered so the manager password dialog can open. Restaura unregisters them at
    // scope exit.
    FormRegistry registro;
    registerSalesPosForms(registro);
    DefineRegistroTelas(&registro);
    struct Restaura {
        ~Restaura() { DefineRegistroTelas(nullptr); }
    } restaura;
    // Both users share password S1; only CHEFE is a manager.
    for (const char* u : {"CAIXA", "CHEFE"})
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE) values (:P1, :P2, :P3)"),
                {QString::fromLatin1(u), FGeraHashSenha(QStringLiteral("S1"), kIteracoesSenhaMin),
                 QString::fromLatin1(u) == QLatin1String("CHEFE") ? QStringLiteral("S") : QStringLiteral("N")});
    DigitaNota();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // From here on, deleting an invoice asks for a manager's password.
    Executa(QStringLiteral("update PARAFAT set SOLICITASENHAALTERANF = 'S'"));
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    QString usuario;
    QStringList dialogos;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        dialogos << d->windowTitle();
        auto* edUsuario = d->findChild<QLineEdit*>(QStringLiteral("EdUsuario"));
        auto* edSenha = d->findChild<QLineEdit*>(QStringLiteral("EdSenha"));
        ASSERT_TRUE(edUsuario && edSenha);
        QTest::keyClicks(edUsuario, usuario);
        QTest::keyClicks(edSenha, QStringLiteral("S1"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    // A user who is not a manager releases nothing: the invoice stays.
    usuario = QStringLiteral("CAIXA");
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    // The "Senha Alçada" dialog.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("Senha Alçada")});
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Confirma exclusão desta NF?"),
                                            QStringLiteral("O usuário não é um gerente!")}));
    EXPECT_EQ(Linhas("NFENTRC"), 1);
    EXPECT_EQ(Linhas("NFENTRI"), 2);
    // A manager's release lets the deletion go on.
    usuario = QStringLiteral("CHEFE");
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(dialogos.size(), 2);
    EXPECT_EQ(Linhas("NFENTRC"), 0);
    EXPECT_EQ(Linhas("NFENTRI"), 0);
}

// ---------------------------------------------------------------- item value fields

TEST_F(EntProdTela, CamposDoItemRecusadosAoSairComEnterENaGravacao)
{
    // Tax code 000 is registered.
    Executa(QStringLiteral("update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA') matching (CODTRIBUT)"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"903,00", "0", "903,00", "162,54", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Preenche(QStringLiteral("202"));
    t.Preenche(QStringLiteral("43"));
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mensagem;
        const char* fica; // the field afterwards
    };
    // A price of 0 or a negative price is refused but keeps its text; other refused values empty
    // the field. CT "0" is padded to 000.
    const Caso casos[] = {
        {"PrecoNf", "0", "Valor unitário não pode ser negativo ou zero.", "0"},
        {"PrecoNf", "-5", "Valor unitário não pode ser negativo ou zero.", "-5"},
        {"PrecoNf", "21,00", "", "21,00"},
        {"DescVlr", "-1", "Valor inválido. Não é permitido valor negativo para o campo Desc. Valor Unitário.", ""},
        {"DescVlr", "21,00", "Desconto deve ser menor que o valor unitário.", ""},
        {"DescVlr", "0", "", "0"},
        {"AliqIpi", "100,01", "Aliq. Ipi não pode ser maior que 100.", ""},
        {"AliqIpi", "0", "", "0"},
        {"AliqIcm", "101", "Aliq. Icm não pode ser maior que 100.", ""},
        {"AliqIcm", "18", "", "18"},
        {"BaseIcm", "-100", "Valor inválido. Não é permitido valor negativo para o campo Base ICMS.", ""},
        {"BaseIcm", "100", "", "100"},
        {"TipoFisc", "4", "Código não cadastrado.", ""},
        {"TipoFisc", "2", "", "2"},
        {"CT", "", "Código tributário não pode ficar em branco.", ""},
        {"CT", "99", "Código tributário não cadastrado.", ""},
        {"CT", "0", "", "000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        m_msgs.registros.clear();
        QLineEdit* e = t.Campo(c.campo);
        e->setFocus();
        t.Substitui(QString::fromLatin1(c.digitado));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.fica));
        if (*c.mensagem)
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // The save checks the fields again: a rate typed and left with the mouse is refused there.
    t.f->AliqIcm->setFocus();
    t.Substitui(QStringLiteral("150"));
    m_msgs.registros.clear();
    OkDoItemEIncluiOutro(t);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Aliq. Icm não pode ser maior que 100.")});
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    t.Substitui(QStringLiteral("18"));
    m_msgs.registros.clear();
    OkDoItemEIncluiOutro(t);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODTRIBUT || '/' || TIPOFISC || '/' || cast(ALIQICM as integer) from NFENTRI"))
                  .toString(),
              QStringLiteral("000/2/18"));
}

TEST_F(EntProdTela, PercentualDeDescontoSegueODescontoUnitarioENaoChegaA100)
{
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"903,00", "0", "903,00", "162,54", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    for (const char* v : {"202", "43", "21,00", "2,10"})
        t.Preenche(QString::fromLatin1(v));
    // Enter goes on from the discount to the IPI rate; the percentage shows it.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("AliqIpi"));
    // 2,10 of 21,00 is 10 %.
    EXPECT_EQ(t.f->PercDesc->text(), QStringLiteral("10,00"));
    // Typed with the mouse, the percentage gives the unit discount.
    t.Preenche("PercDesc", QStringLiteral("20"));
    EXPECT_EQ(t.f->DescVlr->text(), QStringLiteral("4,20"));
    EXPECT_EQ(t.f->PrecoTotal->text(), QStringLiteral("722,40"));
    // 100 % goes back to 0; the discount keeps what "10" gave on the way.
    t.Preenche("PercDesc", QStringLiteral("100"));
    EXPECT_EQ(t.f->PercDesc->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.f->DescVlr->text(), QStringLiteral("2,10"));
    t.f->AliqIpi->setFocus();
    for (const char* v : {"0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(Num(QStringLiteral("select DESCVLR from NFENTRI where CODPROD = '000202'")), 2.10, 1e-9);
    EXPECT_TRUE(t.f->PercDesc->text().isEmpty());
}

TEST_F(EntProdTela, AcrescimoDeCustoSoComAFormulaQueOUsaEForaDaOperacaoQueGravaCusto)
{
    // A cost formula that uses the increase.
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF + MF_ACRESCIMOCUSTO'"));
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"903,00", "0", "903,00", "162,54", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Enter reaches the increase between the ICMS base and the fiscal type.
    for (const char* v : {"202", "43", "21,00", "0", "0", "18", "100", "1,50", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(Num(QStringLiteral("select ACRESCIMOCUSTO from NFENTRI where CODPROD = '000202'")), 1.5, 1e-9);
    // 21 + 1,50 = 22,50.
    EXPECT_NEAR(CustoLedger("000202"), 22.5, 1e-9);
    // Under an operation that keeps the product's cost it is closed.
    Executa(QStringLiteral("update PARAFAT set GRAVACUSTO = '101'"));
    t.Preenche(QStringLiteral("101"));
    EXPECT_FALSE(t.f->AcrescimoCusto->isEnabled());
    // And so it is when the formula does not use it.
    Executa(QStringLiteral("update PARAFAT set GRAVACUSTO = '', FORMULAPC = 'MF_PRECONF'"));
    t.f->CodProd->setFocus();
    t.Substitui(QStringLiteral("101"));
    t.Enter();
    EXPECT_FALSE(t.f->AcrescimoCusto->isEnabled());
}

TEST_F(EntProdTela, ValorDoIpiDaAAliquotaTipoFiscalPelaListaETotalDoItem)
{
    Abre();
    Cabecalho();
    t.f->TotalNf->setFocus();
    for (const char* v : {"903,00", "0", "903,00", "162,54", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    for (const char* v : {"202", "43", "21,00", "2,10"})
        t.Preenche(QString::fromLatin1(v));
    // The item's total follows what is typed and is never typed itself.
    EXPECT_EQ(t.f->TotalItem->text(), QStringLiteral("812,70"));
    EXPECT_FALSE(t.f->TotalItem->isEnabled());
    // The IPI value typed and left with Enter gives the rate over the IPI base.
    const struct {
        // With 'S' the base is 812,70, so 81,27 is 10 %. With 'N' the base is 43 × 21 = 903,00, so
        // 81,27 is 9 %. 900 above the item's total and a negative value are refused.
        const char* considera;
        const char* valor;
        const char* mensagem;
        const char* aliquota;
        const char* fica;
    } casos[] = {
        {"S", "81,27", "", "10,000000", "81,27"},
        {"N", "81,27", "", "9,000000", "81,27"},
        {"N", "900,00", "Valor do IPI não pode ser maior que o total do item.", "9,000000", "0,00"},
        {"N", "-1", "Valor inválido. Não é permitido valor negativo para o campo Valor IPI.", "9,000000", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        Executa(QStringLiteral("update PARANF set CONSIDERADESCONTOIPI = :P1"), {QString::fromLatin1(c.considera)});
        m_msgs.registros.clear();
        t.Preenche("ValorIpi", QString::fromLatin1(c.valor));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t.f->AliqIpi->text(), QString::fromLatin1(c.aliquota));
        EXPECT_EQ(t.f->ValorIpi->text(), QString::fromLatin1(c.fica));
    }
    m_msgs.registros.clear();
    t.f->AliqIpi->setFocus();
    t.Substitui(QStringLiteral("9"));
    t.Enter();
    for (const char* v : {"18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    // The list shows the fiscal type's text, and choosing a text gives its code.
    QComboBox* lista = t.Lista("MostraTipoFisc");
    // Fiscal type 2 shows its text.
    EXPECT_EQ(lista->currentText(), QStringLiteral("ICMS NÃO INCIDE SOBRE IPI"));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(t.f->TipoFisc->text(), QStringLiteral("3"));
    EXPECT_EQ(lista->currentText(), QStringLiteral("SUBST. TRIBUT. INCIDE SOBRE IPI"));
    t.f->CT->setFocus();
    t.Preenche(QStringLiteral("000"));
    // After the tax code, Ok is next.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOkItens"));
    // Typed by hand, the invoice's prices always count: the box stays closed.
    EXPECT_FALSE(t.f->ConsValorItem->isEnabled());
    EXPECT_TRUE(t.f->ConsValorItem->isChecked());
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select TIPOFISC || '/' || cast(ALIQIPI as integer) || '/' || CONSVALORITEM "
                                   "from NFENTRI where CODPROD = '000202'"))
                  .toString(),
              QStringLiteral("3/9/1"));
    EXPECT_TRUE(t.f->TotalItem->text().isEmpty());
    // An NF-e of layout v200 taken over opens it; unticked, the item is written so.
    Executa(QStringLiteral("update NFENTRC set NFEIMP = 1, VERSAOIMP = 'v200'"));
    t.Preenche(QStringLiteral("101"));
    for (const char* v : {"10", "120,00", "6,00", "5", "12", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    ASSERT_TRUE(t.f->ConsValorItem->isEnabled());
    QTest::mouseClick(t.f->ConsValorItem, Qt::LeftButton, {}, QPoint(6, t.f->ConsValorItem->height() / 2));
    EXPECT_FALSE(t.f->ConsValorItem->isChecked());
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Unticked, it is stored as 0, and the box is ticked again for the next item.
    EXPECT_EQ(Num(QStringLiteral("select CONSVALORITEM from NFENTRI where CODPROD = '000101'")), 0);
    EXPECT_TRUE(t.f->ConsValorItem->isChecked());
}

TEST_F(EntProdTela, CfopDoItemDigitadoQuandoOCabecalhoTemMaisDeUm)
{
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1403', 'COMPRA ST')"));
    Abre();
    Cabecalho();
    t.Preenche("Nop", QStringLiteral("1102/1403"));
    t.Preenche("TotalNf", QStringLiteral("2.160,00"));
    t.Clica("BtOk");
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    // Two CFOPs in the header open the item's CFOP field.
    ASSERT_TRUE(t.f->CFOP->isEnabled());
    for (const char* v : {"202", "1", "10,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    // Enter goes from the tax code to the item's CFOP, which must be one of the header's.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CFOP"));
    // The message names the operation's description.
    const QString operacao = Valor(QStringLiteral("select DESCRICAO from CDOPERC where CODOPER = '101'")).toString().trimmed();
    const struct {
        const char* cfop;
        QString mensagem;
    } casos[] = {
        {"", QStringLiteral("CFOP não pode ficar em branco.")},
        {"5102", QStringLiteral("A natureza de operação do CFOP informado não confere com os que foram informados na "
                                "natureza de operação: ") +
                     operacao + QLatin1Char('.')},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cfop);
        m_msgs.registros.clear();
        t.Preenche(QString::fromLatin1(c.cfop));
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        EXPECT_TRUE(t.f->CFOP->text().isEmpty());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CFOP"));
    }
    m_msgs.registros.clear();
    t.Preenche(QStringLiteral("1403"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOkItens"));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CFOP from NFENTRI where CODPROD = '000202'")).toString(),
              QStringLiteral("1403"));
    // The field is cleared for the next item.
    EXPECT_TRUE(t.f->CFOP->text().isEmpty());
}

TEST_F(EntProdTela, TipoHistoricoEProjetoDoContasAPagarConferidosEGravados)
{
    Executa(QStringLiteral("update CDOPERC set GERAPAGAR = 'S' where CODOPER = '101'"));
    // Project control on.
    Executa(QStringLiteral("update PARAFAT set USACONTROLEPROJETOS = 'S'"));
    Executa(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA FISCAL') matching (TIPODOCTO)"));
    Executa(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA') matching (TIPODOCTO)"));
    Executa(QStringLiteral("insert into PROJETOC (CODEMPRESA, CODPROJ, NOME) values ('01', 7, 'OBRA NOVA')"));
    // Project 8 was concluded in January.
    Executa(QStringLiteral("insert into PROJETOC (CODEMPRESA, CODPROJ, NOME, DATACONCLUSAO) values "
                           "('01', 8, 'OBRA VELHA', '2025-01-31')"));
    Abre();
    Cabecalho();
    // An operation that generates payables proposes the type and the history.
    EXPECT_TRUE(t.f->TipoDocto->isEnabled());
    EXPECT_EQ(t.f->TipoDocto->text(), QStringLiteral("NF"));
    // The history is proposed from the number, the issue date and the supplier.
    EXPECT_EQ(t.f->HistPagar->text(), QStringLiteral("REF. NF \"4711\" EMITIDA EM ") + t.f->DtEmissao->text() +
                                          QStringLiteral(" - ") + t.f->NomeFornec->text());
    const struct {
        const char* campo;
        const char* digitado;
        const char* mensagem;
        const char* fica;
    } casos[] = {
        {"TipoDocto", "XX", "Tipo de documento não cadastrado.", ""},
        {"TipoDocto", "dp", "", "DP"},
        {"CodProj", "9", "Não existe o número de projeto informado.", ""},
        {"CodProj", "8", "O projeto informado já foi concluido.", "8"},
        {"CodProj", "7", "", "7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        m_msgs.registros.clear();
        t.Preenche(c.campo, QString::fromLatin1(c.digitado));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t.Campo(c.campo)->text(), QString::fromLatin1(c.fica));
        if (*c.mensagem)
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // The accepted project's name, as the tooltip.
    EXPECT_EQ(t.f->CodProj->toolTip(), QStringLiteral("Identificação: OBRA NOVA"));
    // A history typed by the user is kept.
    t.Preenche("HistPagar", QStringLiteral("compra de pecas"));
    // Upper case.
    EXPECT_EQ(t.f->HistPagar->text(), QStringLiteral("COMPRA DE PECAS"));
    m_msgs.registros.clear();
    t.f->TotalNf->setFocus();
    for (const char* v : {"2.160,00", "57,00", "2.103,00", "310,14", "60,00"})
        t.Preenche(QString::fromLatin1(v));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<QDialog> p;
        p.f = d;
        for (const char* v : {"10042025", "2160"})
            p.Preenche(QString::fromLatin1(v));
        p.Clica("BtOk");
    };
    t.Tecla(Qt::Key_F12);
    m_msgs.aoAbrirDialogo = nullptr;
    t.Clica("BtOk");
    t.Preenche(QStringLiteral("101"));
    for (const char* v : {"10", "120,00", "6,00", "5", "12", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    t.Preenche(QStringLiteral("202"));
    for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Num(QStringLiteral("select CODPROJ from NFENTRC where NUMERONF = '4711'")), 7);
    // Type DP, the typed history and project 7 reach the payable.
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCTO || '|' || HISTORICO || '|' || CODPROJ from DOCUPAG")).toString(),
              QStringLiteral("DP|COMPRA DE PECAS|7"));
    // The consultation shows them again, closed.
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("12"));
    EXPECT_EQ(t.f->TipoDocto->text() + QLatin1Char('|') + t.f->HistPagar->text() + QLatin1Char('|') +
                  t.f->CodProj->text(),
              QStringLiteral("DP|COMPRA DE PECAS|7"));
    EXPECT_FALSE(t.f->TipoDocto->isEnabled());
    EXPECT_FALSE(t.f->CodProj->isEnabled());
}

// With every entry bound to a purchase order, an operation that does not
// take orders is cleared; one that does is accepted.
TEST_F(EntProdTela, OperacaoSemOrdemDeCompraRecusadaQuandoAOrdemEObrigatoria)
{
    Executa(QStringLiteral("update PARAFAT set OBRIGATORIOOCENTPROD = 'S'"));
    // Operation 105 takes orders (BAIXAORC 'S').
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, NOP, "
                           "BAIXAORC) values ('105', 'COMPRA COM OC', '9', 'S', 'N', '2', '1102/', 'S')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("101"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção: O Sistema está configurado p/ que seja obrigatório "
                                                          "na \rEntrada de NF ter uma OC, e este tipo de operação não "
                                                          "baixa NF em OC!\rEscolha outro tipo de operação.")});
    EXPECT_EQ(t.Campo("CodOper")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodOper"));
    m_msgs.registros.clear();
    t.Preenche(QStringLiteral("105"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.Campo("CodOper")->text(), QStringLiteral("105"));
}

// The supplier's CNPJ/CPF (by its kind of person) and, for a company, its
// state registration are checked when it is typed; a refused supplier is
// cleared and nothing is saved. The carrier's the same way.
TEST_F(EntProdTela, DocumentosDoFornecedorEDaTransportadora)
{
    // A wrong check digit, no kind of person, and no CNPJ are refused, as are a missing or bad
    // registration for a company. A person 'F' without registration passes, as do a valid
    // registration and ISENTO.
    const struct {
        const char *cgcCpf, *pessoa, *inscEst, *mensagem;
    } casos[] = {
        {"11222333000182", "J", "ISENTO", "CNPJ ou CPF inválido para este Fornecedor."},
        {"11222333000181", "", "ISENTO", "CNPJ ou CPF inválido para este Fornecedor."},
        {"", "J", "ISENTO", "CNPJ ou CPF inválido para este Fornecedor."},
        {"11222333000181", "J", "", "Inscrição estadual inválida para este fornecedor."},
        {"11222333000181", "J", "123", "Inscrição estadual inválida para este fornecedor."},
        {"52998224725", "F", "", ""},
        {"11222333000181", "J", "110042490114", ""},
        {"11222333000181", "J", "ISENTO", ""},
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("101"));
    t.Preenche(QStringLiteral("4711"));
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cgcCpf) + "/" + c.pessoa + "/" + c.inscEst);
        Executa(QStringLiteral("update FORNECE set CGCCPF = :P1, PESSOA_FJ = :P2, INSCEST = :P3 where CODFORNEC = "
                               "'000012'"),
                {QString::fromLatin1(c.cgcCpf), QString::fromLatin1(c.pessoa), QString::fromLatin1(c.inscEst)});
        m_msgs.registros.clear();
        t.Campo("CodFornec")->setFocus();
        // The supplier is retyped in each case.
        t.Substitui(QStringLiteral("12"));
        t.Enter();
        const QString mensagem = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(m_msgs.Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        EXPECT_EQ(t.Campo("CodFornec")->text(), mensagem.isEmpty() ? QStringLiteral("000012") : QString());
    }
    t.Preenche(QStringLiteral("03/03/2025"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, PESSOA_FJ, INSCEST, ESTADO) values ('0001', "
                           "'RAPIDOS', '44555666000181', 'J', 'ISENTO', 'SP')"));
    const struct {
        const char *cgcCpf, *inscEst, *mensagem;
    } transportadoras[] = {
        {"44555666000172", "ISENTO", "CNPJ ou CPF inválido para esta transportadora."},
        {"44555666000181", "12", "Inscrição estadual inválida para esta transportadora."},
        {"44555666000181", "ISENTO", ""},
    };
    for (const auto& c : transportadoras) {
        SCOPED_TRACE(std::string(c.cgcCpf) + "/" + c.inscEst);
        Executa(QStringLiteral("update TRANSPT set CGCCPF = :P1, INSCEST = :P2"),
                {QString::fromLatin1(c.cgcCpf), QString::fromLatin1(c.inscEst)});
        m_msgs.registros.clear();
        t.Preenche("CodTranspt", QStringLiteral("1"));
        t.Enter();
        const QString mensagem = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(m_msgs.Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        EXPECT_EQ(t.f->MostraTransportadora->text(), mensagem.isEmpty() ? QStringLiteral("RAPIDOS") : QString());
    }
    // No header was saved.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
}

// The header's operation, number and supplier as they are left with Enter:
// an empty supplier opens the supplier search (nothing chosen: it stays
// empty and Ok refuses it), a deactivated one is refused, and an unknown
// operation is cleared.
TEST_F(EntProdTela, OperacaoNumeroEFornecedorDoCabecalho)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    // 777 does not exist.
    t.Preenche(QStringLiteral("777"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral(
                              "Operação não cadastrada!\rVerifique o tipo de operação ou as permissões do usuário.")});
    EXPECT_EQ(t.Campo("CodOper")->text(), QString());
    m_msgs.registros.clear();
    t.Preenche(QStringLiteral("101"));
    // Enter on the empty number.
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Número da nota fiscal não pode ficar em branco.")});
    m_msgs.registros.clear();
    t.Preenche(QStringLiteral("4711"));
    // Enter on the empty supplier: the search, closed without a choice.
    t.Enter();
    // One dialog opened, closed with no choice.
    EXPECT_EQ(m_msgs.dialogos.size(), 1) << m_msgs.dialogos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodFornec"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Fornecedor não pode ficar em branco.")});
    m_msgs.registros.clear();
    Executa(QStringLiteral("update FORNECE set ATIVO = 'N' where CODFORNEC = '000012'"));
    t.Campo("CodFornec")->setFocus();
    t.Preenche(QStringLiteral("12"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Fornecedor está desativado.")});
    EXPECT_EQ(t.Campo("CodFornec")->text(), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
}
