// The canvas report layer drawn into a PDF and read back: positions of the
// texts (pdftotext -bbox), pages, and the bar codes' size and contents.
#include "PdfTeste.h"
#include "printing/Canvas.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Example: 8.65 units × 72 / 2.45 ≈ 254.20 points, the x the first test expects for ESQUERDA.
constexpr double kPt = 72.0 / 2.45; // points per unit

class Canvas : public ::testing::Test
{
protected:
    // Every call writes to the same file in the fixture's temporary folder, which is removed
    // together with the fixture.
    QString Pdf(const TDesenhoCanvas& desenho)
    {
        const QString arquivo = m_pasta.filePath(QStringLiteral("canvas.pdf"));
        EXPECT_TRUE(GeraPdfCanvas(arquivo, TPaginaCanvas(), desenho));
        return arquivo;
    }
    // Answers the first word whose text equals texto exactly, or null. The pointer points into
    // palavras, so that list must outlive it.
    static const TPalavraPdf* Acha(const QList<TPalavraPdf>& palavras, const QString& texto)
    {
        for (const auto& p : palavras)
            if (p.texto == texto)
                return &p;
        return nullptr;
    }
    QTemporaryDir m_pasta;
};

TEST_F(Canvas, TextosNasPosicoesPedidas)
{
    double largura = 0, linha = 0;
    // Line height and text width are captured while the canvas exists, in canvas units, and are
    // converted to points with kPt below.
    const QString pdf = Pdf([&](TCanvasRelatorio& c) {
        c.DefineFonte(7);
        linha = c.AlturaLinha();
        c.Texto(8.65, 1.85, QStringLiteral("ESQUERDA"));
        c.DefineFonte(12, true);
        largura = c.LarguraTexto(QStringLiteral("CENTRO"));
        c.Texto(3, 4, QStringLiteral("CENTRO"), TAlinhamentoCanvas::Centro);
        c.DefineFonte(7);
        c.Texto(10, 6, QStringLiteral("DIREITA"), TAlinhamentoCanvas::Direita);
        c.MoveA(2, 8);
        c.Texto(2, QStringLiteral("LINHA1"));
        c.NovaLinha();
        c.Texto(2, QStringLiteral("LINHA2"));
    });
    const auto palavras = PalavrasPdf(pdf);
    const auto* esq = Acha(palavras, QStringLiteral("ESQUERDA"));
    ASSERT_TRUE(esq);
    EXPECT_NEAR(esq->x0, 254.20, 1.0);
    // The base line lies inside the word's box, near its bottom.
    EXPECT_LT(esq->y0, 1.85 * kPt);
    EXPECT_GT(esq->y1, 1.85 * kPt);
    EXPECT_LT(esq->y1 - 1.85 * kPt, 7 * 0.4);

    const auto* cen = Acha(palavras, QStringLiteral("CENTRO"));
    ASSERT_TRUE(cen);
    // Centred text: the midpoint of its box must sit at 3 units ≈ 88.16 points, and its width must
    // equal LarguraTexto measured with the 12-point bold font that was set.
    EXPECT_NEAR((cen->x0 + cen->x1) / 2, 3 * kPt, 1.0);
    EXPECT_NEAR(cen->x1 - cen->x0, largura * kPt, 1.0);

    const auto* dir = Acha(palavras, QStringLiteral("DIREITA"));
    ASSERT_TRUE(dir);
    // Right-aligned text ends at x: 10 units ≈ 293.88 points.
    EXPECT_NEAR(dir->x1, 10 * kPt, 1.0);

    const auto* l1 = Acha(palavras, QStringLiteral("LINHA1"));
    const auto* l2 = Acha(palavras, QStringLiteral("LINHA2"));
    ASSERT_TRUE(l1 && l2);
    // Both words have the same font and box height, so the difference of their box bottoms
    // measures the advance NovaLinha made, which must equal AlturaLinha for the 7-point font.
    EXPECT_NEAR(l2->y1 - l1->y1, linha * kPt, 0.5);
    // Rules out a zero or tiny line height, which would let the previous check pass with nearly
    // equal positions.
    EXPECT_GT(linha * kPt, 7.0);
}

TEST_F(Canvas, NovaPaginaLevaOTextoParaAPaginaSeguinte)
{
    int paginas = 0;
    const QString pdf = Pdf([&](TCanvasRelatorio& c) {
        c.Texto(1, 1, QStringLiteral("PRIMEIRA"));
        c.NovaPagina();
        c.Texto(1, 1, QStringLiteral("SEGUNDA"));
        // Read inside the drawing callback, after the second page was opened.
        paginas = c.Paginas();
    });
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(PaginasPdf(pdf), 2);
    const auto palavras = PalavrasPdf(pdf);
    EXPECT_EQ(TextoPaginaPdf(palavras, 1), QStringLiteral("PRIMEIRA"));
    EXPECT_EQ(TextoPaginaPdf(palavras, 2), QStringLiteral("SEGUNDA"));
}

// Extent of the dark pixels of an image.
QRect Escuros(const QImage& img)
{
    // The extent starts inverted, so an image with no pixel darker than 128 gives a rect with left
    // > right, which QRect::isValid rejects. Each pixel is read as one byte, so the image must be
    // 8-bit grey, as ImagemPaginaPdf returns it.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* linha = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            if (linha[x] < 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

TEST_F(Canvas, CodigoEanComABarraEstreitaPedida)
{
    bool ok = false;
    const QString pdf = Pdf([&](TCanvasRelatorio& c) {
        ok = c.CodigoBarras(2, 2, TSimbologiaCanvas::EAN, QStringLiteral("7891234567895"), 0.02, 0.7, false, false,
                            false);
    });
    ASSERT_TRUE(ok);
    const QImage img = ImagemPaginaPdf(pdf, 1, 600);
    ASSERT_FALSE(img.isNull());
    const QRect r = Escuros(img);
    const double pxPorMm = 600 / 25.4;
    // Worked numbers: 95 modules × 0.02 = 1.9 units ≈ 19.70 mm ≈ 465 pixels at 600 dpi. The height
    // of 0.7 units is ≈ 171 pixels, and the origin at 2 units is ≈ 490 pixels from the top-left
    // edge. The bars are the only dark pixels, so their extent is the symbol's.
    EXPECT_NEAR(r.width(), 95 * 0.02 * 25.4 / 2.45 * pxPorMm, 1.5); // 19,70 mm
    EXPECT_NEAR(r.height(), 0.7 * 25.4 / 2.45 * pxPorMm, 1.5);      // 7,26 mm
    EXPECT_NEAR(r.left(), 2 * 25.4 / 2.45 * pxPorMm, 1.5);
    EXPECT_NEAR(r.top(), 2 * 25.4 / 2.45 * pxPorMm, 1.5);
    // The width query needs no canvas and must give exactly modules × narrow bar.
    EXPECT_NEAR(TCanvasRelatorio::LarguraCodigoBarras(TSimbologiaCanvas::EAN, QStringLiteral("7891234567895"), 0.02),
                95 * 0.02, 1e-9);
}

TEST_F(Canvas, CodigosLidosPorUmLeitor)
{
    // The test is skipped rather than failed where zbarimg is absent.
    if (!TemZbarimg())
        GTEST_SKIP() << "zbarimg não instalado";
    const QString pdf = Pdf([&](TCanvasRelatorio& c) {
        c.DefineFonte(7);
        c.CodigoBarras(1, 1, TSimbologiaCanvas::EAN, QStringLiteral("7891234567895"), 0.02, 0.7);
        c.CodigoBarras(1, 4, TSimbologiaCanvas::Code128, QStringLiteral("ABC-123"), 0.02, 0.7);
    });
    // CodigosBarrasPdf sorts its result, so CODE-128 comes before EAN-13 whatever their positions
    // on the page.
    EXPECT_EQ(CodigosBarrasPdf(pdf, 1),
              (QStringList{QStringLiteral("CODE-128:ABC-123"), QStringLiteral("EAN-13:7891234567895")}));
}

TEST_F(Canvas, TextoLegivelDoCodigoAbaixoDasBarras)
{
    const QString pdf = Pdf([&](TCanvasRelatorio& c) {
        c.DefineFonte(7);
        c.CodigoBarras(2, 2, TSimbologiaCanvas::Code128, QStringLiteral("ABC-123"), 0.02, 0.7, true, false);
    });
    const auto palavras = PalavrasPdf(pdf);
    const auto* t = Acha(palavras, QStringLiteral("ABC-123"));
    ASSERT_TRUE(t);
    // The bars run from y = 2 to 2.7 units, about 79.35 points, so the text box must start below
    // the bars' bottom, with half a point of slack.
    EXPECT_GT(t->y0, 2.7 * kPt - 0.5);
}

TEST_F(Canvas, ValorQueNaoCodificaNaoDesenhaNada)
{
    bool ok = true;
    QString erro;
    const QString pdf = Pdf([&](TCanvasRelatorio& c) {
        ok = c.CodigoBarras(2, 2, TSimbologiaCanvas::EAN, QStringLiteral("ABC"), 0.02, 0.7, false, false, true,
                            &erro);
    });
    // An EAN value made of letters is refused, the error text is filled, and neither text nor dark
    // pixels reach the page.
    EXPECT_FALSE(ok);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(PalavrasPdf(pdf).isEmpty());
    // An empty page gives the inverted rect from Escuros, and so does a null image.
    EXPECT_FALSE(Escuros(ImagemPaginaPdf(pdf, 1, 100)).isValid());
}

} // namespace
