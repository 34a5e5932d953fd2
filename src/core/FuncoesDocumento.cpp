/*
 * Checks Brazilian document numbers: CPF and CNPJ check digits, state registrations by state, and
 * the CEP format. It also looks a CEP up from city, neighbourhood and street tables. Each state
 * rule takes the digits gathered by LeDigitos. It turns a weighted sum from Soma or
 * SomaDecrescente, through one of the remainder rules, into the expected check digits and compares
 * them with the number's. FValidaInscricaoEstadual strips punctuation, accepts "ISENTO", and hands
 * the rest to FValidaIEPorEstado, which picks the rule by state abbreviation. PBuscaCep reuses one
 * query for up to four lookups, each narrowing the last.
 */
#include "core/FuncoesDocumento.h"

#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QVector>
#include <initializer_list>

namespace {

using Digitos = QVector<int>;

// Digits of a text with punctuation; empty when another character appears.
bool LeDigitos(const QString& texto, Digitos& d, QString* letraInicial = nullptr)
{
    // On a false return the vector keeps the digits read so far. Punctuation and blanks are
    // skipped anywhere. One letter is accepted only before the first digit and only when
    // letraInicial is given; a second letter fails.
    d.clear();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d << (c.unicode() - u'0');
        else if (c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(',')
                 || c == QLatin1Char(' '))
            continue;
        else if (letraInicial && d.isEmpty() && letraInicial->isEmpty() && c.isLetter())
            *letraInicial = c.toUpper();
        else
            return false;
    }
    return true;
}

// Weighted sum of the first weights.size() digits starting at inicio.
int Soma(const Digitos& d, std::initializer_list<int> pesos, int inicio = 0)
{
    // Reads d[inicio] onward for as many digits as there are weights, with no bounds check, so
    // callers check the digit count first.
    int s = 0, i = inicio;
    for (int p : pesos)
        s += d[i++] * p;
    return s;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int SomaDecrescente(const Digitos& d, int n, int inicio = 0)
{
    int s = 0;
    // SomaDecrescente(d, 9) weighs d[0]..d[7] by 9..2.
    for (int p = n, i = inicio; p >= 2; --p, ++i)
        s += d[i] * p;
    return s;
}

// 11 - remainder, 0 when the remainder is 0 or 1.
int Mod11Resto01(int soma)
{
    // A sum of 100 leaves 1 and gives 0; a sum of 102 leaves 3 and gives 8.
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

// 11 - remainder, 0 when that gives 10 or 11.
int Mod11Maior9(int soma)
{
    // A sum of 100 gives 11 − 1 = 10 and a sum of 99 gives 11; both become 0.
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

bool Prefixo(const Digitos& d, std::initializer_list<int> p)
{
    int i = 0;
    for (int v : p)
        if (d.value(i++, -1) != v)
            return false;
    return true;
}

// Nine digits, weights 9..2 on the first eight, a given last-digit rule.
template <class F>
bool NoveDigitos(const Digitos& d, F regra)
{
    // The size test runs first, so SomaDecrescente only sees nine digits.
    return d.size() == 9 && d[8] == regra(SomaDecrescente(d, 9));
}

bool IE_AC(const Digitos& d)
{
    if (d.size() != 13 || !Prefixo(d, {0, 1}))
        return false;
    // dv1 weighs the first 11 digits and dv2 the first 12, so dv2 covers dv1 as written in the
    // number.
    const int dv1 = Mod11Maior9(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = Mod11Maior9(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d[11] == dv1 && d[12] == dv2;
}

bool IE_AL(const Digitos& d)
{
    if (d.size() != 9 || !Prefixo(d, {2, 4}))
        return false;
    // Multiplying by 10 before taking the remainder gives the digit directly; a remainder of 10
    // becomes 0.
    int dv = SomaDecrescente(d, 9) * 10 % 11;
    if (dv == 10)
        dv = 0;
    return d[8] == dv;
}

bool IE_AP(const Digitos& d)
{
    if (d.size() != 9 || !Prefixo(d, {0, 3}))
        return false;
    // numero is the first eight digits as an integer. The two ranges set the extra sum p and the
    // digit dd used when the result is 11; outside both ranges, both stay 0.
    int numero = 0;
    for (int i = 0; i < 8; ++i)
        numero = numero * 10 + d[i];
    int p = 0, dd = 0;
    if (numero >= 3000001 && numero <= 3017000) {
        p = 5;
        dd = 0;
    } else if (numero >= 3017001 && numero <= 3019022) {
        p = 9;
        dd = 1;
    }
    int dv = 11 - (p + SomaDecrescente(d, 9)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = dd;
    return d[8] == dv;
}

bool IE_AM(const Digitos& d)
{
    return NoveDigitos(d, [](int s) { return s < 11 ? 11 - s : Mod11Resto01(s); });
}

bool IE_BA(const Digitos& d)
{
    if (d.size() != 8 && d.size() != 9)
        return false;
    const int n = int(d.size());
    // The key digit picks the modulus: the first digit of an 8-digit number, the second of a
    // 9-digit one. Keys 0–5 and 8 use modulus 10; the others use modulus 11.
    const int chave = n == 8 ? d[0] : d[1];
    const bool mod10 = chave <= 5 || chave == 8;
    auto calcula = [&](int soma) {
        if (mod10) {
            const int r = soma % 10;
            return r == 0 ? 0 : 10 - r;
        }
        return Mod11Resto01(soma);
    };
    // The second check digit (the last) comes first, over the base digits.
    const int base = n - 2;
    // For 8 digits base is 6: dv2 weighs d[0]..d[5] by 7..2, then dv1 weighs those six plus the
    // computed dv2 by 8..2.
    const int dv2 = calcula(SomaDecrescente(d, base + 1));
    Digitos comDv2 = d.mid(0, base);
    comDv2 << dv2;
    const int dv1 = calcula(SomaDecrescente(comDv2, base + 2));
    return d[n - 2] == dv1 && d[n - 1] == dv2;
}

bool IE_DF(const Digitos& d)
{
    if (d.size() != 13 || !Prefixo(d, {0, 7}))
        return false;
    const int dv1 = Mod11Maior9(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = Mod11Maior9(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d[11] == dv1 && d[12] == dv2;
}

bool IE_GO(const Digitos& d)
{
    if (d.size() != 9)
        return false;
    // Accepted prefixes are 10, 11, 15 and anything starting with 2.
    const bool prefixo = (d[0] == 1 && (d[1] == 0 || d[1] == 1 || d[1] == 5)) || d[0] == 2;
    if (!prefixo)
        return false;
    int numero = 0;
    for (int i = 0; i < 8; ++i)
        numero = numero * 10 + d[i];
    // A remainder of 1 gives 1 only when the first eight digits fall in the range below, and 0
    // otherwise.
    const int r = SomaDecrescente(d, 9) % 11;
    int dv;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = (numero >= 10103105 && numero <= 10119997) ? 1 : 0;
    else
        dv = 11 - r;
    return d[8] == dv;
}

bool IE_MG(const Digitos& d)
{
    if (d.size() != 13)
        return false;
    // First digit: a "0" goes after the three-digit city code; weights 1,2
    // alternate and the digits of the products are added.
    Digitos base = d.mid(0, 3);
    // base has 12 digits: the first three, the inserted 0, then d[3]..d[10].
    base << 0;
    base += d.mid(3, 8);
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) {
        const int produto = base[i] * (i % 2 == 0 ? 1 : 2);
        // The digits of each product are added, so 7 × 2 = 14 counts 5.
        soma += produto / 10 + produto % 10;
    }
    // The outer % 10 turns a sum ending in 0 into 0 instead of 10.
    const int dv1 = (10 - soma % 10) % 10;
    // dv2 weighs the number's own first 12 digits, including dv1, not the padded base.
    const int dv2 = Mod11Resto01(Soma(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d[11] == dv1 && d[12] == dv2;
}

bool IE_MT(Digitos d)
{
    if (d.isEmpty() || d.size() > 11)
        return false;
    // d is a copy, so the padding stays local: "1234" is checked as 00000001234.
    while (d.size() < 11)
        d.prepend(0);
    return d[10] == Mod11Resto01(Soma(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool IE_MS(const Digitos& d)
{
    if (d.size() != 9 || !(Prefixo(d, {2, 8}) || Prefixo(d, {5, 0})))
        return false;
    const int r = SomaDecrescente(d, 9) % 11;
    // A result above 9, from remainder 1, becomes 0.
    const int dv = r == 0 ? 0 : (11 - r > 9 ? 0 : 11 - r);
    return d[8] == dv;
}

bool IE_PR(const Digitos& d)
{
    if (d.size() != 10)
        return false;
    // dv1 weighs the first 8 digits and sits ninth; dv2 weighs 9 digits, including dv1, and sits
    // tenth.
    const int dv1 = Mod11Resto01(Soma(d, {3, 2, 7, 6, 5, 4, 3, 2}));
    const int dv2 = Mod11Resto01(Soma(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return d[8] == dv1 && d[9] == dv2;
}

bool IE_PE(const Digitos& d)
{
    if (d.size() == 9) {
        // dv1 weighs d[0]..d[6] by 8..2; dv2 weighs d[0]..d[7] by 9..2.
        const int dv1 = Mod11Resto01(SomaDecrescente(d, 8));
        const int dv2 = Mod11Resto01(SomaDecrescente(d, 9));
        return d[7] == dv1 && d[8] == dv2;
    }
    if (d.size() == 14) { // former CACEPE number
        int dv = 11 - Soma(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // 10 and 11 become 0 and 1.
        if (dv > 9)
            dv -= 10;
        return d[13] == dv;
    }
    return false;
}

bool IE_RJ(const Digitos& d)
{
    return d.size() == 8 && d[7] == Mod11Resto01(Soma(d, {2, 7, 6, 5, 4, 3, 2}));
}

bool IE_RN(const Digitos& d)
{
    if ((d.size() != 9 && d.size() != 10) || !Prefixo(d, {2, 0}))
        return false;
    const int n = int(d.size());
    // n sets the weights, 9..2 or 10..2, over every digit but the last.
    int dv = SomaDecrescente(d, n) * 10 % 11;
    if (dv == 10)
        dv = 0;
    return d[n - 1] == dv;
}

bool IE_RS(const Digitos& d)
{
    return d.size() == 10 && d[9] == Mod11Maior9(Soma(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool IE_RO(const Digitos& d)
{
    int soma;
    if (d.size() == 14)
        soma = Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    else if (d.size() == 9) // former number: city code, then five digits
        soma = Soma(d, {6, 5, 4, 3, 2}, 3);
    else
        return false;
    int dv = 11 - soma % 11;
    if (dv >= 10)
        dv -= 10;
    return d.last() == dv;
}

bool IE_RR(const Digitos& d)
{
    if (d.size() != 9 || !Prefixo(d, {2, 4}))
        return false;
    // Modulus 9 with rising weights 1..8 over the first eight digits.
    return d[8] == Soma(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

bool IE_SP(const Digitos& d, bool produtorRural)
{
    const std::initializer_list<int> pesos1 = {1, 3, 4, 5, 6, 7, 8, 10};
    // LeDigitos has already removed the leading "P"; only the ninth digit is checked.
    if (produtorRural) // "P" + 12 digits, check digit in the ninth place
        return d.size() == 12 && d[8] == Soma(d, pesos1) % 11 % 10;
    if (d.size() != 12)
        return false;
    // % 11 % 10 turns a remainder of 10 into 0. dv1 is the ninth digit; dv2, over the first 11
    // digits, is the twelfth.
    const int dv1 = Soma(d, pesos1) % 11 % 10;
    const int dv2 = Soma(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return d[8] == dv1 && d[11] == dv2;
}

bool IE_TO(const Digitos& d)
{
    Digitos base;
    if (d.size() == 9) {
        base = d;
    } else if (d.size() == 11) {
        // Former number: the 3rd and 4th digits give the kind and stay out.
        const int tipo = d[2] * 10 + d[3];
        if (tipo != 1 && tipo != 2 && tipo != 3 && tipo != 99)
            return false;
        // With the two kind digits cut out, nine digits remain, checked like the current format.
        base = d.mid(0, 2) + d.mid(4);
    } else {
        return false;
    }
    const int r = SomaDecrescente(base, 9) % 11;
    // A remainder of 0 or 1 gives 0.
    return base[8] == (r < 2 ? 0 : 11 - r);
}

bool TodosIguais(const QString& t)
{
    for (QChar c : t)
        if (c != t[0])
            return false;
    return true;
}

} // namespace

bool ValidaCpfCnpj(const QString& numero, const QString& tipo)
{
    const QString t = numero.trimmed();
    // Only "J" selects CNPJ; any other type, blank included, is checked as CPF.
    const bool cnpj = tipo.trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
    const int tamanho = cnpj ? 14 : 11;
    // A number of one repeated digit is rejected; 11111111111, for instance, would otherwise pass
    // its check digits.
    if (t.size() != tamanho || !FSoDigitos(t) || TodosIguais(t))
        return false;
    Digitos d;
    // The return value is not needed, since FSoDigitos has already accepted the text.
    LeDigitos(t, d);
    if (cnpj) {
        const int dv1 = Mod11Resto01(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
        const int dv2 = Mod11Resto01(Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
        return d[12] == dv1 && d[13] == dv2;
    }
    // dv1 weighs the first 9 digits by 10..2; dv2 weighs the first 10 by 11..2.
    const int dv1 = Mod11Resto01(SomaDecrescente(d, 10));
    const int dv2 = Mod11Resto01(SomaDecrescente(d, 11));
    return d[9] == dv1 && d[10] == dv2;
}

bool FValidaIEPorEstado(const QString& inscricao, const QString& uf)
{
    Digitos d;
    QString letra;
    const QString estado = uf.trimmed().toUpper();
    // Only SP allows an initial letter; for any other state a letter makes LeDigitos fail.
    if (!LeDigitos(inscricao.trimmed(), d, estado == QLatin1String("SP") ? &letra : nullptr) || d.isEmpty())
        return false;
    // For SP, only "P" is accepted; it selects the rural producer rule.
    if (!letra.isEmpty() && letra != QLatin1String("P"))
        return false;
    if (estado == QLatin1String("AC")) return IE_AC(d);
    if (estado == QLatin1String("AL")) return IE_AL(d);
    if (estado == QLatin1String("AP")) return IE_AP(d);
    if (estado == QLatin1String("AM")) return IE_AM(d);
    if (estado == QLatin1String("BA")) return IE_BA(d);
    if (estado == QLatin1String("CE")) return NoveDigitos(d, Mod11Maior9);
    if (estado == QLatin1String("DF")) return IE_DF(d);
    if (estado == QLatin1String("ES")) return NoveDigitos(d, Mod11Resto01);
    if (estado == QLatin1String("GO")) return IE_GO(d);
    if (estado == QLatin1String("MA")) return Prefixo(d, {1, 2}) && NoveDigitos(d, Mod11Resto01);
    if (estado == QLatin1String("MG")) return IE_MG(d);
    if (estado == QLatin1String("MT")) return IE_MT(d);
    if (estado == QLatin1String("MS")) return IE_MS(d);
    if (estado == QLatin1String("PA")) return Prefixo(d, {1, 5}) && NoveDigitos(d, Mod11Resto01);
    if (estado == QLatin1String("PB")) return NoveDigitos(d, Mod11Maior9);
    if (estado == QLatin1String("PR")) return IE_PR(d);
    if (estado == QLatin1String("PE")) return IE_PE(d);
    if (estado == QLatin1String("PI")) return Prefixo(d, {1, 9}) && NoveDigitos(d, Mod11Maior9);
    if (estado == QLatin1String("RJ")) return IE_RJ(d);
    if (estado == QLatin1String("RN")) return IE_RN(d);
    if (estado == QLatin1String("RS")) return IE_RS(d);
    if (estado == QLatin1String("RO")) return IE_RO(d);
    if (estado == QLatin1String("RR")) return IE_RR(d);
    if (estado == QLatin1String("SC")) return NoveDigitos(d, Mod11Resto01);
    if (estado == QLatin1String("SP")) return IE_SP(d, letra == QLatin1String("P"));
    if (estado == QLatin1String("SE")) return NoveDigitos(d, Mod11Maior9);
    if (estado == QLatin1String("TO")) return IE_TO(d);
    // An unknown or blank state abbreviation fails.
    return false;
}

bool FValidaInscricaoEstadual(const QString& inscricao, const QString& uf)
{
    QString t = inscricao.trimmed();
    // "ISENTO" in any letter case passes for every state.
    if (t.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return true;
    // Blanks stay here; LeDigitos skips them.
    for (QChar c : {QLatin1Char('.'), QLatin1Char('-'), QLatin1Char('/'), QLatin1Char(',')})
        t.remove(c);
    if (t.isEmpty())
        return false;
    return FValidaIEPorEstado(t, uf);
}

bool FValidaCep(const QString& cep)
{
    QString t = cep.trimmed();
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('.'));
    return t.size() == 8 && FSoDigitos(t);
}

QString PBuscaCep(TConexao* conexao, const QString& rua, const QString& bairro, const QString& uf,
                  const QString& codCidade, const QString& nomeCidade, const QString& cep)
{
    // A CEP already filled in is returned untouched, with no lookup.
    if (!cep.trimmed().isEmpty())
        return cep;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select CodLoc, Cep From CepLoc Where Upper(Nome) = :PNome And Uf = :PUf"));
    q.ParamByName(QStringLiteral("PNome")).SetValue(nomeCidade.trimmed().toUpper());
    q.ParamByName(QStringLiteral("PUf")).SetValue(uf.trimmed().toUpper());
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Cidade não encontrada nos arquivos dos correios!"));
        return QString();
    }
    const int codLoc = q.FieldByName(QStringLiteral("CodLoc")).AsInteger();
    const QString cepLocalidade = q.FieldByName(QStringLiteral("Cep")).AsString();

    q.SQL().SetText(QStringLiteral("Select First 1 CodLogr From CepLogr Where CodLoc = :PCodLoc"));
    q.ParamByName(QStringLiteral("PCodLoc")).SetValue(codLoc);
    q.Open();
    // A city with no streets in CepLogr answers its own single CEP, and the neighbourhood is not
    // checked.
    if (q.IsEmpty())
        return cepLocalidade;

    // SetText replaces the SQL, so every step binds its parameters again.
    q.SQL().SetText(QStringLiteral("Select CodBai From CepBai Where CodLoc = :PCodLoc And Upper(Nome) = :PNome"));
    q.ParamByName(QStringLiteral("PCodLoc")).SetValue(codLoc);
    q.ParamByName(QStringLiteral("PNome")).SetValue(bairro.trimmed().toUpper());
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Bairro não encontrado nos arquivos dos correios!"));
        return QString();
    }
    const int codBai = q.FieldByName(QStringLiteral("CodBai")).AsInteger();

    QString nomeRua = rua;
    // Text after the last comma, such as a house number, is dropped before the street name is
    // compared.
    if (const int virgula = int(nomeRua.lastIndexOf(QLatin1Char(','))); virgula >= 0)
        nomeRua = nomeRua.left(virgula);
    q.SQL().SetText(QStringLiteral(
        "Select Cep From CepLogr Where CodLoc = :PCodLoc And CodBai = :PCodBai And Upper(Nome) = :PNome"));
    q.ParamByName(QStringLiteral("PCodLoc")).SetValue(codLoc);
    q.ParamByName(QStringLiteral("PCodBai")).SetValue(codBai);
    q.ParamByName(QStringLiteral("PNome")).SetValue(nomeRua.trimmed().toUpper());
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Cep não encontrado para este endereço nos arquivos dos correios!"));
        return QString();
    }
    return q.FieldByName(QStringLiteral("Cep")).AsString();
}
