// Grade records of a product: the descriptions of a grade and the list that
// loads and stores the grade to lower.
#include "BaseTeste.h"

#include "registers/products/grades/ProdGrade.h"

namespace {

class ProdGradeTeste : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000001', 'CAMISA', 1)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000002', 'CALCA', 3)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000003', 'MEIA', 0)"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'PEQUENO')"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'MEDIO')"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0009', 'O''NEIL')"));
        for (auto [cod, desc, div] : {std::tuple{"01", "AZUL", 1}, {"02", "VERDE", 1}, {"01", "P", 2}, {"02", "M", 2}})
            Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values (:P1, :P2, :P3)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), div});
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA, PRECOGRADE, CODGRADEBAIXAR) "
                               "values ('000001', '0001', '789', 10.5, '0002')"));
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA, PRECOGRADE, CODGRADEBAIXAR) "
                               "values ('000001', '0002', '', 0, '')"));
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('000001', '0009', '')"));
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0102')"));
    }
};

TEST_F(ProdGradeTeste, DescricaoDaGradeDoProduto)
{
    struct Caso {
        const char* produto;
        const char* grade;
        const char* esperado;
    } casos[] = {
        {"000001", "0000", "GRADE PADRÃO"},
        {"000003", "0001", "GRADE PADRÃO"},  // product without grades
        {"000009", "0001", "GRADE PADRÃO"},  // missing product reads as none
        {"000001", "0001", "PEQUENO"},
        {"000001", "0009", "O'NEIL"},
        {"000002", "0102", "AZUL M"},
        {"000002", "0101", ""},               // the product does not have it
        {"000001", "0003", ""},
        {"000001", "0'01", ""},               // a quote neither breaks nor widens the query
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TProdGrade::FDescricaoGrade(ZeZidivud.get(), QString::fromLatin1(c.produto),
                                              QString::fromLatin1(c.grade)),
                  QString::fromUtf8(c.esperado))
            << c.produto << "/" << c.grade;
}

TEST_F(ProdGradeTeste, DescricaoDoCodigoPorTipo)
{
    EXPECT_EQ(TProdGrade::FDescricaoCodigoGrade(ZeZidivud.get(), QStringLiteral("0002"), 1), QStringLiteral("MEDIO"));
    EXPECT_EQ(TProdGrade::FDescricaoCodigoGrade(ZeZidivud.get(), QStringLiteral("0201"), 3), QStringLiteral("VERDE P"));
    EXPECT_EQ(TProdGrade::FDescricaoCodigoGrade(ZeZidivud.get(), QStringLiteral("0007"), 2), QString());
}

TEST_F(ProdGradeTeste, CarregaAtribuiEGravaGradeBaixar)
{
    TColProdGrade lista(ZeZidivud.get());
    lista.PCarrega(QStringLiteral("000001"), false);
    EXPECT_EQ(lista.Count(), 3);
    lista.PLimpa();
    EXPECT_EQ(lista.Count(), 0);

    lista.PCarrega(QStringLiteral("000001"), true);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Items(0).CodGrade, QStringLiteral("0001"));
    EXPECT_EQ(lista.Items(0).CodBarra, QStringLiteral("789"));
    EXPECT_DOUBLE_EQ(lista.Items(0).PrecoGrade, 10.5);
    EXPECT_EQ(lista.Items(0).CodGradeBaixar, QStringLiteral("0002"));

    // Rebuilt for another product code, as the form does after storing.
    lista.PLimpa();
    for (auto [grade, baixar] : {std::pair{"0101", "0001"}, {"0102", "0009"}}) {
        TProdGrade& g = lista.PAdiciona();
        g.CodGrade = QString::fromLatin1(grade);
        g.CodGradeBaixar = QString::fromLatin1(baixar);
    }
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0101')"));
    lista.PAtribuiCodProd(QStringLiteral("000002"));
    lista.PGravaGradesBaixar();
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || '>' || coalesce(CODGRADEBAIXAR, '-'), ';') from "
                                   "(select * from PRODGRADE where CODPROD = '000002' order by CODGRADE)"))
                  .toString(),
              QStringLiteral("0101>0001;0102>0009"));
    EXPECT_EQ(Valor(QStringLiteral("select CODGRADEBAIXAR from PRODGRADE where CODPROD = '000001' and CODGRADE = '0001'"))
                  .toString(),
              QStringLiteral("0002"));
}

} // namespace
