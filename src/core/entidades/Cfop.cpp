/*
 * Tells whether table CFOP has a row with the given CFOP value, bound as P1.
 */
#include "core/entidades/Cfop.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Cfop {

bool Existe(TConexao* conexao, const QVariant& cfop)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CFOP where CFOP = :P1"), {cfop});
}

}
