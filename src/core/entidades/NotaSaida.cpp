/*
 * Holds the NFSAIDC and note-number statements; the ? placeholders bind by position.
 */
#include "core/entidades/NotaSaida.h"

namespace Entidades::NotaSaida {

// The always-true (1 = 1) lets further conditions be appended with AND.
QString SqlLinhasFiltradas()
{
    return QStringLiteral("SELECT * FROM NFSAIDC WHERE (1 = 1)");
}

QString SqlNumNfPorCodEmpresa()
{
    return QStringLiteral("SELECT NUMNF FROM NUMERNF WHERE CODEMPRESA = ?");
}

QString SqlNumNfPorCodEmpresaSerieNumNf()
{
    return QStringLiteral("SELECT NUMNF FROM COMPLNFE WHERE CODEMPRESA = ? AND SERIE = ? AND NUMNF = ? AND "
                          "COALESCE(NUMNF, '') <> ''");
}

}
