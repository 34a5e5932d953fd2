#pragma once

// The interlocks between the point-of-sale settings: which settings one
// turns off, locks, shows or empties. Worked on the states of the check
// boxes and radio groups (by control name), in the order the rules read
// each other; the form then shows the result.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One step of what a click on a setting does, in the order the form shows
// it: a box turned on or off, enabled or disabled, a warning or a notice,
// the keyboard on a box.
struct TPassoCliqueConfigPdv {
    enum class TTipo { Marca, Habilita, Aviso, Informacao, Foca };
    TTipo Tipo;
    QString Controle; // the box (Marca, Habilita, Foca)
    bool Valor = false;
    QString Texto;    // the message (Aviso, Informacao)
    bool operator==(const TPassoCliqueConfigPdv&) const = default;
};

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

    // The boxes whose click (the user's, not the load's) runs a rule of Clica.
    static const QStringList& CaixasComClique();
    // The rule of a click on `caixa`, now `marcado`, on the states in
    // Marcado (kept up to date with the steps); `naPaginaProdutos`: the
    // products' page is the one shown; `caixaComFoco`: the box has the
    // keyboard. Answers the steps.
    QList<TPassoCliqueConfigPdv> Clica(const QString& caixa, bool marcado, bool naPaginaProdutos, bool caixaComFoco);

private:
    bool M(const char* controle) const { return Marcado.value(QString::fromLatin1(controle)); }
    QString V(const char* controle) const { return Valor.value(QString::fromLatin1(controle)); }
    // Enabled while the condition holds, else turned off and disabled.
    void Depende(const char* controle, bool condicao);
    void Habilita(const char* controle, bool habilita) { Habilitado.insert(QString::fromLatin1(controle), habilita); }
    void Mostra(const char* controle, bool mostra) { Visivel.insert(QString::fromLatin1(controle), mostra); }
    void Limpa(const char* controle);
    // Steps of a click.
    QList<TPassoCliqueConfigPdv> m_passos;
    void Marca(const char* controle, bool valor);
    void Passo(TPassoCliqueConfigPdv::TTipo tipo, const char* controle, bool valor = false, const QString& texto = QString());
    // The reserve with the header checks and a blocked imported sale: the
    // clicked box is turned off (and keeps the keyboard when it is the
    // reserve's); false then.
    bool FValidaReserva(const char* clicado);
};
