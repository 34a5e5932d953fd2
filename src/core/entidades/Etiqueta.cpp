/*
 * Selects a CONFIGETIQUETA row matched on both CODETIQ and TABELA through named placeholders.
 */
#include "core/entidades/Etiqueta.h"

namespace Entidades::Etiqueta {

QString SqlLinhaPorCodEtiqTabela()
{
    return QStringLiteral("SELECT * FROM CONFIGETIQUETA WHERE CODETIQ = :PCODETIQ AND TABELA = :PTABELA");
}

}
