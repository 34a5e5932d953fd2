/*
 * Backs the named assignment of declared controls: a failed lookup or a count mismatch ends the
 * program with qFatal.
 */
#include "core/ui/AtribuiDeclarados.h"

#include <QtGlobal>

namespace NAtribuiDeclarados {

QWidget* Controle(const QList<QWidget*>& feitos, const QString& nome, const QMetaObject& tipo, const char* onde)
{
    QWidget* achado = nullptr;
    int quantos = 0;
    for (QWidget* w : feitos) {
        // Empty names never match. A control counts when its object name matches exactly and its
        // class inherits the pointer's kind, so a subclass also qualifies.
        if (w && !nome.isEmpty() && w->objectName() == nome && w->metaObject()->inherits(&tipo)) {
            achado = w;
            ++quantos;
        }
    }
    if (quantos == 1)
        return achado;
    QStringList feitosDescritos;
    for (QWidget* w : feitos)
        feitosDescritos << (w ? QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                              : QStringLiteral("(nulo)"));
    qFatal("%s: %s controle %s de nome \"%s\" entre os declarados: %s", onde, quantos ? "mais de um" : "nenhum",
           tipo.className(), qPrintable(nome), qPrintable(feitosDescritos.join(QStringLiteral(", "))));
    return nullptr;
}

QStringList Nomes(const char* lista)
{
    // Example: "Fone, Fax, Celular" splits into three names, trimmed of the blanks that the
    // macro's stringizing keeps.
    QStringList nomes = QString::fromLatin1(lista).split(u',');
    for (QString& nome : nomes)
        nome = nome.trimmed();
    return nomes;
}

void ConfereQuantos(qsizetype nomes, std::size_t destinos, const char* onde)
{
    if (nomes != qsizetype(destinos))
        qFatal("%s: %lld nomes para %zu ponteiros", onde, static_cast<long long>(nomes), destinos);
}

} // namespace NAtribuiDeclarados
