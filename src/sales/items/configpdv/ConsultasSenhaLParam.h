#pragma once

// What the authority password of the parameters reads: the switch that asks
// for it and the user who confirms. Errors of the database are thrown.

#include <QString>

class TConexao;

class TConsultasSenhaLParam
{
public:
    explicit TConsultasSenhaLParam(TConexao* conexao) : m_conexao(conexao) {}

    // PARACAD.SolicitaSenhaAlcadaParametros is "S".
    bool FSolicitaSenha() const;
    // The user's password and manager mark; false when there is no such user.
    bool FUsuario(const QString& usuario, QString& senha, QString& gerente) const;

private:
    TConexao* m_conexao;
};
