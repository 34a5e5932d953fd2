// Amounts in Portuguese words for the printed documents.
#include "core/ValorExtenso.h"

#include <gtest/gtest.h>

TEST(ValorExtenso, ValoresEscritosPorExtenso)
{
    struct Caso {
        double valor;
        const char* texto;
    };
    // The cases cover the singular and the plural (UM REAL, DOIS REAIS) and cents alone. They also
    // cover E joining the parts, CEM against CENTO, DE REAIS after an exact million, and a
    // negative value written as its absolute amount.
    const Caso casos[] = {
        {0, "ZERO REAIS"},
        {1, "UM REAL"},
        {2, "DOIS REAIS"},
        {0.01, "UM CENTAVO"},
        {0.5, "CINQUENTA CENTAVOS"},
        {22.5, "VINTE E DOIS REAIS E CINQUENTA CENTAVOS"},
        {100, "CEM REAIS"},
        {101, "CENTO E UM REAIS"},
        {215.17, "DUZENTOS E QUINZE REAIS E DEZESSETE CENTAVOS"},
        {1000, "MIL REAIS"},
        {1001, "MIL E UM REAIS"},
        {1100, "MIL E CEM REAIS"},
        {1234, "MIL DUZENTOS E TRINTA E QUATRO REAIS"},
        {2500.1, "DOIS MIL E QUINHENTOS REAIS E DEZ CENTAVOS"},
        {1000000, "UM MILHÃO DE REAIS"},
        {2000000, "DOIS MILHÕES DE REAIS"},
        {1500000, "UM MILHÃO E QUINHENTOS MIL REAIS"},
        {-3, "TRÊS REAIS"},
        {1234.56, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {101.10, "CENTO E UM REAIS E DEZ CENTAVOS"},
        {27.09, "VINTE E SETE REAIS E NOVE CENTAVOS"},
        // Half cents round up on the decimal digits, whatever the binary value.
        {39314.215, "TRINTA E NOVE MIL TREZENTOS E QUATORZE REAIS E VINTE E DOIS CENTAVOS"},
        {1.005, "UM REAL E UM CENTAVO"},
        {0.285, "VINTE E NOVE CENTAVOS"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FValorExtenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(ValorExtenso, QuebraEmTresLinhasPelaLargura)
{
    // At width 20 the text is split at spaces. "DUZENTOS E QUINZE" has 17 chars and fits, but
    // adding " REAIS" would make 23, so REAIS starts the second line.
    const QStringList l = FQuebraExtenso(FValorExtenso(215.17), 20);
    EXPECT_EQ(l, (QStringList{QStringLiteral("DUZENTOS E QUINZE"), QStringLiteral("REAIS E DEZESSETE"),
                              QStringLiteral("CENTAVOS")}));
    // With no width given, a short text stays on the first line and the list is padded with empty
    // strings to exactly three lines.
    EXPECT_EQ(FQuebraExtenso(QStringLiteral("UM REAL")), (QStringList{QStringLiteral("UM REAL"), QString(), QString()}));
}

TEST(ValorExtenso, NumeroSemMoeda)
{
    struct Caso {
        double valor;
        const char* texto;
    };
    // With true as the second argument, no currency words are added and the value is rounded to a
    // whole number: 4.5 gives CINCO and 4.49 gives QUATRO.
    const Caso casos[] = {{0, "ZERO"},          {4, "QUATRO"},           {200, "DUZENTOS"}, {1000000, "UM MILHÃO"},
                          {1200, "MIL E DUZENTOS"}, {4.5, "CINCO"}, {4.49, "QUATRO"}};
    for (const Caso& c : casos)
        EXPECT_EQ(FValorExtenso(c.valor, true), QString::fromUtf8(c.texto)) << c.valor;
}
