#pragma once

#include "schema/AtualizaBaseDados.h"

// Puts another body in a step's place until it is called again with an
// empty function: a test's way to make a step of the real list fail.
void SubstituiCorpoDoPasso(const QString& nome, TCorpoPasso corpo);
