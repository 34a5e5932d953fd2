/*
 * Computes profitability line by line, either for a stored order (PCalculaRentabilidade, which
 * reads the order's header, items and closing row) or for a sale still being paid
 * (PCalculaRentabilidadeItem, which takes the payment in memory). Each call fills one
 * TRentabilidadeLinha and adds into a TRentabilidadeTotais that is only ever added to. A caller
 * therefore starts the totals at zero and calls once per item and once with tipoLinha "Frete". A
 * line's final cost stacks acquisition (purchase cost by the configured method plus operating
 * cost), commission, sales costs, document issue, financial discount and other costs. The
 * financial discount is what deferred receipts lose to a daily rate derived from a monthly one.
 * FCelulasRentabilidade and FPartesCustoRentabilidade turn the results into grid text and cost
 * shares.
 */
#include "sales/printing/profitability/Rentabilidade.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Produto.h"
#include "finance/CondicaoPagamento.h"
#include "finance/CondicaoPagamentoDAO.h"

#include <cmath>

namespace {

// A share that has nothing to be shared against is none.
double Divide(double a, double b) { return b != 0 ? a / b : 0; }

double R2(double v) { return ArredondaCasas(2, v); }

} // namespace

TdmRentabilidade::TdmRentabilidade(TConexao* conexao) : m_conexao(conexao) {}

// Returns the first column of the first row, binding parameters by position in the order they
// appear in the SQL. When there is no row it returns a null QVariant, so an absent setting reads
// as 0 or as an empty string.
QVariant TdmRentabilidade::Valor(const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.Params().Items(i).SetValue(parametros[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

// Uses the connection it is given rather than m_conexao. When the order header is missing it
// returns false and leaves p and itens untouched. Otherwise it fills p, replaces itens with the
// order's item rows, and trims every code.
bool TdmRentabilidade::FCarregaPedido(TConexao* conexao, const QString& codEmpresa, const QString& codPedido,
                                      TPedidoRentabilidade& p, QVector<TItemRentabilidade>& itens,
                                      const QString& tipoPedido)
{
    TQueryBdeDbExpress c(conexao);
    c.SQL().SetText(QStringLiteral("select CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPRAZO, CODVENDEDOR, DATAPEDIDO, "
                                   "DATAENTREGA, COMISSAO, FRETE, TOTALPEDIDO, VLRACRESCIMO from PEDIDOC where CODEMPRESA = "
                                   ":PEMPRESA and TIPOPEDIDO = :PTIPO and CODPEDIDO = :PPEDIDO"));
    c.Params().Items(0).SetValue(codEmpresa);
    c.Params().Items(1).SetValue(tipoPedido);
    c.Params().Items(2).SetValue(codPedido);
    c.Open();
    if (c.IsEmpty())
        return false;
    auto texto = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    auto numero = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)).AsFloat(); };
    p.CodEmpresa = texto("CODEMPRESA");
    p.TipoPedido = texto("TIPOPEDIDO");
    p.CodPedido = texto("CODPEDIDO");
    p.CodPrazo = texto("CODPRAZO");
    p.CodVendedor = texto("CODVENDEDOR");
    p.DataPedido = c.FieldByName(QStringLiteral("DATAPEDIDO")).AsDateTime().date();
    p.DataEntrega = c.FieldByName(QStringLiteral("DATAENTREGA")).AsDateTime().date();
    p.Comissao = numero("COMISSAO");
    p.Frete = numero("FRETE");
    p.TotalPedido = numero("TOTALPEDIDO");
    p.VlrAcrescimo = numero("VLRACRESCIMO");
    itens.clear();
    TQueryBdeDbExpress i(conexao);
    i.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, PRECOUNIT, DESCONTOVLR, QUANTIDADE from PEDIDOI where "
                                   "CODEMPRESA = :PEMPRESA and TIPOPEDIDO = :PTIPO and CODPEDIDO = :PPEDIDO"));
    i.Params().Items(0).SetValue(codEmpresa);
    i.Params().Items(1).SetValue(tipoPedido);
    i.Params().Items(2).SetValue(codPedido);
    i.Open();
    for (; !i.Eof(); i.Next())
        itens.append({i.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                      i.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                      i.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat(),
                      i.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat(),
                      i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    return true;
}

double TdmRentabilidade::FPrecoCustoProduto(const QString& codEmpresa, const QString& codProd, const QDate& data,
                                            const QString& codGrade)
{
    // Chooses how purchase cost is found. Types 2 and 3 take the cost or the average of the latest
    // movement, falling back to COMPPROD. Type 4 takes the COMPPROD average. Type 5 takes the
    // latest management cost on or before the date. Anything else, including a missing setting
    // (0), takes the COMPPROD cost.
    const int tipo = Valor(QStringLiteral("select first 1 TIPOCUSTO from PARARENTABILIDADE"), {}).toInt();
    auto compprod = [&](const char* coluna) {
        // Ignores both grade and date: it takes the product's first row in grade order.
        return Valor(QStringLiteral("select first 1 %1 from COMPPROD where CODEMPRESA = :PEMPRESA and CODPROD = :PPROD "
                                    "order by CODGRADE")
                         .arg(QLatin1String(coluna)),
                     {codEmpresa, codProd})
            .toDouble();
    };
    if (tipo == 2 || tipo == 3) {
        const char* coluna = tipo == 2 ? "PRECOCUSTO" : "PRECOMEDIO";
        // The last movement on or before the date: its day, then the
        // highest sequence of that day.
        TQueryBdeDbExpress q(m_conexao);
        // %1 is only ever one of the two fixed column names chosen above.
        q.SQL().SetText(QStringLiteral("select first 1 %1 from MVGERAL where CODEMPRESA = :PEMPRESA and CODPROD = :PPROD "
                                       "and CODGRADE = :PGRADE and DT_MOVIMENTO <= :PDATA order by DT_MOVIMENTO desc, "
                                       "SEQUENCIA desc")
                            .arg(QLatin1String(coluna)));
        q.Params().Items(0).SetValue(codEmpresa);
        q.Params().Items(1).SetValue(codProd);
        q.Params().Items(2).SetValue(codGrade);
        q.Params().Items(3).SetValue(data);
        q.Open();
        if (!q.IsEmpty())
            return q.DataSet()->Fields(0).AsFloat();
        // When there is no movement up to the date, the product's stored value of the same column
        // is used.
        return compprod(coluna);
    }
    if (tipo == 4)
        return compprod("PRECOMEDIO");
    if (tipo == 5)
        return Valor(QStringLiteral("select first 1 PRECOCUSTO from CUSTOGERENCIAL where CODEMPRESA = :PEMPRESA and "
                                    "CODPROD = :PPROD and CODGRADE = :PGRADE and DATA <= :PDATA order by DATA desc"),
                     {codEmpresa, codProd, codGrade, data})
            .toDouble();
    return compprod("PRECOCUSTO");
}

bool TdmRentabilidade::FIncluiComissao()
{
    // Only an exact "S" after trimming turns commission on; a missing setting turns it off.
    return Valor(QStringLiteral("select first 1 INCLUICOMISSAORENTABILIDADE from PARAPDV"), {}).toString().trimmed() ==
           QLatin1String("S");
}

double TdmRentabilidade::FTotalItensPedido(const TPedidoRentabilidade& p)
{
    // The sum of item values net of the unit discount. With no items the sum is null and reads as
    // 0, which makes Divide give each line no share of the discount.
    return Valor(QStringLiteral("select sum((PRECOUNIT - DESCONTOVLR) * QUANTIDADE) from PEDIDOI where CODEMPRESA = "
                                ":PEMPRESA and CODPEDIDO = :PPEDIDO and TIPOPEDIDO = :PTIPO"),
                 {p.CodEmpresa, p.CodPedido, p.TipoPedido})
        .toDouble();
}

double TdmRentabilidade::FComissaoLinha(double taxaVenda, const QString& vendedor, const QString& produto,
                                        double valorLiquido)
{
    // When commission is off, no rate or kind is even looked up.
    if (!FIncluiComissao())
        return 0;
    // A rate at or below zero gives nothing. Example: rate 5 on 200 gives 10.
    auto parte = [valorLiquido](double taxa) { return taxa > 0 ? taxa * valorLiquido / 100 : 0; };
    const double venda = parte(taxaVenda);
    const double doVendedor =
        parte(Valor(QStringLiteral("select COMISSAO from VENDEND where CODVENDEDOR = :P"), {vendedor}).toDouble());
    const double doProduto =
        parte(Valor(QStringLiteral("select COMISSAO from PRODUTO where CODPROD = :P"), {produto}).toDouble());
    // The kind is kept as a number; its text form chooses.
    const QString tipo =
        Valor(QStringLiteral("select first 1 TIPOCOMISSAO from PARARENTABILIDADE"), {}).toString().trimmed();
    // Kind "1" takes the first positive of product, sale and seller, in that order. Example on 200
    // with product 0%, sale 3% and seller 2%: the result is 6. Kind "2" uses only the sale's rate
    // and kind "3" only the seller's; any other kind gives 0.
    if (tipo == QLatin1String("1"))
        return doProduto > 0 ? doProduto : venda > 0 ? venda : doVendedor > 0 ? doVendedor : 0;
    if (tipo == QLatin1String("2"))
        return venda;
    if (tipo == QLatin1String("3"))
        return doVendedor;
    return 0;
}

// The monthly rate is used as a fraction. Example: 0.03 gives 1.03^(1/30) - 1, about 0.000986 a
// day.
double TdmRentabilidade::FTaxaDiaria(double mensal) { return std::pow(1 + mensal, 1.0 / 30) - 1; }

double TdmRentabilidade::FDesconto(double valor, double taxaDiaria, double dias)
{
    // The value minus its present value. Example: 1000 at 0.001 a day over 30 days is 1000 -
    // 1000/1.03044, about 29.54. Zero days give 0, and negative days give a negative cost.
    return valor - valor / std::pow(1 + taxaDiaria, dias);
}

double TdmRentabilidade::FCustoFinanceiro(const QString& modalidade, double valor, double taxa, double taxaDiaria,
                                          double dias, double mensalidade, int numParc, const QString& entrada,
                                          const QString& tipoIntegracao)
{
    // Card or agreement: the administration fee comes off first, only the rest is discounted over
    // time, and the fee is added back. Example: 1000 at 2% costs 20 plus the discount on 980.
    if (modalidade == QLatin1String("C")) {
        const double taxaAdm = taxa > 0 ? valor * taxa / 100 : 0;
        const double liquido = valor - taxaAdm;
        return FDesconto(liquido, taxaDiaria, dias) + taxaAdm;
    }
    // The retention is a percentage of all instalments together, numParc times mensalidade.
    const double retencao = taxa > 0 ? numParc * mensalidade * taxa / 100 : 0;
    // Integration "3" discounts each net instalment at k times dias. With entrada "S" and more
    // than one instalment, the first falls at 0 days. Example: 3 instalments, 30 days, entrada "S"
    // gives 0, 30 and 60 days.
    if (tipoIntegracao == QLatin1String("3")) {
        if (numParc <= 0)
            return 0;
        const double parcela = (numParc * mensalidade - retencao) / numParc;
        double custo = 0;
        for (int k = 1; k <= numParc; ++k) {
            const int n = (entrada == QLatin1String("S") && numParc > 1) ? k - 1 : k;
            custo += FDesconto(parcela, taxaDiaria, n * dias);
        }
        return custo;
    }
    // Integration "4" discounts the value less retention once, over dias. Any other integration
    // costs nothing.
    if (tipoIntegracao == QLatin1String("4"))
        return FDesconto(valor - retencao, taxaDiaria, dias);
    return 0;
}

int TdmRentabilidade::PDistribuiParcelas(const QString& codPrazo, double valor, const QDate& dataBase, double valores[7],
                                         QDate vencimentos[7])
{
    // Splits valor into up to 7 instalments. The count is the highest i from 7 down to 2 whose
    // PRAZOi is non-zero, otherwise 1. Each instalment gets PERCENTi% of valor, or an equal share
    // when that percent is 0, and the last one absorbs the rounding remainder. Example: 100 in
    // three equal parts gives 33.33, 33.33 and 33.34.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::CondicaoPagamento::SqlLinhaPorCodPrazoNomeado());
    q.Params().Items(0).SetValue(codPrazo);
    q.Open();
    // Without a payment-term row every field reads 0, giving one instalment of the full value due
    // on dataBase.
    auto campo = [&q](const QString& n) { return q.IsEmpty() ? 0.0 : q.FieldByName(n).AsFloat(); };
    int quantidade = 1;
    for (int i = 7; i >= 2; --i)
        if (campo(QStringLiteral("PRAZO%1").arg(i)) != 0) {
            quantidade = i;
            break;
        }
    double soma = 0;
    for (int i = 1; i <= quantidade; ++i) {
        const double perc = campo(QStringLiteral("PERCENT%1").arg(i));
        double v = R2(perc != 0 ? valor * perc / 100 : valor / quantidade);
        soma += v;
        if (i == quantidade)
            v += valor - soma;
        valores[i - 1] = R2(v);
        // Each due date is dataBase plus that instalment's PRAZOi days.
        vencimentos[i - 1] = dataBase.addDays(qint64(campo(QStringLiteral("PRAZO%1").arg(i))));
    }
    return quantidade;
}

double TdmRentabilidade::FCustoFinanceiroPedido(const TPedidoRentabilidade& p, double& emissaoDoc)
{
    // This one daily rate prices cheques and the shop's own instalments; agreements use their own
    // rate.
    const double d0 = FTaxaDiaria(Valor(QStringLiteral("select first 1 TXJUROSCH from PARAPDV"), {}).toDouble());
    // The document key is the order type followed by its code, matched against NUMDOCORIG in the
    // cheque and receivables tables.
    const QString documento = p.TipoPedido + p.CodPedido;
    double custo = 0;
    // 1. Post-dated cheques of the sale.
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select VLRCHEQUE, DT_ENTRADA from PRETERC where CODEMPRESA = :PEMPRESA and "
                                       "NUMDOCORIG = :PDOC"));
        q.Params().Items(0).SetValue(p.CodEmpresa);
        q.Params().Items(1).SetValue(documento);
        q.Open();
        // Each cheque is discounted over the days from the order date to its entry date.
        for (; !q.Eof(); q.Next())
            custo += FDesconto(q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat(), d0,
                               p.DataPedido.daysTo(q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date()));
    }
    TQueryBdeDbExpress e(m_conexao);
    e.SQL().SetText(QStringLiteral("select VLRRECEBER, VLRCONVENIO, VLRFINANC from ENCEFAT where CODPEDIDO = :PPEDIDO and "
                                   "TIPOPEDIDO = :PTIPO and CODEMPRESA = :PEMPRESA"));
    e.Params().Items(0).SetValue(p.CodPedido);
    e.Params().Items(1).SetValue(p.TipoPedido);
    e.Params().Items(2).SetValue(p.CodEmpresa);
    e.Open();
    // Without a closing row all three amounts are 0, so only cheques add cost.
    const double vlrReceber = e.IsEmpty() ? 0 : e.FieldByName(QStringLiteral("VLRRECEBER")).AsFloat();
    const double vlrConvenio = e.IsEmpty() ? 0 : e.FieldByName(QStringLiteral("VLRCONVENIO")).AsFloat();
    const double vlrFinanc = e.IsEmpty() ? 0 : e.FieldByName(QStringLiteral("VLRFINANC")).AsFloat();
    // 2. Financing: the plan of the stored financing (its form told by the
    // description the row keeps), priced as the company pays it.
    if (vlrFinanc > 0) {
        TQueryBdeDbExpress q(m_conexao);
        // The plan is matched through a payment-form code derived from the stored form
        // description. Only the first financing row is priced.
        q.SQL().SetText(QStringLiteral(
            "select first 1 M.VALORMENSALIDADE, M.DESCFORMAPGTO, F.DIASCOMPENSACAO, F.CODPRAZO, P.TAXARETENCAO, P.NUMPARC, "
            "P.ENTRADA, C.TIPOINTEGRACAO, C.TXEMISSAOBOLETO from FINANCIAMENTO M inner join FINANCEIRA F on "
            "F.CODFINANCEIRA = M.CODFINANCEIRA inner join PLANOSFINANC P on P.CODFINANCEIRA = M.CODFINANCEIRA and "
            "P.CODPLANO = M.CODPLANO and P.CODFORMAPGTO = case upper(trim(M.DESCFORMAPGTO)) when 'CHEQUE_PRE_DATADO' "
            "then '02' when 'CARTAO' then '03' else '01' end left join CONDPAG C on C.CODPRAZO = F.CODPRAZO where "
            "M.CODEMPRESA = :PEMPRESA and M.CODVENDA = :PPEDIDO and M.TIPOVENDA = :PTIPO"));
        q.Params().Items(0).SetValue(p.CodEmpresa);
        q.Params().Items(1).SetValue(p.CodPedido);
        q.Params().Items(2).SetValue(p.TipoPedido);
        q.Open();
        if (!q.IsEmpty()) {
            const int numParc = q.FieldByName(QStringLiteral("NUMPARC")).AsInteger();
            // For a carnet, emissaoDoc is replaced, not added to, with the slip fee times the
            // number of instalments.
            if (q.FieldByName(QStringLiteral("DESCFORMAPGTO")).AsString().trimmed().compare(QLatin1String("Carnet"),
                                                                                          Qt::CaseInsensitive) == 0)
                emissaoDoc = q.FieldByName(QStringLiteral("TXEMISSAOBOLETO")).AsFloat() * numParc;
            // Any mode other than "C" takes the financing branch of FCustoFinanceiro.
            custo += FCustoFinanceiro(QStringLiteral("F"), vlrFinanc, q.FieldByName(QStringLiteral("TAXARETENCAO")).AsFloat(),
                                      d0, q.FieldByName(QStringLiteral("DIASCOMPENSACAO")).AsFloat(),
                                      q.FieldByName(QStringLiteral("VALORMENSALIDADE")).AsFloat(), numParc,
                                      q.FieldByName(QStringLiteral("ENTRADA")).AsString().trimmed(),
                                      q.FieldByName(QStringLiteral("TIPOINTEGRACAO")).AsString().trimmed());
        }
    }
    // 3. Cards and agreements: each document of the agreement's own
    // administrator, once.
    if (vlrConvenio > 0) {
        TQueryBdeDbExpress q(m_conexao);
        // distinct keeps each agreement document once. Each is discounted at its agreement's
        // monthly anticipation rate, over the absolute days between issue and due date.
        q.SQL().SetText(QStringLiteral(
            "select distinct C.CONVENIO, D.TIPODOCTO, D.CODDOCTO, D.DT_EMISSAO, D.DT_VENCIMENTO, D.VALORDOCTO, "
            "K.PERCDESC, K.TAXAMENSALANTECIP from CONVENCEFAT C inner join CARTCON K on K.CODIGO = C.CONVENIO "
            "inner join DOCUREC D on D.CODEMPRESA = C.CODEMPRESA and D.NUMDOCORIG = :PDOC and D.CODCLIENTE = K.CODCLIENTE "
            "where C.CODEMPRESA = :PEMPRESA and C.TIPOPEDIDO = :PTIPO and C.CODPEDIDO = :PPEDIDO order by C.CONVENIO"));
        q.Params().Items(0).SetValue(documento);
        q.Params().Items(1).SetValue(p.CodEmpresa);
        q.Params().Items(2).SetValue(p.TipoPedido);
        q.Params().Items(3).SetValue(p.CodPedido);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QDate emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
            const QDate vencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
            custo += FCustoFinanceiro(QStringLiteral("C"), q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat(),
                                      q.FieldByName(QStringLiteral("PERCDESC")).AsFloat(),
                                      FTaxaDiaria(q.FieldByName(QStringLiteral("TAXAMENSALANTECIP")).AsFloat()),
                                      std::abs(emissao.daysTo(vencimento)), 0, 0, QString(), QString());
        }
    }
    // 4. The shop's own instalments.
    if (vlrReceber > 0) {
        double parcelas = 0;
        // With a payment term, the due dates count from the order date, from the delivery date or
        // from the login's movement date, depending on the flags. The invoice-date flag is checked
        // last, so it wins when both are "S". The discount always runs from the order date.
        if (!p.CodPrazo.isEmpty()) {
            QDate base = p.DataPedido;
            TQueryBdeDbExpress t(m_conexao);
            t.SQL().SetText(QStringLiteral("select first 1 GERARRECDATAENTREGA, GERARRECDATAFATURA from PARATLM"));
            t.Open();
            if (!t.IsEmpty()) {
                if (t.FieldByName(QStringLiteral("GERARRECDATAENTREGA")).AsString().trimmed() == QLatin1String("S") &&
                    p.DataEntrega.isValid())
                    base = p.DataEntrega;
                if (t.FieldByName(QStringLiteral("GERARRECDATAFATURA")).AsString().trimmed() == QLatin1String("S"))
                    base = LoginContext().DataMovimentoData();
            }
            parcelas = FParcelasProprias(p.CodPrazo, vlrReceber, base, p.DataPedido, d0, emissaoDoc);
        } else {
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(QStringLiteral("select * from PARCPEDC where CODEMPRESA = :PEMPRESA and TIPOPEDIDO = :PTIPO and "
                                           "CODPEDIDO = :PPEDIDO"));
            q.Params().Items(0).SetValue(p.CodEmpresa);
            q.Params().Items(1).SetValue(p.TipoPedido);
            q.Params().Items(2).SetValue(p.CodPedido);
            q.Open();
            // Without a term, the stored instalments VLRPARC01 to VLRPARC24 are read until the
            // first one that is not positive. With no row the loop never starts.
            for (int n = 1; !q.IsEmpty() && n <= 24; ++n) {
                const QString sufixo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                const double v = q.FieldByName(QStringLiteral("VLRPARC") + sufixo).AsFloat();
                if (v <= 0)
                    break;
                parcelas += FDesconto(v, d0,
                                      p.DataPedido.daysTo(q.FieldByName(QStringLiteral("VENCPARC") + sufixo).AsDateTime().date()));
            }
        }
        custo += parcelas;
    }
    return custo;
}

void TdmRentabilidade::PCalculaRentabilidade(const QString& tipoLinha, double percCustoOperacional, double percCustosVenda,
                                             double percCustosFinanceiros, const TPedidoRentabilidade& p,
                                             const TItemRentabilidade& item, TRentabilidadeLinha& l,
                                             TRentabilidadeTotais& t, double vlrTroca)
{
    // Fills l for one item (or for the freight) and adds into t. The whole order's closing row and
    // financial cost are read again on every call.
    l.ValorLiquido = 0;
    l.Quantidade = 0;
    const bool frete = tipoLinha == QLatin1String("Frete");
    l.Frete = frete;
    // The closing row: discount and the values its total is made of.
    TQueryBdeDbExpress e(m_conexao);
    // The closing total is every form of payment, with cash counted net of change. A null total
    // reads as 0, which makes the financial ratio 0.
    e.SQL().SetText(QStringLiteral("select VLRDESCONTO, VLRCHEQUE + VLRRECEBER + VLRCONVENIO + VLRFINANC + VLRCHPREDATADO + "
                                   "(VLRDINHEIRO - VLRTROCO) as TOTAL from ENCEFAT where CODPEDIDO = :PPEDIDO and "
                                   "TIPOPEDIDO = :PTIPO and CODEMPRESA = :PEMPRESA"));
    e.Params().Items(0).SetValue(p.CodPedido);
    e.Params().Items(1).SetValue(p.TipoPedido);
    e.Params().Items(2).SetValue(p.CodEmpresa);
    e.Open();
    const double vlrDesconto = e.IsEmpty() ? 0 : e.FieldByName(QStringLiteral("VLRDESCONTO")).AsFloat();
    TField& totalEncerramento = e.FieldByName(QStringLiteral("TOTAL"));
    const double total = e.IsEmpty() || totalEncerramento.IsNull() ? 0 : totalEncerramento.AsFloat();
    double custoOperc = 0;
    if (!frete) {
        l.CodProd = item.CodProd;
        l.Descricao =
            Valor(Entidades::Produto::SqlDescricaoPorCodProdCurto(), {item.CodProd}).toString().trimmed();
        l.CustoUnitario = FPrecoCustoProduto(p.CodEmpresa, item.CodProd, p.DataPedido, item.CodGrade);
        custoOperc = Valor(QStringLiteral("select CUSTOOPERC from PRODUTO where CODPROD = :P"), {item.CodProd}).toDouble();
        // Example: price 50, unit discount 5 and quantity 2 give 90. With an order discount of 20,
        // no exchange and items worth 400, the line bears 20/400 = 5% of it and ends at 85.5.
        l.ValorLiquido = (item.PrecoUnit - item.DescontoVlr) * item.Quantidade;
        // The line bears its share of the discount (less the exchange).
        const double d = vlrDesconto - vlrTroca;
        l.ValorLiquido -= Divide(d, FTotalItensPedido(p)) * l.ValorLiquido;
        t.TotalVenda += l.ValorLiquido;
        l.Quantidade = item.Quantidade;
    } else {
        l.CodProd.clear();
        l.Descricao.clear();
        // Freight costs exactly its value, so the freight line's gross margin is 0.
        l.CustoUnitario = p.Frete;
        l.ValorLiquido = p.Frete;
        t.TotalVenda += l.ValorLiquido;
        l.Quantidade = 1;
    }
    // The product's own operating percentage wins when it is positive; otherwise the general one
    // applies. The result is spread per unit. Example: 10% of 85.5 over quantity 2 gives 4.275.
    l.CustoOperUnitario =
        frete ? 0 : Divide((custoOperc > 0 ? custoOperc : percCustoOperacional) / 100 * l.ValorLiquido, l.Quantidade);
    l.Comissao = FComissaoLinha(p.Comissao, p.CodVendedor, item.CodProd, l.ValorLiquido);
    l.CustoAquisicao = (l.CustoUnitario + l.CustoOperUnitario) * l.Quantidade;
    t.TotalCustoAquisicao += l.CustoAquisicao;
    l.CustosVenda = l.ValorLiquido * percCustosVenda / 100;
    t.TotalCustosVenda += l.CustosVenda;
    l.EmissaoDoc = 0;
    // The order's fee is collected into l.EmissaoDoc here and then replaced by this line's share
    // of it.
    const double custoFinanceiro = FCustoFinanceiroPedido(p, l.EmissaoDoc);
    // The order's financial cost is spread over lines in proportion to their value against the
    // closing total.
    const double razao = total > 0 ? custoFinanceiro / total : 0;
    const double liquidoPedido = p.TotalPedido - vlrDesconto;
    // Example: a fee of 6 with an order worth 380 after discount and freight of 20 is spread over
    // 400, so a line of 85.5 bears 1.2825.
    l.EmissaoDoc = liquidoPedido > 0 ? Divide(l.EmissaoDoc, liquidoPedido + p.Frete) * l.ValorLiquido : 0;
    t.TotalEmissaoDoc += l.EmissaoDoc;
    l.DescFinanceiro = l.ValorLiquido * razao;
    t.TotalDescFinanceiro += l.DescFinanceiro;
    l.OutrosCustos = percCustosFinanceiros * l.ValorLiquido / 100;
    t.TotalOutrosCustos += l.OutrosCustos;
    l.CustoFinal = l.CustoAquisicao + l.Comissao + l.CustosVenda + l.EmissaoDoc + l.DescFinanceiro + l.OutrosCustos;
    t.TotalCustoFinal += l.CustoFinal;
    l.MargemBruta = l.ValorLiquido - l.CustoAquisicao;
    t.TotalMargemBruta += l.MargemBruta;
    l.MargemOperacional = l.ValorLiquido - l.CustoFinal;
    t.TotalMargemOperacional += l.MargemOperacional;
    // With no positive value the line's percentages keep whatever l already held.
    if (l.ValorLiquido > 0) {
        l.PercRentBruta = l.MargemBruta * 100 / l.ValorLiquido;
        l.PercRentOperacional = l.MargemOperacional * 100 / l.ValorLiquido;
    }
    // The sale's percentages over what was sold, surcharge left out.
    const double venda = p.TotalPedido + p.Frete - p.VlrAcrescimo;
    if (venda > 0) {
        t.PercRentBrutaVenda = t.TotalMargemBruta * 100 / venda;
        t.PercRentOperVenda = t.TotalMargemOperacional * 100 / venda;
    }
    // The running totals are rounded in place too, so each later call adds to values already
    // rounded to 2 places.
    for (double* v : {&l.CustoUnitario, &l.ValorLiquido, &l.Quantidade, &l.CustoOperUnitario, &l.CustoAquisicao,
                      &l.Comissao, &l.CustosVenda, &l.DescFinanceiro, &l.EmissaoDoc, &l.OutrosCustos, &l.CustoFinal,
                      &l.MargemBruta, &l.MargemOperacional, &l.PercRentBruta, &l.PercRentOperacional, &t.TotalVenda,
                      &t.TotalCustoAquisicao, &t.TotalCustosVenda, &t.TotalDescFinanceiro, &t.TotalEmissaoDoc,
                      &t.TotalOutrosCustos, &t.TotalCustoFinal, &t.TotalMargemBruta, &t.TotalMargemOperacional,
                      &t.PercRentBrutaVenda, &t.PercRentOperVenda})
        *v = R2(*v);
}

double TdmRentabilidade::FParcelasProprias(const QString& codPrazo, double valor, const QDate& base, const QDate& origem,
                                           double d0, double& emissaoDoc)
{
    double valores[7] = {};
    QDate vencimentos[7];
    // Distributes the value into instalments. The slip fee is added only for integration "3" with
    // sale type "1". Each positive instalment is discounted at d0 over the days from origem to its
    // due date.
    const int quantidade = PDistribuiParcelas(codPrazo, valor, base, valores, vencimentos);
    TQueryBdeDbExpress c(m_conexao);
    c.SQL().SetText(QStringLiteral("select TIPOINTEGRACAO, TIPOVENDA, TXEMISSAOBOLETO from CONDPAG where CODPRAZO = "
                                   ":PCODPRAZO"));
    c.Params().Items(0).SetValue(codPrazo);
    c.Open();
    // Slips of the shop's own instalments cost their issue.
    if (!c.IsEmpty() && c.FieldByName(QStringLiteral("TIPOINTEGRACAO")).AsString().trimmed() == QLatin1String("3") &&
        c.FieldByName(QStringLiteral("TIPOVENDA")).AsString().trimmed() == QLatin1String("1"))
        emissaoDoc += c.FieldByName(QStringLiteral("TXEMISSAOBOLETO")).AsFloat() * quantidade;
    double custo = 0;
    for (int i = 0; i < 7; ++i)
        if (valores[i] > 0)
            custo += FDesconto(valores[i], d0, origem.daysTo(vencimentos[i]));
    return custo;
}

double TdmRentabilidade::FCustoFinanceiroVenda(const QString& codPrazo, const QDate& dataBase,
                                               const TPagamentoRentabilidade& pg, double& emissaoDoc, double& s1,
                                               double& s2, double& s3)
{
    // Same four sources as the order version, taken from the payment in memory. s1, s2 and s3 are
    // added to with the cheque, agreement and financing amounts, so the caller starts them at 0.
    const double d0 = FTaxaDiaria(Valor(QStringLiteral("select first 1 TXJUROSCH from PARAPDV"), {}).toDouble());
    double custo = 0;
    // 1. Post-dated cheques.
    for (const auto& [vencimento, valor] : pg.Cheques) {
        s1 += valor;
        custo += FDesconto(valor, d0, dataBase.daysTo(vencimento));
    }
    // 2. Financing: only the company's retention counts here.
    if (pg.FinValor > 0) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select P.TAXARETENCAO, P.NUMPARC, F.CODPRAZO from FINANCEIRA F inner join "
                                       "PLANOSFINANC P on P.CODFINANCEIRA = F.CODFINANCEIRA where F.CODFINANCEIRA = :PFIN "
                                       "and P.CODPLANO = :PPLANO and P.CODFORMAPGTO = :PFORMA"));
        q.Params().Items(0).SetValue(pg.FinCodFinanceira);
        q.Params().Items(1).SetValue(pg.FinCodPlano);
        q.Params().Items(2).SetValue(pg.FinCodForma);
        q.Open();
        // Financing costs only its retention percentage; it is not discounted over time. Example:
        // 1000 at 3% costs 30.
        const double retencao = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("TAXARETENCAO")).AsFloat();
        // Only the carnê's slips are issued.
        if (!q.IsEmpty() && pg.FinCodForma == QLatin1String("01"))
            emissaoDoc += Valor(QStringLiteral("select TXEMISSAOBOLETO from CONDPAG where CODPRAZO = :P"),
                                {q.FieldByName(QStringLiteral("CODPRAZO")).AsString().trimmed()})
                              .toDouble() *
                          q.FieldByName(QStringLiteral("NUMPARC")).AsInteger();
        s3 += pg.FinValor;
        custo += pg.FinValor * retencao / 100;
    }
    // 3. Cards and agreements: the administrator's instalments, each priced.
    const QDate movimento = LoginContext().DataMovimentoData();
    // The list is read until the first blank code; an entry with no positive value is skipped.
    // Each agreement's instalments come from TCondicaoPagamentoDAO, starting at the login's
    // movement date, and are each priced as a card from that date to their due date.
    for (const auto& [codigo, valor] : pg.Convenios) {
        if (codigo.trimmed().isEmpty())
            break;
        if (!(valor > 0))
            continue;
        TQueryBdeDbExpress k(m_conexao);
        k.SQL().SetText(QStringLiteral("select PERCDESC, TAXAMENSALANTECIP from CARTCON where CODIGO = :PCODIGO"));
        k.Params().Items(0).SetValue(codigo);
        k.Open();
        const double taxa = k.IsEmpty() ? 0 : k.FieldByName(QStringLiteral("PERCDESC")).AsFloat();
        const double d = FTaxaDiaria(k.IsEmpty() ? 0 : k.FieldByName(QStringLiteral("TAXAMENSALANTECIP")).AsFloat());
        s2 += valor;
        TCondicaoPagamento condicao;
        condicao.SetTipoVinculo(1);
        condicao.SetCodVinculo(codigo);
        condicao.SetValorTotal(R2(valor));
        condicao.SetDataMovimento(movimento);
        condicao.SetDataEmissao(movimento);
        TCondicaoPagamentoDAO dao(m_conexao);
        dao.FCalculaParcelas(condicao, 0);
        for (int i = 0; i < condicao.Parcelas.Count(); ++i) {
            const TParcelas* parcela = condicao.Parcelas.Items(i);
            custo += FCustoFinanceiro(QStringLiteral("C"), parcela->Valor, taxa, d,
                                      std::abs(movimento.daysTo(parcela->DtVencimento)), 0, 0, QString(), QString());
        }
    }
    // 4. The shop's own instalments.
    if (pg.VlrReceber > 0) {
        double parcelas = 0;
        if (!codPrazo.isEmpty()) {
            // Here the due dates and the discount both count from dataBase.
            parcelas = FParcelasProprias(codPrazo, pg.VlrReceber, dataBase, dataBase, d0, emissaoDoc);
        } else {
            // At most 24 instalments are read, stopping at the first that is not positive.
            for (int i = 0; i < pg.Parcelas.size() && i < 24; ++i) {
                if (!(pg.Parcelas[i].second > 0))
                    break;
                parcelas += FDesconto(pg.Parcelas[i].second, d0, dataBase.daysTo(pg.Parcelas[i].first));
            }
        }
        custo += parcelas;
    }
    return custo;
}

void TdmRentabilidade::PCalculaRentabilidadeItem(const QString& tipoLinha, const QString& codVendedor,
                                                 double percCustoOperacional, double percCustosVenda,
                                                 double percCustosFinanceiros, const TPagamentoRentabilidade& pagamento,
                                                 double percComissao, TRentabilidadeLinha& l, TRentabilidadeTotais& t,
                                                 const QDate& dataBase, const QString& codProd, const QString& codPrazo,
                                                 double quantidade, double precoUnitario, double desconto,
                                                 double totalFechamento, double frete)
{
    // Unlike the order version, the company comes from the login, the grade is "0000", and nothing
    // is rounded.
    double total = totalFechamento;
    const bool ehFrete = tipoLinha == QLatin1String("Frete");
    l.Frete = ehFrete;
    double custoOperc = 0;
    if (!ehFrete) {
        l.CodProd = codProd;
        l.Descricao =
            Valor(Entidades::Produto::SqlDescricaoPorCodProdCurto(), {codProd}).toString().trimmed();
        l.CustoUnitario = FPrecoCustoProduto(LoginContext().CodEmpresa, codProd, dataBase, QStringLiteral("0000"));
        custoOperc = Valor(QStringLiteral("select CUSTOOPERC from PRODUTO where CODPROD = :P"), {codProd}).toDouble();
        l.ValorLiquido = quantidade * precoUnitario;
        // The discount is spread over the items' value, which is the total less freight plus the
        // discount. Example: total 430, freight 30 and discount 20 give 420, so a line of 200
        // becomes about 190.48.
        l.ValorLiquido -= Divide(desconto, total - frete + desconto) * l.ValorLiquido;
        t.TotalVenda += l.ValorLiquido;
        l.Quantidade = quantidade;
    } else {
        l.CodProd.clear();
        l.Descricao.clear();
        l.CustoUnitario = frete;
        l.ValorLiquido = frete;
        t.TotalVenda += l.ValorLiquido;
        l.Quantidade = 1;
        // The freight call lowers its own total by the discount, so later ratios in this call use
        // the discounted total.
        total -= desconto;
    }
    l.CustoOperUnitario =
        ehFrete ? 0 : Divide((custoOperc > 0 ? custoOperc : percCustoOperacional) / 100 * l.ValorLiquido, l.Quantidade);
    l.Comissao = FComissaoLinha(percComissao, codVendedor, codProd, l.ValorLiquido);
    l.CustoAquisicao = (l.CustoUnitario + l.CustoOperUnitario) * l.Quantidade;
    t.TotalCustoAquisicao += l.CustoAquisicao;
    l.CustosVenda = l.ValorLiquido * percCustosVenda / 100;
    t.TotalCustosVenda += l.CustosVenda;
    l.EmissaoDoc = 0;
    double s1 = 0, s2 = 0, s3 = 0;
    const double custoFinanceiro = FCustoFinanceiroVenda(codPrazo, dataBase, pagamento, l.EmissaoDoc, s1, s2, s3);
    const double diferido = pagamento.VlrReceber + s1 + s2 + s3;
    // With something deferred, the ratio is the financial cost over the total (0 if the total is
    // not positive). With nothing deferred, the cost itself is used as the ratio.
    const double razao = diferido > 0 ? (total > 0 ? custoFinanceiro / total : 0) : custoFinanceiro;
    // The fee is spread over the total in proportion to the line's value.
    l.EmissaoDoc = total > 0 ? l.EmissaoDoc / total * l.ValorLiquido : 0;
    t.TotalEmissaoDoc += l.EmissaoDoc;
    l.DescFinanceiro = l.ValorLiquido * razao;
    t.TotalDescFinanceiro += l.DescFinanceiro;
    l.OutrosCustos = percCustosFinanceiros * l.ValorLiquido / 100;
    t.TotalOutrosCustos += l.OutrosCustos;
    l.CustoFinal = l.CustoAquisicao + l.Comissao + l.CustosVenda + l.EmissaoDoc + l.DescFinanceiro + l.OutrosCustos;
    t.TotalCustoFinal += l.CustoFinal;
    l.MargemBruta = l.ValorLiquido - l.CustoAquisicao;
    t.TotalMargemBruta += l.MargemBruta;
    l.MargemOperacional = l.ValorLiquido - l.CustoFinal;
    t.TotalMargemOperacional += l.MargemOperacional;
    if (l.ValorLiquido > 0) {
        l.PercRentBruta = l.MargemBruta * 100 / l.ValorLiquido;
        l.PercRentOperacional = l.MargemOperacional * 100 / l.ValorLiquido;
    }
    // The sale's percentages are taken over this call's total, not over sales less surcharge.
    if (total > 0) {
        t.PercRentBrutaVenda = t.TotalMargemBruta * 100 / total;
        t.PercRentOperVenda = t.TotalMargemOperacional * 100 / total;
    }
}

QStringList FCelulasRentabilidade(const TRentabilidadeLinha& l)
{
    // Gives 15 cells in grid column order. The document-issue value lands in column 8 and the
    // operating percentage in column 14, the two columns the window hides and reads. A freight
    // line shows "Frete" and no operating cost.
    const double valores[] = {l.ValorLiquido,   l.CustoUnitario * l.Quantidade,
                              l.Frete ? 0 : l.CustoOperUnitario * l.Quantidade,
                              l.CustoAquisicao, l.Comissao,
                              l.CustosVenda,    l.DescFinanceiro,
                              l.EmissaoDoc,     l.OutrosCustos,
                              l.CustoFinal,     l.MargemBruta,
                              l.MargemOperacional, l.PercRentBruta,
                              l.PercRentOperacional};
    QStringList celulas{l.Frete ? QStringLiteral("Frete") : l.CodProd + QStringLiteral(" - ") + l.Descricao};
    for (double v : valores)
        celulas << FFormataValorMascara(QStringLiteral("###,##0.00"), v).trimmed();
    return celulas;
}

QPair<double, double> FPartesCustoRentabilidade(const TRentabilidadeTotais& t)
{
    // Example: sales 1000, acquisition 600 and final cost 850 give 60 and 25. With no sales both
    // are 0.
    if (t.TotalVenda == 0)
        return {0, 0};
    return {t.TotalCustoAquisicao / t.TotalVenda * 100, (t.TotalCustoFinal - t.TotalCustoAquisicao) / t.TotalVenda * 100};
}
