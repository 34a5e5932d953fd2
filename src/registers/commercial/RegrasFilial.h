#pragma once

// The branch register's checks of its posting periods apart from the
// screen: the three pairs of dates, the start of postings after the opening
// balance, and the postings kept within the receipts.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The pairs of dates of a branch, by the fields that hold them.
enum class TPeriodoFilial {
    Lanc,  // LancIni/LancFim: the receipts
    Rec,   // RecIni/RecFim: the postings
    Fiscal // FiscalIni/FiscalFim: the tax postings
};

// The last day of the opening balance's month ("yyyymm"); invalid when none.
QDate FUltimoDiaSaldoInicial(const QString& anoMes);

// The message refusing a date of a period, or empty. outra: the other date
// of its pair; lanc: for the postings, the receipts' date of the same end
// (invalid dates are not compared).
QString FErroPeriodoFilial(TPeriodoFilial periodo, bool inicio, const QDate& data, const QDate& outra,
                           const QDate& lanc);

// One text of a line of the branches' listing: its column and whether it
// ends the line.
struct TTextoListaFilial {
    QString Texto;
    int Coluna = 0;
    bool FimLinha = false;
};

// The two lines and the blank one of a branch in the listing (the CNPJ
// with its dots, slash and dash); campo answers the branch's columns by name.
QList<TTextoListaFilial> FLinhasListaFilial(const std::function<QString(const char*)>& campo);
