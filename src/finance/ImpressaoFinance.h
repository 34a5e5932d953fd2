#pragma once

// What the finance listings share before their lines: the "Você Deseja?"
// question and the dot-matrix page they are written on.

#include "printing/TelaImp.h"

#include <QString>

class QWidget;
class TConexao;
class TPrintFast;

// Asks where the report `relatorio` goes (its settings looked up on conexao).
TRespostaImpressao FPerguntaImpressaoFinance(QWidget* tela, TConexao* conexao, const QString& relatorio);

// The page of a finance listing: a 9-pin Epson, 60 lines, with the page
// heading; previewed when that was the answer.
void FPreparaListagemFinance(TPrintFast& pf, const QString& nome, TRespostaImpressao resposta);
