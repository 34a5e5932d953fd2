#pragma once

#include <QString>

class QPushButton;
class QWidget;
class TEditNumerico;

// Widgets the label screens build the same way.
namespace etiquetas {

// A named button that does not take Enter as the dialog's default.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);

// A named numeric edit; `tamanho` limits the characters typed (0: no limit).
TEditNumerico* Numero(QWidget* pai, const char* nome, int decimais, int tamanho = 0);

} // namespace etiquetas
