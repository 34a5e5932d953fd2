#pragma once

#include "reports/management/station/ConsultasTermoLMC.h"

class TCanvasRelatorio;

// The page of a fuel-book (LMC) term: the sheet, the title, the book's
// order, the branch's data and the signatures of partner and accountant.
void PDesenhaTermoLMC(TCanvasRelatorio& c, const TDadosTermoLMC& d);
