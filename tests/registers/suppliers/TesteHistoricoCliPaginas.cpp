// The customer history's detail pages, driven through their tabs, check
// boxes, grid titles and buttons over a small database.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/Dialogos.h"
#include "core/ui/GrupoRadio.h"
#include "registers/suppliers/HistoricoCli.h"
#include "registers/suppliers/LinhasHistoricoCli.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// Fixture for the history form's pages. Each test starts with company "01", today's movement date,
// customer 00000007, one row in each parameter table, product 000001 with grid 0101, and a shown
// form already loaded for that customer.
class HistoricoCliPaginas : public CadastroTeste
{
protected:
    // All rows go in before the form is built and initialised, so the data is in place when the
    // form first loads the customer; each test then adds its own rows before opening a page with
    // Aba.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Every insert in these tests uses CODEMPRESA '01', matching this company code.
        LoginContext().CodEmpresa = QStringLiteral("01");
        // Read once so every date in a test is relative to the same day, even if the run crosses
        // midnight.
        hoje = QDate::currentDate();
        LoginContext().DataMovimento = hoje.toString(QStringLiteral("dd/MM/yyyy"));
        // Registered 400 days ago. The remark 'BOA PAGADORA' is what the Observação page is
        // expected to show.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, OBSERVACAO, DT_CADASTRO) values ('00000007', "
                               "'MARIA', 'BOA PAGADORA', :P1)"),
                {hoje.addDays(-400)});
        // A default row is added only where the table is empty, so each table has exactly one row
        // when it was empty. The updates below have no where clause and need a row to change.
        for (const char* tabela : {"PARACAD", "PARAFAT", "PARATLM", "PARAREC"})
            if (Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt() == 0)
                Executa(QStringLiteral("insert into %1 default values").arg(QString::fromLatin1(tabela)));
        Executa(QStringLiteral("update PARACAD set ABRIRCOMBOFILIAIS = 'N'"));
        // Interest and fine start at zero so pages that show amounts are unaffected; the due-dates
        // test raises them itself.
        Executa(QStringLiteral("update PARAREC set TAXAJUROS = 0, JUROSVMDOLAR = 0"));
        // With the grid setting on, the sales page keeps its grid column visible and fills it from
        // GRADE. The sales test expects whole quantities such as "-2".
        Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S', DECIMAISQTDEENT = 0, DECIMAISPRECODIGNF = 2"));
        // GRADE 1 marks this product as using grids. It is the item in the sales, quote, invoice,
        // loan and service-order tests.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, UNIDADESAIDA) values ('000001', "
                               "'CAMISA', 1, 'UN')"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0101', 'AZUL M')"));
        // The form has no parent, so the fixture owns it and deletes it in TearDown.
        f = new TFHistoricoCli(nullptr, ZeZidivud.get());
        // Shown and made the active window so QTest clicks reach the widgets and setFocus really
        // moves focus, which the loan test's date checks depend on.
        f->resize(900, 600);
        f->show();
        QApplication::setActiveWindow(f);
        // Initialisation comes before the customer is set and shown. The code is given as "7"
        // while every row uses '00000007', so the tests rely on the form matching the two.
        f->PInicializa();
        f->DefineCodigoCliente(QStringLiteral("7"));
        f->PMostraCliente();
    }
    void TearDown() override
    {
        // The form is deleted before the base TearDown, while the database it reads still exists.
        delete f;
        CadastroTeste::TearDown();
    }
    // Selects a page by its visible tab text. Clicking the tab's centre goes through the tab bar
    // as a user would. A missing title is recorded as a non-fatal failure, and the test carries on
    // with the current page.
    void Aba(const QString& titulo)
    {
        QTabBar* barra = f->HistoricoCli->tabBar();
        for (int i = 0; i < barra->count(); ++i)
            if (barra->tabText(i) == titulo) {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "sem a página " << titulo.toStdString();
    }
    // Returns column c's texts from top to bottom. It is used on columns that every row fills.
    static QStringList Coluna(QTableWidget* g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, c)->text();
        return r;
    }
    // Cells with no item come back as empty strings, so blank cells can be compared against "".
    static QStringList Linha(QTableWidget* g, int r)
    {
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return l;
    }
    // Aims at the cell in column 1 of the row. The single click makes that row current before the
    // double click reaches the handler.
    static void DuploClique(QTableWidget* g, int linha)
    {
        const QRect ret = g->visualItemRect(g->item(linha, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ret.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ret.center());
    }
    // Text of one of the form's named boxes, found through Caixa; the tests use it for totals and
    // counts.
    QString T(const char* nome) { return f->Caixa(QString::fromLatin1(nome))->text(); }
    QDate hoje;
    TFHistoricoCli* f = nullptr;
};

// Due dates, movements and a document's notes, with simple interest and a fine on overdue amounts.
TEST_F(HistoricoCliPaginas, VencimentosMovimentosEAnotacoesDoDocumento)
{
    // Open (1), partly paid (3) and settled (2): the settled one is not listed.
    const struct {
        const char* docto;
        const char* situacao;
        int dias;
        // Amount, discount and amount paid; the open balance is amount minus discount minus paid.
        double docto_, desc, pago;
    } documentos[] = {{"000201-1", "1", -5, 100, 10, 30},
                      {"000202", "3", 10, 50, 0, 0},
                      {"000203", "2", -3, 70, 0, 70},
                      {"000204", "1", -5, 20, 0, 0}};
    // Every document is issued 40 days ago, with the remark 'OBS' and the notes 'LIGAR ANTES' that
    // the double click shows later. Dias is the due date's offset from today.
    for (const auto& d : documentos)
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO, "
                               "DT_EMISSAO, VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, CODMOEDA, OBSERVACAO, ANOTACOES) "
                               "values ('01', 'DP', :P1, '00000007', :P2, :P3, :P4, :P5, :P6, :P7, 0, '01', 'OBS', "
                               "'LIGAR ANTES')"),
                {QString::fromLatin1(d.docto), QString::fromLatin1(d.situacao), hoje.addDays(d.dias), hoje.addDays(-40),
                 d.docto_, d.desc, d.pago});
    // The grouping key for "000201-1" is "000201-A" (see the rules test), so these two documents
    // belong to 000201-1 and appear under its notes.
    Executa(QStringLiteral("insert into DOCAGRUPADOS (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DOC_GERADO) values ('01', "
                           "'00000007', 'DP', '000150', '000201-A')"));
    Executa(QStringLiteral("insert into DOCAGRUPADOS (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DOC_GERADO) values ('01', "
                           "'00000007', 'DP', '000151', '000201-A')"));
    // Gives the movement's payment form the name "DINHEIRO" that the movements grid shows.
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('DN', 'DINHEIRO')"));
    // A single payment of 30, matching VALORPAGO of 000201-1.
    Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                           "DT_MOVIMENTO, DT_VENCIMENTO, CODFORMAPGTO) values ('01', 'DP', '000201-1', '00000007', '01', "
                           "'000000000001', 30, :P1, :P2, 'DN')"),
            {hoje.addDays(-2), hoje.addDays(-5)});

    // 3% a month simple interest and a 2% fine; listed by due date.
    Executa(QStringLiteral("update PARAREC set TAXAJUROS = 3, JUROSVMDOLAR = 2, CARENCIAJUROS = 0, TIPOJUROS = 'S'"));
    // 'V' lists by due date. 000201-1 and 000204 are both five days late and come before 000202,
    // which is due in ten days.
    Executa(QStringLiteral("update PARATLM set ORDEMVCTOHISTORICOCLI = 'V'"));
    Aba(QStringLiteral("Vencimentos"));
    // Four documents inserted, three listed: the settled 000203 stays out.
    ASSERT_EQ(f->GrVencimentos->rowCount(), 3);
    // 100 - 10 - 30 = 60, five days late: 0,30 of interest and 1,20 of fine, in red.
    EXPECT_EQ(Linha(f->GrVencimentos, 0).mid(0, 6),
              (QStringList{QStringLiteral("01"), hoje.addDays(-5).toString(QStringLiteral("dd/MM/yyyy")),
                           QStringLiteral("DP"), QStringLiteral("000201-1"), QStringLiteral("60,00"),
                           QStringLiteral("61,50")}));
    // 20 open and five days late: 20 × 3% × 5 / 30 = 0,10 of interest plus a 2% fine of 0,40 gives
    // 20,50. For the first row the same sum is 60 × 3% × 5 / 30 = 0,30.
    EXPECT_EQ(Linha(f->GrVencimentos, 1).mid(3, 3), (QStringList{"000204", "20,00", "20,50"}));
    // The one due in ten days: no interest, black.
    EXPECT_EQ(Linha(f->GrVencimentos, 2).mid(3, 3), (QStringList{"000202", "50,00", "50,00"}));
    EXPECT_EQ(f->GrVencimentos->item(0, 4)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(f->GrVencimentos->item(2, 4)->foreground().color(), QColor(Qt::red));
    // 60 + 20 + 50 = 130 open; 61,50 + 20,50 + 50,00 = 132 with interest.
    EXPECT_EQ(T("TotalGeral"), QStringLiteral("130,00"));
    EXPECT_EQ(T("TotalGeralJuros"), QStringLiteral("132,00"));

    // Double click: the remark, the notes and the grouped documents.
    TGravadorMensagens mensagens;
    QString texto;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* m = dynamic_cast<TFDlgMemo*>(d)) {
            texto = m->Memo()->toPlainText();
            EXPECT_EQ(m->windowTitle(), QStringLiteral("Anotações"));
        }
        d->accept();
    };
    DuploClique(f->GrVencimentos, 0);
    // Remark, separator, notes, separator, then the grouped documents one per line, each line
    // ending in a newline.
    EXPECT_EQ(texto, QStringLiteral("OBS\n---------------------------\nLIGAR ANTES\n---------------------------\n000150\n"
                                    "000151\n"));

    Aba(QStringLiteral("Movimentos"));
    // Only the one movement of 30 against 000201-1 exists.
    ASSERT_EQ(f->GrMovimentos->rowCount(), 1);
    const QStringList mov = Linha(f->GrMovimentos, 0);
    // Document type and number sit in adjacent columns; the check joins them.
    EXPECT_EQ(mov.at(3) + mov.at(4), QStringLiteral("DP000201-1"));
    EXPECT_EQ(mov.at(6), QStringLiteral("D"));
    EXPECT_EQ(mov.at(7), QStringLiteral("30,00"));
    EXPECT_EQ(mov.at(8), QStringLiteral("DINHEIRO"));
    // Column 5 is only required to be filled.
    EXPECT_FALSE(mov.at(5).isEmpty());
}

// Sales and returns by operation, an unregistered product's own description and the grid name.
TEST_F(HistoricoCliPaginas, VendasComDevolucaoProdutoSemCadastroEGrade)
{
    // 500 counts as a sale, 510 as a sale return, and 520 as neither, so order 00000003 under 520
    // never appears.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) values ('500', 'S', 'N')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) values ('510', 'N', 'S')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) values ('520', 'N', 'N')"));
    // Product without grids whose description is overridden by the PRDNCAD row below.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, UNIDADESAIDA) values ('P00001', 'AVULSO', "
                           "0, 'UN')"));
    const struct {
        const char* pedido;
        const char* oper;
        const char* faturado;
        // Days before today that the order was placed.
        int dias;
    } pedidos[] = {{"00000001", "500", "S", 10}, {"00000002", "510", "S", 5}, {"00000003", "520", "S", 3},
                   {"00000004", "500", "N", 1}};
    for (const auto& p : pedidos)
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "FATURADO) values ('01', '55', :P1, '00000007', :P2, :P3, :P4)"),
                {QString::fromLatin1(p.pedido), hoje.addDays(-p.dias), QString::fromLatin1(p.oper),
                 QString::fromLatin1(p.faturado)});
    const struct {
        const char* pedido;
        const char* prod;
        const char* grade;
        double qtde, total;
    } itens[] = {{"00000001", "000001", "0101", 3, 30}, {"00000002", "000001", "0101", 2, 20},
                 {"00000003", "000001", "0101", 9, 90}, {"00000004", "P00001", "0000", 1, 5}};
    // Numbered across all orders, so the four items get ITEM 1 to 4.
    int item = 0;
    for (const auto& i : itens)
        // The unit price agrees with the total, which the order's totalling keeps.
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '55', :P1, '00000007', :P2, :P3, :P4, :P5, "
                               ":P6, :P7)"),
                {QString::fromLatin1(i.pedido), ++item, QString::fromLatin1(i.prod), QString::fromLatin1(i.grade), i.qtde,
                 i.total / i.qtde, i.total});
    // Text for order 00000004's unregistered product; the grid shows it instead of 'AVULSO', with
    // a blank grid cell.
    Executa(QStringLiteral("insert into PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, LINHA1) values ('01', '55', "
                           "'00000004', 'P00001', 'PARAFUSO SOB MEDIDA')"));

    Aba(QStringLiteral("Vendas"));
    // The processing label is hidden once the page has finished loading.
    EXPECT_FALSE(f->LbProcessando->isVisible());
    // Orders 1, 2 and 4: the order under operation 520 is left out, while the one not yet invoiced
    // (FATURADO 'N') is listed.
    ASSERT_EQ(f->GrVendas->rowCount(), 3);
    EXPECT_EQ(Coluna(f->GrVendas, 2), (QStringList{"00000001", "00000002", "00000004"}));
    EXPECT_EQ(Coluna(f->GrVendas, 5), (QStringList{"CAMISA", "CAMISA", "PARAFUSO SOB MEDIDA"}));
    EXPECT_EQ(Coluna(f->GrVendas, 6), (QStringList{"AZUL M", "AZUL M", ""}));
    // The return: negated quantity and total, lowering "Total -->".
    EXPECT_EQ(f->GrVendas->item(1, 8)->text(), QStringLiteral("-2"));
    EXPECT_EQ(f->GrVendas->item(1, 11)->text(), QStringLiteral("-20,00"));
    // 30 - 20 + 5 = 15 over all listed rows; only invoiced orders make up the 10 = 30 - 20 of
    // TotalFaturado, so the 5 of order 00000004 stays out.
    EXPECT_EQ(T("TotalVendas"), QStringLiteral("15,00"));
    EXPECT_EQ(T("TotalFaturado"), QStringLiteral("10,00"));
    EXPECT_FALSE(f->GrVendas->isColumnHidden(6));
}

// Ordering cheques by header clicks with Ctrl, and the sub-tabs that filter them.
TEST_F(HistoricoCliPaginas, ChequesOrdenadosPeloTituloComCtrlESubPaginas)
{
    const struct {
        const char* numero;
        int emissao;
        double valor;
        const char* lancado;
        // LANCADO and CHDEVOLVIDO flags; emissao is days before today.
        const char* devolvido;
    } cheques[] = {{"1", 5, 50, "S", "N"}, {"2", 9, 20, "N", "S"}, {"3", 1, 20, "N", "N"}, {"4", 7, 80, "S", "N"}};
    for (const auto& c : cheques)
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, "
                               "DT_EMISSAO, VLRCHEQUE, LANCADO, CHDEVOLVIDO) values ('01', '0001', '00001', '1', :P1, "
                               "'00000007', :P2, :P3, :P4, :P5)"),
                {QString::fromLatin1(c.numero), hoje.addDays(-c.emissao), c.valor, QString::fromLatin1(c.lancado),
                 QString::fromLatin1(c.devolvido)});
    Aba(QStringLiteral("Cheques"));
    ASSERT_EQ(f->GrCheques->rowCount(), 4);
    EXPECT_EQ(T("QtdeCheques"), QStringLiteral("4"));
    QHeaderView* h = f->GrCheques->horizontalHeader();
    // Clicks the middle of a header section, in viewport coordinates, with the given modifiers.
    const auto clica = [&](int coluna, Qt::KeyboardModifiers mod) {
        const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mod, p);
    };
    // The plain click on the value column starts a new order. Ctrl on the date column appends it.
    // Ctrl on the value column again leaves the order as it was, because that column is already
    // listed.
    clica(7, {});
    clica(5, Qt::ControlModifier);
    clica(7, Qt::ControlModifier);
    EXPECT_EQ(f->FOrdemChequesAtual(), QStringLiteral("PRETERC.VLRCHEQUE,PRETERC.DT_EMISSAO"));
    // By value, then the issue date: the two of 20 oldest first.
    EXPECT_EQ(Coluna(f->GrCheques, 4), (QStringList{"2", "3", "1", "4"}));
    // A cell in a column that is part of the order gets the tooltip background colour.
    EXPECT_EQ(f->GrCheques->item(0, 7)->background().color(), QApplication::palette().color(QPalette::ToolTipBase));
    // The returned cheque in red on "Ambos".
    EXPECT_EQ(f->GrCheques->item(0, 0)->foreground().color(), QColor(Qt::red));
    // A plain click starts over.
    clica(4, {});
    EXPECT_EQ(f->FOrdemChequesAtual(), QStringLiteral("PRETERC.NUMCHEQUE"));

    const struct {
        int aba;
        QStringList numeros;
        const char* total;
    } paginas[] = {{1, {"1", "4"}, "130,00"}, {2, {"2", "3"}, "40,00"}, {3, {"2"}, "20,00"}};
    for (const auto& p : paginas) {
        // Switching tabs clears the header order, so the numbers are sorted here before comparing.
        QTest::mouseClick(f->TbCheques, Qt::LeftButton, {}, f->TbCheques->tabRect(p.aba).center());
        EXPECT_TRUE(f->FOrdemChequesAtual().isEmpty());
        QStringList numeros = Coluna(f->GrCheques, 4);
        numeros.sort();
        EXPECT_EQ(numeros, p.numeros) << p.aba;
        EXPECT_EQ(T("TotalCheques"), QString::fromLatin1(p.total)) << p.aba;
    }
}

// Quotes, invoices, credits, exchanges, card and agreement payments, and the customer's remark,
// each on its own page.
TEST_F(HistoricoCliPaginas, OrcamentosNotasCreditosTrocasECartoes)
{
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO, "
                           "CODIGOFEED) values ('01', '00000010', '00000007', :P1, 30, '0001')"),
            {hoje.addDays(-3)});
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) values "
                           "('01', '00000011', '00000007', :P1, 40)"),
            {hoje.addDays(-2)});
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
                           "values ('01', '00000010', 1, '000001', 2, 16, 1)"));
    Aba(QStringLiteral("Orçamentos"));
    EXPECT_EQ(Coluna(f->GrOrcamentos, 1), (QStringList{"00000010", "00000011"}));
    // Checking the box leaves only quote 00000010, the one with CODIGOFEED set.
    f->CkOrcBaixados->click();
    EXPECT_EQ(Coluna(f->GrOrcamentos, 1), (QStringList{"00000010"}));
    // The double click moves the quote pages to index 1, where the quote's items are listed.
    DuploClique(f->GrOrcamentos, 0);
    EXPECT_EQ(f->PcOrcamentos->currentIndex(), 1);
    ASSERT_EQ(f->GrItensOrc->rowCount(), 1);
    EXPECT_EQ(f->GrItensOrc->item(0, 4)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(T("OrcamentoNo"), QStringLiteral("00000010"));
    EXPECT_EQ(T("TotalValorOrc"), QStringLiteral("30,00"));

    // Both invoices total 10. Only 000002 is cancelled, and only it has an item.
    for (const auto& [nf, cancelado] : {std::pair{"000001", "N"}, std::pair{"000002", "S"}})
        Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, TOTALNF, CANCELADO, "
                               "ANOTACOES) values ('01', :P1, '1', '00000007', :P2, 10, :P3, 'ENTREGAR')"),
                {QString::fromLatin1(nf), hoje, QString::fromLatin1(cancelado)});
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, PRECOUNIT) values "
                           "('01', '000002', '1', 1, '000001', 1, 10)"));
    Aba(QStringLiteral("NF's"));
    EXPECT_EQ(Coluna(f->GrNotas, 1), (QStringList{"000001", "000002"}));
    // With the box checked only the cancelled invoice 000002 is listed, and its item shows the
    // product's description.
    f->CkNfCanceladas->click();
    EXPECT_EQ(Coluna(f->GrNotas, 1), (QStringList{"000002"}));
    DuploClique(f->GrNotas, 0);
    EXPECT_EQ(f->PcNotas->currentIndex(), 1);
    EXPECT_EQ(Coluna(f->GrItensNF, 4), (QStringList{"CAMISA"}));

    const struct {
        const char* empresa;
        const char* documento;
        const char* tipo;
        double valor;
    } creditos[] = {{"01", "C1", "C", 100}, {"02", "C2", "C", 50}, {"01", "M1", "M", 30}, {"01", "M2", "M", 0}};
    for (const auto& c : creditos)
        Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                               "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO) values (:P1, 'CR', :P2, "
                               "'00000007', :P3, 'CR', '-', :P4, :P5)"),
                {QString::fromLatin1(c.empresa), QString::fromLatin1(c.documento), QString::fromLatin1(c.tipo), hoje,
                 c.valor});
    Aba(QStringLiteral("Crédito"));
    // Four rows inserted, three listed.
    EXPECT_EQ(f->GrCreditos->rowCount(), 3);
    // Generated 100 + 50 = 150 across both companies, used 30, available 150 - 30 = 120.
    EXPECT_EQ(T("TotalGerado") + QLatin1Char('/') + T("TotalAproveitado") + QLatin1Char('/') + T("Disponivel"),
              QStringLiteral("150,00/30,00/120,00"));

    // Every row gets CODPEDIDOORIGINAL '00000020'. Order 00000022 names 00000021 as its sale, so
    // the exchange line is original 20 (200), sale 21 (150), and 22 (50).
    for (const auto& [pedido, venda, total] : {std::tuple{"00000020", "", 200.0}, std::tuple{"00000021", "", 150.0},
                                               std::tuple{"00000022", "00000021", 50.0}})
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO, "
                               "CODPEDIDOORIGINAL, CODPEDIDOVENDA) values ('01', '55', :P1, '00000007', :P2, :P3, "
                               "'00000020', :P4)"),
                {QString::fromLatin1(pedido), hoje, total, QString::fromLatin1(venda)});
    Aba(QStringLiteral("Trocas"));
    ASSERT_EQ(f->GrTrocas->rowCount(), 1);
    EXPECT_EQ(Linha(f->GrTrocas, 0).mid(2), (QStringList{"00000020", "200,00", "00000021", "150,00", "00000022", "50,00"}));

    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME) values ('0001', 'CONVENIO SAUDE')"));
    // Agreement payment of 75 on order 00000021; the grid shows the agreement's name from CARTCON.
    Executa(QStringLiteral("insert into CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA, VALOR) values "
                           "('01', '55', '00000021', '0001', 'X1', 75)"));
    Aba(QStringLiteral("Cartão/Convênio"));
    ASSERT_EQ(f->GrCartao->rowCount(), 1);
    EXPECT_EQ(Linha(f->GrCartao, 0).mid(4), (QStringList{"CONVENIO SAUDE", "75,00"}));

    Aba(QStringLiteral("Observação"));
    // The customer's OBSERVACAO from SetUp.
    EXPECT_EQ(f->MmObservacao->toPlainText(), QStringLiteral("BOA PAGADORA"));
}

// The quote grid shows the financing, the six instalments, the second term
// and the order the quote was exported to, beside the term, total and
// salesperson; a quote without them leaves those cells blank.
TEST_F(HistoricoCliPaginas, OrcamentoComFinanciamentoParcelasESegundoPrazo)
{
    // Only term '030' has a description row, and the grid shows it as "030 - 30 DIAS". Term '045'
    // appears as its bare code.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('030', '30 DIAS')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0003', 'JOAO')"));
    const QDate d = QDate(2026, 3, 10);
    // Instalments 1, 2 and 6 are filled, leaving 3 to 5 blank. Both the financing's first
    // instalment (VENC1PARC, VLRPARC) and the second term are set, as is the order the quote was
    // exported to.
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, CODPRAZO, NUMPARC, "
                           "VENC1PARC, VLRPARC, VENCPARC01, VLRPARC01, VENCPARC02, VLRPARC02, VENCPARC06, VLRPARC06, "
                           "CODPRAZO2, VLRPARC01_2, VENCPARC01_2, TIPOPEDIDOEXP, CODPEDIDOEXP, TOTALORCAMENTO, CODVENDEDOR) "
                           "values ('01', '00000012', '00000007', :P1, '030', 10, :P2, 55.5, :P3, 20, :P4, 21.25, :P5, "
                           "22, '045', 70, :P6, '55', '00000099', 300, '0003')"),
            {d, d.addDays(30), d.addDays(5), d.addDays(35), d.addDays(155), d.addDays(45)});
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) values "
                           "('01', '00000013', '00000007', :P1, 40)"),
            {d.addDays(1)});
    Aba(QStringLiteral("Orçamentos"));
    QStringList titulos;
    for (int c = 0; c < f->GrOrcamentos->columnCount(); ++c)
        titulos << f->GrOrcamentos->horizontalHeaderItem(c)->text();
    // Seven leading titles, twelve for the six instalments and eight trailing ones: 27 columns.
    QStringList esperados = {"EMP", "Orçamento", "Data Orc.", "Prazo 1", "Nº de Parcelas do Financ.",
                             "Venc. 1ª Parc do Financiamento", "Vlr da 1ª parc do Financiamento"};
    for (int p = 1; p <= 6; ++p)
        esperados << QStringLiteral("Venc. %1ª Parc.").arg(p) << QStringLiteral("Vlr. %1ª Parc.").arg(p);
    esperados << QStringList{"Prazo 2", "Valor 2º Prazo", "Venc. 2º Prazo", "Tipo Docto.", "Documento", "Total Orc.",
                             "Cod. Vend.", "Nome Vendedor"};
    EXPECT_EQ(titulos, esperados);
    ASSERT_EQ(f->GrOrcamentos->rowCount(), 2);
    const auto dt = [](const QDate& x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
    EXPECT_EQ(Linha(f->GrOrcamentos, 0),
              (QStringList{"01", "00000012", dt(d), "030 - 30 DIAS", "10", dt(d.addDays(30)), "55,50",
                           dt(d.addDays(5)), "20,00", dt(d.addDays(35)), "21,25", "", "", "", "", "", "",
                           dt(d.addDays(155)), "22,00", "045", "70,00", dt(d.addDays(45)), "55", "00000099", "300,00",
                           "0003", "JOAO"}));
    // Holds as many empty strings as there are columns. Index 24 is "Total Orc.": 7 + 12 leading
    // columns, then Prazo 2 to Documento at 19 to 23.
    QStringList vazia(f->GrOrcamentos->columnCount());
    vazia[0] = QStringLiteral("01");
    vazia[1] = QStringLiteral("00000013");
    vazia[2] = dt(d.addDays(1));
    vazia[24] = QStringLiteral("40,00");
    EXPECT_EQ(Linha(f->GrOrcamentos, 1), vazia);
}

// Loans by type and period, with the defaults for empty dates and the refusal of bad dates.
TEST_F(HistoricoCliPaginas, EmprestimosComPeriodoPadraoEDatasRecusadas)
{
    const struct {
        const char* codigo;
        const char* tipo;
        int dias;
    } emprestimos[] = {{"00000001", "E", 400}, {"00000002", "D", 30}, {"00000003", "E", 10}};
    for (const auto& e : emprestimos) {
        Executa(QStringLiteral("insert into EMPRESTIMOC (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, DT_EMPRESTIMO, "
                               "CODCLIENTE) values ('01', :P1, :P2, :P3, '00000007')"),
                {QString::fromLatin1(e.codigo), QString::fromLatin1(e.tipo), hoje.addDays(-e.dias)});
        Executa(QStringLiteral("insert into EMPRESTIMOI (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, ITEM, CODPROD, "
                               "QUANTIDADE, PRECOUNIT) values ('01', :P1, :P2, 1, '000001', 2, 7.5)"),
                {QString::fromLatin1(e.codigo), QString::fromLatin1(e.tipo)});
    }
    Aba(QStringLiteral("Empréstimo"));
    EXPECT_EQ(Coluna(f->GrEmprestimos, 0), (QStringList{"00000001", "00000002", "00000003"}));
    // 2 × 7,5 = 15 for the first loan's item.
    EXPECT_EQ(f->GrEmprestimos->item(0, 8)->text(), QStringLiteral("15,00"));
    // Leaving both dates empty: the widest period.
    f->EdDataIni->setFocus();
    f->EdDataFim->setFocus();
    f->BtPesquisarEmp->setFocus();
    EXPECT_EQ(f->EdDataIni->text(), QStringLiteral("01/01/1901"));
    EXPECT_EQ(f->EdDataFim->text(), QStringLiteral("01/01/2999"));
    QTest::mouseClick(f->BtPesquisarEmp, Qt::LeftButton);
    EXPECT_EQ(f->GrEmprestimos->rowCount(), 3);

    // The first button in the type group. Once it is selected, only the 'E' loans 1 and 3 are
    // listed.
    auto* emprestimo = f->RgTipoEmprestimo->findChildren<QAbstractButton*>().value(0);
    ASSERT_TRUE(emprestimo);
    emprestimo->click();
    QTest::mouseClick(f->BtPesquisarEmp, Qt::LeftButton);
    EXPECT_EQ(Coluna(f->GrEmprestimos, 0), (QStringList{"00000001", "00000003"}));

    TGravadorMensagens mensagens;
    const struct {
        TEditData* campo;
        QString digitado;
        const char* mensagem;
    } recusas[] = {{f->EdDataIni, QStringLiteral("31129999"), "A Data Inicial não pode ser maior que a final !"},
                   {f->EdDataFim, QStringLiteral("01011800"), "Data Final não pode ser menor que a inicial !"},
                   {f->EdDataFim, QStringLiteral("31022025"), "Data Inválida !"}};
    // Each case resets both dates to the widest bounds, types digits into one field and moves
    // focus away. The form must show the message and empty that field. A year of 9999 is past the
    // end date, 1800 is before the start date, and 31 February is no date at all.
    for (const auto& r : recusas) {
        f->EdDataIni->setText(QStringLiteral("01/01/1901"));
        f->EdDataFim->setText(QStringLiteral("01/01/2999"));
        r.campo->setFocus();
        r.campo->selectAll();
        QTest::keyClicks(r.campo, r.digitado);
        f->BtPesquisarEmp->setFocus();
        ASSERT_FALSE(mensagens.Textos().isEmpty());
        EXPECT_EQ(mensagens.Textos().last(), QString::fromUtf8(r.mensagem));
        EXPECT_TRUE(r.campo->Vazia());
    }
    // A period holding only the latest loan.
    f->RgTipoEmprestimo->DefineValor(QStringLiteral("T"));
    f->EdDataIni->SetData(hoje.addDays(-15));
    f->EdDataFim->SetData(hoje);
    QTest::mouseClick(f->BtPesquisarEmp, Qt::LeftButton);
    EXPECT_EQ(Coluna(f->GrEmprestimos, 0), (QStringList{"00000003"}));
}

// Service orders filtered by status, with their services and the parts still out.
TEST_F(HistoricoCliPaginas, OrdensDeServicoPorStatusComServicosEPecas)
{
    const struct {
        int id, status, faturar;
    } ordens[] = {{1, 4, 1}, {2, 7, 0}, {3, 11, 0}};
    for (const auto& o : ordens)
        Executa(QStringLiteral("insert into OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, DATAABERTURAOS, "
                               "STATUSOS, VALORSERVICOPROPRIO, VALORSERVICOTERCEIRO, VALORPECAS, VALORDESLOCAMENTO, "
                               "VALORDESCONTO, FATURARSERVICOSPOR) values (:P1, '01', '00000007', :P2, :P3, 100, 50, 30, "
                               "10, 5, :P4)"),
                {o.id, hoje, o.status, o.faturar});
    // CODPEDIDO is empty, so the grid's last column shows the quote 00000077.
    Executa(QStringLiteral("insert into OS_OSENCERRAMENTO (IDOS_OSCABECALHO, CODPEDIDO, CODORC) values (1, '', '00000077')"));
    Executa(QStringLiteral("insert into OS_OSSERVICO (IDOS_OSSERVICO, IDOS_OSCABECALHO, CODPROD, QUANTIDADE, TEMPOPADRAO, "
                           "PRECOALTERADO, VALORDESCONTO) values (1, 1, '000001', 2, 30, 60, 10)"));
    Executa(QStringLiteral("insert into OS_REQUISICAO (IDOS_REQUISICAO, IDOS_OSCABECALHO, CODEMPRESA, TIPOREQUISICAO, "
                           "STATUSREQUISICAO) values (1, 1, '01', 0, 1)"));
    Executa(QStringLiteral("insert into OS_REQUISICAOPECA (IDOS_REQUISICAO, ITEM, CODPROD, QTDEREQUISITADA, QTDEDEVOLVIDA, "
                           "PRECOALTERADO, VALORDESCONTO) values (1, 1, '000001', 5, 2, 4, 1)"));
    // This part went out once and came back once, leaving nothing out, so it is not listed.
    Executa(QStringLiteral("insert into OS_REQUISICAOPECA (IDOS_REQUISICAO, ITEM, CODPROD, QTDEREQUISITADA, QTDEDEVOLVIDA, "
                           "PRECOALTERADO) values (1, 2, '000001', 1, 1, 4)"));
    Aba(QStringLiteral("O.S's"));
    ASSERT_EQ(Coluna(f->GrOrdens, 1), (QStringList{"1"}));
    // Services 150 + parts 30 + travel 10 - discount 5; the quote stands for the empty order.
    EXPECT_EQ(Linha(f->GrOrdens, 0).mid(3),
              (QStringList{"Em execução", "30,00", "150,00", "10,00", "5,00", "185,00", "00000077"}));
    // Charged by time: 60 / 60 x 30 minutes x 2.
    EXPECT_EQ(Linha(f->GrServicosOS, 0).mid(1), (QStringList{"CAMISA", "2,00", "30,00", "60,00", "60,00", "10,00", "50,00"}));
    // Only the part still out: 5 requested, 2 returned.
    ASSERT_EQ(f->GrPecasOS->rowCount(), 1);
    // 3 × 4 = 12, less a discount of 1, gives 11.
    EXPECT_EQ(Linha(f->GrPecasOS, 0).mid(2), (QStringList{"3,00", "4,00", "12,00", "1,00", "11,00"}));

    const struct {
        bool cancelados, vencidos;
        QStringList ids;
    } filtros[] = {{true, false, {"1", "3"}}, {false, true, {"1", "2"}}, {true, true, {"1", "2", "3"}}};
    for (const auto& c : filtros) {
        // A box is clicked only when its state differs, so each case starts from the previous
        // case's boxes.
        if (f->CkOsCancelados->isChecked() != c.cancelados)
            f->CkOsCancelados->click();
        if (f->CkOsVencidos->isChecked() != c.vencidos)
            f->CkOsVencidos->click();
        EXPECT_EQ(Coluna(f->GrOrdens, 1), c.ids);
    }
    // With both boxes checked the rows are 1, 2 and 3, so row 2 is order 3.
    EXPECT_EQ(f->GrOrdens->item(2, 3)->text(), QStringLiteral("O.S. Cancelada"));
}

// Photos step in a circle, and an unreadable one shows a message.
TEST_F(HistoricoCliPaginas, FotosPassamEmCirculoEImagemRuimAvisa)
{
    // Encodes an 8×8 single-colour image as PNG bytes in memory.
    const auto png = [](QColor cor) {
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(cor);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, "PNG");
        return b;
    };
    Executa(QStringLiteral("insert into FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) values ('00000007', 1, :P1)"),
            {png(Qt::red)});
    // Bytes that are not an image, stored as the second photo.
    Executa(QStringLiteral("insert into FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) values ('00000007', 2, :P1)"),
            {QByteArray("nada de imagem")});
    TGravadorMensagens mensagens;
    Aba(QStringLiteral("Fotos"));
    // The next button is visible with these two photos.
    EXPECT_TRUE(f->BtProximo->isVisible());
    EXPECT_FALSE(f->LbFoto->pixmap().isNull());
    QTest::mouseClick(f->BtProximo, Qt::LeftButton);
    // The second photo fails to load: the label is left with no pixmap and exactly one message is
    // shown.
    EXPECT_TRUE(f->LbFoto->pixmap().isNull());
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não foi possível carregar a imagem!")});
    QTest::mouseClick(f->BtProximo, Qt::LeftButton);
    // Next from the last photo goes back to the first, the valid PNG.
    EXPECT_FALSE(f->LbFoto->pixmap().isNull());
}

TEST(HistoricoCliRegras, ChaveDeAgrupamentoEOrdemDosCheques)
{
    // The grouping key replaces what follows the dash with "A". A number without a dash gives "A"
    // alone.
    EXPECT_EQ(FChaveAgrupamentoHistoricoCli(QStringLiteral("001234-2")), QStringLiteral("001234-A"));
    EXPECT_EQ(FChaveAgrupamentoHistoricoCli(QStringLiteral("001234")), QStringLiteral("A"));
    // With Ctrl, a column already among the comma-separated entries leaves the order unchanged.
    // "AB" is a different entry from "B", so "B" is appended. Without Ctrl the order becomes just
    // the clicked column.
    EXPECT_EQ(FOrdemChequesHistoricoCli(QStringLiteral("A,B"), QStringLiteral("B"), true), QStringLiteral("A,B"));
    EXPECT_EQ(FOrdemChequesHistoricoCli(QStringLiteral("AB"), QStringLiteral("B"), true), QStringLiteral("AB,B"));
    EXPECT_EQ(FOrdemChequesHistoricoCli(QStringLiteral("A,B"), QStringLiteral("C"), false), QStringLiteral("C"));
}
