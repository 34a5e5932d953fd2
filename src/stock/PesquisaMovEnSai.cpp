/*
 * Searches the MVENTSAI movement table for the distinct documents of one branch and turns them
 * into rows for the search grid. FPesquisaMovEnSai builds the SQL text and a positional parameter
 * list side by side. It adds the period and kind clauses only when the filter allows them, then
 * reads each result row into a TDocPesqEnSai. FLinhasPesquisaMovEnSai formats those results as
 * text rows in the grid's column order.
 */
#include "stock/PesquisaMovEnSai.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDateTime>
#include <QVariantList>

namespace {

// Text that is not in dd/MM/yyyy form yields an invalid QDate.
QDate LeDataPesquisaMovEnSai(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

} // namespace

QVector<TDocPesqEnSai> FPesquisaMovEnSai(TConexao* conexao, const QString& codEmpresa, const TFiltroPesqEnSai& filtro)
{
    QString sql = QStringLiteral("select distinct CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO from MVENTSAI "
                                 "where CODEMPRESA = :E");
    QVariantList p{codEmpresa};
    // The period needs both dates; with only one of them given, the search covers every date.
    if (!filtro.DataIniPesq.isEmpty() && !filtro.DataFimPesq.isEmpty()) {
        sql += QStringLiteral(" and DT_MOVIMENTO between :I and :F");
        p << QDateTime(LeDataPesquisaMovEnSai(filtro.DataIniPesq), QTime(0, 0)) << QDateTime(LeDataPesquisaMovEnSai(filtro.DataFimPesq), QTime(0, 0));
    }
    // Any other kind text, including an empty one, leaves the kind out and lists every kind.
    if (filtro.TipoMovPesq == QLatin1String("E") || filtro.TipoMovPesq == QLatin1String("S") ||
        filtro.TipoMovPesq == QLatin1String("C")) {
        sql += QStringLiteral(" and TIPOMOV = :T");
        p << filtro.TipoMovPesq;
    }
    sql += QStringLiteral(" order by CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO");
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    // Binding by position depends on p following the placeholder order built above.
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    QVector<TDocPesqEnSai> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                  q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate(),
                  q.FieldByName(QStringLiteral("TIPOMOV")).AsString(),
                  q.FieldByName(QStringLiteral("DOCUMENTO")).AsString()});
    return r;
}

QList<QStringList> FLinhasPesquisaMovEnSai(const QVector<TDocPesqEnSai>& achados)
{
    QList<QStringList> linhas;
    for (const TDocPesqEnSai& a : achados)
        linhas.append({a.CodEmpresa, a.Dt_Movimento.toString(QStringLiteral("dd/MM/yyyy")), a.TipoMov, a.Documento});
    return linhas;
}
