// Integration rows, audit trail, cash movements, lookups and number generators.
#include "BaseTeste.h"

#include "core/Consultas.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Procedimentos.h"
#include "core/RelatorioConfig.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

// Fixture shared by the writer tests. The writers read user, company and movement date from the
// global login context, so this fixture fixes them for each test and puts the previous context
// back afterwards, leaving other tests unaffected.
class EscritoresBase : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The whole context is copied before any field changes, so TearDown restores every field,
        // including UsarInteg and UsarLog, which single tests switch.
        m_anterior = LoginContext();
        LoginContext().Usuario = QStringLiteral("JOANA");
        LoginContext().CodEmpresa = QStringLiteral("03");
        // The date is dd/MM/yyyy text. It comes back as 2026-01-15 in MVINTEG's DT_MOVIMENTO and
        // in MOVIMEN when a cash write passes an empty date.
        LoginContext().DataMovimento = QStringLiteral("15/01/2026");
    }
    void TearDown() override
    {
        // Restored before the base TearDown runs, which is the reverse of the order used in SetUp.
        LoginContext() = m_anterior;
        BaseTeste::TearDown();
    }
    // Runs a statement that returns no rows on the connection given. The query object lives only
    // for this call.
    void Executa(TConexao* c, const QString& sql)
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    // Counts through Valor. The table name is pasted into the SQL unchanged, so only literal table
    // names belong here.
    int Conta(const QString& tabela) { return Valor(QStringLiteral("select count(*) from ") + tabela).toInt(); }

    // Snapshot taken in SetUp and written back in TearDown.
    TLoginContext m_anterior;
};

// ---------------------------------------------------------------- MVINTEG

class EscritoresMvInteg : public EscritoresBase
{
protected:
    // Turns integration on and stores one PARACAD row whose three password columns hold SEGREDO
    // markers. It then opens a source over that row and prepares an MVINTEG insert. The tests
    // check that no marker ever reaches MVINTEG.
    void SetUp() override
    {
        EscritoresBase::SetUp();
        LoginContext().UsarInteg = true;
        // The row is written through ZeZidivud but read back through RoDuduriv, and the writer
        // stores that source connection's name in ALIAS.
        Executa(ZeZidivud.get(), QStringLiteral("insert into PARACAD (ANOBASE, USARLOG, SENHALIB, SENHAPROPOSTA, SENHAPARATROCA) "
                                                "values (50, 'S', 'SEGREDO1', 'SEGREDO2', 'SEGREDO3')"));
        m_origem = std::make_unique<TQueryBdeDbExpress>(RoDuduriv.get());
        // This object name is the one the writers cite in their refusals, e.g. "Componente
        // QrParaCad:" from PGravaMvIntegTabela.
        m_origem->DataSet()->setObjectName(QStringLiteral("QrParaCad"));
        // The password columns are selected on purpose: the writer itself must leave them out.
        m_origem->SQL().SetText(QStringLiteral("select ANOBASE, USARLOG, SENHALIB, SENHAPROPOSTA, SENHAPARATROCA from PARACAD where SENHALIB = 'SEGREDO1'"));
        m_origem->Open();
        m_insercao = std::make_unique<TQueryBdeDbExpress>(RoDuduriv.get());
        // Only nine parameters are named. The writer fills just these, so CAMPO5 stays empty
        // unless a test swaps in an insert that names :Campo5 and :Campo6.
        m_insercao->SQL().SetText(QStringLiteral(
            "insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, CAMPO4) "
            "VALUES (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4)"));
    }
    void TearDown() override
    {
        // Released in reverse order of creation, before the base fixture's TearDown.
        m_insercao.reset();
        m_origem.reset();
        EscritoresBase::TearDown();
    }
    // Reads one column from MVINTEG. The tests call it only while the table holds a single row.
    QString Coluna(const QString& coluna) { return Valor(QStringLiteral("select ") + coluna + QStringLiteral(" from MVINTEG")).toString(); }

    // Open source dataset whose fields the writers serialise.
    std::unique_ptr<TQueryBdeDbExpress> m_origem;
    // Prepared insert the writers bind and execute.
    std::unique_ptr<TQueryBdeDbExpress> m_insercao;
};

// Of five selected columns only ANOBASE and USARLOG survive. CAMPO1 to CAMPO4 hold names, types,
// values and one "N" flag per field, each list joined by "\n". Action "a" is stored upper-cased as
// "A" and "ParaCad" as "PARACAD", while ALIAS keeps the connection name's own case.
TEST_F(EscritoresMvInteg, LinhaCompletaSemColunasDeSenha)
{
    GravaMvInteg(QStringLiteral("ParaCad"), QStringLiteral("50"), QStringLiteral("a"), *m_origem->DataSet(), *m_insercao);
    ASSERT_EQ(Conta(QStringLiteral("MVINTEG")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select DT_MOVIMENTO from MVINTEG")).toDateTime().date(), QDate(2026, 1, 15));
    EXPECT_EQ(Coluna(QStringLiteral("ACAO")), QStringLiteral("A"));
    EXPECT_EQ(Coluna(QStringLiteral("TABELA")), QStringLiteral("PARACAD"));
    EXPECT_EQ(Coluna(QStringLiteral("ALIAS")), QStringLiteral("RoDuduriv"));
    EXPECT_EQ(Coluna(QStringLiteral("CHAVE")), QStringLiteral("50"));
    EXPECT_EQ(Coluna(QStringLiteral("CAMPO1")), QStringLiteral("ANOBASE\nUSARLOG"));
    EXPECT_EQ(Coluna(QStringLiteral("CAMPO2")), QStringLiteral("Integer\nString"));
    EXPECT_EQ(Coluna(QStringLiteral("CAMPO3")), QStringLiteral("50\nS"));
    EXPECT_EQ(Coluna(QStringLiteral("CAMPO4")), QStringLiteral("N\nN"));
    EXPECT_TRUE(Coluna(QStringLiteral("CAMPO5")).isEmpty());
    // No password, under any form, anywhere in the row.
    const QString tudo = Valor(QStringLiteral("select CHAVE || CAMPO1 || CAMPO2 || CAMPO3 || CAMPO4 from MVINTEG")).toString();
    // Joining the columns with || lets one search cover the key and all four lists at once.
    EXPECT_FALSE(tudo.contains(QStringLiteral("SEGREDO")));
    EXPECT_FALSE(tudo.contains(QStringLiteral("SENHA")));
}

TEST_F(EscritoresMvInteg, CamposExtrasQuandoAInsercaoOsNomeia)
{
    // The insert now names :Campo5 and :Campo6. GravaMvIntegDbx fills them with the field count
    // ("2") and with name=value lines, read back here as bytes.
    m_insercao->SQL().SetText(QStringLiteral(
        "insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CAMPO6) "
        "VALUES (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4, :Campo5, :Campo6)"));
    GravaMvIntegDbx(QStringLiteral("PARACAD"), QStringLiteral("50"), QStringLiteral("I"), *m_origem->DataSet(), *m_insercao);
    EXPECT_EQ(Coluna(QStringLiteral("CAMPO5")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("select CAMPO6 from MVINTEG")).toByteArray(), QByteArray("ANOBASE=50\nUSARLOG=S"));
}

TEST_F(EscritoresMvInteg, ErrosNaoGravamNada)
{
    // Empty source with its own object name, which the "está vazio" refusals quote.
    TQueryBdeDbExpress vazia(RoDuduriv.get());
    vazia.DataSet()->setObjectName(QStringLiteral("QrVazia"));
    vazia.SQL().SetText(QStringLiteral("select * from PARACAD where 1 = 0"));
    vazia.Open();
    // Every refusal ends with this suffix; "\r" separates the lines of the message.
    const QString fim = QStringLiteral("\rNão será gerada a integração para este movimento.\rEntre em contado com o suporte.");
    // Each case pairs a source, key and action with the exact message expected.
    struct Caso {
        TQueryBdeDbExpress* origem;
        QString chave, acao, erro;
    } casos[] = {
        {&vazia, QStringLiteral("50"), QStringLiteral("I"), QStringLiteral("O componente TQuery QrVazia está vazio!") + fim},
        {&vazia, QStringLiteral("50"), QStringLiteral("A"), QStringLiteral("O componente TQuery QrVazia está vazio!") + fim},
        {m_origem.get(), QStringLiteral("01;;X"), QStringLiteral("I"), QStringLiteral("Chave inválida para o MvInteg: 01;;X") + fim},
        {m_origem.get(), QStringLiteral("01; "), QStringLiteral("A"), QStringLiteral("Chave inválida para o MvInteg: 01; ") + fim},
        {m_origem.get(), QString(), QStringLiteral("E"), QStringLiteral("Chave inválida para o MvInteg: ") + fim},
    };
    for (const Caso& c : casos) {
        try {
            GravaMvInteg(QStringLiteral("PARACAD"), c.chave, c.acao, *c.origem->DataSet(), *m_insercao);
            ADD_FAILURE() << "sem exceção: " << c.chave.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG")), 0);
    // A removal of a row no longer there is still sent.
    GravaMvInteg(QStringLiteral("PARACAD"), QStringLiteral("50"), QStringLiteral("e"), *vazia.DataSet(), *m_insercao);
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG")), 1);
    // An empty source gives an empty field list, but the row is still written.
    EXPECT_EQ(Coluna(QStringLiteral("CAMPO1")), QString());
}

TEST_F(EscritoresMvInteg, IntegracaoDesligadaNaoGrava)
{
    // With integration off, both writers return without writing.
    LoginContext().UsarInteg = false;
    // A TTable on MVINTEG is the target of the table-component writer, in place of a prepared
    // insert.
    TTable mvinteg;
    mvinteg.SetConnection(RoDuduriv.get());
    mvinteg.TableName = QStringLiteral("MVINTEG");
    GravaMvInteg(QStringLiteral("PARACAD"), QStringLiteral("50"), QStringLiteral("I"), *m_origem->DataSet(), *m_insercao);
    PGravaMvIntegTabela(QStringLiteral("PARACAD"), QStringLiteral("50"), QStringLiteral("I"), *m_origem->DataSet(), mvinteg);
    // Not even the checks run: an invalid key passes silently.
    GravaMvInteg(QStringLiteral("PARACAD"), QStringLiteral(";"), QStringLiteral("I"), *m_origem->DataSet(), *m_insercao);
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG")), 0);
}

TEST_F(EscritoresMvInteg, PeloComponenteDeTabela)
{
    TTable mvinteg;
    mvinteg.SetConnection(RoDuduriv.get());
    mvinteg.TableName = QStringLiteral("MVINTEG");
    // Two-part key "50;S" with action "i". ACAO is stored as "I", and ALIAS is stored upper-cased
    // ("RODUDURIV"), unlike GravaMvInteg, which keeps the name's case.
    PGravaMvIntegTabela(QStringLiteral("ParaCad"), QStringLiteral("50;S"), QStringLiteral("i"), *m_origem->DataSet(), mvinteg);
    ASSERT_EQ(Conta(QStringLiteral("MVINTEG")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("ACAO")), QStringLiteral("I"));
    EXPECT_EQ(Coluna(QStringLiteral("TABELA")), QStringLiteral("PARACAD"));
    EXPECT_EQ(Coluna(QStringLiteral("ALIAS")), QStringLiteral("RODUDURIV"));
    EXPECT_EQ(Coluna(QStringLiteral("CHAVE")), QStringLiteral("50;S"));
    EXPECT_EQ(Coluna(QStringLiteral("CAMPO1")), QStringLiteral("ANOBASE\nUSARLOG"));
    EXPECT_FALSE(Valor(QStringLiteral("select CAMPO3 || CAMPO6 from MVINTEG")).toString().contains(QStringLiteral("SEGREDO")));
    try {
        // A blank between separators is refused; a closing ";" is not (keys of
        // several columns end each value with one).
        PGravaMvIntegTabela(QStringLiteral("PARACAD"), QStringLiteral("50;;S"), QStringLiteral("A"), *m_origem->DataSet(), mvinteg);
        ADD_FAILURE();
    } catch (const Exception& e) {
        // This writer's message has its own layout: the component name first, then the key on a
        // line of its own.
        EXPECT_EQ(e.Message(), QStringLiteral("Componente QrParaCad:\rChave inválida para o MvInteg\r50;;S\r"
                                              "Não será gerada a integração para este movimento.\rEntre em contado com o suporte."));
    }
    // The refused call left the count at 1, and the trailing-separator key "50;" below is accepted
    // and makes 2.
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG")), 1);
    PGravaMvIntegTabela(QStringLiteral("PARACAD"), QStringLiteral("50;"), QStringLiteral("A"), *m_origem->DataSet(), mvinteg);
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG")), 2);
}

TEST_F(EscritoresMvInteg, ColunasSecretasPelaTabelaDeOrigem)
{
    // Secret columns are left out by the table they come from, whatever the
    // integration row is named and however the source reads the table.
    Executa(ZeZidivud.get(), QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE, DIGITAL1, DIGITAL2, DIGITAL3) "
                                            "values ('MVX', 'SEGREDO4', 'N', 'SEGREDO5', 'SEGREDO6', 'SEGREDO7')"));
    // One source per case, with either a table name or SQL, plus the exact CAMPO1 expected.
    struct Caso {
        const char* integracao;
        const char* tabela; // a table component on it, when set
        const char* sql;    // otherwise a query
        // nullptr when the column list is not pinned down; the secret checks still run.
        const char* campos;
    };
    // The cases cover a quoted table under the alias u, a lower-case table name, and a join where
    // only FILIAIS' column survives. FILIAIS alone keeps every column, and the Usuarios cases drop
    // all three DIGITAL columns as well as SENHA.
    const Caso casos[] = {
        {"Usuarios", nullptr, "select USUARIO, SENHA, GERENTE, DIGITAL1, DIGITAL2, DIGITAL3 from CADUSUA where USUARIO = 'MVX'",
         "USUARIO\nGERENTE"},
        {"Usuarios", nullptr, "select u.USUARIO, u.SENHA, u.DIGITAL3 from \"CADUSUA\" u where u.USUARIO = 'MVX'", "USUARIO"},
        {"Usuarios", "CADUSUA", nullptr, nullptr},
        {"Parametros", nullptr, "select ANOBASE, SENHALIB, SENHAPROPOSTA, SENHAPARATROCA from paracad where SENHALIB = 'SEGREDO1'",
         "ANOBASE"},
        {"Parametros", nullptr, "select f.CODEMPRESA, p.SENHAPARATROCA from FILIAIS f join PARACAD p on p.SENHALIB = 'SEGREDO1'",
         "CODEMPRESA"},
        {"Filiais", nullptr, "select CODEMPRESA, NOMEEMPRESA from FILIAIS", "CODEMPRESA\nNOMEEMPRESA"},
    };
    for (const Caso& c : casos) {
        // The trace shows the SQL, or the table name when the case uses a table component.
        SCOPED_TRACE(c.integracao + std::string(" ") + (c.sql ? c.sql : c.tabela));
        // Each case starts from an empty MVINTEG, so the count of 1 and Coluna read only this
        // case's row.
        Executa(RoDuduriv.get(), QStringLiteral("delete from MVINTEG"));
        std::unique_ptr<TQuery> origem;
        if (c.tabela) {
            // A TTable can be held by the unique_ptr<TQuery>, since reset accepts it as a TQuery;
            // the pointer owns it from here on.
            auto* t = new TTable;
            t->TableName = QLatin1String(c.tabela);
            // Limits the table component to the MVX user inserted above.
            t->SetWhere(QStringLiteral("USUARIO = 'MVX'"));
            origem.reset(t);
        } else {
            origem = std::make_unique<TQuery>();
            origem->SQL().SetText(QString::fromUtf8(c.sql));
        }
        origem->SetConnection(RoDuduriv.get());
        origem->Open();
        // The integration name differs from the table read ("Usuarios" against CADUSUA), so the
        // columns are recognised as secret by the source table, not by this name.
        GravaMvIntegDbx(QLatin1String(c.integracao), QStringLiteral("1"), QStringLiteral("A"), *origem, *m_insercao);
        ASSERT_EQ(Conta(QStringLiteral("MVINTEG")), 1);
        const QString nomes = Coluna(QStringLiteral("CAMPO1"));
        if (c.campos)
            EXPECT_EQ(nomes, QString::fromUtf8(c.campos));
        // Checks by name fragment, so DIGITAL1 to DIGITAL3 are all covered.
        for (const char* secreto : {"SENHA", "DIGITAL"})
            EXPECT_FALSE(nomes.contains(QLatin1String(secreto)));
        EXPECT_FALSE(Coluna(QStringLiteral("CAMPO3")).contains(QStringLiteral("SEGREDO")));
    }
}

// ---------------------------------------------------------------- MOVLOG

class EscritoresMovLog : public EscritoresBase
{
};

TEST_F(EscritoresMovLog, PalavrasDasAcoes)
{
    // Letters map to words case-insensitively ("i" gives "Inclusão"). An unknown letter comes back
    // as given ("Z" gives "Z").
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("I"), QStringLiteral("Inclusão")}, {QStringLiteral("A"), QStringLiteral("Alteração")},
        {QStringLiteral("E"), QStringLiteral("Exclusão")}, {QStringLiteral("D"), QStringLiteral("Desativou")},
        {QStringLiteral("C"), QStringLiteral("Liberacao")}, {QStringLiteral("S"), QStringLiteral("Estorno")},
        {QStringLiteral("i"), QStringLiteral("Inclusão")}, {QStringLiteral("Z"), QStringLiteral("Z")},
    };
    for (const auto& [letra, palavra] : casos)
        EXPECT_EQ(FAcaoMovLog(letra), palavra) << letra.toStdString();
}

TEST_F(EscritoresMovLog, GravaMovLogNaoOlhaAConfiguracao)
{
    // With auditing off, GravaMovLog still writes both rows.
    LoginContext().UsarLog = false;
    GravaMovLog(QStringLiteral("Produto"), QStringLiteral("000001"), QStringLiteral("D"), QStringLiteral("obs"));
    GravaMovLog(QStringLiteral("Produto"), QStringLiteral("000002"), QStringLiteral("E"));
    TQueryBdeDbExpress q(ZeZidivud.get());
    // Read on ZeZidivud and ordered by CHAVE, so 000001 with "D" comes first.
    q.SQL().SetText(QStringLiteral("select NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO from MOVLOG order by CHAVE"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOMETAB")).AsString(), QStringLiteral("Produto"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CHAVE")).AsString(), QStringLiteral("000001"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ACAO")).AsString(), QStringLiteral("Desativou"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("USUARIO")).AsString(), QStringLiteral("JOANA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("SISTEMA")).AsString(), QStringLiteral("ZUZ"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("OBSERVACAO")).AsString(), QStringLiteral("obs"));
    // Only the hh:mm:ss format is checked, because the time written depends on when the test runs.
    EXPECT_TRUE(QTime::fromString(q.FieldByName(QStringLiteral("HORA")).AsString(), QStringLiteral("hh:mm:ss")).isValid());
    EXPECT_FALSE(q.FieldByName(QStringLiteral("DATA")).IsNull());
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ACAO")).AsString(), QStringLiteral("Exclusão"));
    // A call without an observation stores an empty one.
    EXPECT_EQ(q.FieldByName(QStringLiteral("OBSERVACAO")).AsString(), QString());
}

TEST_F(EscritoresMovLog, GravaMovLogDbxSoComAuditoriaLigada)
{
    // Unlike GravaMovLog, the Dbx variant obeys UsarLog: with it off, no row is written.
    LoginContext().UsarLog = false;
    GravaMovLogDbx(QStringLiteral("Cliente"), QStringLiteral("00000001"), QStringLiteral("A"), QString(), ZeZidivud.get());
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG")), 0);
    LoginContext().UsarLog = true;
    GravaMovLogDbx(QStringLiteral("Cliente"), QStringLiteral("00000001"), QStringLiteral("A"), QStringLiteral("limite"),
                   ZeZidivud.get());
    ASSERT_EQ(Conta(QStringLiteral("MOVLOG")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select ACAO from MOVLOG")).toString(), QStringLiteral("Alteração"));
    // DATA is today's date, not the login's movement date of 15/01/2026.
    EXPECT_EQ(Valor(QStringLiteral("select DATA from MOVLOG")).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(Valor(QStringLiteral("select USUARIO || '|' || SISTEMA || '|' || OBSERVACAO from MOVLOG")).toString(),
              QStringLiteral("JOANA|ZUZ|limite"));
}

// ---------------------------------------------------------------- cash, lookups, numbers

class EscritoresCaixa : public EscritoresBase
{
};

TEST_F(EscritoresCaixa, MovimentoDeCaixaPrecisaDoSaldoInicializado)
{
    TQuery movimen;
    movimen.SetConnection(ZeZidivud.get());
    movimen.TableName = QStringLiteral("MOVIMEN");
    movimen.SQL().SetText(QStringLiteral("select * from MOVIMEN where 1 = 0"));
    TTable saldost;
    saldost.SetConnection(ZeZidivud.get());
    saldost.TableName = QStringLiteral("SALDOST");
    {
        // Collects messages only for the first write; it is scoped so the later writes run outside
        // it.
        TGravadorMensagens msgs;
        PGravaMovCaixa(QStringLiteral("03"), QStringLiteral("  /  /    "), QStringLiteral("1001"), QStringLiteral("VENDA"),
                       QStringLiteral("000000000001"), QStringLiteral("C"), QStringLiteral("P1"), QStringLiteral("N"), 10.5,
                       movimen, saldost, QString(), QStringLiteral("N"), QString());
        // With no SALDOST row for company 03, the write shows exactly one message and inserts
        // nothing into MOVIMEN.
        ASSERT_EQ(msgs.registros.size(), 1);
        EXPECT_EQ(msgs.registros[0].texto,
                  QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!"));
    }
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN")), 0);
    Executa(ZeZidivud.get(), QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('03', '2026-01-01', 0)"));
    // Closed so the next write opens SALDOST again after the insert made through another
    // statement.
    saldost.Close();
    // Empty date: the row takes the login date 15/01/2026. The turn "2" and cost centre "CC1" are
    // stored as passed.
    PGravaMovCaixaTurno(QStringLiteral("03"), QString(), QStringLiteral("1001"), QStringLiteral("VENDA"),
                        QStringLiteral("000000000001"), QStringLiteral("C"), QStringLiteral("P1"), QStringLiteral("N"), 10.5,
                        movimen, saldost, QString(), QStringLiteral("N"), QStringLiteral("CC1"), QStringLiteral("2"));
    // Gives a date of its own, a debit, the loose-entry flag "S" and expense company "05", which
    // are stored instead of the defaults.
    PGravaMovCaixa(QStringLiteral("03"), QStringLiteral("14/01/2026"), QStringLiteral("1002"), QStringLiteral("DESPESA"),
                   QStringLiteral("000000000002"), QStringLiteral("D"), QString(), QStringLiteral("S"), 3,
                   movimen, saldost, QStringLiteral("05"), QStringLiteral("N"), QString());
    TQueryBdeDbExpress q(ZeZidivud.get());
    // NUMORD order puts the turn write first.
    q.SQL().SetText(QStringLiteral("select * from MOVIMEN order by NUMORD"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate(), QDate(2026, 1, 15));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODTURNO")).AsString(), QStringLiteral("2"));
    // An empty expense company falls back to the company of the movement, "03".
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODEMPRESADESPESA")).AsString(), QStringLiteral("03"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("USUARIO")).AsString(), QStringLiteral("JOANA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CENTROCUSTO")).AsString(), QStringLiteral("CC1"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALORMOV")).AsFloat(), 10.5);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate(), QDate(2026, 1, 14));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODEMPRESADESPESA")).AsString(), QStringLiteral("05"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DC")).AsString(), QStringLiteral("D"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("LANCAVULSO")).AsString(), QStringLiteral("S"));
}

TEST_F(EscritoresCaixa, ConsultasComFiltrosOpcionais)
{
    Executa(ZeZidivud.get(), QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) "
                                            "values ('03', '55', '00000012', '00000001')"));
    TQueryBdeDbExpress q(RoDuduriv.get());
    struct Caso {
        QString filial, tipo, pedido, cliente;
        bool achou;
    } casos[] = {
        {QStringLiteral("3"), QStringLiteral("55"), QStringLiteral("00000012"), QString(), true},
        {QStringLiteral("03"), QString(), QString(), QStringLiteral("00000001"), true},
        {QStringLiteral("03"), QStringLiteral("55"), QStringLiteral("00000013"), QString(), false},
        {QStringLiteral("03"), QStringLiteral("'1"), QString(), QString(), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FAbreEncefat(q, c.filial, c.tipo, c.pedido, c.cliente), c.achou) << c.tipo.toStdString();

    Executa(ZeZidivud.get(), QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                            "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('03', 'C', '0000000001', "
                                            "'P1', '000042', '0000', '2026-01-15', '55', 2)"));
    // The branch "3" and product "42" find '03' and '000042'. The query is left on the found row,
    // so its DOCUMENTO can be read next; it is trimmed because the stored value may carry padding.
    EXPECT_TRUE(FExisteMvGeral(q, QStringLiteral("3"), QStringLiteral("42")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed(), QStringLiteral("P1"));
    // Date filters are dd/MM/yyyy text. The 14/01 day and the grade 0001 match nothing.
    EXPECT_TRUE(FExisteMvGeral(q, QString(), QString(), QString(), QStringLiteral("C"), QString(), QStringLiteral("P1"),
                               QStringLiteral("15/01/2026"), QStringLiteral("55")));
    EXPECT_FALSE(FExisteMvGeral(q, QStringLiteral("03"), QString(), QString(), QString(), QString(), QString(),
                                QStringLiteral("14/01/2026")));
    EXPECT_FALSE(FExisteMvGeral(q, QStringLiteral("03"), QStringLiteral("000042"), QStringLiteral("0001")));
    // With no filter at all, any row counts.
    EXPECT_TRUE(FExisteMvGeral(q));
}

TEST_F(EscritoresCaixa, ChaveDoRelatorioPorFilial)
{
    // Returns the menu key unchanged when PARACAD has no row and when its flag is 'N'. With 'S' it
    // prefixes the login company: "03FrmVenda".
    EXPECT_EQ(FOpcaoMenuFilial(RoDuduriv.get(), QStringLiteral("FrmVenda")), QStringLiteral("FrmVenda"));
    Executa(ZeZidivud.get(), QStringLiteral("insert into PARACAD (ANOBASE, CONFIGIMPRESSORAPORFILIAL) values (50, 'N')"));
    EXPECT_EQ(FOpcaoMenuFilial(RoDuduriv.get(), QStringLiteral("FrmVenda")), QStringLiteral("FrmVenda"));
    Executa(ZeZidivud.get(), QStringLiteral("update PARACAD set CONFIGIMPRESSORAPORFILIAL = 'S'"));
    EXPECT_EQ(FOpcaoMenuFilial(ZeZidivud.get(), QStringLiteral("FrmVenda")), QStringLiteral("03FrmVenda"));
}

TEST_F(EscritoresCaixa, NumeradoresDoBanco)
{
    using F = int (*)(TConexao*);
    // Each numerator is called twice, once per connection, and must give consecutive values. That
    // shows the counter is kept in the database, not per connection.
    const F funcoes[] = {FProximoNumOrd, FProximoControleEncerrante, FProximoNumOrdTurno, FProximoControleTurno,
                         FProximoCodPedido};
    for (F f : funcoes) {
        const int a = f(RoDuduriv.get());
        const int b = f(ZeZidivud.get());
        EXPECT_EQ(b, a + 1);
    }
    const QString texto = FProximoNumOrdTexto(RoDuduriv.get());
    // Zero-padded to 12 characters. The ten-zero prefix holds while the counter is below 100.
    EXPECT_EQ(texto.size(), 12);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("0000000000")));
    // A numerator name carrying extra SQL is refused with an exception.
    EXPECT_THROW(FExecutaNumerador(RoDuduriv.get(), QStringLiteral("X; drop table MVGERAL")), Exception);
}

TEST_F(EscritoresBase, SaldoDeCaixaInicializadoAntesDeGravar)
{
    {
        TGravadorMensagens msgs;
        // Without a SALDOST row the answer is false, with the same message the cash writer shows.
        EXPECT_FALSE(FSaldoCaixaInicializado(ZeZidivud.get(), QStringLiteral("03")));
        EXPECT_EQ(msgs.Textos(),
                  QStringList{QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!")});
    }
    Executa(ZeZidivud.get(), QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) "
                                            "values ('03', '2026-01-01', 0, 0)"));
    TGravadorMensagens msgs;
    EXPECT_TRUE(FSaldoCaixaInicializado(ZeZidivud.get(), QStringLiteral("03")));
    // Company 04 has no balance: false again. The one message counted below comes from this call.
    EXPECT_FALSE(FSaldoCaixaInicializado(ZeZidivud.get(), QStringLiteral("04")));
    EXPECT_EQ(msgs.Textos().size(), 1);
}
