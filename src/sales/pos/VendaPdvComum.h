#pragma once

// Small helpers the files of the sale's line logic (VendaPdv*.cpp) share.

#include <QChar>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace {

inline bool Sim(const QString& v) { return v == QLatin1String("S"); }

// The key a reading made during one key press is kept under.
inline QString ChaveLeitura(const QString& sql, const QVariantList& p)
{
    QString chave = sql;
    for (const QVariant& v : p) {
        chave += QChar(0x1f);
        chave += v.isNull() ? QStringLiteral("\x1e") : v.toString();
    }
    return chave;
}

} // namespace
