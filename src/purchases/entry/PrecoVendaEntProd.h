#pragma once

#include "purchases/entry/LinhasPrecoVendaEntProd.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TConexao;

// The sale-price panel of the finalisation: the suggested prices of the
// invoice's products, changed by price or by margin (the other follows
// over the cost), written on "&Grava Preço de Venda".
class TFPrecoVendaEntProd : public QDialog
{
    Q_OBJECT
public:
    TFPrecoVendaEntProd(QWidget* pai, TConexao* conexao, const QList<TLinhaPrecoVenda>& linhas);

    QTableWidget* GridAtualPV;
    QLabel* lbCustoZerado;
    QPushButton *BtGravaPreco, *BtCancelaPV;

    // The rows as they stand on the grid.
    QList<TLinhaPrecoVenda> Linhas() const;
    TLinhaPrecoVenda Linha(int linha) const;
    // Builds the rows of the invoice and shows the panel; true when prices
    // were written.
    static bool FMostra(QWidget* pai, TConexao* conexao, const TCabecalhoEntProd& cab);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // The pair rule of an edited price or margin cell.
    void PRecalculaGradePreco(int linha, int coluna);
    void BtGravaPrecoClick();
    TConexao* m_conexao;
    bool m_ajustando = false;
    int m_casas = 2;
    std::function<void(int)> m_alterna;
};
