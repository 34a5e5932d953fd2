#include "core/entidades/CustoFilial.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::CustoFilial {

bool Existe(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codProd, const QVariant& codGrade)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3"), {codEmpresa, codProd, codGrade});
}

QVariant PrecoCusto(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codProd, const QVariant& codGrade)
{
    return FPrimeiroValor(conexao, QStringLiteral("select PRECOCUSTO from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3"), {codEmpresa, codProd, codGrade});
}

}
