/*
 * Pure string rules for an account typed over a dotted accounting mask, with no shared state. The
 * mask gives the empty account (all '#') and the edit's input mask ('0' per place). Typed text has
 * its blanks turned to '#'. The account is then checked for partly filled levels, cut to the
 * prefix of its level above, and classed analytic or synthetic by counting its digits. The natures
 * "D"/"C" map to radio-group items and back, and a change of nature is answered with its warning
 * or question text.
 */
#include "finance/RegrasCtCtb.h"

QString FContaVaziaNaMascara(const QString& mascara)
{
    QString vazia = mascara;
    // Every place but a dot turns to '#', so the mask "9.99" gives "#.##".
    for (QChar& c : vazia)
        if (c != QLatin1Char('.'))
            c = QLatin1Char('#');
    return vazia;
}

bool FContaSegueMascara(const QString& conta)
{
    // For each digit it looks for a digit beside a '#' inside a level, or an empty level ("#.")
    // followed by a digit. "1.#2" holds "#2" and "#.1" holds "#.1", so both fail. "1.##" passes.
    for (int d = 0; d <= 9; ++d) {
        const QString n = QString::number(d);
        if (conta.contains(n + QLatin1Char('#')) || conta.contains(QLatin1Char('#') + n)
            || conta.contains(QStringLiteral("#.") + n))
            return false;
    }
    return true;
}

QString FPrefixoNivelSuperior(const QString& conta)
{
    // Up to the second "." (from the end) after a filled level.
    int notados = 0;
    int posicao = -1;
    // Scanning from the end, only dots right after a filled place count, and posicao ends on the
    // earlier of the two found. For "1.2.3.##" the dots at 5 and 3 count, which gives "1.2.". The
    // scan stops at index 1, so a dot at index 0 is never counted.
    for (int i = int(conta.size()) - 1; i >= 1 && notados < 2; --i)
        if (conta[i] == QLatin1Char('.') && conta[i - 1] != QLatin1Char('#')) {
            ++notados;
            posicao = i;
        }
    // With fewer than two counted dots, as in "1.##.##", the account is of the first level and the
    // answer is empty.
    return notados == 2 ? conta.left(posicao + 1) : QString();
}

QString FMascaraEdicaoConta(const QString& mascara)
{
    QString mascaraEdit;
    for (const QChar c : mascara)
        mascaraEdit += c == QLatin1Char('.') ? QChar(u'.') : QChar(u'0');
    return mascaraEdit;
}

QString FContaDigitada(const QString& texto, int tamanhoMascara)
{
    QString conta = texto;
    // Only the first tamanhoMascara characters are changed; anything typed past the mask's length
    // is left as it is.
    for (int i = 0; i < conta.size() && i < tamanhoMascara; ++i)
        if (conta[i] == QLatin1Char('_') || conta[i] == QLatin1Char(' '))
            conta[i] = QLatin1Char('#');
    return conta;
}

QString FNaturezaDoItem(int item, const QString& semItem)
{
    // Any item but 0 and 1, such as a third "either" item or -1, gives the caller's semItem.
    switch (item) {
    case 0: return QStringLiteral("D");
    case 1: return QStringLiteral("C");
    default: return semItem;
    }
}

int FItemNatureza(const QString& natureza)
{
    if (natureza == QLatin1String("D"))
        return 0;
    if (natureza == QLatin1String("C"))
        return 1;
    return -1;
}

int FItemNatLancamentos(const QString& natureza)
{
    // Any nature that is neither "D" nor "C", empty included, selects item 2.
    const int item = FItemNatureza(natureza);
    return item < 0 ? 2 : item;
}

QString FMudancaNatLancamentos(const QString& gravada, const QString& nova)
{
    // Only the two crossings between "C" and "D" give a warning; an unchanged nature or one
    // involving any other value gives an empty string.
    if (gravada == QLatin1String("C") && nova == QLatin1String("D"))
        return QStringLiteral("A Natureza dos Lançamentos desta Conta não pode ser modificada para \"Débito\", "
                              "pois ela já possui Lançamentos de \"Crédito\" cadastrados !");
    if (gravada == QLatin1String("D") && nova == QLatin1String("C"))
        return QStringLiteral("A Natureza dos Lançamentos desta Conta não pode ser modificada para \"Crédito\", "
                              "pois ela já possui Lançamentos de \"Débito\" cadastrados !");
    return QString();
}

TMudancaNatSaldo FMudancaNatSaldo(const QString& gravada, const QString& nova)
{
    TMudancaNatSaldo m;
    // Credit to debit fills both the question and the refusal warning and goes back to item 1.
    // Debit to credit fills only the question, leaves aviso empty and goes back to item 0.
    if (gravada == QLatin1String("C") && nova == QLatin1String("D")) {
        m.pergunta = QStringLiteral("O Saldo Atual desta Conta está \"Positivo\". Deseja realmente mudar a Natureza do "
                                    "Saldo da mesma para \"Débito\" ?");
        m.aviso = QStringLiteral("A Natureza do Saldo desta Conta não pode ser modificada para \"Débito\", pois o Saldo "
                                 "Atual da mesma está positivo !");
        m.itemVolta = 1;
    } else if (gravada == QLatin1String("D") && nova == QLatin1String("C")) {
        m.pergunta = QStringLiteral("O Saldo Atual desta Conta está \"Negativo\". Deseja realmente mudar a Natureza do "
                                    "Saldo da mesma para \"Crédito\" ?");
        m.itemVolta = 0;
    }
    return m;
}

QString FAnaliticaOuSintetica(const QString& conta, const QString& mascara)
{
    int digitos = 0;
    for (const QChar c : conta)
        if (c.isDigit())
            ++digitos;
    // Places are the mask's length less its dots. With the mask "9.99.999" there are 6 places, so
    // "1.23.456" is "A" and "1.23.###" (3 digits) is "S".
    const int posicoes = int(mascara.size() - mascara.count(QLatin1Char('.')));
    return digitos == posicoes ? QStringLiteral("A") : QStringLiteral("S");
}
