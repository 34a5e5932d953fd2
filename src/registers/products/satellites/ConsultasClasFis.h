#pragma once

#include <QString>

class TConexao;

// The checks of the fiscal-classification register.
class TConsultasClasFis
{
public:
    explicit TConsultasClasFis(TConexao* conexao) : m_conexao(conexao) {}

    // Another classification holds the NBM (the one being altered excepted
    // when its code is given).
    bool NbmEmOutraClassificacao(const QString& nbm, const QString* codClasFisAlterada) const;

private:
    TConexao* m_conexao;
};
