// From process start to the sign-on window on the embedded database: a copy
// of the program is started from a folder whose Caminho.Dir (read from the
// program's folder) points at a copy of the template database, with DUDORER_MEDIR_INICIO set so that it says when
// the sign-on window is on screen (the time up to that line is what counts) and then ends.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString g_pasta;

void Prepara()
{
    static QTemporaryDir dir;
    const QString modelo = qEnvironmentVariableIsSet("DUDORER_TEMPLATE") ? qEnvironmentVariable("DUDORER_TEMPLATE")
                                                                          : QStringLiteral(DUDORER_TEMPLATE_PADRAO);
    const QString banco = dir.filePath(QStringLiteral("base.fdb"));
    QFile::remove(banco);
    if (!QFile::copy(modelo, banco)) {
        std::fprintf(stderr, "base modelo ausente: %s\n", qPrintable(modelo));
        std::exit(1);
    }
    QFile caminho(dir.filePath(QStringLiteral("Caminho.Dir")));
    caminho.open(QIODevice::WriteOnly);
    caminho.write(banco.toUtf8() + '\n');
    const QString programa = dir.filePath(QStringLiteral("dudorer"));
    QFile::remove(programa);
    // DUDORER_PROGRAMA: another build of the program (an older one, to compare in the same window).
    const QString origem = qEnvironmentVariableIsSet("DUDORER_PROGRAMA") ? qEnvironmentVariable("DUDORER_PROGRAMA")
                                                                          : QStringLiteral(DUDORER_PROGRAMA);
    if (!QFile::copy(origem, programa)) {
        std::fprintf(stderr, "programa ausente: %s\n", qPrintable(origem));
        std::exit(1);
    }
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    g_pasta = dir.path();
}

// Timed from just before the process is started to the moment the program
// says its sign-on window is on screen; closing it down is not timed. The
// program's line also carries its CPU time up to then (user and system, every
// thread): the counters give the mean per start.
void Inicio(benchmark::State& estado)
{
    double somaPrograma = 0, somaUsuario = 0, somaSistema = 0;
    for (auto _ : estado) {
        QProcess p;
        p.setWorkingDirectory(g_pasta);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DUDORER_MEDIR_INICIO"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        QElapsedTimer relogio;
        relogio.start();
        p.start(QDir(g_pasta).filePath(QStringLiteral("dudorer")), {});
        QByteArray saida;
        qint64 ms = -1;
        while (ms < 0 && p.waitForReadyRead(30000)) {
            saida += p.readAllStandardOutput();
            const qsizetype i = saida.indexOf("tela de senha: ");
            if (i >= 0 && saida.indexOf('\n', i) > i) {
                ms = relogio.nsecsElapsed() / 1000;
                // "tela de senha: <ms from main()> ms cpu <user ms> <system ms>"
                const QList<QByteArray> campos = saida.mid(i + 15, saida.indexOf('\n', i) - i - 15).trimmed().split(' ');
                somaPrograma += campos.value(0).toDouble();
                somaUsuario += campos.value(3).toDouble();
                somaSistema += campos.value(4).toDouble();
            }
        }
        const bool terminou = p.waitForFinished(30000) && p.exitCode() == 0;
        if (ms < 0 || !terminou) {
            estado.SkipWithError("o programa não chegou à tela de senha");
            break;
        }
        estado.SetIterationTime(double(ms) / 1e6);
    }
    if (estado.iterations() > 0) {
        const double n = double(estado.iterations());
        estado.counters["main_ate_tela_ms"] = somaPrograma / n;
        estado.counters["cpu_usuario_ms"] = somaUsuario / n;
        estado.counters["cpu_sistema_ms"] = somaSistema / n;
    }
}
BENCHMARK(Inicio)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Prepara();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
