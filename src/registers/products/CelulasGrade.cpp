/*
 * Reads a grid cell's text, treating a missing item as empty, and tests whether the focused widget
 * lies inside the grid's viewport.
 */
#include "registers/products/CelulasGrade.h"

#include <QTableWidget>

QString FTextoCelulaGrade(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* i = grade->item(linha, coluna);
    return i ? i->text() : QString();
}

bool FEditandoCelula(const QTableWidget* grade, const QWidget* foco)
{
    return foco && grade->viewport()->isAncestorOf(foco);
}
