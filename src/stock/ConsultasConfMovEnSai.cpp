/*
 * Reads and writes the stock movement settings, which are split across two tables. The PARACXA
 * account row is updated when present and inserted when not. The PARAFAT switches are stored as
 * "S"/"N" and only updated. Grava writes both tables in one transaction.
 */
#include "stock/ConsultasConfMovEnSai.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

// dc selects the side; codes are trimmed, descriptions are kept as stored.
QList<QPair<QString, QString>> TConsultasConfMovEnSai::Contas(const QString& dc) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CONTACX, DESCRICAO from PCONTAS where DC = :D order by DESCRICAO"));
    q.ParamByName(QStringLiteral("D")).SetAsString(dc);
    q.Open();
    QList<QPair<QString, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

TConfMovEnSai TConsultasConfMovEnSai::Le() const
{
    TConfMovEnSai c;
    TQueryBdeDbExpress q(m_conexao);
    // Only the first row of each table is read.
    q.SQL().SetText(QStringLiteral("select first 1 CONTACOMPRAUSADO, CONTAESTORNOUSADO from PARACXA"));
    q.Open();
    // Each table is read on its own, so a missing PARACXA row still lets the PARAFAT switches
    // load.
    if (!q.IsEmpty()) {
        c.ContaCompraUsado = q.FieldByName(QStringLiteral("CONTACOMPRAUSADO")).AsString().trimmed();
        c.ContaEstornoUsado = q.FieldByName(QStringLiteral("CONTAESTORNOUSADO")).AsString().trimmed();
    }
    q.SQL().SetText(QStringLiteral(
        "select first 1 BAIXAENTRADAPRODBAIXA, ENTSAISOCOMPRAS, INFPCUSTOENTSAI, MUDADATAES from PARAFAT"));
    q.Open();
    if (!q.IsEmpty()) {
        // Compared without trimming: only an exact "S" is on.
        c.BaixaEntradaProdBaixa = q.FieldByName(QStringLiteral("BAIXAENTRADAPRODBAIXA")).AsString() == QLatin1String("S");
        c.EntSaiSoCompras = q.FieldByName(QStringLiteral("ENTSAISOCOMPRAS")).AsString() == QLatin1String("S");
        c.InfPCustoEntSai = q.FieldByName(QStringLiteral("INFPCUSTOENTSAI")).AsString() == QLatin1String("S");
        c.MudaDataEntSai = q.FieldByName(QStringLiteral("MUDADATAES")).AsString() == QLatin1String("S");
    }
    return c;
}

void TConsultasConfMovEnSai::Grava(const TConfMovEnSai& conf) const
{
    TTransacao t(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("update PARACXA set CONTACOMPRAUSADO = :C, CONTAESTORNOUSADO = :E"));
    q.ParamByName(QStringLiteral("C")).SetAsString(conf.ContaCompraUsado);
    q.ParamByName(QStringLiteral("E")).SetAsString(conf.ContaEstornoUsado);
    q.ExecSQL();
    // No row updated means PARACXA is empty, so the same values are inserted instead.
    if (q.RowsAffected() == 0) {
        q.SQL().SetText(QStringLiteral("insert into PARACXA (CONTACOMPRAUSADO, CONTAESTORNOUSADO) values (:C, :E)"));
        q.ParamByName(QStringLiteral("C")).SetAsString(conf.ContaCompraUsado);
        q.ParamByName(QStringLiteral("E")).SetAsString(conf.ContaEstornoUsado);
        q.ExecSQL();
    }
    // Turns a switch into the "S"/"N" form that Le reads back.
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // PARAFAT has no insert fallback; when it has no row, the switches are not stored.
    q.SQL().SetText(QStringLiteral("update PARAFAT set ENTSAISOCOMPRAS = :S, INFPCUSTOENTSAI = :I, MUDADATAES = :M, "
                                   "BAIXAENTRADAPRODBAIXA = :B"));
    q.ParamByName(QStringLiteral("S")).SetAsString(sn(conf.EntSaiSoCompras));
    q.ParamByName(QStringLiteral("I")).SetAsString(sn(conf.InfPCustoEntSai));
    q.ParamByName(QStringLiteral("M")).SetAsString(sn(conf.MudaDataEntSai));
    q.ParamByName(QStringLiteral("B")).SetAsString(sn(conf.BaixaEntradaProdBaixa));
    q.ExecSQL();
    // Commits the accounts and the switches together.
    t.Confirma();
}
