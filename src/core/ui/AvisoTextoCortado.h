#pragma once

#include <QString>

// A text edit that holds no more characters than its column takes cuts what
// is typed or pasted past that length without a sign. Installed once for
// the whole program (the base form and the main window call it), this tells
// the user beside the edit that the text was cut, and to how many characters.
// It also keeps control characters (NUL, ESC, BEL, CR, LF...) out of the
// text fields, pasted or committed by an input method, with a notice of its
// own; multi-line fields keep their line breaks and tabs.
void InstalaAvisoTextoCortado();

// The notice last shown (empty when none): what the user read.
QString FUltimoAvisoTextoCortado();
