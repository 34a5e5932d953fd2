#pragma once

// The statements of the supplier's history page: each grid keeps its own
// query open on one of them, with the values bound by name.

#include <QString>
#include <QStringList>

class TQuery;

class TConsultasHistoricoFornecedor
{
public:
    // The supplier's purchase orders with their value (:PCodFornec).
    static QString Ordens();
    // The items of an order (:PNumeroOC).
    static QString ItensOrdem();
    // The supplier's purchase invoices (:PCodFornec).
    static QString Notas();
    // The items of an invoice (:PCodEmpresa, :PNumeroNF, :PCodFornec).
    static QString ItensNota();
    // The supplier's payables not paid off (:PCodFornec).
    static QString Documentos();
    // The supplier's payable movements (:PCodFornec).
    static QString Movimentos();

    // The summary of the orders or invoices read, each box's text in the
    // panel's order: the first one's date, number and value, the last
    // one's, the greatest one's (the earliest of equal values; none at or
    // below zero: empty, its value zero), the total, how many and the
    // average; values "#,##0.00". The query is left on its first row.
    static QStringList Resumo(TQuery& q, const QString& colunaNumero, const QString& colunaValor);
};
