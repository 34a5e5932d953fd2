/*
 * Prints the profitability report in one of two layouts chosen by the options. The analytic layout
 * lists closing rows under a heading per day; the synthetic layout passes the grouping option to
 * its query. Both read each row through LeLinhaLucratividade, take profit as sale minus cost and
 * margin as profit over cost, and add the rows into a total line. Either layout may then append
 * the averages section, which runs its own query over the same filter. An empty result shows only
 * the warning and never starts the output.
 */
#include "reports/management/station/RelatorioLucratividade.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace {

QString FRelLucratividade(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }

// The margin is a ratio, not a percentage: profit 25 on cost 100 gives 0.25. A zero or negative
// cost gives 0 instead of dividing.
double MargemLucratividade(double lucro, double custo) { return custo > 0 ? lucro / custo : 0; }

// One group of closing rows: the product, its grade and the sums.
struct TLinhaLucro {
    QString Rotulo, Grade, Unidade;
    double Quantidade = 0, Custo = 0, Venda = 0;
    double Lucro() const { return Venda - Custo; }
};

// The label is code, two blanks and description, cut to 38. Grade "0000" prints as the standard
// grade, otherwise as code and description adjusted to 17 columns, and the unit to 5.
TLinhaLucro LeLinhaLucratividade(TQueryBdeDbExpress& q)
{
    TLinhaLucro l;
    l.Rotulo = (q.FieldByName(QStringLiteral("CODPROD")).AsString() + QStringLiteral("  ") +
                q.FieldByName(QStringLiteral("DESCRICAO")).AsString())
                   .left(38);
    const QString grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
    l.Grade = FAjustaEsquerda(grade == QLatin1String("0000")
                                  ? QStringLiteral("GRADE PADRAO")
                                  : grade + QLatin1Char(' ') + q.FieldByName(QStringLiteral("DESCGRADE")).AsString(),
                              17);
    l.Unidade = FAjustaEsquerda(q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString(), 5);
    l.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    // The cost of what was sold: each closing's cost price by its own quantity.
    l.Custo = q.FieldByName(QStringLiteral("CUSTO")).AsFloat();
    l.Venda = q.FieldByName(QStringLiteral("VENDA")).AsFloat();
    return l;
}

} // namespace

TRelatorioLucratividade::TRelatorioLucratividade(TConstrucaoRelatorio& relatorio, const TOpcoesLucratividade& opcoes,
                                                 std::function<void(const QString&)> aviso)
    : m_r(relatorio), m_o(opcoes), m_aviso(std::move(aviso))
{
}

void TRelatorioLucratividade::PImprime()
{
    if (m_o.Sintetico)
        PImprimeSintetico();
    else
        PImprimeAnalitico();
}

void TRelatorioLucratividade::PImprimeAnalitico()
{
    // On an empty result only the warning is shown; IniciaSaida is not called, so no output is
    // started.
    auto q = ConsultasLucratividade::FAbreLucro(m_o.Filtro, true, true);
    if (q->IsEmpty()) {
        m_aviso(QStringLiteral("Não há registros no período digitado!"));
        return;
    }
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                 GRADE              UNID.   QUANTIDADE  TOT. CUSTO  "
                         "TOT. VENDA  TOT. LUCRO    MARGEM"));
    linha(QString(124, QLatin1Char('-')));
    QString dia;
    TLinhaLucro t;
    for (; !q->Eof(); q->Next()) {
        // A stop request returns at once, without the totals, the page break or FinalizaSaida.
        if (m_r.DevePararLinha())
            return;
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime());
        // A day heading is printed whenever the closing date differs from the previous row's, so
        // rows must come grouped by date to get a single heading per day.
        if (d != dia) {
            dia = d;
            linha(QString());
            linha(QStringLiteral("VENDA DO DIA: ") + d);
            linha(QString(24, QLatin1Char('-')));
        }
        const TLinhaLucro l = LeLinhaLucratividade(*q);
        linha(l.Rotulo.leftJustified(38) + QStringLiteral("   ") + l.Grade + QLatin1Char(' ') + l.Unidade +
              QStringLiteral("  ") + FRelLucratividade("######0.000", l.Quantidade) + QStringLiteral("  ") + FRelLucratividade("######0.00", l.Custo) +
              QStringLiteral("  ") + FRelLucratividade("######0.00", l.Venda) + QStringLiteral("  ") + FRelLucratividade("######0.00", l.Lucro()) +
              QStringLiteral("  ") + FRelLucratividade("####0.00", MargemLucratividade(l.Lucro(), l.Custo)));
        // Only quantity, cost and sale are summed, and the total's profit follows from those sums;
        // e.g. sale 150 and cost 120 give 30.
        t.Quantidade += l.Quantidade;
        t.Custo += l.Custo;
        t.Venda += l.Venda;
    }
    linha(QString(124, QLatin1Char('-')));
    // The total margin is that of the totals, not a sum of ratios.
    linha(QString(52, QLatin1Char(' ')) + QStringLiteral("TOTALIZACAO:  ") + FRelLucratividade("######0.000", t.Quantidade) +
          QStringLiteral("  ") + FRelLucratividade("######0.00", t.Custo) + QStringLiteral("  ") + FRelLucratividade("######0.00", t.Venda) +
          QStringLiteral("  ") + FRelLucratividade("######0.00", t.Lucro()) + QStringLiteral("  ") +
          FRelLucratividade("####0.00", MargemLucratividade(t.Lucro(), t.Custo)));
    linha(QString());
    linha(QString());
    if (m_o.ImprimeMedia)
        PImprimeMedia(s);
    // The page break comes after the optional averages, so they stay on the same page as the
    // report they follow.
    s.NovaPagina();
    m_r.FinalizaSaida();
}

void TRelatorioLucratividade::PImprimeSintetico()
{
    // The grouping option reaches the query inverted, as its second flag; the third flag is false
    // here, while the analytic layout passes true for both.
    auto q = ConsultasLucratividade::FAbreLucro(m_o.Filtro, !m_o.Agrupa, false);
    if (q->IsEmpty()) {
        m_aviso(QStringLiteral("Não há registros no período digitado!"));
        return;
    }
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                  GRADE             UNID.   QUANTIDADE    TOT. CUSTO    "
                         "TOT. VENDA    TOT. LUCRO   MARGEM"));
    linha(QString(129, QLatin1Char('-')));
    TLinhaLucro t;
    for (; !q->Eof(); q->Next()) {
        if (m_r.DevePararLinha())
            return;
        const TLinhaLucro l = LeLinhaLucratividade(*q);
        // Unlike the analytic line, the quantity follows the unit with no blanks between them, and
        // the wider masks fill that space.
        linha(l.Rotulo.leftJustified(38) + QStringLiteral("   ") + l.Grade + QLatin1Char(' ') + l.Unidade +
              FRelLucratividade("########0.000", l.Quantidade) + QStringLiteral("  ") + FRelLucratividade("########0.00", l.Custo) +
              QStringLiteral("  ") + FRelLucratividade("########0.00", l.Venda) + QStringLiteral("  ") +
              FRelLucratividade("########0.00", l.Lucro()) + QLatin1Char(' ') + FRelLucratividade("####0.00", MargemLucratividade(l.Lucro(), l.Custo)));
        t.Quantidade += l.Quantidade;
        t.Custo += l.Custo;
        t.Venda += l.Venda;
    }
    linha(QString(129, QLatin1Char('-')));
    linha(QString(52, QLatin1Char(' ')) + QStringLiteral("TOTALIZACAO:") + FRelLucratividade("########0.000", t.Quantidade) +
          QStringLiteral("  ") + FRelLucratividade("########0.00", t.Custo) + QStringLiteral("  ") + FRelLucratividade("########0.00", t.Venda) +
          QLatin1Char(' ') + FRelLucratividade("#########0.00", t.Lucro()) + QLatin1Char(' ') + FRelLucratividade("####0.00", MargemLucratividade(t.Lucro(), t.Custo)));
    linha(QString());
    linha(QString());
    if (m_o.ImprimeMedia)
        PImprimeMedia(s);
    s.NovaPagina();
    m_r.FinalizaSaida();
}

// Both periods count both ends, e.g. the 1st to the 10th is 10 days. A row's daily average is its
// sale over the report's days, and its forecast is that average times the forecast period's days;
// e.g. sale 300 over 10 days is 30 a day, and over 31 forecast days gives 930. The day-count
// column prints the forecast days.
void TRelatorioLucratividade::PImprimeMedia(TSaidaRelatorio& s)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const double dias = m_o.Filtro.DataIni.daysTo(m_o.Filtro.DataFim) + 1;
    const double previsao = m_o.DataIniPrev.daysTo(m_o.DataFimPrev) + 1;
    // Reads its rows again with both query flags false, whatever layout was printed above.
    auto q = ConsultasLucratividade::FAbreLucro(m_o.Filtro, false, false);
    linha(QStringLiteral("RESUMO DE MEDIAS"));
    linha(QString(157, QLatin1Char('-')));
    linha(QStringLiteral("PRODUTO                                  GRADE             UNID.   QUANTIDADE  TOT. CUSTO  TOT. "
                         "VENDA  TOT. LUCRO  MARGEM  Nº DE DIAS    MEDIAS  PREVISIONADO"));
    linha(QString(157, QLatin1Char('-')));
    TLinhaLucro t;
    double somaMedias = 0, somaPrevisao = 0;
    for (; !q->Eof(); q->Next()) {
        // A stop here returns only to the caller, which still breaks the page and calls
        // FinalizaSaida.
        if (m_r.DevePararLinha())
            return;
        const TLinhaLucro l = LeLinhaLucratividade(*q);
        // An end date one day before the start gives zero days, and the guard then makes the
        // average 0 instead of dividing.
        const double media = dias > 0 ? l.Venda / dias : 0;
        linha(l.Rotulo.leftJustified(38) + QStringLiteral("   ") + l.Grade + QLatin1Char(' ') + l.Unidade +
              QStringLiteral("  ") + FRelLucratividade("######0.000", l.Quantidade) + QStringLiteral("  ") + FRelLucratividade("######0.00", l.Custo) +
              QStringLiteral("  ") + FRelLucratividade("######0.00", l.Venda) + QStringLiteral("  ") + FRelLucratividade("######0.00", l.Lucro()) +
              QStringLiteral("  ") + FRelLucratividade("##0.00", MargemLucratividade(l.Lucro(), l.Custo)) + QStringLiteral("  ") +
              FRelLucratividade("#########0", previsao) + QStringLiteral("  ") + FRelLucratividade("####0.00", media) + QStringLiteral("    ") +
              FRelLucratividade("######0.00", media * previsao));
        t.Quantidade += l.Quantidade;
        t.Custo += l.Custo;
        t.Venda += l.Venda;
        somaMedias += media;
        // The total line shows the sum of the rows' daily averages and of their forecasts, not
        // values recomputed from the summed sale.
        somaPrevisao += media * previsao;
    }
    linha(QString(157, QLatin1Char('-')));
    // The 14 blanks leave the day-count column empty on the total line, since each row shares the
    // same forecast days.
    linha(QString(52, QLatin1Char(' ')) + QStringLiteral("TOTALIZACAO:  ") + FRelLucratividade("######0.000", t.Quantidade) +
          QStringLiteral("  ") + FRelLucratividade("######0.00", t.Custo) + QStringLiteral("  ") + FRelLucratividade("######0.00", t.Venda) +
          QStringLiteral("  ") + FRelLucratividade("######0.00", t.Lucro()) + QStringLiteral("  ") +
          FRelLucratividade("##0.00", MargemLucratividade(t.Lucro(), t.Custo)) + QString(14, QLatin1Char(' ')) + FRelLucratividade("####0.00", somaMedias) +
          QStringLiteral("    ") + FRelLucratividade("######0.00", somaPrevisao));
    linha(QString());
    linha(QString());
}
