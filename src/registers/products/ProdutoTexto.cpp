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
