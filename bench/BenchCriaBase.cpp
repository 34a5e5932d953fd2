// A new database through the program's own creation path ("--criar-base"),
// as a station manager and the test fixture run it: base layout, first rows
// and every update step, into a fresh folder each time. Run it under
// "taskset -c 0,1" to see a two-core machine.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void CriaBase(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        QTemporaryDir pasta;
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DUDORER_SENHA_ADMIN"), QStringLiteral("bench"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        estado.ResumeTiming();
        p.start(QStringLiteral(DUDORER_PROGRAMA), {QStringLiteral("--criar-base"), pasta.filePath(QStringLiteral("NOVA.FDB"))});
        if (!p.waitForFinished(900000) || p.exitCode() != 0) {
            estado.SkipWithError("a criação da base falhou");
            break;
        }
    }
}
BENCHMARK(CriaBase)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
