// Invoicing a customer's closed orders on one NF ("Nf de Vários Pedidos"),
// over a year of orders and NFs: finding the orders, and invoicing 20 (and
// 40) orders of 25 items against plain statements writing the same NFSAIDC,
// NFSAIDI and NFEPEDI rows and PEDIDOC updates in one transaction, in
// alternated pairs (ParesAlternados.h: median ratio and spread, CPU and
// wall). Private
// copy of the template database; the filling and the undo between runs are
// not timed. DUDORER_BENCH_PEDIDOS sets the year's orders (default 200000).
#include "BaseBench.h"
#include "ParesAlternados.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "invoicing/orders/FaturaVariosPedidos.h"
#include "invoicing/orders/ImprimeNota.h"

#include <QFile>

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Items in each of the customer's orders: 40 orders of 25 give 1,000 PEDIDOI rows, and invoicing
// the first 20 reads 20 × 25 = 500 of them, the count Fatura20Puro checks.
constexpr int kItens = 25;
// The customer whose orders are invoiced. The filled year's customers are 100 + i % 5000 padded to
// 8 digits, from 00000100 to 00005099, so none of them matches this code.
const QString kCliente = QStringLiteral("00000012");

// qEnvironmentVariableIntValue leaves ok false when the variable is unset or not a number. A
// negative value also falls back to the default, while zero is kept and gives an empty year.
int Tamanho(const char* variavel, int padrao)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(variavel, &ok);
    // Without the variable, the default (a hundredth of it in the smoke run).
    return ok && v >= 0 ? v : Escala(padrao);
}

// One order header. The same record also fills NFSAIDC and NFEPEDI rows, where the order code
// serves as the NF number.
struct Pedido {
    QString codigo, cliente;
    QDate dia;
};
// One PEDIDOI row, where item is the 1-based position inside its order.
struct ItemPedido {
    QString pedido, produto;
    int item;
};

// Set only once the whole filling has succeeded, so BM_Localiza, BM_ImprimeNota and main can each
// call Prepara and the rows are written once. If an insert throws, the flag stays false.
bool g_pronto = false;

void Prepara()
{
    if (g_pronto)
        return;
    // The session the invoicing runs under: user ADMIN, company 01 and a fixed movement date.
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().DataMovimento = QStringLiteral("10/03/2026");
    // The NF counter starts at 00100000. Desfaz deletes the NFs above it up to 00100100 and puts
    // it back, so every invoicing run receives the same numbers, and the plain version writes
    // 00100001, the next one.
    Executa(QStringLiteral("update or insert into NUMERNF (CODEMPRESA, NUMNF) values ('01', '00100000') matching "
                           "(CODEMPRESA)"));
    // Operation 001 is the one every filled order carries.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAREC, NOP) values ('001', 'VENDA', "
                           "'9', 'S', 'N', '5102')"));
    // Operation 510 is the one the invoicing options name in Opcoes.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAREC, NOP) values ('510', 'NF', "
                           "'1', 'N', 'N', '5102')"));
    // The bench's own layout, in place of the one a new database brings.
    Executa(QStringLiteral("delete from TABULANF"));
    // Positions 1 and 2 are written with FIXO 'S'. The form rows below use 'N'.
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO, FIXO) values (1, 'Qtd. De "
                           "Itens', 30, 'S', 'S')"));
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO) values (2, 'Gera Nota Unica', 'S', "
                           "'S')"));
    // A form: number, item columns, products value and amount in words.
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, "
                           "CAMPO, FIXO, SELECIONADO_IMPRESSO) values (3, 'Numero Nota Fiscal', 'M', 'N', 0, 100, 8, 0, '', '', "
                           "'N', 'S')"));
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, "
                           "CAMPO, FIXO, SELECIONADO_IMPRESSO) values (4, 'CODPROD', 'A', 'S', 2, 2, 6, 0, 'NFSAIDI', 'CODPROD', "
                           "'N', 'S')"));
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, "
                           "CAMPO, FIXO, SELECIONADO_IMPRESSO) values (5, 'DESCRICAO', 'A', 'S', 0, 10, 40, 0, 'PRODUTO', "
                           "'DESCRICAO', 'N', 'S')"));
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, "
                           "CAMPO, FIXO, SELECIONADO_IMPRESSO) values (6, 'Valor Total', 'M', 'S', 0, 90, 12, 2, '', '', 'N', "
                           "'S')"));
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, "
                           "CAMPO, FIXO, SELECIONADO_IMPRESSO) values (7, 'Valor dos Produtos', 'M', 'N', 1, 10, 14, 2, '', '', "
                           "'N', 'S')"));
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, "
                           "CAMPO, FIXO, SELECIONADO_IMPRESSO) values (8, 'Extenso 1', 'M', 'N', 1, 5, 40, 0, '', '', 'N', 'S')"));
    // With the default of 200000 orders, the NF tenths below come to 60,000 headers and 80,000
    // links.
    const int total = Tamanho("DUDORER_BENCH_PEDIDOS", 200000);
    // The year: orders of other customers, a third of them with their NF.
    std::vector<Pedido> ano;
    // Reserving keeps the vector from reallocating while 200,000 records are appended.
    ano.reserve(total);
    const QDate inicio(2025, 3, 10);
    // Order codes start at i + 1000, that is 00001000, so they stay clear of the customer's
    // 00000001 to 00000040. The day is i * 365 / total days after the start: with 200000 orders, i
    // = 100000 falls 182 days in. std::max keeps a zero total from dividing by zero.
    for (int i = 0; i < total; ++i)
        ano.push_back({QStringLiteral("%1").arg(i + 1000, 8, 10, QLatin1Char('0')),
                       QStringLiteral("%1").arg(100 + i % 5000, 8, 10, QLatin1Char('0')),
                       inicio.addDays(i * 365 / std::max(total, 1))});
    // Every filled order is already invoiced (FATURADO 'S'), with its DATAFATURA equal to its
    // order day.
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                                     "FATURADO, DATAFATURA, TOTALPEDIDO) values ('01', '55', ?, ?, ?, '001', 'S', ?, 100)"),
                      ano, [](QSqlQuery& q, const Pedido& p) {
                          q.bindValue(0, p.codigo);
                          q.bindValue(1, p.cliente);
                          q.bindValue(2, p.dia);
                          q.bindValue(3, p.dia);
                      });
    // The first three tenths of the orders get an NFSAIDC header whose NUMNF is the order's own
    // code. With 200000 orders that is 60,000 headers, numbered up to 00060999.
    std::vector<Pedido> notas(ano.begin(), ano.begin() + std::min<size_t>(ano.size(), size_t(total) * 3 / 10));
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, "
                                     "CODCLIENTE, CANCELADO, TOTALNF) values ('01', ?, 'U', '55', ?, ?, ?, 'N', 100)"),
                      notas, [](QSqlQuery& q, const Pedido& p) {
                          q.bindValue(0, p.codigo);
                          q.bindValue(1, p.codigo);
                          q.bindValue(2, p.dia);
                          q.bindValue(3, p.cliente);
                      });
    // The first four tenths get an NFEPEDI row linking the order to the NF number equal to its
    // code. Orders from the fourth tenth therefore link to numbers that have no NFSAIDC header.
    std::vector<Pedido> links(ano.begin(), ano.begin() + std::min<size_t>(ano.size(), size_t(total) * 4 / 10));
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into NFEPEDI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNF, SERIE) values ('01', '55', "
                                     "?, ?, 'U')"),
                      links, [](QSqlQuery& q, const Pedido& p) {
                          q.bindValue(0, p.codigo);
                          q.bindValue(1, p.codigo);
                      });
    // The customer's 40 closed orders of 25 items over 120 product pairs.
    std::vector<Pedido> deles;
    std::vector<ItemPedido> itens;
    // The customer's orders are coded 00000001 to 00000040, and their days cycle over 9
    // consecutive days by i % 9.
    for (int i = 0; i < 40; ++i) {
        deles.push_back({QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), kCliente, QDate(2026, 3, 1).addDays(i % 9)});
        for (int k = 0; k < kItens; ++k)
            itens.push_back({deles.back().codigo, QStringLiteral("%1").arg(1 + (i * kItens + k) % 120, 6, 10, QLatin1Char('0')),
                             k + 1});
    }
    // Each header totals 250 with zero increase and discounts, matching 25 items of quantity 1 at
    // price 10.
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                                     "FATURADO, DATAFATURA, TOTALPEDIDO, VLRACRESCIMO, DESCONTOVLR, DESCONTOTROCA) values ('01', "
                                     "'55', ?, ?, ?, '001', 'S', ?, 250, 0, 0, 0)"),
                      deles, [](QSqlQuery& q, const Pedido& p) {
                          q.bindValue(0, p.codigo);
                          q.bindValue(1, p.cliente);
                          q.bindValue(2, p.dia);
                          q.bindValue(3, p.dia);
                      });
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                                     "QUANTIDADE, PRECOUNIT, DESCONTOVLR, ALIQIPI, ALIQICM, BASEICM) values ('01', '55', ?, ?, "
                                     "'00000012', ?, '0000', 1, 10, 0, 10, 18, 100)"),
                      itens, [](QSqlQuery& q, const ItemPedido& i) {
                          q.bindValue(0, i.pedido);
                          q.bindValue(1, i.item);
                          q.bindValue(2, i.produto);
                      });
    // Reached only after the last insert has succeeded.
    g_pronto = true;
}

// Builds the selection of the first n customer orders, coded 00000001 upward, each with value 250
// and the flag true, as the screen would pass them.
QList<TPedidoFatura> Marcados(int n)
{
    QList<TPedidoFatura> r;
    for (int i = 0; i < n; ++i)
        r.append({QStringLiteral("55"), QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), QDate(2026, 3, 1), 250, true});
    return r;
}

void Desfaz()
{
    // The NFEPEDI and NFSAIDI rows of the range are deleted before their NFSAIDC headers. The
    // range covers the numbers the counter hands out after 00100000.
    Executa(QStringLiteral("delete from NFEPEDI where NUMNF > '00100000' and NUMNF <= '00100100'"));
    Executa(QStringLiteral("delete from NFSAIDI where NUMNF > '00100000' and NUMNF <= '00100100'"));
    Executa(QStringLiteral("delete from NFSAIDC where NUMNF > '00100000' and NUMNF <= '00100100'"));
    // Putting the counter back makes the next invoicing receive 00100001 again. The orders stay
    // FATURADO 'S', as the filling already left them.
    Executa(QStringLiteral("update NUMERNF set NUMNF = '00100000'"));
}

void BM_Localiza(benchmark::State& state)
{
    try {
        Prepara();
        // Built outside the loop, so only Localiza is timed.
        TFaturaVariosPedidos f(g_conexao.get());
        for (auto _ : state) {
            // The date range spans every order. Exactly the 40 orders of kCliente must come back,
            // since no filled order belongs to that customer.
            const auto r = f.Localiza(QStringLiteral("01"), kCliente, QDate(1950, 1, 1), QDate(2999, 1, 1));
            if (r.size() != 40)
                state.SkipWithError("pedidos errados");
        }
    } catch (const Exception& e) {
        // An Exception thrown by Prepara or by Localiza marks the benchmark as skipped, with its
        // text as the reason.
        state.SkipWithError(e.what());
    }
}

// The screen's options for invoicing the customer's first `pedidos` orders.
TOpcoesFaturaVarios Opcoes(int pedidos)
{
    TOpcoesFaturaVarios o;
    o.CodEmpresa = QStringLiteral("01");
    // The operation inserted by Prepara with code 510.
    o.CodOper = QStringLiteral("510");
    o.CodCliente = kCliente;
    o.VencEspecifico = QDate(2026, 4, 10);
    o.DtEmissao = QDate(2026, 3, 10);
    o.Pedidos = Marcados(pedidos);
    return o;
}

// Invoices the first `pedidos` orders through the program, timed; undone
// untimed first.
TAmostra Fatura(int pedidos)
{
    Desfaz();
    // Collects the messages raised while invoicing. Their texts, joined by " | ", become the
    // exception's message when Fatura returns false.
    TGravadorMensagens mensagens;
    TFaturaVariosPedidos f(g_conexao.get());
    const TOpcoesFaturaVarios o = Opcoes(pedidos);
    // Fatura fills this list with the numbers of the NFs it writes.
    QStringList numeros;
    bool ok = false;
    // Only the Fatura call runs inside the measured lambda. Desfaz and the setup above stay
    // outside it.
    const TAmostra a = MedeAmostra([&] { ok = f.Fatura(o, numeros); });
    if (!ok)
        throw Exception(mensagens.Textos().join(QStringLiteral(" | ")));
    return a;
}

// Argument-less wrappers, in the shape the pair measurer calls.
TAmostra Fatura20() { return Fatura(20); }
TAmostra Fatura40() { return Fatura(40); }

// The 4 pages of the 20-order NF laid out and written to a file.
void BM_ImprimeNota(benchmark::State& state)
{
    try {
        Prepara();
        // One untimed invoicing of 20 orders writes the NF that each iteration prints. The earlier
        // Desfaz makes its number 00100001 again.
        Desfaz();
        TGravadorMensagens mensagens;
        const TOpcoesFaturaVarios o = Opcoes(20);
        QStringList numeros;
        if (!TFaturaVariosPedidos(g_conexao.get()).Fatura(o, numeros)) {
            state.SkipWithError("faturamento recusado");
            return;
        }
        // The file lives in the bench's private folder.
        const QString arquivo = g_pasta->filePath(QStringLiteral("nota.txt"));
        for (auto _ : state) {
            const QStringList linhas =
                TImprimeNotaVarios(g_conexao.get()).Linhas(QStringLiteral("01"), numeros, QStringLiteral("U"), QString(), false);
            QFile f(arquivo);
            // Truncate makes each iteration write the file from empty.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                state.SkipWithError("arquivo");
            // The lines are joined with CRLF and written as Latin-1 bytes.
            f.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
        }
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
    }
}

// The same rows by plain statements: one NF of 120 items over 4 pages. It
// reads what the program reads of each order (its header's total and the
// item columns the NF takes), writes the program's columns, and checks
// every statement as the program does.
TAmostra Fatura20Puro()
{
    Desfaz();
    QSqlDatabase db = g_conexao->Db();
    return MedeAmostra([&] {
        // All the reads and writes below share one transaction, as the program's do.
        if (!db.transaction())
            PLancaErroBanco(db.lastError());
        // On failure, the query's error is read first, then the transaction is rolled back and the
        // error is raised.
        auto confere = [&](QSqlQuery& q, bool ok) {
            if (!ok) {
                const QSqlError erro = q.lastError();
                db.rollback();
                PLancaErroBanco(erro);
            }
        };
        QSqlQuery q(db), cab(db), itens(db);
        // Moves the counter to the single number this NF takes.
        confere(q, q.exec(QStringLiteral("update NUMERNF set NUMNF = '00100001' where CODEMPRESA = '01'")));
        confere(cab, cab.prepare(QStringLiteral("select TOTALPEDIDO, DESCONTOTROCA from PEDIDOC where CODEMPRESA = '01' and "
                                                "TIPOPEDIDO = '55' and CODPEDIDO = ?")));
        confere(itens, itens.prepare(QStringLiteral("select CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, DESCONTOVLR, ALIQIPI, "
                                                    "ALIQICM, BASEICM, ALIQISS, CODTRIBUT from PEDIDOI where CODEMPRESA = '01' "
                                                    "and TIPOPEDIDO = '55' and CODPEDIDO = ? order by ITEM")));
        double soma = 0;
        int lidos = 0;
        for (int i = 0; i < 20; ++i) {
            const QString c = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            cab.bindValue(0, c);
            confere(cab, cab.exec());
            if (!cab.next())
                throw Exception(QStringLiteral("pedido %1 sem cabeçalho").arg(c));
            // Each order adds TOTALPEDIDO minus DESCONTOTROCA, which is 250 minus 0. For 20 orders
            // the sum is 5000, which becomes TOTALNF.
            soma += cab.value(0).toDouble() - cab.value(1).toDouble();
            itens.bindValue(0, c);
            confere(itens, itens.exec());
            while (itens.next()) {
                // Each of the 10 columns is read into DoNotOptimize, so the fetch and conversion
                // of every item row stays in the timing.
                for (int k = 0; k < 10; ++k)
                    benchmark::DoNotOptimize(itens.value(k));
                ++lidos;
            }
        }
        // 20 orders of 25 items must yield 500 rows.
        if (lidos != 20 * kItens)
            throw Exception(QStringLiteral("a base leu %1 itens").arg(lidos));
        QSqlQuery item(db);
        confere(item, item.prepare(QStringLiteral(
                          "insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, CODGRADE, PRECOUNIT, QUANTIDADE, "
                          "CODTRIBUT, DESCONTOVLR, ALIQIPI, ALIQICM, BASEICM, ALIQISS, CFOP, PAGINA) values ('01', '00100001', "
                          "'U', ?, ?, '0000', 10, ?, '', 0, 10, 18, 100, 0, '5102', ?)")));
        // The 500 items read cover products 1 to 120, since (i * 25 + k) % 120 runs through 0 to
        // 499. That gives one NF item per product, with quantity 500/120, so the quantities sum to
        // 500 and at price 10 give the base of 5000. Against that base, the header's TOTALICM of
        // 900 is 18% and its TOTALIPI of 500 is 10%.
        for (int k = 0; k < 120; ++k) {
            item.bindValue(0, k + 1);
            item.bindValue(1, QStringLiteral("%1").arg(k + 1, 6, 10, QLatin1Char('0')));
            item.bindValue(2, 500.0 / 120);
            // Thirty items per page: items 1 to 30 go on page 1, and items 91 to 120 on page 4.
            item.bindValue(3, k / 30 + 1);
            confere(item, item.exec());
        }
        confere(q, q.prepare(QStringLiteral(
                       "insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, CODCLIENTE, CODOPER, "
                       "FRETE, SEGURO, CODTRANSPT, CANCELADO, CODPRAZO, TOTALICM, BASEICM, TOTALIPI, TOTALISS, BASEISS, "
                       "ALIQUOTASISS, QTDVOLUMES, PESOBRUTO, PESOLIQ, BASESUBSTRIB, TOTALICMSSUBSTRIB, NOP, DESCONTOVLR, "
                       "DESCONTOPERC, TOTALNF, OBSERVACAO, DADOSADIC) values ('01', '00100001', 'U', '', '', '2026-03-10', "
                       "'00000012', '510', 0, 0, null, 'N', null, 900, 5000, 500, 0, 0, null, 0, 0, 0, 0, 0, '5102', 0, 0, ?, "
                       "null, null)")));
        // soma, 5000 here, is the NF total.
        q.bindValue(0, soma);
        confere(q, q.exec());
        QSqlQuery link(db);
        confere(link, link.prepare(QStringLiteral("insert into NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODPEDIDO, TIPOPEDIDO, "
                                                  "CODEMPRESAPEDIDO) values ('01', '00100001', 'U', ?, '55', '01')")));
        QSqlQuery ped(db);
        confere(ped, ped.prepare(QStringLiteral("update PEDIDOC set FATURADO = 'S' where CODEMPRESA = '01' and "
                                                "TIPOPEDIDO = '55' and CODPEDIDO = ?")));
        for (int i = 0; i < 20; ++i) {
            const QString c = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            link.bindValue(0, c);
            confere(link, link.exec());
            ped.bindValue(0, c);
            confere(ped, ped.exec());
            // The order must exist for its update to touch exactly one row.
            if (ped.numRowsAffected() != 1)
                throw Exception(QStringLiteral("pedido %1 não marcado").arg(c));
        }
        // The commit is inside the measured lambda, so its flush is timed.
        if (!db.commit())
            PLancaErroBanco(db.lastError());
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Initialize takes the benchmark flags out of argc and argv before Qt sees them.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Five iterations per repetition, with 3 repetitions (1 in the smoke run). Only the aggregates
    // are shown, in milliseconds of wall time.
    for (auto [nome, f] : {std::pair{"BM_Localiza", &BM_Localiza}, std::pair{"BM_ImprimeNota", &BM_ImprimeNota}})
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(5)
            ->Repetitions(Fumaca() ? 1 : 3)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    // The reporter keeps each benchmark's time, which Tempo reads back by name for the goal lines.
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    // Printed against the goals of 500 ms for printing the NF and 300 ms for finding the orders.
    std::printf("ImprimeNota das 4 páginas em arquivo: %.1f ms (meta 500 ms)\n", registro.Tempo("BM_ImprimeNota"));
    std::printf("Localiza: %.1f ms (meta 300 ms)\n", registro.Tempo("BM_Localiza"));
    try {
        // Fills the database here when the benchmark flags ran neither registered benchmark.
        // Otherwise g_pronto makes this a no-op.
        Prepara();
        // Short runs: more pairs for a steady median. Each side's first run
        // warms the caches and is not counted.
        Fatura20();
        Fatura20Puro();
        const TResumoPares r = ImprimePares("Fatura de 20 pedidos / SQL puro", MedePares(ParesPadrao(15), Fatura20, Fatura20Puro), 3);
        // r.parede.programa is the program side's median wall time, judged against the 1000 ms
        // goal.
        std::printf("  Fatura de 20 pedidos: %.0f ms (meta 1000 ms: %s)\n", r.parede.programa, Meta(r.parede.programa <= 1000));
        // The 40-order invoicing is paired against the 20-order one. Each run undoes the previous
        // NF before it starts.
        ImprimePares("Fatura de 40 pedidos / de 20", MedePares(ParesPadrao(15), Fatura40, Fatura20), 2.2);
    } catch (const Exception& e) {
        std::printf("FALHA: %s\n", e.what());
        // The connection is released before the folder that holds the database copy.
        g_conexao.reset();
        g_pasta.reset();
        return 1;
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
