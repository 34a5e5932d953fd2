/*
 * Holds the process-wide current report page and the conversions the expression nodes use between
 * values and text. These cover type and operator names for messages, and reals written with a
 * decimal comma. Date/times are days counted from 30/12/1899, with the time of day as the
 * fraction. Parsers for dates, reals and integers throw EExpression on bad input, and a helper
 * computes simple or compound interest over a span of days.
 */
#include "reports/generator/expressao/Expressao.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Day zero of the date/time scale: 1.0 is 31/12/1899 and 1.5 is noon of that day.
const QDate kDiaZeroValoresExpressao(1899, 12, 30);
// Set by PDefinePaginaRelatorio and returned by FPaginaRelatorio, 0 until first set.
int g_pagina = 0;

} // namespace

int FPaginaRelatorio() { return g_pagina; }
void PDefinePaginaRelatorio(int pagina) { g_pagina = pagina; }

QString FNomeTipoValor(int tipo)
{
    switch (tipo) {
    case tvTexto: return QStringLiteral("Texto");
    case tvDataHora: return QStringLiteral("Data/Hora");
    case tvReal: return QStringLiteral("Real");
    case tvInteiro: return QStringLiteral("Inteiro");
    case tvLogico: return QStringLiteral("Lógico");
    }
    return QString::number(tipo);
}

QString FNomeOperador(int operador)
{
    static const char* const nomes[] = {"Not", "Exp", "Multiplicação", "Divisão", "Divisão inteira", "Resto",
                                        "And", "Shl", "Shr", "Mais", "Menos", "Or", "Xor", "Igualdade",
                                        "Diferença", "Menor que", "Maior que", "Menor ou igual a",
                                        "Maior ou igual a"};
    // The code indexes the name table directly, so codes outside 0..opMaiorIgual come back as
    // their number.
    if (operador >= 0 && operador <= opMaiorIgual)
        return QString::fromUtf8(nomes[operador]);
    return QString::number(operador);
}

QString FTextoReal(double valor)
{
    if (std::isnan(valor) || std::isinf(valor))
        throw EExpression(QStringLiteral("Valor numérico inválido"));
    // Zero is answered at once, which also turns -0 into "0".
    if (valor == 0)
        return QStringLiteral("0");
    char buf[64];
    // %.15g keeps 15 significant digits; the exponent is then rewritten as a plain integer, so
    // 1.5e+20 becomes "1,5E20" and 1e-07 becomes "1E-7".
    std::snprintf(buf, sizeof buf, "%.15g", valor);
    QString texto = QString::fromLatin1(buf);
    QString expoente;
    const int e = texto.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        expoente = QStringLiteral("E") + QString::number(texto.mid(e + 1).toInt());
        texto.truncate(e);
    }
    // Sem expoente, a forma geral do C não deixa zeros à direita; com
    // expoente pode deixar: corta-os também.
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto + expoente;
}

QString FTextoLogico(bool valor)
{
    return valor ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
}

QString FTextoDataHora(double dias)
{
    if (std::isnan(dias) || std::isinf(dias) || std::fabs(dias) > 3.0e6)
        throw EExpression(QStringLiteral("Data/hora fora do intervalo permitido"));
    // Arredonda ao milissegundo antes de separar dia e hora.
    const double ms = std::round(dias * 86400000.0);
    const qint64 totalMs = qint64(ms);
    // Division truncates toward zero, so -1.25 gives day -1 and a remainder of -6 hours, printed
    // as 29/12/1899 06:00:00; 1.5 gives 31/12/1899 12:00:00, and a whole day prints no time.
    qint64 dia = totalMs / 86400000;
    qint64 resto = totalMs % 86400000;
    if (resto < 0) {
        // Datas antes de 30/12/1899: a fração é a hora, com o sinal do dia.
        resto = -resto;
    }
    const QDate data = kDiaZeroValoresExpressao.addDays(dia);
    QString texto = data.toString(QStringLiteral("dd/MM/yyyy"));
    if (resto != 0) {
        const QTime hora = QTime::fromMSecsSinceStartOfDay(int(resto));
        texto += QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
    }
    return texto;
}

double FTextoParaDataHora(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})(?:/(\d{1,4}))?(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(texto);
    if (m.hasMatch()) {
        const int dia = m.captured(1).toInt();
        const int mes = m.captured(2).toInt();
        // A missing year takes the current one; a one- or two-digit year below 50 falls in the
        // 2000s and otherwise in the 1900s, so 5/3/49 is 2049 and 5/3/50 is 1950.
        int ano = QDate::currentDate().year();
        if (!m.captured(3).isEmpty()) {
            ano = m.captured(3).toInt();
            if (m.captured(3).size() <= 2)
                ano += ano < 50 ? 2000 : 1900;
        }
        const QDate data(ano, mes, dia);
        int h = 0, n = 0, s = 0;
        if (!m.captured(4).isEmpty()) {
            h = m.captured(4).toInt();
            n = m.captured(5).toInt();
            s = m.captured(6).toInt();
        }
        // The result is the whole days from day zero plus the time as a fraction, so "31/12/1899
        // 12:00" gives 1.5; dates like 31/02 and hours past 23 fall through to the throw.
        if (data.isValid() && h < 24 && n < 60 && s < 60)
            return double(kDiaZeroValoresExpressao.daysTo(data)) + (h * 3600 + n * 60 + s) / 86400.0;
    }
    throw EExpression(QStringLiteral("'%1' não é uma data válida").arg(texto));
}

double FTextoParaReal(const QString& texto)
{
    // A decimal comma is accepted but not a dot, with an optional sign and exponent: "1,5e3" gives
    // 1500 and ",5" gives 0.5, while "1.5" is refused.
    static const QRegularExpression re(QStringLiteral(R"(^\s*[-+]?(\d+(,\d*)?|,\d+)([eE][-+]?\d+)?\s*$)"));
    if (re.match(texto).hasMatch()) {
        bool ok = false;
        QString t = texto.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = t.toDouble(&ok);
        if (ok && std::isfinite(v))
            return v;
    }
    throw EExpression(QStringLiteral("'%1' não é um número real válido").arg(texto));
}

int32_t FTextoParaInteiro(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    qint64 v = 0;
    // Decimal input is capped at 12 digits so toLongLong cannot overflow, and is then checked
    // against the 32-bit range.
    static const QRegularExpression reDec(QStringLiteral(R"(^[-+]?\d{1,12}$)"));
    // Hexadecimal takes a leading $ and up to 8 digits, with the value taken modulo 2^32, so
    // "$FFFFFFFF" and "-$1" both give -1.
    static const QRegularExpression reHex(QStringLiteral(R"(^[-+]?\$[0-9A-Fa-f]{1,8}$)"));
    if (reDec.match(t).hasMatch()) {
        v = t.toLongLong(&ok);
        ok = ok && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    } else if (reHex.match(t).hasMatch()) {
        const bool negativo = t.startsWith(QLatin1Char('-'));
        const QString digitos = t.mid(t.indexOf(QLatin1Char('$')) + 1);
        const quint32 u = digitos.toUInt(&ok, 16);
        v = int32_t(negativo ? 0u - u : u);
    }
    if (!ok)
        throw EExpression(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return int32_t(v);
}

// Only ASCII digits count, and an empty text gives false.
bool FSomenteDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

double FCalculaJuros(double valor, double taxa, double dataFinal, double dataInicial, QChar tipo)
{
    // There is no interest when the final date is not after the initial one.
    if (dataInicial >= dataFinal)
        return 0;
    const double dias = dataFinal - dataInicial;
    // Compound ('C') turns taxa, a percentage per 30 days, into a daily factor raised to the days;
    // any other kind is simple. With 1000 at 3, 30 days give 30 either way, and 60 days give 60.9
    // compound against 60 simple.
    if (tipo == QLatin1Char('C'))
        return valor * (std::pow(std::pow(1 + taxa / 100, 1.0 / 30), dias) - 1);
    return taxa / 30 / 100 * valor * dias;
}
