#pragma once

// The filters a station report declares as a table, placed below the ones
// its frame already holds (a row each: the label in the first column, the
// control in the second).

#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>

// The declaration of a report's filters, its rows counted from the first
// free row of the frame's filter panel.
inline TDeclaraPagina FDeclaraFiltrosPosto(QGridLayout* filtros)
{
    TDeclaraPagina p(filtros);
    p.linhaInicial = filtros->count() == 0 ? 0 : filtros->rowCount();
    return p;
}

// The customer and its order, the filters the contract reports share.
inline const TItemPagina kFiltrosClienteContrato[] = {
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(), {1, 1}},
    {TDefRadio(QStringLiteral("  Ordenar por   "), QStringLiteral("RgOrdem"), {QStringLiteral("Código"), QStringLiteral("Nome")},
               {QStringLiteral("C"), QStringLiteral("N")})
         .Colunas(2),
     {2, 1}},
};
