#include "core/entidades/GrupoProduto.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::GrupoProduto {

QString Descricao(TConexao* conexao, const QVariant& codGrupo)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select DESCRICAO from GRUPROD where CODGRUPO = :P1"), {codGrupo});
}

bool Existe(TConexao* conexao, const QVariant& codGrupo)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from GRUPROD where CODGRUPO = :P1"), {codGrupo});
}

}
