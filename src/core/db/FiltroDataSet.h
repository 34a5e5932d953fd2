#pragma once

#include "core/db/Valores.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

// A dataset filter text compiled once into a test of one row. Syntax (the
// classic dataset filter): conditions "column op operand" with = <> < > <=
// >=, "column is Null" and "column is not Null"; "and" (binding tighter)
// and "or"; parentheses; quoted texts with doubled quotes, where "*" in an
// operand of = or <> matches any run of characters; unquoted numbers with a
// decimal comma (or point); dates written month/day/year, quoted or not.
// An operand is compared by the column's type. A null column passes only
// "is Null". Raises Exception naming the fault.
using TPredicadoFiltro = std::function<bool(const QVector<QVariant>& linha)>;

TPredicadoFiltro FCompilaFiltro(const QString& texto, const std::function<int(const QString& coluna)>& indiceCampo,
                                const std::function<TFieldType(int indice)>& tipoCampo);
