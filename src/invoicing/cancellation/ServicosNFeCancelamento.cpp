/*
 * Keeps the one registered service object in a function-local static. Reads fail while nothing is
 * registered, and registering swaps in the new object and returns the old one.
 */
#include "invoicing/cancellation/ServicosNFeCancelamento.h"

#include "core/Excecoes.h"

#include <utility>

namespace {

std::shared_ptr<IServicosNFeCancelamento>& ServicosRegistrados()
{
    static std::shared_ptr<IServicosNFeCancelamento> servicos;
    return servicos;
}

} // namespace

IServicosNFeCancelamento& ServicosNFeCancelamento()
{
    // An empty pointer makes every use fail with this message. This happens before any
    // registration or after nullptr is registered.
    if (!ServicosRegistrados())
        throw Exception(QStringLiteral("Os serviços da NF-e e da NFS-e não estão disponíveis neste programa."));
    return *ServicosRegistrados();
}

std::shared_ptr<IServicosNFeCancelamento> DefineServicosNFeCancelamento(
    std::shared_ptr<IServicosNFeCancelamento> servicos)
{
    return std::exchange(ServicosRegistrados(), std::move(servicos));
}
