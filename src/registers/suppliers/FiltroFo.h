#pragma once

#include <QHash>
#include <QVariant>
#include <QVector>
#include <QStringList>

#include "core/ui/FrmBasico.h"
#include "registers/suppliers/ConsultasFiltroFo.h"

#include <QPointer>
#include <QVariantMap>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class TConexao;
enum class TRespostaImpressao;
class TEscritorLista;
class TListagemFornecedores;
class TQuery;
class TTable;

// "Seleção para Listagem": chooses suppliers by code or name range, type,
// state, city, person type and product line, and lists them as a text
// report of chosen columns (mode 0), on screen (mode 1) or as the
// full-record listing. Opened only by the supplier register, which sets the
// mode in Tag before showing it, and closed with it.
class TFFiltroFo : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFFiltroFo(QWidget* pai = nullptr);
    ~TFFiltroFo() override;

    // 0 printed listing, 1 on-screen view, 2 labels.
    int Tag = 0;

    QTabWidget* PageControl = nullptr;
    QLineEdit *CodForInic = nullptr, *CodForFim = nullptr, *CodTipo = nullptr, *Estado = nullptr;
    QLineEdit *CodCidade = nullptr, *CodTipoPes = nullptr, *edCodLinha = nullptr;
    QLabel *MostraFornec1 = nullptr, *MostraFornec2 = nullptr;
    QComboBox *MostraTipoFor = nullptr, *MostraCidade = nullptr, *MostraTipoPes = nullptr, *MostraLinha = nullptr;
    QGroupBox *GbOrdem = nullptr, *GbRelatorio = nullptr, *GbSelecao = nullptr;
    QRadioButton *RbAlfabetica = nullptr, *RbNumerica = nullptr;
    QRadioButton *RbTabulado = nullptr, *RbTotal = nullptr, *RbPersonalizado = nullptr;
    QPushButton *BtOk = nullptr, *BtConfig = nullptr, *BtImp = nullptr, *BtLimpar = nullptr, *BtSair = nullptr;
    QTableWidget *GridVendas = nullptr, *GridAux = nullptr, *GridTot = nullptr;
    // Label mode: the label definition, the print order and the grid of
    // suppliers to label (Sel, Código, Nome, Qtd).
    QLineEdit* CodEtiq = nullptr;
    QComboBox* MostraEtiq = nullptr;
    QGroupBox* GbOrdemImp = nullptr;
    QRadioButton *RbOrdemSel = nullptr, *RbCep = nullptr;
    QTableWidget* GridEtiq = nullptr;
    int QtdEtiquetas = 0;
    QStatusBar* Status = nullptr;

    // The checks of the filters (true when accepted).
    bool CodForInicExit2();
    bool CodForFimExit2();
    bool CodTipoExit2();
    bool EstadoExit2();
    bool CodCidadeExit2();
    bool CodTipoPesExit2();
    bool edCodLinhaExit2();

    void BtOkClick();
    void BtConfigClick();
    void btLimparClick();
    void BtImpClick();
    bool CodEtiqExit2();
    // Where the personalised labels go: a PDF file in tests, the preview
    // otherwise (empty).
    static QString& ArquivoPdfEtiquetas();
    // Applies the mode's rules to the controls.
    void AplicaModo();

    // The chosen suppliers, as the filters stand.
    // The selection's query; colunas, when given, are the only FORNECE
    // columns read (else all of them). buscas ("CIDADES.CIDADE",
    // "TIPOFOR.DESCRICAO") are columns of the supplier's city or type, read
    // by a join as BUSCA1, BUSCA2...
    void MontaConsulta(TQuery& q, const QStringList& colunas = {}, const QStringList& buscas = {}, bool porCep = false) const;
    // The text listing of the chosen columns, written to a listing writer.
    // False when no column is defined (after the warning).
    bool PGeraListagem(TEscritorLista& escritor);
    // Where the full-record listing goes: a PDF file in tests, the preview
    // otherwise (empty).
    static QString& ArquivoPdfListaFornece();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Aviso(QLineEdit* campo, const QString& texto);
    void CriaFiltros(QWidget* selecao, QVBoxLayout* vs);
    void CriaOpcoes(QWidget* selecao, QVBoxLayout* vs);
    void CriaVisualizacao();
    void CriaBotoes(QVBoxLayout* v);
    static void EncheLista(QComboBox* c, const QList<QPair<QString, QString>>& itens);
    void CarregaListas();
    void LigaControles();
    void AbreColunas();
    // Reads the selection with its configured columns and totals: into the
    // on-screen grid, or into linhas (one text per column) when given.
    // The listing's cells, row after row (as many per row as configured
    // columns), into celulas or, without it, onto the screen grid.
    bool PreencheGrade(TQuery& q, TListagemFornecedores* lida = nullptr);
    TListagemFornecedores Listagem() const;
    void ListaTotal(TQuery& q);
    void ImprimeTabulado();
    TRespostaImpressao PerguntaImpressao(TConexao* conexao);
    void MostraNaTela();
    void MontaGradeEtiquetas();
    void ImprimeEtiquetasMatriciais();
    void ImprimeEtiquetasPersonalizadas();
    void AlternaMarca(int linha);
    // The personalised label grid: a supplier typed (or searched) on a row,
    // the empty row kept at the end, and a row deleted.
    void EnterNaEtiqueta(int linha, bool daQuantidade);
    void LinhaEtiquetaVazia();
    void ExcluiLinhaEtiqueta(int linha);
    void MostraQuantidade();
    TConexao* m_conexao;
    TTable* m_varCorel = nullptr;
    int m_registros = 0;
};
extern QPointer<TFFiltroFo> FFiltroFo;
