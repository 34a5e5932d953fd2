/*
 * Looks up CONTACT rows by CONTAREDU and exposes the statements behind those look-ups. Existe runs
 * SqlContareduPorContaredu and Descricao runs SqlDescricaoPorContaredu, so a change to either
 * statement reaches both the helper and any other user of the accessor. ContaAnal inlines its own
 * select and returns CONTAANAL as text.
 */
#include "core/entidades/ContaContabil.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ContaContabil {

QString ContaAnal(TConexao* conexao, const QVariant& contaRedu)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CONTAANAL from CONTACT where CONTAREDU = :P1"), {contaRedu});
}

QString Descricao(TConexao* conexao, const QVariant& contaRedu)
{
    return FPrimeiroTexto(conexao, Entidades::ContaContabil::SqlDescricaoPorContaredu(), {contaRedu});
}

bool Existe(TConexao* conexao, const QVariant& contaRedu)
{
    return FExisteLinha(conexao, Entidades::ContaContabil::SqlContareduPorContaredu(), {contaRedu});
}

QString SqlContareduPorContaredu()
{
    return QStringLiteral("select CONTAREDU from CONTACT where CONTAREDU = :P1");
}

QString SqlDescricaoPorContaredu()
{
    return QStringLiteral("select DESCRICAO from CONTACT where CONTAREDU = :P1");
}

QString SqlLinhas()
{
    return QStringLiteral("Select * From ContaCt");
}

}
