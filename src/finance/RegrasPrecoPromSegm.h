#pragma once

// The promotional prices by market segment: what the screen decides on the
// typed prices and on stepping through the searched segments, apart from it.

#include <QString>
#include <QStringList>

// A promotional price typed in the grid: the text it shows formatted (empty
// when it is no number) and, when refused, the warning and the text put back.
struct TPrecoDigitado {
    QString formatado;
    QString recusa;
    QString reposto;
};
TPrecoDigitado FLePrecoPromocional(const QString& texto);

// A cell's text as kept: letters in upper case, the decimal point a comma.
QString FTextoCelulaPromocao(const QString& texto);

// The searched segment to show after the list was read again: the first
// one not before `antes` (the last when all are; the first with none).
int FIndicePesquisaPromocao(const QStringList& codigos, const QString& antes);

// The next (passo 1) or previous (passo -1) of `total` searched segments,
// going round at either end (volta is then true).
int FPassoPesquisaPromocao(int atual, int passo, int total, bool& volta);
