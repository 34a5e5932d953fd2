/*
 * Answers whether a FAMILIA row with the given CODIGO exists, using FExisteLinha.
 */
#include "core/entidades/Familia.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Familia {

bool Existe(TConexao* conexao, const QVariant& codigo)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from FAMILIA where CODIGO = :P1"), {codigo});
}

}
