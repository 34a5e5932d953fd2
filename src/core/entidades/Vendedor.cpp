#include "core/entidades/Vendedor.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Vendedor {

bool Existe(TConexao* conexao, const QVariant& codVendedor)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from VENDEND where CODVENDEDOR = :P1"), {codVendedor});
}

QString Nome(TConexao* conexao, const QVariant& codVendedor)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select NOME from VENDEND where CODVENDEDOR = :P1"), {codVendedor});
}

}
