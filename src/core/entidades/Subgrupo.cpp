/*
 * Lists one group's subgroups (:PCodGrupo), code and description, ordered by description.
 */
#include "core/entidades/Subgrupo.h"

namespace Entidades::Subgrupo {

QString SqlCodSubgrupoDescricaoPorCodGrupoOrdemDescricao()
{
    return QStringLiteral("select CODSUBGRUPO, DESCRICAO from SUBGRUP where CODGRUPO = :PCodGrupo order by DESCRICAO");
}

}
