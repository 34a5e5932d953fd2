#pragma once

#include "core/ui/FrmBasico.h"
#include "registers/customers/ConsultasFiltroCl.h"
#include "registers/customers/GradeSelecaoClientes.h"
#include "registers/customers/SqlSelecaoClientes.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class TCodigoDescricao;
class TConexao;
class QCheckBox;
class QTableView;
class QTableWidget;
class QVBoxLayout;
class TModeloSelecao;
class TQuery;

// "Seleção de Clientes": picks customers by many criteria for the register's
// Procura (a grid of the customers found), Lista and Etiquetas.
class TFFiltroCl : public TFrmChildBasico
{
    Q_OBJECT
public:
    enum TModo { Procura = 1, Lista = 2, Etiquetas = 3 };

    explicit TFFiltroCl(QWidget* pai = nullptr);
    ~TFFiltroCl() override;

    // Sets the mode and shows the window on its "Dados Cliente" page.
    void PAbreSelecao(int modo);
    int Modo() const { return m_modo; }

    // The criteria on screen.
    TCriteriosSelecao Criterios() const;
    // Every field check in order; false at the first failure.
    bool FValidaCampos();
    // Opens QueryCliente on the statement of the criteria, for the grid's
    // columns when they are given.
    void PMontaSqlClientes(const QVector<TColunaSelecaoCl>& colunas = {});
    TQuery* QueryCliente() const { return m_query.get(); }

    // Settings of the installations that keep the "Responsável" criterion
    // (name compared whole) and the "Contrato" choice (first 15 characters).
    static QString& EmpresaResponsavel();
    static QString& EmpresaContrato();

    QTabWidget* PageControl = nullptr;
    QButtonGroup* Ordem = nullptr;
    QButtonGroup* rgOrdemRel = nullptr;
    QButtonGroup* rgInativos = nullptr;
    QButtonGroup* rgBloqueados = nullptr;
    QButtonGroup* RgContrato = nullptr;
    QGroupBox* GbContrato = nullptr;
    QLineEdit* ClienteInic = nullptr;
    QLineEdit* ClienteFim = nullptr;
    QLineEdit* NomeInicial = nullptr;
    QLineEdit* NomeFinal = nullptr;
    QLineEdit* TipoPessoa = nullptr;
    QLineEdit* Estado = nullptr;
    QLineEdit* Bairro = nullptr;
    QLineEdit* MesIni = nullptr;
    QLineEdit* MesFim = nullptr;
    QCheckBox* chkPeriodo = nullptr;
    QLineEdit* edtDataIni = nullptr;
    QLineEdit* edtDataFim = nullptr;
    TCodigoDescricao* ParPraca = nullptr;
    TCodigoDescricao* ParCidade = nullptr;
    TCodigoDescricao* ParStatus = nullptr;
    TCodigoDescricao* ParSegmento = nullptr;
    TCodigoDescricao* ParVendedor = nullptr;
    TCodigoDescricao* ParTranspt = nullptr;
    TCodigoDescricao* ParResponsavel = nullptr;
    TCodigoDescricao* ParEmpresa = nullptr;
    TCodigoDescricao* ParRota = nullptr;
    TCodigoDescricao* ParForma = nullptr;
    TCodigoDescricao* ParPrazo = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btGruProd = nullptr;
    QButtonGroup* Grupos = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtLimpar = nullptr;
    QPushButton* BtVoltar = nullptr;
    QTableView* GridVendas = nullptr;
    // The column set-up of VARCOREL "FFILTROCL": titles, totals, definitions.
    QTableWidget* GridTitulos = nullptr;
    QTableWidget* GridTot = nullptr;
    QTableWidget* GridAux = nullptr;
    QButtonGroup* rgRelatorio = nullptr;
    QGroupBox* GbRelatorio = nullptr;
    QCheckBox* CkExcel = nullptr;
    QPushButton* BtConfig = nullptr;
    bool UsaColunasSelecionadas = false;

    // Sets up the columns configured in VARCOREL (GridTitulos, GridTot,
    // GridAux); false when there is none.
    bool PMontaColunas();
    // Fills the grid from QueryCliente with the columns PMontaColunas set
    // up; false (after the warning) when there were none.
    bool PCarregaGridClientes(bool temColunas);
    // The columns set up in VARCOREL (GridAux), in order.
    QVector<TColunaSelecaoCl> ColunasConfiguradas() const;
    // The rows and titles of the grid.
    TModeloSelecao* Modelo() const { return m_modelo; }
    void PImprimeTabulado();
    // The grid into an .xlsx in PastaExportacao(), opened by AbridorArquivos().
    void PExportaExcel();
    static QString FLetraColunaExcel(int coluna);
    // "Total" (one customer a page) and "Parcial" (blocks) on the canvas layer.
    void PImprimeRelatorio(bool parcial);
    // Where a canvas report goes for the print-destination answer ("V"
    // preview, "I" the printer); replaced by tests.
    using TSaidaCanvas = std::function<void(const QString& resposta, const QString& titulo, int paginas,
                                            const std::function<void(class TCanvasRelatorio&)>& desenho)>;
    static TSaidaCanvas& SaidaRelatorio();

    // ---- Etiquetas: the label list and the text labels.
    QWidget* TabMostraDocs = nullptr;
    QTableWidget* GridEtiq = nullptr;
    QLineEdit* edtQuantRegImp = nullptr;
    QCheckBox* MarcaTodos = nullptr;
    QPushButton* BtImprimir = nullptr;
    QPushButton* BtCancelar = nullptr;
    QButtonGroup* rgEtiqueta = nullptr;  // "Tabulado", "Personalizado"
    QGroupBox* gbEtq = nullptr;
    TCodigoDescricao* ParEtiqueta = nullptr;
    bool FValidaEtiqueta();
    void PConfiguraEtiqueta();
    // Where custom labels are drawn (the preview; replaced by tests).
    using TSaidaEtiquetas = std::function<void(const std::function<bool(class TCanvasRelatorio&)>& desenho)>;
    static TSaidaEtiquetas& SaidaEtiquetas();
    void PImprimeEtiquetasPersonalizadas();
    void PSelecionaEtiquetas();
    void PImprimeEtiquetasTabuladas();
    // Marked rows that hold a code: the code and the number of labels.
    QList<QPair<QString, int>> Marcados() const;
    int QuantidadeMarcada() const;
    static QString& PastaExportacao();
    static std::function<bool(const QString&)>& AbridorArquivos();
    QStatusBar* BarraStatus = nullptr;
    QProgressBar* Barra = nullptr;

    QString MultiStatus;   // '001','004'
    QString GruposTexto;   // 07/03/01

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CriaControles();
    QGroupBox* CriaSelecao(QWidget* dados);
    void CriaOpcoes(QWidget* dados, QVBoxLayout* v);
    void CriaGrades(QWidget* dados, QVBoxLayout* v);
    void CriaBotoes(QVBoxLayout* raiz);
    void LigaVerificacoes();
    TConsultasFiltroCl Consultas() const;
    void CriaEtiquetas();
    void AtualizaQuantidade();
    void LinhaEtiqueta(int linha, const QString& codigo, const QString& nome);
    bool TeclaEtiquetas(QKeyEvent* evento);
    void CarregaListas();
    void Limpa();
    void BtOkClick();
    void MostraGrade();
    bool Recusa(QLineEdit* campo, const QString& texto);
    bool VerificaPar(TCodigoDescricao* par, int digitos, TConsultasFiltroCl::Lista lista, const QString& mensagem);
    bool VerificaCliente(QLineEdit* codigo, QLineEdit* nome);
    bool VerificaMes(QLineEdit* campo, const QString& mensagem);
    bool VerificaPeriodo(QLineEdit* campo, bool inicio);
    void AjustaOrdem();
    TConexao* Conexao() const;

    bool Cancelado();
    QStringList LinhasCriterios() const;

    int m_modo = Procura;
    bool m_cancelado = false;
    int m_aniversarios = 0;
    TModeloSelecao* m_modelo = nullptr;
    bool m_processando = false;
    bool m_responsavel = false;
    bool m_contrato = false;
    std::unique_ptr<TQuery> m_query;
    QHash<QWidget*, std::function<bool()>> m_verificacoes;
};

extern QPointer<TFFiltroCl> FFiltroCl;
