#pragma once

#include <QString>

class TConexao;

// A stored item of the invoice as the items consultation of the purchase
// entry shows it: the values of its first grade row, the quantity and ST
// value of all its grade rows, and the total and IPI worked out again from
// them (the header's percentage discount for the IPI).
struct TItemGravadoEntProd {
    QString Descricao, Descricao2, TipoFisc, CodTribut, Cfop;
    double PrecoNf = 0, DescVlr = 0, AliqIpi = 0, AliqIcm = 0, BaseIcm = 0;
    bool ConsValorItem = false, Substrib = false;
    double AcrescimoCusto = 0, PrecoCustoDigitado = 0;
    // Zero unless the item carries ST.
    double LucroSt = 0, BaseSt = 0, AliqSt = 0;
    double Quantidade = 0, ValorSt = 0, PrecoTotal = 0, ValorIpi = 0;
};

// False when the invoice has no row of the product.
bool FLeItemGravadoEntProd(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                           const QString& numeroNf, const QString& codProd, TItemGravadoEntProd& item);
