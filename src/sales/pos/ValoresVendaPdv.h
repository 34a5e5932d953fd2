#pragma once

// The sale's values as numbers: the line being keyed, the totals, the
// discounts, the freight and the quote's gifts, with the rules that work
// them out. No database and no display: the line logic (TVendaPdv) reads
// the grid's cells and the sale type's discount and hands them in.

#include <QString>
#include <QVector>

struct TValoresVendaPdv {
    // The line being keyed.
    double QtdeLinha = 0, PrecoLinha = 0, TotalLinha = 0;
    // The sale: the lines' sum, then (once the discount and the freight are
    // applied) the total; the lines' sum before the discount; the discount's
    // percentage over the lines; the freight; the discount typed as value
    // and as percentage (the sale type's comes on top).
    double TotalGeral = 0, TotalItens = 0, PercDescontoVenda = 0, Frete = 0, DescontoVlr = 0, DescontoPerc = 0;
    double QtdFrete = 0; // freight quantity priced from the freight table
    // The quote's promotion: the promotional discount value it brought
    // (while above 0 the percentage discounts are not taken again) and its
    // gifts, each with the product that earned it.
    double DescPromocaoOrc = 0;
    struct TBrindeOrc {
        QString CodProd, CodProdOriginal;
        double Quantidade = 0, PrecoUnit = 0;
    };
    QVector<TBrindeOrc> BrindesOrc;
    bool FItemBrinde(const QString& codProd) const;

    // TotalGeral becomes the sum of the lines' totals, each to the cent.
    void PSomaLinhas(const QVector<double>& totaisLinhas);
    // Whether the sale type's and the typed percentage count (not while a
    // quote's promotion already holds them as value).
    bool FPercentuaisContam() const { return !(DescPromocaoOrc > 0); }
    // The discount's percentage over the lines' sum (TotalGeral): the sale
    // type's and the typed one where they count, and the value typed as a
    // percentage of the lines.
    double FPercentualDesconto(double descontoTipoVenda) const;
    // The discount's percentage as the sale is written: the sale type's and
    // the typed one, none when a quote's promotion already gave its value.
    double FPercentualGravacao(double descontoTipoVenda, bool vendaDeOrcamento) const;
    // The percentage that counts towards the largest discount allowed: a
    // quote's promotional discount is left out. Sets PercDescontoVenda.
    double FPercentualParaMaximo(double percentual, bool vendaDeOrcamento);
    // TotalGeral less PercDescontoVenda of it (to the cent when arredonda).
    void PAplicaDesconto(bool arredonda);
    // The freight added to TotalGeral with the term's increase.
    void PSomaFrete(double taxaAumento);
    // A quote's discounts taken over once the lines' sum (TotalGeral) is
    // known: the promotional value, the value and the percentage less the
    // sale type's; with a promotion the percentages become value.
    void PAssumeDescontosOrcamento(double descPromocao, double descontoVlr, double descontoPerc,
                                   double descontoTipoVenda);
    // A gift taken off its line: the discount value loses the gift's value;
    // answers the quantity left on the line (none: the line goes, and the
    // discount value never stays below 0).
    double FRetiraBrinde(const TBrindeOrc& brinde, double quantidadeLinha);
    // A new sale: totals, discounts and freight at zero.
    void LimpaValoresVenda();
};
