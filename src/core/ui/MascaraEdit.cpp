#include "core/ui/MascaraEdit.h"

#include <QStringList>

QString FMascaraEditQt(const QString& mascara, bool* semLiterais)
{
    const QStringList partes = mascara.split(QLatin1Char(';'));
    const QString corpo = partes.value(0);
    if (semLiterais)
        *semLiterais = partes.value(1).trimmed() != QLatin1String("1");
    if (corpo.trimmed().isEmpty())
        return QString();
    const QString branco = partes.value(2).isEmpty() ? QStringLiteral("_") : partes.value(2).left(1);
    // The stored masks mark required characters with 0, L, A, C and optional
    // ones with 9, l, a, c; a QLineEdit mask the other way round for digits.
    static const QString especiaisQt = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\");
    QString r;
    for (int i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        switch (c.unicode()) {
        case '!': continue;                   // leading blanks trimmed: no meaning here
        case '0': r += QLatin1Char('9'); break; // digit required
        case '9': r += QLatin1Char('0'); break; // digit optional
        case '#': r += QLatin1Char('#'); break;
        case 'L': r += QLatin1Char('A'); break;
        case 'l': r += QLatin1Char('a'); break;
        case 'A': r += QLatin1Char('N'); break;
        case 'a': r += QLatin1Char('n'); break;
        case 'C': r += QLatin1Char('X'); break;
        case 'c': r += QLatin1Char('x'); break;
        case '_': r += QLatin1Char(' '); break; // a blank shown in the mask
        case '>':
        case '<': r += c; break;
        case '\\':
            if (i + 1 < corpo.size()) {
                const QChar literal = corpo.at(++i);
                if (especiaisQt.contains(literal))
                    r += QLatin1Char('\\');
                r += literal;
            }
            break;
        default:
            if (especiaisQt.contains(c))
                r += QLatin1Char('\\');
            r += c;
        }
    }
    return r + QLatin1Char(';') + branco;
}
