/*
 * Runs the confirmation of the closing. FEncerra calls the checks in a fixed order and stops at
 * the first one that refuses, after that check has told the user. It then locks the window, makes
 * sure no transaction is open, confirms receivables without a customer, writes through
 * TGravaFechamentoPdv and finishes. The function that cancels an earlier invoicing lives in a
 * function-local static: DefineCancelaFaturamentoPdv swaps it in, and the write reaches it through
 * a lambda handed over with the re-invoicing switch. Totals and state are references shared with
 * the window, so what an early step changes, for example the typed surcharge, is what later steps
 * and the write read.
 */
#include "sales/closing/EncerramentoPdv.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "sales/closing/ConsultasFechamentoPdv.h"
#include "sales/closing/PagamentosFechamentoPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include <cmath>

namespace {
// Built on first use and empty until something is installed, so testing it for emptiness tells
// whether a cancel function exists.
TCancelaFaturamentoPdv& CancelaFaturamento()
{
    static TCancelaFaturamentoPdv c;
    return c;
}
} // namespace

TCancelaFaturamentoPdv DefineCancelaFaturamentoPdv(TCancelaFaturamentoPdv cancela)
{
    // The previous function is handed back so the caller can put it back later.
    TCancelaFaturamentoPdv anterior = CancelaFaturamento();
    CancelaFaturamento() = std::move(cancela);
    return anterior;
}

bool FCancelaFaturamentoPdv(const QString& empresa, const QString& tipo, const QString& pedido,
                            TEtapasAutoridadePdv& pendente)
{
    // An empty std::function means nothing was installed: the user is warned and false is
    // returned, so the order is not invoiced again.
    if (!CancelaFaturamento()) {
        MsgAviso(QStringLiteral("O cancelamento do faturamento anterior não está disponível.\rO pedido não foi faturado "
                                "novamente."));
        return false;
    }
    return CancelaFaturamento()(empresa, tipo, pedido, pendente);
}

TEncerramentoPdv::TEncerramentoPdv(ITelaEncerramentoPdv& tela, ITelaVendaPdv& venda, TParametrosPdv& par,
                                   TEstadoFechamentoPdv& estado, TTotaisFechamentoPdv& totais,
                                   const TDadosFechamentoPdv& dados, const TFormasLiberadas& formas,
                                   TOpcoesEncerramentoPdv opcoes)
    : m_tela(tela), m_venda(venda), m_par(par), m_estado(estado), m_totais(totais), m_dados(dados), m_formas(formas),
      m_opcoes(opcoes)
{
}

QDate TEncerramentoPdv::FDataMovimento() const
{
    // The login's movement date when it is valid, otherwise today's date.
    return LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
}

bool TEncerramentoPdv::FEncerra()
{
    // The switches as they stand now (the configuration may have changed
    // them since the window opened).
    m_par.Abre();
    // The checks short-circuit in this order, so a later check never runs once an earlier one has
    // refused.
    if (!FConfereRentabilidade() || !FConfereAcrescimo() || !FConfereObservacao())
        return false;
    // The change is recalculated here, after FConfereAcrescimo stored the typed surcharge, so the
    // payment and delivery check reads current totals.
    m_tela.PValorTroco();
    if (!FConferePagamentoEntrega() || !FConfereLimiteAPrazo() || !FConfereFormasLiberadas())
        return false;
    // The page data is read once. PPreparaGravacao and PConfirmaReceberSemCliente then set flags
    // in this copy, and that copy is what FGrava writes.
    TDadosGravacaoFechamento d = m_tela.FDadosGravacao();
    if (!FConfereParcelaMinima(d))
        return false;
    PPreparaGravacao(d);
    // Runs after PPreparaGravacao has locked the window; on refusal it unlocks the window again
    // itself.
    if (!FConfereTransacaoLivre())
        return false;
    PConfirmaReceberSemCliente(d);
    const std::optional<QString> pedido = FGrava(d);
    if (!pedido)
        return false;
    PConclui(*pedido);
    return true;
}

bool TEncerramentoPdv::FConfereRentabilidade()
{
    // Skipped when profitability is off or nothing has been paid yet.
    if (!m_opcoes.RentabilidadeAtiva || m_totais.ValorPago <= 0)
        return true;
    const TRentabilidadeFechamentoPdv par = TConsultasFechamentoPdv(m_venda.ConexaoVenda()).FParametrosRentabilidade();
    // Without a parameters row there is no target margin, so the sale passes.
    if (!par.Encontrado)
        return true;
    TPagamentosRentabilidadePdv p = FPagamentosRentabilidadePdv(m_totais);
    p.CustoOperacional = par.CustoOperacional;
    p.CustosVenda = par.CustosVenda;
    p.CustosFinanceiros = par.CustosFinanceiros;
    const double desejado = par.PercRentDesejado;
    const double margem = m_venda.FMargemRentabilidade(p);
    // A margin that cannot be computed (NaN) passes. Example: a wanted margin of 15 against an
    // actual one of 12 leads to the question; a wanted 12 against an actual 15 passes.
    if (std::isnan(margem) || desejado <= margem)
        return true;
    if (!MsgPergunta(QStringLiteral("O percentual op. é inferior ao estipulado pelo sistema.\rDeseja digitar a senha de "
                                    "liberação?")))
        return false;
    // The outcome of the password is kept in the shared state as well as returned.
    m_estado.LiberacaoConcedida = m_tela.FPedeSenhaLiberacao(QStringLiteral("11"));
    return m_estado.LiberacaoConcedida;
}

// The surcharge against the payment.
bool TEncerramentoPdv::FConfereAcrescimo()
{
    // The typed surcharge goes into the totals before they are checked against the payment.
    m_totais.Acrescimo = m_tela.FAcrescimoDigitado();
    if (m_totais.AcrescimoExit2())
        return true;
    m_tela.Mostra();
    MsgAviso(QStringLiteral("Total da venda e acréscimo maior que valor pago!"));
    // Focus goes back to the surcharge without emptying it, so the user can correct the value.
    m_tela.PVoltaAoCampo(TCampoEncerramentoPdv::Acrescimo, false);
    return false;
}

bool TEncerramentoPdv::FConfereObservacao()
{
    return m_tela.FValidaObservacao();
}

// A refusal other than the sale type's shows the closing page with the field
// to mend.
bool TEncerramentoPdv::FConferePagamentoEntrega()
{
    const TEntregaDigitadaPdv entrega = m_tela.FEntregaDigitada();
    const TRecusaEncerramentoPdv recusa =
        m_totais.FRecusaEncerramento(FVendaSoAVista(m_venda.ConexaoVenda(), m_dados.CodTVenda), entrega.Digitada,
                                     entrega.Digitada ? entrega.Data : QDate(), FDataMovimento(), entrega.Hora);
    using C = TRecusaEncerramentoPdv::TCampo;
    // The closing page comes forward when there is no refusal, or when the refusal names a field.
    // A refusal with no field leaves the current page as it is.
    if (recusa.Mensagem.isEmpty() || recusa.Campo != C::Nenhum)
        m_tela.PMostraPaginaEncerramento();
    if (recusa.Mensagem.isEmpty())
        return true;
    MsgAviso(recusa.Mensagem);
    if (recusa.Campo != C::Nenhum)
        m_tela.PVoltaAoCampo(recusa.Campo == C::Entrada       ? TCampoEncerramentoPdv::Entrada
                             : recusa.Campo == C::DataEntrega ? TCampoEncerramentoPdv::DataEntrega
                                                              : TCampoEncerramentoPdv::HoraEntrega,
                             recusa.LimpaCampo);
    return false;
}

// The largest credit sale allowed without a release: the sales screen's rule.
bool TEncerramentoPdv::FConfereLimiteAPrazo()
{
    const double aPrazo = m_totais.FValorAPrazo();
    // Only a positive credit amount is checked; the sale is refused when FChecaLimiteValor answers
    // false.
    return !(aPrazo > 0 && !m_venda.FChecaLimiteValor(aPrazo));
}

bool TEncerramentoPdv::FConfereFormasLiberadas()
{
    const QStringList recusadas = FFormasNaoLiberadas(m_formas, m_estado.FFormasUsadas());
    if (recusadas.isEmpty())
        return true;
    MsgAviso(FMsgFormasNaoLiberadas(recusadas));
    // The warning lists the refused kinds. A refused password stops the closing, and a granted one
    // records the release for the write.
    if (!m_tela.FPedeSenhaLiberacao(QStringLiteral("11")))
        return false;
    m_estado.LiberacaoConcedida = true;
    return true;
}

// The smallest instalment allowed.
bool TEncerramentoPdv::FConfereParcelaMinima(const TDadosGravacaoFechamento& d)
{
    // An empty string means every instalment meets the minimum.
    const QString recusa =
        TGravaFechamentoPdv(&m_venda, m_par, m_estado, m_totais).FValidaValorMinimoParcela(d, m_dados.CodOper);
    if (recusa.isEmpty())
        return true;
    MsgAviso(recusa);
    return false;
}

void TEncerramentoPdv::PPreparaGravacao(TDadosGravacaoFechamento& d)
{
    m_tela.PMarcaEncerramentoIniciado();
    // The question is handed over as a callback, so the totals ask it only in the case they
    // handle; the answers land in d.GeraLancTroco and d.GeraCredito.
    m_totais.PVerificaTroco(m_tela.FSemCliente(), d.GeraLancTroco, d.GeraCredito, [] {
        return MsgPergunta(QStringLiteral("O valor da troca é maior do que o valor da venda.\rDeseja "
                                          "gerar crédito para o cliente?"));
    });
    // The window is locked before the write; FConfereTransacaoLivre and FGrava unlock it again on
    // failure.
    m_tela.PHabilitaEncerramento(false);
    m_tela.PLimpaSenhaMostrada();
}

bool TEncerramentoPdv::FConfereTransacaoLivre()
{
    if (!m_venda.ConexaoVenda()->InTransaction())
        return true;
    // The closing writes only inside a transaction of its own: nothing is
    // written, the window stays open for another try.
    MsgAviso(QStringLiteral("Atenção: Há uma transação em aberto, o que indica uma possível falha no controle de "
                            "transação do sistema.\rO faturamento não foi feito e nada foi gravado: tente encerrar "
                            "novamente e avise o suporte deste problema."));
    m_tela.PHabilitaEncerramento(true);
    return false;
}

void TEncerramentoPdv::PConfirmaReceberSemCliente(TDadosGravacaoFechamento& d)
{
    // Asked only when receivables were informed or an amount to receive is positive, the customer
    // code reads as zero (an empty code also reads as 0) and FCPFVendIgualCli is false. When it is
    // not asked, d.ReceberSemCliente keeps the value it already had.
    if ((m_estado.ReceberInformado || m_estado.VlrReceber > 0) && d.CodCliente.toLongLong() == 0 &&
        !m_venda.FCPFVendIgualCli())
        d.ReceberSemCliente = MsgPergunta(QStringLiteral("Você está gerando 'Contas a Receber' para o cliente '") +
                                          d.CodCliente + QStringLiteral("'.\rConfirmar esta ação?"));
}

std::optional<QString> TEncerramentoPdv::FGrava(const TDadosGravacaoFechamento& d)
{
    TGravaFechamentoPdv gravador(&m_venda, m_par, m_estado, m_totais);
    QString falha;
    // Copied into a local that lives through the whole call, so the lambda can capture it by
    // reference.
    const QString pedidoAnterior = m_dados.CodPedido;
    const std::optional<QString> pedido = gravador.FGravaEncerramento(
        d, m_opcoes.Refaturamento,
        [&pedidoAnterior](TEtapasAutoridadePdv& pendente) {
            // The order number is cut to its last 8 characters after padding with zeros: "123"
            // becomes "00000123", and "123456789" becomes "23456789".
            return FCancelaFaturamentoPdv(LoginContext().CodEmpresa, QStringLiteral("55"),
                                          pedidoAnterior.rightJustified(8, QLatin1Char('0')).right(8), pendente);
        },
        falha);
    if (!pedido) {
        // A failure without a message shows nothing. Either way the window is unlocked, and the
        // order label is cleared only when there was a message.
        if (!falha.isEmpty())
            MsgAviso(falha);
        m_tela.PHabilitaEncerramento(true);
        if (!falha.isEmpty())
            m_tela.PLimpaPedidoMostrado();
        return std::nullopt;
    }
    // Kept for PConclui, which shows it only when a deposit was informed.
    m_historicoDeposito = gravador.HistoricoDeposito;
    return pedido;
}

void TEncerramentoPdv::PConclui(const QString& pedido)
{
    m_tela.PMostraVendaEncerrada(pedido, m_estado.DepositoInformado ? std::optional<QString>(m_historicoDeposito)
                                                                    : std::nullopt);
    // Set after the order is shown. The window's reject and its restoring of the customer read
    // this flag to leave the sale's customer alone.
    m_estado.VendaEncerrada = true;
    m_estado.VendaQuitadaDinheiro = false;
    // Printing comes before the sales screen is cleared and the window closed.
    m_tela.PImprimeFechamento(pedido);
    PAvisoNotaFiscal(pedido);
    m_venda.PCamposLimpa();
    m_venda.PFinalBotoesDesab();
    m_venda.DefineNovaVendaAoAtivar();
    m_tela.PFechaEncerrada();
}

// Installations that must issue an invoice for sales of goods from some
// kinds of supplier (a setting of the station) are reminded of it.
void TEncerramentoPdv::PAvisoNotaFiscal(const QString& pedido)
{
    // The count of notices decides how many reminders are shown; a count of zero shows none.
    const int avisos = TConsultasFechamentoPdv(m_venda.ConexaoVenda())
                           .FAvisosNotaFiscal(LoginContext().NomeEmpresa, LoginContext().CodEmpresa, pedido);
    for (int i = 0; i < avisos; ++i)
        MsgInformacao(QStringLiteral("Favor emitir nota fiscal para este PDV."));
}
