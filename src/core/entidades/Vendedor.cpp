/*
 * Look-ups on VENDEND keyed by CODVENDEDOR; Existe and Nome run the matching Sql* texts so each
 * statement lives once.
 */
#include "core/entidades/Vendedor.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Vendedor {

bool Existe(TConexao* conexao, const QVariant& codVendedor)
{
    return FExisteLinha(conexao, Entidades::Vendedor::SqlExistePorCodVendedor(), {codVendedor});
}

QString Nome(TConexao* conexao, const QVariant& codVendedor)
{
    return FPrimeiroTexto(conexao, Entidades::Vendedor::SqlNomePorCodVendedor(), {codVendedor});
}

// Every seller's code and name, in no set order.
QString SqlCodVendedorNome()
{
    return QStringLiteral("SELECT CODVENDEDOR, NOME FROM VENDEND");
}

QString SqlExistePorCodVendedor()
{
    return QStringLiteral("select 1 from VENDEND where CODVENDEDOR = :P1");
}

// Key named :P, not :P1 like the other texts here.
QString SqlMudaPrecoPdvPorCodVendedor()
{
    return QStringLiteral("select MUDAPRECOPDV from VENDEND where CODVENDEDOR = :P");
}

QString SqlNomePorCodVendedor()
{
    return QStringLiteral("select NOME from VENDEND where CODVENDEDOR = :P1");
}

}
