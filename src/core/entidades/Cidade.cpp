/*
 * Look-ups on CIDADES and CEP, plus the statement texts they share. The functions that take a
 * connection run one of these texts through FPrimeiroTexto or FExisteLinha, with the values bound
 * in order to the markers. The Sql* functions only return text, for callers that run it through
 * their own query.
 */
#include "core/entidades/Cidade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Cidade {

// Runs the same text that SqlCidadePorCodCidade hands out, so both paths stay alike.
QString Cidade(TConexao* conexao, const QVariant& codCidade)
{
    return FPrimeiroTexto(conexao, Entidades::Cidade::SqlCidadePorCodCidade(), {codCidade});
}

QString CodCidadePorCodmunicipio(TConexao* conexao, const QVariant& codmunicipio)
{
    // Uses "first 1", so only one code comes back even when several cities share the municipality
    // code.
    return FPrimeiroTexto(conexao, Entidades::Cidade::SqlPrimeiroCodCidadePorCodMunicipio(), {codmunicipio});
}

bool Existe(TConexao* conexao, const QVariant& codCidade)
{
    return FExisteLinha(conexao, Entidades::Cidade::SqlCodCidadePorCodCidade(), {codCidade});
}

bool ExistePorCodCidadeEstado(TConexao* conexao, const QVariant& codCidade, const QVariant& estado)
{
    // Matches both code and state, with the code as P1 and the state as P2.
    return FExisteLinha(conexao, QStringLiteral("select CODCIDADE from CIDADES where CODCIDADE = :P1 and ESTADO = :P2"), {codCidade, estado});
}

QString SqlCidadePorCodCidade()
{
    return QStringLiteral("select CIDADE from CIDADES where CODCIDADE = :P1");
}

QString SqlCodCidadeCidadeOrdemCidade()
{
    return QStringLiteral("select CODCIDADE, CIDADE from CIDADES order by CIDADE");
}

QString SqlCodCidadeCidadePorEstadoOrdemCidade()
{
    return QStringLiteral("select CODCIDADE, CIDADE from CIDADES where ESTADO = :P1 order by CIDADE");
}

QString SqlCodCidadeCidadePorEstadoOrdemCidadeNomeado()
{
    // Same statement as the one before, with the state named :PEstado for callers that bind by
    // name.
    return QStringLiteral("select CODCIDADE, CIDADE from CIDADES where ESTADO = :PEstado order by CIDADE");
}

QString SqlCodCidadePorCidadeEstado()
{
    return QStringLiteral("select CODCIDADE from CIDADES where CIDADE = :PCidade and ESTADO = :PEstado");
}

QString SqlCodCidadePorCodCidade()
{
    return QStringLiteral("select CODCIDADE from CIDADES where CODCIDADE = :P1");
}

QString SqlLinhas()
{
    return QStringLiteral("select * from CIDADES");
}

QString SqlPrimeiroCodCidadePorCodMunicipio()
{
    // Returns a single CODCIDADE; with several matches and no "order by", which one is returned is
    // not fixed.
    return QStringLiteral("select first 1 CODCIDADE from CIDADES where CODMUNICIPIO = :P1");
}

QString SqlPrimeiros2RuaBairro1CidadeUfPorCep()
{
    return QStringLiteral("select first 2 RUA, BAIRRO1, CIDADE, UF from CEP where CEP = :PCep");
}

}
