// Station registers on a year of data: the central cash statement over
// 200,000 MOVIMEN rows of several branches; the contract price change of
// 3,000 customers times 6 fuels; the re-dating of a month of one point of
// sale (10,000 coupons). Private copy of the template database; filling is
// not timed.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "stock/registers/AcertaRedZ.h"
#include "stock/registers/CaixaCentralizado.h"
#include "stock/registers/PrecoProm.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

// Reference day shared by the cash statement and the re-dating; it matches the DATAMOV of the
// single MVCXCENTRALIZADO row inserted in Prepara.
const QDate kDia(2025, 6, 15);
// A hundredth of the rows in the smoke run.
const int kMovimen = Escala(200000);
const int kClientes = Escala(3000);
// Six fuel products, 000001 to 000006; times the 3,000 customers this gives the 18,000 pairs in
// the price benchmark's name.
constexpr int kCombustiveis = 6;
const int kCupons = Escala(10000);

// Fills the tables that the three benchmarks read; main catches Exception around this call and
// exits with 1.
void Prepara()
{
    // One MOVIMEN row, built in memory before the batched insert binds its fields by position.
    struct M {
        QString empresa, numOrd, conta, dc;
        QDate dia;
        double valor;
    };
    std::vector<M> movimen;
    // Rows rotate through branches 01 to 04, accounts 1101000 to 1101019, one debit in five and
    // 365 days from 2025-01-01; for example i = 7 gives branch 04, account 1101007, credit,
    // 2025-01-08 and value 7.
    for (int i = 0; i < kMovimen; ++i)
        movimen.push_back({QStringLiteral("%1").arg(1 + i % 4, 2, 10, QLatin1Char('0')), QString::number(i),
                           QStringLiteral("11010%1").arg(i % 20, 2, 10, QLatin1Char('0')), i % 5 ? QStringLiteral("C") : QStringLiteral("D"),
                           QDate(2025, 1, 1).addDays(i % 365), double(i % 300)});
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD, CONTACX, DC, DT_MOVIMENTO, VALORMOV) values "
                                     "(?, ?, ?, ?, ?, ?)"),
                      movimen, [](QSqlQuery& q, const M& m) {
                          // Bind indexes follow the column order of the insert above.
                          q.bindValue(0, m.empresa);
                          q.bindValue(1, m.numOrd);
                          q.bindValue(2, m.conta);
                          q.bindValue(3, m.dc);
                          q.bindValue(4, m.dia);
                          q.bindValue(5, m.valor);
                      });
    Executa(QStringLiteral("insert into MVCXCENTRALIZADO (DATAMOV, VLRDINHABERT) values ('2025-06-15', 100)"));
    // Two employees times six contents give 12 branch 01 accounts, from f*6+c = 7 ("1101007") up
    // to 18 ("1101018"), all inside the account range generated for MOVIMEN.
    for (int f = 1; f <= 2; ++f)
        for (int c = 1; c <= 6; ++c)
            Executa(QStringLiteral("insert into CXCENTRALIZADO (CODEMPRESA, CODFUNC, CODCONTEUDO, CONTACX) values ('01', %1, "
                                   "%2, '11010%3')")
                        .arg(f)
                        .arg(c)
                        .arg(f * 6 + c, 2, 10, QLatin1Char('0')));
    for (int p = 1; p <= kCombustiveis; ++p)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODGRUPO) values ('%1', 'C', 'P', '001')")
                    .arg(p, 6, 10, QLatin1Char('0')));
    // Eight-digit customer codes; each one gets a CLIENTEAUT row and a CLIENTEPROM price of 4 for
    // product 000001.
    std::vector<QString> clientes;
    for (int c = 1; c <= kClientes; ++c)
        clientes.push_back(QStringLiteral("%1").arg(c, 8, 10, QLatin1Char('0')));
    InsereEmTransacao(g_conexao->Db(), QStringLiteral("insert into CLIENTEAUT (CODCLIENTE) values (?)"), clientes,
                      [](QSqlQuery& q, const QString& c) { q.bindValue(0, c); });
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM) values (?, '000001', "
                                     "'0000', 4)"),
                      clientes, [](QSqlQuery& q, const QString& c) { q.bindValue(0, c); });
    // Coupons 000001 upward at PDV 0012 of branch 01, all dated 2025-06-01, which is the month the
    // re-dating works on.
    std::vector<int> cupons;
    for (int c = 1; c <= kCupons; ++c)
        cupons.push_back(c);
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO) values ('01', '0012', ?, "
                                     "'2025-06-01')"),
                      cupons, [](QSqlQuery& q, int c) { q.bindValue(0, QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0'))); });
}

void BM_CaixaCentralizado(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FMontaCaixaCentralizado(g_conexao.get(), QStringLiteral("01"), kDia).size());
}

void BM_PrecosPromocionais(benchmark::State& state)
{
    // Every fuel gets the same new price, written with a decimal comma; the lists are built
    // outside the timed loop.
    QList<QPair<QString, QString>> produtos;
    for (int p = 1; p <= kCombustiveis; ++p)
        produtos.append({QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')), QStringLiteral("5,199")});
    QStringList clientes;
    for (int c = 1; c <= kClientes; ++c)
        clientes << QStringLiteral("%1").arg(c, 8, 10, QLatin1Char('0'));
    for (auto _ : state)
        PAtualizaPrecosProm(g_conexao.get(), produtos, clientes, true, true);
}

void BM_AcertaRedZ(benchmark::State& state)
{
    int n = 0;
    // n grows each run, so every iteration moves coupons 000001 to 010000 of PDV 0012 to a new
    // day: 2025-06-16, then 2025-06-17, and so on. No run re-dates to the date the previous one
    // set.
    for (auto _ : state)
        PAcertaRedZ(g_conexao.get(), QStringLiteral("01"),
                    {{QStringLiteral("0012"), QStringLiteral("000001"), QStringLiteral("010000"), kDia.addDays(++n)}});
}

} // namespace

int main(int argc, char** argv)
{
    // Runs first, so that benchmark flags are stripped from argc and argv before QCoreApplication
    // sees them.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    try {
        Prepara();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // A repetition is one timed run; only the aggregates over the repetitions are shown, and the
    // smoke run does one repetition.
    auto registra = [](const char* nome, void (*f)(benchmark::State&), int repeticoes) {
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(Fumaca() ? 1 : repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    // The names keep the full-scale counts in the smoke run too; Registro::Tempo looks times up by
    // these exact names.
    registra("CaixaCentralizado/200000", BM_CaixaCentralizado, 5);
    registra("PrecosPromocionais/18000", BM_PrecosPromocionais, 3);
    registra("AcertaRedZ/10000", BM_AcertaRedZ, 3);
    // Colour is used only when stdout is a terminal; Registro keeps the measured times for the
    // summary below.
    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();
    std::printf("\n%-44s %9.1f ms (meta < 500 ms)\n", "caixa centralizado, 200.000 movimentos",
                registro.Tempo("CaixaCentralizado/200000"));
    std::printf("%-44s %9.1f ms (meta < 20000 ms)\n", "preços promocionais, 18.000 pares",
                registro.Tempo("PrecosPromocionais/18000"));
    std::printf("%-44s %9.1f ms (meta < 2000 ms)\n", "acerta relatório gerencial, 10.000 cupons",
                registro.Tempo("AcertaRedZ/10000"));
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
