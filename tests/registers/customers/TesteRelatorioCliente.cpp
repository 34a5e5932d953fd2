// "Relatório de Cliente" apart from the register: which optional lines are
// printed and where.
#include "registers/customers/RelatorioCliente.h"

#include <gtest/gtest.h>

namespace {

// Each line's text is trimmed so comparisons ignore padding. Column and flag are checked only
// where the test builds whole TLinhaRelCliente values.
QStringList Textos(const QVector<TLinhaRelCliente>& linhas)
{
    QStringList r;
    for (const TLinhaRelCliente& l : linhas)
        r << l.Texto.trimmed();
    return r;
}

} // namespace

TEST(RelatorioCliente, LinhasOpcionais)
{
    TDadosRelCliente d;
    d.Codigo = QStringLiteral("00000042");
    d.Nome = QStringLiteral("MARIA");
    d.Cadastro = QStringLiteral("01/02/2020");
    d.Renovacao = QStringLiteral("01/02/2021");
    // Free fields and descriptions with an empty value are left out, while filled ones print with
    // their caption.
    d.CamposLivres = {{QStringLiteral("PLACA"), QStringLiteral("ABC1234")}, {QStringLiteral("FROTA"), QString()}};
    d.Descricoes = {{QStringLiteral("Status........: "), QStringLiteral("BOM")}, {QStringLiteral("Segmento......: "), QString()}};
    d.Fornecedor = QStringLiteral("000010");
    d.NomeFornecedor = QStringLiteral("DISTRIBUIDORA");
    // In this first pass every optional field is blank, so none of the optional captions listed
    // below may appear.
    const QStringList sem = Textos(FLinhasRelCliente(d));
    EXPECT_TRUE(sem.contains(QStringLiteral("Nome.......: MARIA")));
    EXPECT_TRUE(sem.contains(QStringLiteral("PLACA....: ABC1234")));
    EXPECT_FALSE(sem.join(u'|').contains(QStringLiteral("FROTA")));
    EXPECT_TRUE(sem.contains(QStringLiteral("Status........: BOM")));
    EXPECT_FALSE(sem.join(u'|').contains(QStringLiteral("Segmento")));
    for (const char* ausente : {"Nome Fantasia", "Fornecedor", "E-mail", "Home Page", "Observação", "Cobrança", "Entrega",
                                "Dependentes"})
        EXPECT_FALSE(sem.join(u'|').contains(QString::fromUtf8(ausente))) << ausente;

    d.Nascimento = QStringLiteral("10/10/1980");
    d.Fantasia = QStringLiteral("POSTO");
    d.FornecedorVisivel = true;
    d.EnderecoCob = QStringLiteral("RUA A");
    d.CidadeCob = QStringLiteral("BH");
    d.Dependentes = {QStringLiteral("ANA - FILHA"), QStringLiteral("JOAO - FILHO")};
    const QVector<TLinhaRelCliente> com = FLinhasRelCliente(d);
    const QStringList textos = Textos(com);
    // Once a birth date is given, it joins the name line after five spaces.
    EXPECT_TRUE(textos.contains(QStringLiteral("Nome.......: MARIA     Data Nascimento: 10/10/1980")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Nome Fantasia.: POSTO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Fornecedor....: 000010 / DISTRIBUIDORA")));
    // The billing line " - BH - " is expected at column 24 with the flag set.
    EXPECT_TRUE(com.contains(TLinhaRelCliente{QStringLiteral(" - BH - "), 24, true}));
    // The dependants under their caption, from column 15.
    const qsizetype i = com.indexOf(TLinhaRelCliente{QStringLiteral("Dependentes: "), 2, false});
    ASSERT_GE(i, 0);
    // mid(i + 1) requires the dependants to be exactly the last lines after the caption, one per
    // line at column 15.
    EXPECT_EQ(com.mid(i + 1), QVector<TLinhaRelCliente>({{QStringLiteral("ANA - FILHA"), 15, true},
                                                          {QStringLiteral("JOAO - FILHO"), 15, true}}));
    // "Cliente desde" and "Renovar em" share a line.
    EXPECT_TRUE(com.contains(TLinhaRelCliente{QStringLiteral("Cliente desde....: 01/02/2020"), 2, false}));
    EXPECT_TRUE(com.contains(TLinhaRelCliente{QStringLiteral("Renovar em: 01/02/2021"), 40, true}));
}
