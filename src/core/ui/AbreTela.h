#pragma once

#include <QString>
#include <functional>

class FormRegistry;
class QWidget;

// Opening a registered screen by its class name, from any library, without
// linking the library that owns it. The program registers every screen in
// one FormRegistry and the main window installs itself as the opener of
// child windows; without a main window (tools, tests) a child is shown as a
// window of its own. A class that is not registered is simply not opened.

// The registry the openers create screens from (null clears it).
void DefineRegistroTelas(const FormRegistry* registro);
const FormRegistry* RegistroTelas();

// Opens (or brings forward, when the opener keeps one instance) the child
// window of that class; answers it, or nullptr when the class is unknown.
QWidget* AbreTela(const QString& classe);

// Creates a screen of that class, lets prepara fill it, and runs it modally
// (through the message service's dialog runner, so tests can drive it).
// Answers the dialog's result, or -1 when the class is unknown. The screen
// is freed when it closes.
int AbreTelaModal(const QString& classe, const std::function<void(QWidget*)>& prepara = {});

// Replaces the opener of child windows; answers the previous one. An empty
// opener restores the standard one.
using TAbridorTelas = std::function<QWidget*(const QString& classe)>;
TAbridorTelas DefineAbridorTelas(TAbridorTelas abridor);
