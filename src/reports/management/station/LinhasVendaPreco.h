#pragma once

// The lines of the fuel sales-at-price enquiry: the grid's rows and totals
// from the items read, and the printed lines from what the grid shows.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TQueryBdeDbExpress;

struct TVendasPreco {
    // Product, quantity, unit price and total, as the grid shows them.
    QList<QStringList> linhas;
    double quantidade = 0, valor = 0;
};
// The items opened by ConsultasVendaPreco::FAbreVendas, from the first;
// aCada runs before each one (the screen's progress).
TVendasPreco FLeVendasPreco(TQueryBdeDbExpress& q, const std::function<void()>& aCada);

// A number as the grid shows it, with its mask, and read back.
QString FTextoVendaPreco(const char* mascara, double valor);
double FLeNumeroVendaPreco(QString texto);

// The printed line of a grid row (product, quantity, unit price, total as
// shown), and the line of the totals.
QString FLinhaImpressaVendaPreco(const QStringList& celulas);
QString FLinhaTotaisVendaPreco(const QString& quantidade, const QString& valor);
