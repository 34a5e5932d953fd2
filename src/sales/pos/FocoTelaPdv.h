#pragma once

// Where the cursor goes on the sales screen, by PARATLM.FocoPdv: "1" starts
// a sale at the second sale number, "2" at the salesman, "3" at the sale
// type, "4" at the customer; anything else at the sale number. The fields
// are named as the screen names them.

#include <QString>
#include <QStringList>

// The header's Tab order, the item grid last.
QStringList FOrdemFocoPdv(const QString& foco);
// The field a new sale starts in.
QString FCampoInicialPdv(const QString& foco);
// The fields whose being closed to typing sends the cursor to the grid.
QStringList FCamposEntradaPdv();
