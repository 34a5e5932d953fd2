#pragma once

// Reading back a PDF written by a canvas report: the words with their boxes
// (pdftotext -bbox, in points from the page's top-left edge), a page as an
// image (pdftoppm) and the bar codes found on it (zbarimg, when installed).
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

struct TPalavraPdf {
    int pagina = 0; // 1 for the first
    QString texto;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

QList<TPalavraPdf> PalavrasPdf(const QString& arquivo);
// The words of one page, in reading order, joined by blanks.
QString TextoPaginaPdf(const QList<TPalavraPdf>& palavras, int pagina);
int PaginasPdf(const QString& arquivo);
// The page rendered in grey at dpi (empty image when pdftoppm failed).
QImage ImagemPaginaPdf(const QString& arquivo, int pagina, int dpi);
bool TemZbarimg();
// The bar codes zbarimg reads on the page image ("EAN-13:789..."); with a
// rectangle (points from the page's top-left edge), only on that part of it.
QStringList CodigosBarrasPdf(const QString& arquivo, int pagina, int dpi = 600, const QRectF& recorte = QRectF());
