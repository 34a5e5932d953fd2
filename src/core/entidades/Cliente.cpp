/*
 * Keeps the CLIENTE statements in one place and runs the key look-ups over them. Existe and
 * NomeValor execute the exported Sql accessors, so editing SqlExistePorCodCliente or
 * SqlNomePorCodCliente also changes what those helpers query. Nome converts NomeValor's QVariant
 * to text through FValorParaTexto, while PrazoPgtoLiberado inlines its own statement and reads
 * text directly.
 */
#include "core/entidades/Cliente.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Cliente {

bool Existe(TConexao* conexao, const QVariant& codCliente)
{
    return FExisteLinha(conexao, Entidades::Cliente::SqlExistePorCodCliente(), {codCliente});
}

QVariant NomeValor(TConexao* conexao, const QVariant& codCliente)
{
    return FPrimeiroValor(conexao, Entidades::Cliente::SqlNomePorCodCliente(), {codCliente});
}

QString Nome(TConexao* conexao, const QVariant& codCliente)
{
    return FValorParaTexto(NomeValor(conexao, codCliente));
}

QString PrazoPgtoLiberado(TConexao* conexao, const QVariant& codCliente)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select PRAZOPGTOLIBERADO from CLIENTE where CODCLIENTE = :P1"), {codCliente});
}

// Calls the stored procedure PCREDITODISPONIVEL with two bound values, :E and :C, and reads its
// PLIMITE and PCREDITO outputs.
QString SqlCreditoDisponivel()
{
    return QStringLiteral("select PLIMITE, PCREDITO from PCREDITODISPONIVEL(:E, :C)");
}

QString SqlExistePorCodCliente()
{
    return QStringLiteral("select 1 from CLIENTE where CODCLIENTE = :P1");
}

QString SqlLinhaPorCodCliente()
{
    return QStringLiteral("select * from CLIENTE where CODCLIENTE = :P1");
}

// Returns the same row as SqlLinhaPorCodCliente but with the placeholder :PCODCLIENTE; callers
// that bind by name depend on that spelling.
QString SqlLinhaPorCodClienteNomeado()
{
    return QStringLiteral("select * from CLIENTE where CODCLIENTE = :PCODCLIENTE");
}

QString SqlLinhas()
{
    return QStringLiteral("SELECT * FROM Cliente");
}

QString SqlNomePorCodCliente()
{
    return QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = :P1");
}

QString SqlNomePorCodClienteCurto()
{
    return QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P");
}

}
