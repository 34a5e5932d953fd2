/*
 * Builds and evaluates the function nodes of the report expression language: type conversions,
 * math and text functions, the SE conditional, and calls to user functions read from a dataset.
 * FCriaFuncaoInterna matches an uppercased name against the name tables below and passes the table
 * index to the node as its function code or target type. Most of these nodes check argument count
 * and types lazily, inside FVazio, the value getters or branch selection, so a bad call fails when
 * it is evaluated rather than when it is parsed. A user function call parses its stored formula
 * with a resolver that maps PARAMn to the call's own arguments. A global depth counter caps how
 * deeply such calls may nest while formulas are being parsed.
 */
#include "reports/generator/expressao/Expressao.h"

#include "core/db/Cursor.h"

#include <QDate>
#include <cmath>

double FElevaExpressao(double base, double expoente);
double FVerificaRealExpressao(double valor);

namespace {

// The order of this enum must match kFuncoesMatematicas, because FCriaFuncaoInterna passes the
// table index as the function code.
enum { fmTrunca, fmArredonda, fmAbs, fmArcTan, fmCos, fmExp, fmFrac, fmInt, fmLn, fmPi, fmSen, fmQuadrado,
       fmRaiz, fmEleva, fmJuros };
const char* const kFuncoesMatematicas[] = {"TRUNCA", "ARREDONDA", "ABS", "ARCTAN", "COS", "EXP", "FRAC", "INT",
                                           "LN", "PI", "SEN", "QUADRADO", "RAIZ", "ELEVA", "JUROS"};
// Same pairing as above: each enum value is the index of its name in kFuncoesTexto.
enum { ftMaiusc, ftMinusc, ftCopia, ftPos, ftTamanho };
const char* const kFuncoesTexto[] = {"MAIUSC", "MINUSC", "COPIA", "POS", "TAMANHO"};
// The index of each name equals its TTipoValor value (TEXTO 0 = tvTexto through LOGICO 4 =
// tvLogico), so the loop index is used directly as the conversion target.
const char* const kConversoes[] = {"TEXTO", "DATA", "REAL", "INTEIRO", "LOGICO"};

// Os 32 bits de baixo da parte inteira (truncada) de um real.
int32_t Baixos32(double valor)
{
    // NaN and infinities cannot be truncated to an integer, so they fail here instead of reaching
    // the casts below.
    if (!std::isfinite(valor))
        throw EExpression(QStringLiteral("Valor fora do intervalo dos inteiros"));
    // Truncates toward zero and keeps the remainder modulo 2^32, then reinterprets it as signed.
    // For example, 3000000000.9 becomes 3000000000, which reads as -1294967296, and -1.5 becomes
    // -1.
    const double t = std::fmod(std::trunc(valor), 4294967296.0);
    return int32_t(uint32_t(int64_t(t)));
}

// Profundidade atual das funções de usuário em interpretação.
int g_profundidade = 0;
// Nesting limit checked by TUserExpression's constructor. At depth 33 the parse fails, so a
// formula that calls itself stops there instead of recursing without end.
constexpr int kProfundidadeMaxima = 32;

} // namespace

// ---------------------------------------------------------------------------

TExpressao FCriaFuncaoInterna(const QString& nome, TListaParametros& lista)
{
    // SE takes the list even when it is null or has the wrong size. FRamoEscolhido checks it on
    // each evaluation.
    if (nome == QLatin1String("SE"))
        return std::make_unique<TConditional>(std::move(lista));
    for (int i = 0; i < 5; ++i)
        if (nome == QLatin1String(kConversoes[i])) {
            // Conversions are the only built-ins checked at creation, because the TTypeCast
            // constructor reads argument 0 at once. Arguments after the first are accepted and
            // never read.
            if (!lista || lista->FQuantidade() == 0)
                throw EExpression(QStringLiteral("A função %1 exige um parâmetro").arg(nome));
            return std::make_unique<TTypeCast>(std::move(lista), i);
        }
    // The list may be null here. FQtdParametros then reports 0, so the count checks in
    // PVerificaParametros fail before any argument is read. PI is the only one that needs no
    // arguments.
    for (int i = 0; i < 15; ++i)
        if (nome == QLatin1String(kFuncoesMatematicas[i]))
            return std::make_unique<TMathExpression>(std::move(lista), i);
    for (int i = 0; i < 5; ++i)
        if (nome == QLatin1String(kFuncoesTexto[i]))
            return std::make_unique<TStringExpression>(std::move(lista), i);
    // A null result lets FPalavra try user functions and then the outer resolver.
    return nullptr;
}

// ---------------------------------------------------------------------------
// Conversões de tipo.

TTypeCast::TTypeCast(TListaParametros lista, int destino) : TFunction(std::move(lista)), m_destino(destino)
{
    // The empty flag is copied from the argument once, when the node is built.
    m_vazio = FParametro(0)->FVazio();
}

// REAL and INTEIRO targets share the real-number text form, and any target other than text, date,
// real or integer falls to the logical form.
QString TTypeCast::FValorTexto()
{
    if (FVazio())
        return {};
    switch (m_destino) {
    case tvTexto: return FParametro(0)->FValorTexto();
    case tvDataHora: return FTextoDataHora(FValorDataHora());
    case tvReal:
    case tvInteiro: return FTextoReal(FValorReal());
    default: return FTextoLogico(FValorLogico());
    }
}

// Forwards without the empty check that the other getters make.
double TTypeCast::FValorDataHora() { return FParametro(0)->FValorDataHora(); }

// A DATA target reads the argument as date/time. Non-text arguments convert themselves, and only
// text is parsed with the language's own number form.
double TTypeCast::FValorReal()
{
    if (FVazio())
        return 0;
    TExpression* x = FParametro(0);
    if (m_destino == tvDataHora)
        return x->FValorDataHora();
    if (x->FTipoValor() != tvTexto)
        return x->FValorReal();
    return FTextoParaReal(x->FValorTexto());
}

// For a DATA target the day count is cut to its integer part, so 45000.75 gives 45000.
int32_t TTypeCast::FValorInteiro()
{
    if (FVazio())
        return 0;
    TExpression* x = FParametro(0);
    if (m_destino == tvDataHora)
        return Baixos32(x->FValorDataHora());
    if (x->FTipoValor() != tvTexto)
        return x->FValorInteiro();
    return FTextoParaInteiro(x->FValorTexto());
}

// Text is true only when its first character is an uppercase S, T or V, so 'Sim' is true while
// 'sim' and '' are false. Numbers are true only when greater than zero, so 0.5 is true and 0 or -1
// is false. Dates and logicals use their own FValorLogico.
bool TTypeCast::FValorLogico()
{
    TExpression* x = FParametro(0);
    switch (x->FTipoValor()) {
    case tvTexto: {
        const QString t = x->FValorTexto();
        return !t.isEmpty() && (t[0] == QLatin1Char('S') || t[0] == QLatin1Char('T') || t[0] == QLatin1Char('V'));
    }
    case tvReal:
    case tvInteiro: return x->FValorReal() > 0;
    default: return x->FValorLogico();
    }
}

// ---------------------------------------------------------------------------
// Funções matemáticas.

int TMathExpression::FTipoValor()
{
    // Only TRUNCA and ARREDONDA produce integers; every other math function is real.
    return (m_funcao == fmTrunca || m_funcao == fmArredonda) ? tvInteiro : tvReal;
}

// Rules: PI accepts anything, ELEVA needs exactly 2 arguments and JUROS exactly 5, and every other
// function needs exactly 1. Only text is rejected where a number or date is expected, so logicals
// and dates pass as numbers. The fifth JUROS argument must be logical.
void TMathExpression::PVerificaParametros()
{
    const QString nome = QString::fromLatin1(kFuncoesMatematicas[m_funcao]);
    auto tipoInvalido = [&](int n, const QString& esperado) {
        return EExpression(QStringLiteral("Tipo do parâmetro %1 de %2 é inválido:\rEsperado %3, encontrado %4")
                               .arg(n).arg(nome, esperado, FNomeTipoValor(FParametro(n - 1)->FTipoValor())));
    };
    switch (m_funcao) {
    case fmPi: return;
    case fmEleva:
        if (FQtdParametros() != 2)
            throw EExpression(QStringLiteral("Número de parâmetros inválido para %1:\rEsta função utiliza dois parâmetros, mas foram informado(s) %2")
                                  .arg(nome).arg(FQtdParametros()));
        for (int n = 1; n <= 2; ++n)
            if (FParametro(n - 1)->FTipoValor() == tvTexto)
                throw tipoInvalido(n, QStringLiteral("Real"));
        return;
    case fmJuros:
        if (FQtdParametros() != 5)
            throw EExpression(QStringLiteral("Número de parâmetros inválido para %1:\rEsta função utiliza cinco parâmetros, mas foram informado(s) %2")
                                  .arg(nome).arg(FQtdParametros()));
        for (int n = 1; n <= 4; ++n)
            if (FParametro(n - 1)->FTipoValor() == tvTexto)
                throw tipoInvalido(n, n <= 2 ? QStringLiteral("Real") : QStringLiteral("Data/Hora"));
        if (FParametro(4)->FTipoValor() != tvLogico)
            throw tipoInvalido(5, QStringLiteral("Lógico"));
        return;
    default:
        if (FQtdParametros() != 1)
            throw EExpression(QStringLiteral("Número de parâmetros inválido para %1:\rEsta função só utiliza um parâmetro.").arg(nome));
        if (FParametro(0)->FTipoValor() == tvTexto)
            throw EExpression(QStringLiteral("Tipo de parâmetro inválido para %1:\rEsperado %2, encontrado %3")
                                  .arg(nome, QStringLiteral("Real"), FNomeTipoValor(tvTexto)));
    }
}

// Runs the argument checks on every call. A result is empty when any argument it uses is empty;
// for JUROS that means any of all five.
bool TMathExpression::FVazio()
{
    PVerificaParametros();
    switch (m_funcao) {
    case fmPi: return false;
    case fmEleva: return FParametro(0)->FVazio() || FParametro(1)->FVazio();
    case fmJuros:
        for (int i = 0; i < 5; ++i)
            if (FParametro(i)->FVazio())
                return true;
        return false;
    default: return FParametro(0)->FVazio();
    }
}

double TMathExpression::FValorDataHora() { return FValorReal(); }

// Each call runs FVazio, and so the argument checks, again. An empty result reads as 0.
double TMathExpression::FValorReal()
{
    if (FVazio())
        return 0;
    if (m_funcao == fmTrunca || m_funcao == fmArredonda)
        return FValorInteiro();
    if (m_funcao == fmPi)
        return 3.141592653589793;
    // Read only after PI has returned, so PI never touches its possibly null list.
    const double x = FParametro(0)->FValorReal();
    switch (m_funcao) {
    case fmAbs: return std::fabs(x);
    case fmArcTan: return std::atan(x);
    case fmCos: return std::cos(x);
    case fmExp: return FVerificaRealExpressao(std::exp(x));
    case fmFrac: return x - std::trunc(x);
    case fmInt: return std::trunc(x);
    // LN and RAIZ raise an error for inputs outside their domain instead of returning NaN.
    case fmLn:
        if (x <= 0)
            throw EExpression(QStringLiteral("LN de um número que não é positivo: %1").arg(FTextoReal(x)));
        return std::log(x);
    case fmSen: return std::sin(x);
    case fmQuadrado: return FVerificaRealExpressao(x * x);
    case fmRaiz:
        if (x < 0)
            throw EExpression(QStringLiteral("RAIZ de um número negativo: %1").arg(FTextoReal(x)));
        return std::sqrt(x);
    case fmEleva: return FElevaExpressao(x, FParametro(1)->FValorReal());
    // The argument order is value, monthly rate, final date, initial date, then a logical flag.
    // True selects compound interest ('C') and false selects simple interest ('S').
    case fmJuros: {
        const QChar tipo = FParametro(4)->FValorLogico() ? QLatin1Char('C') : QLatin1Char('S');
        return FVerificaRealExpressao(FCalculaJuros(x, FParametro(1)->FValorReal(), FParametro(2)->FValorReal(),
                                                    FParametro(3)->FValorReal(), tipo));
    }
    }
    return 0;
}

// Only TRUNCA, ARREDONDA and ABS have an integer form. Every other function runs its checks first,
// so a bad call still reports its own error before the base getter is reached.
int32_t TMathExpression::FValorInteiro()
{
    switch (m_funcao) {
    case fmTrunca:
        if (FVazio())
            return 0;
        // Truncation goes toward zero, so -2.7 gives -2.
        return Baixos32(FParametro(0)->FValorReal());
    case fmArredonda:
        if (FVazio())
            return 0;
        // Metades ao vizinho par.
        return Baixos32(std::nearbyint(FParametro(0)->FValorReal()));
    case fmAbs: {
        if (FVazio())
            return 0;
        const int32_t v = FParametro(0)->FValorInteiro();
        // The negation is done in unsigned arithmetic so that it wraps instead of overflowing. -5
        // gives 5, and -2147483648 gives itself.
        return v < 0 ? int32_t(0u - uint32_t(v)) : v;
    }
    }
    PVerificaParametros();
    return TExpression::FValorInteiro();
}

// ---------------------------------------------------------------------------
// Funções de texto.

int TStringExpression::FTipoValor()
{
    return (m_funcao == ftPos || m_funcao == ftTamanho) ? tvInteiro : tvTexto;
}

// COPIA needs 3 arguments, with the start and count of integer or logical type. POS needs 2, and
// MAIUSC, MINUSC and TAMANHO need 1. The type of the first argument is never checked here.
void TStringExpression::PVerificaParametros()
{
    bool ok = false;
    switch (m_funcao) {
    case ftCopia:
        ok = FQtdParametros() == 3;
        for (int i = 1; ok && i < 3; ++i) {
            const int t = FParametro(i)->FTipoValor();
            ok = t == tvInteiro || t == tvLogico;
        }
        break;
    case ftPos: ok = FQtdParametros() == 2; break;
    default: ok = FQtdParametros() == 1;
    }
    if (!ok)
        throw EExpression(QStringLiteral("Parâmetro inválido para %1").arg(QString::fromLatin1(kFuncoesTexto[m_funcao])));
}

// Emptiness follows only the first argument: the text for COPIA, MAIUSC, MINUSC and TAMANHO, and
// the searched-for piece for POS.
bool TStringExpression::FVazio()
{
    PVerificaParametros();
    return FParametro(0)->FVazio();
}

QString TStringExpression::FValorTexto()
{
    // POS and TAMANHO read as text give the decimal digits of their integer result.
    if (m_funcao == ftPos || m_funcao == ftTamanho) {
        if (FVazio())
            return {};
        return QString::number(FValorInteiro());
    }
    if (FVazio())
        return {};
    QString x = FParametro(0)->FValorTexto();
    switch (m_funcao) {
    case ftMaiusc:
    case ftMinusc:
        // Only ASCII letters change case. Accented letters such as 'ã' are left as they are.
        for (QChar& c : x) {
            if (m_funcao == ftMaiusc && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 32);
            else if (m_funcao == ftMinusc && c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + 32);
        }
        return x;
    default: {
        // COPIA(texto, inicio, quantidade) counts from 1, and a start below 1 counts as 1. A start
        // past the end or a count of 0 or less gives empty text. COPIA('ABC', 2, 10) gives 'BC',
        // because mid stops at the end.
        int inicio = FParametro(1)->FValorInteiro();
        const int quantidade = FParametro(2)->FValorInteiro();
        if (inicio < 1)
            inicio = 1;
        if (inicio > x.size() || quantidade <= 0)
            return {};
        return x.mid(inicio - 1, quantidade);
    }
    }
}

// POS(piece, text) gives a 1-based, case-sensitive position, or 0 when the piece is absent or
// empty. POS('LA', 'RELATORIO') gives 3. TAMANHO counts UTF-16 code units.
int32_t TStringExpression::FValorInteiro()
{
    if (m_funcao != ftPos && m_funcao != ftTamanho) {
        PVerificaParametros();
        return TExpression::FValorInteiro();
    }
    if (FVazio())
        return 0;
    if (m_funcao == ftTamanho)
        return int32_t(FParametro(0)->FValorTexto().size());
    const QString sub = FParametro(0)->FValorTexto();
    if (sub.isEmpty())
        return 0;
    return int32_t(FParametro(1)->FValorTexto().indexOf(sub, 0, Qt::CaseSensitive) + 1);
}

// ---------------------------------------------------------------------------
// SE.

TExpression* TConditional::FRamoEscolhido()
{
    // SE needs exactly three arguments, and the first must be of logical type. The branch is
    // picked again on every call and only that branch is evaluated, so the type and emptiness of
    // SE can change with the condition's value.
    if (FQtdParametros() != 3 || FParametro(0)->FTipoValor() != tvLogico)
        throw EExpression(QStringLiteral("Parâmetros inválidos para o 'Se'"));
    return FParametro(0)->FValorLogico() ? FParametro(1) : FParametro(2);
}

// ---------------------------------------------------------------------------
// Funções de usuário.

namespace {

// Lê os argumentos da chamada sem ser dono deles.
class TReferenciaParametro : public TExpression
{
public:
    // Every call, including PDefineVazio, goes to the caller's argument. The pointer stays valid
    // because m_corpo, a TUserExpression member, is destroyed before the base TFunction's m_lista
    // that owns the arguments.
    explicit TReferenciaParametro(TExpression* alvo) : m_alvo(alvo) {}
    QString FValorTexto() override { return m_alvo->FValorTexto(); }
    double FValorDataHora() override { return m_alvo->FValorDataHora(); }
    double FValorReal() override { return m_alvo->FValorReal(); }
    int32_t FValorInteiro() override { return m_alvo->FValorInteiro(); }
    bool FValorLogico() override { return m_alvo->FValorLogico(); }
    int FTipoValor() override { return m_alvo->FTipoValor(); }
    bool FVazio() override { return m_alvo->FVazio(); }
    void PDefineVazio(bool vazio) override { m_alvo->PDefineVazio(vazio); }

private:
    TExpression* m_alvo;
};

// Only trailing spaces are removed; the NOMEFUNCAO and TIPOPARAM values are compared after this.
QString SemBrancosFinais(QString texto)
{
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

} // namespace

int FTipoDaLetra(QChar letra)
{
    switch (letra.unicode()) {
    case 'D': return tvDataHora;
    case 'F': return tvReal;
    case 'I': return tvInteiro;
    case 'B': return tvLogico;
    default: return tvTexto;
    }
}

TExpressao FCriaFuncaoUsuario(const QString& nome, TDataSet* funcoes, TListaParametros& lista,
                              const TResolveIdentificador& resolve)
{
    // Without a dataset there are no user functions, so the name falls through to the resolver.
    if (!funcoes)
        return nullptr;
    TField& campoNome = funcoes->FieldByName(QStringLiteral("NOMEFUNCAO"));
    // A name longer than the NOMEFUNCAO field cannot be stored there, so the scan is skipped. The
    // check is skipped when the field size is not positive.
    if (campoNome.Size() > 0 && nome.size() > campoNome.Size())
        return nullptr;
    bool achou = false;
    // A linear scan from the first record that stops on the match, leaving the cursor there for
    // the TIPOPARAM and FORMULA reads below. The comparison is case-sensitive against the
    // uppercased name.
    for (funcoes->First(); !funcoes->Eof(); funcoes->Next())
        if (SemBrancosFinais(campoNome.AsString()) == nome) {
            achou = true;
            break;
        }
    if (!achou)
        return nullptr;
    const QString tipos = SemBrancosFinais(funcoes->FieldByName(QStringLiteral("TIPOPARAM")).AsString());
    const QString formula = funcoes->FieldByName(QStringLiteral("FORMULA")).AsString();
    // TIPOPARAM has one letter per parameter, so 'FI' needs exactly two arguments. A call without
    // parentheses is allowed only when TIPOPARAM is empty. When these checks throw, the list stays
    // with the caller.
    if (lista) {
        if (lista->FQuantidade() != tipos.size())
            throw EExpression(QStringLiteral("Número de parâmetros inválido para a função %1:\rEsta função utiliza %2 parâmetros, mas foram informado(s) %3")
                                  .arg(nome).arg(tipos.size()).arg(lista->FQuantidade()));
    } else if (!tipos.isEmpty()) {
        throw EExpression(QStringLiteral("Número de parâmetros inválido para a função %1:\rEsta função utiliza %2 parâmetros, mas não foi informado nenhum.")
                              .arg(nome).arg(tipos.size()));
    }
    // The list is passed by reference. The constructor takes it, and hands it back if building the
    // call fails.
    return std::make_unique<TUserExpression>(nome, lista, funcoes, resolve, tipos, formula);
}

TUserExpression::TUserExpression(const QString& nome, TListaParametros& lista, TDataSet* funcoes,
                                 const TResolveIdentificador& resolve, const QString& tipos, const QString& formula)
    : TFunction(std::move(lista)), m_nome(nome), m_tipos(tipos), m_resolve(resolve), m_funcoes(funcoes)
{
    // The guard raises the shared depth for the whole body parse and lowers it on every exit,
    // exceptions included. Nested user calls met while parsing the formula therefore see the depth
    // of their enclosing call.
    struct Nivel {
        Nivel() { ++g_profundidade; }
        ~Nivel() { --g_profundidade; }
    } nivel;
    try {
        if (g_profundidade > kProfundidadeMaxima)
            throw EExpression(QStringLiteral("Chamadas de funções de usuário encadeadas em mais de %1 níveis")
                                  .arg(kProfundidadeMaxima));
        // Arguments are checked before the formula is parsed, so a bad call fails without parsing
        // the body.
        PVerificaParametros();
        // The body is parsed with the same dataset, so it can call other user functions. The
        // lambda keeps this as its context, and m_corpo's nodes do not outlive this object.
        m_corpo = FInterpretaExpressao(formula, funcoes,
                                       [this](const QString& id, TListaParametros& l) { return FResolveParametro(id, l); });
    } catch (const Exception& e) {
        // A lista volta a quem chamou, que a libera.
        lista = std::move(m_lista);
        // Each nested level adds its own prefix, so an error deep in a chain of calls carries one
        // line per function.
        throw EExpression(QStringLiteral("Erro ao interpretar a função %1:\r%2").arg(m_nome, e.Message()));
    }
}

// Types are accepted by the TTipoValor order text < date/time < real < integer < logical. An 'F'
// slot accepts real, integer and logical but rejects text and date/time; an 'I' slot accepts only
// integer and logical.
bool TUserExpression::FAceitaTipo(TExpression* argumento, int tipoEsperado)
{
    return argumento->FTipoValor() >= tipoEsperado;
}

// This runs again on every value call, because an argument such as SE can change its type from one
// evaluation to the next.
void TUserExpression::PVerificaParametros()
{
    if (FQtdParametros() != m_tipos.size())
        throw EExpression(QStringLiteral("Número de parâmetros inválido para a função %1:\rEssa função utiliza %2 parâmetros, mas foram informado(s) %3.")
                              .arg(m_nome).arg(m_tipos.size()).arg(FQtdParametros()));
    for (int i = 0; i < FQtdParametros(); ++i) {
        const int esperado = FTipoDaLetra(m_tipos[i]);
        if (!FAceitaTipo(FParametro(i), esperado))
            throw EExpression(QStringLiteral("Parâmetro nº %1 inválido para a função %2:\rEsperado %3, encontrado %4")
                                  .arg(i + 1)
                                  .arg(m_nome, FNomeTipoValor(esperado), FNomeTipoValor(FParametro(i)->FTipoValor())));
    }
}

TExpressao TUserExpression::FResolveParametro(const QString& identificador, TListaParametros& lista)
{
    // PARAMn with n from 1 to the argument count names argument n, and PARAM01 names the first.
    // PARAM0, an out-of-range number, or digits too long for toLongLong fall through to the outer
    // resolver.
    if (identificador.startsWith(QLatin1String("PARAM")) && FSomenteDigitos(identificador.mid(5))) {
        bool ok = false;
        const qint64 n = identificador.mid(5).toLongLong(&ok);
        // Each occurrence gets its own reference node, and the argument is evaluated again every
        // time the body reads it.
        if (ok && n >= 1 && n <= FQtdParametros())
            return std::make_unique<TReferenciaParametro>(FParametro(int(n - 1)));
    }
    // Other names go to the resolver of the expression that made the call, so the body sees the
    // same identifiers as its caller.
    if (m_resolve)
        return m_resolve(identificador, lista);
    return nullptr;
}

// Each value getter re-checks the arguments and then forwards to the parsed body.
QString TUserExpression::FValorTexto() { PVerificaParametros(); return m_corpo->FValorTexto(); }
double TUserExpression::FValorDataHora() { PVerificaParametros(); return m_corpo->FValorDataHora(); }
double TUserExpression::FValorReal() { PVerificaParametros(); return m_corpo->FValorReal(); }
int32_t TUserExpression::FValorInteiro() { PVerificaParametros(); return m_corpo->FValorInteiro(); }
bool TUserExpression::FValorLogico() { PVerificaParametros(); return m_corpo->FValorLogico(); }
int TUserExpression::FTipoValor() { PVerificaParametros(); return m_corpo->FTipoValor(); }
bool TUserExpression::FVazio() { PVerificaParametros(); return m_corpo->FVazio(); }
