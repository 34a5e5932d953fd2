// The quantity answered as delivered for a line of a purchase order, without
// the entry screen: the decimal comma, a number, and the tolerance band.
#include "purchases/entry/OrdemCompraEntProd.h"

#include <gtest/gtest.h>

TEST(QuantidadeEntregueOc, RespostaContraOSaldoEATolerancia)
{
    const struct {
        QString resposta;
        double saldo, tolerancia;
        bool grades, aceita;
        QString aviso;
    } casos[] = {
        {QStringLiteral("7,5"), 10, 0, false, true, {}},          // no tolerance: any number
        {QStringLiteral("1.5"), 10, 0, true, false, QStringLiteral("Digite virgula ao invés de ponto.")},
        {QStringLiteral("1.5"), 10, 0, false, false, {}},         // refused without a word
        {QStringLiteral("abc"), 10, 0, false, false,
         QStringLiteral("Quantidade informada é inválida.\rO saldo disponível é : 10,00.")},
        {QStringLiteral("abc"), 10, 0, true, false,
         QStringLiteral("Quantidade informada é inválida!\rO saldo disponível é : 10,00.")},
        {QStringLiteral("9"), 10, 10, false, true, {}},
        {QStringLiteral("11"), 10, 10, false, true, {}},
        {QStringLiteral("11,5"), 10, 10, false, false,
         QStringLiteral("Quantidade informada inválida.\rO saldo disponível para importação está entre 9,00 e 11,00.")},
        {QStringLiteral("0"), 10, 0.5, false, true, {}},          // a tolerance below 1 % counts as none
        {QStringLiteral("0"), 0, 10, false, false,
         QStringLiteral("Quantidade informada inválida.\rO saldo disponível é : 0,00.")},
    };
    for (const auto& c : casos) {
        QString aviso = QStringLiteral("velho");
        EXPECT_EQ(TOrdemCompraEntProd::ConfereQuantidadeEntregue(c.resposta, c.saldo, c.tolerancia, 2, c.grades, aviso),
                  c.aceita)
            << c.resposta.toStdString();
        EXPECT_EQ(aviso, c.aviso) << c.resposta.toStdString();
    }
}
