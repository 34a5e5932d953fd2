// Number and date pictures of printed report fields.
#include "core/FormataMascara.h"

#include "TelaTeste.h"

#include <gtest/gtest.h>

// In the picture ',' groups thousands and '.' marks decimals, while the output uses '.' and ','.
// Halves round up (2.25 → "2,3", 999.5 → "1.000"). A second ';' section drops the sign of
// negatives, and a third applies when the value rounds to zero.
TEST(FormataMascara, Numeros)
{
    struct Caso {
        const char* mascara;
        double valor;
        const char* texto;
    };
    const Caso casos[] = {
        {"#,##0.000", 3.5, "3,500"},
        {"#,##0.000", 1234567.8915, "1.234.567,892"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"0.00;(0.00)", -2.5, "(2,50)"},
        {"0.00;(0.00);zero", 0.001, "zero"},
        {"#.##", 0, ""},
        {"000", 7, "007"},
        {"R$ #,##0.00", 10, "R$ 10,00"},
        {"0.0", 2.25, "2,3"},
        {"#,##0", 999.5, "1.000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FFormataNumeroPicture(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.texto)) << c.mascara;
}

TEST(FormataMascara, Datas)
{
    // The moment falls on a Sunday, which the weekday-name cases expect.
    const QDateTime momento(QDate(2010, 1, 31), QTime(14, 5, 9));
    struct Caso {
        const char* mascara;
        const char* texto;
    };
    // "mm" is the month, except after an hour, where it is the minutes as "nn" is; quoted text is
    // copied as written.
    const Caso casos[] = {
        {"dd/mm/yyyy", "31/01/2010"},
        {"d/m/yy", "31/1/10"},
        {"dddd, d 'de' mmmm 'de' yyyy", "Domingo, 31 de Janeiro de 2010"},
        {"ddd mmm", "Dom Jan"},
        {"hh:nn:ss", "14:05:09"},
        {"h:mm", "14:05"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FFormataDataPicture(QString::fromUtf8(c.mascara), momento), QString::fromUtf8(c.texto)) << c.mascara;
}
