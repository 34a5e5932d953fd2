/*
 * Declares the product-versus-grades form, which has two panels. In the simple panel, grades
 * picked from a list are moved into a grid. In the composite panel, two lists build a result code
 * that is moved into a second grid. Buttons are wired through a static table of member-pointer
 * pairs. The composite shortcuts reuse the shared add and row-removal methods against m_gridGP.
 */
#pragma once

#include "core/ui/FrmBasico.h"
#include "registers/products/grades/RegrasProdGrade.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TConexao;
class TDeclaraPagina;
class TGradeGrid;

// "Relação - Produto X Grades": which grades a product has, with the bar
// code and price of each. Alone it stores PRODGRADE at once; opened by the
// product form it hands the grades back through the grade lists.
class TFProdGrade : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFProdGrade(QWidget* pai = nullptr);

    // Fills the panel of the current grade kind.
    void PFormataTela();
    void PLocalizaProduto();
    void PFormataListaGrade();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    TConexao* Conexao() const;
    QString CodigoProduto() const;
    void Inicia();
    void Cancela();
    void Lancar();
    void LancarTodos();
    bool RemoveLinhas(TGradeGrid* grid, bool todas);
    void Voltar();
    void VoltarTodos();
    void LancaSub(QListWidget* lista);
    // Both list shortcuts send their own list to the same LancaSub, so the launch logic for the
    // composite panel lives in one place.
    void LancaSub1() { LancaSub(m_lista1); }
    void LancaSub2() { LancaSub(m_lista2); }
    // Both removals act on the composite grid m_gridGP: with todas false for the current row and
    // true for all rows.
    void VoltaSub() { RemoveLinhas(m_gridGP, false); }
    void VoltaTodosSub() { RemoveLinhas(m_gridGP, true); }
    void LancaResultado();
    void LimpaResultado();
    QString DescricaoComposta(const QString& grade) const;
    void Ok();
    bool PerguntaPendentes();
    TGradeGrid* GridAtual() const;

    void CriaGradesSimples(TDeclaraPagina& p);
    void CriaGradesCompostas(TDeclaraPagina& p);
    void AoMudarFoco(QWidget* agora);
    // Pairs a pointer to a button member with the member function it triggers, so the buttons can
    // be connected by walking one table.
    struct TAcaoBotao {
        QPushButton* TFProdGrade::*botao;
        void (TFProdGrade::*acao)();
    };
    // The array bound is fixed at 11, so the definition must supply exactly that many
    // button/action pairs.
    static const TAcaoBotao AcoesBotoes[11];

    QLineEdit* m_codProd;
    QLabel* m_lbGrade;
    QGroupBox* m_gbGrade;
    QListWidget* m_listaGrade;
    TGradeGrid* m_gridSelec;
    QPushButton* m_lancar;
    QPushButton* m_lancarTodos;
    QPushButton* m_voltar;
    QPushButton* m_voltarTodos;
    QGroupBox* m_gbGradeSub;
    QListWidget* m_lista1;
    QListWidget* m_lista2;
    QLineEdit* m_resultado;
    TGradeGrid* m_gridGP;
    QPushButton* m_btLancarSub;
    QPushButton* m_btLancaResultado;
    QPushButton* m_btLimpaResultado;
    QPushButton* m_btVoltaSub;
    QPushButton* m_btVoltaTodosSub;
    QGroupBox* m_rgOrdem;
    QRadioButton* m_ordemCodigo;
    QRadioButton* m_ordemDescricao;
    QPushButton* m_btOk;
    QPushButton* m_btCancel;
    QPushButton* m_btNovo;
    QPushButton* m_btSair;
    QLabel* m_status;

    // Starts at 0 and selects which panel PFormataTela fills.
    int m_tipoGrade = 0;
    bool m_pendente = false;
    TCompostaEmMontagem m_composta;
    QString m_grupo, m_subGrupo;
};
