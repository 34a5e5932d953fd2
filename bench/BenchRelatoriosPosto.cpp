// The station's sales and stock reports over a year of one branch, each
// printed to a file through its screen (private copy of the template
// database, embedded engine; filling is not timed): about 250,000 coupon
// items, 150,000 order items, 300,000 stock-ledger rows over 1,500 products
// and 1,100 closings. Goals: sales by period synthetic 10 s and analytic
// 20 s, fiscal-printer sales with both summaries 20 s, the stock card of
// every product 30 s, profitability 5 s, the peak-hour chart 5 s; each at
// most 2x the plain fetch of the same rows with the same joins. Then the
// stock by group, analytic, of every group (15 s, 2x), the synthetic
// operations summary (20 s, 3x the ledger rows it reads), the gift control
// and the services listing (5 s, 2x each).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/GrupoRadio.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "printing/RegistroPrinting.h"
#include "reports/management/station/FRelControleBrindes.h"
#include "reports/management/station/FRelListaServicos.h"
#include "reports/management/station/FRlKardex.h"
#include "reports/management/station/FRlLucratividade.h"
#include "reports/management/station/FRlResumoOper.h"
#include "reports/management/station/FRlVendasECFPer.h"
#include "reports/management/station/FRlVendasPer.h"
#include "reports/management/station/GraficoVendas.h"
#include "reports/management/stock/FRlEstGrup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Fills a private copy of the database with a year of one branch (coupons, orders, ledger rows and
// shift closings), then times each station report in pairs: one run prints the report through its
// screen form into a file, and a baseline fetches the same rows with a plain query. Before any
// timing, `main` opens the database, fills it, points every listed report's print setup at one
// file and opens a second connection. Each benchmark runs once, in wall-clock milliseconds.
// Afterwards `main` prints each report's time against its goal and its ratio to the baseline.
constexpr int kProdutos = 1500;
constexpr int kCombustiveis = 4;
// The large counts a hundredth in the smoke run.
const int kCupons = Escala(83334); // 3 items each
constexpr int kItensCupom = 3;
const int kPedidos = Escala(30000); // 5 items each
constexpr int kItensPedido = 5;
const int kRazao = Escala(300000);
const int kFechamentos = Escala(1100);
constexpr int kProdutosFechamento = 20;
const QDate kInicio(2025, 4, 1);
const QDate kFim(2026, 3, 31);

// Codes are 1-based and zero-padded, so p = 0 gives "000001" and p = 1499 gives "001500"; `Pedido`
// pads to eight digits exactly as the orders are keyed, which the sale rows of the ledger rely on
// to name real orders.
QString Produto(int p) { return QStringLiteral("%1").arg(p + 1, 6, 10, QLatin1Char('0')); }
QString Turno(int s) { return QStringLiteral("0%1").arg(s + 1); }
QString Pedido(int o) { return QStringLiteral("%1").arg(o + 1, 8, 10, QLatin1Char('0')); }
// One product in ten outside the fuels is a service.
bool Servico(int p) { return p >= kCombustiveis && p % 10 == 0; }

// Builds 0 … n-1, the row indices handed to `InsereEmTransacao` for each table.
std::vector<int> Sequencia(int n)
{
    std::vector<int> v(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = i;
    return v;
}

void Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    // 2025-04-01 to 2026-03-31 is 364 days apart, so dias is 365; dates taken as `i % dias` days
    // after kInicio always fall inside the report range.
    const int dias = int(kInicio.daysTo(kFim)) + 1;
    // Shift codes "01" to "03", the same ones `Turno` produces for coupons, orders and closings.
    for (int s = 0; s < 3; ++s)
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('0%1', 'TURNO %1')").arg(s + 1));
    // Group "001" is the fuel group; `main` sets it as the login's fuel group and the peak-hour
    // baseline filters on it.
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LOJA')"));
    // The walk-in client that every coupon, order and sale movement refers to.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('99999999', 'CLIENTE AVULSO')"));
    // Attendants "0001" to "0006", which coupons cycle through as `i % 6 + 1`.
    for (int f = 0; f < 6; ++f)
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('000%1', 'FRENTISTA %1')").arg(f + 1));
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA, GRADE, TIPOPROD) "
                                     "values (?, ?, ?, 'UN', 0, ?)"),
                      Sequencia(kProdutos), [](QSqlQuery& q, int p) {
                          q.addBindValue(Produto(p));
                          q.addBindValue(QStringLiteral("PRODUTO %1").arg(p + 1, 4, 10, QLatin1Char('0')));
                          q.addBindValue(p < kCombustiveis ? QStringLiteral("001") : QStringLiteral("002"));
                          q.addBindValue(Servico(p) ? QStringLiteral("S") : QStringLiteral("P"));
                      });
    // Coupons: fuels mostly, through the day; each fuel item hands out a gift
    // voucher.
    InsereEmTransacao(db,
                      QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODVENDEDOR, CODTURNO, "
                                     "CODCLIENTE, CANCELADO) values ('01', ?, ?, ?, ?, ?, '99999999', 'N')"),
                      Sequencia(kCupons), [&](QSqlQuery& q, int i) {
                          // The point of sale only changes every 999,999 coupons, so the coupon
                          // number always fits its six digits; i = 0 gives point of sale "0001"
                          // and coupon "000001".
                          q.addBindValue(QStringLiteral("%1").arg(i / 999999 + 1, 4, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("%1").arg(i % 999999 + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(kInicio.addDays(i % dias));
                          q.addBindValue(QStringLiteral("000%1").arg(i % 6 + 1));
                          q.addBindValue(Turno(i % 3));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, HORAMOV, "
                                     "QUANTIDADE, VLRUNIT, VLRDESC, LITRAGEMBOMBA, CANCELADO, CODCLIENTE, QTDEVALEBRINDE) "
                                     "values ('01', ?, ?, ?, ?, '0000', ?, ?, 5.89, 0, ?, 'N', '99999999', ?)"),
                      Sequencia(kCupons * kItensCupom), [](QSqlQuery& q, int i) {
                          // Item rows are derived from the same coupon index c as the coupon
                          // itself, so items 0 to 2 of coupon c always join back to it.
                          const int c = i / kItensCupom;
                          // Item 0 of each coupon is fuel c mod 4; items 1 and 2 are shop products
                          // 4 to 203. For c = 10, i = 31: (70 + 31) mod 200 = 101, so product
                          // index 105, code "000106".
                          const int p = i % kItensCupom == 0 ? c % kCombustiveis : kCombustiveis + (c * 7 + i) % 200;
                          q.addBindValue(QStringLiteral("%1").arg(c / 999999 + 1, 4, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("%1").arg(c % 999999 + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("%1").arg(i % kItensCupom + 1, 3, 10, QLatin1Char('0')));
                          q.addBindValue(Produto(p));
                          // Times spread over the day in 37-second steps: c = 1000 gives 37,000 s,
                          // 10:16:40.
                          q.addBindValue(QTime(0, 0).addSecs((c * 37) % 86400).toString(QStringLiteral("hh:mm:ss")));
                          // Quantity and pump litres are both 10 to 39, at a fixed unit price of
                          // 5.89 and no discount.
                          q.addBindValue(10.0 + c % 30);
                          q.addBindValue(10.0 + c % 30);
                          // Only the fuel item carries a gift voucher, so the gift report selects
                          // one item per coupon.
                          q.addBindValue(i % kItensCupom == 0 ? 1 : 0);
                      });
    // The single sale operation every order uses.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, MAPAVENDA) values ('500', 'VENDA', 'S')"));
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, "
                                     "CODOPER, FATURADO, TURNO) values ('01', '55', ?, '99999999', ?, '500', 'S', ?)"),
                      Sequencia(kPedidos), [&](QSqlQuery& q, int i) {
                          // Every order is type "55" and billed ('S'), so none is dropped by the
                          // sales report's `<> 'X'` filter.
                          q.addBindValue(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
                          q.addBindValue(kInicio.addDays(i % dias));
                          q.addBindValue(Turno(i % 3));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                     "CODGRADE, SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR, TOTALRATEADO) values ('01', "
                                     "'55', ?, ?, '99999999', ?, '0000', 1, 2, ?, 0, ?)"),
                      Sequencia(kPedidos * kItensPedido), [](QSqlQuery& q, int i) {
                          // Five consecutive rows per order, items 1 to 5, products cycling over
                          // all 1,500; quantity 2 at prices 3 to 7, with the apportioned total
                          // twice the price.
                          q.addBindValue(QStringLiteral("%1").arg(i / kItensPedido + 1, 8, 10, QLatin1Char('0')));
                          q.addBindValue(i % kItensPedido + 1);
                          q.addBindValue(Produto(i % kProdutos));
                          q.addBindValue(3.0 + i % 5);
                          q.addBindValue(2 * (3.0 + i % 5));
                      });
    // The ledger, written as the stock procedures leave it (stock before,
    // average prices); its triggers would only recompute the same values.
    // Each sale is one of the orders above that holds the product.
    for (const char* t : {"MVGERAL_BI0", "MVGERAL_AI0", "MVGERAL_AU0", "MVGERAL_AD0"})
        Executa(QStringLiteral("alter trigger %1 inactive").arg(QString::fromLatin1(t)));
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                     "CODGRADE, DT_MOVIMENTO, TIPOMOV, SEQUENCIA, QUANTIDADE, ESTOQANT, PRECMEDANT, "
                                     "PRECOMEDIO, PRECOCUSTO) values ('01', ?, ?, ?, ?, '0000', ?, ?, ?, 2, ?, 3, 3, 3)"),
                      Sequencia(kRazao), [&](QSqlQuery& q, int i) {
                          // Rows cycle over the products, so with 300,000 rows each product gets
                          // 200 movements, n = 0 … 199.
                          const int p = i % kProdutos;
                          const int n = i / kProdutos; // the product's n-th movement
                          // Even movements are supplier entries (type "01"), odd ones sales to the
                          // walk-in client (type "55").
                          const bool entrada = n % 2 == 0;
                          q.addBindValue(entrada ? QStringLiteral("F") : QStringLiteral("C"));
                          q.addBindValue(entrada ? QStringLiteral("000001") : QStringLiteral("99999999"));
                          // Order o's item k holds product (5o + k) mod 1,500.
                          const int pedido = p / kItensPedido + (kProdutos / kItensPedido) * ((n / 2) % 100);
                          // Entries get a unique document "D" plus the nine-digit row index.
                          q.addBindValue(entrada ? QStringLiteral("D%1").arg(i, 9, 10, QLatin1Char('0')) : Pedido(pedido));
                          q.addBindValue(Produto(p));
                          // n × 365 / 200 runs from day 0 to day 363 and never decreases with n,
                          // so each product's movements are dated in the same order as their
                          // SEQUENCIA n + 1.
                          q.addBindValue(kInicio.addDays(n * dias / (kRazao / kProdutos)));
                          q.addBindValue(entrada ? QStringLiteral("01") : QStringLiteral("55"));
                          q.addBindValue(n + 1);
                          // Stock before is 100 for entries and 102 for sales; with quantity 2
                          // each pair brings stock back to 100.
                          q.addBindValue(100.0 + (entrada ? 0 : 2));
                      });
    std::vector<int> fechamentos = Sequencia(kFechamentos * kProdutosFechamento);
    InsereEmTransacao(db,
                      QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, "
                                     "PRECOCUSTO, TOTALITEM) values ('01', ?, ?, ?, '0000', 10, 2, 30)"),
                      fechamentos, [](QSqlQuery& q, int i) {
                          // Twenty product rows per closing, three closings per day, one per
                          // shift; the products are always the first 20, fuels included, with
                          // quantity 10, cost 2 and total 30.
                          const int f = i / kProdutosFechamento;
                          q.addBindValue(kInicio.addDays(f / 3));
                          q.addBindValue(Turno(f % 3));
                          q.addBindValue(Produto(i % kProdutosFechamento));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, CODFECHAMENTO, DINHEIRO, "
                                     "CHEQUE, CHEQUEPRE, CARTAO, PRAZO, CONSUMOPROPRIO) values ('01', ?, ?, ?, 100, 20, 10, "
                                     "40, 30, 2)"),
                      Sequencia(kFechamentos), [](QSqlQuery& q, int f) {
                          // One money summary per closing, on the same day and shift as its
                          // product rows, with a fixed split over the payment kinds.
                          q.addBindValue(kInicio.addDays(f / 3));
                          q.addBindValue(Turno(f % 3));
                          // Closing codes are the 1-based index padded to ten digits.
                          q.addBindValue(QStringLiteral("%1").arg(f + 1, 10, 10, QLatin1Char('0')));
                      });
}

// The one file every report prints into; `Imprime` deletes it before each run and checks its size
// after.
QString ArquivoListagem() { return g_pasta->filePath(QStringLiteral("listagem.prn")); }
// Adds the print setup for one menu option of system 'ZUZ' under the default local configuration,
// with the listing file as its port, a 60-line form and the 9-pin Epson driver, so printing the
// report writes text into the file.
void ListagemEmArquivo(const QString& relatorio)
{
    QSqlQuery q(g_conexao->Db());
    q.prepare(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                             "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                             "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', ?, '*DEFAULT*', '0', 60, "
                             "0, 0, ?, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"));
    q.addBindValue(relatorio);
    q.addBindValue(ArquivoListagem());
    // A failing insert, a duplicate setup row for instance, goes to `PLancaErroBanco`.
    if (!q.exec())
        PLancaErroBanco(q.lastError());
}
// QFile::size gives 0 for a missing file, so a report that wrote nothing reads as empty.
qint64 TamanhoListagem() { return QFile(ArquivoListagem()).size(); }

// Prints the report the form holds over the year and reports an error when
// nothing was written.
template <class T>
void Imprime(benchmark::State& estado, const std::function<void(T*)>& prepara)
{
    TGravadorMensagens mensagens;
    // Any dialog the form opens while messages are being recorded gets its BtImprimir clicked, if
    // it has one, so the print goes on without a user.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir")))
            b->click();
    };
    for (auto _ : estado) {
        // Removing the previous listing keeps an earlier run's output from passing the emptiness
        // check.
        QFile::remove(ArquivoListagem());
        auto* f = new T;
        f->show();
        // Some forms have no starting company field, so it is filled only when present.
        if (f->CodEmpresaIni)
            f->CodEmpresaIni->setText(QStringLiteral("01"));
        f->DataIni->SetData(kInicio);
        f->DataFim->SetData(kFim);
        // Report-specific choices are applied after the dates, just before the print button is
        // clicked.
        prepara(f);
        f->BtImprimir->click();
        f->close();
        delete f;
    }
    // Checked once after the loop: the first recorded message becomes the error text; otherwise an
    // empty or missing file marks the run as failed.
    if (!mensagens.Textos().isEmpty())
        estado.SkipWithError(qPrintable(mensagens.Textos().first()));
    else if (TamanhoListagem() == 0)
        estado.SkipWithError("relatório vazio");
}

// A plain forward fetch of a statement to its last row.
qint64 Busca(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(g_conexao->Db());
    // Forward-only keeps the driver from holding fetched rows for scrolling back, so this measures
    // only the fetch itself.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        PLancaErroBanco(q.lastError());
    qint64 n = 0;
    const int colunas = q.record().count();
    while (q.next()) {
        // Each column is read and kept from being optimised away, so every value is really
        // fetched, as the printed report would do.
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_VendasPer(benchmark::State& estado, bool analitico)
{
    Imprime<TFRlVendasPer>(estado, [analitico](TFRlVendasPer* f) {
        // 'A' selects the analytic layout and 'S' the synthetic one; fuels are included in both.
        f->RgTipo->DefineValor(analitico ? QStringLiteral("A") : QStringLiteral("S"));
        f->CkComb->setChecked(true);
    });
}

void BM_VendasPerBase(benchmark::State& estado, bool analitico)
{
    // The analytic variant adds grade, order date and client columns with their joins; ORDER BY
    // positions 7, 8, 1, 6 mean date, client, product, grade, and 1, 3 mean product, unit price.
    // All 150,000 order items are in the range and billed, so every one is fetched.
    const QString sql =
        QStringLiteral("SELECT I.CODPROD, I.QUANTIDADE, I.PRECOUNIT, I.QUANTIDADE * COALESCE(I.DESCONTOVLR, 0), "
                       "PRODUTO.DESCRICAO")
        + (analitico ? QStringLiteral(", I.CODGRADE, C.DATAPEDIDO, C.CODCLIENTE, CLIENTE.NOME, GRADE.DESCRICAO") : QString())
        + QStringLiteral(" FROM PEDIDOC C JOIN PEDIDOI I ON (I.CODEMPRESA = C.CODEMPRESA AND I.TIPOPEDIDO = C.TIPOPEDIDO "
                         "AND I.CODPEDIDO = C.CODPEDIDO) JOIN PRODUTO ON (PRODUTO.CODPROD = I.CODPROD) ")
        + (analitico ? QStringLiteral("JOIN CLIENTE ON (CLIENTE.CODCLIENTE = C.CODCLIENTE) LEFT JOIN GRADE ON "
                                      "(GRADE.CODGRADE = I.CODGRADE) ")
                     : QString())
        + QStringLiteral("WHERE C.CODEMPRESA = ? AND C.DATAPEDIDO BETWEEN ? AND ? AND COALESCE(C.FATURADO, '') <> 'X' ")
        + (analitico ? QStringLiteral("ORDER BY 7, 8, 1, 6") : QStringLiteral("ORDER BY 1, 3"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {QStringLiteral("01"), kInicio, kFim}));
}

void BM_VendasECFPer(benchmark::State& estado)
{
    Imprime<TFRlVendasECFPer>(estado, [](TFRlVendasECFPer* f) {
        // Both the group summary and the product summary are requested.
        f->CkGrupos->setChecked(true);
        f->CkProdutos->setChecked(true);
    });
}

void BM_VendasECFPerBase(benchmark::State& estado)
{
    // Only coupons and items that are not cancelled are kept; every generated row has CANCELADO
    // 'N', so all 250,000 items pass.
    const QString sql = QStringLiteral(
        "SELECT V.PDV, V.CUPOM, V.CODPROD, V.CODGRADE, V.QUANTIDADE, V.VLRUNIT, V.VLRDESC, PRODUTO.DESCRICAO, "
        "PRODUTO.CODGRUPO, GRUPROD.DESCRICAO, GRADE.DESCRICAO, E.DT_MOVIMENTO FROM VENDPDV V JOIN ENCERRA E ON "
        "(E.CODEMPRESA = V.CODEMPRESA AND E.PDV = V.PDV AND E.CUPOM = V.CUPOM AND COALESCE(E.CANCELADO, 'N') <> 'S') "
        "LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) LEFT JOIN GRUPROD ON (GRUPROD.CODGRUPO = PRODUTO.CODGRUPO) "
        "LEFT JOIN GRADE ON (GRADE.CODGRADE = V.CODGRADE) WHERE COALESCE(V.CANCELADO, 'N') <> 'S' AND E.DT_MOVIMENTO "
        "BETWEEN ? AND ? ORDER BY E.DT_MOVIMENTO, V.PDV, V.CUPOM");
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {kInicio, kFim}));
}

void BM_Kardex(benchmark::State& estado)
{
    // Lists every product instead of a chosen range.
    Imprime<TFRlKardex>(estado, [](TFRlKardex* f) { f->ListaTodos->setChecked(true); });
}

// The product list and each product's movements through MVGERAL_IDX1.
void BM_KardexBase(benchmark::State& estado)
{
    for (auto _ : estado) {
        QSqlQuery lista(g_conexao->Db());
        lista.setForwardOnly(true);
        // First the distinct product and grade pairs that have movements in the year, covering the
        // whole code range "000001" to "001500".
        lista.prepare(QStringLiteral("SELECT DISTINCT MVGERAL.CODPROD, MVGERAL.CODGRADE, PRODUTO.DESCRICAO FROM MVGERAL "
                                     "JOIN PRODUTO ON PRODUTO.CODPROD = MVGERAL.CODPROD WHERE MVGERAL.CODPROD BETWEEN ? "
                                     "AND ? AND MVGERAL.DT_MOVIMENTO BETWEEN ? AND ? ORDER BY PRODUTO.DESCRICAO"));
        lista.addBindValue(Produto(0));
        lista.addBindValue(Produto(kProdutos - 1));
        lista.addBindValue(kInicio);
        lista.addBindValue(kFim);
        if (!lista.exec())
            PLancaErroBanco(lista.lastError());
        QSqlQuery mov(g_conexao->Db());
        mov.setForwardOnly(true);
        // The PLAN clause makes the engine read through MVGERAL_IDX1 in index order, which matches
        // the ORDER BY key.
        mov.prepare(QStringLiteral("SELECT * FROM MVGERAL WHERE CODEMPRESA = ? AND CODPROD = ? AND CODGRADE = ? AND "
                                   "DT_MOVIMENTO BETWEEN ? AND ? PLAN (MVGERAL ORDER MVGERAL_IDX1 INDEX (MVGERAL_IDX1)) "
                                   "ORDER BY CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA"));
        qint64 n = 0;
        // The one prepared statement is rebound with the five values for each listed product; rows
        // are only counted, not read column by column.
        while (lista.next()) {
            mov.addBindValue(QStringLiteral("01"));
            mov.addBindValue(lista.value(0));
            mov.addBindValue(lista.value(1));
            mov.addBindValue(kInicio);
            mov.addBindValue(kFim);
            if (!mov.exec())
                PLancaErroBanco(mov.lastError());
            while (mov.next())
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

void BM_Lucratividade(benchmark::State& estado)
{
    // Asks for the analytic layout of the closings.
    Imprime<TFRlLucratividade>(estado, [](TFRlLucratividade* f) { f->RgTipo->DefineValor(QStringLiteral("A")); });
}

void BM_LucratividadeBase(benchmark::State& estado)
{
    // Sums cost times quantity, quantity and item total per closing date, product and grade, the
    // same grouping the report's totals use.
    const QString sql = QStringLiteral(
        "SELECT FECHAMP.DTENCERRA, FECHAMP.CODPROD, FECHAMP.CODGRADE, PRODUTO.DESCRICAO, PRODUTO.UNIDADESAIDA, "
        "GRADE.DESCRICAO, SUM(COALESCE(FECHAMP.PRECOCUSTO, 0) * COALESCE(FECHAMP.QUANTIDADE, 0)), "
        "SUM(FECHAMP.QUANTIDADE), SUM(FECHAMP.TOTALITEM) FROM FECHAMP LEFT JOIN PRODUTO ON (FECHAMP.CODPROD = "
        "PRODUTO.CODPROD) LEFT JOIN GRADE ON (FECHAMP.CODGRADE = GRADE.CODGRADE) WHERE FECHAMP.CODEMPRESA = ? AND "
        "FECHAMP.DTENCERRA BETWEEN ? AND ? GROUP BY FECHAMP.DTENCERRA, FECHAMP.CODPROD, FECHAMP.CODGRADE, "
        "PRODUTO.DESCRICAO, PRODUTO.UNIDADESAIDA, GRADE.DESCRICAO ORDER BY FECHAMP.DTENCERRA, FECHAMP.CODPROD, "
        "FECHAMP.CODGRADE");
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {QStringLiteral("01"), kInicio, kFim}));
}

// The peak-hour chart of the year: its query, the slots and the chart.
void BM_HorarioPico(benchmark::State& estado)
{
    // The chart writes no listing, so success is judged by the rows of its result grid instead of
    // the file.
    TGravadorMensagens mensagens;
    int linhas = 0;
    for (auto _ : estado) {
        auto* f = new TFHorPico;
        f->show();
        // One-hour slots.
        f->Intervalo->setText(QStringLiteral("01:00"));
        f->DataIni->SetData(kInicio);
        f->DataFim->SetData(kFim);
        f->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        // Only the last run's row count is kept; with one iteration that is the only one.
        linhas = f->GradeResultado->rowCount();
        f->close();
        delete f;
    }
    if (!mensagens.Textos().isEmpty())
        estado.SkipWithError(qPrintable(mensagens.Textos().first()));
    else if (linhas == 0)
        estado.SkipWithError("gráfico vazio");
}

void BM_HorarioPicoBase(benchmark::State& estado)
{
    // The WHERE conditions on ENCERRA and PRODUTO drop the rows the LEFT JOINs would leave
    // unmatched; only fuel items remain, one per coupon.
    const QString sql = QStringLiteral(
        "SELECT VENDPDV.*, PRODUTO.DESCRICAO, ENCERRA.CODVENDEDOR, ENCERRA.DT_MOVIMENTO, VENDEND.NOME FROM VENDPDV LEFT "
        "JOIN PRODUTO ON PRODUTO.CODPROD = VENDPDV.CODPROD LEFT JOIN ENCERRA ON ENCERRA.PDV = VENDPDV.PDV AND "
        "ENCERRA.CUPOM = VENDPDV.CUPOM LEFT JOIN VENDEND ON VENDEND.CODVENDEDOR = ENCERRA.CODVENDEDOR WHERE "
        "ENCERRA.DT_MOVIMENTO BETWEEN ? AND ? AND PRODUTO.CODGRUPO = '001' ORDER BY VENDPDV.CODPROD, "
        "ENCERRA.DT_MOVIMENTO, VENDPDV.HORAMOV");
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {kInicio, kFim}));
}

void BM_EstoqueGrupo(benchmark::State& estado)
{
    // Analytic layout over every group.
    Imprime<TFRlEstGrup>(estado, [](TFRlEstGrup* f) { f->RgTipo->DefineValor(QStringLiteral("A")); });
}

void BM_EstoqueGrupoBase(benchmark::State& estado)
{
    // Every ledger row in the year with its group and product names, sorted by group, date,
    // product, grade and sequence.
    const QString sql = QStringLiteral(
        "SELECT GRUPROD.CODGRUPO, GRUPROD.DESCRICAO, PRODUTO.DESCRICAO, GRADE.DESCRICAO, MVGERAL.CODPROD, "
        "MVGERAL.CODGRADE, MVGERAL.TIPOMOV, MVGERAL.DT_MOVIMENTO, MVGERAL.ESTOQANT, MVGERAL.PRECOVENDA, "
        "MVGERAL.PRECOENTRADA, MVGERAL.PRECOCUSTO, MVGERAL.QUANTIDADE FROM MVGERAL INNER JOIN PRODUTO ON "
        "PRODUTO.CODPROD = MVGERAL.CODPROD LEFT JOIN GRADE ON GRADE.CODGRADE = MVGERAL.CODGRADE INNER JOIN GRUPROD ON "
        "GRUPROD.CODGRUPO = PRODUTO.CODGRUPO WHERE MVGERAL.CODEMPRESA = ? AND MVGERAL.DT_MOVIMENTO BETWEEN ? AND ? "
        "ORDER BY GRUPROD.CODGRUPO, MVGERAL.DT_MOVIMENTO, MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.SEQUENCIA");
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {QStringLiteral("01"), kInicio, kFim}));
}

void BM_ResumoOper(benchmark::State& estado)
{
    Imprime<TFRlResumoOper>(estado, [](TFRlResumoOper* f) {
        // Synthetic layout with totals per shift.
        f->RGTpRel->DefineValor(QStringLiteral("S"));
        f->CkTotTurnos->setChecked(true);
    });
}

// The ledger rows the summary reads, fuels and other groups alike.
void BM_ResumoOperBase(benchmark::State& estado)
{
    // Both kinds of movement written here, "01" and "55", are in the type list, so all 300,000
    // ledger rows are read.
    const QString sql = QStringLiteral(
        "SELECT PRODUTO.CODGRUPO, GRUPROD.DESCRICAO, PRODUTO.DESCRICAO, MVGERAL.CODPROD, MVGERAL.CODGRADE, "
        "MVGERAL.TIPOMOV, MVGERAL.DOCUMENTO, MVGERAL.PRECOENTRADA, MVGERAL.QUANTIDADE, MVGERAL.ESTOQANT FROM MVGERAL "
        "INNER JOIN PRODUTO ON PRODUTO.CODPROD = MVGERAL.CODPROD LEFT JOIN GRUPROD ON PRODUTO.CODGRUPO = "
        "GRUPROD.CODGRUPO WHERE MVGERAL.CODEMPRESA = ? AND MVGERAL.DT_MOVIMENTO BETWEEN ? AND ? AND MVGERAL.TIPOMOV "
        "IN ('01','45','51','55','56','95') ORDER BY PRODUTO.CODGRUPO, MVGERAL.CODPROD, MVGERAL.CODGRADE, "
        "MVGERAL.DT_MOVIMENTO, MVGERAL.SEQUENCIA");
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {QStringLiteral("01"), kInicio, kFim}));
}

void BM_Brindes(benchmark::State& estado)
{
    // The gift report needs nothing beyond the company and dates.
    Imprime<TFRelControleBrindes>(estado, [](TFRelControleBrindes*) {});
}

void BM_BrindesBase(benchmark::State& estado)
{
    // Net unit price is (price × quantity − discount) / quantity, falling back to the plain price
    // when quantity is 0; for 5.89 × 10 with no discount it stays 5.89.
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN COALESCE(V.QUANTIDADE, 0) = 0 THEN CAST(V.VLRUNIT AS NUMERIC(9,2)) ELSE "
        "CAST((((V.VLRUNIT * V.QUANTIDADE) - COALESCE(V.VLRDESC, 0)) / V.QUANTIDADE) AS NUMERIC(9,2)) END, "
        "CLIENTE.CODCLIENTE, CLIENTE.NOME, V.CODPROD, PRODUTO.DESCRICAO, V.QUANTIDADE, V.QTDEVALEBRINDE, "
        "E.DT_MOVIMENTO FROM ENCERRA E JOIN VENDPDV V ON (V.CODEMPRESA = E.CODEMPRESA AND V.PDV = E.PDV AND V.CUPOM = "
        "E.CUPOM) JOIN CLIENTE ON (CLIENTE.CODCLIENTE = E.CODCLIENTE) JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) "
        "WHERE E.CODEMPRESA = ? AND E.DT_MOVIMENTO BETWEEN ? AND ? AND COALESCE(E.CANCELADO, 'N') <> 'S' AND "
        "COALESCE(V.CANCELADO, 'N') <> 'S' AND V.QTDEVALEBRINDE > 0 ORDER BY E.DT_MOVIMENTO, CLIENTE.NOME, E.PDV, "
        "E.CUPOM, V.ITEM");
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {QStringLiteral("01"), kInicio, kFim}));
}

void BM_Servicos(benchmark::State& estado)
{
    // The services listing also needs nothing beyond the company and dates.
    Imprime<TFRelListaServicos>(estado, [](TFRelListaServicos*) {});
}

void BM_ServicosBase(benchmark::State& estado)
{
    // Only items whose product is a service are kept: the shop products 10, 20, …, 200 that
    // coupons sell. Plate and mileage are not filled here.
    const QString sql = QStringLiteral(
        "SELECT V.CODCLIENTE, CLIENTE.NOME, E.DT_MOVIMENTO, E.PLACA, E.KM, V.CODPROD, PRODUTO.DESCRICAO, V.VLRUNIT, "
        "CLIENTE.CELULAR, CLIENTE.FONE, V.QUANTIDADE FROM ENCERRA E JOIN VENDPDV V ON (V.CODEMPRESA = E.CODEMPRESA AND "
        "V.PDV = E.PDV AND V.CUPOM = E.CUPOM AND COALESCE(V.CANCELADO, 'N') <> 'S') JOIN CLIENTE ON "
        "(CLIENTE.CODCLIENTE = V.CODCLIENTE) JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) WHERE E.CODEMPRESA = ? AND "
        "E.DT_MOVIMENTO BETWEEN ? AND ? AND PRODUTO.TIPOPROD = 'S' AND COALESCE(E.CANCELADO, 'N') <> 'S' ORDER BY "
        "V.CODCLIENTE, E.DT_MOVIMENTO, E.PDV, E.CUPOM, V.ITEM");
    for (auto _ : estado)
        benchmark::DoNotOptimize(Busca(sql, {QStringLiteral("01"), kInicio, kFim}));
}

// One iteration and one repetition per benchmark, reported in milliseconds of wall-clock time, so
// time spent waiting on the engine and on the file is counted.
void Registra(const char* nome, auto funcao)
{
    benchmark::RegisterBenchmark(nome, funcao)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the forms still show offscreen, unless a platform was already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark flags are taken out of argv before QApplication sees the arguments.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // The forms run their queries on the bench connection.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    // A second connection named "RoDuduriv" on the same database file, opened only after filling
    // and report setup succeed.
    auto roDuduriv = std::make_unique<TSQLConnection>(QStringLiteral("RoDuduriv"));
    roDuduriv->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    FormRegistry formularios;
    registerPrintingForms(formularios);
    registerFuelReportsForms(formularios);
    // The login's company "01" and fuel group "001" match the generated data.
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    LoginContext().NomeFilial = QStringLiteral("POSTO BENCH");
    LoginContext().DataMovimento = QStringLiteral("31/03/2026");
    try {
        // The branch row is added only when the template lacks it.
        if (ContaLinhas(QStringLiteral("FILIAIS where CODEMPRESA = '01'")) == 0)
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO BENCH')"));
        std::fprintf(stderr, "preenchendo a base...\n");
        Preenche();
        // Points the print setup of these menu options at the listing file before any report runs.
        for (const char* r : {"FRlVenda", "FRlKarde", "FRlLucra", "FRlEstGr", "FRlResum", "FRelCont", "FRelList"})
            ListagemEmArquivo(QString::fromLatin1(r));
        roDuduriv->Open();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Each report is registered right before its baseline, and main reads both times back by these
    // names.
    Registra("VendasPer/Sintetico", [](benchmark::State& e) { BM_VendasPer(e, false); });
    Registra("VendasPer/SinteticoBase", [](benchmark::State& e) { BM_VendasPerBase(e, false); });
    Registra("VendasPer/Analitico", [](benchmark::State& e) { BM_VendasPer(e, true); });
    Registra("VendasPer/AnaliticoBase", [](benchmark::State& e) { BM_VendasPerBase(e, true); });
    Registra("VendasECFPer/Resumos", BM_VendasECFPer);
    Registra("VendasECFPer/Base", BM_VendasECFPerBase);
    Registra("Kardex/Todos", BM_Kardex);
    Registra("Kardex/Base", BM_KardexBase);
    Registra("Lucratividade", BM_Lucratividade);
    Registra("Lucratividade/Base", BM_LucratividadeBase);
    Registra("HorarioPico", BM_HorarioPico);
    Registra("HorarioPico/Base", BM_HorarioPicoBase);
    Registra("EstoqueGrupo/Analitico", BM_EstoqueGrupo);
    Registra("EstoqueGrupo/Base", BM_EstoqueGrupoBase);
    Registra("ResumoOper/Sintetico", BM_ResumoOper);
    Registra("ResumoOper/Base", BM_ResumoOperBase);
    Registra("Brindes", BM_Brindes);
    Registra("Brindes/Base", BM_BrindesBase);
    Registra("Servicos", BM_Servicos);
    Registra("Servicos/Base", BM_ServicosBase);
    // The reporter records each benchmark's time by name for the goals below.
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    try {
        benchmark::RunSpecifiedBenchmarks(&registro);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    auto t = [&](const char* n) { return registro.Tempo(n); };
    // A baseline with no time yields ratio 0 instead of a division by zero.
    auto razao = [&](const char* a, const char* b) { return t(b) > 0 ? t(a) / t(b) : 0.0; };
    // Each line shows the report's time against its goal and its multiple of the baseline fetch.
    std::printf("\nMetas:\n");
    std::printf("  Vendas por período sintético %.0f ms (<= 10000), %.2fx a busca (<= 2)\n", t("VendasPer/Sintetico"),
                razao("VendasPer/Sintetico", "VendasPer/SinteticoBase"));
    std::printf("  Vendas por período analítico %.0f ms (<= 20000), %.2fx a busca (<= 2)\n", t("VendasPer/Analitico"),
                razao("VendasPer/Analitico", "VendasPer/AnaliticoBase"));
    std::printf("  Vendas ECF com resumos %.0f ms (<= 20000), %.2fx a busca (<= 2)\n", t("VendasECFPer/Resumos"),
                razao("VendasECFPer/Resumos", "VendasECFPer/Base"));
    std::printf("  Kardex de todos os produtos %.0f ms (<= 30000), %.2fx a busca (<= 2)\n", t("Kardex/Todos"),
                razao("Kardex/Todos", "Kardex/Base"));
    std::printf("  Lucratividade %.0f ms (<= 5000), %.2fx a busca (<= 2)\n", t("Lucratividade"),
                razao("Lucratividade", "Lucratividade/Base"));
    std::printf("  Horário de pico %.0f ms (<= 5000), %.2fx a busca (<= 2)\n", t("HorarioPico"),
                razao("HorarioPico", "HorarioPico/Base"));
    std::printf("  Estoque por grupo analítico %.0f ms (<= 15000), %.2fx a busca (<= 2)\n", t("EstoqueGrupo/Analitico"),
                razao("EstoqueGrupo/Analitico", "EstoqueGrupo/Base"));
    std::printf("  Resumo de operações sintético %.0f ms (<= 20000), %.2fx a busca do razão (<= 3)\n",
                t("ResumoOper/Sintetico"), razao("ResumoOper/Sintetico", "ResumoOper/Base"));
    std::printf("  Controle de brindes %.0f ms (<= 5000), %.2fx a busca (<= 2)\n", t("Brindes"),
                razao("Brindes", "Brindes/Base"));
    std::printf("  Listagem de serviços %.0f ms (<= 5000), %.2fx a busca (<= 2)\n", t("Servicos"),
                razao("Servicos", "Servicos/Base"));
    // The connections are released explicitly, the second one first, while the QApplication still
    // exists.
    benchmark::Shutdown();
    roDuduriv.reset();
    g_conexao.reset();
    return 0;
}
