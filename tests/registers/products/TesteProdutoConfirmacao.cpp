// What follows a product saved: the next inclusion (a service first offering
// its goods product), the changed product shown again, or the next change.
#include "registers/products/ProdutoConfirmacao.h"

#include <gtest/gtest.h>

TEST(ProdutoConfirmacao, AposGravar)
{
    struct Caso {
        bool inclusao, relacionado;
        const char* tipo;
        bool selecionado;
        TAposGravarProduto esperado;
    } casos[] = {
        {true, false, "T", false, TAposGravarProduto::NovaInclusao},
        {true, false, "S ", false, TAposGravarProduto::PerguntaRelacionado},
        {true, true, "S", false, TAposGravarProduto::NovaInclusao},
        {false, false, "S", true, TAposGravarProduto::MostraGravado},
        {false, false, "T", false, TAposGravarProduto::NovaAlteracao},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FAposGravarProduto(c.inclusao, c.relacionado, QString::fromLatin1(c.tipo), c.selecionado), c.esperado)
            << c.inclusao << c.relacionado << c.tipo << c.selecionado;
}
