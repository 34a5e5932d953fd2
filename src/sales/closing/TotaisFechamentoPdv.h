#pragma once

// The closing of a sale: the state one closing keeps while the user works on
// the pages of "Finalizar Venda", and the arithmetic of its totals, change
// and checks. Plain classes, without widgets: the form shows what they hold.

#include "sales/closing/FinanciamentoPdv.h"
#include "sales/pos/ChecagensClientePdv.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// One cheque received in the closing.
struct DadosChequePdv {
    QString Dt_Emissao; // "dd/mm/yyyy"; empty ends the table, "99/99/9999" marks a removed entry
    QString Dt_Entrada; // due date; equal to Dt_Emissao for a cheque at sight
    QString CodCliente, CGCCPF, Sacado, CodBanco, CodAgen, NomeBanco, Conta, NumCheque;
    double Valor = 0;
    bool SubstituiGravado = false; // replaces a stored PRETERC cheque of the same number
    bool Vazio() const { return Dt_Emissao.trimmed().isEmpty(); }
    bool Removido() const { return Dt_Emissao == QLatin1String("99/99/9999"); }
    bool AVista() const { return Dt_Entrada == Dt_Emissao; }
};

// One agreement line of the closing.
struct DadosConvenio {
    QString Convenio, Matricula, Conveniado;
    double Valor = 0;
    QString ContaCxa; // the administrator's cash account
    bool Vazio() const { return Convenio.trimmed().isEmpty(); }
};

// One typed instalment.
struct Registro {
    QString Vencimento; // "dd/mm/yyyy"
    double Valor = 0;
    bool Entrada = false;
};

inline constexpr int kMaxChequesPdv = 100;

// A cheque as typed on the cheque page: the dates read, the texts as typed.
struct TChequeDigitadoPdv {
    QDate Emissao, Entrada;
    QString CodCliente, CGCCPF, Sacado, CodBanco, NomeBanco, CodAgen, Conta, NumCheque;
};
// The table's entry of a typed cheque: texts trimmed and cut to their sizes.
DadosChequePdv FChequeDigitadoPdv(const TChequeDigitadoPdv& digitado, double valor);
// The texts a cheque may not leave blank, in the page's order (drawer,
// bank's code and name, agency, account, number): the first blank one, or -1,
// and its warning.
int FCampoChequeVazioPdv(const DadosChequePdv& cheque);
QString FMsgCampoChequeVazioPdv(int campo);

// Everything one closing keeps between its pages and its writers; reset at
// every opening, by F2 and after the writes.
struct TEstadoFechamentoPdv {
    double VlrDinheiro = 0, VlrCartao = 0, VlrCheque = 0, VlrChPredatado = 0, VlrConvenio = 0, VlrReceber = 0,
           VlrDeposito = 0;
    bool ChequeInformado = false, ConvenioInformado = false, DepositoInformado = false, ReceberInformado = false,
         FinanciamentoInformado = false, CreditoUtilizado = false, VendaQuitadaDinheiro = false,
         PagamentoAlterado = false, VendaEncerrada = false, LiberacaoConcedida = false, ChecarLimite = false;
    QVector<DadosChequePdv> ArrayCh = QVector<DadosChequePdv>(kMaxChequesPdv);
    QVector<DadosConvenio> ArrayConv = QVector<DadosConvenio>(100);
    QVector<Registro> ParcelasDigitadas = QVector<Registro>(100);
    double AjustePrazo = 0;
    double CustoTotal = 0;
    int UltimaTecla = 0;
    QString NumOrdCaixa, HistoricoCaixa, ChaveMvInteg;
    // The confirmed financing, and the plan's instalment count and the
    // unrounded instalment of the last computation (kept by the clearing).
    TDadosFinanc DadosFinanc;
    int NumParcPlano = 0;
    double ValorParcela = 0;

    // The set-up's reset (the deposit amount is kept, as at creation).
    void ZeraAbertura();
    // The clearing routine: every payment dropped.
    void Limpa();
    // Empties the instalments typed by hand (the 24 the dialog fills).
    void LimpaParcelasDigitadas();
    // Zeroes the amounts paid (not the deposit) once a closing is committed.
    void ZeraValoresPagos();
    // Number of cheque entries in use (up to the first empty one).
    int QtdeCheques() const;
    // Sum of the cheques not removed.
    double TotalCheques() const;
    // Every cheque not removed is at sight.
    bool FChequesAVista() const;
    // The cheques not removed, summed apart: at sight and post-dated.
    void FSomaCheques(double& aVista, double& predatados) const;
    // The amounts paid by each kind, as the customer's allowed kinds are checked.
    TFormasUsadas FFormasUsadas() const;
    // The cheque of this bank, branch, account and number already given in
    // this closing (not removed): its index, or -1.
    int FChequeInformado(const QString& banco, const QString& agencia, const QString& conta, const QString& numero) const;
    // What this closing takes of the customer's limit with a new cheque: the
    // cheques not due on the movement day and, when somaReceber, the
    // receivables.
    double FUsadoLimiteCheque(double valorCheque, bool somaReceber, const QDate& movimento) const;
    // What the closing already takes of the limit as a booklet of cheques
    // begins: the receivables when somaReceber, the cheques not due on the
    // movement day when somaCheques.
    double FUsadoLimiteSerie(bool somaReceber, bool somaCheques, const QDate& movimento) const;
};

// A limit switch (CHECALIMITECLIENTE, CHECALIMITECLIENTECHEQUE) that checks
// the customer's limit: "S" (a release may pass it) or "P" (it stops).
bool FChecaLimitePdv(const QString& chave);

// The notices of the receivables page: an operation that makes no
// receivables, and at-sight instalments left out of them
// (LIQUIDARDOCAVISTAREC "2"); empty when none.
QString FAvisoOperacaoSemReceberPdv(bool operacaoGeraReceber);
QString FAvisoLiquidacaoAVistaPdv(const QString& liquidarDocAVista, const QString& movimento);

// A refusal of the closing's confirmation: the warning and the field the
// user goes back to (Nenhum: none, the page stays), emptied when LimpaCampo.
struct TRecusaEncerramentoPdv {
    enum class TCampo { Nenhum, Entrada, DataEntrega, HoraEntrega };
    QString Mensagem; // empty: passes
    TCampo Campo = TCampo::Nenhum;
    bool LimpaCampo = false;
};

// Switches of the totals read from the parameter rows.
struct TParametrosTotaisPdv {
    QString GeraCredChq;            // PARAFAT.GeraCredChq
    QString TrocoTrocaGeraCredito;  // PARATLM.TrocoTrocaGeraCredito
    QString GeraLanTroco;           // PARAFAT.GERALANTROCO
    QString ContaCxTroco;           // PARAFAT.CONTACXTROCO
    QStringList ContasDebito;       // debit cash accounts (7 characters)
    int ExibirLucro = 0;            // PARAFAT.EXIBIRLUCROPDV
    QString CodificacaoLucro;       // PARAFAT.CODIFICACAOLUCRO
    bool NaoInsereFrete = false;    // PARAFAT.NAOINSEREFRETE = "S"
};

class TParametrosPdv;
// The switches as the parameter rows hold them now; the debit accounts are
// the caller's (read from the accounts register).
TParametrosTotaisPdv FParametrosTotaisPdv(const TParametrosPdv& par, const QStringList& contasDebito);

// The totals of the closing page and the rules that move them.
class TTotaisFechamentoPdv
{
public:
    TTotaisFechamentoPdv(TEstadoFechamentoPdv& estado, const TParametrosTotaisPdv& par) : E(estado), P(par) {}

    double TotalGeral = 0, TotalVenda = 0, Desconto = 0, Acrescimo = 0, ValorPago = 0, Troco = 0, TotalRestante = 0;
    QString LabelTroco = QStringLiteral("Troco");
    bool TrocaInformada = false;
    double Frete = 0;
    // The customer's credit accepted: the amount it had to cover and what it pays.
    double CreditoDevido = 0, CreditoAplicado = 0;

    // The sale handed over by the sales screen: the sale's total (after its
    // discount), the discount and the exchange taken back, which counts as
    // discount too.
    void Recebe(double totalVenda, double desconto, double valorTroca);

    // Recomputes TotalVenda, Troco, its caption and TotalRestante.
    void PValorTroco();
    void RecalculaRestante();

    // Exit of Entrada: sets VendaQuitadaDinheiro; answers the warning to show
    // (the amount must then be dropped), or empty.
    QString EntradaExit2(double entrada);
    // Enter in Entrada: adds the amount to the paid total and to the cash.
    void EntradaEnter(double entrada);
    // Keypad plus: adds without leaving; the cash is raised after the recomputation.
    void EntradaMais(double entrada);
    // Keypad minus: takes back an amount not above the cash typed.
    void EntradaMenos(double entrada);

    // A cheque accepted: the next entry of the table, at sight or post-dated
    // as the term says, added to the amount paid.
    void IncluiCheque(const DadosChequePdv& cheque, bool aVista);
    // The cheque table changed by a booklet: each total of cheques (at sight,
    // post-dated) and the amount paid grow by the change of their sums over
    // the table since `vistaAntes` and `preAntes`.
    void AtualizaCheques(double vistaAntes, double preAntes);
    // A cheque given twice and overwritten: out of the amount paid and
    // marked removed.
    void RetiraCheque(int indice);
    // What is left to pay, the surcharge included (the cheque page's amount
    // after a credit was used).
    double FRestanteComAcrescimo() const;
    // The receivables typed: what the closing takes of the customer's limit
    // with them (a term other than "000" counts what was typed before too),
    // and the amount taken into the payment in place of the previous one.
    double FUsadoLimiteReceber(double valor, const QString& prazo) const;
    void InformaReceber(double valor);
    // The term's adjustment taken back out of the surcharge (a raise) or the
    // discount (a reduction), and zeroed.
    void RetiraAjustePrazo();
    // The receivables amount typed (with the previous adjustment in it)
    // raised by the term's percentage in place of the previous adjustment;
    // answers the amount the field then shows.
    double AplicaAumentoPrazo(double valorDigitado, double aumento);
    // The receivables page cancelled: its amount out of the payment, the
    // adjustment taken back and the typed instalments dropped.
    void CancelaReceber();
    // A proposal accepted: below the sale value its difference is a
    // discount, above it a surcharge; the proposal becomes the sale value.
    void AplicaProposta(double pedido, double proposta, double diferenca);
    // The customer's credit used for what the sale owed, and taken back.
    void AplicaCredito(double devido, double aplicado);
    void DesfazCredito();
    // The agreement line a matriculation of an agreement goes to: the line
    // already given for it (repetida) or the first empty one; the table's
    // size when it is full.
    int FLinhaConvenio(const QString& convenio, const QString& matricula, bool& repetida) const;
    // The agreement line typed added at that line (summed to the line when
    // it was given before) and to the payment.
    void InformaConvenio(int linha, const DadosConvenio& digitado);
    // A cash-only sale type is paid in cash, receivables and cheques at sight.
    bool FPagoAVista() const;
    // The amount paid with the discount covers the sale.
    bool FPagamentoCobreVenda() const;
    // The payment and the delivery checked as the closing is confirmed, in
    // this order: a cash-only sale type (`soAVista`) paid otherwise, a
    // payment short of the sale, the delivery date when one was typed
    // (`entrega`: the date read, null when not a date) against the
    // movement's, and the delivery hour as typed.
    TRecusaEncerramentoPdv FRecusaEncerramento(bool soAVista, bool entregaDigitada, const QDate& entrega,
                                               const QDate& movimento, const QString& hora) const;
    // The credit part of the payment (post-dated cheques and receivables),
    // weighed against the largest credit sale allowed.
    double FValorAPrazo() const;

    // The surcharge against the payment: false when the paid amount does not
    // cover TotalGeral + Acrescimo - Desconto.
    bool AcrescimoExit2();
    // "Com Acréscimo: ..." or empty.
    QString PMostraTotalComAcrescimo() const;
    // The surcharge being typed: the term's adjustment is dropped; answers
    // the "Com Acréscimo" text.
    QString AcrescimoDigitado(double valor);
    // Why the profitability cannot be worked out yet, or empty when it can.
    QString FMotivoSemRentabilidade() const;

    // What becomes of an overpayment that the cash received cannot cover.
    // consumidor: the sale's customer is "00000000". perguntaTroca answers
    // the exchange question when TrocoTrocaGeraCredito is "X".
    void PVerificaTroco(bool consumidor, bool& geraLancTroco, bool& geraCredito,
                        const std::function<bool()>& perguntaTroca = {}) const;
    bool FGeraLancTroco() const;

    // Profit text of a sale value against CustoTotal.
    QString FTextoLucro(bool valorProposta, bool semCodificacao, double valor) const;

    // Amount checks against what remains: empty when valid, else the
    // message; valor is set to what the field must then show.
    QString FConfereValorReceber(double& valor) const;
    QString FConfereValorConvenio(double& valor) const;
    QString FConfereValorFinanciar(double& valor) const;

    TEstadoFechamentoPdv& E;
    const TParametrosTotaisPdv& P;
};

// A proposed value against the sale's: the difference and its percentage of
// the sale, rounded, and the caption of the percentage (a discount or a
// surcharge).
struct TPropostaPdv {
    double Diferenca = 0, Percentual = 0;
    QString Rotulo;
};
TPropostaPdv FPropostaPdv(double pedido, double proposta);

// The warning of a cheque above the customer's credit limit; the caller
// adds what follows (refused or a release asked).
QString FMsgLimiteChequePdv(const QString& codCliente, const QString& nome, double limite, double disponivel);

// The warning of receivables above the customer's credit limit; the caller
// adds what follows.
QString FMsgLimiteReceberPdv(const QString& codCliente, const QString& nome, double limite, double disponivel);

// A date of the cheque page refused: the warning (empty: accepted) and
// whether the field is emptied (else its text is selected).
struct TRecusaDataChequePdv {
    QString Mensagem;
    bool Limpa = true;
};
// The issue date (blank, not a date, after a due date typed, before the
// movement's) and the due date (not a date, before the issue).
TRecusaDataChequePdv FRecusaEmissaoChequePdv(bool vazia, const QDate& emissao, const QDate& entrada,
                                             const QDate& movimento);
TRecusaDataChequePdv FRecusaEntradaChequePdv(const QDate& entrada, const QDate& emissao);
// The cheque's term in days ("030 DIAS.", none before the issue) and its
// payment ("A VISTA" or "A PRAZO").
QString FTextoPrazoChequePdv(qint64 dias);
QString FTextoPagamentoChequePdv(qint64 dias);

// The delivery date of the closing: empty when accepted, else the warning.
QString FRecusaDataEntregaPdv(const QDate& data, const QDate& movimento);
// The delivery hour as typed ("HH:mm" with the mask's "_"): blank, or a
// valid hour.
bool FHoraEntregaVaziaPdv(const QString& texto);
bool FHoraEntregaValidaPdv(const QString& texto);

// Wraps every line at the column (breaking at a blank, hyphen or tab) and
// joins the pieces with line breaks; trailing blanks are cut.
QString FQuebraLinhas(const QString& texto, int coluna = 60);

// "1.234,56"
QString FormataValorPdv(double valor);
