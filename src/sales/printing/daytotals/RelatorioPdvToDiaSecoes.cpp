// Day totals sections after the sales list: the fiscal-coupon sales page,
// the agreements and the freight and payment-term totals.
#include "sales/printing/daytotals/RelatorioPdvToDia.h"
#include "sales/printing/daytotals/ConsultasPdvToDia.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/PrintFast.h"


namespace {

// Wraps the printer's number formatter so the masks can be passed as Latin-1 literals.
QString FmtPdvToDiaSecoes(const char* mascara, double v) { return TPrintFast::FFormataNumero(QString::fromLatin1(mascara), v); }

} // namespace

// The two order-type values bound ahead of the company and period: "55" and "56" with VendasECF,
// or "55" twice without it, so both placeholders then match the same type.
QVariantList TRelatorioPdvToDia::TiposPedido() const
{
    return {QStringLiteral("55"), m_f.VendasECF ? QStringLiteral("56") : QStringLiteral("55")};
}

// The page header is off only while the page break is taken and is turned back on right after.
// Callers set the new section's titles after this call.
void TRelatorioPdvToDia::PNovaSecao(TPrintFast& pf)
{
    pf.PageHeader = false;
    pf.PNovaPagina();
    pf.PageHeader = true;
}

// Lists the devolutions of orders of type tipoDevolvido for the company and period. It prints each
// value and the total negated but returns the total as a positive sum. With no rows it prints
// nothing and returns 0. If FInterrompe stops it, interrompido is set and the partial sum is
// returned without the closing lines.
double TRelatorioPdvToDia::PListaDevolucoes(TPrintFast& pf, const QString& tipoDevolvido, const QString& titulo,
                                    bool& interrompido)
{
    interrompido = false;
    QVariantList p{LoginContext().CodEmpresa, tipoDevolvido, Inicio(), Fim()};
    const QString condicoes = PFiltroVendedorUsuario(p) + QStringLiteral(" order by P.CODPEDIDO");
    auto consulta = Consultas().Devolucoes(condicoes, p);
    TQueryBdeDbExpress& dev = *consulta;
    double total = 0;
    if (dev.IsEmpty())
        return 0;
    pf.PImprimeColuna(QString(), titulo, 0, true);
    pf.PImprimeColuna(QString(), QString(157, QLatin1Char('-')), 0, true);
    for (; !dev.Eof(); dev.Next()) {
        if (FInterrompe(pf)) {
            interrompido = true;
            return total;
        }
        const double v = dev.FieldByName(QStringLiteral("TOTALPEDIDO")).AsFloat();
        pf.PImprimeColuna(QString(), dev.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed(), 0, false);
        pf.PImprimeColuna(QString(), dev.FieldByName(QStringLiteral("NOME")).AsString().left(11), 10, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("##,##0.00", -v), 21, true);
        total += v;
    }
    pf.PImprimeColuna(QString(), QStringLiteral("----------"), 21, true);
    pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("##,##0.00", -total), 21, true);
    pf.PImprimeColuna(QString(), QString(157, QLatin1Char('-')), 0, true);
    return total;
}

// Prints the fiscal-coupon page only when VendasECF is on: one line per coupon with nine payment
// columns, then the column totals, the optional ECF devolutions and a boxed summary. The
// devolutions found are added to TotalDevolucoes, which the cash closing reads later.
void TRelatorioPdvToDia::PImprimeVendasECF(TPrintFast& pf)
{
    if (!m_f.VendasECF)
        return;
    const bool fatura = m_f.FiltraDtFatur;
    QVariantList p{LoginContext().CodEmpresa, Inicio(), Fim()};
    const QString condicoes = FiltroData() + PFiltroVendedorUsuario(p) + QStringLiteral(" order by P.CODPEDIDO");
    auto consulta = Consultas().VendasECF(fatura, condicoes, p);
    TQueryBdeDbExpress& q = *consulta;

    PNovaSecao(pf);
    pf.HeaderData.Title1 = QStringLiteral("SOMATORIO DE VENDAS ECF");
    pf.HeaderData.Title2 = QStringLiteral("Periodo: ") + m_f.DataIni + QStringLiteral(" a ") + m_f.DataFim;
    if (!m_f.CodVendedor.trimmed().isEmpty())
        pf.HeaderData.Left2 = QStringLiteral("VENDEDOR: ") + m_f.NomeVendedor;
    pf.HeaderData.Left3 = QStringLiteral("Empresa: ") + LoginContext().NomeFilial;
    pf.HeaderData.Left4 = LoginContext().NomeSistema;
    pf.HeaderData.ColHeader1 = QStringLiteral("CUPOM,000;CLIENTE,008;DATA,050;DINHEIRO,060;CARTAO,073;RECEBER,083;CHEQUE,"
                                              "095;CHQ.PRE,105;CONVENIO,115;TICKET,128;DESCONTO,137;TROCO,151");
    pf.PageWidth = 160;
    int linhas = 0;
    // Counts rows for the progress bar; the printing loop rewinds with First().
    for (q.First(); !q.Eof(); q.Next())
        ++linhas;
    m_andamento.Inicia(TAndamentoPdvToDia::Pedidos, linhas, QStringLiteral("ECF''s"));
    struct TColuna {
        const char* campo;
        int coluna;
    };
    // Gives each amount's field its print column. somas uses the same index, so somas[7] is the
    // discount and somas[8] the change, both used in the summary box.
    static const TColuna colunas[] = {{"VLRDINHEIRO", 58},  {"VLRCARTAO", 69},   {"VLRRECEBER", 80},
                                      {"VLRCHEQUE", 91},    {"VLRCHPREDATADO", 102}, {"VLRCONVENIO", 113},
                                      {"VLRTICKET", 124},   {"VLRDESCONTO", 135}, {"VLRTROCO", 146}};
    double somas[9] = {}, subtotal = 0, acrescimo = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        m_andamento.Avanca(TAndamentoPdvToDia::Pedidos);
        m_andamento.AtualizaTela();
        // Each amount is rounded to two places before it is printed or summed, so the totals add
        // up the printed values.
        auto v = [&q](const char* c) { return ArredondaCasas(2, q.FieldByName(QString::fromLatin1(c)).AsFloat()); };
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed(), 0, false);
        pf.PImprimeColuna(QString(),
                          (q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed() + QLatin1Char(' ') +
                           q.FieldByName(QStringLiteral("NOME")).AsString().trimmed())
                              .left(38),
                          8, false);
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date().toString(
                                         QStringLiteral("dd/MM/yyyy")),
                          47, false);
        for (int i = 0; i < 9; ++i) {
            const double valor = v(colunas[i].campo);
            somas[i] += valor;
            pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", valor), colunas[i].coluna, i == 8);
        }
        acrescimo += v("VLRACRESCIMO");
        // The coupon subtotal is every receipt column minus the surcharge plus the discount. Cash
        // 90 with a discount of 10 and a surcharge of 5 gives 95, and TOTAL GERAL then gives 95 +
        // 5 - (10 + 0) - 0 = 90.
        subtotal += ArredondaCasas(2, v("VLRDINHEIRO") + v("VLRCARTAO") + v("VLRRECEBER") + v("VLRCHEQUE") +
                                          v("VLRCHPREDATADO") + v("VLRCONVENIO") + v("VLRTICKET") - v("VLRACRESCIMO") +
                                          v("VLRDESCONTO"));
    }
    pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("TOTAIS --->"), 0, false);
    for (int i = 0; i < 9; ++i)
        pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", somas[i]), colunas[i].coluna, i == 8);
    pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
    double devolucoes = 0;
    if (m_f.ImpDevVenda) {
        bool interrompido = false;
        devolucoes = PListaDevolucoes(pf, QStringLiteral("56"), QStringLiteral("DEVOLUCOES ECF"), interrompido);
        // Added rather than assigned, so TotalDevolucoes keeps whatever other sections put there.
        TotalDevolucoes += devolucoes;
    }
    const QString fecho = QStringLiteral("`") + QString(34, QLatin1Char('-')) + QStringLiteral("´");
    for (const QString& l : {QStringLiteral(".----------------------------------."),
                             QStringLiteral("|           TOTALIZACAO            |"), fecho})
        pf.PImprimeColuna(QString(), l, 0, true);
    auto linha = [&pf](const char* rotulo, double v) {
        pf.PImprimeColuna(QString(), QString::fromUtf8(rotulo) + FmtPdvToDiaSecoes("###,###,##0.00", v) + QLatin1Char('|'), 0, true);
    };
    linha("| SUB-TOTAL......:   ", subtotal);
    linha("| TOTAL ACRESCIMO:(+)", acrescimo);
    linha("| TOTAL DESCONTO.:(-)", somas[7]);
    linha("| TOTAL TROCO....:(-)", somas[8]);
    linha("| TOTAL DEVOLUCAO:(-)", devolucoes);
    pf.PImprimeColuna(QString(), QStringLiteral("|----------------------------------|"), 0, true);
    linha("| TOTAL GERAL....:   ", subtotal + acrescimo - (somas[7] + somas[8]) - devolucoes);
    pf.PImprimeColuna(QString(), fecho, 0, true);
}

// Totals bruto and liquido per agreement. A row with CONVENIOCE set uses the CE code, name and
// values, otherwise the EF ones. Rows with the same code merge in order of first appearance, and
// the name printed is the one from the last merged row.
void TRelatorioPdvToDia::PImprimeConvenios(TPrintFast& pf)
{
    struct TConvenio {
        QString Convenio, Nome;
        double TotConv = 0, TotConvLiq = 0;
    };
    QVector<TConvenio> ConveniosTmp;
    QVariantList p = TiposPedido();
    p << LoginContext().CodEmpresa << Inicio() << Fim();
    const QString condicoes =
        (m_f.FiltraDtFatur ? QStringLiteral(" and P.DATAFATURA is not null and P.DATAFATURA between :PINI and :PFIM")
                                    : QStringLiteral(" and E.DT_MOVIMENTO between :PINI and :PFIM")) +
        PFiltroVendedorUsuario(p) + QStringLiteral(" group by E.CONVENIO, C1.NOME, CE.CONVENIO, C2.NOME");
    auto consulta = Consultas().Convenios(condicoes, p);
    TQueryBdeDbExpress& q = *consulta;
    for (; !q.Eof(); q.Next()) {
        auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        auto valor = [&q](const char* c) {
            TField& f = q.FieldByName(QString::fromLatin1(c));
            return f.IsNull() ? 0.0 : f.AsFloat();
        };
        // A non-null CONVENIOCE picks the CE columns for every value of the row.
        const bool porRateio = !q.FieldByName(QStringLiteral("CONVENIOCE")).IsNull();
        const QString codigo = porRateio ? texto("CONVENIOCE") : texto("CONVENIOEF");
        auto it = std::find_if(ConveniosTmp.begin(), ConveniosTmp.end(),
                               [&codigo](const TConvenio& c) { return c.Convenio == codigo; });
        if (it == ConveniosTmp.end()) {
            ConveniosTmp.append({codigo, QString(), 0, 0});
            // Points at the element just appended, since append may have moved the storage that an
            // older iterator referred to.
            it = ConveniosTmp.end() - 1;
        }
        it->Nome = porRateio ? texto("NOMECE") : texto("NOMEEF");
        it->TotConv += porRateio ? valor("TOTCONVCE") : valor("TOTCONVEF");
        it->TotConvLiq += porRateio ? valor("TOTCONVLIQCE") : valor("TOTCONVLIQEF");
    }
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("CONVENIO:"), 0, false);
    pf.PImprimeColuna(QString(), QStringLiteral("     BRUTO"), 34, false);
    pf.PImprimeColuna(QString(), QStringLiteral("   LIQUIDO"), 46, true);
    double bruto = 0, liquido = 0;
    for (const TConvenio& c : ConveniosTmp) {
        pf.PImprimeColuna(QString(), c.Nome, 0, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", c.TotConv), 34, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", c.TotConvLiq), 46, true);
        bruto += c.TotConv;
        liquido += c.TotConvLiq;
    }
    pf.PImprimeColuna(QString(), QStringLiteral("TOTAIS -->"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", bruto), 34, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", liquido), 46, true);
}

// Prints the freight total held in TotalFretePdv, then one line per payment term with the order
// count and total. Terms whose CADASTRADO is 0 print as OUTROS PRAZOS.
void TRelatorioPdvToDia::PImprimePrazos(TPrintFast& pf)
{
    QVariantList p = TiposPedido();
    p << LoginContext().CodEmpresa << Inicio() << Fim();
    const QString condicoes =
        (m_f.FiltraDtFatur ? QStringLiteral(" and P.DATAFATURA is not null and P.DATAFATURA between :PINI and :PFIM")
                                    : QStringLiteral(" and E.DT_MOVIMENTO between :PINI and :PFIM")) +
        PFiltroVendedorUsuario(p) + QStringLiteral(" group by P.CODPRAZO");
    auto consulta = Consultas().Prazos(condicoes, p);
    TQueryBdeDbExpress& q = *consulta;
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("** TOTAL  DO FRETE **:"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", TotalFretePdv), 22, true);
    pf.PImprimeColuna(
        QString(), QStringLiteral("******************** TOTAIS DE PEDIDOS POR PRAZO DE PAGAMENTO ********************"), 0,
        true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("QTDE.PEDIDOS"), 0, false);
    pf.PImprimeColuna(QString(), QStringLiteral("PRAZO PAGAMENTO"), 15, false);
    pf.PImprimeColuna(QString(), QStringLiteral("TOTAL PEDIDOS"), 65, true);
    for (; !q.Eof(); q.Next()) {
        // CADASTRADO above 0 means the term's description is shown, cut to 30 characters.
        const bool cadastrado = q.FieldByName(QStringLiteral("CADASTRADO")).AsInteger() > 0;
        pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,###,##0", q.FieldByName(QStringLiteral("QTPEDIDO")).AsInteger()), 0, false);
        pf.PImprimeColuna(QString(),
                          cadastrado ? q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().left(30)
                                     : QStringLiteral("OUTROS PRAZOS"),
                          15, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaSecoes("###,##0.00", q.FieldByName(QStringLiteral("TOTALPAGAMENTOS")).AsFloat()), 65,
                          true);
    }
}
