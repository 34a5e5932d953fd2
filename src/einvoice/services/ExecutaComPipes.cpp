/*
 * Runs an external program through QProcess with separate output channels and, on Windows, applies
 * the window settings from FJanelaExecucao through the CreateProcess arguments. It feeds input,
 * waits up to the time limit, and ends an overdue program before collecting whatever output it
 * wrote.
 */
#include "einvoice/services/ExecutaComPipes.h"
#include "core/Encerramento.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

TJanelaExecucao FJanelaExecucao(const QString& exibir, bool foraDaTela)
{
    TJanelaExecucao j;
    j.Visivel = exibir != QLatin1String("N");
    if (foraDaTela) {
        j.Visivel = true;
        j.Posicionada = true;
        j.X = 4000;
        j.Y = 4000;
    }
    return j;
}

bool ExecutaComPipes(const QString& programa, const QStringList& argumentos, QByteArray& saida, QByteArray& erro,
                     const QByteArray& entrada, const QString& exibir, bool foraDaTela, int tempoLimiteMs,
                     int* codigoSaida)
{
    // Preset so that a program that fails to start reports -1.
    if (codigoSaida)
        *codigoSaida = -1;
    const TJanelaExecucao janela = FJanelaExecucao(exibir, foraDaTela);
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
#ifdef Q_OS_WIN
    p.setCreateProcessArgumentsModifier([janela](QProcess::CreateProcessArguments* a) {
        a->flags |= CREATE_NEW_CONSOLE;
        a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        a->startupInfo->wShowWindow = janela.Visivel ? SW_SHOWNORMAL : SW_HIDE;
        if (janela.Posicionada) {
            a->startupInfo->dwFlags |= STARTF_USEPOSITION;
            a->startupInfo->dwX = DWORD(janela.X);
            a->startupInfo->dwY = DWORD(janela.Y);
        }
    });
#else
    Q_UNUSED(janela);
#endif
    LiberaSinaisNoFilho(p);
    // Without input, standard input is the null device, so a program that reads it gets
    // end-of-file at once instead of waiting.
    if (entrada.isEmpty())
        p.setStandardInputFile(QProcess::nullDevice());
    p.start(programa, argumentos, QIODevice::ReadWrite);
    // If the program does not start within 30 seconds, the function returns false and leaves both
    // output buffers untouched.
    if (!p.waitForStarted(30000))
        return false;
    if (!entrada.isEmpty()) {
        p.write(entrada);
        p.closeWriteChannel();
    }
    // waitForFinished serves the three channels while it waits: none of them
    // filling up holds the program.
    const bool terminou = p.waitForFinished(tempoLimiteMs);
    if (!terminou && p.state() != QProcess::NotRunning) {
#ifdef Q_OS_WIN
        // TerminateProcess sets the exit code to 1223 before kill runs. The five-second wait lets
        // the end be seen before the channels are read.
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(p.processId()))) {
            TerminateProcess(h, CODIGO_SAIDA_TEMPO_ESGOTADO);
            CloseHandle(h);
        }
#endif
        p.kill();
        p.waitForFinished(5000);
    }
    saida = p.readAllStandardOutput();
    erro = p.readAllStandardError();
    if (codigoSaida)
        *codigoSaida = terminou ? p.exitCode() : CODIGO_SAIDA_TEMPO_ESGOTADO;
    // Ended in time: true, whatever the exit code (or a crash).
    return terminou;
}
