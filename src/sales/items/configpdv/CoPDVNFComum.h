#pragma once

// What the point-of-sale configuration's files share.

#include <QString>
#include <utility>

namespace {
const QString S = QStringLiteral("S"), N = QStringLiteral("N");

// The percentages of the price page checked against 100%, with their names
// in the warnings.
const std::pair<const char*, const char*> kPercentuais[] = {
    {"DescVendaVista", "Abatimento padrão para venda a vista"},
    {"DescVendaPrazo", "Abatimento padrão para venda a prazo"},
    {"PercMaxDesc", "Percentual máximo de desconto"},
    {"LucroMinProp", "Lucro mínimo na proposta"},
};

inline QString ZeroEsquerda3(const QString& t)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? s : s.rightJustified(3, QLatin1Char('0'));
}
} // namespace
