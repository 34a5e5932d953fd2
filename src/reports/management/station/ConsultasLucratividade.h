#pragma once

// The read of the products' profitability report: the shift closings'
// items of a branch and period summed per product and grade (and day).

#include <QDate>
#include <QString>
#include <memory>

class TQueryBdeDbExpress;

// The report's filter as typed.
struct TFiltroLucratividade {
    QString Empresa, Produto; // empty product: every one
    QDate DataIni, DataFim;
    QString Imprime;          // "C" fuels, "V" other sales (of Grupo, or all but fuels), else everything
    QString Grupo, GrupoCombustivel;
};

namespace ConsultasLucratividade
{
// CODPROD, CODGRADE, DESCRICAO, UNIDADESAIDA, DESCGRADE, CUSTO, QUANTIDADE,
// VENDA (and DTENCERRA first when porDia), by (day,) product and grade;
// juncaoInterna leaves out the items of products no longer registered.
std::unique_ptr<TQueryBdeDbExpress> FAbreLucro(const TFiltroLucratividade& f, bool porDia, bool juncaoInterna);
} // namespace ConsultasLucratividade
