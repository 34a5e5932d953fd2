#pragma once

class QLineEdit;
class QString;

// Edits with an input mask ("__:__:__", "__/__"): a click or the focus puts
// the cursor on the first free position of the mask (never past a blank),
// and a character typed past a blank goes to that position. Installed once
// for the whole program (the base form and the main window call it).
void InstalaCursorMascara();

// The first position of a mask edit still blank (-1 when every position is
// filled or the edit has no mask).
int FPrimeiraPosicaoLivre(const QLineEdit* edit);

// The characters typed in a mask edit: its literals and blanks left out (the
// text itself when the edit has no mask).
QString FCaracteresDigitadosMascara(const QLineEdit* edit);
