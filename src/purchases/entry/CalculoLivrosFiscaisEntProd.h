#pragma once

#include "purchases/dialogs/DadosComplementaresNF.h"

#include <QString>

class TConexao;

// The entry book of one purchase invoice: the ICMS block and the IPI block,
// each read as a subtraction down to a final value that must be zero.
struct TLivrosFiscaisEntProd {
    double ValorContabil = 0, BaseIcm = 0, IsentoIcm = 0, OutrasIcm = 0;
    double ValorContabilIPI = 0, BaseIPI = 0, IPI = 0, IsentoIPI = 0, OutrasIPI = 0;
    // False when the operation keeps no IPI book (GERALIVROIPI "2").
    bool ComIPI = true;
    double ValorFinal() const { return ValorContabil - BaseIcm - IsentoIcm - OutrasIcm; }
    double ValorFinalIPI() const { return ValorContabilIPI - BaseIPI - IPI - IsentoIPI - OutrasIPI; }
};

// Proposes the book of the stored invoice from its header, its items and
// its operation (GERALIVROS, GERALIVROIPI, IPIINCIDEFRETE); the untaxed
// amount goes to exempt ("0") or other ("1").
TLivrosFiscaisEntProd FCalculaLivrosFiscais(TConexao* conexao, const TChaveNotaEntrada& chave);
// Writes the book into the header and marks it finalised, in the caller's
// transaction; raises when the header is not found.
void PGravaLivroFiscal(TConexao* conexao, const TChaveNotaEntrada& chave, const TLivrosFiscaisEntProd& livro);
// Refusal of a book that does not close to zero (two decimals), checked
// only when the invoice's discount reduces the ICMS base (DESCONTOABATEICMS
// other than "N"); empty when accepted. ipi tells which block refused.
QString FValidaLivroFiscal(const TLivrosFiscaisEntProd& livro, const QString& descontoAbateIcms, bool& ipi);
