#pragma once

// The benchmarks' own copy of the template database, opened embedded on the
// connection ZeZidivud.
#include "../tests/support/ExemplosBase.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

inline std::unique_ptr<QTemporaryDir> g_pasta;
inline std::unique_ptr<TSQLConnection> g_conexao;

inline QString CaminhoModelo()
{
    const QString env = qEnvironmentVariable("DUDORER_TEMPLATE");
    return env.isEmpty() ? QStringLiteral(DUDORER_TEMPLATE_PADRAO) : env;
}

// The connection and its folder must go before the application object: a
// driver connection left to the static destructors runs after Qt is gone.
inline void FechaBanco()
{
    if (g_conexao)
        g_conexao->Close();
    g_conexao.reset();
    g_pasta.reset();
}

// The smoke run of the test suite (ctest -L bench, DUDORER_BENCH_FUMACA=1 in
// the environment): the same set-up and the same calls on a small share of
// the rows, so that a change of the layout or of a routine that breaks a
// benchmark fails the suite. Its figures mean nothing.
inline bool Fumaca()
{
    static const bool fumaca = !qEnvironmentVariableIsEmpty("DUDORER_BENCH_FUMACA");
    return fumaca;
}

// `n` rows, or a hundredth of them (at least `minimo`, never more than `n`)
// in the smoke run.
inline int Escala(int n, int minimo = 20)
{
    return Fumaca() ? std::max(std::min(n, minimo), n / 100) : n;
}

// The share of the filled volumes of the benchmarks that take one factor:
// DUDORER_BENCH_ESCALA when set, otherwise 1 (a hundredth in the smoke run).
inline double EscalaDoAmbiente()
{
    return qEnvironmentVariableIsEmpty("DUDORER_BENCH_ESCALA") ? (Fumaca() ? 0.01 : 1.0)
                                                                : qEnvironmentVariable("DUDORER_BENCH_ESCALA").toDouble();
}

// Forced writes of the benchmark's copy on or off. Off, a large filling
// waits for no disk flush; the writes that are measured run with them on, as
// on a station. Only with the connection closed.
inline void GravacaoForcadaCopia(bool ligada)
{
    DefineGravacaoForcada(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString(), ligada);
}

// Closes the benchmark connection, sets forced writes of its copy and opens
// it again (the smoke run keeps them off).
inline void ReabreComGravacaoForcada(bool ligada)
{
    g_conexao->Close();
    GravacaoForcadaCopia(ligada && !Fumaca());
    g_conexao->Open();
}

inline bool AbreBanco()
{
    qAddPostRoutine(FechaBanco);
    const QString modelo = CaminhoModelo();
    if (!QFile::exists(modelo)) {
        std::fprintf(stderr, "base modelo ausente: %s (crie com: ctest --test-dir build -R criar_template)\n",
                     qPrintable(modelo));
        return false;
    }
    g_pasta = std::make_unique<QTemporaryDir>();
    const QString arquivo = g_pasta->filePath(QStringLiteral("bench.fdb"));
    if (!g_pasta->isValid() || !QFile::copy(modelo, arquivo)) {
        std::fprintf(stderr, "não foi possível copiar a base modelo para %s\n", qPrintable(arquivo));
        return false;
    }
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The smoke run waits for no disk flush.
    if (Fumaca()) {
        try {
            GravacaoForcadaCopia(false);
        } catch (const Exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return false;
        }
    }
    g_conexao = std::make_unique<TSQLConnection>(QStringLiteral("ZeZidivud"));
    g_conexao->Configura(arquivo, QStringLiteral("SYSDBA"), QString());
    try {
        g_conexao->Open();
        // The benchmarks fill their own operation types, terms and CFOPs:
        // the examples a new database brings go first.
        RetiraExemplos(g_conexao.get());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// Runs a statement on the benchmark connection; a failure throws.
inline void Executa(const QString& sql)
{
    QSqlQuery q(g_conexao->Db());
    if (!q.exec(sql))
        PLancaErroBanco(q.lastError());
}

// The median of the figures (the upper one of an even count); 0 when
// there is none.
inline double MedianaValores(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// CPU time (ms) of this process so far, all its threads: the embedded
// engine runs inside it.
inline double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// MVGERAL_PURO: the ledger's layout and indexes without its triggers, for
// baselines that write ledger rows with plain SQL.
inline void CriaRazaoSemGatilhos()
{
    Executa(QStringLiteral(
        "create table MVGERAL_PURO (CODEMPRESA CHAR2, TIPOAGENTE CHAR1, CODIGOAGENTE CHAR10, DOCUMENTO CHAR10, "
        "CODPROD CHAR6, CODGRADE CHAR4, DT_MOVIMENTO DATA NOT NULL, TIPOMOV CHAR2, ESTOQANT NUMERICO, "
        "PRECMEDANT NUMERICO, QUANTIDADE NUMERICO, PRECOCUSTO NUMERICO, PRECOMEDIO NUMERICO, PRECOVENDA NUMERICO, "
        "PRECOENTRADA NUMERICO, NUMORD VARCHAR12, TURNO VARCHAR4, SEQUENCIA INTEIRO, "
        "constraint PK_MVGERAL_PURO primary key (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
        "CODGRADE, DT_MOVIMENTO, TIPOMOV))"));
    Executa(QStringLiteral("create index MVGERAL_PURO_IDX1 on MVGERAL_PURO (CODEMPRESA, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, SEQUENCIA)"));
    Executa(QStringLiteral("create index MVGERAL_PURO_IDX2 on MVGERAL_PURO (DT_MOVIMENTO)"));
    Executa(QStringLiteral("create descending index MVGERAL_PURO_IDX3 on MVGERAL_PURO (CODEMPRESA, CODPROD, "
                           "CODGRADE, DT_MOVIMENTO, SEQUENCIA)"));
    // The ledger's other three: a baseline without them wrote three index
    // entries fewer per row than the ledger does.
    Executa(QStringLiteral("create index MVGERAL_PURO_DOC on MVGERAL_PURO (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, "
                           "DOCUMENTO, TIPOMOV)"));
    Executa(QStringLiteral("create index MVGERAL_PURO_CODGRADE on MVGERAL_PURO (CODGRADE)"));
    Executa(QStringLiteral("create index MVGERAL_PURO_PRODUTO on MVGERAL_PURO (CODPROD, CODEMPRESA, CODGRADE)"));
}

// MVGERAL_PURO made a copy of the ledger's rows as they stand (balances and
// order within the day as the triggers left them): the plain baselines of
// the back-dated writes rewrite the same rows there with plain UPDATEs.
inline void CopiaRazaoParaPuro()
{
    const QString colunas = QStringLiteral(
        "CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV, ESTOQANT, "
        "PRECMEDANT, QUANTIDADE, PRECOCUSTO, PRECOMEDIO, PRECOVENDA, PRECOENTRADA, NUMORD, TURNO, SEQUENCIA");
    Executa(QStringLiteral("delete from MVGERAL_PURO"));
    Executa(QStringLiteral("insert into MVGERAL_PURO (") + colunas + QStringLiteral(") select ") + colunas +
            QStringLiteral(" from MVGERAL"));
    // Read once, so that the removal's old versions are not collected by
    // the first timed statement.
    Executa(QStringLiteral("select count(*) from MVGERAL_PURO"));
}

// Rows the engine has read through an index, read in sequence and updated
// on the benchmark connection so far (its monitoring tables, read in a
// transaction of their own): a figure of the work done that does not move
// with the machine's load.
struct TLeiturasMotor {
    qint64 indice = 0, sequencia = 0, alteradas = 0;
};
inline TLeiturasMotor LeiturasMotor()
{
    QSqlDatabase db = g_conexao->Db();
    if (!db.transaction())
        PLancaErroBanco(db.lastError());
    TLeiturasMotor l;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select r.MON$RECORD_IDX_READS, r.MON$RECORD_SEQ_READS, r.MON$RECORD_UPDATES from "
                                   "MON$ATTACHMENTS a join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID where "
                                   "a.MON$ATTACHMENT_ID = current_connection")) ||
            !q.next()) {
            const QSqlError erro = q.lastError();
            db.rollback();
            PLancaErroBanco(erro);
        }
        l = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
    }
    db.commit();
    return l;
}

// The rows of a table (a fixed name of the benchmark, never user text).
inline qint64 ContaLinhas(const QString& tabela)
{
    QSqlQuery q(g_conexao->Db());
    if (!q.exec(QStringLiteral("select count(*) from ") + tabela) || !q.next())
        PLancaErroBanco(q.lastError());
    return q.value(0).toLongLong();
}

// Runs the prepared statement once a row, `liga` binding the row's values,
// all in one transaction; the first failure rolls it all back and throws.
template <class Linhas, class Liga>
void InsereEmTransacao(QSqlDatabase db, const QString& sql, const Linhas& linhas, Liga liga)
{
    if (!db.transaction())
        PLancaErroBanco(db.lastError());
    {
        QSqlQuery q(db);
        auto falha = [&] {
            const QSqlError erro = q.lastError();
            db.rollback();
            PLancaErroBanco(erro);
        };
        if (!q.prepare(sql))
            falha();
        for (const auto& l : linhas) {
            liga(q, l);
            if (!q.exec())
                falha();
        }
    }
    if (!db.commit())
        PLancaErroBanco(db.lastError());
}
