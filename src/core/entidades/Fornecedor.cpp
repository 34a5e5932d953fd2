#include "core/entidades/Fornecedor.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Fornecedor {

QString CodCliente(TConexao* conexao, const QVariant& codFornec)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODCLIENTE from FORNECE where CODFORNEC = :P1"), {codFornec});
}

QString CodFornec(TConexao* conexao, const QVariant& codFornec)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODFORNEC from FORNECE where CODFORNEC = :P1"), {codFornec});
}

QVariant CodFornecPorCgcCpfValor(TConexao* conexao, const QVariant& cgcCpf)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 CODFORNEC from FORNECE where CGCCPF = :P1"), {cgcCpf});
}

QString CodFornecPorCgcCpf(TConexao* conexao, const QVariant& cgcCpf)
{
    return FValorParaTexto(CodFornecPorCgcCpfValor(conexao, cgcCpf));
}

bool Existe(TConexao* conexao, const QVariant& codFornec)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from FORNECE where CODFORNEC = :P1"), {codFornec});
}

QString Nome(TConexao* conexao, const QVariant& codFornec)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select NOME from FORNECE where CODFORNEC = :P1"), {codFornec});
}

}
