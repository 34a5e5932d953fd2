/*
 * Keeps an override folder in a function-local static; an empty override falls back to the
 * executable's folder.
 */
#include "core/PastaPrograma.h"

#include <QCoreApplication>

namespace {
QString& Pasta()
{
    static QString pasta;
    return pasta;
}
} // namespace

QString PastaPrograma()
{
    return Pasta().isEmpty() ? QCoreApplication::applicationDirPath() : Pasta();
}

void DefinePastaPrograma(const QString& pasta)
{
    Pasta() = pasta;
}
