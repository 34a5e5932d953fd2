// "Nf de Vários Pedidos" driven as a user: two closed orders invoiced on one
// NF with the worked numbers, the shares of the discount, the NF number drawn
// inside the transaction, and the refusals that leave every table as before.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "invoicing/orders/FNfVarPedPosto.h"
#include "invoicing/orders/ImprimeNota.h"
#include "invoicing/orders/TextosItemNota.h"
#include "printing/PFPreview.h"
#include "printing/TelaImp.h"
#include "sales/printing/orderprint/ConfObserv.h"

#include <QCheckBox>
#include <QDate>
#include <tuple>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Every test starts from one customer, two invoicing operations, a 30-day term and two closed
// orders worth 110,00 and 75,00. The screen under test is kept in tela, and the messages and
// dialogs it shows are kept in msgs.
class FaturaVariosPedidos : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The movement date is the emission date that the due-date checks and the "A VISTA"
        // instalments are measured against.
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        // Created before any screen, so every message and dialog of the test is recorded; TearDown
        // releases it before the base TearDown.
        msgs = std::make_unique<TGravadorMensagens>();
        // With the counter at 00000100, the first NF made is 00000101, the number the tests query.
        Executa(QStringLiteral("update NUMERNF set NUMNF = '00000100' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
        // Removes the sample operations, so the two codes below are the only ones.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        // Operation 001 belongs to the orders. Operation 510 is the one the screen invoices with:
        // it neither moves stock nor creates receivables, and RecusasNaoMudamNada turns those two
        // settings on to get the refusals.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAREC, NOP) values ('001', "
                               "'VENDA', '9', 'S', 'N', '5102')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAREC, NOP) values ('510', "
                               "'NF DE PEDIDOS', '1', 'N', 'N', '5102')"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('030', '30 DIAS', 1)"));
        // The update or insert makes sure a PARAPOSTO row exists; the update after it sets every
        // row, including existing ones, to rounding type 1.
        Executa(QStringLiteral("update or insert into PARAPOSTO (TIPOARREDONDAMENTO) values (1) matching "
                               "(TIPOARREDONDAMENTO)"));
        Executa(QStringLiteral("update PARAPOSTO set TIPOARREDONDAMENTO = 1"));
        // NF prices use two decimals, which the 26,00 unit price and the printed columns rely on.
        Executa(QStringLiteral("update PARAFAT set DECIMAISPRECODIGNF = 2"));
        // Order 101 has 2 × 25,00 and 1 × 50,00, making 100,00 of goods, plus a 10,00 surcharge
        // for its total of 110,00. Order 102 is 3 × 25,00 = 75,00 with no surcharge. Product
        // 000123 carries 10% IPI and 18% ICMS in both orders.
        Pedido(QStringLiteral("00000101"), 110, 10);
        Item(QStringLiteral("00000101"), 1, QStringLiteral("000123"), 2, 25, 10, 18);
        Item(QStringLiteral("00000101"), 2, QStringLiteral("000456"), 1, 50, 0, 12);
        Pedido(QStringLiteral("00000102"), 75, 0);
        Item(QStringLiteral("00000102"), 1, QStringLiteral("000123"), 3, 25, 10, 18);
    }
    void TearDown() override
    {
        // Closes any screen a test left open. Several tests call TearDown and SetUp inside a loop
        // to start each case afresh.
        if (tela.f)
            tela.f->close();
        msgs.reset();
        CadastroTeste::TearDown();
    }
    // Every order is a type 55 order of company 01, for customer 00000012, under operation 001,
    // already marked FATURADO and with no discount of its own.
    void Pedido(const QString& codigo, double total, double acrescimo)
    {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "FATURADO, DATAFATURA, TOTALPEDIDO, VLRACRESCIMO, DESCONTOVLR, DESCONTOTROCA) values ('01', "
                               "'55', :P1, '00000012', '2024-03-10', '001', 'S', '2024-03-10', :P2, :P3, 0, 0)"),
                {codigo, total, acrescimo});
    }
    // Items are for customer 00000012 with grade '0000', no discount and an ICMS base of 100.
    void Item(const QString& pedido, int item, const QString& prod, double q, double preco, double ipi, double icm)
    {
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, DESCONTOVLR, ALIQIPI, ALIQICM, BASEICM) values ('01', '55', :P1, :P2, "
                               "'00000012', :P3, '0000', :P4, :P5, 0, :P6, :P7, 100)"),
                {pedido, item, prod, q, preco, ipi, icm});
    }
    QTableWidget* Grade() const { return tela.f->findChild<QTableWidget*>(QStringLiteral("GridPedidos")); }
    QString Total() const { return tela.f->findChild<QLabel*>(QStringLiteral("lblTotSelecionados"))->text(); }
    // Operation, customer, "&Localiza", both orders marked, Escape, term.
    void Prepara(const QString& operacao = QStringLiteral("510"), const QString& prazo = QStringLiteral("030"))
    {
        tela.f = new TFNfVarPedPosto;
        tela.f->show();
        tela.Campo("CodOper")->setFocus();
        tela.Preenche(operacao);
        tela.Campo("CodCliente")->setFocus();
        tela.Preenche(QStringLiteral("12"));
        tela.Clica("BtLocaliza");
        // Both orders must be listed before they are marked; on failure, the messages shown
        // explain why.
        ASSERT_EQ(Grade()->rowCount(), 2) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Grade()->item(0, 4)->text(), QStringLiteral("110,00"));
        EXPECT_EQ(Grade()->item(1, 4)->text(), QStringLiteral("75,00"));
        // Space marks the current row and Down moves to the next, so both orders end up marked:
        // 110,00 + 75,00 = 185,00.
        QTest::keyClick(Grade(), Qt::Key_Space);
        QTest::keyClick(Grade(), Qt::Key_Down);
        QTest::keyClick(Grade(), Qt::Key_Space);
        EXPECT_EQ(Total(), QStringLiteral("185,00"));
        // Escape leaves the grid. The term is then typed wherever focus lands; an empty prazo
        // skips it, which is the "prazo em branco" refusal.
        QTest::keyClick(Grade(), Qt::Key_Escape);
        if (!prazo.isEmpty())
            tela.Preenche(prazo);
        tela.Preenche("DescontoVlr", QStringLiteral("5,00"));
    }
    // Num and Conta read a query's single value as a number and as an integer.
    double Num(const QString& sql) { return Valor(sql).toDouble(); }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // The test lays out its own form: the default layout of a new database
    // goes first.
    void TabulacaoPropria() { Executa(QStringLiteral("delete from TABULANF")); }
    // Takes a snapshot of the NFSAIDC, NFSAIDI and NFEPEDI row counts and the current NUMNF,
    // joined by '|'. It shows that a refused invoicing wrote nothing and drew no number.
    QString Retrato()
    {
        QStringList r;
        for (const char* t : {"NFSAIDC", "NFSAIDI", "NFEPEDI"})
            r << QString::number(Conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))));
        r << Valor(QStringLiteral("select NUMNF from NUMERNF")).toString();
        return r.join(QLatin1Char('|'));
    }

    std::unique_ptr<TGravadorMensagens> msgs;
    TTelaTeste<TFNfVarPedPosto> tela;
    // Set by one refusal case, which blocks the customer only after Prepara. The customer passes
    // the check when chosen and is refused at BtFatura.
    bool m_bloquearAntesDeFaturar = false;
};

TEST_F(FaturaVariosPedidos, DoisPedidosNumaNota)
{
    Prepara();
    tela.Clica("BtFatura");
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 1) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // One NF drew one number: the counter moved from 00000100 to 00000101.
    EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF")).toString(), QStringLiteral("00000101"));
    const QString nf = QStringLiteral(" where NUMNF = '00000101' and SERIE = 'U'");
    // 000123 comes from both orders and appears as one NF line of 2 + 3 = 5 units.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select QUANTIDADE from NFSAIDI") + nf + QStringLiteral(" and CODPROD = '000123'")), 5);
    // 26,00 matches order 101's 10,00 surcharge raising its 100,00 of goods by 10%: 2 × 27,50 + 3
    // × 25,00 = 130,00 over 5 units.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select PRECOUNIT from NFSAIDI") + nf + QStringLiteral(" and CODPROD = '000123'")), 26);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ALIQIPI from NFSAIDI") + nf + QStringLiteral(" and CODPROD = '000123'")), 10);
    EXPECT_EQ(Valor(QStringLiteral("select CFOP from NFSAIDI") + nf + QStringLiteral(" and CODPROD = '000123'")).toString(),
              QStringLiteral("5102"));
    EXPECT_EQ(Valor(QStringLiteral("select PAGINA from NFSAIDI") + nf + QStringLiteral(" and CODPROD = '000123'")).toInt(), 1);
    // 000456's 50,00 raised by the same 10% is 55,00.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select PRECOUNIT * QUANTIDADE from NFSAIDI") + nf +
                         QStringLiteral(" and CODPROD = '000456'")),
                     55);
    // ICMS is 130,00 × 18% = 23,40 plus 55,00 × 12% = 6,60, giving 30,00 on a base of 130,00 +
    // 55,00 = 185,00.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select TOTALICM from NFSAIDC") + nf), 30);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select BASEICM from NFSAIDC") + nf), 185);
    // IPI is 10% of 130,00 = 13,00, and the total is 185,00 + 13,00 − 5,00 discount = 193,00.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select TOTALIPI from NFSAIDC") + nf), 13);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select TOTALNF from NFSAIDC") + nf), 193);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select DESCONTOVLR from NFSAIDC") + nf), 5);
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC") + nf).toString(), QStringLiteral("N"));
    // An NF of several orders names no single order in its header; its orders are linked through
    // NFEPEDI, two rows here.
    EXPECT_EQ(Valor(QStringLiteral("select CODPEDIDO from NFSAIDC") + nf).toString(), QString());
    // The 5,00 discount is shared by value. 000123 bears 5 × 130/185 = 3,5135, and 000456 is left
    // at 55 − 5 × 55/185 = 53,5135. The shared totals add up to 185 − 5 = 180.
    EXPECT_NEAR(Num(QStringLiteral("select DESCRATEADO from NFSAIDI") + nf + QStringLiteral(" and CODPROD = '000123'")),
                3.5135, 1e-4);
    EXPECT_NEAR(Num(QStringLiteral("select TOTALRATEADO from NFSAIDI") + nf + QStringLiteral(" and CODPROD = '000456'")),
                53.5135, 1e-4);
    EXPECT_NEAR(Num(QStringLiteral("select sum(TOTALRATEADO) from NFSAIDI") + nf), 180, 1e-9);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFEPEDI") + nf), 2);
    // The grid empties once the orders are invoiced.
    EXPECT_EQ(Grade()->rowCount(), 0);
    // The print dialog was offered; cancelled, the print stays on offer.
    EXPECT_TRUE(msgs->dialogos.contains(QStringLiteral("TelaImp")));
    EXPECT_TRUE(tela.Bt("BtImprimir")->isEnabled());
    // Listed no more: both orders have an NF that stands.
    tela.Campo("CodCliente")->setFocus();
    tela.Preenche(QStringLiteral("12"));
    tela.Clica("BtLocaliza");
    EXPECT_EQ(Grade()->rowCount(), 0);
}

// The order's items are worth its total: 4 × 11,00 with 4,00 off reaches the NF as 40,00.
TEST_F(FaturaVariosPedidos, DescontoDoPedidoEntraUmaVezSo)
{
    // Only order 101 remains, with one item of 4 × 11,00 = 44,00 and a discount of 4,00 on a total
    // of 40,00.
    Executa(QStringLiteral("delete from PEDIDOI"));
    Executa(QStringLiteral("delete from PEDIDOC where CODPEDIDO = '00000102'"));
    Executa(QStringLiteral("update PEDIDOC set TOTALPEDIDO = 40, VLRACRESCIMO = 0, DESCONTOVLR = 4"));
    Item(QStringLiteral("00000101"), 1, QStringLiteral("000123"), 4, 11, 0, 0);
    tela.f = new TFNfVarPedPosto;
    tela.f->show();
    tela.Campo("CodOper")->setFocus();
    tela.Preenche(QStringLiteral("510"));
    tela.Campo("CodCliente")->setFocus();
    tela.Preenche(QStringLiteral("12"));
    tela.Clica("BtLocaliza");
    // Only one order is listed, so a single Space marks it and no Down is needed.
    QTest::keyClick(Grade(), Qt::Key_Space);
    QTest::keyClick(Grade(), Qt::Key_Escape);
    tela.Preenche(QStringLiteral("030"));
    tela.Clica("BtFatura");
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select TOTALNF from NFSAIDC")), 40) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(FaturaVariosPedidos, RecusasNaoMudamNada)
{
    struct Caso {
        const char* nome;
        QString operacao, prazo;
        std::function<void()> prepara;
        QString mensagem;
    };
    // Each case changes one thing before the screen is set up and expects its own message. Its
    // operation and term go to Prepara; an empty term leaves the field blank.
    const QList<Caso> casos = {
        {"operacao que gera receber", QStringLiteral("510"), QStringLiteral("030"),
         [this] { Executa(QStringLiteral("update CDOPERC set GERAREC = 'S' where CODOPER = '510'")); },
         QStringLiteral("Para o sistema de Posto o tipo de operação não pode gerar contas a receber !")},
        {"operacao que atualiza estoque", QStringLiteral("510"), QStringLiteral("030"),
         [this] { Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '510'")); },
         QStringLiteral("Para o sistema de Posto o tipo de operação não pode gerar estoque !")},
        {"prazo em branco", QStringLiteral("510"), QString(), [] {}, QStringLiteral("O prazo não pode ficar em branco !")},
        {"cliente bloqueado depois de escolhido", QStringLiteral("510"), QStringLiteral("030"),
         [this] { m_bloquearAntesDeFaturar = true; }, QStringLiteral("Este cliente está bloqueado!")},
        {"limite de credito", QStringLiteral("510"), QStringLiteral("030"),
         [this] { Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 100")); },
         QStringLiteral("Atenção: O Saldo deste cliente irá ultrapassar o Limite de Crédito do mesmo. !")},
    };
    // Each case is checked against the shown messages and the Retrato snapshot, so a refusal must
    // both explain itself and leave the tables untouched.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // TearDown and SetUp rebuild the data and the message recorder for each case, so one
        // case's change and messages do not reach the next.
        TearDown();
        SetUp();
        c.prepara();
        // The snapshot is taken after the case's change but before the screen is used, so the
        // comparison below sees only what invoicing itself wrote.
        const QString antes = Retrato();
        Prepara(c.operacao, c.prazo);
        // Blocking comes after Prepara, when the customer has already been accepted on the screen,
        // so the refusal must come from the check made at BtFatura.
        if (m_bloquearAntesDeFaturar)
            Executa(QStringLiteral("update CLIENTE set BLOQUEADO = 'S'"));
        // Reset, so the following cases leave the customer unblocked.
        m_bloquearAntesDeFaturar = false;
        tela.Clica("BtFatura");
        // Searched for in all the messages joined together, since other messages may come before
        // the refusal.
        EXPECT_TRUE(msgs->Textos().join(QStringLiteral(" | ")).contains(c.mensagem))
            << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
        // Counts and NF number are as before: a refusal writes no NF, item or link and spends no
        // number.
        EXPECT_EQ(Retrato(), antes);
    }
}

TEST_F(FaturaVariosPedidos, ListaVaziaNaoGastaNumero)
{
    tela.f = new TFNfVarPedPosto;
    tela.f->show();
    tela.Campo("CodOper")->setFocus();
    tela.Preenche(QStringLiteral("510"));
    // BtFatura without a Localiza has no orders listed, so it is refused and NUMNF stays at
    // 00000100.
    tela.Clica("BtFatura");
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Nenhum pedido localizado, ou botão ´Localizar´ não acionado !")));
    EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF")).toString(), QStringLiteral("00000100"));
}

TEST_F(FaturaVariosPedidos, PedidosNosDadosAdicionaisELocalizarPorValor)
{
    tela.f = new TFNfVarPedPosto;
    tela.f->show();
    tela.Campo("CodOper")->setFocus();
    tela.Preenche(QStringLiteral("510"));
    tela.Campo("CodCliente")->setFocus();
    tela.Preenche(QStringLiteral("12"));
    tela.Clica("BtLocaliza");
    // BtLoc asks for a value each time, and the answers are taken in order. 75,00 marks order 102
    // in row 1, "abc" is refused with a message, and 110 marks order 101 in row 0, so both ways of
    // writing a value are accepted.
    msgs->respostasTexto = {QStringLiteral("75,00"), QStringLiteral("abc"), QStringLiteral("110")};
    for (int i = 0; i < 3; ++i)
        tela.Clica("BtLoc");
    EXPECT_EQ(Grade()->item(1, 0)->text(), QStringLiteral("*"));
    EXPECT_EQ(Grade()->item(0, 0)->text(), QStringLiteral("*"));
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("abc não é um numéro válido!")));
    EXPECT_EQ(Total(), QStringLiteral("185,00"));
    // Ending the selection writes the marked orders' codes into the additional data; CkPedObs then
    // copies the same text into the observation.
    tela.Clica("BtEncerraSelecao");
    EXPECT_EQ(tela.f->findChild<QPlainTextEdit*>(QStringLiteral("DadosAdic"))->toPlainText(),
              QStringLiteral("Pedidos: \n00000101, 00000102"));
    QTest::mouseClick(tela.f->findChild<QCheckBox*>(QStringLiteral("CkPedObs")), Qt::LeftButton);
    EXPECT_EQ(tela.f->findChild<QPlainTextEdit*>(QStringLiteral("Observacao"))->toPlainText(),
              QStringLiteral("Pedidos: \n00000101, 00000102"));
}

TEST_F(FaturaVariosPedidos, LocalizarPorFatura)
{
    // Both orders belong to receivable invoice 00000007; NUMDOCORIG is the order type 55 followed
    // by the order code.
    for (const char* p : {"00000101", "00000102"})
        Executa(QStringLiteral("insert into DOCURECFATURA (CODEMPRESA, CODCLIENTE, NUMDOCORIG, FATURA) values ('01', "
                               "'00000012', :P1, '00000007')"),
                {QStringLiteral("55") + QString::fromLatin1(p)});
    tela.f = new TFNfVarPedPosto;
    tela.f->show();
    // The button stays disabled until an operation is chosen.
    EXPECT_FALSE(tela.Bt("BtLocalizaFatura")->isEnabled());
    tela.Campo("CodOper")->setFocus();
    tela.Preenche(QStringLiteral("510"));
    // These are the answers for the two clicks. Invoice 8 does not exist and 7 does; both are
    // typed short and matched against 00000007.
    msgs->respostasTexto = {QStringLiteral("8"), QStringLiteral("7")};
    tela.Clica("BtLocalizaFatura");
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Fatura não cadastrada!")));
    tela.Clica("BtLocalizaFatura");
    // Invoice 7 lists its two orders already marked, fills in their customer and disables the
    // customer search, so the selection stays that of the invoice.
    ASSERT_EQ(Grade()->rowCount(), 2) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(tela.Campo("CodCliente")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(Grade()->item(0, 0)->text(), QStringLiteral("*"));
    EXPECT_EQ(Grade()->item(1, 0)->text(), QStringLiteral("*"));
    EXPECT_EQ(Total(), QStringLiteral("185,00"));
    EXPECT_FALSE(tela.Bt("BtLocaliza")->isEnabled());
}

// "Configurar" of the text fields' pop-up menu edits the default texts and
// brings them back; the carrier and due date are checked on Enter.
TEST_F(FaturaVariosPedidos, ConfigurarTextosTransportadoraEVencimento)
{
    // The registry lets the pop-up's "Configurar" open FConfObserv. It is cleared again with
    // nullptr before the local registry goes out of scope.
    FormRegistry registro;
    RegistraConfObserv(registro);
    DefineRegistroTelas(&registro);
    Executa(QStringLiteral("update PARAFAT set OBSERVACAONF = 'OBS PADRAO'"));
    tela.f = new TFNfVarPedPosto;
    tela.f->show();
    auto* obs = tela.f->findChild<QPlainTextEdit*>(QStringLiteral("Observacao"));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("OBS PADRAO"));
    // Changed after the screen opened, so the text shown after the dialog must have been read
    // again from PARAFAT.
    Executa(QStringLiteral("update PARAFAT set OBSERVACAONF = 'NOVA OBS'"));
    obs->findChild<QAction*>(QStringLiteral("Configurar"))->trigger();
    EXPECT_TRUE(msgs->dialogos.contains(QStringLiteral("FConfObserv")));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("NOVA OBS"));
    DefineRegistroTelas(nullptr);

    // Carrier 0007 exists; code 8 does not.
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME) values ('0007', 'TRANSPORTES')"));
    Prepara();
    tela.Campo("CodTranspt")->setFocus();
    // An unknown code is refused and the field is cleared. A known one typed as 7 is padded to
    // 0007, and the focus moves on to Observacao.
    tela.Preenche(QStringLiteral("8"));
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Codigo da transportadora não cadastrada !")));
    EXPECT_TRUE(tela.Campo("CodTranspt")->text().isEmpty());
    tela.Preenche(QStringLiteral("7"));
    EXPECT_EQ(tela.Campo("CodTranspt")->text(), QStringLiteral("0007"));
    EXPECT_EQ(tela.FocoNome(), QStringLiteral("Observacao"));
    tela.Campo("VencEspecifico")->setFocus();
    // 14/03/2024 is one day before the movement and emission date, 15/03/2024.
    tela.Preenche(QStringLiteral("14/03/2024"));
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Data do vencimento não pode ser menor que a de emissão!")));
}

// Seven goods items on pages of three: three NFs (3, 3 and 1 items), each
// order linked to all of them and the discount shared so that it adds up to
// 5,00; with "Gera Nota Unica" one NF of three pages. A two-line observation
// takes its lines from the page.
TEST_F(FaturaVariosPedidos, PaginasENotas)
{
    struct Caso {
        const char* nome;
        int itensPorPagina;
        bool notaUnica;
        QString observacao;
        QStringList esperado; // NF: pages of its items
    };
    // Each expected string is an NF number followed by the pages of its items, in item order. In
    // the last case, five lines a page minus the observation's two leaves three, hence the same
    // 1,1,1,2,2,2,3 as with three a page.
    const QList<Caso> casos = {
        {"tres por nota", 3, false, QString(),
         {QStringLiteral("00000101:1,1,1"), QStringLiteral("00000102:1,1,1"), QStringLiteral("00000103:1")}},
        {"nota unica", 3, true, QString(), {QStringLiteral("00000101:1,1,1,2,2,2,3")}},
        {"observacao de duas linhas", 5, true, QStringLiteral("LINHA UM\nLINHA DOIS"),
         {QStringLiteral("00000101:1,1,1,2,2,2,3")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // Each case sets its own observation; it is empty in the first two.
        Executa(QStringLiteral("update PARAFAT set OBSERVACAONF = :P1"), {c.observacao});
        Executa(QStringLiteral("delete from PEDIDOI"));
        const char* produtos[] = {"000001", "000002", "000003", "000004", "000005", "000006", "000007"};
        // Seven products, each one unit at 10,00: the first four go to order 101 (40,00) and the
        // last three to order 102 (30,00), so each order's total matches its items.
        for (int i = 0; i < 7; ++i)
            Item(i < 4 ? QStringLiteral("00000101") : QStringLiteral("00000102"), i + 1, QString::fromLatin1(produtos[i]), 1,
                 10, 0, 0);
        Executa(QStringLiteral("update PEDIDOC set TOTALPEDIDO = 40, VLRACRESCIMO = 0 where CODPEDIDO = '00000101'"));
        Executa(QStringLiteral("update PEDIDOC set TOTALPEDIDO = 30 where CODPEDIDO = '00000102'"));
        // The layout holds only the items per page and Gera Nota Unica, both as fixed setting
        // rows.
        TabulacaoPropria();
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO, FIXO) values (1, 'Qtd. De "
                               "Itens', :P1, 'S', 'S')"),
                {c.itensPorPagina});
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO) values (2, 'Gera Nota Unica', "
                               ":P1, 'S')"),
                {c.notaUnica ? QStringLiteral("S") : QStringLiteral("N")});
        tela.f = new TFNfVarPedPosto;
        tela.f->show();
        tela.Campo("CodOper")->setFocus();
        tela.Preenche(QStringLiteral("510"));
        tela.Campo("CodCliente")->setFocus();
        tela.Preenche(QStringLiteral("12"));
        tela.Clica("BtLocaliza");
        QTest::keyClick(Grade(), Qt::Key_Space);
        QTest::keyClick(Grade(), Qt::Key_Down);
        QTest::keyClick(Grade(), Qt::Key_Space);
        QTest::keyClick(Grade(), Qt::Key_Escape);
        tela.Preenche(QStringLiteral("030"));
        tela.Preenche("DescontoVlr", QStringLiteral("5,00"));
        tela.Clica("BtFatura");
        QStringList obtido;
        TQueryBdeDbExpress q(ZeZidivud.get());
        // list() gathers each NF's PAGINA values in the inner query's NUMNF, ITEM order, giving
        // one "NF:pages" string per NF.
        q.SQL().SetText(QStringLiteral("select NUMNF, list(PAGINA, ',') as PAGINAS from (select NUMNF, PAGINA from NFSAIDI "
                                       "order by NUMNF, ITEM) group by NUMNF order by NUMNF"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            obtido << q.FieldByName(QStringLiteral("NUMNF")).AsString().trimmed() + QLatin1Char(':') +
                          q.FieldByName(QStringLiteral("PAGINAS")).AsString();
        EXPECT_EQ(obtido, c.esperado) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
        // However many NFs are made, their discounts add up to the 5,00 typed.
        EXPECT_NEAR(Num(QStringLiteral("select sum(DESCONTOVLR) from NFSAIDC")), 5, 1e-9);
        // Each of the two orders is linked to every NF made.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFEPEDI")), 2 * int(c.esperado.size()));
        // The counter moves by one per NF: three NFs leave it at 100 + 3 = 00000103, and a single
        // NF leaves it at 00000101.
        EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF")).toString(),
                  QStringLiteral("%1").arg(100 + c.esperado.size(), 8, 10, QLatin1Char('0')));
        tela.f->close();
    }
}

// Two unregistered products with the same "P" code in different orders
// become two NF items; the second takes the first free code, also in its
// order's PEDIDOI and PRDNCAD rows.
TEST_F(FaturaVariosPedidos, ProdutoNaoCadastradoGanhaCodigoLivre)
{
    // Only the two P00001 lines remain: 100,00 in order 101 and 75,00 in order 102, each with its
    // own PRDNCAD description.
    Executa(QStringLiteral("delete from PEDIDOI"));
    Item(QStringLiteral("00000101"), 1, QStringLiteral("P00001"), 1, 100, 0, 0);
    Item(QStringLiteral("00000102"), 1, QStringLiteral("P00001"), 1, 75, 0, 0);
    for (const char* p : {"00000101", "00000102"})
        Executa(QStringLiteral("insert into PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, LINHA1) values ('01', '55', "
                               ":P1, 'P00001', 'AVULSO')"),
                {QString::fromLatin1(p)});
    Prepara();
    tela.Clica("BtFatura");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDI")), 2) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // The 75,00 line is order 102's, so its product became P00002. Order 102's PEDIDOI and PRDNCAD
    // rows carry the new code, while order 101 keeps P00001.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select PRECOUNIT from NFSAIDI where CODPROD = 'P00002'")), 75);
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PEDIDOI where CODPEDIDO = '00000102'")).toString(),
              QStringLiteral("P00002"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PRDNCAD where CODPEDIDO = '00000102'")).toString(),
              QStringLiteral("P00002"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PEDIDOI where CODPEDIDO = '00000101'")).toString(),
              QStringLiteral("P00001"));
}

// The NF of the worked example on a fixture layout: item columns at their
// columns, the products value, the amount in words filled with asterisks and
// the discount line under the items.
TEST_F(FaturaVariosPedidos, TextoDaNotaNoFormulario)
{
    struct Linha {
        int posicao;
        const char* nome;
        const char* tipo;
        bool produto;
        int linha, coluna, tamanho, decimais;
        const char* tabela;
        const char* campo;
        bool fixo;
    };
    // Fields flagged as product data print once per item. As the expected lines show, LINHA moves
    // down from the previous field's line and COLUNA is the zero-based start. The fixed rows 20 to
    // 22 are settings: four item lines, column 40 for the discount line, and the print order.
    const Linha layout[] = {
        {1, "Numero Nota Fiscal", "M", false, 0, 100, 8, 0, "", "", false},
        {2, "CODPROD", "A", true, 2, 2, 6, 0, "NFSAIDI", "CODPROD", false},
        {3, "QUANTIDADE", "A", true, 0, 60, 10, 3, "NFSAIDI", "QUANTIDADE", false},
        {4, "Valor Unitario", "M", true, 0, 75, 12, 2, "", "", false},
        {5, "Valor Total", "M", true, 0, 90, 12, 2, "", "", false},
        {6, "Valor dos Produtos", "M", false, 1, 10, 14, 2, "", "", false},
        {7, "Extenso 1", "M", false, 1, 5, 40, 0, "", "", false},
        {20, "Qtd. De Itens", "M", false, 0, 0, 4, 0, "", "", true},
        {21, "Desconto % Total", "M", false, 0, 40, 0, 0, "", "", true},
        {22, "Ordem de Impressão", "M", false, 0, 0, 1, 0, "", "", true},
    };
    TabulacaoPropria();
    for (const Linha& l : layout)
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, "
                               "TABELA, CAMPO, FIXO, SELECIONADO_IMPRESSO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, "
                               ":P9, :P10, :P11, 'S')"),
                {l.posicao, QString::fromUtf8(l.nome), QString::fromLatin1(l.tipo),
                 l.produto ? QStringLiteral("S") : QStringLiteral("N"), l.linha, l.coluna, l.tamanho, l.decimais,
                 QString::fromLatin1(l.tabela), QString::fromLatin1(l.campo), l.fixo ? QStringLiteral("S") : QStringLiteral("N")});
    Prepara();
    tela.Clica("BtFatura");
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 1) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // Builds the form's text lines for NF 00000101 of series U.
    const QStringList linhas = TImprimeNotaVarios(ZeZidivud.get())
                                   .Linhas(QStringLiteral("01"), {QStringLiteral("00000101")}, QStringLiteral("U"), QString(),
                                           false);
    ASSERT_GE(linhas.size(), 8) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas[0], QString(100, QLatin1Char(' ')) + QStringLiteral("00000101"));
    EXPECT_EQ(linhas[2].mid(2, 6), QStringLiteral("000123"));
    EXPECT_EQ(linhas[2].mid(60, 10), QStringLiteral("     5,000"));
    EXPECT_EQ(linhas[2].mid(75, 12), QStringLiteral("       26,00"));
    EXPECT_EQ(linhas[2].mid(90, 12), QStringLiteral("      130,00"));
    EXPECT_EQ(linhas[3].mid(2, 6), QStringLiteral("000456"));
    // The four item lines run from 2 to 5: two items, the discount line at column 40, and one
    // blank line.
    EXPECT_EQ(linhas[4], QString(40, QLatin1Char(' ')) + QStringLiteral("TOTAL DESCONTO: 5,00"));
    EXPECT_EQ(linhas[5], QString());
    // 180,00 is the products value after the 5,00 discount, right-aligned in 14 columns from
    // column 10.
    EXPECT_EQ(linhas[6], QString(10, QLatin1Char(' ')) + QStringLiteral("        180,00"));
    // 193,00 in words takes 28 characters, and 12 asterisks fill it out to the field's 40.
    EXPECT_EQ(linhas[7], QString(5, QLatin1Char(' ')) + QStringLiteral("CENTO E NOVENTA E TRÊS REAIS") +
                             QString(12, QLatin1Char('*')));
}

// An unregistered product on the form, character by character: its free
// description (PRDNCAD) in "Descrição Avulsa 1" or wrapped by "Descricao
// Avulsa" with its pending lines, its serial numbers ending the line, the
// total truncated as the rounding setting asks, and the item area's blank
// lines counting every line the item took.
TEST_F(FaturaVariosPedidos, ProdutoNaoCadastradoComSerieNoFormulario)
{
    // Rounding type 2: the expected 99,99 for 3 × 33,3333 = 99,9999 shows the total truncated
    // rather than rounded.
    Executa(QStringLiteral("update PARAPOSTO set TIPOARREDONDAMENTO = 2"));
    // NF 00000201 is written directly, with one item P00001 linked to order 101, instead of being
    // invoiced through the screen.
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE, CODOPER, TOTALNF, "
                           "CANCELADO) values ('01', '00000201', 'U', '2024-03-15', '00000012', '510', 100, 'N')"));
    Executa(QStringLiteral("insert into NFEPEDI (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CODEMPRESAPEDIDO) values "
                           "('01', '00000201', 'U', '55', '00000101', '01')"));
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR, PAGINA) values ('01', '00000201', 'U', 1, 'P00001', '0000', 3, 33.3333, 0, 1)"));
    Executa(QStringLiteral("insert into PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, LINHA1, DESCLIVRE) values ('01', "
                           "'55', '00000101', 'P00001', 'BOMBA AVULSA MODELO X', 'BOMBA AVULSA MODELO X-200 INOX')"));
    // Two serial numbers of P00001 in order 101's movement, printed as "SN-001 / SN-002".
    for (const char* serie : {"SN-001", "SN-002"})
        Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, MOVATUAL) "
                               "values ('01', '55', '00000012', '00000101', 'P00001', :P1, 'S')"),
                {QString::fromLatin1(serie)});
    struct Linha {
        int posicao;
        const char* nome;
        const char* tipo;
        bool produto;
        int linha, coluna, tamanho, decimais;
        const char* tabela;
        const char* campo;
    };
    // Replaces the whole NF layout with the given fields, none of them fixed, and adds four item
    // lines.
    const auto tabula = [this](const QList<Linha>& layout) {
        Executa(QStringLiteral("delete from TABULANF"));
        for (const Linha& l : layout)
            Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, "
                                   "TABELA, CAMPO, FIXO, SELECIONADO_IMPRESSO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, "
                                   ":P8, :P9, :P10, 'N', 'S')"),
                    {l.posicao, QString::fromUtf8(l.nome), QString::fromLatin1(l.tipo),
                     l.produto ? QStringLiteral("S") : QStringLiteral("N"), l.linha, l.coluna, l.tamanho, l.decimais,
                     QString::fromLatin1(l.tabela), QString::fromLatin1(l.campo)});
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, FIXO, "
                               "SELECIONADO_IMPRESSO) values (20, 'Qtd. De Itens', 'M', 'N', 0, 0, 4, 0, 'S', 'S')"));
    };
    const auto imprime = [this] {
        return TImprimeNotaVarios(ZeZidivud.get())
            .Linhas(QStringLiteral("01"), {QStringLiteral("00000201")}, QStringLiteral("U"), QString(), false);
    };
    const QString branco10(10, QLatin1Char(' '));

    // The first free-description line cut to its width; the serial numbers
    // end the line, so the total goes to the next one.
    tabula({{1, "CODPROD", "A", true, 1, 2, 6, 0, "NFSAIDI", "CODPROD"},
            {2, "Descrição Avulsa 1", "M", true, 0, 10, 15, 0, "", ""},
            {3, "Número de Séries", "M", true, 0, 40, 0, 0, "", ""},
            {4, "Valor Total", "M", true, 0, 30, 10, 2, "", ""},
            {5, "Valor dos Produtos", "M", false, 1, 10, 14, 2, "", ""}});
    QStringList linhas = imprime();
    EXPECT_EQ(linhas, (QStringList{QString(),
                                   QStringLiteral("  P00001  BOMBA AVULSA MO               No.Serie(s): SN-001 / SN-002"),
                                   QString(30, QLatin1Char(' ')) + QStringLiteral("     99,99"), QString(), QString(),
                                   branco10 + QStringLiteral("        100,00")}))
        << linhas.join(QLatin1Char('\n')).toStdString();

    // The wrapped description: its first line at its column, the rest
    // pending, each on a line of its own at the same column.
    tabula({{1, "CODPROD", "A", true, 1, 2, 6, 0, "NFSAIDI", "CODPROD"},
            {2, "Descricao Avulsa", "M", true, 0, 10, 12, 0, "", ""},
            {3, "Valor Total", "M", true, 0, 30, 10, 2, "", ""},
            {4, "Valor dos Produtos", "M", false, 1, 10, 14, 2, "", ""}});
    linhas = imprime();
    EXPECT_EQ(linhas, (QStringList{QString(), QStringLiteral("  P00001  BOMBA AVULSA             99,99"),
                                   branco10 + QStringLiteral("MODELO X-200"), branco10 + QStringLiteral("INOX"), QString(),
                                   branco10 + QStringLiteral("        100,00")}))
        << linhas.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The instalments of the run's first NF, the additional-data slots and the
// services block laid out by TABULASERVICO.
TEST_F(FaturaVariosPedidos, ParcelasDadosAdicionaisEServicos)
{
    // 000123 is a product ('P') and 000456 a service ('S'); only the service appears in the
    // services block.
    Executa(QStringLiteral("update or insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000123', 'OLEO', 'P') "
                           "matching (CODPROD)"));
    Executa(QStringLiteral("update or insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000456', 'TROCA', 'S') "
                           "matching (CODPROD)"));
    struct Linha {
        int posicao;
        const char* nome;
        int linha, coluna, tamanho;
        bool fixo;
    };
    // Rows 20 and 21 are fixed settings: ten columns and two lines for the additional data.
    const Linha layout[] = {
        {1, "Numero Duplicata 1", 0, 0, 10, false}, {2, "Vencimento 1", 0, 12, 10, false},
        {3, "Valor 1", 0, 24, 10, false},           {4, "Vencimento 2", 1, 12, 10, false},
        {5, "Linha Adicional 1", 1, 0, 0, false},   {6, "Linha Adicional 2", 1, 0, 0, false},
        {7, "Linha Adicional 3", 1, 0, 0, false},   {8, "Serviços", 1, 5, 3, false},
        {20, "Qtd. Colunas Adic.", 0, 0, 10, true}, {21, "Qtd. Linhas Adic.", 0, 0, 2, true},
    };
    TabulacaoPropria();
    for (const Linha& l : layout)
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, "
                               "FIXO, SELECIONADO_IMPRESSO) values (:P1, :P2, 'M', 'N', :P3, :P4, :P5, 0, :P6, 'S')"),
                {l.posicao, QString::fromUtf8(l.nome), l.linha, l.coluna, l.tamanho,
                 l.fixo ? QStringLiteral("S") : QStringLiteral("N")});
    // CODPROD sits at block column 0 and the item total at column 10, width 8, one line per
    // service; the services total is two lines further down. LinhaInicialItens and QuantidadeItens
    // are setting rows read for their TAMANHO.
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, "
                           "DECIMAIS, TABELA, CAMPO, FIXO, SELECIONADO_IMPRESSO) values "
                           "(1, 1, 'CODPROD', 'A', 'S', 0, 0, 6, 0, 'NFSAIDI', 'CODPROD', 'N', 'S')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, "
                           "DECIMAIS, FIXO, SELECIONADO_IMPRESSO) values (2, 2, 'Total Item', 'M', 'S', 0, 10, 8, 2, 'N', "
                           "'S')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, "
                           "DECIMAIS, FIXO, SELECIONADO_IMPRESSO) values (3, 3, 'Total Servicos', 'M', 'N', 2, 0, 10, 2, "
                           "'N', 'S')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, TAMANHO, FIXO, "
                           "SELECIONADO_IMPRESSO) values (4, 999, 'LinhaInicialItens', 'M', 'N', 1, 'S', 'N')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, TAMANHO, FIXO, "
                           "SELECIONADO_IMPRESSO) values (6, 1000, 'QuantidadeItens', 'M', 'N', 1, 'S', 'N')"));
    Prepara();
    tela.Clica("BtFatura");
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 1) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // The additional data are an empty first line, a line of 15 characters, then "XYZ".
    Executa(QStringLiteral("update NFSAIDC set DADOSADIC = :P1"), {QStringLiteral("\nABCDEFGHIJKLMNO\nXYZ")});
    // Two receivables of the NF: the first due on the movement date.
    for (const auto& [doc, venc, valor] :
         {std::tuple{"101-A", "2024-03-15", 100.0}, std::tuple{"101-B", "2024-04-15", 96.0}})
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, "
                               "NUMDOCORIG, VALORDOCTO, VALORDESC) values ('01', 'DP', :P1, '00000012', :P2, "
                               "'VP00000101', :P3, 3)"),
                {QString::fromLatin1(doc), QDate::fromString(QString::fromLatin1(venc), Qt::ISODate), valor});
    TImprimeNotaVarios imprime(ZeZidivud.get());
    const QStringList linhas =
        imprime.Linhas(QStringLiteral("01"), {QStringLiteral("00000101")}, QStringLiteral("U"), QString(), false);
    const QStringList esperado{
        QStringLiteral("101-A       A VISTA          97,00"),
        QString(12, QLatin1Char(' ')) + QStringLiteral("15/04/2024"),
        QStringLiteral("ABCDEFGHIJ"),
        QStringLiteral("KLMNO"),
        QString(),
        QString(),
        QString(5, QLatin1Char(' ')),
        QStringLiteral("     000456       55,00"),
        QStringLiteral("          55,00"),
        QString(),
    };
    EXPECT_EQ(linhas, esperado) << linhas.join(QLatin1Char('\n')).toStdString();
    // Without the services layout's first item line the print stops.
    Executa(QStringLiteral("delete from TABULASERVICO where NOME = 'LinhaInicialItens'"));
    // The print must throw; reaching ADD_FAILURE means it returned lines instead.
    try {
        imprime.Linhas(QStringLiteral("01"), {QStringLiteral("00000101")}, QStringLiteral("U"), QString(), false);
        ADD_FAILURE() << "sem LinhaInicialItens";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não localizou o campo \"LinhaInicialItens\" do tabulador de Serviços de "
                                              "NF.\nNão será possível gerar esta Nota Fiscal."));
    }
    // A service item below the block's three lines stops the print too.
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, TAMANHO, FIXO, "
                           "SELECIONADO_IMPRESSO) values (5, 999, 'LinhaInicialItens', 'M', 'N', 3, 'S', 'N')"));
    // With TAMANHO 3, the first service line falls beyond what the block reserves, and Linhas
    // throws with the message below.
    try {
        imprime.Linhas(QStringLiteral("01"), {QStringLiteral("00000101")}, QStringLiteral("U"), QString(), false);
        ADD_FAILURE() << "bloco ultrapassado";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Foi ultrapassado o número de linhas reservadas ao serviço.\nVerifique a sua tabulação!"));
    }
}

// Enter on an empty customer opens the customer search; the chosen customer
// is checked and its orders are found. Left with Escape, the field stays empty.
TEST_F(FaturaVariosPedidos, ClienteVazioAbreAPesquisa)
{
    tela.f = new TFNfVarPedPosto;
    tela.f->show();
    tela.Campo("CodOper")->setFocus();
    tela.Preenche(QStringLiteral("510"));
    struct Caso {
        Qt::Key tecla;
        QString codigo, nome;
        int pedidos;
    };
    // Escape leaves the search with nothing chosen. Return takes the customer matching "posto",
    // whose code and name then fill the screen.
    const QList<Caso> casos{{Qt::Key_Escape, QString(), QString(), 0},
                            {Qt::Key_Return, QStringLiteral("00000012"), QStringLiteral("POSTO TESTE LTDA"), 2}};
    for (const Caso& c : casos) {
        msgs->dialogos.clear();
        // Runs when the screen opens a dialog: it types "posto" into EdPesquisa and sends the
        // case's key to the focused widget, or to the edit if none has focus.
        msgs->aoAbrirDialogo = [&c](QDialog* d) {
            auto* ed = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
            QTest::keyClicks(ed, QStringLiteral("posto"));
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : ed, c.tecla);
        };
        tela.Campo("CodCliente")->setFocus();
        tela.Enter();
        // Processes pending deferred deletes, so the closed search dialog is destroyed before the
        // checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(msgs->dialogos, QStringList{QStringLiteral("FPesqCliente")});
        EXPECT_EQ(tela.Campo("CodCliente")->text(), c.codigo);
        EXPECT_EQ(tela.f->findChild<QLabel*>(QStringLiteral("MostraCliente"))->text(), c.nome);
        // After Escape, the focus returns to the empty customer field.
        if (c.codigo.isEmpty())
            EXPECT_EQ(tela.FocoNome(), QStringLiteral("CodCliente"));
    }
    // Cleared so that BtLocaliza runs with no dialog handling.
    msgs->aoAbrirDialogo = nullptr;
    tela.Clica("BtLocaliza");
    EXPECT_EQ(Grade()->rowCount(), 2) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
}

// An NF of two pages ("Gera Nota Unica", one item per page): the asterisk
// rule on the first page spares the second due date and the page sequence;
// "Linha Adicional 8" ends its line; the delivery city the customer lacks
// prints "???????"; a table field found through its key table; the order
// totals of items that name no order are zero.
TEST_F(FaturaVariosPedidos, AsteriscosLinhaAdicionalCidadeETotais)
{
    // City 00001 is given to the customer; the "Cidade" field reads it through CLIENTE.CODCIDADE.
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE) values ('00001', 'CAMPINAS')"));
    Executa(QStringLiteral("update CLIENTE set CODCIDADE = '00001' where CODCLIENTE = '00000012'"));
    struct Linha {
        int posicao;
        const char* nome;
        const char* tipo;
        int linha, coluna, tamanho, decimais;
        const char* tabela;
        const char* campo;
        const char* tabelaChave;
        const char* campoChave;
        bool asteriscos, fixo;
    };
    // Qtd. De Itens 1 with Gera Nota Unica puts the two NF items on two pages of one NF, as the
    // max(PAGINA) check asserts.
    const Linha layout[] = {
        {1, "SEQUENCIA DA NOTA", "M", 0, 0, 3, 0, "", "", "", "", true, false},
        {2, "Vencimento 1", "M", 0, 5, 10, 0, "", "", "", "", true, false},
        {3, "Vencimento 2", "M", 0, 16, 10, 0, "", "", "", "", true, false},
        {4, "Linha Adicional 8", "M", 1, 0, 0, 0, "", "", "", "", false, false},
        {5, "CIDADE DE ENTREGA", "M", 0, 2, 10, 0, "", "", "", "", false, false},
        {6, "Cidade", "A", 0, 20, 10, 0, "CIDADES", "CIDADE", "CLIENTE", "CODCIDADE", false, false},
        {7, "TOTAL VLR VENDA", "M", 1, 0, 8, 2, "", "", "", "", true, false},
        {20, "Qtd. De Itens", "M", 0, 0, 1, 0, "", "", "", "", false, true},
        {21, "Gera Nota Unica", "M", 0, 0, 0, 0, "", "", "", "", false, true},
    };
    TabulacaoPropria();
    for (const Linha& l : layout)
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, "
                               "TABELA, CAMPO, TABELACHAVE, CAMPOCHAVE, ASTERISCOSSENAOULTPAGINA, FIXO, "
                               "SELECIONADO_IMPRESSO) values (:P1, :P2, :P3, 'N', :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, "
                               ":P12, :P13, 'S')"),
                {l.posicao, QString::fromUtf8(l.nome), QString::fromLatin1(l.tipo), l.linha, l.coluna, l.tamanho, l.decimais,
                 QString::fromLatin1(l.tabela), QString::fromLatin1(l.campo), QString::fromLatin1(l.tabelaChave),
                 QString::fromLatin1(l.campoChave), l.asteriscos ? QStringLiteral("S") : QStringLiteral("N"),
                 l.fixo ? QStringLiteral("S") : QStringLiteral("N")});
    Prepara();
    tela.Clica("BtFatura");
    ASSERT_EQ(Conta(QStringLiteral("select max(PAGINA) from NFSAIDI")), 2) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // Eight additional lines; "Linha Adicional 8" takes the eighth, L8.
    Executa(QStringLiteral("update NFSAIDC set DADOSADIC = :P1"), {QStringLiteral("L1\nL2\nL3\nL4\nL5\nL6\nL7\nL8")});
    // Two instalments of 50,00, the first due on the movement date.
    for (const auto& [doc, venc] : {std::pair{"101-A", "2024-03-15"}, std::pair{"101-B", "2024-04-15"}})
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, "
                               "NUMDOCORIG, VALORDOCTO, VALORDESC) values ('01', 'DP', :P1, '00000012', :P2, "
                               "'VP00000101', 50, 0)"),
                {QString::fromLatin1(doc), QDate::fromString(QString::fromLatin1(venc), Qt::ISODate)});
    const QStringList linhas = TImprimeNotaVarios(ZeZidivud.get())
                                   .Linhas(QStringLiteral("01"), {QStringLiteral("00000101")}, QStringLiteral("U"), QString(),
                                           false);
    const QStringList esperado{
        QStringLiteral("1/2  ********** 15/04/2024"),
        QStringLiteral("L8"),
        QStringLiteral("  ???????           CAMPINAS"),
        QStringLiteral("********"),
        QStringLiteral("2/2  A VISTA    15/04/2024"),
        QStringLiteral("L8"),
        QStringLiteral("  ???????           CAMPINAS"),
        QStringLiteral("    0,00"),
    };
    EXPECT_EQ(linhas, esperado) << linhas.join(QLatin1Char('\n')).toStdString();
}

// The services block reads a field through its key table; a key with no row
// leaves the field out, and each wrong name stops the print with its message.
TEST_F(FaturaVariosPedidos, ServicosPelaTabelaChave)
{
    Executa(QStringLiteral("update or insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000456', 'TROCA', 'S') "
                           "matching (CODPROD)"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE) values ('00001', 'CAMPINAS')"));
    Executa(QStringLiteral("update CLIENTE set CODCIDADE = '00001' where CODCLIENTE = '00000012'"));
    TabulacaoPropria();
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, FIXO, "
                           "SELECIONADO_IMPRESSO) values (1, :P1, 'M', 'N', 0, 0, 2, 0, 'N', 'S')"),
            {QStringLiteral("Serviços")});
    // LinhaInicialItens 0 and QuantidadeItens 2 are setting rows. Field code 2 reads
    // CIDADES.CIDADE for the CLIENTE row's CODCIDADE.
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, TAMANHO, FIXO, "
                           "SELECIONADO_IMPRESSO) values (1, 999, 'LinhaInicialItens', 'M', 'N', 0, 'S', 'N')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, TAMANHO, FIXO, "
                           "SELECIONADO_IMPRESSO) values (3, 1000, 'QuantidadeItens', 'M', 'N', 2, 'S', 'N')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, "
                           "DECIMAIS, TABELA, CAMPO, TABELACHAVE, CAMPOCHAVE, FIXO, SELECIONADO_IMPRESSO) values "
                           "(2, 1, 'CIDADE', 'A', 'S', 0, 0, 10, 0, 'CIDADES', 'CIDADE', 'CLIENTE', 'CODCIDADE', 'N', 'S')"));
    Prepara();
    tela.Clica("BtFatura");
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 1) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    TImprimeNotaVarios imprime(ZeZidivud.get());
    const auto imprimeNota = [&imprime] {
        return imprime.Linhas(QStringLiteral("01"), {QStringLiteral("00000101")}, QStringLiteral("U"), QString(), false);
    };
    // CAMPINAS is padded to its 10 columns on the block's first line.
    EXPECT_EQ(imprimeNota(), (QStringList{QStringLiteral("CAMPINAS  "), QString(), QString()}));
    // The customer has no city: no row is found and the field is left blank.
    Executa(QStringLiteral("update CLIENTE set CODCIDADE = null where CODCLIENTE = '00000012'"));
    EXPECT_EQ(imprimeNota(), (QStringList{QString(10, QLatin1Char(' ')), QString(), QString()}));
    // Each case breaks one of the four names in turn. In the fourth, the key field exists but its
    // value finds no CIDADES row, which stops the print with its own message instead of leaving
    // the field blank.
    struct TCaso {
        const char *tabela, *campo, *tabelaChave, *campoChave, *mensagem;
    };
    const TCaso casos[] = {
        {"CIDADEX", "CIDADE", "CLIENTE", "CODCIDADE", "Não foi possível localizar a tabela \"CIDADEX\"."},
        {"CIDADES", "CIDADE", "CLIENTEX", "CODCIDADE", "Não foi possível localizar a tabela-chave \"CLIENTEX\"."},
        {"CIDADES", "CIDADE", "CLIENTE", "CODCIDADX",
         "Não foi possível localizar o campo \"CODCIDADX\" da tabela-chave \"CLIENTE\"."},
        {"CIDADES", "CIDADE", "CLIENTE", "CODCIDADEENT",
         "Não foi possível localizar o registro da tabela \"CIDADES\" correspondente ao campo \"CODCIDADEENT\" da "
         "tabela-chave \"CLIENTE\"."},
        {"CIDADES", "CIDADX", "CLIENTE", "CODCIDADE", "Não foi possível localizar o campo \"CIDADX\" da tabela \"CIDADES\"."},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Executa(QStringLiteral("update TABULASERVICO set TABELA = :P1, CAMPO = :P2, TABELACHAVE = :P3, CAMPOCHAVE = :P4 "
                               "where CODIGO = 2"),
                {QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo), QString::fromLatin1(c.tabelaChave),
                 QString::fromLatin1(c.campoChave)});
        try {
            imprimeNota();
            ADD_FAILURE() << "impressão sem erro";
        } catch (const Exception& e) {
            // Every message ends by pointing to the services layout.
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem) + QStringLiteral("\nVerifique a tabulação de serviços."));
        }
    }
}

// Services laid out in their own block: a layout whose page of services
// does not fit the block is refused before anything is written; one that
// fits pages the services, each NF holding what its block prints.
TEST_F(FaturaVariosPedidos, ServicosPaginadosNoBlocoDaNota)
{
    // Both products are services, so every item of both orders goes to the services block.
    for (const char* p : {"000123", "000456"})
        Executa(QStringLiteral("update or insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values (:P1, 'SERVICO', 'S') "
                               "matching (CODPROD)"),
                {QString::fromLatin1(p)});
    TabulacaoPropria();
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, FIXO, "
                           "SELECIONADO_IMPRESSO) values (1, :P1, 'M', 'N', 0, 0, 2, 0, 'N', 'S')"),
            {QStringLiteral("Serviços")});
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, "
                           "DECIMAIS, TABELA, CAMPO, FIXO, SELECIONADO_IMPRESSO) values "
                           "(1, 1, 'CODPROD', 'A', 'S', 0, 0, 6, 0, 'NFSAIDI', 'CODPROD', 'N', 'S')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, TAMANHO, FIXO, "
                           "SELECIONADO_IMPRESSO) values (2, 999, 'LinhaInicialItens', 'M', 'N', 0, 'S', 'N')"));
    Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, TIPO, DADOPRODUTO, TAMANHO, FIXO, "
                           "SELECIONADO_IMPRESSO) values (3, 1000, 'QuantidadeItens', 'M', 'N', 3, 'S', 'N')"));
    // Three service lines a page in a block of two.
    const QString antes = Retrato();
    Prepara();
    tela.Clica("BtFatura");
    // This refusal separates its two lines with \r, while the exception from Linhas in
    // ParcelasDadosAdicionaisEServicos uses \n.
    EXPECT_TRUE(msgs->Textos().contains(
        QStringLiteral("Foi ultrapassado o número de linhas reservadas ao serviço.\rVerifique a sua tabulação!")))
        << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // The layout is refused before anything is written.
    EXPECT_EQ(Retrato(), antes);
    tela.f->close();
    tela.f = nullptr;

    // One service a page: two NFs, each printing its own.
    Executa(QStringLiteral("update TABULASERVICO set TAMANHO = 1 where NOME = 'QuantidadeItens'"));
    Prepara();
    tela.Clica("BtFatura");
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 2) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    TImprimeNotaVarios imprime(ZeZidivud.get());
    const auto imprimeNota = [&imprime](const char* numero) {
        return imprime.Linhas(QStringLiteral("01"), {QString::fromLatin1(numero)}, QStringLiteral("U"), QString(), false);
    };
    EXPECT_EQ(imprimeNota("00000101"), (QStringList{QStringLiteral("000123"), QString(), QString()}));
    EXPECT_EQ(imprimeNota("00000102"), (QStringList{QStringLiteral("000456"), QString(), QString()}));
}

// The lines of an item's serial numbers count against the page: the item
// that no longer fits goes to the next NF.
TEST_F(FaturaVariosPedidos, SeriesContamNaPagina)
{
    TabulacaoPropria();
    // Two item lines a page.
    Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, DADOPRODUTO, LINHA, COLUNA, TAMANHO, DECIMAIS, FIXO, "
                           "SELECIONADO_IMPRESSO) values (20, 'Qtd. De Itens', 'M', 'N', 0, 0, 2, 0, 'S', 'S')"));
    // One serial of 000456 in order 101. Items 000123 and 000456 plus the serial line need three
    // lines, so 000456 moves to a second NF, 00000102.
    Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, MOVATUAL) "
                           "values ('01', '55', '00000012', '00000101', '000456', 'SN-9', 'S')"));
    Prepara();
    tela.Clica("BtFatura");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 2) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NFSAIDI where CODPROD = '000456'")).toString(), QStringLiteral("00000102"));
}

// An item's serial and exchange lines count as the form prints them: a long
// serial list wraps at the " / " between its numbers, and a product on two
// lines of one order brings its texts once.
TEST_F(FaturaVariosPedidos, LinhasDeSeriesEPermutasContadasComoImpressas)
{
    struct Caso {
        const char* nome;
        int series;      // serial numbers of 000456 in order 101
        bool duasLinhas; // 000456 on a second line of order 101
        bool permuta;    // a used pump taken for 000456
        int notas;       // pages of 3 lines
    };
    const Caso casos[] = {
        // 12 numbers, 177 characters: two lines, three with the item's.
        {"series longas quebram na barra", 12, false, false, 2},
        // One exchange of 97 characters: one line, both items fit a page.
        {"permuta de produto em duas linhas", 0, true, true, 1},
        // 6 numbers, 87 characters: one line.
        {"series de produto em duas linhas", 6, true, false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        TabulacaoPropria();
        // Three lines a page.
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO, FIXO) values (1, 'Qtd. "
                               "De Itens', 3, 'S', 'S')"));
        // The order's 50,00 of 000456 split over two lines.
        if (c.duasLinhas)
            Executa(QStringLiteral("update PEDIDOI set PRECOUNIT = 25 where CODPEDIDO = '00000101' and CODPROD = "
                                   "'000456'"));
        // A second line of 000456 at 25,00 with SEQUENCIA 1, so the two lines keep the order's
        // 50,00.
        if (c.duasLinhas)
            Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                   "CODGRADE, SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR, ALIQIPI, ALIQICM, BASEICM) "
                                   "values ('01', '55', '00000101', 3, '00000012', '000456', '0000', 1, 1, 25, 0, 0, 12, "
                                   "100)"));
        // Zero-pads each number to six digits: SERIE-000001 and so on, 12 characters each.
        for (int i = 1; i <= c.series; ++i)
            Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                                   "MOVATUAL) values ('01', '55', '00000012', '00000101', '000456', :P1, 'S')"),
                    {QStringLiteral("SERIE-%1").arg(i, 6, 10, QLatin1Char('0'))});
        if (c.permuta) {
            // An exchange record taking used product 000789 for 000456 in order 101, with a long
            // description and serial.
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                                   "('000789', 'BOMBA DE COMBUSTIVEL USADA MODELO ANTIGO', 'P', 'UN', 'UN')"));
            Executa(QStringLiteral("insert into CTPERMU (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPRODNOVO, CODPRODUSADO, "
                                   "NUMSERIE, VALORUSADO) values ('01', '55', '00000101', '000456', '000789', "
                                   "'BC-2020-0000000000000000000001', 1500)"));
        }
        Prepara();
        tela.Clica("BtFatura");
        // The NF count shows how many three-line pages the items took together with their serial
        // and exchange lines.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), c.notas)
            << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
        tela.f->close();
    }

    // The wrapped serial text: lines within the form's 140 characters, the
    // further ones indented by 14 blanks.
    QStringList numeros;
    for (int i = 1; i <= 12; ++i)
        numeros << QStringLiteral("SERIE-%1").arg(i, 6, 10, QLatin1Char('0'));
    // Nine numbers joined by " / " take 9 × 12 + 8 × 3 = 132 characters, 134 with the trailing "
    // /". A tenth would reach 147, past 140, so the last three go on the second line.
    const QStringList linhas = FCabeSeries(numeros.join(QStringLiteral(" / ")));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], numeros.mid(0, 9).join(QStringLiteral(" / ")) + QStringLiteral(" /"));
    EXPECT_EQ(linhas[1], QString(14, QLatin1Char(' ')) + numeros.mid(9).join(QStringLiteral(" / ")));
}

// A new database prints a readable NF without any set-up: the preview of the
// NF just made shows its number, the customer, each item with its
// description, quantity, price and total, and the NF's totals.
TEST_F(FaturaVariosPedidos, NotaDeBaseNovaNaVisualizacao)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000123', 'OLEO LUBRIFICANTE 1L', "
                           "'P')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000456', 'FILTRO DE AR', 'P')"));
    QStringList vistas;
    bool previewAberta = false;
    // Shows the print dialog and clicks Visualizar. The preview that opens is waited for up to 500
    // × 2 ms while it loads; its text lines are kept and it is closed.
    msgs->aoAbrirDialogo = [&](QDialog* d) {
        if (auto* imp = qobject_cast<TTelaImp*>(d)) {
            imp->show();
            QTest::mouseClick(imp->findChild<QPushButton*>(QStringLiteral("BtVisualizar")), Qt::LeftButton);
        } else if (auto* preview = qobject_cast<TPFPreview*>(d)) {
            previewAberta = true;
            preview->show();
            for (int i = 0; i < 500 && preview->Carregando; ++i)
                QTest::qWait(2);
            vistas = preview->Linhas();
            preview->close();
        }
    };
    Prepara();
    tela.Clica("BtFatura");
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 1) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(previewAberta);
    QStringList textos = msgs->Textos();
    // Only the unconfigured-report notice and the NF confirmation are allowed; any other message
    // fails the test.
    textos.removeIf([](const QString& t) {
        return t.startsWith(QStringLiteral("Relatório não configurado.")) || t == QStringLiteral("Nota fiscal 00000101 emitida.");
    });
    EXPECT_EQ(textos, QStringList());
    const QString pagina = vistas.join(QLatin1Char('\n'));
    // Returns the first preview line containing the given text with its whitespace collapsed, or
    // an empty string.
    const auto linhaCom = [&](const QString& trecho) {
        for (const QString& l : std::as_const(vistas))
            if (l.contains(trecho))
                return l.simplified();
        return QString();
    };
    EXPECT_TRUE(linhaCom(QStringLiteral("NOTA FISCAL")).contains(QStringLiteral("Nº 00000101 SÉRIE U"))) << pagina.toStdString();
    EXPECT_TRUE(linhaCom(QStringLiteral("DESTINATÁRIO:")).contains(QStringLiteral("POSTO TESTE LTDA"))) << pagina.toStdString();
    EXPECT_TRUE(linhaCom(QStringLiteral("NATUREZA DA OPERAÇÃO:")).contains(QStringLiteral("NF DE PEDIDOS CFOP: 5102")))
        << pagina.toStdString();
    EXPECT_TRUE(linhaCom(QStringLiteral("DATA DA EMISSÃO:")).contains(QStringLiteral("15/03/2024"))) << pagina.toStdString();
    // The columns are code, description, CFOP, quantity, unit price, total and ICMS rate, with the
    // numbers worked out in DoisPedidosNumaNota.
    EXPECT_EQ(linhaCom(QStringLiteral("OLEO LUBRIFICANTE")),
              QStringLiteral("000123 OLEO LUBRIFICANTE 1L 5102 5,000 26,00 130,00 18,00"))
        << pagina.toStdString();
    EXPECT_EQ(linhaCom(QStringLiteral("FILTRO DE AR")), QStringLiteral("000456 FILTRO DE AR 5102 1,000 55,00 55,00 12,00"))
        << pagina.toStdString();
    EXPECT_EQ(linhaCom(QStringLiteral("BASE DE CÁLCULO")),
              QStringLiteral("BASE DE CÁLCULO DO ICMS: 185,00 VALOR DO ICMS: 30,00"));
    EXPECT_EQ(linhaCom(QStringLiteral("VALOR TOTAL DA NOTA:")), QStringLiteral("DESCONTO: 5,00 VALOR TOTAL DA NOTA: 193,00"));
    EXPECT_TRUE(linhaCom(QStringLiteral("CENTO E NOVENTA E TRÊS REAIS")).endsWith(QLatin1Char('*')));
}

// Without a layout the NF is not sent as a blank page: the user is told that
// the layout is missing and which screen makes it, when invoicing and on
// "Imprimir" alike; the NF stands.
TEST_F(FaturaVariosPedidos, SemTabulacaoDizOndeConfigurar)
{
    // With the NF layout emptied, no field is marked for printing.
    TabulacaoPropria();
    const QString aviso = QStringLiteral("A tabulação da nota fiscal não está configurada: nenhum campo está marcado para "
                                         "impressão.\rPara configurá-la, use a tela \"Tabulação de Nf\" (menu Utilitários, "
                                         "Tabulação).");
    Prepara();
    tela.Clica("BtFatura");
    // The NF is still written.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from NFSAIDC")), 1);
    // The invoice stands and is confirmed; its print is not sent blank.
    QStringList textos = msgs->Textos();
    textos.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Nota fiscal ")); });
    EXPECT_EQ(textos, QStringList{aviso});
    EXPECT_FALSE(msgs->dialogos.contains(QStringLiteral("TelaImp")));
    ASSERT_TRUE(tela.Bt("BtImprimir")->isEnabled());
    // Imprimir shows the same notice again and opens no print dialog.
    tela.Clica("BtImprimir");
    textos = msgs->Textos();
    textos.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Nota fiscal ")); });
    EXPECT_EQ(textos, (QStringList{aviso, aviso}));
    EXPECT_FALSE(msgs->dialogos.contains(QStringLiteral("TelaImp")));
}
