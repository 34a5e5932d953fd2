#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QTableWidget;
class TConexao;

// The history frame the customer register embeds on its page "Histórico"
// (receivables, overdue figures, movements of the customer). The register
// only gives it the customer and asks it to refresh.
class IHistoricoCliente
{
public:
    virtual ~IHistoricoCliente() = default;
    virtual QWidget* Widget() = 0;
    virtual void PInicializa() = 0;
    virtual void DefineCodigoCliente(const QString& codigo) = 0;
    virtual void PMostraCliente() = 0;
    virtual void PMontaHistorico() = 0;
    // The overdue figures ("btAtrasos").
    virtual void Atrasos() = 0;
};

// The frame of the customers' history screens, installed by the library that
// builds it; without one the register shows its own movement lists.
using TFabricaHistoricoCliente = std::function<IHistoricoCliente*(QWidget* pai, TConexao* conexao)>;
void DefineFabricaHistoricoCliente(TFabricaHistoricoCliente fabrica);
IHistoricoCliente* CriaHistoricoCliente(QWidget* pai, TConexao* conexao);

// The register's own history: the customer's orders and receivable
// movements, in every branch.
class THistoricoMovimentos : public QWidget, public IHistoricoCliente
{
    Q_OBJECT
public:
    THistoricoMovimentos(QWidget* pai, TConexao* conexao);
    QWidget* Widget() override { return this; }
    void PInicializa() override {}
    void DefineCodigoCliente(const QString& codigo) override { m_codigo = codigo; }
    void PMostraCliente() override {}
    void PMontaHistorico() override;
    void Atrasos() override {}

    QTableWidget* GridPedidos = nullptr;
    QTableWidget* GridMovimentos = nullptr;

private:
    TConexao* m_conexao;
    QString m_codigo;
};
