/*
 * Gathers the CONDPAG statements and the look-ups by CODPRAZO built on them. Value helpers return
 * the column as a QVariant and leave type conversion to the caller, while the text helpers run
 * that value through FValorParaTexto. Several statements differ only in how the placeholder is
 * named (:P1, :P, :PCODPRAZO), so each one must be bound under the name its text uses.
 */
#include "core/entidades/CondicaoPagamento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::CondicaoPagamento {

QVariant AumentoPreco1(TConexao* conexao, const QVariant& codPrazo)
{
    return FPrimeiroValor(conexao, QStringLiteral("select AUMENTOPRECO1 from CONDPAG where CODPRAZO = :P1"), {codPrazo});
}

// Selects the key column itself, so when the row exists the result is codPrazo as stored. The
// answer comes back as text rather than as a yes/no flag.
QString CodPrazo(TConexao* conexao, const QVariant& codPrazo)
{
    return FPrimeiroTexto(conexao, Entidades::CondicaoPagamento::SqlCodPrazoPorCodPrazo(), {codPrazo});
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

QString SqlCodPrazoDescricaoOrdemDescricao()
{
    return QStringLiteral("select CODPRAZO, DESCRICAO from CONDPAG order by DESCRICAO");
}

QString SqlCodPrazoPorCodPrazo()
{
    return QStringLiteral("SELECT CODPRAZO FROM CONDPAG WHERE CODPRAZO = :P1");
}

QString SqlDescricaoPorCodPrazo()
{
    return QStringLiteral("select DESCRICAO from CONDPAG where CODPRAZO = :P");
}

QString SqlLinhaPorCodPrazo()
{
    return QStringLiteral("select * from CONDPAG where CODPRAZO = :P1");
}

QString SqlLinhaPorCodPrazoCurto()
{
    return QStringLiteral("select * from CONDPAG where CODPRAZO = :P");
}

QString SqlLinhaPorCodPrazoNomeado()
{
    return QStringLiteral("select * from CONDPAG where CODPRAZO = :PCODPRAZO");
}

}
