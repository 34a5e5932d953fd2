/*
 * Writes the closing of a POS order of type '55' in one transaction. The order is saved through
 * the sales screen. Then come ENCEFAT, cash entries, cheques, receivables, agreements, the
 * deposit, financing, integration rows, credits and the keyed exchange, then re-totalling, checks
 * of the written totals and the accounting entries, before the commit. Grava is the single write
 * path. FGravaEncerramento retries it on stock conflicts and GravaRefaturamento wraps it in an
 * outer transaction around an undo. LePedido loads the members every later writer reads
 * (`m_codOper`, `m_codCliente`, `m_intCxa`, `m_geraRec`). `m_aVistaIgnorada` carries the at-sight
 * part from PGeraReceber to PChecaTotalReceber.
 */
#include "sales/closing/GravaFechamentoPdv.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/RegrasEstoque.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "finance/CondicaoPagamentoDAO.h"
#include "sales/closing/CreditosPdv.h"
#include "sales/closing/IntegracaoContabilPdv.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/EncerramentoFaturamento.h"
#include "core/entidades/Integracao.h"
#include "core/entidades/Movimento.h"
#include "core/entidades/Pedido.h"
#include "core/entidades/TipoOperacao.h"

#include <QDateTime>
#include <cmath>

namespace {
// The warning of a closing whose writes failed.
QString FMsgFalhaGravacao(const QString& texto)
{
    // Any message containing "Operation aborted" is replaced by a fixed text. Every other failure
    // keeps its own text after a fixed prefix.
    if (texto.contains(QLatin1String("Operation aborted")))
        return QStringLiteral("Ocorreu um erro durante a gravação/faturamento do PDV:\rOperação foi abortada.");
    return QStringLiteral("Não conformidade durante a gravação/faturamento do PDV:\r") + texto;
}
} // namespace

// Returns the order code, or nullopt. After a failure `falha` holds the message. When the
// re-invoicing's `cancela` declines, nullopt comes back with `falha` untouched.
std::optional<QString> TGravaFechamentoPdv::FGravaEncerramento(
    const TDadosGravacaoFechamento& dados, bool refaturamento,
    const std::function<bool(TEtapasAutoridadePdv& pendente)>& cancela, QString& falha)
{
    try {
        if (refaturamento)
            return GravaRefaturamento(dados, cancela);
        // When the sale's stock write waited for another terminal's save of
        // the same product and the engine refused it as that save committed
        // (the row is free by then), the closing's transaction is rolled
        // back and run again from the start: nothing was shown nor asked
        // before the sale's ledger. The last attempt tells the user.
        for (int vez = 1;; ++vez) {
            // Only attempts before `kTentativasEstoque` may be repeated. On the last one the
            // conflict is rethrown and reaches the outer catch as a message.
            m_repeteConflito = vez < kTentativasEstoque;
            try {
                return Grava(dados);
            } catch (const EConflitoEstoque&) {
                if (!m_repeteConflito)
                    throw;
            }
        }
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception become a message here; any other type
        // propagates to the caller.
        falha = FMsgFalhaGravacao(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

namespace {
// A valid date is bound as midnight of that day. An invalid one is bound as a null date-time, so
// the column is written as null.
QVariant DataGravaFechamentoPdv(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>()); }
QString DmyGravaFechamentoPdv(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// The inverse of the text form above. Text that is not "dd/MM/yyyy" gives an invalid date, which
// later date tests treat as absent.
QDate LeDataGravaFechamentoPdv(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }
// "%1.2f" with the decimal comma of the settings.
QString Texto2(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
} // namespace

// The connection is taken from the sales screen once, here. Every query of the writer uses it.
TGravaFechamentoPdv::TGravaFechamentoPdv(ITelaVendaPdv* tela, TParametrosPdv& par, TEstadoFechamentoPdv& estado,
                                         TTotaisFechamentoPdv& totais)
    : m_tela(tela), m_con(tela->ConexaoVenda()), m_par(par), E(estado), T(totais)
{
}

// Parameters are bound by position in list order, whatever their names in the SQL. The result is
// the first column of the first row, or an invalid QVariant when there is no row;
// PChecaRegistroTroca relies on that to detect a missing order.
QVariant TGravaFechamentoPdv::Valor(const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

// Binds parameters positionally like Valor and runs the statement without a result set.
void TGravaFechamentoPdv::Executa(const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

QString TGravaFechamentoPdv::NovoNumOrd()
{
    // The number drawn last is kept, so the accounting entry at the end of Grava can reuse it
    // instead of drawing another.
    m_numOrdCtb = FProximoNumOrdTexto(m_con);
    return m_numOrdCtb;
}

// Writes the bank entry of the deposit and returns its history, which Grava keeps in
// `HistoricoDeposito`. The debit/credit side comes from TIPOLAN for the configured entry type, and
// the date is the order's, or the movement date when the order has none.
QString TGravaFechamentoPdv::PGravaDeposito(const TDadosGravacaoFechamento& d)
{
    const QString tipoLanc = m_par.Fat(QStringLiteral("TIPOLANDEPOSITOPDV")).trimmed();
    const QString dc = Valor(QStringLiteral("select TIPO from TIPOLAN where CODIGO = :P1"), {tipoLanc}).toString().trimmed();
    const QString historico = d.Deposito.Historico + QStringLiteral("(PDV ") + NumeroPedido() + QStringLiteral(")");
    const QDate data = m_dataPedido.isValid() ? m_dataPedido : m_dataMov;
    // DT_MOVIMENTO, NATUREZA and VALOR repeat the date, side and amount for
    // the account balance, which reads those columns.
    Executa(QStringLiteral("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, "
                           "VALORMOV, CONCILIADO, LANCAVULSO, CODMOEDA, CTCONTAB, HISTORICO, DATAHORA, NUMDOCORIG, "
                           "DT_MOVIMENTO, NATUREZA, VALOR) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, 'N', "
                           "'S', '01', :P11, :P12, :P13, :P14, :P15, :P16, :P17)"),
            {d.Deposito.CodEmpresa, d.Deposito.CodBanco, d.Deposito.CodAgen, d.Deposito.Conta, DataGravaFechamentoPdv(data),
             NovoNumOrd(), tipoLanc, d.Deposito.NumDoc, dc, E.VlrDeposito, d.Deposito.CtContab, historico,
             QDateTime::currentDateTime(), Documento(), DataGravaFechamentoPdv(data), dc, E.VlrDeposito});
    return historico;
}

// Drops leading zeros from the stored order code: "00001234" gives "1234". Text that is not a
// number gives "0".
QString TGravaFechamentoPdv::NumeroPedido() const { return QString::number(m_pedido.toLongLong()); }

// Runs the undo supplied by `cancela` and the new invoicing inside one outer transaction and one
// deferred stock walk. If `cancela` returns false, nothing is confirmed and nullopt is returned.
// `AposFalha` runs after a failure and `AposConfirmar` only after the outer commit.
std::optional<QString> TGravaFechamentoPdv::GravaRefaturamento(
    const TDadosGravacaoFechamento& d, const std::function<bool(TEtapasAutoridadePdv& pendente)>& cancela)
{
    TEtapasAutoridadePdv pendente;
    QString pedido;
    // Whether the block returns, throws or finishes, this guard puts the writer back to plain
    // mode. It must clear `m_caminhada`, which points at a stack object about to die.
    struct TFimRefaturamento {
        TGravaFechamentoPdv* g;
        ~TFimRefaturamento()
        {
            g->m_refaturamento = false;
            g->m_antesDeConfirmar = {};
            g->m_caminhada = nullptr;
        }
    } fim{this};
    try {
        TTransacao transacao(m_con);
        // The undo removes the order's ledger rows and the order writes them
        // again: each product's ledger is walked once, for both.
        TCaminhadaAdiadaEstoque caminhada(m_con);
        m_caminhada = &caminhada;
        if (!cancela(pendente))
            return std::nullopt;
        m_refaturamento = true;
        // Grava calls these authorities just before its own Confirma, inside the outer
        // transaction.
        m_antesDeConfirmar = pendente.Autoridades;
        pedido = Grava(d);
        transacao.Confirma();
    } catch (...) {
        // Rolled back (the transaction is gone when this runs).
        if (pendente.AposFalha)
            pendente.AposFalha();
        throw;
    }
    if (pendente.AposConfirmar)
        pendente.AposConfirmar();
    return pedido;
}

// Order matters. The order is saved first, because LePedido needs `m_pedido`. LePedido must run
// before every writer. The totals are checked only after the re-total procedure. Accounting comes
// last. The values paid are cleared only after the commit, so a repeated attempt still finds them.
QString TGravaFechamentoPdv::Grava(const TDadosGravacaoFechamento& d)
{
    TTransacao transacao(m_con);
    m_empresa = LoginContext().CodEmpresa;
    m_dataMov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    // Reset on each attempt: PGeraReceber adds to it and PChecaTotalReceber subtracts it.
    m_aVistaIgnorada = 0;
    m_opcao = d.Opcao;
    m_numOrdCtb.clear();
    // Asked once: the sales screen reads the salesperson and the customer for it.
    m_vendaAoVendedor = m_tela->FCPFVendIgualCli();

    // The order, through the sales screen's writer.
    {
        // The retry marker lives only while the order is saved. It is set only on an attempt that
        // may be repeated, outside re-invoicing, when this transaction is the connection's own.
        std::optional<TRepeteConflitoVendaNoChamador> repete;
        if (m_repeteConflito && !m_refaturamento && transacao.Propria())
            repete.emplace();
        m_pedido = m_tela->PGravaPedido(true, 2);
    }
    LePedido();
    // Re-invoicing: what is still under the order's document in the cash was
    // kept by the undo (a closed period) and reversed beside it.
    m_caixaEstornado.clear();
    // These NUMORDs are cash entries the undo reversed. PGeraReceber ignores them when it looks
    // for an earlier at-sight entry.
    if (m_refaturamento) {
        TQueryBdeDbExpress q(m_con);
        q.SQL().SetText(Entidades::Movimento::SqlNumOrdPorCodEmpresaNumDocOrig());
        q.Params().Items(0).SetValue(m_empresa);
        q.Params().Items(1).SetValue(Documento());
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            m_caixaEstornado << q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed();
    }
    PGravaEncerra(d);
    // The change is written as a debit entry in the cash.
    if (d.GeraLancTroco) {
        PGeraCxa(QStringLiteral("D"), T.Troco);
        MsgInformacao(QStringLiteral("Foi gerado um lançamento no caixa no valor do troco."));
    }
    if (E.ChequeInformado)
        PGravaPreDatado();
    // Receivables are handled when they were informed or when any amount is still due by
    // receivable.
    if (E.ReceberInformado || E.VlrReceber > 0)
        PGeraReceber(d);
    if (E.ConvenioInformado && !m_vendaAoVendedor)
        PGravaConvenios();
    // The deposit's history is kept on the writer after the write.
    if (E.DepositoInformado)
        HistoricoDeposito = PGravaDeposito(d);
    // An accepted proposal below the sale value is a discount of the order;
    // a proposal above it is a surcharge, written below, never a discount.
    if (ArredondaCasas(2, T.Desconto) > 0 && ArredondaCasas(2, d.PropostaDesconto) > 0)
        Executa(QStringLiteral("update PEDIDOC set DESCONTOVLR = coalesce(DESCONTOVLR, 0) + :V where CODEMPRESA = :E and "
                               "TIPOPEDIDO = '55' and CODPEDIDO = :P"),
                {d.PropostaDesconto, m_empresa, m_pedido});
    // Unlike the discount, the surcharge overwrites VLRACRESCIMO instead of adding to it.
    if (ArredondaCasas(2, T.Acrescimo) > 0)
        Executa(QStringLiteral("update PEDIDOC set VLRACRESCIMO = :V where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                               "CODPEDIDO = :P"),
                {T.Acrescimo, m_empresa, m_pedido});
    if (E.FinanciamentoInformado && !m_vendaAoVendedor)
        PGravaFinanciamento();
    // Only the money kept goes to the cash: 100.00 received with 30.00 of change writes a credit
    // of 70.00.
    if (ArredondaCasas(2, E.VlrDinheiro - T.Troco) > 0 && !m_vendaAoVendedor)
        PGeraCxa(QStringLiteral("C"), E.VlrDinheiro - T.Troco);
    // Integration rows are written after ENCEFAT and the payments, so they copy the rows as
    // stored.
    PGeraIntegracaoPdv();

    // Stock written for every item, product by product as the ledger keeps it.
    const bool checaEstoque = FChecaGravacaoEstoquePdv(m_con);
    if (checaEstoque)
        m_tela->PConfereEstoquePedido(m_empresa, m_pedido);

    // Credits: the ones the customer used, and the change kept as a credit.
    const bool todasFiliais = m_par.Tlm(QStringLiteral("USARCREDITOTODASFILIAIS")) == QLatin1String("S");
    if (E.CreditoUtilizado)
        TCreditosPdv(m_con, IntegraPdv()).PGravaCredito(m_empresa, m_codCliente, todasFiliais, T.CreditoDevido, m_pedido, m_dataMov,
                                          T.CreditoAplicado);
    // The change becomes a customer credit only when it is not zero at two decimals.
    if (d.GeraCredito && ArredondaCasas(2, T.Troco) != 0) {
        TCreditosPdv(m_con, IntegraPdv()).PGeraCreditoDoDesconto(m_empresa, m_codCliente, m_pedido, T.Troco, m_dataMov);
        MsgInformacao(QStringLiteral("Foi gerado um crédito de ") +
                      FFormataValorMascara(QStringLiteral("#,###,###,##0.00"), T.Troco).trimmed() +
                      QStringLiteral(" para o cliente ") + m_codCliente + QStringLiteral("."));
    }
    // The exchange keyed on the sales screen, written in this transaction.
    if (m_tela->FTrocaPendente()) {
        try {
            const QString troca = m_tela->PGravaTroca();
            if (checaEstoque && !troca.isEmpty())
                PConfereEstoqueTroca(troca);
        } catch (const std::exception& e) {
            // Any failure while writing the exchange is rethrown with its text, which aborts the
            // whole closing.
            throw Exception(QStringLiteral("Não conformidade durante a gravação da troca:\r") + QString::fromUtf8(e.what()) +
                            QStringLiteral("\rCancele o pedido e refaça-o."));
        }
    }
    // The order re-totalled, then the totals checked against what was paid.
    Executa(Entidades::Pedido::SqlExecutaPtotalizaPedidoCiCurto(), {m_empresa, m_pedido, m_codCliente});
    // The three totals checks run only when the parameter exists and is "S"; the exchange-record
    // check below always runs.
    if (m_par.CadTem(QStringLiteral("CHECATOTAISFINALPDV")) &&
        m_par.Cad(QStringLiteral("CHECATOTAISFINALPDV")) == QLatin1String("S")) {
        PChecaTotalCheques();
        PChecaTotalPago();
        PChecaTotalReceber();
    }
    PChecaRegistroTroca();
    // The accounting entries, the last write of the closing.
    if (Valor(Entidades::TipoOperacao::SqlGeraCtbPorCodOper(), {m_codOper}).toString().trimmed() ==
        QLatin1String("S")) {
        TDadosIntegracaoContabilPdv ic;
        ic.Empresa = m_empresa;
        ic.Pedido8 = m_pedido;
        ic.CodCliente = m_codCliente;
        ic.CodOper = m_codOper;
        ic.DataMov = m_dataMov;
        // The posting number drawn last by this closing, or a new one.
        ic.NumOrd = m_numOrdCtb.isEmpty() ? NovoNumOrd() : m_numOrdCtb;
        // Counts cheques not removed whose entry date is after the movement date.
        for (int i = 0; i < E.QtdeCheques(); ++i)
            if (!E.ArrayCh[i].Removido() && LeDataGravaFechamentoPdv(E.ArrayCh[i].Dt_Entrada) > m_dataMov)
                ++ic.ChequesPre;
        ic.ParcelasReceber = 0;
        // Takes the highest typed instalment with a positive value: values in positions 0 and 4
        // give 5, gaps included.
        for (int i = 0; i < 24; ++i)
            if (E.ParcelasDigitadas[i].Valor > 0)
                ic.ParcelasReceber = i + 1;
        if (ic.ParcelasReceber == 0) {
            TQueryBdeDbExpress q(m_con);
            q.SQL().SetText(Entidades::CondicaoPagamento::SqlLinhaPorCodPrazo());
            q.Params().Items(0).SetValue(d.CodPrazo);
            q.Open();
            // Without typed instalments, scans PRAZO13 down to PRAZO1 of the payment condition.
            // PRAZO1 = 30 and PRAZO2 = 60 with the rest zero gives 2. No positive term, or no row,
            // gives 1.
            for (int k = 13; k >= 1 && ic.ParcelasReceber == 0 && !q.IsEmpty(); --k)
                if (TField* f = q.DataSet()->FindField(QStringLiteral("PRAZO%1").arg(k)); f && f->AsInteger() > 0)
                    ic.ParcelasReceber = k;
            if (ic.ParcelasReceber == 0)
                ic.ParcelasReceber = 1;
        }
        ic.BancoDep = d.Deposito.CodBanco;
        ic.AgenciaDep = d.Deposito.CodAgen;
        ic.ContaDep = d.Deposito.Conta;
        TIntegracaoContabilPdv(m_con, ic).PIntegracaoContabil();
    }
    if (d.Prioridade)
        Executa(QStringLiteral("update PEDIDOC set PRIORIDADEENTREGA = 'S' where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                               "CODPEDIDO = :P"),
                {m_empresa, m_pedido});
    if (m_par.Pdv(QStringLiteral("USACONFCEGAPDV")) == QLatin1String("S"))
        PGravaLogPedidoEntrega();
    // Only re-invoicing sets `m_caminhada`. The deferred stock walk finishes here, still inside
    // the transaction.
    if (m_caminhada)
        m_caminhada->Conclui();
    if (m_antesDeConfirmar)
        m_antesDeConfirmar();
    transacao.Confirma();
    // Cleared only after a successful commit; a failed attempt leaves the amounts for the next
    // one.
    E.ZeraValoresPagos();
    return m_pedido;
}

// The screen's date wins, then the order's date, then the movement date.
QDate TGravaFechamentoPdv::DataReceber() const
{
    const QDate daTela = m_tela->FDataReceber();
    if (daTela.isValid())
        return daTela;
    return m_dataPedido.isValid() ? m_dataPedido : m_dataMov;
}

void TGravaFechamentoPdv::LePedido()
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select CODOPER, CODCLIENTE, CODVENDEDOR, DATAPEDIDO from PEDIDOC where CODEMPRESA = :E "
                                   "and TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    q.Params().Items(0).SetValue(m_empresa);
    q.Params().Items(1).SetValue(m_pedido);
    q.Open();
    // An order missing right after it was saved aborts the closing.
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Checagem de gravação: Não foi possível encontrar o pedido ") + NumeroPedido() +
                        QStringLiteral("!"));
    m_codOper = q.FieldByName(QStringLiteral("CODOPER")).AsString().trimmed();
    m_codCliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    m_codVendedor = q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed();
    m_dataPedido = q.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
    TQueryBdeDbExpress o(m_con);
    o.SQL().SetText(QStringLiteral("select INTCXA, GERAREC from CDOPERC where CODOPER = :P"));
    o.Params().Items(0).SetValue(m_codOper);
    o.Open();
    // Without a CDOPERC row both stay empty. Cash paths then write nothing (they need "2" or "3"),
    // and receivables are treated as not generated.
    m_intCxa = o.IsEmpty() ? QString() : o.FieldByName(QStringLiteral("INTCXA")).AsString().trimmed();
    m_geraRec = o.IsEmpty() ? QString() : o.FieldByName(QStringLiteral("GERAREC")).AsString().trimmed();
}

void TGravaFechamentoPdv::PGravaEncerra(const TDadosGravacaoFechamento& d)
{
    // The customer is the cheque customer, else the closing's, else "00000000".
    QString cliente = d.CodClienteCh.trimmed();
    if (cliente.isEmpty())
        cliente = d.CodCliente.trimmed();
    if (cliente.isEmpty())
        cliente = QStringLiteral("00000000");
    QString obs = d.Observacao.trimmed();
    // Line breaks become spaces and the text is cut to 250 characters.
    obs.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A sale paid fully in money is stored with term "000".
    const QString prazo = E.VendaQuitadaDinheiro ? QStringLiteral("000") : d.CodPrazo.trimmed();
    // Both the update and the insert below take this list in the same order, :P1 to :P22. A column
    // added to one statement must be added to the list in the same place and to the other
    // statement.
    const QVariantList valores = {m_dataPedido.isValid() ? DataGravaFechamentoPdv(m_dataPedido) : DataGravaFechamentoPdv(m_dataMov),
                                  m_codVendedor,
                                  E.VlrCheque,
                                  E.VlrChPredatado,
                                  E.VlrConvenio,
                                  E.VlrDinheiro,
                                  E.VlrReceber,
                                  E.VlrCartao,
                                  T.Troco,
                                  T.Desconto,
                                  T.Acrescimo,
                                  E.FinanciamentoInformado ? E.DadosFinanc.VlrFinanciar : 0.0,
                                  E.FinanciamentoInformado ? FValorLiquidoFinanciamento() : 0.0,
                                  obs.left(250),
                                  cliente,
                                  prazo,
                                  T.TotalVenda,
                                  DataGravaFechamentoPdv(QDate::currentDate()),
                                  LoginContext().ControleTurno,
                                  LoginContext().CodTurno,
                                  m_empresa,
                                  m_pedido};
    const bool existe = FExisteLinha(m_con, Entidades::EncerramentoFaturamento::SqlExisteDoPedido(),
                                     {m_empresa, m_pedido});
    if (existe)
        Executa(QStringLiteral("update ENCEFAT set DT_MOVIMENTO = :P1, CODVENDEDOR = :P2, VLRCHEQUE = :P3, VLRCHPREDATADO = "
                               ":P4, VLRCONVENIO = :P5, VLRDINHEIRO = :P6, VLRRECEBER = :P7, VLRCARTAO = :P8, VLRTROCO = :P9, "
                               "VLRDESCONTO = :P10, VLRACRESCIMO = :P11, VLRFINANC = :P12, VLRFINLIQ = :P13, OBSERVACAO = "
                               ":P14, CODCLIENTE = :P15, CODPRAZO = :P16, VALOR = :P17, DT_ENCERRA = :P18, CONTROLE = :P19, "
                               "TURNO = :P20 where CODEMPRESA = :P21 and TIPOPEDIDO = '55' and CODPEDIDO = :P22"),
                valores);
    else
        Executa(QStringLiteral("insert into ENCEFAT (DT_MOVIMENTO, CODVENDEDOR, VLRCHEQUE, VLRCHPREDATADO, VLRCONVENIO, "
                               "VLRDINHEIRO, VLRRECEBER, VLRCARTAO, VLRTROCO, VLRDESCONTO, VLRACRESCIMO, VLRFINANC, VLRFINLIQ, "
                               "OBSERVACAO, CODCLIENTE, CODPRAZO, VALOR, DT_ENCERRA, CONTROLE, TURNO, CODEMPRESA, TIPOPEDIDO, "
                               "CODPEDIDO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14, "
                               ":P15, :P16, :P17, :P18, :P19, :P20, :P21, '55', :P22)"),
                valores);
    // An empty agreement is stored as null; registration and name are cut to 20 and 50 characters.
    Executa(QStringLiteral("update ENCEFAT set CONVENIO = :C, MATRICULA = :M, CONVENIADO = :N where CODEMPRESA = :E and "
                           "TIPOPEDIDO = '55' and CODPEDIDO = :P"),
            {d.Convenio.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(d.Convenio.trimmed()),
             d.Matricula.trimmed().left(20), d.Conveniado.trimmed().left(50), m_empresa, m_pedido});
    // The flag is used once, for this closing, and cleared.
    E.VendaQuitadaDinheiro = false;
    // When the operation does not generate receivables, the instalments are stored with the order
    // instead.
    if (m_geraRec != QLatin1String("S"))
        PGravaParcelasPedido(d);
}

bool TGravaFechamentoPdv::FDataPeriodoCaixa(const QDate& data)
{
    return FDataPeriodoCaixaPdv(m_con, m_intCxa, m_empresa, data);
}

void TGravaFechamentoPdv::PGravaMovimento(const QString& conta, const QString& dc, const QString& historico, double valor,
                                          const QString& lancAvulso, const QDate& data)
{
    // Draws a new posting number on each call.
    PGravaMovimentoNumero(conta, dc, historico, valor, lancAvulso, data, NovoNumOrd());
}

void TGravaFechamentoPdv::PGravaMovimentoNumero(const QString& conta, const QString& dc, const QString& historico,
                                                double valor, const QString& lancAvulso, const QDate& data,
                                                const QString& numOrd, const QString& empresaCaixa)
{
    const QString empresa = empresaCaixa.isEmpty() ? m_empresa : empresaCaixa;
    // Records the number and history of the last cash entry written.
    E.NumOrdCaixa = numOrd;
    E.HistoricoCaixa = historico;
    TQuery movimen;
    movimen.SetConnection(m_con);
    movimen.TableName = QStringLiteral("MOVIMEN");
    movimen.SQL().SetText(Entidades::Movimento::SqlLinhaPorCodEmpresaNumDocOrig());
    movimen.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(empresa);
    movimen.ParamByName(QStringLiteral("NUMDOCORIG")).SetAsString(Documento());
    TTable saldost;
    saldost.SetConnection(m_con);
    saldost.TableName = QStringLiteral("SALDOST");
    // The amount is rounded to two decimals before the cash writer gets it. The MOVIMEN query
    // (this document's rows) and the SALDOST table go with it.
    PGravaMovCaixa(empresa, DmyGravaFechamentoPdv(data), conta, historico, numOrd, dc, Documento(), lancAvulso, ArredondaCasas(2, valor), movimen, saldost,
                   empresa, QStringLiteral("N"), QString());
    // The integration row is written only when the entry really exists under that number.
    if (IntegraPdv() && Entidades::Movimento::Existe(m_con, empresa, numOrd))
        Integra(QStringLiteral("MOVIMEN"), numOrd, QStringLiteral("I"),
                Entidades::Movimento::SqlLinhaPorCodEmpresaNumOrd(), {empresa, numOrd});
}

void TGravaFechamentoPdv::PGeraCxa(const QString& tipo, double valor)
{
    QString conta, historico, avulso;
    // When the preparation returns false, no cash entry is written.
    if (!FPreparaCaixaPdv(m_con, m_par, {tipo, m_empresa, m_codOper, m_codCliente, NumeroPedido(), Documento(), m_intCxa,
                                         m_dataPedido, m_dataMov},
                          conta, historico, avulso))
        return;
    PGravaMovimento(conta, tipo, historico, valor, avulso, m_dataMov);
}

void TGravaFechamentoPdv::PGravaPreDatado()
{
    const QString modo = m_par.Fat(QStringLiteral("GERARCXAPRE"));
    // Mode "X", or the setting to keep finance out of the checkout cash, writes the cheques
    // without any cash entry.
    const bool semCaixa = m_par.Pdv(QStringLiteral("FINANCEIROSEMCAIXACHECKOUT")) == QLatin1String("S") ||
                          modo == QLatin1String("X");
    double valorCaixa = 0;
    int qtdeCaixa = 0;
    QString historicoUnico;
    const int n = E.QtdeCheques();
    for (int i = 0; i < n; ++i) {
        const DadosChequePdv& c = E.ArrayCh[i];
        if (c.Removido())
            continue;
        // A stored cheque the user chose to replace goes only now, with the closing.
        if (c.SubstituiGravado)
            Executa(QStringLiteral("delete from PRETERC where CODEMPRESA = :E and CODBANCO = :B and CODAGEN = :A and CONTA = "
                                   ":C and NUMCHEQUE = :N and coalesce(LANCADO, 'N') <> 'S'"),
                    {m_empresa, c.CodBanco.trimmed(), c.CodAgen.trimmed(), c.Conta.trimmed(), c.NumCheque.trimmed()});
        // The cheque number is padded to nine digits: "123" becomes "000000123".
        const QString historico = QStringLiteral("Ref.PDV ") + NumeroPedido() + QStringLiteral(" do dia ") + DmyGravaFechamentoPdv(m_dataMov) +
                                  QStringLiteral(" Ch ") + c.NumCheque.trimmed().rightJustified(9, QLatin1Char('0'));
        const QDate emissao = LeDataGravaFechamentoPdv(c.Dt_Emissao);
        const QDate entrada = LeDataGravaFechamentoPdv(c.Dt_Entrada);
        // Only when both dates are valid can the check fail.
        if (emissao.isValid() && entrada.isValid() && emissao > entrada)
            throw Exception(QStringLiteral("O cheque ") + c.NumCheque.trimmed() +
                            QStringLiteral(" tem vencimento anterior à data de emissão."));
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, DT_EMISSAO, "
                               "DT_ENTRADA, CODCLIENTE, CGCCPF, SACADO, VLRCHEQUE, CODMOEDA, HISTORICO, NUMDOCORIG, LANCADO, "
                               "USUARIO, CODBANCOCUSTODIA, CODCARTCUSTODIA) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, "
                               ":P9, :P10, :P11, :P12, '01', :P13, :P14, 'N', :P15, '9999', '999')"),
                {m_empresa, c.CodBanco.trimmed(), c.CodAgen.trimmed(), c.Conta.trimmed(), c.NumCheque.trimmed(),
                 c.NomeBanco.trimmed(), DataGravaFechamentoPdv(emissao), DataGravaFechamentoPdv(entrada), c.CodCliente.trimmed(), c.CGCCPF.trimmed(),
                 c.Sacado.trimmed(), c.Valor, historico, Documento(), LoginContext().Usuario});
        if (IntegraPdv()) {
            const QVariantList chave = {m_empresa, c.CodBanco.trimmed(), c.CodAgen.trimmed(), c.Conta.trimmed(),
                                        c.NumCheque.trimmed()};
            QStringList partes;
            for (const QVariant& v : chave)
                partes << v.toString();
            // The integration key joins company, bank, agency, account and cheque number with ';'.
            Integra(QStringLiteral("PreTerc"), partes.join(QLatin1Char(';')), QStringLiteral("I"),
                    QStringLiteral("select * from PRETERC where CODEMPRESA = :E and CODBANCO = :B and CODAGEN = :A and "
                                   "CONTA = :C and NUMCHEQUE = :N"),
                    chave);
        }
        // Under mode "S" every cheque goes to the cash; otherwise only cheques at sight do.
        if (modo == QLatin1String("S") || c.AVista()) {
            valorCaixa += c.Valor;
            if (++qtdeCaixa == 1)
                historicoUnico = historico;
        }
    }
    if (semCaixa || valorCaixa <= 0)
        return;
    // Cash integration "2" writes, "3" asks the user, and any other value writes nothing.
    bool segue = m_intCxa == QLatin1String("2");
    if (m_intCxa == QLatin1String("3"))
        segue = MsgPergunta(QStringLiteral("Deseja gerar caixa para a parte em cheque?"));
    if (!segue)
        return;
    // One cheque keeps its own history; two or more get a summary with the count.
    const QString historico = qtdeCaixa >= 2 ? QStringLiteral("Ref. ao(s) ") + QString::number(qtdeCaixa) +
                                                   QStringLiteral(" Cheque(s) do PDV ") + NumeroPedido()
                                             : historicoUnico;
    const QString conta = m_par.Fat(QStringLiteral("CTACXAVDPRE")).trimmed();
    if (conta.isEmpty())
        throw Exception(QStringLiteral("Você optou por gerar caixa e nenhuma conta caixa foi informada.\rVerifique as suas "
                                       "configurações em Parâmetros / Locais."));
    if (!FDataPeriodoCaixa(m_dataMov))
        throw Exception(FMsgForaPeriodoCaixaPdv());
    PGravaMovimento(conta, QStringLiteral("C"), historico, valorCaixa, QStringLiteral("N"), m_dataMov);
}

void TGravaFechamentoPdv::PGeraReceber(const TDadosGravacaoFechamento& d)
{
    const QString liquidar = m_par.Cad(QStringLiteral("LIQUIDARDOCAVISTAREC"));
    const QString prazo = d.CodPrazo.trimmed();
    // For a salesperson buying for himself, the whole receivable is set aside for the check and
    // the method returns before the cash part too.
    if (m_vendaAoVendedor) {
        // No receivables and no cash: nothing is due under this order.
        m_aVistaIgnorada = E.VlrReceber;
        return;
    }
    if (m_geraRec == QLatin1String("S")) {
        bool gera = true;
        const QString cliente = d.CodCliente.trimmed().isEmpty() ? m_codCliente : d.CodCliente.trimmed();
        // An empty or all-zero customer code converts to 0.
        if (cliente.toLongLong() == 0) {
            gera = d.ReceberSemCliente;
            // When receivables without a customer are refused, the amount is set aside for the
            // check but the cash part below still runs.
            if (!gera) {
                // Nothing is due under this order: the receivables check compares with none.
                m_aVistaIgnorada = E.VlrReceber;
                MsgInformacao(QStringLiteral("O sistema não gerou contas a receber para o pedido '") + NumeroPedido() +
                              QStringLiteral("'.\rCancele o pedido e fature novamente."));
            }
        }
        if (gera) {
            const QString tipoDocto = m_par.Fat(QStringLiteral("TPDOCPDVN")).trimmed().isEmpty()
                                          ? d.TipoDocto.trimmed()
                                          : m_par.Fat(QStringLiteral("TPDOCPDVN")).trimmed();
            TCondicaoPagamento c;
            PPreencheReceber(d, c, cliente);
            TCondicaoPagamentoDAO dao(m_con);
            dao.PGeraContasReceber(c, 0);
            PGeraIntegracaoReceber();
            // The writer leaves the at-sight instalments to the cash under "2".
            if (liquidar == QLatin1String("2"))
                for (int i = 0; i < c.Parcelas.Count(); ++i)
                    if ((c.FSemCodPrazo() || i == 0) && c.Parcelas.Items(i)->DtVencimento == c.DataEmissao)
                        m_aVistaIgnorada += c.Parcelas.Items(i)->Valor;
            Executa(QStringLiteral("update PEDIDOC set TIPODOCTO = :T where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                                   "CODPEDIDO = :P"),
                    {tipoDocto, m_empresa, m_pedido});
        }
    }

    // The cash part.
    double valor = 0;
    QDate data = m_dataMov;
    QString historico;
    // Term "000", or a term with GERARCXATOTAL "S", sends the whole receivable to the cash. An
    // empty term never does.
    const bool totalNoCaixa =
        !prazo.isEmpty() && (prazo == QLatin1String("000") ||
                             FPrimeiroTexto(m_con, QStringLiteral("select GERARCXATOTAL from CONDPAG where CODPRAZO = :P1"), {prazo})
                                     .trimmed() == QLatin1String("S"));
    const QString dataPedido = DmyGravaFechamentoPdv(m_dataPedido.isValid() ? m_dataPedido : m_dataMov);
    if (totalNoCaixa) {
        valor = E.VlrReceber;
        historico = QStringLiteral("Ref. ao total do PDV ") + NumeroPedido() + QStringLiteral(" do dia ") + dataPedido;
    } else {
        TQueryBdeDbExpress q(m_con);
        q.SQL().SetText(QStringLiteral("SELECT * FROM DOCUREC Where CodEmpresa = :PCodEmpresa And NumDocOrig = :PDocurec ORDER "
                                       "BY DT_VENCIMENTO"));
        q.Params().Items(0).SetValue(m_empresa);
        q.Params().Items(1).SetValue(Documento());
        q.Open();
        historico = QStringLiteral("Ref. a parte a vista do PDV ") + NumeroPedido() + QLatin1Char(' ') + dataPedido;
        // Under "S" only the earliest document counts. Its value net of discount goes to the cash
        // when it falls due on its issue date, and its issue date is used even when no value
        // qualifies.
        if (!q.IsEmpty() && liquidar == QLatin1String("S")) {
            const QDate emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate();
            if (q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate() == emissao)
                valor = q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat() - q.FieldByName(QStringLiteral("VALORDESC")).AsFloat();
            data = emissao;
        } else if (liquidar == QLatin1String("2")) {
            const Registro& r = E.ParcelasDigitadas[0];
            if (LeDataGravaFechamentoPdv(r.Vencimento) == m_dataMov)
                valor = r.Valor;
        }
    }
    // Nothing positive at two decimals means no cash entry and no further checks.
    if (ArredondaCasas(2, valor) <= 0)
        return;
    if (!Entidades::TipoOperacao::Existe(m_con, m_codOper))
        throw Exception(QStringLiteral("Tipo de operação não cadastrado (2)!"));
    // Any value but "N", including none, keeps the at-sight part out of the checkout cash.
    if (m_par.Pdv(QStringLiteral("FINANCEIROSEMCAIXACHECKOUT")) != QLatin1String("N"))
        return;
    bool segue = m_intCxa == QLatin1String("2");
    if (m_intCxa == QLatin1String("3"))
        segue = MsgPergunta(QStringLiteral("Deseja gerar caixa para parte a vista?"));
    if (!segue)
        return;
    QString conta = m_par.Fat(QStringLiteral("CTACXAVDVISTA")).trimmed();
    // The account typed on the closing replaces the configured one only when the parameter is "S".
    if (m_par.Fat(QStringLiteral("PEDIRCONTACXAF9PDV")) == QLatin1String("S") && !d.ContaCxa.trimmed().isEmpty())
        conta = d.ContaCxa.trimmed();
    if (conta.isEmpty())
        throw Exception(QStringLiteral("Você optou por gerar caixa e nenhuma conta caixa foi definida. \rPreencha esta conta "
                                       "em Parâmetros/Locais."));
    if (!FDataPeriodoCaixa(m_dataMov))
        throw Exception(QStringLiteral("Esta operação gera caixa, mas a data do pedido está \rfora do período de lançamentos "
                                       "definido no sistema de caixa!\rCaso necessário mude a data em Caixa -> Movimento -> "
                                       "Período de lançamentos."));
    // An at-sight entry of an earlier closing of this order (closed again)
    // is not repeated; the change and cheque entries this closing has just
    // written under the same source document are of another kind.
    const QString historicoTotal =
        QStringLiteral("Ref. ao total do PDV ") + NumeroPedido() + QStringLiteral(" do dia ") + dataPedido;
    const QString historicoParte = QStringLiteral("Ref. a parte a vista do PDV ") + NumeroPedido() + QLatin1Char(' ') + dataPedido;
    // The entries a re-invoicing's undo reversed do not count.
    {
        TQueryBdeDbExpress q(m_con);
        q.SQL().SetText(QStringLiteral("select NUMORD from MOVIMEN where CODEMPRESA = :P1 and NUMDOCORIG = :P2 and HISTORICO "
                                       "in (:P3, :P4)"));
        const QVariantList p = {m_empresa, Documento(), historicoTotal, historicoParte};
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.Open();
        // A single matching entry that the undo did not reverse is enough to skip the write.
        for (q.First(); !q.Eof(); q.Next())
            if (!m_caixaEstornado.contains(q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed()))
                return;
    }
    // The entry is loose when the operation generates no receivables, or under "2" with term
    // "000".
    const bool avulso = m_geraRec != QLatin1String("S") || (liquidar == QLatin1String("2") && prazo == QLatin1String("000"));
    PGravaMovimento(conta, QStringLiteral("C"), historico, valor, avulso ? QStringLiteral("S") : QStringLiteral("N"), data);
}

// Fills the payment condition shared by receivable generation, instalment storage and the
// minimum-instalment check. The configured document type wins over the closing's. The total is
// VlrReceber when positive, else ValorRec. Typed instalments are copied only when there is no term
// code, skipping zero values and invalid dates.
void TGravaFechamentoPdv::PPreencheReceber(const TDadosGravacaoFechamento& d, TCondicaoPagamento& c,
                                           const QString& cliente)
{
    const QString tipoDocto = m_par.Fat(QStringLiteral("TPDOCPDVN")).trimmed().isEmpty()
                                  ? d.TipoDocto.trimmed()
                                  : m_par.Fat(QStringLiteral("TPDOCPDVN")).trimmed();
    c.TipoDocto = tipoDocto;
    c.TipoVinculo = 0;
    c.CodEmpresa = m_empresa;
    c.CodCliFor = cliente.isEmpty() ? QStringLiteral("00000000") : cliente;
    c.DataMovimento = m_dataMov;
    c.Usuario = LoginContext().Usuario;
    c.TipoPedido = QStringLiteral("55");
    c.Documento = Documento();
    c.CodPedido = m_pedido;
    c.CodPrazo = d.CodPrazo.trimmed();
    c.CodOper = m_codOper;
    c.Historico = QStringLiteral("Ref. ao PDV ") + NumeroPedido() + QStringLiteral(" do dia ") + DmyGravaFechamentoPdv(m_dataMov);
    c.CodVendedor = m_codVendedor;
    c.DataEmissao = DataReceber();
    c.ContaCxa = d.ContaCxa.trimmed();
    c.ValorTotal = E.VlrReceber > 0 ? E.VlrReceber : d.ValorRec;
    if (c.FSemCodPrazo())
        for (const Registro& r : E.ParcelasDigitadas)
            if (r.Valor != 0 && LeDataGravaFechamentoPdv(r.Vencimento).isValid()) {
                TParcelas* p = c.Parcelas.Nova();
                p->DtVencimento = LeDataGravaFechamentoPdv(r.Vencimento);
                p->Valor = r.Valor;
            }
}

// Runs before Grava, so it loads company, movement date, operation and its GeraRec itself. An
// empty result means the instalments are acceptable. With a minimum of 50.00, a 40.00 instalment
// returns the message naming its due date and value.
QString TGravaFechamentoPdv::FValidaValorMinimoParcela(const TDadosGravacaoFechamento& d, const QString& codOper)
{
    const double minimo = m_par.MPdv(QStringLiteral("VALORMINIMOPARCELA")).toDouble();
    m_empresa = LoginContext().CodEmpresa;
    m_dataMov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    m_codOper = codOper;
    m_geraRec = Entidades::TipoOperacao::GeraRec(m_con, codOper).trimmed();
    if (minimo <= 0 || m_geraRec != QLatin1String("S") || !E.ReceberInformado || !(E.VlrReceber > 0))
        return QString();
    // The salesperson buying for himself gets no receivables to divide.
    if (m_tela->FCPFVendIgualCli())
        return QString();
    TCondicaoPagamento c;
    PPreencheReceber(d, c, d.CodCliente);
    if (!c.FSemCodPrazo()) {
        TCondicaoPagamentoDAO dao(m_con);
        dao.FCalculaParcelas(c, 0);
    }
    const bool aVistaGera = m_par.Cad(QStringLiteral("LIQUIDARDOCAVISTAREC")) != QLatin1String("2");
    for (int i = 0; i < c.Parcelas.Count(); ++i) {
        const TParcelas& p = *c.Parcelas.Items(i);
        // Under "2", instalments due on the issue date go to the cash and are not held to the
        // minimum.
        if (p.DtVencimento == c.DataEmissao && !aVistaGera)
            continue;
        if (p.Valor < minimo)
            return QStringLiteral("O sistema está configurado para não aceitar parcelas com valor inferior a ") +
                   FFormataValorMascara(QStringLiteral("###,###,##0.00"), minimo).trimmed() +
                   QStringLiteral(".\rParcela encontrada com valor inferior:\r- Vencimento : ") + DmyGravaFechamentoPdv(p.DtVencimento) +
                   QStringLiteral(";\r- Valor : ") + FFormataValorMascara(QStringLiteral("###,###,##0.00"), p.Valor).trimmed() +
                   QStringLiteral(";");
    }
    return QString();
}

void TGravaFechamentoPdv::PGravaParcelasPedido(const TDadosGravacaoFechamento& d)
{
    if (!E.ReceberInformado)
        return;
    TCondicaoPagamento c;
    PPreencheReceber(d, c, d.CodCliente.trimmed().isEmpty() ? m_codCliente : d.CodCliente.trimmed());
    // Nothing is stored when there is no positive total or the condition cannot compute
    // instalments.
    if (!(c.ValorTotal > 0))
        return;
    TCondicaoPagamentoDAO dao(m_con);
    if (!c.FSemCodPrazo() && !dao.FCalculaParcelas(c, 0))
        return;
    dao.PGravaParcPedC(m_empresa, QStringLiteral("55"), c.Parcelas, m_pedido);
}

void TGravaFechamentoPdv::PGravaConvenios()
{
    // The loop stops at the first empty agreement; entries after it are ignored.
    for (int i = 0; i < E.ArrayConv.size() && !E.ArrayConv[i].Vazio(); ++i) {
        const DadosConvenio& l = E.ArrayConv[i];
        Executa(QStringLiteral("insert into CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA, CONVENIADO, "
                               "VALOR) values (:E, '55', :P, :C, :M, :N, :V)"),
                {m_empresa, m_pedido, l.Convenio, l.Matricula.trimmed(), l.Conveniado.trimmed(), l.Valor});
        // One posting number per agreement is given to its receivables and reused for its cash
        // entry.
        const QString numOrd = NovoNumOrd();
        E.NumOrdCaixa = numOrd;
        // The administrator's receivables.
        TCondicaoPagamento c;
        c.TipoVinculo = 1;
        c.CodVinculo = l.Convenio;
        c.ValorTotal = ArredondaCasas(2, l.Valor);
        c.CodEmpresa = m_empresa;
        c.DataMovimento = m_dataMov;
        c.Usuario = LoginContext().Usuario;
        c.ContaCxa = l.ContaCxa;
        c.CodOper = m_codOper;
        c.TipoPedido = QStringLiteral("55");
        // Each agreement's document is the order plus its two-digit position: "00001234" then
        // "01".
        c.Documento = m_pedido + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        c.CodPedido = m_pedido;
        c.CodVendedor = m_codVendedor;
        c.Historico = QStringLiteral("Vd Conveniada Mat. ") + l.Matricula.trimmed() + QLatin1Char(' ') + l.Conveniado.trimmed();
        c.DataEmissao = DataReceber();
        c.NumOrd = numOrd;
        TCondicaoPagamentoDAO dao(m_con);
        dao.PGeraContasReceber(c, 0);
        // An administrator paid at sight goes to the cash.
        TQueryBdeDbExpress adm(m_con);
        adm.SQL().SetText(QStringLiteral("select CODPRAZO, CONTACXA from CARTCON where CODIGO = :C"));
        adm.Params().Items(0).SetValue(l.Convenio);
        adm.Open();
        // Only an administrator with term "000" writes cash; a missing CARTCON row skips it.
        if (adm.IsEmpty() || adm.FieldByName(QStringLiteral("CODPRAZO")).AsString().trimmed() != QLatin1String("000"))
            continue;
        bool segue = m_intCxa == QLatin1String("2");
        if (m_intCxa == QLatin1String("3"))
            segue = MsgPergunta(QStringLiteral("Deseja gerar caixa para convênio?"));
        if (!segue)
            continue;
        // The administrator's account wins; the at-sight sales account is the fallback.
        QString conta = adm.FieldByName(QStringLiteral("CONTACXA")).AsString().trimmed();
        if (conta.isEmpty())
            conta = m_par.Fat(QStringLiteral("CTACXAVDVISTA")).trimmed();
        if (conta.isEmpty())
            throw Exception(QStringLiteral("Você optou por gerar caixa e nenhuma conta caixa foi informada nos parâmetros.\r"
                                           "(Movimentos -> Vendas -> PDV -> Configurações -> aba Pagamentos)"));
        if (!FDataPeriodoCaixa(m_dataMov))
            throw Exception(FMsgForaPeriodoCaixaPdv());
        const QString historico = QStringLiteral("Ref. ao convênio do PDV ") + NumeroPedido() + QLatin1Char(' ') +
                                  DmyGravaFechamentoPdv(m_dataPedido.isValid() ? m_dataPedido : m_dataMov);
        PGravaMovimentoNumero(conta, QStringLiteral("C"), historico, l.Valor, QStringLiteral("N"), m_dataMov, numOrd);
    }
    // The receivables integration runs once, after every agreement.
    PGeraIntegracaoReceber();
}

// ---- Integration rows and the delivery log ---------------------------------

QString TGravaFechamentoPdv::Int(const QString& coluna)
{
    // Reads one trimmed column of the integration parameters. A closed or empty query, or a
    // missing column, gives an empty text.
    TQuery& q = m_par.ParaInt();
    if (!q.Active() || q.IsEmpty())
        return QString();
    TField* f = q.FindField(coluna);
    return f ? f->AsString().trimmed() : QString();
}

bool TGravaFechamentoPdv::IntegraPdv()
{
    return LoginContext().UsarInteg && Int(QStringLiteral("IMPPDVNAOFISCAL")) == QLatin1String("S");
}

// Opens the source rows under the table's object name and hands them, with an insert of MVINTEG,
// to GravaMvInteg.
void TGravaFechamentoPdv::Integra(const QString& tabela, const QString& chave, const QString& acao, const QString& sql,
                                  const QVariantList& p)
{
    TQuery origem;
    origem.SetConnection(m_con);
    origem.setObjectName(tabela);
    origem.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        origem.Params().Items(i).SetValue(p[i]);
    origem.Open();
    TQueryBdeDbExpress insercao(m_con);
    insercao.SQL().SetText(Entidades::Integracao::SqlInsereMvInteg());
    GravaMvInteg(tabela, chave, acao, origem, insercao);
}

// The order row is sent with this closing's option as its action, ENCEFAT and each item with "I".
// The keys join company, "55", order and more fields with ';'.
void TGravaFechamentoPdv::PGeraIntegracaoPdv()
{
    if (!IntegraPdv())
        return;
    const QVariantList chave = {m_empresa, m_pedido};
    Integra(QStringLiteral("PEDIDOC"),
            m_empresa + QStringLiteral(";55;") + m_pedido + QLatin1Char(';') + m_codCliente, m_opcao,
            Entidades::Pedido::SqlLinhaDoPedidoCurto(), chave);
    Integra(QStringLiteral("ENCEFAT"), m_empresa + QStringLiteral(";55;") + m_pedido, QStringLiteral("I"),
            Entidades::EncerramentoFaturamento::SqlLinhaDoPedidoCurto(), chave);
    TQueryBdeDbExpress itens(m_con);
    itens.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                                       "CODPEDIDO = :P"));
    itens.Params().Items(0).SetValue(m_empresa);
    itens.Params().Items(1).SetValue(m_pedido);
    itens.Open();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString prod = itens.FieldByName(QStringLiteral("CODPROD")).AsString();
        const QString grade = itens.FieldByName(QStringLiteral("CODGRADE")).AsString();
        Integra(QStringLiteral("PEDIDOI"),
                m_empresa + QStringLiteral(";55;") + m_pedido + QLatin1Char(';') + m_codCliente + QLatin1Char(';') +
                    prod.trimmed() + QLatin1Char(';') + grade.trimmed(),
                QStringLiteral("I"),
                QStringLiteral("select * from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P and "
                               "CODPROD = :R and CODGRADE = :G"),
                {m_empresa, m_pedido, prod, grade});
    }
}

void TGravaFechamentoPdv::PGeraIntegracaoReceber(const QString& empresaDocs)
{
    if (!LoginContext().UsarInteg || Int(QStringLiteral("IMPRECEBER")) != QLatin1String("S"))
        return;
    PGravaIntegracaoReceberPdv(m_con, empresaDocs.isEmpty() ? m_empresa : empresaDocs, Documento());
}

void TGravaFechamentoPdv::PGravaLogPedidoEntrega()
{
    // Through the dbExpress connection: the log stays even when the closing
    // is rolled back afterwards.
    TConexao* zz = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    // Without the named connection, the closing's own connection is used.
    if (!zz)
        zz = m_con;
    TQueryBdeDbExpress q(zz);
    q.SQL().SetText(QStringLiteral("INSERT INTO LOGPEDIDOENTREGA (CODEMPRESA, CODPEDIDO, TIPOPEDIDO, CODCLIENTE, CODSTATUS, "
                                   "DESCSTATUS, HISTORICO, DATA, HORA, USUARIO) VALUES (:PCODEMPRESA, :PCODPEDIDO, "
                                   ":PTIPOPEDIDO, :PCODCLIENTE, :PCODSTATUS, :PDESCSTATUS, :PHISTORICO, :PDATA, :PHORA, "
                                   ":PUSUARIO)"));
    const QVariantList p = {m_empresa,
                            m_pedido,
                            QStringLiteral("55"),
                            m_codCliente,
                            QString(),
                            QStringLiteral("Em separação"),
                            QStringLiteral("Pedido faturado"),
                            QDateTime(QDate::currentDate(), QTime(0, 0)),
                            QTime::currentTime().toString(QStringLiteral("HH:mm")),
                            LoginContext().Usuario};
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    // A transaction is opened and committed here only when none is running; otherwise the insert
    // is left to whoever started it.
    const bool propria = !zz->InTransaction();
    if (propria)
        zz->StartTransaction();
    try {
        q.ExecSQL();
    } catch (...) {
        if (propria)
            zz->Rollback();
        throw;
    }
    if (propria)
        zz->Commit();
}

// ---- Checks of what was written -------------------------------------------

void TGravaFechamentoPdv::PChecaTotalCheques()
{
    // Compares cheque and pre-dated amounts in ENCEFAT with the sum of PRETERC under this
    // document. Nothing informed skips the check. The tolerance is 0.10: informed 300.00 passes
    // with 299.95 stored and fails with 299.80.
    const double informado =
        Valor(QStringLiteral("select (encefat.vlrcheque + encefat.vlrchpredatado ) Dudorer from encefat where "
                             "encefat.codempresa = :PCodEmpresa and encefat.tipopedido = '55' and encefat.codpedido = "
                             ":PCodPedido"),
              {m_empresa, m_pedido})
            .toDouble();
    if (!(informado > 0))
        return;
    const double recebido = Valor(QStringLiteral("select SUM(preterc.vlrcheque) Dudorer from preterc Where preterc.CodEmpresa = "
                                                 ":PCodEmpresa and preterc.numdocorig = :PNumDoc"),
                                  {m_empresa, Documento()})
                                .toDouble();
    if (std::fabs(recebido - informado) > 0.10)
        throw Exception(QStringLiteral("O valor total dos cheques (%1) não bate com o total do informado (%2)!")
                            .arg(Texto2(recebido), Texto2(informado)));
}

void TGravaFechamentoPdv::PChecaTotalPago()
{
    TQueryBdeDbExpress p(m_con);
    p.SQL().SetText(Entidades::Pedido::SqlLinhaDoPedidoCurto());
    p.Params().Items(0).SetValue(m_empresa);
    p.Params().Items(1).SetValue(m_pedido);
    p.Open();
    if (p.IsEmpty())
        throw Exception(QStringLiteral("Checagem de gravação: Não foi possível encontrar o pedido ") + NumeroPedido() +
                        QStringLiteral("!"));
    TQueryBdeDbExpress e(m_con);
    e.SQL().SetText(Entidades::EncerramentoFaturamento::SqlLinhaDoPedidoNomeado());
    e.Params().Items(0).SetValue(m_empresa);
    e.Params().Items(1).SetValue(QStringLiteral("55"));
    e.Params().Items(2).SetValue(m_pedido);
    e.Open();
    auto ve = [&e](const char* c) { return e.FieldByName(QLatin1String(c)).AsFloat(); };
    auto vp = [&p](const char* c) { return p.FieldByName(QLatin1String(c)).AsFloat(); };
    // The paid total adds every payment form minus the change, plus the order's credit discount.
    double pago = ve("VLRDINHEIRO") + (ve("VLRCHEQUE") + ve("VLRCHPREDATADO") + ve("VLRCONVENIO")) + ve("VLRRECEBER") +
                  ve("VLRCARTAO") + ve("VLRFINANC") - ve("VLRTROCO") + vp("DESCCREDITO");
    // With a deposit, its amount counts less the surcharge.
    if (E.DepositoInformado)
        pago += E.VlrDeposito - T.Acrescimo;
    double esperado;
    // Freight is counted unless NAOINSEREFRETE is "S", grossed up by the price increase rate.
    // Total 500, freight 20 and 10 % give 522, less the exchange discount.
    if (m_par.Fat(QStringLiteral("NAOINSEREFRETE")) == QLatin1String("S"))
        esperado = vp("TOTALPEDIDO") - vp("DESCONTOTROCA");
    else
        esperado = vp("TOTALPEDIDO") + vp("FRETE") + vp("FRETE") * m_tela->FTaxaAumentoPrecoVenda() / 100 - vp("DESCONTOTROCA");
    // The small epsilon lets a difference of exactly 0.10 pass despite floating-point noise.
    if (std::fabs(esperado - pago) > 0.10 + 1e-9) {
        QString msg = QStringLiteral("Total do pedido (%1) não confere com o total pago (%2)!").arg(Texto2(esperado), Texto2(pago));
        if (m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS")) == QLatin1String("S"))
            msg += QStringLiteral("\rVerifique se existe produtos repetidos com preços diferentes.");
        throw Exception(msg);
    }
}

void TGravaFechamentoPdv::PChecaRegistroTroca()
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select DESCONTOTROCA, CODPEDIDOTROCA, TOTALPEDIDO from PEDIDOC where CODEMPRESA = :E and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    q.Params().Items(0).SetValue(m_empresa);
    q.Params().Items(1).SetValue(m_pedido);
    q.Open();
    if (q.IsEmpty())
        return;
    // An order without an exchange discount needs no check.
    const double desconto = ArredondaCasas(2, q.FieldByName(QStringLiteral("DESCONTOTROCA")).AsFloat());
    if (desconto == 0)
        return;
    const QVariant total =
        Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
              {m_empresa, q.FieldByName(QStringLiteral("CODPEDIDOTROCA")).AsString().trimmed()});
    // An exchange order that cannot be found aborts the closing.
    if (!total.isValid())
        throw Exception(QStringLiteral("Erro na gravação da troca: O registro da troca não foi localizado!"));
    const double totalTroca = ArredondaCasas(2, total.toDouble());
    if (totalTroca == desconto)
        return;
    const double totalPedido = q.FieldByName(QStringLiteral("TOTALPEDIDO")).AsFloat();
    // A mismatch is resolved by adopting the exchange order's total. Total 200 with 50 of exchange
    // gives a percentage of 25; a zero total leaves the percentage unchanged.
    if (totalPedido != 0)
        Executa(QStringLiteral("update PEDIDOC set DESCONTOTROCA = :D, DESCPERCTROCA = :C where CODEMPRESA = :E and "
                               "TIPOPEDIDO = '55' and CODPEDIDO = :P"),
                {totalTroca, totalTroca * 100 / totalPedido, m_empresa, m_pedido});
    else
        Executa(QStringLiteral("update PEDIDOC set DESCONTOTROCA = :D where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                               "CODPEDIDO = :P"),
                {totalTroca, m_empresa, m_pedido});
}

void TGravaFechamentoPdv::PConfereEstoqueTroca(const QString& pedidoTroca)
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select pi.CODEMPRESA, pi.CODCLIENTE, pi.CODPROD, pi.QUANTIDADE, pr.CONTROLESERIE from PEDIDOI "
                                   "pi left outer join PRODUTO pr on pr.CODPROD = pi.CODPROD where pi.CODEMPRESA = :E and "
                                   "pi.TIPOPEDIDO = '55' and pi.CODPEDIDO = :P"));
    q.Params().Items(0).SetValue(m_empresa);
    q.Params().Items(1).SetValue(pedidoTroca);
    q.Open();
    const bool serie = m_par.Fat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
    // Each item of the exchange order is checked as an entry "C" of movement "09". Series control
    // applies only when both the parameter and the product are "S".
    for (q.First(); !q.Eof(); q.Next())
        VerificaQtdeMvGeral(m_empresa, QStringLiteral("C"), q.FieldByName(QStringLiteral("CODCLIENTE")).AsString(),
                            q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), QStringLiteral("09"), pedidoTroca,
                            q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                            serie && q.FieldByName(QStringLiteral("CONTROLESERIE")).AsString().trimmed() == QLatin1String("S"));
}

void TGravaFechamentoPdv::PChecaTotalReceber()
{
    // Only operations that generate receivables are checked; a zero VLRRECEBER is skipped too.
    if (m_geraRec != QLatin1String("S"))
        return;
    const double receber = Valor(QStringLiteral("select VLRRECEBER from EnceFat where CodEmpresa = :P1 and TipoPedido = '55' "
                                                "and CodPedido = :P2"),
                                 {m_empresa, m_pedido})
                               .toDouble();
    if (receber == 0)
        return;
    const double total = Valor(QStringLiteral(" SELECT SUM(docurec.valordocto) AS total FROM docurec WHERE codempresa = "
                                              ":PCodEmpresa AND codcliente = :PCodCliente AND numdocorig = :PNumDocOrig "),
                               {m_empresa, m_codCliente, Documento()})
                             .toDouble();
    // At-sight instalments left to the cash are not among the documents.
    const double esperado = receber - m_aVistaIgnorada;
    // At-sight parts left to the cash are subtracted: 300.00 due with 100.00 set aside expects
    // 200.00 of documents. Both sides are compared at three decimals.
    if (ArredondaCasas(3, esperado) != ArredondaCasas(3, total))
        throw Exception(QStringLiteral("Total Receber (%1) não confere com o total de conta a receber gerado (%2)!")
                            .arg(Texto2(esperado), Texto2(total)));
}
