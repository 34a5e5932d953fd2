/*
 * Lists KitPadrao products and quantities for :PCodKit, ordered by CodProd.
 */
#include "core/entidades/Kit.h"

namespace Entidades::Kit {

QString SqlCodProdQuantidadePorCodKitOrdemCodProd()
{
    return QStringLiteral("Select CodProd, Quantidade From KitPadrao Where CodKit = :PCodKit Order By CodProd");
}

}
