#pragma once

// What the item screens do alike with their fields: a code typed beside the
// list of its descriptions, and a field refused.

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

// Typing the code moves the list to it, choosing in the list writes the
// chosen code.
void LigaCodigoLista(QLineEdit* codigo, QComboBox* lista);

// A code typed beside its list, checked as Enter leaves it: an empty one
// passes; otherwise padded with zeros to `digitos`, it must be in the list
// (the list shows it) or it is refused with the warning.
bool FValidaCodigoLista(QLineEdit* codigo, QComboBox* lista, int digitos, const QString& naoCadastrado);

// A field refused: the warning, the field emptied when asked (an edit), the
// cursor back in it; answers false for the check that refused it.
bool FRecusaCampo(QWidget* campo, const QString& mensagem, bool limpa = true);
