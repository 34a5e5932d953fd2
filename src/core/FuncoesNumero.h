#pragma once

#include "core/Excecoes.h"

#include <QString>

// Numbers as the program shows and reads them: decimal comma, thousands dot.
// Rounding works on the shortest decimal text of the value (the digits the
// user sees), so 2.675 rounds to 2.68 although its binary value lies below.

// A text that is not a number.
class EConversaoInvalida : public Exception
{
public:
    using Exception::Exception;
};

// Rounds to n decimals, halves away from zero.
double ArredondaCasas(int casas, double valor);
double FArredondaDecimais(int casas, double valor);

// Station rounding: mode 0 rounds to 2 decimals (halves away from zero);
// mode 1 rounds to 2 decimals with ties to the even cent; mode 2 cuts at
// 2 decimals. Modes 1 and 2 act only when the value has more than one
// decimal digit; any other mode gives the value back.
double FArredonda2Casas(int modo, double valor);

// Cuts after the n-th decimal, without rounding.
double FTruncaDecimais(int casas, double valor);

// The value with exactly n decimals, "." as separator, halves away from
// zero (or ties to even with paraPar), never "-0".
QString FValorFixo(double valor, int casas, bool paraPar = false);

// Formats with a number mask: "#" optional digit, "0" required digit,
// "." decimal point, any "," turns on thousands separators. Output uses the
// decimal comma and thousands dot, left-filled with blanks to the mask's
// length (a longer result is not cut).
QString FFormataValorMascara(const QString& mascara, double valor);

// A number mask of width w with d decimals and thousands separators, as the
// listings build their value and quantity masks: for width 10, d = 0 to 5
// gives "####,,##0.", "###,,##0.0", "###,##0.00", "##,##0.000",
// "#,##0.0000" and "###0.00000".
QString FMascaraDecimais(int largura, int decimais);

// The value under mask "#" (or "#." and d zeros), n zeros in front, the last
// n characters. 17 with n 4 gives "0017"; a negative value keeps its sign
// just before its digits ("00-17" for -17 with n 5).
QString FNumeroParaTextoFixo(int digitos, int decimais, double valor);

// Reads a number typed with thousands dots and decimal comma; empty gives 0.
// Raises EConversaoInvalida for anything else.
double FTextoParaValor(const QString& texto);

// True when the text reads as an integer (blanks around allowed).
bool FValidaInteiro(const QString& texto);
