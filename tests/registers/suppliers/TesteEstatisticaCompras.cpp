// The customer's purchase statistics and overdue summary over worked numbers.
#include "registers/suppliers/EstatisticaCompras.h"

#include <gtest/gtest.h>

namespace {

// Two of the three purchases tie at 250; 100+250+250=600 over 3 purchases gives the mean 200; the
// first and last entries of the dated list come back as primeira and ultima, and an empty list
// only sets vazio.
TEST(EstatisticaCompras, MaiorCompraTotalEMedia)
{
    // Each purchase is built in field order: code, date, value.
    const QList<TCompraCliente> compras{{QStringLiteral("000001"), QDate(2026, 1, 5), 100},
                                        {QStringLiteral("000002"), QDate(2026, 2, 5), 250},
                                        {QStringLiteral("000003"), QDate(2026, 3, 5), 250}};
    const TResumoCompras r = TEstatisticaCompras::FResume(compras);
    EXPECT_FALSE(r.vazio);
    EXPECT_EQ(r.maior.codigo, QStringLiteral("000002")); // the earlier of the equal ones
    EXPECT_DOUBLE_EQ(r.maior.valor, 250);
    EXPECT_DOUBLE_EQ(r.total, 600);
    EXPECT_EQ(r.quantidade, 3);
    EXPECT_DOUBLE_EQ(r.media, 200);
    EXPECT_EQ(r.primeira.codigo, QStringLiteral("000001"));
    EXPECT_EQ(r.ultima.codigo, QStringLiteral("000003"));
    EXPECT_TRUE(TEstatisticaCompras::FResume({}).vazio);
}

// The reference day is fixed, so the day counts and not the run date decide each case.
TEST(EstatisticaCompras, DivisorDaMediaMensal)
{
    const QDate hoje(2026, 12, 13);
    // Without the three-month option the divisor is the whole months registered: 400 days give 13
    // (400 div 30), and anything under a month, 0 days included, gives 1. With the option, more
    // than 90 days switches to the last three months with divisor 3, so 91 and 400 days switch and
    // 90 does not.
    const struct {
        int diasCadastro;
        bool media3Meses;
        int divisor;
        bool ultimos3Meses;
    } casos[] = {
        {45, false, 1, false}, {400, false, 13, false}, {10, false, 1, false}, {0, false, 1, false},
        {91, true, 3, true},   {90, true, 3, false},    {400, true, 3, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.diasCadastro);
        // cadastro lies exactly diasCadastro days before hoje.
        const QDate cadastro = hoje.addDays(-c.diasCadastro);
        EXPECT_EQ(TEstatisticaCompras::FUsaUltimos3Meses(cadastro, hoje, c.media3Meses), c.ultimos3Meses);
        // The divisor is compared only where the case fixes it; the 90-day case with the option on
        // is checked on its own below.
        if (c.ultimos3Meses || !c.media3Meses)
            EXPECT_EQ(TEstatisticaCompras::FDivisorMedia(cadastro, hoje, c.media3Meses), c.divisor);
    }
    // 90 days exactly is not "more than 90": the whole months, 90 div 30.
    EXPECT_EQ(TEstatisticaCompras::FDivisorMedia(hoje.addDays(-90), hoje, true), 3);
    // 60 days with the option on falls back to the whole months: 60 div 30 = 2.
    EXPECT_EQ(TEstatisticaCompras::FDivisorMedia(hoje.addDays(-60), hoje, true), 2);
}

// The delays 10 and 4 average to 7 and the larger is 10; an entry of three zeros yields zero for
// both. The document label joins type and number with "/" and drops the slash when the type is
// empty; the long case is expected cut to 18 characters, the number keeping only its first eight
// digits.
TEST(EstatisticaCompras, AtrasosEDocumento)
{
    // An open document due 10 days ago and one settled 4 days late.
    const TResumoAtrasos r = TEstatisticaCompras::FResumeAtrasos({{1, 10, 10}, {1, 4, 4}});
    EXPECT_EQ(r.media, 7);
    EXPECT_EQ(r.maior, 10);
    const TResumoAtrasos nada = TEstatisticaCompras::FResumeAtrasos({{0, 0, 0}});
    EXPECT_EQ(nada.media, 0);
    EXPECT_EQ(nada.maior, 0);
    EXPECT_EQ(TEstatisticaCompras::FDocumentoAtraso(QStringLiteral("DP"), QStringLiteral("123")), QStringLiteral("DP/123"));
    EXPECT_EQ(TEstatisticaCompras::FDocumentoAtraso(QString(), QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(TEstatisticaCompras::FDocumentoAtraso(QStringLiteral("DUPLICATA"), QStringLiteral("1234567890")),
              QStringLiteral("DUPLICATA/12345678"));
}

} // namespace
