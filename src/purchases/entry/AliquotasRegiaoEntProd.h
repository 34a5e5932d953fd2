#pragma once

#include "purchases/dialogs/IcmsStForaNf.h"

#include <QString>

class TConexao;

// Internal ICMS rate of the branch's state (ESTADOS.ALIQICM); 0 when the
// branch or its state is not found.
double FAliqEstadoFilial(TConexao* conexao, const QString& codEmpresa);
// Index 0..3 of the first PARAFAT.REGIAOnn list ("SP/RJ/...") holding the
// state, from the given first region on; -1 when none does.
int FRegiaoDoEstado(TConexao* conexao, const QString& estado, int primeira = 0);
// Default internal rate of an item under ST: the branch state's rate when
// above 0, else the product's rate of the branch's region (0 without one).
double FAliqInternaST(TConexao* conexao, const QString& codEmpresa, const QString& codProd);
// The regional proposal for the ST paid outside the invoice: rate, margin
// and base of the product's region of the branch (region 00 in "MG", else the
// first of regions 01 to 03 holding the state); a rate still 0 takes the
// branch state's. The value stays 0 (the dialog works it out). Zeros when
// the branch is not found.
TValoresStForaNf PCarregaAliquotasRegiao(TConexao* conexao, const QString& codEmpresa, const QString& codProd);
