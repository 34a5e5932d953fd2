#pragma once

#include <QString>

// A tank is a grade of its fuel: tank "01/02" is grade "0102" (characters
// 1-2 and 4-5 of the code). Every reader of a tank's stock or sales uses
// this rule.
QString FCodGradeTanque(const QString& codTanque);
// The tank code of a grade: "0102" gives "01/02".
QString FCodTanqueDaGrade(const QString& codGrade);
