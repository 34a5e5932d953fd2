#pragma once

// The chart-of-accounts register's rules on the typed analytic account apart
// from the screen. The account is typed over the accounting mask: digits
// where filled, '#' where not, the mask's dots kept.

#include <QString>

// The account as typed with nothing filled: every place of the mask but
// its dots is '#'.
QString FContaVaziaNaMascara(const QString& mascara);
// A level filled only in part (a digit beside a '#', or a '#' level
// followed by a digit) does not follow the mask.
bool FContaSegueMascara(const QString& conta);
// The account of the level above, as stored (up to and with the dot that
// closes it); empty for an account of the first level.
QString FPrefixoNivelSuperior(const QString& conta);
// The edit's input mask for an accounting mask: a digit at each of its
// places, its dots kept (empty for no mask).
QString FMascaraEdicaoConta(const QString& mascara);
// The account as typed over the mask: the places left blank ('_' or ' ')
// up to the mask's length turn to '#'.
QString FContaDigitada(const QString& texto, int tamanhoMascara);

// The natures: "D" (debit), "C" (credit) and, for the entries, "I" (either),
// against the items of their radio groups (debit, credit[, either]).
QString FNaturezaDoItem(int item, const QString& semItem);
int FItemNatureza(const QString& natureza);
int FItemNatLancamentos(const QString& natureza);
// The warning when the entries' nature goes from credit to debit or back
// (it stands only if the account has entries); empty for any other change.
QString FMudancaNatLancamentos(const QString& gravada, const QString& nova);

// The balance's nature changed from credit to debit or back: the question
// that lets it through, the warning when it is refused (may be empty) and
// the item the group goes back to. An empty question for any other change.
struct TMudancaNatSaldo {
    QString pergunta, aviso;
    int itemVolta = -1;
};
TMudancaNatSaldo FMudancaNatSaldo(const QString& gravada, const QString& nova);

// An account whose every place of the mask holds a digit is analytic ("A"),
// otherwise synthetic ("S").
QString FAnaliticaOuSintetica(const QString& conta, const QString& mascara);
