// E-commerce text helpers: the HTML text of the preview and the number check
// of the editing grids.
#include "registers/products/ecommerce/TextoHtml.h"
#include "registers/products/ecommerce/ValidacoesGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(EComTextos, TextoParaHtml)
{
    struct Caso {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"", ""},
        {"<p title=\"ação\">ação</p>", "<p title=\"ação\">a&#231;&#227;o</p>"},
        {"preço < 10", "pre&#231;o < 10"},   // after "<" all is a tag until ">"
        {"D'ÁGUA €", "D'&#193;GUA &#8364;"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoParaHtml(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(EComTextos, ValidaNumero)
{
    struct Caso {
        const char* texto;
        bool valido;
        const char* resultado;
    } casos[] = {
        {"1.234,5", true, "1234,50"}, {"1.5", true, "1,50"},   {"1.234", true, "1,23"},
        {" 7 ", true, "7,00"},         {"abc", false, "abc"},   {"", false, ""},
    };
    for (const Caso& c : casos) {
        QString texto = QString::fromUtf8(c.texto);
        QString mensagem;
        EXPECT_EQ(FValidaNumero(texto, QStringLiteral("#0.00"), mensagem), c.valido) << c.texto;
        EXPECT_EQ(texto, QString::fromUtf8(c.resultado)) << c.texto;
        if (!c.valido)
            EXPECT_EQ(mensagem, QStringLiteral("\"%1\" não é um valor numérico válido.").arg(texto));
    }
}

} // namespace
