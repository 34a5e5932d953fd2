/*
 * Per-product look-ups on PRODUTO keyed by CODPROD, plus statement texts callers run themselves.
 * Each *Valor function returns the raw first value, and its QString twin passes that same result
 * through FValorParaTexto, so both forms share one query. Descricao, Grade, UnidadeSaida and
 * Existe run the matching Sql* text, so changing that text changes the look-up too.
 */
#include "core/entidades/Produto.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Produto {

QVariant CodProdBaixaValor(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroValor(conexao, QStringLiteral("select CODPRODBAIXA from PRODUTO where CODPROD = :P1"), {codProd});
}

QString CodProdBaixa(TConexao* conexao, const QVariant& codProd)
{
    return FValorParaTexto(CodProdBaixaValor(conexao, codProd));
}

QString ControleLote(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CONTROLELOTE from PRODUTO where CODPROD = :P1"), {codProd});
}

QVariant ControleSerieValor(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroValor(conexao, QStringLiteral("select CONTROLESERIE from PRODUTO where CODPROD = :P1"), {codProd});
}

QString ControleSerie(TConexao* conexao, const QVariant& codProd)
{
    return FValorParaTexto(ControleSerieValor(conexao, codProd));
}

QVariant DescricaoValor(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroValor(conexao, Entidades::Produto::SqlDescricaoPorCodProd(), {codProd});
}

QString Descricao(TConexao* conexao, const QVariant& codProd)
{
    return FValorParaTexto(DescricaoValor(conexao, codProd));
}

bool Existe(TConexao* conexao, const QVariant& codProd)
{
    return FExisteLinha(conexao, Entidades::Produto::SqlExistePorCodProd(), {codProd});
}

QVariant Grade(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroValor(conexao, Entidades::Produto::SqlGradePorCodProd(), {codProd});
}

QString UnidadeSaida(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroTexto(conexao, Entidades::Produto::SqlUnidadeSaidaPorCodProd(), {codProd});
}

// Bind the new value as :P1 and the product key as :P2.
QString SqlAtualizaPrincipalFornecPorCodProd()
{
    return QStringLiteral("update PRODUTO set PRINCIPALFORNEC = :P1 where CODPROD = :P2");
}

QString SqlAtualizaSugestaoPorCodProd()
{
    return QStringLiteral("update PRODUTO set SUGESTAO = :P1 where CODPROD = :P2");
}

// %1 is a column name the caller fills in (for example with QString::arg) before running; a column
// name cannot be bound as a parameter, only the key :P1 is.
QString SqlCampoPorCodProd()
{
    return QStringLiteral("select %1 from PRODUTO where CODPROD = :P1");
}

// Same text as SqlCampoPorCodProd but with the key named :P.
QString SqlCampoPorCodProdCurto()
{
    return QStringLiteral("select %1 from PRODUTO where CODPROD = :P");
}

// Uses :P, while ControleSerieValor runs its own text with :P1.
QString SqlControleSeriePorCodProd()
{
    return QStringLiteral("select CONTROLESERIE from PRODUTO where CODPROD = :P");
}

QString SqlDescricaoPorCodProd()
{
    return QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE CODPROD = :P1");
}

// Same column as SqlDescricaoPorCodProd, which Descricao runs, but with the key named :P.
QString SqlDescricaoPorCodProdCurto()
{
    return QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P");
}

QString SqlExistePorCodProd()
{
    return QStringLiteral("select 1 from PRODUTO where CODPROD = :P1");
}

QString SqlGradePorCodProd()
{
    return QStringLiteral("SELECT GRADE FROM PRODUTO WHERE CODPROD = :P1");
}

QString SqlLinhaPorCodProd()
{
    return QStringLiteral("select * from PRODUTO where CODPROD = :P1");
}

// Same as SqlLinhaPorCodProd but with the key named :PCODPROD.
QString SqlLinhaPorCodProdNomeado()
{
    return QStringLiteral("select * from PRODUTO where CODPROD = :PCODPROD");
}

// No filter: every product row.
QString SqlLinhas()
{
    return QStringLiteral("Select * From Produto");
}

QString SqlUnidadeEntPorCodProd()
{
    return QStringLiteral("select UNIDADEENT from PRODUTO where CODPROD = :P1");
}

QString SqlUnidadeSaidaPorCodProd()
{
    return QStringLiteral("select UNIDADESAIDA from PRODUTO where CODPROD = :P1");
}

}
