/*
 * Reads the CFOP list and the CFOPs linked to one tax code in CST_CFOP, and writes those links.
 * GravaCfops replaces a tax code's whole set: it removes every existing link through ExcluiCfops,
 * then inserts the given codes one by one.
 */
#include "registers/commercial/ConsultasCST.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

QList<QPair<QString, QString>> TConsultasCST::FCfops() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select CFOP, DESCRICAO from CFOP order by CFOP"));
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CFOP")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

QStringList TConsultasCST::FCfopsDoCst(const QString& codTribut) const
{
    QStringList r;
    TQueryBdeDbExpress q(m_con);
    // The inner join with CFOP drops any link whose code has no CFOP row.
    q.SQL().SetText(QStringLiteral("select CST_CFOP.CFOP, CFOP.DESCRICAO from CST_CFOP inner join CFOP on CST_CFOP.CFOP = "
                                   "CFOP.CFOP where CST_CFOP.CODTRIBUT = :pCodTribut order by CST_CFOP.CFOP"));
    q.ParamByName(QStringLiteral("pCodTribut")).SetValue(codTribut);
    q.Open();
    for (; !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CFOP")).AsString().trimmed();
    return r;
}

void TConsultasCST::GravaCfops(const QString& codTribut, const QStringList& cfops) const
{
    ExcluiCfops(codTribut);
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("insert into CST_CFOP (CODTRIBUT, CFOP) values (:pCodTribut, :pCFOP)"));
    // One prepared insert is reused, with both parameters rebound for each code; an empty list
    // leaves the tax code with no links at all.
    for (const QString& cfop : cfops) {
        q.ParamByName(QStringLiteral("pCodTribut")).SetValue(codTribut);
        q.ParamByName(QStringLiteral("pCFOP")).SetValue(cfop);
        q.ExecSQL();
    }
}

void TConsultasCST::ExcluiCfops(const QString& codTribut) const
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("delete from CST_CFOP where CODTRIBUT = :pCODTRIBUT"));
    q.ParamByName(QStringLiteral("pCODTRIBUT")).SetValue(codTribut);
    q.ExecSQL();
}
