/*
 * Tests the report expression language end to end: FInterpretaExpressao parses a text, with an
 * optional table of user functions and an optional resolver for unknown names, into a TExpressao
 * whose type, emptiness and text a report then reads. Parameterised tables pin values, types and
 * exact error messages, separating errors raised while parsing, which arrive wrapped with the
 * expression, from those raised only when a value is read. Other tests check what the resolver
 * receives, values it marks empty, the page number kept at parse time, and user functions with
 * typed parameters, nested calls and a 32-level recursion limit.
 */
#include "reports/generator/expressao/Expressao.h"

#include "core/db/MemTable.h"

#include <QDate>
#include <gtest/gtest.h>

#include "TelaTeste.h"

namespace {

// Parts of the error messages are joined with a carriage return, not a line feed.
const QString CR = QStringLiteral("\r");

// When an exception is caught, tipo stays -1 and texto stays empty, so a failed case never matches
// a value case by accident.
struct Resultado {
    QString texto;
    int tipo = -1;
    bool vazio = false;
    QString erro;
};

// Interpreta e lê como um relatório lê: tipo, vazio e o texto.
Resultado Avalia(const QString& texto, TDataSet* funcoes = nullptr, const TResolveIdentificador& resolve = {})
{
    Resultado r;
    try {
        // Parsing and each of the three reads can throw EExpression. Errors such as division by
        // zero appear only on reading, so all four calls sit inside the try.
        TExpressao e = FInterpretaExpressao(texto, funcoes, resolve);
        r.tipo = e->FTipoValor();
        r.vazio = e->FVazio();
        r.texto = e->FValorTexto();
    } catch (const EExpression& e) {
        r.erro = e.Message();
    }
    return r;
}

struct CasoValor {
    const char* expressao;
    int tipo;
    const char* texto;
    bool vazio;
};

class ExpressaoValores : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ExpressaoValores, LeValorETipo)
{
    const CasoValor& c = GetParam();
    const Resultado r = Avalia(QString::fromUtf8(c.expressao));
    EXPECT_EQ(r.erro, QString()) << c.expressao;
    EXPECT_EQ(r.tipo, c.tipo) << c.expressao;
    EXPECT_EQ(r.texto, QString::fromUtf8(c.texto)) << c.expressao;
    EXPECT_EQ(r.vazio, c.vazio) << c.expressao;
}

// Worked cases: "2 ^ 3 ^ 2" is 64, so ^ groups from the left ((2^3)^2, not 2^9 = 512), and "-2 ^
// 2" is 4, with the minus applied first. "1 SHL 33" is 2 because only 33 mod 32 = 1 counts, and
// "-1 SHR 28" is 15, a 32-bit shift filling with zeros. "2147483647 + 1" wraps. Reals print with a
// decimal comma and 15 significant digits. ARREDONDA rounds halves to even (2.5 → 2, 3.5 → 4). OU
// and E stop before reaching the 1/0. NULO is ignored in a sum but empties a product.
INSTANTIATE_TEST_SUITE_P(
    Linguagem, ExpressaoValores,
    ::testing::Values(
        CasoValor{"2 + 3 * 4", tvInteiro, "14", false}, CasoValor{"(2 + 3) * 4", tvInteiro, "20", false},
        CasoValor{"2 ^ 3 ^ 2", tvReal, "64", false}, CasoValor{"-2 ^ 2", tvReal, "4", false},
        CasoValor{"7 / 2", tvReal, "3,5", false}, CasoValor{"7 DIV 2", tvInteiro, "3", false},
        CasoValor{"-7 RESTO 2", tvInteiro, "-1", false}, CasoValor{"-7 resto 2", tvInteiro, "-1", false},
        CasoValor{"1 SHL 33", tvInteiro, "2", false}, CasoValor{"-1 SHR 28", tvInteiro, "15", false},
        CasoValor{"2147483647 + 1", tvInteiro, "-2147483648", false},
        CasoValor{"'A' + 1", tvTexto, "A1", false}, CasoValor{"'Nota ' + 5", tvTexto, "Nota 5", false},
        CasoValor{"'10' < '9'", tvLogico, "VERDADEIRO", false}, CasoValor{"10 < 9", tvLogico, "FALSO", false},
        CasoValor{"'10' < 9", tvLogico, "VERDADEIRO", false}, CasoValor{"V = SIM", tvLogico, "VERDADEIRO", false},
        CasoValor{"1 < 2 = V", tvLogico, "VERDADEIRO", false},
        CasoValor{"HOJE > HOJE - 1", tvLogico, "VERDADEIRO", false},
        CasoValor{"5 + NULO", tvInteiro, "5", false}, CasoValor{"5 * NULO", tvInteiro, "", true},
        CasoValor{"NULO = NULO", tvLogico, "VERDADEIRO", false}, CasoValor{"NOT 0", tvInteiro, "-1", false},
        CasoValor{"NOT V E F", tvLogico, "FALSO", false}, CasoValor{"V OU (1/0 > 1)", tvLogico, "VERDADEIRO", false},
        CasoValor{"F E (1/0 > 1)", tvLogico, "FALSO", false}, CasoValor{"V XOR F", tvLogico, "VERDADEIRO", false},
        CasoValor{"1E-5", tvReal, "1E-5", false}, CasoValor{"0.25 * 2", tvReal, "0,5", false},
        CasoValor{"1 / 3", tvReal, "0,333333333333333", false},
        CasoValor{"'it''s'", tvTexto, "it's", false}, CasoValor{"$FF", tvInteiro, "255", false},
        CasoValor{"DATA('31/01/2010')", tvDataHora, "31/01/2010", false},
        CasoValor{"DATA('31/01/2010') + 0.5", tvDataHora, "31/01/2010 12:00:00", false},
        CasoValor{"INTEIRO(DATA('01/01/1900'))", tvInteiro, "2", false},
        CasoValor{"DATA('01/03/2010') - DATA('01/01/2010') = 59", tvLogico, "VERDADEIRO", false},
        CasoValor{"TEXTO(5)", tvTexto, "5", false}, CasoValor{"TEXTO(NULO)", tvTexto, "", true},
        CasoValor{"ARREDONDA(2.5)", tvInteiro, "2", false}, CasoValor{"ARREDONDA(3.5)", tvInteiro, "4", false},
        CasoValor{"TRUNCA(-2.7)", tvInteiro, "-2", false}, CasoValor{"INT(-2.7)", tvReal, "-2", false},
        CasoValor{"FRAC(-2.5)", tvReal, "-0,5", false}, CasoValor{"PI * 2", tvReal, "6,28318530717959", false},
        CasoValor{"ABS(-3)", tvReal, "3", false}, CasoValor{"RAIZ(16)", tvReal, "4", false},
        CasoValor{"ELEVA(2, 10)", tvReal, "1024", false}, CasoValor{"QUADRADO(1.5)", tvReal, "2,25", false},
        CasoValor{"JUROS(1000, 3, HOJE, HOJE - 30, F)", tvReal, "30", false},
        CasoValor{"JUROS(1000, 3, HOJE - 30, HOJE, V)", tvReal, "0", false},
        CasoValor{"COPIA('ABCDEF', 2, 3)", tvTexto, "BCD", false}, CasoValor{"COPIA('ABC', 0, 2)", tvTexto, "AB", false},
        CasoValor{"COPIA('ABC', 5, 2)", tvTexto, "", false}, CasoValor{"POS('C', 'ABC')", tvInteiro, "3", false},
        CasoValor{"POS('', 'ABC')", tvInteiro, "0", false}, CasoValor{"TAMANHO('')", tvInteiro, "0", false},
        CasoValor{"MAIUSC('ação')", tvTexto, "AçãO", false}, CasoValor{"MINUSC('AÇÃO x')", tvTexto, "aÇÃo x", false},
        CasoValor{"REAL('1,5')", tvReal, "1,5", false}, CasoValor{"INTEIRO('$10') + 1", tvInteiro, "17", false},
        CasoValor{"SE(1 > 2, 'a', 'b')", tvTexto, "b", false}, CasoValor{"SE(V, 1, 1/0)", tvInteiro, "1", false},
        CasoValor{"LOGICO('sim')", tvLogico, "FALSO", false}, CasoValor{"LOGICO('S')", tvLogico, "VERDADEIRO", false},
        CasoValor{"LOGICO(0.5)", tvLogico, "VERDADEIRO", false}, CasoValor{"LOGICO(-1)", tvLogico, "FALSO", false},
        CasoValor{"1E300 * 10", tvReal, "1E301", false}));

struct CasoErro {
    const char* expressao;
    const char* mensagem; // mensagem interna; as de interpretação vêm dentro de "Erro ao interpretar..."
    bool aoInterpretar;
};

class ExpressaoErros : public ::testing::TestWithParam<CasoErro> {};

TEST_P(ExpressaoErros, MensagemExata)
{
    const CasoErro& c = GetParam();
    const QString expr = QString::fromUtf8(c.expressao);
    QString esperado = QString::fromUtf8(c.mensagem);
    // Wrapper for parse errors: the fixed prefix, the expression as typed, a colon and CR, then
    // the inner message.
    if (c.aoInterpretar)
        esperado = QStringLiteral("Erro ao interpretar a expressão ") + expr + QStringLiteral(":") + CR + esperado;
    EXPECT_EQ(Avalia(expr).erro, esperado) << c.expressao;
}

// Worked cases: "'A' * 2" alone fails only on reading, but inside "+ 1" the same clash is found
// while parsing. "1E+5" is rejected though "1E-5" is valid. In "ARREDONDA(2,5)" the comma
// separates two arguments, so decimals need a point. "3000000000" is refused as an integer literal
// while parsing. Bare "TEXTO" and "TEXTO()" fail with different messages. The "-2 ^ 0,5" text
// shows that messages use the decimal comma too.
INSTANTIATE_TEST_SUITE_P(
    Linguagem, ExpressaoErros,
    ::testing::Values(
        CasoErro{"'A' * 2", "Operador Multiplicação é incompatível com Texto", false},
        CasoErro{"('A' * 2) + 1", "Operador Multiplicação é incompatível com Texto", true},
        CasoErro{"V < F", "não se pode aplicar Menor que a operandos lógicos", false},
        CasoErro{"1 2", "2 não é adequado.", true}, CasoErro{"1E+5", "Formato numérico incorreto", true},
        CasoErro{"12.5.3", "Formato numérico incorreto", true}, CasoErro{"'abc", "Texto não terminado", true},
        CasoErro{"$", "Caractere inválido em número hexadecimal", true},
        CasoErro{"", "Final inesperado do fator", true}, CasoErro{"(1 + 2", " ) esperado", true},
        CasoErro{"* 3", "Multiplicação não é permitido aqui", true}, CasoErro{"\"x\"", "Erro de sintaxe", true},
        CasoErro{"ABS()", "Final inesperado do fator", true},
        CasoErro{"ABS(1;2)", "Parâmetros formados incorretamente", true},
        CasoErro{"DIVIDA + ESTOQUE", "Identificador desconhecido DIVIDA", true},
        CasoErro{"SE(1, 'a', 'b')", "Parâmetros inválidos para o 'Se'", false},
        CasoErro{"ARREDONDA(2,5)", "Número de parâmetros inválido para ARREDONDA:\rEsta função só utiliza um parâmetro.", false},
        CasoErro{"ABS('x')", "Tipo de parâmetro inválido para ABS:\rEsperado Real, encontrado Texto", false},
        CasoErro{"ELEVA(2)", "Número de parâmetros inválido para ELEVA:\rEsta função utiliza dois parâmetros, mas foram informado(s) 1", false},
        CasoErro{"JUROS(1, 2, 3, 4, 5)", "Tipo do parâmetro 5 de JUROS é inválido:\rEsperado Lógico, encontrado Inteiro", false},
        CasoErro{"COPIA('ABC', '2', 1)", "Parâmetro inválido para COPIA", false},
        CasoErro{"1 / 0", "Divisão por zero", false}, CasoErro{"7 DIV 0", "Divisão inteira por zero", false},
        CasoErro{"7 RESTO 0", "Resto de divisão por zero", false},
        CasoErro{"LN(-1)", "LN de um número que não é positivo: -1", false},
        CasoErro{"RAIZ(-4)", "RAIZ de um número negativo: -4", false},
        CasoErro{"0.5 ^ 2 + (-2) ^ 0.5", "Potência de base não positiva: -2 ^ 0,5", false},
        CasoErro{"EXP(1000)", "Resultado numérico fora do intervalo permitido", false},
        CasoErro{"3000000000", "3000000000 está fora do intervalo dos números inteiros", true},
        CasoErro{"TEXTO()", "Final inesperado do fator", true},
        CasoErro{"TEXTO", "A função TEXTO exige um parâmetro", true},
        CasoErro{"DATA('31/02/2010')", "'31/02/2010' não é uma data válida", false},
        CasoErro{"REAL('1.5')", "'1.5' não é um número real válido", false},
        CasoErro{"INTEIRO('1,5') + 1", "'1,5' não é um número inteiro válido", false},
        CasoErro{"'a' > 1 E 'b'", "Operador And é incompatível com Texto", false}));

TEST(Expressao, PrecedenciaDaComparacaoSobreSoma)
{
    // A = 1 OU B = 2 é (A = (1 OU B)) = 2.
    std::vector<QString> vistos;
    // The resolver records each name it is asked for and returns 3 for A and 2 for any other name.
    TResolveIdentificador resolve = [&](const QString& id, TListaParametros&) -> TExpressao {
        vistos.push_back(id);
        return std::make_unique<TIntegerLiteral>(id == QLatin1String("A") ? 3 : 2);
    };
    TExpressao e = FInterpretaExpressao(QStringLiteral("A = 1 OU B = 2"), nullptr, resolve);
    // (3 = (1 OU 2)) = 2 → (3 = 3) = 2 → V = 2 → compara inteiros 1 e 2: falso.
    EXPECT_FALSE(e->FValorLogico());
    // Each identifier is resolved once, left to right.
    EXPECT_EQ(vistos, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(Expressao, ResolvedorRecebeIdentificadorEmMaiusculasComArgumentos)
{
    QString visto;
    int argumentos = -1;
    // Records the name and argument count it receives, counting 0 both when lista is null and when
    // it holds no arguments.
    TResolveIdentificador resolve = [&](const QString& id, TListaParametros& lista) -> TExpressao {
        visto = id;
        argumentos = lista ? lista->FQuantidade() : 0;
        auto valor = std::make_unique<TFloatLiteral>(1.5);
        return valor;
    };
    // "rec.valor * 2" with the resolver's 1.5 gives 3. Names reach the resolver upper-cased, with
    // dots and a leading colon kept and the bracketed arguments passed along.
    EXPECT_EQ(Avalia(QStringLiteral("rec.valor * 2"), nullptr, resolve).texto, QStringLiteral("3"));
    EXPECT_EQ(visto, QStringLiteral("REC.VALOR"));
    EXPECT_EQ(argumentos, 0);
    EXPECT_EQ(Avalia(QStringLiteral(":dataini(1, 2)"), nullptr, resolve).texto, QStringLiteral("1,5"));
    EXPECT_EQ(visto, QStringLiteral(":DATAINI"));
    EXPECT_EQ(argumentos, 2);
    // S sozinho é verdadeiro; S.X é identificador.
    EXPECT_EQ(Avalia(QStringLiteral("S")).texto, QStringLiteral("VERDADEIRO"));
    Avalia(QStringLiteral("s.x"), nullptr, resolve);
    EXPECT_EQ(visto, QStringLiteral("S.X"));
}

TEST(Expressao, ValorMarcadoVazioPeloChamador)
{
    // The resolver marks its 7 as empty, so it behaves like NULO: X + 1 gives 1, and X * 2 is
    // empty with empty text.
    TResolveIdentificador resolve = [](const QString&, TListaParametros&) -> TExpressao {
        auto v = std::make_unique<TFloatLiteral>(7);
        v->PMarcaVazio();
        return v;
    };
    const Resultado soma = Avalia(QStringLiteral("X + 1"), nullptr, resolve);
    EXPECT_EQ(soma.texto, QStringLiteral("1"));
    const Resultado produto = Avalia(QStringLiteral("X * 2"), nullptr, resolve);
    EXPECT_TRUE(produto.vazio);
    EXPECT_EQ(produto.texto, QString());
}

TEST(Expressao, JurosCompostosETempo)
{
    // With V over the same 30 days, the interest on 1000 at 3 is still 30, checked within 1e-9.
    // HOJE prints the current date as dd/MM/yyyy.
    TExpressao e = FInterpretaExpressao(QStringLiteral("JUROS(1000, 3, HOJE, HOJE - 30, V)"));
    EXPECT_EQ(e->FTipoValor(), tvReal);
    EXPECT_NEAR(e->FValorReal(), 30.0, 1e-9);
    TExpressao hoje = FInterpretaExpressao(QStringLiteral("HOJE"));
    EXPECT_EQ(hoje->FValorTexto(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(Expressao, PaginaLidaNaInterpretacao)
{
    // The page set before parsing is kept, so changing it to 4 afterwards leaves the result at
    // "Pág. 3". Resetting to 0 leaves no page set for later tests.
    PDefinePaginaRelatorio(3);
    TExpressao e = FInterpretaExpressao(QStringLiteral("'Pág. ' + TEXTO(Pagina)"));
    PDefinePaginaRelatorio(4);
    EXPECT_EQ(e->FValorTexto(), QStringLiteral("Pág. 3"));
    PDefinePaginaRelatorio(0);
}

// --- Funções de usuário ----------------------------------------------------

class FuncoesUsuario : public ::testing::Test
{
protected:
    // User-function table: NOMEFUNCAO is 16 characters wide, TIPOPARAM holds one letter per
    // parameter, and FORMULA holds the body. In the body, PARAM1, PARAM01 and so on name the
    // arguments.
    void SetUp() override
    {
        m_funcoes.AddField(QStringLiteral("NOMEFUNCAO"), TFieldType::String, 16);
        m_funcoes.AddField(QStringLiteral("TIPOPARAM"), TFieldType::String, 20);
        m_funcoes.AddField(QStringLiteral("FORMULA"), TFieldType::Memo);
        m_funcoes.Open();
        // Rows cover a lower-case name, nested calls, mixed parameter types, a formula reading a
        // resolver name, a formula with no declared parameter, self and mutual recursion, a broken
        // formula and a name that fills all 16 characters.
        Adiciona("DOBRO", "F", "PARAM1 * 2");
        Adiciona("dobro2", "F", "PARAM1 * 2");
        Adiciona("QUADRUPLO", "F", "DOBRO(DOBRO(PARAM01))");
        Adiciona("SOMA3", "IIS", "PARAM1 + PARAM2 + INTEIRO(PARAM3)");
        Adiciona("RESTO_NOTA", "F", "PARAM1 - NOTA.VALOR");
        Adiciona("SEMPARAM", "", "PARAM1");
        Adiciona("LACO", "I", "LACO(PARAM1)");
        Adiciona("PING", "I", "PONG(PARAM1)");
        Adiciona("PONG", "I", "PING(PARAM1) + 1");
        Adiciona("RUIM", "", "1 +");
        Adiciona("FUNCAODENOMELONG", "", "1");
    }

    // Appends and posts one function row through the table's edit cycle.
    void Adiciona(const char* nome, const char* tipos, const char* formula)
    {
        m_funcoes.Append();
        m_funcoes.FieldByName(QStringLiteral("NOMEFUNCAO")).SetAsString(QString::fromUtf8(nome));
        m_funcoes.FieldByName(QStringLiteral("TIPOPARAM")).SetAsString(QString::fromUtf8(tipos));
        m_funcoes.FieldByName(QStringLiteral("FORMULA")).SetAsString(QString::fromUtf8(formula));
        m_funcoes.Post();
    }

    Resultado Chama(const char* expressao)
    {
        // Supplies 0.5 for NOTA.VALOR and PARAM9 and nullptr for any other name, which the
        // interpreter reports as an unknown identifier.
        TResolveIdentificador resolve = [](const QString& id, TListaParametros&) -> TExpressao {
            if (id == QLatin1String("NOTA.VALOR") || id == QLatin1String("PARAM9"))
                return std::make_unique<TFloatLiteral>(0.5);
            return nullptr;
        };
        return Avalia(QString::fromUtf8(expressao), &m_funcoes, resolve);
    }

    TMemTable m_funcoes;
};

TEST_F(FuncoesUsuario, ChamadasEMensagens)
{
    struct Caso {
        const char* expressao;
        int tipo;
        const char* texto;
        const char* erroFinal; // fim da mensagem, quando falha
    };
    // Worked cases: DOBRO returns an integer for 3 and a real for 1.25, the result type following
    // the argument. SOMA3(1, V, '5') is 7. RESTO_NOTA(2) is 2 − 0.5 = 1,5. "dobro2" was stored in
    // lower case, so DOBRO2 is not found. FUNCAODENOMELONGA has 17 characters and does not match
    // the 16-character name. SEMPARAM declares no parameter, so its PARAM1 is unknown.
    const Caso casos[] = {
        {"DOBRO(3)", tvInteiro, "6", nullptr},
        {"DOBRO(1.25)", tvReal, "2,5", nullptr},
        {"QUADRUPLO(2)", tvInteiro, "8", nullptr},
        {"SOMA3(1, V, '5')", tvInteiro, "7", nullptr},
        {"RESTO_NOTA(2)", tvReal, "1,5", nullptr},
        {"DOBRO('a')", -1, "", "Parâmetro nº 1 inválido para a função DOBRO:\rEsperado Real, encontrado Texto"},
        {"DOBRO(1, 2)", -1, "", "Número de parâmetros inválido para a função DOBRO:\rEsta função utiliza 1 parâmetros, mas foram informado(s) 2"},
        {"DOBRO", -1, "", "Número de parâmetros inválido para a função DOBRO:\rEsta função utiliza 1 parâmetros, mas não foi informado nenhum."},
        {"DOBRO2(1)", -1, "", "Identificador desconhecido DOBRO2"},
        {"FUNCAODENOMELONGA", -1, "", "Identificador desconhecido FUNCAODENOMELONGA"},
        {"SEMPARAM", -1, "", "Identificador desconhecido PARAM1"},
        {"RUIM", -1, "", "Erro ao interpretar a expressão 1 +:\rFinal inesperado do fator"},
    };
    for (const Caso& c : casos) {
        const Resultado r = Chama(c.expressao);
        if (c.erroFinal) {
            // A failing call starts with the outer wrapper for the whole expression and ends with
            // the inner message.
            EXPECT_TRUE(r.erro.endsWith(QString::fromUtf8(c.erroFinal))) << c.expressao << " -> " << r.erro.toStdString();
            EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Erro ao interpretar a expressão ") + QString::fromUtf8(c.expressao)))
                << c.expressao;
        } else {
            EXPECT_EQ(r.erro, QString()) << c.expressao;
            EXPECT_EQ(r.tipo, c.tipo) << c.expressao;
            EXPECT_EQ(r.texto, QString::fromUtf8(c.texto)) << c.expressao;
        }
    }
    // Between those two sits a second wrapper naming the user function.
    EXPECT_TRUE(Chama("DOBRO('a')").erro.contains(QStringLiteral("Erro ao interpretar a função DOBRO:\r")));
}

TEST_F(FuncoesUsuario, RecursaoParaComErro)
{
    // LACO calls itself, and PING and PONG call each other; both end with the nesting-depth error
    // instead of running forever.
    for (const char* chamada : {"LACO(1)", "PING(1)"}) {
        const Resultado r = Chama(chamada);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("Chamadas de funções de usuário encadeadas em mais de 32 níveis")))
            << chamada;
    }
    // O avaliador segue usável depois da falha.
    EXPECT_EQ(Chama("DOBRO(4)").texto, QStringLiteral("8"));
}

TEST_F(FuncoesUsuario, ParametroLidoACadaUso)
{
    int leituras = 0;
    // Integer literal of 5 that counts each read of its value.
    class Contador : public TIntegerLiteral
    {
    public:
        Contador(int& n) : TIntegerLiteral(5), m_n(n) {}
        int32_t FValorInteiro() override { ++m_n; return TIntegerLiteral::FValorInteiro(); }
    private:
        int& m_n;
    };
    Adiciona("SOMADUAS", "I", "PARAM1 + PARAM1");
    TResolveIdentificador resolve = [&](const QString& id, TListaParametros&) -> TExpressao {
        if (id == QLatin1String("X"))
            return std::make_unique<Contador>(leituras);
        return nullptr;
    };
    // PARAM1 appears twice in the formula, so the argument X is read twice: 5 + 5 = 10 with two
    // reads, not a value kept from the call.
    TExpressao e = FInterpretaExpressao(QStringLiteral("SOMADUAS(X)"), &m_funcoes, resolve);
    EXPECT_EQ(e->FValorInteiro(), 10);
    EXPECT_EQ(leituras, 2);
}

} // namespace
