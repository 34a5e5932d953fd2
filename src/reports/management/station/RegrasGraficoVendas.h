#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

// One coupon item as the charts read it, in query order.
struct TVendaGrafico
{
    QString grupo;   // the attendant ("code - name") or the product code
    QString produto; // "code - description"
    QDate data;
    QTime hora;
    double quantidade = 0;
};

// One time slot of the result table.
struct TFaixaGrafico
{
    QString grupo, produto;
    QDate data;
    QTime inicio;
    double quantidade = 0;
    int vendas = 0;
    QTime ultima;
};

// Cuts the sales into slots of the interval: a new row at each change of
// group, product or date (its first slot opening at 00:00:00), and a new slot
// at the first sale later than the slot's start plus the interval.
QList<TFaixaGrafico> FMontaFaixas(const QList<TVendaGrafico>& vendas, const QTime& intervalo);

// The cells of a slot's row in the result table, column by column.
QStringList FColunasFaixa(const TFaixaGrafico& f);

// The chart's lines: one per group (attendant or product), each opening at
// zero (midnight, or the first date of the slots), then a point per slot at
// its last sale (or its date) with its quantity or number of sales.
struct TLinhaGrafico {
    QString nome;
    QList<QPointF> pontos;
};
struct TPontosGrafico {
    QList<TLinhaGrafico> linhas;
    double minX = 0, maxX = 0, maxY = 0;
    QList<double> xs; // distinct X values of every line, in order
};
TPontosGrafico FPontosGrafico(const QList<TFaixaGrafico>& faixas, bool porFrentista, bool porData, bool quantidade);

// The chart's pages: the points (distinct X values of every line, in
// order) cut into pages of a given number of points.
class TPaginasGrafico
{
public:
    // "Nº Pontos" as typed: text that is no number counts as 1; the value is
    // kept between the screen's minimum and 1000.
    static int FLePontos(const QString& texto, int minimo);

    void Define(int totalPontos, int pontosPorPagina);
    void Vai(int pagina); // kept between 1 and the last page
    int Pagina() const { return m_pagina; }
    int Paginas() const;
    int PontosPorPagina() const { return m_porPagina; }
    // The first and last point index on the current page (-1 with no points).
    int Primeiro() const;
    int Ultimo() const;
    bool PodeVoltar() const { return m_pagina > 1; }
    bool PodeAvancar() const { return m_pagina < Paginas(); }
    // The X range of the current page over the points xs: the last page
    // keeps a full page's width with mantemLargura, and a zoom other than
    // 100 narrows (or widens) it around its centre.
    QPair<double, double> FaixaX(const QList<double>& xs, bool mantemLargura, int zoom) const;

private:
    int m_total = 0;
    int m_porPagina = 1;
    int m_pagina = 1;
};

// The text report of the slots, column by column: with porFrentista a block
// per attendant with its own heading, the product named once per run, then
// the totals.
using TColunaGrafico = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
void FEscreveFaixasGrafico(const QList<TFaixaGrafico>& faixas, bool porFrentista, bool porData, int largura,
                           const TColunaGrafico& coluna);
