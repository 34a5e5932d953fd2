#pragma once

#include "purchases/entry/GravaEntProd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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

// The sale-price grid's columns: Ok, code, description, unit, cost, then for
// each of the four kinds its current price (shown), suggestion and margin
// (typed).
struct TColunasPrecoVenda {
    enum { Ok = 0, Codigo, Descricao, Unidade, Custo, PrimeiroPreco, Total = PrimeiroPreco + 12 };
    static int Preco(int k) { return PrimeiroPreco + 3 * k; }
    static int Sugestao(int k) { return PrimeiroPreco + 1 + 3 * k; }
    static int Lucro(int k) { return PrimeiroPreco + 2 + 3 * k; }
};
// The texts of a row's cells, by column; values with `casas` decimals.
QStringList FCelulasPrecoVenda(const TLinhaPrecoVenda& linha, int casas);
// A row read back from its cells' texts (Brazilian separators).
TLinhaPrecoVenda FLinhaDasCelulasPrecoVenda(const QStringList& celulas);
// A suggestion or a margin typed in its column of a row: the
// value the cell keeps (a suggestion below the cost goes up to it, with the
// warning), and, with a cost, the margin or suggestion that follows it in
// the column beside.
struct TAjustePrecoVenda {
    double Valor = 0;
    QString Aviso;
    int ColunaOutro = -1;
    double Outro = 0;
};
// None for the columns that are not typed.
std::optional<TAjustePrecoVenda> FAjustaPrecoVenda(const TLinhaPrecoVenda& linha, int coluna);
// Refusal of a marked row whose suggestion falls below its cost; empty when accepted.
QString FConfereSugestoesPrecoVenda(const QList<TLinhaPrecoVenda>& linhas);
