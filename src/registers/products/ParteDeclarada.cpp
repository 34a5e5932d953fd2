/*
 * Builds a margin-free child widget at a place in a page's grid and returns a declarer for its
 * controls.
 */
#include "registers/products/ParteDeclarada.h"

#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

TDeclaraPagina FParteEm(TDeclaraPagina& pagina, TLugar lugar, int estica)
{
    auto* parte = new QWidget(pagina.pagina);
    TDeclaraPagina p(parte);
    p.grade->setContentsMargins(0, 0, 0, 0);
    // Any negative value leaves every column unstretched.
    if (estica >= 0)
        p.grade->setColumnStretch(estica, 1);
    pagina.Em(parte, lugar);
    return p;
}

