// Rounding and number formatting: ties decided on the digits the user sees.
#include "core/FormataNumero.h"
#include "core/FuncoesNumero.h"

#include <gtest/gtest.h>

namespace {

struct CasoArred {
    int casas;
    double valor;
    double esperado;
};

} // namespace

TEST(FuncoesNumero, ArredondaCasasMetadeLongeDoZero)
{
    const CasoArred casos[] = {
        {2, 0.125, 0.13},   {2, 2.675, 2.68},   {2, 1.005, 1.01},   {2, -0.125, -0.13},
        {2, -2.675, -2.68}, {2, 1.004, 1.0},    {3, 1.0005, 1.001}, {0, 2.5, 3.0},
        {0, -2.5, -3.0},    {2, 9.995, 10.0},   {4, 0.00005, 0.0001}, {2, 0.1 + 0.2, 0.3},
        {2, 1234567.895, 1234567.9}, {2, 0.0, 0.0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ArredondaCasas(c.casas, c.valor), c.esperado) << c.valor << " a " << c.casas;
        EXPECT_EQ(FArredondaDecimais(c.casas, c.valor), c.esperado) << c.valor << " a " << c.casas;
    }
}

TEST(FuncoesNumero, Arredonda2CasasPorModo)
{
    struct Caso {
        int modo;
        double valor, esperado;
    };
    const Caso casos[] = {
        {0, 0.125, 0.13},  {0, 2.675, 2.68},  {0, 1.005, 1.01},  {0, -0.125, -0.13},
        {1, 0.125, 0.12},  {1, 0.135, 0.14},  {1, 2.675, 2.68},  {1, 1.005, 1.0},
        {1, -0.125, -0.12}, {1, 0.1251, 0.13}, {1, 2.5, 2.5},     {1, 3.0, 3.0},
        {2, 2.679, 2.67},  {2, -2.679, -2.67}, {2, 1.005, 1.0},  {2, 2.5, 2.5},
        {3, 2.679, 2.679}, {-1, 1.005, 1.005},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FArredonda2Casas(c.modo, c.valor), c.esperado) << "modo " << c.modo << " valor " << c.valor;
}

TEST(FuncoesNumero, TruncaDecimaisSemArredondar)
{
    const CasoArred casos[] = {
        {2, 2.679, 2.67}, {2, -2.679, -2.67}, {0, 9.99, 9.0}, {3, 1.0005, 1.0}, {2, 5.0, 5.0}, {2, 0.29, 0.29},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FTruncaDecimais(c.casas, c.valor), c.esperado) << c.valor;
}

TEST(FuncoesNumero, FormataNumeroComPontoDeMilhar)
{
    struct {
        double valor;
        int casas;
        const char* texto;
    } const casos[] = {
        {0, 2, "0,00"},          {1234.5, 2, "1.234,50"},      {-1234567.891, 2, "-1.234.567,89"},
        {999.999, 2, "1.000,00"}, {1234.675, 2, "1.234,68"},   {-0.001, 2, "0,00"},
        {123456, 0, "123.456"},   {12.3456, 3, "12,346"},      {100, 3, "100,000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FFormataNumero(c.valor, c.casas), QString::fromUtf8(c.texto)) << c.valor << " " << c.casas;
}

TEST(FuncoesNumero, FormataComMascara)
{
    struct Caso {
        const char* mascara;
        double valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"###,##0.00", 1234.5, "  1.234,50"},
        {"###,##0.00", 0.0, "      0,00"},
        {"###,##0.00", -2.675, "     -2,68"},
        {"###,##0.00", 1234567.891, "1.234.567,89"}, // longer than the mask: not cut
        {"##0.000", 1.0005, "  1,001"},
        {"#", 0.0, " "},
        {"#.##", 2.5, " 2,5"},
        {"000", 7.0, "007"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FFormataValorMascara(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
}

TEST(FuncoesNumero, NumeroParaTextoFixo)
{
    struct Caso {
        int n, d;
        double valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {4, 0, 17, "0017"},  {5, 0, 13, "00013"}, {6, 0, 17, "000017"}, {3, 0, 0, "000"},
        {3, 0, 1234, "234"}, {4, 0, 12.5, "0013"}, {4, 0, 0.125 * 100, "0013"}, {5, 0, -17, "00-17"},
        {6, 2, 2.675, "002,68"}, {3, 0, -0.4, "000"}, {3, 0, -0.5, "0-1"}, {2, 0, -170, "70"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FNumeroParaTextoFixo(c.n, c.d, c.valor), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(FuncoesNumero, TextoParaValor)
{
    EXPECT_EQ(FTextoParaValor(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_EQ(FTextoParaValor(QStringLiteral(" -2,5 ")), -2.5);
    EXPECT_EQ(FTextoParaValor(QString()), 0.0);
    EXPECT_THROW(FTextoParaValor(QStringLiteral("abc")), EConversaoInvalida);
    EXPECT_THROW(FTextoParaValor(QStringLiteral("1,2,3")), EConversaoInvalida);
    EXPECT_TRUE(FValidaInteiro(QStringLiteral(" 42 ")));
    EXPECT_TRUE(FValidaInteiro(QStringLiteral("-7")));
    EXPECT_FALSE(FValidaInteiro(QStringLiteral("4,2")));
    EXPECT_FALSE(FValidaInteiro(QString()));
}
