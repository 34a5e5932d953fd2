/*
 * Answers the deposit page's lookups with parameterised queries on one connection. Three checks
 * look up a code by its key. Three option lists go through Lista, which pairs each row's first
 * column (the code) with its second (the label). FConta reads one account's branch and reduced
 * code. FContas and FConta match accounts the same way, for the branch given or the shared "ZZ"
 * branch, so an account FContas lists for a branch, bank and agency can be read back by FConta
 * with the same arguments.
 */
#include "sales/closing/DadosFechamentoDeposito.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

bool TDadosFechamentoDeposito::FTipoLancamentoExiste(const QString& tipoLan) const
{
    // True only when the lookup returns non-empty text for the code.
    return !FPrimeiroTexto(m_conexao, QStringLiteral("select CODIGO from TIPOLAN where CODIGO = :P1"), {tipoLan})
                .isEmpty();
}

bool TDadosFechamentoDeposito::FBancoExiste(const QString& banco) const
{
    return !FPrimeiroTexto(m_conexao, QStringLiteral("select CODBANCO from BANCOS where CODBANCO = :P1"), {banco})
                .isEmpty();
}

// An agency is checked together with its bank, so the same agency code under another bank does not
// count.
bool TDadosFechamentoDeposito::FAgenciaExiste(const QString& agencia, const QString& banco) const
{
    return !FPrimeiroTexto(m_conexao,
                           QStringLiteral("select CODAGEN from AGENCIA where CODAGEN = :P1 and CODBANCO = :P2"),
                           {agencia, banco})
                .isEmpty();
}

// Parameters are bound by position, so p must follow the order of the placeholders in sql. Each
// row gives the trimmed text of column 0 and column 1. An empty result gives an empty list.
TOpcoesLista TDadosFechamentoDeposito::Lista(const QString& sql, const QVariantList& p) const
{
    TOpcoesLista opcoes;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        opcoes.append({q.DataSet()->Fields(0).AsString().trimmed(), q.DataSet()->Fields(1).AsString().trimmed()});
    return opcoes;
}

TOpcoesLista TDadosFechamentoDeposito::FBancos() const
{
    return Lista(QStringLiteral("select CODBANCO, NOMEBANCO from BANCOS order by NOMEBANCO, CODBANCO"), {});
}

TOpcoesLista TDadosFechamentoDeposito::FAgencias(const QString& banco) const
{
    return Lista(QStringLiteral("select CODAGEN, NOMEAGEN from AGENCIA where CODBANCO = :P1 order by NOMEAGEN, CODAGEN"),
                 {banco});
}

TOpcoesLista TDadosFechamentoDeposito::FContas(const QString& empresa, const QString& banco,
                                               const QString& agencia) const
{
    // The label is the account and its branch joined by "; ". For example, account "123" of branch
    // "ZZ" shows as "123; ZZ", and a null branch shows as "123; ".
    return Lista(QStringLiteral("select CONTA, trim(CONTA) || '; ' || coalesce(CODEMPRESA, '') from CONTAS where "
                                "(CODEMPRESA = 'ZZ' or CODEMPRESA = :P1) and CODBANCO = :P2 and CODAGEN = :P3 "
                                "order by CONTA"),
                 {empresa, banco, agencia});
}

TContaDeposito TDadosFechamentoDeposito::FConta(const QString& empresa, const QString& banco, const QString& agencia,
                                                const QString& conta) const
{
    TContaDeposito c;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODEMPRESA, CONTAREDU from CONTAS where (CODEMPRESA = 'ZZ' or CODEMPRESA = :P1) "
                                   "and CODBANCO = :P2 and CODAGEN = :P3 and CONTA = :P4"));
    q.Params().Items(0).SetValue(empresa);
    q.Params().Items(1).SetValue(banco);
    q.Params().Items(2).SetValue(agencia);
    q.Params().Items(3).SetValue(conta);
    q.Open();
    // No matching account leaves Encontrada false and the other fields empty.
    if (q.IsEmpty())
        return c;
    c.Encontrada = true;
    c.CodEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    const QVariant redu = q.FieldByName(QStringLiteral("CONTAREDU")).Value();
    // A null reduced code stays a null QVariant, so callers can tell "none" apart from 0. Any
    // other value is held as an int.
    c.ContaRedu = redu.isNull() ? QVariant() : QVariant(redu.toInt());
    return c;
}
