// The analytic account typed over the accounting mask: the empty account,
// the levels filled in part, and the level above.
#include "finance/RegrasCtCtb.h"

#include <gtest/gtest.h>

TEST(RegrasCtCtb, ContaSobreAMascara)
{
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
