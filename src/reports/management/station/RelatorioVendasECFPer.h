#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/station/ConsultasVendasECFPer.h"

// What the fiscal-printer sales report is asked for: the items' filter and
// the summaries.
struct TOpcoesVendasECFPer {
    TFiltroVendasECFPer Filtro;
    bool Grupos = false, Produtos = false, ApenasResumo = false;
};

// "Vendas ECF por Período / Turno": the coupon items of the period per day
// and coupon with their totals, and the summaries by group and by product.
class TRelatorioVendasECFPer
{
public:
    TRelatorioVendasECFPer(TConstrucaoRelatorio& relatorio, const TOpcoesVendasECFPer& opcoes);

    void PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesVendasECFPer m_o;
};
