/*
 * Holds one process-wide table of delivery callbacks. "Installed" is judged only by whether
 * BuscaIdEntregaC is set.
 */
#include "core/ServicosEntrega.h"

namespace {
TServicosEntrega& Servicos()
{
    static TServicosEntrega s;
    return s;
}
} // namespace

// The whole table is replaced at once, so entries left empty in the argument become empty.
void DefineServicosEntrega(const TServicosEntrega& servicos) { Servicos() = servicos; }

const TServicosEntrega& ServicosEntrega() { return Servicos(); }

bool FServicosEntregaInstalados() { return bool(Servicos().BuscaIdEntregaC); }
