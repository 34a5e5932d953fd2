/*
 * Discounts n equal end-of-period payments p to today at rate taxa per period.
 */
#include "sales/closing/ValorPresente.h"

#include "core/Excecoes.h"

#include <cmath>

double FValorPresente(double taxa, int n, double p)
{
    if (taxa <= -1)
        throw Exception(QStringLiteral("Taxa de juros inválida para o cálculo do valor presente."));
    // Rate 0 would divide by zero, so the plain sum is used.
    if (taxa == 0)
        return p * n;
    const double fator = std::pow(1 + taxa, n);
    if (fator > 1e16)
        return 0;
    return p * (1 - 1 / fator) / taxa;
}
