// The branch's posting periods: each pair in order, the postings within the
// receipts, and the month of the opening balance.
#include "registers/commercial/RegrasFilial.h"

#include <gtest/gtest.h>

// Each case gives the period kind, whether the start date is being checked, that date, the other
// end of the same pair and, for Rec, the reference date from the other period. The expected
// message is empty when the date passes.
TEST(RegrasFilial, DatasDosPeriodos)
{
    using P = TPeriodoFilial;
    // nula is a default-constructed, invalid QDate, used for an end or reference that is not
    // filled in.
    const QDate d10(2024, 3, 10), d20(2024, 3, 20), nula;
    struct Caso {
        P periodo;
        bool inicio;
        // lanc is the date the Rec kind compares against; the Lanc cases show it is ignored for
        // that kind.
        QDate data, outra, lanc;
        const char* erro;
    } casos[] = {
        {P::Lanc, true, d10, d20, nula, ""},
        {P::Lanc, true, d20, d10, nula, "A data inicial dos recebimentos não pode ser maior do que a final!"},
        {P::Lanc, false, d10, d20, nula, "A data final dos recebimentos não pode ser menor do que a inicial!"},
        {P::Rec, true, d20, d10, nula, "A data inicial dos lançamentos não pode ser maior do que a final!"},
        {P::Fiscal, false, d10, d20, nula, "A data final dos lançamentos fiscais não pode ser menor do que a inicial!"},
        {P::Fiscal, true, d20, nula, nula, ""},
        {P::Rec, true, d10, d20, d20,
         "A data inicial dos lançamentos não pode ser menor do que a data inicial dos recebimentos!"},
        {P::Rec, false, d20, d10, d10,
         "A data final dos lançamentos não pode ser maior do que a data final dos recebimentos!"},
        {P::Rec, true, d20, nula, d10, ""},
        {P::Lanc, true, d10, nula, d20, ""},
    };
    // A null other end passes whatever the date, and so does a null reference. For Rec, the start
    // may not be before the reference start and the end may not be after the reference end: d10
    // against d20 fails as a start, and d20 against d10 fails as an end.
    for (const Caso& c : casos)
        EXPECT_EQ(FErroPeriodoFilial(c.periodo, c.inicio, c.data, c.outra, c.lanc), QString::fromUtf8(c.erro))
            << int(c.periodo) << c.inicio << c.data.toString().toStdString();
}

// The argument is year and month as yyyymm. The result is the last day of that month: February
// 2024 gives the 29th because the year is a leap year.
TEST(RegrasFilial, UltimoDiaDoSaldoInicial)
{
    EXPECT_EQ(FUltimoDiaSaldoInicial(QStringLiteral("202402")), QDate(2024, 2, 29));
    EXPECT_EQ(FUltimoDiaSaldoInicial(QStringLiteral("202312")), QDate(2023, 12, 31));
    // Empty text or a value without a month gives an invalid QDate rather than a guess.
    EXPECT_FALSE(FUltimoDiaSaldoInicial(QString()).isValid());
    EXPECT_FALSE(FUltimoDiaSaldoInicial(QStringLiteral("2024")).isValid());
}
