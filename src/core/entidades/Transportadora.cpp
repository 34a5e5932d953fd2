/*
 * Look-ups on TRANSPT by CODTRANSPT; Nome converts the raw value NomeValor returns, so both share
 * one query.
 */
#include "core/entidades/Transportadora.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Transportadora {

QString CodEmFornece(TConexao* conexao, const QVariant& codTranspt)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODEMFORNECE from TRANSPT where CODTRANSPT = :P1"), {codTranspt});
}

// Selects the key itself, so the row's own CODTRANSPT comes back as text, which tells whether the
// carrier exists.
QString CodTranspt(TConexao* conexao, const QVariant& codTranspt)
{
    return FPrimeiroTexto(conexao, Entidades::Transportadora::SqlCodTransptPorCodTranspt(), {codTranspt});
}

QVariant NomeValor(TConexao* conexao, const QVariant& codTranspt)
{
    return FPrimeiroValor(conexao, QStringLiteral("select NOME from TRANSPT where CODTRANSPT = :P1"), {codTranspt});
}

QString Nome(TConexao* conexao, const QVariant& codTranspt)
{
    return FValorParaTexto(NomeValor(conexao, codTranspt));
}

QString SqlCodTransptPorCodTranspt()
{
    return QStringLiteral("SELECT CODTRANSPT FROM TRANSPT WHERE CODTRANSPT = :P1");
}

}
