// The order triggers (totals, item status, reservations) under a sale saved
// through the sales writer: a sale of 100 items and one of 300. Goal: at
// most 1 s for 100 items, and 300 items at most 4 times the time of 100.
#include "BaseBench.h"

#include "core/LoginContext.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

int g_pedido = 1000;

TVendaPdvGravacao Venda(int itens)
{
    TVendaPdvGravacao v;
    v.CodEmpresa = QStringLiteral("01");
    v.NumeracaoAutomatica = false;
    v.Alteracao = false;
    v.CodPedido = QString::number(++g_pedido);
    v.CodCliente = QStringLiteral("00000001");
    v.DataPedido = QDate(2024, 3, 15);
    for (int n = 1; n <= itens; ++n) {
        TItemVendaPdv i;
        i.CodProd = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        i.CodGrade = QStringLiteral("0000");
        i.Quantidade = 2;
        i.PrecoUnit = 10;
        v.Itens << i;
    }
    return v;
}

void BM_GravaVenda(benchmark::State& state)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    TGravaVendaPdv g(g_conexao.get());
    for (auto _ : state) {
        state.PauseTiming();
        const TVendaPdvGravacao v = Venda(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        g.Grava(v);
    }
}
BENCHMARK(BM_GravaVenda)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
