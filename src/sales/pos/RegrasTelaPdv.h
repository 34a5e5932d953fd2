#pragma once

// Decisions of the sales screen that need only the parameters, the session
// and the values of its fields: what the user is told before an option,
// an import or a save goes on. No widgets: the screen shows the answers.

#include "core/MaquinaOpcao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;
class TParametrosPdv;
class TVendaPdv;
struct TCamposVendaPdv;

// A refusal the screen tells (empty: the operation goes on).
struct TRecusaTelaPdv {
    QString Mensagem;
    bool Informacao = false; // told as information, not as a warning
    explicit operator bool() const { return !Mensagem.isEmpty(); }
};

// The day of the movement, today when none is set.
QDate FDiaMovimentoPdv();

// The default operation (PARAFAT.TPOPPAD): missing, not found, or not a
// sale, resale or service operation; empty when it is fine.
QString FAvisoOperacaoPadraoPdv(TConexao* conexao, const QString& operacao);

// With cash openings in use (PARAFAT.USAABERTURACAIXA): the user has
// exactly one open cash on the movement day.
TRecusaTelaPdv FRecusaCaixaUsuarioPdv(TConexao* conexao, TParametrosPdv& par);

// A new sale when the branch's check-out is already closed for the day
// (PARAPDV.FINANCEIROSEMCAIXACHECKOUT).
TRecusaTelaPdv FRecusaCheckoutFechadoPdv(TConexao* conexao, TParametrosPdv& par);

// Altering or cancelling a loaded sale the fiscal program turned into a
// coupon.
TRecusaTelaPdv FRecusaPedidoComCupomPdv(TConexao* conexao, const QString& pedido, bool altera);

// The reservation import, as PARAFAT.USARESERVA allows it.
TRecusaTelaPdv FRecusaImportaReservaPdv(TParametrosPdv& par);

// The quote import: the order number typed first when it is neither
// automatic nor the quote's (PedeNumero), the order date first when the
// number is not the quote's.
struct TRecusaImportaOrcamentoPdv : TRecusaTelaPdv {
    bool PedeNumero = false;
};
TRecusaImportaOrcamentoPdv FRecusaImportaOrcamentoPdv(TParametrosPdv& par, const QString& codPedido, bool dataValida);

// The discount against PARAFAT.PERCMAXDESC at saving: the sale's discount
// percentage kept in the sale (a quote's promotional discount does not count
// towards it); true when it is above the maximum.
bool FDescontoAcimaDoMaximoPdv(TVendaPdv& v, TParametrosPdv& par);

// The password asked before deleting a line or cancelling: none (Nenhuma),
// the manager's signature (Alcada) or the release password (Liberacao).
enum class TSenhaCancelPdv { Nenhuma, Alcada, Liberacao };
TSenhaCancelPdv FSenhaCancelPdv(TVendaPdv& v, TParametrosPdv& par, bool pedidoHabilitado);

// What the log of a cancellation released by a manager says of the sale.
QString FObsLiberacaoCancelPdv(const TCamposVendaPdv& c);

// The sale is printed after its save: F10 only where the branch asks for
// it, the exchange never, nothing with pre-sales (the fiscal-printer
// program prints).
bool FImprimeAposGravarPdv(TParametrosPdv& par, bool soGrava, bool troca);

// The change of a new sale: the amount paid below the total (at the price's
// decimals) is refused (false).
bool FValorPagoCobrePdv(double pago, double total, int casas);

// ---- Imports ----------------------------------------------------------------

struct TReservaPdv;
struct TItemReservaPdv;

// The salesman's commission of his register, as the header shows it ("0.00").
QString FComissaoVendedorPdv(TConexao* conexao, const QString& vendedor);

// A reservation without a registered customer is not imported.
TRecusaTelaPdv FRecusaReservaSemClientePdv(const TReservaPdv& reserva);
// The salesman typed differs from the reservation's (which is taken).
QString FAvisoVendedorReservaPdv(const TReservaPdv& reserva, const QString& vendedor);
// The reserved items keyed into the grid as if typed (a product no longer
// registered is told and left out; a refused item's line is cleared), then
// the sale's total.
void PCarregaItensReservaPdv(TConexao* conexao, TVendaPdv& v, const QVector<TItemReservaPdv>& itens);

// A quote whose sale type prices by the average cost is not imported.
TRecusaTelaPdv FRecusaTipoVendaOrcamentoPdv(TConexao* conexao, const QString& tipoVenda);
// The quote's items refused by the replay, as the parameters that refuse
// the quote for them tell it (empty: the import stands).
QString FRecusaReplayOrcamentoPdv(const QStringList& recusadosForma, const QStringList& recusadosEstoque);

// The cursor on the code of a new last line (one is added when the last
// line holds a product).
void PCursorNaLinhaNovaPdv(TVendaPdv& v);

// ---- Discounts and freight (F9) ---------------------------------------------

// The sale's discount and freight as the dialog edits them.
struct TDescontoFrete {
    QString CodLocal;
    double Frete = 0;
    double QtdFrete = 0;
    double DescontoPerc = 0;
    double DescontoVlr = 0;
};

TDescontoFrete FDescontoFreteVendaPdv(const TVendaPdv& v);
void PAplicaDescontoFretePdv(TVendaPdv& v, const TDescontoFrete& d);
// The sale's total without the discounts typed (the dialog's base).
double FTotalSemDescontoPdv(TVendaPdv& v);
// The freight of the customer's neighbourhood, when it has one, taken into
// the sale (nothing without a customer).
void PFreteBairroClientePdv(TConexao* conexao, TVendaPdv& v, const QString& cliente);

// The name of the option the status bar shows (Alteração, Cancelamento,
// Consulta, Listagem; empty for the others).
QString FNomeOpcaoPdv(TOpcao opcao);

struct TCabecalhoOrcamentoPdv;
// The quote's freight (value, locality, quantity) taken into the sale.
void PFreteDoOrcamentoPdv(TVendaPdv& v, const TCabecalhoOrcamentoPdv& cab);
// The quote's gifts, each with the product that earned it, as the sale's.
void PCarregaBrindesOrcamentoPdv(TConexao* conexao, TVendaPdv& v, const QString& empresa, const QString& orcamento);
