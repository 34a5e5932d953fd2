/*
 * Makes a QTableWidget behave as a row editor: a delegate decides which cells get a text editor
 * and paints check pictures, right-aligned text and read-only rows, while the manager's event
 * filter on the grid and on a lazily built combo box handles Enter, Space, Delete, Backspace and
 * typing. Before a row changes, its cells are copied into CopiaLinha so CancelaLinha can put them
 * back, and LinhaEditada and LinhaCopiada track which row that copy belongs to. A combo cell is
 * edited through one shared drop-down list laid over the cell, whose text FechaLista writes back
 * into the cell. Validation runs per cell on Enter, then per row when no editable column is left,
 * and a failing check warns and moves the cursor. Inicia must run once the subclass is fully
 * built, so that Configura reaches its override.
 */
#include "registers/products/ecommerce/GerenciadorStringGrid.h"

#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "registers/products/ecommerce/ValidacoesGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Draws the check pictures, right-aligned columns and the rows that cannot
// be edited; opens a text editor only where the manager allows it.
class TDelegateGrid : public QStyledItemDelegate
{
public:
    // The delegate's parent is the grid, so the grid owns and deletes it; m_g is the manager that
    // holds the column rules.
    TDelegateGrid(TGerenciadorStringGrid* g) : QStyledItemDelegate(g->Grade), m_g(g) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override
    {
        // Returning no editor keeps check, combo, read-only and disabled cells from opening a text
        // editor; those cells are handled by the manager's key and click handlers instead.
        if (!m_g->PodeEditarTexto(i.column(), i.row()))
            return nullptr;
        // The row is copied before the first keystroke reaches it, so a later CancelaLinha can
        // restore the values as they were before editing.
        m_g->GuardaLinhaSeNova(i.row());
        m_g->m_editorAberto = true;
        return QStyledItemDelegate::createEditor(pai, opcao, i);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& i) const override
    {
        m_g->m_editorAberto = false;
        QStyledItemDelegate::destroyEditor(editor, i);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override
    {
        // The old text is read before the base class writes the editor's value, so an editor that
        // closes without a change does not mark the row as edited.
        const QString antes = i.data().toString();
        QStyledItemDelegate::setModelData(editor, modelo, i);
        if (i.data().toString() != antes)
            m_g->TextoDigitado(i.row());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override
    {
        const int col = i.column();
        const int lin = i.row();
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, i);
        // Read-only rows get the button colour as background unless selected, so the selection
        // highlight still shows on them.
        if (!m_g->LinhaEditavel(lin) && !(o.state & QStyle::State_Selected))
            p->fillRect(o.rect, o.palette.button());
        // Check pictures are drawn only when both pictures exist; with fewer than two, check cells
        // fall through to the default painting and show their raw text.
        const bool marca = m_g->TipoColuna(col) == cgdCheck && m_g->ImagensMarca.size() >= 2;
        if (marca || m_g->ColunaAlinhadaDireita(col)) {
            if (o.state & QStyle::State_Selected)
                p->fillRect(o.rect, o.palette.highlight());
            if (marca) {
                // Index 1 of ImagensMarca is the checked picture and index 0 the unchecked one,
                // chosen by CelulaMarcada.
                const QPixmap& img = m_g->ImagensMarca.at(m_g->CelulaMarcada(col, lin) ? 1 : 0);
                const QSize t = img.deviceIndependentSize().toSize();
                p->drawPixmap(o.rect.x() + (o.rect.width() - t.width()) / 2,
                              o.rect.y() + (o.rect.height() - t.height()) / 2, img);
            } else {
                p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                            : QPalette::Text));
                // The text rectangle is inset by 2 pixels on the left and top and 3 on the right,
                // so right-aligned numbers do not touch the cell border.
                p->drawText(o.rect.adjusted(2, 2, -3, 0), Qt::AlignRight | Qt::AlignTop, i.data().toString());
            }
            // Returning here skips the default painting, which would otherwise draw the text a
            // second time over the picture or the right-aligned text.
            return;
        }
        QStyledItemDelegate::paint(p, opcao, i);
    }

    // Enter in an open text editor is caught here so it behaves like Enter on the grid: the value
    // is committed, the editor closes, and ConfirmaCelula validates and moves on.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(objeto);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // Focus goes back to the grid before ConfirmaCelula so the moves it makes land on
                // the grid, not on a closing editor.
                m_g->Grade->setFocus();
                m_g->ConfirmaCelula();
                // Consuming the key keeps the default delegate handling from closing the editor a
                // second time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    TGerenciadorStringGrid* m_g;
};

} // namespace

// The manager is a child of the grid, so it is destroyed together with the grid.
TGerenciadorStringGrid::TGerenciadorStringGrid(QTableWidget* grade) : QObject(grade), Grade(grade) {}

TGerenciadorStringGrid::~TGerenciadorStringGrid()
{
    if (Grade) {
        Grade->removeEventFilter(this);
        Grade->viewport()->removeEventFilter(this);
    }
    // m_lista is a QPointer: if the combo box was already deleted with the grid, it reads as null
    // here.
    delete m_lista;
}

QList<QPixmap> TGerenciadorStringGrid::ImagensMarcaPadrao()
{
    QList<QPixmap> r;
    // Two passes produce two 14 by 14 pixmaps, unchecked first, matching the 0 and 1 indexes the
    // delegate uses.
    for (bool marcado : {false, true}) {
        QPixmap img(14, 14);
        img.fill(Qt::transparent);
        QPainter p(&img);
        QStyleOptionButton o;
        o.rect = QRect(0, 0, 14, 14);
        o.state = QStyle::State_Enabled | (marcado ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p);
        r << img;
    }
    return r;
}

void TGerenciadorStringGrid::Inicia()
{
    // Configura runs first because it fills Titulos and ColunasOcultas, which set the column count
    // below.
    Configura();
    // Example: 4 titles and 2 hidden columns give 6 columns, of which columns 4 and 5 are hidden.
    Grade->setColumnCount(ColunasVisiveis() + ColunasOcultas);
    for (int c = 0; c < Grade->columnCount(); ++c)
        Grade->setColumnHidden(c, c >= ColunasVisiveis());
    Grade->verticalHeader()->hide();
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                           | QAbstractItemView::EditKeyPressed);
    Grade->setItemDelegate(new TDelegateGrid(this));
    Grade->installEventFilter(this);
    // The viewport also gets the filter, but eventFilter passes on every event that is not aimed
    // at the grid itself or at the list.
    Grade->viewport()->installEventFilter(this);
    connect(Grade, &QTableWidget::currentCellChanged, this,
            [this](int l, int c, int la, int) { SelecionaCelula(l, c, la); });
    connect(Grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int c) {
        // A double click toggles a check cell and runs the subclass's cell check at once, since no
        // Enter follows a toggle.
        if (EdicaoAtiva() && ColunaEditavel(c) && TipoColuna(c) == cgdCheck) {
            AlternaMarca(c, l);
            ValidaCelula(c, l);
        }
    });
    connect(Grade, &QTableWidget::cellClicked, this, [this](int l, int c) {
        if (EdicaoAtiva() && ColunaEditavel(c) && TipoColuna(c) == cgdCombo && LinhaEditavel(l))
            AbreLista(c, l);
    });
    // The grid starts with one empty row and the cursor on column 1.
    LimpaGrade();
}

// ---- columns ----------------------------------------------------------

void TGerenciadorStringGrid::AjustaColunas()
{
    // Grows the three rule vectors to the larger of the title count and the grid's column count;
    // new columns default to editable, text and left-aligned. It never shrinks them.
    const int n = qMax(ColunasVisiveis(), int(Grade->columnCount()));
    while (m_editaveis.size() < n) {
        m_editaveis << true;
        m_tipos << cgdTexto;
        m_direita << false;
    }
}

void TGerenciadorStringGrid::DefineColunaEditavel(int c, bool e)
{
    AjustaColunas();
    // A negative column resolves through Col to the current column.
    m_editaveis[Col(c)] = e;
}

void TGerenciadorStringGrid::DefineTipoColuna(int c, TTipoColunaStringGrid t)
{
    AjustaColunas();
    m_tipos[Col(c)] = t;
}

void TGerenciadorStringGrid::DefineAlinhamentoDireita(int c, bool d)
{
    AjustaColunas();
    m_direita[Col(c)] = d;
}

bool TGerenciadorStringGrid::ColunaEditavel(int c) const
{
    c = Col(c);
    // Column 0 is the indicator column and is never editable; a column beyond the rules set so far
    // counts as editable. A current column of -1 also gives false.
    return c > 0 && (c >= m_editaveis.size() || m_editaveis.at(c));
}

TTipoColunaStringGrid TGerenciadorStringGrid::TipoColuna(int c) const
{
    c = Col(c);
    // Columns with no rule, or a negative index left after Col, read as plain text.
    return c >= 0 && c < m_tipos.size() ? m_tipos.at(c) : cgdTexto;
}

bool TGerenciadorStringGrid::ColunaAlinhadaDireita(int c) const
{
    c = Col(c);
    return c >= 0 && c < m_direita.size() && m_direita.at(c);
}

// Every accessor that takes a column or row passes it through Col or Lin, so -1 means the grid's
// current cell.
int TGerenciadorStringGrid::Col(int c) const { return c < 0 ? Grade->currentColumn() : c; }
int TGerenciadorStringGrid::Lin(int l) const { return l < 0 ? Grade->currentRow() : l; }
int TGerenciadorStringGrid::ColunaAtual() const { return Grade->currentColumn(); }
int TGerenciadorStringGrid::LinhaAtual() const { return Grade->currentRow(); }
int TGerenciadorStringGrid::UltimaLinha() const { return Grade->rowCount() - 1; }

// ---- cells ------------------------------------------------------------

QString TGerenciadorStringGrid::Celula(int c, int l) const
{
    const QTableWidgetItem* i = Grade->item(Lin(l), Col(c));
    // A cell that was never set has no item and reads as an empty string.
    return i ? i->text() : QString();
}

void TGerenciadorStringGrid::DefineCelula(int c, int l, const QString& texto)
{
    c = Col(c);
    l = Lin(l);
    // An item is created on first write, so DefineCelula works on rows that setRowCount has just
    // added.
    if (QTableWidgetItem* i = Grade->item(l, c))
        i->setText(texto);
    else
        Grade->setItem(l, c, new QTableWidgetItem(texto));
}

bool TGerenciadorStringGrid::CelulaMarcada(int c, int l) const
{
    const QString t = Celula(c, l).trimmed().toUpper();
    // Only the first character after trimming and upper-casing counts: " s" and "Sim" are marked,
    // "N" and an empty cell are not.
    return !t.isEmpty() && QStringLiteral("*STY").contains(t.at(0));
}

void TGerenciadorStringGrid::MarcaCelula(int c, int l, bool m)
{
    DefineCelula(c, l, m ? QStringLiteral("S") : QStringLiteral("N"));
}

QString TGerenciadorStringGrid::CelulaOculta(int indice, int l) const
{
    // indice 0 is the first hidden column: with 4 titles, index 1 reads column 5.
    return Celula(ColunasVisiveis() + indice, l);
}

void TGerenciadorStringGrid::DefineCelulaOculta(int indice, int l, const QString& texto)
{
    DefineCelula(ColunasVisiveis() + indice, l, texto);
}

// True only while the row last marked as edited is the row whose values are held in CopiaLinha.
bool TGerenciadorStringGrid::EditandoLinha() const { return LinhaEditada >= 0 && LinhaEditada == LinhaCopiada; }

bool TGerenciadorStringGrid::EdicaoAtiva() const { return Grade->isEnabled() && EdicaoLigada; }

void TGerenciadorStringGrid::DefineEdicao(bool ligada)
{
    EdicaoLigada = ligada;
    // Turning editing off closes the drop-down list but leaves the grid enabled; EdicaoAtiva still
    // becomes false through the flag.
    if (ligada)
        Grade->setEnabled(true);
    else
        FechaLista();
}

bool TGerenciadorStringGrid::PodeEditarTexto(int c, int l) const
{
    // Only text columns qualify; check and combo cells are changed through AlternaMarca and the
    // drop-down list.
    return EdicaoAtiva() && ColunaEditavel(c) && TipoColuna(c) == cgdTexto && LinhaEditavel(l);
}

void TGerenciadorStringGrid::TextoDigitado(int l)
{
    if (LinhaEditada != l)
        LinhaEditada = l;
}

// ---- row copy ---------------------------------------------------------

void TGerenciadorStringGrid::GuardaLinha(int l)
{
    l = Lin(l);
    CopiaLinha.clear();
    // The copy covers every column, hidden ones included, so a restore also brings back the row's
    // hidden values.
    for (int c = 0; c < Grade->columnCount(); ++c)
        CopiaLinha << Celula(c, l);
    LinhaCopiada = l;
}

void TGerenciadorStringGrid::RestauraLinha()
{
    // A row removed since the copy was taken is not written to; the copy is discarded either way.
    if (EditandoLinha() && LinhaCopiada < Grade->rowCount())
        for (int c = 0; c < CopiaLinha.size(); ++c)
            DefineCelula(c, LinhaCopiada, CopiaLinha.at(c));
    DescartaCopia();
}

void TGerenciadorStringGrid::DescartaCopia()
{
    LinhaEditada = -1;
    LinhaCopiada = -1;
    CopiaLinha.clear();
}

void TGerenciadorStringGrid::GuardaLinhaSeNova(int l)
{
    l = Lin(l);
    // A row already copied and being edited keeps its first copy; copying again would save the
    // half-edited values as the ones to restore.
    if (LinhaEditada == l && LinhaCopiada == l)
        return;
    GuardaLinha(l);
    LinhaEditada = l;
}

// ---- events -----------------------------------------------------------

void TGerenciadorStringGrid::SelecionaCelula(int l, int c, int linhaAnterior)
{
    // Closing the list first writes its text into the cell it was opened for, before the cursor
    // leaves that cell.
    FechaLista();
    // A new copy is taken only when the cursor enters a different row that is not the one under
    // edit, so moving between columns of the same row keeps the copy.
    if (l >= 0 && l != LinhaEditada && l != linhaAnterior)
        GuardaLinha(l);
    // The signal passes column first and row second, the reverse of Qt's currentCellChanged.
    emit CelulaSelecionada(c, l);
}

void TGerenciadorStringGrid::AlternaMarca(int c, int l)
{
    // The copy is taken before the toggle so a cancel brings back the earlier mark.
    GuardaLinhaSeNova(l);
    MarcaCelula(c, l, !CelulaMarcada(c, l));
    // A repaint is requested because the picture is drawn by the delegate from the cell's text.
    Grade->viewport()->update();
}

bool TGerenciadorStringGrid::eventFilter(QObject* objeto, QEvent* evento)
{
    // Key presses reach the list's line edit rather than the combo box, so both carry this filter.
    if (m_lista && (objeto == m_lista || objeto == m_lista->lineEdit())) {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Up
                || k == Qt::Key_Escape) {
                // Up with the popup open is left to the popup so it moves through the items.
                if (m_lista->view()->isVisible() && k == Qt::Key_Up)
                    return false;
                // Escape leaves the list without writing what was typed.
                if (k == Qt::Key_Escape && m_linhaLista >= 0)
                    m_lista->setEditText(Celula(m_colunaLista, m_linhaLista));
                SaidaLista(k);
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // Focus lost to the list's own popup, or while FechaLista moves it away, must not
            // close the list; any other loss closes it as if no key was pressed.
            if (razao != Qt::PopupFocusReason && !m_lista->view()->isVisible() && !m_fechandoLista)
                SaidaLista(0);
        }
        return false;
    }
    // From here only key presses on the grid itself are handled; everything else goes on to the
    // grid as usual.
    if (objeto != Grade || evento->type() != QEvent::KeyPress)
        return false;
    auto* e = static_cast<QKeyEvent*>(evento);
    const int l = Grade->currentRow();
    const int c = Grade->currentColumn();
    if (!EdicaoAtiva() || l < 0 || c < 0)
        return false;
    const int k = e->key();
    const bool combo = ColunaEditavel(c) && TipoColuna(c) == cgdCombo && LinhaEditavel(l);
    const bool marca = ColunaEditavel(c) && TipoColuna(c) == cgdCheck && LinhaEditavel(l);
    // Control and Alt combinations are left alone so shortcuts still work.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Typing a printable key on a combo cell opens the list and starts its text with that key, so
    // the key replaces the cell's value rather than being lost.
    if (combo && ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z) || !e->text().isEmpty())
        && k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Tab
        && k != Qt::Key_Backspace && k != Qt::Key_Escape && k != Qt::Key_Delete) {
        AbreLista(c, l);
        if (m_lista && m_linhaLista >= 0)
            m_lista->setEditText(e->text());
        return true;
    }
    switch (k) {
    case Qt::Key_Backspace:
        if (combo) {
            // Backspace on a combo cell empties the cell and opens the list with empty text, so
            // the popup shows on its own.
            DefineCelula(c, l, QString());
            AbreLista(c, l);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is always consumed here, even on a cell with nothing to confirm, so the grid's own
        // Enter handling never runs.
        ConfirmaCelula();
        return true;
    case Qt::Key_Space:
        if (marca) {
            AlternaMarca(c, l);
            return true;
        }
        if (combo) {
            AbreLista(c, l);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        // Delete is consumed even when TeclaExcluir declines, so it never reaches the grid's
        // default handling.
        TeclaExcluir(l);
        return true;
    default:
        return false;
    }
}

void TGerenciadorStringGrid::TeclaExcluir(int l)
{
    // A grid holding one empty row has nothing to delete, and no question is asked.
    if (Grade->rowCount() == 1 && LinhaVazia(0))
        return;
    if (m_editorAberto || !PermiteExcluir)
        return;
    // PodeExcluirLinha is virtual so subclasses can refuse single rows; the user must still answer
    // yes to the question.
    if (PodeExcluirLinha(l) && MsgPergunta(QStringLiteral("Confirma a exclusão desta linha?")))
        RemoveLinha(l);
}

// ---- drop-down list ---------------------------------------------------

QComboBox* TGerenciadorStringGrid::Lista()
{
    if (!m_lista) {
        // The list is built once, on first use, as a child of the grid, so it is positioned in
        // grid coordinates and dies with the grid.
        m_lista = new QComboBox(Grade);
        m_lista->setObjectName(Grade->objectName() + QStringLiteral("Lista"));
        m_lista->setEditable(true);
        // NoInsert keeps typed text out of the items; the text is still read back through
        // currentText when the list closes.
        m_lista->setInsertPolicy(QComboBox::NoInsert);
        m_lista->setMaxVisibleItems(8);
        m_lista->completer()->setCompletionMode(QCompleter::InlineCompletion);
        m_lista->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        m_lista->hide();
        m_lista->installEventFilter(this);
        m_lista->lineEdit()->installEventFilter(this);
    }
    return m_lista;
}

void TGerenciadorStringGrid::PreencheOpcoes(int, int, QStringList& itens) { itens.clear(); }

void TGerenciadorStringGrid::AbreLista(int c, int l)
{
    // Any list already open is closed first, which writes its text into its own cell before the
    // list moves.
    FechaLista();
    c = Col(c);
    l = Lin(l);
    const QRect r = Grade->visualRect(Grade->model()->index(l, c));
    // A hidden column gives an empty rectangle, and then the list is not opened.
    if (r.isEmpty())
        return;
    GuardaLinhaSeNova(l);
    QComboBox* lista = Lista();
    // visualRect is in viewport coordinates, but the list's parent is the grid, so the point is
    // shifted past the header.
    const QPoint p = Grade->viewport()->mapTo(Grade, r.topLeft());
    // The list is 2 pixels larger than the cell and never shorter than its own size hint, so it
    // covers the cell borders.
    lista->setGeometry(p.x(), p.y(), r.width() + 2, qMax(r.height() + 2, lista->sizeHint().height()));
    QStringList itens;
    PreencheOpcoes(c, l, itens);
    lista->clear();
    lista->addItems(itens);
    lista->setEditText(Celula(c, l));
    // Selecting all the text lets the first typed key replace the cell's current value.
    lista->lineEdit()->selectAll();
    lista->setProperty("listaAberta", true);
    lista->show();
    // m_linhaLista and m_colunaLista are set only now; until then ListaAberta is false and
    // FechaLista does nothing.
    m_linhaLista = l;
    m_colunaLista = c;
    if (lista->isEnabled()) {
        lista->setFocus();
        // The popup opens by itself only for an empty cell; a filled cell shows just the edit line
        // until the user asks for the popup.
        if (lista->currentText().trimmed().isEmpty() && Grade->isVisible())
            lista->showPopup();
    }
}

void TGerenciadorStringGrid::FechaLista()
{
    // The guard on m_fechandoLista stops re-entry: hiding the list or moving the focus can raise a
    // FocusOut that calls SaidaLista and so FechaLista again.
    if (!m_lista || m_linhaLista < 0 || m_fechandoLista)
        return;
    m_fechandoLista = true;
    const int l = m_linhaLista, c = m_colunaLista;
    // The position is cleared before the work so ListaAberta already reads false to anything this
    // close triggers.
    m_linhaLista = m_colunaLista = -1;
    m_lista->hidePopup();
    const QString texto = m_lista->currentText();
    // The grid takes the focus before the list hides: a focused child that
    // hides would pass the focus on as a Tab, moving the grid's cursor.
    const bool tinhaFoco = m_lista->hasFocus() || m_lista->lineEdit()->hasFocus()
                           || Grade->window()->focusWidget() == m_lista->lineEdit();
    if (tinhaFoco)
        Grade->setFocus();
    m_lista->setProperty("listaAberta", false);
    m_lista->hide();
    // The row may have been removed while the list was open; its text is then dropped.
    if (l < Grade->rowCount()) {
        // The row is marked as edited only when the text really differs, but the text is written
        // in every case.
        if (Celula(c, l) != texto)
            TextoDigitado(l);
        DefineCelula(c, l, texto);
    }
    m_fechandoLista = false;
}

void TGerenciadorStringGrid::SaidaLista(int tecla)
{
    FechaLista();
    switch (tecla) {
    case Qt::Key_Up:
        // Up moves one row only when not already on the first row.
        if (Grade->currentRow() > PrimeiraLinha()) {
            Grade->setFocus();
            Grade->setCurrentCell(Grade->currentRow() - 1, Grade->currentColumn());
        }
        break;
    case Qt::Key_Tab:
        // -1 makes ProximaColunaEditavel start from the current column.
        ProximaColunaEditavel(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Grade->setFocus();
        ConfirmaCelula();
        break;
    // Escape and focus loss (0) only close the list, leaving the cursor where it is.
    default:
        break;
    }
}

bool TGerenciadorStringGrid::SaiDaEdicao()
{
    bool saiu = false;
    if (ListaAberta()) {
        FechaLista();
        saiu = true;
    }
    if (m_editorAberto) {
        // The open editor commits and closes when the grid takes the focus back.
        QWidget* foco = QApplication::focusWidget();
        // Focus is moved only when it sits in a widget inside the grid; with focus on the grid or
        // outside it nothing is moved.
        if (foco && foco != Grade && Grade->isAncestorOf(foco)) {
            Grade->setFocus();
            Grade->viewport()->update();
        }
        saiu = true;
    }
    return saiu;
}

// ---- rows -------------------------------------------------------------

void TGerenciadorStringGrid::PreencheTitulos()
{
    // Hidden columns get empty headers, so the header list matches the column count.
    QStringList t = Titulos;
    for (int i = 0; i < ColunasOcultas; ++i)
        t << QString();
    Grade->setHorizontalHeaderLabels(t);
}

void TGerenciadorStringGrid::LimpaGrade()
{
    FechaLista();
    DescartaCopia();
    PreencheTitulos();
    Grade->setRowCount(1);
    for (int c = 0; c < Grade->columnCount(); ++c)
        DefineCelula(c, 0, QString());
    // Column 1 is the first data column, as column 0 is the indicator.
    Grade->setCurrentCell(0, 1);
}

bool TGerenciadorStringGrid::PrimeiraColunaEditavel()
{
    // Keeps the current row, or row 0 when there is none, and looks for the first editable column
    // from column 1 on.
    if (ColunaEditavel(1)) {
        Grade->setCurrentCell(qMax(0, Grade->currentRow()), 1);
        return true;
    }
    return ProximaColunaEditavel(1);
}

bool TGerenciadorStringGrid::ProximaColunaEditavel(int c)
{
    c = Col(c);
    // Only visible columns after c are searched: with 4 titles and c = 3 there is none, and false
    // is returned.
    for (int i = c + 1; i < ColunasVisiveis(); ++i)
        if (ColunaEditavel(i)) {
            Grade->setCurrentCell(qMax(0, Grade->currentRow()), i);
            return true;
        }
    return false;
}

void TGerenciadorStringGrid::ProximaLinha(int l)
{
    l = Lin(l);
    if (l + 1 < Grade->rowCount()) {
        // The column is kept but never below 1, then PrimeiraColunaEditavel moves the cursor to
        // the row's first editable column.
        Grade->setCurrentCell(l + 1, qMax(1, Grade->currentColumn()));
        PrimeiraColunaEditavel();
    } else if (AcrescentaAoFim) {
        AcrescentaLinha();
    }
}

bool TGerenciadorStringGrid::LinhaVazia(int l) const
{
    l = Lin(l);
    // Column 0 is skipped and hidden columns are included; cells holding only spaces count as
    // empty.
    for (int c = 1; c < Grade->columnCount(); ++c)
        if (!Celula(c, l).trimmed().isEmpty())
            return false;
    return true;
}

void TGerenciadorStringGrid::AcrescentaLinha()
{
    // A new row is added only when the last one has data, so repeated calls do not stack blank
    // rows.
    if (!LinhaVazia(UltimaLinha())) {
        const int n = Grade->rowCount();
        Grade->setRowCount(n + 1);
        for (int c = 0; c < Grade->columnCount(); ++c)
            DefineCelula(c, n, QString());
    }
    Grade->setCurrentCell(UltimaLinha(), qMax(1, Grade->currentColumn()));
    PrimeiraColunaEditavel();
    // Moving the cursor above takes a copy of the new row through SelecionaCelula; that copy is
    // dropped here.
    DescartaCopia();
}

void TGerenciadorStringGrid::RemoveLinha(int l)
{
    l = Lin(l);
    // The grid is never left without rows: the last one is emptied instead of removed.
    if (Grade->rowCount() <= 1) {
        for (int c = 0; c < Grade->columnCount(); ++c)
            DefineCelula(c, 0, QString());
    } else {
        Grade->removeRow(l);
    }
    DescartaCopia();
}

bool TGerenciadorStringGrid::PodeExcluirLinha(int) { return PermiteExcluir; }

bool TGerenciadorStringGrid::LinhaEditavel(int) const { return true; }

bool TGerenciadorStringGrid::ValidaCelula(int, int) { return true; }

bool TGerenciadorStringGrid::ValidaLinha(int l)
{
    l = Lin(l);
    // Columns run from 1 to the last visible one; the first failing check stops the loop, having
    // already shown its message and moved the cursor.
    for (int c = 1; c < ColunasVisiveis(); ++c)
        if (!ValidaCelula(c, l))
            return false;
    return true;
}

bool TGerenciadorStringGrid::ValidaGrade()
{
    // Empty rows are skipped, so a trailing blank row does not fail validation.
    for (int l = PrimeiraLinha(); l <= UltimaLinha(); ++l)
        if (!LinhaVazia(l) && !ValidaLinha(l))
            return false;
    return true;
}

// ---- cell checks ------------------------------------------------------

void TGerenciadorStringGrid::IrPara(int c, int l)
{
    Grade->setCurrentCell(Lin(l), Col(c));
}

bool TGerenciadorStringGrid::Falha(int c, int l, const QString& mensagem)
{
    c = Col(c);
    l = Lin(l);
    MsgAviso(mensagem);
    IrPara(c, l);
    return false;
}

bool TGerenciadorStringGrid::ValidaPreenchida(int c, int l)
{
    if (Celula(c, l).trimmed().isEmpty())
        return Falha(c, l, QStringLiteral("%1 não pode ficar em branco.").arg(Titulos.value(Col(c))));
    return true;
}

bool TGerenciadorStringGrid::ValidaTamanho(int c, int l, int maximo)
{
    // The length is taken after trimming: with maximo 3, " abcd " has 4 characters and fails.
    if (Celula(c, l).trimmed().size() > maximo)
        return Falha(c, l,
                     QStringLiteral("%1 não pode ter mais de %2 caracteres.").arg(Titulos.value(Col(c))).arg(maximo));
    return true;
}

bool TGerenciadorStringGrid::ValidaNumero(int c, int l, const QString& formato)
{
    QString texto = Celula(c, l);
    QString mensagem;
    const bool ok = FValidaNumero(texto, formato, mensagem);
    // The text is written back after the call, so whatever FValidaNumero leaves in it reaches the
    // cell even when the check fails.
    DefineCelula(c, l, texto);
    return ok || Falha(c, l, mensagem);
}

bool TGerenciadorStringGrid::ValidaNaoNegativa(int c, int l)
{
    if (FTextoParaValor(Celula(c, l).trimmed()) < 0)
        return Falha(c, l, QStringLiteral("%1 não pode ser inferior a zero.").arg(Titulos.value(Col(c))));
    return true;
}

bool TGerenciadorStringGrid::ValidaMaiorQueZero(int c, int l)
{
    // Zero and negative values fail, e.g. "0" and "-1".
    if (!(FTextoParaValor(Celula(c, l).trimmed()) > 0))
        return Falha(c, l, QStringLiteral("%1 não pode ser zero.").arg(Titulos.value(Col(c))));
    return true;
}

bool TGerenciadorStringGrid::ValidaUnica(int c, int l)
{
    l = Lin(l);
    const QString t = Celula(c, l).trimmed();
    // Only rows above l are compared, so a repeated value is reported on the lower of the two
    // rows; blank values are compared like any other.
    for (int i = PrimeiraLinha(); i < l; ++i)
        if (Celula(c, i).trimmed() == t)
            return Falha(c, l, QStringLiteral("O valor de %1 está repetido.").arg(Titulos.value(Col(c))));
    return true;
}

// ---- commands ---------------------------------------------------------

void TGerenciadorStringGrid::ConfirmaCelula()
{
    // The list is closed first so its text is in the cell before the cell's check reads it.
    FechaLista();
    const int c = Grade->currentColumn();
    const int l = Grade->currentRow();
    if (c < 0 || l < 0 || !ValidaCelula(c, l))
        return;
    if (Grade->currentRow() != l)
        return; // the check moved the cursor (a row chosen in its place)
    // With no editable column left on the row, the whole row is checked before the cursor moves to
    // the next row.
    if (!ProximaColunaEditavel(c)) {
        if (!ValidaLinha(l))
            return;
        ProximaLinha(l);
    }
}

void TGerenciadorStringGrid::IncluiLinha()
{
    AcrescentaLinha();
    Grade->setFocus();
}

void TGerenciadorStringGrid::AlteraLinha(int l)
{
    l = Lin(l);
    Grade->setCurrentCell(l, qMax(1, Grade->currentColumn()));
    PrimeiraColunaEditavel();
    Grade->setFocus();
    // A text editor is opened only when the first editable column is a text column; check and
    // combo cells just get the cursor.
    if (PodeEditarTexto(Grade->currentColumn(), l))
        Grade->editItem(Grade->currentItem());
}

void TGerenciadorStringGrid::ExcluiLinha(int l)
{
    // Open editors are closed first so the row to delete is not left with an editor or list over
    // it.
    SaiDaEdicao();
    TeclaExcluir(Lin(l));
}

void TGerenciadorStringGrid::CancelaLinha()
{
    // Editors close before the restore; closing them afterwards would write the list's or editor's
    // text over the restored values.
    SaiDaEdicao();
    RestauraLinha();
    Grade->setFocus();
}

void TGerenciadorStringGrid::ConfirmaLinha()
{
    SaiDaEdicao();
    // On success the copy is dropped, so a later cancel cannot undo the confirmed row, and the
    // cursor moves to the next row.
    if (ValidaLinha(-1)) {
        DescartaCopia();
        ProximaLinha(-1);
    }
    Grade->setFocus();
}
