#pragma once

// The reads of the fuelling contracts listing: the contracts of a period,
// the customer's name, the payment term's description, the customer's
// vehicles and promotional prices.

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

class TQueryBdeDbExpress;

namespace ConsultasContratos
{
// The customer's name; invalid when the customer is not registered.
QVariant FNomeCliente(const QString& codigo);
// The payment term's description; invalid when it is not registered.
QVariant FDescricaoPrazo(const QString& codPrazo);
// The contracts signed in the period (of one customer when given), with the
// customer's name, by name (porNome) or by code.
std::unique_ptr<TQueryBdeDbExpress> FAbreContratos(const QDate& ini, const QDate& fim, const QString& cliente,
                                                   bool porNome);
// The customer's vehicles, by plate.
std::unique_ptr<TQueryBdeDbExpress> FAbrePlacas(const QString& cliente);
// The customer's promotional prices with the product's description.
std::unique_ptr<TQueryBdeDbExpress> FAbrePromocoes(const QString& cliente);
} // namespace ConsultasContratos
