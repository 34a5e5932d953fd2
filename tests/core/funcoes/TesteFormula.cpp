// The formula evaluator used for cost prices and accounting amounts.
#include "core/Formula.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Adapts a map to the evaluator's lookup callback. Names are upper-cased before the search, so map
// keys must be upper-case. An unknown name returns false, which makes the evaluator throw, as
// "DESCONHECIDA + 1" shows.
TValorIdentificador Variaveis(const QMap<QString, double>& v)
{
    return [v](const QString& nome, double& valor) {
        auto it = v.find(nome.toUpper());
        if (it == v.end())
            return false;
        valor = *it;
        return true;
    };
}

} // namespace

TEST(FuncoesFormula, PrecedenciaEParenteses)
{
    const auto vars = Variaveis({{QStringLiteral("CUSTO"), 10.0}, {QStringLiteral("IPI"), 5.0},
                                 {QStringLiteral("PRODUTO.FRETE"), 2.5}});
    struct Caso {
        const char* formula;
        double esperado;
    };
    // Minus and division associate to the left (10 − 4 − 3 = 3, 24 / 4 / 2 = 3), either ',' or '.'
    // marks decimals, a leading ",5" is 0.5, signs may be stacked, and dotted names are looked up
    // whole.
    const Caso casos[] = {
        {"1 + 2 * 3", 7},         {"(1 + 2) * 3", 9},           {"10 - 4 - 3", 3},
        {"24 / 4 / 2", 3},        {"-2 * -3", 6},               {"2 * (3 + (4 - 1)) / 3", 4},
        {"1,5 + 0.25", 1.75},     {",5 * 4", 2},                {"custo * (1 + IPI / 100)", 10.5},
        {"CUSTO + Produto.Frete", 12.5}, {"  7  ", 7},         {"+3 - -2", 5},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(FAvaliaFormula(QString::fromUtf8(c.formula), vars), c.esperado) << c.formula;
}

TEST(FuncoesFormula, ErrosDeAvaliacao)
{
    const auto vars = Variaveis({{QStringLiteral("CUSTO"), 10.0}});
    // Each of these throws EErroFormula: a missing operand or parenthesis, a doubled operator, a
    // second decimal mark in "1,2,3", division by zero, an unknown name, a stray character and two
    // adjacent numbers.
    const char* erradas[] = {"", "1 +", "(1 + 2", "1 + 2)", "2 * * 3", "1,2,3", "CUSTO / 0", "DESCONHECIDA + 1",
                             "3 $ 4", "1 2"};
    for (const char* f : erradas)
        EXPECT_THROW(FAvaliaFormula(QString::fromUtf8(f), vars), EErroFormula) << f;
}

// FCalculaFormula writes the result with a comma decimal and no trailing zeros (10 × 1.25 →
// "12,5", 0 → "0"). On failure it throws an Exception whose message quotes the formula and then
// appends the evaluator's error.
TEST(FuncoesFormula, CalculaFormulaDaTextoOuMensagem)
{
    const auto vars = Variaveis({{QStringLiteral("CUSTO"), 10.0}});
    QString resultado;
    EXPECT_TRUE(FCalculaFormula(QStringLiteral("CUSTO * 1,25"), resultado, vars));
    EXPECT_EQ(resultado, QStringLiteral("12,5"));
    EXPECT_TRUE(FCalculaFormula(QStringLiteral("CUSTO - 10"), resultado, vars));
    EXPECT_EQ(resultado, QStringLiteral("0"));
    // Caught as the base Exception, so the check holds whatever derived type is thrown.
    try {
        FCalculaFormula(QStringLiteral("CUSTO / 0"), resultado, vars);
        FAIL() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("A Fórmula \"CUSTO / 0\" não pôde ser calculada devido ao seguinte Erro:\n")))
            << e.Message().toStdString();
        // The fixed opening is shorter than 70 characters, so this checks that some error text
        // follows it.
        EXPECT_GT(e.Message().size(), 70);
    }
}

// Texts, comparisons, AND/OR/NOT and IF: only the branch taken is evaluated,
// and the formulas above keep their values.
TEST(FuncoesFormula, TextosComparacoesESe)
{
    // ZERO lets the IF cases guard a division.
    const auto vars = Variaveis({{QStringLiteral("CUSTO"), 10.0}, {QStringLiteral("ZERO"), 0.0}});
    // Text identifiers are resolved by this second callback, while numbers still go through vars.
    const TTextoIdentificador textos = [](const QString& nome, QString& valor) {
        if (nome.toUpper() == QLatin1String("MF_TIPOFISC"))
            valor = QStringLiteral("2");
        else if (nome.toUpper() == QLatin1String("MF_TIPOFRETECONHEC"))
            valor = QStringLiteral("F");
        else
            return false;
        return true;
    };
    struct Caso {
        const char* formula;
        double esperado;
    };
    // A true comparison counts as 1 in arithmetic: (CUSTO > 5) + (CUSTO = 10) × 2 = 1 + 2 = 3. A
    // number used as a condition is false when zero. ';' may separate IF arguments, which frees
    // ',' to mark decimals, so "IF(CUSTO > 1,5; 1,25; 2)" gives 1.25.
    const Caso casos[] = {
        {"IF(MF_TIPOFISC = '2', CUSTO * 2, CUSTO)", 20},
        {"IF(MF_TIPOFISC <> \"2\", CUSTO * 2, CUSTO)", 10},
        {"if(MF_TIPOFRETECONHEC = 'F' and CUSTO > 5, 1, 2)", 1},
        {"IF(MF_TIPOFRETECONHEC = 'C' OR CUSTO <= 5, 1, 2)", 2},
        {"IF(NOT MF_TIPOFISC = '3', 7, 8)", 7},
        {"IF(ZERO = 0, 0, CUSTO / ZERO)", 0},
        {"IF(ZERO <> 0, CUSTO / ZERO, 3) + 1", 4},
        {"IF(CUSTO >= 10, IF(CUSTO < 11, 1, 2), 3)", 1},
        {"(CUSTO > 5) + (CUSTO = 10) * 2", 3},
        {"IF(ZERO, 1, 2)", 2},
        {"IF(CUSTO > 1,5; 1,25; 2)", 1.25},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(FAvaliaFormula(QString::fromUtf8(c.formula), vars, textos), c.esperado) << c.formula;

    // Errors here: a text alone or inside arithmetic, a text compared with a number, IF with two
    // arguments, an unclosed quote, and division by zero in the branch that is taken.
    const char* erradas[] = {"MF_TIPOFISC", "MF_TIPOFISC + 1", "MF_TIPOFISC = 2", "IF(CUSTO, 1)", "'aberto",
                             "IF(ZERO = 0, CUSTO / ZERO, 1)"};
    for (const char* f : erradas)
        EXPECT_THROW(FAvaliaFormula(QString::fromUtf8(f), vars, textos), EErroFormula) << f;
    try {
        // Call syntax on a plain variable gets its own message.
        FAvaliaFormula(QStringLiteral("CUSTO(2)"), vars, textos);
        FAIL() << "sem erro";
    } catch (const EErroFormula& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Identifier CUSTO does not require parameters"));
    }
}
