#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class TColecaoUsuarioBiometrico;
class TConexao;

// A user and the three fingerprints stored for them.
struct TDigitaisUsuario {
    QString usuario;
    std::array<QByteArray, 3> digitais;
};

// What the sign-on window reads: the branches, the stock triggers, the
// user's stored password and the users' fingerprints.
class TConsultasTelaSenha
{
public:
    explicit TConsultasTelaSenha(TConexao* conexao) : m_conexao(conexao) {}

    // Code and name of each branch, by code.
    QList<QPair<QString, QString>> Filiais() const;
    // The stock-balance triggers of MVGERAL that are missing or inactive.
    QStringList GatilhosEstoqueInativos() const;
    // The user's stored password hash; none when the user does not exist.
    std::optional<QString> SenhaArmazenada(const QString& usuario) const;
    QList<TDigitaisUsuario> Digitais() const;
    // The same fingerprints as the reader's collection of users.
    std::shared_ptr<TColecaoUsuarioBiometrico> ColecaoDigitais() const;
    // True when the user exists and the typed password matches the stored
    // one. An unknown user is checked against a stand-in hash (the same work),
    // so the two cases cannot be told apart.
    bool ConfereSenha(const QString& usuario, const QString& senha) const;
    // The refusal shown when stock triggers are inactive; empty when none is.
    QString AvisoGatilhosInativos() const;

private:
    TConexao* m_conexao;
};
