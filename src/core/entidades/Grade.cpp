/*
 * Reads GRADE descriptions and checks whether a grade exists by CODGRADE. Descricao runs
 * SqlDescricaoPorCodGrade. The Curto and Nomeado variants return the same column but use :G and
 * :PCODGRADE, so each must be bound under its own placeholder name.
 */
#include "core/entidades/Grade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Grade {

QString Descricao(TConexao* conexao, const QVariant& codGrade)
{
    return FPrimeiroTexto(conexao, Entidades::Grade::SqlDescricaoPorCodGrade(), {codGrade});
}

bool Existe(TConexao* conexao, const QVariant& codGrade)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from GRADE where CODGRADE = :P1"), {codGrade});
}

QString SqlDescricaoPorCodGrade()
{
    return QStringLiteral("SELECT DESCRICAO FROM GRADE WHERE CODGRADE = :P1");
}

QString SqlDescricaoPorCodGradeCurto()
{
    return QStringLiteral("select DESCRICAO from GRADE where CODGRADE = :G");
}

QString SqlDescricaoPorCodGradeNomeado()
{
    return QStringLiteral("SELECT DESCRICAO FROM GRADE WHERE CODGRADE = :PCODGRADE");
}

}
