#include "finance/RegrasCtCtb.h"

QString FContaVaziaNaMascara(const QString& mascara)
{
    QString vazia = mascara;
    for (QChar& c : vazia)
        if (c != QLatin1Char('.'))
            c = QLatin1Char('#');
    return vazia;
}

bool FContaSegueMascara(const QString& conta)
{
    for (int d = 0; d <= 9; ++d) {
        const QString n = QString::number(d);
        if (conta.contains(n + QLatin1Char('#')) || conta.contains(QLatin1Char('#') + n)
            || conta.contains(QStringLiteral("#.") + n))
            return false;
    }
    return true;
}

QString FPrefixoNivelSuperior(const QString& conta)
{
    // Up to the second "." (from the end) after a filled level.
    int notados = 0;
    int posicao = -1;
    for (int i = int(conta.size()) - 1; i >= 1 && notados < 2; --i)
        if (conta[i] == QLatin1Char('.') && conta[i - 1] != QLatin1Char('#')) {
            ++notados;
            posicao = i;
        }
    return notados == 2 ? conta.left(posicao + 1) : QString();
}
