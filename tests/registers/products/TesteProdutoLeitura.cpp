// A stored product read whole for the register: its row, detail, the branch's
// stock summed, grades, prices (from the branch's row when prices are per
// branch) and the descriptions of its codes.
#include "BaseTeste.h"

#include "registers/products/ProdutoLeitura.h"

// Product 000910 has grade type 1, price 10 "VAREJO", a free field padded with spaces, a null
// warranty, a detail row and a branch price of 12 "FILIAL". In company 01 it has two grades with
// stock 5 and 3, each with 1 blocked.
class ProdutoLeitura : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('091', 'LUBRIFICANTES')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, GRADE, PRECO, LUCRO, DESCRICAOPRECO, "
                               "CAMPOLIVRE1, ATIVO, FRACIONADO, GARANTIA) values ('000910', 'OLEO 20W50', '091', 1, 10, 25, "
                               "'VAREJO', ' livre ', 'N', 'S', null)"));
        Executa(QStringLiteral("insert into PRODUTODETALHE (CODPROD, ALIQPIS, PIS_CST) values ('000910', 1.65, '01')"));
        // For each grade, one stock row and one barcode row are inserted.
        for (const auto& [grade, estoque, barra] :
             {std::tuple{"0001", "5", "7890000000011"}, std::tuple{"0002", "3", "7890000000028"}}) {
            Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA) "
                                   "values ('01', '000910', :P1, :P2, 1)"),
                    {QString::fromLatin1(grade), QString::fromLatin1(estoque)});
            Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('000910', :P1, :P2)"),
                    {QString::fromLatin1(grade), QString::fromLatin1(barra)});
        }
        Executa(QStringLiteral("insert into PRECOFILIAL (CODEMPRESA, CODPROD, PRECO, DESCRICAOPRECO) values "
                               "('01', '000910', 12, 'FILIAL')"));
    }
};

// Le returns an empty optional or the product read whole. TextoBruto keeps the spaces of the free
// field, and Sim reads "S" as true. The stock sums the grades (5 + 3 = 8) and so does the blocked
// quantity (1 + 1 = 2). BarrasPorGrade holds "grade=barcode" entries.
TEST_F(ProdutoLeitura, ProdutoInteiro)
{
    const std::optional<TProdutoLido> lido =
        TLeituraProduto(ZeZidivud.get(), QStringLiteral("01")).Le(QStringLiteral("000910"), {});
    ASSERT_TRUE(lido.has_value());
    const TProdutoLido& p = *lido;
    EXPECT_EQ(p.Texto(QStringLiteral("DESCRICAO")), QStringLiteral("OLEO 20W50"));
    EXPECT_EQ(p.TextoBruto(QStringLiteral("CAMPOLIVRE1")), QStringLiteral(" livre "));
    EXPECT_TRUE(p.Sim(QStringLiteral("FRACIONADO")));
    EXPECT_TRUE(p.Nulo(QStringLiteral("GARANTIA")));
    EXPECT_EQ(p.DescricaoGrupo, QStringLiteral("LUBRIFICANTES"));
    // The row has no local code, so the local description is empty.
    EXPECT_TRUE(p.DescricaoLocal.isEmpty());
    EXPECT_DOUBLE_EQ(p.NumeroDetalhe(QStringLiteral("ALIQPIS")), 1.65);
    EXPECT_EQ(p.TextoDetalhe(QStringLiteral("PIS_CST")), QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(p.Estoque.Estoque, 8);
    EXPECT_DOUBLE_EQ(p.Estoque.Bloqueada, 2);
    EXPECT_EQ(p.Grade, 1);
    EXPECT_EQ(p.Grades, (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
    EXPECT_TRUE(p.BarrasPorGrade.contains(QStringLiteral("0002=7890000000028")));
}

// The prices come from the product, or from the branch's row when prices
// are per branch.
TEST_F(ProdutoLeitura, PrecosDoProdutoOuDaFilial)
{
    struct Caso {
        bool porFilial;
        double preco;
        const char* descricao;
    } casos[] = {{false, 10, "VAREJO"}, {true, 12, "FILIAL"}};
    // Without prices per branch, the first price and its description come from PRODUTO (10,
    // "VAREJO"). With prices per branch, they come from the PRECOFILIAL row of company 01 (12,
    // "FILIAL").
    for (const Caso& c : casos) {
        TLeituraProduto::TOpcoes opcoes;
        opcoes.PrecoPorFilial = c.porFilial;
        const auto lido = TLeituraProduto(ZeZidivud.get(), QStringLiteral("01")).Le(QStringLiteral("000910"), opcoes);
        ASSERT_TRUE(lido.has_value());
        EXPECT_DOUBLE_EQ(lido->Precos.Precos[0], c.preco) << c.porFilial;
        EXPECT_EQ(lido->Precos.DescricoesPreco[0], QString::fromLatin1(c.descricao)) << c.porFilial;
    }
}

// An unknown code yields an empty optional rather than an exception.
TEST_F(ProdutoLeitura, ProdutoInexistente)
{
    EXPECT_FALSE(TLeituraProduto(ZeZidivud.get(), QStringLiteral("01")).Le(QStringLiteral("999999"), {}).has_value());
}
