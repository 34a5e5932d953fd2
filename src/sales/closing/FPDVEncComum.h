/*
 * Inline helpers shared by the closing form's page files, kept in an unnamed namespace:
 * two-decimal rounding, and reading and testing dates typed as "dd/MM/yyyy" behind masks.
 */
#pragma once

// Small helpers the closing form's pages share.

#include "core/FuncoesNumero.h"

#include <QDate>
#include <QString>

namespace {
inline double R2(double v) { return ArredondaCasas(2, v); }
inline QDate LeData(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }
inline bool DataVazia(const QString& t)
{
    QString s = t;
    s.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return s.trimmed().isEmpty();
}
} // namespace
