#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The orders of the sales closing report: the branch range, the period and,
// when given, the user. The order list, "Total", "Vendas por grupo" and
// "Totais por serviço" all rest on the same orders, so the group lines add
// up to the total: billed orders that are not exchanges tied to a sale.
// Statements have named parameters, each once; valores holds their values
// in the order they appear.
struct TPedidosFechamento {
    QString EmpresaIni, EmpresaFim;
    QDate DataIni, DataFim;
    QString Usuario; // empty: every user

    // Every order of the filter (unbilled and exchanges too: the list sorts
    // them out), ordered as the report prints them.
    QString SqlPedidos(QVariantList& valores) const;
    // Sum of the item totals by product group / by service product.
    QString SqlGrupos(QVariantList& valores) const;
    QString SqlServicos(QVariantList& valores) const;

private:
    // "(C.CODEMPRESA between ...) and (C.DATAPEDIDO between ...) [and user]"
    QString Condicao(const QString& alias, QVariantList& valores) const;
};
