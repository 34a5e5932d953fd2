#pragma once

// The interlocks between the point-of-sale settings: which settings one
// turns off, locks, shows or empties. Worked on the states of the check
// boxes and radio groups (by control name), in the order the rules read
// each other; the form then shows the result.

#include <QHash>
#include <QString>
#include <QStringList>

class TTravasConfigPdv
{
public:
    // In: every check box's state and every radio group's value. Out: the
    // same after the rules (a box turned off, a group emptied).
    QHash<QString, bool> Marcado;
    QHash<QString, QString> Valor;
    // The program is integrated with another: the customer stays as typed.
    bool UsaIntegracao = false;

    // Out: the controls the rules enable or disable, show or hide (with
    // their captions), and those emptied (in order).
    QHash<QString, bool> Habilitado, Visivel;
    QStringList Limpos;

    void Aplica();

private:
    bool M(const char* controle) const { return Marcado.value(QString::fromLatin1(controle)); }
    QString V(const char* controle) const { return Valor.value(QString::fromLatin1(controle)); }
    // Enabled while the condition holds, else turned off and disabled.
    void Depende(const char* controle, bool condicao);
    void Habilita(const char* controle, bool habilita) { Habilitado.insert(QString::fromLatin1(controle), habilita); }
    void Mostra(const char* controle, bool mostra) { Visivel.insert(QString::fromLatin1(controle), mostra); }
    void Limpa(const char* controle);
};
