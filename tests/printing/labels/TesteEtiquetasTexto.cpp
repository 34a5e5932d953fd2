// Text labels: strips of labels across, fields at their columns, masks,
// price code and lookups through the product form's datasets (a fake).
#include "BaseTeste.h"
#include "core/db/MemTable.h"
#include "printing/labels/EtiquetasTexto.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stands in for the product form. AbreProduto refills the one-row product table with the code and
// with the group taken from gruposPorProduto, and DataSet hands out the two tables by name.
class TFormFalso : public IFormProdutoEtiquetas
{
public:
    TFormFalso()
    {
        produto.AddField(QStringLiteral("CODPROD"), TFieldType::String, 6);
        produto.AddField(QStringLiteral("CODGRUPO"), TFieldType::String, 3);
        produto.Open();
        grupos.AddField(QStringLiteral("CODGRUPO"), TFieldType::String, 3);
        grupos.AddField(QStringLiteral("DESCRICAO"), TFieldType::String, 20);
        grupos.Open();
        grupos.Append();
        grupos.FieldByName(QStringLiteral("CODGRUPO")).SetValue(QStringLiteral("001"));
        grupos.FieldByName(QStringLiteral("DESCRICAO")).SetValue(QStringLiteral("OLEOS"));
        grupos.Post();
    }
    // The second argument is not used here.
    void AbreProduto(const QString& codProd, const QString&) override
    {
        ++aberturas;
        produto.EmptyTable();
        produto.Append();
        produto.FieldByName(QStringLiteral("CODPROD")).SetValue(codProd);
        // QHash::value gives an empty string for a code not in the map, so such a product gets no
        // group.
        produto.FieldByName(QStringLiteral("CODGRUPO")).SetValue(gruposPorProduto.value(codProd));
        produto.Post();
    }
    // Any name other than "Produto" or "GruProd" gives null.
    TDataSet* DataSet(const QString& nome) override
    {
        return nome == QLatin1String("Produto") ? static_cast<TDataSet*>(&produto)
               : nome == QLatin1String("GruProd") ? static_cast<TDataSet*>(&grupos)
                                                  : nullptr;
    }
    TMemTable produto, grupos;
    QHash<QString, QString> gruposPorProduto;
    // Counts AbreProduto calls, which the strip test expects to be one per product printed.
    int aberturas = 0;
};

class EtiquetasTexto : public ::testing::Test
{
protected:
    // Each test starts with three labels across, 30 characters wide and 4 lines high; tests change
    // these before building.
    void SetUp() override
    {
        prodTmp.AddField(QStringLiteral("PRECO15DESC"), TFieldType::Float);
        prodTmp.AddField(QStringLiteral("CODPROD"), TFieldType::String, 6);
        prodTmp.AddField(QStringLiteral("DESCRICAO"), TFieldType::String, 50);
        prodTmp.AddField(QStringLiteral("PRECO"), TFieldType::Float);
        prodTmp.Open();
        layout.Qtde = 3;
        layout.Largura = 30;
        layout.Altura = 4;
    }
    void Produto(const QString& cod, double preco)
    {
        prodTmp.Append();
        // PRECO15DESC gets 85% of the price.
        prodTmp.FieldByName(QStringLiteral("PRECO15DESC")).SetValue(preco * 0.85);
        prodTmp.FieldByName(QStringLiteral("CODPROD")).SetValue(cod);
        prodTmp.FieldByName(QStringLiteral("DESCRICAO")).SetValue(QStringLiteral("PROD ") + cod);
        prodTmp.FieldByName(QStringLiteral("PRECO")).SetValue(preco);
        prodTmp.Post();
    }
    // An empty record stands for a skipped label position.
    void Salto()
    {
        prodTmp.Append();
        prodTmp.Post();
    }
    // Nome and Campo get the same field name; size and decimals default to 0.
    static TCampoTabEtq Campo(const QString& campo, int linha, int coluna, int tamanho = 0, int decimais = 0)
    {
        TCampoTabEtq c;
        c.Nome = campo;
        c.Campo = campo;
        c.Linha = linha;
        c.Coluna = coluna;
        c.Tamanho = tamanho;
        c.Decimais = decimais;
        return c;
    }
    // Every strip is built for company "01".
    QStringList Monta() { return MontaEtiquetasTexto(layout, prodTmp, form, QStringLiteral("01")); }

    TMemTable prodTmp;
    TLayoutEtiquetaTexto layout;
    TFormFalso form;
};

TEST_F(EtiquetasTexto, FaixasDeEtiquetasEColunas)
{
    layout.Campos = {Campo(QStringLiteral("CODPROD"), 0, 2), Campo(QStringLiteral("CODPROD"), 0, 10)};
    for (int i = 1; i <= 7; ++i)
        Produto(QStringLiteral("00000%1").arg(i), i);
    // Seven products at three across fill three strips of four lines, which gives 12 lines.
    const QStringList linhas = Monta();
    ASSERT_EQ(linhas.size(), 12);
    EXPECT_EQ(form.aberturas, 7);
    // The second label's fields at columns 2 and 10 print at 32 and 40.
    EXPECT_EQ(linhas[0].indexOf(QStringLiteral("000002")), 32);
    EXPECT_EQ(linhas[0].indexOf(QStringLiteral("000002"), 33), 40);
    // The last strip holds one label.
    EXPECT_TRUE(linhas[8].contains(QStringLiteral("000007")));
    // The code at column 2, blanks up to column 10, then the code again: "000007  000007" once
    // trimmed.
    EXPECT_EQ(linhas[8].trimmed().size(), QStringLiteral("000007  000007").size());
    // A label line that holds no field comes out empty rather than padded.
    EXPECT_TRUE(linhas[9].isEmpty());
}

TEST_F(EtiquetasTexto, PrecoMascaradoECodificado)
{
    layout.Qtde = 1;
    layout.Altura = 2;
    layout.Campos = {Campo(QStringLiteral("PRECO"), 0, 0, 12, 2), Campo(QStringLiteral("CODPROD"), 1, 0),
                     Campo(QStringLiteral("PRECO"), 0, 10, 12, 2)};
    Produto(QStringLiteral("000001"), 1234.5);
    // Size 12 with 2 decimals right-aligns "1.234,50" in 12 characters, and each field is followed
    // by two blanks.
    EXPECT_EQ(Monta(), (QStringList{QStringLiteral("    1.234,50  "), QStringLiteral("000001        1.234,50  ")}));
    layout.VendaCodificada = true;
    // The coded price keeps the plain one's width, spacing and separators; only the digits change.
    EXPECT_EQ(Monta(), (QStringList{QStringLiteral("    P.ERN,AO  "), QStringLiteral("000001        P.ERN,AO  ")}));
    // FMascaraNumerica gives the same 12-character text without a layout.
    EXPECT_EQ(FMascaraNumerica(1234.5, 12, 2), QStringLiteral("    1.234,50"));
}

TEST_F(EtiquetasTexto, ChaveNaoEncontradaESaltos)
{
    layout.Qtde = 2;
    layout.Altura = 2;
    // A description is padded to 50 characters and then cut to its size.
    TCampoTabEtq grupo = Campo(QStringLiteral("DESCRICAO"), 0, 0, 5);
    // The description is read from GruProd through the CODGRUPO of the current Produto record that
    // the form opened.
    grupo.Tabela = QStringLiteral("GruProd");
    grupo.TabelaChave = QStringLiteral("Produto");
    grupo.CampoChave = QStringLiteral("CODGRUPO");
    TCampoTabEtq grupo2 = grupo;
    grupo2.Coluna = 8;
    TCampoTabEtq livre;
    // A free field prints its Rotulo and reads no column.
    livre.Nome = QStringLiteral("CampoLivre1");
    livre.Rotulo = QStringLiteral("OFERTA");
    livre.Linha = 1;
    layout.Campos = {grupo, grupo2, livre};
    form.gruposPorProduto.insert(QStringLiteral("000001"), QStringLiteral("001"));
    // Group "999" is not in GruProd, so product 000002's lookup fails.
    form.gruposPorProduto.insert(QStringLiteral("000002"), QStringLiteral("999"));
    // The empty record takes the first position of the first strip.
    Salto();
    Produto(QStringLiteral("000001"), 1);
    Produto(QStringLiteral("000002"), 1);
    const QStringList linhas = Monta();
    // Three records at two across make two strips of two lines.
    ASSERT_EQ(linhas.size(), 4);
    // First strip: a skipped position (no free text) and product 1.
    EXPECT_EQ(linhas[0], QString(30, QLatin1Char(' ')) + QStringLiteral("OLEOS   OLEOS  "));
    // The free text of product 1 comes after the 30 blanks of the skipped position.
    EXPECT_EQ(linhas[1], QString(30, QLatin1Char(' ')) + QStringLiteral("OFERTA  "));
    // Product 2: its group is not registered: one blank first, nothing later.
    // (the blank, then the second field's column 8, then the two blanks)
    EXPECT_EQ(linhas[2], QString(10, QLatin1Char(' ')));
    // The free text still prints when the group lookup failed.
    EXPECT_EQ(linhas[3], QStringLiteral("OFERTA  "));
}

class LayoutEtiquetaTexto : public BaseTeste
{
};

TEST_F(LayoutEtiquetaTexto, AjustesECamposEscolhidos)
{
    struct L {
        int pos;
        const char *nome, *campo, *fixo, *sel;
        int tamanho;
    };
    // Rows with FIXO 'S' carry layout values in TAMANHO. Rows with FIXO 'N' are fields, kept only
    // when SELECIONADO_IMPRESSO is 'S', so Preco is dropped.
    const L linhas[] = {{1, "Qtde Etiquetas", "", "S", "N", 3},   {2, "Tamanho Etiqueta", "", "S", "N", 30},
                        {3, "Altura Etiqueta", "", "S", "N", 4},   {4, "PrVendaCriptografado", "", "S", "N", 1},
                        {5, "Codigo", "CODPROD", "N", "S", 6},    {6, "Preco", "PRECO", "N", "N", 12},
                        {7, "Descricao", "DESCRICAO", "N", "S", 20}};
    for (const auto& l : linhas)
        Executa(QStringLiteral("INSERT INTO TABETQ (ARQUIVO, POSICAO, NOME, CAMPO, FIXO, SELECIONADO_IMPRESSO, "
                               "TAMANHO) VALUES ('3', :P1, :P2, :P3, :P4, :P5, :P6)"),
                {l.pos, QString::fromLatin1(l.nome), QString::fromLatin1(l.campo), QString::fromLatin1(l.fixo),
                 QString::fromLatin1(l.sel), l.tamanho});
    const TLayoutEtiquetaTexto t = LeLayoutEtiquetaTexto(ZeZidivud.get());
    EXPECT_EQ(t.Qtde, 3);
    EXPECT_EQ(t.Largura, 30);
    EXPECT_EQ(t.Altura, 4);
    // The price-coding row with size 1 turns VendaCodificada on; with no row for cost,
    // CustoCodificado stays off.
    EXPECT_TRUE(t.VendaCodificada);
    EXPECT_FALSE(t.CustoCodificado);
    ASSERT_EQ(t.Campos.size(), 2);
    // The chosen fields keep their POSICAO order.
    EXPECT_EQ(t.Campos[0].Campo, QStringLiteral("CODPROD"));
    EXPECT_EQ(t.Campos[1].Campo, QStringLiteral("DESCRICAO"));
}

} // namespace

#include "printing/PrintFast.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST_F(EtiquetasTexto, ImpressasNumArquivoDoImpressorDeTexto)
{
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    // The working directory moves into the temporary folder while printing, and is set back once
    // the file is read.
    QDir::setCurrent(pasta.path());
    layout.Campos = {Campo(QStringLiteral("CODPROD"), 0, 2)};
    for (int i = 1; i <= 7; ++i)
        Produto(QStringLiteral("00000%1").arg(i), i);
    TPrintFast pf;
    // The printer port is a file in that folder, so the printed lines can be read back.
    pf.PrinterPort = pasta.filePath(QStringLiteral("LPT1"));
    EXPECT_TRUE(PImprimeEtiquetasTexto(pf, layout, prodTmp, form, QStringLiteral("01")));
    QFile f(pasta.filePath(QStringLiteral("LPT1")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the same 12 lines MontaEtiquetasTexto builds, split on '\n'.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    QDir::setCurrent(anterior);
    ASSERT_GE(linhas.size(), 12);
    EXPECT_TRUE(linhas[0].startsWith("  000001"));
    // The second label starts at column 32, as it does in the in-memory strips.
    EXPECT_EQ(linhas[0].indexOf("000002"), 32);
    EXPECT_TRUE(linhas[8].startsWith("  000007"));
}

} // namespace
