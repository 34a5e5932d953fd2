// The report-table step on a database from before the report tables (the
// base layout without them): its tables, keys and the seeds of the data
// dictionary, each inserted once.
#include "BasePreparada.h"
#include "BaseTeste.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "schema/AtualizaBaseDados.h"
#include "schema/CarregaBase.h"
#include "core/db/DriverFirebird.h"
#include "schema/CriaBase.h"

#include <QDir>

namespace {

const QString Passo = QStringLiteral("ATUALIZANDO TABELAS RELATORIOS");

class TabelasRelatorios : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        if (ModoServidor())
            GTEST_SKIP() << "a base só com o layout é criada no modo embutido";
        // A copy of a database that loaded the base only, prepared once.
        const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("sem_grel.fdb"));
        ASSERT_TRUE(CopiaBasePreparada(BaseSoLayoutPreparada(UsuarioBanco(), SenhaBanco()), arquivo));
        conexao = std::make_unique<TSQLConnection>(QStringLiteral("SemGrel"));
        conexao->Configura(arquivo, UsuarioBanco(), SenhaBanco());
        conexao->Open();
        // A new database has the report tables from the start; a station
        // that predates them gets them from the step.
        QStringList tabelas;
        {
            TQueryBdeDbExpress q(conexao.get());
            q.SQL().SetText(QStringLiteral("select trim(RDB$RELATION_NAME) as N from RDB$RELATIONS "
                                           "where RDB$RELATION_NAME starting with 'GREL_'"));
            q.Open();
            for (; !q.Eof(); q.Next())
                tabelas << q.FieldByName(QStringLiteral("N")).AsString();
        }
        for (const QString& t : std::as_const(tabelas))
            Dml(QStringLiteral("drop table ") + t);
        PreparaTabErro(tabErro);
    }
    void TearDown() override
    {
        if (conexao)
            conexao->Close();
        conexao.reset();
        BaseTeste::TearDown();
    }

    void Dml(const QString& sql)
    {
        IniciaTransacaoDbx(conexao.get());
        TQueryBdeDbExpress q(conexao.get());
        q.SQL().SetText(sql);
        q.ExecSQL();
        ConfirmaTransacaoDbx(conexao.get());
    }
    int Conta(const QString& sql)
    {
        TQueryBdeDbExpress q(conexao.get());
        q.SQL().SetText(sql);
        q.Open();
        return q.FieldByName(QStringLiteral("N")).AsInteger();
    }
    QStringList Roda()
    {
        TAtualizaBaseDados atu(conexao.get(), &tabErro);
        atu.PAtualizaTabelasRelatorios(Passo, true);
        QStringList erros;
        for (tabErro.First(); !tabErro.Eof(); tabErro.Next())
            erros << tabErro.FieldByName(QStringLiteral("Descricao")).AsString();
        comandos = atu.ComandosExecutados();
        return erros;
    }
    QList<int> Sementes()
    {
        QList<int> r;
        for (const char* t : {"GREL_AUTO_CAMPOS", "GREL_AUTO_FILTROS", "GREL_AUTO_RELACAO", "GREL_CAMPOS", "GREL_TABELAS"})
            r << Conta(QStringLiteral("select count(*) as N from ") + QString::fromLatin1(t));
        return r;
    }

    std::unique_ptr<TSQLConnection> conexao;
    TMemTable tabErro;
    TGravadorMensagens mensagens;
    QStringList comandos;
};

const QString ContaTabelas = QStringLiteral(
    "select count(*) as N from RDB$RELATIONS where RDB$RELATION_NAME starting with 'GREL_'");
const QString ContaColunas = QStringLiteral(
    "select count(*) as N from RDB$RELATION_FIELDS where RDB$RELATION_NAME starting with 'GREL_'");
const QString ContaChaves = QStringLiteral(
    "select count(*) as N from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME starting with 'GREL_' "
    "and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
// Columns that are NOT NULL by themselves or through their domain.
const QString ContaNaoNulas = QStringLiteral(
    "select count(*) as N from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
    "where rf.RDB$RELATION_NAME starting with 'GREL_' and (rf.RDB$NULL_FLAG = 1 or f.RDB$NULL_FLAG = 1)");
// Key columns: every column of a primary-key index.
const QString ContaColunasChave = QStringLiteral(
    "select count(*) as N from RDB$RELATION_CONSTRAINTS rc join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
    "where rc.RDB$RELATION_NAME starting with 'GREL_' and rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");

// One database for the whole story (building it from the base layout is slow).
TEST_F(TabelasRelatorios, CriaTabelasChavesESementesUmaVez)
{
    const int scriptsAntes = Conta(QStringLiteral("select count(*) as N from SCRIPTS"));
    EXPECT_EQ(Conta(ContaTabelas), 0);

    // A sub-step already recorded does not insert; the others do.
    Dml(QStringLiteral("insert into SCRIPTS values ('PREENCHENDO TABELA CAMPOS')"));
    EXPECT_EQ(Roda(), QStringList());
    EXPECT_EQ(Sementes(), (QList<int>{59, 10, 55, 0, 155}));

    // Without that record (and the step's), the step runs the missing sub-step only.
    Dml(QStringLiteral("delete from SCRIPTS where SCRIPT in ('PREENCHENDO TABELA CAMPOS', 'ATUALIZANDO TABELAS RELATORIOS')"));
    EXPECT_EQ(Roda(), QStringList());
    EXPECT_EQ(Conta(ContaTabelas), 24);
    EXPECT_EQ(Conta(ContaColunas), 172);
    EXPECT_EQ(Conta(ContaChaves), 24);
    EXPECT_EQ(Conta(ContaColunasChave), Conta(ContaNaoNulas));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) as N from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = "
                                   "'PK_GREL_QUERY_CAMPO' and RDB$RELATION_NAME = 'GREL_QUERY_CAMPOS'")),
              1);
    EXPECT_EQ(Sementes(), (QList<int>{59, 10, 55, 988, 155}));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) as N from SCRIPTS")), scriptsAntes + 6);
    EXPECT_TRUE(mensagens.registros.isEmpty());

    // Captions and conditions keep their inner double quotes.
    TQueryBdeDbExpress q(conexao.get());
    q.SQL().SetText(QStringLiteral("select DESCRICAO from GREL_CAMPOS where TABELA = '*' and CAMPO = 'AUTORIZADIRETA'"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("OC\"s são Automaticamente Autorizadas"));
    q.Close();
    q.SQL().SetText(QStringLiteral("select CONDICAO, TABELARELAC from GREL_AUTO_FILTROS where CODFILTRO = 2"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CONDICAO")).AsString(),
              QStringLiteral("($TAB.TIPOPEDIDO=\"55\" and ($TAB.CODPEDIDOVENDA is Null or $TAB.CODPEDIDOVENDA = \"\"))"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("TABELARELAC")).IsNull());
    q.Close();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) as N from GREL_CAMPOS where DESCRICAO is null or DESCRICAO = '' "
                                   "or AJUDA is not null")),
              0);

    // Run again with the step's row removed: nothing changes.
    Dml(QStringLiteral("delete from SCRIPTS where SCRIPT = 'ATUALIZANDO TABELAS RELATORIOS'"));
    EXPECT_EQ(Roda(), QStringList());
    EXPECT_EQ(comandos, QStringList());
    EXPECT_EQ(Conta(ContaColunas), 172);
    EXPECT_EQ(Conta(ContaColunasChave), Conta(ContaNaoNulas));
    EXPECT_EQ(Sementes(), (QList<int>{59, 10, 55, 988, 155}));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) as N from SCRIPTS")), scriptsAntes + 6);

    // A seeded table that lost rows (a sub-step left unrecorded by a failed
    // row): the next run inserts the missing rows only and records it.
    const int perdidas = Conta(QStringLiteral("select count(*) as N from GREL_CAMPOS where TABELA = '*'"));
    ASSERT_GT(perdidas, 0);
    Dml(QStringLiteral("delete from GREL_CAMPOS where TABELA = '*'"));
    Dml(QStringLiteral("delete from SCRIPTS where SCRIPT in ('PREENCHENDO TABELA CAMPOS', 'ATUALIZANDO TABELAS RELATORIOS')"));
    EXPECT_EQ(Roda(), QStringList());
    EXPECT_EQ(Sementes(), (QList<int>{59, 10, 55, 988, 155}));
    EXPECT_EQ(comandos.filter(QStringLiteral("INSERT INTO GREL_CAMPOS")).size(), perdidas);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) as N from SCRIPTS where SCRIPT = 'PREENCHENDO TABELA CAMPOS'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) as N from SCRIPTS")), scriptsAntes + 6);
}

} // namespace
