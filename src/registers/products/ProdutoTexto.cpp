/*
 * Text helpers for product descriptions and the calculated bar code. They fold accents by position
 * between two parallel tables, drop forbidden characters, squeeze runs of spaces and append an
 * EAN-13 style check digit.
 */
#include "registers/products/ProdutoTexto.h"

#include <QRegularExpression>

namespace {
const QString& Acentuados()
{
    static const QString t = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ€");
    return t;
}
const QString& Simples()
{
    static const QString t = QStringLiteral("aaaaaaeeeeiiiiooooouuuucyynAAAAAAEEEEIIIIOOOOOUUUUCYYNC");
    return t;
}
const QString& Proibidos()
{
    static const QString t = QStringLiteral("&;ØøÐÞþðÆßæ¼½¡¾£©¥®§ª¤²¦³«¹¬¯µº¶´·¨°±¸»¿×¢÷^;ºª`~");
    return t;
}
}

QString FLimpaEspacos(const QString& texto)
{
    // Only space characters are squeezed; tabs stay as they are.
    static const QRegularExpression brancos(QStringLiteral(" {2,}"));
    QString r = texto.trimmed();
    r.replace(brancos, QStringLiteral(" "));
    return r;
}

QString FRemoveAcentos(const QString& texto)
{
    QString r;
    const QString entrada = texto.trimmed();
    r.reserve(entrada.size());
    for (const QChar c : entrada) {
        // The accented and plain tables pair by index, so both must keep the same length and
        // order. A character found there is replaced even if it is also forbidden, and the euro
        // sign becomes "C".
        const int i = Acentuados().indexOf(c);
        if (i >= 0)
            r += Simples().at(i);
        else if (!Proibidos().contains(c))
            r += c;
    }
    return r;
}

QString FMensagemCaracteresDescricao()
{
    return QStringLiteral("Não é permitido utilizar nenhum dos caracteres abaixo na descrição do produto:\r"
                          "&;ØøÐÞþðÆßæ¼½¡¾£©¥®§ª¤²¦³«¹¬¯µº¶´·¨°±¸»¿×¢÷^;ºª`"
                          "~àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ€\r\r"
                          "Se na descrição do produto houver algum dos caracteres citados acima, os mesmos serão "
                          "removidos antes da gravação dos dados.");
}

QString FReferencia(const QString& codProd)
{
    QString digitos = codProd.trimmed();
    // right(11) keeps the last 11 characters of a longer code, and qMax stops a negative fill. The
    // 12 digits are then weighted 1 and 3 alternately, starting from the "7".
    digitos = QStringLiteral("7") + QString(qMax(0, 11 - int(digitos.size())), QLatin1Char('0')) + digitos.right(11);
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += digitos.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    const int resto = soma % 10;
    return digitos + QString::number(resto == 0 ? 0 : 10 - resto);
}
