// Station consultations and listings over a year of one branch (private
// copy of the template database, embedded engine; filling is not timed):
// sales by price charged over 30,000 fuel order items among 150,000, against
// the plain fetch of the same rows (goal at most 2x and 10 s); the ECF
// management report of a busy day of 3,000 coupon items (goal 1 s); the gift
// control and the services listing over the year's 250,000 coupon items,
// printed to a file (goals at most 2x the plain fetch and 5 s).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"
#include "core/Mensagens.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "printing/RegistroPrinting.h"
#include "core/ui/FormRegistry.h"
#include "reports/management/station/ConsVendaPreco.h"
#include "reports/management/station/FRelControleBrindes.h"
#include "reports/management/station/FRelListaServicos.h"
#include "reports/management/station/RelGerencial.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSqlRecord>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// The first kCombustiveis products are fuels in group 001. The last kServicos products are
// services with TIPOPROD 'S', and the rest are store products in group 002.
constexpr int kProdutos = 1500;
constexpr int kCombustiveis = 4;
// The large counts a hundredth in the smoke run.
const int kPedidos = Escala(30000); // 5 items each, one of them fuel
constexpr int kItensPedido = 5;
constexpr int kCuponsDia = 1000; // 3 items each on the busy day
const int kCuponsOutros = Escala(82334); // about 250,000 items in the year
constexpr int kClientes = 2000;
constexpr int kServicos = 100; // the last products are services
const QDate kInicio(2025, 4, 1);
const QDate kFim(2026, 3, 31);
// The busy day of the management report, inside the year.
const QDate kDia(2026, 3, 10);

// Products are coded p + 1 as six digits, so p = 0 is "000001" and p = 1,499 is "001500".
QString Produto(int p) { return QStringLiteral("%1").arg(p + 1, 6, 10, QLatin1Char('0')); }
// Numbers 0..n-1 as the list of indices InsereEmTransacao walks through.
std::vector<int> Sequencia(int n)
{
    std::vector<int> v(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = i;
    return v;
}

// Catches nothing itself. main calls it inside a try that catches Exception and exits with 1.
void Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    // For this period dias is 365. Orders and the later coupons take their date as kInicio plus i
    // % dias.
    const int dias = int(kInicio.daysTo(kFim)) + 1;
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LOJA')"));
    // Operation 500 is marked MAPAVENDA 'S', which the price query requires of every order.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, MAPAVENDA) values ('500', 'VENDA', 'S')"));
    InsereEmTransacao(db, QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, TIPOPROD) values (?, ?, ?, ?)"),
                      Sequencia(kProdutos), [](QSqlQuery& q, int p) {
                          q.addBindValue(Produto(p));
                          q.addBindValue(QStringLiteral("PRODUTO %1").arg(p + 1, 4, 10, QLatin1Char('0')));
                          q.addBindValue(p < kCombustiveis ? QStringLiteral("001") : QStringLiteral("002"));
                          q.addBindValue(p >= kProdutos - kServicos ? QStringLiteral("S") : QStringLiteral("P"));
                      });
    InsereEmTransacao(db, QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, FONE) values (?, ?, '1932320000')"),
                      Sequencia(kClientes), [](QSqlQuery& q, int c) {
                          q.addBindValue(QStringLiteral("%1").arg(c + 1, 8, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("CLIENTE %1").arg(c + 1, 5, 10, QLatin1Char('0')));
                      });
    // Every order is in branch 01, type 55, with customer "00000000", and its items carry the same
    // customer so PEDIDOC joins PEDIDOI on CODCLIENTE. Turno cycles through 01, 02 and 03.
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, "
                                     "CODOPER, FATURADO, TURNO) values ('01', '55', ?, '00000000', ?, '500', 'S', ?)"),
                      Sequencia(kPedidos), [&](QSqlQuery& q, int i) {
                          q.addBindValue(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
                          q.addBindValue(kInicio.addDays(i % dias));
                          q.addBindValue(QStringLiteral("0%1").arg(i % 3 + 1));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                     "CODGRADE, SEQUENCIA, QUANTIDADE, PRECOUNIT, TOTALITEM) values ('01', '55', ?, ?, "
                                     "'00000000', ?, '0000', 1, 20, ?, ?)"),
                      Sequencia(kPedidos * kItensPedido), [](QSqlQuery& q, int i) {
                          // Item 0 of order i / 5 is fuel (i / 5) % 4. The others take 4 + i %
                          // 1,496, which is never below 4. So each order has exactly one fuel
                          // item, and the fuel query has kPedidos rows.
                          const int item = i % kItensPedido;
                          const int p = item == 0 ? (i / kItensPedido) % kCombustiveis
                                                  : kCombustiveis + i % (kProdutos - kCombustiveis);
                          // The price steps from 5.5 to 6.1 by i % 7 at quantity 20. For example,
                          // i = 3 gives 5.8 and a total of 116.
                          const double preco = 5.5 + (i % 7) * 0.1;
                          q.addBindValue(QStringLiteral("%1").arg(i / kItensPedido + 1, 8, 10, QLatin1Char('0')));
                          q.addBindValue(item + 1);
                          q.addBindValue(Produto(p));
                          q.addBindValue(preco);
                          q.addBindValue(20 * preco);
                      });
    // 1,000 busy-day coupons plus Escala(82334). At full scale that is 83,334 coupons and 250,002
    // items.
    const int cupons = kCuponsDia + kCuponsOutros;
    InsereEmTransacao(db,
                      QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, MAQUINA, CANCELADO, "
                                     "CODCLIENTE, PLACA) values ('01', '0001', ?, ?, ?, 'N', ?, 'ABC1234')"),
                      Sequencia(cupons), [&](QSqlQuery& q, int i) {
                          q.addBindValue(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
                          // The first kCuponsDia coupons all fall on kDia. The rest spread over
                          // the year, and MAQUINA alternates between 0001 and 0002 with the
                          // index's parity.
                          q.addBindValue(i < kCuponsDia ? kDia : kInicio.addDays(i % dias));
                          q.addBindValue(QStringLiteral("000%1").arg(i % 2 + 1));
                          q.addBindValue(QStringLiteral("%1").arg(i % kClientes + 1, 8, 10, QLatin1Char('0')));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, CODBICO, "
                                     "QUANTIDADE, VLRUNIT, VLRDESC, CANCELADO, CODCLIENTE, QTDEVALEBRINDE) values ('01', '0001', "
                                     "?, ?, ?, '0000', ?, ?, 5.899, 0, 'N', ?, ?)"),
                      Sequencia(cupons * 3), [](QSqlQuery& q, int i) {
                          // Coupon c owns items 3c, 3c + 1 and 3c + 2. For example, i = 62 gives c
                          // = 20 and i % 3 == 2 with c % 20 == 0, so the item is service product
                          // 1,400 + 20 = 1,420. Other store items use products 4 to 203.
                          const int c = i / 3;
                          // Fuel first; a service as the last item of every 20th coupon.
                          const int p = i % 3 == 0                   ? c % kCombustiveis
                                        : i % 3 == 2 && c % 20 == 0 ? kProdutos - kServicos + c % kServicos
                                                                    : kCombustiveis + (c * 7 + i) % 200;
                          q.addBindValue(QStringLiteral("%1").arg(c + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("%1").arg(i % 3 + 1, 3, 10, QLatin1Char('0')));
                          q.addBindValue(Produto(p));
                          // CODBICO cycles through eight nozzle codes, 01 to 08.
                          q.addBindValue(QStringLiteral("%1").arg(c % 8 + 1, 2, 10, QLatin1Char('0')));
                          q.addBindValue(10.0 + c % 30);
                          q.addBindValue(QStringLiteral("%1").arg(c % kClientes + 1, 8, 10, QLatin1Char('0')));
                          // Only the fuel item of every tenth coupon gets a gift voucher, so the
                          // gift listing reads about one item in thirty.
                          q.addBindValue(i % 3 == 0 && c % 10 == 0 ? 1 : 0);
                      });
}

// The listing file sits in the private folder; Imprime deletes it before each run and checks its
// size afterwards.
QString ArquivoListagem() { return g_pasta->filePath(QStringLiteral("listagem.prn")); }
// Adds a RELATORP row for the given menu option under '*DEFAULT*'. Its PORTA is the listing file,
// with a 60-line form and no header or footer lines.
void ListagemEmArquivo(const QString& relatorio)
{
    QSqlQuery q(g_conexao->Db());
    q.prepare(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                             "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                             "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', ?, '*DEFAULT*', '0', 60, "
                             "0, 0, ?, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"));
    q.addBindValue(relatorio);
    q.addBindValue(ArquivoListagem());
    if (!q.exec())
        PLancaErroBanco(q.lastError());
}

// Prints the listing of the year to the file; an error when nothing was written.
template <class T>
void Imprime(benchmark::State& estado)
{
    // Any dialog opened during printing has its BtImprimir clicked when found. Any message texts
    // recorded meanwhile make the benchmark fail.
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir")))
            b->click();
    };
    for (auto _ : estado) {
        // Removing the file first means the size check after the loop reflects only what this run
        // wrote.
        QFile::remove(ArquivoListagem());
        // Building, showing, closing and deleting the form are all inside the timed loop, so
        // setting up the form is measured along with the printing.
        auto* f = new T;
        f->show();
        f->DataIni->SetData(kInicio);
        f->DataFim->SetData(kFim);
        f->BtImprimir->click();
        f->close();
        delete f;
    }
    // Checked once after all iterations. The first recorded message becomes the error; otherwise a
    // missing or empty file, whose QFile size is 0, is reported.
    if (!mensagens.Textos().isEmpty())
        estado.SkipWithError(qPrintable(mensagens.Textos().first()));
    else if (QFile(ArquivoListagem()).size() == 0)
        estado.SkipWithError("relatório vazio");
}

// Binds branch 01 and the year from midnight of kInicio to 23:59:59 of kFim in that order, so
// every SQL passed in needs exactly three placeholders. It reads every column of every row and
// returns the row count.
qint64 Busca(const QString& sql)
{
    QSqlQuery q(g_conexao->Db());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(QStringLiteral("01"));
    q.addBindValue(QDateTime(kInicio, QTime(0, 0)));
    q.addBindValue(QDateTime(kFim, QTime(23, 59, 59)));
    if (!q.exec())
        PLancaErroBanco(q.lastError());
    qint64 n = 0;
    const int colunas = q.record().count();
    while (q.next()) {
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_Brindes(benchmark::State& estado) { Imprime<TFRelControleBrindes>(estado); }
// Baseline for the gift control: the same joins, filters and order, with only voucher items and
// cancelled coupons and items left out.
void BM_BrindesBase(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(QStringLiteral(
            "SELECT V.VLRUNIT, CLIENTE.CODCLIENTE, CLIENTE.NOME, V.CODPROD, PRODUTO.DESCRICAO, V.QUANTIDADE, "
            "V.QTDEVALEBRINDE, E.DT_MOVIMENTO FROM ENCERRA E JOIN VENDPDV V ON (V.CODEMPRESA = E.CODEMPRESA AND V.PDV = "
            "E.PDV AND V.CUPOM = E.CUPOM) JOIN CLIENTE ON (CLIENTE.CODCLIENTE = E.CODCLIENTE) JOIN PRODUTO ON "
            "(PRODUTO.CODPROD = V.CODPROD) WHERE E.CODEMPRESA = ? AND E.DT_MOVIMENTO BETWEEN ? AND ? AND "
            "COALESCE(E.CANCELADO, 'N') <> 'S' AND COALESCE(V.CANCELADO, 'N') <> 'S' AND V.QTDEVALEBRINDE > 0 ORDER BY "
            "E.DT_MOVIMENTO, CLIENTE.NOME, E.PDV, E.CUPOM, V.ITEM")));
}
void BM_Servicos(benchmark::State& estado) { Imprime<TFRelListaServicos>(estado); }
// Baseline for the services listing: only products with TIPOPROD 'S', ordered by customer, date,
// PDV, coupon and item.
void BM_ServicosBase(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(QStringLiteral(
            "SELECT V.CODCLIENTE, CLIENTE.NOME, E.DT_MOVIMENTO, E.PLACA, E.KM, V.CODPROD, PRODUTO.DESCRICAO, V.VLRUNIT, "
            "CLIENTE.CELULAR, CLIENTE.FONE, V.QUANTIDADE FROM ENCERRA E JOIN VENDPDV V ON (V.CODEMPRESA = E.CODEMPRESA "
            "AND V.PDV = E.PDV AND V.CUPOM = E.CUPOM AND COALESCE(V.CANCELADO, 'N') <> 'S') JOIN CLIENTE ON "
            "(CLIENTE.CODCLIENTE = V.CODCLIENTE) JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) WHERE E.CODEMPRESA = ? AND "
            "E.DT_MOVIMENTO BETWEEN ? AND ? AND PRODUTO.TIPOPROD = 'S' AND COALESCE(E.CANCELADO, 'N') <> 'S' ORDER BY "
            "V.CODCLIENTE, E.DT_MOVIMENTO, E.PDV, E.CUPOM, V.ITEM")));
}

// Fills the consultation form's branch and dates and calls BtConsultarClick directly. The grid
// must end with one row more than the kPedidos fuel items.
void BM_VendaPreco(benchmark::State& estado)
{
    for (auto _ : estado) {
        TFConsVendaPreco f;
        f.CodEmpresa->setText(QStringLiteral("01"));
        f.DataIni->SetData(kInicio);
        f.DataFim->SetData(kFim);
        f.BtConsultarClick();
        // A wrong row count marks the benchmark as failed but does not stop the loop.
        if (f.GridPesquisa->rowCount() != kPedidos + 1)
            estado.SkipWithError("a consulta não trouxe as linhas esperadas");
    }
}

void BM_VendaPrecoBase(benchmark::State& estado)
{
    for (auto _ : estado) {
        QSqlQuery q(g_conexao->Db());
        // The fourth bind, group 001 in the EXISTS, limits the rows to fuel items, so exactly
        // kPedidos rows are expected.
        q.prepare(QStringLiteral(
            "SELECT PEDIDOI.CODPROD || ' - ' || PRODUTO.DESCRICAO AS DESCRICAO, PEDIDOI.QUANTIDADE, PEDIDOI.PRECOUNIT, "
            "PEDIDOI.TOTALITEM AS VALOR_TOTAL FROM PEDIDOI INNER JOIN PRODUTO ON PRODUTO.CODPROD = PEDIDOI.CODPROD INNER "
            "JOIN PEDIDOC ON PEDIDOC.CODEMPRESA = PEDIDOI.CODEMPRESA AND PEDIDOC.CODPEDIDO = PEDIDOI.CODPEDIDO AND "
            "PEDIDOC.TIPOPEDIDO = PEDIDOI.TIPOPEDIDO AND PEDIDOC.CODCLIENTE = PEDIDOI.CODCLIENTE INNER JOIN CDOPERC ON "
            "CDOPERC.CODOPER = PEDIDOC.CODOPER WHERE PEDIDOI.CODEMPRESA = ? AND PEDIDOC.DATAPEDIDO BETWEEN ? AND ? AND "
            "CDOPERC.MAPAVENDA = 'S' AND EXISTS (SELECT CODPROD FROM PRODUTO WHERE CODPROD = PEDIDOI.CODPROD AND CODGRUPO = "
            "?) ORDER BY PEDIDOI.CODPROD"));
        q.addBindValue(QStringLiteral("01"));
        q.addBindValue(QDateTime(kInicio, QTime(0, 0)));
        q.addBindValue(QDateTime(kFim, QTime(23, 59, 59)));
        q.addBindValue(QStringLiteral("001"));
        if (!q.exec())
            PLancaErroBanco(q.lastError());
        int n = 0;
        double total = 0;
        while (q.next()) {
            // Column 3 is VALOR_TOTAL. The sum is passed to DoNotOptimize so every row is fetched.
            total += q.value(3).toDouble();
            ++n;
        }
        benchmark::DoNotOptimize(total);
        if (n != kPedidos)
            estado.SkipWithError("a busca não trouxe as linhas esperadas");
    }
}

// Builds the ECF management report for kDia on machine 0001 with fuel totals. The result of
// FMontaLinhas is kept from being optimised away.
void BM_Gerencial(benchmark::State& estado)
{
    for (auto _ : estado) {
        TFRelGerencial f;
        f.Maquina->setText(QStringLiteral("0001"));
        f.DataRel->SetData(kDia);
        f.CkTotComb->setChecked(true);
        benchmark::DoNotOptimize(f.FMontaLinhas());
    }
}

void Registra(const char* nome, auto funcao)
{
    // Every benchmark runs one iteration per repetition, with three repetitions (one in the smoke
    // run), in wall-clock milliseconds.
    benchmark::RegisterBenchmark(nome, funcao)->Iterations(1)->Repetitions(Fumaca() ? 1 : 3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so the forms can be created with no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Hands g_conexao to TFrmBasico before any form is built.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    // A second connection, RoDuduriv, on the same bench.fdb with user SYSDBA and an empty
    // password. It is opened only after the filling.
    auto roDuduriv = std::make_unique<TSQLConnection>(QStringLiteral("RoDuduriv"));
    roDuduriv->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    // Session values are set before any form exists. GrupoCombustivel is 001, the fuel group
    // Preenche creates, and DataMovimento is kFim as text.
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    LoginContext().TipoArredondamento = 2;
    LoginContext().NomeFilial = QStringLiteral("POSTO BENCH");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QStringLiteral("31/03/2026");
    FormRegistry formularios;
    registerPrintingForms(formularios);
    registerFuelReportsForms(formularios); // the text output of the station reports
    try {
        // Branch 01 is inserted only when the template does not already have it.
        if (ContaLinhas(QStringLiteral("FILIAIS where CODEMPRESA = '01'")) == 0)
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO BENCH')"));
        std::fprintf(stderr, "preenchendo a base...\n");
        Preenche();
        // The two menu options whose listings are printed to the file.
        for (const char* r : {"FRelCont", "FRelList"})
            ListagemEmArquivo(QString::fromLatin1(r));
        roDuduriv->Open();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    Registra("VendaPreco/Consulta", BM_VendaPreco);
    Registra("VendaPreco/Base", BM_VendaPrecoBase);
    Registra("Gerencial/DiaMovimentado", BM_Gerencial);
    Registra("Brindes/Listagem", BM_Brindes);
    Registra("Brindes/Base", BM_BrindesBase);
    Registra("Servicos/Listagem", BM_Servicos);
    Registra("Servicos/Base", BM_ServicosBase);
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    // An Exception escaping a benchmark ends main with 1 before any goal is printed.
    try {
        benchmark::RunSpecifiedBenchmarks(&registro);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    auto t = [&](const char* n) { return registro.Tempo(n); };
    std::printf("\nMetas:\n");
    std::printf("  Vendas por preço praticado %.0f ms (<= 10000), %.2fx a busca (<= 2)\n", t("VendaPreco/Consulta"),
                t("VendaPreco/Base") > 0 ? t("VendaPreco/Consulta") / t("VendaPreco/Base") : 0.0);
    std::printf("  Relatório gerencial de um dia de 3.000 itens %.0f ms (<= 1000)\n", t("Gerencial/DiaMovimentado"));
    auto razao = [&](const char* a, const char* b) { return t(b) > 0 ? t(a) / t(b) : 0.0; };
    std::printf("  Controle de brindes %.0f ms (<= 5000), %.2fx a busca (<= 2)\n", t("Brindes/Listagem"),
                razao("Brindes/Listagem", "Brindes/Base"));
    std::printf("  Listagem de serviços %.0f ms (<= 5000), %.2fx a busca (<= 2)\n", t("Servicos/Listagem"),
                razao("Servicos/Listagem", "Servicos/Base"));
    // After Shutdown, roDuduriv is released before g_conexao, while the QApplication still exists.
    benchmark::Shutdown();
    roDuduriv.reset();
    g_conexao.reset();
    return 0;
}
