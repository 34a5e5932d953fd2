/*
 * Trims, then zero-pads: " 5" at width 2 gives "05".
 */
#include "core/consultas/CondicoesConsulta.h"

QString FZeros(const QString& codigo, int largura)
{
    const QString c = codigo.trimmed();
    return c.size() >= largura ? c : c.rightJustified(largura, QLatin1Char('0'));
}
