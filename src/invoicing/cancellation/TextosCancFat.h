#pragma once

// What the invoicing of an order generated, as the cancellation screen lists
// it before the undo: one text per invoice, receivable, cash movement and
// cheque (at most as many as its box shows), the credits generated and used,
// and the orders of the invoice.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TCancelaFatur;

struct TTextosGeradosCancFat {
    QStringList Notas, Receber, Caixa, Cheques;
    QString CreditoGerado, CreditoUtilizado;
    // Type and code of each order.
    QList<QPair<QString, QString>> Pedidos;
};

TTextosGeradosCancFat FTextosGeradosCancFat(const TCancelaFatur& cancela);

// The cancellation the screen asks for: the order or invoice typed (branch,
// order type and code, invoice number and series, reason), the documents
// and the authorities' cancellation included, the receivables of the
// invoice's other orders generated again.
struct TOpcoesCancelaFaturamento;
struct TPedidoDigitadoCancFat {
    QString CodEmpresa, TipoPedido, CodPedido, NumNF, Serie, Motivo;
};
TOpcoesCancelaFaturamento FOpcoesCancFat(const TPedidoDigitadoCancFat& d, bool notaDeVariosPedidos);

// The notice after cancelling an order (51) that was imported from a sale
// document (55): the order stays as a control and must be deleted before
// the sale document can be imported again.
QString FAvisoReimportacaoCancFat(const QString& importado, const QString& codPedido);

// The confirmation of a cancellation that took place: of the NF when the
// cancellation had one, else of the order's invoicing.
QString FConfirmacaoCancFat(const QString& numNF, const QString& tipoPedido, const QString& codPedido);
