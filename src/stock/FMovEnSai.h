#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include <QPoint>
#include "stock/FPesEnSa.h"
#include "stock/GravaMovEnSai.h"
#include "stock/LotesMovEnSai.h"
#include "stock/RegrasMovEnSai.h"
#include "stock/SeriesMovEnSai.h"

#include <QStyledItemDelegate>

#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TEditData;

// Draws the number columns of the item grid (quantity, unit value, total)
// right-aligned; an empty cell shows "0," and the column's decimals
// (PARAFAT.DECIMAISQTDEENT for the quantity, DECIMAISVLRENT for the others)
// while its text stays empty.
class TDelegateNumerosMovEnSai : public QStyledItemDelegate
{
public:
    TDelegateNumerosMovEnSai(int casasQtde, int casasValor, QObject* pai)
        : QStyledItemDelegate(pai), m_casasQtde(casasQtde), m_casasValor(casasValor)
    {
    }
    // The text and alignment a cell is drawn with.
    QString TextoExibido(const QModelIndex& indice) const;
    Qt::Alignment Alinhamento(const QModelIndex& indice) const;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    int m_casasQtde, m_casasValor;
};

// Manual stock entries and exits: a header (date, kind, document) and the
// item grid; saved as MVENTSAI rows mirrored in the stock ledger.
class TFMovEnSai : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFMovEnSai(QWidget* pai = nullptr);

    using Coluna = movensai::TColuna;
    using enum movensai::TColuna;

    TEditData* Dt_Movimento;
    QLineEdit* TipoMov;
    QComboBox* MostraMovimento;
    QLineEdit* Documento;
    QTableWidget* GridEntSai;
    // Grade picker of the item row.
    QListWidget* ListaGrade;
    // Serial numbers of the selected item row (column 1), with its two hints.
    QTableWidget* GridNumSer;
    QLabel* LbAlternaListas;
    QLabel* LbSerieAuto;
    // Shown while a row of a lot-controlled product is selected.
    QLabel* LbLoteF5;
    // Stock of the selected row's product and grade.
    QLabel* LbEstoqProd;
    QLabel* LbEstoqAtProd;
    QLabel* LbPrecoCusto;
    TDelegateNumerosMovEnSai* DelegateNumeros;
    QLineEdit* TotalGeral;
    QLabel* Status;
    QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtImprime, *BtPesq, *BtSair, *BtOK, *BtCancelar, *BtVoltar, *btConf;
    QTableWidget* GridPesquisa;

    // Filter set by the search dialog.
    TFiltroPesqEnSai Pesquisa;

    // The option's letter ("I", "A", "E", "C", "P"; empty at rest).
    QString Modo() const { return m_modo.Letra(); }
    // Serial numbers of the movement on screen (cdsProdSer).
    TSeriesMovEnSai& Series() { return m_series; }
    // Lots of the movement on screen (cdsLotes).
    TLotesMovEnSai& Lotes() { return m_lotes; }

    // Runs again, without questions, the Enter checks of the code, grade,
    // quantity and price cells of an item row, in that order; false at the
    // first refusal (its message shown, the cursor on the refused row).
    // Rows without a code pass.
    bool FRevalidaLinha(int linha);
    // "Confirma este item?" for a completed row, unless a re-check runs or
    // the serial grid already holds all of the row's numbers; true when it
    // was asked. No empties the row and puts the cursor on its code.
    bool FConfirmaItem(int linha, double quantidade);

    // A movement typed in an inclusion, or changed in an alteration, is not
    // dropped without the question its Escape asks.
    bool PodeAbandonar() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool event(QEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void EstadoOcioso();
    // The buttons and what their click runs.
    static const std::pair<QPushButton* TFMovEnSai::*, std::function<void(TFMovEnSai&)>> kCliques[];
    // The date, the kind and the document, locked or open together.
    void HabilitaCabecalho(bool habilita);
    // conta: the F-keys first count the branch's documents; a restart after
    // a save or a removal does not.
    void EntraModo(TOpcao modo, bool conta = true);
    bool ValidaTipo();
    bool DocumentoExit();
    void CarregaDocumento();
    void LimpaTela();
    TDocMovEnSai DocumentoDaTela() const;
    void TeclaGrade(QKeyEvent* evento);
    bool EnterCodigo(int linha);
    bool EnterGrade(int linha);
    bool EnterQuantidade(int linha);
    bool EnterValor(int linha);
    // After a completed row: its confirmation, then the next row's code or
    // the row's serial numbers.
    void SegueDepoisDoItem(int linha, double quantidade);
    void ExcluiLinha(int linha);
    void SomaTotal();
    // The stock labels for a row's product and grade (cleared for a row
    // without a product).
    void MostraEstoqueLinha(int linha);
    void NovaLinha();
    double PrecoMedioNaData(const QString& codProd, const QString& codGrade);
    QString ParametroFat(const QString& coluna) const;
    // Checks every row and the document before a save; false on a refusal.
    bool FValidaGravacao();
    // Saves the document; true when it was written.
    bool BtOkClick();
    // Esc in a mode: asks what the mode asks, then returns to idle.
    void TeclaEsc(bool naGrade);
    // Leaving the current row for another one: the row left is checked again.
    bool PodeSairDaLinha(int novaLinha);
    void BtPesqClick();
    void MostraPesquisa(bool mostra);
    void AbreDocumentoPesquisado();
    bool ExcluiDocumento();
    QVector<TDocPesqEnSai> m_achados;

    // Serial numbers.
    bool ControlaSerie() const;
    bool ProdutoComSerie(const QString& codProd) const;
    QString CodigoDaLinha(int linha) const;
    TContextoSerie ContextoSerie() const;
    void MostraSeriesDaLinha(int linha, bool forca = false);
    void EscondeSeries();
    void PMostraSeries(const QString& codProd, double quantidade);
    QStringList NumerosDaGrade() const;
    void PAtualizaSeries();
    int FQtdeSeries(const QString& codProd);
    bool FValidaSerie();
    bool FValidaListaSeries();
    bool FConfereQtdeSeries();
    // The serial grid with the numbers, in as many rows (one at least).
    void CompactaSeries(const QStringList& numeros, int linhas);
    void FocaSeries(int linhaItem);
    // The row's product is serial-controlled and still lacks numbers.
    bool FaltamSeries(int linha);
    void FimSeries();
    void TeclaSerie(QKeyEvent* evento);
    void SerieAutomatica();
    // Grades.
    int TipoGrade(const QString& codProd) const;
    void PListaGrade(int linha);
    void EscolheGrade(bool confere);
    void EsvaziaLinha(int linha);
    bool FGradeRepetida(int linha, const QString& codProd, const QString& codGrade);
    bool FProdutoRepetido(int linha, const QString& codProd);
    int m_linhaGrade = -1;
    // Lots.
    void PDigitaLoteItem(int linha);
    bool PVerificaLoteItem(int linha, bool naQuantidade);
    bool ConfereSaldoLote(int linha);
    void MostraDicaLote(int linha);
    TLotesMovEnSai m_lotes;
    TSeriesMovEnSai m_series;
    QString m_prodSerie;
    int m_linhaSerie = -1;
    bool m_substituiSerie = true;

    TMaquinaOpcao m_modo;
    // Each activation reads whether the stock in transit counts; a failed
    // read is told (once while it keeps failing on a window of its own,
    // whose message box closing activates it again) and taken as "no".
    void FormActivate();
    bool m_estoqueEmTransito = false;
    bool m_erroTransitoAvisado = false;
    bool m_ativacaoLigada = false;
    bool m_carregado = false;
    bool m_substituiCelula = true;
    // The cell being typed into (column, row): a filled code or grade cell
    // can only be typed into while its own typing goes on.
    QPoint m_celulaEdicao{-1, -1};
    // A row's checks are being run again: no questions, no cursor moves.
    bool m_revalidando = false;
};
