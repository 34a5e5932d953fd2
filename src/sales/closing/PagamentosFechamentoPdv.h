#pragma once

// The closing's payment as others read it: the profitability of the sale
// (its payment values and tables) and the release requests made while the
// closing is open. Plain code without widgets, from the closing's state.

#include "sales/closing/TotaisFechamentoPdv.h"
#include "sales/pos/InterfacesPdv.h"

// The closing's payment tables for the profitability: the post-dated
// cheques still in the table, the agreement lines, the financing confirmed,
// the typed instalments and what is left to receive.
TPagamentoRentabilidade FPagamentoRentabilidadePdv(const TEstadoFechamentoPdv& estado);
// The closing's payment values, with its tables.
TPagamentosRentabilidadePdv FPagamentosRentabilidadePdv(const TTotaisFechamentoPdv& totais);
