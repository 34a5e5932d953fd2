/*
 * Lists the branches for a picker, tells whether a branch code is registered, and opens the
 * fuel-group item lines of a branch's sales-map orders in a period, optionally for one shift.
 */
#include "reports/management/station/ConsultasVendaPreco.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Filial.h"

#include <QDateTime>

namespace ConsultasVendaPreco
{

QList<QPair<QString, QString>> FFiliais(TConexao* conexao)
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODEMPRESA, CODEMPRESA || ' - ' || NOMEEMPRESA AS EMPRESA FROM FILIAIS ORDER BY "
                                   "CODEMPRESA"));
    q.Open();
    // Fields are read by position: 0 is CODEMPRESA and 1 is the "code - name" text.
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.DataSet()->Fields(0).AsString().trimmed(), q.DataSet()->Fields(1).AsString().trimmed()});
    return r;
}

bool FFilialCadastrada(TConexao* conexao, const QString& codigo)
{
    // A code counts as registered when the branch lookup returns a non-empty code for it.
    return !Entidades::Filial::CodEmpresa(conexao, codigo)
                .isEmpty();
}

std::unique_ptr<TQueryBdeDbExpress> FAbreVendas(TConexao* conexao, const QString& empresa, const QDate& ini,
                                                const QDate& fim, const QString& grupoCombustivel,
                                                const QString& turno)
{
    QString sql = QStringLiteral(
        "SELECT PEDIDOI.CODPROD || ' - ' || PRODUTO.DESCRICAO AS DESCRICAO, PEDIDOI.QUANTIDADE, PEDIDOI.PRECOUNIT, "
        "PEDIDOI.TOTALITEM AS VALOR_TOTAL FROM PEDIDOI INNER JOIN PRODUTO ON PRODUTO.CODPROD = PEDIDOI.CODPROD INNER JOIN "
        "PEDIDOC ON PEDIDOC.CODEMPRESA = PEDIDOI.CODEMPRESA AND PEDIDOC.CODPEDIDO = PEDIDOI.CODPEDIDO AND "
        "PEDIDOC.TIPOPEDIDO = PEDIDOI.TIPOPEDIDO AND PEDIDOC.CODCLIENTE = PEDIDOI.CODCLIENTE INNER JOIN CDOPERC ON "
        "CDOPERC.CODOPER = PEDIDOC.CODOPER WHERE PEDIDOI.CODEMPRESA = :PCODEMPRESA AND PEDIDOC.DATAPEDIDO BETWEEN :PDATAINI "
        "AND :PDATAFIM AND CDOPERC.MAPAVENDA = 'S' AND EXISTS (SELECT CODPROD FROM PRODUTO WHERE CODPROD = "
        "PEDIDOI.CODPROD AND CODGRUPO = :PCODGRUPO) ");
    // This list must follow the order of the placeholders in the text, because the loop below
    // binds by position. The end date is stretched to 23:59:59 so that the whole last day counts.
    QVariantList p = {empresa, QDateTime(ini, QTime(0, 0)), QDateTime(fim, QTime(23, 59, 59)), grupoCombustivel};
    if (!turno.isEmpty()) {
        sql += QStringLiteral("AND PEDIDOC.TURNO = :PCODTURNO ");
        // The shift value is appended only together with its clause, which keeps the text and the
        // list in step.
        p << turno;
    }
    sql += QStringLiteral("ORDER BY PEDIDOI.CODPROD");
    auto q = std::make_unique<TQueryBdeDbExpress>(conexao);
    q->SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q->Params().Items(i).SetValue(p[i]);
    q->Open();
    return q;
}

} // namespace ConsultasVendaPreco
