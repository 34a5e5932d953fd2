/*
 * Inserts the at-sight payment term "000" when CONDPAG lacks it. It checks first with a one-row
 * probe, so an existing row is never rewritten.
 */
#include "core/CondicaoAVista.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

void GaranteCondicaoAVista(TConexao* conexao)
{
    if (FExisteLinha(conexao, QStringLiteral("select 1 from CONDPAG where CODPRAZO = '000'")))
        return;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2, PRAZO3, PRAZO4, PRAZO5, PRAZO6, PRAZO7, "
        "PERCENT1, PERCENT2, PERCENT3, PERCENT4, PERCENT5, PERCENT6, PERCENT7, AUMENTOPRECO1, PERCPERDA, "
        "PERCAUTORIZADO, TXEMISSAOBOLETO) values ('000', :Descricao, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0)"));
    // The description is bound as a parameter; every numeric column of the insert gets zero.
    q.ParamByName(QStringLiteral("Descricao")).SetAsString(QStringLiteral("À VISTA"));
    q.ExecSQL();
}
