#include "core/entidades/Movimento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Movimento {

bool Existe(TConexao* conexao, const QVariant& codEmpresa, const QVariant& numOrd)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from MOVIMEN where CODEMPRESA = :P1 and NUMORD = :P2"), {codEmpresa, numOrd});
}

}
