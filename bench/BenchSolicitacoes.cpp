// A year of requests for unavailable products: 50,000 requests with 150,000
// items in 5 branches. The report's statement ordered by "Produtos mais
// solicitados" against a plain SELECT ... GROUP BY of the same rows (goal:
// at most 2 s and 3 times the plain one), and the search filtered by product
// (goal: at most 300 ms). Filling is not timed.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/db/DataSet.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/items/solicitacoes/RelatorioSolicitacoes.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Inserts each request header and then its three items with two prepared statements inside one
// transaction. It stops at the first insert that fails, printing the driver's error to standard
// error and returning false so main exits with 1. Otherwise it returns the result of the single
// commit.
bool Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery c(db), i(db);
    c.prepare(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, COD_CLIENTE, "
                             "NOME_CLIENTE, TEL_CLIENTE, STATUS) values (?, ?, ?, '0000', '', '00000001', 'CLIENTE', '', 'I')"));
    i.prepare(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, QTDE_SOL, PRECO_ATUAL) "
                             "values (?, ?, 'PRODUTO', '0000', ?, 1)"));
    const QDate inicio(2025, 1, 1);
    // The request count comes from Escala, so a scaled-down run inserts proportionally fewer
    // requests and items.
    for (int n = 1, total = Escala(50000); n <= total; ++n) {
        c.addBindValue(n);
        // Dates cycle through one year: n = 1 gives 2025-01-02, and n = 365 gives n % 365 = 0,
        // which is 2025-01-01.
        c.addBindValue(inicio.addDays(n % 365));
        // Spreads the requests evenly over five branches, "01" to "05"; for example, n = 7 gives 7
        // % 5 + 1 = 3, which is "03".
        c.addBindValue(QStringLiteral("%1").arg(n % 5 + 1, 2, 10, QLatin1Char('0')));
        if (!c.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError().text()));
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            i.addBindValue(n);
            // Product codes run from "000001" to "002000". Request n takes codes 3n to 3n+2 (mod
            // 2000), plus 1. For n = 1, k = 0 this gives 3 + 1, which is "000004". With 150,000
            // items, each code appears 75 times.
            i.addBindValue(QStringLiteral("%1").arg((n * 3 + k) % 2000 + 1, 6, 10, QLatin1Char('0')));
            // Quantities 1, 2 and 3 make SUM(QTDE_SOL) differ between products.
            i.addBindValue(k + 1);
            if (!i.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(i.lastError().text()));
                return false;
            }
        }
    }
    return db.commit();
}

void BM_Relatorio(benchmark::State& state)
{
    TFiltroRelatorioSolicitacoes f;
    // The 1950–2999 range covers every date filled in 2025, so the report reads all rows.
    f.Inicio = QDate(1950, 1, 1);
    f.Fim = QDate(2999, 1, 1);
    f.Ordem = 3;
    for (auto _ : state) {
        // Each iteration builds into a new table, so the timed part includes filling it from
        // empty.
        TMemTable q;
        PMontaRelatorioSolicitacoes(g_conexao.get(), f, q);
        int linhas = 0;
        // Walking every row counts them. DoNotOptimize keeps the count from being discarded.
        for (q.First(); !q.Eof(); q.Next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}

// Gives the baseline for the ratio goal: the same join, grouped by product, grade and date, with
// every row fetched through next().
void BM_GroupByPuro(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q(g_conexao->Db());
        q.exec(QStringLiteral("SELECT I.CODPROD, I.CODGRADE, C.DATA, SUM(I.QTDE_SOL) FROM SOL_PROD_IND_I I JOIN SOL_PROD_IND_C C "
                              "ON C.NUM_SOLICITACAO = I.NUM_SOLICITACAO GROUP BY I.CODPROD, I.CODGRADE, C.DATA"));
        int linhas = 0;
        while (q.next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}

void BM_PesquisaPorProduto(benchmark::State& state)
{
    for (auto _ : state) {
        // Branch "01" plus product "000123" matches items where n % 5 = 0 and (3n + k) % 2000 =
        // 122. For example, n = 40, k = 2.
        const int linhas = int(FPesquisaSolicitacoes(g_conexao.get(), QStringLiteral("01"), QString(), QString(),
                                                     QStringLiteral("000123"), QDate(1950, 1, 1), QDate(2999, 1, 1))
                                   .size());
        benchmark::DoNotOptimize(linhas);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!AbreBanco() || !Preenche())
        return 1;
    // DUDORER_BENCH_COPIA=<file>: a copy of the filled database, to look at
    // the plans of the statements with isql.
    if (const QString copia = qEnvironmentVariable("DUDORER_BENCH_COPIA"); !copia.isEmpty()) {
        g_conexao->Close();
        // QFile::copy does not overwrite an existing file, so any old copy is removed first.
        QFile::remove(copia);
        if (!QFile::copy(g_pasta->filePath(QStringLiteral("bench.fdb")), copia))
            std::fprintf(stderr, "não foi possível copiar a base para %s\n", qPrintable(copia));
        // Reopening the connection lets the benchmarks run on the same filled database that was
        // copied.
        g_conexao->Open();
    }
    benchmark::Initialize(&argc, argv);
    // Medians of three runs each (one in the smoke run).
    for (auto [nome, f] : {std::pair{"Solicitacoes/Relatorio_maisSolicitados_150k", &BM_Relatorio},
                           std::pair{"Solicitacoes/GroupByPuro_150k", &BM_GroupByPuro}})
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(Fumaca() ? 1 : 3)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    // Runs with the library's own iteration count and no repetitions. Its time is not read back
    // for the goal lines below.
    benchmark::RegisterBenchmark("Solicitacoes/PesquisaPorProduto", &BM_PesquisaPorProduto)->Unit(benchmark::kMillisecond)->UseRealTime();
    // Passed as the reporter, registro is queried after the run for the wall and CPU times by
    // exact benchmark name.
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();
    const double relatorio = registro.Tempo("Solicitacoes/Relatorio_maisSolicitados_150k");
    const double puro = registro.Tempo("Solicitacoes/GroupByPuro_150k");
    const double relatorioCpu = registro.TempoCpu("Solicitacoes/Relatorio_maisSolicitados_150k");
    const double puroCpu = registro.TempoCpu("Solicitacoes/GroupByPuro_150k");
    const auto meta = [](bool cumprida) { return cumprida ? "cumprida" : "NÃO cumprida"; };
    // A zero baseline time yields a ratio of 0 instead of a division by zero. For example, 1800 /
    // 700 gives 2.57, which meets the goal.
    const double razao = puro > 0 ? relatorio / puro : 0.0, razaoCpu = puroCpu > 0 ? relatorioCpu / puroCpu : 0.0;
    std::printf("\nRelatório %.0f ms (meta <= 2000 ms: %s), GROUP BY simples %.0f ms; razão %.2f (meta <= 3: %s)\n",
                relatorio, meta(relatorio <= 2000), puro, razao, meta(razao <= 3));
    std::printf("Em CPU: relatório %.0f ms, GROUP BY simples %.0f ms; razão %.2f (meta <= 3: %s)\n", relatorioCpu,
                puroCpu, razaoCpu, meta(razaoCpu <= 3));
    std::fflush(stdout);
    // The connection is released before g_pasta.
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
