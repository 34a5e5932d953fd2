#pragma once

// The customer's history as the register shows it: the orders and the
// receivable movements in every branch, each row as the texts of its cells.

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

class TConsultasHistoricoCliente
{
public:
    explicit TConsultasHistoricoCliente(TConexao* conexao) : m_conexao(conexao) {}

    // Branch, order kind, order and date (dd/MM/yyyy), latest first.
    QList<QStringList> Pedidos(const QString& codCliente) const;
    // Branch, document kind, document, movement and date (dd/MM/yyyy).
    QList<QStringList> Movimentos(const QString& codCliente) const;

private:
    TConexao* m_conexao;
};
