// Text-report printer against plain C++ streams: a 10,000-line report
// written to a file; the ratio printed at the end, in CPU time (goal: 2x)
// and on the wall clock. Run by hand: ./build/bench/bench_impressao
#include "RegistroBench.h"
#include "printing/PrintFast.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kLinhas = 10000;

QString Descricao(int i) { return QStringLiteral("Gasolina comum aditivada ação nº %1").arg(i); }

void RelatorioPrintFast(benchmark::State& estado)
{
    QTemporaryDir pasta;
    // The printer port is a file named LPT1 inside the temporary folder, so each iteration writes
    // the report to disk instead of to a device.
    const QString porta = pasta.filePath(QStringLiteral("LPT1"));
    // Makes the temporary folder the working directory, so any relative paths used while printing
    // resolve inside it and are removed with it.
    QDir::setCurrent(pasta.path());
    for (auto _ : estado) {
        TPrintFast pf;
        pf.PrinterPort = porta;
        pf.PageHeader = false;
        pf.PDefineArquivo(QString());
        pf.PIniciaRelatorio();
        for (int i = 0; i < kLinhas; ++i) {
            // The row index is zero-padded to six characters at column 0; for example, i = 42
            // gives "000042".
            pf.PImprimeColuna(QString(), QString::number(i).rightJustified(6, QLatin1Char('0')), 0, false);
            pf.PImprimeColuna(QString(), Descricao(i), 8, false);
            // The value is formatted with the grouped two-decimal mask at column 60, and only this
            // column passes true as the last argument. For example, i = 3 gives the value 4.5.
            pf.PImprimeColuna(QString(), TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), i * 1.5), 60, true);
        }
        pf.PNovaPagina();
        pf.PFinalizaRelatorio();
    }
    // Items per second count report lines, which are iterations × 10,000.
    estado.SetItemsProcessed(estado.iterations() * kLinhas);
}
BENCHMARK(RelatorioPrintFast)->Unit(benchmark::kMillisecond)->Repetitions(7);

// Plain C++: the same lines written with std::ofstream, the number
// formatted with snprintf and grouped by hand, accents dropped through a
// local table; nothing of the program's printing (no page file).
std::string Valor(double v)
{
    // The value is printed with a dot and two decimals, and the dot is then used to split the
    // integer part from the decimal part.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string inteiro(buf, std::strchr(buf, '.'));
    std::string agrupado;
    // A dot goes before each position whose remaining digit count is a multiple of three. For
    // example, "1234567" has size 7, so dots go before i = 1 and i = 4, giving "1.234.567".
    for (size_t i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado += '.';
        agrupado += inteiro[i];
    }
    // The two decimals after the dot are appended after a comma, so 1234567.5 becomes
    // "1.234.567,50".
    return agrupado + ',' + (std::strchr(buf, '.') + 1);
}

const std::array<unsigned char, 256>& SemAcentos()
{
    // The table is built once, on the first call, by the immediately invoked lambda, and every
    // later call returns the same array.
    static const std::array<unsigned char, 256> tabela = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = i < 128 ? static_cast<unsigned char>(i) : '?';
        const char* de = "\xC0\xC1\xC2\xC3\xC4\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6"
                         "\xD9\xDA\xDB\xDC\xE0\xE1\xE2\xE3\xE4\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2"
                         "\xF3\xF4\xF5\xF6\xF9\xFA\xFB\xFC\xBA\xAA";
        const char* para = "AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuuoa";
        // Each byte in de is replaced by the character at the same index in para, and the loop
        // stops at de's terminating null.
        for (size_t i = 0; de[i]; ++i)
            t[static_cast<unsigned char>(de[i])] = static_cast<unsigned char>(para[i]);
        return t;
    }();
    return tabela;
}

void RelatorioStream(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const std::string arquivo = pasta.filePath(QStringLiteral("LPT1")).toStdString();
    const auto& tabela = SemAcentos();
    for (auto _ : estado) {
        // The file is truncated on each iteration so that every pass writes a full report from
        // empty, and binary mode writes the "\r\n" endings byte for byte.
        std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < kLinhas; ++i) {
            char codigo[16];
            std::snprintf(codigo, sizeof codigo, "%06d", i);
            std::string linha = std::string(codigo) + "  ";
            // Each character of the description becomes one Latin-1 byte, which is then mapped
            // through the accent table.
            for (unsigned char c : Descricao(i).toLatin1())
                linha += char(tabela[c]);
            // The line is padded with spaces to 60 characters so that the value starts at column
            // 60, and a longer line is left as is.
            linha.resize(std::max<size_t>(linha.size(), 60), ' ');
            linha += Valor(i * 1.5);
            linha += "\r\n";
            saida.write(linha.data(), std::streamsize(linha.size()));
        }
        // A form feed closes the report, in the same place where the printer run ends its page.
        saida.put('\x0C');
    }
    estado.SetItemsProcessed(estado.iterations() * kLinhas);
}
BENCHMARK(RelatorioStream)->Unit(benchmark::kMillisecond)->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The reporter is handed to the run and then asked for each benchmark's times by name.
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double cpuPrintFast = registro.TempoCpu("RelatorioPrintFast"), cpuStream = registro.TempoCpu("RelatorioStream");
    // The ratio is skipped when the stream benchmark produced no CPU time, for example when it was
    // filtered out, which avoids dividing by zero.
    if (cpuStream > 0) {
        // The goal is a ratio of at most 2.0; for example, 30 ms / 20 ms = 1.5 meets it.
        const double razao = cpuPrintFast / cpuStream;
        std::printf("impressora de texto / std::ofstream: %.2fx em CPU (%.1f ms / %.1f ms; meta: até 2x, %s), %.2fx no "
                    "relógio (%.1f ms / %.1f ms)\n",
                    razao, cpuPrintFast, cpuStream, Meta(razao <= 2.0),
                    registro.Tempo("RelatorioPrintFast") / registro.Tempo("RelatorioStream"),
                    registro.Tempo("RelatorioPrintFast"), registro.Tempo("RelatorioStream"));
    }
    benchmark::Shutdown();
    return 0;
}
