/*
 * Holds MOVIMEN statements keyed by company plus NUMORD or NUMDOCORIG, along with an existence
 * check by company and NUMORD.
 */
#include "core/entidades/Movimento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Movimento {

bool Existe(TConexao* conexao, const QVariant& codEmpresa, const QVariant& numOrd)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from MOVIMEN where CODEMPRESA = :P1 and NUMORD = :P2"), {codEmpresa, numOrd});
}

QString SqlLinhaPorCodEmpresaNumDocOrig()
{
    return QStringLiteral("select * from MOVIMEN where CODEMPRESA = :CODEMPRESA and NUMDOCORIG = :NUMDOCORIG");
}

QString SqlLinhaPorCodEmpresaNumOrd()
{
    return QStringLiteral("select * from MOVIMEN where CODEMPRESA = :E and NUMORD = :N");
}

QString SqlNumOrdPorCodEmpresaNumDocOrig()
{
    return QStringLiteral("select NUMORD from MOVIMEN where CODEMPRESA = :E and NUMDOCORIG = :D");
}

// The always-false condition returns no rows but still gives the result's column layout, for code
// that needs MOVIMEN's fields without any data.
QString SqlVazio()
{
    return QStringLiteral("select * from MOVIMEN where 1 = 0");
}

}
