#pragma once

// Small helpers the files of the sale's writer (GravaVendaPdv*.cpp) share.

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QVariant>

namespace {

// An empty text is written as null.
inline QVariant Nulo(const QString& t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t.trimmed());
}
inline QVariant DataGravaVendaPdv(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>());
}
inline bool SimGravaVendaPdv(const QVariant& v) { return v.toString().trimmed() == QLatin1String("S"); }

} // namespace
