#pragma once

// The lists offered by the customer selectors: the customer statuses
// (CLASCLI) and the product groups (GRUPROD).

#include <QList>
#include <QPair>
#include <QString>

class TConexao;

class TConsultasSeletores
{
public:
    explicit TConsultasSeletores(TConexao* conexao) : m_conexao(conexao) {}

    // Code and description of every status, by code.
    QList<QPair<QString, QString>> Status() const;
    // Code and description of every product group, by code.
    QList<QPair<QString, QString>> GruposProduto() const;

private:
    TConexao* m_conexao;
};
