/*
 * Reads a quote for the closing and decides which payment kinds the quote allows.
 * TDadosFechamentoOrcamento works on the branch and quote it holds. FPagamento copies the quote's
 * totals and its fixed set of instalment slots. FTroca turns a linked exchange quote into exchange
 * lines. FFormaPagto, FDescricaoForma and FAumentoPrazo are single lookups. The free functions
 * FRecusaDepositoOrcamentoPdv and FRecusaFormaOrcamentoPdv compare parameter codes from
 * TParametrosPdv and return a refusal text, or empty text when there is no refusal.
 * FParcelasOrcamentoPdv shifts the instalments' due dates by the days between the quote and the
 * movement.
 */
#include "sales/closing/DadosFechamentoOrcamento.h"
#include "sales/pos/ParametrosPdv.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Orcamento.h"

double TPagamentoOrcamento::FSomaParcelas() const
{
    // Adds every slot, including the zero ones.
    double soma = 0;
    for (double v : VlrParc)
        soma += v;
    return soma;
}

QString TDadosFechamentoOrcamento::FFormaPagto() const
{
    // With no quote set, no query runs and the result is empty text.
    if (m_orcamento.isEmpty())
        return QString();
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODFORMA from ORCCABE where CODEMPRESA = :P1 and CODORC = :P2"),
                          {m_empresa, m_orcamento})
        .trimmed();
}

TPagamentoOrcamento TDadosFechamentoOrcamento::FPagamento() const
{
    TPagamentoOrcamento p;
    if (m_orcamento.isEmpty())
        return p;
    TQueryBdeDbExpress q(m_conexao);
    // The shared SQL must use the parameter names P1 and P2, which are bound by name below.
    q.SQL().SetText(Entidades::Orcamento::SqlLinhaPorCodEmpresaCodOrc());
    q.ParamByName(QStringLiteral("P1")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(m_orcamento);
    q.Open();
    // A quote that is not found leaves Encontrado false and every field at its default.
    if (q.IsEmpty())
        return p;
    auto n = [&q](const QString& campo) { return q.FieldByName(campo).AsFloat(); };
    auto t = [&q](const QString& campo) { return q.FieldByName(campo).AsString().trimmed(); };
    p.Encontrado = true;
    p.TaxaServico = n(QStringLiteral("TAXASERVICO"));
    p.TotalOrcamento = n(QStringLiteral("TOTALORCAMENTO"));
    p.DescontoDevol = n(QStringLiteral("DESCONTODEVOL"));
    p.CodForma = t(QStringLiteral("CODFORMA"));
    p.CodPrazo = t(QStringLiteral("CODPRAZO"));
    p.CodCliente = t(QStringLiteral("CODCLIENTE"));
    p.DataOrcamento = q.FieldByName(QStringLiteral("DATAORCAMENTO")).AsDate();
    for (int i = 0; i < TPagamentoOrcamento::Parcelas; ++i) {
        // Slots are numbered with two digits from 01. For example, index 0 reads VLRPARC01 and
        // VENCPARC01, and index 9 reads VLRPARC10.
        const QString sufixo = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        p.VlrParc[i] = n(QStringLiteral("VLRPARC") + sufixo);
        p.VencParc[i] = q.FieldByName(QStringLiteral("VENCPARC") + sufixo).AsDate();
    }
    return p;
}

QString TDadosFechamentoOrcamento::FDescricaoForma(const QString& forma) const
{
    // The description is trimmed first and then cut to 25 characters.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCFORMA from FORPGTO where CODFORMA = :P1"), {forma})
        .trimmed()
        .left(25);
}

double TDadosFechamentoOrcamento::FAumentoPrazo(const QString& codPrazo) const
{
    const QVariant aumento =
        Entidades::CondicaoPagamento::AumentoPreco1(m_conexao, codPrazo);
    // When AumentoPreco1 returns no value (an invalid QVariant), the term adds no increase.
    return aumento.isValid() ? aumento.toDouble() : 0;
}

TDadosTroca TDadosFechamentoOrcamento::FTroca(const QString& cliente) const
{
    TQueryBdeDbExpress orc(m_conexao);
    orc.SQL().SetText(QStringLiteral("select ORCVENDATROCA, CODVENDEDOR, DATAORCAMENTO from ORCCABE where CODEMPRESA = :P1 "
                                     "and CODORC = :P2"));
    orc.Params().Items(0).SetValue(m_empresa);
    orc.Params().Items(1).SetValue(m_orcamento);
    orc.Open();
    // No row, or a blank ORCVENDATROCA, means the quote has no exchange, and an empty TDadosTroca
    // comes back.
    const QString orcTroca = orc.IsEmpty() ? QString() : orc.FieldByName(QStringLiteral("ORCVENDATROCA")).AsString().trimmed();
    if (orcTroca.isEmpty())
        return TDadosTroca();
    TQueryBdeDbExpress itens(m_conexao);
    // The exchange quote's items are read in the same branch as the current quote.
    itens.SQL().SetText(QStringLiteral("select * from OrcItem where CodEmpresa = :PCodEmpresa and CodOrc = :PCodOrc"));
    itens.Params().Items(0).SetValue(m_empresa);
    itens.Params().Items(1).SetValue(orcTroca);
    itens.Open();
    TDadosTroca troca;
    // Reading stops at MaxLinhas lines, and any further items are ignored.
    for (itens.First(); !itens.Eof() && troca.Linhas.size() < TDadosTroca::MaxLinhas; itens.Next()) {
        TLinhaTroca l;
        l.CodProd = itens.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l.Quantidade = itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // The unit price is net of the item's discount value, for example 50 less 5 gives 45.
        l.PrecoUnit =
            itens.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat() - itens.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat();
        troca.Linhas << l;
    }
    // When Vazia reports the exchange empty, it is returned without the header fields below.
    if (troca.Vazia())
        return troca;
    // For example, "123" gives "00000123".
    troca.CodPedidoOriginal = orcTroca.rightJustified(8, QLatin1Char('0'));
    // An empty customer is written as eight zeros.
    troca.CodCliente = cliente.isEmpty() ? QStringLiteral("00000000") : cliente;
    // orc still holds its row here, since a non-empty orcTroca could only come from that row.
    troca.CodVendedor = orc.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed();
    troca.DataPedido = orc.FieldByName(QStringLiteral("DATAORCAMENTO")).AsDate();
    // Valor is computed only after all lines are in place.
    troca.Valor = troca.FTotalTroca();
    return troca;
}

QString FRecusaDepositoOrcamentoPdv(const TParametrosPdv& par, const QString& orcamento)
{
    if (orcamento.isEmpty())
        return {};
    // The configured code is compared with the text passed as orcamento. An empty configured code
    // never matches. The check for pre-dated cheques comes before the receivables one.
    const QString chPre = par.Cad(QStringLiteral("FORMAPGTOCHPRE")).trimmed();
    if (!chPre.isEmpty() && chPre == orcamento)
        return QStringLiteral("Este orçamento foi feito para pagamento com cheque pré.\rVocê não poderá usar \"Depósito em "
                              "conta\"!");
    const QString receb = par.Cad(QStringLiteral("FORMAPGTORECEB")).trimmed();
    if (!receb.isEmpty() && receb == orcamento)
        return QStringLiteral("Este orçamento foi feito para gerar contas a receber.\rVocê não poderá usar \"Depósito em "
                              "conta\"!");
    return {};
}

QVector<Registro> FParcelasOrcamentoPdv(const TPagamentoOrcamento& q, const QDate& movimento)
{
    // The offset runs from the quote date to the movement date. For example, a quote on the 1st
    // and a movement on the 11th give 10, so a due date on the 20th becomes the 30th. The offset
    // is negative when the movement is earlier, and an invalid quote date gives no shift.
    const qint64 desvio = q.DataOrcamento.isValid() ? q.DataOrcamento.daysTo(movimento) : 0;
    QVector<Registro> parcelas;
    for (int i = 0; i < TPagamentoOrcamento::Parcelas; ++i) {
        // Every slot yields a record, empty ones too. A slot with no valid due date leaves
        // Vencimento unset.
        Registro r;
        if (q.VencParc[i].isValid())
            r.Vencimento = q.VencParc[i].addDays(desvio).toString(QStringLiteral("dd/MM/yyyy"));
        r.Valor = q.VlrParc[i];
        parcelas << r;
    }
    return parcelas;
}

QString FRecusaFormaOrcamentoPdv(const TParametrosPdv& par, const QString& orcamento, char forma)
{
    if (orcamento.isEmpty())
        return {};
    // True when the parameter's trimmed code is non-empty and equals orcamento.
    auto e = [&par, &orcamento](const char* coluna) {
        const QString codigo = par.Cad(QString::fromLatin1(coluna)).trimmed();
        return !codigo.isEmpty() && codigo == orcamento;
    };
    // Per quote: the kind it was made for, its cash text and the texts of the other kinds.
    struct Regra {
        char permitida;
        QString inicio, dinheiro, cheque, receber, convenio;
    };
    Regra r;
    // The checks run in a fixed order, so if orcamento equals more than one parameter, the first
    // match decides the rule.
    if (e("FORMAPGTOCHPRE"))
        r = {'C', QStringLiteral("Este orçamento foi feito para pagamento com cheque pré.\r"),
             QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F8 e informe os dados do cheque, "
                            "e depois tecle F12."),
             QString(), QStringLiteral("Você não poderá gerar contas a receber."),
             QStringLiteral("Você não poderá usar convênios!")};
    else if (e("FORMAPGTOCONV"))
        r = {'V', QStringLiteral("Este orçamento foi feito para gerar convênios.\r"),
             QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F6 e informe os dados do "
                            "conveniado, e depois tecle F12."),
             QString(), QStringLiteral("Você não poderá gerar contas a receber."), QString()};
    else if (e("FORMAPGTORECEB"))
        r = {'R', QStringLiteral("Este orçamento foi feito para gerar contas a receber.\r"),
             QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F9 e informe os dados do contas "
                            "a receber, e depois tecle F12."),
             QStringLiteral("Você não poderá usar cheque."), QString(), QStringLiteral("Você não poderá usar convênios!")};
    else
        return {};
    // The kind a quote was made for is never refused.
    if (forma == r.permitida)
        return {};
    // Only 'D', 'C', 'R' and 'V' can be refused, and any other kind passes. For example, a quote
    // matching FORMAPGTORECEB with forma 'D' gives the receivables opening line followed by the F9
    // cash text.
    switch (forma) {
    case 'D':
        return r.inicio + r.dinheiro;
    case 'C':
        // The agreements' quote names its kind differently here.
        return r.permitida == 'V' ? QStringLiteral("Este orçamento foi feito para pagamento com convênios.\rVocê não "
                                                   "poderá usar cheque.")
                                  : r.inicio + r.cheque;
    case 'R':
        return r.inicio + r.receber;
    case 'V':
        return r.inicio + r.convenio;
    default:
        return {};
    }
}
