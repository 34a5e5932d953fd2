// The product register's confirmation checks that need no database.
#include "registers/products/ProdutoTributos.h"
#include "registers/products/ProdutoVerificacoes.h"

#include <gtest/gtest.h>

// A conversion factor of zero is refused only when the first flag is on. The service check refuses
// when control is on, the trimmed kind is "S" and the grade is non-zero. A grade of 0, another
// kind or control off all pass.
TEST(ProdutoVerificacoes, FatorEServicoComGrade)
{
    EXPECT_FALSE(FVerificaFatorConversao(true, 0).isEmpty());
    EXPECT_TRUE(FVerificaFatorConversao(true, 0.5).isEmpty());
    EXPECT_TRUE(FVerificaFatorConversao(false, 0).isEmpty());

    struct Caso {
        bool controle;
        const char* tipo;
        int grade;
        bool recusa;
    } casos[] = {{true, "S", 1, true}, {true, " S", 3, true}, {true, "S", 0, false},
                 {true, "T", 1, false}, {false, "S", 1, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(!FVerificaServicoSemGrade(c.controle, QString::fromLatin1(c.tipo), c.grade).isEmpty(), c.recusa)
            << c.tipo << " " << c.grade;
}

// When editable, a list that relates only some of the product's grades is refused, and the list is
// left as it was. When not editable, the list is rewritten to pair every grade with "0000" and the
// check passes. A list that is already complete passes unchanged.
TEST(ProdutoVerificacoes, GradesDoProdutoABaixar)
{
    const QStringList grades = {QStringLiteral("0001"), QStringLiteral("0002")};
    QList<QPair<QString, QString>> uma = {{QStringLiteral("0001"), QStringLiteral("0010")}};
    EXPECT_EQ(FVerificaGradesBaixar(true, 1, grades, uma),
              QStringLiteral("Existem grades do produto que não foram relacionadas com grades do produto a baixar."));
    EXPECT_EQ(uma.size(), 1);
    // Not editable (kind "especial"): every grade goes to the one row.
    QList<QPair<QString, QString>> especial = uma;
    EXPECT_TRUE(FVerificaGradesBaixar(false, 2, grades, especial).isEmpty());
    const QList<QPair<QString, QString>> todas = {{QStringLiteral("0001"), QStringLiteral("0000")},
                                                  {QStringLiteral("0002"), QStringLiteral("0000")}};
    EXPECT_EQ(especial, todas);
    QList<QPair<QString, QString>> completa = {{QStringLiteral("0001"), QStringLiteral("0010")},
                                               {QStringLiteral("0002"), QStringLiteral("0020")}};
    const auto antes = completa;
    EXPECT_TRUE(FVerificaGradesBaixar(true, 1, grades, completa).isEmpty());
    EXPECT_EQ(completa, antes);
}

// indice is the first failing segment, or -1 when all pass. By the expectations, only CST 000
// segments are checked, and " 0 " counts as one of them while an empty CST does not. With CST 000,
// a zero first value is blamed on the rate (naAliquota true) and a zero second value on the other
// field. Segments with CST 040 or 020 are never flagged.
TEST(ProdutoVerificacoes, SegmentosDeIcmsComCst000)
{
    struct Caso {
        QList<TSegmentoIcms> segmentos;
        int indice;
        bool naAliquota;
    } casos[] = {
        {{{QStringLiteral("000"), 18, 100}, {QStringLiteral("040"), 0, 0}}, -1, false},
        {{{QStringLiteral(""), 0, 0}, {QStringLiteral(" 0 "), 0, 100}}, 1, true},
        {{{QStringLiteral("000"), 12, 0}}, 0, false},
        {{{QStringLiteral("020"), 0, 0}, {QStringLiteral("000"), 7, 50}}, -1, false},
    };
    for (const Caso& c : casos) {
        const TFalhaSegmentoIcms f = FVerificaSegmentosIcms(c.segmentos);
        EXPECT_EQ(f.indice, c.indice);
        EXPECT_EQ(f.mensagem.isEmpty(), c.indice < 0);
        if (c.indice >= 0)
            EXPECT_EQ(f.naAliquota, c.naAliquota);
    }
}
