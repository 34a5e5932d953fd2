// The customer and supplier label data module and statement.
#include "BaseTeste.h"
#include "core/Excecoes.h"
#include "printing/labels/DMPesquisa.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// A CIDADES column makes the statement left outer join CIDADES on CODCIDADE, so a record without a
// city still gives a row. With only the base table's columns there is no join. Columns are joined
// by bare commas, and the statement opens and closes with a space.
TEST(ComandoEtiquetaCliFor, JuncaoComCidades)
{
    EXPECT_EQ(MontaComandoEtiquetaCliFor({QStringLiteral("CLIENTE.NOME"), QStringLiteral("CLIENTE.ENDERECO"),
                                          QStringLiteral("CIDADES.CIDADE")},
                                         QStringLiteral("CLIENTE")),
              QStringLiteral(" SELECT CLIENTE.NOME,CLIENTE.ENDERECO,CIDADES.CIDADE FROM CLIENTE LEFT OUTER JOIN "
                             "CIDADES ON (CLIENTE.CODCIDADE = CIDADES.CODCIDADE) "));
    EXPECT_EQ(MontaComandoEtiquetaCliFor({QStringLiteral("FORNECE.NOME")}, QStringLiteral("FORNECE")),
              QStringLiteral(" SELECT FORNECE.NOME FROM FORNECE "));
}

// Each '#' of the mask takes the value's next character, and other mask characters are copied as
// they stand. Once the value runs out, the remaining '#' become '*', so "8702" gives "87.02*-***".
TEST(MascaraEdicao, ValorNasPosicoesDaMascara)
{
    struct Caso {
        const char *mascara, *valor, *esperado;
    };
    const Caso casos[] = {
        {"##.###-###", "87020000", "87.020-000"},
        {"##.###-###", "8702", "87.02*-***"},
        {"(##) ####-####", "4133334444", "(41) 3333-4444"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FAplicaMascaraEdicao(QString::fromLatin1(c.mascara), QString::fromLatin1(c.valor)),
                  QString::fromLatin1(c.esperado));
}

class DMPesquisa : public BaseTeste
{
};

TEST_F(DMPesquisa, EtiquetaECamposDoCliente)
{
    // The stored statement has three columns, while only CEP and LIMITE get settings rows below,
    // so NOME exercises each getter's default.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, COMANDO, TABELA) VALUES ('007', 'MALA', "
                           "' SELECT CLIENTE.NOME,CLIENTE.CEP,CLIENTE.LIMITE FROM CLIENTE ', 'C')"));
    for (const auto& [campo, mascara, al, esp, quebra] :
         {std::tuple{"CLIENTE.CEP", "##.###-###", "D", 1.5, "S"}, std::tuple{"CLIENTE.LIMITE", "###,##0.00", "", 2.5, "N"}})
        Executa(QStringLiteral("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, MASCARA, ALINHAMENTO, ROTULO, "
                               "TAMANHOFONTE, ESPSUPERIOR, NAOQUEBRALINHA) VALUES ('007', :P1, :P2, :P3, 'R:', 9, "
                               ":P4, :P5)"),
                {QString::fromLatin1(campo), QString::fromLatin1(mascara), QString::fromLatin1(al), esp,
                 QString::fromLatin1(quebra)});
    TFDMPesquisa dm(ZeZidivud.get());
    // The code "7" finds the row stored as '007', and the family letter must match too: the same
    // code under 'F' is not found.
    EXPECT_TRUE(dm.FExisteEtiqueta(QStringLiteral("7"), QStringLiteral("C")));
    EXPECT_FALSE(dm.FExisteEtiqueta(QStringLiteral("7"), QStringLiteral("F")));
    // The count comes from the stored statement's three columns, not from the two settings rows.
    EXPECT_EQ(dm.FQuantidadeCamposEtiqueta(QStringLiteral("7"), QStringLiteral("C")), 3);
    dm.AbreEtiquetas(QStringLiteral("C"));
    EXPECT_EQ(dm.cdsConfigEtiqueta.RecordCount(), 1);

    // The per-field getters below read what this call loads, and they take the column name without
    // its table prefix.
    dm.PCarregaCamposEtiqueta(QStringLiteral("007"));
    EXPECT_EQ(dm.FFormataCampo(QStringLiteral("CEP"), QStringLiteral("87020000")), QStringLiteral("87.020-000"));
    // The numeric mask reads a comma as the decimal separator and writes a dot between thousands,
    // so "1234,5" gives "1.234,50".
    EXPECT_EQ(dm.FFormataCampo(QStringLiteral("LIMITE"), QStringLiteral("1234,5")), QStringLiteral("1.234,50"));
    // A column with no settings row comes back as it was given.
    EXPECT_EQ(dm.FFormataCampo(QStringLiteral("NOME"), QStringLiteral("ANA")), QStringLiteral("ANA"));
    // A value that is not a number under a numeric mask raises an exception rather than coming
    // back unchanged.
    EXPECT_THROW(dm.FFormataCampo(QStringLiteral("LIMITE"), QStringLiteral("ABC")), std::exception);
    EXPECT_EQ(dm.FRotuloCampo(QStringLiteral("CEP")), QStringLiteral("R:"));
    EXPECT_EQ(dm.FRotuloCampo(QStringLiteral("NOME")), QString());
    // NAOQUEBRALINHA 'S' gives false, while 'N' and a column with no settings row both give true.
    EXPECT_FALSE(dm.FQuebraLinhaCampo(QStringLiteral("CEP")));
    EXPECT_TRUE(dm.FQuebraLinhaCampo(QStringLiteral("LIMITE")));
    EXPECT_TRUE(dm.FQuebraLinhaCampo(QStringLiteral("NOME")));
    EXPECT_EQ(dm.FTamanhoFonteCampo(QStringLiteral("CEP")), 9);
    // A column with no settings row has a font size of 0, and its label above is an empty string.
    EXPECT_EQ(dm.FTamanhoFonteCampo(QStringLiteral("NOME")), 0);
    EXPECT_EQ(dm.FAlinhamentoCampo(QStringLiteral("CEP")), QStringLiteral("D"));
    // An empty ALINHAMENTO reads as "E".
    EXPECT_EQ(dm.FAlinhamentoCampo(QStringLiteral("LIMITE")), QStringLiteral("E"));
    // ESPSUPERIOR 1.5 and 2.5 both give 2, so halves go to the even neighbour.
    EXPECT_EQ(dm.FEspacoSuperiorCampo(QStringLiteral("CEP")), 2);
    EXPECT_EQ(dm.FEspacoSuperiorCampo(QStringLiteral("LIMITE")), 2);
    EXPECT_EQ(dm.FEspacoSuperiorCampo(QStringLiteral("NOME")), 0);
}

} // namespace
