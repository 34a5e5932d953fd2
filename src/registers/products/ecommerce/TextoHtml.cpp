#include "registers/products/ecommerce/TextoHtml.h"

#include <QStringView>

QString TextoParaHtml(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    bool dentroTag = false;
    for (const char32_t c : QStringView(texto).toUcs4()) {
        const QString ch = QString::fromUcs4(&c, 1);
        if (dentroTag) {
            r += ch;
            if (c == U'>')
                dentroTag = false;
        } else if (c == U'<') {
            r += ch;
            dentroTag = true;
        } else if (c >= 128) {
            r += QStringLiteral("&#%1;").arg(uint(c));
        } else {
            r += ch;
        }
    }
    return r;
}
