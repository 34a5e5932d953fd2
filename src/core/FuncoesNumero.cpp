#include "core/FuncoesNumero.h"
#include "core/ValorDigitado.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// Shortest text that reads back as the same double, fixed notation.
std::string TextoCurto(double v)
{
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

double LeTexto(const std::string& s)
{
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

enum class TModoArred { MetadeLonge, MetadePar, Corta };

// Rounds the decimal text of v to n decimals; answers "[-]int.frac".
std::string ArredondaTexto(double v, int casas, TModoArred modo)
{
    if (!std::isfinite(v))
        return "0";
    if (casas < 0)
        casas = 0;
    // A whole number (most amounts once scaled to cents) has nothing to
    // round: its digits and the decimals' zeros, as the text walk gives them.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        const long long inteiro = static_cast<long long>(v);
        std::string r = inteiro == 0 ? std::string("0") : std::to_string(inteiro);
        if (casas > 0)
            r += "." + std::string(size_t(casas), '0');
        return r;
    }
    std::string s = TextoCurto(v);
    bool negativo = false;
    if (!s.empty() && s[0] == '-') {
        negativo = true;
        s.erase(0, 1);
    }
    std::string inteira = s, fracao;
    if (auto p = s.find('.'); p != std::string::npos) {
        inteira = s.substr(0, p);
        fracao = s.substr(p + 1);
    }
    std::string resto = fracao.size() > size_t(casas) ? fracao.substr(casas) : std::string();
    fracao.resize(casas, '0');
    std::string digitos = inteira + fracao; // all kept digits
    bool sobe = false;
    if (modo != TModoArred::Corta && !resto.empty()) {
        if (resto[0] > '5')
            sobe = true;
        else if (resto[0] == '5') {
            bool exato = resto.find_first_not_of('0', 1) == std::string::npos;
            if (!exato || modo == TModoArred::MetadeLonge)
                sobe = true;
            else
                sobe = (digitos.back() - '0') % 2 == 1;
        }
    }
    if (sobe) {
        int i = int(digitos.size()) - 1;
        while (i >= 0 && digitos[i] == '9')
            digitos[i--] = '0';
        if (i < 0)
            digitos.insert(digitos.begin(), '1');
        else
            ++digitos[i];
    }
    std::string ip = digitos.substr(0, digitos.size() - casas);
    std::string fp = digitos.substr(digitos.size() - casas);
    auto nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    std::string r = (negativo && !zero ? "-" : "") + ip;
    if (casas > 0)
        r += "." + fp;
    return r;
}

} // namespace

QString FValorFixo(double valor, int casas, bool paraPar)
{
    return QString::fromStdString(
        ArredondaTexto(valor, casas, paraPar ? TModoArred::MetadePar : TModoArred::MetadeLonge));
}

double ArredondaCasas(int casas, double valor)
{
    // The scaled value decides as the decimal text would wherever it is not
    // near a tie: the product and the shortest text of valor are both within
    // 2^-52 of the amount, under 2.3e-7 below a billion scaled units, so a
    // fraction more than 1e-6 away from one half rounds the same way. The
    // quotient of the whole scaled units is the double nearest to the decimal,
    // as reading the rounded text gives. Ties, large amounts and the rest go
    // by the text.
    static constexpr double kEscalas[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (casas >= 0 && casas < int(std::size(kEscalas))) {
        const double escala = kEscalas[casas];
        const double x = std::fabs(valor) * escala;
        if (x < 1e9) {
            const double inteiras = std::floor(x);
            const double fracao = x - inteiras;
            if (std::fabs(fracao - 0.5) > 1e-6) {
                const double k = fracao > 0.5 ? inteiras + 1 : inteiras;
                return k == 0 ? 0.0 : std::copysign(k / escala, valor);
            }
        }
    }
    return LeTexto(ArredondaTexto(valor, casas, TModoArred::MetadeLonge));
}

double FArredondaDecimais(int casas, double valor)
{
    return ArredondaCasas(casas, valor);
}

double FArredonda2Casas(int modo, double valor)
{
    if (modo == 0)
        return ArredondaCasas(2, valor);
    if (modo != 1 && modo != 2)
        return valor;
    std::string s = TextoCurto(valor);
    auto p = s.find('.');
    if (p == std::string::npos || s.size() - p - 1 <= 1)
        return valor;
    return LeTexto(ArredondaTexto(valor, 2, modo == 1 ? TModoArred::MetadePar : TModoArred::Corta));
}

double FTruncaDecimais(int casas, double valor)
{
    return LeTexto(ArredondaTexto(valor, casas, TModoArred::Corta));
}

QString FFormataValorMascara(const QString& mascara, double valor)
{
    // The mask in one pass: zeros before the first point are the least
    // whole digits, zeros after it the least decimals, zeros and "#" after
    // it the most; a comma anywhere groups the thousands.
    int ponto = -1, minInt = 0, minDec = 0, maxDec = 0;
    bool milhar = false;
    const qsizetype largura = mascara.size();
    for (qsizetype i = 0; i < largura; ++i) {
        const char16_t c = mascara.at(i).unicode();
        if (c == u'.' && ponto < 0)
            ponto = int(i);
        else if (c == u',')
            milhar = true;
        else if (c == u'0') {
            if (ponto < 0)
                ++minInt;
            else {
                ++minDec;
                ++maxDec;
            }
        } else if (c == u'#' && ponto >= 0)
            ++maxDec;
    }

    const std::string t = ArredondaTexto(valor, maxDec, TModoArred::MetadeLonge);
    const bool negativo = !t.empty() && t[0] == '-';
    const size_t inicio = negativo ? 1 : 0;
    const size_t p = t.find('.', inicio);
    std::string ip = t.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio);
    std::string fp = p == std::string::npos ? std::string() : t.substr(p + 1);
    while (fp.size() > size_t(minDec) && fp.back() == '0')
        fp.pop_back();
    if (ip == "0")
        ip.clear();
    if (ip.size() < size_t(minInt))
        ip.insert(0, size_t(minInt) - ip.size(), '0');
    std::string r;
    r.reserve(size_t(largura) + 8);
    if (negativo && (!ip.empty() || !fp.empty()))
        r += '-';
    const size_t n = ip.size();
    for (size_t i = 0; i < n; ++i) {
        if (milhar && i > 0 && (n - i) % 3 == 0)
            r += '.';
        r += ip[i];
    }
    if (!fp.empty()) {
        r += ',';
        r += fp;
    }
    if (qsizetype(r.size()) < largura)
        r.insert(0, size_t(largura) - r.size(), ' ');
    return QString::fromLatin1(r.data(), qsizetype(r.size()));
}

QString FNumeroParaTextoFixo(int digitos, int decimais, double valor)
{
    if (digitos <= 0)
        return QString();
    if (decimais <= 0) {
        // The mask "#" straight from the rounded text: the whole number, a
        // minus sign just before its digits, nothing for zero; zero-filled
        // on the left and cut to the last digits.
        std::string t = ArredondaTexto(valor, 0, TModoArred::MetadeLonge);
        if (t == "0")
            t.clear();
        const qsizetype n = qsizetype(t.size());
        if (n >= digitos)
            return QString::fromLatin1(t.data() + (n - digitos), digitos);
        QString r(digitos, QLatin1Char('0'));
        for (qsizetype i = 0; i < n; ++i)
            r[digitos - n + i] = QLatin1Char(t[size_t(i)]);
        return r;
    }
    QString mascara = decimais > 0 ? QStringLiteral("#.") + QString(decimais, QLatin1Char('0')) : QStringLiteral("#");
    QString t = FFormataValorMascara(mascara, valor).trimmed();
    t = QString(digitos, QLatin1Char('0')) + t;
    return t.right(digitos);
}

double FTextoParaValor(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty())
        return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok)
        throw EConversaoInvalida(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return v;
}

bool FLeValorDigitado(const QString& texto, int decimais, double& valor, bool comSinal)
{
    valor = 0;
    QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    const bool negativo = comSinal && t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    for (const QChar ch : t)
        if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && ch != QLatin1Char(',') && ch != QLatin1Char('.'))
            return false;
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    if (virgula >= 0 && t.indexOf(QLatin1Char(','), virgula + 1) >= 0)
        return false;
    QString inteira = virgula >= 0 ? t.left(virgula) : t;
    QString fracao = virgula >= 0 ? t.mid(virgula + 1) : QString();
    if (virgula < 0 && t.count(QLatin1Char('.')) == 1) {
        // No comma: one dot is the decimal mark.
        const qsizetype ponto = t.indexOf(QLatin1Char('.'));
        inteira = t.left(ponto);
        fracao = t.mid(ponto + 1);
    } else if (inteira.contains(QLatin1Char('.'))) {
        // Thousands dots: one to three digits, then groups of three.
        static const QRegularExpression milhar(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
        if (!milhar.match(inteira).hasMatch())
            return false;
        inteira.remove(QLatin1Char('.'));
    }
    if (fracao.contains(QLatin1Char('.')) || (inteira.isEmpty() && fracao.isEmpty()))
        return false;
    if (decimais >= 0 && fracao.size() > decimais)
        return false;
    if (inteira.size() > 15)
        return false;
    bool ok = false;
    const double v = (inteira.isEmpty() ? QStringLiteral("0") : inteira).append(QLatin1Char('.')).append(fracao).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valor = negativo && v != 0 ? -v : v;
    return true;
}

QString FMensagemValorDigitado(const QString& titulo, int decimais)
{
    const QString casas = decimais < 0 ? QStringLiteral(".")
                                       : QStringLiteral(" e até %1 casas decimais.").arg(decimais);
    return QStringLiteral("Valor inválido para o campo ") + titulo +
           QStringLiteral(".\rDigite somente números, com vírgula decimal") + casas;
}

bool FValidaInteiro(const QString& texto)
{
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

QString FMascaraDecimais(int largura, int decimais)
{
    const auto inverte = [](QString t) {
        std::reverse(t.begin(), t.end());
        return t;
    };
    QString m = decimais <= 0 ? QString(qMax(largura - 2, 0), QLatin1Char('#')) + QStringLiteral("0.")
                              : QString(qMax(largura - decimais - 2, 0), QLatin1Char('#')) + QStringLiteral("0.") +
                                    QString(decimais, QLatin1Char('0'));
    m = inverte(inverte(m).replace(QStringLiteral(".0###"), QStringLiteral(".0##,")));
    m = inverte(inverte(m).replace(QStringLiteral("####"), QStringLiteral(",###")));
    if (m.startsWith(QLatin1Char(',')))
        m[0] = QLatin1Char('#');
    return m;
}
