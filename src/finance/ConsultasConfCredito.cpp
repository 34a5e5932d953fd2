/*
 * Reads and saves the credit settings held in PARAFAT and PARACXA, and gives the account checks
 * and the account list that the settings screen uses. Le and Grava both touch only the PARAFAT
 * flag column and the two PARACXA account columns.
 */
#include "finance/ConsultasConfCredito.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

// PARAFAT's flag counts as true only when its trimmed text is exactly "S". The accounts are read
// from the first PARACXA row and stay empty when PARACXA has no rows.
TConfiguracaoCredito TConsultasConfCredito::Le() const
{
    TConfiguracaoCredito r;
    r.imprimeCredito =
        FPrimeiroTexto(m_conexao, QStringLiteral(" SELECT ImprimeCreditoFat FROM PARAFAT ")).trimmed() == QLatin1String("S");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" SELECT ContaIncluiBaixaCredito, ContaExcluiBaixaCredito FROM PARACXA "));
    q.Open();
    if (!q.IsEmpty()) {
        r.contaInclusao = q.FieldByName(QStringLiteral("CONTAINCLUIBAIXACREDITO")).AsString().trimmed();
        r.contaExclusao = q.FieldByName(QStringLiteral("CONTAEXCLUIBAIXACREDITO")).AsString().trimmed();
    }
    return r;
}

// Both UPDATEs have no WHERE, so they set every row of ParaFat and of ParaCxa. Confirma is reached
// only after both ExecSQL calls have run. The one query is reused: SetText replaces the SQL, and
// its parameters are bound again after that.
void TConsultasConfCredito::Grava(const TConfiguracaoCredito& config) const
{
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" Update ParaFat Set ImprimeCreditoFat = :PImprimeCreditoFat "));
    q.ParamByName(QStringLiteral("PImprimeCreditoFat"))
        .SetAsString(config.imprimeCredito ? QStringLiteral("S") : QStringLiteral("N"));
    q.ExecSQL();
    q.SQL().SetText(
        QStringLiteral(" Update ParaCxa Set ContaIncluiBaixaCredito = :PConta1, ContaExcluiBaixaCredito = :PConta2 "));
    q.ParamByName(QStringLiteral("PConta1")).SetAsString(config.contaInclusao);
    q.ParamByName(QStringLiteral("PConta2")).SetAsString(config.contaExclusao);
    q.ExecSQL();
    transacao.Confirma();
}

bool TConsultasConfCredito::ContaAnaliticaDe(const QString& conta, const QString& dc) const
{
    // The pattern of seven underscores matches codes of exactly seven characters, so only analytic
    // accounts pass.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from PCONTAS where CONTACX = :P1 and CONTACX like '_______' and DC = :P2"),
                        {conta, dc});
}

QString TConsultasConfCredito::SqlListaContas()
{
    // Shows each seven-character code as 2.2.3; for example, "1234567" becomes "12.34.567". The
    // caller binds :P1 to the side, "D" or "C".
    return QStringLiteral("select substring(CONTACX from 1 for 2) || '.' || substring(CONTACX from 3 for 2) || "
                          "'.' || substring(CONTACX from 5 for 3) as CODIGO, DESCRICAO as MOSTRA from PCONTAS "
                          "where CONTACX like '_______' and DC = :P1 order by DESCRICAO");
}
