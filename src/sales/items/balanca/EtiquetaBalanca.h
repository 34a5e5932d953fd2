#pragma once

// Bar codes of products weighed beforehand on a label-printing scale: the
// leading characters identify the product by the start of its reference and
// the next ones hold the weight (or the package's value) with implied
// decimals. Pure functions over the branch's point-of-sale parameters.

#include <QString>

struct TLayoutEtiquetaBalanca {
    QString Prefixo;   // PARAMPDV.IdenBalancaCodBarra
    int DigsRef = 0;   // PARAMPDV.DigsRefCodBarra (the prefix included)
    int DigsValor = 0; // PARAMPDV.DigsValorCodBarra
    int Decimais = 0;  // PARAMPDV.DecimaisCodBarra
    QString Tipo;      // PARAMPDV.TipoCodBarra: "P" weight, else value
};

// True when the layout is set and the code begins with its prefix.
bool FEhEtiquetaBalanca(const QString& codigo, const TLayoutEtiquetaBalanca& layout);

// The LIKE pattern of the product's reference: the first DigsRef characters
// (blank-padded when the code is shorter) followed by "%".
QString FReferenciaEtiquetaBalanca(const QString& codigo, const TLayoutEtiquetaBalanca& layout);

struct TLinhaEtiquetaBalanca {
    bool Lida = true;       // false when the number could not be read
    double Quantidade = 1;
    double Valor = 0;       // the label's value (value kind)
};

// The line's quantity from the label: the weight (kind "P"; a product sold
// in "UNID" takes the number as a count), or the value divided by the unit
// price (value kind; with no price the quantity stays 1).
TLinhaEtiquetaBalanca FCalculaEtiquetaBalanca(const QString& codigo, const TLayoutEtiquetaBalanca& layout,
                                              double precoUnitario, const QString& unidade);
