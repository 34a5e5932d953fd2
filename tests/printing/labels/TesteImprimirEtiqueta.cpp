// Label page printing: a definition stored in CONFIGETIQUETA drawn into a
// PDF and read back (positions, texts, bar codes).
#include "../PdfTeste.h"
#include "BaseTeste.h"
#include "core/Mensagens.h"
#include "printing/labels/ImprimirEtiqueta.h"

#include <gtest/gtest.h>

namespace {

// Points per sheet unit; expected PDF positions are unit values times this. For example, the 0,1
// lateral margin gives 0,1 × 29,39 ≈ 2,94 pt.
constexpr double kPt = 72.0 / 2.45;

// The statement names three fields, so each label prints code, description and price on successive
// lines. The grid's quantity column is not among them.
const QString kComando =
    QStringLiteral(" Select PRODUTO.CODPROD,PRODUTO.DESCRICAO,PRODUTO.PRECO From Produto ");

class ImprimirEtiqueta : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // One product row exists so the label statement has data to run against.
        Executa(QStringLiteral("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRECO) VALUES ('000001', 'TESTE', 1)"));
    }
    // The standard sheet: margins 0,1 and 0,2, pitch 2,85 x 1,65, 16 x 5,
    // font 7, text size 15.
    void Define(const QString& extras = QString(), const QVariantList& valores = {})
    {
        QVariantList v{kComando};
        v += valores;
        // :P1 is bound to kComando, and any extra columns are appended to both lists, with their
        // values bound from :P2 on. Bar codes start off ('N', field -1).
        Executa(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, COMANDO, MARGEMLATERAL, MARGEMSUPERIOR, "
                               "LARGURA, ALTURA, LINHA, COLUNA, FONTE, TAMANHOTEXTO, LARGURACODBARRA, "
                               "ALTURACODBARRA, USACODBARRA, CAMPOUSACODBARRA, MODELO, TABELA") +
                    (extras.isEmpty() ? QString() : QStringLiteral(", ") + extras) +
                    QStringLiteral(") VALUES ('001', 'TESTE', :P1, 0.1, 0.2, 2.85, 1.65, 16, 5, 7, 15, 0.02, 0.7, "
                                   "'N', -1, 0, 'P'") +
                    Marcadores(int(valores.size())) + QStringLiteral(")"),
                v);
    }
    // The numbering starts at 2 because :P1 is already taken; for n = 2 the result is ", :P2,
    // :P3".
    static QString Marcadores(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QStringLiteral(", :P%1").arg(i + 2);
        return s;
    }
    void Campo(const QString& campo, const QString& colunas, const QVariantList& valores)
    {
        QVariantList v{campo};
        v += valores;
        // :P1 carries the field name; the listed columns take the following values for label
        // '001'.
        Executa(QStringLiteral("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ") + colunas +
                    QStringLiteral(") VALUES ('001', :P1") + Marcadores(int(valores.size())) + QStringLiteral(")"),
                v);
    }
    static QStringList Linha(const QString& cod, const QString& desc, const QString& preco, const QString& qtd,
                             bool marcada = true)
    {
        // Column 0 marks whether the row prints: "." when checked, empty when not. Quantity is the
        // last column.
        return {marcada ? QStringLiteral(".") : QString(), cod, desc, preco, qtd};
    }
    static TGradeEtiquetas Grade(const QList<QStringList>& linhas)
    {
        // Row 0 is the header, so grade[1] is the first data row.
        TGradeEtiquetas g{{QString(), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço"),
                           QStringLiteral("Qtde")}};
        for (const auto& l : linhas)
            g << l;
        return g;
    }
    QList<TPalavraPdf> Imprime(const TGradeEtiquetas& grade, double saltar = 0)
    {
        m_pdf = PastaTemporaria() + QStringLiteral("/etiquetas.pdf");
        // saltar is the number of sheet positions to leave empty before the first label. The
        // result goes to m_ok, and the words are read back from the PDF whatever happened.
        m_ok = m_impressao.GeraPdf(ZeZidivud.get(), grade, QStringLiteral("001"), saltar, m_pdf);
        return PalavrasPdf(m_pdf);
    }
    static QList<TPalavraPdf> Com(const QList<TPalavraPdf>& palavras, const QString& texto)
    {
        QList<TPalavraPdf> r;
        for (const auto& p : palavras)
            if (p.texto == texto)
                r << p;
        return r;
    }
    // A single printer object serves each test, so ComandosExecutados can be compared after
    // successive runs.
    TFImprimirEtiqueta m_impressao;
    QString m_pdf;
    bool m_ok = false;
};

TEST_F(ImprimirEtiqueta, GeometriaDaFolhaComPosicoesSaltadas)
{
    Define();
    // With 3 positions skipped on the 5-column sheet, AAA1's two labels take positions 4 and 5 of
    // row 1. BBB2's three labels fill positions 1–3 of row 2.
    const auto palavras = Imprime(Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("PRODA"), QStringLiteral("1,00"),
                                               QStringLiteral("2")),
                                         Linha(QStringLiteral("BBB2"), QStringLiteral("PRODB"), QStringLiteral("2,00"),
                                               QStringLiteral("3"))}),
                                  3);
    ASSERT_TRUE(m_ok);
    EXPECT_EQ(PaginasPdf(m_pdf), 1);
    // The first row's first line reaches above the page (its base line is
    // 0,2 units from the edge), so its words are read on the second line.
    const auto a = Com(palavras, QStringLiteral("PRODA"));
    ASSERT_EQ(a.size(), 2);
    // Position 4 starts at (0,1 + 3 × 2,85) × kPt = 8,65 × 29,39 ≈ 254,2, and position 5 at 11,5
    // units ≈ 337,96.
    EXPECT_NEAR(a[0].x0, 254.20, 1.0);
    EXPECT_NEAR(a[1].x0, 337.96, 1.0);
    EXPECT_NEAR(a[0].y1, a[1].y1, 0.1);
    const auto b = Com(palavras, QStringLiteral("BBB2"));
    ASSERT_EQ(b.size(), 3);
    // These are 0,1, 2,95 and 5,8 units, the lateral margin plus 0, 1 and 2 pitches.
    const double xs[] = {2.94, 86.69, 170.45};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b[i].x0, xs[i], 1.0);
        // The base line of the first value is the label's top: 1,85 units.
        EXPECT_LT(b[i].y0, 54.37);
        // 1,85 units × kPt ≈ 54,37 pt, the top margin 0,2 plus one row height of 1,65.
        EXPECT_GT(b[i].y1, 54.37);
        EXPECT_LT(b[i].y1 - 54.37, 3.0);
    }
    // The further values go on the next lines, below the first.
    const auto descB = Com(palavras, QStringLiteral("PRODB"));
    ASSERT_EQ(descB.size(), 3);
    EXPECT_GT(descB[0].y1, b[0].y1 + 5);
    EXPECT_NEAR(descB[0].x0, b[0].x0, 0.5);
}

TEST_F(ImprimirEtiqueta, LinhaDesmarcadaOuComZeroNaoImprimeEQuebraDePagina)
{
    // A sheet of 1 row by 2 columns holds two labels per page, and no lateral margin is given.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, COMANDO, MARGEMSUPERIOR, LARGURA, ALTURA, LINHA, "
                           "COLUNA, FONTE, TAMANHOTEXTO) VALUES ('001', 'X', :P1, 0.5, 3, 2, 1, 2, 7, 15)"),
            {kComando});
    const auto palavras =
        Imprime(Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("3")),
                       Linha(QStringLiteral("CCC3"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("2"),
                             false),
                       Linha(QStringLiteral("DDD4"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("0"))}));
    ASSERT_TRUE(m_ok);
    EXPECT_EQ(PaginasPdf(m_pdf), 2);
    const auto a = Com(palavras, QStringLiteral("AAA1"));
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].pagina, 1);
    EXPECT_EQ(a[1].pagina, 1);
    // AAA1's third label starts page 2 at its first position, at x ≈ 0.
    EXPECT_EQ(a[2].pagina, 2);
    EXPECT_NEAR(a[2].x0, 0, 1.0);
    // The unchecked row and the row with quantity 0 print nothing.
    EXPECT_TRUE(Com(palavras, QStringLiteral("CCC3")).isEmpty());
    EXPECT_TRUE(Com(palavras, QStringLiteral("DDD4")).isEmpty());
}

TEST_F(ImprimirEtiqueta, EtiquetaNaoTabuladaNaoDesenhaNada)
{
    // COLUNA 0 is refused before anything is drawn: one message, a false result and no words.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, COMANDO, COLUNA, LINHA, FONTE, TAMANHOTEXTO) "
                           "VALUES ('001', 'X', :P1, 0, 16, 7, 15)"),
            {kComando});
    TGravadorMensagens msgs;
    const auto palavras =
        Imprime(Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("1"))}));
    EXPECT_FALSE(m_ok);
    EXPECT_EQ(msgs.Textos(),
              QStringList{QStringLiteral("Não é possível imprimir sua etiqueta caso ela não esteja tabulada!")});
    EXPECT_TRUE(palavras.isEmpty());
}

TEST_F(ImprimirEtiqueta, QuantidadeQueNaoEInteiraEncerraARodada)
{
    Define();
    TGravadorMensagens msgs;
    const auto palavras =
        Imprime(Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("1,5"))}));
    EXPECT_FALSE(m_ok);
    ASSERT_EQ(msgs.registros.size(), 1);
    EXPECT_TRUE(palavras.isEmpty());
}

TEST_F(ImprimirEtiqueta, MascaraSoParaValoresComDuasDecimais)
{
    Define();
    Campo(QStringLiteral("PRODUTO.PRECO"), QStringLiteral("MASCARA"), {QStringLiteral("###,##0.00")});
    const auto palavras =
        Imprime(Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("D"), QStringLiteral("1234,50"), QStringLiteral("1")),
                       Linha(QStringLiteral("BBB2"), QStringLiteral("D"), QStringLiteral("12,5"), QStringLiteral("1"))}));
    // The mask turns 1234,50 into 1.234,50, but 12,5 has one decimal and is printed unchanged.
    EXPECT_EQ(Com(palavras, QStringLiteral("1.234,50")).size(), 1);
    EXPECT_EQ(Com(palavras, QStringLiteral("12,5")).size(), 1);
}

TEST_F(ImprimirEtiqueta, EtiquetaComCodigoDeBarrasIgnoraMascaras)
{
    Define();
    // With bar codes on field 0, the price mask from the field setting is not applied.
    Executa(QStringLiteral("UPDATE CONFIGETIQUETA SET USACODBARRA = 'S', CAMPOUSACODBARRA = 0"));
    Campo(QStringLiteral("PRODUTO.PRECO"), QStringLiteral("MASCARA"), {QStringLiteral("###,##0.00")});
    const auto palavras = Imprime(Grade({Linha(QStringLiteral("7891234567895"), QStringLiteral("D"),
                                               QStringLiteral("1234,50"), QStringLiteral("1"))}));
    ASSERT_TRUE(m_ok);
    EXPECT_EQ(Com(palavras, QStringLiteral("1234,50")).size(), 1);
    // The bar code's readable text.
    EXPECT_EQ(Com(palavras, QStringLiteral("7891234567895")).size(), 1);
}

TEST_F(ImprimirEtiqueta, CodificacaoDePrecoNumaSoPassagem)
{
    struct Caso {
        QString codificacao, valor, esperado;
    };
    // Each digit d maps to the character at index d, the decimal comma to index 10 and the minus
    // to index 11. So 12,50 becomes B C / F A. In the second case 1→2 and 0→1 give 21,6; the 2
    // produced is not encoded again.
    const Caso casos[] = {
        {QStringLiteral("ABCDEFGHIJ/X"), QStringLiteral("12,50"), QStringLiteral("BC/FA")},
        {QStringLiteral("1234567890,-"), QStringLiteral("10,5"), QStringLiteral("21,6")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codificacao.toStdString());
        // Both tables are emptied so each case starts from a single definition and a single field
        // setting.
        Executa(QStringLiteral("DELETE FROM CONFIGETIQUETA"));
        Executa(QStringLiteral("DELETE FROM CONFIGETIQUETACAMPOS"));
        Define();
        Campo(QStringLiteral("PRODUTO.PRECO"), QStringLiteral("CODIFICACAO"), {c.codificacao});
        const TGradeEtiquetas grade =
            Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("D"), c.valor, QStringLiteral("3"))});
        const auto palavras = Imprime(grade);
        EXPECT_EQ(Com(palavras, c.esperado).size(), 3);
        // The grid passed in keeps the unencoded price.
        EXPECT_EQ(grade[1][3], c.valor);
    }
    EXPECT_EQ(FCodificaValor(QStringLiteral("-10,5"), QStringLiteral("1234567890,-")), QStringLiteral("-21,6"));
}

TEST_F(ImprimirEtiqueta, ListaDeRotulos)
{
    // The labels are split at ';', one per field in order, and are printed directly before each
    // value with no space. Skipping 5 positions puts the label on the second sheet row.
    Define(QStringLiteral("USAROTULO, ROTULO"), {QStringLiteral("S"), QStringLiteral("Cód:;Descrição:;R$:")});
    const auto palavras =
        Imprime(Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("PRODA"), QStringLiteral("1,00"), QStringLiteral("1"))}), 5);
    EXPECT_EQ(Com(palavras, QStringLiteral("Cód:AAA1")).size(), 1);
    EXPECT_EQ(Com(palavras, QStringLiteral("Descrição:PRODA")).size(), 1);
    EXPECT_EQ(Com(palavras, QStringLiteral("R$:1,00")).size(), 1);
}

TEST_F(ImprimirEtiqueta, TamanhoDeTextoZeroImprimeSoOsRotulos)
{
    Define(QStringLiteral("USAROTULO, ROTULO"), {QStringLiteral("S"), QStringLiteral("Cód:")});
    // With text size 0, the values disappear and only the label text remains.
    Executa(QStringLiteral("UPDATE CONFIGETIQUETA SET TAMANHOTEXTO = 0"));
    const auto palavras =
        Imprime(Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("PRODA"), QStringLiteral("1,00"), QStringLiteral("1"))}), 5);
    QStringList textos;
    for (const auto& p : palavras)
        textos << p.texto;
    EXPECT_EQ(textos, QStringList{QStringLiteral("Cód:")});
}

TEST_F(ImprimirEtiqueta, EspacoSuperiorMedidoDoTopoDaEtiqueta)
{
    Define();
    Campo(QStringLiteral("PRODUTO.PRECO"), QStringLiteral("ESPSUPERIOR, ALINHAMENTO"), {0.8, QStringLiteral("D")});
    const auto palavras = Imprime(
        Grade({Linha(QStringLiteral("AAA1"), QStringLiteral("PRODA"), QStringLiteral("9,99"), QStringLiteral("1"))}), 5);
    const auto preco = Com(palavras, QStringLiteral("9,99"));
    ASSERT_EQ(preco.size(), 1);
    // Second sheet row (skip 5): top 1,85; the base line 0,8 below it.
    const double base = (1.85 + 0.8) * kPt;
    EXPECT_LT(preco[0].y0, base);
    EXPECT_GT(preco[0].y1, base);
    EXPECT_LT(preco[0].y1 - base, 3.0);
    // Right-aligned: ends 0,5 before the label's right edge.
    EXPECT_NEAR(preco[0].x1, (0.1 + 2.85 - 0.5) * kPt, 1.0);
}

TEST_F(ImprimirEtiqueta, UmCodigoDeBarrasPorEtiqueta)
{
    Define();
    Executa(QStringLiteral("UPDATE CONFIGETIQUETA SET USACODBARRA = 'S', CAMPOUSACODBARRA = 0, MODELO = 0"));
    Imprime(Grade({Linha(QStringLiteral("7891234567895"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("3"))}));
    ASSERT_TRUE(m_ok);
    if (!TemZbarimg())
        GTEST_SKIP() << "zbarimg não instalado";
    // zbarimg reports identical symbols of one image only once: each label's
    // own area is read on its own, and must hold exactly its one symbol.
    for (int i = 0; i < 3; ++i) {
        // This is label i's area on the first sheet row: lateral margin plus i pitches across, top
        // margin 0,2 down, one label's width and height.
        const QRectF etiqueta((0.1 + i * 2.85) * kPt, 0.2 * kPt, 2.85 * kPt, 1.65 * kPt);
        EXPECT_EQ(CodigosBarrasPdf(m_pdf, 1, 600, etiqueta), QStringList{QStringLiteral("EAN-13:7891234567895")})
            << "etiqueta " << i + 1;
    }
    // The fourth position of the row is empty.
    EXPECT_EQ(CodigosBarrasPdf(m_pdf, 1, 600, QRectF((0.1 + 3 * 2.85) * kPt, 0.2 * kPt, 2.85 * kPt, 1.65 * kPt)),
              QStringList());
}

TEST_F(ImprimirEtiqueta, ComandosNaoCrescemComAsEtiquetas)
{
    Define();
    Campo(QStringLiteral("PRODUTO.PRECO"), QStringLiteral("MASCARA"), {QStringLiteral("###,##0.00")});
    Imprime(Grade({Linha(QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("1"))}));
    // Raising the quantity from 1 to 200 must not change the count of statements run, so per-field
    // lookups such as the mask are not repeated for each label.
    const int uma = m_impressao.ComandosExecutados();
    Imprime(Grade({Linha(QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("200"))}));
    EXPECT_EQ(m_impressao.ComandosExecutados(), uma);
}

TEST(CamposDoComando, ListaEntreSelectEFrom)
{
    // The fields are the comma-separated names between Select and From, trimmed, and anything
    // after From is ignored.
    EXPECT_EQ(CamposDoComando(QStringLiteral(" Select PRODUTO.CODPROD, PRODUTO.PRECO From Produto Left Join X")),
              (QStringList{QStringLiteral("PRODUTO.CODPROD"), QStringLiteral("PRODUTO.PRECO")}));
}

} // namespace
