#pragma once

// The read of the sales-by-period report: the sold items of the orders (or
// of the fiscal-printer coupons) of a branch and period.

#include <QDate>
#include <QString>
#include <memory>

class TQueryBdeDbExpress;

// The report's filter as typed.
struct TFiltroVendasPer {
    bool Ecf = false; // the coupons instead of the orders
    QString Empresa, Turno; // empty shift: every one
    QDate DataIni, DataFim;
    bool SoCombustiveis = false, ComCombustiveis = false;
    QString GrupoCombustivel;
};

namespace ConsultasVendasPer
{
// CODPROD, QUANTIDADE, VLRUNIT, DESCONTO, DESCRICAO (and CODGRADE, DIA,
// CODCLIENTE, NOME, DESCGRADE when analitico), by day, customer and product
// (analitico) or by product.
std::unique_ptr<TQueryBdeDbExpress> FAbreVendas(const TFiltroVendasPer& f, bool analitico);
} // namespace ConsultasVendasPer
