#pragma once

// How an order of the optics was paid, for the prescription print: the cash
// of its closing, its receivables and agreement receivables, the cheques of
// its coupon (or of its document), its bank payments and the payments of its
// receivables, one row each in the table the print reads.

#include <QString>

class QObject;
class TMemTable;

// Fills t (emptied first; columns FormaPagamento, NumeroParcela,
// ValorParcela, Data, Vencimento, CodDocto, TipoDocto, CodEmpresa, CodPedido,
// Sacado), sorted by instalment number and positioned on the first row.
void PCarregaPagamentosPedido(QObject* conexao, TMemTable& t, const QString& codPedido, const QString& tipoPedido,
                              const QString& codEmpresa);
// What the order has received: its receivables paid plus the closing's cash
// less the change; each part 0 when absent.
double FValorPagoPedido(QObject* conexao, const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa);
