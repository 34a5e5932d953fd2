// The sale-price grid's rules without the panel: a typed suggestion or
// margin and the cell beside it, the cells of a row both ways and the
// refusal of a marked suggestion below cost.
#include "purchases/entry/LinhasPrecoVendaEntProd.h"

#include <gtest/gtest.h>

namespace {

// Builds a row for product 000123 with a cost, the first suggestion and the first margin; every
// other field keeps its default.
TLinhaPrecoVenda LinhaPV(double custo, double sugestao1, double lucro1)
{
    TLinhaPrecoVenda l;
    l.CodProd = QStringLiteral("000123");
    l.Custo = custo;
    l.Sugestao[1] = sugestao1;
    l.Lucro[1] = lucro1;
    return l;
}

} // namespace

TEST(LinhasPrecoVendaEntProd, SugestaoOuLucroDigitadoEOValorAoLado)
{
    using C = TColunasPrecoVenda;
    const QString abaixo = QStringLiteral("O valor da sugestão não pode ser menor que o preço de custo do produto.");
    // Each case types one column of the row and expects either no adjustment or the value kept for
    // that column, a warning and the value written in the column beside it.
    const struct {
        TLinhaPrecoVenda linha;
        int coluna;
        bool ajusta;
        double valor;
        QString aviso;
        int colunaOutro;
        double outro;
    } casos[] = {
        {LinhaPV(10, 15, 0), C::Sugestao(1), true, 15, {}, C::Lucro(1), 50},
        {LinhaPV(10, 8, 0), C::Sugestao(1), true, 10, abaixo, C::Lucro(1), 0}, // below cost: the cost
        {LinhaPV(10, 0, 25), C::Lucro(1), true, 25, {}, C::Sugestao(1), 12.5},
        {LinhaPV(0, 8, 0), C::Sugestao(1), true, 8, {}, -1, 0},               // no cost: nothing beside
        {LinhaPV(10, 15, 0), C::Preco(1), false, 0, {}, -1, 0},               // the current price is not typed
        {LinhaPV(10, 15, 0), C::Custo, false, 0, {}, -1, 0},
    };
    // Worked cases: cost 10 and suggestion 15 give a margin of 50; a margin of 25 gives a
    // suggestion of 12.5; a suggestion of 8 under cost 10 becomes 10 with the warning and margin
    // 0; with no cost no margin is computed and ColunaOutro is -1.
    for (const auto& c : casos) {
        const auto a = FAjustaPrecoVenda(c.linha, c.coluna);
        ASSERT_EQ(a.has_value(), c.ajusta) << c.coluna;
        if (!a)
            continue;
        EXPECT_DOUBLE_EQ(a->Valor, c.valor) << c.coluna;
        EXPECT_EQ(a->Aviso, c.aviso) << c.coluna;
        EXPECT_EQ(a->ColunaOutro, c.colunaOutro) << c.coluna;
        // Outro is compared only when a neighbouring column is named.
        if (c.colunaOutro >= 0)
            EXPECT_DOUBLE_EQ(a->Outro, c.outro) << c.coluna;
    }
}

TEST(LinhasPrecoVendaEntProd, CelulasDaLinhaIdaEVolta)
{
    TLinhaPrecoVenda l = LinhaPV(1234.5, 1500, 21.51);
    l.Descricao = QStringLiteral("OLEO 20W50");
    l.Unidade = QStringLiteral("LT");
    l.Preco[3] = 7;
    // As the expected texts show, the cells hold values with two decimals and a thousands dot, the
    // cost 1234.5 becoming "1.234,50".
    const QStringList celulas = FCelulasPrecoVenda(l, 2);
    ASSERT_EQ(celulas.size(), int(TColunasPrecoVenda::Total));
    EXPECT_EQ(celulas.at(TColunasPrecoVenda::Ok), QStringLiteral("Ok"));
    EXPECT_EQ(celulas.at(TColunasPrecoVenda::Custo), QStringLiteral("1.234,50"));
    EXPECT_EQ(celulas.at(TColunasPrecoVenda::Lucro(1)), QStringLiteral("21,51"));
    // Reading the cells back restores the fields, including Preco[3]; an Ok column of "Ok" reads
    // as marked and an empty one as unmarked.
    const TLinhaPrecoVenda volta = FLinhaDasCelulasPrecoVenda(celulas);
    EXPECT_TRUE(volta.Ok);
    EXPECT_EQ(volta.CodProd, l.CodProd);
    EXPECT_EQ(volta.Unidade, l.Unidade);
    EXPECT_DOUBLE_EQ(volta.Custo, 1234.5);
    EXPECT_DOUBLE_EQ(volta.Sugestao[1], 1500);
    EXPECT_DOUBLE_EQ(volta.Preco[3], 7);

    QStringList desmarcada = celulas;
    desmarcada[TColunasPrecoVenda::Ok] = QString();
    EXPECT_FALSE(FLinhaDasCelulasPrecoVenda(desmarcada).Ok);
}

TEST(LinhasPrecoVendaEntProd, SugestaoMarcadaAbaixoDoCustoRecusada)
{
    // Cost 10 with suggestion 1 at 9 and suggestions 0, 2 and 3 at 11, so only suggestion 1 is
    // under cost and it alone makes the marked row refused.
    TLinhaPrecoVenda abaixo = LinhaPV(10, 9, 0);
    for (int k = 0; k < 4; ++k)
        if (k != 1)
            abaixo.Sugestao[k] = 11;
    EXPECT_FALSE(FConfereSugestoesPrecoVenda({abaixo}).isEmpty());
    abaixo.Ok = false; // unmarked rows are not written
    EXPECT_TRUE(FConfereSugestoesPrecoVenda({abaixo}).isEmpty());
}
