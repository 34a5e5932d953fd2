#pragma once

// gfix's full validation of a database file, for the tests that end a
// program abruptly and look at what it left.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// gfix's output for the file (empty when sound), with its exit code when
// not 0.
inline QString ValidaBanco(const QString& arquivo)
{
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), arquivo});
    if (!gfix.waitForFinished(120000))
        return QStringLiteral("gfix não terminou");
    return QString::fromUtf8(gfix.readAllStandardOutput() + gfix.readAllStandardError()).trimmed()
           + (gfix.exitCode() != 0 ? QStringLiteral(" (código %1)").arg(gfix.exitCode()) : QString());
}

inline bool TemGfix()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gfix")).isEmpty();
}
