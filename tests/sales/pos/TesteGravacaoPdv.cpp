// Saving a sale from the screen: the rows written in one transaction, and
// nothing at all when any step fails.
#include "PdvTeste.h"

#include "registers/commercial/GenPDV.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/VendaPdv.h"

#include "core/Excecoes.h"
#include "core/Senhas.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace pdv;

// Drives the sale screen through key presses and checks, by counting and reading rows, what a save
// writes to PEDIDOC, PEDIDOI, MVGERAL, COMPPROD stock and the NPDV counter, and that a failing
// step leaves none of it written. GravacaoPdv adds a product, a 10 % sale type and stock flags to
// the base setup, and its Venda keys the two-line sale of 22,50 that most tests start from. The
// derived fixtures reuse that sale for the observation dialog, saved sales brought back, overdue
// customers and credit limits. Messages shown are read from m_msgs, whose registros a test clears
// before the step it checks and whose aoAbrirDialogo callback answers modal dialogs. Screens
// opened inside a loop are closed and t.f reset so the next Abre starts afresh.
class GravacaoPdv : public PdvTeste
{
protected:
    // Runs the base setup first so its products and connection exist before the rows added here;
    // 000456 is created at price 5 with 10 in stock, the price the saved PEDIDOI row reads back as
    // 500 cents.
    void SetUp() override
    {
        PdvTeste::SetUp();
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        // The tests that read COMPPROD after a save (100 to 98 for 000123, 10 to 9 for 000456) run
        // with these three flags set; operation 001 is the CODOPER the saved header carries.
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
        // Sale type 0001 has DESCPERC 10: Venda's 2 × 10,00 + 1 × 5,00 = 25,00 becomes 22,50, and
        // each item's TOTALRATEADO is its own total less 10 %.
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0001', 'BALCAO', "
                               "1, 10)"));
    }
    void TearDown() override
    {
        // A test that installed a throwing hook under this name would leave it set for the next
        // test; passing an empty function removes it, which the retry in
        // FalhaNoMeioNaoDeixaNadaGravado also relies on.
        DefineGanchoPdv(QStringLiteral("Gravacao:itens"), {});
        PdvTeste::TearDown();
    }
    // Opens the screen, starts a sale with F2, picks sale type 0001 and keys 000123 with quantity
    // 2 and then 000456; the empty entry after 456 takes quantity 1, as the saved row 000456:1
    // shows. An ASSERT inside this helper only returns from it, so a caller still goes on after a
    // wrong total.
    void Venda()
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodTVenda", QStringLiteral("0001"));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral(""));
        ASSERT_EQ(Total(), QStringLiteral("22,50"));
    }
    // The table name is pasted into the SQL text, so it must be one of the fixed names the tests
    // pass; an empty table counts 0.
    int Conta(const char* tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))).toInt(); }
    // Reads stock for branch 01 and grade 0000 only, the branch and grade every sale here is keyed
    // in.
    double EstoqueDe(const char* cod)
    {
        return Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1 and CODGRADE = "
                                    "'0000'"),
                     {QLatin1String(cod)})
            .toDouble();
    }
};

// F11 on the Venda sale: first order number 00000001, no customer (00000000), not invoiced,
// TIPOENCERRAMENTO 1 where F10 gives 0, and the NPDV counter moved to the number used.
TEST_F(GravacaoPdv, F11GravaCabecalhoItensEMovimentosDeEstoque)
{
    Venda();
    t.Tecla(Qt::Key_F11);
    // The messages are joined into the failure text so that an unexpected dialog shows what it
    // said.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // ASSERT stops the test here, since every read below assumes exactly one header row.
    ASSERT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString(), QStringLiteral("00000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from PEDIDOC")).toString(), QStringLiteral("00000000"));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("N"));
    EXPECT_EQ(Valor(QStringLiteral("select TIPOENCERRAMENTO from PEDIDOC")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select TURNO || '/' || CONTROLE from PEDIDOC")).toString(), QStringLiteral("01/1"));
    // Sale type 0001, operation 001 and freight kind 2 are written though Venda keys no freight.
    EXPECT_EQ(Valor(QStringLiteral("select CODTVENDA || '/' || CODOPER || '/' || TIPOFRETE from PEDIDOC")).toString(),
              QStringLiteral("0001/001/2"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select DESCONTOPERC from PEDIDOC")).toDouble(), 10);
    // Money is compared as whole cents through qRound64(x * 100), so 22,50 stored as a double
    // compares as 2250.
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC")).toDouble() * 100), 2250);
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt(), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    // Unit prices stay gross, 10,00 and 5,00; the 10 % discount shows only in TOTALRATEADO and in
    // the ledger price.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer) || ':' || cast(PRECOUNIT * 100 as "
                                   "integer), ' ') from (select * from PEDIDOI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:2:1000 000456:1:500"));
    // Item totals and their share of the discounted order total.
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(TOTALITEM * 100 as integer) || '/' || cast(TOTALRATEADO * 100 as integer), "
                                   "' ') from (select * from PEDIDOI order by CODPROD)"))
                  .toString(),
              QStringLiteral("2000/1800 500/450"));
    // One ledger row per item, with TIPOMOV 55, the order number as DOCUMENTO and agent kind C.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer) || ':' || TIPOMOV || ':' || "
                                   "trim(DOCUMENTO) || ':' || TIPOAGENTE, ' ') from (select * from MVGERAL order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:2:55:00000001:C 000456:1:55:00000001:C"));
    // The ledger carries the net price (the sale type's 10 % off).
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(PRECOVENDA * 100 as integer), ' ') from (select * from MVGERAL order by "
                                   "CODPROD)"))
                  .toString(),
              QStringLiteral("900 450"));
    // 100 − 2 = 98 and 10 − 1 = 9: each ledger quantity is taken from COMPPROD once.
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 98);
    EXPECT_DOUBLE_EQ(EstoqueDe("000456"), 9);
    // The next sale starts at once on a clean screen.
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    // A single empty row remains, ready for the next sale's first line.
    EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}

// USAVENDEDOR2 shows a second salesman field; salesman 0007's COMISSAO of 2.5 is what the header
// must carry as COMISSAO2.
TEST_F(GravacaoPdv, SegundoVendedorConferidoTambemNaGravacao)
{
    Executa(QStringLiteral("update PARATLM set USAVENDEDOR2 = 'S'"));
    Executa(QStringLiteral("update VENDEND set COMISSAO = 2.5 where CODVENDEDOR = '0007'"));
    Venda();
    // The field appears only with USAVENDEDOR2 on; the steps below would otherwise type into a
    // hidden widget.
    ASSERT_TRUE(t.Campo("CodVendedor2")->isVisible());
    // Typed and left with the mouse: the save checks it and writes nothing.
    Campo("CodVendedor2", QStringLiteral("55"));
    t.Tecla(Qt::Key_F11);
    // Code 55 matches no salesman: the save refuses with this one message, writes no header and
    // empties the field.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Código não cadastrado.")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    EXPECT_TRUE(t.Campo("CodVendedor2")->text().isEmpty());
    // registros keeps every message since it was last cleared; clearing here lets the next check
    // see only what follows.
    m_msgs.registros.clear();
    // Left with Enter: zero-filled, with the salesman's commission.
    Campo("CodVendedor2", QStringLiteral("7"));
    // Enter runs the field's own check: 7 is zero-filled to 0007 and the salesman is found with no
    // message.
    QTest::keyClick(t.Campo("CodVendedor2"), Qt::Key_Return);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.Campo("CodVendedor2")->text(), QStringLiteral("0007"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Valor(QStringLiteral("select CODVENDEDOR2 from PEDIDOC")).toString(), QStringLiteral("0007"));
    // A commission of 2,5 % stored as 2.5 reads as 250 in cents.
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select COMISSAO2 from PEDIDOC")).toDouble() * 100), 250);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
}

// Fixture for the observation dialog that the save opens once PARAFAT.INFOBSERV is on.
class ObservacaoPdv : public GravacaoPdv
{
protected:
    // Saves a sale with the observation asked at the save: three lines, a
    // fourth and a long one typed, confirmed or cancelled.
    QString GravaComObservacao(bool confirma)
    {
        // Switched on before Venda so that the F11 below opens the dialog.
        Executa(QStringLiteral("update PARAFAT set INFOBSERV = 'S'"));
        int aberturas = 0;
        // The callback runs while the modal dialog is open; it captures aberturas by reference, so
        // it has to be removed before this function returns.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            ++aberturas;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Observações"));
            auto* memo = d->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
            // An ASSERT inside the lambda only leaves the lambda, not the test.
            ASSERT_TRUE(memo);
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("ENTREGAR PELA MANHA"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, QStringLiteral("PORTAO 2"));
            QTest::keyClick(memo, Qt::Key_Return);
            // 65 B's, five more than the 60 an observation column keeps, so the confirmed text
            // shows the cut.
            QTest::keyClicks(memo, QString(65, QLatin1Char('B')));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, QStringLiteral("QUARTA"));
            // Ok keeps the typed text; Cancel lets the sale be saved with no observation, and both
            // callers expect one header.
            QTest::mouseClick(d->findChild<QWidget*>(confirma ? QStringLiteral("BtOk") : QStringLiteral("BtCancelar")),
                              Qt::LeftButton);
        };
        Venda();
        t.Tecla(Qt::Key_F11);
        // Removed so that a later dialog is not answered by a lambda whose captured aberturas has
        // gone out of scope.
        m_msgs.aoAbrirDialogo = {};
        // Exactly one opening: the save asks for the observation once.
        EXPECT_EQ(aberturas, 1);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Conta("PEDIDOC"), 1);
        // coalesce turns null columns into empty strings, so a cancelled dialog reads as "||"
        // rather than a null.
        return Valor(QStringLiteral("select coalesce(OBSERVACAO1, '') || '|' || coalesce(OBSERVACAO2, '') || '|' || "
                                    "coalesce(OBSERVACAO3, '') from PEDIDOC"))
            .toString();
    }
};

TEST_F(ObservacaoPdv, ConfirmadaGravaTresLinhasDe60)
{
    // Four typed lines give three columns: line one, line two and the third cut to 60 B's; the
    // fourth line, QUARTA, is dropped.
    EXPECT_EQ(GravaComObservacao(true),
              QStringLiteral("ENTREGAR PELA MANHA|PORTAO 2|") + QString(60, QLatin1Char('B')));
}

TEST_F(ObservacaoPdv, CanceladaGravaSemObservacao)
{
    // Cancelled, the sale is still saved, but all three observation columns are empty.
    EXPECT_EQ(GravaComObservacao(false), QStringLiteral("||"));
}

// FATURARPDVNOF11 S makes BtSoGrava visible; F10 then saves with TIPOENCERRAMENTO 0 where F11
// writes 1.
TEST_F(GravacaoPdv, F10GravaSemFaturarEANumeracaoSegueDoContador)
{
    Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = 'S'"));
    // Number 00000002 already exists and NPDV stands at 1, so the next number, 2, is taken.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', "
                           "'00000002', '00000000')"));
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 1)"));
    Venda();
    ASSERT_TRUE(t.f->BtSoGrava->isVisible());
    t.Tecla(Qt::Key_F10);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Number 2 is taken: the counter skips it.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOENCERRAMENTO from PEDIDOC where CODPEDIDO = '00000003'")).toInt(), 0);
    // 1, then 2 taken, then 3: the counter stops on the number the sale used.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt(), 3);
}

// Two sales in a row on one open screen, each closed with the same key: the
// second is written as the first, with no click out of the grid between them.
TEST_F(GravacaoPdv, DuasVendasSeguidasComAMesmaTecla)
{
    // One case per closing key, each with the FATURARPDVNOF11 value under which that key saves.
    struct Caso
    {
        int tecla;
        const char* faturarNoF11;
    };
    for (const Caso& caso : {Caso{Qt::Key_F11, "N"}, Caso{Qt::Key_F10, "S"}}) {
        SCOPED_TRACE(caso.tecla == Qt::Key_F11 ? "F11" : "F10");
        // Cleared at the start of each case so the counts below start from zero.
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = :P1"), {QLatin1String(caso.faturarNoF11)});
        Venda();
        t.Tecla(caso.tecla);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Conta("PEDIDOC"), 1);
        // A zero total shows the screen is ready for the next sale without leaving the grid.
        ASSERT_EQ(Total(), QStringLiteral("0,00"));
        // The next sale is keyed straight into the grid.
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral("3"));
        Digita(QStringLiteral(""));
        // No 10 % discount applies to this sale: 3 × 5,00 = 15,00.
        ASSERT_EQ(Total(), QStringLiteral("15,00"));
        t.Tecla(caso.tecla);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Conta("PEDIDOC"), 2);
        // Two items from the first sale plus one from the second.
        EXPECT_EQ(Conta("PEDIDOI"), 3);
        // max(CODPEDIDO) picks the second sale's number.
        EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                       "PEDIDOI where CODPEDIDO = (select max(CODPEDIDO) from PEDIDOC))"))
                      .toString(),
                  QStringLiteral("000456:3"));
        // Closed and reset so the next case's Venda opens a fresh screen.
        t.f->close();
        t.f = nullptr;
    }
}

TEST_F(GravacaoPdv, FalhaNoMeioNaoDeixaNadaGravado)
{
    // The hook named Gravacao:itens throws during the save, so the whole write must be undone.
    DefineGanchoPdv(QStringLiteral("Gravacao:itens"), [](QObject*) { throw Exception(QStringLiteral("falha simulada")); });
    Venda();
    t.Tecla(Qt::Key_F11);
    // The error text is a fixed prefix, a carriage return, then the exception's own text.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não conformidade durante a inclusão do pedido:\rfalha simulada")});
    // Every table a save can touch, the extra ones included, stays empty.
    for (const char* tabela : {"PEDIDOC", "PEDIDOI", "MVGERAL", "PRDNCAD", "COMPPEDIDOC"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 100);
    // The counter is back at 0 as well: the number taken by the failed save is rolled back with
    // the rows.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt(), 0);
    // The sale stays on screen and can be saved again.
    EXPECT_EQ(Total(), QStringLiteral("22,50"));
    EXPECT_TRUE(t.f->BtGravar->isEnabled());
    // With the hook removed and messages cleared, the same screen saves again and the stock moves
    // only once, 100 to 98.
    DefineGanchoPdv(QStringLiteral("Gravacao:itens"), {});
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 98);
}

// A transaction found open on the screen's connection when a save starts:
// the save stops with the warning and the transaction is ended, so that the
// next save goes through without reopening the screen.
TEST_F(GravacaoPdv, TransacaoAbertaNoInicioEncerradaAposOAviso)
{
    Venda();
    // Opened on the connection before the key, so the save finds a transaction already running.
    RoDuduriv->StartTransaction();
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Atenção: Foi detectada uma falha no controle de transação no início da gravação.")});
    // The warning path also ends that transaction, so the second F11 below does not meet it again.
    EXPECT_FALSE(RoDuduriv->InTransaction());
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
}

// 000200 lowers the stock of 000201 by a conversion factor; a factor of 0 counts as not configured
// and refuses the save.
TEST_F(GravacaoPdv, ProdutoQueBaixaOutroProduto)
{
    Produto(QStringLiteral("000200"), QStringLiteral("CAIXA COM 6"), 50);
    Produto(QStringLiteral("000201"), QStringLiteral("UNIDADE"), 9);
    Estoque(QStringLiteral("000201"), 100);
    // Factor 0 with M: the setting the save refuses.
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000201', FATORCONVBAIXA = 0, MULTDIVBAIXA = 'M' "
                           "where CODPROD = '000200'"));
    Abre();
    Inclui();
    Digita(QStringLiteral("200"));
    Digita(QStringLiteral("2"));
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Não conformidade durante a inclusão do pedido:\rO produto 000200 está configurado para "
                                         "baixar o estoque do produto 000201.\rNo entanto, o fator de conversão para o mesmo "
                                         "não foi corretamente configurado.\rAcesse o produto 000200 no cadastro de produtos, e "
                                         "corrija o problema.")});
    for (const char* tabela : {"PEDIDOC", "PEDIDOI", "MVGERAL", "PRDNCAD", "COMPPEDIDOC"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    // The failure rolls the counter back, so the retry below gets 00000001 again.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt(), 0);
    // Fixed, the same sale saves with the same number and moves 12 units.
    Executa(QStringLiteral("update PRODUTO set FATORCONVBAIXA = 6 where CODPROD = '000200'"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString(), QStringLiteral("00000001"));
    // The ledger row is for 000201, not 000200: 2 boxes × 6 = 12 units.
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD || ':' || cast(QUANTIDADE as integer) from MVGERAL")).toString(),
              QStringLiteral("000201:12"));
    // 100 − 12 = 88.
    EXPECT_DOUBLE_EQ(EstoqueDe("000201"), 88);
}

// Kit 000300 made of 2 × 000123 and 1 × 000456: selling 3 kits writes one PEDIDOI row for the kit
// and PEDIDOIKIT rows of 6 and 3.
TEST_F(GravacaoPdv, KitGravaComponentesEBaixaOEstoqueDelesNaoDoKit)
{
    // precoKit picks the price column the kit components take; componentes is the expected list,
    // razao names the case in the trace.
    struct Caso {
        int precoKit;
        const char* componentes; // CODPROD:QUANTIDADE:PRECOUNIT*100
        const char* razao;
    };
    // PRECO of 000123 is 10 and PRECO2 is 9; 000456 has PRECO 5 and no PRECO2.
    for (const Caso& c : {Caso{0, "000300/000123:6:1000 000300/000456:3:500", "preço de venda"},
                          Caso{2, "000300/000123:6:900 000300/000456:3:0", "preço 2"}}) {
        SCOPED_TRACE(c.razao);
        // Each case rebuilds sales, kit, stock and product from nothing, so the second case starts
        // again from 100 and 10.
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from PEDIDOIKIT"));
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("delete from KITPADRAO"));
        Executa(QStringLiteral("delete from COMPPROD"));
        Executa(QStringLiteral("delete from PRODUTO where CODPROD = '000300'"));
        Estoque(QStringLiteral("000123"), 100);
        Estoque(QStringLiteral("000456"), 10);
        Produto(QStringLiteral("000300"), QStringLiteral("KIT FIXACAO"), 30);
        Estoque(QStringLiteral("000300"), 50);
        Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000300', '000123', 2)"));
        Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000300', '000456', 1)"));
        // 0: components priced at PRECO (10,00 and 5,00); 2: at PRECO2 (9,00, and 0 for 000456,
        // which has none).
        Executa(QStringLiteral("update PARAPDV set PRECOKIT = :P1"), {c.precoKit});
        Abre();
        Inclui();
        Digita(QStringLiteral("300"));
        Digita(QStringLiteral("3"));
        t.Tecla(Qt::Key_F11);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        m_msgs.registros.clear();
        EXPECT_EQ(Valor(QStringLiteral("select CODPROD || ':' || cast(QUANTIDADE as integer) from PEDIDOI")).toString(),
                  QStringLiteral("000300:3"));
        EXPECT_EQ(Valor(QStringLiteral("select list(CODKIT || '/' || CODPROD || ':' || cast(QUANTIDADE as integer) || ':' "
                                       "|| cast(PRECOUNIT * 100 as integer), ' ') from (select * from PEDIDOIKIT where "
                                       "CODEMPRESA = '01' and TIPOPEDIDO = '55' and CODPEDIDO = (select CODPEDIDO from "
                                       "PEDIDOC) order by CODPROD)"))
                      .toString(),
                  QString::fromLatin1(c.componentes));
        // The ledger moves the components; the kit's own stock stays.
        EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer) || ':' || TIPOMOV || ':' || "
                                       "TIPOAGENTE, ' ') from (select * from MVGERAL order by CODPROD)"))
                      .toString(),
                  QStringLiteral("000123:6:55:C 000456:3:55:C"));
        // 100 − 6 = 94 and 10 − 3 = 7, while the kit's own stock stays at 50.
        EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 94);
        EXPECT_DOUBLE_EQ(EstoqueDe("000456"), 7);
        EXPECT_DOUBLE_EQ(EstoqueDe("000300"), 50);
        // Closed and reset so the next case's Abre opens a new screen.
        t.f->close();
        t.f = nullptr;
    }
}

// INFTROCO S: F11 opens the change panel, and the rows are written only when its Ok is clicked.
TEST_F(GravacaoPdv, PainelDeTrocoGravaNoOk)
{
    Executa(QStringLiteral("update PARAFAT set INFTROCO = 'S'"));
    Venda();
    t.Tecla(Qt::Key_F11);
    // Nothing is written until the change panel's Ok.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    ASSERT_TRUE(t.f->PanelGravar->isVisible());
    // The panel shows the discounted total, 22,50.
    EXPECT_EQ(t.f->TotalPedido->text(), QStringLiteral("22,50"));
    EXPECT_TRUE(t.f->ValorPago->hasFocus());
    // Nothing paid is below the total as well.
    QTest::keyClick(t.f->ValorPago, Qt::Key_Return);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Valor pago deverá ser maior ou igual ao valor total do pedido.")});
    EXPECT_TRUE(t.f->ValorPago->hasFocus());
    EXPECT_TRUE(t.f->Troco->text().isEmpty());
    m_msgs.registros.clear();
    // A paid value below the total is refused and cleared.
    QTest::keyClicks(t.f->ValorPago, QStringLiteral("20"));
    QTest::keyClick(t.f->ValorPago, Qt::Key_Return);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Valor pago deverá ser maior ou igual ao valor total do pedido.")});
    // A refused value is cleared so the next keys start in an empty field.
    EXPECT_TRUE(t.f->ValorPago->text().isEmpty());
    EXPECT_TRUE(t.f->Troco->text().isEmpty());
    m_msgs.registros.clear();
    QTest::keyClicks(t.f->ValorPago, QStringLiteral("30"));
    QTest::keyClick(t.f->ValorPago, Qt::Key_Return);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // 30,00 − 22,50 = 7,50, and still nothing is written until Ok.
    EXPECT_EQ(t.f->Troco->text(), QStringLiteral("7,50"));
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    QTest::mouseClick(t.f->BtOkTroco, Qt::LeftButton);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(t.f->PanelGravar->isVisible());
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    // Saved from the panel, the closing kind is 1, as for a plain F11.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOENCERRAMENTO from PEDIDOC")).toInt(), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 98);
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}

// A failure in the change panel's write: the panel's own prefix, nothing
// written, and nothing re-enabled (the save buttons stay as the panel left
// them).
TEST_F(GravacaoPdv, FalhaNoPainelDeTrocoNaoReabilitaNada)
{
    Executa(QStringLiteral("update PARAFAT set INFTROCO = 'S'"));
    // The same throwing hook as FalhaNoMeioNaoDeixaNadaGravado; through the panel the prefix reads
    // "gravação" rather than "inclusão".
    DefineGanchoPdv(QStringLiteral("Gravacao:itens"), [](QObject*) { throw Exception(QStringLiteral("falha simulada")); });
    Venda();
    t.Tecla(Qt::Key_F11);
    ASSERT_TRUE(t.f->PanelGravar->isVisible());
    QTest::keyClicks(t.f->ValorPago, QStringLiteral("30"));
    QTest::keyClick(t.f->ValorPago, Qt::Key_Return);
    QTest::mouseClick(t.f->BtOkTroco, Qt::LeftButton);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não conformidade durante a gravação do pedido:\rfalha simulada")});
    for (const char* tabela : {"PEDIDOC", "PEDIDOI", "MVGERAL"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 100);
    // The panel closes even though its write failed.
    EXPECT_FALSE(t.f->PanelGravar->isVisible());
    for (QPushButton* b : {t.f->BtGravar, t.f->BtSoGrava, t.f->BtFaturar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// A line with its own description keeps its cost beside the description:
// the line's price less the product's margin (no margin: the price).
TEST_F(GravacaoPdv, DescricaoPropriaGuardaOCustoDaLinha)
{
    Produto(QStringLiteral("S00001"), QStringLiteral("AVULSO"), 5);
    Produto(QStringLiteral("S00002"), QStringLiteral("AVULSO"), 5);
    // S00001 has a margin (LUCRO) of 25; S00002 has none.
    Executa(QStringLiteral("update PRODUTO set LUCRO = 25 where CODPROD = 'S00001'"));
    Abre();
    Inclui();
    // Each pass enters the grid, moves right to the description column and types description,
    // quantity 1 and price.
    for (const auto& [descricao, preco] : {std::pair{"tinta azul", "12,5"}, std::pair{"tinta verde", "8"}}) {
        Grade();
        TeclaGrade(Qt::Key_Right);
        Digita(QString::fromLatin1(descricao));
        Digita(QStringLiteral("1"));
        Digita(QString::fromLatin1(preco));
    }
    // No discount applies here: 12,50 + 8,00 = 20,50.
    ASSERT_EQ(Total(), QStringLiteral("20,50"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Cost is the price divided by 1 + margin: 12,50 / 1,25 = 10,00, not 12,50 × 0,75 = 9,38; with
    // no margin 8,00 stays. Descriptions are stored upper case.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODPROD) || ':' || trim(LINHA1) || ':' || cast(PRECOCUSTO * 100 as "
                                   "integer), ' ') from (select * from PRDNCAD order by CODPROD)"))
                  .toString(),
              QStringLiteral("S00001:TINTA AZUL:1000 S00002:TINTA VERDE:800"));
}

// A product that lowers another one's stock with no conversion kind
// (MULTDIVBAIXA neither "M" nor "D") is refused as a factor of 0 is.
TEST_F(GravacaoPdv, ProdutoQueBaixaOutroSemMultiplicarOuDividir)
{
    Produto(QStringLiteral("000200"), QStringLiteral("CAIXA COM 6"), 50);
    Produto(QStringLiteral("000201"), QStringLiteral("UNIDADE"), 9);
    Estoque(QStringLiteral("000201"), 100);
    // An empty value and an SQL null: the empty entry becomes the literal '' in the update, "null"
    // is pasted bare.
    for (const char* multDiv : {"", "null"}) {
        SCOPED_TRACE(multDiv);
        Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000201', FATORCONVBAIXA = 6, MULTDIVBAIXA = %1 where "
                               "CODPROD = '000200'")
                    .arg(*multDiv ? QString::fromLatin1(multDiv) : QStringLiteral("''")));
        m_msgs.registros.clear();
        Abre();
        Inclui();
        Digita(QStringLiteral("200"));
        Digita(QStringLiteral("2"));
        t.Tecla(Qt::Key_F11);
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Não conformidade durante a inclusão do pedido:\rO produto 000200 está configurado "
                                             "para baixar o estoque do produto 000201.\rNo entanto, o fator de conversão para "
                                             "o mesmo não foi corretamente configurado.\rAcesse o produto 000200 no cadastro "
                                             "de produtos, e corrija o problema.")});
        for (const char* tabela : {"PEDIDOC", "PEDIDOI", "MVGERAL"})
            EXPECT_EQ(Conta(tabela), 0) << tabela;
        // Refused, the stock of 000201 stays at 100.
        EXPECT_DOUBLE_EQ(EstoqueDe("000201"), 100);
        t.f->close();
        // Delivers the deferred deletions the close scheduled, before the next pass opens another
        // screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(GravacaoPdv, ImpressaoQueFalhaDepoisDoCommitMantemAVenda)
{
    // The print hook throws after the rows are committed: the message names the saved number and
    // F6, and the rows stay.
    DefineGanchoPdv(QStringLiteral("Impressao"), [](QObject*) { throw Exception(QStringLiteral("impressora desligada")); });
    Venda();
    t.Tecla(Qt::Key_F11);
    // Removed at once, because TearDown clears only the Gravacao:itens hook.
    DefineGanchoPdv(QStringLiteral("Impressao"), {});
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O pedido 00000001 foi gravado, mas a impressão falhou:\rimpressora "
                                                          "desligada\rUse F6 para imprimi-lo novamente.")});
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    // The screen still moves on to a new sale.
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
}

TEST_F(GravacaoPdv, SemItensNaoGrava)
{
    Abre();
    Inclui();
    // A sale with no lines: clicking the Gravar button itself refuses.
    t.f->BtGravar->click();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há produtos digitados. Impossível a gravação.")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
}

// A saved sale brought back: consultation, refusals of alteration and the
// two ways of cancelling.
class VendaGravadaPdv : public GravacaoPdv
{
protected:
    // Saves the Venda sale and leaves the screen idle; an ASSERT here returns only from Grava, so
    // callers keep going after a failed save.
    void Grava()
    {
        Venda();
        t.Tecla(Qt::Key_F11);
        ASSERT_EQ(Conta("PEDIDOC"), 1);
        // Back to idle: the next sale is empty, Esc leaves it.
        TeclaGrade(Qt::Key_Escape);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
        m_msgs.registros.clear();
    }
    // Presses the key that asks for a sale number, types it and confirms with Enter.
    void Numero(int tecla, const QString& numero)
    {
        t.Tecla(tecla);
        t.Digita(numero);
        t.Enter();
    }
};

TEST_F(VendaGravadaPdv, ConsultaMostraAVendaGravada)
{
    Grava();
    // Typed as "0a1", the field still finds sale 1 and shows it padded to ten digits.
    Numero(Qt::Key_F5, QStringLiteral("0a1"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.Campo("CodPedido")->text(), QStringLiteral("0000000001"));
    // Panel 0 names the screen's current mode.
    EXPECT_EQ(t.f->Painel(0), QStringLiteral("Consulta"));
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    // Quantities show three decimals, prices two.
    EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("2,000"));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    EXPECT_EQ(Cel(1, ColPreco), QStringLiteral("5,00"));
    EXPECT_EQ(Total(), QStringLiteral("22,50"));
    EXPECT_EQ(t.f->lbFaturado->text(), QStringLiteral("Não Faturado"));
    EXPECT_EQ(t.Campo("CodTVenda")->text(), QStringLiteral("0001"));
}

TEST_F(VendaGravadaPdv, AlteracaoRecusadaParaFaturadaOuImportadaNoECF)
{
    Grava();
    struct Caso {
        const char* preparo;
        int tecla;
        const char* mensagem;
    };
    // F6 on an invoiced sale shows nothing; the invoiced refusal is for F3 and F4. A NUMCUPOM of
    // 000123 refuses F3 and F4 with texts naming that cupom.
    const Caso casos[] = {
        {"update PEDIDOC set FATURADO = 'S'", Qt::Key_F3,
         "Pedido já faturado. Não é permitido alteração ou cancelamento do mesmo."},
        {"update PEDIDOC set FATURADO = 'S'", Qt::Key_F4,
         "Pedido já faturado. Não é permitido alteração ou cancelamento do mesmo."},
        {"update PEDIDOC set FATURADO = 'S'", Qt::Key_F6, nullptr},
        {"update PEDIDOC set FATURADO = 'N', NUMCUPOM = '000123'", Qt::Key_F3,
         "Pedido não pode ser alterado, pois o mesmo foi importado para o ECF gerando o cupom 000123."},
        {"update PEDIDOC set FATURADO = 'N', NUMCUPOM = '000123'", Qt::Key_F4,
         "Pedido não pode ser cancelado, pois o mesmo foi importado para o ECF gerando o cupom 000123."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.preparo) + " " + std::to_string(c.tecla));
        Executa(QString::fromLatin1(c.preparo));
        m_msgs.registros.clear();
        // A case that got through leaves the screen in a mode; Escape returns it to idle before
        // the next key.
        if (t.f->Opcao() != TOpcao::Nenhuma)
            t.Tecla(Qt::Key_Escape);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
        Numero(c.tecla, QStringLiteral("1"));
        // A null mensagem means no message at all.
        EXPECT_EQ(m_msgs.Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        // Whatever the case, the sale is neither altered away nor deleted.
        EXPECT_EQ(Conta("PEDIDOC"), 1);
    }
}

TEST_F(VendaGravadaPdv, CancelamentoApagaAVendaEDevolveOEstoque)
{
    Grava();
    ASSERT_DOUBLE_EQ(EstoqueDe("000123"), 98);
    // respostas answers the confirmation question with yes.
    m_msgs.respostas = {true};
    Numero(Qt::Key_F4, QStringLiteral("1"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    // The sale's rows are deleted, not marked.
    for (const char* tabela : {"PEDIDOC", "PEDIDOI", "MVGERAL", "PRDNCAD"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    // Stock back to 100 and 10.
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 100);
    EXPECT_DOUBLE_EQ(EstoqueDe("000456"), 10);
    // The screen stays in Exclusao after the deletion.
    EXPECT_EQ(t.f->Opcao(), TOpcao::Exclusao);
}

// With the audit and the integration log on, the deleted sale leaves its
// "E" rows: each item and the header.
TEST_F(VendaGravadaPdv, CancelamentoDeixaAuditoriaEIntegracao)
{
    // USARLOG S turns on the MOVLOG audit; a PARAINT row with IMPPDVNAOFISCAL S together with
    // UsarInteg turns on MVINTEG.
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    LoginContext().UsarInteg = true;
    Grava();
    m_msgs.respostas = {true};
    Numero(Qt::Key_F4, QStringLiteral("1"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    // MOVLOG keys are the key fields run together: branch 01, kind 55, order 00000001, customer
    // 00000000, then product and grade for items.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(NOMETAB) || ':' || trim(CHAVE), ' ') from (select * from MOVLOG where "
                                   "ACAO = 'Exclusão' order by NOMETAB, CHAVE)"))
                  .toString(),
              QStringLiteral("PEDIDOC:01550000000100000000 PEDIDOI:015500000001000000000001230000 "
                             "PEDIDOI:015500000001000000000004560000"));
    // MVINTEG keys put ';' between the fields, and the keys of deleted item rows end with a
    // trailing ';'.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(TABELA) || ':' || trim(CHAVE), ' ') from (select * from MVINTEG where "
                                   "ACAO = 'E' order by TABELA, CHAVE)"))
                  .toString(),
              QStringLiteral("PEDIDOC:01;55;00000001;00000000 PEDIDOI:01;55;00000001;00000000;000123;0000; "
                             "PEDIDOI:01;55;00000001;00000000;000456;0000;"));
}

// With the integration log on, the screen's own save writes the sale's
// integration rows; altering it first marks the old items as removed.
TEST_F(VendaGravadaPdv, IntegracaoDaVendaEDaAlteracao)
{
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    LoginContext().UsarInteg = true;
    // Reads every MVINTEG row as TABELA:ACAO:CHAVE, sorted, so the whole log compares as one
    // string.
    auto linhas = [this] {
        return Valor(QStringLiteral("select list(trim(TABELA) || ':' || trim(ACAO) || ':' || trim(CHAVE), ' ') from (select * "
                                    "from MVINTEG order by TABELA, ACAO, CHAVE)"))
            .toString();
    };
    Grava();
    // The ledger rows the sale wrote go to the integration too.
    const QString mv = QStringLiteral("01;%1;0000;") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(";C;00000000;55;00000001");
    // Ledger key: branch, product, grade 0000, today's date as dd/MM/yyyy, agent C, customer, kind
    // 55 and order number; %1 takes the product.
    EXPECT_EQ(linhas(), QStringLiteral("MVGERAL:I:") + mv.arg(QStringLiteral("000123")) + QStringLiteral(" MVGERAL:I:") +
                            mv.arg(QStringLiteral("000456")) +
                            QStringLiteral(" PEDIDOC:I:01;55;00000001;00000000 PEDIDOI:I:01;55;00000001;00000000;000123;0000 "
                                           "PEDIDOI:I:01;55;00000001;00000000;000456;0000"));
    // Cleared so the next check sees only what the alteration wrote.
    Executa(QStringLiteral("delete from MVINTEG"));
    Numero(Qt::Key_F3, QStringLiteral("1"));
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Alteration: old ledger and item rows as E, new ones as I, the header as A; only the removed
    // item keys end with ';'.
    EXPECT_EQ(linhas(), QStringLiteral("MVGERAL:E:") + mv.arg(QStringLiteral("000123")) + QStringLiteral(" MVGERAL:E:") +
                            mv.arg(QStringLiteral("000456")) + QStringLiteral(" MVGERAL:I:") + mv.arg(QStringLiteral("000123")) +
                            QStringLiteral(" MVGERAL:I:") + mv.arg(QStringLiteral("000456")) +
                            QStringLiteral(" PEDIDOC:A:01;55;00000001;00000000 "
                                       "PEDIDOI:E:01;55;00000001;00000000;000123;0000; "
                                       "PEDIDOI:E:01;55;00000001;00000000;000456;0000; "
                                       "PEDIDOI:I:01;55;00000001;00000000;000123;0000 "
                                       "PEDIDOI:I:01;55;00000001;00000000;000456;0000"));
}

// With cash openings in use, altering and cancelling need the user's one
// open cash of the day, as keying does.
TEST_F(VendaGravadaPdv, AlteracaoECancelamentoPedemUmCaixaAberto)
{
    // One open cash for ADMIN today, so Grava can save the sale before the cases change the count.
    Executa(QStringLiteral("update PARAFAT set USAABERTURACAIXA = 'S'"));
    Executa(QStringLiteral("insert into ABERTURACAIXA (CODEMPRESA, USUARIO, DT_ABERTURA, HR_ABERTURA) values ('01', 'ADMIN', "
                           "current_date, '08:00:00')"));
    Grava();
    struct Caso {
        int tecla;
        int caixas;
        const char* mensagem;
        TOpcao opcao;
    };
    const char* semCaixa = "Caixa não aberto para esse usuário.";
    const char* doisCaixas = "Existe mais de um caixa aberto nesta data para esse operador. \rApenas um caixa deve estar "
                             "aberto para o operador.";
    const TOpcao nenhuma = TOpcao::Nenhuma;
    // 0 and 2 open cashes refuse both keys and keep the screen idle; exactly 1 lets F3 reach
    // Alteracao and F4 Exclusao.
    for (const Caso& c : {Caso{Qt::Key_F3, 0, semCaixa, nenhuma}, Caso{Qt::Key_F4, 0, semCaixa, nenhuma},
                          Caso{Qt::Key_F3, 2, doisCaixas, nenhuma}, Caso{Qt::Key_F4, 2, doisCaixas, nenhuma},
                          Caso{Qt::Key_F3, 1, nullptr, TOpcao::Alteracao}, Caso{Qt::Key_F4, 1, nullptr, TOpcao::Exclusao}}) {
        SCOPED_TRACE(std::to_string(c.tecla) + " " + std::to_string(c.caixas));
        Executa(QStringLiteral("delete from ABERTURACAIXA"));
        // Opening hours 07:00:00 and 08:00:00: "0%1" with i + 7 gives a two-digit hour only while
        // i is at most 2.
        for (int i = 0; i < c.caixas; ++i)
            Executa(QStringLiteral("insert into ABERTURACAIXA (CODEMPRESA, USUARIO, DT_ABERTURA, HR_ABERTURA) values ('01', "
                                   "'ADMIN', current_date, :P1)"),
                    {QStringLiteral("0%1:00:00").arg(i + 7)});
        // A case that got through leaves a mode open; Escape returns to idle before the next key.
        if (t.f->Opcao() != TOpcao::Nenhuma)
            t.Tecla(Qt::Key_Escape);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
        m_msgs.registros.clear();
        t.Tecla(c.tecla);
        EXPECT_EQ(m_msgs.Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(t.f->Opcao(), c.opcao);
    }
    // No case keys a sale number, so the sale is still there.
    EXPECT_EQ(Conta("PEDIDOC"), 1);
}

// The alteration and cancelling buttons refuse at once when the branch has
// no sale yet, and for a consulted sale the fiscal program took.
TEST_F(VendaGravadaPdv, AlteracaoECancelamentoSemVendasOuComCupomNaTela)
{
    // With no sale saved yet, F3 and F4 refuse at once.
    Abre();
    for (int tecla : {int(Qt::Key_F3), int(Qt::Key_F4)}) {
        m_msgs.registros.clear();
        t.Tecla(tecla);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existem PDVs cadastrados.")});
        EXPECT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    }
    // Closed and its deletion delivered so that Grava below opens a fresh screen.
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    t.f = nullptr;
    Grava();
    // Marked as imported before the consultation, so the screen holds a sale with a cupom.
    Executa(QStringLiteral("update PEDIDOC set NUMCUPOM = '000123'"));
    Numero(Qt::Key_F5, QStringLiteral("1"));
    ASSERT_EQ(t.f->Opcao(), TOpcao::Consulta);
    const struct {
        int tecla;
        const char* mensagem;
    } casos[] = {
        {Qt::Key_F3, "Pedido não pode ser alterado, pois o mesmo foi importado para o ECF gerando o cupom 000123."},
        {Qt::Key_F4, "Pedido não pode ser cancelado, pois o mesmo foi importado para o ECF gerando o cupom 000123."},
    };
    for (const auto& c : casos) {
        m_msgs.registros.clear();
        t.Tecla(c.tecla);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Refused, the screen stays in Consulta.
        EXPECT_EQ(t.f->Opcao(), TOpcao::Consulta);
    }
    EXPECT_EQ(Conta("PEDIDOC"), 1);
}

// A sale whose delivery the delivery control has taken up stays whole.
TEST_F(VendaGravadaPdv, CancelamentoRecusadoComControleDeEntrega)
{
    Grava();
    // Read back rather than assumed, since the CONTROLEENTREGA row must name the saved number.
    const QString pedido = Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString();
    Executa(QStringLiteral("insert into CONTROLEENTREGA (CODEMPRESA, CODCONTENTREGA, TIPOPEDIDO, CODPEDIDO) values ('01', "
                           "'00000001', '55', :P1)"),
            {pedido});
    m_msgs.respostas = {true};
    Numero(Qt::Key_F4, QStringLiteral("1"));
    // The question comes first and the refusal after the yes.
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?"),
                           QStringLiteral("Não conformidade ao cancelar o PDV:\rO pedido não poderá ser cancelado pois o mesmo "
                                          "possui controle de entrega cadastrado.")}));
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    EXPECT_EQ(Conta("MVGERAL"), 2);
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 98);
}

TEST_F(VendaGravadaPdv, CancelamentoMarcadoQuandoOProgramaFiscalImporta)
{
    // With PARAMECF.IMPORTAPEDIDO S for branch 01, cancelling marks the header instead of deleting
    // it.
    Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('01', 'S') matching (CODEMPRESA)"));
    // The branch register created the branch's generators.
    TGenPDV(ZeZidivud.get()).FCriaGeneratorsFilial(QStringLiteral("01"));
    Grava();
    m_msgs.respostas = {true};
    Numero(Qt::Key_F4, QStringLiteral("1"));
    // The header is kept with FATURADO X and its items stay, while the ledger rows go and stock
    // returns to 100.
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("X"));
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    EXPECT_EQ(Conta("MVGERAL"), 0);
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 100);
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    // Consulting a sale marked X says it is cancelled.
    Numero(Qt::Key_F5, QStringLiteral("1"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("PDV cancelado.")});
}

// When the fiscal printer alone prints the sale document, the save and the
// list button warn instead of printing.
TEST_F(VendaGravadaPdv, DAVSomenteNaImpressoraFiscal)
{
    // The same import setting as above, now with the document printed only by the fiscal printer.
    Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('01', 'S') matching (CODEMPRESA)"));
    Executa(QStringLiteral("update PARATLM set IMPRIMEDAVIMPFISCAL = 'S'"));
    TGenPDV(ZeZidivud.get()).FCriaGeneratorsFilial(QStringLiteral("01"));
    const QStringList aviso{QStringLiteral("O sistema está configurado para imprimir o DAV somente em impressora fiscal")};
    Venda();
    t.Tecla(Qt::Key_F11);
    // The save still writes the sale; only the print is replaced by the warning.
    EXPECT_EQ(m_msgs.Textos(), aviso);
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    TeclaGrade(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    m_msgs.registros.clear();
    // F6 while idle gives the same warning, and the screen stays idle.
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(m_msgs.Textos(), aviso);
    EXPECT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
}

TEST_F(VendaGravadaPdv, ProgramaFiscalImportaNumeraPeloGeradorDaFilial)
{
    // With IMPORTAPEDIDO the number comes from the branch generator GENPDV01 rather than from
    // NPDV.
    Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('01', 'S') matching (CODEMPRESA)"));
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 7)"));
    TGenPDV g(ZeZidivud.get());
    g.FCriaGeneratorsFilial(QStringLiteral("01"));
    // Generator at 99: the next value is 100, already taken, so the sale gets 101.
    g.PAtualizaGenerator(QStringLiteral("GENPDV01"), 99);
    // 100 already stands in PEDIDOC: the sale gets 101.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', "
                           "'00000100', '00000000')"));
    Venda();
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC where CODPEDIDO = '00000101'")).toInt(), 1);
    // The generator ends at 101, the number used.
    EXPECT_EQ(Valor(QStringLiteral("select gen_id(GENPDV01, 0) from RDB$DATABASE")).toInt(), 101);
    // Neither the counter row nor the shared generator moved.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt(), 7);
    EXPECT_EQ(Valor(QStringLiteral("select gen_id(G_CODPEDIDO_PDV, 0) from RDB$DATABASE")).toInt(), 0);
}

namespace {

// Clears a field of a dialog and types into it as the user does.
void DigitaCampo(QDialog* d, const char* nome, const QString& texto, bool enter = true)
{
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(nome));
    // An ASSERT in this void helper only returns from it.
    ASSERT_TRUE(e) << nome;
    e->setFocus();
    // Select all and Backspace empty the field through keys, as a user would, so the field's own
    // key handling runs.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    e->setCursorPosition(0);
    QTest::keyClicks(e, texto);
    // Blank dates are left without Enter.
    if (enter)
        QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

TEST_F(VendaGravadaPdv, PesquisaConfereDatasEListaAsVendasNaoCanceladas)
{
    Grava();
    // Sale 00000009, dated today but marked FATURADO X, must not appear in the list.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO) values "
                           "('01', '55', '00000009', '00000000', current_date, 'X')"));
    // End date before the start date.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        // Typed as digits only, the end date falls one day before the start; the date message
        // comes and the list stays hidden.
        DigitaCampo(d, "DataIni", QStringLiteral("10052024"));
        DigitaCampo(d, "DataFim", QStringLiteral("09052024"));
        d->reject();
    };
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Data Final não pode ser menor que Dada Inicial!")});
    EXPECT_FALSE(t.f->DBGrid1->isVisible());
    // Both dates blank: every sale of the branch neither cancelled nor merged.
    m_msgs.registros.clear();
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        DigitaCampo(d, "DataIni", QString(), false);
        DigitaCampo(d, "DataFim", QString(), false);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.Tecla(Qt::Key_F8);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(t.f->DBGrid1->isVisible());
    // Only sale 1 is listed: sale 9 is left out.
    ASSERT_EQ(t.f->DBGrid1->rowCount(), 1);
    // Column 2 holds the number padded to ten digits, column 9 the total.
    EXPECT_EQ(t.f->DBGrid1->item(0, 2)->text(), QStringLiteral("0000000001"));
    EXPECT_EQ(t.f->DBGrid1->item(0, 9)->text(), QStringLiteral("22,50"));
    EXPECT_EQ(t.f->Painel(1), QStringLiteral("Pressione <ENTER> ou Clique 2 vezes para consultar esta venda"));
    // Enter on the row consults that sale.
    QTest::keyClick(t.f->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(t.f->DBGrid1->isVisible());
    EXPECT_EQ(t.f->Painel(0), QStringLiteral("Consulta"));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    EXPECT_EQ(Total(), QStringLiteral("22,50"));
}

TEST_F(VendaGravadaPdv, AlteracaoRegravaItensEEstoque)
{
    Grava();
    Numero(Qt::Key_F3, QStringLiteral("1"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->Painel(0), QStringLiteral("Alteração"));
    ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    // The salesman changes the first line's quantity from 2 to 5.
    QTableWidget* g = t.f->GridPDV;
    g->setFocus();
    // Clicks the centre of the first line's quantity cell so the typed 5 goes there.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, ColQtde)).center());
    Digita(QStringLiteral("5"));
    // 5 × 10,00 + 5,00 = 55,00, less 10 % = 49,50.
    EXPECT_EQ(Total(), QStringLiteral("49,50"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from PEDIDOI where CODPROD = '000123'")).toInt(), 5);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    // The ledger sums to 5, not 2 + 5: the old rows are replaced, not added to.
    EXPECT_EQ(Valor(QStringLiteral("select cast(sum(QUANTIDADE) as integer) from MVGERAL where CODPROD = '000123'")).toInt(), 5);
    // 100 − 5 = 95, and 000456 stays at 9.
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 95);
    EXPECT_DOUBLE_EQ(EstoqueDe("000456"), 9);
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC")).toDouble() * 100), 4950);
    EXPECT_EQ(t.f->Opcao(), TOpcao::Alteracao);
}

// Altering a saved sale: the audit rows of the items it kept say "A", those
// of an item added say "I".
TEST_F(VendaGravadaPdv, AlteracaoAuditaItensMantidosComoAlteracao)
{
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
    Produto(QStringLiteral("000789"), QStringLiteral("ARRUELA"), 1);
    Estoque(QStringLiteral("000789"), 10);
    Grava();
    // Rows of the first save removed, so only the alteration's audit rows are read.
    Executa(QStringLiteral("delete from MOVLOG"));
    Numero(Qt::Key_F3, QStringLiteral("1"));
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    ASSERT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    // The last line's quantity confirmed as it is opens a line for the new item.
    QTableWidget* g = t.f->GridPDV;
    g->setFocus();
    // Confirming quantity 1 on the last line opens a new one; 789 and a blank quantity then add
    // 000789 × 1.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, ColQtde)).center());
    Digita(QStringLiteral("1"));
    Digita(QStringLiteral("789"));
    Digita(QStringLiteral(""));
    ASSERT_EQ(Cel(2, ColCodigo), QStringLiteral("000789"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CHAVE) || ':' || trim(ACAO), ' ') from (select * from MOVLOG where "
                                   "NOMETAB = 'PEDIDOI' order by CHAVE)"))
                  .toString(),
              QStringLiteral("015500000001000000000001230000:Alteração 015500000001000000000004560000:Alteração "
                             "015500000001000000000007890000:Inclusão"));
}

// A saved sale with lots, altered from the screen without touching the
// lot-controlled line: its lots stay those it was sold with, though a lot
// that expires sooner has arrived since.
TEST_F(VendaGravadaPdv, AlteracaoMantemOsLotesDaVendaCarregada)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S', BAIXARLOTENAVENDA = 'S'"));
    Grava();
    const QString pedido = Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString();
    // Lot control is turned on for 000123 only after the save, so the two lots below are all it
    // has.
    Executa(QStringLiteral("update PRODUTO set CONTROLELOTE = 'S' where CODPROD = '000123'"));
    // C expires before A; each lot holds 50.
    for (const auto& [lote, validade] : {std::pair{"A", QDate(2030, 6, 30)}, std::pair{"C", QDate(2030, 1, 31)}})
        Executa(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, DT_ENTRADA, "
                               "DT_VALIDADE, DT_FABRICACAO, QUANTIDADE) values ('01', '01', '000001', 'NF1', '000123', :P1, "
                               "current_date, :P2, current_date, 50)"),
                {QLatin1String(lote), validade});
    // The sale took 2 of lot A when it was keyed.
    Executa(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE, DT_FABRICACAO, "
                           "DT_VALIDADE, DOCTOORIG) values ('01', '55', :P1, '000123', 'A', 2, current_date, '2030-06-30', "
                           "'99999999')"),
            {pedido});
    // The alteration is saved without touching the line.
    Numero(Qt::Key_F3, QStringLiteral("1"));
    ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Still lot A with 2 units, not C, though C expires sooner.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || cast(QUANTIDADE as integer)) from MVLOTES")).toString(),
              QStringLiteral("A:2"));
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || cast(QUANTIDADE as integer)) from LOTEMOVBAIXA"))
                  .toString(),
              QStringLiteral("A:2"));
}

// A customer buying on credit with overdue receivables: warned, refused or
// released by the manager's password, as PARAFAT.ClienteAtrasoPDV says.
class AtrasoClientePdv : public GravacaoPdv
{
protected:
    void SetUp() override
    {
        GravacaoPdv::SetUp();
        // Customer 00000012 on term 030, with a global grace (CARENCIADEBITOPDV) of 5 days.
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('030', '30 DIAS')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO) values ('00000012', 'MARIA', '030')"));
        Executa(QStringLiteral("update PARATLM set CARENCIADEBITOPDV = 5"));
        // The supervisor password is kept as a salted hash.
        Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("GERENTE"), 1000)});
    }
    // Open receivable of 100 for customer 12 in the given branch, due diasVencido days ago; a
    // negative count puts the due date ahead.
    void Documento(const char* empresa, int diasVencido)
    {
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO, "
                               "VALORDOCTO) values (:P1, '01', '000001', '00000012', '1', :P2, 100)"),
                {QLatin1String(empresa), QDate::currentDate().addDays(-diasVencido)});
    }
    // The sale to customer 12 on term 030, saved with F11.
    void GravaAPrazo()
    {
        // Customer and term are filled in after Venda, so the save meets a sale on credit.
        Venda();
        Campo("CodCliente2", QStringLiteral("00000012"));
        Campo("CodPrazo", QStringLiteral("030"));
        t.Tecla(Qt::Key_F11);
    }
};

TEST_F(AtrasoClientePdv, ConformeParametroECarencia)
{
    const QString aviso = QStringLiteral("Atenção: cliente possui documentos e/ou cheques em atraso.");
    const QString recusa =
        QStringLiteral("Este cliente não poderá comprar a prazo, pois possui documentos e/ou cheques em atraso.");
    struct Caso
    {
        const char* nome;
        int modo;
        const char* empresa;
        int diasVencido;
        int carenciaCliente;
        const char* todasFiliais;
        QString mensagem;
        int gravados;
    };
    // 6 days overdue beats the 5-day grace, 5 stays within it, the customer's own 10 overrides;
    // branch 02 counts only with all branches S. Mode 1 warns and saves, 2 refuses, 0 skips.
    const Caso casos[] = {
        {"aviso", 1, "01", 6, 0, "N", aviso, 1},
        {"recusa", 2, "01", 6, 0, "N", recusa, 0},
        {"dentro da carência", 2, "01", 5, 0, "N", {}, 1},
        {"carência do cliente", 2, "01", 6, 10, "N", {}, 1},
        {"outra filial", 2, "02", 30, 0, "N", {}, 1},
        {"todas as filiais", 2, "02", 30, 0, "S", recusa, 0},
        {"sem regra", 0, "01", 30, 0, "N", {}, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* tabela : {"MVGERAL", "PEDIDOI", "PEDIDOC", "DOCUREC"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = :P1"), {caso.modo});
        Executa(QStringLiteral("update PARAPDV set VERIFICAATRASOTODASFILIAIS = :P1"), {QLatin1String(caso.todasFiliais)});
        Executa(QStringLiteral("update CLIENTE set CARENCIADEBITOPDV = :P1 where CODCLIENTE = '00000012'"),
                {caso.carenciaCliente});
        Documento(caso.empresa, caso.diasVencido);
        m_msgs.registros.clear();
        GravaAPrazo();
        EXPECT_EQ(m_msgs.Textos(), caso.mensagem.isEmpty() ? QStringList{} : QStringList{caso.mensagem});
        EXPECT_EQ(Conta("PEDIDOC"), caso.gravados);
        EXPECT_EQ(Conta("PEDIDOI"), caso.gravados * 2);
        // Refused, the sale stays on screen with its total.
        if (caso.gravados == 0)
            EXPECT_EQ(Total(), QStringLiteral("22,50")); // the sale stays on screen
        t.f->close();
        t.f = nullptr;
    }
}

// Cheques of the customer returned or not lodged, entered more than
// PARAPDV.DiasSegurancaBloqCheque + 1 days before the movement date, count
// as a debt too.
TEST_F(AtrasoClientePdv, ChequesDevolvidosOuNaoLancadosContamComoAtraso)
{
    const QString recusa =
        QStringLiteral("Este cliente não poderá comprar a prazo, pois possui documentos e/ou cheques em atraso.");
    Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = 2"));
    struct Caso {
        const char* nome;
        int dias;
        int diasEntrada;
        const char* lancado;
        const char* devolvido;
        bool recusada;
    };
    // With 5 safety days a cheque counts when entered more than 6 days ago: 7 refuses, 6 does not;
    // a lodged cheque counts only once returned; 0 days turns the check off.
    const Caso casos[] = {
        {"não lançado há mais dos dias", 5, 7, "N", "N", true},
        {"não lançado no limite dos dias", 5, 6, "N", "N", false},
        {"lançado", 5, 30, "S", "N", false},
        {"lançado e devolvido", 5, 30, "S", "S", true},
        {"sem dias de segurança", 0, 30, "N", "N", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"MVGERAL", "PEDIDOI", "PEDIDOC", "PRETERC"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        Executa(QStringLiteral("update PARAPDV set DIASSEGURANCABLOQCHEQUE = :P1"), {c.dias});
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, LANCADO, "
                               "CHDEVOLVIDO, DT_ENTRADA, VLRCHEQUE) values ('01', '001', '1', '1', '1', '00000012', :P1, :P2, "
                               ":P3, 1)"),
                {QLatin1String(c.lancado), QLatin1String(c.devolvido), QDate::currentDate().addDays(-c.diasEntrada)});
        m_msgs.registros.clear();
        GravaAPrazo();
        EXPECT_EQ(m_msgs.Textos(), c.recusada ? QStringList{recusa} : QStringList{});
        EXPECT_EQ(Conta("PEDIDOC"), c.recusada ? 0 : 1);
        t.f->close();
        t.f = nullptr;
    }
}

// The customer's credit summary: shown by the save with
// PARAPDV.AvisaLimCredF10 and when the customer is keyed with
// PARAFAT.ExibeInfCadCliente, only when something is overdue or the credit
// is used up; it stops nothing.
TEST_F(AtrasoClientePdv, ResumoDeCreditoDoCliente)
{
    // Open 130,00 = 100 overdue + 30 not yet due; available 1.500 − 130 = 1.370; credit 20 (C) − 5
    // (M) = 15.
    const QString resumo = QStringLiteral("Bloqueado..........:  N\rLimite de Crédito....:  1.500,00\rValor em Aberto.....:  "
                                          "130,00\rDisponível...........:  1.370,00\rTotal em Atraso....:  100,00\r"
                                          "Credito Disponível..:  15,00.");
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 1500, CLIBLOQUEADO = 'N' where CODCLIENTE = '00000012'"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO, "
                           "VALORDOCTO) values ('01', '01', '000002', '00000012', '1', :P1, 30)"),
            {QDate::currentDate().addDays(10)});
    Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values ('01', 'TR', '1', '00000012', 'C', 'TR', '1', 20)"));
    Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values ('01', 'TR', '2', '00000012', 'M', 'TR', '2', 5)"));
    struct Caso {
        const char* nome;
        const char* avisaF10;
        const char* exibeAoDigitar;
        int diasVencido; // the document of 100; negative: not yet due
        QStringList aoDigitar, naGravacao;
    };
    const Caso casos[] = {
        {"na gravação", "S", "N", 30, {}, {resumo}},
        {"ao digitar o cliente", "N", "S", 30, {resumo}, {}},
        {"nada em atraso", "S", "S", -5, {}, {}},
        {"desligado", "N", "N", 30, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        // Only the document of 100 is recreated in each case; the one of 30 stays throughout.
        Executa(QStringLiteral("delete from DOCUREC where CODDOCTO = '000001'"));
        Documento("01", c.diasVencido);
        // Balance set to the full value so both documents count as open.
        Executa(QStringLiteral("update DOCUREC set SALDODOCTO = VALORDOCTO"));
        Executa(QStringLiteral("update PARAPDV set AVISALIMCREDF10 = :P1"), {QLatin1String(c.avisaF10)});
        Executa(QStringLiteral("update PARAFAT set EXIBEINFCADCLIENTE = :P1"), {QLatin1String(c.exibeAoDigitar)});
        m_msgs.registros.clear();
        Venda();
        // Keyed as 12 and confirmed with Enter, so the check done on keying runs here.
        Campo("CodCliente2", QStringLiteral("12"));
        QTest::keyClick(t.Campo("CodCliente2"), Qt::Key_Return);
        EXPECT_EQ(m_msgs.Textos(), c.aoDigitar);
        m_msgs.registros.clear();
        // Term 000; whatever the summary shows, the save below still writes the sale.
        Campo("CodPrazo", QStringLiteral("000"));
        t.Tecla(Qt::Key_F11);
        EXPECT_EQ(m_msgs.Textos(), c.naGravacao);
        EXPECT_EQ(Conta("PEDIDOC"), 1);
        t.f->close();
        t.f = nullptr;
    }
}

TEST_F(AtrasoClientePdv, AVistaNaoConfereAtraso)
{
    // Term 000 with mode 2 and 30 days overdue still saves: the overdue check is only for credit.
    Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = 2"));
    Documento("01", 30);
    Venda();
    Campo("CodCliente2", QStringLiteral("00000012"));
    Campo("CodPrazo", QStringLiteral("000"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
}

// "Alça&da": a user who is not a manager is told and asked again; a
// manager's own user and password release the sale, which is saved at once.
TEST_F(AtrasoClientePdv, AlcadaDoGerenteLiberaEGravaAVenda)
{
    // Mode 3 holds the sale until a release is given.
    Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = 3"));
    // ANA has a password but is not a manager; BETO is one.
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE, LIBERATROCA) values ('ANA', :P1, 'N', 'S')"),
            {FGeraHashSenha(QStringLiteral("123"), 1000)});
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE) values ('BETO', :P1, 'S')"),
            {FGeraHashSenha(QStringLiteral("456"), 1000)});
    Documento("01", 30);
    GravaAPrazo();
    ASSERT_EQ(Conta("PEDIDOC"), 0);
    ASSERT_TRUE(t.f->BtSenhaAlcada->isVisible());
    m_msgs.registros.clear();
    QStringList usuarios = {QStringLiteral("ANA"), QStringLiteral("BETO")};
    const QStringList senhas = {QStringLiteral("123"), QStringLiteral("456")};
    int aberturas = 0;
    // Answers only FSenhaAlcada dialogs and only twice, ANA first and then BETO; any other dialog
    // is left alone.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (d->objectName() != QLatin1String("FSenhaAlcada") || aberturas >= usuarios.size())
            return;
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EdUsuario")), usuarios[aberturas]);
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EdSenha")), senhas[aberturas]);
        ++aberturas;
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    QTest::mouseClick(t.f->BtSenhaAlcada, Qt::LeftButton);
    m_msgs.aoAbrirDialogo = {};
    // Two openings: ANA is refused and the dialog reopens, BETO releases.
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este usuário não é Gerente.")});
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
}

// Enter in the release field checks the password and restarts the save.
TEST_F(AtrasoClientePdv, EnterNaSenhaDeLiberacaoRegravaAVenda)
{
    Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = 3"));
    Documento("01", 30);
    GravaAPrazo();
    ASSERT_EQ(Conta("PEDIDOC"), 0);
    ASSERT_TRUE(t.f->SenhaLib->hasFocus());
    m_msgs.registros.clear();
    // A wrong password with Enter shows the refusal and empties the field.
    t.Digita(QStringLiteral("ERRADA"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Senha inválida.")});
    EXPECT_TRUE(t.f->SenhaLib->text().isEmpty());
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    m_msgs.registros.clear();
    t.Digita(QStringLiteral("GERENTE"));
    t.Enter();
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
}

TEST_F(AtrasoClientePdv, SenhaDoGerenteLiberaAVenda)
{
    Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = 3"));
    Documento("01", 30);
    GravaAPrazo();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Cliente '00000012' está em débito. Informe a Senha de Liberação "
                                                          "do gerente\rou utilize a forma de pagamento À Vista.")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    ASSERT_TRUE(t.f->SenhaLib->isVisible());
    EXPECT_TRUE(t.f->BtLiberacao->isVisible());
    EXPECT_TRUE(t.f->SenhaLib->hasFocus());
    // A wrong password still holds the sale back.
    m_msgs.registros.clear();
    t.Digita(QStringLiteral("ERRADA"));
    // F11 with a wrong password: one message, no save.
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    m_msgs.registros.clear();
    // The right password then goes into the field, and F11 saves.
    t.Substitui(QStringLiteral("GERENTE"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
    // The release was for that sale only: the next one on credit is held again.
    EXPECT_FALSE(t.f->SenhaLib->isVisible());
    m_msgs.registros.clear();
    // A second sale of 000456 on credit to the same customer is held again with one message, and
    // the count stays at 1.
    Grade();
    Digita(QStringLiteral("456"));
    Digita(QStringLiteral(""));
    Campo("CodCliente2", QStringLiteral("00000012"));
    Campo("CodPrazo", QStringLiteral("030"));
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_EQ(Conta("PEDIDOC"), 1);
}

// A sale on credit above what is left of the customer's credit limit
// (limit 100, 90 open: 10 left; the sale totals 22,50).
class LimiteCreditoPdv : public AtrasoClientePdv
{
protected:
    void SetUp() override
    {
        AtrasoClientePdv::SetUp();
        // One instalment on term 030; a limit of 100 with 90 open leaves 10 against the sale of
        // 22,50.
        Executa(QStringLiteral("update CONDPAG set NUMPARCELAS = 1 where CODPRAZO = '030'"));
        Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 100 where CODCLIENTE = '00000012'"));
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO, "
                               "VALORDOCTO, SALDODOCTO) values ('01', '01', '000009', '00000012', '1', :P1, 90, 90)"),
                {QDate::currentDate().addDays(10)});
    }
    // The common text of the limit message, followed by what the mode asks of the user.
    QString Mensagem(const char* fim) const
    {
        return QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente \"00000012 - MARIA\".\r"
                              "Seu limite total é de R$ 100,00.\rSeu limite disponível é de R$ 10,00.\r") +
               QString::fromUtf8(fim);
    }
};

TEST_F(LimiteCreditoPdv, SenhaDoGerenteLiberaOLimite)
{
    // CHECALIMITECLIENTE S holds the sale for a password; P refuses and abandons it.
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'S'"));
    GravaAPrazo();
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{Mensagem("Informe a senha de liberação ou utilize a forma de pagamento à vista.")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    ASSERT_TRUE(t.f->SenhaLib->isVisible());
    EXPECT_TRUE(t.f->SenhaLib->hasFocus());
    m_msgs.registros.clear();
    t.Digita(QStringLiteral("GERENTE"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
}

TEST_F(LimiteCreditoPdv, LiberacaoRemotaDoLimite)
{
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'S'"));
    GravaAPrazo();
    ASSERT_TRUE(t.f->BtLiberacao->isVisible());
    m_msgs.registros.clear();
    // Asks a remote release: LIBERAPEDIDO gets one row with status R, and the label shows its
    // eight-character code.
    QTest::mouseClick(t.f->BtLiberacao, Qt::LeftButton);
    const QString numero = Valor(QStringLiteral("select CODLIBERACAO from LIBERAPEDIDO")).toString();
    EXPECT_EQ(numero.size(), 8);
    EXPECT_EQ(Valor(QStringLiteral("select CODSENHA || ':' || TIPOPEDIDO || ':' || STATUS from LIBERAPEDIDO")).toString(),
              QStringLiteral("06:55:R"));
    EXPECT_EQ(t.f->LbSenha->text(), QStringLiteral("Código de liberação : ") + numero + QStringLiteral("\nInforme ao gerente"));
    // DADOS carries the customer's credit details for the manager to read.
    EXPECT_TRUE(Valor(QStringLiteral("select DADOS from LIBERAPEDIDO")).toString().contains(QStringLiteral("Limite de Crédito .:")));
    // A second click writes nothing more.
    QTest::mouseClick(t.f->BtLiberacao, Qt::LeftButton);
    // A second click gives this message and writes no second row.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Já foi solicitado uma senha de liberação.")});
    EXPECT_EQ(Conta("LIBERAPEDIDO"), 1);
    // Not answered yet: still held.
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    // The manager approves from another station: the save goes on.
    Executa(QStringLiteral("update LIBERAPEDIDO set STATUS = 'A'"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    // No widget ever held the password.
    EXPECT_TRUE(t.f->SenhaLib->text().isEmpty());
}

TEST_F(LimiteCreditoPdv, RecusaQueAbandonaAVenda)
{
    // Mode P: refuse and abandon the sale.
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'P'"));
    GravaAPrazo();
    EXPECT_EQ(m_msgs.Textos(), QStringList{Mensagem("O sistema não irá gerar este documento.")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    // The sale was abandoned.
    EXPECT_TRUE(t.f->Opcao() == TOpcao::Nenhuma);
}

// A blocked customer allowed to buy only in cash never gets a sale on credit.
TEST_F(LimiteCreditoPdv, ClienteBloqueadoSoAVista)
{
    // PERMITIRVENDACLIBLOQ S lets a blocked customer buy only in cash; the credit sale is refused
    // and focus goes back to the customer field.
    Executa(QStringLiteral("update PARAPDV set PERMITIRVENDACLIBLOQ = 'S'"));
    Executa(QStringLiteral("update CLIENTE set CLIBLOQUEADO = 'S' where CODCLIENTE = '00000012'"));
    GravaAPrazo();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente Bloqueado. Será permitido apenas vendas com pagamento À "
                                                          "Vista, Convênio ou Financeira.")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    EXPECT_TRUE(t.Campo("CodCliente2")->hasFocus());
    EXPECT_EQ(Total(), QStringLiteral("22,50"));
}

TEST_F(LimiteCreditoPdv, DentroDoLimiteOuAVistaGrava)
{
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'S'"));
    // A balance of 50 leaves 50 of the 100 limit, more than 22,50.
    Executa(QStringLiteral("update DOCUREC set SALDODOCTO = 50"));
    GravaAPrazo();
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
}

// A line priced at zero that the zero-price password released is saved as
// keyed: the save review does not refuse what the release let through.
TEST_F(GravacaoPdv, PrecoZeroLiberadoEGravado)
{
    // ALTERAPRECOPDV with ADMIN listed lets the price be keyed.
    Executa(QStringLiteral("update PARAFAT set ALTERAPRECOPDV = 'S', USUARIOALTPRECO = 'ADMIN/'"));
    QStringList pedidas;
    // The callback receives each release kind asked, records it and grants it.
    DefineLiberacaoSenha([&pedidas](const QString& tipo) {
        pedidas << tipo;
        return true;
    });
    // One yes for the zero-price question asked while keying.
    m_msgs.respostas = {true};
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodTVenda", QStringLiteral("0001"));
    // Enter on the sale type this time, unlike Venda.
    QTest::keyClick(t.Campo("CodTVenda"), Qt::Key_Return);
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("2"));
    ASSERT_EQ(Coluna(), ColPreco);
    // A price of 0 on the first line asks release kind 09 once.
    Digita(QStringLiteral("0"));
    ASSERT_EQ(pedidas, QStringList{QStringLiteral("09")});
    // Two rows: the line was finished and a new empty one opened.
    ASSERT_EQ(t.f->GridPDV->rowCount(), 2) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    m_msgs.registros.clear();
    // A spare yes should the save ask; the checks below show it does not.
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F11);
    EXPECT_FALSE(m_msgs.Textos().contains(QStringLiteral("Preço inválido para o Produto: 000123.")))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The line was finished when the cursor left it: the save does not ask
    // its question and its release again.
    EXPECT_EQ(pedidas, QStringList{QStringLiteral("09")});
    EXPECT_FALSE(m_msgs.Textos().contains(QStringLiteral("Confirma venda com preço zero?")))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    // The unit price is saved as 0.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer) || ':' || cast(PRECOUNIT as "
                                   "integer)) from PEDIDOI"))
                  .toString(),
              QStringLiteral("000123:2:0"));
}

// With sales below the cash price blocked, the save review works out each
// line's floor afresh from the table named as the cash price: a price that
// went up after the line was keyed refuses the save; every line has its own.
TEST_F(GravacaoPdv, PrecoAbaixoDoPrecoAVistaRecusaAGravacao)
{
    // BLVDPRVISTA S blocks prices below the cash price; PRECOAVISTAPADRAO 2 names PRECO2 as that
    // price.
    Executa(QStringLiteral("update PARAFAT set BLVDPRVISTA = 'S'"));
    Executa(QStringLiteral("update PARATLM set PRECOAVISTAPADRAO = '2'"));
    Venda();
    // Raised after the lines were keyed: 000123's floor is now 12,00, above its keyed 10,00;
    // 000456's floor of 4 is below its 5,00.
    Executa(QStringLiteral("update PRODUTO set PRECO2 = 12 where CODPROD = '000123'"));
    Executa(QStringLiteral("update PRODUTO set PRECO2 = 4 where CODPROD = '000456'"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O preço do produto, \"000123\", está inferior ao preço de venda!\r"
                                                          "O Preço de Venda é R$ 12,00.")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    // Refused before any row is written: no header and no item.
    EXPECT_EQ(Conta("PEDIDOI"), 0);
    // At the floor the sale goes through.
    Executa(QStringLiteral("update PRODUTO set PRECO2 = 10 where CODPROD = '000123'"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("PEDIDOC"), 1);
    EXPECT_EQ(Conta("PEDIDOI"), 2);
}
