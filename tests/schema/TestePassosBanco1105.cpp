// Steps 11.05a to 11.08a of the database layout: the cost password, the
// settlement check of receivables, the commission rows' generated key, the
// manager flag of ADMIN and the delivery and transport tables.
#include "AtualizadorTeste.h"

#include "core/Senhas.h"

// Fixture with a helper to run a named step and one to write a settlement of a receivable.
class PassosBanco1105 : public AtualizadorTeste
{
protected:
    void Roda(const char* nome)
    {
        const QString n = QString::fromUtf8(nome);
        atu->PExecutaPasso(n, false, CorpoDoPasso(n), FormaDoPasso(n));
    }
    // Always writes a movement of type '04' and value 100 on the same document, DP 000123-A. A
    // second call with an unreversed first one therefore meets the already-settled check.
    void Liquida(const char* numord, const char* estornado = "N")
    {
        Dml("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, ESTORNADO) "
            "values ('01', 'DP', '000123-A', '00000001', '04', :P1, 100, :P2)",
            {numord, estornado});
    }
};

// The new database has the marks of steps 11.05a to 11.08a and the tables they create.
TEST_F(PassosBanco1105, BaseNovaTemOsObjetosDosPassos)
{
    for (const char* s : {"ATUALIZANDO BANCO 11.05a", "ATUALIZANDO BANCO 11.06a", "ATUALIZANDO BANCO 11.07a",
                          "ATUALIZANDO BANCO 11.08a"})
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {s}), 1) << s;
    for (const char* t : {"DOCUPAGFATURA", "PROPOSTACOMPL", "TIPOSMIDIA", "TRANSPORTEC", "TRANSPORTEI", "TRANSPORTEADIC",
                          "FRETECONSUMIDO", "ALERTASCE", "MOTIVONAOENTREGA", "COMVEND"})
        EXPECT_GT(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P1", {t}), 0) << t;
    // The consumed freight keeps the key by the branch that wrote it off.
    EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS rc join RDB$INDEX_SEGMENTS s "
                    "on s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME where rc.RDB$CONSTRAINT_NAME = 'PK_FRETECONSUMIDO' "
                    "and s.RDB$FIELD_NAME = 'CODEMPRESABAIXA'"),
              1);
    // ADMIN is a manager, and PARANF holds its single settings row.
    EXPECT_EQ(Valor("select GERENTE from CADUSUA where USUARIO = 'ADMIN'").toString(), "S");
    EXPECT_EQ(Conta("select count(*) from PARANF"), 1);
}

// A rerun of all four steps must log no error.
TEST_F(PassosBanco1105, SegundaExecucaoNaoRegistraErro)
{
    for (const char* p : {"ATUALIZANDO BANCO 11.05a", "ATUALIZANDO BANCO 11.06a", "ATUALIZANDO BANCO 11.07a",
                          "ATUALIZANDO BANCO 11.08a"})
        Roda(p);
    EXPECT_TRUE(Erros().isEmpty());
}

// The factory cost password is stored as a salted hash, never in clear; a
// password already set is kept by a later run.
TEST_F(PassosBanco1105, SenhaDeCustoGuardadaComoHash)
{
    // The SENHACUSTO column must be at least as long as a hash of CUSTOS, or the stored hash would
    // not fit.
    EXPECT_GE(Conta("select RDB$CHARACTER_LENGTH from RDB$FIELDS f join RDB$RELATION_FIELDS rf "
                    "on rf.RDB$FIELD_SOURCE = f.RDB$FIELD_NAME where rf.RDB$RELATION_NAME = 'PARACAD' "
                    "and rf.RDB$FIELD_NAME = 'SENHACUSTO'"),
              FGeraHashSenha(QStringLiteral("CUSTOS")).size());
    // The factory value is not the clear text, yet it verifies against CUSTOS and fails for
    // another password.
    const QString fabrica = Valor("select SENHACUSTO from PARACAD").toString();
    EXPECT_NE(fabrica, "CUSTOS");
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("CUSTOS"), fabrica));
    EXPECT_FALSE(FVerificaSenha(QStringLiteral("OUTRA"), fabrica));

    // A hash set by the user survives a rerun of 11.07a unchanged.
    const QString propria = FGeraHashSenha(QStringLiteral("minha senha"));
    Dml("update PARACAD set SENHACUSTO = :P1", {propria});
    Roda("ATUALIZANDO BANCO 11.07a");
    EXPECT_EQ(Valor("select SENHACUSTO from PARACAD").toString(), propria);

    // A null password is filled again with a hash that verifies against the factory password.
    Dml("update PARACAD set SENHACUSTO = null");
    Roda("ATUALIZANDO BANCO 11.07a");
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("CUSTOS"), Valor("select SENHACUSTO from PARACAD").toString()));
    EXPECT_TRUE(Erros().isEmpty());
}

// The second settlement must throw with the already-settled message. When it does, the row is not
// inserted, which is why only two '04' rows remain at the end: the reversed first one and the
// later one.
TEST_F(PassosBanco1105, DocumentoLiquidadoUmaVez)
{
    Liquida("000000000001");
    try {
        Liquida("000000000002");
        ADD_FAILURE() << "segunda liquidação aceita";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Documento já liquidado. Favor verificar!")) << e.what();
    }
    // Other movements of the document pass, and so does a settlement after
    // the first one was reversed.
    Dml("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV) "
        "values ('01', 'DP', '000123-A', '00000001', '05', '000000000003', 100)");
    Dml("update MOVIREC set ESTORNADO = 'S' where NUMORD = '000000000001'");
    Liquida("000000000004");
    EXPECT_EQ(Conta("select count(*) from MOVIREC where TIPOMOV = '04'"), 2);
}

TEST_F(PassosBanco1105, ComissoesNumeradasPeloGerador)
{
    // Two IDs of 0 and one of 5: all three rows end with distinct IDs and none keeps 0. The test
    // does not show whether 5 itself is kept.
    for (int id : {0, 0, 5})
        Dml("insert into COMVEND (ID, CODEMPRESA, CODVENDEDOR) values (:P1, '01', '0001')", {id});
    EXPECT_EQ(Conta("select count(distinct ID) from COMVEND"), 3);
    EXPECT_EQ(Conta("select count(*) from COMVEND where ID = 0"), 0);
}

// GERENTE is cleared first so the step is seen to set it back to 'S'.
TEST_F(PassosBanco1105, AdminViraGerente)
{
    Dml("update CADUSUA set GERENTE = 'N' where USUARIO = 'ADMIN'");
    Roda("ATUALIZANDO BANCO 11.05a");
    EXPECT_EQ(Valor("select GERENTE from CADUSUA where USUARIO = 'ADMIN'").toString(), "S");
    EXPECT_TRUE(Erros().isEmpty());
}
