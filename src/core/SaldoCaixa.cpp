/*
 * Makes sure a branch has a cash balance row in SALDOST, inserting a zeroed one dated on the given
 * day when none exists.
 */
#include "core/SaldoCaixa.h"

#include "core/db/QueryBdeDbExpress.h"

bool FExisteSaldoCaixa(TConexao* conexao, const QString& CodEmpresa)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select first 1 CODEMPRESA from SALDOST where CODEMPRESA = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(CodEmpresa);
    q.Open();
    return !q.IsEmpty();
}

void GaranteSaldoCaixaFilial(TConexao* conexao, const QString& CodEmpresa, const QDate& data)
{
    // The check and the insert are two separate statements. A branch with any SALDOST row,
    // whatever its date, is left untouched.
    if (FExisteSaldoCaixa(conexao, CodEmpresa))
        return;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) "
                                   "values (:CodEmpresa, :DataSaldo, 0, 0)"));
    q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(CodEmpresa);
    q.ParamByName(QStringLiteral("DataSaldo")).SetAsDate(data);
    q.ExecSQL();
}
