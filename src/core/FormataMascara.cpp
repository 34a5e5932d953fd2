/*
 * Formats numbers and date-times from picture masks into Brazilian-style text. For a number, Secao
 * picks the positive, negative or zero section of the mask, and FFormataNumeroPicture chooses
 * among them by the value rounded to the positive section's decimals. FormataSecao then lays the
 * digits of the absolute value into the chosen section, with the literals before and after the
 * markers around them. A date mask is read left to right, each run of one letter giving one field,
 * with Portuguese names taken from the day and month tables.
 */
#include "core/FormataMascara.h"

#include "core/FuncoesNumero.h"

#include <QStringList>
#include <cmath>

namespace {

// Returns the section at indice of the ';'-split mask, and sets existe only when that section is
// there and not empty; otherwise it returns section 0, so a missing negative or zero section falls
// back to the positive one. "0.00;;Zero" gives an empty section 1 (existe false, "0.00" returned)
// and "Zero" as section 2. An empty mask gives one empty section.
QString Secao(const QString& mascara, int indice, bool& existe)
{
    // Quoted text may hold ";": split outside quotes only.
    QStringList secoes;
    QString atual;
    QChar aspa;
    for (const QChar c : mascara) {
        // Inside quotes every character is copied until the same quote closes them; an unclosed
        // quote keeps the rest of the mask in the current section.
        if (!aspa.isNull()) {
            atual += c;
            if (c == aspa)
                aspa = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspa = c;
            atual += c;
        } else if (c == QLatin1Char(';')) {
            secoes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    secoes << atual;
    existe = indice < secoes.size() && !secoes.at(indice).isEmpty();
    return existe ? secoes.at(indice) : secoes.at(0);
}

bool EhMarcador(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Lays the absolute value into one section and never writes a sign, so a negative section shows
// one only through its own literals, such as parentheses.
QString FormataSecao(const QString& secao, double valor)
{
    // primeiro and ultimo bound the stretch from the first to the last marker or decimal point.
    // minInteiros counts the '0's before the point, maxDecimais every marker after it, and
    // minDecimais is the position of the last '0' after it. For example, "#,##0.0#" gives
    // minInteiros 1, maxDecimais 2, minDecimais 1 and thousands on.
    int primeiro = -1, ultimo = -1, ponto = -1;
    bool milhar = false;
    int minInteiros = 0, minDecimais = 0, maxDecimais = 0;
    QChar aspa;
    for (int i = 0; i < secao.size(); ++i) {
        const QChar c = secao[i];
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspa = c;
            continue;
        }
        if (EhMarcador(c)) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
            if (ponto < 0) {
                if (c == QLatin1Char('0'))
                    ++minInteiros;
            } else {
                ++maxDecimais;
                if (c == QLatin1Char('0'))
                    minDecimais = maxDecimais;
            }
        } else if (c == QLatin1Char('.') && ponto < 0) {
            ponto = i;
            // A point before any marker starts the stretch, so ".##" still formats.
            if (primeiro < 0)
                primeiro = i;
            ultimo = std::max(ultimo, i);
        } else if (c == QLatin1Char(',') && ponto < 0 && primeiro >= 0) {
            // Set only by a ',' after the first marker and before the point; a ',' among the
            // leading literals is copied as text.
            milhar = true;
        }
    }
    // Copies the characters in [de, ate), dropping the quotes that enclose literal text.
    auto literais = [&](int de, int ate) {
        QString r;
        QChar q;
        for (int i = de; i < ate; ++i) {
            const QChar c = secao[i];
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    r += c;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                q = c;
            } else {
                r += c;
            }
        }
        return r;
    };
    // A section with neither markers nor point prints only its literal text, which lets a zero
    // section read "Zero".
    if (primeiro < 0)
        return literais(0, int(secao.size()));
    // The digits of the rounded value, "." as separator.
    const QString fixo = FValorFixo(std::fabs(valor), maxDecimais);
    QString inteiros = fixo.section(QLatin1Char('.'), 0, 0);
    QString decimais = fixo.section(QLatin1Char('.'), 1, 1);
    // Without a '0' before the point, a zero integer part disappears: 0.5 with "#.##" becomes
    // ",5".
    if (inteiros == QLatin1String("0") && minInteiros == 0)
        inteiros.clear();
    while (inteiros.size() < minInteiros)
        inteiros.prepend(QLatin1Char('0'));
    // Trailing zeros are dropped down to the last '0' marker: with "0.0#", 2.50 becomes "2,5" and
    // 2.00 becomes "2,0".
    while (decimais.size() > minDecimais && decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    if (milhar) {
        // Dots are inserted from the right, so the earlier insertion points stay valid: "1234567"
        // gets one at 4 and then one at 1, giving "1.234.567".
        for (int i = int(inteiros.size()) - 3; i > 0; i -= 3)
            inteiros.insert(i, QLatin1Char('.'));
    }
    QString numero = inteiros;
    // With no decimals left, the comma is left out too.
    if (!decimais.isEmpty())
        numero += QLatin1Char(',') + decimais;
    // Markers between the first and the last one are consumed; literals
    // inside that stretch (other than the separators) are dropped.
    return literais(0, primeiro) + numero + literais(ultimo + 1, int(secao.size()));
}

// Indexed by QDate::dayOfWeek() % 7. Qt numbers Monday 1 to Sunday 7, so Sunday maps to 0 and
// "Domingo" comes first.
const char* const kDias[] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira", "Sábado"};
const char* const kDiasAbrev[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
// Indexed by month - 1; the three-letter form is the first three characters of the full name.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                              "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

// Only the positive section's decimals decide the rounding that chooses the section, whatever
// decimals the other sections show.
QString FFormataNumeroPicture(const QString& mascara, double valor)
{
    bool temNegativa = false, temZero = false;
    const QString positiva = Secao(mascara, 0, temNegativa);
    // Writes temNegativa again, replacing what the call for section 0 left there.
    const QString negativa = Secao(mascara, 1, temNegativa);
    const QString zero = Secao(mascara, 2, temZero);
    // The sign is decided on the value as the picture rounds it.
    int decimais = 0;
    const int ponto = positiva.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        for (int i = ponto + 1; i < positiva.size(); ++i)
            if (EhMarcador(positiva[i]))
                ++decimais;
    // With "0.00", -0.004 rounds to 0 and prints as "0,00" with no sign, since FormataSecao takes
    // the absolute value; when a zero section is present, that section is used instead.
    const double arredondado = ArredondaCasas(decimais, valor);
    if (arredondado == 0 && temZero)
        return FormataSecao(zero, 0);
    if (arredondado < 0) {
        if (temNegativa)
            return FormataSecao(negativa, valor);
        // The sign goes before the whole positive section, its prefix literals included: "R$ 0.00"
        // with -5 gives "-R$ 5,00".
        return QStringLiteral("-") + FormataSecao(positiva, valor);
    }
    return FormataSecao(positiva, valor);
}

// Letters match without regard to case, and a whole run of the same letter is one field.
QString FFormataDataPicture(const QString& mascara, const QDateTime& valor)
{
    const QDate d = valor.date();
    const QTime t = valor.time();
    QString r;
    // Set by an 'h' run and cleared by 'd', 'm', 'n' and 's' runs; literals, quotes and 'y' leave
    // it as it is. So in "hh:mm" the ':' does not stop "mm" from being minutes, while "dd/mm hh"
    // reads "mm" as the month.
    bool depoisDeHora = false;
    int i = 0;
    const int n = int(mascara.size());
    auto conta = [&](QChar c) {
        int k = 0;
        while (i + k < n && mascara[i + k].toLower() == c)
            ++k;
        return k;
    };
    while (i < n) {
        const QChar c = mascara[i];
        const QChar m = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text is copied as is up to the same quote, or to the end when the quote is
            // not closed; field letters must be quoted to appear as text.
            int fim = mascara.indexOf(c, i + 1);
            if (fim < 0)
                fim = n;
            r += mascara.mid(i + 1, fim - i - 1);
            i = fim + 1;
            continue;
        }
        if (m == QLatin1Char('d')) {
            const int k = conta(m);
            // One letter gives the day unpadded, two pad it to two digits, three give the short
            // weekday name, and four or more give the full name.
            if (k == 1)
                r += QString::number(d.day());
            else if (k == 2)
                r += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (k == 3)
                r += QString::fromUtf8(kDiasAbrev[d.dayOfWeek() % 7]);
            else
                r += QString::fromUtf8(kDias[d.dayOfWeek() % 7]);
            i += k;
            depoisDeHora = false;
        } else if (m == QLatin1Char('m')) {
            const int k = conta(m);
            // Three or more 'm's are always the month, even right after an hour.
            if (depoisDeHora && k <= 2) {
                r += k == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            } else if (k == 1) {
                r += QString::number(d.month());
            } else if (k == 2) {
                r += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            } else if (k == 3) {
                r += QString::fromUtf8(kMeses[d.month() - 1]).left(3);
            } else {
                r += QString::fromUtf8(kMeses[d.month() - 1]);
            }
            i += k;
            depoisDeHora = false;
        } else if (m == QLatin1Char('y')) {
            const int k = conta(m);
            // One or two 'y's give the year's last two digits padded (2007 gives "07"); three or
            // more give the full year.
            r += k <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')) : QString::number(d.year());
            i += k;
        } else if (m == QLatin1Char('h') || m == QLatin1Char('n') || m == QLatin1Char('s')) {
            const int k = conta(m);
            const int v = m == QLatin1Char('h') ? t.hour() : m == QLatin1Char('n') ? t.minute() : t.second();
            // One letter gives the value unpadded; two or more give two digits, and the whole run
            // is consumed.
            r += k == 1 ? QString::number(v) : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
            i += k;
            depoisDeHora = m == QLatin1Char('h');
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}
