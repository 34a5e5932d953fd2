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
    return FPrimeiroTexto(conexao, QStringLiteral("select DESCRICAO from CONTACT where CONTAREDU = :P1"), {contaRedu});
}

bool Existe(TConexao* conexao, const QVariant& contaRedu)
{
    return FExisteLinha(conexao, QStringLiteral("Select ContaRedu From ContaCt Where ContaRedu = :P1"), {contaRedu});
}

}
