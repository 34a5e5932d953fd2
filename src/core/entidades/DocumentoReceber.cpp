/*
 * Gives the DOCUREC row select, bound by position: company first, then NUMDOCORIG.
 */
#include "core/entidades/DocumentoReceber.h"

namespace Entidades::DocumentoReceber {

QString SqlLinhaPorCodEmpresaNumDocOrig()
{
    return QStringLiteral("SELECT * FROM DOCUREC WHERE CODEMPRESA = ? AND NUMDOCORIG = ?");
}

}
