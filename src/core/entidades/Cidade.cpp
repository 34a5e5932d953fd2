#include "core/entidades/Cidade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Cidade {

QString Cidade(TConexao* conexao, const QVariant& codCidade)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CIDADE from CIDADES where CODCIDADE = :P1"), {codCidade});
}

QString CodCidadePorCodmunicipio(TConexao* conexao, const QVariant& codmunicipio)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CODCIDADE from CIDADES where CODMUNICIPIO = :P1"), {codmunicipio});
}

bool Existe(TConexao* conexao, const QVariant& codCidade)
{
    return FExisteLinha(conexao, QStringLiteral("select CODCIDADE from CIDADES where CODCIDADE = :P1"), {codCidade});
}

bool ExistePorCodCidadeEstado(TConexao* conexao, const QVariant& codCidade, const QVariant& estado)
{
    return FExisteLinha(conexao, QStringLiteral("select CODCIDADE from CIDADES where CODCIDADE = :P1 and ESTADO = :P2"), {codCidade, estado});
}

}
