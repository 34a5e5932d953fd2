#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/station/ConsultasVendasPer.h"

// What the sales-by-period report is asked for: the sales' filter, the
// period as typed and the kind.
struct TOpcoesVendasPer {
    TFiltroVendasPer Filtro;
    QString TextoIni, TextoFim;
    bool Analitico = false;
};

// "Vendas por Período / Turno": one line per product and price (synthetic)
// or item by item per day and customer (analytic).
class TRelatorioVendasPer
{
public:
    TRelatorioVendasPer(TConstrucaoRelatorio& relatorio, const TOpcoesVendasPer& opcoes);

    void PImprime();

private:
    void PImprimeSintetico();
    void PImprimeAnalitico();
    QString TituloTurno() const;

    TConstrucaoRelatorio& m_r;
    const TOpcoesVendasPer m_o;
};
