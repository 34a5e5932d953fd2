#pragma once

// Tab visits the controls in the order given; a null entry (a control the
// screen does not make) is skipped.
//   PDefineOrdemTab({CodProdInic, ComboGrade, CodProdFim, DataIni, DataFim});

#include <QWidget>

#include <initializer_list>

inline void PDefineOrdemTab(std::initializer_list<QWidget*> ordem)
{
    QWidget* anterior = nullptr;
    for (QWidget* w : ordem) {
        if (!w)
            continue;
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}
