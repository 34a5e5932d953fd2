#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// The lists the promotional-price update fills at once.
class TConsultasAlteraPrecoProm
{
public:
    explicit TConsultasAlteraPrecoProm(TConexao* conexao) : m_conexao(conexao) {}

    // The products of a group: code (trimmed) and description, by code.
    QList<QPair<QString, QString>> ProdutosDoGrupo(const QString& codGrupo) const;
    // The active authorised customers: code (trimmed) and name, by code.
    QList<QPair<QString, QString>> ClientesAutorizados() const;

private:
    TConexao* m_conexao;
};
