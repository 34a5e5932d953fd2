#pragma once

// The user register's rules apart from the screen: the menu options a user
// is given a level of access to, and the yes/no fields' check.

#include <QList>
#include <QString>
#include <QStringList>

struct TOpcaoAcesso {
    QString chave;   // the option's key in the access table (upper case)
    QString legenda; // "Caption (Menu > Submenu)"
};

class TRegrasCadUsua
{
public:
    // Every option of the menu the user can be given access to, once each,
    // in the menu's order; hidden options are left out.
    static QList<TOpcaoAcesso> OpcoesDeAcesso();
    // The fields answered with "S" or "N".
    static const QStringList& CamposSimNao();
    // Empty, "S" or "N".
    static bool SimNaoValido(const QString& texto);
};
