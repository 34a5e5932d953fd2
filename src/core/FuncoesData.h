#pragma once

#include <QDate>
#include <QString>

class TConexao;

// Dates as the screens type them: "dd/mm/yyyy" in a "99/99/9999" mask edit
// (the checks on the edits themselves: core/ui/FuncoesDataUi.h).

// Completes a typed date: a day alone takes the current month and year, a day
// and month the current year; a three-digit year gets the current millennium
// digit in front; a two-digit year becomes 20yy below the pivot
// LoginContext().AnoBase and 19yy otherwise. A blank day (or an empty text)
// comes back unchanged. It does not validate. A year left with three digits
// shows "Atenção data suspeita:" in an "Alerta" box.
QString CompletaData(const QString& texto);

// Reads "dd/mm/yyyy" (also "d/m/yyyy"); an invalid QDate when it does not convert.
QDate FTextoParaData(const QString& texto);
// True when the text converts to a date.
bool FDataValida(const QString& texto);

// Month names, "Janeiro" ... "Dezembro"; anything else gives "".
QString FNomeMes(int mes);
QString FNomeMesTexto(const QString& mes);

// "PRIMEIRO DE JANEIRO DE DOIS MIL E VINTE E CINCO"; "" for an unreadable date.
QString FDataExtenso(const QString& data);

// Last day of the month of a "dd/mm/yyyy" text, as "dd/mm/yyyy"; "" when unreadable.
QString FUltimoDiaMes(const QString& data);
// First and last day of the month of the date text.
void PPeriodoDoMes(const QString& data, QString& primeiro, QString& ultimo);

// "dd/mm/yyyy" → "mm/dd/yyyy"; anything after the tenth character is kept.
QString FInverteDiaMes(const QString& data);

// Business days: not Saturday, Sunday, nor a FERIADOS day ("dd/mm", every year).
bool FDiaUtil(TConexao* conexao, const QDate& dia);
QDate FProximoDiaUtil(TConexao* conexao, const QDate& dia);

// While an object of this class lives, FDiaUtil answers for its connection
// from the FERIADOS days read once when it was made (a print or report that
// works out the interest of many receivables). Objects do not nest.
class TFeriadosEmMemoria
{
public:
    explicit TFeriadosEmMemoria(TConexao* conexao);
    ~TFeriadosEmMemoria();
    TFeriadosEmMemoria(const TFeriadosEmMemoria&) = delete;
    TFeriadosEmMemoria& operator=(const TFeriadosEmMemoria&) = delete;
};
