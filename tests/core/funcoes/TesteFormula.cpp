// The formula evaluator used for cost prices and accounting amounts.
#include "core/Formula.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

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
    const char* erradas[] = {"", "1 +", "(1 + 2", "1 + 2)", "2 * * 3", "1,2,3", "CUSTO / 0", "DESCONHECIDA + 1",
                             "3 $ 4", "1 2"};
    for (const char* f : erradas)
        EXPECT_THROW(FAvaliaFormula(QString::fromUtf8(f), vars), EErroFormula) << f;
}

TEST(FuncoesFormula, CalculaFormulaDaTextoOuMensagem)
{
    const auto vars = Variaveis({{QStringLiteral("CUSTO"), 10.0}});
    QString resultado;
    EXPECT_TRUE(FCalculaFormula(QStringLiteral("CUSTO * 1,25"), resultado, vars));
    EXPECT_EQ(resultado, QStringLiteral("12,5"));
    EXPECT_TRUE(FCalculaFormula(QStringLiteral("CUSTO - 10"), resultado, vars));
    EXPECT_EQ(resultado, QStringLiteral("0"));
    try {
        FCalculaFormula(QStringLiteral("CUSTO / 0"), resultado, vars);
        FAIL() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("A Fórmula \"CUSTO / 0\" não pôde ser calculada devido ao seguinte Erro:\n")))
            << e.Message().toStdString();
        EXPECT_GT(e.Message().size(), 70);
    }
}
