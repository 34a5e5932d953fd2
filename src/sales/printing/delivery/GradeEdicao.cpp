/*
 * Supplies the in-place cell editor for QTableWidget grids, plus two helpers that read and write
 * cell text. For each edit the delegate builds a frameless QLineEdit, applies the column's mask
 * from Mascaras and optional upper-casing, and loads the cell's EditRole text fully selected. It
 * then filters the editor's keys so that Return, Enter and Tab commit the text, close the editor
 * and pass the key to AoSairComTecla. The helpers create a missing item when writing and return an
 * empty string when reading a cell that has none.
 */
#include "sales/printing/delivery/GradeEdicao.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

TDelegateEdicao::TDelegateEdicao(QTableWidget* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

QWidget* TDelegateEdicao::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    // The parent is the widget the view passes in, so the editor is parented to it and the view
    // destroys it when editing closes.
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("EditorCelula"));
    e->setFrame(false);
    const QString mascara = Mascaras.value(indice.column());
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    if (Maiusculas)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });
    // Every editor gets this filter. The const_cast is needed because createEditor is const while
    // installEventFilter takes a non-const object.
    e->installEventFilter(const_cast<TDelegateEdicao*>(this));
    return e;
}

void TDelegateEdicao::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* e = static_cast<QLineEdit*>(editor);
    e->setText(indice.data(Qt::EditRole).toString());
    e->selectAll();
}

void TDelegateEdicao::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    auto* e = static_cast<QLineEdit*>(editor);
    // A mask with nothing typed reads as its blanks ("  /  /    ").
    modelo->setData(indice, e->inputMask().isEmpty() ? e->text() : e->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')),
                    Qt::EditRole);
}

bool TDelegateEdicao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab) {
            auto* editor = qobject_cast<QWidget*>(objeto);
            // The filter is removed before committing, so this delegate sees no more events from
            // an editor that closeEditor is about to tear down.
            editor->removeEventFilter(this);
            Q_EMIT commitData(editor);
            // NoHint stops the view from moving to another cell by itself; any move is left to
            // AoSairComTecla.
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Focus returns to the grid before the callback runs, so the callback can change the
            // current cell and start a new edit.
            m_grade->setFocus();
            if (AoSairComTecla)
                AoSairComTecla(tecla);
            // Swallowing the key keeps QLineEdit and the base delegate from acting on the same
            // Return or Tab a second time.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

QString FTextoCelula(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* i = grade->item(linha, coluna);
    return i ? i->text() : QString();
}

void PDefineCelula(QTableWidget* grade, int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* i = grade->item(linha, coluna);
    // The grid takes ownership of the new item.
    if (!i) {
        i = new QTableWidgetItem;
        grade->setItem(linha, coluna, i);
    }
    i->setText(texto);
}
