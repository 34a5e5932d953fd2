/*
 * Turns plain text into HTML-safe text and writes it into a temporary HTML file that stays on
 * disk. TextoParaHtml walks the text one code point at a time, copying anything between "<" and
 * ">" as it is and replacing each other character of code 128 or above with a numeric reference.
 * FGravaHtmlTemporario wraps that result between html lines and writes it to a file, such as the
 * one FCriaHtmlTemporario creates.
 */
#include "registers/products/ecommerce/TextoHtml.h"

#include "core/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QStringView>
#include <QTemporaryFile>

QString TextoParaHtml(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    bool dentroTag = false;
    // Walking UCS-4 code points instead of QChar keeps a character outside the BMP as one
    // reference: U+1F600 gives "&#128512;" and not two surrogate halves.
    for (const char32_t c : QStringView(texto).toUcs4()) {
        const QString ch = QString::fromUcs4(&c, 1);
        if (dentroTag) {
            r += ch;
            // A tag ends at its first ">", so the characters inside a tag, accented ones included,
            // are copied as typed.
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

QString FCriaHtmlTemporario()
{
    const QString pasta = QDir::tempPath();
    if (!QDir().mkpath(pasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária %1").arg(pasta));
    QTemporaryFile arquivo(QDir(pasta).filePath(QStringLiteral("~XXXXXX.html")));
    // Without this the file would be deleted when arquivo goes out of scope, and the caller would
    // get the name of a file that no longer exists.
    arquivo.setAutoRemove(false);
    if (!arquivo.open())
        throw Exception(arquivo.errorString());
    return arquivo.fileName();
}

QStringList FGravaHtmlTemporario(const QString& arquivo, const QString& texto)
{
    const QStringList linhas{QStringLiteral("<html>"), TextoParaHtml(texto), QStringLiteral("</html>")};
    QFile f(arquivo);
    // When the file cannot be opened, nothing is written but the lines are still returned.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    return linhas;
}
