#include "core/Formula.h"

#include <charconv>
#include <cmath>

namespace {

// Recursive descent over:
//   expressao := termo (("+" | "-") termo)*
//   termo     := fator (("*" | "/") fator)*
//   fator     := ("+" | "-") fator | numero | identificador | "(" expressao ")"
class TAvaliador
{
public:
    TAvaliador(const QString& texto, const TValorIdentificador& id) : m_t(texto), m_id(id) {}

    double Avalia()
    {
        Pula();
        if (m_p >= m_t.size())
            throw EErroFormula(QStringLiteral("Expressão vazia"));
        const double v = Expressao();
        Pula();
        if (m_p < m_t.size())
            throw EErroFormula(QStringLiteral("Caractere inesperado \"%1\" na posição %2").arg(m_t[m_p]).arg(m_p + 1));
        return v;
    }

private:
    void Pula()
    {
        while (m_p < m_t.size() && m_t[m_p].isSpace())
            ++m_p;
    }

    bool Aceita(QChar c)
    {
        Pula();
        if (m_p < m_t.size() && m_t[m_p] == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    double Expressao()
    {
        double v = Termo();
        for (;;) {
            if (Aceita(QLatin1Char('+')))
                v += Termo();
            else if (Aceita(QLatin1Char('-')))
                v -= Termo();
            else
                return v;
        }
    }

    double Termo()
    {
        double v = Fator();
        for (;;) {
            if (Aceita(QLatin1Char('*'))) {
                v *= Fator();
            } else if (Aceita(QLatin1Char('/'))) {
                const double d = Fator();
                if (d == 0)
                    throw EErroFormula(QStringLiteral("Divisão por zero"));
                v /= d;
            } else {
                return v;
            }
        }
    }

    double Fator()
    {
        if (++m_profundidade > 200)
            throw EErroFormula(QStringLiteral("Expressão muito aninhada"));
        struct Saida {
            int& p;
            ~Saida() { --p; }
        } saida{m_profundidade};

        if (Aceita(QLatin1Char('+')))
            return Fator();
        if (Aceita(QLatin1Char('-')))
            return -Fator();
        if (Aceita(QLatin1Char('('))) {
            const double v = Expressao();
            if (!Aceita(QLatin1Char(')')))
                throw EErroFormula(QStringLiteral("Falta \")\" na posição %1").arg(m_p + 1));
            return v;
        }
        Pula();
        if (m_p >= m_t.size())
            throw EErroFormula(QStringLiteral("Fim inesperado da expressão"));
        const QChar c = m_t[m_p];
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'))
            return Numero();
        if (c.isLetter() || c == QLatin1Char('_'))
            return Identificador();
        throw EErroFormula(QStringLiteral("Caractere inesperado \"%1\" na posição %2").arg(c).arg(m_p + 1));
    }

    double Numero()
    {
        const qsizetype ini = m_p;
        std::string s;
        bool separador = false;
        while (m_p < m_t.size()) {
            const QChar c = m_t[m_p];
            if (c.isDigit() && c.unicode() < 128) {
                s += char(c.unicode());
            } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
                if (separador)
                    throw EErroFormula(QStringLiteral("Número inválido na posição %1").arg(ini + 1));
                separador = true;
                s += '.';
            } else {
                break;
            }
            ++m_p;
        }
        if (s == ".")
            throw EErroFormula(QStringLiteral("Número inválido na posição %1").arg(ini + 1));
        if (s.front() == '.')
            s.insert(s.begin(), '0');
        double v = 0;
        std::from_chars(s.data(), s.data() + s.size(), v);
        return v;
    }

    double Identificador()
    {
        const qsizetype ini = m_p;
        while (m_p < m_t.size()
               && (m_t[m_p].isLetterOrNumber() || m_t[m_p] == QLatin1Char('_') || m_t[m_p] == QLatin1Char('.')))
            ++m_p;
        const QString nome = m_t.mid(ini, m_p - ini);
        double v = 0;
        if (!m_id || !m_id(nome, v))
            throw EErroFormula(QStringLiteral("Identificador desconhecido: %1").arg(nome));
        return v;
    }

    const QString& m_t;
    const TValorIdentificador& m_id;
    qsizetype m_p = 0;
    int m_profundidade = 0;
};

} // namespace

double FAvaliaFormula(const QString& formula, const TValorIdentificador& identificador)
{
    return TAvaliador(formula, identificador).Avalia();
}

bool FCalculaFormula(const QString& formula, QString& resultado, const TValorIdentificador& identificador,
                     QObject*)
{
    try {
        const double v = FAvaliaFormula(formula, identificador);
        if (!std::isfinite(v))
            throw EErroFormula(QStringLiteral("Resultado fora dos limites"));
        char buf[400];
        auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v, std::chars_format::fixed);
        resultado = QString::fromLatin1(buf, r.ptr - buf).replace(QLatin1Char('.'), QLatin1Char(','));
        return true;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("A Fórmula \"") + formula
                        + QStringLiteral("\" não pôde ser calculada devido ao seguinte Erro:\n") + e.Message());
    }
}
