#include "printing/labels/ComponentesEtiqueta.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QPushButton>

namespace etiquetas {

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

TEditNumerico* Numero(QWidget* pai, const char* nome, int decimais, int tamanho)
{
    auto* e = new TEditNumerico(pai, decimais);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

} // namespace etiquetas
