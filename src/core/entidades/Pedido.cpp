/*
 * Statement texts for an order in PEDIDOC and its rows in COMPPEDIDOC, PEDIDOI and PEDIDOIKIT,
 * keyed by company :E and order :P, with the order type fixed to '55' in the text. The Curto
 * variants use short parameter names; the Nomeado ones use :PCODEMPRESA-style names and take the
 * order type as a parameter too.
 */
#include "core/entidades/Pedido.h"

namespace Entidades::Pedido {

QString SqlCodClienteDoPedido()
{
    return QStringLiteral("select CODCLIENTE from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = "
                          ":P");
}

QString SqlCodPedidoTrocaDoPedido()
{
    return QStringLiteral("select CODPEDIDOTROCA from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                          "CODPEDIDO = :P");
}

QString SqlExcluiCompPedidoCDoPedido()
{
    return QStringLiteral("delete from COMPPEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P");
}

QString SqlExcluiPedidoCDoPedido()
{
    return QStringLiteral("delete from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P");
}

QString SqlExcluiPedidoIDoPedido()
{
    return QStringLiteral("delete from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P");
}

QString SqlExcluiPedidoIkitDoPedido()
{
    return QStringLiteral("delete from PEDIDOIKIT where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P");
}

// Arguments are positional: company, the fixed type, order, then client :C.
QString SqlExecutaPtotalizaPedidoCiCurto()
{
    return QStringLiteral("execute procedure PTOTALIZA_PEDIDOCI :E, '55', :P, :C");
}

// Named arguments; the caller binds all four, the order type included.
QString SqlExecutaPtotalizaPedidoCiNomeado()
{
    return QStringLiteral("execute procedure PTOTALIZA_PEDIDOCI(:PCODEMPRESA, :PTIPOPEDIDO, :PCODPEDIDO, :PCODCLIENTE)");
}

QString SqlLinhaDoPedidoCurto()
{
    return QStringLiteral("select * from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P");
}

QString SqlLinhaDoPedidoNomeado()
{
    return QStringLiteral("select * from PEDIDOC where CODEMPRESA = :PCODEMPRESA and TIPOPEDIDO = :PTIPOPEDIDO and "
                          "CODPEDIDO = :PCODPEDIDO");
}

// first 1 returns at most one order among those whose CODPEDIDOORIGINAL is :P.
QString SqlPrimeiroCodPedidoDoPedidoOriginal()
{
    return QStringLiteral("select first 1 CODPEDIDO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                          "CODPEDIDOORIGINAL = :P");
}

}
