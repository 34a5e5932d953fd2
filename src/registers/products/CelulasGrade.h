#pragma once

#include <QString>

class QTableWidget;
class QWidget;

// The text of a cell of a string grid; a cell without item reads empty.
QString FTextoCelulaGrade(const QTableWidget* grade, int linha, int coluna);
// Whether one of the grid's cells is being edited: the widget with the focus
// (its cell editor) lives in the grid's viewport.
bool FEditandoCelula(const QTableWidget* grade, const QWidget* foco);
