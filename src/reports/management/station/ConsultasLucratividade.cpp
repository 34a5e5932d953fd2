/*
 * Builds the profitability read from two pieces. Condicoes writes the filter's WHERE conditions
 * and appends their values in placeholder order. SqlLucro wraps them in the grouped select, with
 * or without the day column and with an inner or left join to PRODUTO.
 */
#include "reports/management/station/ConsultasLucratividade.h"

#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace ConsultasLucratividade
{
namespace {

// The common conditions and their values, after "WHERE".
QString Condicoes(const TFiltroLucratividade& f, QVariantList& p)
{
    QString w = QStringLiteral("FECHAMP.CODEMPRESA = :PEMPRESA AND FECHAMP.DTENCERRA BETWEEN :PDATAINI AND :PDATAFIM ");
    p << f.Empresa << FDataParam(f.DataIni) << FDataParam(f.DataFim);
    if (!f.Produto.isEmpty()) {
        w += QStringLiteral("AND FECHAMP.CODPROD = :PCODPROD ");
        p << f.Produto;
    }
    const QString imprime = f.Imprime;
    // "C" keeps the fuel group only; "V" keeps Grupo when given and otherwise everything but the
    // fuel group; any other value adds no group condition. A group condition also drops items
    // whose product is missing, even under the LEFT JOIN, because the null CODGRUPO fails the
    // comparison.
    if (imprime == QLatin1String("C")) {
        w += QStringLiteral("AND PRODUTO.CODGRUPO = :PGRUPO ");
        p << f.GrupoCombustivel;
    } else if (imprime == QLatin1String("V")) {
        if (!f.Grupo.isEmpty()) {
            w += QStringLiteral("AND PRODUTO.CODGRUPO = :PGRUPO ");
            p << f.Grupo;
        } else {
            w += QStringLiteral("AND PRODUTO.CODGRUPO <> :PGRUPO ");
            p << f.GrupoCombustivel;
        }
    }
    return w;
}

QString SqlLucro(bool porDia, bool juncaoInterna, const QString& condicoes)
{
    // One prefix serves SELECT, GROUP BY and ORDER BY, so with porDia the day leads all three and
    // each day gets its own rows.
    const QString dia = porDia ? QStringLiteral("FECHAMP.DTENCERRA, ") : QString();
    return QStringLiteral("SELECT ") + dia +
           QStringLiteral("FECHAMP.CODPROD, FECHAMP.CODGRADE, PRODUTO.DESCRICAO, PRODUTO.UNIDADESAIDA, "
                          "GRADE.DESCRICAO DESCGRADE, SUM(COALESCE(FECHAMP.PRECOCUSTO, 0) * COALESCE(FECHAMP.QUANTIDADE, "
                          "0)) CUSTO, SUM(FECHAMP.QUANTIDADE) QUANTIDADE, SUM(FECHAMP.TOTALITEM) VENDA FROM FECHAMP ") +
           (juncaoInterna ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN")) +
           QStringLiteral(" PRODUTO ON (FECHAMP.CODPROD = PRODUTO.CODPROD) "
                          "LEFT JOIN GRADE ON (FECHAMP.CODGRADE = GRADE.CODGRADE) WHERE ") +
           condicoes + QStringLiteral("GROUP BY ") + dia +
           QStringLiteral("FECHAMP.CODPROD, FECHAMP.CODGRADE, PRODUTO.DESCRICAO, PRODUTO.UNIDADESAIDA, GRADE.DESCRICAO "
                          "ORDER BY ") +
           dia + QStringLiteral("FECHAMP.CODPROD, FECHAMP.CODGRADE");
}

} // namespace

std::unique_ptr<TQueryBdeDbExpress> FAbreLucro(const TFiltroLucratividade& f, bool porDia, bool juncaoInterna)
{
    QVariantList p;
    // The conditions are built before the call, so p holds all their values when it is passed on.
    const QString condicoes = Condicoes(f, p);
    return FAbreConsultaPosto(SqlLucro(porDia, juncaoInterna, condicoes), p);
}

} // namespace ConsultasLucratividade
