/*
 * Provides the database lookups of the payment-term registration, each run on the connection held
 * in m_conexao: the credit cash-account list query, existence checks for payment forms and credit
 * accounts, the integration flag, a bank-account lookup, a check for whether a term is still
 * referenced, and a fixed-column report writer.
 */
#include "finance/ConsultasCadCdPra.h"

#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"

// Shows a 7-character CONTACX such as "0102003" as "01.02.003". Each of the seven underscores in
// the LIKE matches exactly one character, so only credit accounts of exactly seven characters are
// listed.
QString TConsultasCadCdPra::SqlContasCaixaCredito()
{
    return QStringLiteral("select substring(CONTACX from 1 for 2) || '.' || substring(CONTACX from 3 for 2) || "
                          "'.' || substring(CONTACX from 5 for 3) as CODIGO, DESCRICAO as MOSTRA from PCONTAS "
                          "where DC = 'C' and CONTACX like '_______' order by DESCRICAO");
}

bool TConsultasCadCdPra::FormaExiste(const QString& codigo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from FORPGTO where CODFORMA = :P1"), {codigo});
}

bool TConsultasCadCdPra::ContaCaixaCreditoValida(const QString& conta) const
{
    // Uses the same filter as the list query, so the account must be given undotted (7 characters)
    // to match.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from PCONTAS where CONTACX = :P1 and DC = 'C' and CONTACX like '_______'"),
                        {conta});
}

bool TConsultasCadCdPra::IntegracaoHabilitada() const
{
    // True only when the column reads exactly "S".
    return FPrimeiroTexto(m_conexao, QStringLiteral("select HABILITACAMPOSINTEGCONDPAG from PARACAD"))
           == QLatin1String("S");
}

TConsultasCadCdPra::TContaBancaria TConsultasCadCdPra::ContaBancaria(const QString& banco, const QString& agencia,
                                                                     const QString& conta) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODEMPRESA from CONTAS where CODBANCO = :PBanco and CODAGEN = :PAgen "
                                   "and CONTA = :PConta"));
    q.ParamByName(QStringLiteral("PBanco")).SetAsString(banco);
    q.ParamByName(QStringLiteral("PAgen")).SetAsString(agencia);
    q.ParamByName(QStringLiteral("PConta")).SetAsString(conta);
    q.Open();
    // When no row matches, Achou stays false with the default Empresa; when several match, the
    // first row's company is used.
    TContaBancaria r;
    if (q.IsEmpty())
        return r;
    r.Achou = true;
    r.Empresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    return r;
}

bool TConsultasCadCdPra::PrazoEmUso(const QString& codPrazo) const
{
    if (FExisteLinha(m_conexao, QStringLiteral("SELECT CODPEDIDO FROM PEDIDOC WHERE CODPRAZO = :P1"), {codPrazo}))
        return true;
    // Each of these tables is queried only when FTabelaExiste reports it, so a database without
    // them still answers from PEDIDOC alone.
    for (const char* tabela : {"NFENTRC", "NFENTRCMAT"})
        if (FTabelaExiste(m_conexao, QString::fromLatin1(tabela))
            && FExisteLinha(m_conexao,
                            QStringLiteral("SELECT NUMERONF FROM %1 WHERE CODPRAZO = :P1").arg(QString::fromLatin1(tabela)),
                            {codPrazo}))
            return true;
    return false;
}

void TConsultasCadCdPra::EscreveListagem(TDataSet& t, const TColunaListagem& coluna)
{
    // Field name and starting column of each of the 17 report columns; only the last entry,
    // AUMENTOPRECO1, is flagged as ending the line.
    const QList<QPair<QString, int>> colunas = {
        {QStringLiteral("CODPRAZO"), 0},  {QStringLiteral("DESCRICAO"), 7}, {QStringLiteral("PRAZO1"), 30},
        {QStringLiteral("PERCENT1"), 38}, {QStringLiteral("PRAZO2"), 46},   {QStringLiteral("PERCENT2"), 55},
        {QStringLiteral("PRAZO3"), 64},   {QStringLiteral("PERCENT3"), 72}, {QStringLiteral("PRAZO4"), 80},
        {QStringLiteral("PERCENT4"), 89}, {QStringLiteral("PRAZO5"), 97},   {QStringLiteral("PERCENT5"), 105},
        {QStringLiteral("PRAZO6"), 111},  {QStringLiteral("PERCENT6"), 122}, {QStringLiteral("PRAZO7"), 128},
        {QStringLiteral("PERCENT7"), 138}, {QStringLiteral("AUMENTOPRECO1"), 143}};
    // Starts from the first record whatever the current position, and moves the dataset to its
    // end.
    for (t.First(); !t.Eof(); t.Next())
        for (int i = 0; i < colunas.size(); ++i)
            coluna(t.FieldByName(colunas[i].first).AsString(), colunas[i].second, i == colunas.size() - 1);
}
