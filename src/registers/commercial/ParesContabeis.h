#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// The accounting pairs of an operation type (INTCONTABILC/INTCONTABILI) as
// the grid "GridIntCon" shows them: one row of 13 texts per pair (branch;
// debit reduced code or "*", its description or integration code; the same
// for the credit; history code and description; formula; four wildcard
// texts; the integration kind's text).
namespace ParesContabeis {

constexpr int kColunas = 13;
using TLinha = QStringList;
// The posting form the register keeps its pairs under.
inline QString FormPadrao() { return QStringLiteral("*DEFAULT*"); }
// "0 - Nenhuma", "1 - À vista", "2 - A prazo".
const QStringList& TiposIntegracao();

// A pair as its edits hold it: the branch, each account with its chart
// description (empty: an integration code), the history with its
// description, the formula, the four wildcards and the integration kind.
struct TPar {
    QString empresa, debito, descDebito, credito, descCredito, historico, descHistorico, formula;
    QStringList curingas;
    int tipoIntegracao = 0;
};
// The grid row of a pair: an account without description shows "*" and the
// code beside it; and back (a kind not starting with a digit keeps
// `tipoAnterior`).
TLinha FLinhaDoPar(const TPar& par);
TPar FParDaLinha(const TLinha& linha, int tipoAnterior);

// The account of a pair looked up in the chart: the reduced code or the
// analytic code laid into the branch's mask (FILIAIS.MascaraCtb), in the
// branch given (else the login branch) when the chart is per branch.
struct TConta {
    bool achou = false;
    QString contaRedu;
    QString descricao;
    QString analSint;
    QString natLancamentos;
    QString codEmpresa;
};
TConta FLocalizaContaCt(TConexao* c, const QString& conta, const QString& empresa);
// The integration code (INTCONTACTI) of the branch, or of any branch when
// the branch is blank.
bool FLocalizaIntContaCtI(TConexao* c, const QString& codigo, const QString& empresa);

// Checks the debit (debito) or credit account typed: trimmed and upper-cased
// in place; empty passes. Answers the refusal message, empty when it passes;
// *descricao gets the chart account's description (empty for an integration
// code).
QString FValidaConta(TConexao* c, QString& conta, bool debito, const QString& empresa, QString* descricao);
// The history code: empty passes; an integer is zero-filled to 5 and must
// exist in HISTCTB. Answers the refusal message, empty when it passes.
QString FValidaHistorico(TConexao* c, QString& codigo, QString* descricao);
// Whether the rows already hold the pair (row "ignora" excepted).
bool FParRepetido(const QList<TLinha>& linhas, const QString& debito, const QString& credito, int ignora = -1);

// The pairs of the type in the branch, and its choice for documents without
// pairs ("1" or "2"; empty when there is no header row).
QList<TLinha> FCarregaPares(TConexao* c, const QString& empresa, const QString& codOper, QString* tpPosterior);
// Writes the header and the pairs of the type in the branch, replacing the
// branch's earlier ones, and registers each reduced account used as an
// integration code ("CR"). Runs in the caller's transaction.
void PGravaPares(TConexao* c, const QString& empresa, const QString& codOper, const QString& tpPosterior,
                 const QList<TLinha>& linhas);
// Registers a chart account as an integration code "CR" unless it is one.
void PGravaIntContaCtI(TConexao* c, const QString& conta);

} // namespace ParesContabeis
