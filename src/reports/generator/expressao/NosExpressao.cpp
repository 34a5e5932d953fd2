/*
 * Evaluates a tree of expression nodes, where each node reports a value type and is read through
 * typed readers for text, date/time, real, integer and logical. The base readers convert from the
 * node's declared type by calling the node's own reader for that type. Literals override the
 * readers for their stored value, and unary, binary and relational nodes read their operands and
 * combine them. Unary and binary nodes read their operand types once, when built, and check them
 * against the operator on every read. They throw EExpression on a type mismatch, a division by
 * zero or a non-finite result, and an empty node reads as zero, false or empty text.
 */
#include "reports/generator/expressao/Expressao.h"

#include <cmath>
#include <limits>

namespace {

EExpression ErroLeitura(const char* forma, int tipo)
{
    return EExpression(QStringLiteral("Não é possível ler %1 como %2").arg(FNomeTipoValor(tipo), QString::fromUtf8(forma)));
}

EExpression ErroInterno(int codigo)
{
    return EExpression(QStringLiteral("Erro interno do interpretador. Código %1").arg(codigo));
}

// Every real result of the operators passes through here, so an overflow to infinity or a NaN
// becomes an EExpression instead of a value.
double VerificaReal(double valor)
{
    if (!std::isfinite(valor))
        throw EExpression(QStringLiteral("Resultado numérico fora do intervalo permitido"));
    return valor;
}

// "^" e ELEVA: e elevado a (expoente × ln base). Uma base que não é positiva
// só tem valor com expoente inteiro ((-2) ^ 2 é 4).
double Eleva(double base, double expoente)
{
    if (base > 0)
        return VerificaReal(std::exp(expoente * std::log(base)));
    // A zero or negative base is accepted only with a whole exponent, and zero is refused with a
    // negative one: (-8) ^ (1/3) and 0 ^ -1 both throw.
    if (std::trunc(expoente) == expoente && !(base == 0 && expoente < 0))
        return VerificaReal(std::pow(base, expoente));
    throw EExpression(QStringLiteral("Potência de base não positiva: %1 ^ %2").arg(FTextoReal(base), FTextoReal(expoente)));
}

// Keeps the low 32 bits of a 64-bit result, so integer arithmetic wraps instead of failing:
// 2147483647 + 1 gives -2147483648.
int32_t Envolve(int64_t valor) { return int32_t(uint32_t(uint64_t(valor))); }

} // namespace

double FElevaExpressao(double base, double expoente) { return Eleva(base, expoente); }
double FVerificaRealExpressao(double valor) { return VerificaReal(valor); }

// ---------------------------------------------------------------------------
// Leituras genéricas, decididas pelo tipo do nó.

QString TExpression::FValorTexto()
{
    // The generic readers are fallbacks that dispatch on the declared type and call the node's
    // reader for that type, so a node must override the reader for its own type or the read
    // throws.
    if (FVazio())
        return {};
    const int tipo = FTipoValor();
    switch (tipo) {
    case tvDataHora: return FTextoDataHora(FValorDataHora());
    case tvReal: return FTextoReal(FValorReal());
    case tvInteiro: return QString::number(FValorInteiro());
    case tvLogico: return FTextoLogico(FValorLogico());
    }
    throw ErroLeitura("texto", tipo);
}

double TExpression::FValorDataHora()
{
    // An empty node reads as 0 from every numeric reader, and as empty text, before its type is
    // looked at.
    if (FVazio())
        return 0;
    const int tipo = FTipoValor();
    if (tipo == tvReal || tipo == tvInteiro || tipo == tvLogico)
        return FValorReal();
    throw ErroLeitura("data/hora", tipo);
}

double TExpression::FValorReal()
{
    if (FVazio())
        return 0;
    const int tipo = FTipoValor();
    switch (tipo) {
    case tvDataHora: return FValorDataHora();
    case tvInteiro: return FValorInteiro();
    case tvLogico: return FValorLogico() ? 1 : 0;
    }
    throw ErroLeitura("número real", tipo);
}

int32_t TExpression::FValorInteiro()
{
    if (FVazio())
        return 0;
    const int tipo = FTipoValor();
    switch (tipo) {
    case tvDataHora: return 0;
    case tvLogico: return FValorLogico() ? 1 : 0;
    }
    throw ErroLeitura("inteiro", tipo);
}

bool TExpression::FValorLogico()
{
    // The base never yields a logical value, so a node of logical type has to override this
    // reader.
    throw ErroLeitura("lógico", FTipoValor());
}

bool TExpression::FVazio() { return m_vazio; }
void TExpression::PDefineVazio(bool vazio) { m_vazio = vazio; }

// ---------------------------------------------------------------------------
// Literais.

QString TStringLiteral::FValorTexto() { return FVazio() ? QString() : m_valor; }
// A text literal read as date/time is parsed by FTextoParaDataHora, which throws when the text is
// no valid date.
double TStringLiteral::FValorDataHora() { return FVazio() ? 0 : FTextoParaDataHora(m_valor); }

QString TDateTimeLiteral::FValorTexto() { return FVazio() ? QString() : FTextoDataHora(m_valor); }
double TDateTimeLiteral::FValorDataHora() { return FVazio() ? 0 : m_valor; }
double TDateTimeLiteral::FValorReal() { return FVazio() ? 0 : m_valor; }

QString TFloatLiteral::FValorTexto() { return FVazio() ? QString() : FTextoReal(m_valor); }
double TFloatLiteral::FValorDataHora() { return FVazio() ? 0 : m_valor; }
double TFloatLiteral::FValorReal() { return FVazio() ? 0 : m_valor; }

QString TIntegerLiteral::FValorTexto() { return FVazio() ? QString() : QString::number(m_valor); }
double TIntegerLiteral::FValorDataHora() { return FVazio() ? 0 : m_valor; }
double TIntegerLiteral::FValorReal() { return FVazio() ? 0 : m_valor; }
int32_t TIntegerLiteral::FValorInteiro() { return FVazio() ? 0 : m_valor; }

QString TBooleanLiteral::FValorTexto() { return FVazio() ? QString() : FTextoLogico(m_valor); }
// Every numeric reader of the boolean literal goes through FValorLogico, so an empty one reads as
// 0 and a true one as 1.
double TBooleanLiteral::FValorDataHora() { return FValorReal(); }
double TBooleanLiteral::FValorReal() { return FValorLogico() ? 1 : 0; }
int32_t TBooleanLiteral::FValorInteiro() { return FValorLogico() ? 1 : 0; }
bool TBooleanLiteral::FValorLogico() { return FVazio() ? false : m_valor; }

// ---------------------------------------------------------------------------
// Operação de um operando.

TUnaryOp::TUnaryOp(int operador, TExpressao operando)
    : m_operando(std::move(operando)), m_operador(operador)
{
    if (operador != opNot && operador != opMais && operador != opMenos)
        throw EExpression(QStringLiteral("%1 não é um operador unário simples").arg(FNomeOperador(operador)));
    // Only the type is stored here; an unfit pair such as Not of a real is built without error and
    // throws when first read.
    m_tipoOperando = m_operando->FTipoValor();
}

int TUnaryOp::FTipoValor()
{
    const int t = m_tipoOperando;
    bool aceito = false;
    switch (t) {
    // Text takes only "+", date/time and real take "+" and "-", integers take all three (Not being
    // bitwise complement), and logicals take only Not; the node keeps the operand's type.
    case tvTexto: aceito = m_operador == opMais; break;
    case tvDataHora:
    case tvReal: aceito = m_operador != opNot; break;
    case tvInteiro: aceito = true; break;
    case tvLogico: aceito = m_operador == opNot; break;
    }
    if (!aceito)
        throw EExpression(QStringLiteral("Operador %1 é incompatível com %2").arg(FNomeOperador(m_operador), FNomeTipoValor(t)));
    return t;
}

bool TUnaryOp::FVazio() { return m_operando->FVazio(); }

QString TUnaryOp::FValorTexto()
{
    // O "+" de um texto dá o próprio texto do operando.
    if (FTipoValor() == tvTexto)
        return FVazio() ? QString() : m_operando->FValorTexto();
    return TExpression::FValorTexto();
}

double TUnaryOp::FValorDataHora() { return FValorReal(); }

double TUnaryOp::FValorReal()
{
    const int tipo = FTipoValor();
    if (FVazio())
        return 0;
    if (m_operador == opMais)
        return m_operando->FValorReal();
    if (m_operador == opMenos) {
        // An integer negated and read as real goes through FValorInteiro, so it carries the same
        // 32-bit wrap as an integer read.
        if (tipo == tvInteiro)
            return double(FValorInteiro());
        return -m_operando->FValorReal();
    }
    return TExpression::FValorReal();
}

int32_t TUnaryOp::FValorInteiro()
{
    const int tipo = FTipoValor();
    if (FVazio())
        return 0;
    switch (m_operador) {
    case opMais: return m_operando->FValorInteiro();
    // Negation is done in 64 bits and wrapped: -(-2147483648) stays -2147483648.
    case opMenos: return Envolve(-int64_t(m_operando->FValorInteiro()));
    default:
        if (tipo == tvInteiro)
            return ~m_operando->FValorInteiro();
        // Not of a logical operand read as integer gives 1 when the operand is false and 0 when it
        // is true.
        if (tipo == tvLogico)
            return FValorLogico() ? 1 : 0;
        throw ErroInterno(6);
    }
}

bool TUnaryOp::FValorLogico()
{
    // Called only for its type check, so Not applied to a real throws here even when the operand
    // is empty.
    FTipoValor();
    if (m_operador == opNot)
        return FVazio() ? false : !m_operando->FValorLogico();
    return TExpression::FValorLogico();
}

// ---------------------------------------------------------------------------
// Operação de dois operandos.

TBinaryOp::TBinaryOp(int operador, TExpressao esquerdo, TExpressao direito)
    : m_esquerdo(std::move(esquerdo)), m_direito(std::move(direito)), m_operador(operador)
{
    if (operador < opExp || operador > opXor)
        throw EExpression(QStringLiteral("%1 não é um operador binário simples").arg(FNomeOperador(operador)));
    // The pair is evaluated in the lower-numbered of the two operand types, read once when the
    // node is built.
    m_tipoComum = std::min(m_esquerdo->FTipoValor(), m_direito->FTipoValor());
}

int TBinaryOp::FTipoValor()
{
    const int t = m_tipoComum;
    const int op = m_operador;
    int resultado = -1;
    switch (t) {
    case tvTexto:
        if (op == opMais)
            resultado = tvTexto;
        break;
    // Date/time and real accept only ^, *, /, + and -; any other operator on them throws.
    case tvDataHora:
    case tvReal:
        if (op == opExp || op == opMult || op == opDiv || op == opMais || op == opMenos)
            resultado = t;
        break;
    // With an integer common type, "/" and "^" give a real, so 7 / 2 reads as 3.5, while the other
    // operators stay integer.
    case tvInteiro:
        if (op == opExp || op == opDiv)
            resultado = tvReal;
        else
            resultado = tvInteiro;
        break;
    case tvLogico:
        if (op == opE || op == opOu || op == opXor)
            resultado = tvLogico;
        break;
    }
    if (resultado < 0)
        throw EExpression(QStringLiteral("Operador %1 é incompatível com %2").arg(FNomeOperador(op), FNomeTipoValor(t)));
    return resultado;
}

bool TBinaryOp::FVazio()
{
    // Emptiness follows the operator: ^ and the shifts follow the left operand, products and
    // divisions are empty if either side is, and the rest only when both are, so 5 + empty reads
    // as 5 with the empty side as 0.
    switch (m_operador) {
    case opExp:
    case opShl:
    case opShr: return m_esquerdo->FVazio();
    case opMult:
    case opDiv:
    case opDivInteira:
    case opResto: return m_esquerdo->FVazio() || m_direito->FVazio();
    default: return m_esquerdo->FVazio() && m_direito->FVazio();
    }
}

QString TBinaryOp::FValorTexto()
{
    if (FTipoValor() == tvTexto) {
        if (FVazio())
            return {};
        if (m_operador != opMais)
            throw ErroInterno(10);
        return m_esquerdo->FValorTexto() + m_direito->FValorTexto();
    }
    return TExpression::FValorTexto();
}

double TBinaryOp::FValorDataHora() { return FValorReal(); }

double TBinaryOp::FValorReal()
{
    // The type check comes before the emptiness test, so an incompatible operator throws even when
    // the operands are empty.
    const int tipo = FTipoValor();
    if (FVazio())
        return 0;
    switch (tipo) {
    case tvDataHora:
    case tvReal: {
        const double a = m_esquerdo->FValorReal();
        const double b = m_direito->FValorReal();
        switch (m_operador) {
        case opExp: return Eleva(a, b);
        case opMult: return VerificaReal(a * b);
        case opDiv:
            if (b == 0)
                throw EExpression(QStringLiteral("Divisão por zero"));
            return VerificaReal(a / b);
        case opMais: return VerificaReal(a + b);
        case opMenos: return VerificaReal(a - b);
        }
        throw ErroInterno(11);
    }
    case tvInteiro: return FValorInteiro();
    case tvLogico: return FValorLogico() ? 1 : 0;
    }
    return 0;
}

int32_t TBinaryOp::FValorInteiro()
{
    const int tipo = FTipoValor();
    if (FVazio())
        return 0;
    if (tipo == tvLogico)
        return FValorLogico() ? 1 : 0;
    if (tipo != tvInteiro)
        return 0;
    const int32_t a = m_esquerdo->FValorInteiro();
    const int32_t b = m_direito->FValorInteiro();
    switch (m_operador) {
    // Sums, differences and products are formed in 64 bits, where 32-bit inputs cannot overflow,
    // then wrapped back to 32 bits.
    case opMult: return Envolve(int64_t(a) * int64_t(b));
    case opMais: return Envolve(int64_t(a) + int64_t(b));
    case opMenos: return Envolve(int64_t(a) - int64_t(b));
    case opDivInteira:
        if (b == 0)
            throw EExpression(QStringLiteral("Divisão inteira por zero"));
        // Division truncates toward zero, so -7 div 2 is -3, and the wrap covers -2147483648 div
        // -1, whose 2147483648 does not fit.
        return Envolve(int64_t(a) / int64_t(b));
    case opResto:
        if (b == 0)
            throw EExpression(QStringLiteral("Resto de divisão por zero"));
        // The remainder takes the dividend's sign: -7 mod 2 is -1.
        return int32_t(int64_t(a) % int64_t(b));
    case opE: return a & b;
    case opOu: return a | b;
    case opXor: return a ^ b;
    // The shift count keeps its low 5 bits, so shl 33 shifts by 1; shifting as unsigned brings in
    // zeros, so -8 shr 1 gives 2147483644.
    case opShl: return int32_t(uint32_t(a) << (uint32_t(b) & 31u));
    case opShr: return int32_t(uint32_t(a) >> (uint32_t(b) & 31u));
    }
    throw ErroInterno(12);
}

bool TBinaryOp::FValorLogico()
{
    FTipoValor();
    if (FVazio())
        return false;
    switch (m_operador) {
    // And and Or short-circuit, so the right operand is not read when the left already decides the
    // result.
    case opE: return m_esquerdo->FValorLogico() && m_direito->FValorLogico();
    case opOu: return m_esquerdo->FValorLogico() || m_direito->FValorLogico();
    case opXor: return m_esquerdo->FValorLogico() != m_direito->FValorLogico();
    }
    throw ErroInterno(13);
}

// ---------------------------------------------------------------------------
// Comparações.

TRelationalOp::TRelationalOp(int operador, TExpressao esquerdo, TExpressao direito)
    : m_esquerdo(std::move(esquerdo)), m_direito(std::move(direito)), m_operador(operador)
{
    if (operador < opIgual || operador > opMaiorIgual)
        throw EExpression(QStringLiteral("%1 não é um operador relacional").arg(FNomeOperador(operador)));
}

namespace {

template <typename T> bool Compara(int operador, const T& a, const T& b)
{
    switch (operador) {
    case opIgual: return a == b;
    case opDiferente: return a != b;
    case opMenor: return a < b;
    case opMaior: return a > b;
    case opMenorIgual: return a <= b;
    default: return a >= b;
    }
}

} // namespace

bool TRelationalOp::FValorLogico()
{
    // Operand types are read on every evaluation, and both sides are compared in the
    // lower-numbered of the two.
    const int tipo = std::min(m_esquerdo->FTipoValor(), m_direito->FTipoValor());
    switch (tipo) {
    case tvTexto: {
        // Texts compare case-sensitively, by the sign of compare() against 0, so "a" < "B" is
        // false.
        const int c = m_esquerdo->FValorTexto().compare(m_direito->FValorTexto(), Qt::CaseSensitive);
        return Compara(m_operador, c, 0);
    }
    case tvDataHora:
    case tvReal: return Compara(m_operador, m_esquerdo->FValorReal(), m_direito->FValorReal());
    case tvInteiro: return Compara(m_operador, m_esquerdo->FValorInteiro(), m_direito->FValorInteiro());
    default:
        // Logical operands allow only equality and difference; ordering them throws.
        if (m_operador != opIgual && m_operador != opDiferente)
            throw EExpression(QStringLiteral("não se pode aplicar %1 a operandos lógicos").arg(FNomeOperador(m_operador)));
        return Compara(m_operador, m_esquerdo->FValorLogico(), m_direito->FValorLogico());
    }
}

// A comparison read as text gives VERDADEIRO or FALSO, and read as a number gives 1 or 0.
QString TRelationalOp::FValorTexto() { return FTextoLogico(FValorLogico()); }
double TRelationalOp::FValorDataHora() { return FValorLogico() ? 1 : 0; }
double TRelationalOp::FValorReal() { return FValorLogico() ? 1 : 0; }
int32_t TRelationalOp::FValorInteiro() { return FValorLogico() ? 1 : 0; }
