/*
 * Builds the SQL statements of the sales closing report from one filter, so every statement
 * selects its orders through the same Condicao. Each call appends its parameter values to the
 * caller's list, so each statement needs a list of its own that starts empty.
 */
#include "sales/printing/closing/PedidosFechamento.h"

QString TPedidosFechamento::Condicao(const QString& alias, QVariantList& valores) const
{
    // The alias prefixes each column: alias "C" gives "C.CODEMPRESA" and "C.DATAPEDIDO". The user
    // test is added only when the trimmed user is non-empty, and the trimmed value is what is
    // bound.
    const QString a = alias + QLatin1Char('.');
    QString sql = QStringLiteral("(%1CODEMPRESA between :PEMPRESAINI and :PEMPRESAFIM) and (%1DATAPEDIDO between :PDATAINI and :PDATAFIM)").arg(a);
    valores << EmpresaIni << EmpresaFim << DataIni << DataFim;
    if (!Usuario.trimmed().isEmpty()) {
        sql += QStringLiteral(" and (%1USUARIO = :PUSUARIO)").arg(a);
        valores << Usuario.trimmed();
    }
    return sql;
}

QString TPedidosFechamento::SqlPedidos(QVariantList& valores) const
{
    // The table name itself serves as the alias, since this statement has no joins.
    return QStringLiteral("select * from PEDIDOC where ") + Condicao(QStringLiteral("PEDIDOC"), valores)
           + QStringLiteral(" order by CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
}

namespace {
// The items of the listed orders: billed, not an exchange.
const char* const kItensVendidos =
    "from PEDIDOI I inner join PEDIDOC C on C.CODEMPRESA = I.CODEMPRESA and C.TIPOPEDIDO = I.TIPOPEDIDO and "
    "C.CODPEDIDO = I.CODPEDIDO and C.CODCLIENTE = I.CODCLIENTE inner join PRODUTO P on P.CODPROD = I.CODPROD ";
// A null FATURADO counts as billed, and only orders with no CODPEDIDOVENDA pass. These are the
// same two tests TCorpoRelFechaVd::Pedido applies row by row, so the sums match the printed list.
const char* const kVendidos =
    " and (coalesce(trim(C.FATURADO), '') <> 'N') and (coalesce(trim(C.CODPEDIDOVENDA), '') = '')";
}

QString TPedidosFechamento::SqlGrupos(QVariantList& valores) const
{
    // The left join keeps items whose product has no group: they are summed under a null CODGRUPO.
    return QStringLiteral("select P.CODGRUPO, G.DESCRICAO, sum(I.TOTALRATEADO) as SOMA ") + QLatin1String(kItensVendidos)
           + QStringLiteral("left join GRUPROD G on G.CODGRUPO = P.CODGRUPO where ")
           + Condicao(QStringLiteral("C"), valores) + QLatin1String(kVendidos)
           + QStringLiteral(" group by P.CODGRUPO, G.DESCRICAO");
}

QString TPedidosFechamento::SqlServicos(QVariantList& valores) const
{
    // Only products with TIPOPROD 'S' are summed, one line per product.
    return QStringLiteral("select P.CODPROD, P.DESCRICAO, sum(I.TOTALRATEADO) as SOMA ") + QLatin1String(kItensVendidos)
           + QStringLiteral("where P.TIPOPROD = 'S' and ") + Condicao(QStringLiteral("C"), valores)
           + QLatin1String(kVendidos) + QStringLiteral(" group by P.CODPROD, P.DESCRICAO order by P.CODPROD");
}
