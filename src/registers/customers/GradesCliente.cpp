/*
 * Ends the edit of a table cell whose editor holds the focus, after writing the typed text.
 */
#include "registers/customers/GradesCliente.h"

#include <QAbstractItemDelegate>
#include <QTableWidget>

void FConfirmaCelula(QTableWidget* grade, QWidget* foco)
{
    if (!foco || foco == grade || !grade->isAncestorOf(foco))
        return;
    // commitData runs before closeEditor; otherwise the typed text would be dropped with the
    // editor.
    QMetaObject::invokeMethod(grade, "commitData", Q_ARG(QWidget*, foco));
    QMetaObject::invokeMethod(grade, "closeEditor", Q_ARG(QWidget*, foco),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    grade->setFocus();
}
