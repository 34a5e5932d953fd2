#pragma once

class QTableWidget;
class QWidget;

// The cell being typed in a grid of the customer register: when the focus is
// on its editor the text is written to the cell, the editor closed and the
// grid given the focus back.
void FConfirmaCelula(QTableWidget* grade, QWidget* foco);
