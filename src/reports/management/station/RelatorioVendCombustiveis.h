#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the fuel sales report is asked for: the branch range, the period
// (and its text), the kind ("L" litres, "V" values, "A" both) and whether
// the period is of the opening day.
struct TOpcoesVendCombustiveis {
    QString EmpresaIni, EmpresaFim, TextoIni, TextoFim, Tipo;
    QDate DataIni, DataFim;
    bool Abertura = false;
};

// "Vendas de Combustíveis": the fuel sold in the stored shift closings, day
// by day, with the day sums and the grand total.
class TRelatorioVendCombustiveis
{
public:
    TRelatorioVendCombustiveis(TConstrucaoRelatorio& relatorio, const TOpcoesVendCombustiveis& opcoes);

    void PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesVendCombustiveis m_o;
};
