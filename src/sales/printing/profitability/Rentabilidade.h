#pragma once

#include <QString>

// The profitability figures of one line of a sale (a product line or the
// freight), in money unless the name says percent.
struct TRentabilidadeLinha {
    QString CodProd, Descricao;
    bool Frete = false;
    double Quantidade = 0;
    double ValorLiquido = 0;
    double CustoUnitario = 0;
    double CustoOperUnitario = 0;
    double CustoAquisicao = 0;
    double Comissao = 0;
    double CustosVenda = 0;
    double DescFinanceiro = 0;
    double EmissaoDoc = 0;
    double OutrosCustos = 0;
    double CustoFinal = 0;
    double MargemBruta = 0;
    double MargemOperacional = 0;
    double PercRentBruta = 0;
    double PercRentOperacional = 0;
};

// The running totals of the sale's lines.
struct TRentabilidadeTotais {
    double TotalVenda = 0;
    double TotalCustoFinal = 0;
    double TotalCustoAquisicao = 0;
    double TotalMargemBruta = 0;
    double TotalMargemOperacional = 0;
    double PercRentBrutaVenda = 0;
    double PercRentOperVenda = 0;
};
