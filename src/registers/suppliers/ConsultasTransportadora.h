#pragma once

// The reads of the carrier register ("Cadastro de Transportadoras") beside
// its TRANSPT row: the supplier it is linked to and the city's name of the
// listing. Values are always bound.

#include <QString>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

class TConsultasTransportadora
{
public:
    explicit TConsultasTransportadora(TConexao* conexao);
    ~TConsultasTransportadora();

    // Some carrier is registered.
    bool TemTransportadora() const;
    bool FornecedorExiste(const QString& codFornec) const;
    // The supplier's name; empty when not registered.
    QString NomeFornecedor(const QString& codFornec) const;
    // The city's name; empty when not registered. One statement serves
    // every call.
    QString NomeCidade(const QString& codCidade);

private:
    TConexao* m_conexao;
    std::unique_ptr<TQueryBdeDbExpress> m_cidade;
};
