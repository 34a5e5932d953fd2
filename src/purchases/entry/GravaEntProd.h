#pragma once

#include "purchases/dialogs/IcmsStForaNf.h"
#include "purchases/dialogs/EstadoEntProd.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class TConexao;
class TStoredProcBdeDbExpress;
class TCondicaoPagamento;

// Header of a purchase invoice (NFENTRC) as the entry screen, the supplier
// NF-e import and the order import hand it to the writer.
struct TCabecalhoEntProd {
    QString CodEmpresa;
    QString CodFornec;
    QString NumeroNf;
    QDate DtEmissao;
    QDate DtEntrada;
    QString CodOper;
    QString Nop;
    QString Nop2;
    QString CodTranspt;
    QString CifFob = QStringLiteral("C");
    QString Serie = QStringLiteral("1");
    QString Modelo = QStringLiteral("01");
    QString EspecieNf = QStringLiteral("NF");
    double TotalNf = 0;
    double DescPerc = 0;
    double DescVlrNf = 0;
    double TotalIpi = 0;
    double Encargos = 0;
    double EncNaoTribut = 0;
    double IpiEncargos = 0;
    double FreteNf = 0;
    double AliqIcmFreteNf = 0;
    double BaseIcmFreteNf = 0;
    double FreteConhec = 0;
    double TotalNfConhec = 0;
    double BaseIcm = 0;
    double TotalIcm = 0;
    double IcmSubstit = 0;
    double DescBoleta = 0; // "Desconto Fora NF": not paid to the supplier
    double EncForaNf = 0;
    double AliqIcmsEncargos = 0;
    double TotalIss = 0;
    // ICMS-ST to pass on and to complement.
    double IcmsStRepassar = 0;
    double IcmsStComplementar = 0;
    // The discount lowers the ICMS base, the ICMS-ST base and the base of the
    // ST paid outside the invoice ("S"/"N").
    QString DescontoAbateIcms = QStringLiteral("S");
    QString DescBaseIcmsSt = QStringLiteral("N");
    QString DescBaseIcmsStForaNf = QStringLiteral("N");
    int NfeImp = 0;
    QString VersaoImp;
    // Written only for an imported NF-e (NfeImp): entry time, payment term
    // and up to twelve instalments (due date, value, supplier document).
    QString HoraEntr;
    // Payment term (CODPRAZO, written for every entry) and the document type
    // of the payables ("NF").
    QString CodPrazo;
    QString TipoDocto = QStringLiteral("NF");
    QString ContaCxa;
    QString HistPagar;
    // Project the invoice and its payables belong to (0: none).
    int CodProj = 0;
    // Cost centre of the invoice and its payables, and the fiscal-book remark
    // (NFENTRC.OBSLIVROFISCAL); the entry screen keeps the stored ones.
    QString CentroCusto;
    QString ObsFisc;
    struct Parcela {
        QDate Vencimento;
        double Valor = 0;
        QString DoctoFornec;
    };
    QList<Parcela> Parcelas;
    // Freight bill of the invoice (typed on the header or imported).
    QString NumeroConhec;
    QString EspecieConhec;
    QString SitFreteConhec;
    QDate VencFrete;
    double BaseIcmConhec = 0;
    double AliqIcmConhec = 0;
    double IcmConhec = 0;
    QString NopFreteConhec;
    QString SerieFreteConhec;
    QString PlacaVeiculo;
    QDate DtConhecFrete;
    // Up to four instalments of an FOB freight bill without a single due date.
    QList<Parcela> ParcelasFrete;
    // Origin sale invoice of a sale return (NFENTRC.NUMNFSAIDA).
    QString NumNfSaida;
    // Internal order number: empty before the first save; kept afterwards.
    QString NumOrd;
    // Purchase order the invoice delivers (NFENTRC.NUMEROOC; empty: none).
    QString NumeroOc;
};

// One item of the invoice in the entry unit, as typed or imported.
struct TItemEntProd {
    QString CodProd;
    QString CodGrade = QStringLiteral("0000");
    double Quantidade = 0;
    double PrecoNf = 0;
    double DescVlr = 0;
    double DescPerc = 0;
    double AliqIpi = 0;
    double AliqIcm = 0;
    double BaseIcm = 0;
    QString TipoFisc;
    QString CodTribut;
    QString Substrib = QStringLiteral("N");
    double LucroSubstrib = 0;
    double ValorSubstrib = 0;
    double BaseSt = 0;
    double AliqInternaSt = 0;
    QString Cfop;
    // Typed cost of the item (0: the cost formula gives it).
    double PrecoCustoDigitado = 0;
    double AcrescimoCusto = 0;
    bool ConsValorItem = true;
    // Serial numbers of a serial-controlled product, written to CONTSER with
    // the item (empty: none).
    QList<TSerieEntrada> Series;
    // The item typed in a unit other than the product's: its unit, factor
    // and operation letter ("M"/"D"), used instead of the product's when the
    // factor is above zero.
    QString UnidadeEnt;
    double FatorConversao = 0;
    QString FatConvOperacao;
    // CSOSN of an item bought from a Simples Nacional issuer (4 characters,
    // "0500"); empty: none, and the column is left as it is.
    QString CodCsosn;
    // ICMS-ST paid outside the invoice typed for the item and not stored yet
    // (the cost formula's MF_ICMSTFORANF while the item has no stored row).
    double ValorStForaNf = 0;
    // The user's answer to the principal-supplier question of
    // PARAFAT.GRAVAPRINCIPALFORNECENTPROD "P" (FPerguntaPrincipalFornec).
    bool TrocaPrincipalFornec = false;
};

// Unit conversion of one product between its entry and stock units.
struct TConversaoEntProd {
    QString UnidadeEnt;
    double Fator = 1;
    QString Operacao = QStringLiteral("M");
    double QtdUnidSaida = 0;
    double PrecoUnidSaida = 0;
    double DescVlrUnidSaida = 0;
};

// Value of one item in the entry unit ("C" with the header discount):
// (P - Du) x Q, less the header discount percentage in mode "C".
double FValorItem(const TItemEntProd& item, double descPercCabecalho, const QString& modo);
// IPI of one item, the only one the field, the totals and the check use:
// rate over (P - Du) x k x Q when the discount counts for IPI
// (PARANF.ConsideraDescontoIPI "S"), over P x k x Q otherwise, where k is
// 1 less the header discount percentage; 2 decimals.
double FIpiItem(const TItemEntProd& item, double descPercCabecalho, bool consideraDescontoIpi);

// The item's own ICMS as the ST computation sees it: (P - discount) x Q,
// with the IPI inside for fiscal types other than "2" and "3", times the
// ICMS rate and the ICMS base percentage.
double FTotICM(const QString& tipoFisc, double q, double p, double desconto, double aliqIpi, double aliqIcm,
               double baseIcm);
// Refusals of the item ST fields; empty when the value is accepted.
QString FValidaLucroST(double lucro);
QString FValidaAliqST(double aliquota);

// Writer of the purchase entry: header, items with stock ledger and cost.
// Takes values, holds no widgets; runs inside the caller's transaction and
// raises Exception on any failure so that the caller rolls back whole.
// The parameters it reads (PARAFAT, PARANF, PARACAD and the operation's
// columns) are read once per writer: make one writer per invoice run.
class TGravaEntProd
{
public:
    explicit TGravaEntProd(TConexao* conexao);
    ~TGravaEntProd();
    TGravaEntProd(const TGravaEntProd&) = delete;
    TGravaEntProd& operator=(const TGravaEntProd&) = delete;

    // Whether the header (branch, supplier, number) exists.
    bool FMontaSqlNfEntrC(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf) const;
    // Whether the invoice already holds the product (and grade, when given).
    bool FMontaSqlNfEntrI(const QString& codEmpresa, const QString& numeroNf, const QString& codFornec,
                          const QString& codProd, const QString& codGrade) const;
    // Whether the product is a kit (KITPADRAO).
    bool FProdutoKit(const QString& codProd) const;
    // One column of PARANF; empty when PARANF has no row.
    QString FParametroParaNF(const QString& coluna) const;

    // ---- Payables of the entry (DOCUPAG/MOVIPAG by the header's NUMORD)
    // Whether a payable of the entry is settled in whole or in part.
    bool FPagarLiquidado(const QString& codEmpresa, const QString& numOrd) const;
    // Deletes the entry's payables; raises with the settled-document message
    // when one of them is settled.
    void PExcluiContasPagar(const QString& codEmpresa, const QString& numOrd);
    // Writes the payables of the header: by its term, or (without a term) by
    // its instalments; total = TotalNf less the discount outside the NF.
    void PDadosPagar(const TCabecalhoEntProd& cab);
    // One set of payables of the header: its document type, its total, and
    // the typed instalments of a blank term scaled by escala.
    void PMontaParcelasPagar(const TCabecalhoEntProd& cab, const QString& tipoDocto, double total, double escala);
    // Stock paid by the purchase order: PARACMP.PAGARESTOQUEPELAOC "S" and an order on the header.
    bool FPagarEstoquePelaOC(const TCabecalhoEntProd& cab) const;
    // The order's value above the invoice's total becomes a second set of
    // payables, of PARACMP.TIPODOCUMENTO2 (GravaEntProdOrdemCompra.cpp).
    void PGeraPagarRestanteOC(const TCabecalhoEntProd& cab);
    // The item as the stock takes it: with the stock paid by the order, the
    // order's quantity of the product instead of the typed one.
    TItemEntProd FItemEstoqueOC(const TCabecalhoEntProd& cab, const TItemEntProd& item) const;
    // The payables step of a header save: unless PARAFAT.GeraContasPagarFinal
    // leaves them to the finalisation, the old ones are deleted and, for an
    // operation with GERAPAGAR "S", written again.
    // caixa: the user's answer for a cash-term entry whose operation asks
    // (IntCxa "3"); the cash movement is written only when true.
    // naFinalizacao: the run of the finalisation, which always generates.
    void PGeraFinanceiro(const TCabecalhoEntProd& cab, bool caixa = true, bool naFinalizacao = false);
    // PARAFAT.GeraContasPagarFinal "S": payables wait for the finalisation.
    bool FPagarNaFinalizacao() const;
    // The payables total less the typed value, Q x (P - D), of the items whose
    // CFOP does not generate receivables (CFOP.GERARECEBERCFOP other than "S").
    double FTotalPagarBaseCfop(const TCabecalhoEntProd& cab, double total) const;
    // ---- Cash of a cash-term entry (MOVIMEN, DC "D", by NUMORD)
    // IntCxa of the operation ("2" writes, "3" asks) when the term is a cash
    // term (every PRAZOn 0); empty otherwise.
    QString FModoCaixaEntrada(const TCabecalhoEntProd& cab) const;
    // Deletes the entry's cash movements; raises when one lies outside the
    // branch's open cash period (PERICXA).
    void PEstornaCaixaEntrada(const QString& codEmpresa, const QString& numOrd);
    // Writes the entry's cash movement: the instalments due on the issue date
    // (or TotalNf when the operation writes no payables) from ContaCxa.
    void PGeraCaixaEntrada(const TCabecalhoEntProd& cab);
    static QString MensagemPagarLiquidado();
    // The FOB freight payable of the carrier's supplier (TRANSPT.CODEMFORNECE),
    // numbered <bill>-A..., under the invoice's NUMORD. A freight bill shared
    // by several invoices is owned by the invoice that holds that payable;
    // another invoice of the bill writes none while an owner exists.
    void PGeraPagarFob(const TCabecalhoEntProd& cab);
    // Issue date (entry date under PARANF.GERARPAGARDTENTRADA "S") and entry
    // date (only under PARAPAG.PEDDTENTRADA "S") of the payables.
    void PDatasPagar(const TCabecalhoEntProd& cab, TCondicaoPagamento& c) const;
    // NUMORD of the invoice that owns the freight payable of the bill, empty
    // when none does.
    QString FDonoPagarFrete(const QString& codEmpresa, const QString& codTranspt, const QString& numeroConhec) const;

    // Deletes the invoice of the key whole, inside the caller's transaction:
    // its payables (raising when one is settled) and cash movements (raising
    // outside the open cash period), the stored NF-e XML, each
    // item with its stock-ledger row, then the header. A ledger row that is
    // missing is only reported (MsgAviso) and the deletion goes on.
    // retornaCusto: the previous entry cost goes back to each product
    // (FEstornaItem); the products without one are returned ("code; ...").
    QString PExcluiNota(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                        bool retornaCusto = false);

    // ---- Reversal of stored items
    // PARACAD.RETCUSTOANTNF: 1 returns the previous cost always, 2 asks, any
    // other value never.
    int FModoRetornoCusto() const;
    // Undoes one NFENTRI row inside the caller's transaction: for a
    // stock-moving operation its ledger row (operation "E"; a missing one is
    // only warned) and, with retornaCusto, the previous entry cost and the
    // margins; then the log and the row itself. retornaCusto turns false for
    // the rest of the run when the product has no COMPPROD row. A product
    // without an earlier entry is added to semCusto as "code[ | grade]; ".
    // mantemLedger (an alteration): the ledger row stays where it is, to be
    // rewritten by the new item, and the cost is not returned.
    void FEstornaItem(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                      const QDate& entrada, bool estoque, const QString& codProd, const QString& codGrade,
                      double qtdUnidSaida, bool& retornaCusto, QString& semCusto, bool mantemLedger = false);
    // Deletes every grade row of the product from the invoice and leaves the
    // header not finalised; returns the products without previous cost.
    QString PExcluiItem(const TCabecalhoEntProd& cab, const QString& codProd, bool retornaCusto,
                        bool mantemLedger = false);
    // Alteration of a stored item, one entry per grade: its rows are undone
    // without returning the previous cost and written again. Unless serials
    // are controlled, each ledger row keeps its place in the kardex and is
    // rewritten (operation "A"); grades no longer held leave the ledger.
    void PAlteraItem(const TCabecalhoEntProd& cab, const QList<TItemEntProd>& linhas);

    // Writes the header: inclusion takes NUMORD and sets FINALIZADO "N";
    // an alteration keeps NUMORD, sets FINALIZADO "N" and rewrites the
    // ledger cost of the items (PAtualizaCustoMvGeral). Fills cab.NumOrd.
    void PGravaCabecalho(TCabecalhoEntProd& cab, bool inclusao);
    // Writes one item: NFENTRI, the ledger row (type "01", agent "F"), the
    // cost columns of COMPPROD, the statistics and the principal supplier.
    // operacao: the ledger operation and log action ("A" rewrites the row
    // an alteration kept). sequencia: the item's typing order
    // (SEQUENCIADIGITACAO); 0 leaves it to the table, which gives the
    // invoice's highest plus one.
    void FGravaItem(const TCabecalhoEntProd& cab, const TItemEntProd& item,
                    const QString& operacao = QStringLiteral("I"), int sequencia = 0);
    // Writes several items (FGravaItem each, in the caller's transaction),
    // numbered in the list's order after the invoice's items already there;
    // the ledger of each product is walked once after all of them, from its
    // earliest changed day, instead of at each back-dated row.
    void PGravaItens(const TCabecalhoEntProd& cab, const QList<TItemEntProd>& itens);
    // The item's serial numbers as this invoice's entries (CONTSER type
    // "01", document the invoice number, agent the supplier), in the
    // caller's transaction.
    void PGravaSeriesItem(const TCabecalhoEntProd& cab, const TItemEntProd& item);
    // ---- ICMS-ST computed per item (PARAFAT.TIPOCONTROLESUBST "1"), over
    // the stored header of cab's key.
    bool FControleSTCalculado() const;
    // ---- ICMS-ST paid outside the invoice, per item (NFENTRIICMSST).
    // The item's figures the dialog works the ST value from, over the
    // stored header of cab's key.
    TFigurasStForaNf FFigurasStForaNf(const TCabecalhoEntProd& cab, const TItemEntProd& item) const;
    // The stored values of the product (zeros when it has none).
    TValoresStForaNf FLeICMSSTForaNF(const TCabecalhoEntProd& cab, const QString& codProd) const;
    // Replaces the product's stored values; four zeros only delete them.
    // Runs inside the caller's transaction.
    void PGravaICMSSTForaNF(const TCabecalhoEntProd& cab, const QString& codProd, const TValoresStForaNf& valores);
    // The item's share of the invoice's net value (0 without one).
    double FPercRateioItem(const TCabecalhoEntProd& cab, double q, double unitario) const;
    // ST of one item: the base (freight and charges shares, goods, IPI for
    // fiscal type "3") with the margin, internal rate and taxed percentage,
    // less the item's own ICMS and that of its freight and charges shares.
    double FSubsTrib(const TCabecalhoEntProd& cab, const QString& tipoFisc, const QString& codProd, double q, double p,
                     double du, double aliqIpi, double dp, double aliqIcm, double baseSt, double baseIcm, double lucro,
                     double aliqInterna, double d) const;
    // ST of the item as typed (its discounts and the header's spread over it).
    double PCalculaValorST(const TCabecalhoEntProd& cab, const TItemEntProd& item) const;
    // Deletes the ST paid outside the invoice (NFENTRIICMSST) of one product,
    // or of the whole invoice when codProd is empty, in the caller's transaction.
    void PExcluiICMSSTForaNF(const QString& codEmpresa, const QString& numeroNf, const QString& codProd,
                             const QString& codFornec);
    // ---- ICMS-ST typed as a header total (PARAFAT.TIPOCONTROLESUBST "2")
    // Spreads the header ST over the items under ST in proportion to their
    // value (PRECONF - DESCVLR) x QUANTIDADE.
    void PRecalculaSTItens(const TCabecalhoEntProd& cab);
    // After an item is saved or deleted: in mode "2", with a stored header ST
    // above zero, re-spreads it and rewrites the items' ledger cost.
    void PRateiaSTItens(const TCabecalhoEntProd& cab);
    // Rewrites each item's ledger cost with operation "A", on the stock-unit
    // values the item was entered with (not converted again).
    void PAtualizaCustoMvGeral(const TCabecalhoEntProd& cab);

    // Suggested sale price of kind 1..4 through PARAFAT.FORMULAPV for the
    // product's first item of the invoice; 0 without a formula.
    double FPrecoSugestao(const TCabecalhoEntProd& cab, const QString& codProd, int tipoPreco) const;
    // Writes the suggested prices of every product of the invoice (mode
    // "1" of PARAFAT.ATUALIZARPV; other modes write nothing here).
    void PAtualizaPrecoVenda(const TCabecalhoEntProd& cab);
    // Finalises the invoice at once: sale prices when the operation moves
    // stock, then FINALIZADO "S".
    void PFinalizaNota(const TCabecalhoEntProd& cab);

    // Conversion of an item to the stock unit, once: by the item's own factor
    // when it has one, else by the factor of its alternative unit (PRODUNID,
    // else UNIDADES), else by the database conversion of the product's own
    // unit (PCONV_BAIXA_QUANT_PRECO_DESC). The purchase loss comes off on
    // every path. Raises when the unit has no factor at all.
    TConversaoEntProd PConverteUnidadeEstoque(const TItemEntProd& item) const;
    // Whether the principal supplier of the product is to be asked about
    // (PARAFAT.GRAVAPRINCIPALFORNECENTPROD "P" and another principal
    // supplier); the question's text goes to pergunta.
    bool FPerguntaPrincipalFornec(const TCabecalhoEntProd& cab, const QString& codProd, QString& pergunta) const;
    // Whether an item of the product moves stock: not a "P" code, and not a
    // service (TIPOPROD "S") unless serial-controlled. Missing products: false.
    bool FMovimentaEstoque(const QString& codProd) const;
    // The grade the ledger takes: "0000" for a special-grade product (GRADE 2).
    QString FGradeLedger(const QString& codProd, const QString& codGrade) const;
    // MF_ICMSTFORANF of the cost formula: the item's stored NFENTRIICMSST
    // value, else the value typed with the item (0 without either).
    double FIcmsStForaNf(const TCabecalhoEntProd& cab, const TItemEntProd& item) const;
    // Unit cost of the item in the stock unit through PARAFAT.FORMULAPC.
    double FCalculaCustoItem(const TCabecalhoEntProd& cab, const TItemEntProd& item,
                             const TConversaoEntProd& conv) const;

private:
    QString ParametroFat(const QString& coluna) const;
    // The "E" of one stored row's ledger row (a missing one is only warned).
    void FEstornaItemLedger(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                            const QDate& entrada, const QString& codProd, const QString& grade, double qtdUnidSaida);
    // Ledger rows an alteration kept (grade, stock quantity) until written again.
    QHash<QString, double> m_gradesLedgerMantidas;
    QString ParametroOper(const QString& coluna, const QString& codOper) const;
    bool OperacaoGravaCusto(const QString& codOper) const;
    void GravaLedger(const TCabecalhoEntProd& cab, const TItemEntProd& item, const TConversaoEntProd& conv,
                     double custo, const QString& operacao);
    // medioDoLedger: called right after the product's ledger write, whose
    // triggers already set COMPPROD.PRECOMEDIO.
    void PAtualizaCustoCompProd(const QString& codEmpresa, const QString& codProd, const QString& codGrade,
                                double custo, bool gravaCusto, bool medioDoLedger = false);
    void PEstatisticaProd(const TCabecalhoEntProd& cab, const TItemEntProd& item);
    // The audit (ParaCad.UsarLog) and integration (UsarInteg) rows of the
    // stock-ledger row an item has just written, under its key.
    void PLogLedgerEntrada(const TCabecalhoEntProd& cab, const QString& codProd, const QString& codGrade,
                           const QString& operacao);
    // One parameter value read once for the writer's life (key: table and
    // column); texto: as FPrimeiroTexto gives it, otherwise the raw value.
    QVariant ParametroLido(const QString& chave, const QString& sql, const QVariantList& params = {},
                           bool texto = true) const;
    // The product's units and formula columns, read once per product for
    // the writer's life (the writer never changes them).
    struct TProdutoGravado {
        bool existe = false;
        QString unidadeEnt, unidadeSaida, multDivide, tipoProd, controleSerie, descricao, principalFornec;
        double fator = 0, aliqIcm = 0, baseIcm = 0, dvv = 0, percPerda = 0;
        int grade = 0;
    };
    const TProdutoGravado& ProdutoLido(const QString& codProd) const;
    // The stock quantity less the product's purchase loss (PERCPERDA).
    double FQuantidadeSemPerda(const QString& codProd, double quantidade) const;
    TConexao* m_conexao;
    // While PGravaItens runs: the invoice's NFENTRIICMSST values by product,
    // read once for all its items (its loop writes none).
    const QHash<QString, QVariant>* m_stForaNfDaNota = nullptr;
    std::unique_ptr<TStoredProcBdeDbExpress> m_procLedger;
    mutable std::unique_ptr<TStoredProcBdeDbExpress> m_procConversao;
    mutable QHash<QString, QVariant> m_parametros;
    mutable QHash<QString, TProdutoGravado> m_produtos;
};
