#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/station/ConsultasLucratividade.h"

#include <QDate>
#include <functional>

// What the profitability report is asked for: the closings' filter, the
// forecast period, the kind, whether the days are summed and whether the
// averages are printed.
struct TOpcoesLucratividade {
    TFiltroLucratividade Filtro;
    QDate DataIniPrev, DataFimPrev;
    bool Sintetico = false, Agrupa = false, ImprimeMedia = false;
};

// "Lucratividade de Produtos": cost, sale, profit and margin of the products
// sold, day by day or summed, with the averages and forecast on request.
class TRelatorioLucratividade
{
public:
    // aviso: shown when the period has no closings.
    TRelatorioLucratividade(TConstrucaoRelatorio& relatorio, const TOpcoesLucratividade& opcoes,
                            std::function<void(const QString&)> aviso);

    void PImprime();

private:
    void PImprimeAnalitico();
    void PImprimeSintetico();
    void PImprimeMedia(TSaidaRelatorio& s);

    TConstrucaoRelatorio& m_r;
    const TOpcoesLucratividade m_o;
    std::function<void(const QString&)> m_aviso;
};
