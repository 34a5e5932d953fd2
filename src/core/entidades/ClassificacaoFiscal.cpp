/*
 * Answers whether a CLASFISC row exists for a given CODCLASFIS by handing a one-parameter select
 * to FExisteLinha.
 */
#include "core/entidades/ClassificacaoFiscal.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ClassificacaoFiscal {

bool Existe(TConexao* conexao, const QVariant& codclasfis)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CLASFISC where CODCLASFIS = :P1"), {codclasfis});
}

}
