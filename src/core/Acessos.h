#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TConexao;

// Access levels of the signed-on user per form name: "0" no access,
// "1" query only, "2" all but delete, "3" all.
class TAcessos
{
public:
    // Loads the levels of the user (system "ZUZ") for every form name given
    // (the menu items' hints). Users with full access get "3" for all.
    void Carrega(TConexao* conexao, const QString& usuario, const QString& alfa, const QStringList& formularios);
    void Limpa();
    // Stored level for the name (upper-cased); "0" when absent.
    QString Nivel(const QString& nomeForm) const;
    bool AcessoTotal() const { return m_total; }

private:
    QHash<QString, QString> m_niveis;
    bool m_total = false;
};

TAcessos& Acessos();

// True for the built-in users ADMIN and MESTRE.
bool FUsuarioInterno(const QString& usuario);
// The CADUSUA.Alfa value that gives full access. Kept in the settings file
// "Dudorer.ini" (section Acesso, key CodigoAcessoTotal); the default is the
// value installed databases rely on.
QString FCodigoAcessoTotal();
// True when a CADUSUA.Alfa value gives full access: it equals the code of
// the settings, and that code is not empty (clearing the setting removes
// full access everywhere).
bool FAlfaAcessoTotal(const QString& alfa);

// Level stored for the current user and the form name; no special case.
QString FNivelAcessoForm(const QString& nomeForm);
