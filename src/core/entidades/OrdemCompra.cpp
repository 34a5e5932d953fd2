/*
 * Sums QUANTIDADE over items with TIPOITEM 'A'; coalesce makes a lack of matching rows give 0
 * rather than NULL.
 */
#include "core/entidades/OrdemCompra.h"

namespace Entidades::OrdemCompra {

QString SqlSomaQuantidadeItemTipoA()
{
    return QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from OCITENS where CODEMPRESA = :P1 and NUMEROOC = :P2 "
                          "and CODITEM = :P3 and TIPOITEM = 'A'");
}

}
