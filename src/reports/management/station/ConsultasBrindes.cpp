/*
 * Builds the two gift-voucher queries from one shared FROM/WHERE tail, so the detail listing and
 * the per-price totals cover the same rows. Condicoes appends the optional shift, customer and
 * product filters and their values in placeholder order, because FAbreConsultaPosto binds by
 * position. The name lookups use the ZeZidivud connection, while both queries run on the
 * connection FAbreConsultaPosto uses.
 */
#include "reports/management/station/ConsultasBrindes.h"

#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Produto.h"

#include <QDateTime>

namespace ConsultasBrindes
{
namespace {

// The net unit price of an item; an item without quantity keeps its unit price.
const QString kPrecoLiquido = QStringLiteral(
    "CASE WHEN COALESCE(V.QUANTIDADE, 0) = 0 THEN CAST(V.VLRUNIT AS NUMERIC(9,2)) ELSE "
    "CAST((((V.VLRUNIT * V.QUANTIDADE) - COALESCE(V.VLRDESC, 0)) / V.QUANTIDADE) AS NUMERIC(9,2)) END");

// Returns the shared tail and appends to valores in the order of its placeholders: branch, start,
// end, then shift, customer and product when given.
QString Condicoes(const TFiltroBrindes& f, QVariantList& valores)
{
    // Cancelled coupons and items hand out no gifts.
    QString c = QStringLiteral(
        " FROM ENCERRA E JOIN VENDPDV V ON (V.CODEMPRESA = E.CODEMPRESA AND V.PDV = E.PDV AND V.CUPOM = E.CUPOM) "
        "JOIN CLIENTE ON (CLIENTE.CODCLIENTE = E.CODCLIENTE) JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) "
        "WHERE E.CODEMPRESA = :PCODEMPRESA AND E.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM AND "
        "COALESCE(E.CANCELADO, 'N') <> 'S' AND COALESCE(V.CANCELADO, 'N') <> 'S' AND V.QTDEVALEBRINDE > 0 ");
    // The end is stretched to 23:59:59 so the whole last day is included, e.g. DataFim 10/03 binds
    // 10/03 23:59:59.
    valores << f.Empresa << FDataParam(f.DataIni)
            << QDateTime(f.DataFim, QTime(23, 59, 59));
    // Each clause and its value are added together, keeping the positions aligned. An empty code
    // means every value.
    if (!f.Turno.isEmpty()) {
        c += QStringLiteral("AND E.CODTURNO = :PCODTURNO ");
        valores << f.Turno;
    }
    if (!f.Cliente.isEmpty()) {
        c += QStringLiteral("AND E.CODCLIENTE = :PCODCLIENTE ");
        valores << f.Cliente;
    }
    if (!f.Produto.isEmpty()) {
        c += QStringLiteral("AND V.CODPROD = :PCODPRODUTO ");
        valores << f.Produto;
    }
    return c;
}

} // namespace

std::unique_ptr<TQueryBdeDbExpress> FAbreBrindes(const TFiltroBrindes& f)
{
    QVariantList valores;
    // VLRUNIT is the net price, e.g. 2 units at 5.00 with a 1.00 discount give (10.00 − 1.00) / 2
    // = 4.50. valores is filled while the first argument is built and is read only once the call
    // runs.
    return FAbreConsultaPosto(QStringLiteral("SELECT ") + kPrecoLiquido +
                                  QStringLiteral(" AS VLRUNIT, CLIENTE.CODCLIENTE, CLIENTE.NOME, V.CODPROD, "
                                                 "PRODUTO.DESCRICAO, V.QUANTIDADE, V.QTDEVALEBRINDE, E.DT_MOVIMENTO") +
                                  Condicoes(f, valores) + QStringLiteral("ORDER BY E.DT_MOVIMENTO, CLIENTE.NOME, E.PDV, E.CUPOM, V.ITEM"),
                              valores);
}

std::unique_ptr<TQueryBdeDbExpress> FAbreTotaisPorPreco(const TFiltroBrindes& f)
{
    QVariantList valores;
    // GROUP BY 1 groups by the net-price expression, so items with equal net prices share one line
    // whatever their listed price.
    return FAbreConsultaPosto(QStringLiteral("SELECT ") + kPrecoLiquido +
                                  QStringLiteral(" AS VLRUNIT, SUM(V.QTDEVALEBRINDE) AS TOTALBRINDE, SUM(V.QUANTIDADE) "
                                                 "AS TOTALLITROS") +
                                  Condicoes(f, valores) + QStringLiteral("GROUP BY 1 ORDER BY 1"),
                              valores);
}

QVariant FNomeCliente(const QString& codigo)
{
    // Looked up on ZeZidivud, not on the connection the queries use.
    return Entidades::Cliente::NomeValor(FLocalizaConexao(QStringLiteral("ZeZidivud")), codigo);
}

QVariant FDescricaoProduto(const QString& codigo)
{
    // Also looked up on ZeZidivud.
    return Entidades::Produto::DescricaoValor(FLocalizaConexao(QStringLiteral("ZeZidivud")), codigo);
}

} // namespace ConsultasBrindes
