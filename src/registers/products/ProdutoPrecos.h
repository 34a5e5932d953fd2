#pragma once

#include <QString>
#include <optional>

// Price and margin arithmetic of the product register. Both directions use
// the same base (by PARACAD.CalcPVMedioCusto) and the variable sale expenses,
// so that a price computed from a margin gives the same margin back.

// The base of the price by PARACAD.CalcPVMedioCusto: "S" the average cost,
// "N" the cost, "U" the suggested price; nothing for any other value.
std::optional<double> FBasePreco(const QString& calcPVMedioCusto, double precoMedio, double precoCusto,
                                 double sugestao);

// Price from margin: base x (1 + dvv/100) x (1 + margem/100), rounded to the
// price's decimals; nothing when the base or the margin is not above 0.
std::optional<double> FPrecoPelaMargem(double base, double dvv, double margem, int decimais);

// Margin from price: (preco / (base x (1 + dvv/100)) - 1) x 100, rounded to 2
// decimals; nothing when the base or the price is 0.
std::optional<double> FMargemPeloPreco(double base, double dvv, double preco);

// The check of sale price n (1 to 4) when it is left with Enter and at the
// confirmation. regra is PARAFAT.PRECOPRODUTOn (empty when the column does
// not exist); aceitaZero the "accepts a zero price" box (visible, enabled and
// checked); ecommerce the installation's e-commerce mode, with prices 1 and 2.
struct TVerificacaoPreco {
    bool aceito = true;
    QString mensagem; // information message to show (also on acceptance)
};
TVerificacaoPreco FVerificaPreco(int n, double preco, const QString& regra, bool aceitaZero, bool ecommerce,
                                 double preco1, double preco2);

// The cost and the promotional price at the confirmation: the warning and
// the object name of the field it concerns, both empty when accepted.
// aceitaCustoZero is false when PARAFAT.ACEITACUSTOZERO is "N".
struct TFalhaPreco {
    QString mensagem;
    QString campo;
};
TFalhaPreco FVerificaCustoEPromocao(bool aceitaCustoZero, double custo, double preco1, double promocional);
