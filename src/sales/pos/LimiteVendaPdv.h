#pragma once

// The largest credit sale a branch accepts without a release: the sales
// screen answers it for the closing (cheques at a later date plus
// receivables), so both take the same rule and the same release.

#include <QString>

class TParametrosPdv;

// The question asked when `valor` passes PARAFAT.VlrMaximoPDV; empty when
// there is no maximum (0 or below) or the value does not pass it.
QString FPerguntaLimiteValorPdv(const TParametrosPdv& par, double valor);

// True when the value is within the maximum. Otherwise the question above;
// No refuses, Yes asks for the release password of kind "10" and answers
// whether it was given.
bool FChecaLimiteValorPdv(const TParametrosPdv& par, double valor);
