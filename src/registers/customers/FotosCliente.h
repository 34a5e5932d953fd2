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

    // What an access level lets the pictures do: "3" add and delete, "2"
    // add, "1" only look; any other level leaves the buttons as they are.
    struct TBotoesNivel {
        bool Conhecido = false;
        bool Inclui = false;
        bool Exclui = false;
    };
    static TBotoesNivel BotoesDoNivel(const QString& nivel);

private:
    TConexao* m_conexao;
};
