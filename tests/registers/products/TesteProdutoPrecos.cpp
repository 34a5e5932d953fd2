// Price and margin arithmetic, price rules and description clean-up of the
// product register.
#include "registers/products/ProdutoPrecos.h"
#include "registers/products/ProdutoTexto.h"

#include <gtest/gtest.h>

// The expected prices match cost × (1 + expenses/100) × (1 + margin/100), rounded to the given
// decimals: 10 × 1,05 × 1,20 = 12,6, and 8,37 × 1,35 = 11,2995, which rounds to 11,30 at two
// places. A zero margin or a zero cost gives no price at all.
TEST(ProdutoPrecos, PrecoPelaMargem)
{
    struct Caso {
        double base, dvv, margem;
        int decimais;
        std::optional<double> esperado;
    } casos[] = {
        {10, 5, 20, 3, 12.6},
        {8.37, 0, 35, 2, 11.30},
        {10, 0, 0, 2, std::nullopt},
        {0, 0, 20, 2, std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto r = FPrecoPelaMargem(c.base, c.dvv, c.margem, c.decimais);
        // ASSERT rather than EXPECT, so a case whose presence is wrong stops here and the next
        // line never dereferences an empty optional.
        ASSERT_EQ(r.has_value(), c.esperado.has_value()) << c.base << " " << c.margem;
        if (r)
            EXPECT_DOUBLE_EQ(*r, *c.esperado) << c.base << " " << c.margem;
    }
}

// The inverse of the margin price: cost 10 with no expenses sold at 12 is a 20 % margin.
TEST(ProdutoPrecos, MargemPeloPrecoUsaAMesmaBaseEDespesas)
{
    EXPECT_DOUBLE_EQ(*FMargemPeloPreco(10, 0, 12), 20.0);
    // Cost 10, expenses 5 %, margin 20 gives 12,60; the inverse gives 20 back.
    EXPECT_DOUBLE_EQ(*FMargemPeloPreco(10, 5, *FPrecoPelaMargem(10, 5, 20, 2)), 20.0);
    // A zero cost or a zero price gives no margin, because there is nothing to take the margin
    // from.
    EXPECT_FALSE(FMargemPeloPreco(0, 0, 12).has_value());
    EXPECT_FALSE(FMargemPeloPreco(10, 0, 0).has_value());
}

// The parameter picks which of the three bases becomes the price base: "S" picks the first, "N"
// the second and "U" the third. A null parameter gives no base.
TEST(ProdutoPrecos, BasePeloParametro)
{
    EXPECT_EQ(*FBasePreco(QStringLiteral("S"), 1, 2, 3), 1);
    EXPECT_EQ(*FBasePreco(QStringLiteral("N"), 1, 2, 3), 2);
    EXPECT_EQ(*FBasePreco(QStringLiteral("U"), 1, 2, 3), 3);
    EXPECT_FALSE(FBasePreco(QString(), 1, 2, 3).has_value());
}

// Each case gives the price number n, the price, the zero-price rule, whether the product accepts
// a zero price, whether e-commerce is in use, and prices 1 and 2. Rule "1" accepts a zero price
// with a warning, "0" refuses it and "2" accepts it silently. The product's own permission
// overrides rule "0". For n = 1 the message carries no number. Under e-commerce, price 1 may not
// exceed price 2, and neither may be zero.
TEST(ProdutoPrecos, RegrasDoPrecoZero)
{
    struct Caso {
        int n;
        double preco;
        const char* regra;
        bool aceitaZero, ecommerce;
        double p1, p2;
        bool aceito;
        const char* mensagem;
    } casos[] = {
        {2, 0, "1", false, false, 1, 0, true, "Atenção: Preço de venda 2 é zero."},
        {2, 0, "0", false, false, 1, 0, false, "Preço de venda 2 não pode ser zero."},
        {2, 0, "2", false, false, 1, 0, true, ""},
        {1, 0, "0", false, false, 0, 0, false, "Preço de venda não pode ser zero."},
        {1, 0, "0", true, false, 0, 0, true, ""},
        {1, 0, "", false, false, 0, 0, true, ""},
        {3, 5, "0", false, false, 0, 0, true, ""},
        {1, 15, "", false, true, 15, 12, false, "Preço 1 não pode ser superior ao preço 2."},
        {2, 0, "", false, true, 15, 0, false, "\"Preço Cheio\" não pode ser zero."},
        {1, 0, "", false, true, 0, 10, false, "\"Preço Por\" não pode ser zero."},
    };
    for (const Caso& c : casos) {
        const TVerificacaoPreco v = FVerificaPreco(c.n, c.preco, QString::fromLatin1(c.regra), c.aceitaZero,
                                                   c.ecommerce, c.p1, c.p2);
        EXPECT_EQ(v.aceito, c.aceito) << c.n << " " << c.regra;
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem)) << c.n << " " << c.regra;
    }
}

// A zero cost is refused unless the product accepts it. A promotional price above the sale price
// is refused, while one equal to it passes. The failure names the field it belongs to.
TEST(ProdutoPrecos, CustoEPromocaoNaConfirmacao)
{
    struct Caso {
        bool aceitaCustoZero;
        double custo, preco, promocional;
        const char* campo;
    } casos[] = {
        {false, 0, 10, 0, "PrecoCusto"},      {true, 0, 10, 0, ""},
        {false, 5, 10, 12, "PrecoPromocional"}, {true, 5, 10, 10, ""},
        {false, 0, 10, 12, "PrecoCusto"},     // the cost is checked first
    };
    for (const Caso& c : casos) {
        const TFalhaPreco f = FVerificaCustoEPromocao(c.aceitaCustoZero, c.custo, c.preco, c.promocional);
        EXPECT_EQ(f.campo, QString::fromLatin1(c.campo)) << c.custo << " " << c.promocional;
        // A message is present exactly when a field is named, so callers can test either one.
        EXPECT_EQ(f.mensagem.isEmpty(), f.campo.isEmpty());
    }
    EXPECT_EQ(FVerificaCustoEPromocao(true, 5, 10, 12).mensagem,
              QStringLiteral("Preço promocional não pode ser maior do que o preço de venda."));
}

// FRemoveAcentos drops accents and symbols such as "&", but it keeps the spaces around them ("AÇÃO
// & CIA" becomes "ACAO  CIA"). It trims the outer spaces of the input, yet in the last case a
// trailing space survives. FLimpaEspacos then collapses every run of spaces and trims what is
// left.
TEST(ProdutoTexto, LimpezaDaDescricao)
{
    struct Caso {
        const char* entrada;
        const char* semAcentos;
        const char* limpa;
    } casos[] = {
        {"AÇÃO & CIA", "ACAO  CIA", "ACAO CIA"},
        {"CAFÉ  COM AÇÚCAR & LEITE", "CAFE  COM ACUCAR  LEITE", "CAFE COM ACUCAR LEITE"},
        {"  CAFE   PRETO ", "CAFE   PRETO", "CAFE PRETO"},
        {"PREÇO€ 5º ~`^", "PRECOC 5 ", "PRECOC 5"},
    };
    for (const Caso& c : casos) {
        const QString e = QString::fromUtf8(c.entrada);
        EXPECT_EQ(FRemoveAcentos(e), QString::fromUtf8(c.semAcentos)) << c.entrada;
        EXPECT_EQ(FLimpaEspacos(FRemoveAcentos(e)), QString::fromUtf8(c.limpa)) << c.entrada;
    }
}

// The reference is "7", then the code padded to eleven digits, then the EAN-13 check digit. For
// 700000000123 the odd positions sum to 9 and the even ones to 4 × 3 = 12, so the total is 21 and
// the check digit is 9. For 700000000001 the total is 7 + 3 = 10, so the check digit is 0.
TEST(ProdutoTexto, ReferenciaCalculadaEan13)
{
    EXPECT_EQ(FReferencia(QStringLiteral("000123")), QStringLiteral("7000000001239"));
    EXPECT_EQ(FReferencia(QStringLiteral("000001")), QStringLiteral("7000000000010"));
}

#include "registers/products/ProdutoTributos.h"

TEST(ProdutoTributos, TipoDiversos)
{
    // The six flags are written as the 1-based positions of those that are set, so all six give
    // "123456" and none give a null string. Reading reverses this: "35" sets indices 2 and 4.
    EXPECT_EQ(GravaTipoDiversos({true, true, true, true, true, true}), QStringLiteral("123456"));
    EXPECT_EQ(GravaTipoDiversos({}), QString());
    const std::array<bool, 6> lidos = LeTipoDiversos(QStringLiteral("35"));
    EXPECT_EQ(lidos, (std::array<bool, 6>{false, false, true, false, true, false}));
}
