/*
 * Adjusts data-bound grids and string grids. Date and time columns get a fixed width, free-field
 * columns take captions from a parameter row, and one chosen column of a string grid is drawn
 * right-aligned through an item delegate. The dataset routines map each visible column back to its
 * dataset field through the model's IndiceCampo. They return at once when the grid has no model or
 * no open dataset.
 */
#include "core/ui/FuncoesGrade.h"

#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QTableWidget>

void PAjustaColunasData(TGradeDados& grade)
{
    TDataSetModel* modelo = grade.Modelo();
    TDataSet* ds = grade.DataSet();
    if (!modelo || !ds || !ds->Active())
        return;
    // The width is measured once, in the grid's own font. The spaces around the sample date give
    // the text room from the column edges.
    const int largura = grade.fontMetrics().horizontalAdvance(QStringLiteral(" 99/99/9999 "));
    for (int c = 0; c < modelo->columnCount(); ++c) {
        // A negative index marks a column with no dataset field, which is skipped.
        const int i = modelo->IndiceCampo(c);
        if (i < 0)
            continue;
        const TFieldType tipo = ds->Fields(i).DataType();
        if (tipo == TFieldType::Date || tipo == TFieldType::Time || tipo == TFieldType::DateTime)
            grade.setColumnWidth(c, largura);
    }
}

namespace {

// The decimals a number column is shown with, read back from the text of its
// first filled row (-1 when it cannot be told).
int DecimaisMostrados(TDataSetModel& modelo, int coluna, int campo)
{
    TDataSet* ds = modelo.DataSet();
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        const QVariant v = ds->Valor(linha, campo);
        if (v.isNull())
            continue;
        const QString mostrado = modelo.data(modelo.index(linha, coluna)).toString();
        // Tries 0 to 8 decimals and returns the first count whose formatting equals the shown
        // text; if the shown text equals Formata(v, 2), the answer is 2. When Formata(v, -1)
        // already gives the shown text, no count is reported.
        for (int d = 0; d <= 8; ++d)
            if (TDataSetModel::Formata(v, d) == mostrado && TDataSetModel::Formata(v, -1) != mostrado)
                return d;
        // Only the first non-null row is examined; a mismatch there gives -1 without trying later
        // rows.
        return -1;
    }
    return -1;
}

} // namespace

void PTituloCamposLivres(TGradeDados& grade, TDataSet& parametros, const QString& tipo)
{
    TDataSetModel* modelo = grade.Modelo();
    TDataSet* ds = grade.DataSet();
    if (!modelo || !ds || !ds->Active() || !parametros.Active() || parametros.IsEmpty())
        return;
    // Field names are matched trimmed and upper-cased, so " campolivre3" matches as well and
    // captures "3".
    static const QRegularExpression livre(QStringLiteral("^CAMPOLIVRE(\\d+)$"));
    QVector<TDataSetModel::Coluna> colunas;
    bool mudou = false;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const int i = modelo->IndiceCampo(c);
        if (i < 0)
            return; // a column without its field: the grid is left alone
        TField& f = ds->Fields(i);
        QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
        const QRegularExpressionMatch m = livre.match(f.FieldName().trimmed().toUpper());
        if (m.hasMatch()) {
            const TField* legenda =
                parametros.FindField(QStringLiteral("CAMPOLIVRE") + tipo.trimmed().toUpper() + m.captured(1));
            if (legenda && !legenda->AsString().trimmed().isEmpty()) {
                titulo = legenda->AsString().trimmed();
                mudou = true;
            }
        }
        // Every column is rebuilt with its current title, and float fields also keep the decimals
        // read back from the display. This is needed because SetColunas replaces the whole set of
        // columns.
        const int decimais = f.DataType() == TFieldType::Float ? DecimaisMostrados(*modelo, c, i) : -1;
        colunas.append({f.FieldName(), titulo, decimais});
    }
    // SetColunas is called only when at least one caption was found, so a grid without any
    // captions is left untouched.
    if (mudou)
        modelo->SetColunas(colunas);
}

bool PAlinhaDireitaCelula(const QTableWidget& grade, QPainter& pintor, int coluna, int linha, const QRect& celula,
                          int colunaEscolhida)
{
    // Row 0 is never drawn here; it is left to the grid.
    if (coluna != colunaEscolhida || linha == 0)
        return false;
    const QTableWidgetItem* item = grade.item(linha, coluna);
    // The cell is filled first so the right-aligned text does not mix with whatever was drawn
    // underneath.
    pintor.fillRect(celula, pintor.brush());
    pintor.drawText(celula.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, item ? item->text() : QString());
    return true;
}

TDelegateAlinhaDireita::TDelegateAlinhaDireita(QTableWidget* grade, int colunaEscolhida)
    : QStyledItemDelegate(grade), m_grade(grade), m_coluna(colunaEscolhida)
{
}

void TDelegateAlinhaDireita::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const bool selecionada = opcao.state & QStyle::State_Selected;
    // Saving and restoring the painter keeps the brush, pen and font set for this cell out of the
    // default drawing and out of later cells.
    pintor->save();
    pintor->setBrush(opcao.palette.brush(selecionada ? QPalette::Highlight : QPalette::Base));
    pintor->setPen(opcao.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text));
    pintor->setFont(opcao.font);
    const bool desenhou = PAlinhaDireitaCelula(*m_grade, *pintor, indice.column(), indice.row(), opcao.rect, m_coluna);
    pintor->restore();
    // Row 0, and any column other than the chosen one, falls back to the standard delegate
    // drawing.
    if (!desenhou)
        QStyledItemDelegate::paint(pintor, opcao, indice);
}

void PInstalaAlinhaDireita(QTableWidget& grade, int colunaEscolhida)
{
    // The delegate is parented to the grid, which owns it. It takes the column's delegate slot.
    grade.setItemDelegateForColumn(colunaEscolhida, new TDelegateAlinhaDireita(&grade, colunaEscolhida));
}
