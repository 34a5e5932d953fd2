#include "core/entidades/TipoOperacao.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::TipoOperacao {

QString AtualEst(TConexao* conexao, const QVariant& codOper)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select ATUALEST from CDOPERC where CODOPER = :P1"), {codOper});
}

bool Existe(TConexao* conexao, const QVariant& codOper)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CDOPERC where CODOPER = :P1"), {codOper});
}

QString GeraCtb(TConexao* conexao, const QVariant& codOper)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select GERACTB from CDOPERC where CODOPER = :P1"), {codOper});
}

QString GeraRec(TConexao* conexao, const QVariant& codOper)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select GERAREC from CDOPERC where CODOPER = :P1"), {codOper});
}

}
