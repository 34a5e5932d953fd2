#pragma once

// The printed report of the requests for unavailable products, on the
// listing "RlSolProd" set up in the printers' configuration.
#include <QString>
#include <functional>

class TConexao;
class TMemTable;

// Prints the rows PMontaRelatorioSolicitacoes filled: product, description,
// grade, the grade's description (the standard grade, the one the row
// brings, or the names of its divisions, looked up once per grade) and the
// quantity. `periodo` is the period shown in the header; `visualiza` shows
// the pages instead of printing them. `progresso(feitas, total)` is told
// before the first row and after each one. False when the listing is not
// configured: nothing is printed.
bool FImprimeRelatorioSolicitacoes(TConexao* conexao, TMemTable& linhas, const QString& periodo, bool visualiza,
                                   const std::function<void(int feitas, int total)>& progresso);
