// The sale document printed from its layout table, to a file port, byte by
// byte: the item area, the page loop, the named fields and the layout errors.
#include "../../support/CadastroTeste.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "printing/PrintFast.h"
#include "printing/documents/TabPdv.h"

#include <QDir>
#include <QFile>

namespace {

// One TABPDV2 row. The defaults give a selected, non-fixed memory row ('M'); Posicao 0 means
// "right after the previous row" in Layout.
struct LinhaLayout {
    int Posicao = 0;
    QString Nome;
    QString Tipo = QStringLiteral("M");
    int Linha = 0, Coluna = 0, Tamanho = 0, Decimais = 0;
    QString Rotulo, Tabela, Campo;
    bool Produto = false, Ultima = false, Selecionado = true, Fixo = false;
};

// Fixture for the layout-table print. Output is redirected to the temporary folder, with an
// invoiced order 00000123 and three products.
class TabPdv : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The previous output folder is restored in TearDown.
        m_pastaAnterior = AjustesImpressao().PastaSaida;
        AjustesImpressao().PastaSaida = PastaTemporaria();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000042', 'JOSE')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO, "
                               "FATURADO) values ('01', '55', '00000123', '2024-03-05', '00000042', 0, 'S')"));
        Produto(QStringLiteral("000001"), QStringLiteral("PARAFUSO"));
        Produto(QStringLiteral("000002"), QStringLiteral("ARRUELA"));
        Produto(QStringLiteral("000003"), QStringLiteral("BROCA"));
    }
    void TearDown() override
    {
        AjustesImpressao().PastaSaida = m_pastaAnterior;
        CadastroTeste::TearDown();
    }
    void Produto(const QString& codigo, const QString& descricao)
    {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values (:P1, :P2)"), {codigo, descricao});
    }
    void Item(int item, const QString& produto, double qtd, double preco, const QString& grade = QString())
    {
        // An empty grade is stored as '0000'; SEQUENCIA repeats the item number, and there is
        // never a discount.
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000123', :P1, '00000042', "
                               ":P2, :P3, :P4, :P5, :P6, 0)"),
                {item, produto, grade.isEmpty() ? QStringLiteral("0000") : grade, item, qtd, preco});
    }
    void Layout(const QList<LinhaLayout>& linhas, int vagas = 10)
    {
        // An explicit Posicao moves the count on, so zero positions continue from it: rows with 0,
        // 0, 5, 0 get 1, 2, 5, 6.
        int pos = 1;
        for (LinhaLayout l : linhas) {
            if (l.Posicao == 0)
                l.Posicao = pos;
            pos = l.Posicao + 1;
            Grava(l);
        }
        // Every layout ends with three fixed, unselected rows at 900–902. Vagas is stored as the
        // TAMANHO of "Qtd. De Itens".
        Grava({.Posicao = 900, .Nome = QStringLiteral("Qtd. De Itens"), .Tamanho = vagas, .Selecionado = false, .Fixo = true});
        Grava({.Posicao = 901, .Nome = QStringLiteral("Pular Pagina"), .Selecionado = false, .Fixo = true});
        Grava({.Posicao = 902, .Nome = QStringLiteral("Valor Unitario Desc"), .Selecionado = false, .Fixo = true});
    }
    void Grava(const LinhaLayout& l)
    {
        // Booleans are stored as 'S' or 'N'.
        Executa(QStringLiteral("insert into TABPDV2 (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, "
                               "DADOULTIMAPAGINA, LINHA, COLUNA, TAMANHO, DECIMAIS, ROTULO, TABELA, CAMPO) values (:P1, :P2, "
                               ":P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14)"),
                {l.Posicao, l.Nome, l.Selecionado ? "S" : "N", l.Fixo ? "S" : "N", l.Produto ? "S" : "N", l.Tipo,
                 l.Ultima ? "S" : "N", l.Linha, l.Coluna, l.Tamanho, l.Decimais, l.Rotulo, l.Tabela, l.Campo});
    }
    // One copy printed to a file; the text lines of the output.
    QStringList Imprime(bool* erro = nullptr, QString* mensagem = nullptr)
    {
        const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("tabpdv.prn"));
        QFile::remove(arquivo);
        TPrintFast imp;
        imp.PrinterPort = arquivo;
        // QtLines is set to 10000 for every print in this fixture.
        imp.QtLines = 10000;
        imp.HeaderData.PrintDateTime = false;
        TFonteTabPdvBanco fonte(ZeZidivud.get(), imp);
        // The group filter must be set before Carrega reads the data.
        fonte.Grupos = m_grupos;
        fonte.Carrega(QStringLiteral("123"));
        // The report is opened before the print, and PFinalizaRelatorio runs after it even when an
        // Exception was caught. The file is then complete whether or not the layout failed.
        EXPECT_TRUE(imp.PIniciaRelatorio());
        try {
            TImprimeTabPdv(fonte, QStringLiteral("TabPDV2")).PImprimeTabPDV();
            // The flag is written only when the caller passes a pointer; success clears it.
            if (erro)
                *erro = false;
        } catch (const Exception& e) {
            if (erro)
                *erro = true;
            if (mensagem)
                *mensagem = e.Message();
        }
        imp.PFinalizaRelatorio();
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are read as Latin-1 and split on CRLF. The empty piece after the final CRLF is
        // dropped.
        const QString texto = QString::fromLatin1(f.readAll());
        QStringList r = texto.split(QStringLiteral("\r\n"));
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }
    static LinhaLayout Memoria(const QString& nome, int linha, int coluna, int tamanho = 0, int decimais = 0)
    {
        // A memory row outside the item area.
        return {.Nome = nome, .Linha = linha, .Coluna = coluna, .Tamanho = tamanho, .Decimais = decimais};
    }
    static LinhaLayout Prod(const QString& nome, int linha, int coluna, const QString& tabela = QString(),
                      const QString& campo = QString(), int tamanho = 0)
    {
        // A table name makes the row type 'A', otherwise 'M'. Produto marks it as part of the item
        // area.
        return {.Nome = nome, .Tipo = tabela.isEmpty() ? QStringLiteral("M") : QStringLiteral("A"), .Linha = linha,
                .Coluna = coluna, .Tamanho = tamanho, .Tabela = tabela, .Campo = campo, .Produto = true};
    }

    // Empty unless a test fills it.
    QStringList m_grupos; // the print's group filter

private:
    QString m_pastaAnterior;
};

} // namespace

TEST_F(TabPdv, UnidadesDoItemOcupamUmaVagaEQuantidadeImprimeUm)
{
    // Quantity 3 prints its rows three times; 0,4 prints nothing; 2,5 prints two.
    Item(1, QStringLiteral("000001"), 3, 2);
    Item(2, QStringLiteral("000002"), 0.4, 5);
    Item(3, QStringLiteral("000003"), 2.5, 1);
    // Five slots per page. The memory row "NUMERO ITENS" is three columns wide.
    Layout({Prod(QStringLiteral("Descricao"), 1, 0, QStringLiteral("Produto"), QStringLiteral("DESCRICAO"), 10),
            Prod(QStringLiteral("Qtd"), 0, 12, QStringLiteral("PedidoI"), QStringLiteral("QUANTIDADE")),
            Memoria(QStringLiteral("Avanço Produtos"), 0, 0), Memoria(QStringLiteral("NUMERO ITENS"), 0, 0, 3)},
           5);
    const QStringList l = Imprime();
    // Three items took three of the five slots: 5 - 4 + 1 = 2 feeds before the count (3 + 0 + 2 units).
    EXPECT_EQ(l, (QStringList{QString(), QStringLiteral("PARAFUSO    1"), QStringLiteral("PARAFUSO    1"),
                              QStringLiteral("PARAFUSO    1"), QStringLiteral("BROCA       1"), QStringLiteral("BROCA       1"),
                              QString(), QStringLiteral("  5")}));
}

TEST_F(TabPdv, OrdemDeImpressaoPorDescricao)
{
    Item(1, QStringLiteral("000001"), 1, 2);
    Item(2, QStringLiteral("000002"), 1, 5);
    Item(3, QStringLiteral("000003"), 1, 1);
    // A single description row in the item area; the fixed rows follow from Layout.
    Layout({Prod(QStringLiteral("Descricao"), 1, 0, QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"))});
    // With "Ordem de Impressão" at TAMANHO 2, the expected lines are sorted by description, not by
    // item number.
    Grava({.Posicao = 903, .Nome = QStringLiteral("Ordem de Impressão"), .Tamanho = 2, .Selecionado = false, .Fixo = true});
    EXPECT_EQ(Imprime(), (QStringList{QString(), QStringLiteral("ARRUELA"), QStringLiteral("BROCA"), QStringLiteral("PARAFUSO")}));
}

// The group list of the parameters keeps the items of its groups; each code
// is a bound value, so a list with quotes or SQL in it finds nothing and
// breaks nothing.
TEST_F(TabPdv, FiltroDeGruposPorParametro)
{
    // Groups 001–003 are created for the products to point to.
    for (const char* g : {"001", "002", "003"})
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values (:P1, 'G')"), {QString::fromLatin1(g)});
    // Each product's group is '00' plus the sixth character of its code: 000001 is in group 001,
    // and 000003 in 003.
    Executa(QStringLiteral("update PRODUTO set CODGRUPO = '00' || substring(CODPROD from 6 for 1)"));
    Item(1, QStringLiteral("000001"), 1, 2);
    Item(2, QStringLiteral("000002"), 1, 5);
    Item(3, QStringLiteral("000003"), 1, 1);
    Layout({Prod(QStringLiteral("Descricao"), 1, 0, QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"))});
    // At TAMANHO 1 the expected lines follow item order, so group 001 and 003 give PARAFUSO, then
    // BROCA.
    Grava({.Posicao = 903, .Nome = QStringLiteral("Ordem de Impressão"), .Tamanho = 1, .Selecionado = false, .Fixo = true});
    struct Caso {
        const char* lista;
        QStringList esperado;
    } casos[] = {
        {"\"001\",\"003\"", {QStringLiteral("PARAFUSO"), QStringLiteral("BROCA")}},
        {"'002'", {QStringLiteral("ARRUELA")}},
        {"001') or ('1' = '1", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        // The list is parsed before each print; the third case's text must match no group.
        m_grupos = FCodigosGrupoLista(QString::fromUtf8(c.lista));
        bool erro = true;
        QString mensagem;
        QStringList itens = Imprime(&erro, &mensagem);
        // Blank lines are removed, so only item lines are compared.
        itens.removeAll(QString());
        EXPECT_EQ(itens, c.esperado);
        EXPECT_FALSE(erro) << mensagem.toStdString();
    }
    // Blanks and empty entries are skipped, and both double and single quotes are stripped from
    // codes.
    EXPECT_EQ(FCodigosGrupoLista(QStringLiteral(" \"001\", ,'002' ")), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
}

TEST_F(TabPdv, PaginasUltimaPaginaEValoresDaPrimeira)
{
    // Five items, two slots a page: three pages. The last-page row after the
    // item area prints only on the third; "Valor 3" only on the first.
    for (int i = 1; i <= 5; ++i)
        Item(i, QStringLiteral("000001"), 1, 10);
    // Receivable values are 20 + p × 0,5 - 1: 19,50, 20,00 and 20,50. "Valor 3" prints the third,
    // right-aligned in 8 columns as "   20,50".
    for (int p = 1; p <= 3; ++p)
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, CODCLIENTE, CODDOCTO, TIPODOCTO, DT_EMISSAO, DT_VENCIMENTO, "
                               "VALORDOCTO, VALORDESC, NUMDOCORIG) values ('01', '00000042', :P1, 'PD', '2024-03-05', :P2, :P3, "
                               "0, '5500000123')"),
                {QStringLiteral("00000123-%1").arg(p), QDate(2024, 3 + p, 5), 20 + p * 0.5 - 1});
    // The order gets an operation with GERAREC 'S'.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERAREC) values ('991', 'S')"));
    Executa(QStringLiteral("update PEDIDOC set CODOPER = '991'"));
    Layout({Memoria(QStringLiteral("Valor 3"), 1, 0, 8), Prod(QStringLiteral("Descricao"), 1, 0, QStringLiteral("Produto"),
                                                              QStringLiteral("DESCRICAO")),
            LinhaLayout{.Nome = QStringLiteral("Fim"), .Linha = 1, .Coluna = 0, .Rotulo = QStringLiteral("ULTIMA"), .Ultima = true}},
           2);
    // The free text of a last-page row comes from its label: a memory row "CAMPOLIVRE".
    Executa(QStringLiteral("update TABPDV2 set NOME = 'CAMPOLIVRE1' where NOME = 'Fim'"));
    const QStringList l = Imprime();
    EXPECT_EQ(l, (QStringList{QString(), QStringLiteral("   20,50"), QStringLiteral("PARAFUSO"), QStringLiteral("PARAFUSO"),
                              QString(), QString(), QString(), QStringLiteral("PARAFUSO"), QStringLiteral("PARAFUSO"), QString(),
                              QString(), QString(), QStringLiteral("PARAFUSO"), QStringLiteral("ULTIMA")}))
        << l.join(QLatin1Char('|')).toStdString();
}

TEST_F(TabPdv, LayoutSemLinhasDeProdutoImprimeUmaPagina)
{
    for (int i = 1; i <= 30; ++i)
        Item(i, QStringLiteral("000001"), 1, 1);
    // A single row with a label and no product rows: thirty items still give one page. The label
    // comes first at column 2, then the value.
    Layout({LinhaLayout{.Nome = QStringLiteral("Pedido"), .Tipo = QStringLiteral("A"), .Linha = 1, .Coluna = 2,
                  .Rotulo = QStringLiteral("PEDIDO:"), .Tabela = QStringLiteral("Pedidoc"), .Campo = QStringLiteral("CODPEDIDO")}});
    EXPECT_EQ(Imprime(), (QStringList{QString(), QStringLiteral("  PEDIDO: 00000123")}));
}

TEST_F(TabPdv, TotaisEValorPorExtenso)
{
    Item(1, QStringLiteral("000001"), 1, 1234.56);
    // Total Pedido is padded to 12 columns, while Total Pedido2 prints without padding. The three
    // Extenso rows each take 35 columns of the words and fill the rest with '*'; the third has no
    // words left, so it is all asterisks.
    Layout({Memoria(QStringLiteral("Total Pedido"), 1, 0, 12, 2), Memoria(QStringLiteral("Total Pedido2"), 1, 0, 12, 2),
            Memoria(QStringLiteral("Extenso 1"), 1, 0, 35), Memoria(QStringLiteral("Extenso 2"), 1, 0, 35),
            Memoria(QStringLiteral("Extenso 3"), 1, 0, 35)});
    EXPECT_EQ(Imprime(), (QStringList{QString(), QStringLiteral("    1.234,56"), QStringLiteral("1.234,56"),
                                      QStringLiteral("MIL DUZENTOS E TRINTA E QUATRO*****"),
                                      QStringLiteral("REAIS E CINQUENTA E SEIS CENTAVOS**"), QString(35, QLatin1Char('*'))}));
}

TEST_F(TabPdv, CamposDeProdutoComparadosPeloNome)
{
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('P', 'PEQUENO')"));
    // The product is given GRADE 1 and the item grade 'P', whose description PEQUENO is expected.
    Executa(QStringLiteral("update PRODUTO set GRADE = 1 where CODPROD = '000001'"));
    Item(1, QStringLiteral("000001"), 1, 7, QStringLiteral("P"));
    Layout({Prod(QStringLiteral("total item"), 1, 0), Prod(QStringLiteral("Grade"), 0, 5),
            Prod(QStringLiteral("Total Item"), 0, 20)});
    // The update matches only the row spelled "Total Item". The expected line shows the grade at
    // column 5 and the 8-wide value 7,00 at column 20, with nothing from the lowercase row at
    // column 0.
    Executa(QStringLiteral("update TABPDV2 set DECIMAIS = 2, TAMANHO = 8 where NOME = 'Total Item'"));
    const QStringList l = Imprime();
    EXPECT_EQ(l, (QStringList{QString(), QStringLiteral("     PEQUENO").leftJustified(20) + QStringLiteral("    7,00")}));
}

TEST_F(TabPdv, TabelaInexistenteParaComMensagemETerminaORelatorio)
{
    Item(1, QStringLiteral("000001"), 1, 7);
    // A type 'A' row that names table "Fiador".
    Layout({LinhaLayout{.Nome = QStringLiteral("Fiador"), .Tipo = QStringLiteral("A"), .Linha = 1, .Coluna = 0,
                  .Tabela = QStringLiteral("Fiador"), .Campo = QStringLiteral("NOME")}});
    bool erro = false;
    QString mensagem;
    // The exception is caught inside Imprime, which still finalizes the report.
    Imprime(&erro, &mensagem);
    EXPECT_TRUE(erro);
    EXPECT_EQ(mensagem, QStringLiteral("Erro na tabulação de Fiador: A tabela Fiador não foi encontrada!"));
}

TEST_F(TabPdv, ItemQueNaoCabeContinuaNaProximaPagina)
{
    // Each unit with a lot adds a line of its own: two slots, so the third
    // unit of the item goes to the next page, printed once.
    Item(1, QStringLiteral("000001"), 3, 1);
    // One lot row, L1, covering all three units of the item.
    Executa(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE) values ('01', "
                           "'55', '00000123', '000001', 'L1', 3)"));
    Layout({Prod(QStringLiteral("Descricao"), 1, 0, QStringLiteral("Produto"), QStringLiteral("DESCRICAO")),
            Prod(QStringLiteral("Lote + Quantidade"), 0, 0)},
           2);
    const QStringList l = Imprime();
    // Three units over two slots per page: each description is expected once per unit, including
    // the unit carried to the next page.
    EXPECT_EQ(l.count(QStringLiteral("PARAFUSO")), 3) << l.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(l.count(QStringLiteral("LOTES: L1 (3)")), 3);
}
