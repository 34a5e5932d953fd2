#pragma once

#include "optics/records/Receitas.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class QObject;

// The sale order a prescription list belongs to.
struct TPedidoReceitas {
    bool Existe = false;
    QDate DataEntrega;
    QString CodStatusPedido;
    bool Faturado = false;
};

// Reads and writes of the prescription entry.
class TConsultasReceitas
{
public:
    explicit TConsultasReceitas(QObject* conexao) : m_conexao(conexao) {}

    // The Nome column of the row whose key holds the value (empty when none).
    QString Nome(const QString& tabela, const QString& chave, const QString& valor) const;
    // The prescription statuses: code and description, by code.
    QList<QPair<QString, QString>> Status() const;
    TPedidoReceitas Pedido(const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa,
                           const QString& codCliente) const;
    // Writes the prescriptions of an invoiced order, deletes the excluded ones
    // and sets the order's expected delivery date, in one transaction. Answers
    // the failure's reason (empty when written).
    QString GravaPedidoFaturado(const TColReceitas& lista, const TColReceitas& excluidas, const QString& codPedido,
                                const QString& tipoPedido, const QString& codEmpresa, const QDate& prevista) const;

private:
    QObject* m_conexao;
};
