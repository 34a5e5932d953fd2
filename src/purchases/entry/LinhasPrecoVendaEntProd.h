#pragma once

#include "purchases/entry/GravaEntProd.h"

#include <QList>
#include <QString>

class TConexao;

// One product of the invoice on the sale-price grid: its cost and, for each
// of the four price kinds, the current price, the suggested price and the
// margin over the cost.
struct TLinhaPrecoVenda {
    bool Ok = true;
    QString CodProd, Descricao, Unidade;
    double Custo = 0;
    double Preco[4] = {0, 0, 0, 0};
    double Sugestao[4] = {0, 0, 0, 0};
    double Lucro[4] = {0, 0, 0, 0};
};

// Whether the finalisation updates sale prices: the operation is not listed
// in PARATLM.GRAVAVENDA and the invoice has items.
bool FGravarPrecoVenda(TConexao* conexao, const TCabecalhoEntProd& cab);
// The grid rows of the invoice's products (PARAFAT.ATUALIZARPV "2"): the
// suggestions of the four kinds by the sale-price formula and the product's
// margins; a first suggestion above zero is written to PRODUTO.SUGESTAO, in
// the caller's transaction.
QList<TLinhaPrecoVenda> FMontaLinhasPrecoVenda(TConexao* conexao, const TCabecalhoEntProd& cab);
// Writes the marked rows' prices and margins into PRODUTO, and into the
// branch's PRECOFILIAL row when prices are kept per branch; in the caller's
// transaction.
void PAtualizaPrecoFilial(TConexao* conexao, const QString& codEmpresa, const QList<TLinhaPrecoVenda>& linhas);
// Decimals of the entry's values (PARAFAT.DECIMAISVLRENT).
int FCasasValorEntrada(TConexao* conexao);
