// Stock disciplines of a product: which exclude each other and which
// products may be consumed.
#include <gtest/gtest.h>

#include "registers/products/ProdutoControles.h"

namespace {

using R = TRegrasControlesProduto;

// Builds the controls of one product. baixaEncontrada follows baixa, so a consumption product
// counts as found unless a case clears it. Fields not set here keep TControlesProduto's own
// defaults.
TControlesProduto Controles(bool serie, bool lote, bool baixa, bool grade, bool usaGradeBaixar = false)
{
    TControlesProduto c;
    c.serie = serie;
    c.lote = lote;
    c.baixa = baixa;
    c.baixaEncontrada = baixa;
    c.grade = grade;
    c.usaGradeBaixar = usaGradeBaixar;
    return c;
}

// Conflito returns the end of a refusal message naming the control being turned on and the one
// already in use, or an empty text. When the control itself is off the result is empty, whatever
// else is on. The cases fix the order of the checks: for Grade it is lote, then baixa, then serie;
// for Lote it is serie, baixa, grade; for Serie it is lote, baixa, grade; for ProdutoBaixar it is
// lote, serie, grade.
TEST(ProdutoControles, ControlesQueSeExcluem)
{
    struct Caso {
        R::TControle controle;
        TControlesProduto c;
        // This is the expected message tail, and empty means no conflict.
        const char* fim;
    } casos[] = {
        {R::Grade, Controles(true, true, true, true), "\"Controle de Grade\" pois o mesmo já utiliza \"Controle de Lote\"."},
        {R::Grade, Controles(true, false, true, true), "\"Controle de Grade\" pois o mesmo já utiliza \"Produto a baixar\"."},
        {R::Grade, Controles(true, false, true, true, true), "\"Controle de Grade\" pois o mesmo já utiliza \"Controle de Série\"."},
        {R::Grade, Controles(true, true, true, false), ""},
        {R::Lote, Controles(true, true, true, true), "\"Controle de Lote\" pois o mesmo já utiliza \"Controle de Série\"."},
        {R::Lote, Controles(false, true, true, true), "\"Controle de Lote\" pois o mesmo já utiliza \"Produto a baixar\"."},
        {R::Lote, Controles(false, true, false, true), "\"Controle de Lote\" pois o mesmo já utiliza \"Controle de Grade\"."},
        {R::Lote, Controles(true, false, true, true), ""},
        {R::Serie, Controles(true, true, true, true), "\"Controle de Série\" pois o mesmo já utiliza \"Controle de Lote\"."},
        {R::Serie, Controles(true, false, true, true), "\"Controle de Série\" pois o mesmo já utiliza \"Produto a baixar\"."},
        {R::Serie, Controles(true, false, false, true), "\"Controle de Série\" pois o mesmo já utiliza \"Controle de Grade\"."},
        {R::Serie, Controles(false, true, true, true), ""},
        {R::ProdutoBaixar, Controles(true, true, true, true), "\"Produto a baixar\" pois o mesmo já utiliza \"Controle de Lote\"."},
        {R::ProdutoBaixar, Controles(true, false, true, true), "\"Produto a baixar\" pois o mesmo já utiliza \"Controle de Série\"."},
        {R::ProdutoBaixar, Controles(false, false, true, true), "\"Produto a baixar\" pois o mesmo já utiliza \"Controle de Grade\"."},
        // Grades related to the consumed product's grades let both be used.
        {R::ProdutoBaixar, Controles(false, false, true, true, true), ""},
    };
    // The control number and the expected text are printed on a failure to tell the cases apart.
    for (const Caso& c : casos)
        EXPECT_EQ(R::Conflito(c.controle, c.c), QString::fromUtf8(c.fim)) << c.controle << " " << c.fim;

    // A consumption product typed but not found does not bar the grade.
    TControlesProduto naoEncontrado = Controles(false, false, true, true);
    // baixa stays on, so only the not-found state is what frees the grade.
    naoEncontrado.baixaEncontrada = false;
    EXPECT_TRUE(R::Conflito(R::Grade, naoEncontrado).isEmpty());
    // A field that is not on the register is not checked.
    TControlesProduto semLote = Controles(true, true, false, false);
    // Lote and serie are both on, yet with loteEmUso off the lote check finds nothing.
    semLote.loteEmUso = false;
    EXPECT_TRUE(R::Conflito(R::Lote, semLote).isEmpty());
    // With serieEmUso also off, the serie check ignores the lote that is on.
    semLote.serieEmUso = false;
    EXPECT_TRUE(R::Conflito(R::Serie, semLote).isEmpty());
}

// GradeDaBaixa compares the grade type of the main product with that of the consumed one. A main
// product with grades but none registered is refused, while type 0 with none registered passes.
// Type 1 needs a consumed product with grades, type 0 needs one without, and type 3 needs type 3.
// Each refusal is a full message, some broken with "\r".
TEST(ProdutoControles, GradeDoProdutoConsumido)
{
    struct Caso {
        int tipo, tipoBaixa;
        bool semGrades;
        const char* mensagem;
    } casos[] = {
        {1, 1, true, "O produto corrente não possui grade cadastrada. \rFavor cadastrar antes de selecionar o produto baixar."},
        {0, 0, true, ""},
        {1, 0, false, "O produto principal controla grade, portanto poderá baixar somente em outro que também controle grade."},
        {0, 3, false,
         "O produto principal não controla grade, portanto poderá baixar somente em outro que também não controle grade."},
        {3, 1, false,
         "O produto principal controla grade do tipo composta, portanto poderá baixar \rsomente em outro que também "
         "controle grade composta."},
        {2, 2, false, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(R::GradeDaBaixa(c.tipo, c.tipoBaixa, c.semGrades), QString::fromUtf8(c.mensagem)) << c.tipo << c.tipoBaixa;
    // Among these calls, RelacionaGrades is true only with the flag on and both types 1. Equal
    // types 2, a cleared flag, or types 1 and 0 all give false.
    EXPECT_TRUE(R::RelacionaGrades(true, 1, 1));
    EXPECT_FALSE(R::RelacionaGrades(true, 2, 2));
    EXPECT_FALSE(R::RelacionaGrades(false, 1, 1));
    EXPECT_FALSE(R::RelacionaGrades(true, 1, 0));
}

// RecusaProdutoBaixar judges the product chosen for consumption. It is accepted with no lote, no
// serie and no third product. Lote alone refuses it, and serie then takes the message over while
// lote stays on. A product that itself consumes a third one is refused on that ground ahead of
// serie and lote.
TEST(ProdutoControles, ProdutoConsumido)
{
    TProdutoBaixar b;
    b.codigo = QStringLiteral("000302");
    b.descricao = QStringLiteral("OLEO GRANEL");
    EXPECT_TRUE(R::RecusaProdutoBaixar(QStringLiteral("000303"), QStringLiteral("OLEO 1L"), b).isEmpty());
    b.lote = true;
    EXPECT_EQ(R::RecusaProdutoBaixar(QStringLiteral("000303"), QStringLiteral("OLEO 1L"), b),
              QStringLiteral("O Produto 000303 - OLEO 1L não poderá utilizar o produto 000302 - OLEO GRANEL pois o mesmo "
                             "utiliza \"Controle de Lote\"."));
    b.serie = true;
    EXPECT_EQ(R::RecusaProdutoBaixar(QStringLiteral("000303"), QStringLiteral("OLEO 1L"), b),
              QStringLiteral("O Produto 000303 - OLEO 1L não poderá utilizar o produto 000302 - OLEO GRANEL pois o mesmo "
                             "utiliza \"Controle de Série\"."));
    b.baixaTerceiro = QStringLiteral("000301");
    b.descricaoTerceiro = QStringLiteral("FILTRO");
    EXPECT_EQ(R::RecusaProdutoBaixar(QStringLiteral("000303"), QStringLiteral("OLEO 1L"), b),
              QStringLiteral("O Produto 000302 - OLEO GRANEL não poderá ser utilizado como \"Produto Baixar\" pois o mesmo "
                             "baixa o produto 000301 - FILTRO."));
    // SimNaoGravado turns a blank flag into "N" and keeps "S".
    EXPECT_EQ(R::SimNaoGravado(QStringLiteral(" ")), QStringLiteral("N"));
    EXPECT_EQ(R::SimNaoGravado(QStringLiteral("S")), QStringLiteral("S"));
}

} // namespace
