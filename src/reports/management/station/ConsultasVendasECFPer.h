#pragma once

// The reads of the fiscal-printer sales-by-period report: the coupon items
// of the period under the filter and the shift's description.

#include <QDate>
#include <QString>
#include <memory>

class TQueryBdeDbExpress;

// The report's filter as typed.
struct TFiltroVendasECFPer {
    QDate DataIni, DataFim;
    bool PorHoras = false;   // the first and last days cut at HoraIni and HoraFim
    QString HoraIni, HoraFim;
    QString Turno, Grupo;    // empty: every one (the shift only without hours)
};

namespace ConsultasVendasECFPer
{
// One selection for the detail and both summaries, so that their totals
// agree: the kept items of the kept coupons, by day, coupon and product.
std::unique_ptr<TQueryBdeDbExpress> FAbreItens(const TFiltroVendasECFPer& f);
} // namespace ConsultasVendasECFPer
