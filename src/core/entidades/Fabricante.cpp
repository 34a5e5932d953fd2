/*
 * Reads a CADFABR description by CODFABRIC. DescricaoValor returns the raw QVariant, and Descricao
 * converts it to text through FValorParaTexto.
 */
#include "core/entidades/Fabricante.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Fabricante {

QVariant DescricaoValor(TConexao* conexao, const QVariant& codFabric)
{
    return FPrimeiroValor(conexao, QStringLiteral("select DESCRICAO from CADFABR where CODFABRIC = :P1"), {codFabric});
}

QString Descricao(TConexao* conexao, const QVariant& codFabric)
{
    return FValorParaTexto(DescricaoValor(conexao, codFabric));
}

}
