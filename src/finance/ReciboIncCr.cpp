/*
 * Draws the credit receipt by sizing everything from the painter's viewport: each line gets its
 * own boxed band, and a centred signature line carries the footer beneath them.
 */
#include "finance/ReciboIncCr.h"

#include <QFont>
#include <QPainter>
#include <QRect>

void FPintaReciboCredito(QPainter& pintor, const QStringList& linhas, const QString& rodape)
{
    const QRect pagina = pintor.viewport();
    // A 4000-pixel-high viewport gives 100-pixel bands and a 60-pixel font, with one band of
    // margin on each side.
    const int altura = pagina.height() / 40;
    QFont fonte = pintor.font();
    fonte.setPixelSize(altura * 6 / 10);
    pintor.setFont(fonte);
    int y = altura * 2;
    for (const QString& l : linhas) {
        const QRect caixa(altura, y, pagina.width() - 2 * altura, altura);
        pintor.drawRect(caixa);
        pintor.drawText(caixa.adjusted(altura / 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, l);
        y += altura;
    }
    y += altura * 2;
    pintor.drawLine(pagina.width() / 4, y, pagina.width() * 3 / 4, y);
    pintor.drawText(QRect(0, y, pagina.width(), altura), Qt::AlignHCenter | Qt::AlignVCenter, rodape);
}
