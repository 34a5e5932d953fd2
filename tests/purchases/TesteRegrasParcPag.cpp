// The checks of the payable instalments without their dialog: the due date
// against the invoice's, the order of the rows, the values and the first two
// dates.
#include "purchases/dialogs/RegrasParcPag.h"

#include <gtest/gtest.h>

// ConfereOrdem checks row k, counted from 0, against the nearest earlier row that has a date. The
// message numbers rows from 1, so k=1 is the "2º". When iguais is false a date equal to the
// earlier one is refused. When it is true equal dates pass, but a date before the earlier one is
// refused with the other message.
TEST(RegrasParcPag, OrdemDosVencimentos)
{
    const QDate d1(2026, 1, 10), d2(2026, 2, 10);
    const struct {
        QList<QDate> datas;
        int k;
        bool iguais;
        QString erro;
    } casos[] = {
        {{d1, d2}, 1, false, {}},
        {{d1, d1}, 1, false, QStringLiteral("A data de vencimento da 2º parcela deve ser maior do que a da 1ª parcela.")},
        {{d1, d1}, 1, true, {}},
        {{d2, d1}, 1, true,
         QStringLiteral("A data de vencimento da 2º parcela deve ser maior ou igual ultima parcela informada.")},
        // Rows without a date are skipped: the third against the first.
        {{d2, QDate(), d1}, 2, false, QStringLiteral("A data de vencimento da 3º parcela deve ser maior do que a da 1ª parcela.")},
        {{d1, QDate(), d2}, 2, false, {}},
        {{d2, QDate()}, 1, false, {}},
    };
    // The last case shows that a row without a date of its own is not checked at all.
    for (const auto& c : casos)
        EXPECT_EQ(TRegrasParcPag::ConfereOrdem(c.datas, c.k, c.iguais), c.erro) << c.k << " " << c.iguais;
}

TEST(RegrasParcPag, ValoresDataDaNotaEDuasPrimeiras)
{
    // ConfereValor takes the row index from 0 and reports it from 1: 0 gives "parcela 1" and 3
    // gives "parcela 4". A zero is refused on index 0 but accepted on index 3, while a negative
    // value is refused on index 3.
    EXPECT_EQ(TRegrasParcPag::ConfereValor(0, 0), QStringLiteral("A parcela 1 não pode ser zero!"));
    EXPECT_EQ(TRegrasParcPag::ConfereValor(3, -1), QStringLiteral("A parcela 4 esta com valor menor que zero!"));
    EXPECT_TRUE(TRegrasParcPag::ConfereValor(3, 0).isEmpty());

    const QDate emissao(2026, 3, 1), entrada(2026, 3, 5), venc(2026, 3, 3);
    // The due date of 3 March falls after the 1 March issue and before the 5 March entry. It
    // passes when the last flag is false, and is checked against the entry date when the flag is
    // true.
    EXPECT_TRUE(TRegrasParcPag::ConfereVencimento(venc, emissao, entrada, false).isEmpty());
    EXPECT_EQ(TRegrasParcPag::ConfereVencimento(venc, emissao, entrada, true),
              QStringLiteral("Data de vencimento não pode ser menor que a data de entrada da NF!"));
    EXPECT_EQ(TRegrasParcPag::ConfereVencimento(QDate(2026, 2, 1), emissao, entrada, false),
              QStringLiteral("Data de vencimento não pode ser menor que a data de emissão da NF!"));
    // Without an issue date nothing is checked.
    EXPECT_TRUE(TRegrasParcPag::ConfereVencimento(QDate(2026, 2, 1), QDate(), entrada, true).isEmpty());

    // With the flag false, equal first and second dates are refused. With it true they pass, but a
    // first date of 5 March after a second of 3 March is refused with the "menor ou igual"
    // message.
    EXPECT_EQ(TRegrasParcPag::ConfereDuasPrimeiras(venc, venc, false),
              QStringLiteral("A data de vencimento da 1º parcela deve ser menor que a 2º parcela "));
    EXPECT_TRUE(TRegrasParcPag::ConfereDuasPrimeiras(venc, venc, true).isEmpty());
    EXPECT_EQ(TRegrasParcPag::ConfereDuasPrimeiras(entrada, venc, true),
              QStringLiteral("A data de vencimento da 1º parcela deve ser menor ou igual a 2º parcela "));
}
