#pragma once

#include <functional>

class QWidget;

// Runs `aoAtivar` on every activation of the window's child window in the
// main window's area. Answers false, doing nothing, while the window is not
// yet in such a child window (call it again when it is).
bool FLigaAtivacaoMdi(QWidget* janela, std::function<void()> aoAtivar);
