#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the service list is asked for: the period and the customer (empty:
// every one).
struct TOpcoesListaServicos {
    QDate Inicio, Fim;
    QString Cliente;
};

// "Relatório Listagem de Serviços": the service items sold on the branch's
// coupons in a period, customer by customer, with the vehicle's plate and
// odometer, the customer's phones and the customer and grand totals.
class TRelatorioListaServicos
{
public:
    TRelatorioListaServicos(TConstrucaoRelatorio& relatorio, const TOpcoesListaServicos& opcoes);

    void PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesListaServicos m_o;
};

// The telephone as printed: blanks removed, "(" + 2 + ")" + 4 + "-" + 4.
QString FFormataTelefoneServico(const QString& fone);
