// Step 11.04a of the database layout: the grade description and the label
// and carnê layouts.
#include "AtualizadorTeste.h"

class PassosBanco1101 : public AtualizadorTeste
{
protected:
    void Roda(const char* nome)
    {
        const QString n = QString::fromUtf8(nome);
        atu->PExecutaPasso(n, false, CorpoDoPasso(n), FormaDoPasso(n));
    }
};

TEST_F(PassosBanco1101, DescricaoDaGradePorTipoDeGrade)
{
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000001', 'CAMISA', 'P', 3)");
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000002', 'CALCA', 'P', 1)");
    Dml("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('01', 1, 'AZUL')");
    Dml("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('02', 2, 'M')");
    struct Caso {
        const char* produto;
        const char* grade;
        const char* descricao;
    };
    const Caso casos[] = {
        {"000001", "0102", "AZUL - M"},
        {"000001", "0000", ""},
        {"000002", "0007", "GRADE NAO LOCALIZADA"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Valor("select DESCRICAOGRADE from PDESCRICAOGRADE(:P1, :P2)", {c.produto, c.grade}).toString(),
                  QString::fromUtf8(c.descricao))
            << c.produto << " " << c.grade;
}

TEST_F(PassosBanco1101, SegundaExecucaoNaoRegistraErro)
{
    Roda("ATUALIZANDO BANCO 11.04a");
    EXPECT_TRUE(Erros().isEmpty());
    EXPECT_EQ(Conta("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'NLANCCTB'"), 0);
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 11.04a'"), 1);
    // A label field is named once per layout.
    Dml("insert into CONFIGETIQUETACAMPOS (CODETIQ, CAMPO) values ('001', 'DESCRICAO')");
    EXPECT_ANY_THROW(Dml("insert into CONFIGETIQUETACAMPOS (CODETIQ, CAMPO) values ('001', 'DESCRICAO')"));
}
