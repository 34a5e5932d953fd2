#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/ui/HistoricoCliente.h"

class QTableWidget;
class TConexao;

// The history frame itself is the core's seam (core/ui/HistoricoCliente.h);
// without an installed one the register shows its own movement lists.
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
