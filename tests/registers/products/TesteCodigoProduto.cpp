// The code of a new product by the numbering mode of the register settings.
#include "BaseTeste.h"

#include "core/db/Conexao.h"
#include "registers/products/CodigoProduto.h"

namespace {

// Fixture for the product code generator. Modo selects the numbering mode before each generation.
class CodigoProduto : public BaseTeste
{
protected:
    // PARACAD is expected to hold a single row. When the table is empty, a row is inserted first,
    // so the update always has a row to change.
    void Modo(const char* modo)
    {
        if (Valor(QStringLiteral("select count(*) from PARACAD")).toInt() == 0)
            Executa(QStringLiteral("insert into PARACAD (CODEMPRESAPROD) values (:P1)"), {QString::fromLatin1(modo)});
        Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = :P1"), {QString::fromLatin1(modo)});
    }
};

TEST_F(CodigoProduto, ModosDeNumeracao)
{
    // 000041 is the highest numeric code. P00099 and ABC are not numeric and must not affect
    // numeric numbering.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000041', 'A')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('P00099', 'B')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('ABC', 'C')"));
    // The cases run in order and share the NPRODUTOS counters. N and M both give 41 + 1 = 000042
    // and leave the counters alone. S for company 01 gives 010001, then 010002. E continues
    // company 01's counter at 3 and gives 100003. S for company 02 starts its own counter at
    // 020001.
    struct Caso {
        const char* modo;
        const char* empresa;
        const char* esperado;
    } casos[] = {
        {"N", "01", "000042"}, {"M", "01", "000042"}, {"S", "01", "010001"},
        {"S", "01", "010002"}, {"E", "01", "100003"}, {"S", "02", "020001"},
    };
    for (const Caso& c : casos) {
        Modo(c.modo);
        EXPECT_EQ(FGeraCodigoProduto(ZeZidivud.get(), QString::fromLatin1(c.empresa)), QString::fromLatin1(c.esperado))
            << c.modo << c.empresa;
    }
    // The final counters are 01=3 (S, S, E) and 02=1. No row was created by modes N and M.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || '=' || NUMEROPRODUTOS, ';') from "
                                   "(select * from NPRODUTOS order by CODEMPRESA)"))
                  .toString(),
              QStringLiteral("01=3;02=1"));
}

// With no product at all, numeric numbering starts at 000001.
TEST_F(CodigoProduto, SemProdutosComecaEmUm)
{
    Modo("N");
    Executa(QStringLiteral("delete from PRODUTO"));
    EXPECT_EQ(FGeraCodigoProduto(ZeZidivud.get(), QStringLiteral("01")), QStringLiteral("000001"));
}

// The counter is written inside the caller's transaction. After the rollback NPRODUTOS is empty,
// so FGeraCodigoProduto commits nothing on its own.
TEST_F(CodigoProduto, ContadorDentroDaTransacaoDoChamador)
{
    Modo("S");
    ZeZidivud->StartTransaction();
    EXPECT_EQ(FGeraCodigoProduto(ZeZidivud.get(), QStringLiteral("01")), QStringLiteral("010001"));
    ZeZidivud->Rollback();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NPRODUTOS")).toInt(), 0);
}

TEST_F(CodigoProduto, NumeracaoDoCadastroEFiliaisDeDoisDigitos)
{
    // S, M and E map to 1, 2 and 3. N and the empty mode both map to 0.
    const std::pair<const char*, int> modos[] = {{"S", 1}, {"M", 2}, {"E", 3}, {"N", 0}, {"", 0}};
    for (const auto& [modo, numeracao] : modos)
        EXPECT_EQ(FModoCodigoCadastro(QString::fromLatin1(modo)), numeracao) << modo;
    // With only branch 01 left the list is empty. Adding branch 12 yields exactly one message
    // naming its code and name.
    Executa(QStringLiteral("delete from FILIAIS where CODEMPRESA <> '01'"));
    EXPECT_EQ(FFiliaisSemCodigoDeUmDigito(ZeZidivud.get()), QStringList());
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('12', 'FILIAL DOZE')"));
    EXPECT_EQ(FFiliaisSemCodigoDeUmDigito(ZeZidivud.get()),
              QStringList{QStringLiteral("Foi selecionada a opção de usar código de empresa de 1 dígito mas, no entanto, a "
                                         "filial \"12 FILIAL DOZE\" possui um código de dois dígitos.\r\nNão será viável "
                                         "realizar cadastros de produtos novos até que este problema esteja sanado.\r\n"
                                         "Favor, entrar em contato com o suporte técnico.")});
}

} // namespace

namespace {

// Fixture with no seed data of its own beyond the base.
class ReplicaFilhoPai : public BaseTeste
{
};

TEST_F(ReplicaFilhoPai, MarcaOPaiDoSku)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000001', 'CAMISA')"));
    // 010001 is a child of 000001 through CODPRODPAI.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODPAI) values ('010001', 'CAMISA P', '000001')"));
    // Run on the child, the procedure marks the parent's FLAG_REPLICACAO_ECOM with '*'.
    Executa(QStringLiteral("execute procedure PECOM_REPLICA_FILHO_PAI(:P1)"), {QStringLiteral("010001")});
    EXPECT_EQ(Valor(QStringLiteral("select FLAG_REPLICACAO_ECOM from PRODUTO where CODPROD = '000001'")).toString(),
              QStringLiteral("*"));
    Executa(QStringLiteral("insert into ECOM_DADOSCARACTGRUPO (CODCARACTEGRUPO, CODPROD, CODDADOCARACTEGRUPO, DESCRICAO) "
                           "values ('00001', '000001', '00000001', 'AZUL')"));
    // A second row with the same characteristic, product and description but another value code is
    // refused by the database.
    EXPECT_ANY_THROW(Executa(QStringLiteral("insert into ECOM_DADOSCARACTGRUPO (CODCARACTEGRUPO, CODPROD, "
                                            "CODDADOCARACTEGRUPO, DESCRICAO) values ('00001', '000001', '00000002', 'AZUL')")));
}

} // namespace
