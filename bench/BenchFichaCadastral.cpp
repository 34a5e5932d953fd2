// Registration sheets on 50,000 rows: the name search by prefix and the
// customer register's count of a customer's sheets by CPF/CNPJ. Filling the
// table is outside the timed part; the goals are printed with the medians.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/FichaCadastralGravacao.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Each row's name is kNomes[i % 8], then kSobrenomes[(i / 8) % 8], then i, so the 64 name pairs
// repeat every 64 rows. For example, i = 9 gives "MARIA SOUZA 9".
const char* const kNomes[] = {"JOSE", "MARIA", "ANTONIO", "ANA", "CARLOS", "PAULO", "LUCAS", "PEDRO"};
const char* const kSobrenomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "SANTOS", "PEREIRA", "LIMA", "COSTA", "RIBEIRO"};
// The search text "MARIA SOUZA 1" can only match rows with i % 64 == 9. Under a prefix search,
// only those whose number starts with 1 match, such as 137 and 1033.
constexpr int kFichas = 50000;

void InsereFichas()
{
    // The rows are numbered from 1 to kFichas, so codes, sheet numbers and documents all start at
    // 1.
    std::vector<int> linhas(kFichas);
    for (int i = 0; i < kFichas; ++i)
        linhas[i] = i + 1;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values (?, ?, ?, ?)"),
                      linhas, [](QSqlQuery& q, int i) {
                          // The customer code is i padded to 8 digits, so i = 25 gives "00000025".
                          q.bindValue(0, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                          q.bindValue(1, i);
                          q.bindValue(2, QStringLiteral("%1 %2 %3")
                                             .arg(QString::fromLatin1(kNomes[i % 8]), QString::fromLatin1(kSobrenomes[(i / 8) % 8]))
                                             .arg(i));
                          // The document is i padded to 11 digits. Since every i is distinct,
                          // "00000025000", counted below, belongs to the single row i = 25000.
                          q.bindValue(3, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
                      });
}

void BM_PesquisaNome(benchmark::State& estado)
{
    for (auto _ : estado) {
        // The query is built inside the loop, so every iteration times construction, binding and
        // opening.
        TQueryBdeDbExpress q(g_conexao.get());
        q.SQL().SetText(TGravacaoFichaCadastral::SqlPesquisaNome());
        q.ParamByName(QStringLiteral("PNome")).SetAsString(QStringLiteral("MARIA SOUZA 1"));
        q.Open();
        int n = 0;
        // Walking every row makes the timing include the fetch. DoNotOptimize keeps the count from
        // being discarded.
        for (q.First(); !q.Eof(); q.Next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_ContaPorDocumento(benchmark::State& estado)
{
    // The writer is built once, outside the timed loop, so only the count call is measured.
    TGravacaoFichaCadastral g(g_conexao.get());
    for (auto _ : estado)
        benchmark::DoNotOptimize(g.FContaFichas(QStringLiteral("00000025000"), QString()));
}

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    // Five repetitions are run, and only their aggregates are reported, in milliseconds.
    benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!AbreBanco())
        return 1;
    // Emptying the table first means the counts and search hits come only from the rows inserted
    // next.
    Executa(QStringLiteral("delete from FICHACADASTRAL"));
    InsereFichas();
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_PesquisaNome", BM_PesquisaNome);
    Registra("BM_ContaPorDocumento", BM_ContaPorDocumento);
    benchmark::RunSpecifiedBenchmarks(&registro);
    // These figures are read from registro after every benchmark has run.
    std::printf("\nPesquisa por nome em %d fichas: %.2f ms (meta <= 300 ms)\n", kFichas, registro.Tempo("BM_PesquisaNome"));
    std::printf("Contagem de fichas por CPF/CNPJ: %.3f ms (meta <= 20 ms)\n", registro.Tempo("BM_ContaPorDocumento"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
