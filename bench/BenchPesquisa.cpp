// Incremental product search: the time of each keystroke in TFPesqProduto's
// text (the query on the database and the grid's refresh) over 100,000
// products, on a private copy of the template database (embedded engine).
// Filling the table is outside the timed part.
#include "BaseBench.h"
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
#include <memory>
#include <vector>

namespace {

const int kProdutos = Escala(100000); // a hundredth in the smoke run

TFPesqProduto* g_dialogo = nullptr;
std::vector<double> g_amostras; // ms per keystroke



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
        QApplication::sendEvent(ed, &press);
        QApplication::sendEvent(ed, &release);
        QApplication::processEvents(); // the grid's repaint
        g_amostras.push_back(double(relogio.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(g_dialogo->Consulta()->RecordCount());
    }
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

    const int teclas = int(Roteiro().size()) * 4;
    benchmark::RegisterBenchmark("Pesquisa/TFPesqProduto_tecla", BM_TeclaPesquisaProduto)
        ->Iterations(teclas)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!g_amostras.empty()) {
        std::vector<double> a = g_amostras;
        std::sort(a.begin(), a.end());
        const double mediana = a[a.size() / 2];
        const double p95 = a[std::min(a.size() - 1, a.size() * 95 / 100)];
        std::printf("\nPesquisa incremental de produtos (%d produtos, %zu teclas)\n", kProdutos, a.size());
        std::printf("mediana %.2f ms   p95 %.2f ms   pior %.2f ms   (meta < 50 ms)\n", mediana, p95, a.back());
    }
    delete g_dialogo;
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
