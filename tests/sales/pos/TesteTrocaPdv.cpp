// Goods exchange: goods of an earlier sale brought back in "Informa Troca"
// and taken off the new sale, written as an exchange order of their own.
#include "PdvTeste.h"
#include "ExemplosBase.h"

#include "sales/pos/TrocaPdv.h"

#include <QApplication>
#include <QPushButton>

// Builds on PdvTeste with exchanges turned on, over an open cash period and balance, cash term 000
// and customer 00000012. Earlier invoiced sale 40, of 3 x 000123 at 10,00, is the source of
// returned goods. Venda keys the new sale and InformaTroca drives the exchange dialog; the tests
// then read the written rows through Linha and Conta.
class TrocaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // Sale operation 001 is set to move stock and create receivables, the movements the F11
        // test then checks.
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S', GERAREC = 'S', INTCXA = '2' where CODOPER = '001'"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('009', 'TROCA', '1')"));
        // USARTROCA and TPOPTROCA '009' enable the exchange and name its operation;
        // SemOperacaoDeTrocaNaoAbre clears TPOPTROCA to see the button refuse. With
        // FATURARPDVNOF11 'S', F11 invoices the sale, while F10 leaves it uninvoiced (FATURADO
        // 'N').
        Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = 'S', CTACXAVDVISTA = '1010001', TPDOCPDVN = 'DP', "
                               "USARTROCA = 'S', TPOPTROCA = '009'"));
        Executa(QStringLiteral("update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'N'"));
        Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAREC = '2'"));
        // The cash period runs from 30 days before today to 30 days after, with a zero balance at
        // its start below, so the day of the sale falls inside it.
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', current_date - 30, "
                               "current_date + 30)"));
        Executa(QStringLiteral("delete from SALDOST where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) values ('01', current_date "
                               "- 30, 0, 0)"));
        // The example payment terms are removed and only term 000 is kept, cash with no
        // installments, which Venda types.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
        Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', "
                               "'A VISTA', 0, 0) matching (CODPRAZO)"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        // With the counter at 43, the new sale becomes 00000044 and its exchange order 00000045,
        // the numbers the tests query.
        Executa(QStringLiteral("update or insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 43) matching (CODEMPRESA)"));
        // The earlier sale: 3 x 000123 at 10,00.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, DATAPEDIDO, "
                               "FATURADO, COMISSAO) values ('01', '55', '00000040', '00000012', '0007', current_date - 3, "
                               "'S', 2)"));
        // Sale 40 sold 3 units of 000123, the limit that QuantidadeAcimaDaVendidaERecusada goes
        // over.
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000040', 1, '00000012', '000123', '0000', 3, "
                               "10)"));
    }
    // A sale of 10 x 000123 (100,00) for MARIA, cash.
    void Venda()
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", QStringLiteral("00000012"));
        Campo("CodPrazo", QStringLiteral("000"));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("10"));
        // 10 units at 10,00 give 100,00, the total the exchange credit is taken from.
        ASSERT_EQ(Total(), QStringLiteral("100,00"));
    }
    // Types into a cell of the exchange grid as the cashier does.
    static void Cel(TFTrocaPdvVenda* f, int r, int c, const QString& texto)
    {
        QTableWidget* g = f->StringTroca;
        g->setFocus();
        // The click at the cell's center selects and focuses that cell before any key is typed.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
        // The first key opens the cell's editor with it; the rest go there.
        QTest::keyClick(g, texto.at(0).toLatin1());
        // The editor opened by the first key holds the focus, so it is found through focusWidget.
        // Anything but a QLineEdit means the cell did not open for editing, and its class name is
        // reported.
        QWidget* editor = f->focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << (editor ? editor->metaObject()->className() : "nenhum");
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the grid handle the committed value before the next cell is typed or OK is clicked.
        QCoreApplication::processEvents();
    }
    // "Informa Troca": quantidade of the product from sale 40.
    void InformaTroca(const QString& quantidade, const QString& produto = QStringLiteral("123"))
    {
        m_msgs.aoAbrirDialogo = [quantidade, produto](QDialog* d) {
            auto* f = qobject_cast<TFTrocaPdvVenda*>(d);
            ASSERT_TRUE(f);
            (void)QTest::qWaitForWindowActive(f);
            if (f->CodPedido->isEnabled()) {
                f->CodPedido->setFocus();
                QTest::keyClicks(f->CodPedido, QStringLiteral("40"));
                QTest::keyClick(f->CodPedido, Qt::Key_Return);
                EXPECT_EQ(f->CodCliente->text(), QStringLiteral("00000012"));
                Cel(f, 0, TFTrocaPdvVenda::ColCodigo, produto);
            }
            Cel(f, 0, TFTrocaPdvVenda::ColQtde, quantidade);
            QTest::mouseClick(f->BtOk, Qt::LeftButton);
        };
        QTest::mouseClick(t.f->btTroca, Qt::LeftButton);
        // The hook is cleared so that later dialogs are not driven as if they were the exchange
        // dialog.
        m_msgs.aoAbrirDialogo = {};
    }
    // Linha and Conta read the first column of a query's first row, as text or as an integer.
    QString Linha(const QString& sql) { return Valor(sql).toString(); }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
};

// Trace with 2 of 000123 brought back: the credit is 2 x 10,00 = 20,00 (2000 cents), which is 20%
// of the 100,00 sale. Cash received is 100,00 - 20,00 = 80,00 (8000), and stock is 100 - 10 + 2 =
// 92. Exchange order 45 refers to sale 44 and to source order 40, under operation 009, invoiced,
// with the source's customer and commission.
TEST_F(TrocaPdv, F11GravaPedidoDeTrocaEntradaECredito)
{
    Venda();
    InformaTroca(QStringLiteral("2"));
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FTrocaPdvVenda")});
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The sale 44, the exchange order 45.
    EXPECT_EQ(Linha(QStringLiteral("select CODPEDIDOVENDA || ':' || CODPEDIDOORIGINAL || ':' || CODOPER || ':' || FATURADO "
                                   "|| ':' || CODCLIENTE || ':' || cast(COMISSAO as integer) from PEDIDOC where CODPEDIDO = "
                                   "'00000045'")),
              QStringLiteral("00000044:00000040:009:S:00000012:2"));
    EXPECT_EQ(Linha(QStringLiteral("select CODPROD || ':' || cast(QUANTIDADE as integer) || ':' || cast(PRECOUNIT * 100 as "
                                   "integer) from PEDIDOI where CODPEDIDO = '00000045'")),
              QStringLiteral("000123:2:1000"));
    // The returned goods enter stock as a MVGERAL movement of type 09 under the exchange order's
    // number.
    EXPECT_EQ(Linha(QStringLiteral("select CODPROD || ':' || cast(QUANTIDADE as integer) from MVGERAL where TIPOMOV = '09' "
                                   "and DOCUMENTO = '00000045'")),
              QStringLiteral("000123:2"));
    EXPECT_EQ(Linha(QStringLiteral("select CODPEDIDOTROCA || ':' || cast(DESCONTOTROCA * 100 as integer) || ':' || "
                                   "cast(DESCPERCTROCA as integer) from PEDIDOC where CODPEDIDO = '00000044'")),
              QStringLiteral("00000045:2000:20"));
    EXPECT_EQ(Conta(QStringLiteral("select cast(VLRDINHEIRO * 100 as integer) from ENCEFAT where CODPEDIDO = '00000044'")),
              8000);
    // The cash entry is what was received: the exchange credit came in goods.
    EXPECT_EQ(Conta(QStringLiteral("select cast(VALORMOV * 100 as integer) from MOVIMEN where NUMDOCORIG = '5500000044'")),
              8000);
    // The stock: 100 - 10 sold + 2 back.
    EXPECT_EQ(Conta(QStringLiteral("select cast(ESTOQUE as integer) from COMPPROD where CODPROD = '000123'")), 92);
}

// With the integration of the non-fiscal sales on, the exchange order, its
// items and the sale that now carries it are all told to the integration.
TEST_F(TrocaPdv, PedidoDeTrocaNaIntegracao)
{
    // Integration is turned on both in the login context and in PARAINT, whose single row asks for
    // the non-fiscal sales.
    LoginContext().UsarInteg = true;
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    Venda();
    InformaTroca(QStringLiteral("2"));
    t.Tecla(Qt::Key_F10);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Linha(QStringLiteral("select CODPEDIDOTROCA from PEDIDOC where CODPEDIDO = '00000044'")),
              QStringLiteral("00000045"));
    // Each key is company;type;order;customer, with product and grid added for an item. The
    // exchange order's header and item are told as inserts (I), and sale 44, which now carries
    // CODPEDIDOTROCA, as an alteration (A).
    EXPECT_EQ(Linha(QStringLiteral("select list(TABELA || ':' || ACAO || ':' || CHAVE, '|') from (select * from MVINTEG "
                                   "where CHAVE starting with '01;55;00000045' order by TABELA, CHAVE)")),
              QStringLiteral("PEDIDOC:I:01;55;00000045;00000012|PEDIDOI:I:01;55;00000045;00000012;000123;0000"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVINTEG where TABELA = 'PEDIDOC' and ACAO = 'A' and CHAVE = "
                                   "'01;55;00000044;00000012'")),
              1);
}

TEST_F(TrocaPdv, GravarDeNovoMantemONumeroESubstituiOsItens)
{
    Venda();
    InformaTroca(QStringLiteral("2"));
    t.Tecla(Qt::Key_F10);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Not invoiced: no stock entry.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL where TIPOMOV = '09'")), 0);
    EXPECT_EQ(Linha(QStringLiteral("select CODPEDIDOTROCA || ':' || FATURADO from PEDIDOC where CODPEDIDO = '00000044'")),
              QStringLiteral("00000045:N"));
    // The sale loaded for alteration brings its exchange back; one more goes back.
    TeclaGrade(Qt::Key_Escape);
    // Escape leaves the sale and clears TrocaInformada, so the true value after the F3 load of 44
    // comes from the saved exchange.
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    ASSERT_FALSE(t.f->TrocaInformada);
    t.Tecla(Qt::Key_F3);
    t.Digita(QStringLiteral("44"));
    t.Enter();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(t.f->TrocaInformada);
    InformaTroca(QStringLiteral("3"));
    t.Tecla(Qt::Key_F10);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The order keeps number 45, since exactly one exchange order refers to sale 44. Its single
    // item now holds 3, and the credit is 3 x 10,00 = 3000 cents.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC where CODPEDIDOVENDA = '00000044'")), 1);
    EXPECT_EQ(Linha(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer)) from PEDIDOI where CODPEDIDO "
                                   "= '00000045'")),
              QStringLiteral("000123:3"));
    EXPECT_EQ(Linha(QStringLiteral("select CODPEDIDOTROCA || ':' || cast(DESCONTOTROCA * 100 as integer) from PEDIDOC "
                                   "where CODPEDIDO = '00000044'")),
              QStringLiteral("00000045:3000"));
}

TEST_F(TrocaPdv, CancelarAVendaApagaOPedidoDeTroca)
{
    Venda();
    InformaTroca(QStringLiteral("2"));
    t.Tecla(Qt::Key_F10);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOI where CODPEDIDO = '00000045'")), 1);
    TeclaGrade(Qt::Key_Escape);
    // Answers yes to the one confirmation F4 asks for.
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("44"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    // Only the earlier sale is left.
    EXPECT_EQ(Linha(QStringLiteral("select list(CODPEDIDO) from PEDIDOC")), QStringLiteral("00000040"));
    // Cancelling sale 44 also removes exchange order 45 and its items, so only sale 40's rows are
    // left.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOI where CODPEDIDO <> '00000040'")), 0);
}

// A returned product that keeps its stock in another one with no conversion
// factor would enter an endless quantity: the whole save is refused.
TEST_F(TrocaPdv, FatorDeConversaoZeroRecusaAGravacaoInteira)
{
    Produto(QStringLiteral("000789"), QStringLiteral("CAIXA DE PARAFUSOS"), 10);
    // 000789 keeps its stock in 000123 with factor 0, so its quantity cannot be converted. An item
    // for it is added to sale 40 so that it can be brought back.
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000123', FATORCONVBAIXA = 0 where CODPROD = '000789'"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000040', 2, '00000012', '000789', '0000', 1, 10)"));
    Venda();
    InformaTroca(QStringLiteral("1"), QStringLiteral("789"));
    ASSERT_TRUE(t.f->TrocaInformada);
    t.Tecla(Qt::Key_F11);
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().contains(QStringLiteral("Não conformidade durante a gravação da troca:\rO produto "
                                                                "000789 está configurado para baixar o estoque do produto "
                                                                "000123.")))
        << m_msgs.Textos().first().toStdString();
    // No part of the save is kept: no new order, no stock movement and no ENCEFAT row.
    EXPECT_EQ(Linha(QStringLiteral("select list(CODPEDIDO) from PEDIDOC")), QStringLiteral("00000040"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from ENCEFAT")), 0);
}

// More than the source order sold goes back to what it sold.
TEST_F(TrocaPdv, QuantidadeAcimaDaVendidaERecusada)
{
    Venda();
    InformaTroca(QStringLiteral("4"));
    // Bringing back 4 of the 3 sold gives one warning that names source order 40.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção esta sendo digitada uma quantidade maior \rque a vendida "
                                                          "no Pedido...:  00000040.")});
    ASSERT_TRUE(t.f->TrocaInformada);
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The exchange is saved with the 3 units sold, not with the 4 typed.
    EXPECT_EQ(Conta(QStringLiteral("select cast(QUANTIDADE as integer) from PEDIDOI where CODPEDIDO = '00000045'")), 3);
}

TEST_F(TrocaPdv, SemOperacaoDeTrocaNaoAbre)
{
    Executa(QStringLiteral("update PARAFAT set TPOPTROCA = null"));
    Venda();
    QTest::mouseClick(t.f->btTroca, Qt::LeftButton);
    // Without an exchange operation, the button gives one message and opens no dialog.
    EXPECT_TRUE(m_msgs.dialogos.isEmpty());
    EXPECT_EQ(m_msgs.Textos().size(), 1);
}

TEST_F(TrocaPdv, MercadoriaDevolvidaEntraNaEntregaDaVenda)
{
    // Delivery control is on, and PARAMENTREGA asks for exchanged items to be included. So the
    // returned goods appear in sale 44's delivery as a line of type D.
    Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'S'"));
    Executa(QStringLiteral("update PARAPDV set CONTROLEENTREGAPDV = 'S'"));
    Executa(QStringLiteral("delete from PARAMENTREGA"));
    Executa(QStringLiteral("insert into PARAMENTREGA (INCLUIITEMDETROCA) values ('S')"));
    Venda();
    InformaTroca(QStringLiteral("2"));
    t.Tecla(Qt::Key_F10);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linha(QStringLiteral("select list(I.CODPROD || ':' || cast(I.QUANTIDADE as integer)) from ENTREGAI I join "
                                   "ENTREGAC C on C.IDENTREGAC = I.IDENTREGAC and C.CODEMPRESA = I.CODEMPRESA where "
                                   "C.DOCUMENTO = '00000044' and I.TIPOENTREGA = 'D'")),
              QStringLiteral("000123:2"));
    // Saved again with one more brought back: the exchange line is replaced.
    TeclaGrade(Qt::Key_Escape);
    t.Tecla(Qt::Key_F3);
    t.Digita(QStringLiteral("44"));
    t.Enter();
    ASSERT_TRUE(t.f->TrocaInformada);
    InformaTroca(QStringLiteral("3"));
    t.Tecla(Qt::Key_F10);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // After saving again with 3 brought back, the single type D line holds 3: the earlier line was
    // replaced, not added to.
    EXPECT_EQ(Linha(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer)) from ENTREGAI where "
                                   "TIPOENTREGA = 'D'")),
              QStringLiteral("000123:3"));
}
