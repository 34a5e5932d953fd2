#include "core/entidades/Cliente.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Cliente {

bool Existe(TConexao* conexao, const QVariant& codCliente)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CLIENTE where CODCLIENTE = :P1"), {codCliente});
}

QVariant NomeValor(TConexao* conexao, const QVariant& codCliente)
{
    return FPrimeiroValor(conexao, QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P1"), {codCliente});
}

QString Nome(TConexao* conexao, const QVariant& codCliente)
{
    return FValorParaTexto(NomeValor(conexao, codCliente));
}

QString PrazoPgtoLiberado(TConexao* conexao, const QVariant& codCliente)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select PRAZOPGTOLIBERADO from CLIENTE where CODCLIENTE = :P1"), {codCliente});
}

}
