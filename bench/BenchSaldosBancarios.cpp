// The running reconciled balances of a bank account kept by the movement
// triggers: an account with a year of 20,000 movements (and one of 10,000
// to see the growth). Reconciling the latest movement: at most 20 ms.
// Reconciling the first re-totals every later movement: its time is
// reported for both sizes and must grow no faster than linearly. Each
// reconciliation is rolled back after it is timed; filling is not timed.
#include "BaseBench.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString NumOrd(int i) { return QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0')); }

QString Conta(int movimentos) { return QStringLiteral("C%1").arg(movimentos); }

// A year of movements of one account, about 55 a day, alternating credits
// and debits, with their running balances.
bool Preenche(int movimentos)
{
    QSqlDatabase db = g_conexao->Db();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, DATAMOV, DC, VALORMOV, "
                             "CONCILIADO, TELACONCILIACAO, VLRSALDO, VLRSALDOCONCILIADO) "
                             "values ('01', '001', '0001', ?, ?, ?, ?, ?, 'N', 'N', ?, 0)"));
    const QDate inicio(2025, 1, 1);
    const int porDia = movimentos / 365 + 1;
    double saldo = 0;
    for (int i = 1; i <= movimentos; ++i) {
        const bool credito = i % 2 == 1;
        const double valor = credito ? 150.0 : 100.0;
        saldo += credito ? valor : -valor;
        q.addBindValue(Conta(movimentos));
        q.addBindValue(NumOrd(i));
        q.addBindValue(inicio.addDays((i - 1) / porDia));
        q.addBindValue(credito ? QStringLiteral("C") : QStringLiteral("D"));
        q.addBindValue(valor);
        q.addBindValue(saldo);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// Reconciles one movement inside a transaction that is rolled back after
// the update is timed; the reconciled balance of the last movement must
// have moved.
void Concilia(benchmark::State& state, int movimentos, int numord)
{
    QSqlDatabase db = g_conexao->Db();
    const QString conta = Conta(movimentos);
    for (auto _ : state) {
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update MOVIBAN set CONCILIADO = 'S' where CODEMPRESA = '01' and CODBANCO = '001' "
                                 "and CODAGEN = '0001' and CONTA = ? and NUMORD = ?"));
        q.addBindValue(conta);
        q.addBindValue(NumOrd(numord));
        QElapsedTimer t;
        t.start();
        const bool ok = q.exec();
        const double segundos = t.nsecsElapsed() / 1e9;
        QSqlQuery v(db);
        v.prepare(QStringLiteral("select VLRSALDOCONCILIADO from MOVIBAN where CODEMPRESA = '01' and CODBANCO = '001' "
                                 "and CODAGEN = '0001' and CONTA = ? and NUMORD = ?"));
        v.addBindValue(conta);
        v.addBindValue(NumOrd(movimentos));
        const bool mudou = v.exec() && v.next() && v.value(0).toDouble() != 0;
        db.rollback();
        if (!ok || !mudou) {
            state.SkipWithError(ok ? "o saldo conciliado não mudou" : qPrintable(q.lastError().text()));
            break;
        }
        state.SetIterationTime(segundos);
    }
}

void BM_ConciliaUltimo(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Concilia(state, n, n);
}

void BM_ConciliaPrimeiro(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Concilia(state, n, 1);
    state.counters["movimentos"] = n;
}

} // namespace

int main(int argc, char** argv)
{
    // A hundredth of the movements in the smoke run.
    const int pequena = Escala(10000), grande = Escala(20000);
    if (!AbreBanco() || !Preenche(pequena) || !Preenche(grande))
        return 1;
    benchmark::Initialize(&argc, argv);
    for (int n : {pequena, grande}) {
        benchmark::RegisterBenchmark("SaldosBancarios/ConciliaUltimo", &BM_ConciliaUltimo)
            ->Arg(n)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
        benchmark::RegisterBenchmark("SaldosBancarios/ConciliaPrimeiro", &BM_ConciliaPrimeiro)
            ->Arg(n)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
