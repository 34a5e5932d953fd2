// Statements kept prepared by the connection for the length of a transaction.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"

class DbComandoPreparado : public BaseTeste
{
protected:
    int Conta(const char* codigo)
    {
        return Valor(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = :C"), {QString::fromLatin1(codigo)})
            .toInt();
    }
};

TEST_F(DbComandoPreparado, ReusoRespeitaCadaTransacao)
{
    TConexao* c = ZeZidivud.get();
    TQueryBdeDbExpress q(c);
    auto insere = [&](const char* codigo) {
        q.ParamByName(QStringLiteral("C")).SetAsString(QString::fromLatin1(codigo));
        q.ExecSQL();
    };
    q.SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:C, 'X')"));
    IniciaTransacaoDbx(c);
    insere("11");
    insere("12");
    ConfirmaTransacaoDbx(c);
    IniciaTransacaoDbx(c); // a new transaction: the statement is prepared again
    insere("21");
    CancelaTransacaoDbx(c);
    insere("31"); // no transaction: committed at once
    IniciaTransacaoDbx(c);
    insere("41");
    EXPECT_THROW(insere("41"), EDatabaseError); // key violation on the kept statement
    insere("42");                                // which still works afterwards
    EXPECT_EQ(q.RowsAffected(), 1);
    // Another text, then the text sent as it is, in the same transaction.
    q.SQL().SetText(QStringLiteral("update FILIAIS set CODEMPRESA = :N where CODEMPRESA = :V"));
    q.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("43"));
    q.ParamByName(QStringLiteral("V")).SetAsString(QStringLiteral("42"));
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    q.DataSet()->ParamCheck = false;
    q.SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('44', 'a:b')"));
    q.ExecSQL();
    // Closing the connection drops its transaction and the kept statements.
    c->Close();
    c->Open();
    q.DataSet()->ParamCheck = true;
    q.SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:C, 'X')"));
    IniciaTransacaoDbx(c);
    insere("51");
    ConfirmaTransacaoDbx(c);

    for (const char* codigo : {"11", "12", "31", "51"})
        EXPECT_EQ(Conta(codigo), 1) << codigo;
    for (const char* codigo : {"21", "41", "42", "43", "44"})
        EXPECT_EQ(Conta(codigo), 0) << codigo;
}

TEST_F(DbComandoPreparado, RetornoDoComandoMantido)
{
    TConexao* c = ZeZidivud.get();
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:C, :N) returning NOMEEMPRESA"));
    IniciaTransacaoDbx(c);
    for (const char* codigo : {"61", "62"}) {
        q.ParamByName(QStringLiteral("C")).SetAsString(QString::fromLatin1(codigo));
        q.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("FILIAL ") + QString::fromLatin1(codigo));
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 1);
    }
    ConfirmaTransacaoDbx(c);
    EXPECT_EQ(Conta("61"), 1);
    EXPECT_EQ(Conta("62"), 1);
}

// A query that outlives its connection.
TEST_F(DbComandoPreparado, ConexaoDestruidaAntesDaConsulta)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(zeZidivudFinanceiro.get());
    q->SQL().SetText(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:C, 'X')"));
    IniciaTransacaoDbx(zeZidivudFinanceiro.get());
    q->ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("71"));
    q->ExecSQL();
    zeZidivudFinanceiro.reset();
    q.reset();
    EXPECT_EQ(Conta("71"), 0);
}

// Forward-only look-ups of one text inside a transaction prepare it once; a
// second read of the text while the first one's cursor is still open gets a
// statement of its own, so neither disturbs the other.
TEST_F(DbComandoPreparado, LeituraAvancaUmaVezPreparadaECursorAbertoNaoCompartilhado)
{
    TConexao* c = ZeZidivud.get();
    for (const char* codigo : {"81", "82", "83"})
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:P1, :P2)"),
                {QString::fromLatin1(codigo), QStringLiteral("FILIAL ") + QString::fromLatin1(codigo)});
    const QString texto =
        QStringLiteral("select NOMEEMPRESA from FILIAIS where CODEMPRESA between :P1 and '83' order by CODEMPRESA");
    auto abre = [&](TQueryBdeDbExpress& q, const char* codigo) {
        q.SQL().SetText(texto);
        q.ParamByName(QStringLiteral("P1")).SetAsString(QString::fromLatin1(codigo));
        q.Open();
    };
    IniciaTransacaoDbx(c);
    const quint64 antes = FContagemFirebird().Preparos;
    for (int i = 0; i < 5; ++i) {
        TQueryBdeDbExpress q(c);
        abre(q, "83");
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString(), QStringLiteral("FILIAL 83"));
    }
    EXPECT_EQ(FContagemFirebird().Preparos - antes, 1u);
    TQueryBdeDbExpress externa(c);
    abre(externa, "81");
    QStringList lidos;
    for (; !externa.Eof(); externa.Next()) {
        TQueryBdeDbExpress interna(c);
        abre(interna, "83");
        lidos << externa.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString() + QLatin1Char('/') +
                     interna.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString();
    }
    EXPECT_EQ(lidos, QStringList({QStringLiteral("FILIAL 81/FILIAL 83"), QStringLiteral("FILIAL 82/FILIAL 83"),
                                  QStringLiteral("FILIAL 83/FILIAL 83")}));
    CancelaTransacaoDbx(c);
}
