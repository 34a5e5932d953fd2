/*
 * Keeps a code edit and a combo box in step through two signal connections, optionally marking the
 * list to open on Enter.
 */
#include "registers/commercial/ListaCodigo.h"

#include "core/ui/AbreLista.h"

#include <QComboBox>
#include <QLineEdit>

void LigaCodigoLista(QLineEdit* codigo, QComboBox* lista, std::function<QString(const QString&)> chave,
                     bool abreComEnter)
{
    if (abreComEnter)
        MarcaAbreListaComEnter(lista, codigo);
    QObject::connect(codigo, &QLineEdit::textChanged, lista, [lista, chave = std::move(chave)](const QString& t) {
        // findData answers -1 for an unknown code, which leaves the list with no item selected.
        lista->setCurrentIndex(lista->findData(chave ? chave(t) : t.trimmed()));
    });
    QObject::connect(lista, qOverload<int>(&QComboBox::activated), codigo, [codigo, lista](int i) {
        if (i >= 0)
            codigo->setText(lista->itemData(i).toString());
    });
}
