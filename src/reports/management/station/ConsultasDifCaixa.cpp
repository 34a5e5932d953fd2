/*
 * Reads a branch's shift closings for a period with their shift descriptions, then the attendants'
 * closings of one closing picked from them. Both reads go through FAbreConsultaPosto, with values
 * in the order of their placeholders.
 */
#include "reports/management/station/ConsultasDifCaixa.h"

#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace ConsultasDifCaixa
{

std::unique_ptr<TQueryBdeDbExpress> FAbreFechamentos(const QString& empresa, const QDate& ini, const QDate& fim,
                                                     const QString& turno)
{
    QString sql = QStringLiteral(
        "SELECT FECHAMC.*, TURNOS.DESCRICAO FROM FECHAMC LEFT JOIN TURNOS ON (FECHAMC.CODTURNO = TURNOS.CODTURNO) "
        "WHERE (FECHAMC.CODEMPRESA = :PCODEMPRESA) AND (FECHAMC.DTENCERRA BETWEEN :PDATAINI AND :PDATAFIM) ");
    QVariantList p{empresa, FDataParam(ini), FDataParam(fim)};
    // An empty shift code keeps every shift; otherwise its value follows the two dates in the
    // list.
    if (!turno.isEmpty()) {
        sql += QStringLiteral("AND (FECHAMC.CODTURNO = :PCODTURNO) ");
        p << turno;
    }
    sql += QStringLiteral("ORDER BY FECHAMC.CODEMPRESA, FECHAMC.DTENCERRA, FECHAMC.CODTURNO");
    return FAbreConsultaPosto(sql, p);
}

std::unique_ptr<TQueryBdeDbExpress> FAbreFrentistas(const QString& empresa, const QDateTime& encerramento,
                                                    const QString& turno)
{
    // DTENCERRA is matched exactly, so the caller passes the closing's own stored timestamp, as
    // read from FAbreFechamentos, rather than a bare date.
    return FAbreConsultaPosto(
        QStringLiteral("SELECT FECHAMF.*, VENDEND.NOME FROM FECHAMF LEFT JOIN VENDEND ON (FECHAMF.CODVENDEDOR = "
                       "VENDEND.CODVENDEDOR) WHERE (FECHAMF.CODEMPRESA = :PCODEMPRESA) AND (FECHAMF.DTENCERRA = "
                       ":PDTENCERRA) AND (FECHAMF.CODTURNO = :PCODTURNO) ORDER BY FECHAMF.CODEMPRESA, "
                       "FECHAMF.DTENCERRA, FECHAMF.CODTURNO, FECHAMF.CODVENDEDOR"),
        {empresa, encerramento, turno});
}

} // namespace ConsultasDifCaixa
