// The customer history on a large base: the summary page with its overdue
// panel ("Atualizar"), the "Vendas" and "Vencimentos" pages for one customer
// with 5,000 invoiced orders (30,000 item rows), 3,000 receivables (1,000
// open, interest on), 8,000 receivable movements and 500 cheques, among
// 1,000,000 orders and 2,000,000 receivable movements; and the salesperson
// deletion check over the same orders. Filling the tables is not timed. Run
// with QT_QPA_PLATFORM=offscreen (set when missing).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FrmBasico.h"
#include "registers/suppliers/HistoricoCli.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// A hundredth of the orders and movements in the smoke run.
const int kPedidos = Escala(1000000);
constexpr int kClientes = 200;          // the customer under test takes every 200th order
constexpr int kItensPorPedido = 6;      // 5,000 orders x 6 = 30,000 item rows
const int kMovimentos = Escala(2000000);
const int kMovimentosCliente = Escala(8000);
const int kDocumentosCliente = Escala(3000);
const int kAbertosCliente = Escala(1000);
constexpr int kCheques = 500;
// Equals Cliente(0): the first customer code, which owns orders 0, 200, 400 and so on, and gets
// every receivable, movement and cheque written below for the customer.
const QString kCliente = QStringLiteral("00000001");

TFHistoricoCli* g_frame = nullptr;

// One-based code padded to eight digits: i = 0 gives "00000001", i = 199 gives "00000200".
QString Cliente(int i) { return QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')); }

// Row indices 0 to n-1 that InsereEmTransacao hands, one by one, to the binding lambdas below.
std::vector<int> Sequencia(int n)
{
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    return v;
}

void Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    const QDate hoje = QDate::currentDate();
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) values ('500', 'S', 'N')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, UNIDADESAIDA) values ('000001', 'PRODUTO', 0, "
                           "'UN')"));
    // These parameter tables get one default row only when empty, so the two updates that follow
    // always have a row to change.
    for (const char* t : {"PARACAD", "PARAFAT", "PARATLM", "PARAREC", "PARAPDV"})
        if (ContaLinhas(QString::fromLatin1(t)) == 0)
            Executa(QStringLiteral("insert into %1 default values").arg(QString::fromLatin1(t)));
    Executa(QStringLiteral("update PARACAD set ABRIRCOMBOFILIAIS = 'S', HISTMEDIA3MESES = 'N'"));
    // Nonzero rates, so the open documents are loaded with interest.
    Executa(QStringLiteral("update PARAREC set TAXAJUROS = 3, JUROSVMDOLAR = 2, CARENCIAJUROS = 0"));
    InsereEmTransacao(db, QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, DT_CADASTRO) values (?, ?, ?)"),
                      Sequencia(kClientes), [&](QSqlQuery& q, int i) {
                          q.bindValue(0, Cliente(i));
                          q.bindValue(1, QStringLiteral("CLIENTE %1").arg(i + 1));
                          q.bindValue(2, hoje.addDays(-800));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, "
                                     "TOTALPEDIDO, FRETE, FATURADO, CODOPER, CODVENDEDOR, CODVENDEDOR2) values ('01', '55', "
                                     "?, ?, ?, ?, 0, 'S', '500', ?, ?)"),
                      Sequencia(kPedidos), [&](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
                          q.bindValue(1, Cliente(i % kClientes));
                          // 2,000 orders share each date, so 1,000,000 orders reach back 500 days;
                          // order 4,500 is dated two days ago.
                          q.bindValue(2, hoje.addDays(-(i / 2000)));
                          q.bindValue(3, 50.0 + i % 97);
                          // The first salesperson runs over 0001 to 0050, so 0055 never appears
                          // here.
                          q.bindValue(4, QStringLiteral("%1").arg(1 + i % 50, 4, 10, QLatin1Char('0')));
                          // The second salesperson runs over 0051 to 0060, so 0055 sits on every
                          // order with i % 10 == 4, which is 100,000 orders.
                          q.bindValue(5, QStringLiteral("%1").arg(51 + i % 10, 4, 10, QLatin1Char('0')));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, "
                                     "SEQUENCIA, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', "
                                     "'55', ?, ?, ?, ?, '000001', '0000', 2, 5, 10)"),
                      Sequencia(kPedidos / kClientes * kItensPorPedido), [&](QSqlQuery& q, int i) {
                          // Every 200th order is the customer's (the first of each 200).
                          const int pedido = i / kItensPorPedido * kClientes;
                          q.bindValue(0, QStringLiteral("%1").arg(pedido + 1, 8, 10, QLatin1Char('0')));
                          // pedido is always a multiple of 200, so this is always kCliente; i = 7
                          // gives order 200, code "00000201", item 2.
                          q.bindValue(1, Cliente(pedido % kClientes));
                          q.bindValue(2, i % kItensPorPedido + 1);
                          q.bindValue(3, i % kItensPorPedido + 1);
                      });
    // The customer's receivables: the first 1,000 open, the others settled (late by some days).
    InsereEmTransacao(db,
                      QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, "
                                     "DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, CODMOEDA) "
                                     "values ('01', 'DP', ?, ?, ?, ?, ?, 100, 0, 0, 0, '01')"),
                      Sequencia(kDocumentosCliente), [&](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1-1").arg(i + 1, 6, 10, QLatin1Char('0')));
                          q.bindValue(1, kCliente);
                          // SITUACAO "1" marks the first kAbertosCliente documents as open;
                          // BM_Vencimentos expects exactly that many rows.
                          q.bindValue(2, i < kAbertosCliente ? QStringLiteral("1") : QStringLiteral("2"));
                          q.bindValue(3, hoje.addDays(-400));
                          // Due dates run from 30 days ahead down to 269 days ago: i = 0 is due in
                          // 30 days, and i = 299 was due 269 days ago.
                          q.bindValue(4, hoje.addDays(-(i % 300) + 30));
                      });
    // Movements: the customer's 8,000 (settlements of the settled documents,
    // then partial payments), the rest spread over the other customers.
    InsereEmTransacao(db,
                      QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, "
                                     "VALORMOV, DT_MOVIMENTO, DT_VENCIMENTO, CODFORMAPGTO) values ('01', 'DP', ?, ?, ?, ?, "
                                     "100, ?, ?, 'DN')"),
                      Sequencia(kMovimentos), [&](QSqlQuery& q, int i) {
                          const bool doCliente = i < kMovimentosCliente;
                          // The customer's movements cycle over documents 1,000 to 2,999 only, the
                          // settled ones: i = 0 and i = 2,000 both land on "001001-1".
                          const int doc = doCliente ? kAbertosCliente + i % (kDocumentosCliente - kAbertosCliente) : i;
                          q.bindValue(0, QStringLiteral("%1-1").arg(doc + 1, 6, 10, QLatin1Char('0')));
                          // 1 + i % 199 stays within 1 to 199, so other customers' movements never
                          // reach kCliente.
                          q.bindValue(1, doCliente ? kCliente : Cliente(1 + i % (kClientes - 1)));
                          // The first 2,000 customer movements, one for each settled document, are
                          // type 04; the remaining 6,000 give each of them three more of type 01.
                          q.bindValue(2, doCliente && i < kDocumentosCliente - kAbertosCliente ? QStringLiteral("04")
                                                                                                 : QStringLiteral("01"));
                          // Twelve-digit NUMORD, unique for every movement.
                          q.bindValue(3, QStringLiteral("%1").arg(i + 1, 12, 10, QLatin1Char('0')));
                          q.bindValue(4, hoje.addDays(-(i % 280)));
                          // The movement date lags the due date once i % 300 passes 279: i = 290
                          // is due 290 days ago and moved 10 days ago.
                          q.bindValue(5, hoje.addDays(-(i % 300)));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, "
                                     "DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, LANCADO, CHDEVOLVIDO) values ('01', '0001', "
                                     "'00001', '1', ?, ?, ?, ?, 80, ?, ?)"),
                      Sequencia(kCheques), [&](QSqlQuery& q, int i) {
                          q.bindValue(0, QString::number(i + 1));
                          q.bindValue(1, kCliente);
                          q.bindValue(2, hoje.addDays(-(i % 60)));
                          q.bindValue(3, hoje.addDays(i % 30 - 10));
                          // Every third cheque is marked launched: 167 of the 500.
                          q.bindValue(4, i % 3 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
                          // Every seventeenth cheque is marked returned, i = 0, 17, … 493: 30
                          // cheques.
                          q.bindValue(5, i % 17 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
                      });
}

void BM_HistoricoAtualizar(benchmark::State& estado)
{
    for (auto _ : estado) {
        // Each iteration reloads the customer before building the summary and the overdue panel,
        // in the same order main uses.
        g_frame->DefineCodigoCliente(kCliente);
        g_frame->PMostraCliente();
        g_frame->PMontaHistorico();
        g_frame->btAtrasosClick();
    }
}

void BM_Vendas(benchmark::State& estado)
{
    for (auto _ : estado) {
        // Relies on the customer loaded in main; nothing here selects one.
        g_frame->PMontaVendas();
        benchmark::DoNotOptimize(g_frame->GrVendas->rowCount());
    }
    // One grid row for each item row: 1,000,000 / 200 × 6 = 30,000, or 300 in the smoke run.
    if (g_frame->GrVendas->rowCount() != kPedidos / kClientes * kItensPorPedido)
        estado.SkipWithError("linhas de venda inesperadas");
}

void BM_Vencimentos(benchmark::State& estado)
{
    for (auto _ : estado) {
        g_frame->PMontaVencimentos();
        benchmark::DoNotOptimize(g_frame->GrVencimentos->rowCount());
    }
    // Only the SITUACAO "1" documents count, so the settled 2,000 must not show.
    if (g_frame->GrVencimentos->rowCount() != kAbertosCliente)
        estado.SkipWithError("documentos em aberto inesperados");
}

// The deletion check's three existence tests, for a salesperson named only
// as second salesperson and for one named nowhere (the whole index range).
void ChecaVendedor(const QString& codigo)
{
    bool usado = FExisteLinha(g_conexao.get(),
                              QStringLiteral("select first 1 1 from PEDIDOC where CODVENDEDOR = :P1 or CODVENDEDOR2 = :P2"),
                              {codigo, codigo});
    // |= still calls the lookup when usado is already true, so both benchmarks always time all
    // three queries.
    usado |= FExisteLinha(g_conexao.get(), QStringLiteral("select first 1 1 from ORCCABE where CODVENDEDOR = :P1"), {codigo});
    usado |= FExisteLinha(g_conexao.get(), QStringLiteral("select first 1 1 from NFSAIDC where CODVENDEDOR = :P1"), {codigo});
    // Keeps the combined result live so the lookups count as used.
    benchmark::DoNotOptimize(usado);
}

void BM_ExclusaoVendedorUsado(benchmark::State& estado)
{
    for (auto _ : estado)
        ChecaVendedor(QStringLiteral("0055"));
}

void BM_ExclusaoVendedorLivre(benchmark::State& estado)
{
    for (auto _ : estado)
        ChecaVendedor(QStringLiteral("0999"));
}

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    // Wall time rather than CPU, so the time spent waiting on database calls is counted; a fixed 3
    // iterations per repetition, and only the aggregates are reported.
    benchmark::RegisterBenchmark(nome, f)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, because the platform is read at that
    // point.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Runs before QApplication so that the benchmark flags are taken out of argc and argv first.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    std::fprintf(stderr, "preenchendo a base...\n");
    try {
        // Filling is done before registration and stays outside every timed loop; the first
        // failing statement ends the run with status 1.
        Preenche();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The main connection and the login context are set before the frame is created.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    // The movement date is today's, in dd/MM/yyyy.
    LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TGravadorMensagens mensagens;
    g_frame = new TFHistoricoCli(nullptr, g_conexao.get());
    g_frame->resize(1000, 700);
    g_frame->show();
    // Initialising and loading kCliente here, untimed, leaves the frame ready for BM_Vendas and
    // BM_Vencimentos, which select no customer.
    g_frame->PInicializa();
    g_frame->DefineCodigoCliente(kCliente);
    g_frame->PMostraCliente();

    // Collects each benchmark's time under its registered name, for the targets printed
    // afterwards.
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_HistoricoAtualizar", BM_HistoricoAtualizar);
    Registra("BM_Vendas", BM_Vendas);
    Registra("BM_Vencimentos", BM_Vencimentos);
    Registra("BM_ExclusaoVendedorUsado", BM_ExclusaoVendedorUsado);
    Registra("BM_ExclusaoVendedorLivre", BM_ExclusaoVendedorLivre);
    benchmark::RunSpecifiedBenchmarks(&registro);

    // Looks a time up by the name given to Registra.
    auto t = [&](const char* n) { return registro.Tempo(n); };
    std::printf("\nMetas:\n");
    std::printf("  Histórico + Atualizar %.1f ms (< 500)\n", t("BM_HistoricoAtualizar"));
    std::printf("  Vendas, 30.000 itens %.1f ms (< 2000)\n", t("BM_Vendas"));
    std::printf("  Vencimentos, 1.000 em aberto com juros %.1f ms (< 1000)\n", t("BM_Vencimentos"));
    std::printf("  Exclusão de vendedor: usado %.2f ms, livre %.2f ms (< 100)\n", t("BM_ExclusaoVendedorUsado"),
                t("BM_ExclusaoVendedorLivre"));
    benchmark::Shutdown();
    // The frame was given the raw connection pointer, so it is deleted before the connection is
    // released.
    delete g_frame;
    g_conexao.reset();
    return 0;
}
