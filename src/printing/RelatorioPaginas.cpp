/*
 * Draws a finished text report onto a Qt printer, or onto a PDF file when one is named, using A4
 * pages with 10 mm left and top margins. TSaidaImpressoraQt::Entrega copies the report's lines,
 * page size, width, font and orientation into a TRPFQReport and calls Imprime. Imprime first fixes
 * the font size through AjustaFonte, then cuts the text into pages with Blocos. It then paints
 * each page line by line with one QPainter.
 */
#include "printing/RelatorioPaginas.h"

#include "core/Mensagens.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

// ---------------------------------------------------------------------------
// Page report

TRPFQReport::TRPFQReport()
{
    Fonte.setFamily(QStringLiteral("Courier New"));
    Fonte.setStyleHint(QFont::TypeWriter);
    Fonte.setFixedPitch(true);
    Fonte.setPointSize(10);
}

void TRPFQReport::PreparaImpressora(QPrinter& impressora) const
{
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(10, 10, 0, 0), QPageLayout::Millimeter));
}

// A size already in TamanhoFonte is kept. Otherwise the size starts at 20 pt and drops until
// CaracteresPorLinha underscores fit the width, then drops further until LinhasPorPagina lines fit
// the height, never below 1 pt. Example: if 80 columns overflow at 12 pt but fit at 11 pt, the
// width loop stops at 11, and the height loop can only lower it. The result is stored, so later
// calls reuse it.
int TRPFQReport::AjustaFonte(QPrinter& impressora)
{
    // The page layout is set even when the size is fixed, so the orientation always applies.
    PreparaImpressora(impressora);
    if (TamanhoFonte > 0)
        return TamanhoFonte;
    const QRectF area = impressora.pageLayout().paintRectPixels(impressora.resolution());
    QFont f = Fonte;
    int tamanho = 20;
    const auto largura = [&](int pt) {
        f.setPointSize(pt);
        return QFontMetricsF(f, &impressora).horizontalAdvance(QLatin1Char('_')) * CaracteresPorLinha;
    };
    const auto altura = [&](int pt) {
        f.setPointSize(pt);
        return QFontMetricsF(f, &impressora).height() * LinhasPorPagina;
    };
    while (tamanho >= 2 && largura(tamanho) > area.width())
        --tamanho;
    while (tamanho >= 2 && altura(tamanho) > area.height())
        --tamanho;
    TamanhoFonte = tamanho;
    return tamanho;
}

// Cuts the text into pages of LinhasPorPagina lines, at least 1. For example, 130 lines at 60 per
// page give pages of 60, 60 and 10 lines. Blank lines at the end of each page are dropped. An
// all-blank page in the middle is kept as an empty page, while blank pages at the end are removed.
QStringList TRPFQReport::Blocos() const
{
    QString t = Texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList linhas = t.split(QLatin1Char('\n'));
    QStringList blocos;
    const int porPagina = qMax(1, LinhasPorPagina);
    for (int i = 0; i < linhas.size(); i += porPagina) {
        QStringList bloco = linhas.mid(i, porPagina);
        while (!bloco.isEmpty() && bloco.last().trimmed().isEmpty())
            bloco.removeLast();
        if (!bloco.isEmpty())
            bloco.last() = bloco.last().trimmed().isEmpty() ? QString() : bloco.last();
        blocos.append(bloco.join(QLatin1Char('\n')));
    }
    while (!blocos.isEmpty() && blocos.last().trimmed().isEmpty())
        blocos.removeLast();
    return blocos;
}

bool TRPFQReport::Imprime(QPrinter& impressora)
{
    AjustaFonte(impressora);
    QFont f = Fonte;
    f.setPointSize(TamanhoFonte);
    const QStringList blocos = Blocos();
    // The page count is recorded before painting starts, even if the painter then fails.
    m_paginas = int(blocos.size());
    QPainter p(&impressora);
    // The painter is inactive when the printer could not be started, and nothing is drawn then.
    if (!p.isActive())
        return false;
    p.setFont(f);
    const QFontMetricsF fm(f, &impressora);
    for (int i = 0; i < blocos.size(); ++i) {
        if (i > 0)
            impressora.newPage();
        // The first baseline sits one ascent down, so the top line starts at the top of the paint
        // area; each next line moves down by the font height.
        double y = fm.ascent();
        for (const QString& linha : blocos[i].split(QLatin1Char('\n'))) {
            p.drawText(QPointF(0, y), linha);
            y += fm.height();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Qt printer sink

bool TSaidaImpressoraQt::Entrega(TPrintFast& relatorio, const QString& spool)
{
    // This sink draws the text lines it collected, not the printer bytes in the spool.
    Q_UNUSED(spool);
    TRPFQReport pagina;
    pagina.Paisagem = relatorio.Paisagem;
    pagina.Texto = m_linhas.join(QStringLiteral("\n"));
    pagina.LinhasPorPagina = relatorio.QtLines;
    pagina.CaracteresPorLinha = relatorio.PageWidth;
    pagina.TamanhoFonte = relatorio.TamFonteWin;
    pagina.Fonte = relatorio.Windows.Font;
    QPrinter impressora(QPrinter::HighResolution);
    // A PDF name given to the sink overrides the report's Windows.ArquivoPdf. With neither set,
    // the printer keeps its default destination.
    const QString pdf = m_pdf.isEmpty() ? relatorio.Windows.ArquivoPdf : m_pdf;
    if (!pdf.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
    }
    // Returning false makes the delivery count as failed after the warning has been shown.
    if (!pagina.Imprime(impressora)) {
        MsgAviso(QStringLiteral("Não foi possível iniciar a impressora do sistema."));
        return false;
    }
    return true;
}
