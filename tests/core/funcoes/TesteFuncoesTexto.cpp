// Text routines and fixed-width codes.
#include "core/FuncoesTexto.h"
#include "core/ui/FuncoesTextoUi.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

struct CasoCodigo {
    const char* texto;
    int n;
    const char* esperado;
};

} // namespace

TEST(FuncoesTexto, ZeroEsquerdaCortaPelaDireitaEPreenche)
{
    // Blanks are trimmed, the rightmost n characters are kept ("1000" → "000"), zeros fill the
    // left, letters stay, and n = 0 gives empty text.
    const CasoCodigo casos[] = {
        {"7", 3, "007"},       {"1000", 3, "000"},     {"", 4, "0000"},     {"  12 ", 4, "0012"},
        {"123456", 6, "123456"}, {"1234567", 6, "234567"}, {"5", 0, ""},     {"ABC", 5, "00ABC"},
        {"01", 2, "01"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ZeroEsquerda(QString::fromUtf8(c.texto), c.n), QString::fromUtf8(c.esperado))
            << c.texto << " / " << c.n;
}

TEST(FuncoesTexto, SubstituiTextoRepeteSemLacoInfinito)
{
    struct Caso {
        const char* texto, *procurado, *novo, *esperado;
    };
    // The replacement repeats until the searched text is gone: "xxxx" → "xx" → "x". When the new
    // text contains the searched text it runs once, so "b" → "bb" stops at "abbc". An empty search
    // leaves the text as it is.
    const Caso casos[] = {
        {"12.345.678/0001-90", ".", "", "12345678/0001-90"},
        {"01/02/2025", "/", ".", "01.02.2025"},
        {"a   b", "  ", " ", "a b"},             // re-applied until no double blank is left
        {"xxxx", "xx", "x", "x"},
        {"abc", "b", "bb", "abbc"},               // replacement holds the searched text: one pass only
        {"abc", "b", "b", "abc"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.procurado), QString::fromUtf8(c.novo)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " [" << c.procurado << "→" << c.novo << "]";
}

TEST(FuncoesTexto, ContemTextoComoConjunto)
{
    // The test is case-sensitive; empty text counts as contained in any text, empty text included.
    EXPECT_TRUE(FContemTexto(QStringLiteral("S"), QStringLiteral("SN")));
    EXPECT_FALSE(FContemTexto(QStringLiteral("s"), QStringLiteral("SN")));
    EXPECT_TRUE(FContemTexto(QString(), QStringLiteral("SN")));
    EXPECT_TRUE(FContemTexto(QString(), QString()));
    EXPECT_FALSE(FContemTexto(QStringLiteral("5"), QStringLiteral("234")));
}

TEST(FuncoesTexto, AjustesDeLargura)
{
    struct Caso {
        QString obtido;
        const char* esperado;
    };
    // FAjustaDireita and FCompletaEsquerda keep the rightmost characters, while FAjustaEsquerda
    // and FCompletaDireita keep the leftmost. FEspacosEsquerda never cuts, FEspacos of a negative
    // count gives empty text, and FDireita returns a shorter text whole.
    const Caso casos[] = {
        {FAjustaEsquerda(QStringLiteral("  abc"), 5), "abc  "},
        {FAjustaEsquerda(QStringLiteral("abcdefg"), 3), "abc"},
        {FAjustaEsquerda(QStringLiteral("ab cdef"), 3), "ab "}, // cut, then trimmed and filled again
        {FAjustaEsquerda(QString(), 2), "  "},
        {FAjustaDireita(QStringLiteral("abc"), 5), "  abc"},
        {FAjustaDireita(QStringLiteral("abcdef"), 3), "def"},
        {FAjustaDireita(QString(), 3), "   "},
        {FCompletaDireita(QStringLiteral("ab"), 4, QLatin1Char('_')), "ab__"},
        {FCompletaDireita(QStringLiteral("abcdef"), 4, QLatin1Char('_')), "abcd"},
        {FCompletaEsquerda(QStringLiteral("12"), 4, QLatin1Char('0')), "0012"},
        {FCompletaEsquerda(QStringLiteral("12345"), 4, QLatin1Char('0')), "2345"},
        {FEspacosEsquerda(5, QStringLiteral("ab")), "   ab"},
        {FEspacosEsquerda(1, QStringLiteral("abc")), "abc"},
        {FEspacos(3), "   "},
        {FEspacos(-1), ""},
        {FReplica(QStringLiteral("-="), 3), "-=-=-="},
        {FReplica(QStringLiteral("-"), 0), ""},
        {FDireita(QStringLiteral("abcdef"), 2), "ef"},
        {FDireita(QStringLiteral("ab"), 5), "ab"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));
}

TEST(FuncoesTexto, DigitosENumeros)
{
    EXPECT_TRUE(FSoDigitos(QStringLiteral("0123")));
    EXPECT_TRUE(FSoDigitos(QString()));
    EXPECT_FALSE(FSoDigitos(QStringLiteral("12a")));
    EXPECT_FALSE(FSoDigitos(QStringLiteral("-1")));
    // The minus sign is dropped with the other non-digits. FSoNumerosVirgula keeps the comma alone
    // among the non-digits.
    EXPECT_EQ(FSoNumeros(QStringLiteral("-15")), QStringLiteral("15"));
    EXPECT_EQ(FSoNumeros(QStringLiteral("12.345-6/7")), QStringLiteral("1234567"));
    EXPECT_EQ(FSoNumerosVirgula(QStringLiteral(" R$ 1.234,56 ")), QStringLiteral("1234,56"));
    // The position is 1-based: the last '.' is at index 7, so 8 is returned, and 0 means the
    // character is absent. "Ç" gives 199 and empty text gives 0.
    EXPECT_EQ(FUltimaPosicao(QStringLiteral("###,##0.000"), QLatin1Char('.')), 8);
    EXPECT_EQ(FUltimaPosicao(QStringLiteral("###"), QLatin1Char('.')), 0);
    EXPECT_EQ(FCodigoAscii(QStringLiteral("A")), 65);
    EXPECT_EQ(FCodigoAscii(QStringLiteral("Ç")), 199);
    EXPECT_EQ(FCodigoAscii(QString()), 0);
    EXPECT_EQ(FDigitoParaCaractere(7), QStringLiteral("7"));
    // Only 0 to 9 map to a character; 10 gives empty text.
    EXPECT_EQ(FDigitoParaCaractere(10), QString());
    EXPECT_EQ(FIIf(true, 1, QStringLiteral("b")).toInt(), 1);
    EXPECT_EQ(FIIf(false, 1, QStringLiteral("b")).toString(), QStringLiteral("b"));
}

TEST(FuncoesTexto, MensagemDeCampoInexistente)
{
    // The table name is taken from before the colon and the field name from between the quotes.
    EXPECT_EQ(FMsgCampoInexistente(QStringLiteral("PRODUTO: FIELD 'PRECODOLAR' NOT FOUND")),
              QStringLiteral("Atenção a Tabela PRODUTO está sem o seguinte campo -> PRECODOLAR"));
}

TEST(FuncoesTexto, LocalizaNaGrade)
{
    // Items exist only in column 1; column 0 is left without items.
    QTableWidget grade(3, 2);
    grade.setItem(0, 1, new QTableWidgetItem(QStringLiteral("A")));
    grade.setItem(1, 1, new QTableWidgetItem(QStringLiteral("B")));
    grade.setItem(2, 1, new QTableWidgetItem(QStringLiteral("A")));
    // A start of −1 searches from the top. A start of 0 begins after row 0 and finds row 2.
    // Matching is case-sensitive, and blank text, or a column without items, gives −1.
    EXPECT_EQ(FLocalizaNaGrid(&grade, 1, -1, QStringLiteral("A")), 0);
    EXPECT_EQ(FLocalizaNaGrid(&grade, 1, 0, QStringLiteral("A")), 2);
    EXPECT_EQ(FLocalizaNaGrid(&grade, 1, -1, QStringLiteral("a")), -1);
    EXPECT_EQ(FLocalizaNaGrid(&grade, 1, -1, QStringLiteral("  ")), -1);
    EXPECT_EQ(FLocalizaNaGrid(&grade, 0, -1, QStringLiteral("A")), -1);
}
