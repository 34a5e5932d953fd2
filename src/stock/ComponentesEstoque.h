#pragma once

#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

// Widgets the stock screens build the same way.
namespace estoque {

inline QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A code typed beside its list (TCodigoDescricao): both named, the code
// `tamanho` long and padded to `digitos` (0: as typed), the list at least
// `largura` wide.
inline TCodigoDescricao* CodigoComLista(QWidget* pai, const char* nomeCodigo, const char* nomeLista, int tamanho,
                                        int digitos, int largura, QLineEdit*& codigo, QComboBox*& lista)
{
    auto* caixa = new TCodigoDescricao(pai);
    caixa->DigitosCodigo = digitos;
    codigo = caixa->Codigo();
    codigo->setObjectName(QString::fromLatin1(nomeCodigo));
    codigo->setMaxLength(tamanho);
    lista = caixa->Lista();
    lista->setObjectName(QString::fromLatin1(nomeLista));
    lista->setMinimumWidth(largura);
    return caixa;
}

// Names a widget and hands it back, to build and name it in one line.
template <class T>
T* Nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace estoque
