/*
 * Converts database and typed values between QVariant, numbers, dates and text in the Brazilian
 * format. Null or blank input gives 0, or an invalid date-time. Text that does not parse raises
 * Exception quoting that text. FValorParaTexto goes the other way, for display.
 */
#include "core/db/Valores.h"

#include "core/Excecoes.h"

#include <QLocale>
#include <cmath>

namespace ValoresDb {

double TextoParaFloat(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) {
        // Accept a plain dot as decimal separator too ("1.5" typed by code).
        if (!t.contains(QLatin1Char(',')))
            v = t.toDouble(&ok);
    }
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return v;
}

double VariantParaFloat(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return TextoParaFloat(v.toString());
    case QMetaType::QByteArray:
        return TextoParaFloat(QString::fromUtf8(v.toByteArray()));
    default:
        return v.toDouble();
    }
}

qint64 VariantParaInteiro(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
        return n;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Floating values are rounded to the nearest integer, with halves away from zero: 2.5
        // gives 3 and -2.5 gives -3.
        return qint64(std::llround(v.toDouble()));
    default:
        return v.toLongLong();
    }
}

QDateTime VariantParaDataHora(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        // A plain date becomes that date at midnight.
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return {};
        // The formats are tried in this order, and the first one that gives a valid date-time
        // wins. Text matching none of them raises.
        for (const char* fmt : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime d = QDateTime::fromString(t, QLatin1String(fmt));
            if (d.isValid())
                return d;
        }
        throw Exception(QStringLiteral("'%1' não é uma data válida").arg(t));
    }
    default:
        return v.toDateTime();
    }
}

QStringList SeparaCampos(const QString& campos)
{
    QStringList r;
    // Example: "A; ;B;" splits into "A", " ", "B"; the blank part trims to empty and is dropped,
    // giving ["A", "B"].
    for (const QString& c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            r << c.trimmed();
    return r;
}

int ComparaValores(const QVariant& a, const QVariant& b)
{
    // A null value sorts before any other value; two nulls are equal.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const int ta = a.metaType().id();
    // When the first value is text, both are compared as strings, case-sensitively. Values that
    // QVariant cannot order compare as 0.
    if (ta == QMetaType::QString || ta == QMetaType::QByteArray)
        return QString::compare(a.toString(), b.toString());
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace ValoresDb

QString FValorParaTexto(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Up to 15 significant digits, with the dot turned into a comma: 1234.5 gives "1234,5".
        // When 'g' falls back to an exponent (1e20), fixed notation with 6 decimals is used
        // instead.
        QString t = QString::number(valor.toDouble(), 'g', 15);
        if (t.contains(QLatin1Char('e')))
            t = QString::number(valor.toDouble(), 'f', 6);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        // A date-time at exactly midnight is shown as its date only.
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    default:
        return valor.toString();
    }
}
