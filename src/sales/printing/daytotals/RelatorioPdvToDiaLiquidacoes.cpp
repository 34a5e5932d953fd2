// Day totals: the liquidations of receivables (detail, by payment form, the
// grouped liquidations, by customer) and the cash closing.
#include "sales/printing/daytotals/RelatorioPdvToDia.h"
#include "sales/printing/daytotals/ConsultasPdvToDia.h"

#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/PrintFast.h"

#include <QSet>

namespace {

// Wraps the printer's number formatter so callers can pass masks as Latin-1 literals; every amount
// printed in this file goes through it.
QString FmtPdvToDiaLiquidacoes(const char* mascara, double v) { return TPrintFast::FFormataNumero(QString::fromLatin1(mascara), v); }

// Reads a numeric field by name and turns a NULL into 0, so an aggregate with no rows or an absent
// header value adds nothing to the running sums below.
double ValorPdvToDiaLiquidacoes(TQueryBdeDbExpress& q, const char* campo)
{
    TField& f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? 0 : f.AsFloat();
}

} // namespace

// Asks the query helper; the answer decides which company column FiltroLiquidacao matches the
// logged-in company against.
bool TRelatorioPdvToDia::FUsaFiliaisLiq() const { return Consultas().FUsaFiliaisLiq(); }

// Builds the WHERE text shared by the liquidation queries and appends the bound values to p in
// placeholder order, so p must not hold values for placeholders that are not already in the
// caller's SQL. The detail and branch flags pick one of four company tests; the reversal, period
// and movement-type tests always follow; formas and usuarioECartao turn on the optional form, user
// and card filters.
QString TRelatorioPdvToDia::FiltroLiquidacao(QVariantList& p, bool detalhe, bool formas, bool usuarioECartao) const
{
    const QString empresa = LoginContext().CodEmpresa;
    QString sql;
    const bool filiais = FUsaFiliaisLiq();
    // Detail without branches, and likewise the summary without branches below, match only the
    // owning company.
    if (detalhe && !filiais) {
        sql = QStringLiteral(" M.CODEMPRESA = :PEMP");
        p << empresa;
    } else if (detalhe) {
        sql = QStringLiteral(" ((M.CODFORMAPGTO = 'VC' and M.CODEMPRESAMOV = :PEMP) or (M.CODFORMAPGTO <> 'VC' and "
                             "M.CODEMPRESA = :PEMP2))");
        p << empresa << empresa;
    } else if (!filiais) {
        sql = QStringLiteral(" M.CODEMPRESA = :PEMP");
        p << empresa;
    } else {
        // Summary with branches uses the moving company when it is set and falls back to the
        // owning company only when CODEMPRESAMOV is null.
        sql = QStringLiteral(" ((M.CODEMPRESAMOV is not null and M.CODEMPRESAMOV = :PEMP) or (M.CODEMPRESAMOV is null and "
                             "M.CODEMPRESA = :PEMP2))");
        p << empresa << empresa;
    }
    // Only non-reversed movements of types 04 and 05 whose date lies in the inclusive range from
    // Inicio() to Fim().
    sql += QStringLiteral(" and M.ESTORNADO = 'N' and M.DT_MOVIMENTO between :PINI and :PFIM and M.TIPOMOV in ('04', '05')");
    p << Inicio() << Fim();
    // One placeholder per ticked form: two forms give "in (:PF0, :PF1)" with both codes appended
    // to p in the same order. An empty selection adds no filter, so every form is included.
    if (formas && !FormasLiquidacao.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < FormasLiquidacao.size(); ++i) {
            marcas << QStringLiteral(":PF%1").arg(i);
            p << FormasLiquidacao[i];
        }
        sql += QStringLiteral(" and M.CODFORMAPGTO in (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // A user that is blank after trimming means no user filter.
    if (usuarioECartao && !m_f.Usuario.trimmed().isEmpty()) {
        sql += QStringLiteral(" and M.USUARIO = :PUSU");
        p << m_f.Usuario.trimmed();
    }
    // Leaves out movements of customers who have a record in CARTCON.
    if (usuarioECartao && m_f.DesconsideraLiqCartao)
        sql += QStringLiteral(" and not exists (select CODIGO from CARTCON where CARTCON.CODCLIENTE = M.CODCLIENTE)");
    return sql;
}

// Totals the grouped-liquidation headers of the orders found among the period's liquidation
// movements, optionally for one customer. It returns all-zero totals when no order matches or when
// the header table is absent from the database.
TRelatorioPdvToDia::TCabecalhosLiq TRelatorioPdvToDia::FCabecalhosAgrupados(const QString& codCliente)
{
    TCabecalhosLiq c;
    QVariantList p;
    // Uses the summary company test without the form or user filters, restricted to movements that
    // belong to a grouping order, meaning ORDEMLIQRECEBER is neither null nor 0.
    QString sql = FiltroLiquidacao(p, false, false, false) +
                  QStringLiteral(" and M.ORDEMLIQRECEBER is not null and M.ORDEMLIQRECEBER <> 0");
    if (!codCliente.isEmpty()) {
        sql += QStringLiteral(" and M.CODCLIENTE = :PCLI");
        p << codCliente;
    }
    TConsultasPdvToDia consultas = Consultas();
    const QVariantList lista = consultas.FOrdensAgrupadas(sql, p);
    // The grouped liquidation headers are kept by the receivables subsystem.
    if (lista.isEmpty() || !consultas.FExisteTabela(QStringLiteral("LIQRECEBERCHEQUEPRECABEC")))
        return c;
    // The returned query is dereferenced at once, and the aggregated columns of its current row
    // become the totals.
    return FSomasCabecalhos(*consultas.CabecalhosAgrupados(LoginContext().CodEmpresa, lista));
}

// Copies the six aggregated columns of the current row into a TCabecalhosLiq, with NULLs as 0.
// Both the per-order and the per-period header queries are read this way.
TRelatorioPdvToDia::TCabecalhosLiq TRelatorioPdvToDia::FSomasCabecalhos(TQueryBdeDbExpress& q)
{
    TCabecalhosLiq c;
    c.Dinheiro = ValorPdvToDiaLiquidacoes(q, "DINHEIRO");
    c.Convenio = ValorPdvToDiaLiquidacoes(q, "CONVENIO");
    c.Cheque = ValorPdvToDiaLiquidacoes(q, "CHEQUE");
    c.CredGerado = ValorPdvToDiaLiquidacoes(q, "CREDGERADO");
    c.CredAprovt = ValorPdvToDiaLiquidacoes(q, "CREDAPROVT");
    c.Troco = ValorPdvToDiaLiquidacoes(q, "TROCO");
    return c;
}

// Prints three blocks in one section: each liquidation movement with its totals, the totals by
// payment form with the grouped liquidations on one line, and the totals by customer.
// TotalDinheiroPdv and TotalTrocoPdv are read in the first block's footer, so they must already
// hold the sales figures.
void TRelatorioPdvToDia::PImprimeLiquidacoes(TPrintFast& pf)
{
    // 1. The movements.
    QVariantList p;
    const QString condicoes = FiltroLiquidacao(p, true);
    auto q = Consultas().MovimentosLiquidacao(condicoes, p);
    // The result set is walked once only to count rows for the progress bar; the printing loop
    // rewinds it with First().
    int linhas = 0;
    for (q->First(); !q->Eof(); q->Next())
        ++linhas;
    m_andamento.Inicia(TAndamentoPdvToDia::Liquidacoes, linhas, QString());
    m_andamento.AtualizaTela();
    PNovaSecao(pf);
    pf.PageWidth = 159;
    pf.HeaderData.Title1 = QStringLiteral("LIQUIDACOES");
    pf.HeaderData.Title2 = QStringLiteral("Período: ") + m_f.DataIni + QStringLiteral(" a ") + m_f.DataFim;
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.Left4.clear();
    pf.HeaderData.ColHeader1 = QStringLiteral("Cod. Docto     Cod. Emp      Valor R$    Juros R$     Desconto R$           "
                                              "Data Mov.     Cod. Cliente.    Nome,000");
    double total = 0, doDia = 0;
    QSet<QString> documentos;
    for (q->First(); !q->Eof(); q->Next()) {
        m_andamento.Avanca(TAndamentoPdvToDia::Liquidacoes);
        auto texto = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const double valor = ValorPdvToDiaLiquidacoes(*q, "VALORDOCTO"), juros = ValorPdvToDiaLiquidacoes(*q, "JUROSMULTA"), desconto = ValorPdvToDiaLiquidacoes(*q, "VALORDESC");
        const QDate movimento = q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date();
        pf.PImprimeColuna(QString(), texto("CODDOCTO"), 0, false);
        pf.PImprimeColuna(QString(), texto("CODEMPRESA"), 18, false);
        // Prints the principal, valor - juros + desconto: a payment of 100 with 5 of interest and
        // 2 of discount prints 97.
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", valor - juros + desconto), 27, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", juros), 39, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", desconto), 55, false);
        pf.PImprimeColuna(QString(), movimento.toString(QStringLiteral("dd/MM/yyyy")), 75, false);
        pf.PImprimeColuna(QString(), texto("CODCLIENTE"), 90, false);
        // A movement dated on the document's issue day gets the "(*)" mark and counts toward LIQ.
        // DIA. The name ends the line only when no mark follows it.
        const bool mesmoDia = movimento == q->FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
        pf.PImprimeColuna(QString(), texto("NOME"), 107, !mesmoDia);
        if (mesmoDia) {
            pf.PImprimeColuna(QString(), QStringLiteral("(*)"), 150, true);
            // The key company;type;document lets each document add to doDia only once, with the
            // value of its first same-day movement. Two same-day movements of 30 and 20 on one
            // document add 30 to doDia and 50 to total, so LIQ. ANT. shows 20.
            const QString chave = texto("CODEMPRESA") + QLatin1Char(';') + texto("TIPODOCTO") + QLatin1Char(';') + texto("CODDOCTO");
            if (!documentos.contains(chave)) {
                documentos.insert(chave);
                doDia += valor;
            }
        }
        total += valor;
    }
    pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("TOTAL GERAL -->"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", total), 15, false);
    pf.PImprimeColuna(QString(), QStringLiteral("--->> Dinheiro + Liquidacoes - Troco...:"), 30, false);
    // Sales cash minus change, plus every liquidation listed above.
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", TotalDinheiroPdv - TotalTrocoPdv + total), 70, true);
    pf.PImprimeColuna(QString(), QStringLiteral("LIQ. DIA -------->"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", doDia), 20, true);
    pf.PImprimeColuna(QString(), QStringLiteral("LIQ. ANT. ------->"), 0, false);
    // Earlier liquidations are whatever is left of the total after the same-day part.
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", total - doDia), 20, true);
    m_andamento.Esconde(TAndamentoPdvToDia::Liquidacoes);

    // 2. By payment form, ungrouped, then the grouped liquidations.
    auto porForma = [this](bool agrupadas) {
        QVariantList pf2;
        const QString condicoes = FiltroLiquidacao(pf2, false) +
                                  (agrupadas ? QStringLiteral(" and M.ORDEMLIQRECEBER > 0")
                                             : QStringLiteral(" and (M.ORDEMLIQRECEBER is null or M.ORDEMLIQRECEBER = 0)")) +
                                  QStringLiteral(" group by M.CODFORMAPGTO, F.DESCFORMA");
        return Consultas().LiquidacoesPorForma(condicoes, pf2);
    };
    pf.HeaderData.Title1 = QStringLiteral("LIQUIDACOES (POR FORMAS DE PAGAMENTO)");
    pf.HeaderData.ColHeader1 = QStringLiteral("Forma                                Total      Cheque    Dinheiro      Cartao  "
                                              "Crd. Aprv.   Crd. Ger.,000");
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("POR FORMAS DE PAGAMENTO"), 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("Forma                                Total      Cheque    Dinheiro      "
                                                "Cartao  Crd. Aprv.   Crd. Ger.      Troco"),
                      0, true);
    // Each ungrouped form prints only its name and total; the breakdown columns stay blank on
    // these lines.
    for (auto f = porForma(false); !f->Eof(); f->Next()) {
        pf.PImprimeColuna(QString(),
                          f->FieldByName(QStringLiteral("CODFORMAPGTO")).AsString().trimmed() + QLatin1Char(' ') +
                              f->FieldByName(QStringLiteral("DESCFORMA")).AsString().trimmed(),
                          0, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", ValorPdvToDiaLiquidacoes(*f, "VALORTOTAL")), 32, true);
    }
    // All grouped liquidations collapse into a single VC line: their movement total from the
    // by-form query plus the breakdown from the group headers.
    double agrupado = 0;
    for (auto f = porForma(true); !f->Eof(); f->Next())
        agrupado += ValorPdvToDiaLiquidacoes(*f, "VALORTOTAL");
    const TCabecalhosLiq cab = FCabecalhosAgrupados();
    pf.PImprimeColuna(QString(), QStringLiteral("VC LIQUIDACAO AGRUPADA"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", agrupado), 32, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", cab.Cheque), 44, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", cab.Dinheiro), 56, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", cab.Convenio), 68, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", cab.CredAprovt), 80, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", cab.CredGerado), 92, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", cab.Troco), 103, true);

    // 3. By customer.
    QVariantList pc;
    const QString condicoesClientes = FiltroLiquidacao(pc, false);
    auto c = Consultas().LiquidacoesPorCliente(condicoesClientes, pc);
    pf.HeaderData.Title1 = QStringLiteral("LIQUIDACOES (POR CLIENTE)");
    pf.HeaderData.ColHeader1 = QStringLiteral("Cliente                                       Total    (+)Juros        "
                                              "(-)Desconto   (-)Cred. Apvt  (+)Cred. Ger    (=)Total     Cheque    Dinheiro"
                                              "     Cartao,000");
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("POR CLIENTE"), 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("Cliente                                 Total   (+)Juros          "
                                                "(-)Desconto (-)Cred. Apvt (+)Cred. Ger   (+)Troco   (=)Total     Cheque   "
                                                "Dinheiro     Cartao"),
                      0, true);
    // Slots 0 to 9 add up the gross amount, interest, discount, credit used, credit generated,
    // change, net total, cheque, cash and Convenio. Slot 10 holds the discount percentage, which
    // is not summed but recomputed for the totals row.
    double s[11] = {};
    auto linhaCliente = [&pf](const QString& codigo, const QString& nome, const double v[11]) {
        pf.PImprimeColuna(QString(), codigo, 0, false);
        pf.PImprimeColuna(QString(), nome.left(25), 10, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[0]), 35, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[1]), 46, false);
        // Discount amount and discount percentage share one column.
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[2]) + QStringLiteral(" - ") + FmtPdvToDiaLiquidacoes("##0.00", v[10]) +
                                         QLatin1Char('%'),
                          57, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[3]), 81, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[4]), 94, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[5]), 105, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[6]), 116, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[7]), 127, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[8]), 138, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("###,##0.00", v[9]), 149, true);
    };
    for (; !c->Eof(); c->Next()) {
        const QString codigo = c->FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
        const double valor = ValorPdvToDiaLiquidacoes(*c, "VALORTOTAL"), desconto = ValorPdvToDiaLiquidacoes(*c, "DESCONTOTOTAL"), juros = ValorPdvToDiaLiquidacoes(*c, "JUROSTOTAL");
        // One header query runs per customer row, filtered by that customer's code.
        const TCabecalhosLiq h = FCabecalhosAgrupados(codigo);
        // Undoes interest and discount: valor 102, desconto 3 and juros 5 give a gross of 100.
        const double bruto = valor + desconto - juros;
        // A zero value prints 100% and a zero discount prints 0%; otherwise the discount is taken
        // over the gross, so 3 * 100 / 100 gives 3%.
        const double perc = valor == 0 ? 100 : desconto == 0 ? 0 : desconto * 100 / bruto;
        const double v[11] = {bruto,   juros,      desconto,     h.CredAprovt, h.CredGerado, h.Troco,
                              valor - h.CredAprovt + h.CredGerado + h.Troco, h.Cheque, h.Dinheiro, h.Convenio, perc};
        linhaCliente(codigo, c->FieldByName(QStringLiteral("NOME")).AsString().trimmed(), v);
        for (int i = 0; i < 10; ++i)
            s[i] += v[i];
    }
    pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
    // The totals-row percentage is the summed discount over the summed gross; a zero gross divides
    // by 1.
    s[10] = s[2] * 100 / (s[0] == 0 ? 1 : s[0]);
    linhaCliente(QString(), QString(), s);
}

// Prints the cash closing. A first block shows the liquidations and the net sales. Then r
// accumulates receipts by means, through soma, which always prints and adds, and PLinhaCaixa,
// which skips zeros and adds with a sign. A subtotal follows, then receivables and credit lines
// and the final total. TotalDevolucoes is only read here, so the sections that add to it, such as
// PImprimeVendasECF, must run first.
void TRelatorioPdvToDia::PImprimeFechamentoCaixa(TPrintFast& pf)
{
    PNovaSecao(pf);
    pf.PageWidth = 153;
    pf.HeaderData.Title1 = QStringLiteral("FECHAMENTO DE CAIXA");
    pf.HeaderData.Title2 = QStringLiteral("Período: ") + m_f.DataIni + QStringLiteral(" a ") + m_f.DataFim;
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.ColHeader1 = QStringLiteral("ITEM                                                     VALOR,000");
    const QString empresa = LoginContext().CodEmpresa;
    auto linha = [&pf](const QString& rotulo, double v) {
        pf.PImprimeColuna(QString(), rotulo, 0, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaLiquidacoes("#,###,##0.00", v), 50, true);
    };
    auto traco = [&pf] { pf.PImprimeColuna(QString(), QStringLiteral("--------------"), 49, true); };
    // Liquidations of the period.
    QVariantList pl;
    TConsultasPdvToDia consultas = Consultas();
    const QString condicoesLiq = FiltroLiquidacao(pl, false);
    // Total of the period's liquidations, under the summary company test with the form and user
    // filters.
    const double liquidacoes = consultas.FTotalLiquidacoes(condicoesLiq, pl);
    // Receivables of the sales paid on their own day.
    const double valorVista =
        consultas.FLiquidadoNoDiaDaVenda(empresa, m_f.VendasECF ? QStringLiteral("56%") : QStringLiteral("55%"),
                                         Inicio(), Fim(), FormasLiquidacao, m_f.Usuario.trimmed());
    // Totals of the closings.
    QVariantList pt = TiposPedido();
    // The company and period follow the two order types from TiposPedido, and the filter text is
    // built only after the list is filled, so its values come after them.
    pt << empresa << Inicio() << Fim();
    const QString condicoesTotais = FiltroData() + PFiltroVendedorUsuario(pt);
    auto t = consultas.TotaisFechamentos(condicoesTotais, pt);
    // Credit used and generated by the sales.
    QVariantList pc = TiposPedido();
    pc << empresa << Inicio() << Fim();
    const QString condicoesCred = PFiltroVendedorUsuario(pc);
    auto cred = consultas.CreditosVendas(condicoesCred, pc);
    double credAprov = 0, credGer = 0;
    for (; !cred->Eof(); cred->Next()) {
        credAprov += ValorPdvToDiaLiquidacoes(*cred, "APROV");
        credGer += ValorPdvToDiaLiquidacoes(*cred, "GER");
    }
    // The grouped liquidations dated in the period; with forms ticked, only
    // those paid in one of them.
    TCabecalhosLiq cab;
    // The header totals are read only when the table exists; otherwise every field stays 0.
    if (consultas.FExisteTabela(QStringLiteral("LIQRECEBERCHEQUEPRECABEC")))
        cab = FSomasCabecalhos(*consultas.CabecalhosAgrupadosDoPeriodo(empresa, Inicio(), Fim(), FormasLiquidacao));
    const bool naoInsereFrete = consultas.FNaoInsereFrete();
    const double totPedidos = ValorPdvToDiaLiquidacoes(*t, "TOTPEDIDOS"), totTroca = ValorPdvToDiaLiquidacoes(*t, "TOTTROCA");
    // With FNaoInsereFrete set, freight is left out of the net sales and of the first TOTAL.
    const double frete = naoInsereFrete ? 0 : ValorPdvToDiaLiquidacoes(*t, "TOTFRETE");
    const double devolucoes = TotalDevolucoes;
    linha(QStringLiteral("LIQUIDACOES"), liquidacoes);
    auto semPreenchimento = [](double v) { return FmtPdvToDiaLiquidacoes("#,###,##0.00", v).trimmed(); };
    // The label shows the parts of the figure. Orders of 1,000.00, freight of 50.00 and exchanges
    // of 30.00 read "(1,050.00 - 30.00)", and the value is 1,020.00 when there are no devolutions.
    QString vendas = QStringLiteral("VENDAS LIQUIDAS (") + semPreenchimento(totPedidos + frete) + QStringLiteral(" - ") +
                     semPreenchimento(totTroca);
    if (m_f.ImpDevVenda)
        vendas += QStringLiteral(" - ") + semPreenchimento(devolucoes);
    linha(vendas + QLatin1Char(')'), totPedidos + frete - totTroca - devolucoes);
    traco();
    // Subtracts valorVista, the receivables liquidated on the day of their sale, along with the
    // devolutions.
    linha(QStringLiteral("TOTAL"), liquidacoes + totPedidos + frete - totTroca - valorVista - devolucoes);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    double r = 0;
    auto soma = [&](const QString& rotulo, double v) {
        linha(rotulo, v);
        r += v;
    };
    soma(QStringLiteral("LIQUIDACOES COM CHEQUE"), cab.Cheque);
    soma(QStringLiteral("LIQUIDACOES COM CARTAO"), cab.Convenio);
    soma(QStringLiteral("LIQUIDACOES COM DINHEIRO"), cab.Dinheiro);
    // Change handed out by grouped liquidations is entered negative, so it reduces r.
    soma(QStringLiteral("TROCO GER. LIQUIDAÇÕES"), -cab.Troco);
    QVariantList pfm;
    // Lists ungrouped movements by form, plus any grouped movement with SIST_MANU = 'L'.
    const QString condicoesFormas = FiltroLiquidacao(pfm, false) +
                                    QStringLiteral(" and (M.ORDEMLIQRECEBER is null or M.ORDEMLIQRECEBER = 0 or M.SIST_MANU = 'L') "
                                                   "group by M.CODFORMAPGTO, F.DESCFORMA");
    auto formas = consultas.LiquidacoesPorForma(condicoesFormas, pfm);
    for (; !formas->Eof(); formas->Next()) {
        const QString codigo = formas->FieldByName(QStringLiteral("CODFORMAPGTO")).AsString().trimmed();
        // A movement with an empty form code is labelled OUTRAS LIQUIDACOES.
        soma(codigo.isEmpty() ? QStringLiteral("OUTRAS LIQUIDACOES")
                              : QStringLiteral("LIQ. ") + codigo + QLatin1Char(' ') +
                                    formas->FieldByName(QStringLiteral("DESCFORMA")).AsString().trimmed(),
             ValorPdvToDiaLiquidacoes(*formas, "VALORTOTAL"));
    }
    // Sales cash is money minus change plus credit generated; CRED. GERADO, with factor -1 further
    // down, takes that credit back out of r.
    soma(QStringLiteral("DINHEIRO"), ValorPdvToDiaLiquidacoes(*t, "TOTDINHEIRO") - ValorPdvToDiaLiquidacoes(*t, "TOTTROCO") + credGer);
    // Prints only non-zero values; fator 1 adds v to r and -1 subtracts it.
    auto PLinhaCaixa = [&](const QString& rotulo, double v, int fator) {
        if (v == 0)
            return;
        linha(rotulo, v);
        r += v * fator;
    };
    PLinhaCaixa(QStringLiteral("CHEQUE"), ValorPdvToDiaLiquidacoes(*t, "TOTCHEQUE"), 1);
    PLinhaCaixa(QStringLiteral("CHEQUE PRE"), ValorPdvToDiaLiquidacoes(*t, "TOTPREDATADO"), 1);
    PLinhaCaixa(QStringLiteral("CONVENIO"), ValorPdvToDiaLiquidacoes(*t, "TOTCONVENIO"), 1);
    PLinhaCaixa(QStringLiteral("CARTAO"), ValorPdvToDiaLiquidacoes(*t, "TOTCARTAO"), 1);
    PLinhaCaixa(QStringLiteral("FINANCIAMENTO"), ValorPdvToDiaLiquidacoes(*t, "TOTFINANC"), 1);
    if (m_f.ImpDevVenda)
        linha(QStringLiteral("DEVOLUCOES"), -devolucoes);
    traco();
    // The DEVOLUCOES line prints without adding to r, so the subtotal and the final total subtract
    // devolucoes themselves.
    linha(QStringLiteral("SUBTOTAL"), r - devolucoes);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    // Receivables of the closings, minus those already settled on the sale day; printed and added
    // only when non-zero.
    const double receber = ValorPdvToDiaLiquidacoes(*t, "TOTRECEBER") - valorVista;
    if (receber != 0)
        soma(QStringLiteral("RECEBER"), receber);
    soma(QStringLiteral("LIQUIDACOES VIA CREDITO"), cab.CredAprovt);
    soma(QStringLiteral("CREDITOS GER. LIQUIDACOES"), -cab.CredGerado);
    PLinhaCaixa(QStringLiteral("CRED. APROVEITADO"), credAprov, 1);
    PLinhaCaixa(QStringLiteral("CRED. GERADO"), credGer, -1);
    traco();
    linha(QStringLiteral("TOTAL"), r - devolucoes);
}
