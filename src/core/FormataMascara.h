#pragma once

#include <QDateTime>
#include <QString>

// Number picture: "0" a digit always shown, "#" a digit shown when it
// matters, "." the decimal point, any "," in the integer part turns on
// thousands separators, other characters are copied; ";" separates the
// sections for positive, negative and zero values. Output in the Brazilian
// form (decimal comma, thousands dot); rounding to the picture's decimals
// halves away from zero. A negative value without its own section gets a
// "-" in front.
QString FFormataNumeroPicture(const QString& mascara, double valor);

// Date-and-time picture: d dd ddd dddd, m mm mmm mmmm (minutes right after
// an hour), yy yyyy, h hh, n nn, s ss; texts between quotes are copied;
// other characters are copied. Day and month names in Portuguese.
QString FFormataDataPicture(const QString& mascara, const QDateTime& valor);
