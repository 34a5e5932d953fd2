/*
 * Gives the CARTCON list statement: CODIGO, with NOME returned as MOSTRA, ordered by NOME.
 */
#include "core/entidades/CartaoConvenio.h"

namespace Entidades::CartaoConvenio {

QString SqlCodigoMostraOrdemNome()
{
    return QStringLiteral("select CODIGO, NOME as MOSTRA from CARTCON order by NOME");
}

}
