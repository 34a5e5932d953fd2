// The filter text built from a layout's filter rows.
#include "reports/generator/ExecucaoRelatorio.h"

#include "TelaTeste.h"

#include <gtest/gtest.h>

namespace {

// Builds one filter row; the second parameter defaults to type 0 and an empty text, so rows that
// use only one parameter can leave both out.
TLinhaFiltro Linha(int cod, int ramo, const char* relacao, const char* campo, int tipo, int tp1, const char* p1,
                   int tp2 = 0, const char* p2 = "")
{
    TLinhaFiltro l;
    l.codFiltro = cod;
    l.ramo = ramo;
    l.tipoRelacao = QString::fromUtf8(relacao);
    l.campoTabela = QString::fromUtf8(campo);
    l.tipoFiltro = tipo;
    l.tipoParam1 = tp1;
    l.parametro1 = QString::fromUtf8(p1);
    l.tipoParam2 = tp2;
    l.parametro2 = QString::fromUtf8(p2);
    return l;
}

TEST(TextoFiltro, Casos)
{
    // Parameters of the run: a date, a text and an empty one.
    TExpressao data = FInterpretaExpressao(QStringLiteral("DATA('31/01/2010')"));
    // The doubled quote is the literal's escape; the expected "(N = 'O''B')" shows the value
    // written back with the quote doubled again.
    TExpressao texto = FInterpretaExpressao(QStringLiteral("'O''B'"));
    TExpressao vazio = FInterpretaExpressao(QStringLiteral("''"));
    // Resolves a parameter name to its parsed expression, owned by the three locals above, which
    // outlive every call; any other name, such as "FALTA", yields nullptr.
    auto valor = [&](const QString& n) -> TExpression* {
        if (n == QLatin1String("DATA"))
            return data.get();
        if (n == QLatin1String("NOME"))
            return texto.get();
        if (n == QLatin1String("VAZIO"))
            return vazio.get();
        return nullptr;
    };
    struct Caso {
        std::vector<TLinhaFiltro> linhas;
        const char* esperado;
    };
    // The expected texts show a date parameter written month first (31/01/2010 becomes
    // 01/31/2010), "%" and "_" turned into "*", and a range with one side empty, or resolving to
    // an empty text, reduced to the other bound.
    const Caso casos[] = {
        // A node and its "Ou" child share one pair of parentheses before the next top row.
        {{Linha(1, 0, "Ou", "A", 0, 0, "1"), Linha(2, 1, "", "B", 10, 0, ""), Linha(3, 0, "", "C", 11, 0, "")},
         "((A = 1) or (B is Null)) and (C is not Null)"},
        {{Linha(1, 0, "", "V", 8, 0, "1", 2, "VAZIO")}, "(V >= 1)"},
        {{Linha(1, 0, "", "V", 8, 0, "", 0, "9")}, "(V <= 9)"},
        {{Linha(1, 0, "", "V", 9, 0, "1", 0, "9")}, "(V < 1 or V > 9)"},
        {{Linha(1, 0, "", "N", 6, 0, "AB%")}, "(N = 'AB*')"},
        {{Linha(1, 0, "", "N", 7, 0, "A_B")}, "(N <> 'A*B')"},
        {{Linha(1, 0, "", "D", 4, 2, "DATA")}, "(D <= 01/31/2010)"},
        {{Linha(1, 0, "", "N", 0, 2, "NOME")}, "(N = 'O''B')"},
        {{Linha(1, 0, "", "N", 0, 1, "X")}, "(N = 'X')"},
        {{Linha(1, 0, "", "N", 0, 2, "FALTA"), Linha(2, 0, "Qy", "EMP", 0, 2, "NOME")}, ""},
        // An empty condition still brings its children.
        {{Linha(1, 0, "E", "N", 0, 2, "FALTA"), Linha(2, 1, "", "A", 1, 0, "2"), Linha(3, 1, "", "B", 2, 0, "3")},
         "((A <> 2) and (B < 3))"},
    };
    // Streaming the expected text names the failing case in the report.
    for (const Caso& c : casos)
        EXPECT_EQ(FMontaTextoFiltro(c.linhas, valor), QString::fromUtf8(c.esperado)) << c.esperado;
}

} // namespace
