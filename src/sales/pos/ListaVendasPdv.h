#pragma once

class TConexao;
class TFPDVNFisc;

// Sales lists on the sales screen ("&Lista de Vendas").

// Picks a list in the import form and keys its items into the sale's grid,
// one after the other, through the grid's own Enter handling, so that every
// item goes through the product, grade, quantity, price and stock rules of
// a line typed by hand; the items keyed before are replaced. A cancelled
// form leaves the grid as it was.
void PImportaListaEscolar(TFPDVNFisc& tela);
