/*
 * Reads the carrier, cash-account, cost-centre, CFOP and other-invoice data that the freight-bill
 * dialog checks against. Each method opens its own query on the shared connection and returns text
 * trimmed. No state besides the connection is kept, so the methods can be called in any order and
 * any number of times.
 */
#include "purchases/dialogs/ConsultasDadosConhecOC.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/CentroCusto.h"
#include "core/entidades/Cfop.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Transportadora.h"

QString TConsultasDadosConhecOC::NomeTransportadora(const QString& codTranspt) const
{
    return Entidades::Transportadora::Nome(m_conexao, codTranspt)
        .trimmed();
}

bool TConsultasDadosConhecOC::Transportadora(const QString& codTranspt, TTransportadoraConhecOC& t) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The code is bound by name to P1; only the six columns copied below are fetched.
    q.SQL().SetText(QStringLiteral("select NOME, CODEMFORNECE, ESTADO, CGCCPF, PESSOA_FJ, INSCEST from TRANSPT where "
                                   "CODTRANSPT = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(codTranspt);
    q.Open();
    // When no row matches, t is returned untouched, so its fields keep whatever the caller had in
    // them and should not be read after a false result.
    if (q.IsEmpty())
        return false;
    // Every text column goes through this lambda, which trims it, as the header promises; a null
    // column yields an empty string after AsString.
    const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    t.Nome = texto("NOME");
    t.CodEmFornece = texto("CODEMFORNECE");
    t.Estado = texto("ESTADO");
    t.CgcCpf = texto("CGCCPF");
    t.PessoaFJ = texto("PESSOA_FJ");
    t.InscEst = texto("INSCEST");
    return true;
}

QList<QPair<QString, QString>> TConsultasDadosConhecOC::ContasCaixa() const
{
    TQueryBdeDbExpress q(m_conexao);
    // The trimmed account code must have exactly 7 characters and DC must be 'D'. For example,
    // "1101001" passes and "11" does not. Rows are sorted by description, not by code.
    q.SQL().SetText(QStringLiteral("select CONTACX, DESCRICAO from PCONTAS where char_length(trim(CONTACX)) = 7 and DC = "
                                   "'D' order by DESCRICAO"));
    q.Open();
    QList<QPair<QString, QString>> r;
    // The Eof/Next loop runs zero times on an empty result, giving an empty list.
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

QList<QPair<QString, QString>> TConsultasDadosConhecOC::CentrosCusto() const
{
    TQueryBdeDbExpress c(m_conexao);
    // The statement text comes from the cost-centre entity; the loop below relies on its result
    // naming the columns CENTROCUSTO and DESCRICAO.
    c.SQL().SetText(Entidades::CentroCusto::SqlCentroCustoDescricaoOrdemDescricao());
    c.Open();
    QList<QPair<QString, QString>> r;
    for (; !c.Eof(); c.Next())
        r.append({c.FieldByName(QStringLiteral("CENTROCUSTO")).AsString().trimmed(),
                  c.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

QString TConsultasDadosConhecOC::InfContaCxa(const QString& codOper) const
{
    // Only the first value the statement returns is used; the operation code is passed as its
    // single parameter.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select INFCONTACXA from CDOPERC where CODOPER = :P1"), {codOper})
        .trimmed();
}

QString TConsultasDadosConhecOC::InfCentroCusto() const
{
    return Entidades::ParaPag::InfCentroCusto(m_conexao).trimmed();
}

bool TConsultasDadosConhecOC::CfopExiste(const QString& cfop) const
{
    return Entidades::Cfop::Existe(m_conexao, cfop);
}

QList<TNotaConhecOC> TConsultasDadosConhecOC::OutrasNotas(const QString& codTranspt, const QString& numeroConhec,
                                                          const QString& numeroNf, const QString& codFornec) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The parenthesised or-condition excludes only the row that matches both this invoice number
    // and this supplier. Asked with (100, A), invoice 100 of supplier A is left out, but invoice
    // 100 of supplier B is still returned as another note.
    q.SQL().SetText(QStringLiteral(
        "select FRETECONHEC, ICMCONHEC, TOTALNFCONHEC, NOPFRETECONHEC, BASEICMCONHEC, ALIQICMCONHEC, CIFFOB, "
        "SITFRETECONHEC, SERIEFRETECONHEC, VENCFRETE, CODTRANSPT, PLACAVEICULO, NUMERONF, CODFORNEC, TOTALNF from "
        "NFENTRC where CODTRANSPT = :P1 and NUMEROCONHEC = :P2 and (NUMERONF <> :P3 or CODFORNEC <> :P4)"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(codTranspt);
    q.ParamByName(QStringLiteral("P2")).SetAsString(numeroConhec);
    q.ParamByName(QStringLiteral("P3")).SetAsString(numeroNf);
    q.ParamByName(QStringLiteral("P4")).SetAsString(codFornec);
    q.Open();
    QList<TNotaConhecOC> r;
    const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    // Numeric columns are read with AsFloat into doubles; texts use the trimming lambda above.
    const auto valor = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    for (; !q.Eof(); q.Next()) {
        TNotaConhecOC n;
        n.FreteConhec = valor("FRETECONHEC");
        n.IcmConhec = valor("ICMCONHEC");
        n.TotalNfConhec = valor("TOTALNFCONHEC");
        n.BaseIcmConhec = valor("BASEICMCONHEC");
        n.AliqIcmConhec = valor("ALIQICMCONHEC");
        n.TotalNf = valor("TOTALNF");
        n.NopFreteConhec = texto("NOPFRETECONHEC");
        n.CifFob = texto("CIFFOB");
        n.SitFreteConhec = texto("SITFRETECONHEC");
        n.SerieFreteConhec = texto("SERIEFRETECONHEC");
        n.PlacaVeiculo = texto("PLACAVEICULO");
        n.NumeroNf = texto("NUMERONF");
        n.CodFornec = texto("CODFORNEC");
        // VENCFRETE is read only when it is not null; otherwise VencFrete stays a default null
        // QDate. The time part of the stored value is dropped.
        if (!q.FieldByName(QStringLiteral("VENCFRETE")).IsNull())
            n.VencFrete = q.FieldByName(QStringLiteral("VENCFRETE")).AsDateTime().date();
        r << n;
    }
    return r;
}
