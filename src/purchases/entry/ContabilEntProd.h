#pragma once

#include "purchases/entry/GravaEntProd.h"

#include <QString>

class TConexao;

// The accounting entries of a purchase invoice, by the integration rows of
// its operation (INTCONTABILC/INTCONTABILI): each row's amount formula, its
// credit and debit accounts and its history text with the markers filled by
// the history formulas, posted at once (LANCCTB, a pair per row) or left
// for later posting (CONTABILIZACAOFUTURA); an FOB invoice that owns its
// freight bill also gets the freight pair. Runs in the caller's
// transaction. Every row is worked out before the first write, so an
// invoice gets all of its entries or none.
class TContabilEntProd
{
public:
    explicit TContabilEntProd(TConexao* conexao);

    // Deletes the invoice's earlier entries and, when the operation
    // generates accounting (CDOPERC.GERACTB "S"), writes them again.
    void PIntegraContabil(const TCabecalhoEntProd& cab);
    // Deletes the entries of the invoice (by its NUMORD and number, in every
    // accounting company).
    void PExcluiContabilidade(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                              const QString& numOrd);
    // The freight pair of an invoice that has just taken over its freight
    // bill (the owner was deleted): written when the invoice is finalised
    // under an operation that generates accounting; otherwise its own
    // finalisation writes it. Its other entries stay as they are.
    void PGravaContabilFrete(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf);
    // Writes the entries; false (after its message, nothing written) when the
    // period is closed, an amount cannot be computed or an account is missing.
    bool FGerarContabil(const TCabecalhoEntProd& cab);

    // The key of the deferred entries of an invoice.
    static QString FChave(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf);

private:
    TConexao* m_conexao;
};
