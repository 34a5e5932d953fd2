/*
 * Gives the statement that lists CENTROCUSTO with DESCRICAO, ordered by DESCRICAO.
 */
#include "core/entidades/CentroCusto.h"

namespace Entidades::CentroCusto {

QString SqlCentroCustoDescricaoOrdemDescricao()
{
    return QStringLiteral("select CENTROCUSTO, DESCRICAO from CENTROCUSTO order by DESCRICAO");
}

}
