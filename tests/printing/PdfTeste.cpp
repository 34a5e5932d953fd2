/*
 * Runs the command-line tools pdftotext, pdfinfo, pdftoppm and zbarimg as child processes and
 * parses what they print, so tests can read back the words with their boxes, the page count, a
 * page image and the bar codes. Each helper goes through Executa, which answers only standard
 * output. A tool that is missing, fails to start or runs past a minute yields empty output, which
 * the helpers turn into an empty list, zero pages or a null image. Images go into a temporary
 * folder that is removed when the helper returns, after the file has been loaded.
 */
#include "PdfTeste.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace {

// Exit status and standard error are ignored; only what the program wrote to standard output is
// returned.
QByteArray Executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // and a timeout both give an empty array.
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput();
}

} // namespace

QList<TPalavraPdf> PalavrasPdf(const QString& arquivo)
{
    const QString xml = QString::fromUtf8(Executa(QStringLiteral("pdftotext"),
                                                  {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")}));
    QList<TPalavraPdf> palavras;
    // One pattern alternates between a page start and a word element, so a single pass over the
    // matches keeps the page counter in step with the words. The counter is bumped at each page
    // tag before that page's words, which numbers pages from 1.
    static const QRegularExpression rePagina(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                            "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pagina = 0;
    for (auto it = rePagina.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        TPalavraPdf p;
        p.pagina = pagina;
        p.x0 = m.captured(1).toDouble();
        p.y0 = m.captured(2).toDouble();
        p.x1 = m.captured(3).toDouble();
        p.y1 = m.captured(4).toDouble();
        // The word text arrives escaped as XML, for example &amp; for &, and is decoded through
        // the HTML parser.
        p.texto = QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText();
        palavras.append(p);
    }
    return palavras;
}

// Words keep the order pdftotext printed them in; a page with no words gives an empty string.
QString TextoPaginaPdf(const QList<TPalavraPdf>& palavras, int pagina)
{
    QStringList t;
    for (const auto& p : palavras)
        if (p.pagina == pagina)
            t << p.texto;
    return t.join(QLatin1Char(' '));
}

int PaginasPdf(const QString& arquivo)
{
    const QString info = QString::fromUtf8(Executa(QStringLiteral("pdfinfo"), {arquivo}));
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(info);
    // Zero when pdfinfo failed or printed no Pages line.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QImage ImagemPaginaPdf(const QString& arquivo, int pagina, int dpi)
{
    QTemporaryDir pasta;
    // With -singlefile, pdftoppm writes exactly raiz plus .png, with no page-number suffix, which
    // is why that same name is read back below.
    const QString raiz = pasta.filePath(QStringLiteral("pagina"));
    Executa(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                                         arquivo, raiz});
    // A whole A4 page at 600 dpi is above Qt's default image limit.
    QImageReader::setAllocationLimit(1024);
    // The image is loaded before pasta is destroyed. A missing file yields a null image, which
    // stays null after the conversion.
    return QImage(raiz + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

bool TemZbarimg()
{
    // Looks only in PATH.
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

QStringList CodigosBarrasPdf(const QString& arquivo, int pagina, int dpi, const QRectF& recorte)
{
    QTemporaryDir pasta;
    const QString raiz = pasta.filePath(QStringLiteral("pagina"));
    QStringList argumentos{QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                           QString::number(pagina), QStringLiteral("-l"), QString::number(pagina)};
    // A default QRectF has zero width and height, so isNull is true and the whole page is
    // rendered.
    if (!recorte.isNull()) {
        // pdftoppm crops in pixels of the rendered page.
        const double px = dpi / 72.0;
        argumentos << QStringLiteral("-x") << QString::number(qRound(recorte.x() * px)) << QStringLiteral("-y")
                   << QString::number(qRound(recorte.y() * px)) << QStringLiteral("-W")
                   << QString::number(qRound(recorte.width() * px)) << QStringLiteral("-H")
                   << QString::number(qRound(recorte.height() * px));
    }
    Executa(QStringLiteral("pdftoppm"), argumentos << arquivo << raiz);
    const QString saida = QString::fromUtf8(
        Executa(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), raiz + QStringLiteral(".png")}));
    // zbarimg prints one line per symbol; sorting makes the result independent of the order in
    // which it finds them.
    QStringList codigos = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    codigos.sort();
    return codigos;
}
