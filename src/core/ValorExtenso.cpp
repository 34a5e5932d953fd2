/*
 * Spells amounts of money in upper-case Portuguese words and lays such a text out on lines.
 * FValorExtenso rounds the absolute value to cents (or to the unit with semMoeda) and splits it
 * into reais and centavos. Inteiro cuts the reais into billions, millions, thousands and units,
 * and Centena spells each group. FQuebraExtenso then fills a fixed number of lines of limited
 * width.
 */
#include "core/ValorExtenso.h"

#include "core/FuncoesNumero.h"

#include <cmath>

namespace {

// Indexed directly by a value below twenty; kDezenas and kCentenas are indexed by the tens and
// hundreds digit, and their first entries are never read because Centena only looks them up for
// non-zero digits.
const char* const kUnidades[] = {"",      "UM",    "DOIS",    "TRÊS",     "QUATRO",    "CINCO",     "SEIS",
                                 "SETE",  "OITO",  "NOVE",    "DEZ",      "ONZE",      "DOZE",      "TREZE",
                                 "QUATORZE", "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const char* const kDezenas[] = {"", "", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char* const kCentenas[] = {"",            "CENTO",      "DUZENTOS",  "TREZENTOS", "QUATROCENTOS",
                                 "QUINHENTOS",  "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

QString U(const char* t) { return QString::fromUtf8(t); }

// 1 to 999.
QString Centena(int n)
{
    // Exactly one hundred is CEM, while 101 to 199 take CENTO from the table: 115 gives CENTO E
    // QUINZE.
    if (n == 100)
        return QStringLiteral("CEM");
    QStringList partes;
    if (n >= 100)
        partes << U(kCentenas[n / 100]);
    const int resto = n % 100;
    // From twenty up, the tens word and a non-zero units word are both added (45 gives QUARENTA E
    // CINCO, 20 gives VINTE alone); below twenty the whole remainder is one word.
    if (resto >= 20) {
        partes << U(kDezenas[resto / 10]);
        if (resto % 10)
            partes << U(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << U(kUnidades[resto]);
    }
    // Every part is joined with E: 345 gives TREZENTOS E QUARENTA E CINCO.
    return partes.join(QStringLiteral(" E "));
}

// A whole number of up to 999 billions. The last group joins the others
// with "E" when it is below a hundred or whole hundreds ("MIL E CEM",
// "UM MILHÃO E QUINHENTOS MIL"), with a blank otherwise.
QString Inteiro(qint64 n)
{
    struct Classe {
        qint64 valor;
        const char* singular;
        const char* plural;
    };
    const Classe classes[] = {{1000000000LL, "BILHÃO", "BILHÕES"}, {1000000LL, "MILHÃO", "MILHÕES"}, {1000LL, "MIL", "MIL"},
                              {1LL, "", ""}};
    QList<QPair<int, QString>> grupos;
    for (const Classe& c : classes) {
        // Largest class first, and the remainder carries down. For 1500000 the billions group is 0
        // and skipped, the millions group 1 gives UM MILHÃO, thousands 500 gives QUINHENTOS MIL,
        // and the units group 0 is skipped.
        const int g = int(n / c.valor);
        n %= c.valor;
        if (g == 0)
            continue;
        QString t;
        if (c.valor == 1)
            t = Centena(g);
        else if (c.valor == 1000 && g == 1)
            t = QStringLiteral("MIL");
        else
            t = Centena(g) + QLatin1Char(' ') + U(g == 1 ? c.singular : c.plural);
        grupos << qMakePair(g, t);
    }
    QString r;
    for (int i = 0; i < grupos.size(); ++i) {
        if (i > 0) {
            const bool ultimo = i == grupos.size() - 1;
            const int g = grupos[i].first;
            // 1100 has the groups MIL and CEM; 100 is whole hundreds, so the result is MIL E CEM.
            // 1250 ends with 250, so it gives MIL DUZENTOS E CINQUENTA.
            r += (ultimo && (g < 100 || g % 100 == 0)) ? QStringLiteral(" E ") : QStringLiteral(" ");
        }
        r += grupos[i].second;
    }
    return r;
}

} // namespace

QString FValorExtenso(double valor, bool semMoeda)
{
    // Rounded as the program rounds money (on the decimal digits, halves away
    // from zero) before the words: the binary value of 39314,215 lies below
    // the half cent and would lose it.
    if (semMoeda) {
        const qint64 n = qint64(std::llround(ArredondaCasas(0, std::fabs(valor))));
        return n == 0 ? QStringLiteral("ZERO") : Inteiro(n);
    }
    // Scaled to whole cents before splitting, so the reais and cents come from one integer:
    // 2500,10 gives 250010, which is 2500 reais and 10 centavos.
    const qint64 centavosTotal = qint64(std::llround(ArredondaCasas(2, std::fabs(valor)) * 100));
    const qint64 reais = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    if (reais == 0 && centavos == 0)
        return QStringLiteral("ZERO REAIS");
    QString texto;
    if (reais > 0) {
        texto = Inteiro(reais);
        if (reais == 1)
            texto += QStringLiteral(" REAL");
        else if (reais % 1000000 == 0)
            texto += QStringLiteral(" DE REAIS");
        else
            texto += QStringLiteral(" REAIS");
    }
    if (centavos > 0) {
        // With no reais only the cents are written: 0,50 gives CINQUENTA CENTAVOS.
        if (!texto.isEmpty())
            texto += QStringLiteral(" E ");
        texto += Centena(centavos) + (centavos == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
    }
    return texto;
}

QStringList FQuebraExtenso(const QString& texto, int largura, int linhas)
{
    QStringList r;
    QString atual;
    for (QString palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word wider than the line first sends out the line being built, then goes out in slices
        // of largura. With largura 4, ABCDEFGHIJ gives ABCD and EFGH, and IJ starts the next line.
        while (palavra.size() > largura) {
            if (!atual.isEmpty()) {
                r << atual;
                atual.clear();
            }
            r << palavra.left(largura);
            palavra = palavra.mid(largura);
        }
        if (atual.isEmpty())
            atual = palavra;
        else if (atual.size() + 1 + palavra.size() <= largura)
            atual += QLatin1Char(' ') + palavra;
        else {
            r << atual;
            atual = palavra;
        }
    }
    if (!atual.isEmpty())
        r << atual;
    // Short results are padded with empty lines, then cut to exactly linhas, so words beyond the
    // last line are dropped.
    while (r.size() < linhas)
        r << QString();
    return r.mid(0, linhas);
}
