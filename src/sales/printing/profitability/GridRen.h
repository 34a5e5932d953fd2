#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/printing/profitability/Rentabilidade.h"

#include <QColor>
#include <QPair>
#include <QVector>

class QPushButton;
class QStatusBar;
class QTableWidget;
class TEditNumerico;

// Background and text colour of a profitability value against the target:
// red/white below 0, green/white at 0 or at and above the target, and
// yellow/black in between.
QPair<QColor, QColor> FCorRentabilidade(double valor, double alvo);

// "Rentabilidade do Orçamento": the profitability of a sale, one grid row
// per line (row 0 holds the titles) coloured by its operating profitability,
// and the sale's totals below. It only shows; "&Voltar" and Escape close it.
class TFGridRen : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFGridRen(QWidget* pai = nullptr);
    ~TFGridRen() override;

    // The window in use, created when there is none; closing forgets it.
    static TFGridRen* Instancia(QWidget* pai = nullptr);
    static TFGridRen* Existente();

    // Writes the lines into the grid (after the title row) and the totals.
    void PPreenche(const QVector<TRentabilidadeLinha>& linhas, const TRentabilidadeTotais& totais);

    double PercRentDesejado = 0;

    enum { NumColunas = 15, ColEmissaoDoc = 8, ColRentOper = 14 };
    QTableWidget* Grid;
    TEditNumerico *edTotVenda, *edTotCusto, *edCustoAquisicao, *edCustoVenda, *edMargemBrt, *edMargemOp,
        *edPercentBruto, *edPercentOp;
    QPushButton* BtVoltar;
    QStatusBar* BarraStatus;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void PColoreLinhas();
};
