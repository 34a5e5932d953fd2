/*
 * Reads fields of a TIPOVENDA sale type by CODTVENDA: VendaAVista runs its own text with :P1,
 * while the two Sql* texts use :P for callers to bind.
 */
#include "core/entidades/TipoVenda.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::TipoVenda {

QString VendaAVista(TConexao* conexao, const QVariant& codtvenda)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select VENDAAVISTA from TIPOVENDA where CODTVENDA = :P1"), {codtvenda});
}

QString SqlAcrescimoPercPorCodTvenda()
{
    return QStringLiteral("select ACRESCIMOPERC from TIPOVENDA where CODTVENDA = :P");
}

QString SqlUsarPrecoPorCodTvenda()
{
    return QStringLiteral("select USARPRECO from TIPOVENDA where CODTVENDA = :P");
}

}
