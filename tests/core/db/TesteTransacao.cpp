// Transactions of both layers: a multi-table write is all or nothing.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

class DbTransacao : public BaseTeste
{
protected:
    // Runs a statement that returns no rows on the given connection.
    void Executa(TConexao* c, const QString& sql)
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    // Reads a count through the fixture's Valor.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
};

TEST_F(DbTransacao, CancelaDesfazTudo)
{
    IniciaTransacaoDbx(ZeZidivud.get());
    IniciaTransacaoDbx(ZeZidivud.get()); // already active: nothing happens
    EXPECT_TRUE(ZeZidivud->InTransaction());
    Executa(ZeZidivud.get(), QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('07', 'X')"));
    Executa(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('OUTRA')"));
    try {
        Executa(ZeZidivud.get(), QStringLiteral("insert into FILIAIS (CODEMPRESA) values ('07')"));
        FAIL();
    } catch (const EDatabaseError&) {
        // Cancelling in the handler undoes both earlier inserts, across two tables.
        CancelaTransacaoDbx(ZeZidivud.get());
    }
    EXPECT_FALSE(ZeZidivud->InTransaction());
    CancelaTransacaoDbx(ZeZidivud.get()); // none active: nothing happens
    // With no transaction active, confirming does nothing and brings back none of the cancelled
    // rows.
    ConfirmaTransacaoDbx(ZeZidivud.get());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '07'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'OUTRA'")), 0);
}

TEST_F(DbTransacao, ConfirmaGravaEOutraConexaoSoVeDepois)
{
    IniciaTransacaoDbx(ZeZidivudLocal.get());
    Executa(ZeZidivudLocal.get(), QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('08', 'Y')"));
    // Each connection has its own transaction: the main one cannot see it yet.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '08'")), 0);
    ConfirmaTransacaoDbx(ZeZidivudLocal.get());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '08'")), 1);
}

TEST_F(DbTransacao, EstiloBde)
{
    EXPECT_FALSE(RoDuduriv->InTransaction());
    RoDuduriv->StartTransaction();
    EXPECT_TRUE(RoDuduriv->InTransaction());
    EXPECT_THROW(RoDuduriv->StartTransaction(), EDatabaseError);
    Executa(RoDuduriv.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('BDE')"));
    // Rollback discards the insert and ends the transaction, so the next StartTransaction
    // succeeds.
    RoDuduriv->Rollback();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'BDE'")), 0);
    RoDuduriv->StartTransaction();
    Executa(RoDuduriv.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('BDE')"));
    RoDuduriv->Commit();
    EXPECT_FALSE(RoDuduriv->InTransaction());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'BDE'")), 1);
    EXPECT_THROW(RoDuduriv->Commit(), EDatabaseError);
}

TEST_F(DbTransacao, FecharConexaoDesfazTransacaoAberta)
{
    IniciaTransacaoDbx(zeZidivudFinanceiro.get());
    Executa(zeZidivudFinanceiro.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('PERDIDA')"));
    // Closing with a transaction open rolls it back.
    zeZidivudFinanceiro->Close();
    EXPECT_FALSE(zeZidivudFinanceiro->InTransaction());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'PERDIDA'")), 0);
}

// The scoped transaction ends only the transaction it started: inside a
// caller's transaction it neither commits nor rolls back.
TEST_F(DbTransacao, TransacaoEscopoSoTerminaAPropria)
{
    {
        TTransacao t(ZeZidivud.get());
        // No transaction was active, so this scope owns the one it starts.
        EXPECT_TRUE(t.Propria());
        Executa(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('ESCOPO1')"));
        // leaves without Confirma: rolled back
    }
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'ESCOPO1'")), 0);

    {
        TTransacao t(ZeZidivud.get());
        Executa(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('ESCOPO2')"));
        // Confirma commits here because the transaction is this scope's own.
        t.Confirma();
    }
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'ESCOPO2'")), 1);

    // A caller's transaction survives an inner block that confirms and one
    // that fails; the caller's rollback takes both inner writes away.
    IniciaTransacaoDbx(ZeZidivud.get());
    {
        TTransacao t(ZeZidivud.get());
        // The caller started the transaction, so the scope does not own it, and its Confirma
        // leaves the transaction open.
        EXPECT_FALSE(t.Propria());
        Executa(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('ESCOPO3')"));
        t.Confirma();
    }
    EXPECT_TRUE(ZeZidivud->InTransaction());
    try {
        TTransacao t(ZeZidivud.get());
        Executa(ZeZidivud.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('ESCOPO4')"));
        // Leaving by exception does not roll back the caller's transaction.
        throw EDatabaseError(QStringLiteral("falha"));
    } catch (const EDatabaseError&) {
    }
    EXPECT_TRUE(ZeZidivud->InTransaction());
    CancelaTransacaoDbx(ZeZidivud.get());
    // Only ESCOPO2, committed in its own scope earlier, survives the caller's rollback.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from EMPRESA where EMPRESA like 'ESCOPO%'")), 1);
}
