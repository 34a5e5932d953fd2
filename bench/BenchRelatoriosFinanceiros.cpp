// The financial reports on a year of two branches (private copy of the
// template database, embedded engine; filling is not timed): 50,000 open
// receivables of 5,000 customers, 20,000 open payables, 10,000 cheques,
// 120,000 receivable and 40,000 payable movements, 5 % of the documents in
// a second currency (a hundredth of the customers, documents, cheques and
// movements in the smoke run of the suite, see BaseBench.h). Goals:
// - analytic cash flow of the year (load, opening balances, every line):
//   at most 2x a plain SELECT of the four sources and at most 10 s; its
//   spreadsheet at most 20 s;
// - realised cash flow of the year (rebuild and read): at most 10 s;
// - customer statement of every customer: at most 2x the plain SELECT of
//   the movements and at most 10 s.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "reports/management/cashflow/FRFluxoCai.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "reports/management/cashflow/PlanilhaFluxo.h"
#include "reports/management/receivables/FRlMovCl.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

// The reporting year runs from April to March. Dia wraps any index into its 365 days, and the date
// literals in the baseline SELECTs repeat this range, so they must change together with kInicio
// and kFim.
const QDate kInicio(2025, 4, 1);
const QDate kFim(2026, 3, 31);
// The large counts a hundredth in the smoke run; the movements fall on
// their documents by the same modulo.
const int kClientes = Escala(5000);
const int kReceber = Escala(50000);
const int kPagar = Escala(20000);
const int kCheques = Escala(10000);
const int kMovReceber = Escala(120000);
const int kMovPagar = Escala(40000);

// Gives an eight-digit zero-padded customer code that cycles over kClientes. For example, with
// 5,000 customers i = 5,001 gives 5,001 % 5,000 + 1 = 2, so "00000002".
QString Cliente(int i) { return QStringLiteral("%1").arg(i % kClientes + 1, 8, 10, QLatin1Char('0')); }
// Odd indices go to branch "02" and even ones to "01", so the documents and their movements split
// evenly between the two branches.
QString Filial(int i) { return i % 2 ? QStringLiteral("02") : QStringLiteral("01"); }
// One index in twenty uses currency "02". This is the 5 % of documents in the second currency,
// which gets a daily rate in VLMOEDA.
QString Moeda(int i) { return i % 20 == 0 ? QStringLiteral("02") : QStringLiteral("01"); }
// The index is taken modulo 365, so Dia(i + 30) also wraps. A receivable issued on 2026-03-10
// (offset 343) gets a due date at offset 8, 2025-04-09, which keeps every date inside the period.
QDate Dia(int i) { return kInicio.addDays(i % 365); }

// Fills the copy once, before any benchmark runs. It returns false after printing the exception
// text, and main then exits with 1. The reference rows come first: branch 02, portfolio 001
// counted as receivable, currency 02 and the single supplier 000001.
bool PreencheTudo()
{
    try {
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')"));
        Executa(QStringLiteral("insert into CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) values ('001', 'SIMPLES', 'S')"));
        Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values ('02', 'DOLAR', 'M')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000001', 'FORNECEDOR BENCH')"));
        QSqlDatabase db = g_conexao->Db();
        std::vector<int> n;
        // Reuses one vector, resizing it and numbering it 0..total-1. Because the lambda's return
        // type is deduced as std::vector<int>, each call hands InsereEmTransacao its own copy.
        const auto faixa = [&n](int total) {
            n.resize(size_t(total));
            for (int i = 0; i < total; ++i)
                n[size_t(i)] = i;
            return n;
        };
        // Adds one quotation for currency "02" per day of the period, always the value 5, so every
        // date a document can carry has a rate.
        InsereEmTransacao(db, QStringLiteral("insert into VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) values ('02', ?, 5)"),
                          faixa(365), [](QSqlQuery& q, int i) { q.addBindValue(QDateTime(Dia(i), QTime())); });
        InsereEmTransacao(db, QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values (?, ?)"), faixa(kClientes),
                          [](QSqlQuery& q, int i) {
                              q.addBindValue(Cliente(i));
                              q.addBindValue(QStringLiteral("CLIENTE %1").arg(i));
                          });
        // Receivables have the code "R" plus the index, are issued on Dia(i) and fall due on Dia(i
        // + 30). Each has value 100 and situation '1', which the baseline's open-situation filter
        // accepts.
        InsereEmTransacao(db,
                          QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, "
                                         "DT_VENCIMENTO, VALORDOCTO, CODMOEDA, CODCART, SITUACAO) values (?, 'DM', ?, ?, "
                                         "?, ?, 100, ?, '001', '1')"),
                          faixa(kReceber), [](QSqlQuery& q, int i) {
                              q.addBindValue(Filial(i));
                              q.addBindValue(QStringLiteral("R%1").arg(i));
                              q.addBindValue(Cliente(i));
                              q.addBindValue(QDateTime(Dia(i), QTime()));
                              q.addBindValue(QDateTime(Dia(i + 30), QTime()));
                              q.addBindValue(Moeda(i));
                          });
        // Payables all belong to supplier 000001, fall due on Dia(i) and have value 80. Their
        // codes "P" plus the index are the keys MOVIPAG points at.
        InsereEmTransacao(db,
                          QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, "
                                         "VALORDOCTO, CODMOEDA, SITUACAO) values (?, 'NF', ?, '000001', ?, 80, ?, '1')"),
                          faixa(kPagar), [](QSqlQuery& q, int i) {
                              q.addBindValue(Filial(i));
                              q.addBindValue(QStringLiteral("P%1").arg(i));
                              q.addBindValue(QDateTime(Dia(i), QTime()));
                              q.addBindValue(Moeda(i));
                          });
        // Cheques received from customers are left unposted (LANCADO 'N') and are entered ten days
        // after issue. Their numbers are the index as six zero-padded digits.
        InsereEmTransacao(db,
                          QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, "
                                         "DT_ENTRADA, VLRCHEQUE, CODCLIENTE, LANCADO) values (?, '001', '1', '1', ?, ?, ?, "
                                         "50, ?, 'N')"),
                          faixa(kCheques), [](QSqlQuery& q, int i) {
                              q.addBindValue(Filial(i));
                              q.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                              q.addBindValue(QDateTime(Dia(i), QTime()));
                              q.addBindValue(QDateTime(Dia(i + 10), QTime()));
                              q.addBindValue(Cliente(i));
                          });
        // Movement i belongs to document d = i % kReceber. With 120,000 movements over 50,000
        // documents, documents 0 to 19,999 get three movements and the rest get two.
        InsereEmTransacao(db,
                          QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, "
                                         "DT_MOVIMENTO, VALORMOV, ESTORNADO) values (?, 'DM', ?, ?, ?, ?, ?, 30, 'N')"),
                          faixa(kMovReceber), [](QSqlQuery& q, int i) {
                              const int d = i % kReceber;
                              // Branch, code and customer are all derived from d, not i, so every
                              // movement matches its document on the four join keys of the
                              // statement query.
                              q.addBindValue(Filial(d));
                              q.addBindValue(QStringLiteral("R%1").arg(d));
                              q.addBindValue(Cliente(d));
                              // The first kReceber movements, one per document, get TIPOMOV "01",
                              // and all later ones get "05".
                              q.addBindValue(i < kReceber ? QStringLiteral("01") : QStringLiteral("05"));
                              // NUMORD is the movement index itself, so it is unique across all
                              // movements and gives the statement a stable order within a day.
                              q.addBindValue(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                              // The date comes from i, not d, so it is not tied to the document's
                              // issue or due date.
                              q.addBindValue(QDateTime(Dia(i), QTime()));
                          });
        InsereEmTransacao(db,
                          QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                                         "DT_MOVIMENTO, VALORMOV, ESTORNADO) values (?, 'NF', ?, '000001', ?, '5', ?, 40, "
                                         "'N')"),
                          faixa(kMovPagar), [](QSqlQuery& q, int i) {
                              // With 40,000 movements over 20,000 payables, d = i % kPagar gives
                              // each payable exactly two movements, all of TIPOMOV '5' and value
                              // 40.
                              const int d = i % kPagar;
                              q.addBindValue(Filial(d));
                              q.addBindValue(QStringLiteral("P%1").arg(d));
                              q.addBindValue(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                              q.addBindValue(QDateTime(Dia(i), QTime()));
                          });
    } catch (const std::exception& e) {
        // Any failure during filling ends up here, including one part-way through the bulk
        // inserts.
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// Builds the filter shared by the timed reports: both branches, the whole year, opening balances
// and cheques shown, and the movement date as kFim in dd/MM/yyyy. Each call builds a new filter,
// so the loader, writer and TContabilFluxo each get their own.
TFiltroFluxoAnalitico FiltroAno()
{
    TFiltroFluxoAnalitico f;
    f.CodEmpresa1 = QStringLiteral("01");
    f.CodEmpresa2 = QStringLiteral("02");
    f.DataIni = kInicio;
    f.DataFim = kFim;
    f.SaldoAnterior = true;
    f.VisuCheques = true;
    f.DataMovimento = kFim.toString(QStringLiteral("dd/MM/yyyy"));
    return f;
}

// A plain read of every row of a query, as the baselines.
void LeTudo(const QString& sql)
{
    // The query is forward-only because each row is read once. A failed SELECT is passed to
    // PLancaErroBanco. Summing the first column and passing the sum to DoNotOptimize keeps every
    // row actually fetched.
    QSqlQuery q(g_conexao->Db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        PLancaErroBanco(q.lastError());
    double soma = 0;
    while (q.next())
        soma += q.value(0).toDouble();
    benchmark::DoNotOptimize(soma);
}

// The four sources of the analytic cash flow (receivables, payables,
// cheques received and cheques issued) in the period and the sums before it
// for the opening balances, each by one plain SELECT.
void BM_FontesPuras(benchmark::State& s)
{
    // Each iteration runs seven SELECTs: four row reads over the period and three sums over the
    // dates before it. PreencheTudo inserts nothing into PREDATA, so the issued-cheque read
    // returns only what the template already holds.
    for (auto _ : s) {
        // The filters mirror FiltroAno: branches 01 to 02, the year as literals, open situations
        // 1, 3 and 5, and only portfolios counted as receivable.
        LeTudo(QStringLiteral("select d.VALORDOCTO, c.NOME from DOCUREC d inner join CARTEIR k on k.CODCART = d.CODCART "
                              "left join CLIENTE c on c.CODCLIENTE = d.CODCLIENTE where d.CODEMPRESA between '01' and "
                              "'02' and d.DT_VENCIMENTO between '2025-04-01' and '2026-03-31' and d.SITUACAO in ('1', "
                              "'3', '5') and k.CONSIDERAREC <> 'N'"));
        LeTudo(QStringLiteral("select d.VALORDOCTO, f.NOME from DOCUPAG d left join FORNECE f on f.CODFORNEC = "
                              "d.CODFORNEC where d.CODEMPRESA between '01' and '02' and d.DT_VENCIMENTO between "
                              "'2025-04-01' and '2026-03-31' and d.SITUACAO in ('1', '3', '5')"));
        LeTudo(QStringLiteral("select p.VLRCHEQUE, c.NOME from PRETERC p inner join CLIENTE c on c.CODCLIENTE = "
                              "p.CODCLIENTE where p.CODEMPRESA between '01' and '02' and p.DT_ENTRADA between "
                              "'2025-04-01' and '2026-03-31' and (p.LANCADO <> 'S' or p.LANCADO is null)"));
        LeTudo(QStringLiteral("select p.VLRCHEQUE, f.NOME from PREDATA p inner join FORNECE f on f.CODFORNEC = "
                              "p.CODFORNEC where (p.CODEMPRESA between '01' and '02' or p.CODEMPRESA = 'ZZ') and "
                              "p.DT_ENTRADA between '2025-04-01' and '2026-03-31' and (p.LANCADO = 'N' or p.LANCADO is "
                              "null)"));
        // The opening-balance sums cover 1900-01-01 up to the day before kInicio. All generated
        // dates are inside the period, so these sums see only template rows.
        LeTudo(QStringLiteral("select sum(d.VALORDOCTO) from DOCUREC d inner join CARTEIR k on k.CODCART = d.CODCART "
                              "where d.CODEMPRESA between '01' and '02' and d.DT_VENCIMENTO between '1900-01-01' and "
                              "'2025-03-31' and d.SITUACAO in ('1', '3', '5') and k.CONSIDERAREC <> 'N'"));
        LeTudo(QStringLiteral("select sum(d.VALORDOCTO) from DOCUPAG d where d.CODEMPRESA between '01' and '02' and "
                              "d.DT_VENCIMENTO between '1900-01-01' and '2025-03-31' and d.SITUACAO in ('1', '3', '5')"));
        LeTudo(QStringLiteral("select sum(p.VLRCHEQUE) from PRETERC p where p.CODEMPRESA between '01' and '02' and "
                              "p.DT_ENTRADA between '1900-01-01' and '2025-03-31' and (p.LANCADO <> 'S' or p.LANCADO is "
                              "null)"));
    }
}

// Runs the report in its own order: load into a memory table, compute the opening balances, then
// pass the opening lines and every flow line to a writer. The writer only counts lines, so
// building the lines is timed but nothing is written out.
void BM_FluxoAnalitico(benchmark::State& s)
{
    for (auto _ : s) {
        TMemTable fluxo;
        TCarregaFluxoAnalitico carga(g_conexao.get(), FiltroAno());
        carga.Carrega(fluxo, {}, {});
        carga.PSaldosIniciais();
        qint64 linhas = 0;
        // The callback receives each formatted line and only counts it. The count is passed to
        // DoNotOptimize so the lines are not discarded.
        TLinhasFluxoAnalitico escritor(FiltroAno(), [&linhas](const QString&) { ++linhas; });
        escritor.Abertura(carga.LinhasAbertura());
        TContabilFluxo(FiltroAno()).Percorre(fluxo, carga.SaldoInicial(), escritor);
        benchmark::DoNotOptimize(linhas);
    }
}

// Loads the same way as BM_FluxoAnalitico, but the lines go into fluxo.xlsx in the private folder.
// Fecha is inside the timed loop, so saving the file is part of the measurement.
void BM_PlanilhaFluxo(benchmark::State& s)
{
    for (auto _ : s) {
        TMemTable fluxo;
        TCarregaFluxoAnalitico carga(g_conexao.get(), FiltroAno());
        carga.Carrega(fluxo, {}, {});
        carga.PSaldosIniciais();
        TPlanilhaFluxo planilha(FiltroAno(), QDir(g_pasta->path()).filePath(QStringLiteral("fluxo.xlsx")));
        planilha.Cabecalho(QStringLiteral("FILIAL"), QStringLiteral("SISTEMA"));
        planilha.Abertura(carga.LinhasAbertura());
        TContabilFluxo(FiltroAno()).Percorre(fluxo, carga.SaldoInicial(), planilha);
        planilha.Fecha();
    }
}

// Rebuilds the realised movements for both branches and the year inside a TTransacao confirmed
// right after. Each returned movement is then turned into a line, so both the rebuild and the read
// are timed.
void BM_FluxoRealizado(benchmark::State& s)
{
    for (auto _ : s) {
        TTransacao t(g_conexao.get());
        auto r = FMovimentosRealizados(g_conexao.get(), QStringLiteral("01"), QStringLiteral("02"), kInicio, kFim);
        t.Confirma();
        TLinhasFluxoRealizado linhas;
        for (const auto& m : r)
            benchmark::DoNotOptimize(linhas.Linha(m));
    }
}

// Baseline for the customer statement: the same joins and order as BM_ExtratoClientes, read
// without the report's line building.
void BM_MovimentosPuros(benchmark::State& s)
{
    for (auto _ : s)
        LeTudo(QStringLiteral("select m.VALORMOV, c.NOME, d.DT_VENCIMENTO from MOVIREC m inner join DOCUREC d on "
                              "d.CODEMPRESA = m.CODEMPRESA and d.CODCLIENTE = m.CODCLIENTE and d.TIPODOCTO = "
                              "m.TIPODOCTO and d.CODDOCTO = m.CODDOCTO inner join CLIENTE c on c.CODCLIENTE = "
                              "m.CODCLIENTE order by m.CODCLIENTE, m.DT_MOVIMENTO, m.NUMORD"));
}

// Opens the statement query through FAbreRelatorio with no parameters and copies four fields per
// row into TMovExtrato. The rows are ordered by customer, so a change of code marks that
// customer's first movement.
void BM_ExtratoClientes(benchmark::State& s)
{
    for (auto _ : s) {
        auto q = FAbreRelatorio(
            g_conexao.get(),
            QStringLiteral("select m.CODEMPRESA, m.TIPODOCTO, m.CODDOCTO, m.CODCLIENTE, m.TIPOMOV, m.DT_MOVIMENTO, "
                           "m.VALORMOV, m.JUROSMULTA, m.VALORDESC, c.NOME, d.DT_VENCIMENTO from MOVIREC m inner join "
                           "DOCUREC d on d.CODEMPRESA = m.CODEMPRESA and d.CODCLIENTE = m.CODCLIENTE and d.TIPODOCTO = "
                           "m.TIPODOCTO and d.CODDOCTO = m.CODDOCTO inner join CLIENTE c on c.CODCLIENTE = "
                           "m.CODCLIENTE order by m.CODCLIENTE, m.DT_MOVIMENTO, m.NUMORD"),
            {});
        TLinhasExtrato extrato(false);
        QString anterior;
        for (; !q->Eof(); q->Next()) {
            TMovExtrato m;
            m.CodCliente = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
            m.TipoMov = q->FieldByName(QStringLiteral("TIPOMOV")).AsString();
            m.ValorMov = q->FieldByName(QStringLiteral("VALORMOV")).AsFloat();
            m.Movimento = q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate();
            // anterior starts empty and Cliente always yields eight digits, so the very first row
            // is always flagged as a new customer.
            const bool primeiro = m.CodCliente != anterior;
            anterior = m.CodCliente;
            benchmark::DoNotOptimize(extrato.Movimento(m, primeiro));
        }
    }
}

} // namespace

// The database is opened and filled before benchmark::Initialize. If either step fails, main
// returns 1 and no benchmark runs.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!AbreBanco() || !PreencheTudo())
        return 1;
    benchmark::Initialize(&argc, argv);
    // The cash flow and its sources five times each, for medians (once in
    // the smoke run).
    for (auto [nome, f, repeticoes] : {std::tuple{"Fluxo/FontesPuras", &BM_FontesPuras, 5},
                                       std::tuple{"Fluxo/Analitico", &BM_FluxoAnalitico, 5},
                                       std::tuple{"Fluxo/Planilha", &BM_PlanilhaFluxo, 1},
                                       std::tuple{"Fluxo/Realizado", &BM_FluxoRealizado, 1},
                                       std::tuple{"Extrato/MovimentosPuros", &BM_MovimentosPuros, 1},
                                       std::tuple{"Extrato/TodosOsClientes", &BM_ExtratoClientes, 1}}) {
        // Each repetition is one iteration measured in wall-clock milliseconds, so a repetition is
        // one full run of the report or the baseline.
        auto* b = benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        if (Fumaca())
            repeticoes = 1;
        // With more than one repetition, only the aggregate rows are displayed. The per-run rows
        // are hidden.
        if (repeticoes > 1)
            b->Repetitions(repeticoes)->DisplayAggregatesOnly(true);
    }
    // Registro is the reporter handed to RunSpecifiedBenchmarks. Its Tempo and TempoCpu are read
    // by benchmark name after the run.
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();
    const auto meta = [](bool cumprida) { return cumprida ? "cumprida" : "NÃO cumprida"; };
    const double fluxo = registro.Tempo("Fluxo/Analitico"), fontes = registro.Tempo("Fluxo/FontesPuras");
    const double fluxoCpu = registro.TempoCpu("Fluxo/Analitico"), fontesCpu = registro.TempoCpu("Fluxo/FontesPuras");
    // Each ratio is 0 when the baseline recorded no time, and 0 then counts as meeting the 2x
    // goal. For example, 6,000 ms over 4,000 ms prints 1.50x.
    const double razao = fontes > 0 ? fluxo / fontes : 0, razaoCpu = fontesCpu > 0 ? fluxoCpu / fontesCpu : 0;
    // Only the analytic cash flow goals are checked and printed here. The other benchmarks appear
    // just in the reporter's table.
    std::printf("\nFluxo analítico do ano: %.0f ms (meta <= 10000 ms: %s); leituras simples das fontes: %.0f ms; razão "
                "%.2fx (meta <= 2x: %s)\n",
                fluxo, meta(fluxo <= 10000), fontes, razao, meta(razao <= 2));
    std::printf("Em CPU: fluxo %.0f ms, fontes %.0f ms; razão %.2fx (meta <= 2x: %s)\n", fluxoCpu, fontesCpu, razaoCpu,
                meta(razaoCpu <= 2));
    std::fflush(stdout);
    // The connection and the folder are released explicitly while the QCoreApplication still
    // exists.
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
