#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;
class TEditNumerico;

// Widgets the label screens build the same way.
namespace etiquetas {

// A named button that does not take Enter as the dialog's default.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);

// A named numeric edit; `tamanho` limits the characters typed (0: no limit).
TEditNumerico* Numero(QWidget* pai, const char* nome, int decimais, int tamanho = 0);

// The operation buttons of the label editors, in one row.
struct TBarraOperacao
{
    QPushButton *Inc, *Alt, *Exc, *Cons, *Pesq, *Ok, *Cancelar, *Sair;
    // Enables the operations as given (Sair stays as it is).
    void Habilita(bool inc, bool alt, bool exc, bool cons, bool pesq, bool ok, bool cancelar) const;
};

// Builds the row "F2 Incluir" ... "Sair" at the end of the layout; Sair
// rejects the dialog `pai`.
TBarraOperacao CriaBarraOperacao(QDialog* pai, QBoxLayout* layout, const QString& textoOk);

} // namespace etiquetas
