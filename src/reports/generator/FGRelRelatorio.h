#pragma once

#include "core/ui/FrmBasico.h"
#include "reports/generator/MontaFiltros.h"

#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TPrintFast;
class TQueryBde;

// "Relatórios": escolhe um layout gravado nas tabelas GREL_, pede seus
// parâmetros e o imprime.
class TFGRelRelatorio : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFGRelRelatorio(QWidget* pai = nullptr);
    ~TFGRelRelatorio() override;

    QLineEdit* Usuario;
    QLineEdit* CodLayout;
    QComboBox* MostraLayout;
    QFrame* PnlFiltros;
    QPushButton *btImprimir, *btLimpar, *btSair;
    TPrintFast* PFRel;

    bool UsuarioExit2();
    bool CodLayoutExit2();
    void PMontaParametros(int codigo);
    void PExecutaRelatorio();
    TConjuntoFiltros* ConjuntoAtual() const { return m_conjunto; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // Enter that lands on the layout list with no code typed, or on a
    // parameter's pick list with nothing chosen, opens that list.
    void PAbreListaSemEscolha();
    void CodLayoutChange();
    void MostraLayoutClick();
    void btImprimirClick();
    void btLimparClick();

    TFGRelMontaFiltros* m_montaFiltros;
    TConjuntoFiltros* m_conjunto = nullptr;
    std::unique_ptr<TQueryBde> m_funcoes;
    QList<int> m_codigos; // código de cada linha de MostraLayout
};
