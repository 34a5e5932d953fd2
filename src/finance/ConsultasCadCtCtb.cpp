/*
 * Answers the chart-of-accounts register's questions with parameterised queries on CONTACT and
 * LANCCTB, each method opening its own query on the shared connection. m_porFilial and m_empresa
 * are fixed at construction and add a CODEMPRESA condition to the chart reads when each branch
 * keeps its own chart. RecusaExclusao chains ContaComPrefixo, TemLancamentos and
 * TotalAnaliticasComo and stops at the first refusal, so the register is meant to ask it before
 * calling ExcluiConta. EscreveListagem reuses AbreLista and passes each field, with its print
 * column, to the caller's callback.
 */
#include "finance/ConsultasCadCtCtb.h"

#include "core/FuncoesContabil.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ContaContabil.h"

#include <QDateTime>

bool TConsultasCadCtCtb::ReduzidaExiste(int reduzida) const
{
    return Entidades::ContaContabil::Existe(m_conexao, reduzida);
}

// Only the first row is read, so when several accounts share the prefix the natures come from
// whichever row the server returns first; on an empty result Achou stays false and both natures
// stay empty.
TConsultasCadCtCtb::TConta TConsultasCadCtCtb::ContaComPrefixo(const QString& prefixo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM CONTACT Where CONTAANAL starting with :PContaAnal")
                    + (m_porFilial ? QStringLiteral(" and CODEMPRESA = :PEmpresa") : QString()));
    q.ParamByName(QStringLiteral("PContaAnal")).SetAsString(prefixo);
    if (m_porFilial)
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_empresa);
    q.Open();
    TConta conta;
    if (q.IsEmpty())
        return conta;
    conta.Achou = true;
    conta.NatLancamentos = q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString();
    conta.NatSaldo = q.FieldByName(QStringLiteral("NATSALDO")).AsString();
    return conta;
}

bool TConsultasCadCtCtb::AnaliticaExiste(const QString& conta) const
{
    // P2 is appended to the values only when the statement also names it, so the bound list and
    // the placeholders always match in count.
    QVariantList p{conta};
    if (m_porFilial)
        p << m_empresa;
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from CONTACT where CONTAANAL = :P1")
                            + (m_porFilial ? QStringLiteral(" and CODEMPRESA = :P2") : QString()),
                        p);
}

bool TConsultasCadCtCtb::ContaSemLancamentos(const QString& contaAnal, int nivel) const
{
    try {
        const QString inicio =
            m_porFilial ? FPrimeiroTexto(m_conexao, QStringLiteral("select ABERTOINICIO from FILIAIS where CODEMPRESA = :P1"),
                                         {m_empresa})
                        : FPrimeiroTexto(m_conexao, QStringLiteral("select min(ABERTOINICIO) from FILIAIS"));
        // When FILIAIS gives no row, or a text that is not an ISO date, the lower bound falls back
        // to 1 January 1900, so every entry of the account's level counts.
        QDateTime desde = QDateTime::fromString(inicio, Qt::ISODate);
        if (!desde.isValid())
            desde = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        TQueryBdeDbExpress q(m_conexao);
        // The level's pattern is a prefix followed by "%": asked as a prefix,
        // so that the index by branch and account serves it.
        QString padrao = FMascaraContaNivel(contaAnal, nivel);
        // Example: "123%" has a single trailing "%" and no "_", so it becomes "123" and is asked
        // with starting with; "1_3%" keeps its wildcards and is asked with like.
        const bool prefixo = padrao.endsWith(QLatin1Char('%')) && padrao.count(QLatin1Char('%')) == 1
                             && !padrao.contains(QLatin1Char('_'));
        if (prefixo)
            padrao.chop(1);
        q.SQL().SetText(QStringLiteral("Select count(*) as NumLanc From LancCtb Where ContaAnal ")
                        + (prefixo ? QStringLiteral("starting with") : QStringLiteral("like"))
                        + QStringLiteral(" :ContaAnal And Dt_Lanc >= :Dt_LancIni And CodEmpresa = :CodEmpresa "
                                         "Group By ContaAnal, CodEmpresa, NumeroLanc"));
        q.ParamByName(QStringLiteral("ContaAnal")).SetAsString(padrao);
        q.ParamByName(QStringLiteral("Dt_LancIni")).SetAsDateTime(desde);
        // The branch is bound in both modes, so only the entries of m_empresa are counted, even
        // when the chart is shared.
        q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(m_empresa);
        q.Open();
        // The grouping yields one row per account and entry number; an empty result means no
        // entry, otherwise only the first row's count is looked at.
        return q.IsEmpty() || q.FieldByName(QStringLiteral("NumLanc")).AsInteger() == 0;
    } catch (const std::exception&) {
        // A failing check answers false, so the caller treats the account as having entries and
        // does not go ahead.
        return false;
    }
}

bool TConsultasCadCtCtb::TemLancamentos(int reduzida) const
{
    return FExisteLinha(m_conexao, QStringLiteral("SELECT CONTAREDU FROM LANCCTB WHERE CONTAREDU = :P1"), {reduzida});
}

int TConsultasCadCtCtb::TotalAnaliticasComo(const QString& padrao) const
{
    // "_" in the pattern matches exactly one character under LIKE; a null count converts to 0.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("SELECT COUNT(*) AS TOTCONTANAL FROM CONTACT WHERE CONTAANAL LIKE :P1"),
                          {padrao})
        .toInt();
}

void TConsultasCadCtCtb::ExcluiConta(int reduzida) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("DELETE FROM CONTACT WHERE CONTAREDU = :PContaRedu"));
    q.ParamByName(QStringLiteral("PContaRedu")).SetAsInteger(reduzida);
    q.ExecSQL();
}

void TConsultasCadCtCtb::AbreLista(TQueryBdeDbExpress& q, const QString& ordem) const
{
    // The order is one of the screen's own column names, never typed.
    q.SQL().SetText(Entidades::ContaContabil::SqlLinhas()
                    + (m_porFilial ? QStringLiteral(" Where CODEMPRESA = :PEmpresa") : QString())
                    + QStringLiteral(" Order By ") + ordem);
    if (m_porFilial)
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_empresa);
    q.Open();
}

TConsultasCadCtCtb::TRecusaExclusao TConsultasCadCtCtb::RecusaExclusao(const QString& conta, int reduzida) const
{
    // The checks run in this order and the first failure answers; a missing account is refused
    // before its entries are ever queried.
    if (!ContaComPrefixo(conta).Achou)
        return {QStringLiteral("Conta não localizada no banco de dados! Esta exclusão será cancelada."), QString(), false};
    // A "#" as the third character marks an account that is never deleted; informacao false makes
    // this a warning rather than an information.
    if (conta.size() > 2 && conta[2] == QLatin1Char('#'))
        return {QStringLiteral("Esta conta não pode ser excluída!"), QStringLiteral("Atenção"), false};
    if (TemLancamentos(reduzida))
        return {QStringLiteral("Esta operação não pode ser concluída,\rhá movimentações para a conta selecionada."),
                QStringLiteral("Informação"), true};
    // Every "#" becomes "_" so the count covers the account and every code filling those places.
    // Example: "11###" becomes "11___"; if "11001" also exists the count is 2 and deletion is
    // refused, while exactly 1 means only the account itself matched.
    QString padrao = conta;
    padrao.replace(QLatin1Char('#'), QLatin1Char('_'));
    if (TotalAnaliticasComo(padrao) != 1)
        return {QStringLiteral("Esta operação não pode ser concluída, há conta(s) analítica(s) superior(es) á conta "
                               "selecionada."),
                QStringLiteral("Informação"), true};
    // An empty texto tells the caller the deletion may proceed.
    return {};
}

void TConsultasCadCtCtb::EscreveListagem(const QString& ordem, const TColunaListagem& coluna) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreLista(q, ordem);
    for (; !q.Eof(); q.Next()) {
        coluna(q.FieldByName(QStringLiteral("CONTAANAL")).AsString(), 0, false);
        coluna(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 22, false);
        // The reduced code is right-aligned in eight characters: 42 becomes "      42".
        coluna(QStringLiteral("%1").arg(q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger(), 8), 74, false);
        coluna(q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString(), 92, false);
        coluna(q.FieldByName(QStringLiteral("NATSALDO")).AsString(), 103, true);
    }
}
