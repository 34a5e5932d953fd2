/*
 * Recursive-descent parser that turns expression text into the node tree. Binary operators are
 * parsed on four precedence levels from comparison up to power, each left-associative, above a
 * factor level for unary operators, literals, parentheses and words. A word is uppercased and then
 * tried, in order, as a reserved literal, a built-in function, a user function from the dataset,
 * and finally a name for the caller's resolver. The read position m_pos is the parser's only
 * changing state, and each reader moves it past what it consumes. FInterpretaExpressao wraps any
 * failure with the full source text.
 */
#include "reports/generator/expressao/Expressao.h"

#include <QDate>
#include <QDateTime>
#include <limits>

namespace {

// Day zero for date/time values, which are counted in days with the time of day as a fraction.
// 1899-12-31 at noon is 1.5.
const QDate kDiaZero(1899, 12, 30);

double DiasDe(const QDateTime& momento)
{
    // Whole days come from the date, and the fraction comes from milliseconds since midnight.
    return double(kDiaZero.daysTo(momento.date())) + momento.time().msecsSinceStartOfDay() / 86400000.0;
}

// Any code from 1 to 32 counts as blank, control characters included.
bool EhBranco(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }
bool EhDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool EhLetra(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
// Words may start with a letter, '_' or ':' and continue with digits and '.', so 'TABELA.CAMPO'
// reads as one word.
bool EhInicioPalavra(QChar c) { return EhLetra(c) || c == QLatin1Char('_') || c == QLatin1Char(':'); }
bool EhLetraPalavra(QChar c) { return EhInicioPalavra(c) || EhDigito(c) || c == QLatin1Char('.'); }
bool EhHexa(QChar c)
{
    return EhDigito(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// Levels in increasing precedence. FInterpretaNivel descends by adding 1 and reaches factors after
// nvPotencia.
enum TNivel { nvComparacao, nvSoma, nvProduto, nvPotencia };

// Each level accepts only its own operators. For example, 1 + 2 * 3 stops the product level at
// '+', so it parses as 1 + (2 * 3).
bool OperadorDoNivel(int nivel, int op)
{
    switch (nivel) {
    case nvComparacao: return op >= opIgual && op <= opMaiorIgual;
    case nvSoma: return op == opMais || op == opMenos || op == opOu || op == opXor;
    case nvProduto:
        return op == opMult || op == opDiv || op == opDivInteira || op == opResto || op == opE || op == opShl ||
               op == opShr;
    default: return op == opExp;
    }
}

class TInterpretador
{
public:
    TInterpretador(const QString& texto, TDataSet* funcoes, const TResolveIdentificador& resolve)
        : m_texto(texto), m_funcoes(funcoes), m_resolve(resolve)
    {
        // O texto termina no seu fim ou num caractere de código 0.
        const int zero = m_texto.indexOf(QChar(0));
        if (zero >= 0)
            m_texto.truncate(zero);
    }

    // Any text left after the top level is an error naming its first character; '1 2' fails on
    // '2'.
    TExpressao FInterpreta()
    {
        TExpressao arvore = FInterpretaNivel(nvComparacao);
        PPulaBrancos();
        if (!FFim())
            throw EExpression(QStringLiteral("%1 não é adequado.").arg(m_texto[m_pos]));
        return arvore;
    }

private:
    bool FFim() const { return m_pos >= m_texto.size(); }
    QChar FAtual() const { return FFim() ? QChar() : m_texto[m_pos]; }
    QChar FSeguinte() const { return m_pos + 1 < m_texto.size() ? m_texto[m_pos + 1] : QChar(); }

    void PPulaBrancos()
    {
        while (!FFim() && EhBranco(m_texto[m_pos]))
            ++m_pos;
    }

    // Lê um operador na posição atual (sem avançar); -1 quando não há.
    int FOperador(int& tamanho) const
    {
        // The lookahead reads without advancing and reports the operator's length through tamanho.
        // For word operators the whole run of letters, digits and '_' is compared
        // case-insensitively, so 'EXTRA' is not the operator E but a lone 'e' is.
        const QChar c = FAtual();
        tamanho = 1;
        switch (c.unicode()) {
        case '^': return opExp;
        case '*': return opMult;
        case '/': return opDiv;
        case '+': return opMais;
        case '-': return opMenos;
        case '=': return opIgual;
        case '<':
            if (FSeguinte() == QLatin1Char('=')) { tamanho = 2; return opMenorIgual; }
            if (FSeguinte() == QLatin1Char('>')) { tamanho = 2; return opDiferente; }
            return opMenor;
        case '>':
            if (FSeguinte() == QLatin1Char('=')) { tamanho = 2; return opMaiorIgual; }
            return opMaior;
        }
        if (!EhLetra(c) && c != QLatin1Char('_'))
            return -1;
        int fim = m_pos;
        while (fim < m_texto.size() && (EhLetra(m_texto[fim]) || EhDigito(m_texto[fim]) || m_texto[fim] == QLatin1Char('_')))
            ++fim;
        const QString palavra = m_texto.mid(m_pos, fim - m_pos).toUpper();
        tamanho = fim - m_pos;
        static const struct { const char* palavra; int op; } palavras[] = {
            {"NOT", opNot}, {"DIV", opDivInteira}, {"RESTO", opResto}, {"E", opE},
            {"SHL", opShl}, {"SHR", opShr}, {"OU", opOu}, {"XOR", opXor}};
        for (const auto& p : palavras)
            if (palavra == QLatin1String(p.palavra))
                return p.op;
        return -1;
    }

    TExpressao FInterpretaNivel(int nivel)
    {
        // Each level parses its operands one level up, so equal operators group to the left: 2^3^2
        // is (2^3)^2, and A < B < C is (A < B) < C.
        auto proximo = [&]() { return nivel == nvPotencia ? FInterpretaFator() : FInterpretaNivel(nivel + 1); };
        TExpressao esquerdo = proximo();
        for (;;) {
            PPulaBrancos();
            int tamanho = 0;
            const int op = FOperador(tamanho);
            if (op < 0 || !OperadorDoNivel(nivel, op))
                return esquerdo;
            m_pos += tamanho;
            TExpressao direito = proximo();
            // Operators from opIgual on build comparison nodes; all others build arithmetic and
            // logical nodes.
            if (op >= opIgual)
                esquerdo = std::make_unique<TRelationalOp>(op, std::move(esquerdo), std::move(direito));
            else
                esquerdo = std::make_unique<TBinaryOp>(op, std::move(esquerdo), std::move(direito));
        }
    }

    TExpressao FInterpretaFator()
    {
        PPulaBrancos();
        int tamanho = 0;
        const int op = FOperador(tamanho);
        if (op >= 0) {
            // Only NOT, '+' and '-' may start a factor. Any other operator word here is rejected,
            // so a name such as DIV or OU can never be used as an identifier.
            if (op != opNot && op != opMais && op != opMenos)
                throw EExpression(QStringLiteral("%1 não é permitido aqui").arg(FNomeOperador(op)));
            m_pos += tamanho;
            // The unary operand is only a factor, so it binds tighter than every binary operator:
            // -2^2 is (-2)^2 and NOT A = B is (NOT A) = B.
            return std::make_unique<TUnaryOp>(op, FInterpretaFator());
        }
        const QChar c = FAtual();
        if (c == QLatin1Char('$'))
            return FHexadecimal();
        if (c == QLatin1Char('\''))
            return FTexto();
        // Numbers must start with a digit, so '.5' is a syntax error.
        if (EhDigito(c))
            return FNumero();
        if (c == QLatin1Char('(')) {
            ++m_pos;
            TExpressao dentro = FInterpretaNivel(nvComparacao);
            PPulaBrancos();
            if (FAtual() != QLatin1Char(')'))
                throw EExpression(QStringLiteral(" ) esperado"));
            ++m_pos;
            return dentro;
        }
        if (EhInicioPalavra(c))
            return FPalavra();
        // Reaching the end, ')' or ',' where a factor is due gives the 'unexpected end' message.
        // This also rejects empty parentheses such as F().
        if (FFim() || c == QLatin1Char(')') || c == QLatin1Char(','))
            throw EExpression(QStringLiteral("Final inesperado do fator"));
        throw EExpression(QStringLiteral("Erro de sintaxe"));
    }

    TExpressao FNumero()
    {
        QString numero;
        bool ponto = false, expoente = false;
        // Accepts digits, at most one '.', and at most one exponent with an optional '-'. A '.'
        // after the exponent and a '+' sign in it are both rejected, so '1e+5' fails.
        auto erro = []() { return EExpression(QStringLiteral("Formato numérico incorreto")); };
        while (!FFim()) {
            const QChar c = m_texto[m_pos];
            if (EhDigito(c)) {
                numero += c;
            } else if (c == QLatin1Char('.')) {
                if (ponto || expoente)
                    throw erro();
                ponto = true;
                numero += c;
            } else if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
                if (expoente)
                    throw erro();
                expoente = true;
                numero += QLatin1Char('e');
                ++m_pos;
                if (FAtual() == QLatin1Char('-')) {
                    numero += QLatin1Char('-');
                    ++m_pos;
                }
                if (!EhDigito(FAtual()))
                    throw erro();
                // The exponent branch has already moved past what it consumed, so the shared
                // increment is skipped.
                continue;
            } else {
                break;
            }
            // The number text is capped at 28 characters.
            if (numero.size() > 28)
                throw erro();
            ++m_pos;
        }
        if (numero.size() > 28)
            throw erro();
        if (!ponto && !expoente) {
            bool ok = false;
            // Integers longer than 18 characters are not converted and fail as out of range, as
            // does anything above 2147483647. So 2147483648 is rejected, and -2147483648 cannot be
            // written as a literal.
            const qint64 v = numero.size() <= 18 ? numero.toLongLong(&ok) : 0;
            if (!ok || v > std::numeric_limits<int32_t>::max())
                throw EExpression(QStringLiteral("%1 está fora do intervalo dos números inteiros").arg(numero));
            return std::make_unique<TIntegerLiteral>(int32_t(v));
        }
        bool ok = false;
        const double v = numero.toDouble(&ok);
        if (!ok)
            throw erro();
        return std::make_unique<TFloatLiteral>(v);
    }

    TExpressao FHexadecimal()
    {
        // Skips the '$'. The hex digits that follow are read with either letter case.
        ++m_pos;
        QString digitos;
        while (!FFim() && EhHexa(m_texto[m_pos])) {
            if (digitos.size() >= 65536)
                throw EExpression(QStringLiteral("String hexadecimal longo demais"));
            digitos += m_texto[m_pos++];
        }
        // Zeros à esquerda não contam para o tamanho do valor.
        QString significativos = digitos;
        // Leading zeros are dropped, so '$000000FF' fits in the 8-digit limit.
        while (significativos.size() > 1 && significativos.startsWith(QLatin1Char('0')))
            significativos.remove(0, 1);
        bool ok = false;
        // '$' with no digits, or more than 8 significant digits, fails. Values above 7FFFFFFF wrap
        // to negative, so $FFFFFFFF is -1.
        const quint32 v = (!significativos.isEmpty() && significativos.size() <= 8) ? significativos.toUInt(&ok, 16) : 0;
        if (!ok)
            throw EExpression(QStringLiteral("Caractere inválido em número hexadecimal"));
        return std::make_unique<TIntegerLiteral>(int32_t(v));
    }

    TExpressao FTexto()
    {
        ++m_pos;
        QString texto;
        for (;;) {
            if (FFim())
                throw EExpression(QStringLiteral("Texto não terminado"));
            const QChar c = m_texto[m_pos++];
            // Two quotes in a row put one quote into the text, so 'D''AGUA' gives D'AGUA. A single
            // quote ends the literal.
            if (c == QLatin1Char('\'')) {
                if (FAtual() != QLatin1Char('\''))
                    break;
                ++m_pos;
            }
            if (texto.size() > 65536)
                throw EExpression(QStringLiteral("Texto muito longo"));
            texto += c;
        }
        return std::make_unique<TStringLiteral>(texto);
    }

    TExpressao FPalavra()
    {
        const int inicio = m_pos;
        while (!FFim() && EhLetraPalavra(m_texto[m_pos]))
            ++m_pos;
        const QString palavra = m_texto.mid(inicio, m_pos - inicio).toUpper();
        // Reserved words are checked before any '(' is looked for, so 'HOJE(1)' leaves '(1)'
        // unread and then fails.
        if (TExpressao literal = FPalavraReservada(palavra))
            return literal;
        PPulaBrancos();
        TListaParametros lista;
        // Without '(' the list stays null. Function creators use this to tell a bare name from a
        // call with arguments.
        if (FAtual() == QLatin1Char('(')) {
            ++m_pos;
            lista = std::make_unique<TParameterList>();
            for (;;) {
                lista->PAdiciona(FInterpretaNivel(nvComparacao));
                PPulaBrancos();
                if (FAtual() == QLatin1Char(',')) {
                    ++m_pos;
                    continue;
                }
                if (FAtual() == QLatin1Char(')')) {
                    ++m_pos;
                    break;
                }
                throw EExpression(QStringLiteral("Parâmetros formados incorretamente"));
            }
        }
        // Built-ins shadow user functions, which shadow the resolver's names. The list is passed
        // by reference, so one creator may take it and a creator that returns null leaves it for
        // the next.
        if (TExpressao f = FCriaFuncaoInterna(palavra, lista))
            return f;
        if (m_funcoes)
            if (TExpressao f = FCriaFuncaoUsuario(palavra, m_funcoes, lista, m_resolve))
                return f;
        if (m_resolve)
            if (TExpressao f = m_resolve(palavra, lista))
                return f;
        throw EExpression(QStringLiteral("Identificador desconhecido %1").arg(palavra));
    }

    static TExpressao FPalavraReservada(const QString& palavra)
    {
        // Matched after uppercasing, so 'sim' and 'True' are both literals.
        static const QStringList verdadeiros = {"TRUE", "T", "SIM", "S", "VERDADEIRO", "V"};
        static const QStringList falsos = {"FALSE", "F", "NAO", "N", "FALSO"};
        if (verdadeiros.contains(palavra))
            return std::make_unique<TBooleanLiteral>(true);
        if (falsos.contains(palavra))
            return std::make_unique<TBooleanLiteral>(false);
        // NULL and NULO are a false logical marked empty.
        if (palavra == QLatin1String("NULL") || palavra == QLatin1String("NULO")) {
            auto nulo = std::make_unique<TBooleanLiteral>(false);
            nulo->PMarcaVazio();
            return nulo;
        }
        if (palavra == QLatin1String("HOJE") || palavra == QLatin1String("TODAY"))
            return std::make_unique<TDateTimeLiteral>(double(kDiaZero.daysTo(QDate::currentDate())));
        if (palavra == QLatin1String("AGORA") || palavra == QLatin1String("NOW"))
            return std::make_unique<TDateTimeLiteral>(DiasDe(QDateTime::currentDateTime()));
        // The page number is copied when the text is parsed, so the tree keeps that value and does
        // not follow later page changes.
        if (palavra == QLatin1String("PAGINA"))
            return std::make_unique<TIntegerLiteral>(FPaginaRelatorio());
        return nullptr;
    }

    QString m_texto;
    int m_pos = 0;
    TDataSet* m_funcoes;
    // Only a reference is held. It stays valid because the interpreter lives only within one
    // FInterpretaExpressao call.
    const TResolveIdentificador& m_resolve;
};

} // namespace

TExpressao FInterpretaExpressao(const QString& texto, TDataSet* funcoes, const TResolveIdentificador& resolve)
{
    try {
        TInterpretador interpretador(texto, funcoes, resolve);
        return interpretador.FInterpreta();
    } catch (const Exception& e) {
        // Every failure is wrapped with the full source text. Parses nested through user functions
        // add one prefix per level.
        throw EExpression(QStringLiteral("Erro ao interpretar a expressão %1:\r%2").arg(texto, e.Message()));
    }
}
