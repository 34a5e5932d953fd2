/*
 * Queries shift movements and shift closings, and finds the open shift that covers a given moment
 * for a salesperson. FBuscaTurnoAberto parses the date and time and asks the private
 * FPosicionaTurnoDoMomento to walk the open MVTURNO rows of the logged branch. On a match it
 * copies the shift's code, caption and control number into the login context. The search leaves
 * the query positioned on the matching row, so the fields are read from it before anything else
 * moves it.
 */
#include "core/consultas/ConsultasTurnos.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/CondicoesConsulta.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QRegularExpression>

using namespace CondicoesConsulta;

bool FAbreMvTurno(TQueryBdeDbExpress& q, const TFiltroMvTurno& f)
{
    TCondicoes c;
    // Columns are qualified with MVTURNO because the joined TURNOS and VENDEND also carry CODTURNO
    // and CODVENDEDOR.
    c.Igual(QStringLiteral("MVTURNO.CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(f.CodEmpresa));
    c.Data(QStringLiteral("MVTURNO.DTMOVIMENTO"), QStringLiteral("PDtMovimento"), f.Dt_Movimento);
    c.Igual(QStringLiteral("MVTURNO.CODTURNO"), QStringLiteral("PCodTurno"), f.CodTurno);
    c.Igual(QStringLiteral("MVTURNO.CODVENDEDOR"), QStringLiteral("PCodVendedor"), f.CodVendedor);
    c.Igual(QStringLiteral("MVTURNO.STATUS"), QStringLiteral("PStatus"), f.Status);
    c.Data(QStringLiteral("MVTURNO.DTFECHAMENTO"), QStringLiteral("PDtFechamento"), f.Dt_Fechamento);
    c.Igual(QStringLiteral("MVTURNO.HRTERMINO"), QStringLiteral("PHrTermino"), f.HrTermino);
    c.Igual(QStringLiteral("MVTURNO.HRFECHAMENTO"), QStringLiteral("PHrFechamento"), f.HrFechamento);
    c.Igual(QStringLiteral("MVTURNO.CONTROLE"), QStringLiteral("PControle"), f.Controle.trimmed());
    // Within one attendant the rows come in the order the shifts were opened,
    // which is the order FBuscaTurnoAberto looks for a window in.
    return AbreComCondicoes(
        q,
        QStringLiteral("SELECT MVTURNO.*, TURNOS.DESCRICAO, VENDEND.NOME FROM MVTURNO "
                       "LEFT JOIN TURNOS ON TURNOS.CODTURNO = MVTURNO.CODTURNO "
                       "LEFT JOIN VENDEND ON VENDEND.CODVENDEDOR = MVTURNO.CODVENDEDOR"),
        c,
        QStringLiteral(" ORDER BY MVTURNO.CODVENDEDOR, MVTURNO.CODEMPRESA, MVTURNO.DTMOVIMENTO, "
                       "MVTURNO.HRABERTURA"));
}

namespace {

QTime FTextoParaHora(const QString& texto)
{
    const QString t = texto.trimmed();
    // Seconds are optional: "08:30" fails the first format and parses with the second as 08:30:00;
    // anything else yields an invalid time.
    QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("HH:mm"));
    return h;
}

} // namespace

namespace {

// Positions the query on the first open shift row (of the attendant, or of
// any attendant when the code is empty) whose window contains the moment.
bool FPosicionaTurnoDoMomento(TQueryBdeDbExpress& q, const QString& CodVendedor, const QDateTime& momento)
{
    TFiltroMvTurno f;
    f.CodEmpresa = LoginContext().CodEmpresa;
    f.CodVendedor = CodVendedor;
    f.Status = QStringLiteral("N");
    // Without a logged branch the search stops, rather than running with no branch condition
    // across every branch.
    if (f.CodEmpresa.trimmed().isEmpty() || !FAbreMvTurno(q, f))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        TField& fim = q.FieldByName(QStringLiteral("DTTERMINO"));
        const QTime horaFim = FTextoParaHora(q.FieldByName(QStringLiteral("HRTERMINO")).AsString());
        // A row without an end date or a readable end time has no closed window and is skipped.
        if (fim.IsNull() || !horaFim.isValid())
            continue;
        const QTime horaIni = FTextoParaHora(q.FieldByName(QStringLiteral("HRABERTURA")).AsString());
        const QDateTime inicio(q.FieldByName(QStringLiteral("DTMOVIMENTO")).AsDate(),
                               horaIni.isValid() ? horaIni : QTime(0, 0));
        const QDateTime termino(fim.AsDate(), horaFim);
        // Both ends are included: a shift from D 06:00 to D 14:00 covers a moment of D 14:00
        // exactly.
        if (momento >= inicio && momento <= termino)
            return true;
    }
    return false;
}

} // namespace

bool FBuscaTurnoAberto(TQueryBdeDbExpress& q, const QString& CodVendedor, const QString& DataTexto,
                       const QString& HoraTexto)
{
    const QDate dia = FTextoParaData(DataTexto.trimmed());
    const QTime hora = FTextoParaHora(HoraTexto);
    const QDateTime momento(dia, hora);
    // An unconvertible date or time, or an empty salesperson code, skips both searches and falls
    // through to the generic warning.
    const bool valido = dia.isValid() && hora.isValid();
    if (valido && !CodVendedor.trimmed().isEmpty() && FPosicionaTurnoDoMomento(q, CodVendedor, momento)) {
        TLoginContext& ctx = LoginContext();
        ctx.CodTurno = q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed();
        // The caption reads like "( TURNO: 01 - MANHA" followed by three spaces, the trimmed date
        // text and " )".
        ctx.LegendaTurno = QStringLiteral("( TURNO: ") + ctx.CodTurno + QStringLiteral(" - ")
                           + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()
                           + QStringLiteral("   ") + DataTexto.trimmed() + QStringLiteral(" )");
        ctx.ControleTurno = q.FieldByName(QStringLiteral("CONTROLE")).AsString().trimmed();
        return true;
    }
    // A shift of other attendants covering the moment: the salesperson is
    // only missing from its attendants, which the shift opening mends.
    if (valido && !CodVendedor.trimmed().isEmpty() && FPosicionaTurnoDoMomento(q, QString(), momento)) {
        const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
        MsgAviso(MsgTurnoSemOVendedor(CodVendedor.trimmed(),
                                      q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed()
                                          + (descricao.isEmpty() ? QString() : QStringLiteral(" - ") + descricao)));
        return false;
    }
    MsgAviso(QStringLiteral("Não há turno aberto para este usuário!"));
    return false;
}

QString MsgTurnoSemOVendedor(const QString& CodVendedor, const QString& Turno)
{
    return QStringLiteral("Há turno aberto (%1), mas o vendedor %2 deste usuário não é um dos frentistas dele!\r"
                          "Inclua o vendedor no turno em Movimentos > Abertura de Turnos.")
        .arg(Turno, CodVendedor);
}

bool FAbreFechamC(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& DtEncerra,
                  const QString& CodTurno, const QString& Ordem)
{
    QString ordem;
    if (!Ordem.trimmed().isEmpty()) {
        // The order is text from the caller: only column names, commas and
        // ASC/DESC are taken, so nothing else reaches the statement.
        static const QRegularExpression valida(QStringLiteral(
            R"(^\s*[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?(\s+(ASC|DESC))?)"
            R"((\s*,\s*[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?(\s+(ASC|DESC))?)*\s*$)"),
            QRegularExpression::CaseInsensitiveOption);
        if (!valida.match(Ordem).hasMatch())
            throw Exception(QStringLiteral("Ordem inválida: %1").arg(Ordem));
        // For example "FECHAMC.DTENCERRA DESC, CODTURNO" passes, while "1" or an order with a
        // semicolon throws before the query is touched.
        ordem = QStringLiteral(" ORDER BY ") + Ordem.trimmed();
    }
    TCondicoes c;
    c.Igual(QStringLiteral("FECHAMC.CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Data(QStringLiteral("FECHAMC.DTENCERRA"), QStringLiteral("PDtEncerra"), DtEncerra);
    c.Igual(QStringLiteral("FECHAMC.CODTURNO"), QStringLiteral("PCodTurno"), CodTurno);
    return AbreComCondicoes(q,
                            QStringLiteral("SELECT FECHAMC.*, TURNOS.DESCRICAO FROM FECHAMC "
                                           "LEFT JOIN TURNOS ON TURNOS.CODTURNO = FECHAMC.CODTURNO"),
                            c, ordem);
}
