// The four field forms of the Sintegra lines and the one-byte code page.
#include "fiscal/sintegra/CamposSintegra.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QString>
#include <gtest/gtest.h>

using namespace Sintegra;

// A drops leading blanks, then pads or cuts on the right to the size. R pads on the left and keeps
// the last characters ("123456" gives "3456"). Z trims, zero-pads and also keeps the last digits.
// N writes the value in the given decimals without a point. A minus sign goes after the padding
// zeros ("000000000-150"), -0.0 gets no sign, and a number that is too long keeps its last digits,
// losing the sign when it no longer fits ("2350"). 2.675 rounds up to 268 and 0.0005 at three
// decimals to 1.
TEST(CamposSintegra, FormasDosCampos)
{
    struct Caso {
        QString obtido, esperado;
    };
    const Caso casos[] = {
        {A(QStringLiteral("  OLEO  "), 6), QStringLiteral("OLEO  ")},
        {A(QStringLiteral("ABCDEFGH"), 4), QStringLiteral("ABCD")},
        {A(QString(), 3), QStringLiteral("   ")},
        {R(QStringLiteral("12"), 4), QStringLiteral("  12")},
        {R(QStringLiteral("123456"), 4), QStringLiteral("3456")},
        {Z(QStringLiteral(" 12 "), 5), QStringLiteral("00012")},
        {Z(QStringLiteral("1234567"), 5), QStringLiteral("34567")},
        {N(140.0, 13, 2), QStringLiteral("0000000014000")},
        {N(22.32, 13, 2), QStringLiteral("0000000002232")},
        {N(1.15, 12, 2), QStringLiteral("000000000115")},
        {N(0.0005, 11, 3), QStringLiteral("00000000001")},
        {N(0, 4, 0), QStringLiteral("0000")},
        {N(-1.5, 13, 2), QStringLiteral("000000000-150")},
        {N(-0.0, 5, 2), QStringLiteral("00000")},
        {N(7, 3, 0), QStringLiteral("007")},
        {N(123456789.0, 4, 0), QStringLiteral("6789")},
        {N(-123.5, 4, 2), QStringLiteral("2350")},
        {N(-123.5, 6, 2), QStringLiteral("-12350")},
        {N(2.675, 5, 2), QStringLiteral("00268")},
        {N(1e15, 4, 0), QStringLiteral("0000")},
        {DataAAAAMMDD(QStringLiteral("15/03/2024")), QStringLiteral("20240315")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

// The number added to a line is the one N gives, whole or not.
TEST(CamposSintegra, NumeroAnexadoIgualAoDeN)
{
    struct Caso {
        double valor;
        int n, d;
    };
    for (const Caso& c : {Caso{140.0, 13, 2}, Caso{1.15, 12, 2}, Caso{0.0005, 11, 3}, Caso{-1.5, 13, 2},
                          Caso{123456789.0, 4, 0}, Caso{2.675, 5, 2}, Caso{1e15, 4, 0}, Caso{12.5, 6, 5}, Caso{-0.0005, 6, 3},
                          Caso{-12345678.0, 4, 0}}) {
        QString linha = QStringLiteral("54");
        // PAnexaN must append exactly N's text for the same value, and its result must be true
        // exactly when that text holds a minus sign.
        const bool menos = PAnexaN(linha, c.valor, c.n, c.d);
        EXPECT_EQ(linha, QStringLiteral("54") + N(c.valor, c.n, c.d)) << c.valor;
        EXPECT_EQ(menos, N(c.valor, c.n, c.d).contains(QLatin1Char('-'))) << c.valor;
    }
}

// The dates of the file as QDate::toString writes them, any year.
TEST(CamposSintegra, TextoDaDataIgualAoDoQDate)
{
    // The list includes years of three and five digits, a negative year and the null date, whose
    // text must stay null rather than empty.
    for (const QDate& d : {QDate(2024, 3, 1), QDate(2024, 12, 31), QDate(1000, 1, 1), QDate(9999, 12, 31),
                           QDate(999, 5, 7), QDate(10000, 1, 2), QDate(-44, 3, 15), QDate()}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(TextoData(d, TFormaData::AAAAMMDD), d.toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(TextoData(d, TFormaData::DD_MM_AAAA), d.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(TextoData(d, TFormaData::MMAAAA), d.toString(QStringLiteral("MMyyyy")));
        EXPECT_EQ(TextoData(d, TFormaData::AAAAMMDD).isNull(), d.toString(QStringLiteral("yyyyMMdd")).isNull());
    }
}

TEST(CamposSintegra, TextoDeTamanhoFixoCortaAoGravar)
{
    Sintegra::TReg54 r;
    // Assigning to the 14-character field cuts the 16-character code to its first 14.
    r.codprod = QStringLiteral("1234567890123456");
    EXPECT_EQ(r.codprod.v, QStringLiteral("12345678901234"));
}

TEST(CamposSintegra, CodigoAnsiUmBytePorCaractere)
{
    // Seven characters give seven bytes. A character with no one-byte code becomes '?', and the
    // tab becomes a blank.
    const QByteArray b = FCodificaAnsi(QStringLiteral("AÇÃO€\u4e2d\t"));
    EXPECT_EQ(b, QByteArray("A\xC7\xC3O\x80? ", 7));
}

TEST(CamposSintegra, CodigoConvenioPelaDataFinal)
{
    struct Caso {
        QDate fim;
        int codigo;
    };
    // End dates up to 2002 give code 1, those within 2003 give 2, and those from 2004 on give 3.
    for (const Caso& c : {Caso{QDate(2002, 12, 31), 1}, Caso{QDate(2003, 1, 31), 2}, Caso{QDate(2003, 12, 31), 2},
                          Caso{QDate(2004, 1, 31), 3}})
        EXPECT_EQ(TDMSintegra::FCodigoConvenio(c.fim), c.codigo);
    // FDataFimMes returns the last day of the date's month, 29 in a leap February.
    EXPECT_EQ(TDMSintegra::FDataFimMes(QDate(2024, 2, 15)), QDate(2024, 2, 29));
    EXPECT_EQ(TDMSintegra::FDataFimMes(QDate(2024, 12, 1)), QDate(2024, 12, 31));
}
