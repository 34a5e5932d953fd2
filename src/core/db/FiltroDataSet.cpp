/*
 * Turns a filter text into a test of one row by recursive descent. TLexico cuts the text into
 * tokens one at a time, and TCompilador keeps the current token and reads an or-list of and-lists
 * of factors, joining the closure of each condition with closures for and/or. Column names are
 * resolved to an index and a type once, through the two callbacks, while compiling, so testing a
 * row only indexes the vector. Each condition converts its operand once, by the column's type
 * (date, number or text), and keeps it in its closure. Faults in the text raise Exception during
 * compilation, not while rows are tested.
 */
#include "core/db/FiltroDataSet.h"

#include "core/Excecoes.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <memory>

namespace {

enum class TOp { Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual, Nulo, NaoNulo };

// For Texto, texto holds the content without quotes; for Operador, the operator as spelled; for
// Palavra, Numero and Data, the characters read. Abre, Fecha and Fim carry no text.
struct TToken {
    enum Tipo { Fim, Palavra, Texto, Numero, Data, Operador, Abre, Fecha } tipo = Fim;
    QString texto;
};

// Works on its own copy of the filter text. m_i is the read position; it only moves forward, by
// one token per call to Proximo.
class TLexico
{
public:
    explicit TLexico(const QString& t) : m_t(t) {}

    // Skips blanks, then picks the kind of token by its first character. At the end of the text it
    // returns a Fim token, and keeps doing so on later calls.
    TToken Proximo()
    {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
        TToken k;
        if (m_i >= m_t.size())
            return k;
        const QChar c = m_t[m_i];
        if (c == QLatin1Char('(')) {
            ++m_i;
            k.tipo = TToken::Abre;
            return k;
        }
        if (c == QLatin1Char(')')) {
            ++m_i;
            k.tipo = TToken::Fecha;
            return k;
        }
        // A quoted text closes with the same quote that opened it, and that quote doubled stands
        // for itself: 'O''Brien' gives O'Brien, while "O'Brien" needs no doubling. Reaching the
        // end of the text first raises Exception.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            k.tipo = TToken::Texto;
            ++m_i;
            for (;;) {
                if (m_i >= m_t.size())
                    throw Exception(QStringLiteral("Filtro: texto não terminado"));
                if (m_t[m_i] == c) {
                    if (m_i + 1 < m_t.size() && m_t[m_i + 1] == c) {
                        k.texto += c;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                k.texto += m_t[m_i++];
            }
            return k;
        }
        // An operator takes at most two characters: a following '=' gives <=, >= or ==, and '<'
        // followed by '>' gives <>. A spelling outside the six accepted ones (==) is rejected
        // later, in Condicao.
        if (QStringLiteral("=<>").contains(c)) {
            k.tipo = TToken::Operador;
            k.texto = c;
            ++m_i;
            if (m_i < m_t.size() && (m_t[m_i] == QLatin1Char('=') || (c == QLatin1Char('<') && m_t[m_i] == QLatin1Char('>'))))
                k.texto += m_t[m_i++];
            return k;
        }
        // A date is tried first, so that 12/31/2024 is not cut into the number 12; \G anchors each
        // pattern at m_i. The number pattern can match an empty run, which the length check
        // refuses.
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+')) {
            static const QRegularExpression data(QStringLiteral(R"(\G\d{1,2}/\d{1,2}/\d{2,4})"));
            static const QRegularExpression numero(QStringLiteral(R"(\G[-+]?\d*([.,]\d+)?)"));
            QRegularExpressionMatch m = data.match(m_t, m_i);
            if (m.hasMatch()) {
                k.tipo = TToken::Data;
                k.texto = m.captured(0);
                m_i += int(k.texto.size());
                return k;
            }
            m = numero.match(m_t, m_i);
            if (m.hasMatch() && m.capturedLength() > 0) {
                k.tipo = TToken::Numero;
                k.texto = m.captured(0);
                m_i += int(k.texto.size());
                return k;
            }
        }
        // Column names and keywords start with a letter or underscore and may then hold digits,
        // '$' and '.', so T.CAMPO is read as one token.
        if (c.isLetter() || c == QLatin1Char('_')) {
            k.tipo = TToken::Palavra;
            while (m_i < m_t.size() && (m_t[m_i].isLetterOrNumber() || m_t[m_i] == QLatin1Char('_') ||
                                        m_t[m_i] == QLatin1Char('$') || m_t[m_i] == QLatin1Char('.')))
                k.texto += m_t[m_i++];
            return k;
        }
        // Any other character outside quotes, such as '!' or ',', stops the compilation.
        throw Exception(QStringLiteral("Filtro: caractere inesperado '%1'").arg(c));
    }

private:
    QString m_t;
    int m_i = 0;
};

// Reads month/day/year. A year of one or two digits is windowed: 25 gives 2025 and 75 gives 1975,
// so "1/2/25" is 2 January 2025. A month or day out of range, or a part that is not a number,
// gives an invalid QDate, which Condicao rejects.
QDate DataMesDiaAno(const QString& texto)
{
    const QStringList p = texto.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3)
        return {};
    int ano = p[2].toInt();
    if (p[2].size() <= 2)
        ano += ano < 50 ? 2000 : 1900;
    return QDate(ano, p[0].toInt(), p[1].toInt());
}

// Builds a pattern that must match the whole value: each part between stars is escaped and the
// stars become ".*". So 'AB*C' matches "ABXYC" and "ABC", but not "XABC" or "ABCX". The dot option
// lets a star span line breaks.
QRegularExpression Padrao(const QString& texto)
{
    QStringList partes;
    for (const QString& parte : texto.split(QLatin1Char('*')))
        partes << QRegularExpression::escape(parte);
    return QRegularExpression(QRegularExpression::anchoredPattern(partes.join(QStringLiteral(".*"))),
                              QRegularExpression::DotMatchesEverythingOption);
}

// Keeps one token of lookahead in m_atual. The constructor reads the first token, and each grammar
// method leaves m_atual on the first token it did not use.
class TCompilador
{
public:
    TCompilador(const QString& texto, const std::function<int(const QString&)>& indice,
                const std::function<TFieldType(int)>& tipo)
        : m_lex(texto), m_indice(indice), m_tipo(tipo)
    {
        Avanca();
    }

    // An empty or all-blank filter passes every row. A token left over after the top-level
    // or-list, such as a stray ')', is an error rather than being ignored.
    TPredicadoFiltro Compila()
    {
        if (m_atual.tipo == TToken::Fim)
            return [](const QVector<QVariant>&) { return true; };
        TPredicadoFiltro r = Ou();
        if (m_atual.tipo != TToken::Fim)
            throw Exception(QStringLiteral("Filtro: texto inesperado '%1'").arg(m_atual.texto));
        return r;
    }

private:
    void Avanca() { m_atual = m_lex.Proximo(); }
    // Keywords match in any case, so AND, And and and are alike.
    bool Palavra(const char* p) const
    {
        return m_atual.tipo == TToken::Palavra && m_atual.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }

    // Or joins and-lists, so "A or B and C" is read as A or (B and C). The closures chain from
    // left to right, and || stops at the first branch that is true.
    TPredicadoFiltro Ou()
    {
        TPredicadoFiltro a = E();
        while (Palavra("or")) {
            Avanca();
            TPredicadoFiltro b = E();
            a = [a, b](const QVector<QVariant>& l) { return a(l) || b(l); };
        }
        return a;
    }

    // Each closure holds the earlier predicate by value, so the result stays valid after the
    // compiler is gone.
    TPredicadoFiltro E()
    {
        TPredicadoFiltro a = Fator();
        while (Palavra("and")) {
            Avanca();
            TPredicadoFiltro b = Fator();
            a = [a, b](const QVector<QVariant>& l) { return a(l) && b(l); };
        }
        return a;
    }

    // A parenthesised group starts again at Ou, so groups may nest to any depth. A missing ')'
    // raises Exception.
    TPredicadoFiltro Fator()
    {
        if (m_atual.tipo == TToken::Abre) {
            Avanca();
            TPredicadoFiltro r = Ou();
            if (m_atual.tipo != TToken::Fecha)
                throw Exception(QStringLiteral("Filtro: ) esperado"));
            Avanca();
            return r;
        }
        return Condicao();
    }

    // The column is resolved here, once. An unknown name raises Exception at compile time, not on
    // each row.
    TPredicadoFiltro Condicao()
    {
        if (m_atual.tipo != TToken::Palavra)
            throw Exception(QStringLiteral("Filtro: coluna esperada"));
        const QString coluna = m_atual.texto;
        const int indice = m_indice(coluna);
        if (indice < 0)
            throw Exception(QStringLiteral("Filtro: campo '%1' não encontrado").arg(coluna));
        const TFieldType tipo = m_tipo(indice);
        Avanca();
        if (Palavra("is")) {
            Avanca();
            bool nao = false;
            if (Palavra("not")) {
                nao = true;
                Avanca();
            }
            if (!Palavra("null"))
                throw Exception(QStringLiteral("Filtro: Null esperado"));
            Avanca();
            // l.value gives a null variant for an index past the end of the row, so such a row
            // counts as null here.
            return [indice, nao](const QVector<QVariant>& l) { return l.value(indice).isNull() != nao; };
        }
        if (m_atual.tipo != TToken::Operador)
            throw Exception(QStringLiteral("Filtro: operador esperado depois de %1").arg(coluna));
        const QString o = m_atual.texto;
        // The throw covers the spelling the lexer builds but no operator uses, ==.
        const TOp op = o == QLatin1String("=")    ? TOp::Igual
                       : o == QLatin1String("<>") ? TOp::Diferente
                       : o == QLatin1String("<")  ? TOp::Menor
                       : o == QLatin1String(">")  ? TOp::Maior
                       : o == QLatin1String("<=") ? TOp::MenorIgual
                       : o == QLatin1String(">=") ? TOp::MaiorIgual
                                                  : throw Exception(QStringLiteral("Filtro: operador %1").arg(o));
        Avanca();
        const TToken operando = m_atual;
        if (operando.tipo != TToken::Texto && operando.tipo != TToken::Numero && operando.tipo != TToken::Data)
            throw Exception(QStringLiteral("Filtro: valor esperado depois de %1 %2").arg(coluna, o));
        Avanca();
        // Maps a three-way result (negative, zero or positive) to the chosen operator; MaiorIgual
        // falls to the default branch.
        auto compara = [op](int c) {
            switch (op) {
            case TOp::Igual: return c == 0;
            case TOp::Diferente: return c != 0;
            case TOp::Menor: return c < 0;
            case TOp::Maior: return c > 0;
            case TOp::MenorIgual: return c <= 0;
            default: return c >= 0;
            }
        };
        // The column's type decides how the operand is read, not the kind of token. A quoted
        // '1/2/2024' works against a date column, and an unquoted 10 is compared as the text "10"
        // against a text column.
        switch (tipo) {
        case TFieldType::Date:
        case TFieldType::DateTime:
        case TFieldType::Time: {
            const QDate d = DataMesDiaAno(operando.texto);
            if (!d.isValid())
                throw Exception(QStringLiteral("Filtro: data inválida %1").arg(operando.texto));
            // The target is midnight. A value of 2024-01-02 14:00 is later than 2024-01-02 00:00,
            // so it fails "= 1/2/2024" but passes ">= 1/2/2024".
            const QDateTime alvo(d, QTime(0, 0));
            return [indice, alvo, compara](const QVector<QVariant>& l) {
                const QVariant& v = l.value(indice);
                if (v.isNull())
                    return false;
                const QDateTime dt = ValoresDb::VariantParaDataHora(v);
                return compara(dt < alvo ? -1 : dt > alvo ? 1 : 0);
            };
        }
        case TFieldType::Integer:
        case TFieldType::LargeInt:
        case TFieldType::Float: {
            // A decimal comma is accepted: '1,5' becomes 1.5. Integer columns are compared as
            // doubles too.
            QString t = operando.texto.trimmed();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double alvo = t.toDouble(&ok);
            if (!ok)
                throw Exception(QStringLiteral("Filtro: número inválido %1").arg(operando.texto));
            return [indice, alvo, compara](const QVector<QVariant>& l) {
                const QVariant& v = l.value(indice);
                if (v.isNull())
                    return false;
                const double d = ValoresDb::VariantParaFloat(v);
                return compara(d < alvo ? -1 : d > alvo ? 1 : 0);
            };
        }
        default: {
            const QString alvo = operando.texto;
            // Wildcards work only with = and <>. With any other operator, a '*' is compared as a
            // literal character.
            if ((op == TOp::Igual || op == TOp::Diferente) && alvo.contains(QLatin1Char('*'))) {
                const QRegularExpression re = Padrao(alvo);
                const bool igual = op == TOp::Igual;
                return [indice, re, igual](const QVector<QVariant>& l) {
                    const QVariant& v = l.value(indice);
                    if (v.isNull())
                        return false;
                    // The value's trailing blanks are not cut here. For a fixed-width value "AB
                    // ", 'A*' matches but 'A*B' does not.
                    return re.match(v.toString()).hasMatch() == igual;
                };
            }
            // An operand that ends in a blank asks for the value's own blanks, so the value is
            // then compared uncut.
            const bool alvoComBranco = alvo.endsWith(QLatin1Char(' '));
            return [indice, alvo, compara, alvoComBranco](const QVector<QVariant>& l) {
                if (indice >= l.size())
                    return false;
                const QVariant& v = l[indice];
                if (v.isNull())
                    return false;
                // Read in place when the column holds text (the usual case, row after row).
                QString copia;
                const QString* t = nullptr;
                if (v.metaType().id() == QMetaType::QString) {
                    t = static_cast<const QString*>(v.constData());
                } else {
                    copia = FValorParaTexto(v);
                    t = &copia;
                }
                // Columns of fixed width come padded with blanks.
                qsizetype n = t->size();
                if (!alvoComBranco)
                    while (n > 0 && t->at(n - 1) == QLatin1Char(' '))
                        --n;
                // A CHAR(5) value "ABC  " against 'ABC' is cut to "ABC" and compares equal.
                // Against 'ABC ' nothing is cut, "ABC  " is the longer text, and = fails. The
                // comparison is case-sensitive.
                return compara(QStringView(*t).left(n).compare(alvo));
            };
        }
        }
    }

    TLexico m_lex;
    TToken m_atual;
    std::function<int(const QString&)> m_indice;
    std::function<TFieldType(int)> m_tipo;
};

} // namespace

// The callbacks are called only during this call. The predicate returned holds only the indices
// and operands it captured.
TPredicadoFiltro FCompilaFiltro(const QString& texto, const std::function<int(const QString&)>& indiceCampo,
                                const std::function<TFieldType(int)>& tipoCampo)
{
    TCompilador c(texto, indiceCampo, tipoCampo);
    return c.Compila();
}
