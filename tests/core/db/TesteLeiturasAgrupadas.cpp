// Reads grouped in one read-only transaction: what each read sees, what a
// write does meanwhile, and how many transactions a group of reads starts.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/DriverFirebird.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/LeiturasAgrupadas.h"
#include "core/db/Transacao.h"

namespace {

QVariant ValorEm(TConexao* c, const QString& sql, const QVariantList& valores = {})
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

void ExecutaEm(TConexao* c, const QString& sql)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    q.ExecSQL();
}

quint64 Transacoes() { return FContagemFirebird().Transacoes; }

} // namespace

class DbLeiturasAgrupadas : public BaseTeste
{
};

// Many reads, one transaction started; without the group, one each.
TEST_F(DbLeiturasAgrupadas, LeiturasDoGrupoIniciamUmaTransacao)
{
    const QString sql = QStringLiteral("select count(*) from EMPRESA where EMPRESA <> :P");
    ValorEm(ZeZidivud.get(), sql, {QStringLiteral("A")}); // statement text seen once by the engine
    quint64 antes = Transacoes();
    for (int i = 0; i < 10; ++i)
        ValorEm(ZeZidivud.get(), sql, {QString::number(i)});
    EXPECT_GE(Transacoes() - antes, 10u);

    antes = Transacoes();
    {
        const TLeiturasAgrupadas grupo(ZeZidivud.get());
        const TLeiturasAgrupadas dentro(ZeZidivud.get()); // nested: the same group
        for (int i = 0; i < 10; ++i)
            ValorEm(ZeZidivud.get(), sql, {QString::number(i)});
    }
    EXPECT_EQ(Transacoes() - antes, 1u);
}

// Each read of the group sees what another terminal committed before it ran,
// and nothing it has not committed; the group ends its transaction and the
// next group sees the same.
TEST_F(DbLeiturasAgrupadas, CadaLeituraVeOQueOutraConexaoJaConfirmou)
{
    const QString conta = QStringLiteral("select count(*) from EMPRESA where EMPRESA starting with 'TERMINAL'");
    const TLeiturasAgrupadas grupo(ZeZidivud.get());
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 0);
    ExecutaEm(ZeZidivudLocal.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('TERMINAL 2')"));
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 1);

    IniciaTransacaoDbx(zeZidivudFinanceiro.get());
    ExecutaEm(zeZidivudFinanceiro.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('TERMINAL 3')"));
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 1);
    ConfirmaTransacaoDbx(zeZidivudFinanceiro.get());
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 2);
}

// A write in the middle of a group commits at once on its own: the other
// terminal sees it before the group ends, and the group's reads see it too.
// Inside the connection's own transaction reads go there, as without a group.
TEST_F(DbLeiturasAgrupadas, EscritaNoGrupoConfirmaNaHora)
{
    const QString conta = QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'NO GRUPO'");
    const TLeiturasAgrupadas grupo(ZeZidivud.get());
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 0);
    ExecutaEm(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('NO GRUPO')"));
    EXPECT_EQ(ValorEm(ZeZidivudLocal.get(), conta).toInt(), 1);
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 1);

    IniciaTransacaoDbx(ZeZidivud.get());
    ExecutaEm(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('NO GRUPO')"));
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 2);
    CancelaTransacaoDbx(ZeZidivud.get());
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 1);
    EXPECT_EQ(ValorEm(ZeZidivudLocal.get(), conta).toInt(), 1);
}

// A select that writes (a procedure read as a table, a generator) still
// works in a group: it runs in a transaction of its own and commits.
TEST_F(DbLeiturasAgrupadas, SelectQueGravaRodaEmTransacaoPropria)
{
    TQuery ddl;
    ddl.SetConnection(ZeZidivud.get());
    ddl.ParamCheck = false;
    ddl.SQL().SetText(QStringLiteral("create procedure GRAVA_E_DEVOLVE returns (N integer) as begin "
                                     "insert into EMPRESA (EMPRESA) values ('DO PROCEDIMENTO'); "
                                     "select count(*) from EMPRESA where EMPRESA = 'DO PROCEDIMENTO' into :N; "
                                     "suspend; end"));
    ddl.ExecSQL();
    const TLeiturasAgrupadas grupo(ZeZidivud.get());
    EXPECT_EQ(ValorEm(ZeZidivud.get(), QStringLiteral("select N from GRAVA_E_DEVOLVE")).toInt(), 1);
    EXPECT_EQ(ValorEm(ZeZidivudLocal.get(),
                      QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'DO PROCEDIMENTO'"))
                  .toInt(),
              1);
    const qlonglong g = ValorEm(ZeZidivud.get(), QStringLiteral("select gen_id(G_CODRESERVA, 1) from RDB$DATABASE"))
                            .toLongLong();
    EXPECT_EQ(ValorEm(ZeZidivud.get(), QStringLiteral("select gen_id(G_CODRESERVA, 1) from RDB$DATABASE")).toLongLong(),
              g + 1);
}

// A forward-only read still open when the group ends goes on to its last row.
TEST_F(DbLeiturasAgrupadas, CursorAbertoSobreviveAoFimDoGrupo)
{
    for (const char* e : {"C1", "C2", "C3"})
        ExecutaEm(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('%1')").arg(QLatin1String(e)));
    TQuery q;
    q.SetConnection(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select EMPRESA from EMPRESA where EMPRESA starting with 'C' order by EMPRESA"));
    q.Unidirecional = true;
    {
        const TLeiturasAgrupadas grupo(ZeZidivud.get());
        q.Open();
    }
    QStringList lidas;
    for (; !q.Eof(); q.Next())
        lidas << q.Fields(0).AsString();
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")}));
}
