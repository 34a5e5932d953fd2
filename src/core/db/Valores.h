#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class TFieldType { Unknown, String, Integer, LargeInt, Float, Date, Time, DateTime, Memo, Blob, Boolean };

// Converts a value to the text a user reads: floats with a decimal comma,
// dates as dd/mm/yyyy (and the time only when it is not midnight).
QString FValorParaTexto(const QVariant& valor);

// Conversions shared by fields and parameters: text typed by a user or
// code ("1,5", "1.5", "dd/mm/yyyy") to numbers and dates, raising an
// Exception with the offending text.
namespace ValoresDb {
double TextoParaFloat(const QString& texto);
double VariantParaFloat(const QVariant& v);
qint64 VariantParaInteiro(const QVariant& v);
QDateTime VariantParaDataHora(const QVariant& v);
// Field names separated by ";", trimmed, empty ones dropped.
QStringList SeparaCampos(const QString& campos);
// Order of two values: null first, text by its characters.
int ComparaValores(const QVariant& a, const QVariant& b);
} // namespace ValoresDb
