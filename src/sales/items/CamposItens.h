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

// A field refused: the warning, the field emptied when asked (an edit), the
// cursor back in it; answers false for the check that refused it.
bool FRecusaCampo(QWidget* campo, const QString& mensagem, bool limpa = true);
