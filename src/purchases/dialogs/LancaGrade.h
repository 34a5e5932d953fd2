#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/RegrasLancaGrade.h"

#include <QStringList>

class TRegrasLancaGrade;
class TConsultasLancaGrade;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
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
    // screen's item option (Alteração while an item is altered).
    TResultadoGrade FLancaGrade(const QString& codProd, const QString& numeroOc, double quantidade,
                                const QString& numeroNf, TOpcao operacaoItem, const QStringList& lista);

    QTableWidget* GridGrade;
    QLabel *lbProduto, *lbLancar, *lbLancado, *lbEstoque, *lbObs;
    QPushButton *BtOk, *BtLimpar, *BtSair;
    // Selection step of a composite grade (division 1 + division 2): the
    // grades composed with their quantities before the quantity grid.
    QGroupBox* gbGradeSub = nullptr;
    QListWidget *Lista1 = nullptr, *Lista2 = nullptr, *ListaGP = nullptr;
    QLineEdit *Resultado = nullptr, *Quantidade = nullptr;
    QLabel* lbTotalSubLancado = nullptr;
    QPushButton *btLancarSub = nullptr, *btLancaResultado = nullptr, *btLimpaResultado = nullptr,
                *btVoltaSub = nullptr, *btVoltaTodosSub = nullptr, *btOkSub = nullptr, *btCancelSub = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TConsultasLancaGrade Consultas() const;
    TRegrasLancaGrade Regras() const;
    QString Formata(double valor) const;
    double Valor(int linha) const;
    QString Grade(int linha) const;
    void PMontaGrade(const QStringList& lista);
    void PTotalizaLancado();
    // The checks of a confirmed quantity; false when the row keeps the focus.
    bool FConfereLinha(int linha);
    bool FQuantidadeOC(const QString& grade, double& quantidade) const;
    void BtOkClick();
    void BtLimparClick();
    // ---- Composite grades (LancaGradeComposta.cpp)
    void PCriaSelecao();
    // The grid of the grades in the list (every grade of the product when
    // the list is empty), or the selection step for a composite grade.
    void PMontaTela(const QStringList& lista);
    void PMontaSub();
    // "code - description" of a composite grade, from SUBGRADE.
    QString FDescricaoComposta(const QString& grade) const;
    bool FExisteGrade(const QString& grade) const;
    bool FLocalizaGrade(const QString& grade) const;
    void btLancarSubClick();
    bool ResultadoExit();
    void btLancaResultadoClick();
    void btVoltaSubClick();
    void btVoltaTodosSubClick();
    void btOkSubClick();
    void PAjustaTotalSub();
    bool TrataTeclaSelecao(QKeyEvent* evento);
    // The hint and buttons of a list of the selection step, as it gains or
    // loses the focus.
    void PDicaLista(QListWidget* lista, bool entra);
    QStatusBar* m_barra = nullptr;
    int m_tipoGrade = 0;
    // The division lists of the product's composite grades.
    TDivisoesGrade m_divisoes;

    TConexao* m_conexao;
    QString m_produto, m_oc, m_nf;
    TOpcao m_operacaoItem = TOpcao::Nenhuma;
    double m_quantidade = 0;
    int m_casas = 2;
    int m_prodNaoCadOc = 0;
    double m_tolerancia = 0;
    bool m_bloqueia = false;
    TResultadoGrade m_resultado;
};
