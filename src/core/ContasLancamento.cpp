/*
 * Turns the credit and debit codes of a configuration row into reduced account numbers by looking
 * each one up in INTCONTACTI through one query the caller supplies. ResolveConta reads the first
 * matching row and branches on its TipoCodConta, while TextoCampo and LeInteiro read fields
 * tolerantly. With perguntar set, any account still at 0 is asked through a picker. The caller's
 * picker wins; otherwise the one stored by DefineEscolhaContaPadrao is used.
 */
#include "core/ContasLancamento.h"

#include "core/Excecoes.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

namespace {

// AT rows pass whatever their company; with CODEMPRESA set to '%' the Like admits every company.
const char* const kSqlIntContaCtI = "Select * From IntContaCtI Where (CodConta = :CODCONTA) "
                                    "And ((CodEmpresa Like :CODEMPRESA) Or (TipoCodConta = 'AT'))";

// Trimmed text of a field, or an empty string when the field is absent or null.
QString TextoCampo(TDataSet& ds, const QString& nome)
{
    TField* f = ds.FindField(nome);
    return (f && !f->IsNull()) ? f->AsString().trimmed() : QString();
}

// Integer of a field; false when it is missing, empty or not a number.
bool LeInteiro(TDataSet& ds, const QString& nome, int& valor)
{
    TField* f = ds.FindField(nome);
    if (!f || f->IsNull())
        return false;
    bool ok = false;
    const QVariant v = f->Value();
    // A comma decimal separator becomes a dot so '12,9' parses; the double is then truncated
    // toward zero, so it gives 12.
    const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return false;
    valor = int(d);
    return true;
}

int ResolveConta(const QString& codigo, TQueryBdeDbExpress& q, const TLocalizaTabela& tabelas,
                 const QString& empresa, bool porFilial)
{
    if (codigo.isEmpty())
        return 0;
    q.Close();
    // The SQL is added only when the query has none, so one query serves both codes and keeps any
    // text it already holds.
    if (q.SQL().Text().trimmed().isEmpty())
        q.SQL().Add(QString::fromLatin1(kSqlIntContaCtI));
    q.ParamByName(QStringLiteral("CODCONTA")).SetValue(codigo);
    q.ParamByName(QStringLiteral("CODEMPRESA")).SetValue(porFilial ? empresa : QStringLiteral("%"));
    q.Open();
    if (q.IsEmpty())
        return 0;
    q.First();
    TDataSet& ds = *q.DataSet();
    const QString tipo = TextoCampo(ds, QStringLiteral("TipoCodConta")).toUpper();
    int conta = 0;
    if (tipo == QLatin1String("CR")) {
        if (!LeInteiro(ds, QStringLiteral("ContaRedu"), conta)) {
            MsgAviso(QStringLiteral("O registro corrente na tabela \"IntContaCtI\" foi configurado para "
                                    "representar uma conta reduzida, porém ele não possui uma conta "
                                    "reduzida válida!"));
            return 0;
        }
        return conta;
    }
    if (tipo == QLatin1String("AC")) {
        // With the per-branch flag an alias counts only when its CodEmpresa equals the company
        // exactly, not just by Like.
        if (porFilial && TextoCampo(ds, QStringLiteral("CodEmpresa")) != empresa)
            return 0;
        if (!LeInteiro(ds, QStringLiteral("ContaRedu"), conta)) {
            MsgAviso(QStringLiteral("O registro corrente na tabela \"IntContaCtI\" foi configurado para "
                                    "representar um apelido de conta, porém ele não possui uma conta "
                                    "reduzida válida!"));
            return 0;
        }
        return conta;
    }
    if (tipo == QLatin1String("AT")) {
        // Without a locator, or when the named dataset is missing or closed, no field is found and
        // the warning below is shown.
        TDataSet* tabela = tabelas ? tabelas(TextoCampo(ds, QStringLiteral("Tabela"))) : nullptr;
        TField* campo = nullptr;
        if (tabela && tabela->Active())
            campo = tabela->FindField(TextoCampo(ds, QStringLiteral("Campo")));
        if (!campo) {
            MsgAviso(QStringLiteral("O registro corrente na tabela \"IntContaCtI\" foi configurado para "
                                    "representar um apelido de tabela, porém não foi possível encontrar a "
                                    "tabela ou o campo indicado pelo mesmo!"));
            return 0;
        }
        bool ok = false;
        // A null, non-integer or non-positive value gives 0 with no warning; '0042' gives 42, but
        // '-3' or '4.5' gives 0.
        const int valor = campo->IsNull() ? 0 : campo->Value().toString().trimmed().toInt(&ok);
        return (ok && valor > 0) ? valor : 0;
    }
    // Any other kind, including a blank one, aborts the whole check with an exception instead of
    // leaving 0.
    throw Exception(QStringLiteral("O campo \"TipoCodConta\" do registro corrente na tabela \"IntContaCtI\" "
                                   "não está configurado corretamente (AC, AT ou CR)!"));
}

} // namespace

namespace {
TEscolheConta& EscolhaPadrao()
{
    static TEscolheConta e;
    return e;
}
}

TEscolheConta DefineEscolhaContaPadrao(TEscolheConta escolhe)
{
    // The current picker is copied before it is replaced, so the caller can put it back later.
    TEscolheConta anterior = EscolhaPadrao();
    EscolhaPadrao() = std::move(escolhe);
    return anterior;
}

bool FConfereContasLancamento(TDataSet& configuracao, TQueryBdeDbExpress& intContaCtI,
                              const TLocalizaTabela& tabelas, const QString& empresa, bool porFilial,
                              bool perguntar, int& contaCredito, int& contaDebito, const TEscolheConta& escolhe)
{
    // Codes are uppercased before the lookup; an empty code gives 0 without touching the query.
    contaCredito = ResolveConta(TextoCampo(configuracao, QStringLiteral("Credito")).toUpper(), intContaCtI,
                                tabelas, empresa, porFilial);
    contaDebito = ResolveConta(TextoCampo(configuracao, QStringLiteral("Debito")).toUpper(), intContaCtI,
                               tabelas, empresa, porFilial);

    const TEscolheConta& pergunta = escolhe ? escolhe : EscolhaPadrao();
    if (perguntar) {
        if (contaDebito == 0) {
            MsgInformacao(QStringLiteral("Favor informar a conta contábil de débito para este lançamento."));
            int escolhida = 0;
            // Having no picker, cancelling, or choosing 0 stops at once with false, so a missing
            // credit account is then never asked.
            if (!pergunta || !pergunta(QStringLiteral("D"), empresa, escolhida) || escolhida == 0)
                return false;
            contaDebito = escolhida;
        }
        if (contaCredito == 0) {
            MsgInformacao(QStringLiteral("Favor informar a conta contábil de crédito para este lançamento."));
            int escolhida = 0;
            if (!pergunta || !pergunta(QStringLiteral("C"), empresa, escolhida) || escolhida == 0)
                return false;
            contaCredito = escolhida;
        }
    }
    // Without perguntar, the result only says whether both codes resolved.
    return contaCredito != 0 && contaDebito != 0;
}
