/*
 * Reads the fiscal program's path from Dudorer.ini in the program folder and starts it as a child
 * process, passing the mode and the signed-on user, branch and movement date. A QPointer follows
 * the started process, so a second start is refused only while that process still runs. Once it
 * finishes, the process deletes itself and the pointer goes null.
 */
#include "shell/ProgramaFiscal.h"
#include "core/Encerramento.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString TProgramaFiscal::Caminho()
{
    // The ini file is read again on every call, so a changed path takes effect on the next start
    // without restarting the program.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("ProgramaFiscal/Caminho")).toString().trimmed();
}

bool TProgramaFiscal::EmExecucao() const
{
    // A null pointer (never started, or already deleted after finishing) counts as not running,
    // just as a process in the NotRunning state does.
    return m_processo && m_processo->state() != QProcess::NotRunning;
}

bool TProgramaFiscal::Abre(const QString& modo)
{
    if (EmExecucao()) {
        MsgAviso(QStringLiteral("O programa fiscal já está aberto."), QStringLiteral("Aviso"));
        return false;
    }
    const QString programa = Caminho();
    const QFileInfo info(programa);
    if (programa.isEmpty() || !info.isFile() || !info.isExecutable()) {
        MsgAviso(QStringLiteral("Programa fiscal não encontrado. Informe o caminho em Dudorer.ini, seção ProgramaFiscal, chave Caminho."),
                 QStringLiteral("Aviso"));
        return false;
    }
    const TLoginContext& ctx = LoginContext();
    auto* p = new QProcess(this);
    // Deleting the process on finish is what clears m_processo, which lets EmExecucao answer false
    // and allows a new start.
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
    p->setProgram(info.absoluteFilePath());
    p->setArguments({QStringLiteral("-Abre=") + modo, ctx.Usuario, ctx.CodEmpresa, ctx.DataMovimento});
    LiberaSinaisNoFilho(*p);
    p->start();
    // Waits at most 5000 ms; on failure the process is discarded and m_processo is left unchanged,
    // so it is not taken as running.
    if (!p->waitForStarted(5000)) {
        MsgAlerta(QStringLiteral("Não foi possível iniciar o programa fiscal:\n\n%1").arg(p->errorString()), QStringLiteral("Alerta"));
        p->deleteLater();
        return false;
    }
    m_processo = p;
    return true;
}
