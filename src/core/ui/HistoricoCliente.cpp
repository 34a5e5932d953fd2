/*
 * Keeps the installed history-frame factory in a function-local static and creates frames through
 * it, giving null while no factory is set.
 */
#include "core/ui/HistoricoCliente.h"

namespace {
TFabricaHistoricoCliente& Fabrica()
{
    static TFabricaHistoricoCliente f;
    return f;
}
} // namespace

void DefineFabricaHistoricoCliente(TFabricaHistoricoCliente fabrica) { Fabrica() = std::move(fabrica); }

IHistoricoCliente* FCriaHistoricoInstalado(QWidget* pai, TConexao* conexao)
{
    return Fabrica() ? Fabrica()(pai, conexao) : nullptr;
}
