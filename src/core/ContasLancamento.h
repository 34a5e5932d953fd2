#pragma once

#include <QString>
#include <functional>

class TDataSet;
class TQueryBdeDbExpress;

// Dataset of the posting screen with the given name (nullptr when none);
// used by INTCONTACTI rows of kind "AT".
using TLocalizaTabela = std::function<TDataSet*(const QString& nomeTabela)>;
// Chart-of-accounts picker for one side of an entry ("D" debit, "C" credit)
// among the analytic accounts of a branch: true and the chosen reduced
// account, false when nothing was chosen.
using TEscolheConta = std::function<bool(const QString& natureza, const QString& empresa, int& contaRedu)>;

// The picker used when the caller gives none (the accounts library installs
// its dialog); answers the previous one.
TEscolheConta DefineEscolhaContaPadrao(TEscolheConta escolhe);

// Resolves the reduced accounts of a configuration row (fields CREDITO and
// DEBITO) through INTCONTACTI, credit first, then debit. For each code the
// rows of that CodConta whose CodEmpresa is like the company (per-branch
// flag) or like "%" are read, plus the "AT" rows; the first one decides:
//   "CR" its CONTAREDU; "AC" its CONTAREDU (with the per-branch flag only
//   when the row's CodEmpresa is the company); "AT" the integer (above 0) in
//   field CAMPO of the dataset named TABELA.
// Another kind raises an Exception with the configuration message;
// unreadable values show a warning and leave the account at 0.
// With `perguntar` a missing debit account, then a missing credit account,
// is asked through `escolhe`, or the installed picker, for the company (no
// choice: false). Answers true when both
// accounts are known; a missing one stays 0.
bool FConfereContasLancamento(TDataSet& configuracao, TQueryBdeDbExpress& intContaCtI,
                              const TLocalizaTabela& tabelas, const QString& empresa, bool porFilial,
                              bool perguntar, int& contaCredito, int& contaDebito,
                              const TEscolheConta& escolhe = {});
