/*
 * Creates widgets from declared control definitions and lays them out as rows of a QFormLayout,
 * either appended in order or inserted beside an existing control found by object name. One helper
 * visits the variant alternative of each definition, calls the matching TDeclaraPagina factory
 * with the given parent, and reports a label only for fields and lists. Both entry points add one
 * row per item and return the new widgets in item order, so the caller can bind them by position.
 */
#include "purchases/entry/FormularioDeclarado.h"

#include "core/ui/GrupoRadio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <optional>

namespace {

// The control of a declaration made on `pai`; `rotulo` gets the label of a
// field or list (the others take the whole row).
QWidget* CriaDeclaradoFormulario(const TDefControle& def, QWidget* pai, std::optional<QString>& rotulo)
{
    // Any alternative not named in the branches above reaches CriaBotao.
    return std::visit(
        [&](const auto& d) -> QWidget* {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, TDefCampo>) {
                rotulo = d.rotulo;
                return TDeclaraPagina::CriaEdit(d, pai);
            } else if constexpr (std::is_same_v<T, TDefCombo>) {
                rotulo = d.rotulo;
                return TDeclaraPagina::CriaCombo(d, pai);
            } else if constexpr (std::is_same_v<T, TDefCaixa>) {
                return TDeclaraPagina::CriaCaixa(d, pai);
            } else if constexpr (std::is_same_v<T, TDefRadio>) {
                return TDeclaraPagina::CriaRadio(d, pai);
            } else if constexpr (std::is_same_v<T, TDefGrade>) {
                return TDeclaraPagina::CriaGrade(d, pai);
            } else if constexpr (std::is_same_v<T, TDefRotulo>) {
                return TDeclaraPagina::CriaRotulo(d, pai);
            } else {
                return TDeclaraPagina::CriaBotao(d, pai);
            }
        },
        def);
}

} // namespace

QList<QWidget*> FDeclaraFormulario(QFormLayout* formulario, QWidget* pai, std::span<const TItemPagina> itens)
{
    QList<QWidget*> feitos;
    for (const TItemPagina& item : itens) {
        std::optional<QString> rotulo;
        QWidget* w = CriaDeclaradoFormulario(item.def, pai, rotulo);
        // The optional tells "no label" from an empty label, so an empty label still takes the
        // row's label cell.
        if (rotulo)
            formulario->addRow(*rotulo, w);
        else
            formulario->addRow(w);
        feitos << w;
    }
    return feitos;
}

QList<QWidget*> FInsereNoFormulario(QFormLayout* formulario, QWidget* pai, std::span<const TItemInserido> itens)
{
    QList<QWidget*> feitos;
    for (const TItemInserido& item : itens) {
        std::optional<QString> rotulo;
        QWidget* w = CriaDeclaradoFormulario(item.def, pai, rotulo);
        int linha = -1;
        QFormLayout::ItemRole papel;
        // The position is read per item, after the inserts made before it, so each lookup sees the
        // rows already added. Example: a reference on row 3 puts the item at row 4, or at row 3
        // with antes, pushing the reference down to 4.
        formulario->getWidgetPosition(pai->findChild<QWidget*>(QLatin1String(item.referencia)), &linha, &papel);
        if (!item.antes)
            ++linha;
        if (rotulo)
            formulario->insertRow(linha, *rotulo, w);
        else
            formulario->insertRow(linha, w);
        feitos << w;
    }
    return feitos;
}
