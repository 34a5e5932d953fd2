// CPF, CNPJ, state registrations and postal codes.
#include "core/FuncoesDocumento.h"

#include <gtest/gtest.h>

TEST(FuncoesDocumento, CpfCnpj)
{
    // Each row pairs a number with a person type: "F" takes the 11-digit form and "J" the 14-digit
    // one, and the flag says whether ValidaCpfCnpj must accept the pair.
    struct Caso {
        const char* numero, *tipo;
        bool valido;
    };
    // Rejected rows cover one changed check digit, a change in the first check digit alone,
    // all-equal digits, a short number, punctuated text, empty text, and a valid number given
    // under the other type.
    const Caso casos[] = {
        {"52998224725", "F", true},     {"11144477735", "F", true},     {"52998224726", "F", false},
        {"52998224735", "F", false},    {"11111111111", "F", false},    {"00000000000", "F", false},
        {"5299822472", "F", false},     {"529.982.247-25", "F", false}, {"", "F", false},
        {"11222333000181", "J", true},  {"11444777000161", "J", true},  {"11222333000182", "J", false},
        {"11222333000191", "J", false}, {"22222222222222", "J", false}, {"11222333000181", "F", false},
        {"52998224725", "J", false},
    };
    // The number and type go into the failure message so a failing row can be found among the
    // sixteen.
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCpfCnpj(QString::fromUtf8(c.numero), QString::fromUtf8(c.tipo)), c.valido)
            << c.numero << " " << c.tipo;
}

// Examples of each state's published check-digit rule; the "errado" column
// is the same number with its last digit changed.
TEST(FuncoesDocumento, InscricaoEstadualPorEstado)
{
    // Each row holds a state code, a number that must pass and the same number with one digit
    // changed that must fail.
    struct Caso {
        const char* uf, *valida, *errada;
    };
    // BA, PE, RN, RO and SP each have two rows with numbers of different lengths or layouts, so
    // both forms must pass; punctuation sits in varied places, so formatted text is expected to be
    // accepted.
    const Caso casos[] = {
        {"AC", "01.004.823/001-12", "01.004.823/001-13"},
        {"AL", "240000048", "240000049"},
        {"AP", "030123459", "030123458"},
        {"AM", "04.145.871-0", "04.145.871-1"},
        {"ES", "082.560.67-6", "082.560.67-7"},
        {"MS", "28.312.089-4", "28.312.089-5"},
        {"BA", "123456-63", "123456-64"},
        {"BA", "1000003-06", "1000003-07"},
        {"CE", "06000001-5", "06000001-6"},
        {"DF", "07300001001-09", "07300001001-08"},
        {"GO", "10.987.654-7", "10.987.654-8"},
        {"MA", "12000038-5", "12000038-6"},
        {"MT", "0013000001-9", "0013000001-8"},
        {"MG", "062.307.904/0081", "062.307.904/0082"},
        {"PA", "15-999999-5", "15-999999-6"},
        {"PB", "06000001-5", "06000001-6"},
        {"PR", "123.45678-50", "123.45678-51"},
        {"PE", "0321418-40", "0321418-41"},
        {"PE", "18.1.001.0000004-9", "18.1.001.0000004-8"},
        {"PI", "19.301.656-7", "19.301.656-8"},
        {"RJ", "99.999.99-3", "99.999.99-4"},
        {"RN", "20.040.040-1", "20.040.040-2"},
        {"RN", "20.0.040.040-0", "20.0.040.040-1"},
        {"RS", "224/3658792", "224/3658793"},
        {"RO", "0000000062521-3", "0000000062521-4"},
        {"RO", "101.62521-3", "101.62521-4"},
        {"RR", "24006628-1", "24006628-2"},
        {"SC", "251.040.852", "251.040.853"},
        {"SP", "110.042.490.114", "110.042.490.115"},
        {"SP", "P-01100424.3/002", "P-01100424.4/002"},
        {"SE", "27123456-3", "27123456-4"},
        {"TO", "29010227836", "29010227837"},
    };
    // Both columns go through the same call, so a rule that accepted every number would still fail
    // the second check.
    for (const auto& c : casos) {
        EXPECT_TRUE(FValidaIEPorEstado(QString::fromUtf8(c.valida), QString::fromUtf8(c.uf))) << c.uf << " " << c.valida;
        EXPECT_FALSE(FValidaIEPorEstado(QString::fromUtf8(c.errada), QString::fromUtf8(c.uf))) << c.uf << " " << c.errada;
    }
    // Wrong length or a number of another state.
    EXPECT_FALSE(FValidaIEPorEstado(QStringLiteral("11004249011"), QStringLiteral("SP")));
    // An unknown state code fails even with a number that passes for AL.
    EXPECT_FALSE(FValidaIEPorEstado(QStringLiteral("240000048"), QStringLiteral("XX")));
    // A letter where AL expects a digit makes the number fail.
    EXPECT_FALSE(FValidaIEPorEstado(QStringLiteral("A40000048"), QStringLiteral("AL")));
}

TEST(FuncoesDocumento, InscricaoEstadualGeral)
{
    // The word "ISENTO" passes for any state and, as the next line shows, in any letter case.
    EXPECT_TRUE(FValidaInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("SP")));
    EXPECT_TRUE(FValidaInscricaoEstadual(QStringLiteral("isento"), QStringLiteral("MG")));
    // Empty text fails, and so does text made only of blanks and separators.
    EXPECT_FALSE(FValidaInscricaoEstadual(QString(), QStringLiteral("SP")));
    EXPECT_FALSE(FValidaInscricaoEstadual(QStringLiteral(" .-/ "), QStringLiteral("SP")));
    // Commas are taken as separators, and the next line shows the state code may be lowercase and
    // the number unpunctuated.
    EXPECT_TRUE(FValidaInscricaoEstadual(QStringLiteral("110,042,490,114"), QStringLiteral("SP")));
    EXPECT_TRUE(FValidaInscricaoEstadual(QStringLiteral("0623079040081"), QStringLiteral("mg")));
}

TEST(FuncoesDocumento, Cep)
{
    // Eight digits pass with or without a hyphen or dot; seven digits, a letter in place of a
    // digit, or empty text fail.
    EXPECT_TRUE(FValidaCep(QStringLiteral("01310-100")));
    EXPECT_TRUE(FValidaCep(QStringLiteral("01.310-100")));
    EXPECT_TRUE(FValidaCep(QStringLiteral("01310100")));
    EXPECT_FALSE(FValidaCep(QStringLiteral("0131010")));
    EXPECT_FALSE(FValidaCep(QStringLiteral("01310-10A")));
    EXPECT_FALSE(FValidaCep(QString()));
}
