// Grade records of a product: the descriptions of a grade and the list that
// loads and stores the grade to lower.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "registers/products/grades/GravaGrades.h"
#include "registers/products/grades/ProdGrade.h"

namespace {

// Seeds products with GRADE 1, 3 and 0, grade codes including a name with a quote, subgrades of
// division types 1 and 2, and PRODGRADE rows: three for 000001 (only '0001' with a grade to lower)
// and composite '0102' for 000002.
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
    // '0000', a product with GRADE 0 and a missing product all give the standard text; otherwise a
    // description comes only when the product has that PRODGRADE row, and is empty otherwise.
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
    // The type argument selects how the code is read: 1 looks up GRADE directly; 3 splits '0201'
    // into 02 VERDE of division 1 and 01 P of division 2, giving "VERDE P"; '0007' with type 2
    // gives empty.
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
    // Both '0101' and '0102' now exist for 000002 ('0102' from SetUp), so PGravaGradesBaixar
    // writes each item's CODGRADEBAIXAR onto those rows.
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

namespace {

// FValidaPrecoGrade rewrites the text in place: empty stays empty and valid; "12,5" becomes
// "12,50"; "1.234,50" drops the thousands dot; on refusal the text is emptied and the message
// names the grade for a negative price.
TEST(PrecoGrade, RegraDoPreco)
{
    struct Caso {
        const char* digitado;
        bool valido;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {"", true, "", ""},
        {"0", true, "0,00", ""},
        {"12,5", true, "12,50", ""},
        {"1.234,50", true, "1234,50", ""},
        {"-1", false, "", "O Preço da grade 0002 deve ser maior que 0(Zero)!"},
        {"12a", false, "", "Valor inválido!"},
    };
    for (const Caso& c : casos) {
        QString preco = QString::fromUtf8(c.digitado);
        QString mensagem;
        EXPECT_EQ(FValidaPrecoGrade(preco, QStringLiteral("0002"), mensagem), c.valido) << c.digitado;
        EXPECT_EQ(preco, QString::fromUtf8(c.texto)) << c.digitado;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.digitado;
    }
}

class GravaGradesTeste : public ProdGradeTeste
{
protected:
    // Prints one "grade/barcode/price" per row of the given product, the price to two decimals or
    // 'null'.
    QString Grades(const char* produto)
    {
        return Valor(QStringLiteral("select list(L, ';') from (select CODGRADE || '/' || coalesce(CODBARRA, '') || '/' || "
                                    "coalesce(cast(PRECOGRADE as numeric(15, 2)), 'null') as L from PRODGRADE "
                                    "where CODPROD = :P1 order by CODGRADE)"),
                     {QString::fromLatin1(produto)})
            .toString();
    }
    QString Integracao()
    {
        // Lists MVINTEG as "ACAO:CHAVE", with 'I' before 'E' from the descending order, then by
        // key.
        return Valor(QStringLiteral("select list(L, ';') from (select ACAO || ':' || CHAVE as L from MVINTEG "
                                    "order by ACAO desc, CHAVE)"))
            .toString();
    }
};

TEST_F(GravaGradesTeste, SubstituiAsGradesComIntegracao)
{
    LoginContext().UsarInteg = true;
    // The item with an empty code is skipped; " 789 " is stored trimmed, "1234,50" as 1234.50, and
    // with the last argument false an empty price is stored as 0.
    PGravaGradesProduto(ZeZidivud.get(), QStringLiteral("000001"),
                        {{QStringLiteral("0001"), {}, QStringLiteral(" 789 "), QStringLiteral("1234,50")},
                         {QStringLiteral("0002"), {}, {}, {}},
                         {QString(), {}, {}, {}}},
                        false);
    LoginContext().UsarInteg = false;
    EXPECT_EQ(Grades("000001"), QStringLiteral("0001/789/1234.50;0002//0.00"));
    EXPECT_EQ(Integracao(), QStringLiteral("I:000001;0001;I:000001;0002;E:000001;0001;E:000001;0002;E:000001;0009"));
    EXPECT_EQ(Grades("000002"), QStringLiteral("0102/ /0.00"));

    // With the last argument true, an empty price is stored as null, and the composite row '0102'
    // from SetUp is replaced.
    PGravaGradesProduto(ZeZidivud.get(), QStringLiteral("000002"),
                        {{QStringLiteral("0101"), {}, {}, {}}, {QStringLiteral("0102"), {}, {}, QStringLiteral("5")}},
                        true);
    EXPECT_EQ(Grades("000002"), QStringLiteral("0101//null;0102//5.00"));
}

TEST_F(GravaGradesTeste, FalhaNoQuartoInsertMantemAsGradesAnteriores)
{
    LoginContext().UsarInteg = true;
    const QString antes = Grades("000001");
    // The fourth code has five characters, so its insert fails after three succeeded and the call
    // throws.
    EXPECT_ANY_THROW(PGravaGradesProduto(ZeZidivud.get(), QStringLiteral("000001"),
                                         {{QStringLiteral("0101"), {}, {}, {}},
                                          {QStringLiteral("0102"), {}, {}, {}},
                                          {QStringLiteral("0103"), {}, {}, {}},
                                          {QStringLiteral("01040"), {}, {}, {}}},  // too long for the column
                                         true));
    LoginContext().UsarInteg = false;
    // No transaction is left open, and the earlier rows and MVINTEG are as before, so the delete,
    // the inserts and the integration rows are undone together.
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(Grades("000001"), antes);
    EXPECT_EQ(Integracao(), QString());
}

TEST_F(GravaGradesTeste, ExcluiTodasEMovimentoEmQualquerFilial)
{
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('02', 'C', '1', '1', '000001', '0001', "
                           "'2026-12-01', 'EN', 1)"));
    // A movement in branch 02 is enough for FGradeComMovimento to report the grade as moved.
    EXPECT_TRUE(FGradeComMovimento(ZeZidivud.get(), QStringLiteral("000001"), QStringLiteral("0001")));
    EXPECT_FALSE(FGradeComMovimento(ZeZidivud.get(), QStringLiteral("000001"), QStringLiteral("0002")));
    EXPECT_TRUE(FProdutoTemGrades(ZeZidivud.get(), QStringLiteral("000001")));
    LoginContext().UsarInteg = true;
    // Removes all three rows of 000001, writing one E per removed grade.
    PExcluiGradesProduto(ZeZidivud.get(), QStringLiteral("000001"));
    LoginContext().UsarInteg = false;
    EXPECT_FALSE(FProdutoTemGrades(ZeZidivud.get(), QStringLiteral("000001")));
    EXPECT_EQ(Integracao(), QStringLiteral("E:000001;0001;E:000001;0002;E:000001;0009"));
}

} // namespace
