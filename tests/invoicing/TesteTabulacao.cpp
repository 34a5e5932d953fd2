// Print layouts: fitting a value to its field, the catalogue names, the walk
// over the chosen fields, the setting rows and the services block.
#include "BaseTeste.h"

#include "invoicing/layouts/Tabulacao.h"

// Checks the layout helpers as plain functions on tables of cases, then against a TABULANF table
// that each fixture test empties and fills itself. FAjustaValorTabulacao and FExtrai_CampoMemoria
// are compared case by case, and a TBlocoServicos is written cell by cell and read back as lines.
// TTabulacao is built from a connection and a table name and gives the walked fields, the item
// area and the setting rows. TPaginaTabulacao takes that layout and a callback that returns each
// field's value for a zero-based item index, and renders one page as lines. The catalogue lists
// are checked for their size, where a numbered run ends and having no repeats.
TEST(Tabulacao, AjusteDoValor)
{
    // One case: the raw value, the field size and decimals, and the text expected back.
    struct Caso {
        QString valor;
        int tamanho, decimais;
        QString esperado;
    };
    // Positive size keeps the leftmost characters ("ABCDEFG", 5 gives "ABCDE"). Negative keeps the
    // rightmost ("ABCDEFG", -3 gives "EFG"). Zero leaves the value whole. With decimals the value
    // is read as a number with either a dot or a comma, so "1234.5" and "1234,5" both become
    // "1.234,50" (8 characters), right-aligned to 10 with two spaces. An empty value with 2
    // decimals prints as "0,00" in a field of 6.
    const QList<Caso> casos{
        {QStringLiteral("ABCDEFG"), 5, 0, QStringLiteral("ABCDE")},
        {QStringLiteral("ABCDEFG"), -3, 0, QStringLiteral("EFG")},
        {QStringLiteral("ABCDEFG"), 0, 0, QStringLiteral("ABCDEFG")},
        {QStringLiteral("1234.5"), 10, 2, QStringLiteral("  1.234,50")},
        {QStringLiteral("1234,5"), 10, 2, QStringLiteral("  1.234,50")},
        {QString(), 6, 2, QStringLiteral("  0,00")},
    };
    // A failing case prints its three inputs so it can be found in the table.
    for (const Caso& c : casos)
        EXPECT_EQ(FAjustaValorTabulacao(c.valor, c.tamanho, c.decimais), c.esperado)
            << c.valor.toStdString() << " " << c.tamanho << " " << c.decimais;
}

// The name is the text before "->" with its surrounding spaces removed; a line with no arrow gives
// an empty string.
TEST(Tabulacao, NomeDaLinhaDoCatalogo)
{
    const QList<std::pair<QString, QString>> casos{
        {QStringLiteral("  Total ISS  -> Total do ISS da nota"), QStringLiteral("Total ISS")},
        {QStringLiteral("CAMPOLIVRExx->Imprime qualquer texto"), QStringLiteral("CAMPOLIVRExx")},
        {QStringLiteral("sem seta"), QString()},
    };
    for (const auto& [linha, nome] : casos)
        EXPECT_EQ(FExtrai_CampoMemoria(linha), nome) << linha.toStdString();
}

TEST(Tabulacao, BlocoDeServicos)
{
    TBlocoServicos bloco(3);
    EXPECT_TRUE(bloco.Escreve(0, 2, TBlocoServicos::Ajusta(QStringLiteral("CONSERTO"), 5, 0)));
    EXPECT_TRUE(bloco.Escreve(0, 10, TBlocoServicos::Ajusta(QStringLiteral("1500"), 9, 2)));
    EXPECT_TRUE(bloco.Escreve(2, 0, TBlocoServicos::Ajusta(QStringLiteral("AB"), -4, 0)));
    EXPECT_FALSE(bloco.Escreve(3, 0, QStringLiteral("X")));
    EXPECT_EQ(bloco.Linhas(), (QStringList{QStringLiteral("  CONSE    1.500,00"), QString(), QStringLiteral("  AB")}));
}

// Fixture for the tests that read a layout from TABULANF through the test connection.
class TabulacaoBanco : public BaseTeste
{
protected:
    // Each test lays out its own form: the default layout of a new database
    // goes first.
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("delete from TABULANF"));
    }
    // Inserts one 'M' row. By default the row is not fixed, has size 0 and is not product data.
    void Campo(int posicao, const QString& nome, const QString& escolhido, const QString& fixo = QStringLiteral("N"),
               int tamanho = 0, const QString& produto = QStringLiteral("N"))
    {
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TAMANHO, DADOPRODUTO, "
                               "TIPO) values (:P1, :P2, :P3, :P4, :P5, :P6, 'M')"),
                {posicao, nome, escolhido, fixo, tamanho, produto});
    }
};

// Fields are walked in POSICAO order and the walk stops at the first one not chosen (Grade, at 3).
// Total Peso at 4 is therefore left out although it is chosen.
TEST_F(TabulacaoBanco, CaminhaAteOPrimeiroNaoEscolhido)
{
    Campo(1, QStringLiteral("Numero Nota Fiscal"), QStringLiteral("S"));
    Campo(2, QStringLiteral("Total Item"), QStringLiteral("S"), QStringLiteral("N"), 0, QStringLiteral("S"));
    Campo(3, QStringLiteral("Grade"), QStringLiteral("N"));
    Campo(4, QStringLiteral("Total Peso"), QStringLiteral("S"));
    // A fixed setting row that is not chosen; TamanhoFixo still finds it below, so setting rows
    // are read apart from the walk.
    Campo(5, QStringLiteral("Qtd. De Itens"), QStringLiteral("N"), QStringLiteral("S"), 12);
    TTabulacao t(ZeZidivud.get(), QStringLiteral("TABULANF"));
    QStringList nomes;
    for (const TCampoTabulacao& c : t.Campos())
        nomes << c.Nome;
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Numero Nota Fiscal"), QStringLiteral("Total Item")}));
    // Only the walked field marked as product data goes into the item area.
    ASSERT_EQ(t.AreaItens().size(), 1);
    EXPECT_EQ(t.AreaItens().first().Nome, QStringLiteral("Total Item"));
    // Setting rows by name, with the defaults of the missing ones.
    EXPECT_EQ(t.TamanhoFixo(QStringLiteral("Qtd. De Itens"), 0), 12);
    // A setting row absent from the table yields the default passed in (60), and MarcadoFixo
    // yields false.
    EXPECT_EQ(t.TamanhoFixo(QStringLiteral("Qtd. Colunas Adic."), 60), 60);
    EXPECT_FALSE(t.MarcadoFixo(QStringLiteral("Gera Nota Unica")));
}

// Renders one page from five fields: a header number, a free field with a label, two product
// fields that fill the item lines, and a total with the asterisks flag.
TEST_F(TabulacaoBanco, PaginaComAreaDeItens)
{
    // Inserts a chosen, non-fixed row with position, line, column, size, product flag, type, label
    // and asterisks flag, and zero decimals.
    const auto campo = [this](int pos, const char* nome, int linha, int coluna, int tamanho, const char* produto,
                              const char* tipo, const char* rotulo = "", const char* asteriscos = "N") {
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, LINHA, COLUNA, TAMANHO, "
                               "DECIMAIS, DADOPRODUTO, TIPO, ROTULO, ASTERISCOSSENAOULTPAGINA) values (:P1, :P2, 'S', "
                               "'N', :P3, :P4, :P5, 0, :P6, :P7, :P8, :P9)"),
                {pos, QString::fromUtf8(nome), linha, coluna, tamanho, QString::fromLatin1(produto),
                 QString::fromLatin1(tipo), QString::fromUtf8(rotulo), QString::fromLatin1(asteriscos)});
    };
    campo(1, "Numero Nota Fiscal", 0, 5, 6, "N", "M");
    // Free field whose value is its label: the expected first line has "SAIDA" at column 15,
    // without the label's surrounding spaces.
    campo(2, "CAMPOLIVRE01", 0, 15, 0, "N", "M", "  SAIDA  ");
    campo(3, "DESCRICAO", 2, 0, 8, "S", "A");
    campo(4, "Total Item", 0, 10, 5, "S", "M");
    campo(5, "Total Peso", 1, 3, 0, "N", "M", "", "S");
    TTabulacao t(ZeZidivud.get(), QStringLiteral("TABULANF"));
    // Gives the description and the item total per zero-based item (100, then 200), "12" for the
    // weight, and "000123" for any other field.
    TPaginaTabulacao pagina(t, [](const TCampoTabulacao& c, int item) {
        if (c.Nome == QLatin1String("DESCRICAO"))
            return QStringLiteral("PRODUTO NUMERO %1").arg(item + 1);
        if (c.Nome == QLatin1String("Total Item"))
            return QStringLiteral("%1").arg((item + 1) * 100);
        if (c.Nome == QLatin1String("Total Peso"))
            return QStringLiteral("12");
        return QStringLiteral("000123");
    });
    // Two items on a page of three item lines: the line after the area is
    // always the same line of the form.
    const QStringList esperadas{QStringLiteral("     000123    SAIDA"), QString(), QStringLiteral("PRODUTO   100"),
                                QStringLiteral("PRODUTO   200"), QString(), QStringLiteral("   12")};
    EXPECT_EQ(pagina.Imprime(2, 3, true), esperadas);
    // Before the last page the asterisk field hides its value.
    EXPECT_EQ(pagina.Imprime(2, 3, false).last(), QStringLiteral("   **"));
}

// Each list has a fixed size, and the name just before a given entry is the last of a numbered
// run. A name not in the list makes indexOf give -1, so value(-2) is empty and the check fails.
TEST(Tabulacao, Catalogos)
{
    struct Caso {
        QStringList nomes;
        int total;
        QString depois; // a numbered run ends where the next name starts
        QString ultimoDaFaixa;
    };
    const QList<Caso> casos{
        {CatalogoMemoriaNF(), 84, QStringLiteral("Lote Simples"), QStringLiteral("Linha Adicional 8")},
        {CatalogoMemoriaPdv(), 92, QStringLiteral("Numero Itens"), QStringLiteral("Numero Duplicata 12")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.nomes.size(), c.total);
        EXPECT_EQ(c.nomes.value(int(c.nomes.indexOf(c.depois)) - 1), c.ultimoDaFaixa);
        // Copied because removeDuplicates changes the list in place; it returns how many it
        // removed, which must be zero.
        QStringList unicos = c.nomes;
        EXPECT_EQ(unicos.removeDuplicates(), 0);
    }
    QStringList servicos;
    // Each services catalogue line is reduced to its name before "->", and the names must come in
    // this order.
    for (const QString& linha : CatalogoMemoriaServicos())
        servicos << FExtrai_CampoMemoria(linha);
    EXPECT_EQ(servicos, (QStringList{QStringLiteral("CAMPOLIVRExx"), QStringLiteral("Descricao Avulsa"),
                                     QStringLiteral("Total Desc Servico"), QStringLiteral("Total ISS"),
                                     QStringLiteral("Total Item"), QStringLiteral("Total Servicos"),
                                     QStringLiteral("Total Servicos Bruto")}));
}
