// The sale's values as numbers (totals, discounts, freight, a quote's gifts)
// without a database or a screen.
#include "sales/pos/ValoresVendaPdv.h"

#include <gtest/gtest.h>

namespace {

struct TCasoDesconto {
    const char* Nome;
    QVector<double> Linhas;
    double TipoVenda, Digitado, Valor, Promocao;
    double SomaEsperada, PercentualEsperado;
};

} // namespace

// The lines are summed to the cent; the sale type's and the typed percentage
// count unless a quote's promotion already holds them as value; the value
// typed counts as its percentage of the lines.
TEST(ValoresVendaPdv, PercentualDoDesconto)
{
    const TCasoDesconto casos[] = {
        {"percentuais e valor", {100.0, 50.004}, 5, 2, 15, 0, 150.0, 17.0},
        {"promoção do orçamento", {100.0, 50.004}, 5, 2, 15, 10, 150.0, 10.0},
        {"sem linhas, só os percentuais", {}, 5, 2, 15, 0, 0.0, 7.0},
        {"centavo de cada linha", {10.004, 10.006}, 0, 0, 0, 0, 20.01, 0.0},
    };
    for (const TCasoDesconto& c : casos) {
        TValoresVendaPdv v;
        v.DescontoPerc = c.Digitado;
        v.DescontoVlr = c.Valor;
        v.DescPromocaoOrc = c.Promocao;
        v.PSomaLinhas(c.Linhas);
        EXPECT_NEAR(v.TotalGeral, c.SomaEsperada, 1e-9) << c.Nome;
        EXPECT_NEAR(v.FPercentualDesconto(c.TipoVenda), c.PercentualEsperado, 1e-9) << c.Nome;
    }
}

TEST(ValoresVendaPdv, TotalComDescontoEFrete)
{
    TValoresVendaPdv v;
    v.TotalGeral = 33.33;
    v.PercDescontoVenda = 10;
    v.PAplicaDesconto(true);
    EXPECT_NEAR(v.TotalGeral, 30.0, 1e-9);

    v.TotalGeral = 33.33;
    v.PAplicaDesconto(false);
    EXPECT_NEAR(v.TotalGeral, 29.997, 1e-9);

    // The freight with the term's increase.
    v.TotalGeral = 135;
    v.Frete = 10;
    v.PSomaFrete(5);
    EXPECT_NEAR(v.TotalGeral, 145.5, 1e-9);
}

TEST(ValoresVendaPdv, DescontosDoOrcamento)
{
    // Without a promotion: the value as given, the percentage less the sale type's.
    TValoresVendaPdv v;
    v.TotalGeral = 200;
    v.PAssumeDescontosOrcamento(0, 10, 7, 5);
    EXPECT_DOUBLE_EQ(v.DescontoVlr, 10);
    EXPECT_DOUBLE_EQ(v.DescontoPerc, 2);

    // With one the percentages become value over the lines less the promotion.
    TValoresVendaPdv p;
    p.TotalGeral = 200;
    p.PAssumeDescontosOrcamento(10, 10, 7, 5);
    EXPECT_DOUBLE_EQ(p.DescPromocaoOrc, 10);
    EXPECT_NEAR(p.DescontoVlr, 10 + 190 * 0.07, 1e-9);
    // ...and are no longer taken again, at the save either.
    EXPECT_DOUBLE_EQ(p.FPercentualGravacao(5, true), 0);
    EXPECT_DOUBLE_EQ(p.FPercentualGravacao(5, false), 7);
    EXPECT_DOUBLE_EQ(v.FPercentualGravacao(5, true), 7);
}

// The promotional discount is left out of the percentage checked against
// the largest discount allowed.
TEST(ValoresVendaPdv, PercentualParaOMaximo)
{
    TValoresVendaPdv v;
    v.TotalGeral = 210;
    v.DescontoVlr = 30;
    v.DescPromocaoOrc = 10;
    EXPECT_NEAR(v.FPercentualParaMaximo(14.2857, true), 10.0, 1e-9);
    EXPECT_NEAR(v.PercDescontoVenda, 10.0, 1e-9);
    EXPECT_NEAR(v.FPercentualParaMaximo(14.2857, false), 14.2857, 1e-9);
}

TEST(ValoresVendaPdv, BrindeRetirado)
{
    TValoresVendaPdv v;
    v.BrindesOrc = {{QStringLiteral("000020"), QStringLiteral("000010"), 1, 2.5}};
    EXPECT_TRUE(v.FItemBrinde(QStringLiteral("000020")));
    EXPECT_FALSE(v.FItemBrinde(QStringLiteral("000010")));

    // Part of the line stays: the discount loses the gift's value.
    v.DescontoVlr = 5;
    EXPECT_DOUBLE_EQ(v.FRetiraBrinde(v.BrindesOrc[0], 3), 2);
    EXPECT_DOUBLE_EQ(v.DescontoVlr, 2.5);

    // The whole line goes: the discount never stays below zero.
    const TValoresVendaPdv::TBrindeOrc tres{QStringLiteral("000020"), QStringLiteral("000010"), 3, 2.5};
    v.DescontoVlr = 5;
    EXPECT_LE(v.FRetiraBrinde(tres, 3), 0);
    EXPECT_DOUBLE_EQ(v.DescontoVlr, 0);
}

TEST(ValoresVendaPdv, NovaVendaZeraValores)
{
    TValoresVendaPdv v;
    v.TotalGeral = 10;
    v.DescontoVlr = 1;
    v.DescontoPerc = 2;
    v.Frete = 3;
    v.QtdFrete = 4;
    v.LimpaValoresVenda();
    for (double x : {v.TotalGeral, v.DescontoVlr, v.DescontoPerc, v.Frete, v.QtdFrete})
        EXPECT_DOUBLE_EQ(x, 0);
}
