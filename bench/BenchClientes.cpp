// The customer register on a large base: the search grid's two kinds
// against the bare query, Anterior/Próximo by code and by name on 1,000 and
// on 50,000 customers, the deletion's movement test over 500,000 orders and
// 1,000,000 receivable rows, and one inclusion. Filling the tables is
// outside the timed part; the goals are printed with the medians.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ClienteGravacao.h"
#include "registers/customers/ClientePesquisa.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Each list has 16 entries, matching the Aleatorio(16) used to index it. The apostrophe in
// "D'AVILA" puts a quote character into the data, and BM_Contendo searches for "AVILA 12".
const char* const kNomes[] = {"JOSE", "MARIA", "ANTONIO", "ANA", "CARLOS", "PAULO", "LUCAS", "PEDRO", "SANDRA", "MARCOS",
                              "AUTO POSTO", "TRANSPORTES", "COMERCIO", "DISTRIBUIDORA", "FAZENDA", "AGRO"};
const char* const kSobrenomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "SANTOS", "PEREIRA", "LIMA", "COSTA", "RIBEIRO",
                                   "ALMEIDA", "CARVALHO", "D'AVILA", "MOREIRA", "BARBOSA", "ROCHA", "DIAS", "NUNES"};

// A linear congruential generator with a fixed seed, so every run produces the same names. Bits 8
// and up are reduced modulo n, giving 0 to n - 1, and n must not be zero.
quint32 g_semente = 4242;
quint32 Aleatorio(quint32 n)
{
    g_semente = g_semente * 1103515245u + 12345u;
    return (g_semente >> 8) % n;
}

// Holds how many customers exist so far. InsereClientes continues numbering from this value, and
// InsereMovimentos uses it as the range of customer codes.
int g_clientes = 0;

// Customers up to total (codes 00000001 on), names from the lists above.
void InsereClientes(int total)
{
    // Only codes above g_clientes are added, so growing from 1,000 to 50,000 inserts 1001 to 50000
    // and keeps the first thousand. A total at or below g_clientes inserts nothing.
    std::vector<int> linhas;
    for (int i = g_clientes + 1; i <= total; ++i)
        linhas.push_back(i);
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, PESSOA_FJ, ATIVO) "
                                     "values (?, ?, 'MG', 'F', 'S')"),
                      linhas, [](QSqlQuery& q, int i) {
                          // Codes have eight digits: i = 42 gives "00000042".
                          q.bindValue(0, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                          // The first arg call fills %1 and %2, and the second fills the remaining
                          // %3 with 0 to 999, producing names such as "MARIA SOUZA 17".
                          q.bindValue(1, QStringLiteral("%1 %2 %3")
                                             .arg(QString::fromLatin1(kNomes[Aleatorio(16)]),
                                                  QString::fromLatin1(kSobrenomes[Aleatorio(16)]))
                                             .arg(Aleatorio(1000)));
                      });
    g_clientes = total;
}

void InsereMovimentos()
{
    // A hundredth of the rows in the smoke run.
    std::vector<int> pedidos(size_t(Escala(500000)));
    for (int i = 0; i < int(pedidos.size()); ++i)
        pedidos[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values (?, 'PV', ?, ?)"),
                      pedidos, [](QSqlQuery& q, int i) {
                          // CODEMPRESA cycles through "01" to "05".
                          q.bindValue(0, QStringLiteral("%1").arg(1 + i % 5, 2, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                          // Customers run from 2 to g_clientes and never reach 00000001, which is
                          // what leaves that customer without movement for BM_TesteMovimento. This
                          // needs g_clientes of at least 2, so customers must be inserted first.
                          q.bindValue(2, QStringLiteral("%1").arg(2 + i % (g_clientes - 1), 8, 10, QLatin1Char('0')));
                      });
    std::vector<int> titulos(size_t(Escala(1000000)));
    for (int i = 0; i < int(titulos.size()); ++i)
        titulos[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD) "
                                     "values (?, 'DP', ?, ?, 'EM', '1')"),
                      titulos, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(1 + i % 5, 2, 10, QLatin1Char('0')));
                          q.bindValue(1, QString::number(i));
                          // Uses the same customer cycle as the orders, again skipping 00000001.
                          q.bindValue(2, QStringLiteral("%1").arg(2 + i % (g_clientes - 1), 8, 10, QLatin1Char('0')));
                      });
}

const QString kBase = QStringLiteral("SELECT * FROM Cliente");

void Pesquisa(benchmark::State& estado, TTipoFiltroCliente tipo, const QString& texto)
{
    // A new query is built and opened in every iteration, and every row is stepped through, so
    // fetching is timed along with the search itself.
    for (auto _ : estado) {
        TQueryBdeDbExpress q(g_conexao.get());
        PMontaPesquisaCliente(q, kBase, tipo, texto);
        q.Open();
        int n = 0;
        for (q.First(); !q.Eof(); q.Next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_IniciadoPor(benchmark::State& s) { Pesquisa(s, TTipoFiltroCliente::IniciadoPor, QStringLiteral("MARIA SO")); }
void BM_Contendo(benchmark::State& s) { Pesquisa(s, TTipoFiltroCliente::Contendo, QStringLiteral("AVILA 12")); }

// The same prefix search through a bare prepared QSqlQuery, every row read.
void BM_IniciadoPorBase(benchmark::State& estado)
{
    // Forward-only, it runs the same Nome prefix search on "MARIA SO" with one bind. main divides
    // BM_IniciadoPor by this time to get the ratio it prints.
    for (auto _ : estado) {
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        q.prepare(kBase + QStringLiteral("\nWhere (NOME starting with ?) Order By Nome"));
        q.addBindValue(QStringLiteral("MARIA SO"));
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// One step forwards and back from the middle of the base.
void Passo(benchmark::State& estado, bool porCodigo)
{
    // The middle code is g_clientes / 2: "00000500" with 1,000 customers and "00025000" with
    // 50,000. Its name is read once, outside the timed loop.
    const QString meio = QStringLiteral("%1").arg(g_clientes / 2, 8, 10, QLatin1Char('0'));
    TQueryBdeDbExpress q(g_conexao.get());
    q.SQL().SetText(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(meio);
    q.Open();
    const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    bool proximo = true;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(FClienteVizinho(g_conexao.get(), proximo, porCodigo, meio, nome));
        // Alternating next and previous keeps every step starting from the same customer instead
        // of walking away from the middle.
        proximo = !proximo;
    }
}

// Each pair runs the same function; the 1000 variants are registered and run while only 1,000
// customers exist.
void BM_PassoCodigo1000(benchmark::State& s) { Passo(s, true); }
void BM_PassoNome1000(benchmark::State& s) { Passo(s, false); }
void BM_PassoCodigo(benchmark::State& s) { Passo(s, true); }
void BM_PassoNome(benchmark::State& s) { Passo(s, false); }

// Customer 00000001 has no movement: both tables are searched to the end
// of their index range.
void BM_TesteMovimento(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(FClienteMovimentado(g_conexao.get(), QStringLiteral("00000001")));
}

void BM_Inclusao(benchmark::State& estado)
{
    // The same values are passed on every iteration.
    TGravacaoCliente g(g_conexao.get());
    const QVariantMap valores{{QStringLiteral("NOME"), QStringLiteral("CLIENTE NOVO")},
                              {QStringLiteral("ESTADO"), QStringLiteral("MG")},
                              {QStringLiteral("PESSOA_FJ"), QStringLiteral("F")},
                              {QStringLiteral("CGCCPF"), QStringLiteral("52998224725")}};
    for (auto _ : estado)
        benchmark::DoNotOptimize(g.Inclui(valores, {QStringLiteral("RUA A"), QStringLiteral("1"), QString()}));
}

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    // A smoke run does one repetition and a normal run does five. Only the aggregates are
    // reported, and those are what Registro collects.
    benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->Repetitions(Fumaca() ? 1 : 5)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    // benchmark::Initialize runs before the database is opened, taking the library's flags out of
    // argv first.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    // Emptying CLIENTE makes the table match g_clientes = 0, so codes start again at 00000001.
    Executa(QStringLiteral("delete from CLIENTE"));
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);

    InsereClientes(1000);
    Registra("BM_PassoCodigo1000", BM_PassoCodigo1000);
    Registra("BM_PassoNome1000", BM_PassoNome1000);
    benchmark::RunSpecifiedBenchmarks(&registro);
    // Clearing the registrations keeps the second run from repeating the two 1,000-customer steps.
    benchmark::ClearRegisteredBenchmarks();

    InsereClientes(Escala(50000, 1000));
    // The movements are inserted after the second fill, so their customer range covers the full
    // base.
    InsereMovimentos();
    Registra("BM_IniciadoPorBase", BM_IniciadoPorBase);
    Registra("BM_IniciadoPor", BM_IniciadoPor);
    Registra("BM_Contendo", BM_Contendo);
    Registra("BM_PassoCodigo", BM_PassoCodigo);
    Registra("BM_PassoNome", BM_PassoNome);
    Registra("BM_TesteMovimento", BM_TesteMovimento);
    Registra("BM_Inclusao", BM_Inclusao);
    benchmark::RunSpecifiedBenchmarks(&registro);

    // Looks up, by name, the time Registro recorded for each benchmark.
    auto t = [&](const char* n) { return registro.Tempo(n); };
    std::printf("\nMetas:\n");
    // Each ratio is printed as 0.0 when its base time is not above zero, which avoids dividing by
    // it.
    std::printf("  Iniciado por %.1f ms (<= 300; base %.1f ms, razão %.2f <= 2)\n", t("BM_IniciadoPor"),
                t("BM_IniciadoPorBase"), t("BM_IniciadoPorBase") > 0 ? t("BM_IniciadoPor") / t("BM_IniciadoPorBase") : 0.0);
    std::printf("  Contendo %.1f ms (<= 1500)\n", t("BM_Contendo"));
    std::printf("  Passo por código %.2f ms (<= 20; 1.000 clientes %.2f ms, razão %.2f <= 2)\n", t("BM_PassoCodigo"),
                t("BM_PassoCodigo1000"), t("BM_PassoCodigo1000") > 0 ? t("BM_PassoCodigo") / t("BM_PassoCodigo1000") : 0.0);
    std::printf("  Passo por nome %.2f ms (<= 20; 1.000 clientes %.2f ms, razão %.2f <= 2)\n", t("BM_PassoNome"),
                t("BM_PassoNome1000"), t("BM_PassoNome1000") > 0 ? t("BM_PassoNome") / t("BM_PassoNome1000") : 0.0);
    std::printf("  Teste de movimento %.2f ms (<= 50)\n", t("BM_TesteMovimento"));
    std::printf("  Inclusão %.2f ms (<= 300)\n", t("BM_Inclusao"));
    benchmark::Shutdown();
    g_conexao.reset();
    return 0;
}
