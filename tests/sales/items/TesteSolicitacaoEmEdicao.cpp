// A request for unavailable products while edited: the items held until
// Ok, the save of header and items in one transaction and the buttons of
// each access level.
#include "BaseTeste.h"

#include "sales/items/solicitacoes/SolicitacaoEmEdicao.h"

namespace {

// Builds a screen item with no request number; the saved rows still carry the number that FGrava
// gives the request, as ItensGravados shows.
TItemSolicitacaoTela ItemSolicitado(const char* produto, double qtde)
{
    TItemSolicitacaoTela i;
    i.item.CodProd = QString::fromLatin1(produto);
    i.item.Descricao = QStringLiteral("PRODUTO ") + i.item.CodProd;
    i.item.CodGrade = QStringLiteral("0000");
    i.item.QtdeSol = qtde;
    i.item.PrecoAtual = 1.5;
    return i;
}

class SolicitacaoEmEdicao : public BaseTeste
{
protected:
    // Returns every stored item as "number:product=quantity", with the quantity cast to integer,
    // ordered by number and product and joined by ';'.
    QString ItensGravados()
    {
        return Valor(QStringLiteral("select list(C, ';') from (select NUM_SOLICITACAO || ':' || trim(CODPROD) || '=' || "
                                    "cast(QTDE_SOL as integer) as C from SOL_PROD_IND_I order by NUM_SOLICITACAO, CODPROD)"))
            .toString();
    }
};

} // namespace

TEST_F(SolicitacaoEmEdicao, GravaNovaESubstituiItensNumaTransacao)
{
    TClassSolProdNaoDispDAO dao(ZeZidivud.get());
    TSolicitacaoEmEdicao edicao;
    edicao.Guarda(ItemSolicitado("000123", 2), false, -1);
    edicao.Guarda(ItemSolicitado("000124", 1), false, 0);
    TClassSolicitacaoProduto s;
    s.Data = QDate(2026, 3, 10);
    s.CodEmpresa = QStringLiteral("01");
    s.CodVendedor = QStringLiteral("0000");
    s.CodCliente = QStringLiteral("00000005");
    // An empty return means success. The true argument is passed for the first save of a new
    // request, which then holds status "I" and a positive number.
    ASSERT_EQ(edicao.FGrava(ZeZidivud.get(), dao, s, true), QString());
    EXPECT_EQ(s.Status, QStringLiteral("I"));
    ASSERT_GT(s.NumSolicitacao, 0);
    const QString n = QString::number(s.NumSolicitacao);
    EXPECT_EQ(ItensGravados(), n + QStringLiteral(":000123=2;") + n + QStringLiteral(":000124=1"));
    EXPECT_EQ(Valor(QStringLiteral("select STATUS from SOL_PROD_IND_C where NUM_SOLICITACAO = :P1"), {s.NumSolicitacao}),
              QStringLiteral("I"));

    // Altering with the same product twice fails: the stored items stay.
    edicao.Guarda(ItemSolicitado("000124", 5), true, 0);
    // The call above replaced row 0 (000123), so the rows are now 000124 with quantities 5, 1 and
    // 7; the later expectations bear this out.
    edicao.Guarda(ItemSolicitado("000124", 7), false, -1);
    EXPECT_TRUE(edicao.FGrava(ZeZidivud.get(), dao, s, false).startsWith(QStringLiteral("Não foi possível gravar a solicitação.")));
    EXPECT_EQ(ItensGravados(), n + QStringLiteral(":000123=2;") + n + QStringLiteral(":000124=1"));

    // Without the repeated rows (a row past the end: the last one) the
    // stored items are replaced.
    edicao.Remove(99);
    // Remove(99) drops the quantity 7 and removing row 1 drops the quantity 1, which leaves only
    // 000124 with 5 at row 0.
    edicao.Remove(1);
    EXPECT_TRUE(edicao.FJaSolicitado(QStringLiteral("000124"), QStringLiteral("0000")));
    EXPECT_FALSE(edicao.FJaSolicitado(QStringLiteral("000123"), QStringLiteral("0000")));
    EXPECT_EQ(edicao.FGrava(ZeZidivud.get(), dao, s, false), QString());
    EXPECT_EQ(ItensGravados(), n + QStringLiteral(":000124=5"));
    // FColunas yields the code, the description, an empty third column, the quantity and the
    // price, with two decimals and a decimal comma: 5 gives "5,00" and 1.5 gives "1,50".
    EXPECT_EQ(TSolicitacaoEmEdicao::FColunas(edicao.Itens.at(0)),
              (QStringList{QStringLiteral("000124"), QStringLiteral("PRODUTO 000124"), QString(), QStringLiteral("5,00"),
                           QStringLiteral("1,50")}));
}

// Levels 1, 2 and 3 activate the buttons. Level 2 adds inclusion and alteration, level 3 adds
// exclusion, and only level 1 puts the focus on the search. "0" and an empty level turn everything
// off, and Alteracao follows Inclusao in every case here.
TEST(SolicitacaoBotoes, PorNivelDeAcesso)
{
    struct Caso {
        const char* nivel;
        bool ativos, inclusao, exclusao, consulta;
    } casos[] = {{"1", true, false, false, true}, {"2", true, true, false, false}, {"3", true, true, true, false},
                 {"0", false, false, false, false}, {"", false, false, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        const TBotoesSolicitacao b = FBotoesSolicitacao(QString::fromLatin1(c.nivel));
        EXPECT_EQ(b.Ativos, c.ativos);
        EXPECT_EQ(b.Inclusao, c.inclusao);
        EXPECT_EQ(b.Alteracao, c.inclusao);
        EXPECT_EQ(b.Exclusao, c.exclusao);
        EXPECT_EQ(b.FocoNaConsulta, c.consulta);
    }
}
