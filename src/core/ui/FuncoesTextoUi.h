#pragma once

#include <QString>

class QTableWidget;
class QWidget;

// The text routines of the screens (the plain ones: core/FuncoesTexto.h).

// First row (other than linhaIgnorada) whose cell in the column equals the
// text; -1 when none or the trimmed text is empty.
int FLocalizaNaGrid(const QTableWidget* grade, int coluna, int linhaIgnorada, const QString& texto);

// Modal password prompt (typed in upper case, shown as "*"). True and the
// text for "OK"; false with the text unchanged otherwise.
bool FInputSenha(const QString& titulo, const QString& rotulo, QString& texto, QWidget* pai = nullptr);
