#pragma once

#include <QDate>
#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// Accounting helpers over the accounting mask of the login context
// (LoginContext().MascaraCtb, e.g. "9.9.99.999").

// Lays the account's digits into the mask: "." copied, every other mask
// position takes the next digit, or "#" once the digits run out.
QString FFormataContaContabil(const QString& conta);
// "." where the mask has ".", a blank elsewhere; empty without a mask.
QString FMascaraContaVazia();
// Level of an analytic code: the number of its groups that hold digits
// ("1.1.##.###" is 2, "1.1.01.001" is 4); 1 without ".".
int FGrauContaContabil(const QString& contaAnal);
// LIKE pattern for the accounts below the given number of levels of a code:
// its first characters up to the mask's "." closing that level, then "%".
QString FMascaraContaNivel(const QString& contaAnal, int niveis);

// Filters of FLocalizaContaContabil; an empty text (or a level below 0) is no filter.
struct TFiltroConta {
    QString Conta;        // analytic code (digits laid into the mask) or reduced code
    QString Empresa;      // branch; empty: the logged branch when the chart is per branch
    int Grau = -1;
    QString AnalSint;
    QString NatSaldo;     // "C", "D" or "I"
    QString NatLancamentos;
};

// Rebuilds the query as "Select * From ContaCt" with the filters, bound as
// parameters, and opens it. True when a row comes back; any error gives false.
bool FLocalizaContaContabil(TQueryBdeDbExpress& query, const TFiltroConta& filtro);

// True when the branch has no FILIAIS row, or the date lies from LancInicio
// to LancFim. Otherwise (or for an unreadable date) shows the message as
// information and answers false.
bool FDataNoPeriodoContabil(TConexao* conexao, const QString& empresa, const QString& data, const QString& mensagem);

// Next posting number from the generator G_NLANCCTB; 0 on any error.
int FProximoLancContabil(TConexao* conexao);
