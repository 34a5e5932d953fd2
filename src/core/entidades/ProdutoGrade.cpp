#include "core/entidades/ProdutoGrade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ProdutoGrade {

bool Existe(TConexao* conexao, const QVariant& codProd, const QVariant& codGrade)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from PRODGRADE where CODPROD = :P1 and CODGRADE = :P2"), {codProd, codGrade});
}

}
