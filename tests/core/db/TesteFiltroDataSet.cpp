// The dataset filter: rows that fail the text are invisible to the cursor,
// to the count and to Locate; the text is read once.
#include "core/Excecoes.h"
#include "core/db/MemTable.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Fixture for the filter tests: a fresh in-memory table with one text column, one float column,
// one date-time column and three integer columns. It holds four rows in insertion order ABC, XAB,
// AB, O'BRIEN, and the expected strings in every test follow that order.
class FiltroDataSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t.AddField(QStringLiteral("NOME"), TFieldType::String, 10);
        t.AddField(QStringLiteral("VALOR"), TFieldType::Float);
        t.AddField(QStringLiteral("DATA"), TFieldType::DateTime);
        t.AddField(QStringLiteral("A"), TFieldType::Integer);
        t.AddField(QStringLiteral("B"), TFieldType::Integer);
        t.AddField(QStringLiteral("C"), TFieldType::Integer);
        // All fields are added before Open, and Linha then appends to the open table.
        t.Open();
        // name, value, date, A, B, C
        Linha("ABC", 10.5, QDate(2010, 1, 31), 1, 5, QVariant());
        // XAB is the only row with A = 2, and its B is null.
        Linha("XAB", 10.4, QDate(2010, 2, 1), 2, QVariant(), 7);
        // AB has a null VALOR, so it is the only match for "VALOR is Null". Its date is the only
        // one before 2010.
        Linha("AB", QVariant(), QDate(2009, 12, 31), 1, QVariant(), 3);
        // O'BRIEN gets no date at all, because Linha skips DATA for an invalid QVariant. Its name
        // also carries the quote used by the doubled-quote case.
        Linha("O'BRIEN", 20.0, QVariant(), 3, 4, 4);
    }
    // Appends and posts one row. A null QVariant for VALOR, A, B or C goes through SetValue, while
    // an invalid date leaves DATA untouched.
    void Linha(const char* nome, const QVariant& valor, const QVariant& data, const QVariant& a, const QVariant& b,
               const QVariant& c)
    {
        t.Append();
        t.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf8(nome));
        t.FieldByName(QStringLiteral("VALOR")).SetValue(valor);
        // A date becomes a date-time at midnight, which is why "DATA = 01/31/2010" matches ABC
        // exactly.
        if (data.isValid())
            t.FieldByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime(data.toDate(), QTime(0, 0)));
        t.FieldByName(QStringLiteral("A")).SetValue(a);
        t.FieldByName(QStringLiteral("B")).SetValue(b);
        t.FieldByName(QStringLiteral("C")).SetValue(c);
        t.Post();
    }
    // Walks the cursor from First to Eof and joins the visible names with commas. No visible rows
    // gives an empty string.
    QString Visiveis()
    {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName(QStringLiteral("NOME")).AsString();
        return r.join(QLatin1Char(','));
    }

    TMemTable t;
};

TEST_F(FiltroDataSet, LinhasMantidas)
{
    struct Caso {
        const char* filtro;
        const char* mantidas;
    };
    // A trailing star matches a prefix, and a leading star matches a suffix. A doubled quote
    // stands for one quote, and a trailing blank is not trimmed, so 'AB ' matches nothing. Dates
    // are month/day/year and decimals use a comma. "and" binds tighter than "or": XAB has A = 2
    // but a null B, so it drops out. In the last parenthesised case, ABC fails on its null C, XAB
    // passes on its null B, and AB passes on A = 1.
    const Caso casos[] = {
        {"NOME = 'AB*'", "ABC,AB"},
        {"NOME <> 'AB*'", "XAB,O'BRIEN"},
        {"NOME = '*AB'", "XAB,AB"},
        {"NOME = 'O''BRIEN'", "O'BRIEN"},
        {"NOME = 'AB'", "AB"},
        {"(NOME='XAB')", "XAB"},
        {"NOME = 'AB '", ""},
        {"DATA = 01/31/2010", "ABC"},
        {"DATA >= '01/31/2010'", "ABC,XAB"},
        {"DATA < 01/31/2010", "AB"},
        {"VALOR = 10,5", "ABC"},
        {"VALOR >= 10,5", "ABC,O'BRIEN"},
        {"VALOR is Null", "AB"},
        {"VALOR is not Null", "ABC,XAB,O'BRIEN"},
        {"A = 1 or A = 2 and B is not Null", "ABC,AB"},
        {"(A = 1 or A = 2) and B is not Null", "ABC"},
        // A node with its child branch in one pair of parentheses, then the next top row.
        {"((A = 1) or (B is Null)) and (C is not Null)", "XAB,AB"},
        {"", "ABC,XAB,AB,O'BRIEN"},
    };
    for (const Caso& c : casos) {
        t.SetFilter(QString::fromUtf8(c.filtro));
        t.SetFiltered(true);
        EXPECT_EQ(Visiveis(), QString::fromUtf8(c.mantidas)) << c.filtro;
        // SkipEmptyParts makes the empty expectation count as zero rows instead of one.
        EXPECT_EQ(t.RecordCount(), QString::fromUtf8(c.mantidas).split(QLatin1Char(','), Qt::SkipEmptyParts).size())
            << c.filtro;
        // Filtering is turned off after each case, so the next text is applied from scratch.
        t.SetFiltered(false);
    }
}

TEST_F(FiltroDataSet, LocateEVaziaRespeitamOFiltro)
{
    t.SetFilter(QStringLiteral("A = 1"));
    t.SetFiltered(true);
    // XAB exists but has A = 2, so Locate does not find it under the filter.
    EXPECT_FALSE(t.Locate(QStringLiteral("NOME"), QStringLiteral("XAB")));
    EXPECT_TRUE(t.Locate(QStringLiteral("NOME"), QStringLiteral("AB")));
    t.Last();
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("AB"));
    // Prior goes from AB straight to ABC, passing over the hidden XAB.
    t.Prior();
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ABC"));
    // The new text takes effect while filtering stays on. A = 9 matches no row, so the set is
    // empty and at Eof.
    t.SetFilter(QStringLiteral("A = 9"));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 4);
}

TEST_F(FiltroDataSet, IgualdadeSeguidaDeAlteracoesDasLinhas)
{
    // A single equality on a text column, row after row changed beneath it.
    t.SetFilter(QStringLiteral("NOME = 'ZZ'"));
    t.SetFiltered(true);
    EXPECT_EQ(Visiveis(), QString());
    t.SetFiltered(false);
    // The edit is made with filtering off, then the filter is turned on again to check that the
    // changed row now passes.
    t.First();
    t.Edit();
    t.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("ZZ"));
    t.Post();
    t.SetFiltered(true);
    EXPECT_EQ(Visiveis(), QStringLiteral("ZZ"));
    // This row is appended while filtering is on. Filtering is then toggled off and on before both
    // ZZ rows are expected.
    Linha("ZZ", 1.0, QVariant(), 1, 1, 1);
    t.SetFiltered(false);
    t.SetFiltered(true);
    EXPECT_EQ(Visiveis(), QStringLiteral("ZZ,ZZ"));
    EXPECT_EQ(t.RecordCount(), 2);
    t.Last();
    // Last is the appended ZZ row. Deleting it leaves the edited first row as the only match.
    t.Delete();
    EXPECT_EQ(Visiveis(), QStringLiteral("ZZ"));
}

TEST_F(FiltroDataSet, TextoMalFormadoFalha)
{
    // The texts are, in order: an unknown field, a missing operand, an unclosed parenthesis, an
    // unknown operator and an unclosed quote. The error comes from SetFiltered(true), not from
    // SetFilter.
    for (const char* f : {"NADA = 1", "A = ", "(A = 1", "A ~ 1", "NOME = 'x"}) {
        t.SetFilter(QString::fromUtf8(f));
        EXPECT_THROW(t.SetFiltered(true), Exception) << f;
        t.SetFiltered(false);
    }
}

} // namespace
