#pragma once

// The customer's pictures (FOTOCLIENTE), numbered by SEQUENCIA. Each write
// runs in its own transaction and reaches the caller as the driver's
// exception when it fails.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TConexao;

class TFotosCliente
{
public:
    explicit TFotosCliente(TConexao* conexao) : m_conexao(conexao) {}

    // Adds the picture after the customer's last one.
    void Inclui(const QString& codCliente, const QByteArray& foto) const;
    // The customer's pictures (sequence, picture) in order.
    QList<QPair<int, QByteArray>> Fotos(const QString& codCliente) const;
    void Exclui(const QString& codCliente, int sequencia) const;

private:
    TConexao* m_conexao;
};
