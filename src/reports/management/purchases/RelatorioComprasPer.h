#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/purchases/ConsultasComprasPer.h"

#include <functional>

class TQueryBdeDbExpress;

// What the purchases report is asked for: the invoices' filter, the period
// as typed, the names beside the supplier and group codes, the kind and the
// masks of quantities and unit values.
struct TOpcoesComprasPer {
    TFiltroComprasPer Filtro;
    QString TextoIni, TextoFim, NomeFornec, NomeGrupo;
    bool Sintetico = false;
    QString MascaraQtde, MascaraValor;
};

// "Compras por Período": the purchase items by entry day and invoice
// (analytic) or summed per product (synthetic).
class TRelatorioComprasPer
{
public:
    // aviso: shown when no invoice answers the filter.
    TRelatorioComprasPer(TConstrucaoRelatorio& relatorio, const TOpcoesComprasPer& opcoes,
                         std::function<void(const QString&)> aviso);

    void PImprime();

private:
    void PImprimeAnalitico();
    void PImprimeSintetico();
    QString Detalhe(TQueryBdeDbExpress& q) const;

    TConstrucaoRelatorio& m_r;
    const TOpcoesComprasPer m_o;
    std::function<void(const QString&)> m_aviso;
};
