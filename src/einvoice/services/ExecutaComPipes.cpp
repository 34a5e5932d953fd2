#include "einvoice/services/ExecutaComPipes.h"

#include <QProcess>

bool ExecutaComPipes(const QString& programa, const QStringList& argumentos, QByteArray& saida, QByteArray& erro,
                     const QByteArray& entrada, const QString& exibir, bool foraDaTela, int tempoLimiteMs)
{
    Q_UNUSED(exibir);
    Q_UNUSED(foraDaTela);
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    if (entrada.isEmpty())
        p.setStandardInputFile(QProcess::nullDevice());
    p.start(programa, argumentos, QIODevice::ReadWrite);
    if (!p.waitForStarted(30000))
        return false;
    if (!entrada.isEmpty()) {
        p.write(entrada);
        p.closeWriteChannel();
    }
    // waitForFinished atende os três canais enquanto espera: nenhum deles
    // cheio segura o programa.
    bool terminou = p.waitForFinished(tempoLimiteMs);
    if (!terminou && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    saida = p.readAllStandardOutput();
    erro = p.readAllStandardError();
    return terminou && p.exitStatus() == QProcess::NormalExit;
}
