/*
 * Builds the sales screen's Tab order and starting field from the focus setting. A fixed header
 * order with the item grid last is rearranged by two helpers: one moves fields to the front, the
 * other moves them just before the grid. Each helper keeps the given fields in their given order
 * and assumes the grid is the list's last entry.
 */
#include "sales/pos/FocoTelaPdv.h"

namespace {
// Moves the fields, in the order given, right before the grid.
void ParaFimFocoPdv(QStringList& ordem, const QStringList& campos)
{
    // Each field is inserted at size() - 1, after the fields moved before it, so the group lands
    // in its given order just ahead of the last entry. A name not in the list is added anyway.
    for (const QString& c : campos) {
        ordem.removeAll(c);
        ordem.insert(ordem.size() - 1, c);
    }
}
// Moves the fields, in the order given, to the start.
void ParaInicioFocoPdv(QStringList& ordem, const QStringList& campos)
{
    int i = 0;
    // The index advances per field, so the given order survives at the front.
    for (const QString& c : campos) {
        ordem.removeAll(c);
        ordem.insert(i++, c);
    }
}
} // namespace

QStringList FOrdemFocoPdv(const QString& foco)
{
    QStringList ordem = {QStringLiteral("CodPedido"),       QStringLiteral("PedidoCliente"),   QStringLiteral("CodTVenda"),
                         QStringLiteral("MostraTVenda"),    QStringLiteral("CodOper"),         QStringLiteral("MostraOper"),
                         QStringLiteral("CodVendedor"),     QStringLiteral("MostraVendedor"),  QStringLiteral("Comissao"),
                         QStringLiteral("DataPedido"),      QStringLiteral("CodCliente2"),     QStringLiteral("MostraCliente2"),
                         QStringLiteral("DataEntrega"),     QStringLiteral("CodPrazo"),        QStringLiteral("MostraPrazo"),
                         QStringLiteral("DataVenPos"),      QStringLiteral("MostraStatusPed"), QStringLiteral("CodProfissional"),
                         QStringLiteral("MostraProfissional"), QStringLiteral("CodCliente3"),  QStringLiteral("MostraCliente3"),
                         QStringLiteral("CodTranspt"),      QStringLiteral("MostraTransportadora"),
                         QStringLiteral("PrecoPadrao"),     QStringLiteral("CodVendedor2"),    QStringLiteral("MostraVendedor2"),
                         QStringLiteral("Comissao2"),       QStringLiteral("Observacao"),      QStringLiteral("GridPDV")};
    // For "1", the starting field (PedidoCliente) is followed by CodVendedor, then MostraVendedor,
    // then GridPDV, so tabbing from the start reaches the grid in three steps.
    if (foco == QLatin1String("1")) {
        ParaFimFocoPdv(ordem, {QStringLiteral("PedidoCliente"), QStringLiteral("CodVendedor"), QStringLiteral("MostraVendedor")});
    } else if (foco == QLatin1String("2")) {
        // For "2", the order ends Observacao, CodPedido, PedidoCliente, CodVendedor,
        // MostraVendedor, GridPDV, so the starting field CodVendedor is one field away from the
        // grid.
        ParaFimFocoPdv(ordem, {QStringLiteral("CodPedido"), QStringLiteral("PedidoCliente"), QStringLiteral("CodVendedor"),
                               QStringLiteral("MostraVendedor")});
    } else if (foco == QLatin1String("3")) {
        ParaInicioFocoPdv(ordem, {QStringLiteral("CodTVenda"), QStringLiteral("MostraTVenda")});
    } else if (foco == QLatin1String("4")) {
        // Front first, then back: the fields moved to the end leave CodCliente2 and MostraCliente2
        // at the head.
        ParaInicioFocoPdv(ordem, {QStringLiteral("CodCliente2"), QStringLiteral("MostraCliente2")});
        ParaFimFocoPdv(ordem, {QStringLiteral("CodPedido"), QStringLiteral("PedidoCliente"), QStringLiteral("CodTVenda"),
                               QStringLiteral("MostraTVenda"), QStringLiteral("Observacao"), QStringLiteral("CodOper"),
                               QStringLiteral("MostraOper"), QStringLiteral("CodVendedor"), QStringLiteral("MostraVendedor"),
                               QStringLiteral("Comissao"), QStringLiteral("DataPedido")});
    }
    return ordem;
}

QString FCampoInicialPdv(const QString& foco)
{
    if (foco == QLatin1String("1"))
        return QStringLiteral("PedidoCliente");
    if (foco == QLatin1String("2"))
        return QStringLiteral("CodVendedor");
    if (foco == QLatin1String("3"))
        return QStringLiteral("CodTVenda");
    if (foco == QLatin1String("4"))
        return QStringLiteral("CodCliente2");
    return QStringLiteral("CodPedido");
}

QStringList FCamposEntradaPdv()
{
    // These are the five fields FCampoInicialPdv can return, one per focus value.
    return {QStringLiteral("CodPedido"), QStringLiteral("PedidoCliente"), QStringLiteral("CodTVenda"),
            QStringLiteral("CodVendedor"), QStringLiteral("CodCliente2")};
}
