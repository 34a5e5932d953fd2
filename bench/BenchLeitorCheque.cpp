// The cheque capture's duplicate check (a cheque of the branch already in
// PRETERC) on 500,000 PRETERC rows against the same call on the empty
// template (goal at most 10 ms and 3x the empty call). Filling is not timed.
#include "BaseBench.h"
#include "core/GravadorRegistro.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

QString Codigo(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// The capture's statement, with the values bound as the dialog binds them.
bool Duplicado(int n)
{
    return FExisteLinha(g_conexao.get(),
                        QStringLiteral("select 1 from PRETERC where CODEMPRESA = :P1 and CODBANCO = :P2 and CODAGEN = :P3 "
                                       "and CONTA = :P4 and NUMCHEQUE = :P5"),
                        {QStringLiteral("01"), QStringLiteral("0237"), QStringLiteral("01234"), Codigo(n % 5000, 10),
                         Codigo(n % 100, 6)});
}

// The same call on the empty template, in microseconds (measured before the filling).
double g_vaziaUs = 0;

void BM_ChequeDuplicado(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Duplicado(n++));
    state.counters["vazia_us"] = g_vaziaUs;
}

bool Preenche()
{
    std::vector<int> cheques(size_t(Escala(500000)));
    for (size_t i = 0; i < cheques.size(); ++i)
        cheques[i] = int(i);
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, "
                                     "VLRCHEQUE) values (?, ?, '01234', ?, ?, ?, 100)"),
                      cheques, [](QSqlQuery& q, int i) {
                          q.addBindValue(Codigo(i % 5 + 1, 2));
                          q.addBindValue(i % 2 == 0 ? QStringLiteral("0237") : QStringLiteral("0001"));
                          q.addBindValue(Codigo(i / 100 % 5000, 10));
                          q.addBindValue(Codigo(i % 100, 6));
                          q.addBindValue(Codigo(i % 20000, 8));
                      });
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    benchmark::Initialize(&argc, argv);
    {
        constexpr int vezes = 500;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < vezes; ++i)
            benchmark::DoNotOptimize(Duplicado(i));
        g_vaziaUs = double(t.nsecsElapsed()) / 1000.0 / vezes;
    }
    if (!Preenche())
        return 1;
    benchmark::RegisterBenchmark("LeitorCheque/Duplicado_500k", &BM_ChequeDuplicado)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
