#pragma once

#include <QString>

// The program's folder (where the executable is): the settings files
// "Dudorer.ini", "Caminho.Dir", "caminho.ini" and the default database
// "dados/DUDORER.FDB" are looked for there, never in the current folder.
QString PastaPrograma();
// Points PastaPrograma() at another folder (tests); empty restores it.
void DefinePastaPrograma(const QString& pasta);
