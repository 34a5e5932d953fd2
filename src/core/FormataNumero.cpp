/*
 * Formats a number by splitting FValorFixo's text at its '.', grouping the integer digits by
 * threes from the right, and putting back the '-' only when that text starts with one.
 */
#include "core/FormataNumero.h"

#include "core/FuncoesNumero.h"

QString FFormataNumero(double valor, int casas)
{
    const QString fixo = FValorFixo(valor, casas);
    const bool negativo = fixo.startsWith(QLatin1Char('-'));
    const QString numero = negativo ? fixo.mid(1) : fixo;
    const int ponto = int(numero.indexOf(QLatin1Char('.')));
    const QString inteira = ponto < 0 ? numero : numero.left(ponto);
    QString r;
    for (int i = 0; i < inteira.size(); ++i) {
        // A dot goes where the digits still to come are a multiple of three: "1234567" gets dots
        // before '2' and before '5'.
        if (i > 0 && (inteira.size() - i) % 3 == 0)
            r += QLatin1Char('.');
        r += inteira.at(i);
    }
    if (ponto >= 0)
        r += QLatin1Char(',') + numero.mid(ponto + 1);
    return negativo ? QLatin1Char('-') + r : r;
}
