// Two station consultations over a year of one branch (private copy of the
// template database, embedded engine; filling is not timed): sales by price
// charged over 30,000 fuel order items among 150,000, against the plain
// fetch of the same rows (goal at most 2x and 10 s), and the ECF management
// report of a busy day of 3,000 coupon items among 63,000 (goal 1 s).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"
#include "reports/management/station/ConsVendaPreco.h"
#include "reports/management/station/RelGerencial.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProdutos = 1500;
constexpr int kCombustiveis = 4;
constexpr int kPedidos = 30000; // 5 items each, one of them fuel
constexpr int kItensPedido = 5;
constexpr int kCuponsDia = 1000; // 3 items each on the busy day
constexpr int kCuponsOutros = 20000;
const QDate kInicio(2025, 4, 1);
const QDate kFim(2026, 3, 31);
const QDate kDia(2026, 3, 10);

QString Produto(int p) { return QStringLiteral("%1").arg(p + 1, 6, 10, QLatin1Char('0')); }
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
    const int dias = int(kInicio.daysTo(kFim)) + 1;
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LOJA')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, MAPAVENDA) values ('500', 'VENDA', 'S')"));
    InsereEmTransacao(db, QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values (?, ?, ?)"),
                      Sequencia(kProdutos), [](QSqlQuery& q, int p) {
                          q.addBindValue(Produto(p));
                          q.addBindValue(QStringLiteral("PRODUTO %1").arg(p + 1, 4, 10, QLatin1Char('0')));
                          q.addBindValue(p < kCombustiveis ? QStringLiteral("001") : QStringLiteral("002"));
                      });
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
                          const int item = i % kItensPedido;
                          const int p = item == 0 ? (i / kItensPedido) % kCombustiveis
                                                  : kCombustiveis + i % (kProdutos - kCombustiveis);
                          const double preco = 5.5 + (i % 7) * 0.1;
                          q.addBindValue(QStringLiteral("%1").arg(i / kItensPedido + 1, 8, 10, QLatin1Char('0')));
                          q.addBindValue(item + 1);
                          q.addBindValue(Produto(p));
                          q.addBindValue(preco);
                          q.addBindValue(20 * preco);
                      });
    const int cupons = kCuponsDia + kCuponsOutros;
    InsereEmTransacao(db,
                      QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, MAQUINA, CANCELADO) values "
                                     "('01', '0001', ?, ?, ?, 'N')"),
                      Sequencia(cupons), [&](QSqlQuery& q, int i) {
                          q.addBindValue(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(i < kCuponsDia ? kDia : kInicio.addDays(i % dias));
                          q.addBindValue(QStringLiteral("000%1").arg(i % 2 + 1));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, CODBICO, "
                                     "QUANTIDADE, VLRUNIT, VLRDESC, CANCELADO) values ('01', '0001', ?, ?, ?, '0000', ?, ?, "
                                     "5.899, 0, 'N')"),
                      Sequencia(cupons * 3), [](QSqlQuery& q, int i) {
                          const int c = i / 3;
                          const int p = i % 3 == 0 ? c % kCombustiveis : kCombustiveis + (c * 7 + i) % 200;
                          q.addBindValue(QStringLiteral("%1").arg(c + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("%1").arg(i % 3 + 1, 3, 10, QLatin1Char('0')));
                          q.addBindValue(Produto(p));
                          q.addBindValue(QStringLiteral("%1").arg(c % 8 + 1, 2, 10, QLatin1Char('0')));
                          q.addBindValue(10.0 + c % 30);
                      });
}

void BM_VendaPreco(benchmark::State& estado)
{
    for (auto _ : estado) {
        TFConsVendaPreco f;
        f.CodEmpresa->setText(QStringLiteral("01"));
        f.DataIni->SetData(kInicio);
        f.DataFim->SetData(kFim);
        f.BtConsultarClick();
        if (f.GridPesquisa->rowCount() != kPedidos + 1)
            estado.SkipWithError("a consulta não trouxe as linhas esperadas");
    }
}

void BM_VendaPrecoBase(benchmark::State& estado)
{
    for (auto _ : estado) {
        QSqlQuery q(g_conexao->Db());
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
            total += q.value(3).toDouble();
            ++n;
        }
        benchmark::DoNotOptimize(total);
        if (n != kPedidos)
            estado.SkipWithError("a busca não trouxe as linhas esperadas");
    }
}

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
    benchmark::RegisterBenchmark(nome, funcao)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    auto roDuduriv = std::make_unique<TSQLConnection>(QStringLiteral("RoDuduriv"));
    roDuduriv->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    LoginContext().TipoArredondamento = 2;
    try {
        if (ContaLinhas(QStringLiteral("FILIAIS where CODEMPRESA = '01'")) == 0)
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO BENCH')"));
        std::fprintf(stderr, "preenchendo a base...\n");
        Preenche();
        roDuduriv->Open();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    Registra("VendaPreco/Consulta", BM_VendaPreco);
    Registra("VendaPreco/Base", BM_VendaPrecoBase);
    Registra("Gerencial/DiaMovimentado", BM_Gerencial);
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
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
    benchmark::Shutdown();
    roDuduriv.reset();
    g_conexao.reset();
    return 0;
}
