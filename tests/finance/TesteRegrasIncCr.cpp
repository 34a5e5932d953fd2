// The document types of the customer credit entry, how their numbers are
// kept, and the checks of the write-off type and of the values.
#include "finance/RegrasIncCr.h"

#include <gtest/gtest.h>

// Each row is a type, the typed text and the expected document. For "51" and "55" the text is
// trimmed and left-padded with zeros to 8, and a longer text keeps only its first 8 characters
// ("123456789" gives "12345678"). "98" puts "VC" before the 8 digits and does not repeat it when
// it was already typed. "56" and "99" come back unchanged.
TEST(RegrasIncCr, DocumentoDeCadaTipo)
{
    struct Caso {
        const char *tipo, *texto, *esperado;
    } casos[] = {
        {"51", "123", "00000123"},     {"55", " 4567 ", "00004567"}, {"51", "123456789", "12345678"},
        {"98", "12", "VC00000012"},    {"98", "VC12", "VC00000012"}, {"56", "12", "12"},
        {"99", "ABC-1", "ABC-1"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TRegrasIncCr::FormataDocumento(QString::fromLatin1(c.tipo), QString::fromLatin1(c.texto)),
                  QString::fromLatin1(c.esperado))
            << c.tipo << " " << c.texto;
}

// ItemDoTipo gives the position of the type in the list for the movement kind, or -1 when it is
// absent. "99" is 4 outside write-offs and "98" is 4 inside them, while "0" and "00" are the same
// write-off entry 0.
TEST(RegrasIncCr, ItemDaListaDoTipo)
{
    struct Caso {
        const char* tipo;
        bool baixa;
        int item;
    } casos[] = {{"51", false, 0}, {"99", false, 4}, {"0", false, -1}, {"", false, -1}, {"57", false, -1},
                 {"0", true, 0},   {"00", true, 0},  {"51", true, 1},   {"98", true, 4},  {"", true, -1}};
    for (const Caso& c : casos)
        EXPECT_EQ(TRegrasIncCr::ItemDoTipo(QString::fromLatin1(c.tipo), c.baixa), c.item) << c.tipo << c.baixa;
}

// RecusaTipoBaixa returns an empty text when it accepts and the message when it refuses. It also
// rewrites the variable it is given: "00" becomes "0", as the check of tipo after the call shows.
TEST(RegrasIncCr, TipoDaBaixa)
{
    struct Caso {
        const char* tipo;
        bool baixa;
        const char *fica, *mensagem;
    } casos[] = {
        {"00", false, "0", ""},
        {"0", true, "0", "Tipo de Documento Baixa inválido para movimentos de baixa!"},
        {"56", true, "56", ""},
        {"57", false, "57", "Tipo de Documento Baixa inválido!"},
    };
    for (const Caso& c : casos) {
        QString tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(TRegrasIncCr::RecusaTipoBaixa(tipo, c.baixa), QString::fromUtf8(c.mensagem)) << c.tipo;
        EXPECT_EQ(tipo, QString::fromLatin1(c.fica));
    }
}

TEST(RegrasIncCr, ValoresDoMovimento)
{
    // A credit of 0.004 is already refused as zero, while an equal credit and amount used (10 and
    // 10) pass.
    EXPECT_EQ(TRegrasIncCr::RecusaValor(0.004, 0), QStringLiteral("Valor do crédito não pode ser zero!"));
    EXPECT_EQ(TRegrasIncCr::RecusaValor(10, 10.01),
              QStringLiteral("Valor do crédito não pode ser inferior ao valor aproveitado!"));
    EXPECT_TRUE(TRegrasIncCr::RecusaValor(10, 10).isEmpty());
    // A write-off up to the credit passes; an altered one counts without its old value.
    EXPECT_FALSE(TRegrasIncCr::ExcedeCredito(100, 60, 40, 0));
    EXPECT_TRUE(TRegrasIncCr::ExcedeCredito(100, 60, 40.01, 0));
    // The 100 already used includes the old write-off of 30, so 100 − 30 + 30 = 100 stays within
    // the credit of 100.
    EXPECT_FALSE(TRegrasIncCr::ExcedeCredito(100, 100, 30, 30));
}
