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
    return FPrimeiroValor(conexao, QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P1"), {codProd});
}

QString Descricao(TConexao* conexao, const QVariant& codProd)
{
    return FValorParaTexto(DescricaoValor(conexao, codProd));
}

bool Existe(TConexao* conexao, const QVariant& codProd)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from PRODUTO where CODPROD = :P1"), {codProd});
}

QVariant Grade(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroValor(conexao, QStringLiteral("select GRADE from PRODUTO where CODPROD = :P1"), {codProd});
}

QString UnidadeSaida(TConexao* conexao, const QVariant& codProd)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select UNIDADESAIDA from PRODUTO where CODPROD = :P1"), {codProd});
}

}
