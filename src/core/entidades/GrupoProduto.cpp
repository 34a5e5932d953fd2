/*
 * Holds the GRUPROD statements. Descricao and Existe run SqlDescricaoPorCodGrupo and
 * SqlExistePorCodGrupo with the group code as their one bound value, so editing those accessors
 * changes the helpers.
 */
#include "core/entidades/GrupoProduto.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::GrupoProduto {

QString Descricao(TConexao* conexao, const QVariant& codGrupo)
{
    return FPrimeiroTexto(conexao, Entidades::GrupoProduto::SqlDescricaoPorCodGrupo(), {codGrupo});
}

bool Existe(TConexao* conexao, const QVariant& codGrupo)
{
    return FExisteLinha(conexao, Entidades::GrupoProduto::SqlExistePorCodGrupo(), {codGrupo});
}

// The two listings return the same columns and differ only in ordering: by code here, by
// description in the next.
QString SqlCodGrupoDescricaoOrdemCodGrupo()
{
    return QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM GRUPROD ORDER BY CODGRUPO");
}

QString SqlCodGrupoDescricaoOrdemDescricao()
{
    return QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM GRUPROD ORDER BY DESCRICAO");
}

QString SqlDescricaoPorCodGrupo()
{
    return QStringLiteral("select DESCRICAO from GRUPROD where CODGRUPO = :P1");
}

QString SqlExistePorCodGrupo()
{
    return QStringLiteral("SELECT 1 FROM GRUPROD WHERE CODGRUPO = :P1");
}

}
