#pragma once

// The controls a declared table made (TDeclaraPagina::Declara), handed to
// the screen's own pointers in the table's order:
//   AtribuiDeclarados(p.Declara(kContatos), Fone, Fax, Celular);
// A pointer whose control is missing or of another kind is left null.

#include <QList>
#include <QWidget>

template <class... T>
void AtribuiDeclarados(const QList<QWidget*>& feitos, T*&... destinos)
{
    qsizetype i = 0;
    ((destinos = qobject_cast<T*>(feitos.value(i++))), ...);
}
