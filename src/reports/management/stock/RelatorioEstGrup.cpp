/*
 * Builds the stock-by-group report from the options and the TConstrucaoRelatorio it is given.
 * PImprime reads the period's movements through ConsultasEstGrup and gathers them into a list of
 * lines. It then sets the page width, headers and titles from the chosen kind and prices. The list
 * goes to the analytic or the synthetic printer, which each sort it their own way, print it and
 * add each product line to a shared grand total. PImprime closes with that total. FNumeros formats
 * every number block from the same price flags that built the header, so the columns line up with
 * it.
 */
#include "reports/management/stock/RelatorioEstGrup.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"

#include <algorithm>

TRelatorioEstGrup::TRelatorioEstGrup(TConstrucaoRelatorio& relatorio, const TOpcoesEstGrup& opcoes,
                                     std::function<void(const QString&)> status)
    : m_r(relatorio), m_o(opcoes), m_status(std::move(status))
{
}

void TRelatorioEstGrup::PImprime()
{
    // The caption stays up while the movements are queried and gathered, and is cleared once the
    // query has returned rows.
    m_status(QStringLiteral("Filtrando Dados! Aguarde..."));
    const QString grupo = m_o.Grupo;
    auto q = ConsultasEstGrup::FAbreMovimentos(LoginContext().CodEmpresa, m_o.DataIni, m_o.DataFim,
                                               grupo);
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    m_status(QString());
    QList<TLinhaEstGrup> linhas;
    // The stop check is passed in so a long gathering can be broken off; false means it stopped,
    // and nothing is printed.
    if (!ConsultasEstGrup::FJuntaLinhas(*q, [this] { return m_r.DevePararLinha(); }, linhas))
        return;

    // Printer set-up.
    const int precos = int(m_o.PrecoEntrada) + int(m_o.PrecoCusto) + int(m_o.PrecoVenda);
    const bool analitico = !m_o.Sintetico;
    // One column of 15 characters is added per chosen price. With entry and sale chosen, precos is
    // 2 and the page is 120 wide.
    m_r.PageWidth = 90 + 15 * precos;
    // The 61 spaces put the rule under the number block only; 29 + 15 * precos reaches the end of
    // the page.
    const QString igual = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('='));
    m_r.ColHeader1 = analitico ? QStringLiteral("DATA        PRODUTO                                GRADE                           ESTOQUE")
                           : QStringLiteral("DATA        GRUPO                                                                  ESTOQUE");
    if (m_o.PrecoEntrada)
        m_r.ColHeader1 += QStringLiteral("  PRECO ENTRADA");
    if (m_o.PrecoCusto)
        m_r.ColHeader1 += QStringLiteral("    PRECO CUSTO");
    if (m_o.PrecoVenda)
        m_r.ColHeader1 += QStringLiteral("    PRECO VENDA");
    m_r.ColHeader1 += QStringLiteral(",000");
    m_r.Title1 = analitico ? QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - ANALITICO")
                       : QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - SINTETICO");
    m_r.Title3 = grupo.isEmpty() ? QStringLiteral("TODOS OS GRUPOS")
                             : QStringLiteral("GRUPO: ") + grupo + QLatin1Char('-') + m_o.NomeGrupo;
    TSaidaRelatorio& s = m_r.IniciaSaida();
    TTotaisEstGrup totalGeral;
    // On false the user stopped, so the grand total and FinalizaSaida are skipped.
    if (!(analitico ? PImprimeAnalitico(s, linhas, totalGeral) : PImprimeSintetico(s, linhas, totalGeral)))
        return;
    s.Coluna(QString(), 0, true);
    s.Coluna(igual, 0, true);
    // 61 spaces plus the 17-character caption puts the 12-character stock at 78..90, under the
    // product numbers.
    s.Coluna(QString(61, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL...:  ") + FNumeros(totalGeral), 0, true);
    s.NovaPagina();
    m_r.FinalizaSaida();
}

// The number part of a line: the stock, then each chosen price.
QString TRelatorioEstGrup::FNumeros(const TTotaisEstGrup& t) const
{
    // The stock takes 12 characters, and each chosen price adds 2 spaces plus 13, in the order
    // entry, cost, sale used by the header.
    QString r = FFormataValorMascara(QStringLiteral("#######0.000"), t.Estoque).rightJustified(12);
    for (const auto& [marcado, valor] : {std::pair{m_o.PrecoEntrada, t.PrecoEntrada},
                                         std::pair{m_o.PrecoCusto, t.PrecoCusto},
                                         std::pair{m_o.PrecoVenda, t.PrecoVenda}})
        if (marcado)
            r += QStringLiteral("  ") + FFormataValorMascara(QStringLiteral("########0.000"), valor).rightJustified(13);
    return r;
}

// Analytic: each group's days, each day's products, with the day and group
// totals at their markers.
bool TRelatorioEstGrup::PImprimeAnalitico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral)
{
    const int precos = int(m_o.PrecoEntrada) + int(m_o.PrecoCusto) + int(m_o.PrecoVenda);
    const QString traco = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('-'));
    const QString igual = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('='));
    const QString margem(61, QLatin1Char(' '));
    // A total holding a single line, so one product row is formatted by the same FNumeros as the
    // totals.
    const auto umaLinha = [](const TLinhaEstGrup& l) {
        TTotaisEstGrup t;
        t.Soma(l);
        return t;
    };
    TTotaisEstGrup totalDia, totalGrupo;
    // Group, then day, then Ordem, so each group's days come together with their marker rows among
    // them. stable_sort keeps the gathered order among equal keys.
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaEstGrup& a, const TLinhaEstGrup& b) {
        if (a.CodGrupo != b.CodGrupo)
            return a.CodGrupo < b.CodGrupo;
        if (a.Dia != b.Dia)
            return a.Dia < b.Dia;
        return a.Ordem < b.Ordem;
    });
    bool primeiroGrupo = true, temDia = false;
    QString grupoAtual;
    QDate diaAtual;
    for (const TLinhaEstGrup& l : linhas) {
        // Marker rows print the total gathered so far; they add nothing themselves.
        if (l.Ordem == EstGrupDia) {
            s.Coluna(traco, 0, true);
            s.Coluna(margem + QStringLiteral("TOTAL DO DIA..:  ") + FNumeros(totalDia), 0, true);
            continue;
        }
        if (l.Ordem == EstGrupGrupo) {
            s.Coluna(igual, 0, true);
            s.Coluna(margem + QStringLiteral("TOTAL DO GRUPO:  ") + FNumeros(totalGrupo), 0, true);
            continue;
        }
        // The stop is checked only on product rows.
        if (m_r.DevePararLinha())
            return false;
        // A new group resets temDia, so its first date is printed even when it matches the
        // previous group's last day.
        if (primeiroGrupo || l.CodGrupo != grupoAtual) {
            if (!primeiroGrupo)
                s.Coluna(QString(), 0, true);
            primeiroGrupo = false;
            s.Coluna(QStringLiteral("GRUPO..: ") + l.CodGrupo + QLatin1Char(' ') + l.Descricao, 0, true);
            s.Coluna(QString(m_r.PageWidth, QLatin1Char('=')), 0, true);
            grupoAtual = l.CodGrupo;
            temDia = false;
            totalGrupo = {};
        }
        if (!temDia || l.Dia != diaAtual) {
            if (temDia)
                s.Coluna(QString(), 0, true);
            s.Coluna(l.Dia.toString(QStringLiteral("dd/MM/yyyy")), 0, false);
            temDia = true;
            diaAtual = l.Dia;
            totalDia = {};
        }
        // Product and grade text start at column 12, after the date.
        s.Coluna(l.CodProd + QLatin1Char(' ') + FAjustaEsquerda(l.DescProduto, 30) + QStringLiteral("  ") + l.CodGrade +
                     QLatin1Char(' ') + FAjustaEsquerda(l.DescGrade, 20),
                 12, false);
        // The numbers start at column 78, so the stock ends at 90, the width with no prices.
        s.Coluna(FNumeros(umaLinha(l)), 78, true);
        for (TTotaisEstGrup* t : {&totalDia, &totalGrupo, &totalGeral})
            t->Soma(l);
    }
    return true;
}

// Synthetic: each day's groups, one line each at the day marker.
bool TRelatorioEstGrup::PImprimeSintetico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral)
{
    TTotaisEstGrup totalDia;
    // Here the day comes first, so each day lists its groups in code order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaEstGrup& a, const TLinhaEstGrup& b) {
        if (a.Dia != b.Dia)
            return a.Dia < b.Dia;
        if (a.CodGrupo != b.CodGrupo)
            return a.CodGrupo < b.CodGrupo;
        return a.Ordem < b.Ordem;
    });
    bool temDia = false;
    QDate diaAtual;
    for (const TLinhaEstGrup& l : linhas) {
        if (l.Ordem == EstGrupGrupo)
            continue;
        if (l.Ordem == EstGrupDia) {
            // The day marker closes one group's day: it prints that group's sum for the day, then
            // clears it for the next group.
            s.Coluna(l.CodGrupo + QLatin1Char(' ') + FAjustaEsquerda(l.Descricao, 30) + QString(32, QLatin1Char(' ')) +
                         FNumeros(totalDia),
                     12, true);
            totalDia = {};
            continue;
        }
        if (m_r.DevePararLinha())
            return false;
        if (!temDia || l.Dia != diaAtual) {
            if (temDia)
                s.Coluna(QString(), 0, true);
            s.Coluna(l.Dia.toString(QStringLiteral("dd/MM/yyyy")), 0, false);
            temDia = true;
            diaAtual = l.Dia;
            totalDia = {};
        }
        totalDia.Soma(l);
        totalGeral.Soma(l);
    }
    return true;
}
