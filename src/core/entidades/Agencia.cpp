/*
 * Tells whether table AGENCIA has a row with the given CODBANCO and CODAGEN, bound as P1 and P2.
 */
#include "core/entidades/Agencia.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Agencia {

bool Existe(TConexao* conexao, const QVariant& codBanco, const QVariant& codagen)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from AGENCIA where CODBANCO = :P1 and CODAGEN = :P2"), {codBanco, codagen});
}

}
