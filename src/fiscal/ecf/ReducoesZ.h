#pragma once
#include <QString>
#include <QVariantList>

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
