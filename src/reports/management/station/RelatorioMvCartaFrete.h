#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the freight-letter report is asked for: the period (invalid dates:
// open ends) and the customer (empty: every one).
struct TOpcoesMvCartaFrete {
    QDate Inicio, Fim;
    QString Cliente;
};

// "Relatório de Carta Frete": the freight letters received in a period, day
// by day with the value used, and apart those taken as exchange of payment.
class TRelatorioMvCartaFrete
{
public:
    TRelatorioMvCartaFrete(TConstrucaoRelatorio& relatorio, const TOpcoesMvCartaFrete& opcoes);

    void PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesMvCartaFrete m_o;
};
