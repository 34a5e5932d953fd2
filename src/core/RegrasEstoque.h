#pragma once

#include <QString>

class TConexao;

// The stock settings of the sale and the stock figures the screens and
// writers compare quantities with: each setting read in one place, each
// figure computed by one function named after what it gives.

// PARAFAT.VALIDARESTOQUEPDV, the stock check of a sale's items. The same
// letter means different things to different routines: each asks by the
// name of its own meaning.
class TValidarEstoquePdv
{
public:
    explicit TValidarEstoquePdv(const QString& valor = QString());
    // The setting as stored in PARAFAT.
    static TValidarEstoquePdv Le(TConexao* conexao);
    // The first character.
    QString Letra() const { return m_letra; }

    // Keying a line and the save's review on the sales screen: "S" checks
    // and refuses, "A" checks and only warns, "F" checks only when the sale
    // is invoiced at once (and then refuses); any other value checks nothing.
    bool ChecaAoDigitar() const; // "S" or "A"
    bool SoAvisa() const;        // "A"
    bool ChecaSoAoFaturar() const; // "F"
    // Restoring a quote's reservation when its sale is cancelled: only "S"
    // holds the stock against the quote's quantities.
    bool ChecaAoRestaurarReserva() const;
    // The conferral of a quote's items: "N" tests nothing, "S" refuses a
    // short stock, any other value (empty included) only warns.
    bool ConfereEstoqueDoOrcamento() const;
    bool RecusaNaConferenciaDoOrcamento() const;

private:
    QString m_letra;
};

// PARAFAT.CHECAGRVESTPDV = "S": the saved sale's stock movements are checked
// against its lines before the commit.
bool FChecaGravacaoEstoquePdv(TConexao* conexao);

// PARATLM.ESTOQUEEMTRANSITO = "S": the stock rows keep their available
// quantity themselves (COMPPROD.ESTOQUEDISPONIVEL).
bool FEstoqueEmTransito(TConexao* conexao);

// One branch's stock row of a product and grade (COMPPROD), nulls as 0.
struct TLinhaEstoque {
    double Estoque = 0;
    double QuantBloqueada = 0;
    double EstoqueDisponivel = 0;
};
TLinhaEstoque FLeLinhaEstoque(TConexao* conexao, const QString& empresa, const QString& produto, const QString& grade);

// What the stock row holds free of every reservation: stock less the
// quantity reserved (QUANTBLOQUEADA); with the stock in transit kept, the
// row's own available quantity. The writers' check of an exit (manual
// movement) and the restored reservation of a cancelled sale's quote use it.
double FEstoqueLivreDeReservas(const TLinhaEstoque& linha, bool emTransito);
double FEstoqueLivreDeReservas(TConexao* conexao, const QString& empresa, const QString& produto, const QString& grade);

// What a sale being keyed may still take of a product: the row's stock, plus
// what this same sale already lowered when it was saved before (it comes
// back when the sale is saved again), less what other sales and quotes hold
// reserved; with the stock in transit kept, the row's own available quantity.
// The sales screen's line check and stock label use it.
double FEstoqueDisponivelParaVenda(const TLinhaEstoque& linha, bool emTransito, double jaBaixadaPelaVenda,
                                   double reservadaPorOutros);
