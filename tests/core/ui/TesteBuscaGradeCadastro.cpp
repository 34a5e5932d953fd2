// The search typed over a register's grid: the row each typed letter
// reaches, and when the typed text starts anew.
#include "core/ui/BuscaGradeCadastro.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(BuscaGradeCadastro, LinhaAlcancadaPeloTextoDigitado)
{
    const QStringList linhas{QStringLiteral("ABACATE"), QStringLiteral("BANANA"), QStringLiteral("Caju"),
                             QStringLiteral("MANGA")};
    const auto texto = [&linhas](int i) { return linhas.at(i); };
    struct Caso {
        const char* antes;
        const char* digitado;
        bool porPrefixo;
        int linha;
        const char* depois;
    };
    const Caso casos[] = {
        {"", "b", true, 1, "B"},           // prefix, upper-cased
        {"BA", "x", true, 0, ""},          // no row begins so: the first, anew
        {"", "c", true, 2, "C"},
        {"C", "a", true, 0, ""},           // the column's text is not upper-cased in a prefix search
        {"", "c", false, 2, "c"},          // nearest at or after, both upper-cased
        {"m", "z", false, 0, "mz"},        // past the last: the first row
        {"", "B", false, 1, "B"},
    };
    for (const Caso& c : casos) {
        QString t = QString::fromLatin1(c.antes);
        EXPECT_EQ(FLinhaBuscaCadastro(t, QString::fromLatin1(c.digitado), c.porPrefixo, int(linhas.size()), texto), c.linha)
            << c.antes << "+" << c.digitado;
        EXPECT_EQ(t, QString::fromLatin1(c.depois)) << c.antes << "+" << c.digitado;
    }
}
