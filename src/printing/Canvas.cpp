/*
 * Draws reports on a paged Qt device in page units: text, lines, rectangles and barcodes.
 * GeraPdfCanvas, ImprimeCanvas and VisualizaCanvas each apply the full-page layout from
 * TPaginaCanvas, and DesenhaCanvas begins a QPainter and hands a TCanvasRelatorio to the caller's
 * drawing function. The canvas keeps the current font and position between calls. Barcodes are
 * encoded by zint into a vector whose rectangles are scaled so that one module takes the requested
 * bar width.
 */
#include "printing/Canvas.h"

#include "core/Mensagens.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>
#include <zint.h>

QPageLayout TPaginaCanvas::Layout() const
{
    // Margins are given in page units and become points; for example, 10 units at 2.835 points per
    // unit is about 28.35 points.
    const double pt = PontosPorUnidade;
    QPageLayout layout(Tamanho, Orientacao,
                       QMarginsF(Margens.left() * pt, Margens.top() * pt, Margens.right() * pt, Margens.bottom() * pt),
                       QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

TCanvasRelatorio::TCanvasRelatorio(QPainter& pintor, QPagedPaintDevice& dispositivo, const TPaginaCanvas& pagina)
    : m_pintor(pintor), m_dispositivo(dispositivo), m_pagina(pagina)
{
    // Full-page mode: the painter's origin is the page's top-left edge.
    m_pxPorUnidade = m_pagina.PontosPorUnidade * dispositivo.logicalDpiX() / 72.0;
    // A font is set on the painter before any drawing, so measurements work at once.
    DefineFonte(10);
}

void TCanvasRelatorio::NovaPagina()
{
    m_dispositivo.newPage();
    ++m_paginas;
    m_x = MargemEsquerda;
    // The page counter grows, and the position returns to the left and top margins.
    m_y = m_pagina.Margens.top();
}

void TCanvasRelatorio::DefineFonte(double pontos, bool negrito, bool italico, const QString& familia)
{
    QFont f(familia);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // A size of zero or below becomes 1 point. The typewriter hint asks for a monospaced face.
    f.setPointSizeF(pontos > 0 ? pontos : 1);
    f.setBold(negrito);
    f.setItalic(italico);
    m_fonte = f;
    // The font is bound to the device, so its metrics match the device's resolution rather than
    // the screen's.
    m_pintor.setFont(QFont(m_fonte, &m_dispositivo));
}

void TCanvasRelatorio::DefineNegrito(bool negrito)
{
    m_fonte.setBold(negrito);
    m_pintor.setFont(QFont(m_fonte, &m_dispositivo));
}

void TCanvasRelatorio::DefineItalico(bool italico)
{
    m_fonte.setItalic(italico);
    m_pintor.setFont(QFont(m_fonte, &m_dispositivo));
}

double TCanvasRelatorio::AlturaLinha() const
{
    return Unidades(QFontMetricsF(m_fonte, &m_dispositivo).lineSpacing());
}

double TCanvasRelatorio::LarguraTexto(const QString& texto) const
{
    return Unidades(QFontMetricsF(m_fonte, &m_dispositivo).horizontalAdvance(texto));
}

void TCanvasRelatorio::NovaLinha()
{
    m_y += AlturaLinha();
    m_x = MargemEsquerda;
}

void TCanvasRelatorio::Texto(double x, double y, const QString& texto, TAlinhamentoCanvas alinhamento)
{
    // An empty text draws nothing.
    if (texto.isEmpty())
        return;
    double px = Px(x);
    // x is the left edge, centre or right edge by alignment, and y is the baseline. A text 100
    // pixels wide and centred starts 50 pixels left of x.
    if (alinhamento != TAlinhamentoCanvas::Esquerda) {
        const double largura = QFontMetricsF(m_pintor.font(), &m_dispositivo).horizontalAdvance(texto);
        px -= alinhamento == TAlinhamentoCanvas::Centro ? largura / 2 : largura;
    }
    m_pintor.drawText(QPointF(px, Px(y)), texto);
}

void TCanvasRelatorio::Linha(double x1, double y1, double x2, double y2, bool tracejada)
{
    // Only this line's dash style changes; the earlier pen is put back for later drawing.
    const QPen anterior = m_pintor.pen();
    QPen caneta = anterior;
    caneta.setStyle(tracejada ? Qt::DotLine : Qt::SolidLine);
    m_pintor.setPen(caneta);
    m_pintor.drawLine(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2)));
    m_pintor.setPen(anterior);
}

void TCanvasRelatorio::Retangulo(double x, double y, double largura, double altura)
{
    const QBrush anterior = m_pintor.brush();
    // The rectangle is drawn as an outline only, and the earlier brush is restored.
    m_pintor.setBrush(Qt::NoBrush);
    m_pintor.drawRect(QRectF(Px(x), Px(y), Px(largura), Px(altura)));
    m_pintor.setBrush(anterior);
}

namespace {

// Owns one zint symbol and frees it when the scope ends, early returns included.
struct TSimboloZint {
    zint_symbol* s = nullptr;
    TSimboloZint() : s(ZBarcode_Create()) {}
    ~TSimboloZint() { ZBarcode_Delete(s); }
};

// Encodes the value and lays out its vector; false with the reason otherwise.
bool Codifica(TSimboloZint& z, TSimbologiaCanvas simbologia, const QString& valor, QString& erro)
{
    if (!z.s) {
        erro = QStringLiteral("Sem memória para o código de barras.");
        return false;
    }
    // zint is told not to print the human-readable text, because the canvas draws that text
    // itself.
    z.s->symbology = simbologia == TSimbologiaCanvas::EAN ? BARCODE_EANX : BARCODE_CODE128;
    z.s->show_hrt = 0;
    z.s->input_mode = UNICODE_MODE;
    const QByteArray dados = valor.trimmed().toUtf8();
    if (dados.isEmpty()) {
        erro = QStringLiteral("Código de barras sem valor.");
        return false;
    }
    const int r = ZBarcode_Encode(z.s, reinterpret_cast<const unsigned char*>(dados.constData()), dados.size());
    // Results below ZINT_ERROR are warnings and are accepted; a vector is still required for
    // drawing.
    if (r >= ZINT_ERROR || ZBarcode_Buffer_Vector(z.s, 0) >= ZINT_ERROR || !z.s->vector) {
        erro = QString::fromUtf8(z.s->errtxt);
        return false;
    }
    return true;
}

// Width of one module in the vector's coordinates, and where the first bar
// starts (the quiet zone is left out: the code starts at its position).
void Extensao(const zint_symbol* s, double& modulo, double& inicio, double& fim)
{
    // The smallest left edge and largest right edge over all rectangles are found; with no
    // rectangles, both are 0.
    inicio = 1e30;
    fim = 0;
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next) {
        inicio = std::min<double>(inicio, r->x);
        fim = std::max<double>(fim, r->x + r->width);
    }
    if (inicio > fim)
        inicio = fim = 0;
    // The vector draws one module as two of its units per scale step.
    modulo = 2.0 * (s->scale > 0 ? s->scale : 1.0);
}

} // namespace

double TCanvasRelatorio::LarguraCodigoBarras(TSimbologiaCanvas simbologia, const QString& valor, double larguraBarra)
{
    TSimboloZint z;
    QString erro;
    if (!Codifica(z, simbologia, valor, erro))
        return 0;
    double modulo, inicio, fim;
    Extensao(z.s, modulo, inicio, fim);
    // For example, bars spanning 190 vector units at scale 1 (a module of 2) are 95 modules, which
    // at 0.3 per bar is 28.5 units. A value that fails to encode gives 0.
    return (fim - inicio) / modulo * larguraBarra;
}

bool TCanvasRelatorio::CodigoBarras(double x, double y, TSimbologiaCanvas simbologia, const QString& valor,
                                    double larguraBarra, double altura, bool negrito, bool italico, bool comTexto,
                                    QString* erro)
{
    TSimboloZint z;
    QString motivo;
    // The reason is written only when a pointer was passed.
    if (!Codifica(z, simbologia, valor, motivo)) {
        if (erro)
            *erro = motivo;
        return false;
    }
    double modulo, inicio, fim;
    Extensao(z.s, modulo, inicio, fim);
    const double escala = larguraBarra / modulo; // units per vector unit
    // Pen and brush are saved so the bars' fill does not leak into later drawing.
    m_pintor.save();
    m_pintor.setPen(Qt::NoPen);
    m_pintor.setBrush(Qt::black);
    for (const zint_vector_rect* r = z.s->vector->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7)
            continue; // only the dark bars
        // The bars are shifted by the first bar's edge, so the code starts exactly at x.
        const double bx = x + (r->x - inicio) * escala;
        m_pintor.drawRect(QRectF(Px(bx), Px(y), Px(r->width * escala), Px(altura)));
    }
    m_pintor.restore();
    if (comTexto) {
        // The bold and italic asked for apply only to this text; the canvas font is restored
        // afterwards.
        const bool n = m_fonte.bold(), i = m_fonte.italic();
        m_fonte.setBold(negrito);
        m_fonte.setItalic(italico);
        m_pintor.setFont(QFont(m_fonte, &m_dispositivo));
        const double largura = (fim - inicio) * escala;
        const QFontMetricsF fm(m_fonte, &m_dispositivo);
        // The text is centred under the bars, with its baseline one ascent below them, so its top
        // meets the bars' bottom.
        Texto(x + largura / 2, y + altura + Unidades(fm.ascent()), valor.trimmed(), TAlinhamentoCanvas::Centro);
        m_fonte.setBold(n);
        m_fonte.setItalic(i);
        m_pintor.setFont(QFont(m_fonte, &m_dispositivo));
    }
    return true;
}

namespace {

bool DesenhaCanvas(QPagedPaintDevice& dispositivo, const TPaginaCanvas& pagina, const TDesenhoCanvas& desenho)
{
    QPainter pintor;
    // When the painter cannot begin on the device, false is returned and the drawing function is
    // never called.
    if (!pintor.begin(&dispositivo))
        return false;
    // Antialiasing is off, so bar edges stay sharp.
    pintor.setRenderHint(QPainter::Antialiasing, false);
    TCanvasRelatorio canvas(pintor, dispositivo, pagina);
    desenho(canvas);
    pintor.end();
    return true;
}

} // namespace

bool GeraPdfCanvas(const QString& arquivo, const TPaginaCanvas& pagina, const TDesenhoCanvas& desenho,
                   const QString& titulo)
{
    QPdfWriter pdf(arquivo);
    // This resolution sets how many device pixels one page unit takes.
    pdf.setResolution(1200);
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("DudorerPosto"));
    pdf.setPageLayout(pagina.Layout());
    return DesenhaCanvas(pdf, pagina, desenho);
}

bool ImprimeCanvas(QPrinter& impressora, const TPaginaCanvas& pagina, const TDesenhoCanvas& desenho)
{
    impressora.setFullPage(true);
    impressora.setPageLayout(pagina.Layout());
    // One copy is always printed, whatever was set before.
    impressora.setCopyCount(1);
    return DesenhaCanvas(impressora, pagina, desenho);
}

void VisualizaCanvas(const QString& titulo, const TPaginaCanvas& pagina, const TDesenhoCanvas& desenho)
{
    // The printer is declared before the dialog, so it outlives it.
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setFullPage(true);
    impressora->setPageLayout(pagina.Layout());
    impressora->setDocName(QStringLiteral("ReportPrinter Report"));
    QPrintPreviewDialog dialogo(impressora.get());
    dialogo.setObjectName(QStringLiteral("Visualizar"));
    dialogo.setWindowTitle(titulo);
    dialogo.setWindowState(dialogo.windowState() | Qt::WindowMaximized);
    // The preview may ask for painting more than once, and each request runs the drawing again on
    // a fresh painter; pagina and desenho are held by reference.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo,
                     [&](QPrinter* p) { DesenhaCanvas(*p, pagina, desenho); });
    ExecutaDialogo(&dialogo);
}
