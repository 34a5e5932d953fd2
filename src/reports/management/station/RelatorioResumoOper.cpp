/*
 * Prints a branch's operations summary over a period in one of two forms. The analytic form
 * spreads each payment form over the products sold. The synthetic form sets the receipts per form
 * beside sales, purchases and stock per product or group, optionally followed by a box of receipts
 * per shift. When a group is asked, FRateiaFormasRec gives the group's share of the receipts, and
 * the synthetic form scales every received value by it. Each form sets its own page width and
 * titles before starting the output.
 */
#include "reports/management/station/RelatorioResumoOper.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasResumoOper.h"

#include <QMap>
#include <algorithm>
#include <tuple>

namespace {
// Masks: values with two decimals, quantities with three, and percentages with no thousands
// separator.
QString VRelResumoOper(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }
QString QRelResumoOper(double v) { return FFormataValorMascara(QStringLiteral("###,##0.000"), v); }
QString PRelResumoOper(double v) { return FFormataValorMascara(QStringLiteral("###0.00"), v); }
QString TRelResumoOperLocal(double v) { return FFormataValorMascara(QStringLiteral("###,###0.00"), v); }

} // namespace

TRelatorioResumoOper::TRelatorioResumoOper(TConstrucaoRelatorio& relatorio, const TOpcoesResumoOper& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

// An empty group or the login's fuel group passes the fuel group code; any other group passes the
// literal "000".
QString TRelatorioResumoOper::GrupoCombustivelParam() const
{
    const QString g = m_o.Grupo;
    const QString comb = LoginContext().GrupoCombustivel;
    return g.isEmpty() || g == comb ? comb : QStringLiteral("000");
}

// Returns sold over received when more was received than the group sold: 300 sold against 1200
// received gives 0.25. It returns 1 for no group, nothing received, or receipts not above sales.
// ctf and cartaFrete stay out of the sum.
double TRelatorioResumoOper::FRateiaFormasRec()
{
    const QString grupo = m_o.Grupo;
    if (grupo.isEmpty())
        return 1;
    const double vendido =
        ConsultasResumoOper::FVendidoDoGrupo(m_o.Empresa, m_o.Inicio, m_o.Fim, grupo);
    const TRecebimentosResumo r =
        ConsultasResumoOper::FSomaFechamentos(m_o.Empresa, m_o.Inicio, m_o.Fim);
    const double recebido = r.dinheiro + r.cheque + r.chequePre + r.cartao + r.prazo + r.tickets + r.notas + r.consumo;
    return recebido > 0 && recebido > vendido ? vendido / recebido : 1;
}

void TRelatorioResumoOper::PImprime()
{
    if (m_o.Sintetico)
        PSintetico();
    else
        PAnalitico();
}

void TRelatorioResumoOper::PAnalitico()
{
    const QString empresa = m_o.Empresa;
    const QDate ini = m_o.Inicio, fim = m_o.Fim;
    // The analytic form uses the closings unscaled.
    const TRecebimentosResumo r = ConsultasResumoOper::FSomaFechamentos(empresa, ini, fim);
    const QString grupo = m_o.Grupo;
    m_r.PageWidth = 120;
    m_r.Title1 = QStringLiteral("RELATORIO DE RESUMO DE OPERACOES ANALÍTICO");
    // With a group asked, the second title shows the group instead of the period.
    m_r.Title2 = grupo.isEmpty() ? QStringLiteral("PERIODO..: ") + m_o.InicioTexto + QStringLiteral(" A ") + m_o.FimTexto
                             : QStringLiteral("GRUPO..: ") + grupo + QLatin1Char(' ') + m_o.NomeGrupo;
    auto q = ConsultasResumoOper::FAbreVendasProdutos(empresa, ini, fim, grupo);
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                 DINHEIRO      CHEQUE  PRE-DATADO      CARTAO    CONVENIO"
                         "      TICKET     A PRAZO"));
    linha(QString(120, QLatin1Char('-')));
    const double totalRec = r.Total();
    // This order matches the header columns, with the CONVENIO column taking r.notas.
    const double formas[7] = {r.dinheiro, r.cheque, r.chequePre, r.cartao, r.notas, r.tickets, r.prazo};
    double totais[7] = {0, 0, 0, 0, 0, 0, 0};
    const auto colunas = [](const double* v) {
        QString t = VRelResumoOper(v[0]);
        for (int i = 1; i < 7; ++i)
            t += QStringLiteral("  ") + VRelResumoOper(v[i]);
        return t;
    };
    for (; !q->Eof(); q->Next()) {
        // No receipts in the closings: the products get zero amounts.
        const double parte = totalRec != 0 ? q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat() / totalRec : 0;
        double v[7];
        for (int i = 0; i < 7; ++i) {
            v[i] = formas[i] * parte;
            totais[i] += v[i];
        }
        linha(FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 38) + colunas(v));
    }
    linha(QString(120, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL GERAL........................:  ") + colunas(totais));
    s.NovaPagina();
    m_r.FinalizaSaida();
}

void TRelatorioResumoOper::PSintetico()
{
    const QString empresa = m_o.Empresa;
    const QDate ini = m_o.Inicio, fim = m_o.Fim;
    const QString grupo = m_o.Grupo;
    const double fator = grupo.isEmpty() ? 1 : FRateiaFormasRec();
    const TRecebimentosResumo r = ConsultasResumoOper::FSomaFechamentos(empresa, ini, fim);
    // Consumption is left out and the rest is scaled by the group's share.
    const double recebido = (r.Total() - r.consumo) * fator;
    const QStringList recebimentos = FLinhasRecebimentos(r, fator, recebido);

    QMap<QString, TLinhaResumoOper> linhas;
    const auto deveParar = [this] { return m_r.DevePararLinha(); };
    // The || short-circuits, so other groups are not read once the fuels stop. Either stop returns
    // before any output starts.
    if (!ConsultasResumoOper::FJuntaCombustiveis(linhas, empresa, ini, fim, GrupoCombustivelParam(), deveParar) ||
        !ConsultasResumoOper::FJuntaOutrosGrupos(linhas, empresa, ini, fim, LoginContext().GrupoCombustivel, grupo,
                                                 deveParar))
        return;

    QList<TLinhaResumoOper> ordem = linhas.values();
    // Sorts by type, then description. QMap values arrive in key order, and the stable sort keeps
    // that order for ties.
    std::stable_sort(ordem.begin(), ordem.end(), [](const TLinhaResumoOper& a, const TLinhaResumoOper& b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.descricao < b.descricao;
    });
    TLinhaResumoOper total;
    for (const TLinhaResumoOper& l : ordem) {
        total.qtdVendas += l.qtdVendas;
        total.totVendas += l.totVendas;
        total.qtdCompras += l.qtdCompras;
        total.totCompras += l.totCompras;
        total.estoqIni += l.estoqIni;
        total.estoqFim += l.estoqFim;
    }
    QStringList produtos;
    // Each line's share of total sales; a zero total gives 0.
    for (const TLinhaResumoOper& l : ordem)
        produtos << QStringLiteral(" | ") + FAjustaEsquerda(l.descricao, 26) + QStringLiteral("  ") + QRelResumoOper(l.qtdVendas) +
                        QStringLiteral("   ") + VRelResumoOper(l.totVendas) + QStringLiteral("  ") +
                        PRelResumoOper(total.totVendas != 0 ? l.totVendas / total.totVendas * 100 : 0) + QStringLiteral(" |   ") +
                        QRelResumoOper(l.qtdCompras) + QStringLiteral("    ") + VRelResumoOper(l.totCompras) + QStringLiteral(" | ") +
                        QRelResumoOper(l.estoqIni) + QStringLiteral("  ") + QRelResumoOper(l.estoqFim);

    m_r.PageWidth = 158;
    m_r.Title1 = QStringLiteral("RELATORIO DE RESUMO DE OPERACOES SINTÉTICO");
    m_r.Title2 = QStringLiteral("PERIODO..: ") + m_o.InicioTexto + QStringLiteral(" A ") + m_o.FimTexto;
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("              RECEBIMENTOS   PERC(%) | PRODUTO / GRUPO            QDTE. VENDAS  TOT. VENDAS  "
                         "PERC(%) | QDTE. COMPRAS  TOT. COMPRAS |  ESTOQ. INI   ESTOQ. FIM "));
    linha(QString(158, QLatin1Char('-')));
    // Receipts and products are printed side by side with different lengths. value() gives an
    // empty string past the end, and rows where both sides are blank are skipped.
    for (int i = 0; i < std::max(recebimentos.size(), produtos.size()); ++i) {
        const QString a = recebimentos.value(i), b = produtos.value(i);
        if (a.trimmed().isEmpty() && b.trimmed().isEmpty())
            continue;
        linha(FAjustaEsquerda(a, 36) + b);
    }
    linha(QString(158, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL RECEBIDO: ") + VRelResumoOper(recebido) + QStringLiteral("   100.00  | TOTALIZACAO..............:  ") +
          QRelResumoOper(total.qtdVendas) + QStringLiteral("   ") + VRelResumoOper(total.totVendas) + QStringLiteral("   100.00 |   ") +
          QRelResumoOper(total.qtdCompras) + QStringLiteral("    ") + VRelResumoOper(total.totCompras) + QStringLiteral(" | ") +
          QRelResumoOper(total.estoqIni) + QStringLiteral("  ") + QRelResumoOper(total.estoqFim));
    linha(QString(158, QLatin1Char('-')));
    // Negative when less was received than sold.
    linha(QStringLiteral("DIFERENCA (TOTAL RECEBIDO - TOTAL VENDIDO): ") +
          FFormataValorMascara(QStringLiteral("########0.00"), recebido - total.totVendas));
    linha(QString());
    linha(QString());
    if (m_o.TotalizaTurnos)
        PImprimeTurnos(s, fator);
    s.NovaPagina();
    m_r.FinalizaSaida();
}

// The receipts column: each payment form's value (shared by the group's
// part when a group is asked) and its share of the total received.
QStringList TRelatorioResumoOper::FLinhasRecebimentos(const TRecebimentosResumo& r, double fator, double recebido) const
{
    // When nothing was received, the divisor becomes 1 to avoid dividing by zero, and every share
    // is 0.
    const double divisor = recebido == 0 ? 1 : recebido;
    QStringList recebimentos;
    const QList<QPair<QString, double>> formas{
        {QStringLiteral("NOTINHAS......: "), r.notas},     {QStringLiteral("DINHEIRO......: "), r.dinheiro},
        {QStringLiteral("CHEQUES.......: "), r.cheque},    {QStringLiteral("PREDATADOS....: "), r.chequePre},
        {QStringLiteral("CARTÕES.......: "), r.cartao},    {QStringLiteral("A PRAZO.......: "), r.prazo},
        {QStringLiteral("TICKETS.......: "), r.tickets},   {QStringLiteral("CTF...........: "), r.ctf},
        {QStringLiteral("CARTA FRETE...: "), r.cartaFrete}};
    for (const auto& f : formas)
        recebimentos << f.first + VRelResumoOper(f.second * fator) + QStringLiteral("  ") + PRelResumoOper(f.second * fator / divisor * 100);
    return recebimentos;
}

// The shifts' box: each shift's cash and term receipts and their shares.
void TRelatorioResumoOper::PImprimeTurnos(TSaidaRelatorio& s, double fator)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    auto t = ConsultasResumoOper::FAbreTurnos(m_o.Empresa, m_o.Inicio, m_o.Fim);
    QList<std::tuple<QString, double, double>> turnos;
    double a = 0, b = 0;
    for (; !t->Eof(); t->Next()) {
        // Shift values are scaled by the same group factor as the receipts.
        const double av = t->FieldByName(QStringLiteral("AVISTA")).AsFloat() * fator;
        const double ap = t->FieldByName(QStringLiteral("APRAZO")).AsFloat() * fator;
        turnos.append({t->FieldByName(QStringLiteral("TURNO")).AsString(), av, ap});
        a += av;
        b += ap;
    }
    const double soma = a + b;
    // Zero totals are replaced by 1 in the divisors so the shares come out as 0 instead of
    // dividing by zero.
    const double da = a == 0 ? 1 : a, db = b == 0 ? 1 : b, ds = soma == 0 ? 1 : soma;
    linha(QString(112, QLatin1Char('-')));
    linha(QStringLiteral("TURNO                      |     A VISTA      PERC(%) |      A PRAZO       PERC(%) |         "
                         "SOMA      PERC(%)  "));
    linha(QString(112, QLatin1Char('-')));
    for (const auto& [nome, av, ap] : turnos)
        linha(FAjustaEsquerda(nome, 25) + QStringLiteral("  | ") + TRelResumoOperLocal(av) + QStringLiteral("  ") +
              FFormataValorMascara(QStringLiteral("###,##0.00"), av / da * 100) + QStringLiteral("  |  ") + TRelResumoOperLocal(ap) +
              QStringLiteral("  ") + TRelResumoOperLocal(ap / db * 100) + QStringLiteral("  |  ") + TRelResumoOperLocal(av + ap) + QStringLiteral("  ") +
              TRelResumoOperLocal((av + ap) / ds * 100));
    linha(QString(112, QLatin1Char('-')));
    linha(QStringLiteral("TOTALIZACAO:               | ") + TRelResumoOperLocal(a) + QStringLiteral("      100.00  |  ") + TRelResumoOperLocal(b) +
          QStringLiteral("       100.00  |  ") + TRelResumoOperLocal(soma) + QStringLiteral("       100.00"));
    linha(QString(112, QLatin1Char('-')));
}
