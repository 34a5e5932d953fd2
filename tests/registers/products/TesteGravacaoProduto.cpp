// The product writer on its own: pending sale units and code modes.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "registers/products/ProdutoGravacao.h"

class GravacaoProduto : public BaseTeste
{
};

TEST_F(GravacaoProduto, UnidadesPendentesSoDestaSessao)
{
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE) values ('#00001', 'CX')"));
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE) values ('#00002', 'FD')"));
    Executa(QStringLiteral("update or insert into CST (CODTRIBUT) values ('040') matching (CODTRIBUT)"));
    TDadosProduto d;
    d.Opcao = QStringLiteral("I");
    d.CodEmpresa = QStringLiteral("01");
    d.DataMovimento = QDate(2024, 3, 15);
    d.ChaveUnidades = QStringLiteral("#00001");
    d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("AGUA")}, {QStringLiteral("TIPOPROD"), QStringLiteral("R")}};
    TGravacaoProduto(ZeZidivud.get()).Grava(d);
    EXPECT_EQ(d.CodProd, QStringLiteral("000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PRODUNID where UNIDADE = 'CX'")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PRODUNID where UNIDADE = 'FD'")).toString(), QStringLiteral("#00002"));
}

TEST_F(GravacaoProduto, MaiorCodigoSoEntreOsNumericos)
{
    for (const char* cod : {"000123", "P00999", "000ABC"})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values (:P1, 'X')"), {QString::fromLatin1(cod)});
    TDadosProduto d;
    d.Opcao = QStringLiteral("I");
    d.CodEmpresa = QStringLiteral("01");
    d.DataMovimento = QDate(2024, 3, 15);
    d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("NOVO")}};
    TGravacaoProduto(ZeZidivud.get()).Grava(d);
    EXPECT_EQ(d.CodProd, QStringLiteral("000124"));
}
