/*
 * Checks and lists TIPODOC document types; Existe runs SqlExistePorTipoDocto so the check text
 * lives once.
 */
#include "core/entidades/TipoDocumento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::TipoDocumento {

bool Existe(TConexao* conexao, const QVariant& tipoDocto)
{
    return FExisteLinha(conexao, Entidades::TipoDocumento::SqlExistePorTipoDocto(), {tipoDocto});
}

QString SqlExistePorTipoDocto()
{
    return QStringLiteral("select 1 from TIPODOC where TIPODOCTO = :P1");
}

// Code and description of every type, ordered by code.
QString SqlTipoDoctoDescTipoOrdemTipoDocto()
{
    return QStringLiteral("select TIPODOCTO, DESCTIPO from TIPODOC order by TIPODOCTO");
}

}
