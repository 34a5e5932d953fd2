/*
 * Checks the number typed into a grid cell and rewrites it in the cell's format picture, taking
 * the last comma (or the last point) as the decimal separator.
 */
#include "registers/products/ecommerce/ValidacoesGrid.h"

#include "core/FuncoesNumero.h"

bool FValidaNumero(QString& texto, const QString& formato, QString& mensagem)
{
    mensagem.clear();
    texto = texto.trimmed();
    // Example: "1.234,5" is cut at the comma, giving "1.234" and "5". The point is then dropped,
    // so the two parts are rejoined as "1234,5".
    int corte = texto.lastIndexOf(QLatin1Char(','));
    if (corte < 0)
        corte = texto.lastIndexOf(QLatin1Char('.'));
    QString inteira = corte < 0 ? texto : texto.left(corte);
    QString decimal = corte < 0 ? QString() : texto.mid(corte + 1);
    for (QString* p : {&inteira, &decimal}) {
        p->remove(QLatin1Char(','));
        p->remove(QLatin1Char('.'));
    }
    const QString junto = decimal.isEmpty() ? inteira : inteira + QLatin1Char(',') + decimal;
    double valor = 0;
    try {
        // A blank text, or one made only of separators, goes to the same catch as a failed
        // conversion, so both cases give the same message.
        if (junto.isEmpty())
            throw 0;
        valor = FTextoParaValor(junto);
    } catch (...) {
        mensagem = QStringLiteral("\"%1\" não é um valor numérico válido.").arg(texto);
        return false;
    }
    // On success the cell text is replaced, so "1234,5" with "#0.00" comes back as the value in
    // that picture.
    texto = FFormataValorMascara(formato, valor).trimmed();
    return true;
}
