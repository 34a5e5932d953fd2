// The present value of a financing's instalments.
#include "core/Excecoes.h"
#include "sales/closing/ValorPresente.h"

#include <gtest/gtest.h>

TEST(ValorPresente, Casos)
{
    struct Caso {
        const char* nome;
        double taxa;
        int n;
        double p;
        double esperado;
    };
    // Each expected value is the sum of p/(1+taxa)^k for k = 1..n: at zero rate 12 × 50 = 600; at
    // -0.5 the divisors 0.5 and 0.25 give 200 + 400 = 600.
    const Caso casos[] = {
        {"2 % em 9 de 100", 0.02, 9, 100, 816.2237},
        {"1,5 % em 9 de 100", 0.015, 9, 100, 836.0517},
        {"1,5 % em 10 de 100", 0.015, 10, 100, 922.2185},
        {"taxa zero", 0, 12, 50, 600},
        {"fator acima de 10^16", 1.0, 60, 100, 0},
        {"taxa negativa acima de -100 %", -0.5, 2, 100, 600},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_NEAR(FValorPresente(c.taxa, c.n, c.p), c.esperado, 5e-5);
    }
    // Rates of -100 % and below, where 1 + taxa is zero or negative, throw.
    EXPECT_THROW(FValorPresente(-1, 3, 100), Exception);
    EXPECT_THROW(FValorPresente(-1.5, 3, 100), Exception);
}
