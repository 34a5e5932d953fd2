#include "core/Excecoes.h"
#include "core/Senhas.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(Senhas, HashSalgadoVerificavel)
{
    const QString a = FGeraHashSenha(QStringLiteral("Segredo#1"));
    const QString b = FGeraHashSenha(QStringLiteral("Segredo#1"));
    EXPECT_NE(a, b); // each hash has its own salt
    EXPECT_FALSE(a.contains(QStringLiteral("Segredo")));
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("Segredo#1"), a));
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("Segredo#1"), b));
    EXPECT_FALSE(FVerificaSenha(QStringLiteral("segredo#1"), a));
    EXPECT_FALSE(FVerificaSenha(QString(), a));
    // Anything not in the stored form never matches, not even itself.
    for (const QString& ruim : {QString(), QStringLiteral("Segredo#1"), QStringLiteral("PBKDF2-SHA256$0$x$y"),
                                QStringLiteral("PBKDF2-SHA256$10$AAAA$AAAA")})
        EXPECT_FALSE(FVerificaSenha(QStringLiteral("Segredo#1"), ruim)) << ruim.toStdString();
}

TEST(Senhas, ContagemDeIteracoesLimitada)
{
    // A stored form is used only with a count inside the bounds; a form
    // out of them is refused before deriving (an absurd count would take
    // hours here).
    const QString senha = QStringLiteral("Segredo#1");
    const QString valido = FGeraHashSenha(senha, kIteracoesSenhaMin);
    const QStringList partes = valido.split(QLatin1Char('$'));
    ASSERT_EQ(partes.size(), 4);
    auto comIteracoes = [&](const QString& n) { return QStringList{partes[0], n, partes[2], partes[3]}.join(QLatin1Char('$')); };
    struct Caso {
        QString iteracoes;
        bool aceita;
    };
    for (const Caso& c : {Caso{QString::number(kIteracoesSenhaMin), true}, Caso{QStringLiteral("999"), false},
                          Caso{QStringLiteral("2000000000"), false}, Caso{QStringLiteral("99999999999"), false},
                          Caso{QStringLiteral("-5"), false}, Caso{QStringLiteral("1e6"), false}})
        EXPECT_EQ(FVerificaSenha(senha, comIteracoes(c.iteracoes)), c.aceita) << c.iteracoes.toStdString();
    // New hashes never go out of the bounds either.
    EXPECT_THROW(FGeraHashSenha(senha, kIteracoesSenhaMax + 1), Exception);
    EXPECT_THROW(FGeraHashSenha(senha, 0), Exception);
    EXPECT_TRUE(FVerificaSenha(senha, FGeraHashSenha(senha, kIteracoesSenhaMax)));
}
