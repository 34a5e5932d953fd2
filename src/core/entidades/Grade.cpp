#include "core/entidades/Grade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Grade {

QString Descricao(TConexao* conexao, const QVariant& codGrade)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select DESCRICAO from GRADE where CODGRADE = :P1"), {codGrade});
}

bool Existe(TConexao* conexao, const QVariant& codGrade)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from GRADE where CODGRADE = :P1"), {codGrade});
}

}
