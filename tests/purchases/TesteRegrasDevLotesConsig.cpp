// The return of consigned lots without its window: each lot's quantity
// against its balance and the item's, the total on Ok and the lot lines made.
#include "purchases/dialogs/RegrasDevLotesConsig.h"

#include <gtest/gtest.h>

namespace {

// Builds rules for one item of quantity 10, the last constructor argument, with two lots. L1 has a
// balance of 6 and its own document "000050". L2 has a balance of 8 and no document. The balances
// add up to 14, more than the item's 10. So a quantity can pass its own lot's balance and still be
// refused against the item's total.
TRegrasDevLotesConsig RegrasDoisLotes()
{
    TItemDevLotesConsig item{QStringLiteral("01"), QStringLiteral("000077"), QStringLiteral("000012"),
                             QStringLiteral("000123"), QStringLiteral("PNEU"), 10};
    TLoteConsignado a;
    a.CodLote = QStringLiteral("L1");
    a.Saldo = 6;
    a.Documento = QStringLiteral("000050");
    TLoteConsignado b;
    b.CodLote = QStringLiteral("L2");
    b.Saldo = 8;
    return TRegrasDevLotesConsig(item, {a, b});
}

} // namespace

// Each case lists the quantities typed in the rows up to and including the row checked, the index
// of that row, and the expected message and display. Earlier rows count toward the item's total.
// For example, 6 plus 4,5 is 10,5: that is within L2's balance of 8 but above the item's 10, so
// the sale message comes back. On lot 0, 6,5 is refused against L1's balance of 6.
TEST(RegrasDevLotesConsig, QuantidadeDeCadaLote)
{
    const TRegrasDevLotesConsig r = RegrasDoisLotes();
    const struct {
        QStringList digitadas;
        int lote;
        QString erro, mostra;
    } casos[] = {
        {{QStringLiteral("5")}, 0, {}, QStringLiteral("5,00")},
        {{QStringLiteral("")}, 0, {}, {}},
        {{QStringLiteral("x")}, 0, QStringLiteral("Valor invalido para a quantidade."), {}},
        {{QStringLiteral("0")}, 0, QStringLiteral("A quantidade não pode ser menor ou igual a zero."), {}},
        {{QStringLiteral("6,5")}, 0,
         QStringLiteral("A quantidade informada não pode ser maior que a quantidade disponível."), {}},
        {{QStringLiteral("6"), QStringLiteral("4")}, 1, {}, QStringLiteral("4,00")},
        {{QStringLiteral("6"), QStringLiteral("4,5")}, 1,
         QStringLiteral("A quantidade de lotes não pode se superior à quantidade da venda!"), {}},
    };
    // The displayed text is compared only when no message is expected. An empty entry gives
    // neither a message nor a display.
    for (const auto& c : casos) {
        QString mostra;
        EXPECT_EQ(r.ConfereLinha(c.digitadas, c.lote, mostra), c.erro) << c.digitadas.join(QLatin1Char('|')).toStdString();
        if (c.erro.isEmpty())
            EXPECT_EQ(mostra, c.mostra) << c.digitadas.join(QLatin1Char('|')).toStdString();
    }
}

// ConfereTotal compares the sum of all rows with the item's 10. Here 6+3=9 is refused as less,
// 6+5=11 is refused as more, and only 6+4=10 passes.
TEST(RegrasDevLotesConsig, TotalDoItemELinhasDosLotes)
{
    const TRegrasDevLotesConsig r = RegrasDoisLotes();
    EXPECT_EQ(r.ConfereTotal({QStringLiteral("6"), QStringLiteral("3")}),
              QStringLiteral("A quantidade informada para os lotes não pode ser menor que a quantidade total do produto"));
    EXPECT_EQ(r.ConfereTotal({QStringLiteral("6"), QStringLiteral("5")}),
              QStringLiteral("A quantidade informada para os lotes não pode ser maior que a quantidade total do produto"));
    EXPECT_TRUE(r.ConfereTotal({QStringLiteral("6"), QStringLiteral("4")}).isEmpty());

    // The empty first row makes no line, so the single line belongs to the second lot. "1.0,5" is
    // read with the dot as a thousands separator and the comma as the decimal point, which gives
    // 10.5.
    const QList<TMvLoteTmp> linhas = r.Linhas({QString(), QStringLiteral("1.0,5")});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).CodLote, QStringLiteral("L2"));
    EXPECT_DOUBLE_EQ(linhas.at(0).Quantidade, 10.5);
    // A lot without a document of its own keeps the invoice's.
    EXPECT_EQ(linhas.at(0).DoctoOrig, QStringLiteral("000077"));
    // One row maps to the first lot, L1, which carries its own document, so no fallback to the
    // invoice's applies.
    EXPECT_EQ(r.Linhas({QStringLiteral("2")}).at(0).DoctoOrig, QStringLiteral("000050"));

    QList<TMvLoteTmp> escolhidos = r.Linhas({QStringLiteral("2"), QStringLiteral("3")});
    // The last cell of row 1 shows the quantity chosen for L2, 3, with two decimals. With no
    // chosen lines the cell is empty.
    EXPECT_EQ(r.Celulas(1, escolhidos).last(), QStringLiteral("3,00"));
    EXPECT_EQ(r.Celulas(0, {}).last(), QString());
}
