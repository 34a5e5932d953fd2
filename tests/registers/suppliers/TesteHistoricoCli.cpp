// The customer history's summary page over a small database: purchase
// statistics and the monthly average, the overdue panel (open and settled
// late), protests, notary payments and the cheque groups, the pop-up choice
// of average, and the frame installed for the customer screens.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/HistoricoCliente.h"
#include "core/pesquisa/Pesquisas.h"
#include "registers/suppliers/HistoricoCli.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// Fixture that seeds one customer, MARIA, with orders, receivables and cheques dated relative to
// today, so the same sums and day counts come out whichever day the tests run.
class HistoricoCli : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Company '01' is the one the orders and cheques use; receivable 000102 is seeded under
        // '02', yet the tests expect its protest and notary figures, so the summary is expected to
        // read it as well.
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QDate hoje = QDate::currentDate();
        // Registered 400 days ago, which the monthly average counts as 13 whole months: 590 of
        // orders over 13 gives 45,38.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, DT_CADASTRO) values ('00000007', 'MARIA', :P1)"),
                {hoje.addDays(-400)});
        // Operation 500 is flagged for the sales map and 600 is not, so order 00000004 (999,
        // operation 600) is expected to stay out of every purchase statistic.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, MAPAVENDA) values ('500', 'S')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, MAPAVENDA) values ('600', 'N')"));
        const struct {
            const char* pedido;
            int diasAtras;
            double total;
            const char* oper;
        } pedidos[] = {{"00000001", 300, 100, "500"}, {"00000002", 200, 240, "500"}, {"00000003", 100, 250, "500"},
                       {"00000004", 50, 999, "600"}};
        // Only the order of 240 gets freight 10, which brings its total to 250 and ties it with
        // order 00000003; total purchases 100+250+250 = 600, while the monthly average uses 590
        // without freight.
        for (const auto& p : pedidos)
            Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, "
                                   "TOTALPEDIDO, FRETE, FATURADO, CODOPER) values ('01', '55', :P1, '00000007', :P2, "
                                   ":P3, :P4, 'S', :P5)"),
                    {QString::fromLatin1(p.pedido), hoje.addDays(-p.diasAtras), p.total,
                     p.total == 240 ? 10.0 : 0.0, QString::fromLatin1(p.oper)});
        // An open document due 10 days ago; a paid one settled 4 days late.
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, "
                               "VALORDOCTO, VALORDESC, VALORDEVOL, SITUACAO) values ('01', 'DP', '000101', '00000007', "
                               ":P1, 300, 0, 0, '1')"),
                {hoje.addDays(-10)});
        // Settled document: value 80 less discount 5 gives 75, the protest value the test expects;
        // it fell due 30 days ago.
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, "
                               "VALORDOCTO, VALORDESC, VALORDEVOL, SITUACAO) values ('02', 'DP', '000102', '00000007', "
                               ":P1, 80, 5, 0, '2')"),
                {hoje.addDays(-30)});
        // Payment type '04' made 26 days ago, so 4 days late; the average delay is (10 + 4) / 2 =
        // 7. Its form 'CT' matches the notary form in PARAREC, so 75 plus interest 2 counts as a
        // notary payment of 77.
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, "
                               "VALORMOV, VALORDESC, JUROSMULTA, DT_MOVIMENTO, CODFORMAPGTO, ESTORNADO) values ('02', "
                               "'DP', '000102', '00000007', '04', '000000000001', 75, 0, 2, :P1, 'CT', 'N')"),
                {hoje.addDays(-26)});
        // Type '03' movement with zero value, the one the test expects to count as the single
        // protest.
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, "
                               "VALORMOV, DT_MOVIMENTO) values ('02', 'DP', '000102', '00000007', '03', "
                               "'000000000002', 0, :P1)"),
                {hoje.addDays(-28)});
        // Emptied first so PARAREC holds exactly one row, with 'CT' as the notary payment form.
        Executa(QStringLiteral("delete from PARAREC"));
        Executa(QStringLiteral("insert into PARAREC (FORMAPGTOCARTORIO) values ('CT')"));
        // The later updates have no where clause and change nothing on an empty table, so each
        // parameter table needs at least one row.
        for (const char* tabela : {"PARAPDV", "PARACAD"})
            if (Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt() == 0)
                Executa(QStringLiteral("insert into %1 default values").arg(QString::fromLatin1(tabela)));
        // Two safety days put the cheque reference date at today plus 2.
        Executa(QStringLiteral("update PARAPDV set DIASSEGURANCABLOQCHEQUE = 2"));
        // Cheques: one returned, one open, two discounted around the reference date, one posted.
        const struct {
            const char* numero;
            double valor;
            const char* devolvido;
            const char* lancado;
            const char* bancoDesconto;
            int diasEntrada;
        } cheques[] = {{"1", 10, "S", "N", nullptr, 0}, {"2", 20, "N", "N", nullptr, 0}, {"3", 30, "N", "S", "0001", 3},
                       {"4", 40, "N", "S", "0001", 2},  {"5", 50, "N", "S", nullptr, 0}};
        for (const auto& c : cheques)
            Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, "
                                   "VLRCHEQUE, CHDEVOLVIDO, LANCADO, CODBANCODESCONTO, DT_ENTRADA) values ('01', '0001', "
                                   "'00001', '1', :P1, '00000007', :P2, :P3, :P4, :P5, :P6)"),
                    {QString::fromLatin1(c.numero), c.valor, QString::fromLatin1(c.devolvido),
                     QString::fromLatin1(c.lancado),
                     c.bancoDesconto ? QVariant(QString::fromLatin1(c.bancoDesconto)) : QVariant(),
                     hoje.addDays(c.diasEntrada)});
    }
    // Reads a summary box by its name, so the expectations can list fields as plain strings.
    static QString T(TFHistoricoCli& f, const char* nome) { return f.Caixa(QString::fromLatin1(nome))->text(); }
};

TEST_F(HistoricoCli, ResumoDeComprasAtrasosEChequesDoCliente)
{
    // 'N' makes the page show the average over the whole registration period rather than the last
    // three months.
    Executa(QStringLiteral("update PARACAD set HISTMEDIA3MESES = 'N', ABRIRCOMBOFILIAIS = 'N'"));
    auto* f = new TFHistoricoCli(nullptr, ZeZidivud.get());
    f->show();
    f->PInicializa();
    // The short code "7" is expected to reach the customer seeded as 00000007.
    f->DefineCodigoCliente(QStringLiteral("7"));
    f->PMostraCliente();
    f->PMontaHistorico();
    EXPECT_EQ(f->MostraNome->text(), QStringLiteral("MARIA"));
    // Orders of a sales operation only; 240 plus 10 of freight ties with 250: the earlier wins.
    EXPECT_EQ(T(*f, "PedPrimeiraCompra"), QStringLiteral("00000001"));
    EXPECT_EQ(T(*f, "PedUltimaCompra"), QStringLiteral("00000003"));
    EXPECT_EQ(T(*f, "PedMaiorCompra"), QStringLiteral("00000002"));
    EXPECT_EQ(T(*f, "VlrMaiorCompra"), QStringLiteral("250,00"));
    EXPECT_EQ(T(*f, "TotalCompra"), QStringLiteral("600,00"));
    EXPECT_EQ(T(*f, "TotalPedidos"), QStringLiteral("3"));
    EXPECT_EQ(T(*f, "MediaPedidos"), QStringLiteral("200,00"));
    // 590 of orders (without freight) over 13 whole months since the registration.
    EXPECT_EQ(f->LbMedia->text(), QStringLiteral("Média Mensal"));
    EXPECT_EQ(T(*f, "MediaMensal"), QStringLiteral("45,38"));

    // The overdue, protest, notary and cheque figures are read only after this button is pressed.
    QTest::mouseClick(f->btAtrasos, Qt::LeftButton);
    EXPECT_EQ(T(*f, "MediaAtraso"), QStringLiteral("7"));
    EXPECT_EQ(T(*f, "MaiorAtraso"), QStringLiteral("10"));
    // DP/000101 is the document with the longest delay, 10 days.
    EXPECT_EQ(T(*f, "Documento"), QStringLiteral("DP/000101"));
    EXPECT_EQ(T(*f, "ProtestoQtde") + QLatin1Char('/') + T(*f, "ProtestoValor"), QStringLiteral("1/75,00"));
    EXPECT_EQ(T(*f, "CartorioQtde") + QLatin1Char('/') + T(*f, "CartorioValor"), QStringLiteral("1/77,00"));
    const QStringList grupos{QStringLiteral("ChDevolvidos"), QStringLiteral("ChEmAberto"),
                             QStringLiteral("ChDescNaoBaixados"), QStringLiteral("ChDescBaixados"),
                             QStringLiteral("ChBaixadosNaoDesc")};
    QStringList valores;
    for (const QString& g : grupos)
        valores << f->Caixa(g + QStringLiteral("Qtde"))->text() + QLatin1Char('/') + f->Caixa(g + QStringLiteral("Valor"))->text();
    // Entered 3 days ahead: beyond the reference (today plus 2); entered 2 days ahead: on it.
    EXPECT_EQ(valores, (QStringList{QStringLiteral("1/10,00"), QStringLiteral("1/20,00"), QStringLiteral("1/30,00"),
                                    QStringLiteral("1/40,00"), QStringLiteral("1/50,00")}));
    f->close();
    delete f;
}

TEST_F(HistoricoCli, MediaDosUltimos3MesesPeloMenuEVisaoOrcamento)
{
    // Same page with the three-month average off at the start, so the menu can switch it and the
    // stored setting can be checked.
    Executa(QStringLiteral("update PARACAD set HISTMEDIA3MESES = 'N', ABRIRCOMBOFILIAIS = 'S'"));
    auto* f = new TFHistoricoCli(nullptr, ZeZidivud.get());
    f->show();
    f->DefineCodigoCliente(QStringLiteral("00000007"));
    f->PMostraCliente();
    f->PMontaHistorico();
    // The action writes 'S' back to PARACAD and relabels the average, as the next checks show.
    f->AcMedia3Meses->trigger();
    EXPECT_EQ(Valor(QStringLiteral("select HISTMEDIA3MESES from PARACAD")).toString(), QStringLiteral("S"));
    // Only the order of 100 days ago... none within 90 days: the box shows 0.
    EXPECT_EQ(f->LbMedia->text(), QStringLiteral("Média (3 meses)"));
    EXPECT_EQ(T(*f, "MediaMensal"), QStringLiteral("0,00"));
    // Moving order 00000003 to 30 days ago brings 250 into the window: 250 / 3 months = 83,33
    // after rebuilding.
    Executa(QStringLiteral("update PEDIDOC set DATAPEDIDO = :P1 where CODPEDIDO = '00000003'"),
            {QDate::currentDate().addDays(-30)});
    f->PMontaHistorico();
    EXPECT_EQ(T(*f, "MediaMensal"), QStringLiteral("83,33"));

    // Quotes that became orders.
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO, "
                           "CODIGOFEED) values ('01', '000010', '00000007', :P1, 90, '0001')"),
            {QDate::currentDate().addDays(-5)});
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) values "
                           "('01', '000011', '00000007', :P1, 500)"),
            {QDate::currentDate().addDays(-4)});
    // Selecting the quote view rebuilds the figures from quotes: one quote of 90, and 90 / 3 =
    // 30,00 as the three-month average.
    auto* orcamento = f->findChild<QRadioButton*>(QStringLiteral("rgVisualizar1"));
    orcamento->setFocus();
    QTest::keyClick(orcamento, Qt::Key_Space);
    EXPECT_EQ(T(*f, "TotalPedidos"), QStringLiteral("1"));
    EXPECT_EQ(T(*f, "TotalCompra"), QStringLiteral("90,00"));
    EXPECT_EQ(T(*f, "MediaMensal"), QStringLiteral("30,00"));
    // Switching back to the overall average stores 'N' again.
    f->AcMediaGeral->trigger();
    EXPECT_EQ(Valor(QStringLiteral("select HISTMEDIA3MESES from PARACAD")).toString(), QStringLiteral("N"));
    f->close();
    delete f;
}

TEST_F(HistoricoCli, InstaladoParaAsTelasDeCliente)
{
    // A default-built factory, which the check below expects to install no history at all.
    const TFabricaHistoricoCliente nenhuma;
    DefineFabricaHistoricoCliente(nenhuma);
    EXPECT_EQ(FCriaHistoricoInstalado(nullptr, ZeZidivud.get()), nullptr);
    // After installation the created interface must be backed by a TFHistoricoCli.
    PInstalaHistoricoCliente();
    IHistoricoCliente* h = FCriaHistoricoInstalado(nullptr, ZeZidivud.get());
    EXPECT_NE(dynamic_cast<TFHistoricoCli*>(h), nullptr);
    // The interface is released through the widget it returns.
    delete h->Widget();
    // Puts the empty factory back so later tests do not get the installed history.
    DefineFabricaHistoricoCliente(nenhuma);
}

TEST_F(HistoricoCli, PesquisaDeClienteMostraOHistoricoQuandoConfigurada)
{
    // Makes sure PARAORC has a row so the update turns the history on in the customer search.
    if (Valor(QStringLiteral("select count(*) from PARAORC")).toInt() == 0)
        Executa(QStringLiteral("insert into PARAORC default values"));
    Executa(QStringLiteral("update PARAORC set MOSTRAHISTORICOPESQCLI = 1"));
    const TFabricaHistoricoCliente nenhuma;
    PInstalaHistoricoCliente();
    TGravadorMensagens mensagens;
    auto* p = new TFPesqCliente;
    p->show();
    // "MAR" is meant to find MARIA among the search results.
    QTest::keyClicks(p->EdPesquisa(), QStringLiteral("MAR"));
    auto* paginas = p->findChild<QTabWidget*>(QStringLiteral("PageCliente"));
    ASSERT_TRUE(paginas);
    // Clicking the second tab of PageCliente is what brings up the history for the chosen
    // customer.
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(1).center());
    ASSERT_TRUE(p->Historico());
    auto* frame = dynamic_cast<TFHistoricoCli*>(p->Historico());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->MostraNome->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(T(*frame, "TotalPedidos"), QStringLiteral("3"));
    p->close();
    // Runs pending deferred deletions before the factory is reset, so objects queued with
    // deleteLater are gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DefineFabricaHistoricoCliente(nenhuma);
}
