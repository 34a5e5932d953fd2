// The checks of the customer selection's criteria and the lines that print
// them, apart from the screen.
#include "registers/customers/CriteriosFiltroCl.h"

#include <gtest/gtest.h>

// FMesDia checks a "day/month" text and rewrites it in place when it is accepted: "5/3" becomes
// "05/03", and " 1/12 " is trimmed to "01/12". An empty text or a lone "/" passes unchanged,
// "29/02" passes with no year to check, and refused texts ("31/04", "12", "aa/bb") stay as typed.
TEST(CriteriosFiltroCl, AniversarioReescritoOuRecusado)
{
    const struct {
        const char* digitado;
        bool aceito;
        const char* fica;
    } casos[] = {
        {"", true, ""},           {"/", true, "/"},           {"5/3", true, "05/03"}, {"29/02", true, "29/02"},
        {"31/04", false, "31/04"}, {"12", false, "12"},        {"aa/bb", false, "aa/bb"}, {" 1/12 ", true, "01/12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QString t = QString::fromLatin1(c.digitado);
        EXPECT_EQ(TCriteriosFiltroCl::FMesDia(t), c.aceito);
        EXPECT_EQ(t, QString::fromLatin1(c.fica));
    }
}

// FDataPeriodo takes the text, whether it is the start, the start already given and today's date,
// and returns an error text that is empty when the text is accepted. An empty start becomes
// "01/01/1950" and an empty end becomes today, here "10/03/2026". An invalid date gets a different
// message for the start and for the end. An end before the start is refused but left as typed, an
// equal end passes, and with no start given the end is not compared.
TEST(CriteriosFiltroCl, PeriodoCompletadoEmOrdem)
{
    const struct {
        const char* digitado;
        bool inicio;
        const char* inicial;
        const char* erro;
        const char* fica;
    } casos[] = {
        {"", true, "", "", "01/01/1950"},
        {"", false, "01/01/2026", "", "10/03/2026"},
        {"15/02/2026", true, "", "", "15/02/2026"},
        {"31/02/2026", true, "", "Data inválida.", "31/02/2026"},
        {"31/02/2026", false, "", "Data final inválida.", "31/02/2026"},
        {"01/01/2026", false, "15/02/2026", "Data final não pode ser menor que a inicial.", "01/01/2026"},
        {"15/02/2026", false, "15/02/2026", "", "15/02/2026"},
        {"01/01/2026", false, "", "", "01/01/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QString t = QString::fromLatin1(c.digitado);
        EXPECT_EQ(TCriteriosFiltroCl::FDataPeriodo(t, c.inicio, QString::fromLatin1(c.inicial), QStringLiteral("10/03/2026")),
                  QString::fromUtf8(c.erro));
        EXPECT_EQ(t, QString::fromLatin1(c.fica));
    }
}

// FLinhas writes one line per criterion given: a fixed label, then the code followed by its
// description from d. With nothing set there are no lines.
TEST(CriteriosFiltroCl, LinhasDosCriteriosDados)
{
    TDescricoesCriterios d{QStringLiteral("CENTRO"), QStringLiteral("BELO HORIZONTE"), QStringLiteral("OURO"),
                           QStringLiteral("POSTOS"), QStringLiteral("JOAO"), QStringLiteral("RAPIDO"), QStringLiteral("ANA")};
    TCriteriosSelecao c;
    EXPECT_TRUE(TCriteriosFiltroCl::FLinhas(c, d).isEmpty());

    c.TipoPessoa = QStringLiteral("J");
    c.Estado = QStringLiteral("MG");
    c.CodCidade = QStringLiteral("00001");
    c.CodClasCli = QStringLiteral("001");
    // The person in charge is set here yet printed only once ResponsavelVisivel is on.
    c.CodResponsavel = QStringLiteral("0007");
    EXPECT_EQ(TCriteriosFiltroCl::FLinhas(c, d),
              QStringList({QStringLiteral("Tipo de Pessoa.....: Jurídica"), QStringLiteral("Estado.............: MG"),
                           QStringLiteral("Cidade.............: 00001 BELO HORIZONTE"),
                           QStringLiteral("Status.............: 001 OURO")}));

    // The work place stands for the state and city; the person in charge
    // only where the installation keeps it.
    c.TipoPessoa = QStringLiteral("F");
    // With a work place set, the state and city lines disappear although both still hold values,
    // and clearing the status drops its line.
    c.CodPraca = QStringLiteral("0003");
    c.ResponsavelVisivel = true;
    c.CodClasCli.clear();
    c.CodTranspt = QStringLiteral("0002");
    EXPECT_EQ(TCriteriosFiltroCl::FLinhas(c, d),
              QStringList({QStringLiteral("Tipo de Pessoa.....: Física"), QStringLiteral("Praca Trabalho.....: 0003 CENTRO"),
                           QStringLiteral("Tranportadora......: 0002 RAPIDO"),
                           QStringLiteral("Responsável........: 0007 ANA")}));
}
