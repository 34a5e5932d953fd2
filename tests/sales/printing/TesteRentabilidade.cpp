// The profitability of a stored sale worked by hand: costs, commission, the
// discounted post-dated cheque and the margins; card fees, term splits and
// lines with nothing to share against.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "sales/printing/profitability/Rentabilidade.h"

namespace {

// Fixture on the registration test base. SetUp stores one sale with its payment, and Calcula reads
// that sale back from the database, so any table a test changes before calling Calcula shows in
// the result.
class Rentabilidade : public CadastroTeste
{
protected:
    // Builds order 00000001 of type 55: four units at 50,00 making 200,00, paid wholly by one
    // post-dated cheque. It carries an order commission of 2 %, a seller commission of 3 %, a
    // product cost price of 30 and an operational cost of 5 %.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The parameter table is emptied first, so the insert leaves exactly one row whatever the
        // template holds.
        Executa(QStringLiteral("delete from PARARENTABILIDADE"));
        Executa(QStringLiteral("insert into PARARENTABILIDADE (TIPOCUSTO, TIPOCOMISSAO) values (1, 1)"));
        // TXJUROSCH 0.03 is the rate the tests expect the cheque to be discounted at: 200 − 200 /
        // 1,03 over the 30 days to its due date.
        Executa(QStringLiteral("update PARAPDV set INCLUICOMISSAORENTABILIDADE = 'S', TXJUROSCH = 0.03"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, COMISSAO) values ('0007', 'JOAO', 3)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CUSTOOPERC, COMISSAO, ATIVO) values "
                               "('000123', 'PARAFUSO', 5, 0, 'S')"));
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values "
                               "('01', '000123', '0000', 30)"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODVENDEDOR, "
                               "COMISSAO, FRETE, TOTALPEDIDO, VLRACRESCIMO) values ('01', '55', '00000001', '00000001', "
                               "'2026-03-01', '0007', 2, 0, 200, 0)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                               "PRECOUNIT, DESCONTOVLR, QUANTIDADE) values ('01', '55', '00000001', '00000001', 1, '000123', "
                               "'0000', 50, 0, 4)"));
        Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO, VLRCHEQUE, "
                               "VLRCHPREDATADO, VLRCONVENIO, VLRRECEBER, VLRDESCONTO, VLRFINANC) values ('01', '55', "
                               "'00000001', 0, 0, 0, 200, 0, 0, 0, 0)"));
        // One post-dated cheque of 200,00 due 30 days after the order.
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMDOCORIG, VLRCHEQUE, "
                               "DT_ENTRADA) values ('01', '001', '0001', '123', '000001', '5500000001', 200, '2026-03-31')"));
    }
    // A finance company paying 30 days later the whole net amount (integration
    // "4") and charging 2,00 per slip; its plan 0001 of 10 instalments retains
    // 5 % by carnê ("01") and 50 % by post-dated cheques ("02").
    void Financeira()
    {
        // The slip fee is 2,00 per slip. With the plan's 10 instalments, the carnê cases expect
        // EmissaoDoc 20.
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, TIPOINTEGRACAO, TXEMISSAOBOLETO) values ('F01', 4, 2)"));
        Executa(QStringLiteral("insert into FINANCEIRA (CODFINANCEIRA, CODPRAZO, DIASCOMPENSACAO) values ('01', 'F01', 30)"));
        // One plan row per payment form, both under plan 0001 with ten instalments and no entry;
        // only the retention differs.
        for (const auto& [forma, retencao] : {std::pair{"01", 5}, std::pair{"02", 50}})
            Executa(QStringLiteral("insert into PLANOSFINANC (CODFINANCEIRA, CODFORMAPGTO, CODPLANO, NUMPARC, ENTRADA, "
                                   "TAXARETENCAO) values ('01', :P1, '0001', 10, 'N', :P2)"),
                    {QString::fromLatin1(forma), retencao});
    }
    TRentabilidadeLinha Calcula(TRentabilidadeTotais& totais)
    {
        TPedidoRentabilidade pedido;
        QVector<TItemRentabilidade> itens;
        // Loads the header and items of company 01, order 00000001. Its success and the single
        // item are only expected, not asserted, so the calculation still runs on failure, on the
        // default item that value(0) answers for an empty vector.
        EXPECT_TRUE(TdmRentabilidade::FCarregaPedido(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00000001"),
                                                     pedido, itens));
        EXPECT_EQ(itens.size(), 1);
        TdmRentabilidade r(ZeZidivud.get());
        TRentabilidadeLinha linha;
        // The line result goes into linha and is accumulated into totais, which the caller owns,
        // so a test can check both.
        r.PCalculaRentabilidade(QStringLiteral("Produto"), 10, 3, 1, pedido, itens.value(0), linha, totais, 0);
        return linha;
    }
};

} // namespace

// Each figure follows from SetUp. 200 is 4 × 50; 2,5 is 5 % of 50; 130 is 4 × (30 + 2,5); the
// commission 4 is 2 % of 200. 5,83 is 200 − 200 / 1,03 rounded to cents, and 147,83 is that plus
// 142 (130 + 4 + 6 + 2).
TEST_F(Rentabilidade, PedidoGravadoComChequePreDatado)
{
    TRentabilidadeTotais totais;
    const TRentabilidadeLinha l = Calcula(totais);
    // Margins: 70 is 200 − 130 and 52,17 is 200 − 147,83. The percentages are each margin over 200
    // times 100, so 52,17 gives 26,085, expected as 26,09.
    const struct {
        const char* nome;
        double valor, esperado;
    } casos[] = {
        {"ValorLiquido", l.ValorLiquido, 200},     {"CustoOperUnitario", l.CustoOperUnitario, 2.5},
        {"CustoAquisicao", l.CustoAquisicao, 130}, {"Comissao", l.Comissao, 4},
        {"CustosVenda", l.CustosVenda, 6},         {"DescFinanceiro", l.DescFinanceiro, 5.83},
        {"OutrosCustos", l.OutrosCustos, 2},       {"CustoFinal", l.CustoFinal, 147.83},
        {"MargemBruta", l.MargemBruta, 70},        {"MargemOperacional", l.MargemOperacional, 52.17},
        {"PercRentBruta", l.PercRentBruta, 35},    {"PercRentOperacional", l.PercRentOperacional, 26.09},
        {"TotalVenda", totais.TotalVenda, 200},    {"PercRentOperVenda", totais.PercRentOperVenda, 26.09},
    };
    // A tolerance of 1e-9 holds only because the stored-order figures come rounded to cents. The
    // field name is streamed so a failure says which one.
    for (const auto& c : casos)
        EXPECT_NEAR(c.valor, c.esperado, 1e-9) << c.nome;
    EXPECT_EQ(l.Descricao, QStringLiteral("PARAFUSO"));
}

TEST_F(Rentabilidade, ComissaoSoQuandoEntraNaRentabilidade)
{
    // "N" gives no commission whatever the type. With "S", types 1 and 2 give 4 (the order's 2 %
    // of 200), type 3 gives 6 (the seller's 3 %) and the unlisted type 9 gives none.
    struct Caso {
        const char* inclui;
        int tipo;
        double comissao;
    } casos[] = {{"N", 1, 0}, {"S", 1, 4}, {"S", 2, 4}, {"S", 3, 6}, {"S", 9, 0}};
    for (const Caso& c : casos) {
        // The trace reads as the flag followed by the type, for example "S3", to tell which case
        // failed.
        SCOPED_TRACE(std::string(c.inclui) + std::to_string(c.tipo));
        Executa(QStringLiteral("update PARAPDV set INCLUICOMISSAORENTABILIDADE = :P1"), {QString::fromLatin1(c.inclui)});
        Executa(QStringLiteral("update PARARENTABILIDADE set TIPOCOMISSAO = :P1"), {c.tipo});
        TRentabilidadeTotais totais;
        // Each pass uses fresh totals, and Calcula reloads the order, so only the two parameters
        // just written differ between cases.
        EXPECT_NEAR(Calcula(totais).Comissao, c.comissao, 1e-9);
    }
}

TEST_F(Rentabilidade, LinhaSemValorNaoDivide)
{
    // An items total of 0 with a discount on the closing row: no share, no
    // NaN, and the line percentages stay as they were.
    Executa(QStringLiteral("update PEDIDOI set PRECOUNIT = 0"));
    // The header total goes to 0 as well as the unit price, so nothing is left to share the
    // closing discount against.
    Executa(QStringLiteral("update PEDIDOC set TOTALPEDIDO = 0"));
    // This 5,00 discount is the value that would be divided by the zero total. The checks below
    // require that no NaN reaches the cost or the sale's percentage.
    Executa(QStringLiteral("update ENCEFAT set VLRDESCONTO = 5"));
    TRentabilidadeTotais totais;
    const TRentabilidadeLinha l = Calcula(totais);
    EXPECT_EQ(l.ValorLiquido, 0);
    EXPECT_EQ(l.PercRentOperacional, 0);
    EXPECT_FALSE(std::isnan(l.CustoFinal));
    EXPECT_FALSE(std::isnan(totais.PercRentOperVenda));
}

TEST_F(Rentabilidade, CartaoEParcelasDoPrazo)
{
    // A card document of 100,00 with a 3 % fee and no anticipation rate.
    EXPECT_NEAR(TdmRentabilidade::FCustoFinanceiro(QStringLiteral("C"), 100, 3, TdmRentabilidade::FTaxaDiaria(0), 30, 0, 0,
                                                   QString(), QString()),
                3, 1e-9);
    // A cheque due on the reference date costs nothing.
    EXPECT_NEAR(TdmRentabilidade::FDesconto(100, TdmRentabilidade::FTaxaDiaria(0.03), 0), 0, 1e-12);
    // Term 030 has three due days. PDistribuiParcelas splits 100,00 into 33,33, 33,33 and 33,34,
    // the last instalment taking the cent the division leaves, and dates each one at base plus its
    // term in days.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, PRAZO1, PRAZO2, PRAZO3) values ('030', 30, 60, 90)"));
    TdmRentabilidade r(ZeZidivud.get());
    // Room for seven instalments. This term fills the first three, and the function answers that
    // count, which the ASSERT requires before the arrays are read.
    double valores[7] = {};
    QDate vencimentos[7];
    const QDate base(2026, 3, 1);
    ASSERT_EQ(r.PDistribuiParcelas(QStringLiteral("030"), 100, base, valores, vencimentos), 3);
    EXPECT_NEAR(valores[0], 33.33, 1e-9);
    EXPECT_NEAR(valores[1], 33.33, 1e-9);
    EXPECT_NEAR(valores[2], 33.34, 1e-9);
    // The third due date is 1 March plus 90 days.
    EXPECT_EQ(vencimentos[2], base.addDays(90));
}

TEST_F(Rentabilidade, VendaEmFechamentoComOMesmoCheque)
{
    TPagamentoRentabilidade pagamento;
    // Same cheque as the stored order: 200,00 due 30 days after the sale date passed below.
    pagamento.Cheques.append({QDate(2026, 3, 31), 200});
    TdmRentabilidade r(ZeZidivud.get());
    TRentabilidadeLinha l;
    TRentabilidadeTotais t;
    // Computes from a payment held in memory instead of a stored order, given the seller, the
    // product and the figures SetUp stores.
    r.PCalculaRentabilidadeItem(QStringLiteral("Produto"), QStringLiteral("0007"), 10, 3, 1, pagamento, 2, l, t,
                                QDate(2026, 3, 1), QStringLiteral("000123"), QString(), 4, 50, 0, 200, 0);
    // The same figures as the stored order, not rounded.
    const double desconto = 200 - 200 / 1.03;
    EXPECT_NEAR(l.DescFinanceiro, desconto, 1e-9);
    // 142 is the stored case's other costs (130 + 4 + 6 + 2), here with the unrounded discount
    // added.
    EXPECT_NEAR(l.CustoFinal, 142 + desconto, 1e-9);
    // 58 is 200 − 142. Dividing by 2 equals the margin over 200 times 100.
    EXPECT_NEAR(l.PercRentOperacional, (58 - desconto) / 2, 1e-9);
    EXPECT_NEAR(t.PercRentOperVenda, (58 - desconto) / 2, 1e-9);
}

TEST_F(Rentabilidade, ConvenioSoPelosDocumentosDaAdministradora)
{
    // Paid 100,00 by agreement 0001 (administrator's customer 00000050, fee
    // 3 %) and 100,00 in the shop's own instalment: the own document is not
    // priced as a card one, and each agreement document counts once.
    Executa(QStringLiteral("update ENCEFAT set VLRCHPREDATADO = 0, VLRCONVENIO = 100, VLRRECEBER = 100"));
    // No cheque this time: its row goes here, and its value was zeroed in ENCEFAT above.
    Executa(QStringLiteral("delete from PRETERC"));
    // Cheque interest is set to 0, so the expected 3 holds nothing but the agreement's fee.
    Executa(QStringLiteral("update PARAPDV set TXJUROSCH = 0"));
    Executa(QStringLiteral("insert into CARTCON (CODIGO, CODCLIENTE, PERCDESC, TAXAMENSALANTECIP) values "
                           "('0001', '00000050', 3, 0)"));
    // Two agreement rows of 50,00 under the same agreement 0001 together make the 100,00.
    for (const char* matricula : {"A", "B"})
        Executa(QStringLiteral("insert into CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA, VALOR) "
                               "values ('01', '55', '00000001', '0001', :P1, 50)"),
                {QString::fromLatin1(matricula)});
    // Every document carries origin number 5500000001, the same as the cheque row in SetUp: the
    // order type 55 followed by the order number.
    auto documento = [this](const char* codigo, const char* cliente, double valor) {
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, DT_EMISSAO, "
                               "DT_VENCIMENTO, VALORDOCTO) values ('01', 'CC', :P1, :P2, '5500000001', '2026-03-01', "
                               "'2026-03-31', :P3)"),
                {QString::fromLatin1(codigo), QString::fromLatin1(cliente), valor});
    };
    // Only 1-A belongs to the administrator's customer 00000050. 1-B, of another customer, stands
    // for the shop's own instalment.
    documento("1-A", "00000050", 100);
    documento("1-B", "00000099", 100);
    TPedidoRentabilidade pedido;
    QVector<TItemRentabilidade> itens;
    ASSERT_TRUE(TdmRentabilidade::FCarregaPedido(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00000001"), pedido,
                                                 itens));
    TdmRentabilidade r(ZeZidivud.get());
    double emissao = 0;
    // The expected 3 is 3 % of document 1-A's 100,00, taken once despite the two agreement rows.
    // emissao is an output this test leaves unchecked.
    EXPECT_NEAR(r.FCustoFinanceiroPedido(pedido, emissao), 3, 1e-9);
}

TEST_F(Rentabilidade, PedidoFinanciadoPeloCarne)
{
    // 200,00 financed by carnê in 10 instalments of 20,00.
    Financeira();
    // The financed 200,00 replaces the cheque, whose PRETERC row is deleted next.
    Executa(QStringLiteral("update ENCEFAT set VLRCHPREDATADO = 0, VLRFINANC = 200"));
    Executa(QStringLiteral("delete from PRETERC"));
    Executa(QStringLiteral("insert into FINANCIAMENTO (CODEMPRESA, CODVENDA, TIPOVENDA, CODFINANCEIRA, CODPLANO, "
                           "VALORMENSALIDADE, DESCFORMAPGTO) values ('01', '00000001', '55', '01', '0001', 20, 'Carnet')"));
    TRentabilidadeTotais totais;
    const TRentabilidadeLinha l = Calcula(totais);
    // Retention 10 × 20 × 5 % = 10; the 190 that arrive 30 days later at 3 % a month.
    const double custo = 190 - 190 / 1.03;
    // The expected value is the discount on the 190, rounded to cents like the stored cheque's.
    EXPECT_NEAR(l.DescFinanceiro, std::round(custo * 100) / 100, 1e-9);
    // 20 is ten slips at the 2,00 fee of term F01.
    EXPECT_NEAR(l.EmissaoDoc, 20, 1e-9);
    // The totals carry the same 20, since the order has a single item.
    EXPECT_NEAR(totais.TotalEmissaoDoc, 20, 1e-9);
}

TEST_F(Rentabilidade, VendaEmFechamentoFinanciadaPeloPlanoDaForma)
{
    // The retention of the plan of the financing's own form: carnê or cheques.
    Financeira();
    // Form 01, carnê: 5 % of 200 gives 10, and ten slips at 2,00 give 20. Form 02, cheques: 50 %
    // gives 100, and no slip fee is expected.
    for (const auto& [forma, retencao, emissao] : {std::tuple{"01", 10.0, 20.0}, std::tuple{"02", 100.0, 0.0}}) {
        SCOPED_TRACE(forma);
        TPagamentoRentabilidade pagamento;
        pagamento.FinCodFinanceira = QStringLiteral("01");
        pagamento.FinCodPlano = QStringLiteral("0001");
        // The two plan rows differ only in the form code, so FinCodForma alone picks the
        // retention.
        pagamento.FinCodForma = QString::fromLatin1(forma);
        pagamento.FinValor = 200;
        pagamento.FinMensalidade = 20;
        TdmRentabilidade r(ZeZidivud.get());
        TRentabilidadeLinha l;
        TRentabilidadeTotais t;
        r.PCalculaRentabilidadeItem(QStringLiteral("Produto"), QStringLiteral("0007"), 10, 3, 1, pagamento, 2, l, t,
                                    QDate(2026, 3, 1), QStringLiteral("000123"), QString(), 4, 50, 0, 200, 0);
        EXPECT_NEAR(l.DescFinanceiro, retencao, 1e-9);
        EXPECT_NEAR(l.EmissaoDoc, emissao, 1e-9);
    }
}
