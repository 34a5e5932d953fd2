#pragma once

#include "purchases/entry/ConsignacaoEntProd.h"

#include <QList>
#include <QString>
#include <QStringList>

// The item whose consigned lots are returned.
struct TItemDevLotesConsig {
    QString CodEmpresa, NumeroNf, CodFornec, CodProd, Descricao;
    double Quantidade = 0; // in the stock unit
};

// The rules of the return of consigned lots: the quantity typed for each
// lot (texts as typed, "1.234,5"), checked against the lot's balance and the
// item's quantity, and the lot lines the choice makes.
class TRegrasDevLotesConsig
{
public:
    TRegrasDevLotesConsig(TItemDevLotesConsig item, QList<TLoteConsignado> lotes);

    // A lot's grid texts: lot, dates, document, balance and the quantity
    // already chosen for it in `escolhidos` (empty when none).
    QStringList Celulas(int lote, const QList<TMvLoteTmp>& escolhidos) const;
    // The quantity typed for a lot, with those typed above it: the refusal
    // (empty when accepted) and, accepted, the text the cell then shows.
    QString ConfereLinha(const QStringList& digitadas, int lote, QString& mostra) const;
    // Ok: the quantities must add up to the item's; the refusal, or empty.
    QString ConfereTotal(const QStringList& digitadas) const;
    // The lines of the lots with a quantity typed.
    QList<TMvLoteTmp> Linhas(const QStringList& digitadas) const;

    // A typed quantity; false when it is not a number.
    static bool Quantidade(const QString& texto, double& valor);
    static QString Mascara(double valor);

private:
    double Soma(const QStringList& digitadas, int ate) const;
    TItemDevLotesConsig m_item;
    QList<TLoteConsignado> m_lotes;
};
