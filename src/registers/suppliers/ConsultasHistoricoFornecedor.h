#pragma once

// The statements of the supplier's history page: each grid keeps its own
// query open on one of them, with the values bound by name.

#include <QString>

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
};
