// Our Firebird driver: read-committed transactions that wait for a row held
// by another connection, every type of the schema there and back, and the
// engine's own error texts.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/DataSet.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <thread>

class DbDriverFirebird : public BaseTeste
{
protected:
    // Each value is bound by position with Items(i), so the list must follow the order of the
    // placeholders in the text. The statement runs in whatever transaction connection c has open
    // at the time.
    static void ExecutaEm(TConexao* c, const QString& sql, const QVariantList& valores = {})
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.Params().Items(i).SetValue(valores[i]);
        q.ExecSQL();
    }

    // Gives the first column of the first row, or a null QVariant when the query returns no rows.
    // The column is found by taking the name of the dataset's first field and then looking that
    // name up.
    static QVariant ValorEm(TConexao* c, const QString& sql)
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.FieldByName(q.DataSet()->Fields(0).FieldName()).Value();
    }

    // Statements of other connections running now whose text contains the given one.
    int ComandosAtivosDeOutros(const QString& trecho)
    {
        // Asks through zeZidivudFinanceiro, and current_connection leaves that connection out, so
        // this count(*) never counts itself. MON$STATE = 1 keeps only statements that are running
        // now. CONTAINING is a case-insensitive substring match, so the fragment must be unique to
        // the statement being looked for.
        return ValorEm(zeZidivudFinanceiro.get(),
                       QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 "
                                      "and MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing '%1'")
                           .arg(trecho))
            .toInt();
    }
};

// Inside a transaction, what another connection committed after it began is
// seen, and can be written over; what it has not committed is not seen.
TEST_F(DbDriverFirebird, TransacaoVeOQueOutraConexaoConfirmou)
{
    const QString conta = QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'OUTRO TERMINAL'");
    IniciaTransacaoDbx(ZeZidivud.get());
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 0);
    // ZeZidivudLocal has no transaction of its own here, so its insert is committed at once. The
    // next count sees it because the open transaction is read-committed.
    ExecutaEm(ZeZidivudLocal.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('OUTRO TERMINAL')"));
    EXPECT_EQ(ValorEm(ZeZidivud.get(), conta).toInt(), 1);

    IniciaTransacaoDbx(zeZidivudFinanceiro.get());
    ExecutaEm(zeZidivudFinanceiro.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('PENDENTE')"));
    EXPECT_EQ(ValorEm(ZeZidivud.get(), QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'PENDENTE'")).toInt(), 0);
    CancelaTransacaoDbx(zeZidivudFinanceiro.get());

    // A row another terminal changed and committed meanwhile takes this
    // transaction's change on top of it.
    ExecutaEm(ZeZidivudLocal.get(), QStringLiteral("update PARACAD set ANOBASE = ANOBASE + 5"));
    // ZeZidivudLocal's +5 is already committed, so this update does not wait. Starting from 50, it
    // gives 50 + 5 + 1 = 56, which is the value checked after the commit.
    ExecutaEm(ZeZidivud.get(), QStringLiteral("update PARACAD set ANOBASE = ANOBASE + 1"));
    ConfirmaTransacaoDbx(ZeZidivud.get());
    EXPECT_EQ(Valor(QStringLiteral("select ANOBASE from PARACAD")).toInt(), 56);
}

// Two terminals write the same row: the second waits for the first to
// commit and then goes on, with the first one's value under its own. The
// same when the write runs as rows are read (a block or selectable
// procedure that writes and returns values).
TEST_F(DbDriverFirebird, SegundoEscritorEsperaOPrimeiroEConclui)
{
    // devolveLinha marks a statement that yields a row. That row is fetched with next() so the
    // value from RETURNING can be read.
    struct Caso {
        const char* nome;
        QString sql;
        bool devolveLinha;
    } casos[] = {
        {"comando", QStringLiteral("update PARACAD set ANOBASE = ANOBASE + 10"), false},
        {"bloco que devolve linhas",
         QStringLiteral("execute block returns (NOVO integer) as begin "
                        "update PARACAD set ANOBASE = ANOBASE + 10 returning ANOBASE into :NOVO; suspend; end"),
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from 50, so both cases expect 50 + 1 (ours) + 10 (the other terminal) =
        // 61.
        Executa(QStringLiteral("update PARACAD set ANOBASE = 50"));
        IniciaTransacaoDbx(ZeZidivud.get());
        ExecutaEm(ZeZidivud.get(), QStringLiteral("update PARACAD set ANOBASE = ANOBASE + 1"));

        QString erroDoOutro;
        QVariant devolvido;
        bool outroConcluiu = false;
        std::thread outroTerminal([&] {
            // A connection lives in the thread that made it.
            TSQLConnection t(QStringLiteral("ZeZidivudOutroTerminal"));
            t.Configura(Banco(), UsuarioBanco(), SenhaBanco());
            try {
                t.Open();
                IniciaTransacaoDbx(&t);
                {
                    QSqlQuery q(t.Db());
                    if (!q.exec(c.sql))
                        PLancaErroBanco(q.lastError());
                    // For the block, fetching the row with next() gives the ANOBASE written by its
                    // update, which is expected to be 61.
                    if (c.devolveLinha) {
                        if (!q.next())
                            PLancaErroBanco(q.lastError());
                        devolvido = q.value(0);
                    }
                }
                ConfirmaTransacaoDbx(&t);
                outroConcluiu = true;
            } catch (const Exception& e) {
                erroDoOutro = e.Message();
            }
        });
        // The other terminal's write is seen running (held by our row) before
        // the first one commits; the lock time-out ends the wait if it never came.
        bool esperando = false;
        // Polls at most 500 times with a 10 ms pause, about 5 s in all. The fragment "ANOBASE +
        // 10" matches only the other terminal's statement, since ours adds 1.
        for (int i = 0; i < 500 && !esperando; ++i) {
            esperando = ComandosAtivosDeOutros(QStringLiteral("ANOBASE + 10")) > 0;
            if (!esperando)
                QThread::msleep(10);
        }
        // Committing releases the row so the waiting write can go on. Joining before this commit
        // would leave the thread waiting on our row until the lock time-out.
        ConfirmaTransacaoDbx(ZeZidivud.get());
        outroTerminal.join();
        EXPECT_TRUE(esperando);
        EXPECT_TRUE(outroConcluiu) << erroDoOutro.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select ANOBASE from PARACAD")).toInt(), 61);
        if (c.devolveLinha)
            EXPECT_EQ(devolvido.toInt(), 61);
    }
}

// A row held past the lock time-out: the waiting writer gets the engine's
// conflict error and its transaction is still usable.
TEST_F(DbDriverFirebird, EsperaPelaLinhaTemLimite)
{
    IniciaTransacaoDbx(ZeZidivud.get());
    ExecutaEm(ZeZidivud.get(), QStringLiteral("update PARACAD set ANOBASE = 1"));
    // DefineEsperaTrava returns the previous setting. The value in force when the transaction
    // starts is the one that applies to it, which is why it can be restored as soon as
    // ZeZidivudLocal's transaction has begun.
    const int anterior = DefineEsperaTrava(1);
    IniciaTransacaoDbx(ZeZidivudLocal.get());
    DefineEsperaTrava(anterior);
    try {
        ExecutaEm(ZeZidivudLocal.get(), QStringLiteral("update PARACAD set ANOBASE = 2"));
        ADD_FAILURE() << "a escrita devia falhar";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("update conflicts with concurrent update")))
            << e.Message().toStdString();
        EXPECT_EQ(e.CodigoNativo(), QStringLiteral("-913"));
    }
    // An insert and a commit after the conflict show that ZeZidivudLocal's transaction can still
    // be used.
    ExecutaEm(ZeZidivudLocal.get(), QStringLiteral("insert into EMPRESA (EMPRESA) values ('DEPOIS DO CONFLITO')"));
    ConfirmaTransacaoDbx(ZeZidivudLocal.get());
    ConfirmaTransacaoDbx(ZeZidivud.get());
    // Only ZeZidivud's value of 1 was written; the 2 from the failed update never reached the
    // table.
    EXPECT_EQ(Valor(QStringLiteral("select ANOBASE from PARACAD")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from EMPRESA where EMPRESA = 'DEPOIS DO CONFLITO'")).toInt(), 1);
}

// Every type there and back through a parameter, and NULL of each.
TEST_F(DbDriverFirebird, TiposIdaEVolta)
{
    QString textoLongo;
    // Accented text is repeated until it passes 70000 characters, so the text blob round trip goes
    // well past 64 KB and includes characters outside ASCII.
    while (textoLongo.size() < 70000)
        textoLongo += QStringLiteral("Ação número %1 do coração; ").arg(textoLongo.size());
    QByteArray binario;
    // Every byte value from 0 to 255 appears, repeated 300 times, for 76800 bytes in all.
    for (int i = 0; i < 300 * 256; ++i)
        binario.append(char(i % 256));
    // valor is what is bound, esperado is what must come back, and tipoQt is the meta type the
    // result column must report. These differ on purpose in several cases: char(6) pads 'ab' to
    // six characters, the int 42 comes back as the string "42", a QDate cast to timestamp gains
    // midnight, and a text blob returns its UTF-8 bytes as a QByteArray.
    struct Caso {
        const char* tipo;
        QVariant valor;
        QVariant esperado;
        QMetaType::Type tipoQt;
    } casos[] = {
        {"smallint", -32768, -32768, QMetaType::Int},
        {"integer", 2147483647, 2147483647, QMetaType::Int},
        {"bigint", qint64(9007199254740993LL), qint64(9007199254740993LL), QMetaType::LongLong},
        {"numeric(4,1)", 123.4, 123.4, QMetaType::Double},
        {"decimal(9,3)", -123456.789, -123456.789, QMetaType::Double},
        {"numeric(15,2)", 1234567.89, 1234567.89, QMetaType::Double},
        {"numeric(15,2)", -0.05, -0.05, QMetaType::Double},
        {"double precision", 3.141592653589793, 3.141592653589793, QMetaType::Double},
        {"float", 1.5, 1.5, QMetaType::Double},
        {"char(4)", QStringLiteral("ação"), QStringLiteral("ação"), QMetaType::QString},
        {"char(6)", QStringLiteral("ab"), QStringLiteral("ab    "), QMetaType::QString},
        {"varchar(10)", QStringLiteral("coração"), QStringLiteral("coração"), QMetaType::QString},
        {"varchar(10)", QStringLiteral(""), QStringLiteral(""), QMetaType::QString},
        {"varchar(10)", 42, QStringLiteral("42"), QMetaType::QString},
        {"date", QDate(2026, 1, 10), QDate(2026, 1, 10), QMetaType::QDate},
        {"time", QTime(13, 45, 30, 250), QTime(13, 45, 30, 250), QMetaType::QTime},
        {"timestamp", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)), QMetaType::QDateTime},
        {"timestamp", QDate(2026, 2, 28), QDateTime(QDate(2026, 2, 28), QTime(0, 0)), QMetaType::QDateTime},
        {"boolean", true, true, QMetaType::Bool},
        {"boolean", false, false, QMetaType::Bool},
        {"blob sub_type text", textoLongo, textoLongo.toUtf8(), QMetaType::QByteArray},
        {"blob sub_type binary", binario, binario, QMetaType::QByteArray},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Each type is run twice: once with its value and once with a null QVariant. The column
        // type must be right in both runs.
        for (const bool nulo : {false, true}) {
            QSqlQuery q(ZeZidivud->Db());
            q.setForwardOnly(true);
            // RDB$DATABASE has exactly one row, and the cast fixes the result type, so the
            // parameter travels out and back through exactly that type.
            ASSERT_TRUE(q.prepare(QStringLiteral("select cast(? as %1) as VALOR from RDB$DATABASE").arg(QLatin1String(c.tipo))))
                << q.lastError().text().toStdString();
            q.addBindValue(nulo ? QVariant() : c.valor);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next()) << q.lastError().text().toStdString();
            EXPECT_EQ(q.record().field(0).metaType().id(), int(c.tipoQt));
            EXPECT_EQ(q.record().fieldName(0), QStringLiteral("VALOR"));
            const QVariant v = q.value(0);
            if (nulo) {
                EXPECT_TRUE(v.isNull());
                EXPECT_TRUE(q.isNull(0));
            } else if (c.tipoQt == QMetaType::Double) {
                EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble());
            } else {
                EXPECT_EQ(v.typeId(), int(c.tipoQt));
                // The failure message is cut to 80 characters so a 70000-character blob does not
                // flood the output.
                EXPECT_EQ(v, c.esperado) << v.toString().left(80).toStdString();
            }
            // The single-row source means a second next() must find nothing.
            EXPECT_FALSE(q.next());
        }
    }
}

// A row written through the dataset layer and read back: accents, a text
// blob over 64 KB, a binary blob and NULLs.
TEST_F(DbDriverFirebird, GravaELeNaTabela)
{
    QString texto;
    while (texto.size() < 70000)
        texto += QStringLiteral("Observação %1 — ação, coração, pão. ").arg(texto.size());
    QByteArray binario;
    // 1000 bytes of (i * 7) % 256, a pattern that differs from the byte order used in
    // TiposIdaEVolta.
    for (int i = 0; i < 1000; ++i)
        binario.append(char((i * 7) % 256));
    const QDateTime quando(QDate(2026, 3, 15), QTime(8, 30, 15, 120));

    TQueryBdeDbExpress grava(ZeZidivud.get());
    grava.SQL().SetText(QStringLiteral("insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, CHAVE, CAMPO1, CAMPO2, CAMPO6) "
                                       "values (:D, :A, :T, :C, :B1, :B2, :B6)"));
    grava.ParamByName(QStringLiteral("D")).SetAsDateTime(quando);
    grava.ParamByName(QStringLiteral("A")).SetAsString(QStringLiteral("É"));
    grava.ParamByName(QStringLiteral("T")).SetAsString(QStringLiteral("AÇÃO E CORAÇÃO"));
    grava.ParamByName(QStringLiteral("C")).SetAsString(QString());
    grava.ParamByName(QStringLiteral("B1")).SetAsString(texto);
    grava.ParamByName(QStringLiteral("B2")).SetValue(QVariant());
    grava.ParamByName(QStringLiteral("B6")).SetValue(binario);
    grava.ExecSQL();
    EXPECT_EQ(grava.RowsAffected(), 1);

    TSQLQuery le;
    le.SetConnection(ZeZidivud.get());
    le.SQL().SetText(QStringLiteral("select * from MVINTEG"));
    le.Open();
    // Exactly one row is expected, so MVINTEG must hold no rows before this test.
    ASSERT_EQ(le.RecordCount(), 1);
    EXPECT_EQ(le.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime(), quando);
    EXPECT_EQ(le.FieldByName(QStringLiteral("ACAO")).AsString(), QStringLiteral("É"));
    EXPECT_EQ(le.FieldByName(QStringLiteral("TABELA")).AsString(), QStringLiteral("AÇÃO E CORAÇÃO"));
    EXPECT_TRUE(le.FieldByName(QStringLiteral("CHAVE")).IsNull());
    // CAMPO1 must be reported as a Blob field while AsString still returns the whole text.
    EXPECT_EQ(le.FieldByName(QStringLiteral("CAMPO1")).DataType(), TFieldType::Blob);
    EXPECT_EQ(le.FieldByName(QStringLiteral("CAMPO1")).AsString(), texto);
    EXPECT_TRUE(le.FieldByName(QStringLiteral("CAMPO2")).IsNull());
    EXPECT_EQ(le.FieldByName(QStringLiteral("CAMPO6")).Value().toByteArray(), binario);
}

// A query that is not forward-only moves both ways over its rows.
TEST_F(DbDriverFirebird, ConsultaNavegavelNosDoisSentidos)
{
    const QString sql = QStringLiteral("select RDB$RELATION_ID from RDB$RELATIONS order by 1");
    QList<int> ids;
    {
        // A forward-only first pass collects the reference order of the ids that the scrollable
        // query below is checked against.
        QSqlQuery q(ZeZidivud->Db());
        q.setForwardOnly(true);
        ASSERT_TRUE(q.exec(sql));
        while (q.next())
            ids << q.value(0).toInt();
    }
    // More than 10 rows are needed so that ids[2] and seek(5) point to real rows.
    ASSERT_GT(ids.size(), 10);
    // This query keeps the default, which is not forward-only, so previous, last, first and seek
    // are all allowed.
    QSqlQuery q(ZeZidivud->Db());
    ASSERT_TRUE(q.exec(sql));
    // Three calls to next() leave the query on index 2, which is why the value is compared with
    // ids[2].
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), ids[2]);
    ASSERT_TRUE(q.previous());
    EXPECT_EQ(q.value(0).toInt(), ids[1]);
    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.at(), ids.size() - 1);
    EXPECT_EQ(q.value(0).toInt(), ids.last());
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(0).toInt(), ids.first());
    ASSERT_TRUE(q.seek(5));
    EXPECT_EQ(q.value(0).toInt(), ids[5]);
    // Seeking one past the last index must fail and leave the query on no valid row.
    EXPECT_FALSE(q.seek(int(ids.size())));
    EXPECT_FALSE(q.isValid());
}

// Errors come out as EDatabaseError with the engine's text and SQL code,
// and leave nothing written.
TEST_F(DbDriverFirebird, ErrosTrazemOTextoDoBanco)
{
    struct Caso {
        const char* sql;
        QVariantList valores;
        const char* texto;
        const char* codigo;
    } casos[] = {
        {"insert into CADUSUA (USUARIO) values ('ADMIN')", {}, "violation of PRIMARY or UNIQUE KEY constraint", "-803"},
        {"insert into CADUSUA (USUARIO) values (:U)", {QStringLiteral("NOMEMUITOLONGO")}, "string right truncation", "-303"},
        {"insert into CADUSUA (USUARIO) values (:U)", {QStringLiteral("AÇÃOÇÃOÇÃOX")}, "string right truncation", "-303"},
        {"selec 1 from RDB$DATABASE", {}, "Token unknown", "-104"},
        {"select * from TABELA_QUE_NAO_EXISTE", {}, "Table unknown", "-204"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            ExecutaEm(ZeZidivud.get(), QString::fromUtf8(c.sql), c.valores);
            ADD_FAILURE() << "devia falhar";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.texto))) << e.Message().toStdString();
            EXPECT_EQ(e.CodigoNativo(), QLatin1String(c.codigo));
        }
    }
    // Only the existing ADMIN row remains, so none of the failed statements left a row behind.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CADUSUA")).toInt(), 1);
}
