// The buttons each access level opens on the product register.
#include "registers/products/ProdutoNiveis.h"

#include <gtest/gtest.h>

TEST(ProdutoNiveis, BotoesPorNivel)
{
    struct Caso {
        const char* nivel;
        QStringList opcoes;
        const char* foco;
        QStringList mostrado;
    } casos[] = {
        {"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}, "BtInc", {"BtAlt", "BtExc"}},
        {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, "BtInc", {"BtAlt"}},
        {"1", {"BtCons", "BtPesq"}, "BtCons", {}},
        {"0", {}, "", {}},
        {"", {}, "", {}},
    };
    for (const Caso& c : casos) {
        const TBotoesNivelProduto b = FBotoesOpcaoPorNivel(QString::fromLatin1(c.nivel));
        EXPECT_EQ(b.habilitados, c.opcoes) << c.nivel;
        EXPECT_EQ(b.foco, QString::fromLatin1(c.foco)) << c.nivel;
        EXPECT_EQ(FBotoesProdutoMostrado(QString::fromLatin1(c.nivel)), c.mostrado) << c.nivel;
    }
}
