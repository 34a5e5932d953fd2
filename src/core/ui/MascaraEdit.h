#pragma once

#include <QString>

// Edit masks kept in the parameter tables are written in the stored form
// "mask;keep-literals;blank" ("!(99)9999-9999;0;_"). This turns one into the
// input mask of a QLineEdit; semLiterais tells whether the value is kept
// without the literals (keep-literals "0", the default).
QString FMascaraEditQt(const QString& mascara, bool* semLiterais = nullptr);
