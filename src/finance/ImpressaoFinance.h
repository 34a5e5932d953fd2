#pragma once

// The dot-matrix page the finance listings are written on (the question
// before it is FPerguntaImpressao).

#include "printing/TelaImp.h"

#include <QString>

class QWidget;
class TConexao;
class TPrintFast;


// The page of a finance listing: a 9-pin Epson, 60 lines, with the page
// heading; previewed when that was the answer.
void FPreparaListagemFinance(TPrintFast& pf, const QString& nome, TRespostaImpressao resposta);
