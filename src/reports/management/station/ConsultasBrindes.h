#pragma once

// The reads of the gift vouchers control report: the items that handed out
// gift vouchers in a period, their totals per net price, and the customer's
// and product's names.

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

class TQueryBdeDbExpress;

// The report's filter as typed (empty codes: every one).
struct TFiltroBrindes {
    QString Empresa, Turno, Cliente, Produto;
    QDate DataIni, DataFim;
};

namespace ConsultasBrindes
{
// VLRUNIT (net), CODCLIENTE, NOME, CODPROD, DESCRICAO, QUANTIDADE,
// QTDEVALEBRINDE, DT_MOVIMENTO by day, customer's name and coupon.
std::unique_ptr<TQueryBdeDbExpress> FAbreBrindes(const TFiltroBrindes& f);
// VLRUNIT, TOTALBRINDE, TOTALLITROS per net unit price.
std::unique_ptr<TQueryBdeDbExpress> FAbreTotaisPorPreco(const TFiltroBrindes& f);
// Invalid when not registered.
QVariant FNomeCliente(const QString& codigo);
QVariant FDescricaoProduto(const QString& codigo);
} // namespace ConsultasBrindes
