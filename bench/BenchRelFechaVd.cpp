// The sales closing report of one branch, printed through its window to a
// file port: one month (5,000 orders, 25,000 item rows, 2,000 serial
// numbers, 300 exchanges, 1,000 purchase rows) against two months of the
// same volume (a hundredth of each in the smoke run).
// QT_QPA_PLATFORM=offscreen. Filling is not timed.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/Componentes.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "sales/printing/closing/RelFechaVd.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Second connection, named RoDuduriv, configured in main on the same bench.fdb file and opened
// inside the try block before Preenche runs. It is reset before g_conexao at the end of main.
std::unique_ptr<TDatabase> g_roDuduriv;

// A month's volume.
const int kPedidosMes = Escala(5000); // 5 item rows each
const int kSeriesMes = Escala(2000);
// Exchange count for a month. PreencheMes marks order i as an exchange only while i / 16 stays
// below this value.
const int kTrocasMes = Escala(300, 3);
// Purchase rows for a month. Each row's date and product cycle with its index, in the same way as
// the orders.
const int kComprasMes = Escala(1000);

// One month of sales from the first day of `mes` (2026); orders numbered from `base`.
void PreencheMes(int mes, int base)
{
    // Orders, payments, items, serials and purchases are all built from the same pedidos list.
    // Because of that, every item and serial row names an order code that is also inserted in
    // PEDIDOC.
    QSqlDatabase db = g_conexao->Db();
    const QDate inicio(2026, mes, 1);
    // Orders are spread over this many days. February 2026 gives 28 and March gives 31.
    const int dias = inicio.daysInMonth();
    struct Pedido {
        QString codigo, venda;
        QDate data;
        double total;
    };
    std::vector<Pedido> pedidos;
    for (int i = 0; i < kPedidosMes; ++i) {
        Pedido p;
        // The order code is base + i padded to 8 digits. With base 20000 and i = 5 the code is
        // "00020005". The two months use bases 10000 and 20000, so their codes stay apart while
        // kPedidosMes is at most 10000.
        p.codigo = QString::number(base + i).rightJustified(8, QLatin1Char('0'));
        // i % dias walks the days in turn. In March, order 40 falls on 40 % 31 = 9 days after the
        // 1st, which is the 10th.
        p.data = inicio.addDays(i % dias);
        // Totals cycle through 50, 60, … 110 with the order index.
        p.total = 50 + (i % 7) * 10;
        // 300 of them are exchanges tied to an earlier sale.
        if (i % 16 == 15 && i / 16 < kTrocasMes)
            p.venda = QString::number(base + i - 1).rightJustified(8, QLatin1Char('0'));
        // With 5,000 orders, i = 15 + 16k for k from 0 to 299 qualifies. Each of these names the
        // order just before it as its sale, and that order always exists.
        pedidos.push_back(p);
    }
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, "
                                     "TOTALPEDIDO, FATURADO, USUARIO, CODPEDIDOVENDA) values ('01', '55', ?, ?, '00000001', "
                                     "?, ?, 'ADMIN', ?)"),
                      pedidos, [](QSqlQuery& q, const Pedido& p) {
                          q.bindValue(0, p.codigo);
                          q.bindValue(1, p.data);
                          q.bindValue(2, p.total);
                          // Both bases are multiples of 100, so a code ends in "07" exactly when i
                          // % 100 == 7. That order is written with FATURADO 'N' and all others
                          // with 'S'.
                          q.bindValue(3, p.codigo.right(2) == QLatin1String("07") ? QStringLiteral("N") : QStringLiteral("S"));
                          // Orders that are not exchanges have an empty venda. They bind a null
                          // QVariant, so CODPEDIDOVENDA stays null.
                          q.bindValue(4, p.venda.isEmpty() ? QVariant() : QVariant(p.venda));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO, "
                                     "VLRDESCONTO, VLRACRESCIMO, VLRCARTAO) values ('01', '55', ?, ?, 0, 0, 0, ?)"),
                      pedidos, [](QSqlQuery& q, const Pedido& p) {
                          q.bindValue(0, p.codigo);
                          // The order total is split into equal cash and card parts. A total of 80
                          // gives 40 and 40, so the two parts always add back to TOTALPEDIDO.
                          q.bindValue(1, p.total / 2);
                          q.bindValue(2, p.total / 2);
                      });
    struct Item {
        QString pedido, prod;
        int item;
    };
    std::vector<Item> itens;
    for (int i = 0; i < kPedidosMes; ++i)
        for (int k = 1; k <= 5; ++k)
            itens.push_back({pedidos[size_t(i)].codigo, QString::number(100000 + (i * 5 + k) % 200), k});
    InsereEmTransacao(db,
                      QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                     "CODGRADE, QTDEUNIDPADRAO, QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '55', ?, ?, "
                                     "'00000001', ?, '0000', 2, 2, 5, 10)"),
                      itens, [](QSqlQuery& q, const Item& i) {
                          q.bindValue(0, i.pedido);
                          q.bindValue(1, i.item);
                          q.bindValue(2, i.prod);
                      });
    struct Serie {
        QString numero, pedido, prod;
    };
    std::vector<Serie> series;
    for (int s = 0; s < kSeriesMes; ++s) {
        // With a full month of 5,000 orders, 7 shares no factor with 5000. The 2,000 serials
        // therefore land on 2,000 distinct orders, spread over the whole month.
        const int i = (s * 7) % kPedidosMes;
        // The month is part of the serial number, so "S2-5" and "S3-5" do not clash across the two
        // months. The product is that of item 1 of the chosen order, which matches its PEDIDOI
        // row.
        series.push_back({QStringLiteral("S%1-%2").arg(mes).arg(s), pedidos[size_t(i)].codigo,
                          QString::number(100000 + (i * 5 + 1) % 200)});
    }
    InsereEmTransacao(db,
                      QStringLiteral("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE) "
                                     "values (?, ?, '01', '55', ?, '0000000000')"),
                      series, [](QSqlQuery& q, const Serie& s) {
                          q.bindValue(0, s.numero);
                          q.bindValue(1, s.prod);
                          q.bindValue(2, s.pedido);
                      });
    // The purchase list holds only the indices 0 … kComprasMes-1. The lambda derives the date, the
    // NF document number and the product from each index.
    std::vector<int> compras(static_cast<size_t>(kComprasMes));
    for (int c = 0; c < kComprasMes; ++c)
        compras[size_t(c)] = c;
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE, "
                                     "QUANTIDADE, VALORUNIT) values ('01', ?, 'C', ?, ?, '0000', 3, 4)"),
                      compras, [&](QSqlQuery& q, int c) {
                          q.bindValue(0, inicio.addDays(c % dias));
                          q.bindValue(1, QStringLiteral("NF%1").arg(c, 6, 10, QLatin1Char('0')));
                          q.bindValue(2, QString::number(100000 + c % 200));
                      });
}

void Preenche()
{
    // PARAFAT is switched to serial control before any data is written.
    Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S'"));
    // This customer code is the one every order and item row refers to.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'CONSUMIDOR')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('01', 'GERAL')"));
    QSqlDatabase db = g_conexao->Db();
    std::vector<int> produtos(200);
    for (int p = 0; p < 200; ++p)
        produtos[size_t(p)] = p;
    // Every product code used by items, serials and purchases falls in this range of 200.
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, TIPOPROD) values (?, ?, ?, ?)"),
                      produtos, [](QSqlQuery& q, int p) {
                          q.bindValue(0, QString::number(100000 + p));
                          q.bindValue(1, QStringLiteral("PRODUTO %1").arg(p));
                          // Products with p % 10 == 9 have no group, which is 20 of the 200.
                          // Products with p % 20 == 0 get TIPOPROD 'S' and the rest get 'P'.
                          q.bindValue(2, p % 10 == 9 ? QVariant() : QVariant(QStringLiteral("01")));
                          q.bindValue(3, p % 20 == 0 ? QStringLiteral("S") : QStringLiteral("P"));
                      });
    // February uses base 10000 and March uses base 20000, so the two-month run reads twice the
    // rows of the one-month run.
    PreencheMes(2, 10000);
    PreencheMes(3, 20000);
    QSqlQuery q(db);
    // The RELATORP row for FRelFech sends the report to fechamento.prn in the bench folder, with a
    // 60-line form.
    q.prepare(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                             "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                             "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', 'FRelFech', '*DEFAULT*', '0', 60, 0, "
                             "0, ?, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"));
    q.addBindValue(g_pasta->filePath(QStringLiteral("fechamento.prn")));
    if (!q.exec())
        PLancaErroBanco(q.lastError());
}

void Relatorio(benchmark::State& estado, const QString& inicio)
{
    // Each iteration builds a fresh form, so the form's set-up is part of the measured time. Only
    // the start date differs between the two measures.
    for (auto _ : estado) {
        TFRelFechaVd j;
        j.DataIni->setText(inicio);
        j.DataFim->setText(QStringLiteral("31/03/2026"));
        // The print dialog opened by this click is confirmed by the message recorder's hook in
        // main. Without that hook the run would wait on the dialog.
        j.BtImprimir->click();
        // The file is measured after the click. The counter keeps the byte count of the last
        // iteration, and an empty file marks the run as failed.
        QFile f(g_pasta->filePath(QStringLiteral("fechamento.prn")));
        estado.counters["bytes"] = double(f.size());
        if (f.size() == 0)
            estado.SkipWithError("nada impresso");
    }
}

// Starting on 01/03 covers March only.
void BM_UmMes(benchmark::State& e) { Relatorio(e, QStringLiteral("01/03/2026")); }
// Starting on 01/02 covers February and March.
void BM_DoisMeses(benchmark::State& e) { Relatorio(e, QStringLiteral("01/02/2026")); }

} // namespace

int main(int argc, char** argv)
{
    // benchmark::Initialize consumes its own flags before QApplication sees the arguments.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // RoDuduriv points at the same bench.fdb as the main connection, as SYSDBA with an empty
    // password.
    g_roDuduriv = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
    g_roDuduriv->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    // Forms built from here on use the main bench connection.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    // Print output goes to the bench folder.
    AjustesImpressao().PastaSaida = g_pasta->path();
    // The recorder is static so that it outlives the benchmark runs, and its collected texts are
    // printed after them.
    static TGravadorMensagens mensagens;
    // Only TTelaImp dialogs are confirmed automatically. Any other dialog is left untouched.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            tela->BtImprimir->click();
    };
    try {
        // The connection is opened before filling, inside the same try block, so a failure to open
        // or fill ends the program with exit code 1.
        g_roDuduriv->Open();
        Preenche();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    using TBench = void (*)(benchmark::State&);
    // Both measures run one iteration per repetition, with wall-clock time in milliseconds. There
    // are two repetitions normally and one in the smoke run, and only aggregates are shown.
    for (auto [nome, f] : {std::pair<const char*, TBench>{"FechaVd/UmMes", &BM_UmMes},
                           std::pair<const char*, TBench>{"FechaVd/DoisMeses", &BM_DoisMeses}})
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(Fumaca() ? 1 : 2)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    // The one-month time is guarded so that a zero value prints a ratio of 0.00 instead of
    // dividing by zero.
    const double um = registro.Tempo("FechaVd/UmMes"), dois = registro.Tempo("FechaVd/DoisMeses");
    std::printf("Um mês: %.0f ms (meta: até 20000); dois meses: %.0f ms, %.2fx (meta: até 2,2x)\n", um, dois,
                um > 0 ? dois / um : 0.0);
    // Any message text recorded during the runs is printed after the results.
    for (const QString& t : mensagens.Textos())
        std::printf("mensagem: %s\n", qPrintable(t));
    std::fflush(stdout);
    // The connections go before the application.
    g_roDuduriv.reset();
    // The main connection goes right after RoDuduriv, while app is still alive.
    g_conexao.reset();
    return 0;
}
