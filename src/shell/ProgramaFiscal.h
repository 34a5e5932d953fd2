#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

// Starts the outside fiscal front-end program with "-Abre=ECF" or
// "-Abre=CONF", then the user, branch and movement date as separate
// arguments (no shell). A second start is refused while it runs. Its path
// comes from "Dudorer.ini", section ProgramaFiscal, key Caminho.
class TProgramaFiscal : public QObject
{
public:
    explicit TProgramaFiscal(QObject* pai = nullptr) : QObject(pai) {}

    static QString Caminho();
    // Answers false (after telling the user) when it did not start.
    bool Abre(const QString& modo);
    bool EmExecucao() const;

private:
    QPointer<QProcess> m_processo;
};
