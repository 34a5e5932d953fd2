/*
 * Writes the MVTURNO rows of a shift opening. GravaAbertura runs under its own transaction: it may
 * first delete an earlier opening, then takes one new opening number and inserts one row per
 * attendant through InsereFrentista. Each row gets its own control number.
 */
#include "fuel/shifts/GravaAbreTurno.h"

#include "core/FuncoesTexto.h"
#include "core/Procedimentos.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

void TGravaAbreTurno::InsereFrentista(const TFrentistaTurno& f) const
{
    TQueryBdeDbExpress q(m_con);
    // Every new row starts with STATUS 'N'; a closing later switches the rows of the opening from
    // 'N' to 'S'.
    q.SQL().SetText(QStringLiteral(
        "insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, CODTURNO, CODVENDEDOR, HRABERTURA, STATUS, CONTROLE, "
        "DTTERMINO, HRTERMINO, NUMORD) values (:CODEMPRESA, :DTMOVIMENTO, :CODTURNO, :CODVENDEDOR, "
        ":HRABERTURA, 'N', :CONTROLE, :DTTERMINO, :HRTERMINO, :NUMORD)"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(f.CodEmpresa);
    q.ParamByName(QStringLiteral("DTMOVIMENTO")).SetAsDate(f.DataIni);
    q.ParamByName(QStringLiteral("CODTURNO")).SetAsString(f.CodTurno);
    q.ParamByName(QStringLiteral("CODVENDEDOR")).SetAsString(f.CodVendedor);
    q.ParamByName(QStringLiteral("HRABERTURA")).SetAsString(f.HoraIni);
    q.ParamByName(QStringLiteral("CONTROLE")).SetAsString(f.Controle);
    q.ParamByName(QStringLiteral("DTTERMINO")).SetAsDate(f.DataFim);
    q.ParamByName(QStringLiteral("HRTERMINO")).SetAsString(f.HoraFim);
    q.ParamByName(QStringLiteral("NUMORD")).SetAsString(f.NumOrd);
    q.ExecSQL();
}

// Removes every attendant row that carries this opening number for the branch, whatever its
// status.
void TGravaAbreTurno::ExcluiAbertura(const QString& empresa, const QString& numOrd) const
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("delete from MVTURNO where CODEMPRESA = :PCODEMPRESA and NUMORD = :PNUMORD"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PNUMORD")).SetAsString(numOrd);
    q.ExecSQL();
}

// `modelo` is taken by value, so the numbers and attendant written into it never reach the
// caller's copy.
void TGravaAbreTurno::GravaAbertura(TFrentistaTurno modelo, const QStringList& vendedores, const QString& anterior) const
{
    TTransacao transacao(m_con);
    // Only a null string skips the deletion; an empty but non-null string still runs the delete,
    // which then matches rows whose NUMORD is empty.
    if (!anterior.isNull())
        ExcluiAbertura(modelo.CodEmpresa, anterior);
    // One opening number, drawn once before the loop, is shared by all rows of this opening.
    modelo.NumOrd = ZeroEsquerda(QString::number(FProximoNumOrdTurno(m_con)), 15);
    // With an empty attendant list the earlier opening is still deleted and nothing new is
    // inserted, and the transaction is still confirmed.
    for (const QString& vendedor : vendedores) {
        modelo.Controle = ZeroEsquerda(QString::number(FProximoControleTurno(m_con)), 15);
        modelo.CodVendedor = vendedor;
        InsereFrentista(modelo);
    }
    transacao.Confirma();
}
