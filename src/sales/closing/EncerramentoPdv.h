#pragma once

// The confirmation of "Finalizar Venda": the checks of the closing in their
// order, the preparation and the write, and what is done once the sale is
// closed. The closing window hands its fields over and does, through
// ITelaEncerramentoPdv, what only a window does (pages, focus, the password
// dialog, the prints); messages and questions go through the message
// service.

#include "sales/closing/GravaFechamentoPdv.h"
#include "sales/closing/TotaisFechamentoPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/InterfacesPdv.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TParametrosPdv;

// Cancels the earlier invoicing of an order before it is invoiced again
// (company, type, order number), inside the closing's transaction; answers
// whether it was cancelled, and leaves in pendente what the authorities are
// still to be asked at the end of that transaction. The invoicing subsystem
// installs it; without it a re-invoicing writes nothing.
using TCancelaFaturamentoPdv = std::function<bool(const QString& empresa, const QString& tipo, const QString& pedido,
                                                  TEtapasAutoridadePdv& pendente)>;
TCancelaFaturamentoPdv DefineCancelaFaturamentoPdv(TCancelaFaturamentoPdv cancela);
bool FCancelaFaturamentoPdv(const QString& empresa, const QString& tipo, const QString& pedido,
                            TEtapasAutoridadePdv& pendente);

// The fields of the closing page the confirmation sends the user back to.
enum class TCampoEncerramentoPdv { Acrescimo, Entrada, DataEntrega, HoraEntrega };

// The delivery typed on the closing page.
struct TEntregaDigitadaPdv {
    bool Digitada = false; // a date was typed
    QDate Data;
    QString Hora;
};

// What the confirmation asks of the closing window.
class ITelaEncerramentoPdv
{
public:
    virtual ~ITelaEncerramentoPdv() = default;
    virtual double FAcrescimoDigitado() const = 0;
    virtual TEntregaDigitadaPdv FEntregaDigitada() const = 0;
    // Whether neither the receivables' customer nor the sale's own is set.
    virtual bool FSemCliente() const = 0;
    virtual TDadosGravacaoFechamento FDadosGravacao() const = 0;
    // The totals shown again.
    virtual void Mostra() = 0;
    virtual void PValorTroco() = 0;
    // The observation wrapped: false (after the message) for more than 3 lines.
    virtual bool FValidaObservacao() = 0;
    virtual void PMostraPaginaEncerramento() = 0;
    // The focus on the field, emptied first when limpa.
    virtual void PVoltaAoCampo(TCampoEncerramentoPdv campo, bool limpa) = 0;
    // The release password of the kind ("11"): true when granted.
    virtual bool FPedeSenhaLiberacao(const QString& tipo) = 0;
    virtual void PMarcaEncerramentoIniciado() = 0;
    // Buttons and pages off (or on again) while the sale is written.
    virtual void PHabilitaEncerramento(bool habilita) = 0;
    virtual void PLimpaSenhaMostrada() = 0;
    virtual void PLimpaPedidoMostrado() = 0;
    // The sale closed: its order and the deposit's history shown, the
    // customer the closing started with forgotten.
    virtual void PMostraVendaEncerrada(const QString& pedido, const std::optional<QString>& historicoDeposito) = 0;
    virtual void PImprimeFechamento(const QString& pedido) = 0;
    // The closing's pages emptied and the window closed as accepted.
    virtual void PFechaEncerrada() = 0;
};

// The switches of the closing window the confirmation reads.
struct TOpcoesEncerramentoPdv {
    bool RentabilidadeAtiva = false;
    bool Refaturamento = false;
};

class TEncerramentoPdv
{
public:
    TEncerramentoPdv(ITelaEncerramentoPdv& tela, ITelaVendaPdv& venda, TParametrosPdv& par,
                     TEstadoFechamentoPdv& estado, TTotaisFechamentoPdv& totais, const TDadosFechamentoPdv& dados,
                     const TFormasLiberadas& formas, TOpcoesEncerramentoPdv opcoes);

    // The whole confirmation: the checks in order, the preparation, the write
    // and the end; true when the sale was closed.
    bool FEncerra();

    // The checks, in the order FEncerra runs them; each answers false after
    // telling the user (and, where there is one, leaving the focus on the
    // field to mend).
    // The margin of the payments against the one wanted (PARAMRENTABILIDADE),
    // else the release password.
    bool FConfereRentabilidade();
    bool FConfereAcrescimo();
    bool FConfereObservacao();
    // The sale type's cash-only rule, the payment and the delivery.
    bool FConferePagamentoEntrega();
    bool FConfereLimiteAPrazo();
    // The payment kinds the customer may use, else the release password.
    bool FConfereFormasLiberadas();
    bool FConfereParcelaMinima(const TDadosGravacaoFechamento& d);

    // The preparation: change or credit of an exchange, the window locked.
    void PPreparaGravacao(TDadosGravacaoFechamento& d);
    // A transaction left open by someone else: nothing is written.
    bool FConfereTransacaoLivre();
    // Receivables without a customer are confirmed by the user.
    void PConfirmaReceberSemCliente(TDadosGravacaoFechamento& d);
    // The write; the order, or none (the window unlocked again).
    std::optional<QString> FGrava(const TDadosGravacaoFechamento& d);
    // After the write: the sale closed, printed, the sales screen cleared.
    void PConclui(const QString& pedido);

    // The reminder to issue an invoice (one per notice the station asks).
    void PAvisoNotaFiscal(const QString& pedido);

private:
    QDate FDataMovimento() const;

    ITelaEncerramentoPdv& m_tela;
    ITelaVendaPdv& m_venda;
    TParametrosPdv& m_par;
    TEstadoFechamentoPdv& m_estado;
    TTotaisFechamentoPdv& m_totais;
    const TDadosFechamentoPdv& m_dados;
    const TFormasLiberadas& m_formas;
    TOpcoesEncerramentoPdv m_opcoes;
    QString m_historicoDeposito; // as the write left it
};
