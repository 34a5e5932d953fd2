#pragma once

// The controls a declared table made (TDeclaraPagina::Declara,
// FDeclaraFormulario...) handed to the screen's own pointers by name: each
// pointer takes the control whose object name is the pointer's name and whose
// kind is the pointer's, wherever the table puts it, so moving a row of the
// table moves no pointer:
//   ATRIBUI_DECLARADOS(p.Declara(kContatos), Fone, Fax, Celular);
// Pointers not named as their controls (items of an array, members of a
// struct, locals) are given the names, one a pointer, in their order:
//   AtribuiDeclarados(p.Declara(kCodificacao), {"BtOk", QStringLiteral("CL%1").arg(k)}, ok, CL[k]);
// A name with no control of the pointer's kind among those made, or with
// more than one, stops the program with the name and the controls made: the
// first test that opens the screen shows the fault.

#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <iterator>

namespace NAtribuiDeclarados {

// The one control named `nome` of the kind `tipo` among `feitos`; with none
// or more than one the program stops, telling `onde` (the call).
QWidget* Controle(const QList<QWidget*>& feitos, const QString& nome, const QMetaObject& tipo, const char* onde);
// "Fone, Fax, Celular": the names of a list of pointers as the call wrote it.
QStringList Nomes(const char* lista);
// The pointers and the names counted differently stop the program.
void ConfereQuantos(qsizetype nomes, std::size_t destinos, const char* onde);

template <class... T>
void Atribui(const QList<QWidget*>& feitos, const QStringList& nomes, const char* onde, T*&... destinos)
{
    ConfereQuantos(nomes.size(), sizeof...(T), onde);
    qsizetype i = 0;
    ((destinos = qobject_cast<T*>(Controle(feitos, nomes.at(i++), T::staticMetaObject, onde))), ...);
}

} // namespace NAtribuiDeclarados

template <std::size_t N, class... T>
void AtribuiDeclarados(const QList<QWidget*>& feitos, const QString (&nomes)[N], T*&... destinos)
{
    static_assert(N == sizeof...(T), "AtribuiDeclarados: um nome para cada ponteiro");
    NAtribuiDeclarados::Atribui(feitos, QStringList(std::begin(nomes), std::end(nomes)), "AtribuiDeclarados",
                                destinos...);
}

// Each pointer takes the control of its own name.
#define ATRIBUI_DECLARADOS(feitos, ...)                                                                              \
    NAtribuiDeclarados::Atribui((feitos), NAtribuiDeclarados::Nomes(#__VA_ARGS__), __FILE__ ":" QT_STRINGIFY(__LINE__), \
                                __VA_ARGS__)
