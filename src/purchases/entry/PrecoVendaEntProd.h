#pragma once

#include "purchases/entry/GravaEntProd.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TConexao;

// One product of the invoice on the sale-price grid: its cost and, for each
// of the four price kinds, the current price, the suggested price and the
// margin over the cost.
struct TLinhaPrecoVenda {
    bool Ok = true;
    QString CodProd, Descricao, Unidade;
    double Custo = 0;
    double Preco[4] = {0, 0, 0, 0};
    double Sugestao[4] = {0, 0, 0, 0};
    double Lucro[4] = {0, 0, 0, 0};
};

// Whether the finalisation updates sale prices: the operation is not listed
// in PARATLM.GRAVAVENDA and the invoice has items.
bool FGravarPrecoVenda(TConexao* conexao, const TCabecalhoEntProd& cab);
// The grid rows of the invoice's products (PARAFAT.ATUALIZARPV "2"): the
// suggestions of the four kinds by the sale-price formula and the product's
// margins; a first suggestion above zero is written to PRODUTO.SUGESTAO, in
// the caller's transaction.
QList<TLinhaPrecoVenda> FMontaLinhasPrecoVenda(TConexao* conexao, const TCabecalhoEntProd& cab);
// Writes the marked rows' prices and margins into PRODUTO, and into the
// branch's PRECOFILIAL row when prices are kept per branch; in the caller's
// transaction.
void PAtualizaPrecoFilial(TConexao* conexao, const QString& codEmpresa, const QList<TLinhaPrecoVenda>& linhas);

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
