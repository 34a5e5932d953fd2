/*
 * Checks and lists TIPOFOR supplier types.
 */
#include "core/entidades/TipoFornecedor.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::TipoFornecedor {

bool Existe(TConexao* conexao, const QVariant& codTipo)
{
    // Unlike the other checks it selects CODTIPO rather than 1; the WHERE clause alone decides
    // which rows match.
    return FExisteLinha(conexao, QStringLiteral("select CODTIPO from TIPOFOR where CODTIPO = :P1"), {codTipo});
}

QString SqlCodTipoDescTipoOrdemDescTipo()
{
    return QStringLiteral("select CODTIPO, DESCTIPO from TIPOFOR order by DESCTIPO");
}

}
