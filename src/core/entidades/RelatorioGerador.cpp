/*
 * Statement texts for every GREL_FUNCOES row and for the QUERY text stored under :CodQuery in
 * GREL_QUERY.
 */
#include "core/entidades/RelatorioGerador.h"

namespace Entidades::RelatorioGerador {

QString SqlNomeFuncaoTipoParamFormula()
{
    return QStringLiteral("select NOMEFUNCAO, TIPOPARAM, FORMULA from GREL_FUNCOES");
}

QString SqlQueryPorCodQuery()
{
    return QStringLiteral("select QUERY from GREL_QUERY where CODQUERY = :CodQuery");
}

}
