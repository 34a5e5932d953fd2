// The fiscal-field mirror: codes, text bytes and digests worked by hand.
#include "registers/products/EspelhoMercServ.h"

#include <QLocale>
#include <gtest/gtest.h>

// The code is the chosen rate times 100, written as four digits. ICMS 18 gives "1800", 7 gives
// "0700" and 12.5 gives "1250". A nonzero PDV rate takes precedence, so 17 gives "1700". Type "S"
// uses the ISS rate (5 gives "0500"), and substrib "S" gives "0000".
TEST(EspelhoMercServ, CodigoDaAliquota)
{
    struct Caso {
        const char* tipo;
        const char* substrib;
        double iss, pdv, icms;
        const char* codigo;
    } casos[] = {
        {"R", "N", 0, 0, 18, "1800"}, {"R", "N", 0, 17, 18, "1700"}, {"R", "N", 0, 0, 7, "0700"},
        {"S", "N", 5, 0, 18, "0500"}, {"R", "S", 0, 0, 18, "0000"},  {"R", "N", 0, 0, 12.5, "1250"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FCodigoAliquotaEspelho(QString::fromLatin1(c.tipo), QString::fromLatin1(c.substrib), c.iss, c.pdv,
                                         c.icms),
                  QString::fromLatin1(c.codigo))
            << c.tipo << c.icms;
}

// Type "S" gives "S" and substitution gives "F". A nonzero code with a base gives "T". With code
// "0000", isento "0" gives "I", while "1" or empty gives "N", unless there is a base, which gives
// "I".
TEST(EspelhoMercServ, SituacaoTributaria)
{
    struct Caso {
        const char* tipo;
        const char* substrib;
        double base;
        const char* codigo;
        const char* isento;
        const char* situacao;
    } casos[] = {
        {"S", "N", 0, "0500", "", "S"}, {"R", "S", 100, "0000", "", "F"}, {"R", "N", 100, "1800", "", "T"},
        {"R", "N", 0, "0000", "0", "I"}, {"R", "N", 0, "0000", "1", "N"}, {"R", "N", 0, "0000", "", "N"},
        {"R", "N", 100, "0000", "", "I"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FSituacaoTributariaEspelho(QString::fromLatin1(c.tipo), QString::fromLatin1(c.substrib), c.base,
                                             QString::fromLatin1(c.codigo), QString::fromLatin1(c.isento)),
                  QString::fromLatin1(c.situacao));
}

TEST(EspelhoMercServ, TextoEDigestoIndependentesDoIdioma)
{
    const QByteArray texto = FTextoEspelhoMercadoria(QStringLiteral("000123"), QStringLiteral("GASOLINA COMUM"),
                                                     QStringLiteral("T"), 1800, 4.5);
    // Lines end in CR LF, so splitting on '\n' leaves "\r" at the end of each line and an empty
    // twelfth piece after the final line end.
    const QList<QByteArray> linhas = texto.split('\n');
    ASSERT_EQ(linhas.size(), 12);
    // Rate 1800 prints as "1800,00" and price 4.5 as "4,500", with a comma as the decimal mark and
    // three decimals for the unit price.
    EXPECT_EQ(linhas[7], QByteArray("Aliquota: 1800,00\r"));
    EXPECT_EQ(linhas[9], QByteArray("Valor Unit\xe1rio: 4,500\r"));
    EXPECT_TRUE(linhas[11].isEmpty());
    struct Caso {
        const char* cod;
        const char* desc;
        const char* situacao;
        double aliquota, preco;
        const char* digesto;
    } casos[] = {
        {"000123", "GASOLINA COMUM", "T", 1800, 4.5, "919BCADFCE59F81B36C61ACFC4A41519"},
        {"000123", "GASOLINA COMUM", "T", 1800, 4.51, "D57C9FD6AD5AA7A00498C7540621B13C"},
        {"000200", "LAVAGEM SIMPLES", "S", 500, 25, "BE46761872AA6E9BC9FA38C32BACCC58"},
    };
    // Each digest is checked under both the C and the pt-BR default locale, so number formatting
    // in the hashed text must not follow QLocale's default. The 4.50 and 4.51 cases show that a
    // one-cent change alters the digest.
    for (const QLocale& idioma : {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        QLocale::setDefault(idioma);
        for (const Caso& c : casos)
            EXPECT_EQ(PGeraEspelhoMercadoria(QString::fromLatin1(c.cod), QString::fromLatin1(c.desc),
                                             QString::fromLatin1(c.situacao), c.aliquota, c.preco),
                      QString::fromLatin1(c.digesto))
                << c.cod << " " << c.preco;
    }
    // Restores the C locale so that later tests do not inherit pt-BR.
    QLocale::setDefault(QLocale::c());
}

TEST(EspelhoMercServ, Windows1252)
{
    // Three characters give three bytes, so each one becomes a single byte, including € and Ÿ,
    // which lie outside Latin-1.
    EXPECT_EQ(FTextoWindows1252(QStringLiteral("á€Ÿ")), QByteArray("\xe1\x80\x9f"));
}
