/*
 * Builds the sales-by-period query over either the orders (PEDIDOC/PEDIDOI) or the fiscal-printer
 * coupons (ENCERRA/VENDPDV). Both forms give the same output column names, so the report can read
 * either one.
 */
#include "reports/management/station/ConsultasVendasPer.h"

#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace ConsultasVendasPer
{
namespace {

// Appends to p each parameter in the order its placeholder appears in sql. The two branches place
// the company and the dates in different orders, each matching its own WHERE text.
QString Consulta(const TFiltroVendasPer& f, bool analitico, QVariantList& p)
{
    QString sql;
    const bool ecf = f.Ecf;
    if (!ecf) {
        // DESCONTO is the per-unit discount times the quantity. On the coupon side, VLRDESC is
        // used directly as the line's discount.
        sql = QStringLiteral("SELECT I.CODPROD, I.QUANTIDADE, I.PRECOUNIT VLRUNIT, I.QUANTIDADE * COALESCE(I.DESCONTOVLR, 0) "
                             "DESCONTO, PRODUTO.DESCRICAO");
        if (analitico)
            sql += QStringLiteral(", I.CODGRADE, C.DATAPEDIDO DIA, C.CODCLIENTE, CLIENTE.NOME, GRADE.DESCRICAO DESCGRADE");
        sql += QStringLiteral(" FROM PEDIDOC C JOIN PEDIDOI I ON (I.CODEMPRESA = C.CODEMPRESA AND I.TIPOPEDIDO = "
                              "C.TIPOPEDIDO AND I.CODPEDIDO = C.CODPEDIDO) JOIN PRODUTO ON (PRODUTO.CODPROD = I.CODPROD) ");
        if (analitico)
            sql += QStringLiteral("JOIN CLIENTE ON (CLIENTE.CODCLIENTE = C.CODCLIENTE) LEFT JOIN GRADE ON (GRADE.CODGRADE "
                                  "= I.CODGRADE) ");
        // Cancelled orders are no sales.
        sql += QStringLiteral("WHERE C.CODEMPRESA = :PEMPRESA AND C.DATAPEDIDO BETWEEN :PDATAINI AND :PDATAFIM AND "
                              "COALESCE(C.FATURADO, '') <> 'X' ");
        p << f.Empresa << FDataParam(f.DataIni) << FDataParam(f.DataFim);
        if (!f.Turno.isEmpty()) {
            sql += QStringLiteral("AND C.TURNO = :PTURNO ");
            p << f.Turno;
        }
    } else {
        // For coupons the quantity is the pump's litres, or 0 when null.
        sql = QStringLiteral("SELECT I.CODPROD, COALESCE(I.LITRAGEMBOMBA, 0) QUANTIDADE, I.VLRUNIT, COALESCE(I.VLRDESC, 0) "
                             "DESCONTO, PRODUTO.DESCRICAO");
        if (analitico)
            sql += QStringLiteral(", I.CODGRADE, C.DT_MOVIMENTO DIA, C.CODCLIENTE, CLIENTE.NOME, GRADE.DESCRICAO DESCGRADE");
        sql += QStringLiteral(" FROM ENCERRA C JOIN VENDPDV I ON (I.CODEMPRESA = C.CODEMPRESA AND I.PDV = C.PDV AND "
                              "I.CUPOM = C.CUPOM AND COALESCE(I.CANCELADO, 'N') <> 'S') JOIN PRODUTO ON (PRODUTO.CODPROD "
                              "= I.CODPROD) ");
        if (analitico)
            sql += QStringLiteral("JOIN CLIENTE ON (CLIENTE.CODCLIENTE = C.CODCLIENTE) LEFT JOIN GRADE ON (GRADE.CODGRADE "
                                  "= I.CODGRADE) ");
        // A coupon whose mark is empty is a valid sale.
        sql += QStringLiteral("WHERE C.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM AND C.CODEMPRESA = :PEMPRESA AND "
                              "COALESCE(C.CANCELADO, 'N') <> 'S' ");
        p << FDataParam(f.DataIni) << FDataParam(f.DataFim) << f.Empresa;
        if (!f.Turno.isEmpty()) {
            sql += QStringLiteral("AND C.CODTURNO = :PTURNO ");
            p << f.Turno;
        }
    }
    // SoCombustiveis keeps only the fuel group. Otherwise the fuel group is left out unless
    // ComCombustiveis is set, in which case every group stays.
    if (f.SoCombustiveis) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PGRUPO ");
        p << f.GrupoCombustivel;
    } else if (!f.ComCombustiveis) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO <> :PGRUPO ");
        p << f.GrupoCombustivel;
    }
    // The sort is by column position. The analytic form sorts by DIA (7), CODCLIENTE (8), CODPROD
    // (1) and CODGRADE (6); the summary sorts by CODPROD and VLRUNIT. Adding or moving a select
    // column changes these positions.
    sql += analitico ? QStringLiteral("ORDER BY 7, 8, 1, 6") : QStringLiteral("ORDER BY 1, 3");
    return sql;
}

} // namespace

std::unique_ptr<TQueryBdeDbExpress> FAbreVendas(const TFiltroVendasPer& f, bool analitico)
{
    // p starts empty and Consulta fills it alongside the text.
    QVariantList p;
    const QString sql = Consulta(f, analitico, p);
    return FAbreConsultaPosto(sql, p);
}

} // namespace ConsultasVendasPer
