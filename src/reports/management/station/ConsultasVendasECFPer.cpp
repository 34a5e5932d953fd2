/*
 * Builds the single query of the fiscal-printer sales report over the non-cancelled items of
 * non-cancelled coupons. Each optional clause and its parameters are appended together, so the
 * positional binding in FAbreConsultaPosto lines up.
 */
#include "reports/management/station/ConsultasVendasECFPer.h"

#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace ConsultasVendasECFPer
{

std::unique_ptr<TQueryBdeDbExpress> FAbreItens(const TFiltroVendasECFPer& f)
{
    // A line's total is quantity times unit price minus discount, with each null taken as 0.
    QString sql = QStringLiteral(
        "SELECT V.PDV, V.CUPOM, V.CODPROD, V.CODGRADE, V.QUANTIDADE, V.VLRUNIT, V.VLRDESC, "
        "(COALESCE(V.QUANTIDADE, 0) * COALESCE(V.VLRUNIT, 0)) - COALESCE(V.VLRDESC, 0) TOTALITEM, PRODUTO.DESCRICAO, "
        "PRODUTO.CODGRUPO, GRUPROD.DESCRICAO DESCGRUPO, GRADE.DESCRICAO DESCGRADE, E.DT_MOVIMENTO DATAMOV "
        "FROM VENDPDV V JOIN ENCERRA E ON (E.CODEMPRESA = V.CODEMPRESA AND E.PDV = V.PDV AND E.CUPOM = V.CUPOM AND "
        "COALESCE(E.CANCELADO, 'N') <> 'S') LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) "
        "LEFT JOIN GRUPROD ON (GRUPROD.CODGRUPO = PRODUTO.CODGRUPO) LEFT JOIN GRADE ON (GRADE.CODGRADE = V.CODGRADE) "
        "WHERE COALESCE(V.CANCELADO, 'N') <> 'S' AND E.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM ");
    QVariantList p{FDataParam(f.DataIni), FDataParam(f.DataFim)};
    // With hours, items before HoraIni on the first day and after HoraFim on the last day are
    // dropped, and a typed shift is ignored. The dates are passed again for the second pair of
    // placeholders.
    if (f.PorHoras) {
        sql += QStringLiteral("AND NOT (E.DT_MOVIMENTO = :PDATAINI2 AND V.HORAMOV < :PHORAINI) "
                              "AND NOT (E.DT_MOVIMENTO = :PDATAFIM2 AND V.HORAMOV > :PHORAFIM) ");
        p << FDataParam(f.DataIni) << f.HoraIni << FDataParam(f.DataFim) << f.HoraFim;
    } else if (!f.Turno.isEmpty()) {
        sql += QStringLiteral("AND E.CODTURNO = :PTURNO ");
        p << f.Turno;
    }
    if (!f.Grupo.isEmpty()) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PGRUPO ");
        p << f.Grupo;
    }
    sql += QStringLiteral("ORDER BY E.DT_MOVIMENTO, V.PDV, V.CUPOM, V.CODPROD, V.CODGRADE");
    return FAbreConsultaPosto(sql, p);
}

} // namespace ConsultasVendasECFPer
