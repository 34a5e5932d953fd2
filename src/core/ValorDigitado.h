#pragma once

#include <QString>

// A value typed in a field of `decimais` decimals (negative: any number of
// them): digits with thousands dots in groups of three before one decimal
// comma; without a comma a single dot is the decimal mark. A leading minus
// only with comSinal; at most 15 whole digits. Blank reads as 0. Letters,
// exponents ("1e3"), "nan" and "inf", a second comma, dots out of their
// groups ("12.34,5", "1.2.3") and more decimals than the field's give
// false and leave valor at 0. "-0" reads as 0.
bool FLeValorDigitado(const QString& texto, int decimais, double& valor, bool comSinal = true);
// The refusal of a typed value, naming the field (and its decimals, when
// they are limited).
QString FMensagemValorDigitado(const QString& titulo, int decimais);
