// Import settings of supplier NF-e files seeded per branch.
#include "AtualizadorTeste.h"

#include "schema/steps/SementesNFe.h"

// Fixture that starts every test from empty NF-e import tables, with two branches each holding an
// emission folder.
class SementesNFe : public AtualizadorTeste
{
protected:
    void SetUp() override
    {
        // The deletes run from the schema-file rows up to the branch settings, in this order.
        AtualizadorTeste::SetUp();
        Dml("delete from PARANFEIMPXSD");
        Dml("delete from PARANFEIMP");
        Dml("delete from PARANFE");
        // Branch '02' is added only when missing, so SetUp can run before every test without
        // duplicating it.
        if (Conta("select count(*) from FILIAIS where CODEMPRESA = '02'") == 0)
            Dml("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')");
        // A folder with an apostrophe is only a value.
        Dml("insert into PARANFE (CODEMPRESA, DIRETORIOXSD) values ('01', :P1)", {QStringLiteral("C:\\xsd\\d'agua")});
        // The C++ escape leaves a single backslash in the stored folder.
        Dml("insert into PARANFE (CODEMPRESA, DIRETORIOXSD) values ('02', 'D:\\schemas')");
    }

    // Each row becomes its column values, trimmed, joined by '|', so results compare with plain
    // string lists; trimming removes padding from fixed-width values.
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

// Runs the step twice: the second run must add no rows and keep the codes, so the step can be
// repeated on an updated database.
TEST_F(SementesNFe, DuasFiliaisRecebemAsDuasVersoesUmaVezSo)
{
    // Each layout gets the folder its schema package ships in, not the
    // branch's emission folder (which holds one package only).
    const QStringList imp = {"1|01|1.10|schemas/nfe/PL_005f", "2|01|2.00|schemas/nfe/PL_006v",
                             "3|02|1.10|schemas/nfe/PL_005f", "4|02|2.00|schemas/nfe/PL_006v"};
    // CODPARANFEIMP points at the PARANFEIMP code; each import setting gets two files, ORDEM 1 and
    // 2.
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

// The existing setting 7 keeps its folder and gets no schema files; the three missing settings
// take codes 8 to 10, after the highest code, and 3 × 2 = 6 files.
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

// Rows 1 and 2 hold branch 01's emission folder and are moved to the package folders; row 3 keeps
// its own folder, and the missing 02/2.00 setting is added as 4.
TEST_F(SementesNFe, PastaDaEmissaoSemeadaAntesPassaAPastaDoPacote)
{
    // The earlier seed gave both layouts the branch's emission folder, which
    // holds one package only; a folder of the installation's own stays.
    Dml("insert into PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) values (1, '01', '1.10', :P1)",
        {QStringLiteral("C:\\xsd\\d'agua")});
    Dml("insert into PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) values (2, '01', '2.00', :P1)",
        {QStringLiteral("C:\\xsd\\d'agua")});
    Dml("insert into PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) values (3, '02', '1.10', 'E:\\meu')");
    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE(rodada);
        PAlteraParaNFeImp(*atu);
        EXPECT_EQ(Linhas("select CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD from PARANFEIMP order by CODIGO"),
                  QStringList({"1|01|1.10|schemas/nfe/PL_005f", "2|01|2.00|schemas/nfe/PL_006v", "3|02|1.10|E:\\meu",
                               "4|02|2.00|schemas/nfe/PL_006v"}));
        EXPECT_TRUE(Erros().isEmpty());
    }
}

// With no PARANFE rows, both branches still get both layouts and 4 × 2 = 8 files.
TEST_F(SementesNFe, FilialSemParaNFeTambemImporta)
{
    // Receiving a supplier's NF-e needs no emission settings.
    Dml("delete from PARANFE");
    PAlteraParaNFeImp(*atu);
    EXPECT_EQ(Linhas("select CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD from PARANFEIMP order by CODIGO"),
              QStringList({"01|1.10|schemas/nfe/PL_005f", "01|2.00|schemas/nfe/PL_006v", "02|1.10|schemas/nfe/PL_005f",
                           "02|2.00|schemas/nfe/PL_006v"}));
    EXPECT_EQ(Conta("select count(*) from PARANFEIMPXSD"), 8);
}

// 2147483647 is the largest 32-bit signed integer, so the next code overflows the column;
// afterwards only this pre-existing row is left, and the one error is logged under
// PAlteraParaNFeXSDv200 even though PAlteraParaNFeImp was called.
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

// Web-service addresses and schema-file lists of layout 2.00.
class SementesNFeEnderecos : public SementesNFe
{
protected:
    // Also empties the web-service and schema-file tables these tests fill.
    void SetUp() override
    {
        SementesNFe::SetUp();
        Dml("delete from PARANFEWS");
        Dml("delete from PARANFEXSD");
    }
};

// The counts add up as six authorities with 14 rows and four with 16: 84 + 64 = 148; the second
// round must leave the same rows.
TEST_F(SementesNFeEnderecos, EnderecosDaVersao200UmaVezSo)
{
    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE(rodada);
        PAlteraParaNfeWSv200(*atu);
        EXPECT_TRUE(Erros().isEmpty());
        EXPECT_EQ(Conta("select count(*) from PARANFEWS"), 148);
        EXPECT_EQ(Conta("select count(*) from PARANFEWS where VERSAOXML = '2.00' and URLWS > ''"), 148);
        // Per authority: services plus the consultation page, in both environments.
        EXPECT_EQ(Linhas("select UFWS, count(*) from PARANFEWS group by UFWS order by UFWS"),
                  QStringList({"AN|14", "BA|14", "GO|14", "MG|16", "MS|16", "MT|14", "PE|16", "RS|14", "SP|16",
                               "SV|14"}));
    }
    // Each case checks the ending of one address by authority, service type and environment;
    // endsWith is case-sensitive, so the SP cases that differ only in letter case between
    // environments are told apart.
    const struct {
        const char* uf;
        const char* tipo;
        const char* amb;
        const char* fim;
    } casos[] = {
        {"MG", "1", "1", "/nfe2/services/NfeStatus2"},
        {"MG", "7", "2", "/nfe/services/CadConsultaCadastro"},
        {"SP", "1", "1", "/nfeweb/services/nfestatusservico2.asmx"},
        {"SP", "1", "2", "/nfeweb/services/NfeStatusServico2.asmx"},
        {"SP", "7", "2", "/nfeweb/services/cadconsultacadastro2.asmx"},
        {"GO", "6", "1", "/nfe/services/v2/NfeConsulta2?wsdl"},
        {"GO", "C", "1", " acesse consultas >> consulta completa"},
        {"SV", "2", "1", "/ws/Nferecepcao/NFeRecepcao2.asmx"},
        {"AN", "6", "1", "/nfeconsulta2/nfeconsulta2.asmx"},
        {"AN", "6", "2", "/NfeConsulta2/NfeConsulta2.asmx"},
        {"BA", "C", "2", " e acesse Inspetoria Eletrônica >> Nota Fiscal -> Eletrônica Chave Acesso"},
        {"MS", "3", "2", "/homologacao/services2/NfeRetRecepcao2"},
        {"PE", "7", "1", "/nfe-service/services/CadConsultaCadastro2"},
    };
    // Rows of type 'C' hold a text rather than a path, so their expected endings are phrases.
    for (const auto& c : casos) {
        const QString url = Valor("select URLWS from PARANFEWS where UFWS = :P1 and TIPOWS = :P2 and TIPOAMB = :P3",
                                  {c.uf, c.tipo, c.amb})
                                .toString();
        // fromUtf8 keeps the accented letters in the expected endings.
        EXPECT_TRUE(url.endsWith(QString::fromUtf8(c.fim))) << c.uf << c.tipo << c.amb << " " << url.toStdString();
    }
    // The type 'C' row of MG uses http while its service rows use https.
    EXPECT_TRUE(Valor("select URLWS from PARANFEWS where UFWS = 'MG' and TIPOWS = 'C' and TIPOAMB = '1'")
                    .toString()
                    .startsWith(QLatin1String("http://")));
    EXPECT_TRUE(Valor("select URLWS from PARANFEWS where UFWS = 'MG' and TIPOWS = '1' and TIPOAMB = '1'")
                    .toString()
                    .startsWith(QLatin1String("https://")));
}

TEST_F(SementesNFeEnderecos, EnderecoAlteradoPelaChaveComOuSemVersao)
{
    // The RF row starts at version 1.10 and the MG row at 2.00.
    Dml("insert into PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) values ('RF', '1', '2', 'https://velho', '1.10')");
    Dml("insert into PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) values ('MG', '1', '1', 'https://mao', '2.00')");
    // Without a version the row of the key takes the address and keeps its version.
    PAlterarWebService(*atu, "RF", "1", "2", "https://novo");
    // With no version passed, only URLWS changes; 1.10 stays.
    EXPECT_EQ(Linhas("select URLWS, VERSAOXML from PARANFEWS where UFWS = 'RF'"), QStringList({"https://novo|1.10"}));
    // With the version: the row of that version gets the address back.
    PAlterarWebService(*atu, "MG", "1", "1", "https://certo", "2.00");
    EXPECT_EQ(Valor("select URLWS from PARANFEWS where UFWS = 'MG'").toString(), "https://certo");
    EXPECT_TRUE(Erros().isEmpty());
    // A key held by a row of no version: that row takes the address and the
    // version; no second row and nothing logged.
    PAlterarWebService(*atu, "RF", "1", "2", "https://outro", "2.00");
    EXPECT_EQ(Linhas("select URLWS, coalesce(VERSAOXML, '-') from PARANFEWS where UFWS = 'RF'"),
              QStringList({"https://outro|2.00"}));
    // Likewise a row of another version.
    Dml("update PARANFEWS set VERSAOXML = '1.10' where UFWS = 'MG'");
    // The MG row was just set to 1.10, so the call must move it back to 2.00 rather than add a
    // row.
    PAlterarWebService(*atu, "MG", "1", "1", "https://de-novo", "2.00");
    EXPECT_EQ(Linhas("select URLWS, coalesce(VERSAOXML, '-') from PARANFEWS where UFWS = 'MG'"),
              QStringList({"https://de-novo|2.00"}));
    EXPECT_TRUE(Erros().isEmpty());
    // A new key without a version takes the version the column requires.
    PAlterarWebService(*atu, "SP", "C", "1", "http://d'olho");
    EXPECT_EQ(Linhas("select URLWS, VERSAOXML from PARANFEWS where UFWS = 'SP'"), QStringList({"http://d'olho|2.00"}));
    EXPECT_TRUE(Erros().isEmpty());
}

// PAlterarParaNFeXsd adds a row of no version with IDNFEXSD 1, and a second call for the same type
// and order renames it instead of adding one.
TEST_F(SementesNFeEnderecos, ArquivosDeEsquemaComESemVersao)
{
    PAlterarParaNFeXsd(*atu, "IMP", 1, "leiauteNFe_v1.10.xsd");
    EXPECT_EQ(Linhas("select IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, coalesce(VERSAOXML, '-') from PARANFEXSD"),
              QStringList({"1|IMP|1|leiauteNFe_v1.10.xsd|-"}));
    // Without a version the row found is renamed.
    PAlterarParaNFeXsd(*atu, "IMP", 1, "d'outro.xsd");
    EXPECT_EQ(Conta("select count(*) from PARANFEXSD"), 1);
    EXPECT_EQ(Valor("select NOMEARQUIVO from PARANFEXSD where IDNFEXSD = 1").toString(), "d'outro.xsd");

    // Row 5 is inserted without a version, so the versioned rows must be numbered after it.
    Dml("insert into PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO) values (5, 'NFE', 2, 'tiposBasico_v1.03.xsd')");
    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE(rodada);
        // Running the step twice must leave 2 rows of no version plus 11 of version 2.00, with
        // codes 6 to 16.
        PAlteraParaNFeXSDv200(*atu);
        EXPECT_TRUE(Erros().isEmpty());
        // The versioned rows come beside the rows of no version.
        EXPECT_EQ(Linhas("select IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO from PARANFEXSD where VERSAOXML = '2.00' "
                         "order by IDNFEXSD"),
                  QStringList({"6|NFE|2|tiposBasico_v1.03.xsd", "7|NFE|3|leiauteNFe_v2.00.xsd", "8|NFE|4|nfe_v2.00.xsd",
                               "9|NPD|1|leiauteNFe_v2.00.xsd", "10|NPD|2|procNFe_v2.00.xsd",
                               "11|PCN|1|leiauteCancNFe_v2.00.xsd", "12|PCN|2|procCancNFe_v2.00.xsd",
                               "13|DPC|1|leiauteDPEC_v1.01.xsd", "14|DPC|2|envDPEC_v1.01.xsd",
                               "15|CDP|1|leiauteDPEC_v1.01.xsd", "16|CDP|2|consDPEC_v1.01.xsd"}));
        EXPECT_EQ(Conta("select count(*) from PARANFEXSD"), 13);
        // The import settings of the two branches come with them.
        EXPECT_EQ(Conta("select count(*) from PARANFEIMP"), 4);
        EXPECT_EQ(Conta("select count(*) from PARANFEIMPXSD"), 8);
    }
}
