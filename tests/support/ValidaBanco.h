#pragma once

// gfix's full validation of a database file, for the tests that end a
// program abruptly and look at what it left.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// gfix's output for the file (empty when sound), with its exit code when
// not 0. Warnings alone count as sound: after a process is killed the
// engine may leave index pages it has not yet tidied (gfix reports them as
// "Number of index page warnings"), which it reuses on its own and which
// lose no row; only an error line, or anything gfix says besides its
// summary of warnings, is returned.
inline QString ValidaBanco(const QString& arquivo)
{
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), arquivo});
    if (!gfix.waitForFinished(120000))
        return QStringLiteral("gfix não terminou");
    const QString saida = QString::fromUtf8(gfix.readAllStandardOutput() + gfix.readAllStandardError()).trimmed();
    bool soAvisos = true;
    for (const QString& linha : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString l = linha.trimmed();
        if (l == QLatin1String("Summary of validation errors")
            || (l.startsWith(QLatin1String("Number of ")) && l.section(QLatin1Char(':'), 0, 0).trimmed().endsWith(
                                                               QLatin1String("warnings"))))
            continue;
        soAvisos = false;
    }
    if (gfix.exitCode() == 0 && soAvisos)
        return QString();
    return saida + (gfix.exitCode() != 0 ? QStringLiteral(" (código %1)").arg(gfix.exitCode()) : QString());
}

inline bool TemGfix()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gfix")).isEmpty();
}
