/*
 * Holds the chart rules that need no screen. FMontaFaixas cuts sorted sales into time slots.
 * FPontosGrafico turns the slots into one line of points per group, plus the X range and the
 * sorted distinct X values. TPaginasGrafico splits those values into pages and gives the X span to
 * show. FEscreveFaixasGrafico writes the slots as report rows through a callback. X values are
 * milliseconds since the epoch.
 */
#include "reports/management/station/RegrasGraficoVendas.h"

#include "core/FuncoesNumero.h"

#include <QDateTime>

#include <algorithm>

namespace {
// The zero of the date-times the chart's X axis holds.
const QDate kDiaZero(1899, 12, 30);

// Every time sits on the same fixed day, so time-of-day points differ only by the hour.
double XHora(const QTime& t) { return double(QDateTime(kDiaZero, t).toMSecsSinceEpoch()); }
double XData(const QDate& d) { return double(QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch()); }
} // namespace

// Expects sales sorted by group, product, day and time. Slots are not on a fixed grid: a sale more
// than one interval past the current slot's start opens a slot at its own time. With a 01:00
// interval and sales at 00:30, 01:20, 01:50 and 02:40, the slots start at 00:00, 01:20 and 02:40.
QList<TFaixaGrafico> FMontaFaixas(const QList<TVendaGrafico>& vendas, const QTime& intervalo)
{
    QList<TFaixaGrafico> r;
    const int passo = QTime(0, 0).msecsTo(intervalo);
    int inicio = 0;
    bool comVenda = false;
    for (int i = 0; i < vendas.size(); ++i) {
        const TVendaGrafico& v = vendas.at(i);
        const int hora = QTime(0, 0).msecsTo(v.hora);
        // A change of group, of the product's first six characters or of day starts a new slot
        // counted from midnight.
        if (i == 0 || v.grupo != vendas.at(i - 1).grupo || v.produto.left(6) != vendas.at(i - 1).produto.left(6) ||
            v.data != vendas.at(i - 1).data) {
            r.append(TFaixaGrafico());
            inicio = 0;
            comVenda = false;
        }
        if (hora > inicio + passo) {
            // Right after a reset, the slot just appended has no sale yet, so it is reused rather
            // than left empty.
            if (comVenda)
                r.append(TFaixaGrafico());
            inicio = hora;
        }
        TFaixaGrafico& f = r.last();
        f.grupo = v.grupo;
        f.produto = v.produto;
        f.data = v.data;
        f.inicio = QTime(0, 0).addMSecs(inicio);
        f.quantidade += v.quantidade;
        ++f.vendas;
        f.ultima = v.hora;
        comVenda = true;
    }
    return r;
}

QStringList FColunasFaixa(const TFaixaGrafico& f)
{
    return {f.grupo,
            f.produto,
            f.data.toString(QStringLiteral("dd/MM/yyyy")),
            f.inicio.toString(QStringLiteral("hh:mm:ss")),
            QString::number(f.quantidade, 'f', 3),
            QString::number(f.vendas),
            f.ultima.toString(QStringLiteral("hh:mm:ss"))};
}

TPontosGrafico FPontosGrafico(const QList<TFaixaGrafico>& faixas, bool porFrentista, bool porData, bool quantidade)
{
    TPontosGrafico r;
    QDate menor;
    for (const TFaixaGrafico& f : faixas)
        if (!menor.isValid() || f.data < menor)
            menor = f.data;
    QString grupo;
    bool primeiro = true;
    auto ponto = [&](double x, double y) {
        r.linhas.last().pontos.append(QPointF(x, y));
        if (primeiro) {
            r.minX = r.maxX = x;
            primeiro = false;
        }
        r.minX = std::min(r.minX, x);
        r.maxX = std::max(r.maxX, x);
        r.maxY = std::max(r.maxY, y);
        r.xs << x;
    };
    // Each line opens with a zero point at the earliest day (by date) or at midnight (by time).
    // Slots with a blank group are skipped.
    for (const TFaixaGrafico& f : faixas) {
        if (f.grupo.trimmed().isEmpty())
            continue;
        if (r.linhas.isEmpty() || f.grupo != grupo) {
            grupo = f.grupo;
            r.linhas.append({porFrentista ? f.grupo.mid(4).left(30) : f.produto, {}});
            ponto(porData ? XData(menor) : XHora(QTime(0, 0)), 0);
        }
        ponto(porData ? XData(f.data) : XHora(f.ultima), quantidade ? f.quantidade : f.vendas);
    }
    // xs keeps one entry per distinct X, sorted; the pages count these.
    std::sort(r.xs.begin(), r.xs.end());
    r.xs.erase(std::unique(r.xs.begin(), r.xs.end()), r.xs.end());
    return r;
}

int TPaginasGrafico::FLePontos(const QString& texto, int minimo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return std::clamp(ok ? n : 1, minimo, 1000);
}

void TPaginasGrafico::Define(int totalPontos, int pontosPorPagina)
{
    m_total = std::max(0, totalPontos);
    m_porPagina = std::max(1, pontosPorPagina);
    // The current page is clamped again, since a new total or page size can leave fewer pages.
    Vai(m_pagina);
}

// The division rounds up: 25 points at 10 per page give 3 pages, and no points still give one
// page.
int TPaginasGrafico::Paginas() const { return std::max(1, (m_total + m_porPagina - 1) / m_porPagina); }

void TPaginasGrafico::Vai(int pagina) { m_pagina = std::clamp(pagina, 1, Paginas()); }

// On page 3 of that example, the points shown are 20 to 24; both ends are -1 when there are none.
int TPaginasGrafico::Primeiro() const { return m_total == 0 ? -1 : (m_pagina - 1) * m_porPagina; }

int TPaginasGrafico::Ultimo() const { return m_total == 0 ? -1 : std::min(m_total, m_pagina * m_porPagina) - 1; }

QPair<double, double> TPaginasGrafico::FaixaX(const QList<double>& xs, bool mantemLargura, int zoom) const
{
    double de = xs.at(Primeiro());
    double ate = xs.at(Ultimo());
    // On the last of several pages, the span widens to the first page's width.
    if (mantemLargura && Paginas() > 1 && !PodeAvancar())
        ate = std::max(ate, de + (xs.at(PontosPorPagina() - 1) - xs.at(0)));
    // A single point gets a one-minute span.
    if (ate <= de)
        ate = de + 60000;
    // The span is scaled around its centre by 100/zoom: 0..100 at zoom 200 becomes 25..75.
    if (zoom != 100) {
        const double centro = (de + ate) / 2, meia = (ate - de) / 2 * 100.0 / zoom;
        de = centro - meia;
        ate = centro + meia;
    }
    return {de, ate};
}

void FEscreveFaixasGrafico(const QList<TFaixaGrafico>& faixas, bool porFrentista, bool porData, int largura,
                           const TColunaGrafico& coluna)
{
    QString grupo, produto;
    double total = 0;
    int vendas = 0;
    for (const TFaixaGrafico& f : faixas) {
        // Each attendant gets its own heading and column titles, and the product is cleared so it
        // prints again. The call that closes each row passes true.
        if (porFrentista && f.grupo != grupo) {
            grupo = f.grupo;
            coluna(QStringLiteral("VENDEDOR...: ") + f.grupo, 0, true);
            coluna(QString(60, QLatin1Char('-')), 0, true);
            coluna(QStringLiteral("CODIGO"), 0, false);
            coluna(QStringLiteral("PRODUTO"), 10, false);
            coluna(QStringLiteral("DATA"), 60, false);
            coluna(QStringLiteral("HORARIO"), 85, false);
            coluna(QStringLiteral("QUANTIDADE"), 100, false);
            coluna(QStringLiteral("Nº DE VENDAS"), 120, true);
            coluna(QString(largura, QLatin1Char('-')), 0, true);
            produto.clear();
        }
        if (f.produto.left(6) != produto) {
            produto = f.produto.left(6);
            if (porFrentista) {
                coluna(f.produto, 0, false);
            } else {
                coluna(produto, 0, false);
                coluna(f.produto, 10, false);
            }
        }
        coluna(f.data.toString(QStringLiteral("dd/MM/yyyy")), 60, false);
        coluna((porData ? f.ultima : f.inicio).toString(QStringLiteral("hh:mm:ss")), 85, false);
        coluna(FFormataValorMascara(QStringLiteral("#####0.000"), f.quantidade), 100, false);
        coluna(FFormataValorMascara(QStringLiteral("###########0"), f.vendas), 120, true);
        total += f.quantidade;
        vendas += f.vendas;
    }
    coluna(QString(largura, QLatin1Char('-')), 0, true);
    coluna(QStringLiteral("QUANTIDADE TOTAL.......: ") + FFormataValorMascara(QStringLiteral("0.000"), total), 0, true);
    // The totals are written even when there are no slots.
    coluna(QStringLiteral("Nº DE VENDAS TOTAL.....: ") + QString::number(vendas), 0, true);
}
