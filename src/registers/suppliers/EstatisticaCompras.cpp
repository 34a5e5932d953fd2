/*
 * Pure calculations over rows already read from the customer queries, with no database access.
 * FResume and FResumeAtrasos reduce a list to a summary. FUsaUltimos3Meses and FDivisorMedia
 * together decide the period behind the monthly average. FDocumentoAtraso formats the
 * longest-delay document.
 */
#include "registers/suppliers/EstatisticaCompras.h"

TResumoCompras TEstatisticaCompras::FResume(const QList<TCompraCliente>& compras)
{
    TResumoCompras r;
    // An empty list returns the default summary, with vazio true and every figure zero.
    if (compras.isEmpty())
        return r;
    r.vazio = false;
    r.primeira = compras.first();
    r.ultima = compras.last();
    // The greatest starts at 0, so if every total is zero or negative, r.maior keeps a default
    // purchase with an empty code.
    double maior = 0;
    for (const TCompraCliente& c : compras) {
        r.total += c.valor;
        ++r.quantidade;
        // Only a strictly greater total replaces it: the earliest one stays.
        if (c.valor > maior) {
            maior = c.valor;
            r.maior = c;
        }
    }
    r.media = r.total / r.quantidade;
    return r;
}

bool TEstatisticaCompras::FUsaUltimos3Meses(const QDate& cadastro, const QDate& hoje, bool media3Meses)
{
    // The window applies only when the setting is on and the registration is valid and more than
    // 90 days old. Exactly 90 days does not qualify.
    return media3Meses && cadastro.isValid() && cadastro.daysTo(hoje) > 90;
}

int TEstatisticaCompras::FDivisorMedia(const QDate& cadastro, const QDate& hoje, bool media3Meses)
{
    if (FUsaUltimos3Meses(cadastro, hoje, media3Meses))
        return 3;
    // An invalid registration date counts as 0 days, giving a divisor of 1. For example, 75 days
    // gives 2 whole months, while 20 days gives 0, which is raised to 1.
    const qint64 dias = cadastro.isValid() ? cadastro.daysTo(hoje) : 0;
    const qint64 meses = dias / 30;
    return meses > 0 ? static_cast<int>(meses) : 1;
}

TResumoAtrasos TEstatisticaCompras::FResumeAtrasos(const QList<TLinhaAtraso>& linhas)
{
    TResumoAtrasos r;
    int total = 0;
    int numero = 0;
    for (const TLinhaAtraso& l : linhas) {
        total += l.totalAtraso;
        numero += l.numeroAtrasos;
        if (l.maiorAtraso > r.maior)
            r.maior = l.maiorAtraso;
    }
    // Integer division truncates: 17 days over 4 documents gives 4.
    r.media = numero > 0 ? total / numero : 0;
    return r;
}

QString TEstatisticaCompras::FDocumentoAtraso(const QString& tipo, const QString& codigo)
{
    const QString t = tipo.trimmed();
    const QString c = codigo.trimmed();
    // "DUP" and "123" give "DUP/123". If either part is blank, the other is used alone, without
    // the "/".
    const QString texto = !t.isEmpty() && !c.isEmpty() ? t + QLatin1Char('/') + c : t + c;
    return texto.left(18);
}
