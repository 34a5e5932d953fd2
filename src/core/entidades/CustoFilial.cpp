/*
 * Reads COMPPROD rows keyed by company, product and grade together. Existe and PrecoCusto run the
 * exported Sql accessors and pass the keys as :P1 CODEMPRESA, :P2 CODPROD and :P3 CODGRADE, so the
 * argument order must match that order.
 */
#include "core/entidades/CustoFilial.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::CustoFilial {

bool Existe(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codProd, const QVariant& codGrade)
{
    return FExisteLinha(conexao, Entidades::CustoFilial::SqlExistePorCodEmpresaCodProdCodGrade(), {codEmpresa, codProd, codGrade});
}

// Returns PRECOCUSTO as a raw QVariant, which leaves the numeric conversion to the caller.
QVariant PrecoCusto(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codProd, const QVariant& codGrade)
{
    return FPrimeiroValor(conexao, Entidades::CustoFilial::SqlPrecoCustoPorCodEmpresaCodProdCodGrade(), {codEmpresa, codProd, codGrade});
}

QString SqlExistePorCodEmpresaCodProdCodGrade()
{
    return QStringLiteral("select 1 from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3");
}

// Named-placeholder variant. The split literal joins back into CODGRADE = :PCODGRADE.
QString SqlLinhaPorCodEmpresaCodProdCodGrade()
{
    return QStringLiteral("select * from COMPPROD where CODEMPRESA = :PCODEMPRESA and CODPROD = :PCODPROD and CODGRADE"
                          " = :PCODGRADE");
}

QString SqlPrecoCustoPorCodEmpresaCodProdCodGrade()
{
    return QStringLiteral("select PRECOCUSTO from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3");
}

}
