#include "core/entidades/TipoDocumento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::TipoDocumento {

bool Existe(TConexao* conexao, const QVariant& tipoDocto)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from TIPODOC where TIPODOCTO = :P1"), {tipoDocto});
}

}
