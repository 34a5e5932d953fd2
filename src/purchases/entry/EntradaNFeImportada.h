#pragma once

#include "purchases/entry/GravaEntProd.h"

#include <QList>

class TConexao;

// A supplier's invoice already matched by the NF-e import: the header
// values and, per item, the own product code and the document's values.
struct TNotaImportadaEntProd {
    TCabecalhoEntProd Cabecalho;
    QList<TItemEntProd> Itens;
};

// Entry service of an imported invoice: the same writers as typing it, in
// one transaction (the header with NFEIMP 1 and its layout version, its
// payables by term or instalments, then each item, whose grade is the product's first COMPPROD grade of the
// branch). Nothing remains when any step fails. Raises Exception with the
// reason; "NF-e já importada." when the invoice was already entered.
class TEntradaNFeImportada
{
public:
    explicit TEntradaNFeImportada(TConexao* conexao);
    // caixa: the user's answer for a cash term whose operation asks.
    void Grava(TNotaImportadaEntProd& nota, bool caixa = true);

private:
    TConexao* m_conexao;
};
