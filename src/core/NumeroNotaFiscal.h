#pragma once

#include <QString>

class TConexao;

// NUMERNF, the last printed invoice number of each branch: one row per
// branch, or the branch cannot issue an invoice.

// Writes the branch's row, at number 0 (its first invoice is 00000001), when
// it has none; a branch that has one keeps its number. In the caller's
// transaction when one is open.
void GaranteNumeroNotaFilial(TConexao* conexao, const QString& codEmpresa);
