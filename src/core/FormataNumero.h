#pragma once

#include <QString>

// The value as the screens show it: n decimals after a decimal comma,
// thousands dots, halves away from zero on the digits of the value (as
// FValorFixo), never "-0". 1234.5 with 2 gives "1.234,50".
QString FFormataNumero(double valor, int casas);
