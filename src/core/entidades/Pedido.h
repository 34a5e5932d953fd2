#pragma once

// The statements of this register that several screens and writers run
// through their own query; each text lives here once.

#include <QString>

namespace Entidades::Pedido {
QString SqlCodClienteDoPedido();
QString SqlCodPedidoTrocaDoPedido();
QString SqlExcluiCompPedidoCDoPedido();
QString SqlExcluiPedidoCDoPedido();
QString SqlExcluiPedidoIDoPedido();
QString SqlExcluiPedidoIkitDoPedido();
QString SqlExecutaPtotalizaPedidoCiCurto();
QString SqlExecutaPtotalizaPedidoCiNomeado();
QString SqlLinhaDoPedidoCurto();
QString SqlLinhaDoPedidoNomeado();
QString SqlPrimeiroCodPedidoDoPedidoOriginal();
}
