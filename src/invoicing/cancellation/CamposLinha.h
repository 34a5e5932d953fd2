#pragma once

// Reading the columns of a row fetched as a map (column name to value), as
// the invoicing cancellation keeps the order, NF and receivable rows.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace campos_linha {

inline QString S(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString().trimmed(); }
inline double D(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toDouble(); }
inline QDate Dt(const QVariantMap& m, const char* campo)
{
    const QVariant v = m.value(QString::fromLatin1(campo));
    if (v.isNull())
        return QDate();
    return v.toDateTime().isValid() ? v.toDateTime().date() : v.toDate();
}
inline QDateTime DtH(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toDateTime(); }

} // namespace campos_linha
