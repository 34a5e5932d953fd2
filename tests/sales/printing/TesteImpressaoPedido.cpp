// The order print driven as the sales screen drives it: the test starts a
// text report on a file port, prints each copy through PImprimePedido and
// ends the report; the file is then read back byte for byte.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/Excecoes.h"
#include "core/FuncoesFinanceiro.h"
#include "core/Mensagens.h"
#include "core/ValorExtenso.h"
#include "printing/PrintFast.h"
#include "sales/printing/orderprint/ImpressaoPedido.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// One TABPDV layout row, with fields in the column order of the insert in Layout; the defaults
// give a row that is printed but is not per item, not kept to the last page and not fixed.
struct TRow {
    int posicao;
    const char* nome;
    const char* tipo;
    // As the expected bytes show, linha is the number of line feeds before the row (0 keeps it on
    // the current line), coluna is its start column and tamanho its width. A negative width keeps
    // the end instead, so -5 on MERCADORIA prints DORIA.
    int linha, coluna, tamanho, decimais;
    const char* tabela = "";
    const char* campo = "";
    const char* rotulo = "";
    // "S" repeats the row for each item, as the product code rows do; ultima "S" keeps the row to
    // the last page, as Total: is kept in the first test.
    const char* produto = "N";
    const char* ultima = "N";
    const char* fixo = "N";
    const char* selecionado = "S";
};

// Each test writes a layout and an order, prints them to a file in a temporary directory and
// compares the bytes. SetUp leaves TABPDV empty and adds customer 00000010, MARIA, whom every
// order uses.
class ImpressaoPedido : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Nothing can be written if the temporary directory was not created, so SetUp stops here.
        ASSERT_TRUE(m_saida.isValid());
        m_anterior = QDir::currentPath();
        // The temporary directory is the working directory for the whole test; TearDown restores
        // the previous one before the base teardown.
        QDir::setCurrent(m_saida.path());
        // The movement date matches the 2026-03-15 used for the order and for the documents issued
        // with it.
        LoginContext().DataMovimento = QStringLiteral("15/03/2026");
        // Only the rows a test lays out are in TABPDV.
        Executa(QStringLiteral("delete from TABPDV"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000010', 'MARIA')"));
        // The price mask gives 1.234,50 for 1234.5 and 25,00 for 25 in the expected bytes.
        Executa(QStringLiteral("update PARAFAT set MASCPRECO = '###,##0.00', NAOINSEREFRETE = 'N'"));
    }
    void TearDown() override
    {
        QDir::setCurrent(m_anterior);
        CadastroTeste::TearDown();
    }
    // Unless opcoes is false, five fixed option rows are added: a line length of 80, 10 items a
    // page, 2 more items on each page after the first, skip page, and an unselected
    // unit-price-with-discount row. Without them the print warns and takes 10 items a page, as the
    // third test checks.
    void Layout(const QList<TRow>& linhas, bool opcoes = true)
    {
        QList<TRow> todas = linhas;
        if (opcoes)
            todas << TRow{100, "Tamanho da Linha", "M", 0, 0, 80, 0, "", "", "", "N", "N", "S"}
                  << TRow{101, "Qtd. De Itens", "M", 0, 0, 10, 0, "", "", "", "N", "N", "S"}
                  << TRow{102, "Qtd. De Itens Cabec", "M", 0, 0, 2, 0, "", "", "", "N", "N", "S"}
                  << TRow{103, "Pular Pagina", "M", 0, 0, 0, 0, "", "", "", "N", "N", "S"}
                  << TRow{104, "Valor Unitario Desc", "M", 0, 0, 0, 0, "", "", "", "N", "N", "S", "N"};
        // Values are bound as :P1 to :P14 in column order. The name and the label are read as
        // UTF-8 so that accented names such as "Número Série" reach the table whole; the other
        // fields are read as Latin-1.
        for (const TRow& r : todas)
            Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, TIPO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, CAMPO, "
                                   "ROTULO, DADOPRODUTO, DADOULTIMAPAGINA, FIXO, SELECIONADO_IMPRESSO) values (:P1, :P2, "
                                   ":P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14)"),
                    {r.posicao, QString::fromUtf8(r.nome), QString::fromLatin1(r.tipo), r.linha, r.coluna, r.tamanho,
                     r.decimais, QString::fromLatin1(r.tabela), QString::fromLatin1(r.campo), QString::fromUtf8(r.rotulo),
                     QString::fromLatin1(r.produto), QString::fromLatin1(r.ultima), QString::fromLatin1(r.fixo),
                     QString::fromLatin1(r.selecionado)});
    }
    // An order of n items (product k at 1,00 each) with the given header columns.
    void Pedido(int itens, const QString& extra = QString(), const QVariantList& valores = {})
    {
        // The header's key, company '01' and order '00000001', is the key Imprime passes to
        // PImprimePedido. Type '55' followed by the order number gives the NUMDOCORIG '5500000001'
        // used by the instalment and cheque rows.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "FATURADO) values ('01', '55', '00000001', '00000010', '2026-03-15', '001', 'S')"));
        for (int k = 1; k <= itens; ++k) {
            // Item k gets a six-digit code, so k = 7 is product 000007, described "PRODUTO 7".
            const QString cod = QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0'));
            // The product is upserted on CODPROD, so one that already exists is rewritten instead
            // of failing as a duplicate.
            Executa(QStringLiteral("update or insert into PRODUTO (CODPROD, DESCRICAO) values (:P1, :P2) matching (CODPROD)"),
                    {cod, QStringLiteral("PRODUTO %1").arg(k)});
            // Quantity 1 at 1,00 makes every item total 1,00 and the order total equal to the item
            // count: 25,00 for 25 items.
            Item(k, cod, 1, 1);
        }
        // After the items: each item written totals the header again.
        if (!extra.isEmpty())
            Executa(QStringLiteral("update PEDIDOC set ") + extra, valores);
    }
    // The discount is a value on the line, not a rate; the grade is always '0000' and the line
    // belongs to customer 00000010.
    void Item(int item, const QString& cod, double qtd, double preco, double desconto = 0)
    {
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000001', :P1, '00000010', :P2, "
                               "'0000', :P3, :P4, :P5)"),
                {item, cod, qtd, preco, desconto});
    }
    // Prints the copies as one report; answers the bytes.
    QByteArray Imprime(int vias = 1)
    {
        // The port is a file named LPT1 in the temporary directory. It is removed first so that a
        // second call in the same test does not read back the bytes of the first.
        const QString arquivo = QDir(m_saida.path()).filePath(QStringLiteral("LPT1"));
        QFile::remove(arquivo);
        TPrintFast pf;
        pf.PrinterPort = arquivo;
        // A page length well above the length of any output checked here.
        pf.QtLines = 1000;
        // Leaving out the print time keeps the header bytes the same on every run.
        pf.HeaderData.PrintDateTime = false;
        // A failed start is reported, but the copies are still printed; if no file results, the
        // answer is "<ausente>".
        EXPECT_TRUE(pf.PIniciaRelatorio());
        // A new TImpressaoPedido prints each copy and is given the number of copies and its own
        // copy number, which the "Numero da Via" row prints.
        for (int via = 1; via <= vias; ++via) {
            TImpressaoPedido ip;
            ip.PImprimePedido(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("TabPDV"), vias, via, pf,
                              ZeZidivud.get());
        }
        // The report is ended before its file is read back.
        pf.PFinalizaRelatorio();
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    QTemporaryDir m_saida;
    QString m_anterior;
    TGravadorMensagens m_msgs;
};

// The header line holds the labelled customer name and the copy number at column 70; the next line
// holds the first instalment. Each item goes on a new line with its code, a 12-wide description at
// column 8 and its total at column 30. The order total goes on a new line at column 30, on the
// last page only.
const QList<TRow> kCabecalhoItensTotais = {
    {1, "Cliente", "A", 0, 0, 30, 0, "Cliente", "NOME", "Cliente:"},
    {2, "Numero da Via", "M", 0, 70, 2, 0},
    {3, "Numero Duplicata 01", "M", 1, 0, 10, 0},
    {4, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S"},
    {5, "Descricao", "A", 0, 8, 12, 0, "Produto", "DESCRICAO", "", "S"},
    {6, "TOTAL ITEM", "M", 0, 30, 8, 2, "", "", "", "S"},
    {7, "Total Pedido", "M", 1, 30, 8, 2, "", "", "Total:", "N", "S"},
};

// 25 items at 10 a page and 2 more after the first: pages of 10, 12 and 3,
// each ended by a form feed; totals only on the last, the instalment only
// on the first (its line feed kept on the others).
TEST_F(ImpressaoPedido, PaginasItensTotaisEDuplicata)
{
    Layout(kCabecalhoItensTotais);
    // With CDOPERC's example rows taken out, operation '001' is inserted with GERAREC 'S'.
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, GERAREC) values ('001', 'VENDA', 'S')"));
    // The instalment is tied to the order by NUMDOCORIG, which is type 55 followed by the order
    // number; its code DUP-A is what "Numero Duplicata 01" prints.
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, DT_EMISSAO, "
                           "DT_VENCIMENTO, VALORDOCTO, VALORDESC) values ('01', '01', 'DUP-A', '00000010', '5500000001', "
                           "'2026-03-15', '2026-04-15', 25, 0)"));
    Pedido(25);
    const QByteArray saida = Imprime();
    // Each page ends with a form feed, so three pages split into four parts, the last of them
    // empty.
    const QList<QByteArray> paginas = saida.split('\x0C');
    ASSERT_EQ(paginas.size(), 4) << saida.constData();
    EXPECT_TRUE(paginas[3].isEmpty());
    QList<int> itens;
    for (int p = 0; p < 3; ++p)
        itens << int(paginas[p].count("PRODUTO "));
    EXPECT_EQ(itens, (QList<int>{10, 12, 3}));
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(paginas[p].contains("Total:"), p == 2);
        EXPECT_EQ(paginas[p].contains("DUP-A"), p == 0);
    }
    // "Cliente: MARIA" padded to column 70, then copy number 1.
    const QByteArray cabecalho = QByteArray("Cliente: MARIA").leftJustified(70, ' ') + "1\r\n";
    auto item = [](int k) {
        return QByteArray::number(k).rightJustified(6, '0') + "  " + ("PRODUTO " + QByteArray::number(k)).leftJustified(22, ' ') +
               "    1,00\r\n";
    };
    EXPECT_TRUE(paginas[0].startsWith(cabecalho + "DUP-A\r\n" + item(1))) << paginas[0].constData();
    // On the second page the instalment row prints nothing, but its line feed is kept.
    EXPECT_TRUE(paginas[1].startsWith(cabecalho + "\r\n" + item(11))) << paginas[1].constData();
    // The last item, then 30 spaces to the total's column and 25 × 1,00.
    EXPECT_TRUE(paginas[2].endsWith(item(25) + QByteArray(30, ' ') + "Total:    25,00\r\n")) << paginas[2].constData();
}

// Two copies in one report differ only in the copy number.
TEST_F(ImpressaoPedido, DuasViasDiferemSoNoNumeroDaVia)
{
    Layout(kCabecalhoItensTotais);
    Pedido(2);
    // Each copy ends with its own form feed, giving two pages and an empty tail.
    const QList<QByteArray> paginas = Imprime(2).split('\x0C');
    ASSERT_EQ(paginas.size(), 3);
    QByteArray segunda = paginas[1];
    EXPECT_NE(paginas[0], segunda);
    // The copy number sits after padding at column 70, so "  2" before the line end can only be
    // the copy number; once it is set to 1, the two pages must match exactly.
    segunda.replace("  2\r\n", "  1\r\n");
    EXPECT_EQ(paginas[0], segunda);
}

// A row naming an unknown table stops the copy; a layout without the items
// per page warns and takes 10.
TEST_F(ImpressaoPedido, TabelaDesconhecidaEQuantidadeDeItensAusente)
{
    // Table XPTO does not exist, so the copy stops with an Exception naming the row and the table.
    Layout({{1, "Fantasia", "A", 0, 0, 10, 0, "XPTO", "NOME"}});
    Pedido(1);
    try {
        Imprime();
        // Reached only if the print threw nothing.
        ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro na tabulação de Fantasia: A tabela XPTO não foi encontrada!"));
    }
    Executa(QStringLiteral("delete from TABPDV"));
    // Without the option rows, the items-per-page row is missing.
    Layout({{1, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S"}}, false);
    // Only the messages of this print are counted.
    m_msgs.registros.clear();
    const QByteArray saida = Imprime();
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().endsWith(QStringLiteral("ou vá na configuração do Pdv e o faça.")));
    // A single warning of three lines, ending with the advice to set up the layout.
    EXPECT_EQ(m_msgs.Textos().first().count(QLatin1Char('\r')), 2);
    // The print still goes on: the code line comes out, with no form feed after it.
    EXPECT_EQ(saida, QByteArray("\r\n000001\r\n"));
}

// Totals worked by hand, the amount in words cut into lines of 30, and the
// payment form of a closing.
TEST_F(ImpressaoPedido, TotaisExtensoEFormaDePagamento)
{
    // The freight of 5 set on the header below does not enter the total of 27,09.
    Executa(QStringLiteral("update PARAFAT set NAOINSEREFRETE = 'S'"));
    Layout({{1, "Soma dos Itens", "M", 0, 0, 10, 2},
            {2, "Total Pedido", "M", 1, 0, 10, 2},
            {3, "Desconto", "M", 1, 0, 10, 2},
            {4, "DESCONTO PERCENTUAL", "M", 1, 0, 10, 2},
            {5, "Extenso 1", "M", 1, 0, 30, 0},
            {6, "Extenso 2", "M", 1, 0, 30, 0},
            {7, "Extenso 3", "M", 1, 0, 30, 0},
            {8, "FORMA DE PAGAMENTO", "M", 1, 0, 0, 0},
            {9, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S"}});
    // Items sum to 28,99. The discount is 10% of that (2,90) plus 1, which makes 3,90, or 13,45%
    // of 28,99. The total is 28,99 − 3,90 + 2 of surcharge = 27,09.
    Pedido(0, QStringLiteral("DESCONTOPERC = 10, DESCONTOVLR = 1, FRETE = 5, TIPOFRETE = null, VLRACRESCIMO = 2"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000001', 'A')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000002', 'B')"));
    // Two at 10 with 0,50 off the line, then three at 3,333.
    Item(1, QStringLiteral("000001"), 2, 10, 0.5);
    Item(2, QStringLiteral("000002"), 3, 3.333);
    // Broken between words and filled with asterisks to the width of 30, never past it.
    EXPECT_EQ(Imprime(), QByteArray("     28,99\r\n"
                                    "     27,09\r\n"
                                    "      3,90\r\n"
                                    "     13,45\r\n"
                                    "VINTE E SETE REAIS E NOVE*****\r\n"
                                    "CENTAVOS**********************\r\n"
                                    "******************************\r\n"
                                    "A VISTA\r\n"
                                    "000001\r\n"
                                    "000002\r\n\x0C"));
    // A closing of 10 by cheque and 17,09 in cash, together the order's 27,09; without a closing,
    // the form printed was A VISTA.
    Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRCHEQUE, VLRDINHEIRO) values ('01', '55', "
                           "'00000001', 10, 17.09)"));
    EXPECT_TRUE(Imprime().contains("\r\nCHEQUE + DINHEIRO\r\n"));
}

// Lots print on their own line under the item; with one lot line per item
// twelve items finish with none lost or printed twice.
TEST_F(ImpressaoPedido, LotesNaLinhaPropriaSemPerderItens)
{
    Layout({{1, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S"},
            {2, "LOTE + QUANTIDADE", "M", 0, 2, 0, 0, "", "", "", "S"}});
    Pedido(12);
    for (int k = 1; k <= 12; ++k)
        Executa(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE) values ('01', "
                               "'55', '00000001', :P1, 'A1', 2)"),
                {QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0'))});
    // A second lot of product 1 joins the first on the same line: "A1 (2), B2 (1)".
    Executa(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE) values ('01', "
                           "'55', '00000001', '000001', 'B2', 1)"));
    const QByteArray saida = Imprime();
    EXPECT_TRUE(saida.startsWith("\r\n000001\r\n  LOTES: A1 (2), B2 (1)\r\n000002\r\n  LOTES: A1 (2)\r\n")) << saida.constData();
    QStringList codigos;
    // Collects the lines that start with a code, allowing for the form feed of the page break
    // after the tenth item; the feed and the spaces are stripped.
    for (const QByteArray& l : saida.split('\n'))
        if (QRegularExpression(QStringLiteral("^\\x0C?0000\\d\\d")).match(QString::fromLatin1(l)).hasMatch())
            codigos << QString::fromLatin1(l).remove(QLatin1Char('\x0C')).trimmed();
    QStringList esperado;
    for (int k = 1; k <= 12; ++k)
        esperado << QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0'));
    // All twelve codes, in order, each appearing once.
    EXPECT_EQ(codigos, esperado);
}

// Field rows: width cuts, number masks, the CPF/CNPJ masks, a key that is
// not found (label and empty value), an ENCEFAT row without closing.
TEST_F(ImpressaoPedido, CamposDeTabela)
{
    // An 11-digit CGCCPF with PESSOA_FJ 'F' prints with the CPF mask, 123.456.789-01.
    Executa(QStringLiteral("update CLIENTE set NOME = 'MERCADORIA', CGCCPF = '12345678901', PESSOA_FJ = 'F' where "
                           "CODCLIENTE = '00000010'"));
    // The expected first line: width -5 keeps the end (DORIA); width 3 at column 10 keeps the
    // start (MER); the total 1.234,50 is right-aligned in 10 at column 20; width 3 with 2 decimals
    // at column 40 gives 123,00. The cash row, with no ENCEFAT row, prints nothing, not even its
    // label.
    Layout({{1, "Fim", "A", 0, 0, -5, 0, "Cliente", "NOME"},
            {2, "Inicio", "A", 0, 10, 3, 0, "Cliente", "NOME"},
            {3, "Total", "A", 0, 20, 10, 2, "PedidoC", "TOTALPEDIDO"},
            {4, "Cortado", "A", 0, 40, 3, 2, "PedidoC", "TOTALPEDIDO"},
            {5, "CPF", "A", 1, 0, 0, 0, "Cliente", "CGCCPF"},
            {6, "Dinheiro", "A", 0, 20, 0, 0, "EnceFat", "VLRDINHEIRO", "Dinheiro:"},
            {7, "Cidade", "A", 0, 40, 0, 0, "Cidades", "CIDADE", "Cidade:"}});
    // Cities are looked up by the customer's ESTADO, which finds nothing, so the row prints its
    // label and an empty value: "Cidade: ".
    Executa(QStringLiteral("update TABPDV set TABELACHAVE = 'Cliente', CAMPOCHAVE = 'ESTADO' where POSICAO = 7"));
    // The order's total follows its items: one item of 1.234,50.
    Pedido(1);
    // The item's total, and with it the order's, becomes 1.234,50.
    Executa(QStringLiteral("update PEDIDOI set PRECOUNIT = 1234.5"));
    EXPECT_EQ(Imprime(), QByteArray("DORIA     MER         1.234,50          123,00\r\n") +
                             QByteArray("123.456.789-01").leftJustified(40, ' ') + "Cidade: \r\n\x0C");
    // 'J' with 14 digits prints with the CNPJ mask.
    Executa(QStringLiteral("update CLIENTE set PESSOA_FJ = 'J', CGCCPF = '12345678000199'"));
    EXPECT_TRUE(Imprime().contains("\r\n12.345.678/0001-99 "));
}

// Computed rows: the exit mark follows the order's own operation; cheque
// rows outside the cheques print nothing; the balances of the customer,
// with the program's interest settings put back afterwards.
TEST_F(ImpressaoPedido, MarcaDeSaidaChequesESaldos)
{
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
    // The order's own operation, '001', has TPOPERACAO '2', and its exit mark prints X; operation
    // '123', with '5', leaves the mark blank, as the last check shows.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'VENDA', '2')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('123', 'OUTRA', '5')"));
    // Of the cheque and instalment rows, only "Dados Cheque 2" at column 4 prints anything; the
    // rest leave their columns blank.
    Layout({{1, "X da Saída", "M", 0, 0, 0, 0},
            {2, "Dados Cheque 0", "M", 0, 2, 0, 0},
            {3, "Dados Cheque 2", "M", 0, 4, 0, 0},
            {4, "Dados Cheque 3", "M", 0, 40, 0, 0},
            {5, "Numero Duplicata 26", "M", 0, 42, 0, 0},
            {6, "TOTABERTOANTESVENDA", "M", 1, 0, 8, 2},
            {7, "TOTABERTOAPOSVENDA", "M", 0, 10, 8, 2},
            {8, "TOTDEBITOANTESVENDA", "M", 0, 20, 8, 2},
            {9, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S"}});
    Pedido(1);
    // Both cheques carry the order's NUMDOCORIG; the second enters on 2026-04-10 for 1234, the
    // date and value the layout prints.
    for (const auto& [num, entrada, valor] : {std::tuple{"1", "2026-03-15", 10.0}, std::tuple{"2", "2026-04-10", 1234.0}})
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, "
                               "VLRCHEQUE, NUMDOCORIG) values ('01', '001', '0001', '123', :P1, '2026-03-15', :P2, :P3, "
                               "'5500000001')"),
                {QString::fromLatin1(num), QString::fromLatin1(entrada), valor});
    // Open amounts: 100 due before the sale, 40 issued before and due after,
    // 7 issued with the sale; a paid one counts nothing.
    for (const auto& [doc, emissao, venc, valor, pago] :
         {std::tuple{"A", "2026-01-10", "2026-02-10", 100.0, 0.0}, std::tuple{"B", "2026-03-01", "2026-04-01", 50.0, 10.0},
          std::tuple{"C", "2026-03-15", "2026-04-15", 7.0, 0.0}, std::tuple{"D", "2026-01-01", "2026-02-01", 30.0, 30.0}})
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, DT_EMISSAO, "
                               "DT_VENCIMENTO, VALORDOCTO, VALORPAGO, VALORDESC, VALORDEVOL, SITUACAO) values ('01', '01', :P1, "
                               "'00000010', :P7, :P2, :P3, :P4, :P5, 0, 0, :P6)"),
                {QString::fromLatin1(doc), QString::fromLatin1(emissao), QString::fromLatin1(venc), valor, pago,
                 QLatin1String(doc) == QLatin1String("D") ? QStringLiteral("2") : QStringLiteral("1"),
                 QLatin1String(doc) == QLatin1String("C") ? QStringLiteral("5500000001") : QStringLiteral("X")});
    // PARAREC's interest rate is 0 while the program's setting is 7; the expected balances carry
    // no interest, and the 7 is still set after the print.
    Executa(QStringLiteral("update PARAREC set TAXAJUROS = 0"));
    ParamJuros().TaxaJuros = 7;
    // On the second line: 40,00 at column 0 (B, 50 less 10 paid), 7,00 at column 10 (C, which
    // carries this order's number) and 100,00 at column 20 (A, past due). D is settled and counts
    // nowhere.
    EXPECT_EQ(Imprime(), QByteArray("X   10/04/2026 1.234,00\r\n"
                                    "   40,00      7,00    100,00\r\n"
                                    "000001\r\n\x0C"));
    EXPECT_EQ(ParamJuros().TaxaJuros, 7.0);
    // Set back to PARAREC's 0 before the second print.
    ParamJuros().TaxaJuros = 0;
    Executa(QStringLiteral("update PEDIDOC set CODOPER = '123'"));
    // With operation '123' the mark column is blank, so the line opens with the cheque date at
    // column 4.
    EXPECT_TRUE(Imprime().startsWith("    10/04/2026"));
}

// The exchange order's items follow the order's own; only they carry the
// exchange mark, and the exchange line takes the value of its own product.
TEST_F(ImpressaoPedido, ItensDaTroca)
{
    // The code at column 0, the exchange mark at column 8 and the exchange line at column 12, all
    // repeated per item.
    Layout({{1, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S"},
            {2, "MARCA TROCA", "M", 0, 8, 0, 0, "", "", "", "S"},
            {3, "PERMUTA", "M", 0, 12, 0, 0, "", "", "", "S"}});
    // Row 105 is inserted with only these columns, as fixed and selected.
    Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, TIPO, FIXO, SELECIONADO_IMPRESSO) values (105, 'ImpProdTroca', "
                           "'M', 'S', 'S')"));
    // The order points to exchange order 00000002, which is written next with the same company and
    // type.
    Pedido(1, QStringLiteral("CODPEDIDOTROCA = '00000002'"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', '00000002', "
                           "'00000010')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000009', 'RELOGIO')"));
    // The exchange order's items: product 000009 at 50, and two of product 000001 at 3,00;
    // SEQUENCIA equals the item number.
    for (const auto& [item, cod, qtd, preco] : {std::tuple{1, "000009", 1.0, 50.0}, std::tuple{2, "000001", 2.0, 3.0}})
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "SEQUENCIA, QUANTIDADE, PRECOUNIT) values ('01', '55', '00000002', :P1, '00000010', :P2, "
                               "'0000', :P3, :P4, :P5)"),
                {item, QString::fromLatin1(cod), item, qtd, preco});
    // Serial S1 of product 000001 is recorded under movement type '09' for document 00000002, and
    // it shows in the exchange line.
    Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE) values ('01', "
                           "'09', '00000010', '00000002', '000001', 'S1')"));
    // (The printer bytes carry "é" in code page 850.)
    const QByteArray troca = "Troca..: PRODUTO 1(S\x82rie: S1 - Valor: 6,00)\r\n";
    // First the order's own item, with no mark; then the exchange order's two items, marked "(*)".
    // Both rows of product 000001 carry the exchange line, valued 2 × 3,00 = 6,00 from the
    // exchange order.
    EXPECT_EQ(Imprime(), "\r\n000001      " + troca + "\r\n000009  (*)\r\n000001  (*) " + troca + "\r\n\x0C");
}

// Item lines of their own: serial numbers ("Número Série" read as NUMERO
// SERIE), a free-priced service skipped under serial control, standard kit
// components, a free description wrapped at the column's width, and the
// grade mark of a product without grade.
TEST_F(ImpressaoPedido, LinhasDoItem)
{
    // Each case has a column added after the code, the SQL that prepares it and the exact bytes
    // expected.
    struct Caso {
        const char* nome;
        TRow coluna;
        QStringList preparo;
        QByteArray esperado;
    };
    // A kit component: two of part 000004 per kit and three kits sold, so 6,00 UN.
    const QByteArray kit = "  - " + QByteArray("PARAFUSO").leftJustified(50, ' ') + "    6,00 UN \r\n";
    // Serial case: product 000001 becomes a service priced 0 and is left out under serial control,
    // so only 000002 prints, with its serials joined by " / ". Free description case: the text
    // breaks into 12-wide lines at column 8 (PARAFUSO / ESPECIAL DE / ACO-INOX). Grade case: GRADE
    // 0 prints *.
    const QList<Caso> casos = {
        {"serie",
         {2, "Número Série", "M", 1, 2, 0, 0, "", "", "", "S"},
         {"update PARAFAT set CONTROLESERIE = 'S'", "update PRODUTO set TIPOPROD = 'S' where CODPROD = '000001'",
          "update PEDIDOI set PRECOUNIT = 0 where CODPROD = '000001'",
          "insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE) values ('01', '55', "
          "'00000010', '00000001', '000002', 'S1')",
          "insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE) values ('01', '55', "
          "'00000010', '00000001', '000002', 'S2')"},
         "\r\n000002\r\n  " + TPrintFast::ConverteAcentos(QStringLiteral("Nº de Série.: ")) + "S1 / S2 / \r\n\x0C"},
        {"kit",
         {2, "COMPONENTES KIT", "M", 0, 2, 0, 0, "", "", "", "S"},
         {"delete from PEDIDOI where CODPROD = '000002'", "update PEDIDOI set QUANTIDADE = 3",
          "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA) values ('000004', 'PARAFUSO', 'UN')",
          "insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000001', '000004', 2)"},
         "\r\n000001\r\n" + kit + "\r\n\x0C"},
        {"descricao livre",
         {2, "DESCRICAO AVULSA", "M", 0, 8, 12, 0, "", "", "", "S"},
         {"delete from PEDIDOI where CODPROD = '000002'",
          "insert into PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, LINHA1) values ('01', '55', '00000001', "
          "'000001', 'PARAFUSO ESPECIAL DE ACO-INOX')"},
         "\r\n000001  PARAFUSO\r\n        ESPECIAL DE\r\n        ACO-INOX\r\n\x0C"},
        {"grade",
         {2, "GRADE", "M", 0, 8, 0, 0, "", "", "", "S"},
         {"delete from PEDIDOI where CODPROD = '000002'", "update PRODUTO set GRADE = 0"},
         "\r\n000001  *\r\n\x0C"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every table a case touches is emptied and its products are deleted, so no case sees
        // another case's rows.
        for (const char* t : {"TABPDV", "PEDIDOI", "PEDIDOC", "CONTSER", "KITPADRAO", "PRDNCAD"})
            Executa(QStringLiteral("delete from ") + QLatin1String(t));
        Executa(QStringLiteral("delete from PRODUTO where CODPROD in ('000001', '000002', '000004')"));
        // Serial control is off unless the case turns it on.
        Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'N'"));
        // The option rows are included; the layout is the code plus the case's column.
        Layout({{1, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S"}, c.coluna});
        Pedido(2);
        for (const QString& sql : c.preparo)
            Executa(sql);
        EXPECT_EQ(Imprime(), c.esperado);
    }
}

// Covers the singular forms (UM REAL, UM CENTAVO), CEM against CENTO E, DE before REAIS after
// millions, and ZERO REAIS.
TEST(ValorExtensoPedido, PalavrasDoValor)
{
    for (const auto& [valor, texto] :
         {std::pair{1234.56, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"}, std::pair{1.0, "UM REAL"},
          std::pair{0.01, "UM CENTAVO"}, std::pair{100.0, "CEM REAIS"}, std::pair{101.10, "CENTO E UM REAIS E DEZ CENTAVOS"},
          std::pair{2000000.0, "DOIS MILHÕES DE REAIS"}, std::pair{27.09, "VINTE E SETE REAIS E NOVE CENTAVOS"},
          std::pair{0.0, "ZERO REAIS"}})
        EXPECT_EQ(FValorExtenso(valor), QString::fromUtf8(texto)) << valor;
}

} // namespace
