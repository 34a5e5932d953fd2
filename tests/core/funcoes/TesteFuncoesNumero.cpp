// Rounding and number formatting: ties decided on the digits the user sees.
#include "core/FormataNumero.h"
#include "core/FuncoesNumero.h"
#include "core/ValorDigitado.h"

#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

namespace {

// Shared row type: decimal places, input value and the exact double expected.
struct CasoArred {
    int casas;
    double valor;
    double esperado;
};

} // namespace

TEST(FuncoesNumero, ArredondaCasasMetadeLongeDoZero)
{
    // The double nearest 2.675 lies just below it, yet 2.68 is expected, so ties are judged on the
    // decimal text. 9.995 carries into 10.0, and 0.1 + 0.2, held as 0.30000000000000004, gives
    // 0.3. Both functions must agree on every row.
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

// The quick path of ArredondaCasas must give, bit for bit, what rounding the
// decimal text gives (FValorFixo): halves written exactly and near misses of a
// few units in the last place, amounts on both sides of the quick path's
// limit, every cent of a range and pseudo-random amounts of every size.
TEST(FuncoesNumero, ArredondaCasasIgualAoTextoArredondado)
{
    // The reference formats with FValorFixo and reads the text back with std::from_chars, which
    // yields the double nearest that decimal text.
    const auto peloTexto = [](int casas, double v) {
        const std::string t = FValorFixo(v, casas).toStdString();
        double r = 0;
        std::from_chars(t.data(), t.data() + t.size(), r);
        return r;
    };
    std::vector<double> valores;
    // Every cent from −200 to 200, plus fractions of a cent moved away from zero in the direction
    // of the sign. 0.4999999 and 0.5000001 sit just either side of a half.
    for (int n = -20000; n <= 20000; ++n)
        for (const double d : {0.0, 0.5, 0.05, 0.005, 0.0005, 0.00005, 0.125, 0.375, 0.995, 0.4999999, 0.5000001})
            valores.push_back(n / 100.0 + d / 100.0 * (n < 0 ? -1 : 1));
    // Each base is stepped up to four units in the last place each way with nextafter, and pushed
    // with both signs.
    for (const double base : {2.675, 1.005, 1.015, 0.285, 1234567.895, 9999999.995, 10000000.005, 99999999.995,
                              999999999.5, 1e9, 5e14 + 0.5, 0.0, 1e-7, 4.35, 8.345, 0.045})
        for (int ulps = -4; ulps <= 4; ++ulps) {
            double v = base;
            for (int i = 0; i < std::abs(ulps); ++i)
                v = std::nextafter(v, ulps < 0 ? -HUGE_VAL : HUGE_VAL);
            valores.push_back(v);
            valores.push_back(-v);
        }
    // A fixed seed makes the pseudo-random amounts the same on every run, so a failure can be
    // repeated.
    std::mt19937_64 gerador(20261215);
    for (int i = 0; i < 200000; ++i) {
        // The exponent is uniform from −6 to 12, so amounts spread evenly across magnitudes from
        // 10^-6 to 10^12.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 12)(gerador));
        valores.push_back(std::uniform_real_distribution<double>(-1, 1)(gerador) * magnitude);
        // Amounts typed with few decimals and then multiplied, as prices are.
        valores.push_back(std::uniform_int_distribution<int>(0, 999999)(gerador) / 1000.0 *
                          std::uniform_int_distribution<int>(1, 300)(gerador) / 7.0);
    }
    // Every mismatch is counted, but only the first ten are reported to keep the output readable.
    int diferentes = 0;
    for (const double v : valores)
        for (int casas = 0; casas <= 10; ++casas) {
            const double rapido = ArredondaCasas(casas, v), texto = peloTexto(casas, v);
            // memcmp compares bits, so −0.0 against 0.0 counts as a difference although == would
            // call them equal.
            if (std::memcmp(&rapido, &texto, sizeof rapido) != 0 && ++diferentes <= 10)
                ADD_FAILURE() << std::setprecision(17) << v << " a " << casas << " casas: " << rapido << " contra " << texto;
        }
    EXPECT_EQ(diferentes, 0);
}

TEST(FuncoesNumero, Arredonda2CasasPorModo)
{
    struct Caso {
        int modo;
        double valor, esperado;
    };
    // Mode 0 rounds halves away from zero. Mode 1 rounds halves to the even digit: 0.125 → 0.12,
    // 0.135 → 0.14, 1.005 → 1.0. Mode 2 cuts toward zero. Modes 3 and −1 return the value
    // unchanged.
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
    // Truncation goes toward zero. 0.29 must stay 0.29, although 0.29 × 100 in binary is
    // 28.999999999999996.
    const CasoArred casos[] = {
        {2, 2.679, 2.67}, {2, -2.679, -2.67}, {0, 9.99, 9.0}, {3, 1.0005, 1.0}, {2, 5.0, 5.0}, {2, 0.29, 0.29},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FTruncaDecimais(c.casas, c.valor), c.esperado) << c.valor;
}

TEST(FuncoesNumero, FormataNumeroComPontoDeMilhar)
{
    // Output uses dot thousands and a decimal comma. 999.999 rounds up into a new group,
    // "1.000,00", and −0.001 rounds to zero and prints without a minus sign.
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
    // The result is padded with leading blanks to the mask width, for example 10 for "###,##0.00",
    // but never cut. "#" prints a blank for zero, "#.##" drops trailing zeros, and "0" places pad
    // with zeros.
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
    // The value is rounded to d places, zero-filled on the left to n characters, and only the
    // rightmost n are kept: 1234 → "234" and −170 → "70". The minus sign stays among the zeros, as
    // in −17 → "00-17". −0.4 rounds to 0, while −0.5 rounds away from zero to −1.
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
    // Empty text reads as 0, while text that is not a number throws EConversaoInvalida.
    // FValidaInteiro trims blanks and takes a sign but refuses a comma or empty text.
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

// A value typed in a field of two decimals: what it reads as, or refused.
TEST(FuncoesNumero, ValorDigitadoNumCampoDeDuasCasas)
{
    struct Caso {
        const char* texto;
        bool aceito;
        double valor;
    };
    // "12,345" is refused for having three decimals. "1.234,56" and "1.234.567" pass, and so does
    // "12.5" as 12.5, while "1.234" is refused. Exponents, nan and inf, a leading plus and 16
    // digits are refused, and empty text reads as 0.
    const Caso casos[] = {
        {"nan", false, 0},       {"inf", false, 0},      {"-inf", false, 0},      {"1e300", false, 0},
        {"12.5", true, 12.5},    {"1e3", false, 0},      {"abc", false, 0},       {"1.234,56", true, 1234.56},
        {"-0", true, 0},         {"", true, 0},          {"12,345", false, 0},    {" 12,34 ", true, 12.34},
        {"-2,5", true, -2.5},    {"1.234.567", true, 1234567}, {"12.34,5", false, 0}, {"1.2.3", false, 0},
        {"1,2,3", false, 0},     {",5", true, 0.5},      {",", false, 0},         {"+1", false, 0},
        {"1.234", false, 0},     {"1234567890123456", false, 0},
    };
    for (const auto& c : casos) {
        // v starts at −99 so the check below shows that a refused text also sets v, to 0.
        double v = -99;
        EXPECT_EQ(FLeValorDigitado(QString::fromLatin1(c.texto), 2, v), c.aceito) << c.texto;
        EXPECT_EQ(v, c.valor) << c.texto;
        // "-0" and empty text must give +0, not −0.
        if (c.valor == 0)
            EXPECT_FALSE(std::signbit(v)) << c.texto;
    }
    double v = 0;
    // With false as the fourth argument, "-1" is refused, while "-2,5" passes by default.
    EXPECT_FALSE(FLeValorDigitado(QStringLiteral("-1"), 2, v, false));
    // With −1 decimal places any number of decimals is accepted, and the message omits its clause
    // about decimal places.
    EXPECT_TRUE(FLeValorDigitado(QStringLiteral("0,12345"), -1, v));
    EXPECT_EQ(v, 0.12345);
    EXPECT_EQ(FMensagemValorDigitado(QStringLiteral("Total NF"), 2),
              QStringLiteral("Valor inválido para o campo Total NF.\rDigite somente números, com vírgula decimal e até 2 "
                             "casas decimais."));
    EXPECT_EQ(FMensagemValorDigitado(QStringLiteral("Quantidade"), -1),
              QStringLiteral("Valor inválido para o campo Quantidade.\rDigite somente números, com vírgula decimal."));
}
