#pragma once

#include "core/ui/FrmBasico.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class TConexao;

// What the grade dialog hands back: the grades and quantities
// ("GGGG#quantity") and the grades set to zero that the caller removes from
// the invoice inside its own item-save transaction.
struct TResultadoGrade {
    bool Confirmado = false;
    QStringList Grades;
    QStringList Excluir;
};

// "Lançar estoque das grades": the item quantity split over the grades of
// its product, with the branch's stock and the purchase order's limits.
// Writes nothing to the database.
class TFLancaGrade : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFLancaGrade(QWidget* pai = nullptr, TConexao* conexao = nullptr);

    // Shows the grades of the product (with the quantities of lista, when
    // given) and answers what was confirmed. operacaoItem is the entry
    // screen's item operation letter ("A" while an item is altered).
    TResultadoGrade FLancaGrade(const QString& codProd, const QString& numeroOc, double quantidade,
                                const QString& numeroNf, const QString& operacaoItem, const QStringList& lista);

    QTableWidget* GridGrade;
    QLabel *lbProduto, *lbLancar, *lbLancado, *lbEstoque, *lbObs;
    QPushButton *BtOk, *BtLimpar, *BtSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    QString Formata(double valor) const;
    double Valor(int linha) const;
    QString Grade(int linha) const;
    void PMontaGrade(const QStringList& lista);
    void PTotalizaLancado();
    // The checks of a confirmed quantity; false when the row keeps the focus.
    bool FConfereLinha(int linha);
    bool FQuantidadeOC(const QString& grade, double& quantidade) const;
    bool FGradeGravadaOC(const QString& grade) const;
    void BtOkClick();
    void BtLimparClick();

    TConexao* m_conexao;
    QString m_produto, m_oc, m_nf, m_operacaoItem;
    double m_quantidade = 0;
    int m_casas = 2;
    int m_prodNaoCadOc = 0;
    double m_tolerancia = 0;
    bool m_bloqueia = false;
    TResultadoGrade m_resultado;
};
