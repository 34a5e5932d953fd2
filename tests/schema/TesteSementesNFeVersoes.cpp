// The NF-e seeds of the change of layout 1.10 to 2.00: branch versions,
// state addresses without a version, the version of every address, the
// authorities replaced by the virtual ones and the 1.10 schema files.
#include "AtualizadorTeste.h"

#include "schema/steps/SementesNFe.h"
#include "schema/steps/SementesNFeVersoes.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/PastaPrograma.h"

#include <QDir>
#include <QSettings>

class SementesNFeVersoes : public AtualizadorTeste
{
protected:
    // Empties the three NF-e parameter tables so every test starts with no branch, address or
    // schema row, and makes sure branch '02' exists, because the tests insert PARANFE rows for
    // branches '01' and '02'.
    void SetUp() override
    {
        AtualizadorTeste::SetUp();
        Dml("delete from PARANFEWS");
        Dml("delete from PARANFEXSD");
        Dml("delete from PARANFE");
        // The count guard keeps a base that already has branch '02' from getting a second row for
        // it.
        if (Conta("select count(*) from FILIAIS where CODEMPRESA = '02'") == 0)
            Dml("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')");
    }
    // Returns one string per row, with each column trimmed and the columns joined by '|'. For
    // example, the row ('01', '1.10') gives "01|1.10", so padded values compare equal to plain
    // literals.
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

TEST_F(SementesNFeVersoes, VersoesDeCadaFilial)
{
    // No branch row: nothing is written and nothing is logged.
    PAlterarPNFe(*atu, QStringLiteral("VERSAOINUTXML"), QStringLiteral("1.10"));
    // With no PARANFE row the update has nothing to touch, and an empty table is not treated as an
    // error.
    EXPECT_EQ(Conta("select count(*) from PARANFE"), 0);
    EXPECT_TRUE(Erros().isEmpty());

    Dml("insert into PARANFE (CODEMPRESA, UFWS) values ('01', 'MG')");
    Dml("insert into PARANFE (CODEMPRESA, UFWS) values ('02', 'SP')");
    // The mixed-case name "VersaoInutXml" still writes column VERSAOINUTXML in both branches, so
    // the name is matched without regard to case.
    PAlterarPNFe(*atu, QStringLiteral("VersaoInutXml"), QStringLiteral("1.10"));
    EXPECT_EQ(Linhas("select CODEMPRESA, VERSAOINUTXML from PARANFE order by CODEMPRESA"),
              QStringList({"01|1.10", "02|1.10"}));
    // A name outside the version columns is logged and writes nothing.
    PAlterarPNFe(*atu, QStringLiteral("UFWS = 'X', DIRETORIOXSD"), QStringLiteral("x"));
    // The injected text is rejected as a whole, with exactly one log entry whose first part names
    // the step and the table.
    ASSERT_EQ(Erros().size(), 1);
    EXPECT_TRUE(Erros()[0].first.startsWith(QStringLiteral("PAlterarPNFe TAB: PARANFE")));
    // UFWS still holds 'MG' and 'SP', which shows the "UFWS = 'X'" fragment never reached the
    // update.
    EXPECT_EQ(Linhas("select UFWS from PARANFE order by CODEMPRESA"), QStringList({"MG", "SP"}));
}

TEST_F(SementesNFeVersoes, LeiauteDuzentosEmTodasAsFiliais)
{
    Dml("insert into PARANFE (CODEMPRESA, VERSAOLAYOUT) values ('01', '1.10')");
    Dml("insert into PARANFE (CODEMPRESA, VERSAOLAYOUT) values ('02', '1.10')");
    // Both branches start with the process-distribution version at 1.10 and contingency at 1.01,
    // so the test can tell which columns the layout change rewrites.
    Dml("update PARANFE set VERSAOPROCDISTXML = '1.10', VERSAOCONTIGXML = '1.01'");
    PAlterarParaNFEv110_200(*atu);
    EXPECT_TRUE(Erros().isEmpty());
    EXPECT_EQ(Linhas("select VERSAOLAYOUT, VERSAOAPL, VERSAOCABECXML, VERSAODADOSCABECXML, VERSAOCANCXML, "
                     "VERSAOENVILOTEXML, VERSAOPROCLOTEXML, VERSAOCONSSITXML, VERSAOINUTXML, VERSAOPROCDISTXML "
                     "from PARANFE order by CODEMPRESA"),
              QStringList({"2.00|2.0.05|2.00|2.00|2.00|2.00|2.00|2.00|2.00|2.00",
                           "2.00|2.0.05|2.00|2.00|2.00|2.00|2.00|2.00|2.00|2.00"}));
    // The contingency version is not part of the change of layout.
    EXPECT_EQ(Linhas("select VERSAOCONTIGXML from PARANFE order by CODEMPRESA"), QStringList({"1.01", "1.01"}));
    // The contingency version is written by the version seed like the others.
    PAlterarPNFe(*atu, QStringLiteral("VERSAOCONTIGXML"), QStringLiteral("1.02"));
    EXPECT_EQ(Linhas("select VERSAOCONTIGXML from PARANFE order by CODEMPRESA"), QStringList({"1.02", "1.02"}));
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(SementesNFeVersoes, EnderecosDosEstadosSemVersaoEDepoisComVersao)
{
    // Running the step twice checks that it can be repeated: the second run still leaves 100 rows,
    // so it neither duplicates addresses nor logs anything.
    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE(rodada);
        PAlteraParaNfeWSEstados(*atu);
        EXPECT_EQ(Conta("select count(*) from PARANFEWS"), 100);
        // The version column is required in this layout: a row written
        // without a version takes "2.00".
        EXPECT_EQ(Conta("select count(*) from PARANFEWS where VERSAOXML = '2.00'"), 100);
        // The seven authorities account for the 100 rows: six with 14 services each (84) plus SP
        // with 16.
        EXPECT_EQ(Linhas("select UFWS, count(*) from PARANFEWS group by UFWS order by UFWS"),
                  QStringList({"AN|14", "BA|14", "GO|14", "MT|14", "RS|14", "SP|16", "SV|14"}));
        EXPECT_TRUE(Erros().isEmpty());
    }
    // The same addresses as the versioned list, and encrypted except the
    // unencrypted consultation pages.
    for (const TEnderecoWSNFe& e : FEnderecosWSNFe200()) {
        // Entries of the versioned list for a state the state step did not write are skipped, so
        // only states present in the table are compared.
        if (Conta("select count(*) from PARANFEWS where UFWS = :P1", {e.uf}) == 0)
            continue;
        EXPECT_EQ(Valor("select URLWS from PARANFEWS where UFWS = :P1 and TIPOWS = :P2 and TIPOAMB = :P3",
                        {e.uf, e.tipo, e.ambiente})
                      .toString(),
                  e.url)
            << e.uf.toStdString() << e.tipo.toStdString() << e.ambiente.toStdString();
        // Only type "C", the public consultation page, may use plain http; every other service
        // must be https.
        if (e.tipo != QLatin1String("C"))
            EXPECT_TRUE(e.url.startsWith(QLatin1String("https://"))) << e.url.toStdString();
    }
    // Every address takes version 2.00 and the column becomes NOT NULL.
    Dml("insert into PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) values ('RF', '1', '1', 'https://x', '2.00')");
    for (int rodada = 1; rodada <= 2; ++rodada) {
        PAtualizaNFeVersaoXML(*atu);
        EXPECT_EQ(Conta("select count(*) from PARANFEWS where VERSAOXML = '2.00'"), 101);
        // In the Firebird catalogue, RDB$NULL_FLAG = 1 marks the column as NOT NULL. The count of
        // 1 holds on both runs, so setting the flag again is not an error.
        EXPECT_EQ(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PARANFEWS' and "
                        "RDB$FIELD_NAME = 'VERSAOXML' and RDB$NULL_FLAG = 1"),
                  1);
        EXPECT_TRUE(Erros().isEmpty());
    }
}

TEST_F(SementesNFeVersoes, AutoridadesVirtuaisNoLugarDeDFeES)
{
    Dml("insert into PARANFE (CODEMPRESA, UFWS) values ('01', 'DF')");
    Dml("insert into PARANFE (CODEMPRESA, UFWS) values ('02', 'ES')");
    for (const char* uf : {"DF", "ES", "MG"})
        Dml("insert into PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) values (:P1, '1', '1', 'https://x', '2.00')",
            {QString::fromLatin1(uf)});
    PAlterarWSParaSefazVirtual(*atu);
    // The branch in DF moves to the virtual authority SV and the branch in ES moves to AN, while
    // the order by code keeps '01' first.
    EXPECT_EQ(Linhas("select UFWS from PARANFE order by CODEMPRESA"), QStringList({"SV", "AN"}));
    // The address rows of DF and ES are deleted and MG's row stays, so only the replaced states
    // lose their addresses.
    EXPECT_EQ(Linhas("select UFWS from PARANFEWS"), QStringList({"MG"}));
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(SementesNFeVersoes, ArquivosDoLeiauteAntigoSaem)
{
    int id = 0;
    // Only the first four names go. tiposBasico_v1.03.xsd is also a 1.x file but is kept, so the
    // removal is not based on the "v1." part of the name alone.
    for (const char* arquivo : {"tiposBasico_v1.02.xsd", "nfe_v1.10.xsd", "leiauteNFe_v1.10.xsd", "procNFe_v1.10.xsd",
                                "tiposBasico_v1.03.xsd", "leiauteNFe_v2.00.xsd"}) {
        ++id;
        // The same number fills IDNFEXSD and ORDEM through the repeated %1, and the file name is
        // passed as a parameter.
        Dml(QStringLiteral("insert into PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO) values (%1, 'NFE', %1, :P1)")
                .arg(id),
            {QString::fromLatin1(arquivo)});
    }
    PExcluirParaNFeXsdV110(*atu);
    EXPECT_EQ(Linhas("select NOMEARQUIVO from PARANFEXSD order by IDNFEXSD"),
              QStringList({"tiposBasico_v1.03.xsd", "leiauteNFe_v2.00.xsd"}));
    EXPECT_TRUE(Erros().isEmpty());
}

// Steps 14.02 and 14.07: the contingency services and the MG services
// without a version; with the state list they make the 152 keys of layout
// 2.00, none twice.
TEST_F(SementesNFeVersoes, ContingenciaEMinasSemVersaoCompletamAsChaves)
{
    PAlteraParaNfeWSRF(*atu);
    // The contingency authority RF gets service types 1 and 2 in each of the two environments,
    // four rows in all.
    EXPECT_EQ(Linhas("select TIPOWS, TIPOAMB from PARANFEWS where UFWS = 'RF' order by TIPOAMB desc, TIPOWS"),
              QStringList({"1|2", "2|2", "1|1", "2|1"}));
    PAlteraParaNfeWSMG(*atu);
    EXPECT_EQ(Conta("select count(*) from PARANFEWS where UFWS = 'MG'"), 14);
    PAlteraParaNfeWSEstados(*atu);
    PAlteraParaNfeWSv200(*atu);
    PAtualizaNFeVersaoXML(*atu);
    // The state, RF, MG and versioned steps together give 152 rows, all at version 2.00, with no
    // (UFWS, TIPOWS, TIPOAMB) key appearing twice.
    EXPECT_EQ(Conta("select count(*) from PARANFEWS"), 152);
    EXPECT_EQ(Conta("select count(*) from PARANFEWS where VERSAOXML = '2.00'"), 152);
    EXPECT_EQ(Conta("select count(*) from (select UFWS, TIPOWS, TIPOAMB from PARANFEWS group by 1, 2, 3 having "
                    "count(*) > 1)"),
              0);
    EXPECT_EQ(Conta("select count(*) from PARANFEWS where TIPOWS <> 'C' and URLWS not starting with 'https://'"), 0);
}

// The hosts come from the installation's settings when it names them.
TEST_F(SementesNFeVersoes, HostDaInstalacaoNoLugarDoPadrao)
{
    const QString pasta = PastaTemporaria();
    {
        // The settings object lives in its own block so the file is written when it is destroyed,
        // before the step reads it.
        QSettings ini(QDir(pasta).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("HostsNFe/nfe.fazenda.sp.gov.br"), QStringLiteral("sp.exemplo.gov.br"));
    }
    DefinePastaPrograma(pasta);
    PAlteraParaNfeWSEstados(*atu);
    // The program folder is cleared right after the step so later tests do not read this temporary
    // settings file.
    DefinePastaPrograma(QString());
    EXPECT_EQ(Valor("select URLWS from PARANFEWS where UFWS = 'SP' and TIPOWS = '1' and TIPOAMB = '1'").toString(),
              QStringLiteral("https://sp.exemplo.gov.br/nfeweb/services/nfestatusservico2.asmx"));
    // The consultation page takes the configured host but keeps plain http, so only the host part
    // of the address is replaced.
    EXPECT_EQ(Valor("select URLWS from PARANFEWS where UFWS = 'SP' and TIPOWS = 'C' and TIPOAMB = '1'").toString(),
              QStringLiteral("http://sp.exemplo.gov.br/ConsultaNFe/consulta/publica/ConsultarNFe.aspx"));
    // Homologation keeps its own host.
    EXPECT_TRUE(Valor("select URLWS from PARANFEWS where UFWS = 'SP' and TIPOWS = '1' and TIPOAMB = '2'")
                    .toString()
                    .startsWith(QLatin1String("https://homologacao.nfe.fazenda.sp.gov.br/")));
}
