#pragma once

#include "core/db/MemTable.h"
#include "core/ui/FrmBasico.h"

#include "printing/labels/ConsultasEtqPro.h"
#include "printing/labels/ImprimirEtiqueta.h"

#include <QTableWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QVBoxLayout;
class TConexao;
class TCanvasRelatorio;

// The number of labels of an imported quantity: the nearest whole number
// (a half goes to the even one), at least 1 for a positive quantity.
int FQuantidadeEtiquetas(double quantidade);

// A grid of plain text cells: typing writes into the current cell.
class TGradeTexto : public QTableWidget
{
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    QString Texto(int linha, int coluna) const;
    void DefineTexto(int linha, int coluna, const QString& texto);
    bool Marcada(int linha) const;
    void Marca(int linha, bool marcada);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// "Emissão de Etiquetas de Produtos".
class TFEtqPro : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFEtqPro(QWidget* pai = nullptr);

    void DefineConexao(TConexao* conexao) { m_conexao = conexao; }
    // The product form whose datasets the text labels read (set by the
    // product form when it opens this dialog).
    void DefineFormProduto(class IFormProdutoEtiquetas* form) { m_formProduto = form; }
    // One record per label: the skipped positions first (blank records),
    // then the marked rows' products, as many times as their count says.
    TMemTable ProdTmp;
    // Fills ProdTmp from the grid; false (with the message shown) when a
    // count is not a whole number.
    bool PPreencheProdTmp();
    // When set, Imprimir writes this PDF instead of showing the preview.
    static void DefineArquivoPdf(const QString& arquivo);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The parts of the dialog, in the order they are built.
    void CriaAviso(QVBoxLayout* v);
    void CriaTipoImpressora(QVBoxLayout* v);
    void CriaFiltros(QVBoxLayout* v);
    void CriaGradeEBotoes(QVBoxLayout* v);
    void CriaImportacoes(QVBoxLayout* v);
    void CriaCaixaNota(QVBoxLayout* v);
    void CriaCaixaMovimento(QVBoxLayout* v);
    TConexao* Conexao() const;
    TConsultasEtqPro Consultas() const;
    void CabecalhoGrade();
    void ProcessarFiltro();
    void NovoRelatorio();
    void Imprimir();
    void TravaTipo(bool travado);
    // The check of a filter field left with Enter; false (field cleared and
    // focused) when the code is not registered.
    bool ValidaCampo(QLineEdit* campo);
    void EnterNoCodigo(int linha);
    bool AceitaQuantidade(int linha);
    // Whether the row holds anything past the mark.
    bool LinhaPreenchida(int linha) const;
    void AcrescentaLinha(const QStringList& valores);
    int EtiquetasPorProduto() const;
    int ColQtd() const { return GridProd->columnCount() - 1; }
    bool Personalizado() const;
    void CarregaListaEtiquetas();
    bool CarregaEtiqueta();
    // Appends the rows of the label statement under the filter.
    int MontaGridConfig(const TFiltroEtqPro& filtro);
    TGradeEtiquetas GradeEtiquetas() const;
    // What the printer type shows: the "Modelo3" choice, the personalised label.
    void MostraTipo();
    QLabel *m_lbImprimir = nullptr, *m_lbEtiq = nullptr;
    QString m_comando;
    QString m_mascara;
    // Imports of invoice and movement items.
    void AbreImportacao(QWidget* caixa);
    void FechaImportacao(QWidget* caixa);
    void FiltraImportacao(QWidget* caixa);
    void ImportaLinha(QWidget* caixa, int linha);
    // Appends one imported product with its labels; false when the
    // personalised label has no statement (the import stops).
    bool AcrescentaImportado(const QString& codProd, int quantidade);

    // A code field and its list of descriptions, kept in step both ways.
    void LigaLista(QLineEdit* campo, QComboBox* lista);
    void CarregaLista(QComboBox* lista, const QString& sql, const QString& parametro = QString());
    void CarregaSubGrupos();
    // The product search on an empty code: the chosen code, or empty.
    QString PesquisaProduto(QString* descricao = nullptr, QString* unidade = nullptr);
    // The checks of the fields left with Enter, by field; false when
    // refused (or when the check took the key).
    struct TSaidaEtqPro {
        QLineEdit* TFEtqPro::*campo;
        bool (TFEtqPro::*confere)(QLineEdit*);
    };
    static const TSaidaEtqPro kSaidasEtqPro[];
    bool SaidaProduto(QLineEdit* campo);
    bool SaidaData(QLineEdit* campo);
    bool SaidaTipoMov(QLineEdit* campo);
    bool SaidaEtiqueta(QLineEdit* campo);
    bool m_imprimindo = false;

    TConexao* m_conexao = nullptr;
    class IFormProdutoEtiquetas* m_formProduto = nullptr;
    QTimer* m_pisca = nullptr;
    void ImprimeTexto();

public:
    QComboBox* CbTipoImpressora;
    QLineEdit* ProdutoInic;
    QLineEdit* ProdutoFim;
    QLineEdit* Grupo;
    QLabel* LbGrupo;
    QLabel *LbProdutoInic = nullptr, *LbProdutoFim = nullptr;
    QComboBox* MostraGrupo;
    QLineEdit *SubGrupo, *Fabricante, *Fornecedor, *Local;
    QComboBox *MostraSubGrupo, *MostraFabricante, *MostraFornecedor, *MostraLocal;
    QRadioButton* RdAlfabetica;
    QRadioButton* RdNumerica;
    QLineEdit* NumeroEtiquetas;
    QLineEdit* NumSaltarEtq;
    QRadioButton* RdCodigo;
    QRadioButton* RdReferencia;
    TGradeTexto* GridProd;
    QLabel* LbAviso;
    QLineEdit* CodEtiq;
    QComboBox* MostraEtiq;
    QPushButton* BtConfigurar;
    QPushButton *BtProcessar, *BtImprimir, *BtNovo, *BtSair;
    QPushButton *BtNF, *BtMovimento;
    QWidget* GbNota;
    QLineEdit *CodFornec, *DataIni, *DataFim;
    QComboBox* MostraFornecNf;
    class QCheckBox* QtdDaNf;
    QPushButton *BtFiltroNf, *BtCancelaNf;
    QTableWidget* GridFornecedor;
    QWidget* GbMovimento;
    QLineEdit *DataIniMov, *DataFimMov, *TipoMov, *Documento;
    QComboBox* MostraMovimento;
    QPushButton *BtFiltroMov, *BtCancelaMov;
    QTableWidget* GridEntSai;
};
