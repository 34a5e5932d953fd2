/*
 * Implements the grade grid, a four-column QTableWidget. Its cells are created on first write by
 * DefineTexto with per-column flags and alignment. The price column gets a delegate whose line
 * editor carries a regex validator. Limpa, AdicionaLinha and RemoveLinha together keep at least
 * one row. ConfereCelula normalises an edited bar code or price cell and is guarded against
 * re-entry.
 */
#include "registers/products/grades/GradeGrid.h"
#include "registers/products/CelulasGrade.h"

#include "core/Mensagens.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace {

// The price cell: digits and one decimal comma.
class TDelegatePreco : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), e));
        return w;
    }
};

} // namespace

TGradeGrid::TGradeGrid(QWidget* pai) : QTableWidget(0, 4, pai)
{
    setHorizontalHeaderLabels({QStringLiteral("Grade"), QStringLiteral("Descrição"), QStringLiteral("Cód. Barra"),
                               QStringLiteral("Preço")});
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegateForColumn(3, new TDelegatePreco(this));
    Limpa();
}

void TGradeGrid::Limpa()
{
    // Going to zero rows first discards every item, so the single new row starts without items and
    // DefineTexto builds fresh ones with the proper flags.
    setRowCount(0);
    setRowCount(1);
    for (int c = 0; c < 4; ++c)
        DefineTexto(0, c, QString());
}

void TGradeGrid::DefineTexto(int linha, int coluna, const QString& texto)
{
    // Flags and alignment are set only when the item is first created; an existing item keeps them
    // and only its text changes.
    QTableWidgetItem* item = this->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // Columns 0 and 1 (grade and description) stay read-only.
        if (coluna >= 2)
            f |= Qt::ItemIsEditable;
        item->setFlags(f);
        if (coluna == 3)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(linha, coluna, item);
    }
    item->setText(texto);
}

QString TGradeGrid::Texto(int linha, int coluna) const { return FTextoCelulaGrade(this, linha, coluna); }

void TGradeGrid::AdicionaLinha(const QString& grade, const QString& descricao, const QString& codBarra,
                               const QString& preco)
{
    int linha = rowCount() - 1;
    // Example: on a fresh grid rowCount is 1 and row 0 has an empty grade, so row 0 is filled. The
    // next add sees a filled grade and grows the grid to 2 rows.
    if (linha < 0 || !Texto(linha, 0).trimmed().isEmpty()) {
        linha = rowCount();
        setRowCount(linha + 1);
    }
    // Signals are blocked while the four cells are written, so itemChanged is not emitted for this
    // programmatic fill.
    const QSignalBlocker bloqueio(this);
    DefineTexto(linha, 0, grade);
    DefineTexto(linha, 1, descricao);
    DefineTexto(linha, 2, codBarra);
    DefineTexto(linha, 3, preco);
}

void TGradeGrid::RemoveLinha(int linha)
{
    if (linha < 0 || linha >= rowCount())
        return;
    // The only remaining row is blanked rather than removed, preserving the one-row rule of the
    // grid.
    if (rowCount() <= 1) {
        const QSignalBlocker bloqueio(this);
        Limpa();
        return;
    }
    removeRow(linha);
}

bool TGradeGrid::ContemGrade(const QString& grade) const
{
    for (int l = 0; l < rowCount(); ++l)
        if (Texto(l, 0).trimmed() == grade)
            return true;
    return false;
}

QList<int> TGradeGrid::LinhasComGrade() const
{
    QList<int> r;
    for (int l = 0; l < rowCount(); ++l)
        if (!Texto(l, 0).trimmed().isEmpty())
            r << l;
    return r;
}

QList<TLinhaGrade> TGradeGrid::Linhas() const
{
    QList<TLinhaGrade> r;
    for (int l : LinhasComGrade())
        r << TLinhaGrade{Texto(l, 0).trimmed(), Texto(l, 1), Texto(l, 2).trimmed(), Texto(l, 3).trimmed()};
    return r;
}

void TGradeGrid::ConfereCelula(int linha, int coluna)
{
    // The flag makes the DefineTexto writes below return here at once if this method is reached
    // again through a cell-change signal.
    if (m_conferindo || (coluna != 2 && coluna != 3))
        return;
    m_conferindo = true;
    if (coluna == 2) {
        QString barra = Texto(linha, 2).trimmed();
        if (barra.size() > 20) {
            MsgInformacao(QStringLiteral("Atenção: O código de barra informado possui mais de 20 caracteres."));
            // Example: a 25-character code shows the warning and keeps its first 20 characters.
            barra = barra.left(20);
        }
        DefineTexto(linha, 2, barra);
    } else {
        QString preco = Texto(linha, 3);
        QString mensagem;
        if (!FValidaPrecoGrade(preco, Texto(linha, 0).trimmed(), mensagem))
            MsgInformacao(mensagem);
        // The price is written back even on failure, where FValidaPrecoGrade has emptied it, so
        // the cell ends blank.
        DefineTexto(linha, 3, preco);
    }
    m_conferindo = false;
}
