/*
 * Reads what the closing's financing page needs: the list of finance companies, one company's
 * switches, and a quote's stored financing rebuilt as a TDadosFinanc. The company part is always
 * read through AbreFinanceira and then PreencheFinanceira. FFinanciamentoOrcamento joins three
 * sources: the quote's FINANCIAMENTO row (sale type "99"), that company row, and the plan
 * TPlanoFinanc::FLe reads for the company, payment form and plan code.
 */
#include "sales/closing/DadosFechamentoFinanciamento.h"

#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {
// The company's part of the financing; a company not found gives no entries in the default branch.
void PreencheFinanceira(TQueryBdeDbExpress& q, const QString& empresaPadrao, TDadosFinanc& d)
{
    // Every column reads as empty text on an empty query, so no field of a missing row is ever
    // read.
    auto t = [&q](const char* col) {
        return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(col)).AsString().trimmed();
    };
    d.GeraCxa = t("GERACXA") == QLatin1String("S");
    d.GeraRec = t("GERAREC") == QLatin1String("S");
    // A blank branch column falls back to the default branch. For example, CODEMPRESACXA blank
    // with empresaPadrao "01" gives "01". A missing company gives both switches false and both
    // branches the default.
    d.CodEmpresaCxa = t("CODEMPRESACXA").isEmpty() ? empresaPadrao : t("CODEMPRESACXA");
    d.CodEmpresaRec = t("CODEMPRESAREC").isEmpty() ? empresaPadrao : t("CODEMPRESAREC");
    // No company row means zero clearing days.
    d.DiasCompensacao = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("DIASCOMPENSACAO")).AsInteger();
}

void AbreFinanceira(TQueryBdeDbExpress& q, const QString& codigo)
{
    q.SQL().SetText(QStringLiteral("select * from FINANCEIRA where CODFINANCEIRA = :P1"));
    q.Params().Items(0).SetValue(codigo);
    q.Open();
}
} // namespace

TOpcoesLista TDadosFechamentoFinanciamento::FFinanceiras() const
{
    TOpcoesLista opcoes;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODFINANCEIRA, DESCRICAO from FINANCEIRA order by DESCRICAO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        opcoes.append({q.DataSet()->Fields(0).AsString().trimmed(), q.DataSet()->Fields(1).AsString().trimmed()});
    return opcoes;
}

bool TDadosFechamentoFinanciamento::FLeFinanceira(const QString& codigo, TDadosFinanc& d) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreFinanceira(q, codigo);
    // d is left as passed when the company is missing. FFinanciamentoOrcamento, unlike this, fills
    // the company part even then.
    if (q.IsEmpty())
        return false;
    PreencheFinanceira(q, m_empresaPadrao, d);
    return true;
}

bool TDadosFechamentoFinanciamento::FFinanciamentoOrcamento(const QString& empresa, const QString& orcamento,
                                                            double valor, TDadosFinanc& saida) const
{
    TQueryBdeDbExpress f(m_conexao);
    f.SQL().SetText(QStringLiteral("select * from FINANCIAMENTO where CODEMPRESA = :P1 and TIPOVENDA = '99' and CODVENDA = "
                                   ":P2"));
    f.Params().Items(0).SetValue(empresa);
    f.Params().Items(1).SetValue(orcamento);
    f.Open();
    if (f.IsEmpty())
        return false;
    auto t = [&f](const char* col) { return f.FieldByName(QString::fromLatin1(col)).AsString().trimmed(); };
    auto n = [&f](const char* col) { return f.FieldByName(QString::fromLatin1(col)).AsFloat(); };
    // A negative result from FFormaPgtoFinancDesc is taken as form 0.
    const int forma = qMax(0, FFormaPgtoFinancDesc(t("DESCFORMAPGTO")));
    // The result is built in a local and copied to saida only at the end, so saida stays untouched
    // whenever false is returned.
    TDadosFinanc d;
    d.CodFinanceira = t("CODFINANCEIRA");
    d.CodPlano = t("CODPLANO");
    d.FormaPgto = forma;
    TQueryBdeDbExpress fin(m_conexao);
    AbreFinanceira(fin, d.CodFinanceira);
    PreencheFinanceira(fin, m_empresaPadrao, d);
    // The plan is looked up by the form's code, not by the form number kept in d.
    const TPlanoFinanc plano = TPlanoFinanc::FLe(m_conexao, d.CodFinanceira, FCodFormaPgtoFinanc(forma), d.CodPlano);
    d.Entrada = plano.Entrada;
    // The amount financed is the caller's valor. Entry, fees and instalment count come from the
    // plan; insurance and the monthly amount come from the quote's row.
    d.VlrFinanciar = valor;
    d.Tac = plano.Tac;
    d.TacLoja = plano.TacLoja;
    d.NumParc = plano.NumParc;
    d.VlrSeguro = n("SEGUROFINANCIAMENTO");
    d.Mensalidade = n("VALORMENSALIDADE");
    // The quote's own retention, as computed when the quote was financed.
    d.Retencao = n("VALORRETENCAO");
    saida = d;
    return true;
}
