#pragma once

#include <QDate>
#include <QList>
#include <QString>

struct TEstadoEntProd;

// The checks of the payable instalments typed for a purchase invoice; each
// answers the refusal to show, empty when accepted. A row without a due
// date has an invalid date.
class TRegrasParcPag
{
public:
    // A due date against the invoice's (the entry date when the payables go
    // by it, else the issue date); nothing to check without an issue date.
    static QString ConfereVencimento(const QDate& vencimento, const QDate& emissao, const QDate& entrada,
                                     bool pelaEntrada);
    // Row k's due date against each dated row above it: later, or not
    // earlier when equal dates are allowed.
    static QString ConfereOrdem(const QList<QDate>& vencimentos, int k, bool iguais);
    // Row k's value: not below zero, and the first row's not zero.
    static QString ConfereValor(int k, double valor);
    // The first two due dates once the rows are put together.
    static QString ConfereDuasPrimeiras(const QDate& primeira, const QDate& segunda, bool iguais);
    // The rows put together: a row with neither due date nor value takes
    // the row below it, over and over, so the filled rows end at the top
    // in their order.
    static void Organiza(TEstadoEntProd& estado);
    // A freight instalment: a dated one needs a value above zero, a value
    // needs its date. Answers the refusal (`naData`: the date is to be typed
    // again, else the value); empty when accepted.
    static QString ConfereParcelaFrete(bool datada, double valor, bool& naData);
};
