#pragma once

#include <QString>

class TConexao;
struct TCabecalhoEntProd;
struct TChaveNotaEntrada;
struct TLivrosFiscaisEntProd;

// What "Finaliza NF" does once the totals agree, as the parameters and the
// invoice's operation say. The screen runs the steps in this order: the
// payables (when they wait for the finalisation), the cost-centre split of
// the payables, the payment authorisations, and then either the fiscal-books
// tab, which closes the invoice when confirmed, or the closing at once.
// Until then the invoice stays open.
struct TPassosFinalizacaoEntProd {
    // PARAFAT.GERACONTASPAGARFINAL "S": the payables are written now, in a
    // transaction of their own.
    bool Pagar = false;
    // The operation writes payables (GERAPAGAR "S") and
    // PARANF.USARATEIOCXACENTROCUSTO is "S": the split window is shown.
    bool Rateio = false;
    // PARATLM.IMPRIMEAUTORIZENTPROD "S": the payment authorisation is offered;
    // that of the freight bill too for an FOB invoice of a purchase order.
    bool Autorizacao = false;
    bool AutorizacaoFrete = false;
    // CDOPERC.GERALIVROS "0" or "1": the fiscal-books tab closes the invoice.
    bool Livros = false;
    // PARAFAT.ATUALIZARPV "2" under a stock-moving operation: the sale prices
    // are confirmed on the price panel once the invoice is closed.
    bool PainelPrecos = false;
};

TPassosFinalizacaoEntProd FPassosFinalizacaoEntProd(TConexao* conexao, const TCabecalhoEntProd& cab);

// Whether rebuilding the financial records of an invoice (at the header save,
// or at the finalisation when the payables wait for it) first asks "Deseja
// alterar o financeiro?": a user of level "3" of the entry form is asked at
// every alteration, whether the invoice has payables or not; other users,
// and inclusions, never are.
bool FPerguntaAlterarFinanceiroEntProd(const QString& nivelForm, bool alteracao);
QString MensagemAlterarFinanceiroEntProd();

// Closes the invoice at once, inside the caller's transaction: the sale
// prices of a stock-moving operation, the accounting and FINALIZADO "S".
void PFechaNotaEntProd(TConexao* conexao, const TCabecalhoEntProd& cab);

// The steps that write, each in a transaction of its own: the payables left
// for the finalisation (with the cash movement when `caixa`) and the closing
// (PFechaNotaEntProd). Each answers whether it was done, else the reason in `erro`.
bool FGeraPagarFinalizacaoEntProd(TConexao* conexao, const TCabecalhoEntProd& cab, bool caixa, QString& erro);
bool FFechaNotaEntProdTransacao(TConexao* conexao, const TCabecalhoEntProd& cab, QString& erro);
// The closing from the fiscal-books tab: the book written (PGravaLivroFiscal)
// and the invoice closed in one transaction.
bool FFechaNotaComLivroEntProd(TConexao* conexao, const TCabecalhoEntProd& cab, const TChaveNotaEntrada& chave,
                               const TLivrosFiscaisEntProd& livro, QString& erro);
