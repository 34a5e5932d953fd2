// A quote taken into the sale, without the screen: the quote's discounts over
// the lines replayed and the exchange quote linked to it.
#include "BaseTeste.h"

#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

// Empty fixture. Both tests call TVendaPdv's quote helpers directly, without the screen.
class OrcamentoNaVendaPdv : public BaseTeste
{
};

// Each case builds a new TVendaPdv with one line whose ColTotal text is set. It primes both
// discounts with 99 so the checks prove PAplicaDescontosOrcamento overwrites them, then applies
// the quote's promotion, value and percentage.
TEST_F(OrcamentoNaVendaPdv, DescontosDoOrcamentoSobreAsLinhas)
{
    struct Caso {
        const char* nome;
        const char* totalLinha;
        double promocao, valor, perc;
        double descontoVlr, descontoPerc, total;
    };
    // Trace: a 20,00 line with 10 % and 1,00 gives 2,00 + 1,00 off, total 17. With promotion 5,
    // the 10 % is taken over the 15 left, which adds 1,50 to the 1,00 value, so the value is 2,50
    // and the total 20 − 2,50 = 17,50. An empty line total expects every figure to be 0.
    const Caso casos[] = {
        {"percentual e valor", "20,00", 0, 1, 10, 1, 10, 17},
        // The promotion holds the percentage as value over what it left.
        {"com promoção", "20,00", 5, 1, 10, 2.5, 10, 17.5},
        {"sem linhas aceitas", "", 5, 1, 10, 0, 0, 0},
    };
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TVendaPdv v(RoDuduriv.get(), par);
        TLinhaPdv l;
        l[ColTotal] = QString::fromLatin1(k.totalLinha);
        v.Linhas = {l};
        v.DescontoVlr = 99;
        v.DescontoPerc = 99;
        v.PAplicaDescontosOrcamento(k.promocao, k.valor, k.perc);
        EXPECT_DOUBLE_EQ(v.DescontoVlr, k.descontoVlr);
        EXPECT_DOUBLE_EQ(v.DescontoPerc, k.descontoPerc);
        // The promotion is kept only when the line has a total. In the empty case DescPromocaoOrc
        // stays 0.
        EXPECT_DOUBLE_EQ(v.DescPromocaoOrc, k.totalLinha[0] ? k.promocao : 0);
        EXPECT_DOUBLE_EQ(v.TotalGeral, k.total);
    }
}

// Two ORCITEM rows of quote 00000051 stay fixed while each case rewrites its ORCCABE discounts.
// FTrocaDoOrcamento must hand back both lines with unit prices net of the quote's discounts, plus
// their total.
TEST_F(OrcamentoNaVendaPdv, OrcamentoDeTrocaComSeusDescontos)
{
    // 2 x 5,00 and 1 x (10,00 less 2,00): 18,00 before the quote's discounts.
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR, TIPOPRECO) values ('01', '00000051', 1, '000456', '0000', 2, 5, 0, '1')"));
    // The second item carries its own 2,00 discount, so its base before the quote's discounts is
    // 8,00.
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR, TIPOPRECO) values ('01', '00000051', 2, '000789', '0000', 1, 10, 2, '1')"));
    struct Caso {
        const char* nome;
        double perc, valor;
        double preco1, preco2, total;
    };
    // Trace: 10 % takes 5 to 4,50 and 8 to 7,20, giving 2 × 4,50 + 7,20 = 16,20. A value of 3,60
    // is 20 % of 18, giving 4 and 6,40, total 14,40. 10 % and then 1,80 (10 % of the first 18)
    // also comes to 14,40.
    const Caso casos[] = {
        {"sem descontos", 0, 0, 5, 8, 18},
        {"percentual", 10, 0, 4.5, 7.2, 16.2},
        {"valor", 0, 3.6, 4, 6.4, 14.4},
        {"percentual e valor", 10, 1.8, 4, 6.4, 14.4},
    };
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    TVendaPdv v(RoDuduriv.get(), par);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The header is deleted before each insert, so quote 00000051 has exactly one ORCCABE row
        // per case.
        Executa(QStringLiteral("delete from ORCCABE"));
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, DATAORCAMENTO, DESCONTOPERC, DESCONTOVALOR) values "
                               "('01', '00000051', current_date, :P1, :P2)"),
                {k.perc, k.valor});
        const TDadosTroca d = v.FTrocaDoOrcamento(QStringLiteral("01"), QStringLiteral("00000051"));
        ASSERT_EQ(d.Linhas.size(), 2);
        EXPECT_EQ(d.Linhas[0].CodProd, QStringLiteral("000456"));
        EXPECT_DOUBLE_EQ(d.Linhas[0].Quantidade, 2);
        // The prices come from proportional splits, so they are compared within 1e-9 rather than
        // exactly.
        EXPECT_NEAR(d.Linhas[0].PrecoUnit, k.preco1, 1e-9);
        EXPECT_NEAR(d.Linhas[1].PrecoUnit, k.preco2, 1e-9);
        EXPECT_NEAR(d.Valor, k.total, 1e-9);
    }
    // Quote 00000052 has no header and no items, so the answer has no lines.
    EXPECT_TRUE(v.FTrocaDoOrcamento(QStringLiteral("01"), QStringLiteral("00000052")).Linhas.isEmpty());
}
