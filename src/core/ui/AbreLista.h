#pragma once

#include <QAbstractItemView>
#include <QComboBox>

// Enter on a code's list while the code is blank: the list drops down with
// its first entry (from `primeira` on; a blank entry above it is skipped)
// highlighted but not chosen. False, and nothing done, when the code is
// filled or the list is already open.
inline bool FAbreListaComEnter(QComboBox* lista, bool codigoVazio, int primeira = 0)
{
    if (!codigoVazio || lista->view()->isVisible())
        return false;
    lista->showPopup();
    if (lista->count() > primeira)
        lista->view()->setCurrentIndex(lista->model()->index(primeira, lista->modelColumn()));
    return true;
}
