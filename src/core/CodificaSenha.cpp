/*
 * Turns text into three-digit decimal groups, last character first, and reads them back. The
 * decoder walks the groups in reverse, so the two round-trip for character codes up to 999.
 */
#include "core/CodificaSenha.h"

QString FCodificaSenha(const QString& texto)
{
    QString r;
    r.reserve(texto.size() * 3);
    for (int i = texto.size() - 1; i >= 0; --i) {
        const char16_t c = texto.at(i).unicode();
        // Example: "AB" gives "066065", with B's group first.
        r += QStringLiteral("%1").arg(int(c <= 999 ? c : u'?'), 3, 10, QLatin1Char('0'));
    }
    return r;
}

QString FDecodificaSenha(const QString& codificado, int n)
{
    QString r;
    for (int g = n - 1; g >= 0; --g) {
        const QString grupo = codificado.mid(g * 3, 3);
        bool ok = grupo.size() == 3;
        for (const QChar c : grupo)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok)
            continue;
        const int codigo = grupo.toInt();
        r += QChar(char16_t(codigo));
    }
    return r;
}
