// The analytic account typed over the accounting mask: the empty account,
// the levels filled in part, and the level above.
#include "finance/RegrasCtCtb.h"

#include <gtest/gtest.h>

TEST(RegrasCtCtb, ContaSobreAMascara)
{
    // Every mask digit becomes '#', and the dots stay.
    EXPECT_EQ(FContaVaziaNaMascara(QStringLiteral("9.9.99.999")), QStringLiteral("#.#.##.###"));
    struct Caso {
        const char* conta;
        bool segue;
        const char* superior;
    } casos[] = {
        {"1.1.01.###", true, "1.1."},
        {"1.1.01.001", true, "1.1."},
        {"1.1.##.###", true, "1."},
        {"1.#.##.###", true, ""},
        {"1.1.0#.###", false, "1."},
        {"1.#.01.###", false, "1."},
        {"1.1.#1.###", false, "1.1."},
    };
    for (const Caso& c : casos) {
        const QString conta = QString::fromLatin1(c.conta);
        EXPECT_EQ(FContaSegueMascara(conta), c.segue) << c.conta;
        EXPECT_EQ(FPrefixoNivelSuperior(conta), QString::fromLatin1(c.superior)) << c.conta;
    }
}

TEST(RegrasCtCtb, ContaDigitadaSobreAMascara)
{
    // Every 9 of the mask becomes 0. An empty mask gives an empty edit mask.
    EXPECT_EQ(FMascaraEdicaoConta(QStringLiteral("9.9.99.999")), QStringLiteral("0.0.00.000"));
    EXPECT_TRUE(FMascaraEdicaoConta(QString()).isEmpty());
    // Inside the first 10 characters, '_' and blank places become '#', so "1.1._ .___" reads
    // "1.1.##.###".
    EXPECT_EQ(FContaDigitada(QStringLiteral("1.1._ .___"), 10), QStringLiteral("1.1.##.###"));
    // Past the mask's length the text is left as typed.
    EXPECT_EQ(FContaDigitada(QStringLiteral("1._ _"), 3), QStringLiteral("1.# _"));
}

TEST(RegrasCtCtb, NaturezasEMudancaDosLancamentos)
{
    // Combo item 0 is D and 1 is C. Item -1 keeps the nature passed in, here "I".
    EXPECT_EQ(FNaturezaDoItem(0, QStringLiteral("I")), QStringLiteral("D"));
    EXPECT_EQ(FNaturezaDoItem(1, QStringLiteral("I")), QStringLiteral("C"));
    EXPECT_EQ(FNaturezaDoItem(-1, QStringLiteral("I")), QStringLiteral("I"));
    EXPECT_EQ(FItemNatureza(QStringLiteral("C")), 1);
    EXPECT_EQ(FItemNatureza(QString()), -1);
    EXPECT_EQ(FItemNatLancamentos(QStringLiteral("D")), 0);
    // The posting-nature combo has a third item, 2, for I.
    EXPECT_EQ(FItemNatLancamentos(QStringLiteral("I")), 2);
    EXPECT_TRUE(FMudancaNatLancamentos(QStringLiteral("C"), QStringLiteral("D")).contains(QStringLiteral("para \"Débito\"")));
    EXPECT_TRUE(FMudancaNatLancamentos(QStringLiteral("D"), QStringLiteral("C")).contains(QStringLiteral("para \"Crédito\"")));
    EXPECT_TRUE(FMudancaNatLancamentos(QStringLiteral("D"), QStringLiteral("I")).isEmpty());
    EXPECT_TRUE(FMudancaNatLancamentos(QStringLiteral("I"), QStringLiteral("C")).isEmpty());
}

TEST(RegrasCtCtb, MudancaDaNaturezaDoSaldo)
{
    struct Caso {
        const char *gravada, *nova;
        bool pergunta, aviso;
        int volta;
    } casos[] = {
        {"C", "D", true, true, 1}, // a credit balance kept as credit when refused
        {"D", "C", true, false, 0},
        {"C", "C", false, false, -1},
        {"", "D", false, false, -1},
        {"D", "", false, false, -1},
    };
    for (const Caso& c : casos) {
        const TMudancaNatSaldo m = FMudancaNatSaldo(QString::fromLatin1(c.gravada), QString::fromLatin1(c.nova));
        EXPECT_EQ(!m.pergunta.isEmpty(), c.pergunta) << c.gravada << c.nova;
        EXPECT_EQ(!m.aviso.isEmpty(), c.aviso) << c.gravada << c.nova;
        if (c.pergunta)
            EXPECT_EQ(m.itemVolta, c.volta) << c.gravada << c.nova;
    }
}

TEST(RegrasCtCtb, AnaliticaQuandoTodaAMascaraTemDigitos)
{
    // "A" when every mask position holds a digit. Any '#' left makes it "S".
    EXPECT_EQ(FAnaliticaOuSintetica(QStringLiteral("1.1.01.001"), QStringLiteral("9.9.99.999")), QStringLiteral("A"));
    EXPECT_EQ(FAnaliticaOuSintetica(QStringLiteral("1.1.01.###"), QStringLiteral("9.9.99.999")), QStringLiteral("S"));
    EXPECT_EQ(FAnaliticaOuSintetica(QStringLiteral("1.#.##.###"), QStringLiteral("9.9.99.999")), QStringLiteral("S"));
}
