#pragma once

#include <QString>
#include <functional>

class QWidget;
class TConexao;

// The customer history frame that screens embed on their "Histórico" page
// (the customer register, the customer search). A host gives it the
// customer and asks it to refresh.
class IHistoricoCliente
{
public:
    virtual ~IHistoricoCliente() = default;
    virtual QWidget* Widget() = 0;
    virtual void PInicializa() = 0;
    virtual void DefineCodigoCliente(const QString& codigo) = 0;
    virtual void PMostraCliente() = 0;
    virtual void PMontaHistorico() = 0;
    // The overdue figures ("Atualizar").
    virtual void Atrasos() = 0;
    // Hides the remark page, for a host that shows the remark itself.
    virtual void EscondeObservacao() {}
};

// The frame is installed by the library that builds it; a host without one
// shows what it has of its own.
using TFabricaHistoricoCliente = std::function<IHistoricoCliente*(QWidget* pai, TConexao* conexao)>;
void DefineFabricaHistoricoCliente(TFabricaHistoricoCliente fabrica);
// The installed frame, or null when none is installed.
IHistoricoCliente* FCriaHistoricoInstalado(QWidget* pai, TConexao* conexao);
