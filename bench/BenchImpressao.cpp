// Text-report printer against plain C++ streams: a 10,000-line report
// written to a file. Run by hand: ./build/bench/bench_impressao
#include "printing/PrintFast.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

namespace {

constexpr int kLinhas = 10000;

QString Descricao(int i) { return QStringLiteral("Gasolina comum aditivada ação nº %1").arg(i); }

void RelatorioPrintFast(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString porta = pasta.filePath(QStringLiteral("LPT1"));
    QDir::setCurrent(pasta.path());
    for (auto _ : estado) {
        TPrintFast pf;
        pf.PrinterPort = porta;
        pf.PageHeader = false;
        pf.PDefineArquivo(QString());
        pf.PIniciaRelatorio();
        for (int i = 0; i < kLinhas; ++i) {
            pf.PImprimeColuna(QString(), QString::number(i).rightJustified(6, QLatin1Char('0')), 0, false);
            pf.PImprimeColuna(QString(), Descricao(i), 8, false);
            pf.PImprimeColuna(QString(), TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), i * 1.5), 60, true);
        }
        pf.PNovaPagina();
        pf.PFinalizaRelatorio();
    }
    estado.SetItemsProcessed(estado.iterations() * kLinhas);
}
BENCHMARK(RelatorioPrintFast)->Unit(benchmark::kMillisecond);

// The same bytes with std::ofstream: the lines built the same way, the
// accents converted, no page file.
void RelatorioStream(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const std::string arquivo = pasta.filePath(QStringLiteral("LPT1")).toStdString();
    for (auto _ : estado) {
        std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < kLinhas; ++i) {
            const QString codigo = QString::number(i).rightJustified(6, QLatin1Char('0'));
            const QString valor = TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), i * 1.5);
            QString linha = codigo + QStringLiteral("  ") + Descricao(i);
            linha = linha.leftJustified(60, QLatin1Char(' ')) + valor;
            const QByteArray bytes = TPrintFast::ConverteAcentos(linha);
            saida.write(bytes.constData(), bytes.size());
            saida.write("\r\n", 2);
        }
        saida.put('\x0C');
    }
    estado.SetItemsProcessed(estado.iterations() * kLinhas);
}
BENCHMARK(RelatorioStream)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
