// The purchase entry's serial, lot, sale-return and consignment checks on a
// loaded database: 200,000 CONTSER rows (4,000 invoices of 50 serials, one in
// five with a later sale), 100,000 LOTES rows (10,000 invoices of 10 lots,
// one in ten with written-off quantity), 50,000 sale invoices with 400,000
// NFSAIDI rows, 150,000 DOCUREC, 500,000 PEDIDOC (one in fifty naming an
// entry as returned) and 30,000 consignments with their movements (a
// hundredth of each in the smoke run). Goal: each check answers within 50 ms.
// Filling is not timed.
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/db/Transacao.h"
#include "purchases/entry/ConsignacaoEntProd.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The volumes filled; the checks pick their invoices among them.
const int kSeries = Escala(200000); // 50 a purchase invoice
// With the full 200,000 serials this gives 4,000 serial invoices, Doc(0) to Doc(3999), which is
// the range every Mede-based check draws from; the 10,000 lot invoices and the return orders'
// references are mapped into or checked against this same range.
const int kNotasSeries = kSeries / 50;
const int kLotes = Escala(100000); // 10 a purchase invoice
const int kNotasSaida = Escala(50000);
constexpr int kItensNotaSaida = 8;
const int kDocumentos = Escala(150000);
const int kPedidos = Escala(500000);
const int kConsignacoes = Escala(30000);

// Invoice numbers are offset by 100000 so they keep six digits: Doc(7) is "100007".
// BM_SerieBloqueadaDoItem reverses this by subtracting 100000 from the number it receives.
QString Doc(int i) { return QString::number(100000 + i); }

void Preenche(int series, int lotes)
{
    // Sets both control columns to 'S' on every PARAFAT row before the serial and lot rows are
    // written.
    Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S', CONTROLELOTE = 'S'"));
    std::vector<int> s(series);
    for (int i = 0; i < series; ++i)
        s[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                     "NUMSERIE, MOVATUAL, ULTIMOMOV, SEQUENCIA) values ('01', ?, '000012', ?, ?, ?, ?, "
                                     "?, 1)"),
                      s, [](QSqlQuery& q, int i) {
                          // Serial i belongs to invoice i / 50. The first serial (i % 50 == 0) of
                          // every fifth invoice is the sold one: i = 250 gives invoice 5 and is
                          // sold, while i = 251 is not.
                          const int nota = i / 50;
                          const bool vendida = nota % 5 == 0 && i % 50 == 0;
                          q.addBindValue(QStringLiteral("01"));
                          q.addBindValue(Doc(nota));
                          // All 50 serials of an invoice share one product, nota % 300 + 1 padded
                          // to six digits; invoice 301 gets "000002". BM_SerieBloqueadaDoItem
                          // repeats this formula to ask for that same product.
                          q.addBindValue(QStringLiteral("%1").arg(nota % 300 + 1, 6, 10, QLatin1Char('0')));
                          // The serial number is built from the row index, so it is unique across
                          // the whole table.
                          q.addBindValue(QStringLiteral("S%1").arg(i, 8, 10, QLatin1Char('0')));
                          // MOVATUAL is 'N' only on the sold serials and 'S' on the rest.
                          q.addBindValue(vendida ? QStringLiteral("N") : QStringLiteral("S"));
                          // Binding is positional: six values for the six placeholders, with this
                          // one filling ULTIMOMOV.
                          q.addBindValue(1);
                      });
    std::vector<int> l(lotes);
    for (int i = 0; i < lotes; ++i)
        l[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, "
                                     "QUANTIDADE, QTDEBAIXADA) values ('01', '01', '000012', ?, ?, ?, 10, ?)"),
                      l, [](QSqlQuery& q, int i) {
                          // Ten lots to an invoice, each with its own product: i % 10 + 1 runs
                          // from "000001" to "000010" within the invoice.
                          const int nota = i / 10;
                          q.addBindValue(Doc(nota));
                          q.addBindValue(QStringLiteral("%1").arg(i % 10 + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("L%1").arg(i, 8, 10, QLatin1Char('0')));
                          // Only the first lot of every tenth invoice has a written-off quantity
                          // of 2. For example, i = 100 (invoice 10) gets 2, while i = 101 and i =
                          // 110 (invoice 11) get 0.
                          q.addBindValue(nota % 10 == 0 && i % 10 == 0 ? 2 : 0);
                      });
}

// Sale invoice numbers have eight digits, unlike the six-digit purchase numbers from Doc.
// Customers cycle through 2,000 codes and products through 300.
QString NumNf(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }
QString Cliente(int i) { return QStringLiteral("%1").arg(i % 2000 + 1, 6, 10, QLatin1Char('0')); }
QString Produto(int i) { return QStringLiteral("%1").arg(i % 300 + 1, 6, 10, QLatin1Char('0')); }

// Numbers the n rows 0 to n - 1 and hands each index to liga, which binds the row's values.
template <class Liga>
void Insere(const QString& sql, int n, Liga liga)
{
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    InsereEmTransacao(g_conexao->Db(), sql, v, liga);
}

// Sales, receivables, return orders and consignments.
void PreencheDevolucoes(int notas, int itensPorNota, int documentos, int pedidos, int consignacoes)
{
    // CODPEDIDO is given the invoice number, so each sale invoice's order code equals its NUMNF.
    Insere(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, TOTALNF) "
                          "values ('01', ?, '1', ?, '51', ?, 100)"),
           notas, [](QSqlQuery& q, int i) {
               q.addBindValue(NumNf(i));
               q.addBindValue(Cliente(i));
               q.addBindValue(NumNf(i));
           });
    Insere(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, CODGRADE, QUANTIDADE) values "
                          "('01', ?, '1', ?, ?, '0000', 3)"),
           notas * itensPorNota, [itensPorNota](QSqlQuery& q, int i) {
               // Item i belongs to invoice i / itensPorNota and is numbered 1 to itensPorNota. Its
               // product comes from the item index: i = 17 falls on invoice 2 as item 2 with
               // product "000018".
               q.addBindValue(NumNf(i / itensPorNota));
               q.addBindValue(i % itensPorNota + 1);
               q.addBindValue(Produto(i));
           });
    Insere(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, "
                          "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO) values ('01', 'DP', ?, ?, ?, 100, 0, 0, ?, ?)"),
           documentos, [notas](QSqlQuery& q, int i) {
               // Receivables cycle over the sale invoices, three to an invoice at full scale.
               // NUMDOCORIG joins the '51' order type to the invoice number, matching the
               // TIPOPEDIDO and CODPEDIDO written to NFSAIDC.
               const int nota = i % notas;
               q.addBindValue(QStringLiteral("D%1").arg(i, 10, 10, QLatin1Char('0')));
               q.addBindValue(Cliente(nota));
               q.addBindValue(QStringLiteral("51") + NumNf(nota));
               // VALORDEVOL is 10 on every seventh document. SITUACAO is "2" on every fifth
               // document and "1" on the rest.
               q.addBindValue(i % 7 == 0 ? 10 : 0);
               q.addBindValue(i % 5 == 0 ? QStringLiteral("2") : QStringLiteral("1"));
           });
    Insere(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, "
                          "CODPEDIDODEVOLUCAO, TIPOPEDIDODEVOLUCAO) values ('01', '51', ?, ?, 'S', ?, ?)"),
           pedidos, [](QSqlQuery& q, int i) {
               q.addBindValue(QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')));
               q.addBindValue(Cliente(i));
               // Every fiftieth order names a purchase invoice from the serial range; the others
               // get empty strings. With 10,000 such orders over 4,000 invoices, each invoice is
               // named two or three times: i = 200050 gives (4001) % 4000 = 1, which is "100001".
               const bool devolve = i % 50 == 0;
               q.addBindValue(devolve ? Doc((i / 50) % kNotasSeries) : QString());
               q.addBindValue(devolve ? QStringLiteral("01") : QString());
           });
    Insere(QStringLiteral("insert into CONSIGNACAO (IDCONSIGNACAO, CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, "
                          "CODPROD, CODGRADE, QUANTIDADE, SITUACAO) values (?, '01', 'C', ?, ?, ?, '0000', 10, '0')"),
           consignacoes, [](QSqlQuery& q, int i) {
               // Consignment IDs start at 1. Seven consecutive consignments share one product
               // (Produto(i / 7)), and the customer follows i, which is the same pairing
               // BM_VerificaConsignacao looks up.
               q.addBindValue(i + 1);
               q.addBindValue(Cliente(i));
               q.addBindValue(NumNf(i));
               q.addBindValue(Produto(i / 7));
           });
    Insere(QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DATAMOVIMENTO, DOCUMENTO, "
                          "TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (?, ?, ?, '2025-02-01', ?, 'C', ?, ?)"),
           consignacoes * 2, [](QSqlQuery& q, int i) {
               // Each consignment gets two movements. The even row has type "05" and quantity 10,
               // the odd row has type "02" and quantity 3, and both carry the consignment's
               // document and customer.
               const int c = i / 2;
               q.addBindValue(i + 1);
               q.addBindValue(c + 1);
               q.addBindValue(i % 2 == 0 ? QStringLiteral("05") : QStringLiteral("02"));
               q.addBindValue(NumNf(c));
               q.addBindValue(Cliente(c));
               q.addBindValue(i % 2 == 0 ? 10 : 3);
           });
    // A single supplier row, '000012', which is the agent and supplier code written into CONTSER
    // and LOTES, linked to customer '000013'.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CODCLIENTE) values ('000012', 'CLIENTE FORNECEDOR', "
                           "'000013')"));
}

// One check timed per iteration, over invoices spread through the tables.
template <class Checagem>
void Mede(benchmark::State& state, Checagem checagem)
{
    // Stepping by 37 modulo kNotasSeries spreads successive calls across the invoices instead of
    // hitting neighbours: 100000, 100037, 100074, and so on, wrapping at the end.
    int n = 0;
    for (auto _ : state) {
        // Each iteration opens its own transaction and cancels it, so nothing a check writes
        // carries over to the next call. Opening and cancelling the transaction fall inside the
        // timed loop.
        TTransacao leitura(g_conexao.get());
        benchmark::DoNotOptimize(checagem(Doc((n++ * 37) % kNotasSeries)));
        leitura.Cancela();
    }
}

void BM_SeriesMovimentadas(benchmark::State& state)
{
    TSeriesEntProd s(g_conexao.get());
    Mede(state, [&](const QString& nf) {
        return s.FVerificaSeriesMovimentadas(QStringLiteral("E"), QStringLiteral("01"), QStringLiteral("12"), nf,
                                             QString());
    });
}

void BM_SerieBloqueadaDoItem(benchmark::State& state)
{
    TSeriesEntProd s(g_conexao.get());
    Mede(state, [&](const QString& nf) {
        // Recomputes the product that Preenche gave this invoice's serials: "100301" gives 301 %
        // 300 + 1 = 2, which is "000002". The size of the returned collection is what is kept.
        return s.FSerieBloqueada(QStringLiteral("01"), nf, QStringLiteral("12"),
                                 QStringLiteral("%1").arg((nf.toInt() - 100000) % 300 + 1, 6, 10, QLatin1Char('0')))
            .size();
    });
}

void BM_LoteBaixado(benchmark::State& state)
{
    TLotesEntProd l(g_conexao.get());
    Mede(state, [&](const QString& nf) {
        return l.FExisteLoteBaixado(QStringLiteral("01"), QStringLiteral("12"), QString(), nf);
    });
}

void BM_ProdutosComLoteBaixado(benchmark::State& state)
{
    TLotesEntProd l(g_conexao.get());
    Mede(state, [&](const QString& nf) { return l.FMensagemLotesBaixados(QStringLiteral("01"), QStringLiteral("12"), nf); });
}

void BM_QtdeItemDevolucao(benchmark::State& state)
{
    TDevolucaoEntProd d(g_conexao.get());
    int n = 0;
    for (auto _ : state) {
        TTransacao leitura(g_conexao.get());
        // Walks the sale invoices by the same stride of 37. Produto(nota * kItensNotaSaida) is the
        // product of item 1 of that invoice: invoice 5 gives Produto(40), which is "000041".
        const int nota = (n++ * 37) % kNotasSaida;
        benchmark::DoNotOptimize(
            d.FQtdeItemDevolucao(QStringLiteral("01"), NumNf(nota), Produto(nota * kItensNotaSaida), QStringLiteral("9999"),
                                 QStringLiteral("000012")));
        leitura.Cancela();
    }
}

void BM_NotaDevolvida(benchmark::State& state)
{
    TDevolucaoEntProd d(g_conexao.get());
    Mede(state, [&](const QString& nf) { return d.FNotaDevolvida(QStringLiteral("01"), nf, QStringLiteral("000012")); });
}

void BM_ExisteDevolucaoNota(benchmark::State& state)
{
    TDevolucaoEntProd d(g_conexao.get());
    Mede(state, [&](const QString& nf) { return d.FExisteDevolucaoNota(QStringLiteral("01"), nf, QStringLiteral("01")); });
}

void BM_OrigemDevolucaoLiquidada(benchmark::State& state)
{
    TDevolucaoEntProd d(g_conexao.get());
    int n = 0;
    for (auto _ : state) {
        TTransacao leitura(g_conexao.get());
        // Building the origin key and testing it are timed together, so the time includes both
        // calls.
        benchmark::DoNotOptimize(d.FOrigemDevolucaoLiquidada(
            QStringLiteral("01"), d.FChaveDocOrigem(QStringLiteral("01"), NumNf((n++ * 37) % kNotasSaida))));
        leitura.Cancela();
    }
}

void BM_VerificaConsignacao(benchmark::State& state)
{
    TConsignacaoEntProd c(g_conexao.get());
    int n = 0;
    for (auto _ : state) {
        TTransacao leitura(g_conexao.get());
        // The customer and product are derived from i exactly as the i-th CONSIGNACAO row was
        // filled. For example, i = 10 gives customer "000011" and Produto(1), which is "000002".
        const int i = (n++ * 37) % kConsignacoes;
        TConsignacaoEntProd::TDocumento doc;
        doc.CodEmpresa = QStringLiteral("01");
        doc.CodFornec = QStringLiteral("000012");
        doc.CodCliente = Cliente(i);
        // The balance starts at zero on every call and is passed as the last argument.
        double saldo = 0;
        benchmark::DoNotOptimize(c.FVerificaConsignacao(TConsignacaoEntProd::TTipo::Devolucao, doc, QString(),
                                                        Produto(i / 7), QStringLiteral("0000"), saldo));
        leitura.Cancela();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!AbreBanco())
        return 1;
    // The company is set to "01", the same CODEMPRESA used in every filled row, before filling
    // begins.
    LoginContext().CodEmpresa = QStringLiteral("01");
    // A fill error of type Exception is printed and ends the run with 1 before any benchmark is
    // registered.
    try {
        Preenche(kSeries, kLotes);
        PreencheDevolucoes(kNotasSaida, kItensNotaSaida, kDocumentos, kPedidos, kConsignacoes);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Each check runs a fixed 50 iterations, measured in wall-clock time and reported in
    // milliseconds.
    for (auto [nome, f] : {std::pair{"Entrada/SeriesMovimentadas", &BM_SeriesMovimentadas},
                           std::pair{"Entrada/SeriesDoItemComBloqueio", &BM_SerieBloqueadaDoItem},
                           std::pair{"Entrada/ExisteLoteBaixado", &BM_LoteBaixado},
                           std::pair{"Entrada/ProdutosComLoteBaixado", &BM_ProdutosComLoteBaixado},
                           std::pair{"Entrada/QtdeItemDevolucao", &BM_QtdeItemDevolucao},
                           std::pair{"Entrada/NotaDevolvida", &BM_NotaDevolvida},
                           std::pair{"Entrada/ExisteDevolucaoNota", &BM_ExisteDevolucaoNota},
                           std::pair{"Entrada/OrigemDevolucaoLiquidada", &BM_OrigemDevolucaoLiquidada},
                           std::pair{"Entrada/VerificaConsignacao", &BM_VerificaConsignacao}})
        benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The global connection is released before the folder once the runs are over.
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
