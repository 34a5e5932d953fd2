#pragma once

#include <QString>
#include <QStringList>

// An amount of money in Portuguese words, upper case: "UM REAL",
// "DOIS MIL E QUINHENTOS REAIS E DEZ CENTAVOS", "UM MILHÃO DE REAIS".
// Negative amounts are written by their absolute value; 0 gives "ZERO REAIS".
// The amount is first rounded to cents as the program rounds money
// (ArredondaCasas: 39314,215 gives "... E VINTE E DOIS CENTAVOS").
// semMoeda: a whole number without currency names ("QUATRO", "MIL E DUZENTOS",
// "ZERO"), rounded to the unit the same way (4,5 gives "CINCO").
QString FValorExtenso(double valor, bool semMoeda = false);

// The words split into linhas lines of at most largura characters, breaking
// between words (a word longer than a line is cut); missing lines are empty.
QStringList FQuebraExtenso(const QString& texto, int largura = 35, int linhas = 3);
