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

QList<QWidget*> FDeclaraFormulario(QFormLayout* formulario, QWidget* pai, std::span<const TItemPagina> itens)
{
    QList<QWidget*> feitos;
    for (const TItemPagina& item : itens) {
        QWidget* w = std::visit(
            [&](const auto& d) -> QWidget* {
                using T = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<T, TDefCampo>) {
                    QLineEdit* e = TDeclaraPagina::CriaEdit(d, pai);
                    formulario->addRow(d.rotulo, e);
                    return e;
                } else if constexpr (std::is_same_v<T, TDefCombo>) {
                    QComboBox* c = TDeclaraPagina::CriaCombo(d, pai);
                    formulario->addRow(d.rotulo, c);
                    return c;
                } else {
                    QWidget* c = nullptr;
                    if constexpr (std::is_same_v<T, TDefCaixa>)
                        c = TDeclaraPagina::CriaCaixa(d, pai);
                    else if constexpr (std::is_same_v<T, TDefRadio>)
                        c = TDeclaraPagina::CriaRadio(d, pai);
                    else if constexpr (std::is_same_v<T, TDefGrade>)
                        c = TDeclaraPagina::CriaGrade(d, pai);
                    else if constexpr (std::is_same_v<T, TDefRotulo>)
                        c = TDeclaraPagina::CriaRotulo(d, pai);
                    else
                        c = TDeclaraPagina::CriaBotao(d, pai);
                    formulario->addRow(c);
                    return c;
                }
            },
            item.def);
        feitos << w;
    }
    return feitos;
}
