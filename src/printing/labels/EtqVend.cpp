/*
 * Drives the salesperson label dialog. The user picks a label definition by code or by name. Ok
 * fills GridVend with the rows that definition's statement returns for CodVendedor. Imprimir then
 * hands the checked rows to TFImprimirEtiqueta. CarregaEtiquetas fills m_codigos, m_comandos and
 * the combo's items together, so one index names the same definition in all three; it runs on
 * every show and after Configurar. Ok must run before Imprimir: Ok disables printing first and
 * enables it again only when the grid gets rows.
 */
#include "printing/labels/EtqVend.h"
#include "printing/labels/ComponentesEtiqueta.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/Valores.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/labels/DefinicaoEtiqueta.h"
#include "printing/labels/TabEtqConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The label, its list and editor; how many labels, how many to skip.
const TItemPagina kTopoEtqVend[] = {
    {TDefCampo("Etiqueta", "EdCodigo").Tamanho(3), {0, 0}},
    {TDefCombo(QString(), "CbEtiqueta", {}, {}), {0, 2}},
    {TDefBotao("&OK", "BtOk"), {0, 3}},
    {TDefBotao("&Configurar", "BtConfigurar"), {0, 4}},
    {TDefCampo("Quantidade de Etiquetas por vendedor:", "EdQtdEtiquetas").Tamanho(2).SoDigitos(), {1, 0}},
    {TDefCampo("Saltar quantas etiquetas?", "EdSaltar").Tamanho(2).SoDigitos(), {1, 2}},
    {TDefCaixa("Marca/desmarca todos os vendedores", "CkMarcaTodos"), {2, 0, 1, 5}},
};

// Declared in a separate grid whose column 0 stretches, so the buttons sit to its right; Imprimir
// starts disabled until Ok fills the grid.
const TItemPagina kBotoesEtqVend[] = {
    {TDefBotao("&Imprimir", "BtImprimir").Desabilitado(), {0, 1}},
    {TDefBotao("&Limpar", "BtLimpar"), {0, 2}},
    {TDefBotao("&Sair", "BtSair"), {0, 3}},
};

} // namespace

TFEtqVend::TFEtqVend(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FEtqVend"));
    setWindowTitle(QStringLiteral("Impressão da Etiqueta Vendedor"));
    auto* v = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    v->addLayout(topo);
    ATRIBUI_DECLARADOS(TDeclaraPagina(topo).Declara(kTopoEtqVend), EdCodigo, CbEtiqueta, BtOk, BtConfigurar,
                      EdQtdEtiquetas, EdSaltar, CkMarcaTodos);
    // Column 2 holds the label combo, so it takes the spare width of the top row.
    topo->setColumnStretch(2, 1);
    // The same defaults Limpar restores: one label per salesperson, none skipped.
    EdQtdEtiquetas->setText(QStringLiteral("1"));
    EdSaltar->setText(QStringLiteral("0"));
    // Starts with two empty columns and disabled; Ok rebuilds it as a mark column, one column per
    // statement field and a count column.
    GridVend = new QTableWidget(0, 2, this);
    GridVend->setObjectName(QStringLiteral("GridVend"));
    GridVend->setEnabled(false);
    // Nothing is editable until the current cell moves to the last column (see the
    // currentCellChanged handler below).
    GridVend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(GridVend, 1);
    auto* botoes = new QGridLayout;
    v->addLayout(botoes);
    botoes->setColumnStretch(0, 1);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesEtqVend), BtImprimir, BtLimpar, BtSair);

    connect(BtOk, &QPushButton::clicked, this, &TFEtqVend::Ok);
    connect(BtImprimir, &QPushButton::clicked, this, &TFEtqVend::Imprimir);
    connect(BtConfigurar, &QPushButton::clicked, this, &TFEtqVend::Configurar);
    connect(BtLimpar, &QPushButton::clicked, this, &TFEtqVend::Limpar);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    // The combo index matches m_codigos because CarregaEtiquetas fills both in the same loop.
    connect(CbEtiqueta, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_codigos.size())
            EdCodigo->setText(m_codigos.at(i));
    });
    // A code not in the list, or one still being typed, gives indexOf -1, which clears the combo
    // selection, so Ok refuses to run.
    connect(EdCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        CbEtiqueta->setCurrentIndex(int(m_codigos.indexOf(t)));
    });
    connect(CkMarcaTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int r = 0; r < GridVend->rowCount(); ++r)
            if (auto* item = GridVend->item(r, 0))
                item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
    connect(GridVend, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (auto* item = GridVend->item(r, 0))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // Edit triggers follow the current cell: only the last column (the "Nº Etq." count after Ok)
    // can be edited, and the mark column 0 never can.
    connect(GridVend, &QTableWidget::currentCellChanged, this, [this](int, int c) {
        GridVend->setEditTriggers(c == GridVend->columnCount() - 1 && c > 0
                                      ? QAbstractItemView::AllEditTriggers
                                      : QAbstractItemView::NoEditTriggers);
    });
}

// Falls back to the main connection when DefineConexao was not called.
TConexao* TFEtqVend::Conexao() const
{
    if (m_conexao)
        return m_conexao;
    return ConexaoPrincipal();
}

void TFEtqVend::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // Reloaded on each show, so the list matches the definitions stored at the time the dialog
    // opens.
    CarregaEtiquetas();
}

void TFEtqVend::CarregaEtiquetas()
{
    TSQLQuery q;
    // Only CODETIQ, COMANDO and NOME are read from the opened query.
    TGravacaoEtiqueta(Conexao()).AbreEtiquetasVendedor(q);
    m_codigos.clear();
    m_comandos.clear();
    CbEtiqueta->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        // Codes are trimmed so they compare exactly with the text LocalizaCodigo builds.
        m_codigos << q.FieldByName(QStringLiteral("CODETIQ")).AsString().trimmed();
        m_comandos << q.FieldByName(QStringLiteral("COMANDO")).AsString();
        CbEtiqueta->addItem(q.FieldByName(QStringLiteral("NOME")).AsString());
    }
    // No definition is preselected: the user must choose one before Ok.
    CbEtiqueta->setCurrentIndex(-1);
}

bool TFEtqVend::LocalizaCodigo()
{
    // The code is passed through ZeroEsquerda with width 3 (the field holds three characters)
    // before the exact match against m_codigos.
    EdCodigo->setText(ZeroEsquerda(EdCodigo->text().trimmed(), 3));
    const int i = int(m_codigos.indexOf(EdCodigo->text()));
    // Unknown code: the field and the combo are cleared together so they never disagree, and focus
    // returns for another try.
    if (i < 0) {
        MsgAviso(QStringLiteral("Etiqueta não cadastrada!"));
        EdCodigo->clear();
        CbEtiqueta->setCurrentIndex(-1);
        EdCodigo->setFocus();
        return false;
    }
    CbEtiqueta->setCurrentIndex(i);
    return true;
}

bool TFEtqVend::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    // Enter on the code field: an empty code goes on to the base handler, while a code that is not
    // registered consumes the key.
    if (foco == EdCodigo && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        if (!EdCodigo->text().trimmed().isEmpty() && !LocalizaCodigo())
            return true;
        return TFrmBasico::TrataTecla(e);
    }
    // Enter in the grid (and in its cell editor) belongs to the grid.
    if (foco && GridVend->isAncestorOf(foco) && (k == Qt::Key_Return || k == Qt::Key_Enter))
        return false;
    // Space on the mark column toggles the current row's check, like a double click; the key is
    // consumed even when the row has no item.
    if (foco == GridVend) {
        if (k == Qt::Key_Space && GridVend->currentColumn() == 0) {
            if (auto* item = GridVend->item(GridVend->currentRow(), 0))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return TFrmBasico::TrataTecla(e);
}

void TFEtqVend::Ok()
{
    // Printing is disabled first, so a refused or empty filter leaves nothing printable from the
    // previous grid.
    BtImprimir->setEnabled(false);
    const int i = CbEtiqueta->currentIndex();
    if (i < 0) {
        MsgAviso(QStringLiteral("Escolha a etiqueta antes de fazer qualquer filtro!"));
        CbEtiqueta->setFocus();
        return;
    }
    GridVend->clear();
    GridVend->setRowCount(0);
    GridVend->setColumnCount(2);
    // The command of the chosen combo index decides what is queried, not the text of the code
    // field.
    const TLinhasEtiqueta etiquetas = FLinhasEtiquetaVendedor(Conexao(), m_comandos.at(i), CodVendedor);
    if (etiquetas.Linhas.isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum item foi selecionado."));
        return;
    }
    GridVend->setEnabled(true);
    const int n = int(etiquetas.Campos.size());
    // Column 0 holds the check mark, columns 1..n the statement's fields and column n+1 the count.
    // Example: 3 fields give 5 columns, with the count in column 4.
    GridVend->setColumnCount(n + 2);
    GridVend->setHorizontalHeaderLabels(QStringList{QString()} + etiquetas.Campos + QStringList{QStringLiteral("Nº Etq.")});
    GridVend->setColumnWidth(n + 1, 40);
    // The count text goes through toInt, so "03" becomes "3" and an empty field becomes "0".
    const QString qtd = QString::number(EdQtdEtiquetas->text().toInt());
    for (const QStringList& linha : etiquetas.Linhas) {
        const int r = GridVend->rowCount();
        GridVend->insertRow(r);
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        GridVend->setItem(r, 0, marca);
        for (int c = 0; c < n; ++c) {
            auto* item = new QTableWidgetItem(linha.at(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Grid column 4, the fourth statement field, is right-aligned.
            if (c + 1 == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridVend->setItem(r, c + 1, item);
        }
        // The count item keeps the default item flags, so it is the only editable cell of the row.
        GridVend->setItem(r, n + 1, new QTableWidgetItem(qtd));
    }
    BtImprimir->setEnabled(GridVend->rowCount() > 0);
    CkMarcaTodos->setChecked(false);
    GridVend->setFocus();
    // Focus lands on the first mark so Space can start checking rows at once.
    GridVend->setCurrentCell(0, 0);
}

TGradeEtiquetas TFEtqVend::Grade() const
{
    return etiquetas::GradeMarcada(*GridVend, false);
}

void TFEtqVend::Imprimir()
{
    bool algum = false;
    // One checked row is enough to print.
    for (int r = 0; r < GridVend->rowCount(); ++r)
        algum = algum || (GridVend->item(r, 0) && GridVend->item(r, 0)->checkState() == Qt::Checked);
    if (!algum) {
        MsgInformacao(QStringLiteral("Escolha um dos vendedores para a impressão da etiqueta."));
        GridVend->setFocus();
        return;
    }
    // The printer object lives only for this call. The code comes from EdCodigo and the skip count
    // from EdSaltar through toInt (empty gives 0).
    TFImprimirEtiqueta impressao(this);
    // Errors from the definition's statement arrive as std::exception and are shown in a message
    // instead of leaving the slot.
    try {
        impressao.PImprimeEtiquetas(Conexao(), Grade(), EdCodigo->text(), EdSaltar->text().toInt());
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
}

void TFEtqVend::Configurar()
{
    // After the editor closes, the list is reloaded and the form cleared, since the edited
    // definition may no longer match the grid's columns.
    EditaDefinicaoEtiqueta(this, m_conexao, QStringLiteral("V"), EdCodigo->text(), true);
    CarregaEtiquetas();
    Limpar();
}

void TFEtqVend::Limpar()
{
    // Returns the form to the state the constructor sets up.
    EdCodigo->clear();
    CbEtiqueta->setCurrentIndex(-1);
    GridVend->clear();
    GridVend->setRowCount(0);
    GridVend->setColumnCount(2);
    GridVend->setEnabled(false);
    CkMarcaTodos->setChecked(false);
    BtImprimir->setEnabled(false);
    EdQtdEtiquetas->setText(QStringLiteral("1"));
    EdSaltar->setText(QStringLiteral("0"));
    EdCodigo->setFocus();
}
