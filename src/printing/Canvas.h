#pragma once

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

// The canvas report layer: reports drawn directly on the page (labels,
// carnês, laser prints), in a unit of the report's choice. Positions are
// measured from the page's top-left edge, whatever the margins (full-page
// mode); a text's vertical position is its base line, a bar code's its top.

enum class TAlinhamentoCanvas { Esquerda, Centro, Direita };
enum class TSimbologiaCanvas { EAN, Code128 };

// Page set-up of a canvas report.
struct TPaginaCanvas {
    // Points (1/72 inch) in one unit of the report; by default one unit is
    // 1/2.45 inch, the unit of the label sheets.
    double PontosPorUnidade = 72.0 / 2.45;
    // Page margins, in units (information for the printer; drawing is not
    // clipped to them).
    QMarginsF Margens{1, 1, 1, 1};
    QPageLayout::Orientation Orientacao = QPageLayout::Portrait;
    QPageSize Tamanho{QPageSize::A4};

    QPageLayout Layout() const;
};

class TCanvasRelatorio
{
public:
    // Draws on a painter already begun on a paged device.
    TCanvasRelatorio(QPainter& pintor, QPagedPaintDevice& dispositivo, const TPaginaCanvas& pagina);

    const TPaginaCanvas& Pagina() const { return m_pagina; }
    QPainter& Pintor() { return m_pintor; }
    // Page count so far (1 for the first page).
    int Paginas() const { return m_paginas; }
    // Starts a new page; the print position returns to the top-left margin.
    void NovaPagina();

    // The font: "Monospaced" (a fixed-pitch typewriter face) unless another
    // family is given; size in points.
    void DefineFonte(double pontos, bool negrito = false, bool italico = false,
                     const QString& familia = QStringLiteral("Monospaced"));
    const QFont& Fonte() const { return m_fonte; }
    void DefineNegrito(bool negrito);
    void DefineItalico(bool italico);
    // Line height of the current font, in units.
    double AlturaLinha() const;
    // Width of a text in the current font, in units.
    double LarguraTexto(const QString& texto) const;

    // The print position (units from the page edge).
    void MoveA(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    double X() const { return m_x; }
    double Y() const { return m_y; }
    // Left margin the new line returns to.
    double MargemEsquerda = 0;
    // Down by one line of the current font and back to the left margin.
    void NovaLinha();

    // Text whose base line is at y: starting at x, centred on x, or ending at x.
    void Texto(double x, double y, const QString& texto,
               TAlinhamentoCanvas alinhamento = TAlinhamentoCanvas::Esquerda);
    // The same on the current line.
    void Texto(double x, const QString& texto, TAlinhamentoCanvas alinhamento = TAlinhamentoCanvas::Esquerda)
    {
        Texto(x, m_y, texto, alinhamento);
    }

    // A straight line, and a rectangle's outline (top-left corner, width and
    // height), in the pen's width of dash (dotted when tracejada).
    void Linha(double x1, double y1, double x2, double y2, bool tracejada = false);
    void Retangulo(double x, double y, double largura, double altura);

    // A bar code whose top-left corner is (x, y): the narrow bar is exactly
    // larguraBarra wide, the bars altura tall; the readable text (in the
    // current font, bold or italic as given) goes below the bars unless
    // comTexto is false. False (and nothing drawn) when the value cannot be
    // encoded; erro then says why.
    bool CodigoBarras(double x, double y, TSimbologiaCanvas simbologia, const QString& valor,
                      double larguraBarra, double altura, bool negrito = false, bool italico = false,
                      bool comTexto = true, QString* erro = nullptr);
    // Width of the bar code in units (0 when it cannot be encoded).
    static double LarguraCodigoBarras(TSimbologiaCanvas simbologia, const QString& valor, double larguraBarra);

    // Units to device pixels and back.
    double Px(double unidades) const { return unidades * m_pxPorUnidade; }
    double Unidades(double px) const { return px / m_pxPorUnidade; }

private:
    QPainter& m_pintor;
    QPagedPaintDevice& m_dispositivo;
    TPaginaCanvas m_pagina;
    QFont m_fonte;
    double m_pxPorUnidade = 1;
    double m_x = 0;
    double m_y = 0;
    int m_paginas = 1;
};

// Draws the report once per output.
using TDesenhoCanvas = std::function<void(TCanvasRelatorio& canvas)>;

// Writes the report into a PDF file. False when the file cannot be written.
bool GeraPdfCanvas(const QString& arquivo, const TPaginaCanvas& pagina, const TDesenhoCanvas& desenho,
                   const QString& titulo = QString());
// Prints the report on a printer already chosen (its page layout is set here).
bool ImprimeCanvas(QPrinter& impressora, const TPaginaCanvas& pagina, const TDesenhoCanvas& desenho);

// The preview window from which the user prints (a QPrintPreviewDialog,
// shown modally through the message service), captioned titulo, maximized.
// The drawing runs again whenever the preview is laid out or printed.
void VisualizaCanvas(const QString& titulo, const TPaginaCanvas& pagina, const TDesenhoCanvas& desenho);
