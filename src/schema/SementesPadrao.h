#pragma once

// Defaults a new database brings so that its first fiscal day works without
// set-up: the layout of the printed NF and the purchase cost formula. Both
// are the station's own to change (screen "Tabulação de Nf"; Cadastros ->
// Parâmetros -> Locais); each is written only where there is none.

class TConexao;

// The NF layout (TABULANF), when the table is empty: issuer, number, series
// and page, operation and CFOP, dates, customer, one line per item (code,
// description, CFOP, quantity, unit price, total, ICMS rate), ICMS base and
// value, products, IPI, discount and NF totals, and the total in words,
// each with its caption, on plain paper; and the form's settings.
void GravaTabulacaoNfPadrao(TConexao* conexao);

// The purchase cost formula (PARAFAT.FORMULAPC), when empty: the net unit
// price with IPI, the item's share of freight, freight bill and charges less
// the invoice discount, its ICMS-ST (in and outside the invoice), less the
// ICMS credit of items not under substitution.
void GravaFormulaCustoPadrao(TConexao* conexao);

// Both of the above.
void GravaPadroesNotaECusto(TConexao* conexao);
