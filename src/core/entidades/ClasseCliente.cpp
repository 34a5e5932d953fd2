#include "core/entidades/ClasseCliente.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ClasseCliente {

bool Existe(TConexao* conexao, const QVariant& codClasCli)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CLASCLI where CODCLASCLI = :P1"), {codClasCli});
}

}
