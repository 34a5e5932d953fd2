/*
 * Gathers the FORNECE statements and the supplier look-ups. Existe, Nome and
 * CodFornecPorCgcCpfValor run the exported Sql accessors, so editing those statements changes the
 * helpers too. CodCliente, CodFornec and Nome return text. CodFornecPorCgcCpfValor keeps the raw
 * QVariant, and CodFornecPorCgcCpf converts it with FValorParaTexto.
 */
#include "core/entidades/Fornecedor.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Fornecedor {

QString CodCliente(TConexao* conexao, const QVariant& codFornec)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODCLIENTE from FORNECE where CODFORNEC = :P1"), {codFornec});
}

// Selects the key itself, so it returns the stored CODFORNEC when the supplier exists.
QString CodFornec(TConexao* conexao, const QVariant& codFornec)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODFORNEC from FORNECE where CODFORNEC = :P1"), {codFornec});
}

QVariant CodFornecPorCgcCpfValor(TConexao* conexao, const QVariant& cgcCpf)
{
    return FPrimeiroValor(conexao, Entidades::Fornecedor::SqlPrimeiroCodFornecPorCgcCpf(), {cgcCpf});
}

QString CodFornecPorCgcCpf(TConexao* conexao, const QVariant& cgcCpf)
{
    return FValorParaTexto(CodFornecPorCgcCpfValor(conexao, cgcCpf));
}

bool Existe(TConexao* conexao, const QVariant& codFornec)
{
    return FExisteLinha(conexao, Entidades::Fornecedor::SqlExistePorCodFornec(), {codFornec});
}

QString Nome(TConexao* conexao, const QVariant& codFornec)
{
    return FPrimeiroTexto(conexao, Entidades::Fornecedor::SqlNomePorCodFornec(), {codFornec});
}

QString SqlCodFornecNomeOrdemNome()
{
    return QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE ORDER BY NOME");
}

QString SqlExistePorCodFornec()
{
    return QStringLiteral("SELECT 1 FROM FORNECE WHERE CODFORNEC = :P1");
}

QString SqlLinhaPorCodFornec()
{
    return QStringLiteral("select * from FORNECE where CODFORNEC = :P1");
}

QString SqlLinhaPorCodFornecNomeado()
{
    return QStringLiteral("select * from FORNECE where CODFORNEC = :PCODFORNEC");
}

// The bound value goes to LIKE, so the caller supplies any wildcards. For example, binding '12%'
// returns the greatest CODFORNEC that starts with 12, and NULL when none match.
QString SqlMaiorCodFornecPorCodFornec()
{
    return QStringLiteral("select max(CODFORNEC) from FORNECE where CODFORNEC like :P1");
}

QString SqlNomeAtivoPorCodFornec()
{
    return QStringLiteral("SELECT NOME, ATIVO FROM FORNECE WHERE CODFORNEC = :PCODFORNEC");
}

QString SqlNomePorCodFornec()
{
    return QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :P1");
}

QString SqlNomePorCodFornecCurto()
{
    return QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :C");
}

QString SqlNomePorCodFornecNomeado()
{
    return QStringLiteral("Select Nome From Fornece Where CodFornec = :PCodFornec");
}

// If several suppliers share a CGCCPF, first 1 without an order by returns one of them with no
// defined choice.
QString SqlPrimeiroCodFornecPorCgcCpf()
{
    return QStringLiteral("select first 1 CODFORNEC from FORNECE where CGCCPF = :P1");
}

}
