#pragma once

// The reads of the station's customer movement listings: the freight
// letters received, the services sold and the coupons paid by agreement.

#include <QDate>
#include <QString>
#include <memory>

class TQueryBdeDbExpress;

namespace ConsultasClientesPosto
{
// The branch's freight letters of the period (of one customer when given),
// with the customer's name, by day, name and document.
std::unique_ptr<TQueryBdeDbExpress> FAbreCartasFrete(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                     const QString& cliente);
// The exchanges of payment made with a freight letter in the period,
// whatever the customer.
std::unique_ptr<TQueryBdeDbExpress> FAbreTrocasCartaFrete(const QString& empresa, const QDate& inicio,
                                                          const QDate& fim);
// The service items of the branch's kept coupons of the period (of one
// customer when given), by customer, day and coupon.
std::unique_ptr<TQueryBdeDbExpress> FAbreServicos(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                  const QString& cliente);
// The branch's coupons of the period with an agreement value (of one
// customer when given), by day and customer's name (porNome) or code.
std::unique_ptr<TQueryBdeDbExpress> FAbreConvenios(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                   const QString& cliente, bool porNome);
} // namespace ConsultasClientesPosto
