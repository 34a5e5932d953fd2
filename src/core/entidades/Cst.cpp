/*
 * Answers whether a CST row exists for a CODTRIBUT, using FExisteLinha with one bound value.
 */
#include "core/entidades/Cst.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Cst {

bool Existe(TConexao* conexao, const QVariant& codTribut)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CST where CODTRIBUT = :P1"), {codTribut});
}

}
