/*
 * Look-ups on PCONTAS by CONTACX through the shared query helpers, plus the statement listing
 * debit accounts.
 */
#include "core/entidades/PlanoContas.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::PlanoContas {

QString Descricao(TConexao* conexao, const QVariant& contaCx)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select DESCRICAO from PCONTAS where CONTACX = :P1"), {contaCx});
}

bool Existe(TConexao* conexao, const QVariant& contaCx)
{
    return FExisteLinha(conexao, Entidades::PlanoContas::SqlExistePorContacx(), {contaCx});
}

// Each underscore matches one character, so only codes exactly seven characters long are listed,
// and only those with DC = 'D'.
QString SqlContasDebitoOrdemDescricao()
{
    return QStringLiteral("select CONTACX, DESCRICAO from PCONTAS where CONTACX like '_______' and DC = 'D' order by "
                          "DESCRICAO");
}

QString SqlExistePorContacx()
{
    return QStringLiteral("select 1 from PCONTAS where CONTACX = :P1");
}

}
