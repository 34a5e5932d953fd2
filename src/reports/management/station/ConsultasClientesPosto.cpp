/*
 * Builds the station's customer-movement queries for freight letters, freight-letter payment
 * exchanges, service sales and agreement coupons, each returned open by FAbreConsultaPosto. The
 * SQL uses named placeholders, but binding is by position, so each value list is appended in the
 * order the placeholders appear. The optional customer filter adds its clause and its value
 * together.
 */
#include "reports/management/station/ConsultasClientesPosto.h"

#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QDateTime>

namespace ConsultasClientesPosto
{

// Every value is bound by position, so the order of p must follow :PEMPRESA, :PINICIO, :PFIM, then
// :PCLIENTE.
std::unique_ptr<TQueryBdeDbExpress> FAbreCartasFrete(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                     const QString& cliente)
{
    // Every value is bound; the customer code as typed.
    QString sql = QStringLiteral(
        "SELECT M.NUMDOCUMENTO, M.CODCLIENTE, M.DTMOVIMENTO, M.VLRCARTAFRETE, M.VLRUTILIZADO, M.NOMEFUNCCLIE, "
        "M.TRANSPORTADORA, CLIENTE.NOME FROM MVCARTAFRETE M JOIN CLIENTE ON (M.CODCLIENTE = CLIENTE.CODCLIENTE) "
        "WHERE M.CODEMPRESA = :PEMPRESA AND M.DTMOVIMENTO BETWEEN :PINICIO AND :PFIM ");
    // The end bound is 23:59:59 of the last day, e.g. fim 31/01 binds 31/01 23:59:59.
    QVariantList p{empresa, FDataParam(inicio), QDateTime(fim, QTime(23, 59, 59))};
    // An empty code means every customer, and no clause or value is added.
    if (!cliente.isEmpty()) {
        sql += QStringLiteral("AND M.CODCLIENTE = :PCLIENTE ");
        p << cliente;
    }
    sql += QStringLiteral("ORDER BY M.DTMOVIMENTO, CLIENTE.NOME, M.NUMDOCUMENTO");
    return FAbreConsultaPosto(sql, p);
}

std::unique_ptr<TQueryBdeDbExpress> FAbreTrocasCartaFrete(const QString& empresa, const QDate& inicio,
                                                          const QDate& fim)
{
    // Only exchanges with a freight-letter number are kept. NULL is coalesced to empty, so both
    // null and empty numbers are dropped.
    return FAbreConsultaPosto(
        QStringLiteral("SELECT T.CODCLIENTE, T.NUMDOCCARTAFRETE, T.DTMOVIMENTO, T.VALORCARTAFRETE, T.NOMEFUNCCARTAFRETE, "
                       "T.TRANSPORTADORA, T.DATACADCARTAFRETE, CLIENTE.NOME FROM MVLANCTROCPGTO T JOIN CLIENTE ON "
                       "(T.CODCLIENTE = CLIENTE.CODCLIENTE) WHERE COALESCE(T.NUMDOCCARTAFRETE, '') <> '' AND "
                       "T.CODEMPRESA = :PEMPRESA AND T.DTMOVIMENTO BETWEEN :PINICIO AND :PFIM ORDER BY T.DTMOVIMENTO, "
                       "CLIENTE.NOME"),
        {empresa, FDataParam(inicio), QDateTime(fim, QTime(23, 59, 59))});
}

// TIPOPROD = 'S' keeps service products only. Cancelled items drop out in the join and cancelled
// coupons in the WHERE clause.
std::unique_ptr<TQueryBdeDbExpress> FAbreServicos(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                  const QString& cliente)
{
    // Every branch numbers its own points of sale: the signed-in branch's
    // coupons, their items joined by branch too.
    QString sql = QStringLiteral(
        "SELECT V.CODCLIENTE, CLIENTE.NOME, E.DT_MOVIMENTO, E.PLACA, E.KM, V.CODPROD, PRODUTO.DESCRICAO, V.VLRUNIT, "
        "CLIENTE.CELULAR, CLIENTE.FONE, V.QUANTIDADE FROM ENCERRA E "
        "JOIN VENDPDV V ON (V.CODEMPRESA = E.CODEMPRESA AND V.PDV = E.PDV AND V.CUPOM = E.CUPOM AND "
        "COALESCE(V.CANCELADO, 'N') <> 'S') JOIN CLIENTE ON (CLIENTE.CODCLIENTE = V.CODCLIENTE) "
        "JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) "
        "WHERE E.CODEMPRESA = :PEMPRESA AND E.DT_MOVIMENTO BETWEEN :PDTINI AND :PDTFIM AND PRODUTO.TIPOPROD = 'S' AND "
        "COALESCE(E.CANCELADO, 'N') <> 'S' ");
    // Both bounds are midnight timestamps from FDataParam.
    QVariantList p{empresa, FDataParam(inicio), FDataParam(fim)};
    if (!cliente.isEmpty()) {
        sql += QStringLiteral("AND V.CODCLIENTE = :PCODCLIENTE ");
        p << cliente;
    }
    // Ordered by customer code first, so each customer's services come together.
    sql += QStringLiteral("ORDER BY V.CODCLIENTE, E.DT_MOVIMENTO, E.PDV, E.CUPOM, V.ITEM");
    return FAbreConsultaPosto(sql, p);
}

// The LEFT JOIN keeps coupons whose customer has no CLIENTE row, with a null NOME.
std::unique_ptr<TQueryBdeDbExpress> FAbreConvenios(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                   const QString& cliente, bool porNome)
{
    // Every branch numbers its own coupons: only the signed-in branch's.
    QString sql = QStringLiteral(
        "SELECT ENCERRA.*, CLIENTE.NOME FROM ENCERRA LEFT JOIN CLIENTE ON (ENCERRA.CODCLIENTE = CLIENTE.CODCLIENTE) "
        "WHERE ENCERRA.CODEMPRESA = :PEMPRESA AND ENCERRA.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM AND "
        "ENCERRA.VLRCONVENIO > 0 ");
    QVariantList p{empresa, FDataParam(inicio), FDataParam(fim)};
    if (!cliente.isEmpty()) {
        sql += QStringLiteral("AND ENCERRA.CODCLIENTE = :PCODCLIENTE ");
        p << cliente;
    }
    // With porNome, the order is day, name, code, PDV and coupon. The code after the name keeps
    // customers with equal names apart.
    sql += QStringLiteral("ORDER BY ENCERRA.DT_MOVIMENTO, ") +
           (porNome ? QStringLiteral("CLIENTE.NOME, ENCERRA.CODCLIENTE") : QStringLiteral("ENCERRA.CODCLIENTE")) +
           QStringLiteral(", ENCERRA.PDV, ENCERRA.CUPOM");
    return FAbreConsultaPosto(sql, p);
}

} // namespace ConsultasClientesPosto
