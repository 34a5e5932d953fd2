// The customer selection on 50,000 customers: the grid fill with 8
// configured columns (3 of them lookups) and the tabulated listing to a page
// file, against a bare forward-only read writing the same lines; the fill
// with DT_ULTVENDA over 500,000 orders against the fill without it (the two
// alternating, CPU time and wall, medians); the
// spreadsheet export. Run with QT_QPA_PLATFORM=offscreen.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/customers/FiltroCl.h"
#include "registers/customers/ModeloSelecao.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// A hundredth of the rows in the smoke run.
const int kClientes = Escala(50000);
// Points at the QTemporaryDir on main's stack. Prepara, the listings and the export all write
// under it, so it must be set before Prepara runs and is valid only while main is running.
QTemporaryDir* g_saida = nullptr;

// Builds what every benchmark reads. It inserts kClientes customers sharing one city, class and
// segment row, and the eight grid columns of form FFILTROCL in VARCOREL. It also adds a RELATORP
// row whose port is a file in the temporary folder, so the listing goes to listagem.prn.
void Prepara()
{
    Executa(QStringLiteral("delete from CLIENTE"));
    Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') matching (CODCIDADE)"));
    // Keys run from 1 to kClientes. Key 42, for example, becomes code "00000042" and name "CLIENTE
    // 42".
    std::vector<int> linhas(kClientes);
    for (int i = 0; i < kClientes; ++i)
        linhas[i] = i + 1;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ENDERECO, ESTADO, CODCIDADE, CODCLASCLI, "
                                     "CODSEGMENTO, LIMITECREDITO, ATIVO) values (?, ?, 'RUA X', 'MG', '00123', '001', '002', 10, 'S')"),
                      linhas, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("CLIENTE %1").arg(i));
                      });
    Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') matching (CODCIDADE)"));
    Executa(QStringLiteral("update or insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'BOM') matching (CODCLASCLI)"));
    Executa(QStringLiteral("update or insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('002', 'POSTOS') matching (CODSEGMENTO)"));
    // Table, field and width of each column; the width goes through toInt, so "40" gives 40. The
    // last three rows, from CIDADES, CLASCLI and CADSEGM, are the lookup columns.
    const char* colunas[][3] = {{"CLIENTE", "CODCLIENTE", "8"}, {"CLIENTE", "NOME", "40"},   {"CLIENTE", "ENDERECO", "30"},
                                {"CLIENTE", "ESTADO", "2"},     {"CLIENTE", "LIMITECREDITO", "10"},
                                {"CIDADES", "CIDADE", "20"},    {"CLASCLI", "DESCRICAO", "20"}, {"CADSEGM", "DESCRICAO", "20"}};
    // i is both ORDPAD and ORDEM, so the columns keep the array's order, 0 to 7; DESCRICAO repeats
    // the field name.
    int i = 0;
    for (const auto& c : colunas) {
        QSqlQuery q(g_conexao->Db());
        q.prepare(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
                                 "TAMANHO) values (?, ?, ?, 'FFILTROCL', ?, ?, 'S', 'N', ?)"));
        q.addBindValue(i);
        q.addBindValue(QString::fromLatin1(c[0]));
        q.addBindValue(QString::fromLatin1(c[1]));
        q.addBindValue(QString::fromLatin1(c[1]));
        q.addBindValue(i);
        q.addBindValue(QString::fromLatin1(c[2]).toInt());
        q.exec();
        ++i;
    }
    QSqlQuery r(g_conexao->Db());
    r.prepare(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                             "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                             "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', 'FFiltroC', '*DEFAULT*', '0', 60, "
                             "0, 0, ?, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"));
    // The port is a file path, so the printed listing lands in listagem.prn inside the temporary
    // folder.
    r.addBindValue(g_saida->filePath(QStringLiteral("listagem.prn")));
    r.exec();
}

// Lista with "Tabulado": Ok, the print-destination dialog answered "Imprimir".
void BM_ListagemTabulada(benchmark::State& estado)
{
    // When the form opens the print-destination dialog, this callback clicks its Imprimir button,
    // so the listing runs without a user.
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* t = qobject_cast<TTelaImp*>(d))
            t->BtImprimir->click();
    };
    for (auto _ : estado) {
        // A new form on each iteration, so the time covers building it, opening the selection in
        // list mode and the Ok that writes the listing.
        TFFiltroCl f;
        f.PAbreSelecao(TFFiltroCl::Lista);
        f.BtOk->click();
    }
}

// The same statement read forward-only, the same columns written as lines.
void BM_ListagemBase(benchmark::State& estado)
{
    // The baseline reads with the same joins and order as the grid's lookups. Each padding width
    // is the configured width plus three spaces: CODCLIENTE 8 + 3 = 11, NOME 40 + 3 = 43, and
    // ESTADO 2 followed by three literal spaces.
    for (auto _ : estado) {
        QSqlQuery q(g_conexao->Db());
        // Forward-only, so rows already read are not kept.
        q.setForwardOnly(true);
        // The DCLASCLI alias keeps the two DESCRICAO columns apart; the unaliased one is
        // CADSEGM's.
        q.exec(QStringLiteral("select CLIENTE.*, CIDADES.CIDADE, CLASCLI.DESCRICAO as DCLASCLI, CADSEGM.DESCRICAO from CLIENTE "
                              "left join CIDADES on CIDADES.CODCIDADE = CLIENTE.CODCIDADE left join CLASCLI on "
                              "CLASCLI.CODCLASCLI = CLIENTE.CODCLASCLI left join CADSEGM on CADSEGM.CODSEGMENTO = "
                              "CLIENTE.CODSEGMENTO order by CLIENTE.CODCLIENTE"));
        // WriteOnly truncates, so each iteration rewrites base.txt.
        QFile f(g_saida->filePath(QStringLiteral("base.txt")));
        f.open(QIODevice::WriteOnly);
        QTextStream s(&f);
        while (q.next())
            s << q.value(QStringLiteral("CODCLIENTE")).toString().leftJustified(11) << q.value(QStringLiteral("NOME")).toString().leftJustified(43)
              << q.value(QStringLiteral("ENDERECO")).toString().leftJustified(33) << q.value(QStringLiteral("ESTADO")).toString() << "   "
              << q.value(QStringLiteral("LIMITECREDITO")).toString().leftJustified(13) << q.value(QStringLiteral("CIDADE")).toString().leftJustified(23)
              << q.value(QStringLiteral("DCLASCLI")).toString().leftJustified(23) << q.value(QStringLiteral("DESCRICAO")).toString() << "\n";
    }
}

// One fill of the grid ("Procura", Ok): wall and CPU milliseconds.
std::pair<double, double> Preenche()
{
    // Both readings cover form construction, opening and the fill; the pair is returned as wall,
    // then CPU.
    QElapsedTimer relogio;
    const double cpu = CpuMs();
    relogio.start();
    TFFiltroCl f;
    f.PAbreSelecao(TFFiltroCl::Procura);
    f.BtOk->click();
    // Reading rowCount through DoNotOptimize keeps the filled model observed.
    benchmark::DoNotOptimize(f.Modelo()->rowCount());
    // nsecsElapsed / 1e6 gives milliseconds, e.g. 2,500,000 ns gives 2.5 ms.
    return {relogio.nsecsElapsed() / 1e6, CpuMs() - cpu};
}

void BM_Planilha(benchmark::State& estado)
{
    // Set once before the loop: exported files go to the temporary folder, and the opener returns
    // true without opening them.
    TFFiltroCl::PastaExportacao() = g_saida->path();
    TFFiltroCl::AbridorArquivos() = [](const QString&) { return true; };
    for (auto _ : estado) {
        TFFiltroCl f;
        f.PAbreSelecao(TFFiltroCl::Lista);
        // Ticking CkExcel before Ok turns the listing into the spreadsheet export.
        f.CkExcel->click();
        f.BtOk->click();
    }
}

// One iteration per repetition, three repetitions (one in the smoke run), and only aggregates are
// reported; Tempo later reads the time by benchmark name.
void Registra(const char* nome, void (*f)(benchmark::State&), int repeticoes = 3)
{
    benchmark::RegisterBenchmark(nome, f)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(Fumaca() ? 1 : repeticoes)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    // The forms are widgets, so the application object must exist before any form is built.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!AbreBanco())
        return 1;
    // The folder and everything written in it are removed when main returns.
    QTemporaryDir saida;
    g_saida = &saida;
    FormRegistry registro;
    // Printing forms are registered before any form opens, including the print-destination dialog
    // the listing uses.
    registerPrintingForms(registro);
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    // "ZUZ" is the same SISTEMA as the RELATORP row that Prepara inserts.
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Sistema = QStringLiteral("ZUZ");
    // Needs g_saida, set above, for the report port.
    Prepara();
    // This reporter keeps the times by name, and the t lambda reads them below.
    Registro registro2(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_ListagemBase", BM_ListagemBase);
    Registra("BM_ListagemTabulada", BM_ListagemTabulada);
    Registra("BM_Planilha", BM_Planilha);
    benchmark::RunSpecifiedBenchmarks(&registro2);
    // Cleared so the fills measured by hand below are not mixed with the registered benchmarks.
    benchmark::ClearRegisteredBenchmarks();

    // The grid with DT_ULTVENDA over 500,000 invoiced orders against the
    // same grid without it, on the same base: the fills alternate (the
    // column's VARCOREL row put in and taken out), so that a drift of the
    // machine's speed falls on both.
    Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, MAPAVENDA) values ('001', 'S') matching (CODOPER)"));
    // Orders run from 0 to N-1, each given to customer 1 + i % kClientes. With 50,000 customers,
    // order 50,001 goes to "00000002", so each customer gets ten orders.
    std::vector<int> pedidos(size_t(Escala(500000)));
    for (int i = 0; i < int(pedidos.size()); ++i)
        pedidos[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODOPER, FATURADO, "
                                     "DATAPEDIDO) values ('01', 'PV', ?, ?, '001', 'S', '2024-01-10')"),
                      pedidos, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("%1").arg(1 + i % kClientes, 8, 10, QLatin1Char('0')));
                      });
    std::vector<double> semRelogio, semCpu, comRelogio, comCpu;
    // Nine rounds in a full run, one in the smoke run; each round measures the fill without the
    // column and then with it.
    for (int i = 0, n = Fumaca() ? 1 : 9; i < n; ++i) {
        // In the first round the delete matches nothing, since Prepara never inserts DT_ULTVENDA.
        Executa(QStringLiteral("delete from VARCOREL where NOMEFORM = 'FFILTROCL' and CAMPO = 'DT_ULTVENDA'"));
        const auto [sr, sc] = Preenche();
        // ORDPAD and ORDEM 9 place the column after Prepara's eight, which are numbered 0 to 7.
        Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
                               "TAMANHO) values (9, 'CLIENTE', 'DT_ULTVENDA', 'FFILTROCL', 'Ultima venda', 9, 'S', 'N', 10)"));
        const auto [cr, cc] = Preenche();
        semRelogio.push_back(sr);
        semCpu.push_back(sc);
        comRelogio.push_back(cr);
        comCpu.push_back(cc);
    }

    // Reported time of a registered benchmark, looked up by name.
    auto t = [&](const char* n) { return registro2.Tempo(n); };
    std::printf("\nMetas:\n");
    // When the base time is not positive, the ratio prints as 0 instead of dividing.
    std::printf("  Listagem tabulada %.0f ms (<= 15000; base %.0f ms, razão %.2f <= 3)\n", t("BM_ListagemTabulada"),
                t("BM_ListagemBase"), t("BM_ListagemBase") > 0 ? t("BM_ListagemTabulada") / t("BM_ListagemBase") : 0.0);
    const double comR = MedianaValores(comRelogio), semR = MedianaValores(semRelogio);
    const double comC = MedianaValores(comCpu), semC = MedianaValores(semCpu);
    // The goal is checked on this CPU ratio; the wall ratio is only printed.
    const double razaoCpu = comC / semC;
    std::printf("  Grade com DT_ULTVENDA %.0f ms, sem %.0f ms: razão %.2f no relógio; em CPU %.0f ms contra %.0f ms, "
                "razão %.2f (meta <= 1,5, %s)   [medianas de %zu, alternadas]\n",
                comR, semR, comR / semR, comC, semC, razaoCpu, Meta(razaoCpu <= 1.5), comCpu.size());
    std::printf("  Planilha %.0f ms (<= 10000)\n", t("BM_Planilha"));
    benchmark::Shutdown();
    // The connection is released before the application object goes away at the end of main.
    g_conexao.reset();
    return 0;
}
