// The contact checks of the Sintegra window, as plain functions: the texts
// shown for a blank or short telephone, fax and CEP, and the address number
// as record 11 takes it.
#include "fiscal/sintegra/PreparoSintegra.h"

#include <gtest/gtest.h>

using namespace PreparoSintegra;

// FProblemaTelefone and FProblemaCep treat a mask that holds only its separators, or no text at
// all, as blank. A partly typed value counts as incomplete. The second argument of
// FProblemaTelefone is the word that goes into the message. FProblemaNumero rejects only the empty
// string, so a single space passes.
TEST(PreparoSintegra, ConferenciasDoContato)
{
    struct Caso {
        QString obtido, esperado;
    };
    // Each case pairs a call with its expected text, and an empty QString means the value passes.
    // FNumeroEndereco trims a numeric value and left-fills it with zeros to five characters, so "
    // 1500" gives "01500". A value that is not a number is right-padded with spaces instead, so
    // "s/n" gives "s/n  ".
    const Caso casos[] = {
        {FProblemaTelefone(QStringLiteral("(  )     -    "), QStringLiteral("telefone")),
         QStringLiteral("O telefone não pode ficar em branco!")},
        {FProblemaTelefone(QStringLiteral("(11) 3456-78  "), QStringLiteral("telefone")),
         QStringLiteral("O número do telefone não está completo!")},
        {FProblemaTelefone(QStringLiteral("(11) 3456-7890"), QStringLiteral("telefone")), QString()},
        {FProblemaTelefone(QString(), QStringLiteral("fax")), QStringLiteral("O fax não pode ficar em branco!")},
        {FProblemaTelefone(QStringLiteral("123456789"), QStringLiteral("fax")),
         QStringLiteral("O número do fax não está completo!")},
        {FProblemaCep(QStringLiteral("     -   ")), QStringLiteral("O CEP não pode ficar em branco!")},
        {FProblemaCep(QStringLiteral("01234-56 ")), QStringLiteral("O CEP não está completo!")},
        {FProblemaCep(QStringLiteral("01234-567")), QString()},
        {FProblemaNumero(QString()), QStringLiteral("O número do endereço está em branco!")},
        {FProblemaNumero(QStringLiteral(" ")), QString()},
        {FNumeroEndereco(QStringLiteral(" 1500")), QStringLiteral("01500")},
        {FNumeroEndereco(QStringLiteral("12")), QStringLiteral("00012")},
        {FNumeroEndereco(QStringLiteral("s/n")), QStringLiteral("s/n  ")},
    };
    // The index streamed after a failure names the case by its place in the array.
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(casos[i].obtido, casos[i].esperado) << "caso " << i;
}
