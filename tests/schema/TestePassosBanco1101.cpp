// Steps 11.01a to 11.04a of the database layout: the collection-number and
// accounting-entry generators, the collection expenses' generated key, the
// report settings, the first settings row, the grade description and the
// label and carnê layouts.
#include "AtualizadorTeste.h"

// Fixture whose only helper runs a named step, with its body and form looked up by that same name.
class PassosBanco1101 : public AtualizadorTeste
{
protected:
    void Roda(const char* nome)
    {
        const QString n = QString::fromUtf8(nome);
        atu->PExecutaPasso(n, false, CorpoDoPasso(n), FormaDoPasso(n));
    }
};

// Product 000001 has GRADE 3. Its grade code 0102 pairs subgrade 01 (division type 1, AZUL) with
// subgrade 02 (division type 2, M) and yields "AZUL - M". Grade 0000 yields an empty text. Product
// 000002, with GRADE 1 and grade 0007, gets the not-found text.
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
    // The product and grade are streamed with each failure to show which case broke.
    for (const Caso& c : casos)
        EXPECT_EQ(Valor("select DESCRICAOGRADE from PDESCRICAOGRADE(:P1, :P2)", {c.produto, c.grade}).toString(),
                  QString::fromUtf8(c.descricao))
            << c.produto << " " << c.grade;
}

// A rerun of 11.04a must log no error, must not create a table NLANCCTB, and must leave a single
// SCRIPTS mark. The pair CODETIQ and CAMPO is then checked for uniqueness.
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

TEST_F(PassosBanco1101, GeradorNossoNumeroSobeAoMaiorNumeroEmUso)
{
    // An increment of 0 reads G_NOSSONUMERO without changing it.
    auto gerador = [&] { return Valor("select gen_id(G_NOSSONUMERO, 0) from RDB$DATABASE").toLongLong(); };
    // Sets the generator to v by adding the difference v - current. A negative difference moves it
    // down, so the same helper can lower the value as well as raise it.
    auto poe = [&](qint64 v) { Valor("select gen_id(G_NOSSONUMERO, cast(:P1 as bigint)) from RDB$DATABASE", {v - gerador()}); };
    // NOSSONUM is text, so the step has to read a number out of it.
    Dml("update PARAREC set NOSSONUM = '150'");
    struct Caso {
        qint64 antes, depois;
    };
    // Starting at 100, below 150, the generator is raised to 150. Starting at 200, above 150, it
    // is kept at 200.
    for (const Caso& c : {Caso{100, 150}, Caso{200, 200}}) {
        poe(c.antes);
        Roda("ATUALIZANDO BANCO 11.01a");
        EXPECT_EQ(gerador(), c.depois) << c.antes;
    }
    // A number that is not whole leaves the generator alone.
    poe(100);
    // With '15A' the step finds no whole number and leaves the generator at 100, without logging
    // an error.
    Dml("update PARAREC set NOSSONUM = '15A'");
    Roda("ATUALIZANDO BANCO 11.01a");
    EXPECT_EQ(gerador(), 100);
    EXPECT_TRUE(Erros().isEmpty());
}

// All three inserts give ID 7. Each row still ends with its own ID, and none of them is 7, so the
// value given is always replaced.
TEST_F(PassosBanco1101, DespesasDeCobrancaNumeradasPeloGerador)
{
    for (const char* docto : {"A1", "A2", "A3"})
        Dml("insert into DESPESASDECOBRANCA (ID, CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA) "
            "values (7, '01', :P1, 'DP', '00000001', current_date)",
            {docto});
    // The number given by the insert is replaced by the generator's.
    EXPECT_EQ(Conta("select count(distinct ID) from DESPESASDECOBRANCA"), 3);
    EXPECT_EQ(Conta("select count(*) from DESPESASDECOBRANCA where ID = 7"), 0);
    // A row left at 0 by an old layout gets the next number.
    Dml("update DESPESASDECOBRANCA set ID = 0 where CODDOCTO = 'A2'");
    const int maior = Conta("select max(ID) from DESPESASDECOBRANCA");
    Roda("ATUALIZANDO BANCO 11.01a");
    EXPECT_GT(Conta("select ID from DESPESASDECOBRANCA where CODDOCTO = 'A2'"), maior);
    EXPECT_TRUE(Erros().isEmpty());
}

// Step 11.01a renames the FLogisticaN options to FLON. FCLIENTES maps to itself and must still be
// there, counted once and not duplicated.
TEST_F(PassosBanco1101, OpcoesDeLogisticaRenomeadasNosRelatorios)
{
    const char* opcoes[][2] = {{"FLogistica1", "FLO1"}, {"FLogistica3", "FLO3"}, {"FLogistica5", "FLO5"},
                               {"FCLIENTES", "FCLIENTES"}};
    for (const auto& o : opcoes)
        Dml("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL) values ('ZUZ', :P1, ' ')", {o[0]});
    Roda("ATUALIZANDO BANCO 11.01a");
    for (const auto& o : opcoes)
        EXPECT_EQ(Conta("select count(*) from RELATORP where OPCAOMENU = :P1", {o[1]}), 1) << o[1];
    EXPECT_TRUE(Erros().isEmpty());
}

// The settings tables hold one row on a new database and keep it through
// another run of the steps that seed them; an empty one gets its row.
TEST_F(PassosBanco1101, TabelasDeParametrosComUmaLinha)
{
    struct Caso {
        const char* tabela;
        const char* passo;
        const char* confere; // the seeded row
    };
    const Caso casos[] = {
        {"PARAPDV", "ATUALIZANDO BANCO 11.01a", "select count(*) from PARAPDV where TXJUROSCH = 0"},
        {"PARANF", "ATUALIZANDO BANCO 11.07a", "select count(*) from PARANF where CALCTRIBUTPISCOFINS = 'N'"},
        {"PARAORC", "ATUALIZANDO BANCO 13.02a", "select count(*) from PARAORC"},
    };
    // For each table, in order: one row on the new database, still one after a rerun, and one
    // again after the table is emptied and the step runs. The confere query then shows that the
    // refill wrote the seeded values.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString conta = QStringLiteral("select count(*) from %1").arg(QLatin1String(c.tabela));
        EXPECT_EQ(Conta(conta), 1);
        Roda(c.passo);
        EXPECT_EQ(Conta(conta), 1);
        Dml(QStringLiteral("delete from %1").arg(QLatin1String(c.tabela)));
        Roda(c.passo);
        EXPECT_EQ(Conta(conta), 1);
        EXPECT_EQ(Conta(QString::fromUtf8(c.confere)), 1);
    }
    EXPECT_TRUE(Erros().isEmpty());
}

// The new database carries the marks, generators and tables of the 11 steps.
TEST_F(PassosBanco1101, PassosDe11NaBaseNova)
{
    for (const char* s : {"ATUALIZANDO BANCO 11.01a", "ATUALIZANDO BANCO 11.02a", "ATUALIZANDO BANCO 11.04a"})
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {s}), 1) << s;
    for (const char* g : {"G_DESPESASDECOBRANCA", "G_CODLIQINTEGRADA", "G_NLANCCTB"})
        EXPECT_EQ(Conta("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :P1", {g}), 1) << g;
    for (const char* t : {"CURVAABCGRADE", "LIQINTEGRADA"})
        EXPECT_GT(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P1", {t}), 0) << t;
    // The prescription key of the optical consultations stays as 13.11 left it.
    EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = 'CLIENTEOFTALMOLOGICO' "
                    "and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and RDB$CONSTRAINT_NAME = 'PK_CLIENTEOFTALMOLOGICO'"),
              1);
    // Running 11.02a again must not bring back the PK_CLIENTEOFTMO constraint name alongside the
    // later key.
    Roda("ATUALIZANDO BANCO 11.02a");
    EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'PK_CLIENTEOFTMO'"), 0);
    EXPECT_TRUE(Erros().isEmpty());
}
