#include "core/Senhas.h"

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
