/*
 * Converts an opening's control numbers between a list and their quoted, comma-joined text, and
 * builds a bound SQL IN condition over them.
 */
#include "fuel/shifts/ListaControles.h"

QString FTextoListaControles(const QStringList& controles)
{
    QStringList r;
    for (const QString& c : controles)
        r << QLatin1Char('"') + c + QLatin1Char('"');
    return r.join(QLatin1Char(','));
}

QStringList FControlesDaLista(const QString& texto)
{
    QStringList r;
    for (QString c : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        c = c.trimmed();
        // One quote of either kind is stripped from each end, so '001' and "001" both give 001.
        // Blanks and empty items are dropped.
        if (c.startsWith(QLatin1Char('"')) || c.startsWith(QLatin1Char('\'')))
            c = c.mid(1);
        if (c.endsWith(QLatin1Char('"')) || c.endsWith(QLatin1Char('\'')))
            c.chop(1);
        if (!c.isEmpty())
            r << c;
    }
    return r;
}

QString FCondicaoControles(const QString& coluna, const QStringList& controles, QVariantList& parametros)
{
    if (controles.isEmpty())
        return QStringLiteral("(1 = 0)");
    QStringList marcas;
    for (const QString& c : controles) {
        parametros << c;
        // Placeholders follow the running count: with two values already bound, the first number
        // here becomes :P3.
        marcas << QStringLiteral(":P%1").arg(parametros.size());
    }
    return QStringLiteral("(%1 IN (%2))").arg(coluna, marcas.join(QStringLiteral(", ")));
}
