/*
 * Converts NF-e file text into the forms the import uses: numbers from dot or comma text,
 * yyyy-MM-dd dates to dd/MM/yyyy, output CFOPs to entry CFOPs, documents to digits, and decimals
 * to Brazilian grouped text. TDmImpNfe applies these to the reader's items to list the distinct
 * entry CFOPs and to check each item's value and the invoice totals against their sums.
 * FProdutosIguais compares two products of decimals exactly, using the scaled integers LeDecimal
 * returns.
 */
#include "einvoice/import/ConversoesNFe.h"

#include <charconv>

#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/LeitorNFeImporta.h"

#include <QDate>

#include <cmath>

namespace {

// A decimal held as the integer m scaled down by 10^escala: "12.50" is m 1250 with escala 2. ok
// stays false when the text is not a number.
struct TDecimal {
    __int128 m = 0;
    int escala = 0;
    bool ok = false;
};

// Número sem separador de milhar, com vírgula ou ponto decimal.
TDecimal LeDecimal(const QString& texto)
{
    TDecimal d;
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return d;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) {
        neg = true;
        t.remove(0, 1);
    }
    bool ponto = false;
    int digitos = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char('.')) {
            if (ponto)
                return d;
            ponto = true;
            continue;
        }
        // The 30-digit cap keeps m inside __int128. Any non-digit, such as a space inside or a
        // second sign, refuses the text, and a second point does too; "-" alone has no digits and
        // is refused, while ".5" reads as m 5 with escala 1.
        if (!c.isDigit() || ++digitos > 30)
            return d;
        d.m = d.m * 10 + (c.unicode() - '0');
        if (ponto)
            ++d.escala;
    }
    if (digitos == 0)
        return d;
    if (neg)
        d.m = -d.m;
    d.ok = true;
    return d;
}

} // namespace

double FNumeroNFe(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The file's plain decimals ("20.00") without the locale machinery, a
    // few thousand of them an invoice; anything else as Qt reads it.
    if (!t.isEmpty() && t.size() < 64) {
        char buf[64];
        bool ascii = true;
        for (qsizetype k = 0; k < t.size(); ++k) {
            const char16_t ch = t.at(k).unicode();
            if (!((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-')) {
                ascii = false;
                break;
            }
            buf[k] = char(ch);
        }
        if (ascii) {
            double v = 0;
            const auto r = std::from_chars(buf, buf + t.size(), v);
            if (r.ec == std::errc() && r.ptr == buf + t.size())
                return v;
        }
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Unreadable text gives 0, so a blank or malformed value counts as zero in every sum that uses
    // it.
    return ok ? v : 0;
}

QString FDataNFe(const QString& texto)
{
    // Only the first 10 characters are read, so a timestamp with time and offset yields its date
    // part. An invalid date gives an empty string.
    const QDate d = QDate::fromString(texto.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FCfopEntrada(const QString& cfop)
{
    const QString t = cfop.trimmed();
    if (t.isEmpty())
        return {};
    // Subtracts 4 from the first digit and keeps the next three, so "5102" becomes "1102" and
    // "6102" becomes "2102". Characters past the fourth are dropped.
    return QString::number(t.left(1).toInt() - 4) + t.mid(1, 3);
}

QString FSoDigitosNFe(QString texto)
{
    // Removes only '.', '-' and '/', the separators of a formatted CNPJ or CPF; any other
    // character stays.
    texto.remove(QLatin1Char('.'));
    texto.remove(QLatin1Char('-'));
    texto.remove(QLatin1Char('/'));
    return texto.trimmed();
}

QString TDmImpNfe::FCfopsEntradaNFe(TClassNFeImportaXML& leitor)
{
    QString r;
    const int n = leitor.FQtdeItens();
    for (int i = 0; i < n; ++i) {
        const QString cfop = FCfopEntrada(leitor.FProdCFOP(i));
        // Each distinct entry CFOP appears once, in item order, joined by '/'; an item without a
        // CFOP is skipped.
        if (cfop.isEmpty() || r.contains(cfop))
            continue;
        if (!r.isEmpty())
            r += QLatin1Char('/');
        r += cfop;
    }
    return r;
}

bool TDmImpNfe::FConfereTotaisNFe(TClassNFeImportaXML& leitor)
{
    // Allows a cent plus a tiny margin, so a difference of exactly 0.01 still passes after double
    // rounding.
    const double tol = 0.01 + 1e-9;
    auto tem = [](const QString& t) { return !t.trimmed().isEmpty(); };
    double ipi = 0, st = 0, produtos = 0;
    const int n = leitor.FQtdeItens();
    for (int i = 0; i < n; ++i) {
        ipi += FNumeroNFe(leitor.FIPIVIPI(i));
        st += FNumeroNFe(leitor.FICMS10VICMSST(i)) + FNumeroNFe(leitor.FICMS30VICMSST(i)) +
              FNumeroNFe(leitor.FICMS60VICMSST(i)) + FNumeroNFe(leitor.FICMS70VICMSST(i)) +
              FNumeroNFe(leitor.FICMS90VICMSST(i)) + FNumeroNFe(leitor.FICMSSN(i, "vICMSST"));
        // Each item on its own: quantity x unit price gives its value.
        const QString q = leitor.FProdQCom(i).trimmed();
        // Without a quantity, the unit price alone is taken as the item's value.
        const double bruto = q.isEmpty() ? FNumeroNFe(leitor.FProdVUnCom(i))
                                         : FNumeroNFe(leitor.FProdVUnCom(i)) * FNumeroNFe(q);
        const QString vProd = leitor.FProdVProd(i);
        // The item check runs only when vProd is present, and one item off by more than the
        // tolerance fails the whole note.
        if (tem(vProd) && std::fabs(bruto - FNumeroNFe(vProd)) > tol)
            return false;
        // Only the items that make up the invoice total (indTot 1) enter vNF.
        if (leitor.FProdIndTot(i).trimmed() == QLatin1String("1"))
            produtos += tem(vProd) ? FNumeroNFe(vProd) : bruto;
    }
    // The IPI and ST totals are compared only when the file carries them.
    if (tem(leitor.FTotVIPI()) && std::fabs(ipi - FNumeroNFe(leitor.FTotVIPI())) > tol)
        return false;
    if (tem(leitor.FTotVST()) && std::fabs(st - FNumeroNFe(leitor.FTotVST())) > tol)
        return false;
    if (tem(leitor.FTotVNF())) {
        // vNF = goods - discount + ST + freight + insurance + other charges +
        // import tax + IPI + the invoice's services (ISSQN).
        const double vSt = tem(leitor.FTotVST()) ? FNumeroNFe(leitor.FTotVST()) : st;
        const double vIpi = tem(leitor.FTotVIPI()) ? FNumeroNFe(leitor.FTotVIPI()) : ipi;
        const double calc = produtos - FNumeroNFe(leitor.FTotVDesc()) + vSt + FNumeroNFe(leitor.FTotVFrete()) +
                            FNumeroNFe(leitor.FTotVSeg()) + FNumeroNFe(leitor.FTotVOutro()) +
                            FNumeroNFe(leitor.FTotVII()) + vIpi + FNumeroNFe(leitor.FTotVServ());
        // Example: goods 100, discount 5, ST 10, freight 8 and IPI 2, everything else zero, give
        // 115. A vNF of 115.00 passes and 115.02 fails.
        if (std::fabs(FNumeroNFe(leitor.FTotVNF()) - calc) > tol)
            return false;
    }
    return true;
}

QString FFormataDecimalNFe(const QString& texto, int minCasas)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Empty text is formatted as "0".
    if (t.isEmpty())
        t = QStringLiteral("0");
    QString inteira = t.section(QLatin1Char('.'), 0, 0);
    QString frac = t.section(QLatin1Char('.'), 1, 1);
    bool neg = inteira.startsWith(QLatin1Char('-'));
    if (neg)
        inteira.remove(0, 1);
    // Leading zeros are dropped but one is kept, so "007" gives "7" and "000" gives "0".
    while (inteira.size() > 1 && inteira.startsWith(QLatin1Char('0')))
        inteira.remove(0, 1);
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    // Pads the decimals up to minCasas but never cuts them. With minCasas 2, "1234567.5" gives
    // "1.234.567,50" while "3.14159" keeps all five decimals.
    while (frac.size() < minCasas)
        frac += QLatin1Char('0');
    QString agrupada;
    for (int i = 0; i < inteira.size(); ++i) {
        // Puts a point before each group of three digits counted from the right.
        if (i > 0 && (inteira.size() - i) % 3 == 0)
            agrupada += QLatin1Char('.');
        agrupada += inteira.at(i);
    }
    // With no decimals and minCasas 0, the comma is left out; a leading minus is kept.
    return (neg ? QStringLiteral("-") : QString()) + agrupada + (frac.isEmpty() ? QString() : QStringLiteral(",") + frac);
}

bool FProdutosIguais(const QString& a, const QString& b, const QString& c, const QString& d)
{
    const TDecimal da = LeDecimal(a), db = LeDecimal(b), dc = LeDecimal(c), dd = LeDecimal(d);
    if (!da.ok || !db.ok || !dc.ok || !dd.ok)
        return false;
    // Compares a×b with c×d exactly by bringing both to the same scale. "2" × "1.50" is 300 at
    // scale 2, and "3.0" × "1" is 30 at scale 1, raised to 300 at scale 2, so they are equal. Any
    // operand that is not a number gives false.
    __int128 p1 = da.m * db.m, p2 = dc.m * dd.m;
    int e1 = da.escala + db.escala, e2 = dc.escala + dd.escala;
    while (e1 < e2) {
        p1 *= 10;
        ++e1;
    }
    while (e2 < e1) {
        p2 *= 10;
        ++e2;
    }
    return p1 == p2;
}

