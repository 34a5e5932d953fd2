/*
 * Reads a HISTCTB description by CODIGOHIS. DescricaoValor keeps the raw QVariant, and Descricao
 * turns it into text with FValorParaTexto.
 */
#include "core/entidades/HistoricoContabil.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::HistoricoContabil {

QVariant DescricaoValor(TConexao* conexao, const QVariant& codigoHis)
{
    return FPrimeiroValor(conexao, QStringLiteral("select DESCRICAO from HISTCTB where CODIGOHIS = :P1"), {codigoHis});
}

QString Descricao(TConexao* conexao, const QVariant& codigoHis)
{
    return FValorParaTexto(DescricaoValor(conexao, codigoHis));
}

}
