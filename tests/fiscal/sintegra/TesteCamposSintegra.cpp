// The four field forms of the Sintegra lines and the one-byte code page.
#include "fiscal/sintegra/CamposSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QString>
#include <gtest/gtest.h>

using namespace Sintegra;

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
        {DataAAAAMMDD(QStringLiteral("15/03/2024")), QStringLiteral("20240315")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(CamposSintegra, TextoDeTamanhoFixoCortaAoGravar)
{
    Sintegra::TReg54 r;
    r.codprod = QStringLiteral("1234567890123456");
    EXPECT_EQ(r.codprod.v, QStringLiteral("12345678901234"));
}

TEST(CamposSintegra, CodigoAnsiUmBytePorCaractere)
{
    const QByteArray b = FCodificaAnsi(QStringLiteral("AÇÃO€\u4e2d\t"));
    EXPECT_EQ(b, QByteArray("A\xC7\xC3O\x80? ", 7));
}

TEST(CamposSintegra, CodigoConvenioPelaDataFinal)
{
    struct Caso {
        QDate fim;
        int codigo;
    };
    for (const Caso& c : {Caso{QDate(2002, 12, 31), 1}, Caso{QDate(2003, 1, 31), 2}, Caso{QDate(2003, 12, 31), 2},
                          Caso{QDate(2004, 1, 31), 3}})
        EXPECT_EQ(TDMSintegra::FCodigoConvenio(c.fim), c.codigo);
    EXPECT_EQ(TDMSintegra::FDataFimMes(QDate(2024, 2, 15)), QDate(2024, 2, 29));
    EXPECT_EQ(TDMSintegra::FDataFimMes(QDate(2024, 12, 1)), QDate(2024, 12, 31));
}
