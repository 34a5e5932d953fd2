// The exchange form's look-ups: the "already exchanged" check of a source
// order over 500,000 PEDIDOC rows and the serial-number checks of a returned
// item over 1,000,000 CONTSER rows, each against the same call on the empty
// template (goals: at most 20 ms and 3x the empty call). Filling is not timed.
#include "BaseBench.h"
#include "sales/pos/TrocaPdv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Zero-pads n to the given width without truncating longer numbers; for example, Codigo(42, 8)
// gives "00000042".
QString Codigo(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

bool JaTrocado(int n)
{
    // n % 450000 always lands inside the range of filled sales orders, 0 to 449999.
    return TFTrocaPdvVenda::FPedidoJaTrocado(g_conexao.get(), QStringLiteral("01"), Codigo(n % 450000, 8));
}

QString Serie(int n)
{
    // For the same s, the document, product and serial reduce exactly as Preenche reduces them, so
    // for n below 500,000 each call hits the existing pair of rows.
    return TFTrocaPdvVenda::FValidaSerieCONTSER(g_conexao.get(), QStringLiteral("01"), Codigo(n % 200000, 8),
                                                Codigo(n % 1000, 6), QStringLiteral("S") + Codigo(n % 500000, 9));
}

// Microseconds per call on the empty template, measured before Preenche and reported as the
// counter vazia_us next to the filled-table timing.
double g_vaziaTrocadoUs = 0, g_vaziaSerieUs = 0;

void BM_JaTrocado(benchmark::State& state)
{
    int n = 0;
    // n grows on each iteration, so successive calls ask for different orders instead of repeating
    // one.
    for (auto _ : state)
        benchmark::DoNotOptimize(JaTrocado(n++));
    state.counters["vazia_us"] = g_vaziaTrocadoUs;
}

void BM_Serie(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Serie(n++));
    state.counters["vazia_us"] = g_vaziaSerieUs;
}

// Times 500 calls of f with arguments 0 to 499 outside the benchmark library and returns the
// average. For example, 10,000,000 ns in total gives 20 µs per call.
template <class F>
double MedeUs(F f)
{
    constexpr int vezes = 500;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < vezes; ++i)
        benchmark::DoNotOptimize(f(i));
    return double(t.nsecsElapsed()) / 1000.0 / vezes;
}

void Preenche()
{
    // 450,000 sales and 50,000 exchange orders pointing to every ninth sale.
    std::vector<int> pedidos(size_t(Escala(500000)));
    for (int i = 0; i < int(pedidos.size()); ++i)
        pedidos[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, "
                                     "CODPEDIDOORIGINAL, CODPEDIDOVENDA) values (?, '55', ?, ?, 'S', ?, ?)"),
                      pedidos, [](QSqlQuery& q, int i) {
                          q.addBindValue(Codigo(i % 3 + 1, 2));
                          q.addBindValue(Codigo(i, 8));
                          q.addBindValue(Codigo(i % 20000, 8));
                          // Rows from 450,000 onward are exchange orders. Row 450001 points to
                          // original order "00000009" and sale "00000001". Other rows bind null
                          // strings to both columns.
                          const bool troca = i >= 450000;
                          q.addBindValue(troca ? QVariant(Codigo((i - 450000) * 9, 8)) : QVariant(QMetaType::fromType<QString>()));
                          q.addBindValue(troca ? QVariant(Codigo(i - 450000, 8)) : QVariant(QMetaType::fromType<QString>()));
                      });
    // 500,000 serial numbers, each sold ("55") and, for half of them, entered back ("01").
    std::vector<int> series(size_t(Escala(1000000)));
    for (int i = 0; i < int(series.size()); ++i)
        series[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                                     "MOVATUAL) values (?, ?, '00000001', ?, ?, ?, ?)"),
                      series, [](QSqlQuery& q, int i) {
                          // Rows 2s and 2s+1 share serial s: the even row is the sale "55" and the
                          // odd row is the entry "01".
                          const int s = i / 2;
                          const bool venda = i % 2 == 0;
                          q.addBindValue(Codigo(s % 3 + 1, 2));
                          q.addBindValue(venda ? QStringLiteral("55") : QStringLiteral("01"));
                          q.addBindValue(Codigo(s % 200000, 8));
                          q.addBindValue(Codigo(s % 1000, 6));
                          q.addBindValue(QStringLiteral("S") + Codigo(s, 9));
                          // MOVATUAL is "S" on the sale row for even s and on the entry row for
                          // odd s. For s = 3, row 6 gets "N" and row 7 gets "S".
                          q.addBindValue(venda == (s % 2 == 0) ? QStringLiteral("S") : QStringLiteral("N"));
                      });
    // Refreshes the index's statistics after the bulk load, before any timed look-up.
    Executa(QStringLiteral("set statistics index PEDIDOC_PEDIDOORIGINAL"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    benchmark::Initialize(&argc, argv);
    // The empty-template timings must be taken before Preenche fills the tables.
    g_vaziaTrocadoUs = MedeUs(JaTrocado);
    g_vaziaSerieUs = MedeUs(Serie);
    Preenche();
    // Preenche reports no failure itself, so the row counts printed here are the only check that
    // the fill worked.
    std::fprintf(stderr, "PEDIDOC %lld, CONTSER %lld\n", ContaLinhas(QStringLiteral("PEDIDOC")),
                 ContaLinhas(QStringLiteral("CONTSER")));
    benchmark::RegisterBenchmark("Troca/PedidoJaTrocado_500k", &BM_JaTrocado)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Troca/SerieCONTSER_1M", &BM_Serie)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
