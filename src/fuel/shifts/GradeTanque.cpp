/*
 * Converts a tank code to its grade code and back by dropping or inserting the third character.
 */
#include "fuel/shifts/GradeTanque.h"

QString FCodGradeTanque(const QString& codTanque)
{
    return codTanque.mid(0, 2) + codTanque.mid(3, 2);
}

QString FCodTanqueDaGrade(const QString& codGrade)
{
    return codGrade.mid(0, 2) + QLatin1Char('/') + codGrade.mid(2, 2);
}
