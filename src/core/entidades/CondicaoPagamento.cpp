#include "core/entidades/CondicaoPagamento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::CondicaoPagamento {

QVariant AumentoPreco1(TConexao* conexao, const QVariant& codPrazo)
{
    return FPrimeiroValor(conexao, QStringLiteral("select AUMENTOPRECO1 from CONDPAG where CODPRAZO = :P1"), {codPrazo});
}

QString CodPrazo(TConexao* conexao, const QVariant& codPrazo)
{
    return FPrimeiroTexto(conexao, QStringLiteral("SELECT CODPRAZO FROM CONDPAG WHERE CODPRAZO = :P1"), {codPrazo});
}

QVariant DescricaoValor(TConexao* conexao, const QVariant& codPrazo)
{
    return FPrimeiroValor(conexao, QStringLiteral("select DESCRICAO from CONDPAG where CODPRAZO = :P1"), {codPrazo});
}

QString Descricao(TConexao* conexao, const QVariant& codPrazo)
{
    return FValorParaTexto(DescricaoValor(conexao, codPrazo));
}

bool Existe(TConexao* conexao, const QVariant& codPrazo)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CONDPAG where CODPRAZO = :P1"), {codPrazo});
}

}
