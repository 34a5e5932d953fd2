/*
 * Collects the FILIAIS statements and the company look-ups built on them. Helpers that need a row
 * pass the key as their single bound value, while MaiorCodEmpresa and MenorCodEmpresa pass an
 * empty list because their statements have no placeholder. The same look-up appears in several
 * forms (:P1, ?, :PCODEMPRESA; ordered by code or by name), and each caller must bind and read the
 * form it picked.
 */
#include "core/entidades/Filial.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Filial {

// Selects the key itself, so it returns codEmpresa as stored when the company exists.
QString CodEmpresa(TConexao* conexao, const QVariant& codEmpresa)
{
    return FPrimeiroTexto(conexao, Entidades::Filial::SqlCodEmpresaPorCodEmpresa(), {codEmpresa});
}

QString Estado(TConexao* conexao, const QVariant& codEmpresa)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select ESTADO from FILIAIS where CODEMPRESA = :P1"), {codEmpresa});
}

bool Existe(TConexao* conexao, const QVariant& codEmpresa)
{
    return FExisteLinha(conexao, Entidades::Filial::SqlExistePorCodEmpresa(), {codEmpresa});
}

QString MaiorCodEmpresa(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::Filial::SqlMaiorCodEmpresa(), {});
}

QString MenorCodEmpresa(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::Filial::SqlMenorCodEmpresa(), {});
}

// Uses an inner join, so a company whose ESTADO has no ESTADOS row returns no row at all.
QString SqlAliqIcmEstado()
{
    return QStringLiteral("select E.ALIQICM from FILIAIS F join ESTADOS E on E.ESTADO = F.ESTADO where F.CODEMPRESA = "
                          ":P1");
}

QString SqlCodEmpresa()
{
    return QStringLiteral("Select CodEmpresa From Filiais");
}

QString SqlCodEmpresaNomeEmpresaOrdemCodEmpresa()
{
    return QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA");
}

QString SqlCodEmpresaNomeEmpresaOrdemNomeEmpresa()
{
    return QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY NOMEEMPRESA");
}

QString SqlCodEmpresaOrdemCodEmpresa()
{
    return QStringLiteral("SELECT CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA");
}

QString SqlCodEmpresaPorCodEmpresa()
{
    return QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :P1");
}

// Aliases the columns to CODIGO and MOSTRA so that code reading by those names can list companies.
QString SqlCodigoMostraOrdemCodEmpresa()
{
    return QStringLiteral("select CODEMPRESA as CODIGO, NOMEEMPRESA as MOSTRA from FILIAIS order by CODEMPRESA");
}

QString SqlCodigoMostraOrdemNomeEmpresa()
{
    return QStringLiteral("select CODEMPRESA as CODIGO, NOMEEMPRESA as MOSTRA from FILIAIS order by NOMEEMPRESA");
}

QString SqlExistePorCodEmpresa()
{
    return QStringLiteral("select 1 from FILIAIS where CODEMPRESA = :P1");
}

QString SqlLinhaPorCodEmpresa()
{
    return QStringLiteral("SELECT * FROM filiais WHERE codempresa = ?");
}

QString SqlLinhaPorCodEmpresaNomeado()
{
    return QStringLiteral("select * from FILIAIS where CODEMPRESA = :PCODEMPRESA");
}

// An aggregate without group by always yields one row; on an empty FILIAIS table that row holds
// NULL.
QString SqlMaiorCodEmpresa()
{
    return QStringLiteral("select max(CODEMPRESA) from FILIAIS");
}

QString SqlMenorCodEmpresa()
{
    return QStringLiteral("select min(CODEMPRESA) from FILIAIS");
}

// Unlike SqlMenorCodEmpresa, an empty table gives no row here rather than a NULL row.
QString SqlPrimeiroCodEmpresaOrdemCodEmpresa()
{
    return QStringLiteral("select first 1 CODEMPRESA from FILIAIS order by CODEMPRESA");
}

}
