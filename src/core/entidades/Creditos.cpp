/*
 * Holds one statement that sums VALORMOVIMENTO over a document's CREDITOS rows; when no row
 * matches, sum gives NULL, not 0.
 */
#include "core/entidades/Creditos.h"

namespace Entidades::Creditos {

QString SqlSomaCreditosDoDocumento()
{
    return QStringLiteral("select sum(VALORMOVIMENTO) from CREDITOS where CODEMPRESA = :E and TIPODOCUMENTO = :T and "
                          "DOCUMENTO = :D and CODCLIENTE = :C and TIPOREGISTRO = 'C'");
}

}
