#pragma once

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

// Names a widget and hands it back, to build and name it in one line.
template <class T>
T* Nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace estoque
