/*
 * Lists CADLINHA codes and descriptions, ordered by description.
 */
#include "core/entidades/Linha.h"

namespace Entidades::Linha {

QString SqlCodLinhaDescricaoOrdemDescricao()
{
    return QStringLiteral("select CODLINHA, DESCRICAO from CADLINHA order by DESCRICAO");
}

}
