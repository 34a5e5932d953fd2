/*
 * Holds the ENCEFAT statements that find rows by company and CODPEDIDO. The first three fix
 * TIPOPEDIDO to the literal '55', while SqlLinhaDoPedidoNomeado takes it as :PTIPOPEDIDO, so its
 * caller must bind that value too.
 */
#include "core/entidades/EncerramentoFaturamento.h"

namespace Entidades::EncerramentoFaturamento {

QString SqlExisteDoPedido()
{
    return QStringLiteral("select 1 from ENCEFAT where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2");
}

QString SqlLinhaDoPedido()
{
    return QStringLiteral("select * from ENCEFAT where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2");
}

QString SqlLinhaDoPedidoCurto()
{
    return QStringLiteral("select * from ENCEFAT where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P");
}

QString SqlLinhaDoPedidoNomeado()
{
    return QStringLiteral("select * from ENCEFAT where CODEMPRESA = :PCODEMPRESA and TIPOPEDIDO = :PTIPOPEDIDO and "
                          "CODPEDIDO = :PCODPEDIDO");
}

}
