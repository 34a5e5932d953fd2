#pragma once

#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

class QPainter;
class QTableWidget;
class TDataSet;
class TGradeDados;

// Every date or time column of the grid gets the width of " 99/99/9999 "
// in the grid's font.
void PAjustaColunasData(TGradeDados& grade);

// Titles the free-field columns (CAMPOLIVRE1, CAMPOLIVRE2, ...) of the grid
// with the captions kept in the parameters for the kind: with "Clie" the
// column CAMPOLIVRE3 takes CAMPOLIVRECLIE3 of the current parameter row. A
// column whose caption is blank or not kept keeps its title; the other
// columns and the number decimals are left as they are.
void PTituloCamposLivres(TGradeDados& grade, TDataSet& parametros, const QString& tipo);

// Cell drawing of a string grid: on the data rows (row other than 0) of the
// chosen column it fills the cell with the painter's brush and draws the
// cell's text right-aligned, vertically centred, 3 pixels from the right
// edge, in the painter's pen. Answers whether it drew the cell (other cells
// are left to the grid's own drawing).
bool PAlinhaDireitaCelula(const QTableWidget& grade, QPainter& pintor, int coluna, int linha, const QRect& celula,
                          int colunaEscolhida);

// Draws the chosen column of a string grid through PAlinhaDireitaCelula,
// in the grid's colours (highlight when selected).
class TDelegateAlinhaDireita : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TDelegateAlinhaDireita(QTableWidget* grade, int colunaEscolhida);
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

private:
    QTableWidget* m_grade;
    int m_coluna;
};

// Installs the delegate on the grid's column.
void PInstalaAlinhaDireita(QTableWidget& grade, int colunaEscolhida);
