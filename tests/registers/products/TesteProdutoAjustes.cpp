// The settings the parameter rows give the product register when it opens.
#include "registers/products/ProdutoAjustes.h"

#include <gtest/gtest.h>

// Each case feeds two parameter maps to TAjustesCadProduto::De: the control flags come from the
// first map, the cost decimals and free field from the second. The cases show that " S " with
// spaces turns a flag on while lowercase "s" does not, that both decimal counts fall back to 2,
// that "TAMANHO" becomes "Tamanho" while a blank free field gives an empty order, and that
// UsaGradeBaixar needs GRAVARRECEITAS "P" together with DADOSOFTALMOLOGICOSCLI "S".
TEST(ProdutoAjustes, ControlesEDecimaisPelosParametros)
{
    struct Caso {
        const char* nome;
        QVariantMap fat, cad;
        // The expected values follow the order of the initializers in the table below, so a new
        // field must be added in the same position in every case.
        bool serie, lote, receituario, grade, gradeBaixar;
        int decPreco, decCusto;
        const char* ordemLivre;
    } casos[] = {
        {"sem parâmetros", {}, {}, false, false, false, false, false, 2, 2, ""},
        {"controles ligados",
         {{"CONTROLESERIE", "S"}, {"CONTROLELOTE", " S "}, {"CONTROLERECEITUARIO", "S"}, {"CONTROLEGRADE", "S"},
          {"DECIMAISPRECOSPRODUTO", 3}},
         {{"DECIMAISPRECOCUSTO", 4}, {"CAMPOLIVREPROD1", "TAMANHO"}},
         true, true, true, true, false, 3, 4, "Tamanho"},
        {"controles desligados", {{"CONTROLESERIE", "N"}, {"CONTROLEGRADE", "s"}}, {{"CAMPOLIVREPROD1", "  "}},
         false, false, false, false, false, 2, 2, ""},
        {"grade a baixar com receitas por produto", {}, {{"GRAVARRECEITAS", "P"}, {"DADOSOFTALMOLOGICOSCLI", "S"}},
         false, false, false, false, true, 2, 2, ""},
        {"receitas por cliente", {}, {{"GRAVARRECEITAS", "C"}, {"DADOSOFTALMOLOGICOSCLI", "S"}},
         false, false, false, false, false, 2, 2, ""},
        {"sem dados oftalmológicos", {}, {{"GRAVARRECEITAS", "P"}, {"DADOSOFTALMOLOGICOSCLI", "N"}},
         false, false, false, false, false, 2, 2, ""},
    };
    for (const Caso& c : casos) {
        const TAjustesCadProduto a = TAjustesCadProduto::De(c.fat, c.cad);
        EXPECT_EQ(a.ControleSerie, c.serie) << c.nome;
        EXPECT_EQ(a.ControleLote, c.lote) << c.nome;
        EXPECT_EQ(a.ControleReceituario, c.receituario) << c.nome;
        EXPECT_EQ(a.ControleGrade, c.grade) << c.nome;
        EXPECT_EQ(a.UsaGradeBaixar, c.gradeBaixar) << c.nome;
        EXPECT_EQ(a.DecimaisPreco, c.decPreco) << c.nome;
        EXPECT_EQ(a.DecimaisCusto, c.decCusto) << c.nome;
        EXPECT_EQ(a.OrdemCampoLivre, QString::fromUtf8(c.ordemLivre)) << c.nome;
    }
}

// FOrdemPesquisaSalva keeps the saved index only when it is a number below the count of orders.
// With 7 orders, "6" is kept but "7" falls to 0, and so do "-1", "x" and an empty text.
TEST(ProdutoAjustes, OrdemDePesquisaSalva)
{
    struct Caso {
        const char* texto;
        int quantas, esperado;
    } casos[] = {{"3", 7, 3}, {"6", 7, 6}, {"7", 7, 0}, {"-1", 7, 0}, {"x", 7, 0}, {"", 6, 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(FOrdemPesquisaSalva(QString::fromLatin1(c.texto), c.quantas), c.esperado) << c.texto;
}
