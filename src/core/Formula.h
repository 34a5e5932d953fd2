#pragma once

#include "core/Excecoes.h"

#include <QString>
#include <functional>

class QObject;

// Answers the value of an identifier of a formula; false when unknown.
using TValorIdentificador = std::function<bool(const QString& nome, double& valor)>;

// Error of the formula evaluator (syntax, unknown identifier, division by zero).
class EErroFormula : public Exception
{
public:
    using Exception::Exception;
};

// Evaluates + - * / with unary signs, parentheses, numbers written with a
// decimal comma or point, and identifiers (letters, digits, "_" and ".")
// answered by the callback. Raises EErroFormula.
double FAvaliaFormula(const QString& formula, const TValorIdentificador& identificador);

// The formula's value as text (decimal comma, no thousands separator) in
// resultado and true. Any error is raised as "A Fórmula "<formula>" não
// pôde ser calculada devido ao seguinte Erro:" + line break + the evaluator's message.
bool FCalculaFormula(const QString& formula, QString& resultado, const TValorIdentificador& identificador,
                     QObject* dono = nullptr);
