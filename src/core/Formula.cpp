/*
 * Evaluates a formula text to a number in a single pass, with no token list or tree. A TAvaliador
 * walks the text with one cursor, and each grammar rule reads its part and returns its value at
 * once. A value is a number or a text; texts come from quoted literals or from the text callback,
 * only comparisons accept them, and IF can pass one through. Identifiers are looked up through the
 * caller's callbacks, the numeric one first, and only while the branch is being evaluated.
 * FCalculaFormula wraps the evaluation, turns the result into text with a decimal comma, and
 * re-raises any Exception with the formula in its message.
 */
#include "core/Formula.h"

#include <charconv>
#include <cmath>

namespace {

// A value of the formula: a number, or a text (literal or text variable).
struct TValor {
    // texto tells which of n and s holds the value; a text always carries n as 0.
    bool texto = false;
    double n = 0;
    QString s;
};

// Recursive descent over:
//   logica     := conjuncao ("OR" conjuncao)*
//   conjuncao  := negacao ("AND" negacao)*
//   negacao    := "NOT" negacao | comparacao
//   comparacao := expressao (("=" | "<>" | "<" | ">" | "<=" | ">=") expressao)?
//   expressao  := termo (("+" | "-") termo)*
//   termo      := fator (("*" | "/") fator)*
//   fator      := ("+" | "-") fator | numero | texto | "IF" "(" logica "," logica "," logica ")"
//               | identificador | "(" logica ")"
// While m_avalia is false (the branch of IF not taken) the text is only
// parsed: nothing is looked up, divided or compared.
class TAvaliador
{
public:
    // Holds references, not copies, to the formula and both callbacks, so they must outlive the
    // evaluator; FAvaliaFormula builds a new one for each call.
    TAvaliador(const QString& texto, const TValorIdentificador& id, const TTextoIdentificador& idTexto)
        : m_t(texto), m_id(id), m_idTexto(idTexto)
    {
    }

    // The whole text must form one logica: in "1 2" the second number is left over and raises an
    // unexpected-character error, and a text result raises as well.
    double Avalia()
    {
        Pula();
        if (m_p >= m_t.size())
            throw EErroFormula(QStringLiteral("Expressão vazia"));
        const TValor v = Logica();
        Pula();
        if (m_p < m_t.size())
            throw EErroFormula(QStringLiteral("Caractere inesperado \"%1\" na posição %2").arg(m_t[m_p]).arg(m_p + 1));
        if (v.texto)
            throw EErroFormula(QStringLiteral("O resultado da fórmula não é um número"));
        return v.n;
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

    // Matches s exactly at the cursor after blanks, with case.
    bool Aceita(QLatin1StringView s)
    {
        Pula();
        if (m_t.mid(m_p, s.size()) == s) {
            m_p += s.size();
            return true;
        }
        return false;
    }

    // The word at the position (letters, digits, "_" and "."), without moving.
    QString Palavra() const
    {
        qsizetype p = m_p;
        while (p < m_t.size() && (m_t[p].isLetterOrNumber() || m_t[p] == QLatin1Char('_') || m_t[p] == QLatin1Char('.')))
            ++p;
        return m_t.mid(m_p, p - m_p);
    }

    // Takes the keyword when it stands there as a whole word.
    bool AceitaPalavra(QLatin1StringView chave)
    {
        // Compares the whole word, so "ORDEM" or "ANDAR" are not taken as OR or AND; case is
        // ignored, so "or" also works.
        Pula();
        if (Palavra().compare(chave, Qt::CaseInsensitive) != 0)
            return false;
        m_p += chave.size();
        return true;
    }

    // While a skipped branch is being parsed, a text passes unchecked and its n of 0 is used, so
    // code that is not run raises no error.
    static double Numerico(const TValor& v, bool avalia)
    {
        if (v.texto && avalia)
            throw EErroFormula(QStringLiteral("Operação numérica com texto \"%1\"").arg(v.s));
        return v.n;
    }

    static TValor Num(double n) { return TValor{false, n, QString()}; }

    // OR and AND evaluate both operands every time and give 1 or 0. Only IF keeps a part from
    // being evaluated, so an unknown name on the right still raises when the left is true.
    TValor Logica()
    {
        TValor v = Conjuncao();
        for (;;) {
            if (!AceitaPalavra(QLatin1StringView("OR")))
                return v;
            const TValor d = Conjuncao();
            v = Num((Numerico(v, m_avalia) != 0 || Numerico(d, m_avalia) != 0) ? 1 : 0);
        }
    }

    TValor Conjuncao()
    {
        TValor v = Negacao();
        while (AceitaPalavra(QLatin1StringView("AND"))) {
            const TValor d = Negacao();
            v = Num((Numerico(v, m_avalia) != 0 && Numerico(d, m_avalia) != 0) ? 1 : 0);
        }
        return v;
    }

    TValor Negacao()
    {
        Pula();
        if (Palavra().compare(QLatin1StringView("NOT"), Qt::CaseInsensitive) == 0) {
            // NOT followed by an operand; a lone NOT stays an identifier.
            qsizetype q = m_p + 3;
            // "NOT X" gives 1 when X is 0. In "NOT + 1" or "NOT-1" the next character cannot start
            // an operand, so NOT is looked up as a name.
            while (q < m_t.size() && m_t[q].isSpace())
                ++q;
            if (q < m_t.size() && (m_t[q].isLetterOrNumber() || m_t[q] == QLatin1Char('(') ||
                                   m_t[q] == QLatin1Char('_') || m_t[q] == QLatin1Char('\'') ||
                                   m_t[q] == QLatin1Char('"'))) {
                m_p += 3;
                return Num(Numerico(Negacao(), m_avalia) == 0 ? 1 : 0);
            }
        }
        return Comparacao();
    }

    TValor Comparacao()
    {
        const TValor a = Expressao();
        int op = 0;
        // The two-character operators are tried first, so "<=" is not read as '<' followed by '='.
        // Only one comparison is taken: in "A < B < C" the second '<' is left over and raises.
        if (Aceita(QLatin1StringView("<>")))
            op = 1;
        else if (Aceita(QLatin1StringView("<=")))
            op = 2;
        else if (Aceita(QLatin1StringView(">=")))
            op = 3;
        else if (Aceita(QLatin1Char('=')))
            op = 4;
        else if (Aceita(QLatin1Char('<')))
            op = 5;
        else if (Aceita(QLatin1Char('>')))
            op = 6;
        if (op == 0)
            return a;
        const TValor b = Expressao();
        // Inside a skipped branch, the comparison is only parsed, with no type check.
        if (!m_avalia)
            return Num(0);
        if (a.texto != b.texto)
            throw EErroFormula(QStringLiteral("Comparação entre texto e número"));
        // Texts compare with QString::compare, by UTF-16 code units and with case, so "a" > "B".
        const int c = a.texto ? QString::compare(a.s, b.s) : (a.n < b.n ? -1 : (a.n > b.n ? 1 : 0));
        bool r = false;
        switch (op) {
        case 1: r = c != 0; break;
        case 2: r = c <= 0; break;
        case 3: r = c >= 0; break;
        case 4: r = c == 0; break;
        case 5: r = c < 0; break;
        default: r = c > 0; break;
        }
        return Num(r ? 1 : 0);
    }

    TValor Expressao()
    {
        // Left-associative: "10-2-3" is (10-2)-3 = 5.
        TValor v = Termo();
        for (;;) {
            if (Aceita(QLatin1Char('+'))) {
                const TValor d = Termo();
                v = Num(Numerico(v, m_avalia) + Numerico(d, m_avalia));
            } else if (Aceita(QLatin1Char('-'))) {
                const TValor d = Termo();
                v = Num(Numerico(v, m_avalia) - Numerico(d, m_avalia));
            } else {
                return v;
            }
        }
    }

    TValor Termo()
    {
        TValor v = Fator();
        for (;;) {
            if (Aceita(QLatin1Char('*'))) {
                const TValor d = Fator();
                v = Num(Numerico(v, m_avalia) * Numerico(d, m_avalia));
            } else if (Aceita(QLatin1Char('/'))) {
                // The divisor is parsed even in a skipped branch; there no zero check is made and
                // the result is 0.
                const double d = Numerico(Fator(), m_avalia);
                if (!m_avalia) {
                    v = Num(0);
                    continue;
                }
                if (d == 0)
                    throw EErroFormula(QStringLiteral("Divisão por zero"));
                v = Num(Numerico(v, m_avalia) / d);
            } else {
                return v;
            }
        }
    }

    TValor Fator()
    {
        // Each Fator entry, every nested '(' and unary sign included, adds one level. Saida undoes
        // it on any exit, exceptions included, so the limit counts only the nesting still open.
        if (++m_profundidade > 200)
            throw EErroFormula(QStringLiteral("Expressão muito aninhada"));
        struct Saida {
            int& p;
            ~Saida() { --p; }
        } saida{m_profundidade};

        // Unary signs nest, so "--3" is 3. They bind tighter than '*', so "-2*3" is (-2)*3.
        if (Aceita(QLatin1Char('+')))
            return Num(Numerico(Fator(), m_avalia));
        if (Aceita(QLatin1Char('-')))
            return Num(-Numerico(Fator(), m_avalia));
        if (Aceita(QLatin1Char('('))) {
            const TValor v = Logica();
            if (!Aceita(QLatin1Char(')')))
                throw EErroFormula(QStringLiteral("Falta \")\" na posição %1").arg(m_p + 1));
            return v;
        }
        Pula();
        if (m_p >= m_t.size())
            throw EErroFormula(QStringLiteral("Fim inesperado da expressão"));
        const QChar c = m_t[m_p];
        // A number may start with ',' or '.', as in ",5".
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'))
            return Num(Numero());
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return Texto();
        if (c.isLetter() || c == QLatin1Char('_'))
            return Identificador();
        throw EErroFormula(QStringLiteral("Caractere inesperado \"%1\" na posição %2").arg(c).arg(m_p + 1));
    }

    TValor Texto()
    {
        const qsizetype ini = m_p;
        // There are no escapes: the text ends at the next quote of the same kind, and the other
        // kind may appear inside, as in "it's".
        const QChar aspa = m_t[m_p++];
        const qsizetype fim = m_t.indexOf(aspa, m_p);
        if (fim < 0)
            throw EErroFormula(QStringLiteral("Texto sem fim na posição %1").arg(ini + 1));
        TValor v;
        v.texto = true;
        v.s = m_t.mid(m_p, fim - m_p);
        m_p = fim + 1;
        return v;
    }

    double Numero()
    {
        const qsizetype ini = m_p;
        std::string s;
        // Both ',' and '.' work as the decimal separator, once per number: "1,5" and "1.5" are
        // both 1.5, and "1.2.3" raises.
        bool separador = false;
        // Inside IF, a comma followed directly by a digit is still a decimal comma, so "IF(X,1,2)"
        // reads 1,2 as 1.2 and then lacks its third argument; a ';' or a space after the comma
        // keeps the numbers apart.
        while (m_p < m_t.size()) {
            const QChar c = m_t[m_p];
            if (c.isDigit() && c.unicode() < 128) {
                s += char(c.unicode());
            } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
                // Inside IF a comma not followed by a digit separates the arguments.
                if (c == QLatin1Char(',') && m_dentroSe > 0 && !s.empty() &&
                    (m_p + 1 >= m_t.size() || !m_t[m_p + 1].isDigit()))
                    break;
                if (separador)
                    throw EErroFormula(QStringLiteral("Número inválido na posição %1").arg(ini + 1));
                separador = true;
                s += '.';
            } else {
                break;
            }
            ++m_p;
        }
        // A lone separator, "." or ",", is not a number.
        if (s == ".")
            throw EErroFormula(QStringLiteral("Número inválido na posição %1").arg(ini + 1));
        if (s.front() == '.')
            s.insert(s.begin(), '0');
        double v = 0;
        // std::from_chars reads '.' as the decimal point whatever the locale.
        std::from_chars(s.data(), s.data() + s.size(), v);
        return v;
    }

    // The arguments of IF are separated by ";" or ",".
    bool Separador() { return Aceita(QLatin1Char(';')) || Aceita(QLatin1Char(',')); }

    // The condition is evaluated only when the IF itself is. m_avalia is then switched on for just
    // the chosen branch, and stays off in both branches of a skipped IF, so nested IFs in an
    // unchosen branch look nothing up.
    TValor Se()
    {
        // "IF" and "(" already taken.
        ++m_dentroSe;
        struct Saida {
            int& n;
            ~Saida() { --n; }
        } saida{m_dentroSe};
        const TValor cond = Logica();
        if (!Separador())
            throw EErroFormula(QStringLiteral("Falta \",\" na posição %1").arg(m_p + 1));
        const bool avalia = m_avalia;
        const bool verdade = avalia && Numerico(cond, avalia) != 0;
        m_avalia = avalia && verdade;
        const TValor sim = Logica();
        if (!Separador()) {
            m_avalia = avalia;
            throw EErroFormula(QStringLiteral("Falta \",\" na posição %1").arg(m_p + 1));
        }
        m_avalia = avalia && !verdade;
        const TValor nao = Logica();
        m_avalia = avalia;
        if (!Aceita(QLatin1Char(')')))
            throw EErroFormula(QStringLiteral("Falta \")\" na posição %1").arg(m_p + 1));
        // The result is a text when the chosen branch is one, as in IF(A > 0, 'sim', 'não'); only
        // a comparison can then use it.
        return verdade ? sim : nao;
    }

    TValor Identificador()
    {
        // Names may hold digits, '_' and '.', as in "PRODUTO.PRECO", but they reach here only when
        // they start with a letter or '_'.
        const QString nome = Palavra();
        m_p += nome.size();
        Pula();
        if (m_p < m_t.size() && m_t[m_p] == QLatin1Char('(')) {
            if (nome.compare(QLatin1StringView("IF"), Qt::CaseInsensitive) == 0) {
                ++m_p;
                return Se();
            }
            // A name followed by '(' is a call: only IF is accepted, and any other name raises.
            throw EErroFormula(QStringLiteral("Identifier %1 does not require parameters").arg(nome));
        }
        if (!m_avalia)
            return Num(0);
        double v = 0;
        // The numeric callback is asked first and the text one only when it answers false; a name
        // that neither callback knows raises.
        if (m_id && m_id(nome, v))
            return Num(v);
        QString texto;
        if (m_idTexto && m_idTexto(nome, texto))
            return TValor{true, 0, texto};
        throw EErroFormula(QStringLiteral("Identificador desconhecido: %1").arg(nome));
    }

    const QString& m_t;
    const TValorIdentificador& m_id;
    const TTextoIdentificador& m_idTexto;
    qsizetype m_p = 0;
    int m_profundidade = 0;
    int m_dentroSe = 0;
    bool m_avalia = true;
};

} // namespace

// Builds a new evaluator for each call, so no state is kept between formulas.
double FAvaliaFormula(const QString& formula, const TValorIdentificador& identificador,
                      const TTextoIdentificador& texto)
{
    return TAvaliador(formula, identificador, texto).Avalia();
}

bool FCalculaFormula(const QString& formula, QString& resultado, const TValorIdentificador& identificador, QObject*,
                     const TTextoIdentificador& texto)
{
    try {
        const double v = FAvaliaFormula(formula, identificador, texto);
        // Infinite or NaN results, such as from 1e308*10, are refused.
        if (!std::isfinite(v))
            throw EErroFormula(QStringLiteral("Resultado fora dos limites"));
        char buf[400];
        // A -0 is written as 0. The fixed format gives the shortest digits that read back to the
        // same double, such as "0.1" for 0.1, and the 400-byte buffer holds even the largest or
        // smallest double in fixed form.
        auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v, std::chars_format::fixed);
        resultado = QString::fromLatin1(buf, r.ptr - buf).replace(QLatin1Char('.'), QLatin1Char(','));
        return true;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("A Fórmula \"") + formula
                        + QStringLiteral("\" não pôde ser calculada devido ao seguinte Erro:\n") + e.Message());
    }
}
