#pragma once

#include "core/Excecoes.h"

#include <QString>
#include <functional>

class QObject;

// Answers the value of an identifier of a formula; false when unknown.
using TValorIdentificador = std::function<bool(const QString& nome, double& valor)>;
// Answers the value of a text identifier; false when unknown (the number
// callback is asked first).
using TTextoIdentificador = std::function<bool(const QString& nome, QString& valor)>;

// Error of the formula evaluator (syntax, unknown identifier, division by zero).
class EErroFormula : public Exception
{
public:
    using Exception::Exception;
};

// Evaluates + - * / with unary signs, parentheses, numbers written with a
// decimal comma or point, and identifiers (letters, digits, "_" and ".")
// answered by the callbacks. Also text literals ('...' or "..."), the
// comparisons = <> < > <= >= (numbers with numbers, texts with texts),
// AND, OR, NOT (true is 1, false 0; any number other than 0 is true) and
// IF(condition, value, value), which evaluates only the branch taken (its
// arguments separated by ";" or by a comma not followed by a digit).
// The result must be a number. Raises EErroFormula.
double FAvaliaFormula(const QString& formula, const TValorIdentificador& identificador,
                      const TTextoIdentificador& texto = {});

// The formula's value as text (decimal comma, no thousands separator) in
// resultado and true. Any error is raised as "A Fórmula "<formula>" não
// pôde ser calculada devido ao seguinte Erro:" + line break + the evaluator's message.
bool FCalculaFormula(const QString& formula, QString& resultado, const TValorIdentificador& identificador,
                     QObject* dono = nullptr, const TTextoIdentificador& texto = {});
