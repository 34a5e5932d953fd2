/*
 * Checks ESTADOS for a state key. Existe runs SqlEstadoPorEstado, so that statement doubles as the
 * existence test.
 */
#include "core/entidades/Estado.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Estado {

bool Existe(TConexao* conexao, const QVariant& estado)
{
    return FExisteLinha(conexao, Entidades::Estado::SqlEstadoPorEstado(), {estado});
}

QString SqlEstadoPorEstado()
{
    return QStringLiteral("select ESTADO from ESTADOS where ESTADO = :P1");
}

}
