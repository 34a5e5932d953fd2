/*
 * Reads what the cash chart-of-accounts register needs from other tables: the accounting accounts
 * for its lookup list, a cash account's nature, whether an accounting account is synthetic or
 * analytic, and why a cash account may not be deleted. Each method opens its own query on the
 * shared connection; ContasContabeis hands its open query to the caller, who owns it.
 */
#include "finance/ConsultasCadPContas.h"

#include "core/db/QueryBdeDbExpress.h"

std::unique_ptr<TQueryBdeDbExpress> TConsultasCadPContas::ContasContabeis() const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_conexao);
    // coalesce keeps MOSTRA from becoming null when CONTAANAL is null, since concatenating a null
    // yields null in SQL.
    q->SQL().SetText(QStringLiteral("select CONTAREDU, DESCRICAO || '  ' || coalesce(CONTAANAL, '') || '  ' || CONTAREDU "
                                    "as MOSTRA from CONTACT order by DESCRICAO"));
    q->Open();
    return q;
}

QString TConsultasCadPContas::NaturezaDaConta(const QString& conta) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select DC from PCONTAS where CONTACX = :ContaCx"));
    q.ParamByName(QStringLiteral("ContaCx")).SetAsString(conta);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DC")).AsString();
}

TConsultasCadPContas::TContaContabil TConsultasCadPContas::ContaContabil(int contaRedu) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select ANALSINT from CONTACT where CONTAREDU = :ContaRedu"));
    q.ParamByName(QStringLiteral("ContaRedu")).SetAsInteger(contaRedu);
    q.Open();
    if (q.IsEmpty())
        return TContaContabil::NaoCadastrada;
    // Only "S" counts as synthetic; any other value, null included, is taken as analytic.
    return q.FieldByName(QStringLiteral("ANALSINT")).AsString() == QLatin1String("S") ? TContaContabil::Sintetica
                                                                                      : TContaContabil::Analitica;
}

QString TConsultasCadPContas::MotivoNaoExclui(const QString& conta) const
{
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select first 1 ContaCx from MoviMen where ContaCx = :ContaCx"));
        q.ParamByName(QStringLiteral("ContaCx")).SetAsString(conta);
        q.Open();
        // Movements are checked first, so an account that has them gets that reason even when it
        // also has accounts below it.
        if (!q.IsEmpty())
            return QStringLiteral("Já existem movimentos utilizando esta Conta Caixa!\rA exclusão não será permitida.");
    }
    // Only codes of two or four characters are checked for accounts below them. Example: "12" is
    // refused when "1201" exists; the account itself is excluded by the second condition.
    if (conta.size() == 2 || conta.size() == 4) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select first 1 ContaCx from PContas where ContaCx starting with :Conta "
                                       "and ContaCx <> :Propria"));
        q.ParamByName(QStringLiteral("Conta")).SetAsString(conta);
        q.ParamByName(QStringLiteral("Propria")).SetAsString(conta);
        q.Open();
        if (!q.IsEmpty())
            return QStringLiteral("Esta conta não pode ser apagada pois existem outras contas vinculadas a ela !");
    }
    return QString();
}
