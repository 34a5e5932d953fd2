// The decisions of the stock entry/exit screen, each over a table of cases.
#include "stock/ConsultasMovEnSai.h"
#include "stock/RegrasMovEnSai.h"

#include <gtest/gtest.h>

// Each row pairs the configuration flag, the kind and the typed cost with whether
// FUsaPrecoMedioMovEnSai should answer true, meaning the average price replaces the typed one.
TEST(RegrasMovEnSai, PrecoMedioOuDigitado)
{
    // informaCusto is passed as the first argument of both rule functions, and medio is the
    // expected answer of FUsaPrecoMedioMovEnSai.
    struct Caso {
        bool informaCusto;
        const char* tipo;
        double digitado;
        bool medio;
    };
    const Caso casos[] = {
        // The cost not typed: every entry and exit takes the average.
        {false, "E", 5, true},
        {false, "S", 0, true},
        // A purchase keeps what was typed, unless nothing was.
        {false, "C", 5, false},
        {false, "C", 0, true},
        // The cost typed by configuration: kept when above zero.
        {true, "E", 5, false},
        {true, "S", 0, true},
        {true, "E", -1, true},
    };
    for (const Caso& c : casos) {
        // Labels any failure with the kind, the typed value and the flag, so the failing row of
        // the table can be told apart; std::to_string prints 5 as "5.000000".
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.digitado) + (c.informaCusto ? " informa" : ""));
        EXPECT_EQ(FUsaPrecoMedioMovEnSai(c.informaCusto, QString::fromLatin1(c.tipo), c.digitado), c.medio);
    }
    // A price is required for a purchase ("C") with the flag off and for an entry ("E") with it
    // on, but not for an exit ("S") with it off.
    EXPECT_TRUE(FPrecoObrigatorioMovEnSai(false, QStringLiteral("C")));
    EXPECT_TRUE(FPrecoObrigatorioMovEnSai(true, QStringLiteral("E")));
    EXPECT_FALSE(FPrecoObrigatorioMovEnSai(false, QStringLiteral("S")));
}

TEST(RegrasMovEnSai, TipoEDocumentoRecusados)
{
    // Each refusal function returns the message to show and an empty QString when it accepts, so a
    // test compares the text itself.
    EXPECT_EQ(FRecusaTipoMovEnSai(QString(), false, false), QStringLiteral("O tipo do movimento não pode ficar em branco."));
    EXPECT_EQ(FRecusaTipoMovEnSai(QStringLiteral("X"), false, false), QStringLiteral("Tipo inválido!"));
    // With the third argument true, an entry is refused with the purchases-only message while a
    // purchase passes; an exit passes when that argument is false.
    EXPECT_EQ(FRecusaTipoMovEnSai(QStringLiteral("E"), true, true),
              QStringLiteral("O sistema está configurado para permitir somente compras!"));
    EXPECT_EQ(FRecusaTipoMovEnSai(QStringLiteral("C"), true, true), QString());
    EXPECT_EQ(FRecusaTipoMovEnSai(QStringLiteral("S"), true, false), QString());

    // On inclusion an existing document is refused; on alteration, deletion and consultation a
    // missing one is refused; the opposite case passes in each.
    EXPECT_EQ(FRecusaDocumentoMovEnSai(TOpcao::Inclusao, true), QStringLiteral("Documento já cadastrado!"));
    EXPECT_EQ(FRecusaDocumentoMovEnSai(TOpcao::Inclusao, false), QString());
    for (TOpcao o : {TOpcao::Alteracao, TOpcao::Exclusao, TOpcao::Consulta}) {
        EXPECT_EQ(FRecusaDocumentoMovEnSai(o, false), QStringLiteral("Documento não cadastrado!"));
        EXPECT_EQ(FRecusaDocumentoMovEnSai(o, true), QString());
    }
}

TEST(RegrasMovEnSai, TextoDaCelulaAposATecla)
{
    struct Caso {
        const char* atual;
        const char* tecla;
        bool apaga, continua;
        const char* depois;
    };
    // continua true appends the key to the cell's text or removes its last character on delete;
    // false replaces the text or empties it; deleting from an empty text leaves it empty.
    const Caso casos[] = {
        {"12", "3", false, true, "123"},
        {"12", "3", false, false, "3"},
        {"12", "", true, true, "1"},
        {"12", "", true, false, ""},
        {"", "", true, true, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FTextoAposTeclaMovEnSai(QString::fromLatin1(c.atual), QString::fromLatin1(c.tecla), c.apaga, c.continua),
                  QString::fromLatin1(c.depois))
            << c.atual << " + " << c.tecla;
}

TEST(RegrasMovEnSai, CelulasDoItemGuardado)
{
    TItemGuardadoMovEnSai i;
    i.CodProd = QStringLiteral("000001");
    i.CodGrade = QStringLiteral("0000");
    i.Descricao = QStringLiteral("OLEO");
    i.UnidadeSaida = QStringLiteral("UN");
    i.Quantidade = 2;
    i.Referencia = QStringLiteral("R1");
    // Nine cells: an empty first cell, then code, description, unit, grade, quantity with three
    // decimals, and unit price and total with two decimals (2 × 1,5 = 3,00), all in comma
    // notation, and lastly the reference.
    QStringList esperado{QString(), QStringLiteral("000001"), QStringLiteral("OLEO"), QStringLiteral("UN"),
                         QStringLiteral("0000 - GRADE PADRÃO"), QStringLiteral("2,000"), QStringLiteral("1,50"),
                         QStringLiteral("3,00"), QStringLiteral("R1")};
    EXPECT_EQ(FCelulasItemMovEnSai(i, 1.5), esperado);
    // Grade "0000" is shown with " - GRADE PADRÃO", but any other grade code is shown alone, so
    // only cell 4 changes.
    i.CodGrade = QStringLiteral("0002");
    esperado[4] = QStringLiteral("0002");
    EXPECT_EQ(FCelulasItemMovEnSai(i, 1.5), esperado);
}
