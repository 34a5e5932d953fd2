#pragma once

#include <QLineEdit>
#include <QRegularExpressionValidator>

// A numeric field that takes no sign: the minus key is ignored in it
// (digits, the thousands point and the decimal comma pass).
inline void PIgnoraSinal(QLineEdit* campo)
{
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), campo));
}
