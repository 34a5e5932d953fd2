#pragma once

// The chart-of-accounts register's rules on the typed analytic account apart
// from the screen. The account is typed over the accounting mask: digits
// where filled, '#' where not, the mask's dots kept.

#include <QString>

// The account as typed with nothing filled: every place of the mask but
// its dots is '#'.
QString FContaVaziaNaMascara(const QString& mascara);
// A level filled only in part (a digit beside a '#', or a '#' level
// followed by a digit) does not follow the mask.
bool FContaSegueMascara(const QString& conta);
// The account of the level above, as stored (up to and with the dot that
// closes it); empty for an account of the first level.
QString FPrefixoNivelSuperior(const QString& conta);
