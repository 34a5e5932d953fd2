/*
 * Gives a branch its NUMERNF row: checks for it with FExisteLinha and inserts one at '00000000'
 * only when absent, so calling again changes nothing.
 */
#include "core/NumeroNotaFiscal.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

void GaranteNumeroNotaFilial(TConexao* conexao, const QString& codEmpresa)
{
    if (FExisteLinha(conexao, QStringLiteral("select 1 from NUMERNF where CODEMPRESA = :P1"), {codEmpresa}))
        return;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("insert into NUMERNF (CODEMPRESA, NUMNF) values (:CODEMPRESA, '00000000')"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(codEmpresa);
    q.ExecSQL();
}
