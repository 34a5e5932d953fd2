#pragma once

// What the parts of the purchase entry screen share: the typed numbers
// (Brazilian separators), the numbers shown, and the decisions of the model
// that may ask the user first.

#include "purchases/entry/ModeloEntProd.h"

#include <QString>

class QLineEdit;

double NumeroFEntProd(const QLineEdit* e);
QString TextoFEntProd(double v, int casas = 2);
// Yes without asking, or the answer to the question.
bool FRespostaEntProd(TRespostaEntProd resposta, const QString& pergunta);
// The question of a cash-term entry.
QString PerguntaCaixaEntProd();
