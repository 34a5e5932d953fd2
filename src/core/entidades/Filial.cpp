#include "core/entidades/Filial.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Filial {

QString CodEmpresa(TConexao* conexao, const QVariant& codEmpresa)
{
    return FPrimeiroTexto(conexao, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :P1"), {codEmpresa});
}

QString Estado(TConexao* conexao, const QVariant& codEmpresa)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select ESTADO from FILIAIS where CODEMPRESA = :P1"), {codEmpresa});
}

bool Existe(TConexao* conexao, const QVariant& codEmpresa)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from FILIAIS where CODEMPRESA = :P1"), {codEmpresa});
}

QString MaiorCodEmpresa(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select max(CODEMPRESA) from FILIAIS"), {});
}

QString MenorCodEmpresa(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select min(CODEMPRESA) from FILIAIS"), {});
}

}
