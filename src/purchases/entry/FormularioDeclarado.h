#pragma once

// Declared controls put in a form layout (a label column and a field
// column), one row each, in the table's order: a field or a list beside its
// label (an empty label keeps its row's label cell), a button, box, grid or
// caption across the row. The places of the items are not read: a form
// has only its rows.
//   ATRIBUI_DECLARADOS(FDeclaraFormulario(f, TabCabecalho, kConhecimento), CodTranspt, ...);

#include "core/ui/DeclaraPagina.h"

#include <QList>
#include <span>

class QFormLayout;
class QWidget;

QList<QWidget*> FDeclaraFormulario(QFormLayout* formulario, QWidget* pai, std::span<const TItemPagina> itens);

// A declared control put in a new row of a form already made: below the
// row of the control named `referencia` (at its row, pushing it down, when
// `antes`). Items are put in the table's order.
struct TItemInserido {
    TDefControle def;
    const char* referencia;
    bool antes = false;
};
QList<QWidget*> FInsereNoFormulario(QFormLayout* formulario, QWidget* pai, std::span<const TItemInserido> itens);
