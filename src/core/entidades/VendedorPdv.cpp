/*
 * Checks VENDPDV for a product and grade pair; first 1 stops at one row even when several rows
 * share the pair.
 */
#include "core/entidades/VendedorPdv.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::VendedorPdv {

bool Existe(TConexao* conexao, const QVariant& codProd, const QVariant& codGrade)
{
    return FExisteLinha(conexao, QStringLiteral("select first 1 1 from VENDPDV where CODPROD = :P1 and CODGRADE = :P2"), {codProd, codGrade});
}

}
