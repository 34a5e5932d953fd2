/*
 * Checks CLASCLI rows by CODCLASCLI and gives its list statement ordered by DESCRICAO.
 */
#include "core/entidades/ClasseCliente.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ClasseCliente {

bool Existe(TConexao* conexao, const QVariant& codClasCli)
{
    // Runs the same text that SqlExistePorCodClascli returns, with the code bound as P1.
    return FExisteLinha(conexao, Entidades::ClasseCliente::SqlExistePorCodClascli(), {codClasCli});
}

QString SqlCodClascliDescricaoOrdemDescricao()
{
    return QStringLiteral("select CODCLASCLI, DESCRICAO from CLASCLI order by DESCRICAO");
}

QString SqlExistePorCodClascli()
{
    return QStringLiteral("select 1 from CLASCLI where CODCLASCLI = :P1");
}

}
