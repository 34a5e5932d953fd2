/*
 * Tells whether table BANCOS has a row with the given CODBANCO, bound as P1.
 */
#include "core/entidades/Banco.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Banco {

bool Existe(TConexao* conexao, const QVariant& codBanco)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from BANCOS where CODBANCO = :P1"), {codBanco});
}

}
