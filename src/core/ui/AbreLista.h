#pragma once

#include <QAbstractItemView>
#include <QComboBox>

class QLineEdit;
class QObject;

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

// True when the key being handled was typed in the dropped-down window of
// `lista` (its list of entries), also when that window has just closed on it.
inline bool FTeclaNaLista(const QWidget* controle, const QComboBox* lista)
{
    const QAbstractItemView* v = lista->view();
    return controle && v && (controle == v || v->isAncestorOf(controle));
}

// Marks `lista` as the list of the code typed in `codigo`: Enter typed on the
// list while it is closed and the code holds no letter or digit drops it down
// with its first filled entry highlighted, nothing chosen (the forms of
// TFrmBasico look for the mark before the screen's own key handling).
void MarcaAbreListaComEnter(QComboBox* lista, QLineEdit* codigo);
// Enter on `controle`: drops it down when it is a marked list whose code is
// blank. True when it did.
bool FAbreListaMarcadaComEnter(QObject* controle);
