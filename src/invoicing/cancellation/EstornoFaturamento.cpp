// The undo of an invoicing: one transaction over the NFs, the order, the
// receivables, payables, cash, cheques, credits, financing, the stock ledger
// and the delivery control.
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/CamposLinha.h"

#include "core/consultas/ConsultasEstoque.h"
#include "core/Catalogo.h"
#include "core/Escritores.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/DocumentoReceber.h"
#include "core/entidades/Filial.h"
#include "core/entidades/NotaSaida.h"
#include "finance/CondicaoPagamento.h"
#include "finance/CondicaoPagamentoDAO.h"
#include "purchases/dialogs/RateioCentroCusto.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/printing/delivery/ControleEntrega.h"

#include <QDateTime>

namespace {

using namespace campos_linha;

// Dates go into history texts and MvGeral log keys as dd/MM/yyyy, e.g. 2 March becomes "02/03/"
// followed by the year.
QString DataBrEstornoFaturamento(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
bool ComGrade(const QVariantMap& produto)
{
    // GRADE 1 or 3 means the item's own grade is used; any other value falls back to "0000". A
    // product row that was not found gives 0 here, so it also falls back.
    const int g = produto.value(QStringLiteral("GRADE")).toInt();
    return g == 1 || g == 3;
}

} // namespace

// The order (or the invoice), its items, operation and customer, and which
// electronic documents apply to it.
void TCancelaFatur::PLeDadosCancelamento()
{
    // The order is read through the NF connection, which is where PEDIDOC and PEDIDOI are also
    // updated later.
    const QList<QVariantMap> ped =
        Linhas(m_conexaoNF,
               QStringLiteral("SELECT pedidoc.* FROM pedidoc WHERE pedidoc.codempresa = ? AND pedidoc.codpedido = ? AND "
                              "pedidoc.tipopedido = ?"),
               {m_codEmpresa, m_codPedido, m_tipoPedido});
    // With no order row, m_pedido stays an empty map. The later steps then read empty values from
    // it and their guards on CODPEDIDO and NUMORDCTB skip.
    m_pedido = ped.isEmpty() ? QVariantMap() : ped.first();
    m_itens.clear();
    QString codOper;
    if (!m_pedido.isEmpty()) {
        m_codCliente = S(m_pedido, "CODCLIENTE");
        codOper = S(m_pedido, "CODOPER");
        // The items are keyed by customer as well, so the customer taken from the order header has
        // to be set before this read.
        m_itens = Linhas(m_conexaoNF,
                         QStringLiteral("SELECT * FROM PEDIDOI WHERE CODEMPRESA = ? AND CODCLIENTE = ? AND CODPEDIDO = ? AND "
                                        "TIPOPEDIDO = ?"),
                         {m_codEmpresa, m_codCliente, m_codPedido, m_tipoPedido});
    } else {
        // Without an order, customer and operation come from the invoice header. That header is
        // read on the main connection with the login's company.
        const QList<QVariantMap> nf =
            Linhas(m_conexao, QStringLiteral("SELECT CODCLIENTE, CODOPER FROM NFSAIDC WHERE CODEMPRESA = ? AND NUMNF = ? AND "
                                             "SERIE = ?"),
                   {LoginContext().CodEmpresa, m_numNF, m_serie});
        if (!nf.isEmpty()) {
            m_codCliente = S(nf.first(), "CODCLIENTE");
            codOper = S(nf.first(), "CODOPER");
        }
    }
    // The operation and the customer are read even when codOper or the customer is empty. No
    // matching row leaves an empty map.
    const QList<QVariantMap> op = Linhas(m_conexao, QStringLiteral("select * from cdoperc Where Codoper = ?"), {codOper});
    m_operacao = op.isEmpty() ? QVariantMap() : op.first();
    const QList<QVariantMap> cli =
        Linhas(m_conexao, QStringLiteral("select * from cliente Where CodCliente = ?"), {m_codCliente});
    m_cliente = cli.isEmpty() ? QVariantMap() : cli.first();

    // Both flags start from the configured environments and are narrowed below according to the
    // operation and the series.
    UsaNFe = FTipoAmbienteNFe(m_conexao);
    UsaNFSe = FTipoAmbienteNFSe(m_conexao);
    m_pedidoServico.clear();
    m_serieNotaServico.clear();
    if (UsaNFSe) {
        // The first order linked to this invoice, then whether that order also has a link under
        // the service series. Only then are m_pedidoServico and m_serieNotaServico filled.
        const QString pedidoNF = Valor(m_conexao,
                                       QStringLiteral("SELECT FIRST 1 CODPEDIDO FROM NFEPEDI WHERE CODEMPRESA = ? AND NUMNF = ? "
                                                      "AND SERIE = ?"),
                                       {m_codEmpresa, m_numNF, m_serie})
                                     .toString()
                                     .trimmed();
        const QList<QVariantMap> s =
            Linhas(m_conexao, QStringLiteral("SELECT FIRST 1 CODPEDIDO, SERIE FROM NFEPEDI WHERE CODEMPRESA = ? AND CODPEDIDO = ? "
                                             "AND SERIE = ?"),
                   {m_codEmpresa, pedidoNF, FSerieServico()});
        if (!s.isEmpty()) {
            m_pedidoServico = S(s.first(), "CODPEDIDO");
            m_serieNotaServico = S(s.first(), "SERIE");
        }
    }
    const QString tpOperacao = S(m_operacao, "TPOPERACAO");
    // Worked cases: with both documents enabled and TPOPERACAO "1", NF-e turns off and NFS-e stays
    // on. With TPOPERACAO "2" and no service link, NF-e stays on and NFS-e turns off. With only
    // NFS-e enabled and no service link, NFS-e is kept only for operations "1" or "4".
    const bool servico = tpOperacao == QLatin1String("1") || tpOperacao == QLatin1String("4");
    if (UsaNFe && UsaNFSe) {
        UsaNFe = tpOperacao != QLatin1String("1");
        if (m_pedidoServico.isEmpty())
            UsaNFSe = servico;
    } else if (m_pedidoServico.isEmpty()) {
        UsaNFSe = UsaNFSe && servico;
    }
    // The series is looked up from the order when none was given. Series "D" turns both electronic
    // documents off.
    if (UsaNFe || UsaNFSe) {
        if (m_serie.isEmpty())
            m_serie = FSerieNotaPedido(LoginContext().CodEmpresa, m_tipoPedido, m_codPedido);
        UsaNFe = UsaNFe && m_serie != QLatin1String("D");
        UsaNFSe = UsaNFSe && m_serie != QLatin1String("D");
    }
    // m_nfServicoFormCont is true only when PARANFE.NFSERVFORMCONT for this branch is "S".
    // PCancelaNotas and PExcluiNfePedi read it for series "A".
    m_nfServicoFormCont =
        FConsultaCampo(QStringLiteral("PARANFE"), QStringLiteral("NFSERVFORMCONT"), QStringLiteral("CODEMPRESA = ?"),
                       {m_codEmpresa})
            .trimmed() == QLatin1String("S");
}

bool TCancelaFatur::FCancelaFaturamento(const TOpcoesCancelaFaturamento& o)
{
    // A. Preparation, outside the transaction.
    TipoMensagemErro = 0;
    // The inputs are trimmed because they are compared with trimmed database text throughout.
    m_codEmpresa = o.CodEmpresa.trimmed();
    m_tipoPedido = o.TipoPedido.trimmed();
    m_codPedido = o.CodPedido.trimmed();
    m_numNF = o.NumNF.trimmed();
    m_serie = o.Serie.trimmed();
    m_notaDeVariosPedidos = o.NotaDeVariosPedidos;
    const QList<QVariantMap> f =
        Linhas(m_conexao, Entidades::Filial::SqlLinhaPorCodEmpresa(), {m_codEmpresa});
    m_filial = f.isEmpty() ? QVariantMap() : f.first();
    // Inside the caller's transaction (the sale closing) the NF database
    // would have a transaction the caller cannot commit with its own.
    if (m_conexaoPropria && o.NaTransacaoDoChamador) {
        MsgAviso(QStringLiteral("O banco de dados das notas fiscais (caminho.ini, seção DATABASENF) é diferente do banco "
                                "principal.\rO refaturamento no fechamento da venda só pode ser feito com as notas no "
                                "banco principal."));
        return false;
    }
    // A refusal here returns before anything is read or locked.
    if (!FVerificaCancelamento())
        return false;

    // Must run before the checks below, which use UsaNFe, UsaNFSe and m_operacao.
    PLeDadosCancelamento();

    // TipoMensagemErro is reset at the start and set to 1 by a step just before it throws, which
    // turns the default error text into the "ATENÇÃO!" warning. 2 shows it as information.
    auto erro = [&](const QString& mensagem) {
        switch (TipoMensagemErro) {
        case 1:
            MsgAviso(QStringLiteral("ATENÇÃO!\r") + mensagem + QStringLiteral("\rA operação será cancelada."));
            break;
        case 2:
            MsgInformacao(mensagem + QStringLiteral("\rA operação será cancelada."));
            break;
        default:
            MsgAviso(QStringLiteral("Ocorreu um erro durante o cancelamento de faturamento:\r") + mensagem +
                     QStringLiteral("\rA operação será cancelada."));
        }
    };

    // The cancellation ends only the transaction it starts; from the sale
    // closing it writes inside the closing's own.
    if ((m_conexao->InTransaction() && !o.NaTransacaoDoChamador) || (m_conexaoPropria && m_conexaoNF->InTransaction())) {
        // Stops before anything is written when the main connection already has a transaction not
        // owned by the caller, or when the separate NF connection has one open.
        erro(QStringLiteral("Há uma transação em aberto nesta conexão; o cancelamento não pode ser feito dentro dela."));
        return false;
    }

    // The reuse question is asked before the transaction, so that nothing
    // stays locked while the user thinks.
    m_reaproveitar = o.RetornarNumeroNF;
    // These per-run members are cleared so a second call on the same object starts clean.
    m_notasExcluidas.clear();
    m_numeroDevolvido.clear();
    m_numeroPerdido = false;
    // The invoices are opened before the transaction so the reuse question below can look at them.
    PAbreNotasCancelar();
    m_temNotas = !m_notas.isEmpty();
    // Called without a preparation (the sale closing re-invoicing an order)
    // and without an NF named, the NFS-e cancelled is that of the order's
    // first NF not cancelled, which the NF step marks cancelled below.
    QString numNFPedido, serieNFPedido;
    // Only taken with no preparation, no invoice named and at least one invoice found. The first
    // invoice found is the one whose NFS-e is considered.
    if (!m_nfGeradas && m_numNF.isEmpty() && m_temNotas) {
        numNFPedido = S(m_notas.first(), "NUMNF");
        serieNFPedido = S(m_notas.first(), "SERIE");
    }
    // The NF-e case is NF-e enabled for a '51' order or for an invoice of several orders, or REDF
    // in use.
    const bool casoNFe = (UsaNFe && (m_tipoPedido == QLatin1String("51") || o.NotaDeVariosPedidos)) || UtilizaREDF;
    // The question is asked only outside the NF-e case and without NFS-e. Its answer replaces
    // o.RetornarNumeroNF: reuse is set to true and turns false only on "no".
    if (m_temNotas && !casoNFe && !UsaNFSe) {
        m_reaproveitar = true;
        QString texto;
        if (S(m_notas.first(), "CANCELADO") == QLatin1String("S"))
            texto = QStringLiteral("Esta nota fiscal já está cancelada.\r");
        texto += QStringLiteral("Deseja aproveitar o número desta Nota Fiscal para reemití-la futuramente?\rLembre-se, "
                                "aproveitando este número a Nota Fiscal atual será excluída.");
        if (!MsgPergunta(texto))
            m_reaproveitar = false;
    }

    // B. The transaction. Every step that can refuse runs first; the city
    // hall and the state authority are asked only after all of them passed,
    // and the commit follows their answers.
    m_nfseSoNoSistema.clear();
    // Cleared here because the authority requests inside the transaction fill them.
    m_nfseAceitas.clear();
    m_nfeAceitas.clear();
    bool notaMarcadaCancelada = false;
    QString generator;
    bool avisoNotas = false;
    try {
        Avisa(QStringLiteral("Cancelando o faturamento: estornando o financeiro e as notas..."));
        // The main transaction. Every write below runs inside it until Confirma or Cancela.
        TTransacao t(m_conexao);
        // The NF database, when it is another one, has its transaction too.
        std::unique_ptr<TTransacao> tNF = m_conexaoPropria ? std::make_unique<TTransacao>(m_conexaoNF) : nullptr;
        // This inner try exists so any failure rolls back both transactions before the error moves
        // on.
        try {
            // The invoice's ledger rows go at once: each product's ledger is
            // walked once, before the authorities are asked.
            TCaminhadaAdiadaEstoque adiada(m_conexaoNF);
            // The order's accounting entries are removed only when it carries an accounting order
            // number.
            if (!S(m_pedido, "NUMORDCTB").isEmpty()) {
                PExcluiLancCtb(m_pedido);
                PExcluiContabilizacaoFutura(m_pedido);
            }
            // Receivables run before the invoices are touched, while NfePedi still links the
            // invoice's orders for the regeneration.
            PEstornaReceber(o.RegerarReceberPedidos);
            // The result tells PAposConfirmacao whether to show the number-reuse notice.
            // notaMarcadaCancelada is passed on to PExcluiNfePedi.
            avisoNotas = PCancelaNotas(notaMarcadaCancelada, o);
            Avisa(QStringLiteral("Cancelando o faturamento: estornando o estoque..."));
            // A '51' order undoes its stock through PEstornaEstoque, any other type through
            // PEstornaPedido, and payables are undone only for a '51' whose operation has DEVCMP.
            if (!m_codPedido.isEmpty() && m_tipoPedido == QLatin1String("51"))
                PEstornaEstoque();
            if (!m_codPedido.isEmpty() && m_tipoPedido != QLatin1String("51"))
                PEstornaPedido();
            if (!m_codPedido.isEmpty() && m_tipoPedido == QLatin1String("51") && S(m_operacao, "DEVCMP") == QLatin1String("S"))
                PEstornaPagar();
            Avisa(QStringLiteral("Cancelando o faturamento: estornando caixa, cheques e créditos..."));
            PEstornaCaixa();
            if (!m_codPedido.isEmpty())
                PExcluiCheques();
            // Credits are tested on the order row actually read, not on the requested code, so an
            // order code with no row skips them.
            if (!S(m_pedido, "CODPEDIDO").isEmpty())
                PEstornaCreditos();
            // Financing is undone only when no invoice number was given, i.e. when cancelling by
            // order.
            if (m_numNF.isEmpty())
                PEstornaFinanciamento();
            if (!m_codPedido.isEmpty())
                PReabrePedido();
            if (!m_numNF.isEmpty())
                PExcluiNfePedi(notaMarcadaCancelada);
            PEstornaOrcamento();
            PExcluiControleEntrega();
            PLiberaEntrega();
            // The later steps see the NF the NFS-e step settles on.
            QString numNFSe = m_numNF.isEmpty() && !numNFPedido.isEmpty() ? numNFPedido : m_numNF;
            // When neither an invoice nor a first order invoice is known, both stay as they were.
            QString serieNFSe = m_numNF.isEmpty() && !numNFPedido.isEmpty() ? serieNFPedido : m_serie;
            // The invoice and series are replaced only when FNotaNFSe confirms an NFS-e, so later
            // steps and the authorities work on that document.
            const bool temNFSe = UsaNFSe && FNotaNFSe(numNFSe, serieNFSe);
            if (temNFSe) {
                m_numNF = numNFSe;
                m_serie = serieNFSe;
            }
            // The REDF motive is written only when the connection reports REDF in use. The number
            // return that follows depends on either the option or the answer given earlier.
            if (FUtilizaREDF(m_conexao))
                PGravaMotivoREDF(o.Motivo);
            // An NF deleted to reuse its number gives it back to the emission.
            if (o.RetornarNumeroNF || m_reaproveitar)
                PRetornaNumeroNF(generator);
            // The longest step on a busy day: every later ledger row of each
            // product is written again.
            Avisa(QStringLiteral("Cancelando o faturamento: recalculando o estoque dos produtos..."));
            // Conclui rewrites the later ledger rows of each product touched. It runs after every
            // step that can refuse and before any authority is asked.
            adiada.Conclui();
            // The NF-e is asked for only when FCondicaoNFe holds and PCancelaNotas found NF-e rows
            // to cancel.
            const TAutoridades autoridades{temNFSe, FCondicaoNFe(o) && m_temNFeCancelar, numNFSe, serieNFSe};
            if (o.NaTransacaoDoChamador) {
                // The caller still writes: it asks the authorities after that.
                m_autoridadesPendentes = autoridades;
                // tNF is null on this path, because the own-NF-database case already returned
                // false at the start. These pending fields are read later by
                // PCancelaNasAutoridades, PConcluiAposConfirmacao and PRegistraAposFalha.
                m_opcoesPendentes = o;
                m_generatorPendente = generator;
                m_avisoNotasPendente = avisoNotas;
                Avisa(QString());
                return true;
            }
            // Nothing left that can refuse: the authorities now.
            Avisa(QStringLiteral("Cancelando o faturamento: gravando..."));
            // A failure here still throws into the rollback, so nothing is committed after a
            // refusal.
            PPedeAutoridades(autoridades, o);
            // Two databases commit in two phases: the NF database is
            // prepared, then the main one commits, then the NF one.
            if (tNF)
                m_conexaoNF->PreparaCommit();
            // The main commit comes between the NF database's prepare and its confirmation.
            t.Confirma();
            if (tNF)
                tNF->Confirma();
        } catch (...) {
            // The NF transaction is cancelled first, then the main one, and the same exception is
            // rethrown to the handlers below.
            if (tNF)
                tNF->Cancela();
            t.Cancela();
            throw;
        }
    } catch (const Exception& e) {
        // Both handlers clear the status line, show the message in the style TipoMensagemErro
        // picked, and call PFalhaDepoisDaAutoridade with the options before returning false.
        Avisa(QString());
        erro(e.Message());
        PFalhaDepoisDaAutoridade(o);
        return false;
    } catch (const std::exception& e) {
        Avisa(QString());
        erro(QString::fromLocal8Bit(e.what()));
        PFalhaDepoisDaAutoridade(o);
        return false;
    }
    Avisa(QString());
    // Runs only after a commit, outside any transaction.
    PAposConfirmacao(generator, avisoNotas);
    return true;
}

void TCancelaFatur::PPedeAutoridades(const TAutoridades& a, const TOpcoesCancelaFaturamento& o)
{
    // The NFS-e is asked for before the NF-e, and the system-only NFS-e step follows the city hall
    // request.
    if (a.NFSe) {
        PCancelaNFSe(a.NumNFSe, a.SerieNFSe);
        PCancelaNFSeSoNoSistema();
    }
    if (a.NFe) {
        QList<QPair<QString, QString>> nfes;
        // m_nfeNumeros and m_nfeSeries are appended together in PCancelaNotas, so index i pairs a
        // number with its own series.
        for (int i = 0; i < m_nfeNumeros.size(); ++i)
            nfes << qMakePair(m_nfeNumeros[i], m_nfeSeries[i]);
        PCancelaNFe(nfes, o.Motivo);
        // Every entry left in m_nfeAceitas gets its cancellation written with the same motive.
        for (const TNFeAceita& n : std::as_const(m_nfeAceitas))
            PGravaCancelamentoNFe(n, o.Motivo);
    }
}

void TCancelaFatur::PCancelaNasAutoridades()
{
    // The pending set is cleared before the request, so calling again does not repeat the stored
    // one.
    const TAutoridades a = m_autoridadesPendentes;
    m_autoridadesPendentes = {};
    PPedeAutoridades(a, m_opcoesPendentes);
}

void TCancelaFatur::PConcluiAposConfirmacao()
{
    PAposConfirmacao(m_generatorPendente, m_avisoNotasPendente);
}

void TCancelaFatur::PRegistraAposFalha()
{
    PFalhaDepoisDaAutoridade(m_opcoesPendentes);
}

void TCancelaFatur::PAposConfirmacao(const QString& generator, bool avisoNotas)
{
    // Sets the G_NUMNF generator to the number PRetornaNumeroNF left in generator, parsed as an
    // integer. An empty text leaves the generator as it is.
    if (!generator.isEmpty())
        Executa(m_conexao, QStringLiteral("SET GENERATOR G_NUMNF TO ") + QString::number(generator.toLongLong()));
    // A synchronisation error is only shown: the commit is already done and the method goes on.
    if (UsaNFe || UsaNFSe) {
        try {
            PIniciaSincronizacaoNFe();
        } catch (const Exception& e) {
            MsgAviso(e.Message());
        }
    }
    PFinalizaNFe();
    // Only one notice is shown: the returned number first, then a lost number, then the notice
    // that the number is not reused.
    if (avisoNotas) {
        if (!m_numeroDevolvido.isEmpty())
            MsgInformacao(QStringLiteral("O número ") + m_numeroDevolvido +
                          QStringLiteral(" desta Nota Fiscal voltou para a emissão: a próxima Nota Fiscal emitida terá "
                                         "este número."));
        else if (m_numeroPerdido)
            MsgInformacao(QStringLiteral("O número desta Nota Fiscal não pode voltar para a emissão, pois já foram "
                                         "emitidas Notas Fiscais depois dela."));
        else if (!m_reaproveitar)
            MsgInformacao(QStringLiteral("O número dessa Nota Fiscal não poderá ser reaproveitado a menos que seja "
                                         "\rcancelada novamente e confirme a mensagem de reaproveitamento!\rObs: Ao "
                                         "cancelá-la novamente informe apenas o número da NF."));
    }
}

// ------------------------------------------------------------------ NFs

void TCancelaFatur::PAbreNotasCancelar()
{
    // With NFS-e on or no invoice named, the invoices are opened with "N" in the last argument.
    if (UsaNFSe || m_numNF.isEmpty()) {
        FAbreNFSaidC(m_codEmpresa, m_tipoPedido, m_codPedido, m_numNF, m_serie, QStringLiteral("N"));
        return;
    }
    // With a named invoice and NFS-e off, "S" is passed only when no NFEPEDI row links that
    // invoice.
    const bool temLinks =
        Existe(m_conexaoNF,
               QStringLiteral("SELECT CODEMPRESA, NUMNF, SERIE FROM NFEPEDI WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"),
               {m_codEmpresa, m_numNF, m_serie});
    FAbreNFSaidC(m_codEmpresa, m_tipoPedido, m_codPedido, m_numNF, m_serie,
                 temLinks ? QStringLiteral("N") : QStringLiteral("S"));
}

bool TCancelaFatur::PCancelaNotas(bool& notaMarcadaCancelada, const TOpcoesCancelaFaturamento& o)
{
    m_temNFeCancelar = false;
    // Reopened inside the transaction, so the list reflects the rows as they are now.
    PAbreNotasCancelar();
    m_temNotas = !m_notas.isEmpty();
    if (!m_temNotas)
        return false;
    m_nfeNumeros.clear();
    m_nfeSeries.clear();
    const QVariantMap primeira = m_notas.first();
    // The first invoice's company and number are searched among entry invoices as NumNfSaida. A
    // match throws, which rolls everything back.
    const QString entrada = Valor(m_conexaoNF,
                                  QStringLiteral("Select NumeroNf From NfEntrC Where CodEmpresa = ? And NumNfSaida = ?"),
                                  {S(primeira, "CODEMPRESA"), S(primeira, "NUMNF")})
                                .toString()
                                .trimmed();
    if (!entrada.isEmpty())
        throw Exception(QStringLiteral("A nota fiscal não pode ser cancelada, pois está vinculada a nota fiscal de entrada ") +
                        entrada + QStringLiteral("."));
    // Same NF-e case test as in FCancelaFaturamento. An invoice already cancelled is refused only
    // there, and only when TratarDocumentosFiscais is set.
    const bool casoNFe = (UsaNFe && (m_tipoPedido == QLatin1String("51") || o.NotaDeVariosPedidos)) || UtilizaREDF;
    if (casoNFe && o.TratarDocumentosFiscais && S(primeira, "CANCELADO") == QLatin1String("S"))
        throw Exception(QStringLiteral("A nota fiscal já foi cancelada."));
    notaMarcadaCancelada = false;
    // The invoices to handle come from FNotasDoCancelamento, and both loops below walk that same
    // list.
    const QList<QVariantMap> notas = FNotasDoCancelamento(o);
    // A service NF whose batch never went to the city hall.
    const QString serieServico = FSerieServico();
    bool haNotaServico = false, lotePendente = false;
    // This first pass looks at every invoice before any is changed, because the reuse switch in
    // the second loop depends on the whole set.
    for (const QVariantMap& nf : notas) {
        haNotaServico = haNotaServico || S(nf, "SERIE") == serieServico;
        lotePendente = lotePendente || FLoteNFSeNaoEnviado(S(nf, "NUMNF"), S(nf, "SERIE"), S(nf, "CODEMPRESA"));
    }
    for (const QVariantMap& nf : notas) {
        const QString emp = S(nf, "CODEMPRESA"), num = S(nf, "NUMNF"), serie = S(nf, "SERIE");
        PExcluiLancCtb(nf);
        PExcluiContabilizacaoFutura(nf);
        // The complement fields are cleared whether the invoice is then marked cancelled or
        // deleted.
        Executa(m_conexaoNF,
                QStringLiteral("UPDATE COMPLNFE SET NUMNFORIGCOMPL = '', MOTIVOENTRCONTING = '' WHERE CODEMPRESA = ? AND "
                               "NUMNF = ? AND SERIE = ?"),
                {emp, num, serie});
        const bool loteNaoEnviado = FLoteNFSeNaoEnviado(num, serie, emp);
        // With NF-e off and NFS-e on, a non-service invoice in a set that has a service invoice
        // with an unsent batch forces reuse. The member stays true for the remaining invoices and
        // for the number return.
        if (!UsaNFe && UsaNFSe && serie != serieServico && haNotaServico && lotePendente)
            m_reaproveitar = true;
        // An NFS-e never sent is deleted with its batch: there is nothing to
        // cancel at the city hall.
        const bool excluir = m_reaproveitar ||
                             (!UsaNFSe && m_nfServicoFormCont && serie == QLatin1String("A")) || loteNaoEnviado;
        // The invoice is kept and marked cancelled unless reuse is on, it is series "A" in the
        // form-cont setting without NFS-e, or its NFS-e batch was never sent.
        if (!excluir) {
            // One kept invoice is enough to set the flag for the whole run. The cancellation date
            // is the login's movement date at midnight.
            notaMarcadaCancelada = true;
            Executa(m_conexaoNF,
                    QStringLiteral("UPDATE nfsaidc SET cancelado = ?, dt_cancelamento = ? WHERE codempresa = ? AND numnf = ? "
                                   "AND serie = ?"),
                    {QStringLiteral("S"), QDateTime(LoginContext().DataMovimentoData(), QTime(0, 0)), emp, num, serie});
        } else {
            // The child rows go first, then the log and the unsent batch, and the header last.
            const QVariantList chave = {emp, num, serie};
            Executa(m_conexaoNF,
                    QStringLiteral("Delete from ComplNf Where ComplNf.CodEmpresa = ? and ComplNf.NumNf = ? and "
                                   "ComplNf.Serie = ?"),
                    chave);
            Executa(m_conexaoNF,
                    QStringLiteral("Delete from TranspNF Where TranspNF.CodEmpresa = ? and TranspNF.NumNf = ? and "
                                   "TranspNF.Serie = ?"),
                    chave);
            Executa(m_conexaoNF, QStringLiteral("DELETE FROM nfsaidi WHERE codempresa = ? AND numnf = ? AND serie = ?"),
                    chave);
            // The log key is company, number and series joined with no separator.
            PGravaLog(QStringLiteral("CANCFAT"), emp + num + serie, QStringLiteral("E"));
            if (loteNaoEnviado)
                PExcluiLoteNFSe(num, serie, emp);
            Executa(m_conexaoNF, QStringLiteral("DELETE FROM nfsaidc WHERE codempresa = ? AND numnf = ? AND serie = ?"),
                    chave);
            m_notasExcluidas << num;
        }
        // An invoice with a row found by the NotaSaida query is queued for the state authority.
        // The same number and series appended twice in a row is added only once.
        if (Existe(m_conexao,
                   Entidades::NotaSaida::SqlNumNfPorCodEmpresaSerieNumNf(),
                   {emp, serie, num}) &&
            (m_nfeNumeros.isEmpty() || m_nfeNumeros.last() != num || m_nfeSeries.last() != serie)) {
            m_nfeNumeros << num;
            m_nfeSeries << serie;
            m_temNFeCancelar = true;
        }
    }
    // True exactly when there is no NFS-e, no REDF and no NF-e case, i.e. the same cases in which
    // the reuse question was asked.
    return !UsaNFSe && !UtilizaREDF && !(UsaNFe && (m_tipoPedido == QLatin1String("51") || o.NotaDeVariosPedidos));
}

bool TCancelaFatur::FLoteNFSeNaoEnviado(const QString& NumNf, const QString& Serie, const QString& CodEmpresa)
{
    // Only a service-series invoice with NFS-e on can have an unsent batch.
    if (!UsaNFSe || Serie.trimmed() != FSerieServico())
        return false;
    const QList<QVariantMap> l =
        Linhas(m_conexao,
               QStringLiteral("SELECT L.NUMERONFSE, C.LISTAERROS, C.PROTOCOLO FROM LOTENFSE L LEFT JOIN COMPLNFSE C ON "
                              "C.CODEMPRESA = L.CODEMPRESA AND C.LOTE = L.LOTE WHERE L.NUMNF = ? AND L.SERIENF = ? AND "
                              "L.CODEMPRESA = ?"),
               {NumNf, Serie, CodEmpresa});
    // An invoice with no batch row counts as never sent.
    if (l.isEmpty())
        return true;
    const QVariantMap& r = l.first();
    // Only the first batch row is checked: it counts as unsent when it has no NFS-e number, no
    // error list and no protocol.
    return S(r, "NUMERONFSE").isEmpty() && r.value(QStringLiteral("LISTAERROS")).toString().trimmed().isEmpty() &&
           S(r, "PROTOCOLO").isEmpty();
}

void TCancelaFatur::PExcluiLoteNFSe(const QString& NumNf, const QString& Serie, const QString& CodEmpresa)
{
    const QList<QVariantMap> lotes =
        Linhas(m_conexao,
               QStringLiteral("SELECT LOTE, CODEMPRESA, NUMERORPS, SERIERPS, TIPORPS FROM LOTENFSE WHERE CODEMPRESA = ? AND "
                              "NUMNF = ? AND SERIENF = ?"),
               {CodEmpresa, NumNf, Serie});
    // Each batch is logged first, then its ComplNfSe rows and then the batch row itself are
    // deleted.
    for (const QVariantMap& l : lotes) {
        PGravaLog(QStringLiteral("LOTENFSE"),
                  S(l, "CODEMPRESA") + S(l, "LOTE") + S(l, "NUMERORPS") + S(l, "SERIERPS") + S(l, "TIPORPS"),
                  QStringLiteral("E"));
        PGravaLog(QStringLiteral("COMPLNFSE"), S(l, "CODEMPRESA") + S(l, "LOTE"), QStringLiteral("E"));
        Executa(m_conexao, QStringLiteral(" delete from ComplNfSe Where ComplNfSe.Lote = ? And ComplNfSe.CodEmpresa = ?"),
                {l.value(QStringLiteral("LOTE")), S(l, "CODEMPRESA")});
        Executa(m_conexao,
                QStringLiteral("DELETE FROM LOTENFSE WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIENF = ? AND LOTE = ?"),
                {CodEmpresa, NumNf, Serie, l.value(QStringLiteral("LOTE"))});
    }
}

void TCancelaFatur::PExcluiNfePedi(bool notaMarcadaCancelada)
{
    // The first order linked to the invoice. Its links to other invoices are gathered too.
    const QString primeiro = Valor(m_conexaoNF,
                                   QStringLiteral(" Select CodPedido From NfePedi Where CodEmpresa = ? And NumNf = ? And "
                                                  "Serie = ?"),
                                   {m_codEmpresa, m_numNF, m_serie})
                                 .toString()
                                 .trimmed();
    // Rows of this invoice, plus rows of any invoice of that first order in the same company.
    const QList<QVariantMap> links = Linhas(
        m_conexaoNF,
        QStringLiteral(" Select CodEmpresa, NumNf, Serie, CodPedido, TipoPedido From NfePedi Where ( CodEmpresa = ? And "
                       "NumNf = ? And Serie = ? ) Or ( CodEmpresa = ? And CodPedido = ? )"),
        {m_codEmpresa, m_numNF, m_serie, m_codEmpresa, primeiro});
    for (const QVariantMap& l : links) {
        // Links of type "CE" are cleared through LimpaNFEntrega. Every other linked order loses
        // its NF and gets status '08'.
        if (S(l, "TIPOPEDIDO") == QLatin1String("CE"))
            LimpaNFEntrega(S(l, "NUMNF"), S(l, "CODEMPRESA"), m_conexaoNF);
        else
            Executa(m_conexaoNF,
                    QStringLiteral("UpDate PedidoC Set NF = '', StatusPedido = '08' Where CodEmpresa = ? And TipoPedido = ? "
                                   "And CodPedido = ?"),
                    {S(l, "CODEMPRESA"), S(l, "TIPOPEDIDO"), S(l, "CODPEDIDO")});
        // With an invoice marked cancelled, the link rows are kept. They are deleted then only in
        // the form-cont case: NFS-e off and series "A".
        if (notaMarcadaCancelada && (UsaNFSe || !m_nfServicoFormCont || S(l, "SERIE") != QLatin1String("A")))
            continue;
        Executa(m_conexaoNF,
                QStringLiteral(" DELETE FROM NfePedi WHERE Nfepedi.Codempresa = ? And Nfepedi.Numnf = ? And Nfepedi.Serie = ?"),
                {S(l, "CODEMPRESA"), S(l, "NUMNF"), S(l, "SERIE")});
        Executa(m_conexaoNF, QStringLiteral("Delete From PrdNCadNf Where CodEmpresa = ? And NumNf = ? And Serie = ?"),
                {S(l, "CODEMPRESA"), S(l, "NUMNF"), S(l, "SERIE")});
    }
}

// ------------------------------------------------------------------ order

void TCancelaFatur::PReabrePedido()
{
    const QVariantList chave = {m_codEmpresa, m_tipoPedido, m_codPedido};
    // The log is written from the order as read before the change.
    PGravaLog(QStringLiteral("CANCFAT"), S(m_pedido, "CODEMPRESA") + S(m_pedido, "TIPOPEDIDO") + S(m_pedido, "CODPEDIDO") +
                                             S(m_pedido, "CODCLIENTE"),
              QStringLiteral("S"));
    Executa(m_conexaoNF,
            QStringLiteral("UPDATE pedidoc SET faturado = 'N', DescCredito = 0 WHERE codempresa = ? AND tipopedido = ? AND "
                           "codpedido = ?"),
            chave);
    // The payment-term increase stays in the order when PARAFAT.INFPRAZ is "S" and either the POS
    // price is not editable or the editable increase is in use.
    const bool mantem = Param(QStringLiteral("PARAFAT"), QStringLiteral("INFPRAZ")) == QLatin1String("S") &&
                        (Param(QStringLiteral("PARAFAT"), QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N") ||
                         Param(QStringLiteral("PARATLM"), QStringLiteral("USAACRESCIMOPRECOEDITAVEL")) == QLatin1String("S"));
    if (!mantem) {
        // Removes the term's share from the increase. With TOTALPEDIDO 110, VLRACRESCIMO 10 and
        // AUMENTOPRECO1 10 it gives 10 − (110 − 10) × 10 / 100 = 0.
        const double aumento =
            Valor(m_conexao, QStringLiteral("SELECT AUMENTOPRECO1 FROM condpag WHERE codprazo = ?"), {S(m_pedido, "CODPRAZO")})
                .toDouble();
        const double acrescimo = D(m_pedido, "VLRACRESCIMO");
        Executa(m_conexaoNF,
                QStringLiteral(" UPDATE pedidoc SET VlrAcrescimo = ? WHERE codempresa = ? AND tipopedido = ? AND codpedido = ?"),
                {acrescimo - (D(m_pedido, "TOTALPEDIDO") - acrescimo) * aumento / 100, m_codEmpresa, m_tipoPedido,
                 m_codPedido});
    }
    // An order that was in a delivery control gets its status cleared to NULL.
    if (!S(m_pedido, "CODCONTENTREGA").isEmpty())
        Executa(m_conexaoNF,
                QStringLiteral(" UPDATE pedidoc SET statuspedido = NULL WHERE codempresa = ? AND tipopedido = ? AND codpedido = ?"),
                chave);
    if (Param(QStringLiteral("PARANF"), QStringLiteral("GERARECEBERBASECFOP")) == QLatin1String("S")) {
        for (const QVariantMap& i : m_itens) {
            const QString gera = Valor(m_conexao, QStringLiteral("SELECT GERARECEBERCFOP FROM CFOP WHERE CFOP = ?"),
                                       {S(i, "CFOP")})
                                     .toString()
                                     .trimmed();
            // For items whose CFOP has GERARECEBERCFOP "N", the quantity kept in QTAUXRECPORCFOP
            // goes back into quantidade and the auxiliary is zeroed.
            if (gera == QLatin1String("N") && D(i, "QTAUXRECPORCFOP") > 0)
                Executa(m_conexaoNF,
                        QStringLiteral(" UPDATE pedidoi SET quantidade = ?, QTAUXRECPORCFOP = 0 WHERE codempresa = ? AND "
                                       "codpedido = ? AND tipopedido = ? AND codcliente = ? AND codprod = ? AND codgrade = ?"),
                        {D(i, "QTAUXRECPORCFOP"), S(i, "CODEMPRESA"), S(i, "CODPEDIDO"), S(i, "TIPOPEDIDO"),
                         S(i, "CODCLIENTE"), S(i, "CODPROD"), S(i, "CODGRADE")});
        }
    }
    // Only serial-controlled products are handled, and only their first PrdNCad row.
    for (const QVariantMap& i : m_itens) {
        if (Valor(m_conexao, QStringLiteral("SELECT CONTROLESERIE FROM PRODUTO WHERE CODPROD = ?"), {S(i, "CODPROD")})
                .toString()
                .trimmed() != QLatin1String("S"))
            continue;
        // The serial numbers the invoicing appended to the free description.
        const QList<QVariantMap> prd = Linhas(
            m_conexaoNF,
            QStringLiteral(" Select * From PrdNCad Where CodEmpresa = ? And TipoPedido = ? And CodPedido = ? And CodProd = ?"),
            {S(i, "CODEMPRESA"), m_tipoPedido, m_codPedido, S(i, "CODPROD")});
        if (prd.isEmpty())
            continue;
        const QVariantMap& r = prd.first();
        QStringList v;
        bool achou = false;
        // The four fields are read in this order, so v[0]..v[3] match the placeholders of the
        // update.
        for (const char* c : {"DESCLIVRE", "LINHA1", "LINHA2", "LINHA3"}) {
            QString t = r.value(QString::fromLatin1(c)).toString();
            // Everything from "No.Serie" on is cut off, e.g. "CABO X No.Serie 77" becomes "CABO X
            // ".
            const int pos = t.indexOf(QStringLiteral("No.Serie"));
            if (pos >= 0) {
                achou = true;
                t = t.left(pos);
            }
            v << t;
        }
        // The row is written back only when at least one field had the mark.
        if (achou)
            Executa(m_conexaoNF,
                    QStringLiteral(" Update PrdNCad Set DescLivre = ?, Linha1 = ?, Linha2 = ?, Linha3 = ? Where CodEmpresa = ? "
                                   "And TipoPEdido = ? And CodPedido = ? And CodProd = ?"),
                    {v[0], v[1], v[2], v[3], S(i, "CODEMPRESA"), m_tipoPedido, m_codPedido, S(i, "CODPROD")});
    }
    // The closing records and the order's installments are removed last.
    Executa(m_conexaoNF, QStringLiteral("DELETE FROM encefat WHERE codempresa = ? AND tipopedido = ? AND codpedido = ?"), chave);
    Executa(m_conexaoNF, QStringLiteral("DELETE FROM ParcPedC WHERE codempresa = ? AND tipopedido = ? AND codpedido = ?"),
            chave);
}

void TCancelaFatur::PEstornaOrcamento()
{
    // Clears the quote's CodigoFeed, using the order code as the quote code, for non-'51' orders
    // when the POS number equals the quote number.
    if (m_tipoPedido != QLatin1String("51") &&
        Param(QStringLiteral("PARAFAT"), QStringLiteral("NUMPDVIGUALORC")) == QLatin1String("S"))
        Executa(m_conexao, QStringLiteral(" UPDATE orccabe SET CodigoFeed = '' WHERE codempresa = ? AND codorc = ?"),
                {m_codEmpresa, m_codPedido});
    // The quote's reservation comes back when the sale did not take the
    // stock at its saving (the invoicing had then released it).
    if (Param(QStringLiteral("PARATLM"), QStringLiteral("BAIXAESTGRVPDV")) == QLatin1String("S"))
        return;
    // The quote is found through the order's CodOrc, with the same company, order and customer.
    const QList<QVariantMap> orc = Linhas(
        m_conexao,
        QStringLiteral(" Select OrcCabe.CodEmpresa, OrcCabe.CodOrc, OrcCabe.DataOrcamento, OrcCabe.CodVendedor, "
                       "OrcCabe.CodCliente, OrcCabe.GeraReserva From OrcCabe Inner Join PedidoC On (PedidoC.CodEmpresa = "
                       "OrcCabe.CodEmpresa) And (PedidoC.CodOrc = OrcCabe.CodOrc ) Where PedidoC.CodEmpresa = ? And "
                       "PedidoC.CodPedido = ? And PedidoC.TipoPedido = ? And PedidoC.CodCliente = ?"),
        {m_codEmpresa, m_codPedido, m_tipoPedido, m_codCliente});
    // Only a quote that had generated a reservation gets one back.
    if (orc.isEmpty() || S(orc.first(), "GERARESERVA") != QLatin1String("S"))
        return;
    const QVariantMap& cab = orc.first();
    const QString empresa = S(cab, "CODEMPRESA"), codOrc = S(cab, "CODORC");
    // The number the sales screen gives its reservations (one routine for both).
    const QString reserva = QStringLiteral("%1").arg(TReservasPdv(m_conexao).FProximaReserva(), 8, 10, QLatin1Char('0'));
    // An empty text is bound as a typed NULL string rather than as "".
    const auto nulo = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); };
    const QDate data = cab.value(QStringLiteral("DATAORCAMENTO")).toDate();
    // The reservation is written with an empty CodPedido and with the quote's date, which becomes
    // a typed NULL when invalid.
    Executa(m_conexao,
            QStringLiteral(" Insert Into ReservasC (CodReserva, DataReserva, CodEmpresa, CodVendedor, CodCliente, Usuario, "
                           "CodPedido, CodOrc) Values (?, ?, ?, ?, ?, ?, ?, ?)"),
            {reserva, data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>()),
             empresa, nulo(S(cab, "CODVENDEDOR")), nulo(S(cab, "CODCLIENTE")), nulo(LoginContext().Usuario.trimmed()),
             QString(), codOrc});
    // A kit reserves its components at the price ParaOrc.PRECOKIT chooses.
    const int precoKit = Valor(m_conexao, QStringLiteral(" Select First 1 PrecoKit From ParaOrc")).toInt();
    // PRECOKIT 2, 3 or 4 picks PRECO2, PRECO3 or PRECO4; any other value, including no row, picks
    // PRECO.
    const char* colunaPreco = precoKit == 2 ? "PRECO2" : precoKit == 3 ? "PRECO3" : precoKit == 4 ? "PRECO4" : "PRECO";
    // If the product and grade already have a row in this reservation, quantity and price are
    // overwritten, not added. Otherwise a row is inserted with Baixado 'N'.
    const auto gravaItem = [&](const QString& prod, const QString& grade, double quantidade, double preco) {
        const QVariantList chave = {empresa, reserva, prod, grade};
        if (Valor(m_conexao,
                  QStringLiteral(" Select Count(*) As Total From ReservasI Where CodEmpresa = ? And CodReserva = ? And "
                                 "CodProd = ? And CodGrade = ?"),
                  chave)
                .toInt() > 0)
            Executa(m_conexao,
                    QStringLiteral(" Update ReservasI Set Quantidade = ?, Preco = ?, Baixado = 'N' Where CodEmpresa = ? And "
                                   "CodReserva = ? And CodProd = ? And CodGrade = ?"),
                    {quantidade, preco, empresa, reserva, prod, grade});
        else
            Executa(m_conexao,
                    QStringLiteral(" Insert Into ReservasI (CodEmpresa, CodReserva, CodProd, Quantidade, Preco, Baixado, "
                                   "CodGrade) Values (?, ?, ?, ?, ?, 'N', ?)"),
                    {empresa, reserva, prod, quantidade, preco, grade});
    };
    const QList<QVariantMap> itens =
        Linhas(m_conexao, QStringLiteral(" Select * From OrcItem Where CodEmpresa = ? And CodOrc = ? Order By Ordem"),
               {empresa, codOrc});
    for (const QVariantMap& item : itens) {
        const QString prod = S(item, "CODPROD");
        // A blank grade is stored as "0000".
        const QString grade = S(item, "CODGRADE").isEmpty() ? QStringLiteral("0000") : S(item, "CODGRADE");
        const double quantidade = item.value(QStringLiteral("QUANTIDADE")).toDouble();
        const QList<QVariantMap> kit =
            Linhas(m_conexao, QStringLiteral(" Select CodProd, Quantidade From KitPadrao Where CodKit = ?"), {prod});
        // A product with no KitPadrao rows is reserved at its unit price minus its value discount.
        if (kit.isEmpty()) {
            gravaItem(prod, grade, quantidade,
                      item.value(QStringLiteral("PRECOUNIT")).toDouble() - item.value(QStringLiteral("DESCONTOVLR")).toDouble());
            continue;
        }
        for (const QVariantMap& comp : kit) {
            const QString c = S(comp, "CODPROD");
            const QList<QVariantMap> precos =
                Linhas(m_conexao, QStringLiteral(" Select Preco, Preco2, Preco3, Preco4 From Produto Where CodProd = ?"), {c});
            // Components take the kit item's grade. With 2 kits and 3 units per kit the component
            // reserves 6, at the chosen price column, or 0 when the product is missing.
            gravaItem(c, grade, quantidade * comp.value(QStringLiteral("QUANTIDADE")).toDouble(),
                      precos.isEmpty() ? 0.0 : precos.first().value(QString::fromLatin1(colunaPreco)).toDouble());
        }
    }
}

void TCancelaFatur::PExcluiControleEntrega()
{
    const QList<QVariantMap> c =
        Linhas(m_conexao,
               QStringLiteral(" Select CodContEntrega, CodRota From ControleEntrega Where CodEmpresa = ? And TipoPedido = ? "
                              "And CodPedido = ?"),
               {m_codEmpresa, m_tipoPedido, m_codPedido});
    if (c.isEmpty())
        return;
    // Only the first control row's code and route are used.
    const QString codigo = S(c.first(), "CODCONTENTREGA"), rota = S(c.first(), "CODROTA");
    Executa(m_conexao,
            QStringLiteral(" Delete From ControleEntrega Where CodEmpresa = ? And TipoPedido = ? And CodPedido = ?"),
            {m_codEmpresa, m_tipoPedido, m_codPedido});
    // Counts what is left of this control for the same order type after this order's rows are
    // gone.
    const int restantes = Valor(m_conexao,
                                QStringLiteral(" Select Count(CodContEntrega) As Total From ControleEntrega Where CodEmpresa "
                                               "= ? And TipoPedido = ? And CodContEntrega = ?"),
                                {m_codEmpresa, m_tipoPedido, codigo})
                              .toInt();
    // The header and route are deleted only when no order of this type is left in the control.
    if (restantes == 0) {
        Executa(m_conexao, QStringLiteral(" Delete From ControleEntregaCabec Where CodEmpresa = ? And CodContEntrega = ?"),
                {m_codEmpresa, codigo});
        Executa(m_conexao,
                QStringLiteral(" Delete From ControleEntregaRota Where CodEmpresa = ? And CodContEntrega = ? And CodRota = ?"),
                {m_codEmpresa, codigo, rota});
    }
    // Also matched on customer, so the m_codCliente read earlier must be the order's.
    Executa(m_conexao,
            QStringLiteral(" Update PedidoC Set StatusPedido = Null, CodRota = Null, CodContEntrega = Null Where CodEmpresa = "
                           "? And TipoPedido = ? And CodPedido = ? And CodCliente = ?"),
            {m_codEmpresa, m_tipoPedido, m_codPedido, m_codCliente});
    ControleEntregaConfirmado = false;
}

void TCancelaFatur::PGravaMotivoREDF(const QString& Motivo)
{
    // The first invoice joined to the order on company, code, type and customer.
    const QList<QVariantMap> nf = Linhas(
        m_conexao,
        QStringLiteral(" Select NfSaidC.CodEmpresa, NfSaidC.NumNf, NfSaidC.Serie From PedidoC Inner Join NfSaidC On "
                       "(NfSaidC.CodEmpresa = PedidoC.CodEmpresa) And (NfSaidC.CodPedido = PedidoC.CodPedido ) And "
                       "(NfSaidC.TipoPedido = PedidoC.TipoPedido) And (NfSaidC.CodCliente = PedidoC.CodCliente) Where "
                       "PedidoC.CodEmpresa = ? And PedidoC.CodPedido = ? And PedidoC.TipoPedido = ?"),
        {m_codEmpresa, m_codPedido, m_tipoPedido});
    if (nf.isEmpty())
        return;
    const QVariantList chave = {S(nf.first(), "CODEMPRESA"), S(nf.first(), "NUMNF"), S(nf.first(), "SERIE")};
    // Updates the motive when the REDF complement exists, inserts it otherwise.
    if (Existe(m_conexao, QStringLiteral(" Select * From ComplNFREDF Where CodEmpresa = ? And NumNf = ? And Serie = ?"), chave))
        Executa(m_conexao,
                QStringLiteral(" Update ComplNFREDF Set MotivoCanc = ? Where CodEmpresa = ? And NumNf = ? And Serie = ?"),
                {Motivo, chave[0], chave[1], chave[2]});
    else
        Executa(m_conexao,
                QStringLiteral(" Insert Into ComplNFREDF(CodEmpresa, NumNf, Serie, MotivoCanc) Values(?, ?, ?, ?)"),
                {chave[0], chave[1], chave[2], Motivo});
}

// ------------------------------------------------------------------ financial

void TCancelaFatur::PExcluiLancCtb(const QVariantMap& linha)
{
    const QString numOrd = S(linha, "NUMORDCTB");
    // Rows without an accounting order number have nothing to remove.
    if (!numOrd.isEmpty())
        Executa(m_conexao, QStringLiteral("DELETE FROM LANCCTB WHERE NUMORD = ?"), {numOrd});
}

void TCancelaFatur::PExcluiContabilizacaoFutura(const QVariantMap& linha)
{
    const QString numOrd = S(linha, "NUMORDCTB");
    if (numOrd.isEmpty())
        return;
    // Key fields are joined with "$%$" and a trailing separator, e.g.
    // "01$%$55$%$000123$%$000777$%$" for company 01, type 55, order 000123 and customer 000777.
    const QString sep = QStringLiteral("$%$");
    Executa(m_conexao,
            QStringLiteral("DELETE FROM CONTABILIZACAOFUTURA WHERE CODEMPRESA = ? AND NUMORD = ? AND CHAVE = ?"),
            {S(linha, "CODEMPRESA"), numOrd,
             S(linha, "CODEMPRESA") + sep + S(linha, "TIPOPEDIDO") + sep + S(linha, "CODPEDIDO") + sep +
                 S(linha, "CODCLIENTE") + sep});
}

void TCancelaFatur::PEstornaReceber(bool regerar)
{
    // The receivables' origin is type plus code for an order. Otherwise it is the service
    // document, or "VP" plus the invoice number.
    QString origem;
    if (!m_codPedido.isEmpty()) {
        origem = m_tipoPedido + m_codPedido;
    } else {
        origem = FDocumentoReceberServico(m_numNF, m_serie, m_codEmpresa);
        if (origem.isEmpty())
            origem = QStringLiteral("VP") + m_numNF;
    }
    if (!m_codPedido.isEmpty() && S(m_operacao, "DEVVENDA") == QLatin1String("S")) {
        // A sale return settled the earlier sale's receivables: only those
        // settlements are undone.
        for (const QVariantMap& d : Linhas(m_conexaoNF,
                                           Entidades::DocumentoReceber::SqlLinhaPorCodEmpresaNumDocOrig(),
                                           {m_codEmpresa, S(m_pedido, "TIPOPEDIDODEVOLUCAO") +
                                                              S(m_pedido, "CODPEDIDODEVOLUCAO")})) {
            // Documents with no return value have nothing to undo.
            if (D(d, "VALORDEVOL") == 0)
                continue;
            const QVariantList chave = {m_codEmpresa, S(d, "TIPODOCTO"), S(d, "CODDOCTO"), S(d, "CODCLIENTE")};
            // Sums the '09' movements net of discount and interest, which is the part of the
            // return already settled.
            const double total =
                Valor(m_conexaoNF,
                      QStringLiteral("SELECT COALESCE(SUM(VALORMOV - COALESCE(VALORDESC, 0) - COALESCE(JUROSMULTA, 0)), 0) FROM "
                                     "MOVIREC WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODCLIENTE = ? AND "
                                     "TIPOMOV = '09'"),
                      chave)
                    .toDouble();
            Executa(m_conexaoNF,
                    QStringLiteral("DELETE FROM MOVIREC WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND CODCLIENTE "
                                   "= ? AND TIPOMOV = '09'"),
                    chave);
            // The remainder is rounded to two places: VALORDEVOL 100 with settlements of 100 gives
            // 0, and with VALORPAGO 0 the situation becomes "1"; any remainder or payment gives
            // "3".
            const double resto = ArredondaCasas(2, D(d, "VALORDEVOL") - total);
            const QString situacao = (resto != 0 || D(d, "VALORPAGO") != 0) ? QStringLiteral("3") : QStringLiteral("1");
            Executa(m_conexaoNF,
                    QStringLiteral("UPDATE docurec SET valordevol = ?, situacao = ? WHERE codempresa = ? AND tipodocto = ? AND "
                                   "coddocto = ? AND codcliente = ?"),
                    {resto, situacao, chave[0], chave[1], chave[2], chave[3]});
        }
    } else {
        const bool rateio = Param(QStringLiteral("PARANF"), QStringLiteral("USARATEIOCXACENTROCUSTO")) == QLatin1String("S");
        // Every document from this origin is deleted with its movements, the apportionment going
        // first when PARANF.USARATEIOCXACENTROCUSTO is "S".
        for (const QVariantMap& d : Linhas(m_conexaoNF,
                                           Entidades::DocumentoReceber::SqlLinhaPorCodEmpresaNumDocOrig(),
                                           {m_codEmpresa, origem})) {
            const QVariantList chave = {S(d, "CODEMPRESA"), S(d, "TIPODOCTO"), S(d, "CODDOCTO"), S(d, "CODCLIENTE")};
            // Each receivable's apportionment goes before the receivable,
            // found by its own document type and code.
            if (rateio)
                TRateioCentroCusto(m_conexaoNF)
                    .PExcluiRateio(S(d, "CODEMPRESA"), S(d, "TIPODOCTO"), S(d, "CODDOCTO"), S(d, "CODCLIENTE"), QString(),
                                   QString(), QStringLiteral("R"), S(d, "NUMORD"));
            Executa(m_conexaoNF,
                    QStringLiteral("DELETE FROM movirec WHERE codempresa = ? AND tipodocto = ? AND coddocto = ? AND "
                                   "codcliente = ?"),
                    chave);
            Executa(m_conexaoNF,
                    QStringLiteral("DELETE FROM docurec WHERE codempresa = ? AND tipodocto = ? AND coddocto = ? AND "
                                   "codcliente = ?"),
                    chave);
        }
    }
    // Documents of types "OR" and "RL" whose code starts with the quote code get bank '9999' and
    // cart '999'.
    if (!m_codPedido.isEmpty() && !S(m_pedido, "CODORC").isEmpty())
        for (const char* tipo : {"OR", "RL"})
            Executa(m_conexaoNF,
                    QStringLiteral("UPDATE DOCUREC SET CODBANCO = '9999', CODCART = '999' WHERE CODEMPRESA = ? AND CODCLIENTE "
                                   "= ? AND TIPODOCTO = ? AND CODDOCTO LIKE ?"),
                    {m_codEmpresa, S(m_pedido, "CODCLIENTE"), QString::fromLatin1(tipo),
                     S(m_pedido, "CODORC") + QStringLiteral("%")});
    // Without regeneration the function ends here, after the deletion.
    if (!regerar)
        return;
    // A: the point-of-sale order imported into this order.
    if (!m_codPedido.isEmpty() && !S(m_pedido, "CODPEDIDOIMPORTADO").isEmpty()) {
        // An empty imported company falls back to the login's company.
        QString empresa = S(m_pedido, "CODEMPRESAIMPORTADO");
        if (empresa.isEmpty())
            empresa = LoginContext().CodEmpresa;
        const QList<QVariantMap> imp =
            Linhas(m_conexaoNF, QStringLiteral("SELECT * FROM PEDIDOC WHERE CODPEDIDO = ? AND TIPOPEDIDO = '55' AND CODEMPRESA = ?"),
                   {S(m_pedido, "CODPEDIDOIMPORTADO"), empresa});
        if (!imp.isEmpty()) {
            // Document type fallbacks in order: the imported order's own, PARAFAT.TPDOCPDVN, then
            // "AV".
            QString tipoDocto = S(imp.first(), "TIPODOCTO");
            if (tipoDocto.isEmpty())
                tipoDocto = Param(QStringLiteral("PARAFAT"), QStringLiteral("TPDOCPDVN"));
            if (tipoDocto.isEmpty())
                tipoDocto = QStringLiteral("AV");
            QString prefixo = QStringLiteral("55"), codigo = S(m_pedido, "CODPEDIDOIMPORTADO");
            // An imported order closed by a service order is regenerated under "OS", its 8-digit
            // number and the service orders' document type.
            const QString os = FOrdemServico(QStringLiteral("55"), S(imp.first(), "CODPEDIDO"), S(imp.first(), "CODCLIENTE"),
                                             S(imp.first(), "CODEMPRESA"));
            if (!os.isEmpty()) {
                prefixo = QStringLiteral("OS");
                codigo = os;
                tipoDocto = FTipoDoctoOrdemServico(S(imp.first(), "CODEMPRESA"));
            }
            PRegeraReceber(imp.first(), prefixo, codigo, tipoDocto, false, !os.isEmpty());
        }
    }
    // B: the orders of the NF that are still invoiced.
    if (m_numNF.isEmpty())
        return;
    // Every link of the invoice number in this company, whatever the series.
    for (const QVariantMap& l : Linhas(m_conexaoNF, QStringLiteral("Select * From NfePedi Where CodEmpresa = ? And NumNf = ?"),
                                       {m_codEmpresa, m_numNF})) {
        // Only orders of the same customer that still have FATURADO 'S' at this point get
        // receivables again.
        const QList<QVariantMap> p = Linhas(
            m_conexaoNF,
            QStringLiteral("SELECT * FROM PEDIDOC WHERE CODEMPRESA = ? AND CODCLIENTE = ? AND CODPEDIDO = ? AND TIPOPEDIDO = ? "
                           "AND FATURADO = 'S'"),
            {m_codEmpresa, m_codCliente, S(l, "CODPEDIDO"), S(l, "TIPOPEDIDO")});
        if (p.isEmpty())
            continue;
        QString prefixo = S(p.first(), "TIPOPEDIDO");
        QString codigo = S(l, "CODPEDIDO");
        QString tipoDocto = S(p.first(), "TIPODOCTO");
        bool cupom = false;
        // An order closed by a service order: its receivables hang on the
        // service order ("OS" and its number), of the service orders'
        // document type.
        const QString os = FOrdemServico(prefixo, S(p.first(), "CODPEDIDO"), S(p.first(), "CODCLIENTE"),
                                         S(p.first(), "CODEMPRESA"));
        if (!os.isEmpty()) {
            prefixo = QStringLiteral("OS");
            codigo = os;
            tipoDocto = FTipoDoctoOrdemServico(S(p.first(), "CODEMPRESA"));
        }
        // For type "56" the document type comes from PARAMECF.TPDOCRECPAD, falling back to "AV",
        // and the documents are made as coupons.
        if (prefixo == QLatin1String("56")) {
            tipoDocto = FConsultaCampo(QStringLiteral("PARAMECF"), QStringLiteral("TPDOCRECPAD"),
                                       QStringLiteral("CODEMPRESA = ?"), {S(p.first(), "CODEMPRESA")})
                            .trimmed();
            if (tipoDocto.isEmpty())
                tipoDocto = QStringLiteral("AV");
            cupom = true;
        }
        // Last fallback for any order whose type came out empty.
        if (tipoDocto.isEmpty())
            tipoDocto = QStringLiteral("AV");
        PRegeraReceber(p.first(), prefixo, codigo, tipoDocto, cupom, !os.isEmpty());
    }
}

QString TCancelaFatur::FOrdemServico(const QString& TipoPedido, const QString& CodPedido, const QString& CodCliente,
                                     const QString& CodEmpresa)
{
    const QString id =
        Valor(m_conexao,
              QStringLiteral("SELECT FIRST 1 C.IDOS_OSCABECALHO FROM OS_OSCABECALHO C JOIN OS_OSENCERRAMENTO E ON "
                             "E.IDOS_OSCABECALHO = C.IDOS_OSCABECALHO WHERE C.TIPOPEDIDO = ? AND C.CODCLIENTE = ? AND "
                             "C.CODEMPRESA = ? AND E.CODPEDIDO = ?"),
              {TipoPedido, CodCliente, CodEmpresa, CodPedido})
            .toString()
            .trimmed();
    // The header id is left-padded to eight digits, e.g. "123" becomes "00000123". Empty means no
    // service order closed the order.
    return id.isEmpty() ? QString() : id.rightJustified(8, QLatin1Char('0'));
}

QString TCancelaFatur::FTipoDoctoOrdemServico(const QString& CodEmpresa)
{
    const QString tipo = FConsultaCampo(QStringLiteral("OS_PROPRIEDADE"), QStringLiteral("TIPODOCTOVENDAPRAZO"),
                                        QStringLiteral("CODEMPRESA = ?"), {CodEmpresa})
                             .trimmed();
    // "AV" when OS_PROPRIEDADE has no document type for this company.
    return tipo.isEmpty() ? QStringLiteral("AV") : tipo;
}

void TCancelaFatur::PRegeraReceber(const QVariantMap& pedido, const QString& prefixo, const QString& codigo,
                                   const QString& tipoDocto, bool cupom, bool ordemServico)
{
    const QString empresa = S(pedido, "CODEMPRESA");
    // Nothing is generated when documents with this origin (prefix plus code) already exist for
    // the customer, so a second run does not duplicate them.
    if (Valor(m_conexaoNF,
              QStringLiteral(" Select Count(CodDocto) As Total From Docurec Where CodEmpresa = ? And CodCliente = ? And "
                             "NumDocOrig = ?"),
              {empresa, S(pedido, "CODCLIENTE"), prefixo + codigo})
            .toInt() > 0)
        return;
    double total = D(pedido, "TOTALPEDIDO");
    const QString tipoFrete = S(pedido, "TIPOFRETE");
    // Freight is added for TIPOFRETE "2", or for "1" when PARANF.SOMARFRETECIFTOTALNF is "S".
    // Total 500 with freight 20 becomes 520.
    if (tipoFrete == QLatin1String("2") ||
        (tipoFrete == QLatin1String("1") &&
         Param(QStringLiteral("PARANF"), QStringLiteral("SOMARFRETECIFTOTALNF")) == QLatin1String("S")))
        total += D(pedido, "FRETE");
    const QDate data = Dt(pedido, "DATAPEDIDO");
    TCondicaoPagamento c;
    c.TipoVinculo = 0;
    c.CodEmpresa = empresa;
    c.CodCliFor = S(pedido, "CODCLIENTE");
    c.DataMovimento = data;
    c.Usuario = S(pedido, "USUARIO");
    c.Sistema = LoginContext().Sistema;
    c.TipoDocto = tipoDocto;
    c.TipoPedido = prefixo;
    // Coupons and service orders use the bare code as document; other orders use prefix plus code.
    c.Documento = cupom || ordemServico ? codigo : prefixo + codigo;
    if (cupom)
        c.CodEmpresaDocto = empresa;
    c.CodPedido = codigo;
    c.CodPrazo = S(pedido, "CODPRAZO");
    c.CodOper = S(pedido, "CODOPER");
    // History example: "Ref. ao PDV 000123 do dia " followed by the order date as dd/MM/yyyy.
    c.Historico = (ordemServico ? QStringLiteral("Referente à O.S. Nro. ") : QStringLiteral("Ref. ao PDV ")) + codigo +
                  QStringLiteral(" do dia ") + DataBrEstornoFaturamento(data);
    c.CodVendedor = S(pedido, "CODVENDEDOR");
    c.DataEmissao = data;
    c.ValorTotal = total;
    c.ContaCxa = Param(QStringLiteral("PARAFAT"), QStringLiteral("CTACXAVDVISTA"));
    // Without a payment term, the installments come from the order's PARCPEDC row.
    if (c.FSemCodPrazo()) {
        const QList<QVariantMap> parc = Linhas(
            m_conexao, QStringLiteral("SELECT * FROM PARCPEDC WHERE CODPEDIDO = ? AND TIPOPEDIDO = ? AND CODEMPRESA = ?"),
            {codigo, prefixo, empresa.isEmpty() ? LoginContext().CodEmpresa : empresa});
        if (!parc.isEmpty())
            for (int n = 1; n <= 24; ++n) {
                // n = 3 gives "03", reading VLRPARC03 and VENCPARC03. Installments of zero or less
                // are skipped.
                const QString k = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                const double v = parc.first().value(QStringLiteral("VLRPARC") + k).toDouble();
                if (v <= 0)
                    continue;
                TParcelas* nova = c.Parcelas.Nova();
                nova->Valor = v;
                nova->DtVencimento = Dt(parc.first(), QStringLiteral("VENCPARC%1").arg(k).toLatin1().constData());
            }
    }
    TCondicaoPagamentoDAO dao(m_conexaoNF);
    // The receivables are generated on the NF connection, the same one they were deleted from.
    dao.PGeraContasReceber(c, 0);
}

void TCancelaFatur::PEstornaPagar()
{
    const QString numDoc = m_tipoPedido + m_codPedido;
    // Each '9' movement of this order lowered a payable's discount.
    for (const QVariantMap& m : Linhas(m_conexao,
                                       QStringLiteral("SELECT * FROM MOVIPAG WHERE CODEMPRESA = ? AND TIPOMOV = '9' AND "
                                                      "NUMDOCPGTO = ?"),
                                       {m_codEmpresa, numDoc})) {
        const QList<QVariantMap> doc = Linhas(
            m_conexao,
            QStringLiteral("Select * From DocuPag Where (CodEmpresa = ?) And (TipoDocto = ?) And (CodDocto = ?) And (CodFornec = ?)"),
            {S(m, "CODEMPRESA"), S(m, "TIPODOCTO"), S(m, "CODDOCTO"), S(m, "CODFORNEC")});
        // A movement whose payable is missing aborts the whole cancellation.
        if (doc.isEmpty())
            throw Exception(QStringLiteral("Não foi localizado o documento de Contas a Pagar \"%1 %2\" do fornecedor \"%3\" na "
                                           "filial \"%4\".")
                                .arg(S(m, "TIPODOCTO"), S(m, "CODDOCTO"), S(m, "CODFORNEC"), S(m, "CODEMPRESA")));
        const QVariantMap& d = doc.first();
        // The discount is reduced by the movement's value. Situation "3" if the payable has
        // payments, "1" otherwise.
        Executa(m_conexao,
                QStringLiteral("UPDATE docupag SET valordesc = ?, situacao = ? WHERE codempresa = ? AND tipodocto = ? AND "
                               "coddocto = ? AND codfornec = ?"),
                {D(d, "VALORDESC") - D(m, "VALORMOV"), D(d, "VALORPAGO") != 0 ? QStringLiteral("3") : QStringLiteral("1"),
                 S(d, "CODEMPRESA"), S(d, "TIPODOCTO"), S(d, "CODDOCTO"), S(d, "CODFORNEC")});
        if (Param(QStringLiteral("PARANF"), QStringLiteral("USARATEIOCXACENTROCUSTO")) == QLatin1String("S"))
            TRateioCentroCusto(m_conexao).PExcluiRateio(S(d, "CODEMPRESA"), S(d, "TIPODOCTO"), S(d, "CODDOCTO"),
                                                       S(d, "CODFORNEC"), QString(), QString(), QStringLiteral("P"),
                                                       S(d, "NUMORD"));
        PGravaLog(QStringLiteral("DocuPag"), S(d, "CODEMPRESA") + S(d, "TIPODOCTO") + S(d, "CODDOCTO") + S(d, "CODFORNEC"),
                  QStringLiteral("S"));
        PGravaLog(QStringLiteral("MoviPag"),
                  S(d, "CODEMPRESA") + S(d, "TIPODOCTO") + S(d, "CODDOCTO") + S(d, "CODFORNEC") + S(m, "NUMORD") +
                      S(m, "TIPOMOV"),
                  QStringLiteral("E"));
    }
    // All movements are deleted in one statement after the loop that read them.
    Executa(m_conexao, QStringLiteral("DELETE FROM MOVIPAG WHERE CODEMPRESA = ? AND TIPOMOV = '9' AND NUMDOCPGTO = ?"),
            {m_codEmpresa, numDoc});
}

bool TCancelaFatur::FPeriodoCaixaAberto(const QString& CodEmpresa, const QDate& data)
{
    const QList<QVariantMap> p =
        Linhas(m_conexao, QStringLiteral("SELECT * FROM pericxa WHERE codempresa = ?"), {CodEmpresa});
    // Uses the first period row only. Both ends are inclusive, and with no row the period counts
    // as closed.
    return !p.isEmpty() && Dt(p.first(), "DATAINI") <= data && data <= Dt(p.first(), "DATAFIM");
}

void TCancelaFatur::PExcluiMovimentoCaixa(const QString& NumOrd)
{
    Executa(m_conexao, QStringLiteral("DELETE FROM movimen WHERE numord = ?"), {NumOrd});
}

void TCancelaFatur::PGravaMovimentoCaixa(const QString& CodEmpresa, const QDate& data, const QString& ContaCx,
                                         const QString& Historico, const QString& DC, const QString& CodEmpresaDespesa,
                                         double valor)
{
    // No balance row for the company means no cash entry can be written.
    if (!Existe(m_conexao, QStringLiteral("SELECT * FROM saldost WHERE codempresa = ?"), {CodEmpresa}))
        throw Exception(QStringLiteral("Saldo desta Empresa não foi inicializado !\rEste Movimento não será realizado!"));
    // The order number comes from the G_NUMORD generator, left-padded to 12 digits.
    const QString numOrd = QStringLiteral("%1").arg(FGenId(m_conexao, QStringLiteral("G_NUMORD"), 1), 12, 10, QLatin1Char('0'));
    // The history is cut to 50 characters. An empty expense company falls back to CodEmpresa.
    Executa(m_conexao,
            QStringLiteral(" Insert Into Movimen(CodEmpresa, ContaCx, DC, Dt_Movimento, Historico, NumOrd, ValorMov, "
                           "NumDocOrig, LancAvulso, CodEmpresaDespesa, Simulado, CentroCusto, Usuario) Values (?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)"),
            {CodEmpresa, ContaCx, DC, QDateTime(data, QTime(0, 0)), Historico.left(50), numOrd, valor, QString(), QString(),
             CodEmpresaDespesa.isEmpty() ? CodEmpresa : CodEmpresaDespesa, QStringLiteral("N"), QString(),
             LoginContext().Usuario});
}

void TCancelaFatur::PEstornaCaixa()
{
    // Same origin as the receivables: type plus code, or "VP" plus the invoice number.
    const QString origem = !m_codPedido.isEmpty() ? m_tipoPedido + m_codPedido : QStringLiteral("VP") + m_numNF;
    const QString central = Param(QStringLiteral("PARAFAT"), QStringLiteral("CODEMPCXANF"));
    // With a central cash company for '51' orders, the entries are found by expense company
    // instead of company.
    const bool usaCentral = !central.isEmpty() && m_tipoPedido == QLatin1String("51");
    const QList<QVariantMap> entradas = Linhas(
        m_conexao,
        usaCentral ? QStringLiteral(" SELECT * FROM movimen WHERE movimen.numdocorig = ? AND movimen.codempresadespesa = ?")
                   : QStringLiteral(" SELECT * FROM movimen WHERE movimen.numdocorig = ? AND movimen.codempresa = ?"),
        {origem, m_codEmpresa});
    const QDate movimento = LoginContext().DataMovimentoData();
    QStringList feitos;
    for (const QVariantMap& e : entradas) {
        // An order number already deleted is not handled again.
        if (feitos.contains(S(e, "NUMORD")))
            continue;
        // An entry still inside its company's open period is simply deleted.
        if (FPeriodoCaixaAberto(S(e, "CODEMPRESA"), Dt(e, "DT_MOVIMENTO"))) {
            PExcluiMovimentoCaixa(S(e, "NUMORD"));
            feitos << S(e, "NUMORD");
            continue;
        }
        const QString empresa = usaCentral ? central : m_codEmpresa;
        // Otherwise a reversal is written on the login's movement date. That needs an open period
        // for the cash company, else the run stops with the warning style.
        if (!FPeriodoCaixaAberto(empresa, movimento)) {
            TipoMensagemErro = 1;
            throw Exception(QStringLiteral("A data do movimento está fora do período de lançamento do caixa, não é possível "
                                           "fazer o movimento de estorno!"));
        }
        // The reversal account must be set in the parameters.
        const QString conta = Param(QStringLiteral("PARACXA"), QStringLiteral("CONTAESTVD"));
        if (conta.isEmpty())
            throw Exception(QStringLiteral("Conta de estorno não definida. Não é possível fazer o movimento de estorno!\rDefina "
                                           "a conta em Caixa -> Cadastro -> Parâmetros -> Conta de Estorno de Vendas!"));
        PGravaMovimentoCaixa(empresa, movimento, conta,
                             QStringLiteral("Ref Estorno Doc ") + m_tipoPedido + QStringLiteral("/") + m_codPedido +
                                 QStringLiteral(" em:") + DataBrEstornoFaturamento(Dt(e, "DT_MOVIMENTO")) + QStringLiteral(" ") +
                                 S(m_cliente, "NOME"),
                             // Each entry is reversed with its opposite side: the
                             // sale's cash ("C") by a debit, the change given ("D")
                             // by a credit.
                             S(e, "DC") == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"), m_codEmpresa,
                             D(e, "VALORMOV"));
    }
}

void TCancelaFatur::PExcluiCheques()
{
    // Only cheques not yet marked LANCADO 'S' are deleted, each by its full bank key.
    for (const QVariantMap& c : Linhas(m_conexao,
                                       QStringLiteral("Select * From PreTerc where preterc.numdocorig = ? And Preterc.CodEmpresa = ?"),
                                       {m_tipoPedido + m_codPedido, m_codEmpresa}))
        if (S(c, "LANCADO") != QLatin1String("S"))
            Executa(m_conexao,
                    QStringLiteral(" delete from preterc where CodEmpresa = ? AND Codbanco = ? AND CodAgen = ? AND Conta = ? AND "
                                   "NumCheque = ?"),
                    {S(c, "CODEMPRESA"), S(c, "CODBANCO"), S(c, "CODAGEN"), S(c, "CONTA"), S(c, "NUMCHEQUE")});
}

void TCancelaFatur::PEstornaCreditos()
{
    // With credits shared across branches, the original credit is found in any company other than
    // 'ZZ'.
    const bool todas = Param(QStringLiteral("PARATLM"), QStringLiteral("USARCREDITOTODASFILIAIS")) == QLatin1String("S");
    const QString apagar = QStringLiteral(
        "delete from Creditos where CODEMPRESA = ? and TIPODOCUMENTO = ? and DOCUMENTO = ? and CODCLIENTE = ? and "
        "TIPOREGISTRO = ? and TIPODOCUMENTOBAIXA = ? and DOCUMENTOBAIXA = ?");
    auto chave = [](const QVariantMap& r) {
        return QVariantList{S(r, "CODEMPRESA"), S(r, "TIPODOCUMENTO"), S(r, "DOCUMENTO"), S(r, "CODCLIENTE"),
                            S(r, "TIPOREGISTRO"), S(r, "TIPODOCUMENTOBAIXA"), S(r, "DOCUMENTOBAIXA")};
    };
    // Opens the "M" rows, i.e. the credits this order used.
    FAbreCreditos(m_codEmpresa, QString(), QString(), S(m_pedido, "CODCLIENTE"), QStringLiteral("M"),
                  S(m_pedido, "TIPOPEDIDO"), S(m_pedido, "CODPEDIDO"));
    // Copied before the loop, because the second FAbreCreditos call below reloads
    // m_ultimosCreditos.
    const QList<QVariantMap> usos = m_ultimosCreditos;
    for (const QVariantMap& u : usos) {
        // A usage with no document goes back to the credit of type "99" with an empty document.
        const bool semDoc = S(u, "DOCUMENTO").isEmpty();
        // The used value is given back to the original credit, then the usage row is deleted.
        if (todas)
            Executa(m_conexao,
                    QStringLiteral("UPDATE CREDITOS SET VALORAPROVEITADO = VALORAPROVEITADO - ? WHERE CODEMPRESA <> 'ZZ' AND "
                                   "TIPODOCUMENTO = ? AND DOCUMENTO = ? AND CODCLIENTE = ? AND TIPOREGISTRO = 'C' AND "
                                   "TIPODOCUMENTOBAIXA = '0'"),
                    {D(u, "VALORMOVIMENTO"), semDoc ? QStringLiteral("99") : S(u, "TIPODOCUMENTO"),
                     semDoc ? QString() : S(u, "DOCUMENTO"), S(u, "CODCLIENTE")});
        else
            Executa(m_conexao,
                    QStringLiteral("UPDATE CREDITOS SET VALORAPROVEITADO = VALORAPROVEITADO - ? WHERE CODEMPRESA = ? AND "
                                   "TIPODOCUMENTO = ? AND DOCUMENTO = ? AND CODCLIENTE = ? AND TIPOREGISTRO = 'C' AND "
                                   "TIPODOCUMENTOBAIXA = '0'"),
                    {D(u, "VALORMOVIMENTO"), S(u, "CODEMPRESA"), semDoc ? QStringLiteral("99") : S(u, "TIPODOCUMENTO"),
                     semDoc ? QString() : S(u, "DOCUMENTO"), S(u, "CODCLIENTE")});
        Executa(m_conexao, apagar, chave(u));
    }
    // The "C" credit this order generated, keyed "0"/"00000000", is deleted, but only its first
    // row.
    if (FAbreCreditos(m_codEmpresa, S(m_pedido, "TIPOPEDIDO"), S(m_pedido, "CODPEDIDO"), S(m_pedido, "CODCLIENTE"),
                      QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("00000000")))
        Executa(m_conexao, apagar, chave(m_ultimosCreditos.first()));
}

void TCancelaFatur::PEstornaFinanciamento()
{
    const QVariantList chave = {m_codEmpresa, m_codPedido, m_tipoPedido};
    const QList<QVariantMap> fin = Linhas(
        m_conexao,
        QStringLiteral("SELECT * FROM FINANCIAMENTO WHERE (CODEMPRESA = ?) AND (CODVENDA = ?) AND (TIPOVENDA = ?)"), chave);
    // No financing row for this sale means nothing to undo.
    if (fin.isEmpty())
        return;
    const QString empresaCxa = Valor(m_conexao, QStringLiteral("SELECT CODEMPRESACXA FROM financeira WHERE codfinanceira = ?"),
                                     {S(fin.first(), "CODFINANCEIRA")})
                                   .toString()
                                   .trimmed();
    // The cash entry is found by its history text in the finance company's cash company, and only
    // the first match is used.
    const QList<QVariantMap> mov =
        Linhas(m_conexao, QStringLiteral("SELECT * FROM MOVIMEN WHERE (CODEMPRESA = ?) AND (HISTORICO = ?)"),
               {empresaCxa, QStringLiteral("Ref. Financ. PDV ") + m_codPedido});
    if (!mov.isEmpty()) {
        const QVariantMap& e = mov.first();
        // Same rule as the cash step: delete it inside the open period, otherwise write a debit
        // reversal on the login's date.
        if (FPeriodoCaixaAberto(S(e, "CODEMPRESA"), Dt(e, "DT_MOVIMENTO"))) {
            PExcluiMovimentoCaixa(S(e, "NUMORD"));
        } else {
            const QString central = Param(QStringLiteral("PARAFAT"), QStringLiteral("CODEMPCXANF"));
            const QString empresa = (!central.isEmpty() && m_tipoPedido == QLatin1String("51")) ? central : m_codEmpresa;
            if (!FPeriodoCaixaAberto(empresa, LoginContext().DataMovimentoData())) {
                TipoMensagemErro = 1;
                throw Exception(QStringLiteral("A data do movimento está fora do período de lançamento do caixa, o movimento "
                                               "de estorno não poderá ser criado."));
            }
            const QString conta = Param(QStringLiteral("PARACXA"), QStringLiteral("CONTAESTVD"));
            if (conta.isEmpty())
                throw Exception(QStringLiteral("Conta de estorno não definida! Não é possível fazer o movimento de "
                                               "estorno!\rDefina a conta em Caixa -> Cadastro -> Parâmetros -> Conta de "
                                               "Estorno de Vendas!"));
            PGravaMovimentoCaixa(m_codEmpresa, LoginContext().DataMovimentoData(), conta,
                                 QStringLiteral("Ref Estorno de Financiamento do Doc ") + m_tipoPedido + QStringLiteral("/") +
                                     m_codPedido + QStringLiteral(" em:") + DataBrEstornoFaturamento(Dt(e, "DT_MOVIMENTO")),
                                 QStringLiteral("D"), QString(), D(e, "VALORMOV"));
        }
    }
    // The financing rows are deleted whether or not a cash entry was found.
    Executa(m_conexao,
            QStringLiteral("DELETE FROM FINANCIAMENTO WHERE (CODEMPRESA = ?) AND (CODVENDA = ?) AND (TIPOVENDA = ?)"), chave);
}

// ------------------------------------------------------------------ goods

void TCancelaFatur::PEstornaMvGeral(const QString& CodEmpresa, const QString& TipoMov, const QString& CodCliente,
                                    const QString& Documento, const QString& CodProd, const QString& CodGrade)
{
    // Filters are appended only for non-empty values, so an empty argument widens the search.
    QString sql = QStringLiteral("Select * From MvGeral Where (1 = 1)");
    QVariantList p;
    auto add = [&](const char* coluna, const QString& valor) {
        if (valor.isEmpty())
            return;
        sql += QStringLiteral(" And %1 = ?").arg(QString::fromLatin1(coluna));
        p << valor;
    };
    // The company is padded to 2 digits and the product to 6, e.g. "45" becomes "000045".
    add("CodEmpresa", CodEmpresa.isEmpty() ? QString() : CodEmpresa.rightJustified(2, QLatin1Char('0')));
    add("CodProd", CodProd.isEmpty() ? QString() : CodProd.rightJustified(6, QLatin1Char('0')));
    add("CodGrade", CodGrade);
    add("TipoAgente", QStringLiteral("C"));
    add("CodigoAgente", CodCliente);
    add("Documento", Documento);
    add("TipoMov", TipoMov);
    // Each ledger row is logged when PARACAD.USARLOG is "S", its permutes are undone, and then it
    // is deleted through PGRAVA_MVGERAL.
    for (const QVariantMap& mv : Linhas(m_conexaoNF, sql, p)) {
        const QDate data = Dt(mv, "DT_MOVIMENTO");
        if (Param(QStringLiteral("PARACAD"), QStringLiteral("USARLOG")) == QLatin1String("S"))
            GravaMovLog(m_conexao, QStringLiteral("MVGERAL"),
                        S(mv, "CODEMPRESA") + S(mv, "CODPROD") + S(mv, "CODGRADE") + DataBrEstornoFaturamento(data) + S(mv, "TIPOAGENTE") +
                            S(mv, "CODIGOAGENTE") + S(mv, "TIPOMOV") + S(mv, "DOCUMENTO"),
                        QStringLiteral("E"));
        PEstornaPermutas(mv);
        TMvGeral m;
        m.CodEmpresa = S(mv, "CODEMPRESA");
        m.CodProd = S(mv, "CODPROD");
        m.CodGrade = S(mv, "CODGRADE");
        // The stored procedure gets the date as dd/MM/yyyy text.
        m.Dt_Movimento = DataBrEstornoFaturamento(data);
        m.TipoAgente = S(mv, "TIPOAGENTE");
        m.CodigoAgente = S(mv, "CODIGOAGENTE");
        m.TipoMov = S(mv, "TIPOMOV");
        m.Documento = S(mv, "DOCUMENTO");
        m.Quantidade = D(mv, "QUANTIDADE");
        m.Operacao = QStringLiteral("E");
        TStoredProcBdeDbExpress sp(m_conexaoNF);
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        // A refused deletion throws and rolls back the whole cancellation.
        if (!FGrava_MvGeral(&sp, m))
            throw Exception(QStringLiteral("A última exclusão na MvGeral foi cancelada!"));
    }
}

void TCancelaFatur::PEstornaPermutas(const QVariantMap& mv)
{
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE")) != QLatin1String("S"))
        return;
    // Counts the serial numbers of used products taken in exchange for this new product, excluding
    // products of TIPOPROD 'S'.
    const QList<QVariantMap> usados = Linhas(
        m_conexao,
        QStringLiteral("SELECT C.CODPRODUSADO, COUNT(C.NUMSERIE) AS QTD FROM CTPERMU C JOIN PRODUTO P ON P.CODPROD = "
                       "C.CODPRODUSADO WHERE COALESCE(P.TIPOPROD, '') <> 'S' AND C.CODEMPRESA = ? AND C.TIPOPEDIDO = ? AND "
                       "C.CODPEDIDO = ? AND C.CODPRODNOVO = ? GROUP BY C.CODPRODUSADO"),
        {S(mv, "CODEMPRESA"), S(mv, "TIPOMOV"), S(mv, "DOCUMENTO"), S(mv, "CODPROD")});
    for (const QVariantMap& u : usados) {
        TMvGeral m;
        m.CodEmpresa = S(mv, "CODEMPRESA");
        m.CodProd = S(u, "CODPRODUSADO");
        m.Dt_Movimento = DataBrEstornoFaturamento(Dt(mv, "DT_MOVIMENTO"));
        m.TipoAgente = S(mv, "TIPOAGENTE");
        m.CodigoAgente = S(mv, "CODIGOAGENTE");
        // Each used product's entry is deleted as type "07" with the counted quantity.
        m.TipoMov = QStringLiteral("07");
        m.Documento = S(mv, "DOCUMENTO");
        m.Quantidade = D(u, "QTD");
        m.Operacao = QStringLiteral("E");
        TStoredProcBdeDbExpress sp(m_conexaoNF);
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        // A failure here only informs the user and stops the remaining permutes; the cancellation
        // goes on.
        if (!FGrava_MvGeral(&sp, m)) {
            MsgInformacao(QStringLiteral("Atenção! Não conseguiu excluir o MvGeral das Permutas."));
            return;
        }
    }
}

void TCancelaFatur::PEstornaSeries(const QString& TipoMov, const QString& CodProd, const QString& Documento,
                                   const QString& CodEmpresa)
{
    const QVariantList chave = {CodProd, CodEmpresa, TipoMov, Documento};
    for (const QVariantMap& s : Linhas(m_conexao,
                                       QStringLiteral(" SELECT * FROM CONTSER WHERE (CODPROD = ?) AND (CODEMPRESA = ?) AND "
                                                      "(TIPOMOV = ?) AND (DOCUMENTO = ?)"),
                                       chave)) {
        // Every serial is checked before any is deleted, so one already moved leaves all in place
        // and aborts.
        if (S(s, "MOVATUAL") == QLatin1String("N"))
            throw Exception(QStringLiteral("Não foi possível excluir a série ") + S(s, "NUMSERIE") +
                            QStringLiteral(" do produto ") + CodProd + QStringLiteral(" pois o mesmo já foi movimentado!"));
    }
    Executa(m_conexao,
            QStringLiteral(" DELETE FROM CONTSER WHERE (CODPROD = ?) AND (CODEMPRESA = ?) AND (TIPOMOV = ?) AND (DOCUMENTO = ?)"),
            chave);
}

void TCancelaFatur::PEstornaLotes(const QVariantMap& item, bool devolucaoFornecedor)
{
    // A supplier return deletes the lots whose document contains the order code, case-insensitive.
    // Other cases delete the lot withdrawals of this movement.
    if (devolucaoFornecedor)
        Executa(m_conexao,
                QStringLiteral("DELETE FROM LOTES WHERE CODEMPRESA = ? AND CODFORNEC = ? AND CODPROD = ? AND "
                               "UPPER(DOCUMENTO) CONTAINING UPPER(?)"),
                {S(item, "CODEMPRESA"), S(m_cliente, "CODFORNEC"), S(item, "CODPROD"), S(item, "CODPEDIDO")});
    else
        Executa(m_conexao,
                QStringLiteral("DELETE FROM LOTEMOVBAIXA WHERE CODEMPRESA = ? AND TIPOMOV = ? AND DOCUMENTO = ? AND CODPROD = ?"),
                {S(item, "CODEMPRESA"), S(item, "TIPOPEDIDO"), S(item, "CODPEDIDO"), S(item, "CODPROD")});
}

void TCancelaFatur::PEstornaKitsEItem(const QString& empresaMv, const QString& tipoMov, const QVariantMap& item,
                                      const QString& produtoBaixa, const QString& grade, const QString& tabelaKit,
                                      bool moveItem)
{
    const QString cliente = S(item, "CODCLIENTE"), pedido = S(item, "CODPEDIDO");
    // Components recorded in tabelaKit for this order and kit are undone under their CODPRODBAIXA
    // when the product has one.
    for (const QVariantMap& k :
         Linhas(m_conexao,
                QStringLiteral("Select * From ") + tabelaKit +
                    QStringLiteral(" Where CodEmpresa = ? And TipoPedido = ? And CodPedido = ? And CodKit = ?"),
                {empresaMv, tipoMov, pedido, produtoBaixa})) {
        QString prod = S(k, "CODPROD");
        const QString outro =
            Valor(m_conexao, QStringLiteral("SELECT CODPRODBAIXA FROM PRODUTO WHERE CODPROD = ?"), {prod}).toString().trimmed();
        if (!outro.isEmpty())
            prod = outro;
        PEstornaMvGeral(empresaMv, tipoMov, cliente, pedido, prod, QStringLiteral("0000"));
    }
    // The standard kit components are undone under their own codes, with grade "0000".
    for (const QVariantMap& k : Linhas(m_conexao, QStringLiteral("select * from KitPadrao Where CodKit = ?"), {produtoBaixa}))
        PEstornaMvGeral(empresaMv, tipoMov, cliente, pedido, S(k, "CODPROD"), QStringLiteral("0000"));
    // The item's own ledger row is skipped when moveItem is false.
    if (moveItem)
        PEstornaMvGeral(empresaMv, tipoMov, cliente, pedido, produtoBaixa, grade);
}

void TCancelaFatur::PEstornaEstoque()
{
    // Removes the grouping record that produced this order.
    Executa(m_conexao,
            QStringLiteral(" Delete From PedidosAgrupados Where CodEmpresa = ? And CodPedidoGerado = ? And TipoPedidoGerado = ?"),
            {m_codEmpresa, m_codPedido, m_tipoPedido});
    QString tipoMov = m_tipoPedido;
    if (!S(m_pedido, "CODOPER").isEmpty()) {
        // TPOPERACAO "A" or a sale return uses movement type "06"; otherwise the order type.
        if (S(m_operacao, "TPOPERACAO") == QLatin1String("A") || S(m_operacao, "DEVVENDA") == QLatin1String("S"))
            tipoMov = QStringLiteral("06");
    } else {
        // With no operation code the user is warned and type "51" is assumed.
        MsgAviso(QStringLiteral("Não encontrou a operação para o pedido ") + m_codPedido +
                 QStringLiteral("\rAssumindo tipo de pedido 51 (mais comum). Comunique ao suporte de Kiv!"));
        tipoMov = QStringLiteral("51");
    }
    const QList<QVariantMap> itens = Linhas(
        m_conexaoNF,
        QStringLiteral("SELECT pedidoi.* FROM pedidoi WHERE pedidoi.codempresa = ? AND pedidoi.codpedido = ? AND "
                       "pedidoi.tipopedido = ?"),
        {m_codEmpresa, m_codPedido, m_tipoPedido});
    // Serials are undone only for movement type "51" with serial control on.
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE")) == QLatin1String("S") &&
        tipoMov == QLatin1String("51"))
        for (const QVariantMap& i : itens)
            PEstornaSeries(tipoMov, S(i, "CODPROD"), S(i, "CODPEDIDO"), S(i, "CODEMPRESA"));
    const bool baixaAuto = Param(QStringLiteral("PARATLM"), QStringLiteral("BAIXAESTOQUENFAUTO")) == QLatin1String("S");
    const bool lotes = S(m_operacao, "ATUALEST") == QLatin1String("S") &&
                       Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLELOTE")) == QLatin1String("S");
    for (const QVariantMap& i : itens) {
        const QList<QVariantMap> pr =
            Linhas(m_conexao, QStringLiteral("SELECT * FROM produto WHERE codprod = ?"), {S(i, "CODPROD")});
        const QVariantMap produto = pr.isEmpty() ? QVariantMap() : pr.first();
        const QString grade = ComGrade(produto) ? S(i, "CODGRADE") : QStringLiteral("0000");
        const QString baixa = S(produto, "CODPRODBAIXA").isEmpty() ? S(i, "CODPROD") : S(produto, "CODPRODBAIXA");
        // With automatic stock withdrawal by invoice, the ledger rows are left alone.
        if (!baixaAuto)
            PEstornaKitsEItem(m_codEmpresa, tipoMov, i, baixa, grade, QStringLiteral("BaixaNF"), true);
        if (lotes && S(produto, "CONTROLELOTE") == QLatin1String("S") && S(produto, "TIPOPROD") != QLatin1String("S"))
            PEstornaLotes(i, S(m_operacao, "TPOPERACAO") == QLatin1String("A") && !S(m_cliente, "CODFORNEC").isEmpty());
        // A consignment exit is undone only while its consignment still
        // holds all the goods.
        if (S(m_operacao, "SAIDCONSIG") == QLatin1String("S")) {
            const QVariant id = Valor(m_conexao,
                                      QStringLiteral("select idconsignacao from consignacao where codempresa = ? and tipoagente "
                                                     "= ? and codigoagente = ? and documento = ? and codprod = ? and codgrade = ?"),
                                      {S(i, "CODEMPRESA"), QStringLiteral("C"), S(i, "CODCLIENTE"), S(i, "CODPEDIDO"),
                                       S(i, "CODPROD"), S(i, "CODGRADE")});
            // The consignment's balance, rounded to 3 places, must equal the item quantity. An
            // item of 5 with a balance of 3 aborts.
            if (id.isValid() && !id.isNull() &&
                ArredondaCasas(3, FSaldoConsignacao(id.toInt())) != ArredondaCasas(3, i.value(QStringLiteral("QUANTIDADE")).toDouble()))
                throw Exception(QStringLiteral("Impossível excluír esta entrada de Consignação pois existem Devoluções ou "
                                               "Faturamentos para a mesma!"));
        }
    }
    // Runs after every item passed the check above.
    PEstornaConsignacao();
}

double TCancelaFatur::FSaldoConsignacao(int idConsignacao)
{
    return ::FSaldoConsignacao(m_conexao, idConsignacao);
}

void TCancelaFatur::PEstornaConsignacao()
{
    const auto sim = [&](const char* c) { return S(m_operacao, c) == QLatin1String("S"); };
    const bool saida = sim("SAIDCONSIG");
    // Does nothing unless the operation is a consignment exit, return, unsold return or
    // consignment invoicing.
    if (!saida && !sim("DEVCONSIG") && !sim("DEVCONSIGNAOVEND") && !sim("FATURAMENTOCONSIGNACAO"))
        return;
    // An unsold return adjusts ESTOQUECONSIG; the other kinds adjust ESTOQUEEMCONSIG.
    const QString coluna = sim("DEVCONSIGNAOVEND") ? QStringLiteral("ESTOQUECONSIG") : QStringLiteral("ESTOQUEEMCONSIG");
    const QList<QVariantMap> movimentos = Linhas(
        m_conexao,
        QStringLiteral(" SELECT mvconsignacao.idmvconsignacao, mvconsignacao.idconsignacao, consignacao.codprod, "
                       "consignacao.codgrade, consignacao.quantidade AS quanttotal, mvconsignacao.quantidade FROM mvconsignacao "
                       "INNER JOIN consignacao ON consignacao.idconsignacao = mvconsignacao.idconsignacao WHERE "
                       "mvconsignacao.documento = ? AND mvconsignacao.tipoagente = ? AND mvconsignacao.codigoagente = ?"),
        {m_codPedido, QStringLiteral("C"), S(m_pedido, "CODCLIENTE")});
    for (const QVariantMap& m : movimentos) {
        const QVariant idMv = m.value(QStringLiteral("IDMVCONSIGNACAO"));
        const QVariant idConsig = m.value(QStringLiteral("IDCONSIGNACAO"));
        const double quantidade = m.value(QStringLiteral("QUANTIDADE")).toDouble();
        // The movement and its lots are deleted first in every kind.
        Executa(m_conexao, QStringLiteral("delete from mvconsignacao where idmvconsignacao = ?"), {idMv});
        Executa(m_conexao, QStringLiteral("delete from mvconsignacaolote where idmvconsignacao = ?"), {idMv});
        double variacao = quantidade;
        // An exit deletes the whole consignment and lowers the stock by the quantity. Other kinds
        // add the quantity back.
        if (saida) {
            Executa(m_conexao, QStringLiteral("delete from consignacao where idconsignacao = ?"), {idConsig});
            Executa(m_conexao, QStringLiteral("delete from consignacaolote where idconsignacao = ?"), {idConsig});
            variacao = -quantidade;
        } else {
            // Situation "0" when the total equals the balance, rounded to 3 places, otherwise "1".
            const bool intacta =
                ArredondaCasas(3, m.value(QStringLiteral("QUANTTOTAL")).toDouble()) == ArredondaCasas(3, FSaldoConsignacao(idConsig.toInt()));
            Executa(m_conexao, QStringLiteral("update consignacao set situacao = ? where idconsignacao = ?"),
                    {intacta ? QStringLiteral("0") : QStringLiteral("1"), idConsig});
        }
        // The column name is one of the two fixed above, never a value read.
        const QVariant atual = Valor(m_conexao,
                                     QStringLiteral("select coalesce(") + coluna +
                                         QStringLiteral(", 0) from compprod where codempresa = ? and codprod = ? rows 1"),
                                     {m_codEmpresa, S(m, "CODPROD")});
        // The column is updated only when the read gave a value, e.g. an exit of 4 with 10 in
        // stock leaves 6.
        if (atual.isValid())
            Executa(m_conexao,
                    QStringLiteral("update compprod set ") + coluna +
                        QStringLiteral(" = ? where codempresa = ? and codprod = ?"),
                    {atual.toDouble() + variacao, m_codEmpresa, S(m, "CODPROD")});
    }
}

void TCancelaFatur::PEstornaPedido()
{
    // The branch can write its ledger under another company set in CODEMPRESAMVGERAL.
    QString empresaMv = m_codEmpresa;
    if (!S(m_filial, "CODEMPRESAMVGERAL").isEmpty())
        empresaMv = S(m_filial, "CODEMPRESAMVGERAL");
    const bool serie = Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
    const bool checa = Param(QStringLiteral("PARAFAT"), QStringLiteral("CHECAGRVCANCFAT")) == QLatin1String("S");
    const bool lotes = Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLELOTE")) == QLatin1String("S");
    const bool receitas = Param(QStringLiteral("PARACAD"), QStringLiteral("GRAVARRECEITAS")) == QLatin1String("P") &&
                          Param(QStringLiteral("PARACAD"), QStringLiteral("DADOSOFTALMOLOGICOSCLI")) == QLatin1String("S");
    // When the POS already took the stock at saving, for type "55", only the kit components are
    // undone, not the item.
    const bool pdvJaBaixou = Param(QStringLiteral("PARATLM"), QStringLiteral("BAIXAESTGRVPDV")) == QLatin1String("S") &&
                             m_tipoPedido == QLatin1String("55");
    // The grade to withdraw for a product and grade, from PRODGRADE.
    auto gradeBaixar = [&](const QString& prod, const QString& grade) {
        return Valor(m_conexao, QStringLiteral("SELECT CODGRADEBAIXAR FROM PRODGRADE WHERE CODPROD = ? AND CODGRADE = ?"),
                     {prod, grade})
            .toString()
            .trimmed();
    };
    auto produtoDe = [&](const QString& cod) {
        const QList<QVariantMap> pr = Linhas(m_conexao, QStringLiteral("SELECT * FROM produto WHERE codprod = ?"), {cod});
        return pr.isEmpty() ? QVariantMap() : pr.first();
    };

    // The exchange order of the sale.
    const QString troca = S(m_pedido, "CODPEDIDOTROCA");
    // The exchange order, same company and type, is undone as movement type "09".
    if (!troca.isEmpty()) {
        const QList<QVariantMap> t = Linhas(
            m_conexaoNF, QStringLiteral("SELECT * FROM PEDIDOC WHERE CODEMPRESA = ? AND CODPEDIDO = ? AND TIPOPEDIDO = ?"),
            {m_codEmpresa, troca, m_tipoPedido});
        if (!t.isEmpty()) {
            const QString clienteTroca = S(t.first(), "CODCLIENTE");
            for (const QVariantMap& i : Linhas(m_conexaoNF,
                                               QStringLiteral("SELECT * FROM PEDIDOI WHERE CODEMPRESA = ? AND CODCLIENTE = ? AND "
                                                              "CODPEDIDO = ? AND TIPOPEDIDO = ?"),
                                               {m_codEmpresa, clienteTroca, troca, m_tipoPedido})) {
                QVariantMap produto = produtoDe(S(i, "CODPROD"));
                QString baixa = S(i, "CODPROD");
                const bool temBaixa = !S(produto, "CODPRODBAIXA").isEmpty();
                // A product with a withdrawal product is handled under that product, and its row
                // is read again.
                if (temBaixa) {
                    baixa = S(produto, "CODPRODBAIXA");
                    produto = produtoDe(baixa);
                }
                if (serie)
                    PEstornaSeries(QStringLiteral("09"), baixa, S(i, "CODPEDIDO"), S(i, "CODEMPRESA"));
                QString grade = QStringLiteral("0000");
                if (ComGrade(produto)) {
                    grade = S(i, "CODGRADE");
                    // The PRODGRADE grade applies only with prescriptions on and no withdrawal
                    // product.
                    if (receitas && !temBaixa) {
                        const QString g = gradeBaixar(S(produto, "CODPROD"), grade);
                        if (!g.isEmpty())
                            grade = g;
                    }
                }
                PEstornaKitsEItem(empresaMv, QStringLiteral("09"), i, baixa, grade, QStringLiteral("PedidoIKit"), !pdvJaBaixou);
                // Checks the ledger quantity of the exchange item when PARAFAT.CHECAGRVCANCFAT is
                // "S".
                if (checa)
                    VerificaQtdeMvGeral(m_conexaoNF, S(i, "CODEMPRESA"), QStringLiteral("C"), S(i, "CODCLIENTE"), baixa,
                                        QStringLiteral("09"), S(i, "CODPEDIDO"), 0,
                                        S(produto, "CONTROLESERIE") == QLatin1String("S"));
            }
            // The exchange order is reopened after its items.
            Executa(m_conexaoNF,
                    QStringLiteral("UPDATE PEDIDOC SET FATURADO = 'N' WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND CODPEDIDO = ? "
                                   "AND CODCLIENTE = ?"),
                    {m_codEmpresa, m_tipoPedido, troca, clienteTroca});
        }
    }

    for (const QVariantMap& i : m_itens) {
        const QVariantMap produto = produtoDe(S(i, "CODPROD"));
        if (serie)
            PEstornaSeries(QStringLiteral("55"), S(i, "CODPROD"), S(i, "CODPEDIDO"), S(i, "CODEMPRESA"));
        QString grade = ComGrade(produto) ? S(i, "CODGRADE") : QStringLiteral("0000");
        QString baixa = S(i, "CODPROD");
        if (!S(produto, "CODPRODBAIXA").isEmpty()) {
            baixa = S(produto, "CODPRODBAIXA");
            if (receitas) {
                // With prescriptions on, the PRODGRADE grade replaces it. An empty result falls
                // back to the item grade or "0000".
                grade = gradeBaixar(S(i, "CODPROD"), grade);
                if (grade.isEmpty())
                    grade = ComGrade(produto) ? S(i, "CODGRADE") : QStringLiteral("0000");
            }
        }
        PEstornaKitsEItem(empresaMv, m_tipoPedido, i, baixa, grade, QStringLiteral("PedidoIKit"), !pdvJaBaixou);
        if (checa)
            VerificaQtdeMvGeral(m_conexaoNF, S(i, "CODEMPRESA"), QStringLiteral("C"), S(i, "CODCLIENTE"), S(i, "CODPROD"),
                                QStringLiteral("55"), S(i, "CODPEDIDO"), 0,
                                S(produto, "CONTROLESERIE") == QLatin1String("S"));
        if (lotes && S(produto, "CONTROLELOTE") == QLatin1String("S") && S(produto, "TIPOPROD") != QLatin1String("S"))
            PEstornaLotes(i, S(m_operacao, "TPOPERACAO") == QLatin1String("A") && !S(m_cliente, "CODFORNEC").isEmpty());
    }
    // The closing agreements and the bank movements of this order's origin are removed last.
    Executa(m_conexao, QStringLiteral("DELETE FROM convencefat WHERE codempresa = ? AND tipopedido = ? AND codpedido = ?"),
            {m_codEmpresa, m_tipoPedido, m_codPedido});
    Executa(m_conexao, QStringLiteral("DELETE FROM MOVIBAN WHERE (MOVIBAN.NUMDOCORIG = ?)"), {m_tipoPedido + m_codPedido});
}
