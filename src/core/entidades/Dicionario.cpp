/*
 * Queries the system catalogue, either for a table named :P (count(*) yields one row, holding 0
 * when the table is absent) or for PARACAD's ABRIRCOMBOFILIAIS column.
 */
#include "core/entidades/Dicionario.h"

namespace Entidades::Dicionario {

QString SqlContaTabela()
{
    return QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :P");
}

QString SqlExisteAbrirComboFiliais()
{
    return QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PARACAD' and RDB$FIELD_NAME = "
                          "'ABRIRCOMBOFILIAIS'");
}

}
