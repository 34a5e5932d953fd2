/*
 * Checks that tank codes and grid codes convert both ways: the slash is dropped toward the grid
 * and restored from it, on each listed case.
 */
#include "fuel/shifts/GradeTanque.h"

#include <gtest/gtest.h>

TEST(GradeTanque, CodigoDoTanqueEGradeNosDoisSentidos)
{
    struct Caso {
        const char* tanque;
        const char* grade;
    };
    // The "9 /0 " case shows that spaces inside each part are kept in both directions.
    for (const Caso c : {Caso{"01/02", "0102"}, Caso{"AB/12", "AB12"}, Caso{"9 /0 ", "9 0 "}}) {
        SCOPED_TRACE(c.tanque);
        EXPECT_EQ(FCodGradeTanque(QString::fromLatin1(c.tanque)), QString::fromLatin1(c.grade));
        EXPECT_EQ(FCodTanqueDaGrade(QString::fromLatin1(c.grade)), QString::fromLatin1(c.tanque));
    }
}
