/*
 * Holds the statement reading one route's NOMEROTA by :COD.
 */
#include "core/entidades/Rota.h"

namespace Entidades::Rota {

QString SqlNomeRotaPorCodRota()
{
    return QStringLiteral("select NOMEROTA from ROTAS where CODROTA = :COD");
}

}
