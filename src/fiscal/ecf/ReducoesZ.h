#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

class TQuery;

// Z-reductions typed in the register (ECFGERAL) as a branch sees them: its
// own rows, and the rows saved before the register kept the branch (company
// "00") unless the branch has its own for the same printer and day.

// The condition on the rows of ECFGERAL under `alias`, with two parameters
// that both take the branch code.
QString FFiltroEmpresaReducoesZ(const QString& alias);

// The register's look-up: every column of the branch's reductions, by
// printer and day when given (an invalid date means every day). `valores`
// receives the parameters in order.
QString FSqlReducoesZ(const QString& codEmpresa, const QString& ecf, const QDate& data, QVariantList& valores);

// The value columns of a reduction, in the order the register shows them.
extern const char* const ColunasReducaoZ[8];

// One reduction as typed: printer, day, number and the eight values.
struct TReducaoZ {
    QString Ecf, Numero;
    QDate Data;
    double Valores[8] = {};
};

// Opens the branch's reductions of one printer and day (both empty: all)
// in `consulta`; true when there is one.
bool FAbreReducoesZ(TQuery& consulta, const QString& codEmpresa, const QString& ecf, const QDate& data);

// Writes a new reduction or the values of one already there in one
// transaction; a reduction to alter that is no longer there, or a failure of
// the write, throws and leaves the register as it was.
void PGravaReducaoZ(TQuery& consulta, const QString& codEmpresa, const TReducaoZ& r, bool inclusao);
// Deletes the reduction of that printer and day; false when it is not there.
bool FExcluiReducaoZ(TQuery& consulta, const QString& codEmpresa, const QString& ecf, const QDate& data);
