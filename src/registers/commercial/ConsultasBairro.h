#pragma once

#include <QList>
#include <QString>

class TConexao;

// The city reads of the districts' register.
class TConsultasBairro
{
public:
    explicit TConsultasBairro(TConexao* conexao) : m_conexao(conexao) {}

    struct TCidade {
        QString codigo, nome, estado;
    };
    // Every city of every state, by code.
    QList<TCidade> Cidades() const;
    bool CidadeExiste(const QString& codCidade) const;
    // The city's name; empty when it is not registered.
    QString NomeCidade(const QString& codCidade) const;

private:
    TConexao* m_conexao;
};
