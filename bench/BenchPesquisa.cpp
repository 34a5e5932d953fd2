// Incremental product search: the time of each keystroke in TFPesqProduto's
// text (the query on the database and the grid's refresh) over 100,000
// products, on a private copy of the template database (embedded engine).
// Filling the table is outside the timed part. The baseline runs the same
// keystrokes as a plain QSqlQuery: the same statement prepared and read to
// its last row each time. Wall and CPU time of each keystroke are kept;
// the worst, the 95th percentile and the median are printed with their
// ratios to the baseline's.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const int kProdutos = Escala(100000); // a hundredth in the smoke run

TFPesqProduto* g_dialogo = nullptr;
std::vector<double> g_amostras, g_cpu;         // ms per keystroke, the screen
std::vector<double> g_amostrasBase, g_cpuBase; // the same, the baseline
std::vector<QString> g_textos;                 // the screen's text after each keystroke


// Descriptions from a few hundred words and numbers, so that short prefixes
// match tens of thousands of rows and long ones a handful.
bool InsereProdutos()
{
    static const char* nomes[] = {"GASOLINA", "ETANOL", "DIESEL", "OLEO", "FILTRO", "PNEU", "ADITIVO", "GRAXA", "PALHETA",
                                  "LAMPADA", "FLUIDO", "CORREIA", "VELA", "BATERIA", "AGUA", "REFRIGERANTE", "CHOCOLATE",
                                  "BISCOITO", "CIGARRO", "GELO"};
    static const char* tipos[] = {"COMUM", "ADITIVADO", "PREMIUM", "S10", "S500", "20W50", "15W40", "5W30", "ORIGINAL",
                                  "PARALELO", "GRANDE", "PEQUENO", "MEDIO"};
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADE, REFERENCIA, ATIVO, PRECO) "
                             "values (?, ?, ?, ?, 'S', ?)"));
    quint32 semente = 12345;
    auto aleatorio = [&semente](quint32 n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 8) % n;
    };
    for (int i = 0; i < kProdutos; ++i) {
        const QString desc = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromLatin1(nomes[aleatorio(20)]), QString::fromLatin1(tipos[aleatorio(13)]))
                                 .arg(aleatorio(100000), 5, 10, QLatin1Char('0'));
        q.addBindValue(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        q.addBindValue(desc);
        q.addBindValue(QStringLiteral("UN"));
        q.addBindValue(QStringLiteral("R%1").arg(i));
        q.addBindValue(double(aleatorio(10000)) / 100.0);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            db.rollback();
            return false;
        }
    }
    db.commit();
    return true;
}

// One keystroke as the user types it: a character, or Backspace.
struct Tecla {
    Qt::Key tecla;
    QString texto;
};

std::vector<Tecla> Roteiro()
{
    std::vector<Tecla> r;
    for (const char* palavra : {"GASOLINA PREMIUM 1", "FILTRO ORIGINAL", "PNEU S10 4", "ZZZ", "CHOCOLATE GRANDE 999"}) {
        const QString p = QString::fromLatin1(palavra);
        for (QChar c : p)
            r.push_back({c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.unicode()), QString(c)});
        for (int i = 0; i < p.size(); ++i)
            r.push_back({Qt::Key_Backspace, QString()});
    }
    return r;
}

void BM_TeclaPesquisaProduto(benchmark::State& estado)
{
    static const std::vector<Tecla> roteiro = Roteiro();
    QLineEdit* ed = g_dialogo->EdPesquisa();
    size_t i = 0;
    for (auto _ : estado) {
        const Tecla& t = roteiro[i++ % roteiro.size()];
        QKeyEvent press(QEvent::KeyPress, t.tecla, Qt::NoModifier, t.texto);
        QKeyEvent release(QEvent::KeyRelease, t.tecla, Qt::NoModifier, t.texto);
        QElapsedTimer relogio;
        relogio.start();
        const double cpu = CpuMs();
        QApplication::sendEvent(ed, &press);
        QApplication::sendEvent(ed, &release);
        QApplication::processEvents(); // the grid's repaint
        g_cpu.push_back(CpuMs() - cpu);
        g_amostras.push_back(double(relogio.nsecsElapsed()) / 1e6);
        g_textos.push_back(ed->text());
        benchmark::DoNotOptimize(g_dialogo->Consulta()->RecordCount());
    }
}

// The same keystrokes with plain Qt SQL: the statement the screen runs
// (its default columns, the first 200 by description starting with the
// text typed so far), prepared, run and read to the end each time.
void BM_TeclaBase(benchmark::State& estado)
{
    static const std::vector<Tecla> roteiro = Roteiro();
    QString texto;
    size_t i = 0;
    for (auto _ : estado) {
        const Tecla& t = roteiro[i++ % roteiro.size()];
        QElapsedTimer relogio;
        relogio.start();
        const double cpu = CpuMs();
        if (t.tecla == Qt::Key_Backspace)
            texto.chop(1);
        else
            texto += t.texto;
        const QString busca = texto.trimmed().toUpper();
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        QString sql = QStringLiteral("Select First 200 CODPROD, DESCRICAO, UNIDADE, REFERENCIA, REFFABRICANTE, PRECO "
                                     "From PRODUTO");
        if (!busca.isEmpty())
            sql += QStringLiteral(" Where DESCRICAO Starting With ?");
        sql += QStringLiteral(" Order By DESCRICAO");
        q.prepare(sql);
        if (!busca.isEmpty())
            q.addBindValue(busca);
        q.exec();
        int linhas = 0;
        while (q.next()) {
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++linhas;
        }
        g_cpuBase.push_back(CpuMs() - cpu);
        g_amostrasBase.push_back(double(relogio.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(linhas);
    }
}

struct Resumo {
    double mediana = 0, p95 = 0, pior = 0;
};

Resumo Resume(std::vector<double> a)
{
    if (a.empty())
        return {};
    std::sort(a.begin(), a.end());
    return {a[a.size() / 2], a[std::min(a.size() - 1, a.size() * 95 / 100)], a.back()};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco() || !InsereProdutos())
        return 1;
    PastaPreferencias() = g_pasta->path();
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    g_dialogo = new TFPesqProduto;
    g_dialogo->show(); // first search: the first page of all products
    g_dialogo->EdPesquisa()->setFocus();
    // The window as the user sees it before the first key: painted once
    // (otherwise its first paint counts as the first keystroke's).
    QApplication::processEvents();

    const int teclas = int(Roteiro().size()) * 4;
    benchmark::RegisterBenchmark("Pesquisa/TFPesqProduto_tecla", BM_TeclaPesquisaProduto)
        ->Iterations(teclas)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Pesquisa/QSqlQuery_tecla", BM_TeclaBase)
        ->Iterations(teclas)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!g_amostras.empty() && !g_amostrasBase.empty()) {
        const Resumo r = Resume(g_amostras), c = Resume(g_cpu), rb = Resume(g_amostrasBase), cb = Resume(g_cpuBase);
        double carga[3] = {0, 0, 0};
        if (FILE* f = std::fopen("/proc/loadavg", "r")) {
            if (std::fscanf(f, "%lf %lf %lf", &carga[0], &carga[1], &carga[2]) != 3)
                carga[0] = carga[1] = carga[2] = 0;
            std::fclose(f);
        }
        auto razao = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("\nPesquisa incremental de produtos (%d produtos, %zu teclas; carga %.2f %.2f %.2f)\n", kProdutos,
                    g_amostras.size(), carga[0], carga[1], carga[2]);
        std::printf("tela, relógio: mediana %.2f ms   p95 %.2f ms   pior %.2f ms   (meta: pior <= 30 ms, %s)\n",
                    r.mediana, r.p95, r.pior, Meta(r.pior <= 30));
        std::printf("tela, CPU:     mediana %.2f ms   p95 %.2f ms   pior %.2f ms\n", c.mediana, c.p95, c.pior);
        std::printf("base, relógio: mediana %.2f ms   p95 %.2f ms   pior %.2f ms\n", rb.mediana, rb.p95, rb.pior);
        std::printf("base, CPU:     mediana %.2f ms   p95 %.2f ms   pior %.2f ms\n", cb.mediana, cb.p95, cb.pior);
        const auto pior = std::max_element(g_amostras.begin(), g_amostras.end()) - g_amostras.begin();
        const auto piorCpu = std::max_element(g_cpu.begin(), g_cpu.end()) - g_cpu.begin();
        std::printf("pior tecla no relógio: a %lldª, texto \"%s\"; em CPU: a %lldª, texto \"%s\"\n",
                    static_cast<long long>(pior + 1), qPrintable(g_textos[size_t(pior)]),
                    static_cast<long long>(piorCpu + 1), qPrintable(g_textos[size_t(piorCpu)]));
        std::printf("tela / base: mediana %.2fx em CPU, %.2fx no relógio; p95 %.2fx em CPU, %.2fx no relógio\n",
                    razao(c.mediana, cb.mediana), razao(r.mediana, rb.mediana), razao(c.p95, cb.p95),
                    razao(r.p95, rb.p95));
    }
    delete g_dialogo;
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
