#pragma once

#include "reports/management/station/GraficoVendas.h"

#include <QDate>
#include <QStringList>

// The coupon items the fuel sales charts read: the branch's sales of the
// period that were not cancelled, of fuels only, optionally of some
// attendants and some products, in the order the slots are cut.
QList<TVendaGrafico> FLeVendasGrafico(const QDate& inicio, const QDate& fim, const QString& empresa,
                                      const QStringList& frentistas, const QStringList& produtos, bool porFrentista);

// Every salesperson as the attendant list shows them ("code - name").
QStringList FLeFrentistasGrafico();
