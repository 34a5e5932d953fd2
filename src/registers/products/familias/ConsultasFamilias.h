#pragma once

#include <QString>

class TConexao;

// The checks of the product-family register.
class TConsultasFamilias
{
public:
    explicit TConsultasFamilias(TConexao* conexao) : m_conexao(conexao) {}

    // The optical configuration: prescriptions by product and patient data.
    bool ConfiguracaoOtica() const;
    bool TemFamilias() const;
    bool ExisteFamilia(const QString& codigo) const;

private:
    TConexao* m_conexao;
};
