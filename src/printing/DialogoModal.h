#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the printing screens is shown through here, so that
// a test can drive the dialog instead of entering its event loop. The handler
// answers the dialog's result code.
using TExibidorModal = std::function<int(QDialog& dialogo)>;

// Replaces the handler; answers the previous one. An empty handler restores
// the standard one (the dialog's own modal loop).
TExibidorModal DefineExibidorModal(TExibidorModal exibidor);
int ExibeModal(QDialog& dialogo);
