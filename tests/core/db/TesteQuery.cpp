// The query and stored-procedure wrappers over both connection kinds.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QObject>

namespace {

// Runs f and returns the message of the Exception it throws, or an empty string when nothing is
// thrown. Exceptions of other types propagate out.
QString MensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// The constructor itself checks the connection. Null gives one message and a non-connection object
// gives another, and both wrappers behave the same way.
TEST(DbWrapper, MensagensDeConexao)
{
    QObject outro;
    EXPECT_EQ(MensagemDe([] { TQueryBdeDbExpress q(nullptr); }), QStringLiteral("Objeto de conexão não informado"));
    EXPECT_EQ(MensagemDe([&] { TQueryBdeDbExpress q(&outro); }), QStringLiteral("Objeto de conexão inválido"));
    EXPECT_EQ(MensagemDe([] { TStoredProcBdeDbExpress p(nullptr); }), QStringLiteral("Objeto de conexão não informado"));
    EXPECT_EQ(MensagemDe([&] { TStoredProcBdeDbExpress p(&outro); }), QStringLiteral("Objeto de conexão inválido"));
}

class DbQuery : public BaseTeste
{
};

TEST_F(DbQuery, LeNasDuasCamadas)
{
    // The same wrapper and text run over three connections. The parameter written :COD is set as
    // "cod" and the field is read as "codempresa", so both lookups ignore case.
    for (TConexao* c : {static_cast<TConexao*>(RoDuduriv.get()), static_cast<TConexao*>(ZeZidivud.get()),
                        static_cast<TConexao*>(zeZidivudFinanceiro.get())}) {
        TQueryBdeDbExpress q(c);
        q.SQL().Add(QStringLiteral("select CODEMPRESA, NOMEEMPRESA from FILIAIS"));
        q.SQL().Add(QStringLiteral("where CODEMPRESA = :COD"));
        q.ParamByName(QStringLiteral("cod")).SetAsString(QStringLiteral("01"));
        q.Open();
        ASSERT_FALSE(q.IsEmpty()) << c->Nome().toStdString();
        EXPECT_EQ(q.FieldByName(QStringLiteral("codempresa")).AsString(), QStringLiteral("01"));
        EXPECT_EQ(q.Connection(), c);
        // Only company 01 matches, so one Next reaches Eof.
        q.Next();
        EXPECT_TRUE(q.Eof());
    }
    // The BDE query is bound by database name, found without regard to case.
    TQueryBdeDbExpress q(RoDuduriv.get());
    // On RoDuduriv the underlying dataset is a TQueryBde.
    auto* bde = dynamic_cast<TQueryBde*>(q.DataSet());
    ASSERT_NE(bde, nullptr);
    EXPECT_EQ(bde->DatabaseName, QStringLiteral("RoDuduriv"));
    EXPECT_EQ(FLocalizaConexao(QStringLiteral("RODUDURIV")), RoDuduriv.get());
}

TEST_F(DbQuery, OpenSempreRele)
{
    TQueryBdeDbExpress leitura(ZeZidivud.get());
    leitura.SQL().SetText(QStringLiteral("select count(*) as N from FILIAIS"));
    leitura.Open();
    const int antes = leitura.FieldByName(QStringLiteral("N")).AsInteger();

    TQueryBdeDbExpress escrita(RoDuduriv.get());
    escrita.SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:C, :N)"));
    escrita.ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("02"));
    escrita.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("POSTO AÇÃO"));
    escrita.ExecSQL();
    EXPECT_EQ(escrita.RowsAffected(), 1);

    // The count read here includes the row inserted through the other connection.
    leitura.Open(); // no Close in between: Open re-reads anyway
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("N")).AsInteger(), antes + 1);
    // Accented text written through a parameter reads back unchanged.
    EXPECT_EQ(Valor(QStringLiteral("select NOMEEMPRESA from FILIAIS where CODEMPRESA = '02'")).toString(),
              QStringLiteral("POSTO AÇÃO"));
}

TEST_F(DbQuery, ParametroRepetidoContaDuasVezes)
{
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select count(*) as N from FILIAIS where CODEMPRESA = :C or NOMEEMPRESA = :C"));
    // A repeated name yields one parameter per occurrence.
    ASSERT_EQ(q.Params().Count(), 2);
    q.ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("01"));
    EXPECT_EQ(q.Params().Items(0).AsString(), QStringLiteral("01"));
    EXPECT_TRUE(q.Params().Items(1).IsNull()); // only the first is found by name
    q.Open();
    // The second :C is null, so "NOMEEMPRESA = :C" matches nothing, and the count of 1 comes from
    // the CODEMPRESA match alone.
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);
}

TEST_F(DbQuery, TiposDeParametroIdaEVolta)
{
    // Values are written through ZeZidivud and read back through RoDuduriv.
    TQueryBdeDbExpress ins(ZeZidivud.get());
    ins.SQL().SetText(QStringLiteral("insert into CADUSUA (USUARIO, PERCDESCMAX, PRAZOMEDIOMAX) values (:U, :P, :Z)"));
    ins.ParamByName(QStringLiteral("U")).SetAsString(QStringLiteral("JOSÉ"));
    ins.ParamByName(QStringLiteral("P")).SetAsFloat(12.75);
    ins.ParamByName(QStringLiteral("Z")).SetAsInteger(30);
    ins.ExecSQL();

    TQueryBdeDbExpress upd(ZeZidivud.get());
    upd.SQL().SetText(QStringLiteral("update FILIAIS set LANCINICIO = :D, LANCFIM = :DH where CODEMPRESA = '01'"));
    upd.ParamByName(QStringLiteral("D")).SetAsDate(QDate(2026, 2, 28));
    upd.ParamByName(QStringLiteral("DH")).SetAsDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    upd.ExecSQL();

    TQueryBdeDbExpress q(RoDuduriv.get());
    q.SQL().SetText(QStringLiteral("select u.PERCDESCMAX, u.PRAZOMEDIOMAX, f.LANCINICIO, f.LANCFIM "
                                   "from CADUSUA u, FILIAIS f where u.USUARIO = :U and f.CODEMPRESA = '01'"));
    q.ParamByName(QStringLiteral("U")).SetAsString(QStringLiteral("JOSÉ"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PERCDESCMAX")).AsFloat(), 12.75);
    // A float read as text uses a comma decimal, and a date read as text is day/month/year.
    EXPECT_EQ(q.FieldByName(QStringLiteral("PERCDESCMAX")).AsString(), QStringLiteral("12,75"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("PRAZOMEDIOMAX")).AsInteger(), 30);
    EXPECT_EQ(q.FieldByName(QStringLiteral("LANCINICIO")).AsString(), QStringLiteral("28/02/2026"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("LANCFIM")).AsDateTime(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
}

TEST_F(DbQuery, ErrosDoBancoChegamAoChamador)
{
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select NAOEXISTE from FILIAIS"));
    try {
        q.Open();
        FAIL() << "deveria falhar";
    } catch (const EDatabaseError& e) {
        // The error message names the missing column.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NAOEXISTE"), Qt::CaseInsensitive)) << e.what();
    }
    // A key violation on execution, too.
    TQueryBdeDbExpress ins(RoDuduriv.get());
    ins.SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA) values ('01')"));
    // Code 01 already exists, so the insert fails with a key violation.
    EXPECT_THROW(ins.ExecSQL(), EDatabaseError);
    // An unknown field name throws the base Exception.
    EXPECT_THROW(q.FieldByName(QStringLiteral("X")), Exception);
}

TEST_F(DbQuery, ProcedimentoNasDuasCamadas)
{
    // dbExpress: parameters come from the server.
    TStoredProcBdeDbExpress sp(ZeZidivud.get());
    sp.SetStoredProcName(QStringLiteral("PGERANUMORD"));
    // With dbExpress, SetStoredProcName already fills the parameter list from the server.
    ASSERT_NE(sp.Params().FindParam(QStringLiteral("NUM")), nullptr);
    sp.ExecProc();
    const int primeiro = sp.ParamByName(QStringLiteral("NUM")).AsInteger();

    // BDE: the caller's parameter object is kept and receives the output.
    TStoredProcBdeDbExpress bde(RoDuduriv.get());
    bde.SetStoredProcName(QStringLiteral("PGERANUMORD"));
    auto* num = new TParam(QStringLiteral("NUM"), TParam::Direcao::Saida);
    bde.AdicionaParametro(num);
    bde.ExecProc();
    // The BDE call writes its output into the caller's own object. This test expects one more than
    // the dbExpress call returned.
    EXPECT_EQ(num->AsInteger(), primeiro + 1);
    // The name lookup ignores case and returns that same object.
    EXPECT_EQ(&bde.ParamByName(QStringLiteral("num")), num);

    TStoredProcBdeDbExpress ruim(ZeZidivud.get());
    ruim.SetStoredProcName(QStringLiteral("PROC_QUE_NAO_EXISTE"));
    EXPECT_THROW(ruim.ExecProc(), EDatabaseError);
}

TEST_F(DbQuery, Catalogo)
{
    // Table and column names in the catalog lookups ignore case.
    EXPECT_TRUE(FTabelaExiste(ZeZidivud.get(), QStringLiteral("filiais")));
    EXPECT_FALSE(FTabelaExiste(ZeZidivud.get(), QStringLiteral("NAOEXISTE")));
    EXPECT_TRUE(FCampoExiste(RoDuduriv.get(), QStringLiteral("paracad"), QStringLiteral("AnoBase")));
    EXPECT_FALSE(FCampoExiste(RoDuduriv.get(), QStringLiteral("PARACAD"), QStringLiteral("NAOEXISTE")));
}

TEST_F(DbQuery, LeituraSoParaFrente)
{
    TQueryBdeDbExpress ins(ZeZidivud.get());
    ins.SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:C, :N)"));
    for (const char* c : {"02", "03"}) {
        ins.ParamByName(QStringLiteral("C")).SetAsString(QLatin1String(c));
        ins.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("F") + QLatin1String(c));
        ins.ExecSQL();
    }
    TQueryBdeDbExpress q(RoDuduriv.get());
    q.SQL().SetText(QStringLiteral("select CODEMPRESA from FILIAIS order by CODEMPRESA"));
    q.Open();
    QStringList lidos;
    for (; !q.Eof(); q.Next())
        lidos << q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
    // At Eof the field still shows the last row read.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(), QStringLiteral("03"));
    // Back to the start re-runs the statement; moving back is refused.
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(), QStringLiteral("01"));
    EXPECT_THROW(q.DataSet()->Prior(), Exception);
    // The forward-only dataset refuses both moving backwards and counting rows.
    EXPECT_THROW(q.DataSet()->RecordCount(), Exception);
}

TEST_F(DbQuery, TextoFixoSemBrancosDoDriver)
{
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select cast('S' as char(1)) as A, cast('ação' as char(6)) as B, "
                                   "cast('AB ' as varchar(6)) as C from rdb$database"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("A")).AsString(), QStringLiteral("S"));
    // Text in a fixed-width char(6) comes back without padding blanks.
    EXPECT_EQ(q.FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("ação"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("C")).AsString(), QStringLiteral("AB ")); // variable text kept as stored
}
