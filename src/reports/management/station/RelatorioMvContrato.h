#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the agreement report is asked for: the period, the customer (empty:
// every one) and whether the customers go by name instead of by code.
struct TOpcoesMvContrato {
    QDate Inicio, Fim;
    QString Cliente;
    bool PorNome = false;
};

// "Fechamento de Cliente por Contrato": the branch's coupons that carried an
// agreement value in a period, day by day and customer by customer, with the
// day totals and the grand total.
class TRelatorioMvContrato
{
public:
    TRelatorioMvContrato(TConstrucaoRelatorio& relatorio, const TOpcoesMvContrato& opcoes);

    void PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesMvContrato m_o;
};
