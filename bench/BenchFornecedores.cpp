// The supplier register on a large base: showing one supplier (the record
// with its history page, contacts, lines and per-branch accounts, as every
// Próximo does) and the history page's queries through the dataset layer
// against the same statements read by a bare QSqlQuery. 20 suppliers, each
// with 2,000 purchase orders of 20 items, 3,000 purchase invoices and 5,000
// payable movements. Filling the tables is not timed. Run with
// QT_QPA_PLATFORM=offscreen (set when missing).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/ui/FrmBasico.h"
#include "registers/suppliers/FCdForne.h"
#include "registers/suppliers/HistoricoFornecedor.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFornecedores = 20;
// The rows per supplier a hundredth in the smoke run.
const int kOrdensPorFornecedor = Escala(2000);
constexpr int kItensPorOrdem = 20;
const int kNotasPorFornecedor = Escala(3000);
const int kMovimentosPorFornecedor = Escala(5000);

// The screen is created in main after the tables are filled. All three benchmarks use it.
TFCdForne* g_tela = nullptr;
// The history page reads through RoDuduriv, as the program does.
std::unique_ptr<TSQLConnection> g_ro;

// The code is zero-padded to 6 digits, so i = 1 gives "000001".
QString Codigo(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

// The values are 0 to n-1, so every insert lambda receives a 0-based index.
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
    InsereEmTransacao(db, QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO) values (?, ?, 'S')"),
                      Sequencia(kFornecedores), [](QSqlQuery& q, int i) {
                          // The suppliers are numbered 000001 to 000020.
                          q.bindValue(0, Codigo(i + 1));
                          q.bindValue(1, QStringLiteral("FORNECEDOR %1").arg(i + 1));
                      });
    const QDate base(2024, 1, 1);
    const int ordens = kFornecedores * kOrdensPorFornecedor;
    InsereEmTransacao(db,
                      QStringLiteral("insert into OCCABEC (NUMEROOC, CODFORNEC, CODCOMPRADOR, DT_EMISSAO, VLRFRETE, ACRESCIMO, "
                                     "DESCONTOVLR) values (?, ?, '0001', ?, 10, 0, 0)"),
                      Sequencia(ordens), [&](QSqlQuery& q, int i) {
                          // Order numbers are 10 digits, starting at 1.
                          q.bindValue(0, QStringLiteral("%1").arg(i + 1, 10, 10, QLatin1Char('0')));
                          // Orders rotate over the suppliers: i = 0 gives 000001, i = 19 gives
                          // 000020, and i = 20 gives 000001 again.
                          q.bindValue(1, Codigo(1 + i % kFornecedores));
                          // Each round of 20 orders shares one date, i / 20 days after base. The
                          // date wraps every 700 rounds, so i = 14000 lands on base again.
                          q.bindValue(2, base.addDays(i / kFornecedores % 700));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into OCITENS (CODEMPRESA, NUMEROOC, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, "
                                     "QUANTIDADE, PRECOUNIT, DESCONTO) values ('01', ?, ?, 'P', '0000', '2024-12-31', 2, 60, "
                                     "10)"),
                      Sequencia(ordens * kItensPorOrdem), [](QSqlQuery& q, int i) {
                          // Item i belongs to order i / 20 + 1, with item code i % 20 + 1. For
                          // example, i = 45 gives order 0000000003 and item 000006.
                          q.bindValue(0, QStringLiteral("%1").arg(i / kItensPorOrdem + 1, 10, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("%1").arg(i % kItensPorOrdem + 1, 6, 10, QLatin1Char('0')));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, "
                                     "TOTALNF) values ('01', ?, ?, ?, ?, 500)"),
                      Sequencia(kFornecedores * kNotasPorFornecedor), [&](QSqlQuery& q, int i) {
                          const QDate d = base.addDays(i / kFornecedores % 700);
                          q.bindValue(0, Codigo(1 + i % kFornecedores));
                          // Invoice numbers are i / 20 + 1, so each supplier's invoices run from 1
                          // to kNotasPorFornecedor. Each pair of supplier and number occurs once.
                          q.bindValue(1, QStringLiteral("%1").arg(i / kFornecedores + 1, 7, 10, QLatin1Char('0')));
                          q.bindValue(2, d);
                          q.bindValue(3, d);
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                                     "DT_MOVIMENTO, VALORMOV, VALORDESC) values ('01', 'DP', ?, ?, '1', 'P', ?, 100, 0)"),
                      Sequencia(kFornecedores * kMovimentosPorFornecedor), [&](QSqlQuery& q, int i) {
                          // The document code follows the same per-supplier numbering as the
                          // invoices.
                          q.bindValue(0, QString::number(i / kFornecedores + 1));
                          q.bindValue(1, Codigo(1 + i % kFornecedores));
                          q.bindValue(2, base.addDays(i / kFornecedores % 700));
                      });
}

// The page's four statements read forward-only to their last row.
void BM_HistoricoBase(benchmark::State& estado)
{
    TPaginaHistoricoFornecedor* h = g_tela->Historico;
    // The statement texts are taken from the page's own datasets, so the baseline runs exactly
    // what BM_Historico runs.
    const std::vector<QString> sqls{h->QOC->SQL().Text(), h->QNF->SQL().Text(), h->QDocs->SQL().Text(),
                                    h->QMov->SQL().Text()};
    int i = 0;
    for (auto _ : estado) {
        // Iterations alternate between suppliers 000001 and 000002.
        const QString codigo = Codigo(1 + (i++ % 2));
        for (const QString& sql : sqls) {
            // A fresh query is opened on the same connection the page reads through.
            QSqlQuery q(g_ro->Db());
            q.setForwardOnly(true);
            q.prepare(sql);
            // :PCodFornec is the only parameter bound. Every statement shares this one name.
            q.bindValue(QStringLiteral(":PCodFornec"), codigo);
            q.exec();
            int n = 0;
            while (q.next())
                ++n;
            benchmark::DoNotOptimize(n);
        }
    }
}

// The same four statements through the page (datasets and summaries).
void BM_Historico(benchmark::State& estado)
{
    int i = 0;
    for (auto _ : estado)
        g_tela->Historico->PMostraHistorico(Codigo(1 + (i++ % 2)));
}

// One supplier on the screen in Consulta, as Anterior/Próximo show it.
void BM_MostraFornecedor(benchmark::State& estado)
{
    int i = 0;
    for (auto _ : estado) {
        // The code to show must be set before MostraRegistro is called.
        g_tela->CodFornecMostrar = Codigo(1 + (i++ % 2));
        g_tela->MostraRegistro();
        // Events queued by the display run inside the timed iteration.
        QApplication::processEvents();
    }
}

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    // Wall time is used because screen work is measured. Each benchmark runs a fixed 3 iterations
    // in a single repetition.
    benchmark::RegisterBenchmark(nome, f)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3)
        ->Repetitions(1)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    // This must be set before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    Preenche();
    // The main connection is handed over before the screen is created.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    // This second connection opens the same bench.fdb file under the name RoDuduriv.
    g_ro = std::make_unique<TSQLConnection>(QStringLiteral("RoDuduriv"));
    g_ro->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    g_ro->Open();
    // The login company, user and today's date (dd/MM/yyyy) are set before the screen exists.
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TGravadorMensagens mensagens;
    g_tela = new TFCdForne;
    g_tela->show();
    // The screen is put into Consulta once, before any timed call to MostraRegistro.
    g_tela->IniciaOpcao(TOpcao::Consulta);

    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_HistoricoBase", BM_HistoricoBase);
    Registra("BM_Historico", BM_Historico);
    Registra("BM_MostraFornecedor", BM_MostraFornecedor);
    benchmark::RunSpecifiedBenchmarks(&registro);

    auto t = [&](const char* n) { return registro.Tempo(n); };
    std::printf("\nMetas:\n");
    std::printf("  Mostrar um fornecedor %.1f ms (< 300)\n", t("BM_MostraFornecedor"));
    // The ratio is 0 when the baseline time is 0. For example, 260 ms against 200 ms gives 1.30,
    // exactly at the goal.
    std::printf("  Página de histórico %.1f ms, SQL puro %.1f ms, razão %.2f (<= 1,3)\n", t("BM_Historico"),
                t("BM_HistoricoBase"), t("BM_HistoricoBase") > 0 ? t("BM_Historico") / t("BM_HistoricoBase") : 0.0);
    benchmark::Shutdown();
    // The screen is deleted before the read connection and then the main connection are released.
    delete g_tela;
    g_ro.reset();
    g_conexao.reset();
    return 0;
}
