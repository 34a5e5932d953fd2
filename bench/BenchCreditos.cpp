// Customer credits and their neighbours over a year of data: the credit
// listing, analytic with items (2,000 customers, 40,000 CREDITOS rows, one
// previous-balance query per customer break; goal under 10 s) and synthetic
// (goal under 3 s), written to a counting writer; the agreement report's
// statement over 100,000 ENCEFAT rows (goal under 2 s); the local open-cheque
// read over 50,000 PRETERC rows (goal under 0.5 s). Filling is not timed.
// QT_QPA_PLATFORM=offscreen (set when missing).
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "finance/ListaCred.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// A listing writer that keeps only a row count: the header and finish calls do nothing, and Coluna
// adds one only for a column that ends a line.
class TEscritorContador : public TEscritorLista
{
public:
    void Inicia(const QString&, const QStringList&, int) override {}
    void Coluna(const QString&, int, bool fimLinha) override { linhas += fimLinha ? 1 : 0; }
    void Finaliza() override {}
    qint64 linhas = 0;
};

// Zero-pads n to the given width: Codigo(7, 8) is "00000007".
QString Codigo(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

bool Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    // 2,000 customers (a hundredth in the smoke run), 20 credit rows and 5
    // orders each.
    const int nc = Escala(2000);
    std::vector<int> clientes(size_t(nc), 0);
    for (int i = 0; i < nc; ++i)
        clientes[i] = i + 1;
    InsereEmTransacao(db, QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values (?, ?)"), clientes,
                      [](QSqlQuery& q, int c) {
                          q.addBindValue(Codigo(c, 8));
                          q.addBindValue(QStringLiteral("CLIENTE %1").arg(c));
                      });
    // 20 rows a customer: a credit, its write-offs and orders with items.
    std::vector<int> linhas(size_t(nc) * 20);
    for (int i = 0; i < nc * 20; ++i)
        linhas[i] = i;
    const QDate inicio(2025, 1, 1);
    InsereEmTransacao(db,
                      QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                                     "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) "
                                     "values ('01', '55', ?, ?, ?, ?, ?, ?, ?, ?)"),
                      linhas, [&](QSqlQuery& q, int i) {
                          // Rows are interleaved: the first nc rows are order 0 of every customer.
                          // Orders 0, 4, 8, 12 and 16 are credits, which gives five credits and
                          // fifteen write-offs per customer.
                          const int cliente = i % nc + 1;
                          const int ordem = i / nc;          // 0..19 per customer
                          const bool credito = ordem % 4 == 0; // a credit, then three write-offs
                          // The three write-offs after a credit share its document, cliente * 10 +
                          // ordem / 4. For customer 3, orders 4 to 7 all get 31.
                          const int documento = cliente * 10 + ordem / 4;
                          q.addBindValue(Codigo(documento, 8));
                          q.addBindValue(Codigo(cliente, 8));
                          q.addBindValue(credito ? QStringLiteral("C") : QStringLiteral("M"));
                          q.addBindValue(credito ? QStringLiteral("0") : QStringLiteral("55"));
                          // Credits carry an all-zero write-off document, while each write-off
                          // gets its own row index.
                          q.addBindValue(credito ? QStringLiteral("00000000") : Codigo(i, 8));
                          // Dates are 18 days apart, so order 19 falls on day 342 of 2025. Orders
                          // 0 to 3 (days 0 to 54) fall before the listing's 1 March start.
                          q.addBindValue(QDateTime(inicio.addDays(ordem * 18), QTime(0, 0)));
                          // Each credit is 300 with 150 already used, and each write-off is 50.
                          q.addBindValue(credito ? 300.0 : 50.0);
                          q.addBindValue(credito ? 150.0 : 0.0);
                      });
    std::vector<int> pedidos(size_t(nc) * 5);
    for (int i = 0; i < nc * 5; ++i)
        pedidos[i] = i;
    // The orders of the write-offs, one item each: the header first (the
    // items' foreign key).
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, "
                                     "TOTALPEDIDO) values ('01', '55', ?, ?, ?, 20)"),
                      pedidos, [&](QSqlQuery& q, int i) {
                          const int cliente = i % nc + 1;
                          // Order k of a customer has code cliente * 10 + k, the same as that
                          // customer's k-th credit document. Its date, k * 72 days, equals that
                          // credit's date, since 72 = 4 * 18.
                          q.addBindValue(Codigo(cliente * 10 + i / nc, 8));
                          q.addBindValue(Codigo(cliente, 8));
                          q.addBindValue(QDateTime(inicio.addDays((i / nc) * 72), QTime(0, 0)));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, SEQUENCIA, "
                                     "CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '55', ?, ?, 1, "
                                     "1, '000001', '0000', 2, 10, 20)"),
                      pedidos, [nc](QSqlQuery& q, int i) {
                          const int cliente = i % nc + 1;
                          // One item per order with the same keys as its header; the header insert
                          // runs first.
                          q.addBindValue(Codigo(cliente * 10 + i / nc, 8));
                          q.addBindValue(Codigo(cliente, 8));
                      });
    std::vector<int> vendas(size_t(Escala(100000)));
    for (size_t i = 0; i < vendas.size(); ++i)
        vendas[i] = int(i);
    InsereEmTransacao(db,
                      QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, VLRCONVENIO, "
                                     "CONVENIO, CONVENIADO, MATRICULA, DT_MOVIMENTO) values ('01', '55', ?, ?, ?, '0001', "
                                     "'MEMBRO', 'M1', ?)"),
                      vendas, [&](QSqlQuery& q, int i) {
                          q.addBindValue(Codigo(i + 1, 8));
                          q.addBindValue(Codigo(i % nc + 1, 8));
                          // Only every tenth sale has an agreement value, so 10,000 of the 100,000
                          // rows pass the report's vlrconvenio > 0 filter.
                          q.addBindValue(i % 10 == 0 ? 25.0 : 0.0);
                          // Dates cycle through days 0 to 364, which covers all of 2025 and so
                          // falls inside the report's full-year period.
                          q.addBindValue(QDateTime(inicio.addDays(i % 365), QTime(0, 0)));
                      });
    std::vector<int> cheques(size_t(Escala(50000)));
    for (size_t i = 0; i < cheques.size(); ++i)
        cheques[i] = int(i);
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CGCCPF, "
                                     "VLRCHEQUE, LANCADO) values (?, '0001', '00001', '1', ?, ?, 100, ?)"),
                      cheques, [](QSqlQuery& q, int i) {
                          // Companies "01" to "05" cycle with i. CGCCPF repeats every 5,000 rows,
                          // and every third cheque is marked LANCADO 'S'.
                          q.addBindValue(Codigo(i % 5 + 1, 2));
                          q.addBindValue(Codigo(i, 10));
                          q.addBindValue(Codigo(i % 5000, 11));
                          q.addBindValue(i % 3 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
                      });
    return true;
}

void Lista(benchmark::State& state, bool sintetico)
{
    for (auto _ : state) {
        // A fresh listing form is built and deleted in each iteration, so its construction is
        // timed along with the printing.
        auto* l = new TFListaCred;
        l->DataIni->SetData(QDate(2025, 3, 1));
        l->DataFim->SetData(QDate(2025, 12, 31));
        l->Empresa1->SetCodigo(QStringLiteral("01"));
        l->Empresa2->SetCodigo(QStringLiteral("01"));
        // The two boxes are set opposite to each other, selecting either the analytic-with-items
        // form or the synthetic form.
        l->chkItensCred->setChecked(!sintetico);
        l->chkSintetico->setChecked(sintetico);
        TEscritorContador escritor;
        l->PImprime(escritor);
        benchmark::DoNotOptimize(escritor.linhas);
        // Records the counted rows as a counter next to the time, so both forms' output sizes can
        // be compared.
        state.counters["linhas"] = double(escritor.linhas);
        delete l;
    }
}

void BM_ListaAnaliticaComItens(benchmark::State& state) { Lista(state, false); }
void BM_ListaSintetica(benchmark::State& state) { Lista(state, true); }

// The agreement report's statement with a period, as the report runs it.
void BM_RelatorioConveniados(benchmark::State& state)
{
    for (auto _ : state) {
        TQueryBdeDbExpress q(g_conexao.get());
        q.SQL().SetText(QStringLiteral(
            " select  e.codempresa, c.nome as cliente, e.vlrconvenio, e.Convenio, e.tipopedido, e.codpedido, "
            "e.conveniado, e.matricula, e.dt_movimento from encefat e ,cliente c where  c.codcliente = e.codcliente "
            "and e.vlrconvenio > 0  and e.dt_movimento between :pdatini and :pdatafim  order by e.dt_movimento, "
            "c.nome, e.conveniado"));
        q.ParamByName(QStringLiteral("pdatini")).SetValue(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        // The end bound is 23:59:59, so rows dated 31 December are still inside the between.
        q.ParamByName(QStringLiteral("pdatafim")).SetValue(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
        q.Open();
        int linhas = 0;
        for (; !q.Eof(); q.Next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}

// The local search's read of one drawer's open cheques.
void BM_ChequesLocais(benchmark::State& state)
{
    for (auto _ : state) {
        TQueryBdeDbExpress q(g_conexao.get());
        q.SQL().SetText(QStringLiteral(
            "select P.*, F.NOMEEMPRESA from PRETERC P left join FILIAIS F on F.CODEMPRESA = P.CODEMPRESA "
            "where P.CODEMPRESA = :PEmpresa and P.CGCCPF = :PCgcCpf and coalesce(P.LANCADO, '') <> 'S' "
            "order by P.CODEMPRESA, P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE, P.DT_EMISSAO"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(QStringLiteral("01"));
        q.ParamByName(QStringLiteral("PCgcCpf")).SetAsString(Codigo(1234, 11));
        q.Open();
        int linhas = 0;
        for (; !q.Eof(); q.Next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen plugin is set only when no platform is given, so an explicit choice wins. It
    // lets the QApplication that the listing's widgets need start without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Filling follows a successful open. Either one failing ends the run with 1, and the || stops
    // at the first failure.
    if (!AbreBanco() || !Preenche())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    benchmark::Initialize(&argc, argv);
    // Both listings run a fixed three iterations in wall-clock time, while the other two
    // benchmarks leave the iteration count to the library.
    benchmark::RegisterBenchmark("Creditos/ListaAnaliticaComItens_40k", &BM_ListaAnaliticaComItens)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("Creditos/ListaSintetica_40k", &BM_ListaSintetica)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("Conveniados/Relatorio_100k", &BM_RelatorioConveniados)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Cheques/ConsultaLocal_50k", &BM_ChequesLocais)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
