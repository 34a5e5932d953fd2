// In-use checks before deleting a grade (1,000,000 MVGERAL rows) and a
// receivable-settlement operation type (1,000,000 MOVIREC rows), each with
// the statement its screen runs through FExisteLinha, against a bare
// QSqlQuery "SELECT FIRST 1" on the same index. Goal: under 50 ms each and
// at most 1.5 times the bare query. The value looked up is absent: the worst
// case, nothing to stop at. Filling is not timed; the ledger triggers of
// MVGERAL are switched off in this private copy while it is filled.
#include "BaseBench.h"
#include "core/GravadorRegistro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const int kLinhas = Escala(1000000); // a hundredth in the smoke run

// The shared Executa, answering false (with the error on standard error) instead of throwing.
bool Tenta(const QString& sql)
{
    try {
        Executa(sql);
        return true;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return false;
    }
}

bool Preenche(const QString& sql, const std::function<QVariantList(int)>& valores)
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(sql);
    for (int i = 0; i < kLinhas; ++i) {
        for (const QVariant& v : valores(i))
            q.addBindValue(v);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool PreencheTudo()
{
    const QDate inicio(2026, 1, 1);
    return Tenta(QStringLiteral("alter trigger MVGERAL_BI0 inactive"))
           && Tenta(QStringLiteral("alter trigger MVGERAL_AI0 inactive"))
           && Preenche(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                      "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE) "
                                      "values ('01', 'A', '0000000000', ?, ?, ?, ?, '05', 1)"),
                       [&](int i) {
                           return QVariantList{QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')),
                                               QStringLiteral("%1").arg(i % 5000 + 1, 6, 10, QLatin1Char('0')),
                                               QStringLiteral("%1").arg(i % 900 + 1, 4, 10, QLatin1Char('0')),
                                               inicio.addDays(i % 365)};
                       })
           && Preenche(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, "
                                      "NUMORD, CODOPER) values ('01', 'NF', ?, '00000001', '01', ?, ?)"),
                       [](int i) {
                           return QVariantList{QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                                               QStringLiteral("%1").arg(i + 1, 12, 10, QLatin1Char('0')),
                                               QStringLiteral("%1").arg(i % 200 + 1, 3, 10, QLatin1Char('0'))};
                       });
}

// The screen's check, through the core routine.
void Tela(benchmark::State& state, const QString& sql, const QString& valor)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FExisteLinha(g_conexao.get(), sql, {valor}));
}

// The bare statement, prepared once.
void Puro(benchmark::State& state, const QString& sql, const QString& valor)
{
    QSqlQuery q(g_conexao->Db());
    q.prepare(sql);
    for (auto _ : state) {
        q.addBindValue(valor);
        q.exec();
        benchmark::DoNotOptimize(q.next());
        q.finish();
    }
}

void BM_GradeTela(benchmark::State& state)
{
    Tela(state, QStringLiteral("select first 1 CODGRADE from MVGERAL where CODGRADE = :P1"), QStringLiteral("9999"));
}

void BM_GradePuro(benchmark::State& state)
{
    Puro(state, QStringLiteral("SELECT FIRST 1 CODGRADE FROM MVGERAL WHERE CODGRADE = ?"), QStringLiteral("9999"));
}

void BM_TipoOperacaoTela(benchmark::State& state)
{
    Tela(state,
         QStringLiteral("select first 1 CODOPER from MOVIREC where CODOPER = :P1 and CODOPER <> '' "
                        "and CODOPER is not null"),
         QStringLiteral("999"));
}

void BM_TipoOperacaoPuro(benchmark::State& state)
{
    Puro(state, QStringLiteral("SELECT FIRST 1 CODOPER FROM MOVIREC WHERE CODOPER = ?"), QStringLiteral("999"));
}

} // namespace

int main(int argc, char** argv)
{
    if (!AbreBanco() || !PreencheTudo())
        return 1;
    benchmark::Initialize(&argc, argv);
    for (auto [nome, f] : {std::pair{"Uso/Grade_MVGERAL_1M/tela", &BM_GradeTela},
                           std::pair{"Uso/Grade_MVGERAL_1M/puro", &BM_GradePuro},
                           std::pair{"Uso/TipoOperacao_MOVIREC_1M/tela", &BM_TipoOperacaoTela},
                           std::pair{"Uso/TipoOperacao_MOVIREC_1M/puro", &BM_TipoOperacaoPuro}})
        benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
