// The arithmetic of a financing: retention in both modes of
// PARAPDV.RetencaoLimiteAlemMaximo, the instalment and the net value.
#include "sales/closing/FinanciamentoPdv.h"

#include <gtest/gtest.h>

namespace {
// Builds a plan marked as found, with 1.5 a month and 2 charged fixed, so each case varies only
// the entry flag, the count, the retention rate and the limit.
TPlanoFinanc Plano(bool entrada, int parcelas, double retencao, double limite)
{
    TPlanoFinanc p;
    p.Encontrado = true;
    p.Entrada = entrada;
    p.NumParc = parcelas;
    p.TaxaAM = 1.5;
    p.TaxaCobrada = 2;
    p.TaxaRetencao = retencao;
    p.RetencaoLimiteAlemMaximo = limite;
    return p;
}
} // namespace

TEST(CalculoFinanciamento, Retencao)
{
    struct Caso {
        const char* nome;
        bool alemMaximo;
        double coeficiente, vlrFinanciar, tac, retencao, limite;
        double esperado;
    };
    // 160 is 20 % of the 800 financed: a limit of 25 keeps it, while a limit of 10 falls back to 3
    // % of 800, which is 24. 333.33 × 3 % is 9.9999, expected as 9.99. With coefficient zero a
    // rate of -3 still yields 24, and 790 plus a Tac of 10 gives the same base as 800.
    const Caso casos[] = {
        {"taxa do plano sobre o financiado", false, 0.125, 800, 0, 3, 0, 24},
        {"truncada, nao arredondada", false, 0.125, 333.33, 0, 3, 0, 9.99},
        {"pelo coeficiente dentro do limite", true, 0.125, 800, 0, 3, 25, 160},
        {"acima do limite volta a taxa do plano", true, 0.125, 800, 0, 3, 10, 24},
        {"coeficiente zero usa a taxa do plano", true, 0, 800, 0, -3, 25, 24},
        {"tac entra na base", true, 0.125, 790, 10, 3, 25, 160},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPlanoFinanc p = Plano(true, 10, c.retencao, c.limite);
        p.Tac = c.tac;
        EXPECT_DOUBLE_EQ(FRetencaoFinanc(p, c.coeficiente, c.vlrFinanciar, c.alemMaximo), c.esperado);
    }
}

TEST(CalculoFinanciamento, MensalidadeEValorLiquido)
{
    TPlanoFinanc p = Plano(true, 10, 3, 0);
    p.Tac = 5;
    p.TacLoja = 5;
    // The insurance is part of the base only outside the "S" mode; there the retention is taken off.
    EXPECT_DOUBLE_EQ(FValorMensalidadeFinanc(p, 0.1, 780, 10, 24, false), 80);
    EXPECT_DOUBLE_EQ(FValorMensalidadeFinanc(p, 0.1, 780, 10, 30, true), 76);

    TPlanoFinanc semTac = Plano(true, 10, 3, 0);
    TDadosFinanc d;
    d.VlrFinanciar = 800;
    d.Retencao = 24;
    // PV(2 %, 9, 100) - 24, plus the spread PV(1.5 %, 10, 100) - 800.
    EXPECT_DOUBLE_EQ(FValorLiquidoFinanc(semTac, d, 10, 100, true), 914.44);
    EXPECT_DOUBLE_EQ(FValorLiquidoFinanc(semTac, d, 10, 100, false), 792.22);
    semTac.TaxaAM = 2;
    // With TaxaAM equal to the 2 % charged, no spread is added.
    EXPECT_DOUBLE_EQ(FValorLiquidoFinanc(semTac, d, 10, 100, true), 792.22);
    semTac.Entrada = false;
    // Without an entry all ten instalments are discounted: PV(2 %, 10, 100) is 898.26, and less 24
    // that is 874.26.
    EXPECT_DOUBLE_EQ(FValorLiquidoFinanc(semTac, d, 10, 100, false), 874.26);
}

TEST(CalculoFinanciamento, ColunasEFormas)
{
    const QStringList& c = FColunasCoeficientes();
    // The names run from minus 15 to plus 150 in steps of 5: three negatives, zero and thirty
    // positives make 34.
    ASSERT_EQ(c.size(), 34);
    EXPECT_EQ(c.first(), QStringLiteral("COEFICIENTEMENOS15"));
    EXPECT_EQ(c.at(2), QStringLiteral("COEFICIENTEMENOS5"));
    EXPECT_EQ(c.at(3), QStringLiteral("COEFICIENTE00"));
    EXPECT_EQ(c.at(4), QStringLiteral("COEFICIENTEMAIS5"));
    EXPECT_EQ(c.last(), QStringLiteral("COEFICIENTEMAIS150"));
    // Indices 0 to 2 survive the round trip through their description; an unknown description
    // gives -1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FFormaPgtoFinancDesc(FDescFormaPgtoFinanc(i)), i);
    EXPECT_EQ(FDescFormaPgtoFinanc(1), QStringLiteral("Cheque_Pre_Datado"));
    EXPECT_EQ(FCodFormaPgtoFinanc(2), QStringLiteral("03"));
    EXPECT_EQ(FFormaPgtoFinancDesc(QStringLiteral("Boleto")), -1);
}
