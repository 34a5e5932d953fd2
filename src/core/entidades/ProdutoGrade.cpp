/*
 * Look-ups on PRODGRADE, whose rows are keyed by product and grade; Existe binds codProd as :P1
 * and codGrade as :P2, in that order.
 */
#include "core/entidades/ProdutoGrade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ProdutoGrade {

bool Existe(TConexao* conexao, const QVariant& codProd, const QVariant& codGrade)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from PRODGRADE where CODPROD = :P1 and CODGRADE = :P2"), {codProd, codGrade});
}

// Every grade code of one product, in no set order; the next two sort by CODGRADE and differ only
// in the parameter's name.
QString SqlCodGradePorCodProd()
{
    return QStringLiteral("SELECT CODGRADE FROM PRODGRADE WHERE CODPROD = :PCodProd");
}

QString SqlCodGradePorCodProdOrdemCodGradeCurto()
{
    return QStringLiteral("select CODGRADE from PRODGRADE where CODPROD = :P order by CODGRADE");
}

QString SqlCodGradePorCodProdOrdemCodGradeNomeado()
{
    return QStringLiteral("select CODGRADE from PRODGRADE where CODPROD = :PCODPROD order by CODGRADE");
}

QString SqlLinhaPorCodProd()
{
    return QStringLiteral("SELECT * FROM PRODGRADE WHERE CODPROD = :PCODPROD");
}

QString SqlLinhaPorCodProdCodGrade()
{
    return QStringLiteral("select * from PRODGRADE where CODPROD = :PCodProd and CODGRADE = :PCodGrade");
}

// The price of one product's grade, keyed by :PCodProd and :PCodGrade.
QString SqlPrecoGradePorCodProdCodGrade()
{
    return QStringLiteral("Select PrecoGrade From ProdGrade Where CodProd = :PCodProd And CodGrade = :PCodGrade");
}

}
