// Import settings of supplier NF-e files seeded per branch.
#include "AtualizadorTeste.h"

#include "schema/steps/SementesNFe.h"

class SementesNFe : public AtualizadorTeste
{
protected:
    void SetUp() override
    {
        AtualizadorTeste::SetUp();
        Dml("delete from PARANFEIMPXSD");
        Dml("delete from PARANFEIMP");
        Dml("delete from PARANFE");
        if (Conta("select count(*) from FILIAIS where CODEMPRESA = '02'") == 0)
            Dml("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')");
        // A folder with an apostrophe is only a value.
        Dml("insert into PARANFE (CODEMPRESA, DIRETORIOXSD) values ('01', :P1)", {QStringLiteral("C:\\xsd\\d'agua")});
        Dml("insert into PARANFE (CODEMPRESA, DIRETORIOXSD) values ('02', 'D:\\schemas')");
    }

    QStringList Linhas(const QString& sql)
    {
        QStringList r;
        TQuery q;
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList colunas;
            for (int i = 0; i < q.FieldCount(); ++i)
                colunas << q.Fields(i).AsString().trimmed();
            r << colunas.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(SementesNFe, DuasFiliaisRecebemAsDuasVersoesUmaVezSo)
{
    const QStringList imp = {"1|01|1.10|C:\\xsd\\d'agua", "2|01|2.00|C:\\xsd\\d'agua", "3|02|1.10|D:\\schemas",
                             "4|02|2.00|D:\\schemas"};
    const QStringList xsd = {"1|01|1|1|leiauteNFe_v1.10.xsd", "2|01|1|2|procNFe_v1.10.xsd",
                             "3|01|2|1|leiauteNFe_v2.00.xsd", "4|01|2|2|procNFe_v2.00.xsd",
                             "5|02|3|1|leiauteNFe_v1.10.xsd", "6|02|3|2|procNFe_v1.10.xsd",
                             "7|02|4|1|leiauteNFe_v2.00.xsd", "8|02|4|2|procNFe_v2.00.xsd"};
    const QString sqlImp = "select CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD from PARANFEIMP order by CODIGO";
    const QString sqlXsd = "select CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO from PARANFEIMPXSD order by CODIGO";
    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE(rodada);
        PAlteraParaNFeImp(*atu);
        EXPECT_EQ(Linhas(sqlImp), imp);
        EXPECT_EQ(Linhas(sqlXsd), xsd);
        EXPECT_TRUE(Erros().isEmpty());
    }
}

TEST_F(SementesNFe, VersaoJaConfiguradaFicaComoEsta)
{
    Dml("insert into PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) values (7, '02', '2.00', 'E:\\meu')");
    PAlteraParaNFeImp(*atu);
    EXPECT_EQ(Linhas("select CODIGO, CODEMPRESA, VERSAOLAYOUT from PARANFEIMP order by CODIGO"),
              QStringList({"7|02|2.00", "8|01|1.10", "9|01|2.00", "10|02|1.10"}));
    EXPECT_EQ(Valor("select DIRETORIOXSD from PARANFEIMP where CODIGO = 7").toString(), "E:\\meu");
    EXPECT_EQ(Conta("select count(*) from PARANFEIMPXSD where CODPARANFEIMP = 7"), 0);
    EXPECT_EQ(Conta("select count(*) from PARANFEIMPXSD"), 6);
}

TEST_F(SementesNFe, SemParaNFeNadaESemeado)
{
    Dml("delete from PARANFE");
    PAlteraParaNFeImp(*atu);
    EXPECT_EQ(Conta("select count(*) from PARANFEIMP"), 0);
    EXPECT_EQ(Conta("select count(*) from PARANFEIMPXSD"), 0);
}

TEST_F(SementesNFe, FalhaDesfazTudoERegistraOErro)
{
    // The next schema-file code no longer fits the column: the first
    // setting already written goes back with the failed file row.
    Dml("insert into PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO) "
        "values (2147483647, '01', 99, 1, 'velho.xsd')");
    PAlteraParaNFeImp(*atu);
    EXPECT_EQ(Conta("select count(*) from PARANFEIMP"), 0);
    EXPECT_EQ(Conta("select count(*) from PARANFEIMPXSD"), 1);
    const auto erros = Erros();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0].first, "PAlteraParaNFeXSDv200");
    EXPECT_TRUE(erros[0].second.startsWith("Erro na atualização ParaNFeImp e ParaNFeImpXsd : "));
}
