/*
 * Invoices a saved sale of order type "55" at once: it writes or replaces its settlement row in
 * ENCEFAT, generates receivables through the payment-condition DAO, posts a cash movement for term
 * "000", and marks PEDIDOC as invoiced. PPreparaFaturamentoGravacao completes the data from the
 * save and asks the user's questions on a temporary instance before the transaction. It then
 * installs closures on the save that build a fresh instance with the connection and order number
 * they are given. The constructor reads the operation's receivables and cash settings and
 * LIQUIDARDOCAVISTAREC once, and every decision is taken from them. An optional final check
 * compares PEDIDOC's totals with what ENCEFAT says was paid.
 */
#include "sales/pos/FaturamentoAutomaticoPdv.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/CaixaVendaPdv.h"

#include "core/Consultas.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CondicaoPagamentoDAO.h"
#include "sales/pos/ParametrosPdv.h"
#include "core/entidades/EncerramentoFaturamento.h"
#include "core/entidades/Movimento.h"
#include "core/entidades/TipoOperacao.h"

#include <QDateTime>

#include <cmath>

namespace {
// An invalid date becomes a null datetime variant, so a missing date is written as SQL null.
QVariant DataFaturamentoAutomaticoPdv(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>()); }
QString Dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

TFaturamentoAutomaticoPdv::TFaturamentoAutomaticoPdv(TConexao* conexao, const TParametrosPdv& par,
                                                     const TDadosFaturamentoPdv& dados)
    : m_con(conexao), m_par(par), d(dados)
{
    // A blank movement date becomes today. m_liquidar keeps only its first character and defaults
    // to "S" when blank; "2" is the value the methods test to treat a cash document as settled.
    if (!d.DataMovimento.isValid())
        d.DataMovimento = QDate::currentDate();
    m_geraRec = Entidades::TipoOperacao::GeraRec(m_con, d.CodOper).trimmed();
    m_intCxa = FPrimeiroTexto(m_con, QStringLiteral("select INTCXA from CDOPERC where CODOPER = :P1"), {d.CodOper}).trimmed();
    m_liquidar = m_par.Cad(QStringLiteral("LIQUIDARDOCAVISTAREC")).trimmed().left(1);
    if (m_liquidar.isEmpty())
        m_liquidar = QStringLiteral("S");
}

void TFaturamentoAutomaticoPdv::Executa(const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(sql);
    // Parameters are bound by position, so the value list must follow the order in which the
    // placeholders appear in the SQL text.
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

bool TFaturamentoAutomaticoPdv::PrazoAVistaLiquidado() const
{
    const QString prazo = d.CodPrazo.trimmed();
    // A blank or "000" term counts as cash here, but only with settlement "2" does the amount go
    // to cash instead of receivables.
    return (prazo.isEmpty() || prazo == QLatin1String("000")) && m_liquidar == QLatin1String("2");
}

bool TFaturamentoAutomaticoPdv::GeraReceber() const
{
    // For example, term "030" with GERAREC "S" gives true. Term "000" gives true under settlement
    // "S" but false under "2". A blank term or a salesman buying for himself gives false.
    const QString prazo = d.CodPrazo.trimmed();
    return !prazo.isEmpty() && m_geraRec == QLatin1String("S") &&
           !(prazo == QLatin1String("000") && m_liquidar == QLatin1String("2")) && !d.VendaAoVendedor;
}

void TFaturamentoAutomaticoPdv::PDecidePerguntas()
{
    // Both answers are reset so that a reused data set never carries old ones.
    d.ConfirmaClienteGenerico = false;
    d.GeraCaixaDinheiro = false;
    bool ok = false;
    // The "0" prefix lets a blank code parse as 0, which counts as the generic customer, just as
    // "00000000" does. A non-numeric code leaves ok false and no question is asked.
    const qlonglong cliente = (QStringLiteral("0") + d.CodCliente.trimmed()).toLongLong(&ok);
    // A refusal of the minimum instalment stops the save before the question.
    if (GeraReceber() && ok && cliente == 0 && FValidaParcelaMinima().isEmpty())
        d.ConfirmaClienteGenerico =
            MsgPergunta(QStringLiteral("Você confirma o faturamento e a geração do contas a receber \rpara o cliente '") +
                        d.CodCliente.trimmed() + QStringLiteral("'?"));
    // The cash question is asked only for term "000" with an operation whose INTCXA is "3", when
    // FINANCEIROSEMCAIXACHECKOUT is not "S" and the operation exists.
    if (d.CodPrazo.trimmed() == QLatin1String("000") && m_intCxa == QLatin1String("3") &&
        m_par.Pdv(QStringLiteral("FINANCEIROSEMCAIXACHECKOUT")) != QLatin1String("S") &&
        Entidades::TipoOperacao::Existe(m_con, d.CodOper))
        d.GeraCaixaDinheiro = MsgPergunta(QStringLiteral("Deseja gerar caixa para o valor pago em dinheiro?"));
}

void TFaturamentoAutomaticoPdv::PFaturamentoAutomatico()
{
    try {
        // The settlement row is written first, then the receivables, the cash entry and the
        // invoiced mark. A throw at any point leaves the later steps undone for the caller's
        // transaction to handle.
        PGravaEncerra();
        const QString prazo = d.CodPrazo.trimmed();
        if (GeraReceber()) {
            // The minimum instalment is checked again inside the transaction, and the customer
            // code must be numeric, before any receivable is written.
            const QString minimo = FValidaParcelaMinima();
            if (!minimo.isEmpty())
                throw TErroFormatadoPdv(minimo);
            bool ok = false;
            const qlonglong cliente = (QStringLiteral("0") + d.CodCliente.trimmed()).toLongLong(&ok);
            if (!ok)
                throw Exception(QStringLiteral("'%1' não é um número válido.").arg(d.CodCliente.trimmed()));
            // Answered before the transaction (PDecidePerguntas).
            if (cliente == 0 && !d.ConfirmaClienteGenerico)
                throw Exception(QStringLiteral("Você optou por não gerar Contas a Receber.\rO pedido '") + NumeroTela() +
                                QStringLiteral("' não foi faturado."));
            PGeraReceberPDV();
        }
        // The cash actually received: the exchange credit came in goods.
        if (prazo == QLatin1String("000"))
            PGeraCxa(QStringLiteral("C"), d.TotalGeral - d.DescontoTroca);
        Executa(QStringLiteral("update PEDIDOC set FATURADO = 'S', DATAFATURA = :P1 where CODEMPRESA = :P2 and TIPOPEDIDO = "
                               "'55' and CODPEDIDO = :P3"),
                {DataFaturamentoAutomaticoPdv(d.DataPedido.isValid() ? d.DataPedido : d.DataMovimento), d.CodEmpresa, d.CodPedido});
    } catch (const TErroFormatadoPdv&) {
        // The worded refusal passes through untouched; every other error is rewrapped with the
        // invoicing prefix.
        throw;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao tentar realizar o faturamento automático:\r") + QString::fromUtf8(e.what()));
    }
}

void TFaturamentoAutomaticoPdv::PGravaEncerra()
{
    // The net value goes wholly to VLRDINHEIRO when the cash term is settled, otherwise wholly to
    // VLRRECEBER.
    const double valor = d.TotalGeral - d.DescontoTroca;
    const bool dinheiro = PrazoAVistaLiquidado();
    // Items minus total gives the discount, and a negative difference becomes a surcharge. For
    // example, items 100 and total 95 give a discount of 5; a total of 103 gives a surcharge of 3.
    double desconto = d.TotalItens - d.TotalGeral, acrescimo = 0;
    if (desconto < 0) {
        acrescimo = -desconto;
        desconto = 0;
    }
    const QVariantList valores = {DataFaturamentoAutomaticoPdv(d.DataPedido.isValid() ? d.DataPedido : d.DataMovimento),
                                  d.CodVendedor.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                    : QVariant(d.CodVendedor.trimmed()),
                                  dinheiro ? valor : 0.0,
                                  dinheiro ? 0.0 : valor,
                                  ArredondaCasas(2, desconto),
                                  ArredondaCasas(2, acrescimo),
                                  QStringLiteral("Liquidação automática"),
                                  d.CodCliente.trimmed().isEmpty() ? QStringLiteral("00000000") : d.CodCliente.trimmed(),
                                  d.CodPrazo.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                 : QVariant(d.CodPrazo.trimmed()),
                                  d.CodEmpresa,
                                  d.CodPedido};
    // An existing row is replaced and every other payment column is zeroed. Both statements take
    // the same eleven values, because :P1 to :P11 appear in the same order in each.
    if (FExisteLinha(m_con, Entidades::EncerramentoFaturamento::SqlExisteDoPedido(),
                     {d.CodEmpresa, d.CodPedido}))
        Executa(QStringLiteral("update ENCEFAT set DT_MOVIMENTO = :P1, CODVENDEDOR = :P2, VLRCHEQUE = 0, VLRCHPREDATADO = 0, "
                               "VLRCONVENIO = 0, VLRCARTAO = 0, VLRTROCO = 0, VLRFINANC = 0, VLRFINLIQ = 0, VLRDINHEIRO = :P3, "
                               "VLRRECEBER = :P4, VLRDESCONTO = :P5, VLRACRESCIMO = :P6, OBSERVACAO = :P7, CODCLIENTE = :P8, "
                               "CODPRAZO = :P9 where CODEMPRESA = :P10 and TIPOPEDIDO = '55' and CODPEDIDO = :P11"),
                valores);
    else
        Executa(QStringLiteral("insert into ENCEFAT (DT_MOVIMENTO, CODVENDEDOR, VLRCHEQUE, VLRCHPREDATADO, VLRCONVENIO, "
                               "VLRCARTAO, VLRTROCO, VLRFINANC, VLRFINLIQ, VLRDINHEIRO, VLRRECEBER, VLRDESCONTO, VLRACRESCIMO, "
                               "OBSERVACAO, CODCLIENTE, CODPRAZO, CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values (:P1, :P2, 0, 0, "
                               "0, 0, 0, 0, 0, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, '55', :P11)"),
                valores);
}

void TFaturamentoAutomaticoPdv::PPreencheCondicaoPagamento(TCondicaoPagamento& c)
{
    const QString tipoDocto = m_par.Fat(QStringLiteral("TPDOCPDVN")).trimmed();
    // Receivables cannot be built without the PDV document type (TPDOCPDVN), so its absence
    // raises.
    if (tipoDocto.isEmpty())
        throw Exception(QStringLiteral("Não foi configurado um tipo de documento para o faturamento de Contas a Receber do PDV!"));
    c.TipoDocto = tipoDocto;
    c.TipoVinculo = 0;
    c.CodEmpresa = d.CodEmpresa;
    c.CodCliFor = d.CodCliente.trimmed().isEmpty() ? QStringLiteral("00000000") : d.CodCliente.trimmed();
    c.DataMovimento = d.DataMovimento;
    c.Usuario = d.Usuario;
    c.TipoPedido = QStringLiteral("55");
    c.Documento = Documento();
    c.CodPedido = d.CodPedido;
    c.CodPrazo = d.CodPrazo.trimmed();
    c.CodOper = d.CodOper;
    // The history uses the 10-digit screen number and the movement date as dd/MM/yyyy.
    c.Historico = QStringLiteral("Ref. a PDV ") + NumeroTela() + QStringLiteral(" do dia ") + Dmy(d.DataMovimento);
    c.CodVendedor = d.CodVendedor.trimmed();
    c.DataEmissao = d.DataPedido.isValid() ? d.DataPedido : d.DataMovimento;
    // The condition's value is the total net of the exchange credit, the same value PGravaEncerra
    // writes.
    c.ValorTotal = d.TotalGeral - d.DescontoTroca;
}

QString TFaturamentoAutomaticoPdv::FValidaParcelaMinima()
{
    const double minimo = m_par.MPdv(QStringLiteral("VALORMINIMOPARCELA")).toDouble();
    // A missing or non-numeric minimum reads as 0, which disables the check.
    if (minimo <= 0)
        return QString();
    TCondicaoPagamento c;
    PPreencheCondicaoPagamento(c);
    // Instalments are computed only when the condition has a term; otherwise any instalments
    // already in the condition are checked as they stand.
    if (!c.FSemCodPrazo()) {
        TCondicaoPagamentoDAO dao(m_con);
        dao.FCalculaParcelas(c, 0);
    }
    for (int i = 0; i < c.Parcelas.Count(); ++i) {
        const TParcelas& p = *c.Parcelas.Items(i);
        // Under settlement "2", an instalment due on the issue date is treated as settled and
        // exempt from the minimum.
        if (p.DtVencimento == c.DataEmissao && m_liquidar == QLatin1String("2"))
            continue;
        // Values are rounded to cents before comparing, and the first offending instalment is
        // reported. For example, a minimum of 50 with two instalments of 40 names the first,
        // 40,00.
        if (ArredondaCasas(2, p.Valor) < minimo)
            return QStringLiteral("O sistema está configurado para não aceitar parcelas com valor inferior a ") +
                   FFormataValorMascara(QStringLiteral("###,###,##0.00"), minimo).trimmed() +
                   QStringLiteral(".\rParcela encontrada com valor inferior:\r- Vencimento : ") + Dmy(p.DtVencimento) +
                   QStringLiteral(";\r- Valor : ") + FFormataValorMascara(QStringLiteral("###,###,##0.00"), p.Valor).trimmed() +
                   QStringLiteral(";");
    }
    return QString();
}

void TFaturamentoAutomaticoPdv::PGeraReceberPDV()
{
    // This repeats the operation's receivables setting, so the method writes nothing when it is
    // called without GeraReceber's check.
    if (m_geraRec != QLatin1String("S"))
        return;
    TCondicaoPagamento c;
    PPreencheCondicaoPagamento(c);
    TCondicaoPagamentoDAO dao(m_con);
    dao.PGeraContasReceber(c, 0);
    // The integration key is the type and order, "55" followed by the 8-digit order code.
    PIntegraReceber(c.CodEmpresa, c.TipoPedido + c.CodPedido);
}

void TFaturamentoAutomaticoPdv::Integra(const QString& tabela, const QString& chave, const QString& sql,
                                        const QVariantList& p)
{
    PIntegraLinhaPdv(m_con, tabela, chave, sql, p);
}

void TFaturamentoAutomaticoPdv::PIntegraReceber(const QString& empresa, const QString& documento)
{
    // Integration rows are written only when the login uses integration and IMPRECEBER is "S".
    if (!LoginContext().UsarInteg || m_par.Int(QStringLiteral("IMPRECEBER")) != QLatin1String("S"))
        return;
    PGravaIntegracaoReceberPdv(m_con, empresa, documento);
}

bool TFaturamentoAutomaticoPdv::FDataPeriodoCaixa(const QDate& data)
{
    return FDataPeriodoCaixaPdv(m_con, m_intCxa, d.CodEmpresa, data);
}

void TFaturamentoAutomaticoPdv::PGeraCxa(const QString& tipo, double valor)
{
    QString conta, historico, avulso;
    // The question of an operation that asks was answered before the save.
    QString intCxa = m_intCxa;
    // For a credit under INTCXA "3", the user's earlier "no" skips the entry. A "yes" is then
    // passed on as INTCXA "2" for the cash preparation.
    if (tipo == QLatin1String("C") && intCxa == QLatin1String("3")) {
        if (!d.GeraCaixaDinheiro)
            return;
        intCxa = QStringLiteral("2");
    }
    // When the preparation returns false, nothing is written.
    if (!FPreparaCaixaPdv(m_con, m_par, {tipo, d.CodEmpresa, d.CodOper, d.CodCliente, NumeroTela(), Documento(), intCxa,
                                         d.DataPedido.isValid() ? d.DataPedido : d.DataMovimento, d.DataMovimento},
                          conta, historico, avulso))
        return;
    // The history is padded with spaces to 50 characters.
    historico = historico.leftJustified(50, QLatin1Char(' '));
    TQuery movimen;
    movimen.SetConnection(m_con);
    movimen.TableName = QStringLiteral("MOVIMEN");
    movimen.SQL().SetText(Entidades::Movimento::SqlLinhaPorCodEmpresaNumDocOrig());
    movimen.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(d.CodEmpresa);
    movimen.ParamByName(QStringLiteral("NUMDOCORIG")).SetAsString(Documento());
    TTable saldost;
    saldost.SetConnection(m_con);
    saldost.TableName = QStringLiteral("SALDOST");
    // The order number is taken before writing so that the integration below can find the row by
    // it.
    const QString numOrd = FProximoNumOrdTexto(m_con);
    PGravaMovCaixa(d.CodEmpresa, Dmy(d.DataMovimento), conta, historico, numOrd, tipo, Documento(), avulso,
                   ArredondaCasas(2, valor), movimen, saldost, d.CodEmpresa, QStringLiteral("N"), QString());
    // The cash writer writes nothing for a branch without a cash balance.
    if (LoginContext().UsarInteg && m_par.Int(QStringLiteral("IMPPDVNAOFISCAL")) == QLatin1String("S") &&
        Entidades::Movimento::Existe(m_con, d.CodEmpresa, numOrd))
        Integra(QStringLiteral("MOVIMEN"), numOrd,
                Entidades::Movimento::SqlLinhaPorCodEmpresaNumOrd(), {d.CodEmpresa, numOrd});
}

void TFaturamentoAutomaticoPdv::FChecaTotaisGravacao()
{
    // The order's totals come from PEDIDOC, and the payments from the closing row; a missing row
    // of either raises.
    TQueryBdeDbExpress p(m_con);
    p.SQL().SetText(QStringLiteral("select TOTALPEDIDO, FRETE, DESCONTOTROCA, DESCCREDITO from PEDIDOC where CODEMPRESA = :E "
                                   "and TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    p.Params().Items(0).SetValue(d.CodEmpresa);
    p.Params().Items(1).SetValue(d.CodPedido);
    p.Open();
    if (p.IsEmpty())
        throw Exception(QStringLiteral("Checagem de gravação: Não foi possível encontrar o pedido ") + NumeroTela() +
                        QStringLiteral("!"));
    TQueryBdeDbExpress e(m_con);
    e.SQL().SetText(QStringLiteral("select VLRCHEQUE, VLRCHPREDATADO, VLRCONVENIO, VLRDINHEIRO, VLRRECEBER, VLRCARTAO, "
                                   "VLRFINANC, VLRTROCO from ENCEFAT where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                                   "CODPEDIDO = :P"));
    e.Params().Items(0).SetValue(d.CodEmpresa);
    e.Params().Items(1).SetValue(d.CodPedido);
    e.Open();
    if (e.IsEmpty())
        throw Exception(QStringLiteral("Checagem de gravação: Não foi possível encontrar o encerramento do pedido ") +
                        NumeroTela() + QStringLiteral("!"));
    auto ve = [&e](const char* c) { return e.FieldByName(QLatin1String(c)).AsFloat(); };
    auto vp = [&p](const char* c) { return p.FieldByName(QLatin1String(c)).AsFloat(); };
    // Paid is every payment column minus the change, plus the credit discount from the order.
    const double pago = ve("VLRCHEQUE") + ve("VLRCHPREDATADO") + ve("VLRCONVENIO") + ve("VLRDINHEIRO") + ve("VLRRECEBER") +
                        ve("VLRCARTAO") + ve("VLRFINANC") - ve("VLRTROCO") + vp("DESCCREDITO");
    // With NAOINSEREFRETE "S", freight is left out. Otherwise freight and its surcharge are added.
    // For example, total 100, freight 10, rate 5 and exchange 0 give 110,50.
    const double total = m_par.Fat(QStringLiteral("NAOINSEREFRETE")) == QLatin1String("S")
                             ? vp("TOTALPEDIDO") - vp("DESCONTOTROCA")
                             : vp("TOTALPEDIDO") + vp("FRETE") + vp("FRETE") * d.TaxaAumentoPreco / 100 - vp("DESCONTOTROCA");
    // Differences of up to 0,10 are accepted; the 1e-9 absorbs floating-point error at exactly
    // 0,10.
    if (std::fabs(total - pago) <= 0.10 + 1e-9)
        return;
    // Amounts in the message use two decimals with a comma separator.
    const auto texto = [](double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    QString msg = QStringLiteral("Total do pedido (%1) não confere com o total pago (%2)!").arg(texto(total), texto(pago));
    if (m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS")) == QLatin1String("S"))
        msg += QStringLiteral("\rVerifique se existe produtos repetidos com preços diferentes.");
    throw Exception(msg);
}

// The data arrives by value and is completed from the save's record; a blank customer becomes the
// generic "00000000".
void PPreparaFaturamentoGravacao(TConexao* conexao, const TParametrosPdv& par, TVendaPdvGravacao& g,
                                 TDadosFaturamentoPdv f)
{
    f.CodEmpresa = g.CodEmpresa;
    f.CodCliente = g.CodCliente.isEmpty() ? QStringLiteral("00000000") : g.CodCliente;
    f.CodVendedor = g.CodVendedor;
    f.CodPrazo = g.CodPrazo;
    f.CodOper = g.CodOper;
    f.Usuario = g.Usuario;
    f.DataPedido = g.DataPedido;
    f.DataMovimento = g.DataMovimento;
    // The closures keep a pointer to the parameters, not a copy, so par must outlive the save that
    // calls them.
    const TParametrosPdv* p = &par;
    // The questions are answered before the save's transaction starts.
    {
        // The temporary instance exists only to ask; its data, with the answers, is copied back
        // into f.
        TFaturamentoAutomaticoPdv perguntas(conexao, par, f);
        perguntas.PDecidePerguntas();
        f = perguntas.Dados();
    }
    // Each call sets the order number it receives and builds a new instance on the given
    // connection, so the constructor's settings are read again inside the transaction.
    g.Faturamento = [f, p](TConexao* c, const QString& pedido) mutable {
        f.CodPedido = pedido;
        TFaturamentoAutomaticoPdv(c, *p, f).PFaturamentoAutomatico();
    };
    // The totals check is installed only when the setting exists and is "S".
    if (par.CadTem(QStringLiteral("CHECATOTAISFINALPDV")) && par.Cad(QStringLiteral("CHECATOTAISFINALPDV")) == QLatin1String("S"))
        g.ChecagemFinal = [f, p](TConexao* c, const QString& pedido) mutable {
            f.CodPedido = pedido;
            TFaturamentoAutomaticoPdv(c, *p, f).FChecaTotaisGravacao();
        };
}
