#pragma once

// Shifts: MVTURNO, the open shift of a salesperson and the closings (FECHAMC).
// Every value is bound as a parameter; an empty argument adds no condition.

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;
class TQueryBdeDbExpress;
class TStoredProcBdeDbExpress;

// Filters of FAbreMvTurno; empty ones add no condition, dates ("dd/mm/yyyy")
// only when valid.
struct TFiltroMvTurno {
    QString CodEmpresa;
    QString Dt_Movimento;
    QString CodTurno;
    QString CodVendedor;
    QString Status;
    QString Dt_Fechamento;
    QString HrTermino;
    QString HrFechamento;
    QString Controle;
};

// MVTURNO with the shift's DESCRICAO (TURNOS) and the attendant's NOME
// (VENDEND), ordered by attendant, then chronologically.
bool FAbreMvTurno(TQueryBdeDbExpress& consulta, const TFiltroMvTurno& filtro = {});

// Looks for the open shift (STATUS "N") of the logged branch and the
// salesperson whose window, from DTMOVIMENTO + HRABERTURA to DTTERMINO +
// HRTERMINO (both included), contains the moment. Found: the login context
// gets the shift code, caption and control number. Otherwise the warning
// "Não há turno aberto para este usuário!" and false; when an open shift
// of other attendants covers the moment, the warning MsgTurnoSemOVendedor
// instead.
bool FBuscaTurnoAberto(TQueryBdeDbExpress& consulta, const QString& CodVendedor, const QString& DataTexto,
                       const QString& HoraTexto);

// The warning for an open shift ("01 - MANHA") whose attendants do not
// include the salesperson.
QString MsgTurnoSemOVendedor(const QString& CodVendedor, const QString& Turno);

// FECHAMC with TURNOS.DESCRICAO, by branch, closing date and shift. The
// order is a list of column names (with ASC/DESC); anything else is refused.
bool FAbreFechamC(TQueryBdeDbExpress& consulta, const QString& CodEmpresa = QString(),
                  const QString& DtEncerra = QString(), const QString& CodTurno = QString(),
                  const QString& Ordem = QString());
