// The carrier's plate in two parts and its lines in the register's listing.
#include "registers/suppliers/RegrasTransportadora.h"

#include <gtest/gtest.h>

TEST(RegrasTransportadora, PlacaEmDuasPartes)
{
    // Each plate case: the two parts, the expected message (empty when valid) and whether the
    // fault is placed in the final part.
    struct Caso {
        const char *letras, *digitos, *erro;
        bool naFinal;
    } casos[] = {{"", "", "", true},
                 {"ABC", "1234", "", true},
                 {"AB", "1234", "A placa inicial deve conter 3 caracters!", false},
                 {"ABC", "123", "A placa final deve conter 4 caracters!", true},
                 {" ", "12", "A placa final deve conter 4 caracters!", true}};
    for (const Caso& c : casos) {
        bool naFinal = false;
        EXPECT_EQ(FErroPlacaTransportadora(QString::fromLatin1(c.letras), QString::fromLatin1(c.digitos), &naFinal),
                  QString::fromUtf8(c.erro));
        // naFinal is compared only for cases that expect a message.
        if (*c.erro)
            EXPECT_EQ(naFinal, c.naFinal) << c.letras << c.digitos;
    }
}

TEST(RegrasTransportadora, LinhasDaListagem)
{
    // The translator lower-cases each key, so the expected texts show the keys themselves. The
    // given city ends the first line at column 144, the second line ends after the text at column
    // 111, and a last empty text at column 0 ends a blank line.
    const auto linhas = FLinhasListaTransportadora([](const char* c) { return QString::fromLatin1(c).toLower(); },
                                                   QStringLiteral("BELO HORIZONTE"));
    QStringList textos;
    for (const TTextoTransportadora& t : linhas)
        textos << QStringLiteral("%1@%2%3").arg(t.Texto).arg(t.Coluna).arg(t.FimLinha ? QStringLiteral("|") : QString());
    EXPECT_EQ(textos.join(QLatin1Char(' ')),
              QStringLiteral("codtranspt@0 nome@6 endereco@47 bairro@95 estado@127 codcidade@135 BELO HORIZONTE@144| "
                             "cep@0 pessoa_fj@9 cgccpf@11 inscest@27 fone@44 fax@61 contato@78 localatuacao@111| @0|"));
}
