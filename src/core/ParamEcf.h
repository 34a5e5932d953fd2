#pragma once

#include <QString>

class TConexao;

// PARAMECF, the fiscal front-end's parameters: one row per branch.

// Writes the branch's row when it has none: no fuel group yet, and neither
// order nor quote import nor pre-sale (what a branch without the fiscal
// front-end program needs). In the caller's transaction when one is open.
void GaranteParamEcfFilial(TConexao* conexao, const QString& codEmpresa);

// The fuel product group: the first branch's row that has one (by branch
// code); empty when none has it or the table is missing.
QString FLeGrupoCombustivel(TConexao* conexao);
// Reads it again into the login context (after the parameters changed).
void AtualizaGrupoCombustivel(TConexao* conexao);

// The refusal of a screen that only takes fuels: names the group, or, when
// none is set, says so and where it is set.
QString MsgSoGrupoCombustivel(const QString& grupo);
