// Storage of the requests for unavailable products: numbering across
// branches and stations, loading by branch, items replaced on change, and
// the grade descriptions of a product.
#include "BaseTeste.h"

#include "core/db/Conexao.h"
#include "sales/items/solicitacoes/SolProdNaoDisp.h"

namespace {

// Fixture whose helpers seed data for the DAO tests: Solicitacao writes a header row straight into
// SOL_PROD_IND_C without going through the DAO, and Item builds an item value ready for
// PIncluiItem.
class SolProdNaoDisp : public BaseTeste
{
protected:
    // Only the number and the branch vary; date, salesman, customer and status 'I' are fixed. Two
    // calls with one number and different branches therefore give two headers that differ only by
    // branch.
    void Solicitacao(int numero, const QString& empresa)
    {
        Executa(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, "
                               "COD_CLIENTE, NOME_CLIENTE, TEL_CLIENTE, STATUS) values (:P1, '2026-03-10', :P2, '0000', '', "
                               "'00000000', 'X', '', 'I')"),
                {numero, empresa});
    }
    // For example Item(8, "000123", 2) gives request 8, description "PRODUTO 000123", grade
    // "0000", quantity 2 and current price 10.
    static TClassItensSolicitacao Item(int numero, const QString& prod, double qtde)
    {
        TClassItensSolicitacao i;
        i.NumSolicitacao = numero;
        i.CodProd = prod;
        i.Descricao = QStringLiteral("PRODUTO ") + prod;
        i.CodGrade = QStringLiteral("0000");
        i.QtdeSol = qtde;
        i.PrecoAtual = 10;
        return i;
    }
};

} // namespace

TEST_F(SolProdNaoDisp, NumeracaoUnicaEntreFiliaisEEstacoes)
{
    TClassSolProdNaoDispDAO dao(ZeZidivud.get());
    // With no header stored, the first number drawn is 1.
    EXPECT_EQ(dao.FProximaSolicitacao(), 1);
    Executa(QStringLiteral("delete from SOL_PROD_IND_C"));
    for (int n = 1; n <= 7; ++n)
        Solicitacao(n, QStringLiteral("01"));
    // After seven headers are stored for branch 01, the next number is 8, one past the highest
    // stored.
    EXPECT_EQ(dao.FProximaSolicitacao(), 8);
    // Another station (its own connection) draws the next one, not the same.
    TSQLConnection outra(QStringLiteral("ZeZidivudOutraEstacao"));
    // The second connection uses the fixture's database and credentials, so both stations draw
    // numbers from the same tables.
    outra.Configura(Banco(), UsuarioBanco(), SenhaBanco());
    outra.Open();
    TClassSolProdNaoDispDAO daoOutra(&outra);
    // Numbers already drawn are not handed out again, even though no header holds them: the other
    // station gets 9 and then the first one gets 10.
    EXPECT_EQ(daoOutra.FProximaSolicitacao(), 9);
    EXPECT_EQ(dao.FProximaSolicitacao(), 10);
}

TEST_F(SolProdNaoDisp, GravaCarregaEAlteraPorFilial)
{
    // Only 000123 has a PRODUTO row, which supplies the output unit read back with the items.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA) values ('000123', 'CADERNO', 'UN')"));
    TClassSolProdNaoDispDAO dao(ZeZidivud.get());
    TClassSolicitacaoProduto s;
    s.NumSolicitacao = 8;
    s.Data = QDate(2026, 3, 10);
    s.CodEmpresa = QStringLiteral("02");
    s.CodVendedor = QStringLiteral("0000");
    s.CodCliente = QStringLiteral("00000000");
    s.NomeCliente = QStringLiteral("MARIA");
    s.Status = QStringLiteral("I");
    // The items are included before the header in the same transaction, and PConfirmaTransacao
    // commits them together.
    dao.PIniciaTransacao();
    dao.PIncluiItem(Item(8, QStringLiteral("000123"), 2));
    dao.PIncluiItem(Item(8, QStringLiteral("000124"), 1));
    dao.PIncluiSolicitacao(s);
    dao.PConfirmaTransacao();

    auto lida = dao.FCarregaSolicitacao({8, QStringLiteral("02")});
    EXPECT_EQ(lida->NumSolicitacao, 8);
    EXPECT_EQ(lida->NomeCliente, QStringLiteral("MARIA"));
    EXPECT_EQ(lida->Data, QDate(2026, 3, 10));
    // A number with no header in the asked branch still returns an object, with NumSolicitacao 0,
    // so it can be dereferenced.
    EXPECT_EQ(dao.FCarregaSolicitacao({8, QStringLiteral("01")})->NumSolicitacao, 0);
    // Items are loaded by number alone; the branch plays no part.
    auto itens = dao.FCarregaItens(8);
    ASSERT_EQ(itens->Count(), 2);
    EXPECT_EQ(itens->GetItem(0).UnidadeSaida, QStringLiteral("UN"));

    // A change of branch 01 with the same number touches nothing of branch 02.
    Solicitacao(8, QStringLiteral("01"));
    // The helper call above stored a branch 01 header with number 8, so PAlteraSolicitacao has its
    // own row to change.
    s.CodEmpresa = QStringLiteral("01");
    s.NomeCliente = QStringLiteral("OUTRA");
    dao.PIniciaTransacao();
    dao.PAlteraSolicitacao(s);
    dao.PConfirmaTransacao();
    EXPECT_EQ(Valor(QStringLiteral("select NOME_CLIENTE from SOL_PROD_IND_C where NUM_SOLICITACAO = 8 and CODEMPRESA = '02'"))
                  .toString(),
              QStringLiteral("MARIA"));

    // Items replaced: the removed one is gone.
    dao.PIniciaTransacao();
    // PExcluiItens takes only the number, and then one item is added back. After the commit the
    // item table holds just that item, with quantity 3.
    dao.PExcluiItens(8);
    dao.PIncluiItem(Item(8, QStringLiteral("000124"), 3));
    dao.PConfirmaTransacao();
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODPROD) || '=' || cast(QTDE_SOL as integer)) from SOL_PROD_IND_I")).toString(),
              QStringLiteral("000124=3"));
    dao.PIniciaTransacao();
    // Exclusion is keyed by number and branch; the check afterwards counts only branch 02 headers.
    dao.PExcluiSolicitacao({8, QStringLiteral("02")});
    dao.PConfirmaTransacao();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from SOL_PROD_IND_C where CODEMPRESA = '02'")).toInt(), 0);
}

TEST_F(SolProdNaoDisp, DescricoesDasGrades)
{
    // The three products differ only in the GRADE column; the cases below show what FListaGrades
    // returns for each value.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000001', 'CAMISA', 3)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000002', 'TINTA', 1)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000003', 'LAPIS', 0)"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', '0102')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0005')"));
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0005', 'AZUL')"));
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('01', 'AZUL', 1)"));
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('02', 'P', 2)"));
    // Each expected text joins code=description pairs with ';'. For 000001 the description matches
    // SUBGRADE 01 (AZUL) followed by 02 (P). For 000002 it comes from GRADE 0005. 000003 has no
    // PRODGRADE row and gives a single empty pair.
    struct Caso {
        const char* produto;
        const char* esperado; // "grade=descrição;..."
    } casos[] = {{"000001", "0102=AZUL P"}, {"000002", "0005=AZUL"}, {"000003", "="}};
    TClassSolProdNaoDispDAO dao(ZeZidivud.get());
    for (const Caso& c : casos) {
        auto grades = dao.FListaGrades(QString::fromLatin1(c.produto));
        QStringList r;
        for (int i = 0; i < grades->Count(); ++i)
            r << grades->GetItem(i).CodGrade + QLatin1Char('=') + grades->GetItem(i).Grade;
        // The product code is streamed into the failure message to tell which case failed.
        EXPECT_EQ(r.join(QLatin1Char(';')), QString::fromLatin1(c.esperado)) << c.produto;
    }
}
