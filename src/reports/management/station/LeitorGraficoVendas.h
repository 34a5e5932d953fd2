#pragma once

#include "reports/management/station/RegrasGraficoVendas.h"

#include <QDate>
#include <QStringList>

// The coupon items the fuel sales charts read: the branch's sales of the
// period that were not cancelled, of fuels only, optionally of some
// attendants and some products, in the order the slots are cut.
QList<TVendaGrafico> FLeVendasGrafico(const QDate& inicio, const QDate& fim, const QString& empresa,
                                      const QStringList& frentistas, const QStringList& produtos, bool porFrentista);

// Every salesperson as the attendant list shows them ("code - name").
QStringList FLeFrentistasGrafico();

// A product typed on the list of the peak-hour chart (by any of the search
// keys), not on the list yet (naLista: the codes of the other rows) and of
// the fuel group. Empty when accepted (codigo and descricao filled), else
// the refusal to show.
QString FProdutoGrafico(const QString& texto, const QStringList& naLista, QString& codigo, QString& descricao);
