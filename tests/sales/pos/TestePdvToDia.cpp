// "S&omatória" of the sales screen: the day totals window, its filters kept
// in RuzavID.ini, its checks, and the sales list printed to a file with the
// numbering gaps, the change net of credit and the summary.
#include "PdvTeste.h"

#include "core/PastaPrograma.h"
#include "core/ui/Componentes.h"
#include "printing/TelaImp.h"
#include "sales/printing/daytotals/PdvToDia.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSettings>
#include <tuple>

// Fixture for the day totals window. It opens the window from the sales screen, prints a period
// into a listing file, and picks lines of that file by their start.
class PdvToDia : public PdvTeste
{
protected:
    // The program folder points at the test's temporary folder and RuzavID.ini is removed, so no
    // filters saved by an earlier run reach this one. Operation 001 is marked for the sales map
    // and freight is not suppressed. Sale 00000100, dated 09/03, stands before the period every
    // test prints.
    void SetUp() override
    {
        PdvTeste::SetUp();
        DefinePastaPrograma(PastaTemporaria());
        QFile::remove(Ini());
        Executa(QStringLiteral("update CDOPERC set MAPAVENDA = 'S' where CODOPER = '001'"));
        Executa(QStringLiteral("update PARAFAT set NAOINSEREFRETE = 'N'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'MARIA DAS DORES SILVA')"));
        Pedido(QStringLiteral("00000100"), QStringLiteral("2026-03-09"), 50, 0);
    }
    QString Ini() const { return QDir(PastaTemporaria()).filePath(QStringLiteral("RuzavID.ini")); }
    // A window still open is deleted here, so the next test's Janela finds a new one through
    // Existente. The program folder is reset before the base teardown.
    void TearDown() override
    {
        if (TFPDVToDia* j = TFPDVToDia::Existente())
            delete j;
        DefinePastaPrograma(QString());
        PdvTeste::TearDown();
    }
    // Writes the PEDIDOC and ENCEFAT rows of one invoiced sale, for customer 00000001 and
    // salesperson 0007. Type defaults to '55', and an empty prazo leaves CODPRAZO NULL.
    void Pedido(const QString& numero, const QString& data, double total, double frete, double dinheiro = 0,
                double troco = 0, const QString& tipo = QStringLiteral("55"), double desconto = 0, double acrescimo = 0,
                const QString& prazo = QString())
    {
        // The values bind by parameter number, not by where a name sits in the SQL: :P5 is the
        // type, the fifth value in the list.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODOPER, CODCLIENTE, "
                               "CODVENDEDOR, TOTALPEDIDO, FRETE, FATURADO, DESCONTOTROCA, CODPRAZO) values ('01', :P5, :P1, "
                               ":P2, '001', '00000001', '0007', :P3, :P4, 'S', 0, :P6)"),
                {numero, data, total, frete, tipo, prazo.isEmpty() ? QVariant() : QVariant(prazo)});
        // The closing reuses the numbering of its own list: :P6 is the surcharge and :P7 the
        // discount.
        Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, "
                               "DT_MOVIMENTO, VLRDINHEIRO, VLRTROCO, VLRCHEQUE, VLRCHPREDATADO, VLRCONVENIO, VLRRECEBER, "
                               "VLRACRESCIMO, VLRFINANC, VLRDESCONTO, VLRCARTAO) values ('01', :P5, :P1, '00000001', '0007', "
                               ":P2, :P3, :P4, 0, 0, 0, 0, :P6, 0, :P7, 0)"),
                {numero, data, dinheiro, troco, tipo, acrescimo, desconto});
    }
    // Opens the sales screen, clicks BtSomaDia, and takes the one window Existente returns. It
    // makes that window active so keys typed later reach it. It answers null after recording a
    // failure if no window opened.
    TFPDVToDia* Janela()
    {
        Abre();
        QTest::mouseClick(t.Bt("BtSomaDia"), Qt::LeftButton);
        TFPDVToDia* j = TFPDVToDia::Existente();
        EXPECT_TRUE(j);
        if (j) {
            j->activateWindow();
            QApplication::setActiveWindow(j);
        }
        return j;
    }
    // Clears the field by selecting all and pressing Backspace, types the text, and presses Return
    // so the field's own check runs as it would for a user.
    static void Digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Prints the period to the listing file; answers its lines.
    QStringList Imprime(TFPDVToDia* j, const QString& inicio, const QString& fim)
    {
        // The listing is sent to a file only once per test. Later calls reuse it.
        if (!m_listagem) {
            ListagemEmArquivo(QStringLiteral("FPDVToDi"));
            m_listagem = true;
        }
        // The previous file is removed so Listagem reads only this run.
        QFile::remove(ArquivoListagem());
        // The print dialog is answered by clicking its BtImprimir. The hook is cleared after the
        // run so later dialogs wait for the test.
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (auto* tela = qobject_cast<TTelaImp*>(d))
                tela->BtImprimir->click();
        };
        j->DataIni->setText(inicio);
        j->DataFim->setText(fim);
        QTest::mouseClick(j->BtOk, Qt::LeftButton);
        m_msgs.aoAbrirDialogo = nullptr;
        // The listing's lines end in CR LF.
        return QString::fromLatin1(Listagem()).split(QStringLiteral("\r\n"));
    }
    bool m_listagem = false;
    // Answers the first line that starts with inicio, or an empty string, which the tests use to
    // prove a line is absent.
    static QString Linha(const QStringList& linhas, const QString& inicio)
    {
        for (const QString& l : linhas)
            if (l.startsWith(inicio))
                return l;
        return QString();
    }
};

TEST_F(PdvToDia, ListaDeVendasComAusentesTrocoLiquidoEResumo)
{
    // Sale 104: 100,00 plus 10,00 freight, paid with 115,00 cash, change 5,00.
    Pedido(QStringLiteral("00000104"), QStringLiteral("2026-03-10"), 100, 10, 115, 5);
    // 2,00 of the change became the customer's credit.
    Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values ('01', '55', '00000104', '00000001', "
                           "'C', '', '', 2)"));
    // Sale 100 is dated 09/03, so only 104 falls in the period and 101 to 103 are the gaps.
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lista Totais do PDV"));
    QTest::mouseClick(j->ChecaAusentes, Qt::LeftButton);
    QStringList linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Each gap number is followed by 34 spaces and the absent marker.
    for (const char* n : {"00000101", "00000102", "00000103"})
        EXPECT_EQ(Linha(linhas, QString::fromLatin1(n)).mid(8), QString(34, QLatin1Char(' ')) + "* * * * * AUSENTE * * * * *")
            << n;
    const QString venda = Linha(linhas, QStringLiteral("00000104"));
    EXPECT_EQ(venda.mid(9, 11), QStringLiteral("MARIA DAS D"));
    // 110,00 is the total with freight and 115,00 the cash. The change column shows 3,00: the 5,00
    // change less the 2,00 kept as credit.
    EXPECT_EQ(venda.mid(21, 10), QStringLiteral("    110,00"));
    EXPECT_EQ(venda.mid(65, 10), QStringLiteral("    115,00"));
    EXPECT_EQ(venda.mid(87, 8), QStringLiteral("    3,00"));
    EXPECT_EQ(venda.mid(136, 9), QStringLiteral("0007 JOAO"));
    // The totals split products (100,00), freight (10,00) and their sum. The count is 1 because
    // sale 100 lies outside the period.
    EXPECT_EQ(Linha(linhas, QStringLiteral("TOTAIS.....")).mid(41), QStringLiteral("        100,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("FRETE......")).mid(41), QStringLiteral("         10,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("TOTAL GERAL")).mid(41), QStringLiteral("        110,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("QUANTIDADE DE PEDIDOS")).mid(41).trimmed(), QStringLiteral("1"));
    // The window is back to its filters: dates emptied, the tick kept in the file.
    EXPECT_EQ(j->DataIni->DataValor(), QDate());

    // A later sale 300: only the 48 numbers before it are listed.
    Pedido(QStringLiteral("00000300"), QStringLiteral("2026-03-10"), 20, 0, 20, 0);
    // The gap check is ticked again for the second run.
    j->ChecaAusentes->setChecked(true);
    linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    // With sale 300, numbers 252 to 299 (48 of them) are listed and 251 is not. The gap 101 to 103
    // before sale 104 still shows.
    EXPECT_TRUE(Linha(linhas, QStringLiteral("00000251")).isEmpty());
    EXPECT_FALSE(Linha(linhas, QStringLiteral("00000252")).isEmpty());
    EXPECT_FALSE(Linha(linhas, QStringLiteral("00000299")).isEmpty());
    EXPECT_FALSE(Linha(linhas, QStringLiteral("00000103")).isEmpty());
}

TEST_F(PdvToDia, FiltrosConferidosELembrados)
{
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    // Salesperson "7" is "0007"; an unknown one is refused and nothing prints.
    Digita(j->CodVendedor, QStringLiteral("7"));
    // A valid salesperson is zero-filled and turns the gap check off. An unknown one empties the
    // field and turns the check back on.
    EXPECT_EQ(j->CodVendedor->text(), QStringLiteral("0007"));
    EXPECT_FALSE(j->ChecaAusentes->isEnabled());
    Digita(j->CodVendedor, QStringLiteral("99"));
    EXPECT_EQ(j->CodVendedor->text(), QString());
    EXPECT_TRUE(j->ChecaAusentes->isEnabled());
    // A user typed also takes the gap check away.
    QTest::mouseClick(j->ChecaAusentes, Qt::LeftButton);
    // The gap check is ticked first so the test can see the user entry clear it.
    ASSERT_TRUE(j->ChecaAusentes->isChecked());
    j->Usuario->setFocus();
    QTest::keyClicks(j->Usuario, QStringLiteral("admin"));
    // The user field uppercases what is typed.
    EXPECT_EQ(j->Usuario->text(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(j->ChecaAusentes->isChecked());
    EXPECT_FALSE(j->ChecaAusentes->isEnabled());
    // The unknown salesperson's message is the only one shown so far.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Vendedor não cadastrado!")});

    // A start after the end is refused on the end side and nothing prints.
    m_msgs.registros.clear();
    ListagemEmArquivo(QStringLiteral("FPDVToDi"));
    QFile::remove(ArquivoListagem());
    // A start of 20/03 after an end of 10/03 must give one message naming the end date and leave
    // the listing file empty.
    j->DataIni->setText(QStringLiteral("20/03/2026"));
    j->DataFim->setText(QStringLiteral("10/03/2026"));
    QTest::mouseClick(j->BtOk, Qt::LeftButton);
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().contains(QStringLiteral("Data final"))) << m_msgs.Textos().first().toStdString();
    EXPECT_TRUE(Listagem().isEmpty());

    // Ticks are kept; with "Salvar Filtros" cleared only that key is written.
    j->SalvarFiltros->click();
    // SalvarFiltros was just clicked on, and Cheques is ticked before leaving.
    j->Cheques->click();
    QTest::mouseClick(j->BtSair, Qt::LeftButton);
    // Flushes the pending deferred delete, so the closed window is destroyed before the ini is
    // read and the next Janela opens a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        QSettings ini(Ini(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("FPDVToDia/SalvarFiltros")).toString(), QStringLiteral("S"));
        EXPECT_EQ(ini.value(QStringLiteral("FPDVToDia/Cheques")).toString(), QStringLiteral("S"));
    }
    j = Janela();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->Cheques->isChecked());
    // Clicking SalvarFiltros off and unticking Cheques writes only SalvarFiltros as 'N'. Cheques
    // keeps its saved 'S', so it comes back ticked.
    j->SalvarFiltros->click();
    j->Cheques->click();
    QTest::mouseClick(j->BtSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSettings ini(Ini(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("FPDVToDia/SalvarFiltros")).toString(), QStringLiteral("N"));
    EXPECT_EQ(ini.value(QStringLiteral("FPDVToDia/Cheques")).toString(), QStringLiteral("S"));
    j = Janela();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->Cheques->isChecked());
    EXPECT_FALSE(j->SalvarFiltros->isChecked());
}

TEST_F(PdvToDia, CuponsDoEcfConveniosEPrazos)
{
    // Two coupons: 50,00 cash with 2,00 discount and 1,00 surcharge, and the
    // cash values 10,0049 and 10,0051 taken to two decimals each.
    Pedido(QStringLiteral("01000123"), QStringLiteral("2026-03-10"), 50, 0, 50, 0, QStringLiteral("56"), 2, 1);
    // The closing row for coupon 000123 of terminal 0001. The listing line of that coupon starts
    // with 000123.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, VLRTICKET) values ('01', '0001', '000123', 0)"));
    Pedido(QStringLiteral("01000124"), QStringLiteral("2026-03-10"), 10, 0, 10.0049, 0, QStringLiteral("56"));
    Pedido(QStringLiteral("01000125"), QStringLiteral("2026-03-10"), 10, 0, 10.0051, 0, QStringLiteral("56"));
    // A sale by agreement 0001 (5 % fee) without a split, on a term not registered.
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, PERCDESC) values ('0001', 'CONVENIO SAUDE', 5)"));
    // Sale 101 uses term 777, which has no registration, and agreement 0001 is set on its closing
    // below.
    Pedido(QStringLiteral("00000101"), QStringLiteral("2026-03-10"), 100, 0, 0, 0, QStringLiteral("55"), 0, 0,
           QStringLiteral("777"));
    Executa(QStringLiteral("update ENCEFAT set CONVENIO = '0001', VLRCONVENIO = 100 where CODPEDIDO = '00000101'"));
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    // Coupon sales are included only with this box ticked.
    j->CkVendasECF->click();
    const QStringList linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QString cupom = Linha(linhas, QStringLiteral("000123"));
    // The coupon's 50,00 cash and its 2,00 discount in their columns.
    EXPECT_EQ(cupom.mid(58, 10), QStringLiteral("     50,00"));
    EXPECT_EQ(cupom.mid(135, 10), QStringLiteral("      2,00"));
    // Only the last long "TOTAIS --->" line is kept, the one that carries the cash column.
    QString dinheiros;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("TOTAIS --->")) && l.size() > 68)
            dinheiros = l.mid(58, 10);
    // 50,00 + 10,00 + 10,01 = 70,01: 10,0049 rounds down and 10,0051 rounds up.
    EXPECT_EQ(dinheiros, QStringLiteral("     70,01"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("| SUB-TOTAL")), QStringLiteral("| SUB-TOTAL......:            71,01|"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("| TOTAL GERAL")), QStringLiteral("| TOTAL GERAL....:            70,01|"));
    // 100,00 by agreement and 95,00 after the 5 % fee.
    EXPECT_EQ(Linha(linhas, QStringLiteral("CONVENIO SAUDE")).mid(34),
              QStringLiteral("    100,00       95,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("** TOTAL  DO FRETE **:")).mid(22), QStringLiteral("      0,00"));
    // The term with no registration is counted once under "OUTROS PRAZOS".
    EXPECT_FALSE(Linha(linhas, QStringLiteral("          1    OUTROS PRAZOS")).isEmpty());
}

TEST_F(PdvToDia, ChequesAutorizacoesEPedidosPorUsuario)
{
    // Sale 101 closes with 100,00 in cheques, 50,03 post-dated and a discount of 8,00.
    Pedido(QStringLiteral("00000101"), QStringLiteral("2026-03-10"), 150, 0);
    Executa(QStringLiteral("update ENCEFAT set VLRCHEQUE = 100, VLRCHPREDATADO = 50.03, VLRDESCONTO = 8"));
    // The order's total follows its items and discount: 153 less 3.
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, ITEM, "
                           "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000101', '00000001', '000001', '0000', 1, 1, 153)"));
    // The order's own discounts: exchange 5,00 and value 3,00, over 153,00 of items.
    Executa(QStringLiteral("update PEDIDOC set USUARIO = 'ADMIN', DESCONTOTROCA = 5, DESCONTOVLR = 3"));
    // Adds a third-party cheque. A NUMDOCORIG of "55" followed by the order number ties it to that
    // sale, and entry dates after the period's day count as post-dated in these totals.
    auto cheque = [this](const char* numero, const char* entrada, double valor, const char* origem) {
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, DT_EMISSAO, "
                               "DT_ENTRADA, SACADO, VLRCHEQUE, NUMDOCORIG) values ('01', '001', '0001', '123', :P1, 'BANCO "
                               "DO BRASIL', '2026-03-10', :P2, 'MARIA', :P3, :P4)"),
                {QString::fromLatin1(numero), QString::fromLatin1(entrada), valor, QString::fromLatin1(origem)});
    };
    // Cheques 1 and 3 entered on 10/03 make 130,00 at sight and cheque 2 makes 50,00 post-dated.
    // Only 1 and 2 belong to sale 101, so the sales' list sums 150,00.
    cheque("000001", "2026-03-10", 100, "5500000101");
    cheque("000002", "2026-03-11", 50, "5500000101");
    cheque("000003", "2026-03-10", 30, "OUTRO");
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    j->Cheques->click();
    j->AutorizaDesc->click();
    j->ckbImpTotalPorUsuario->click();
    const QStringList linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Each total line becomes its label, "=", and the amount found from column 120.
    QStringList totais;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("TOTAL CH.")) || l.startsWith(QLatin1String("TOTAL GERAL -->")))
            totais << l.left(21).trimmed() + QLatin1Char('=') + l.mid(120).trimmed();
    // General list 180 (50 post-dated), then the sales' own 150.
    EXPECT_EQ(totais, (QStringList{"TOTAL CH. A VISTA -->=130,00", "TOTAL CH. PRE -->=50,00", "TOTAL GERAL -->=180,00",
                                   "TOTAL CH. A VISTA -->=100,00", "TOTAL CH. PRE -->=50,00", "TOTAL GERAL -->=150,00"}));
    // 150,00 against 100,00 + 50,03 in the sales list: the warning.
    bool aviso = false;
    // The cheques tied to the sale (150,00) differ from the closing's 150,03, so the warning line
    // must appear.
    for (const QString& l : linhas)
        aviso = aviso || l.contains(QStringLiteral("ATENCAO: O total dos cheques de PDV"));
    EXPECT_TRUE(aviso);
    // The exchange discount shows the sale's own discount, the totals the closing's.
    const QString autorizacao = Linha(linhas, QStringLiteral("01   00000101"));
    // 145,00 is 150,00 less the exchange discount of 5,00, 3,00 is the order's value discount, and
    // 153,00 the item total. The "Total: " line sums the closing's 8,00.
    EXPECT_EQ(autorizacao.mid(21, 10), QStringLiteral("    145,00"));
    EXPECT_EQ(autorizacao.mid(33, 10), QStringLiteral("      3,00"));
    EXPECT_EQ(autorizacao.mid(58, 10), QStringLiteral("    153,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("Total: ")).mid(40, 10), QStringLiteral("      8,00"));
    // The per-user count: one order by ADMIN.
    EXPECT_EQ(Linha(linhas, QStringLiteral("ADMIN")), QStringLiteral("ADMIN             1"));
}

TEST_F(PdvToDia, LiquidacoesEFechamentoDoCaixa)
{
    // 90,00 paid on a title of 100,00 with 10,00 discount; a sale paid by a
    // cheque of 30,00.
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('01', 'DINHEIRO')"));
    // Title 777-A of 100,00, settled on 10/03 by a TIPOMOV '04' movement of 90,00 with 10,00
    // discount in form 01.
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, VALORDOCTO) values "
                           "('01', 'DP', '777-A', '00000001', '2026-02-10', 100)"));
    Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                           "VALORDESC, JUROSMULTA, DT_MOVIMENTO, ESTORNADO, CODFORMAPGTO) values ('01', 'DP', '777-A', "
                           "'00000001', '04', '1', 90, 10, 0, '2026-03-10', 'N', '01')"));
    Pedido(QStringLiteral("00000101"), QStringLiteral("2026-03-10"), 30, 0);
    // The sale's whole 30,00 is paid by cheque.
    Executa(QStringLiteral("update ENCEFAT set VLRCHEQUE = 30"));
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    j->Liquidados->click();
    j->CaixaDia->click();
    const QStringList linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // The title's value, the settled total, and the total by payment form.
    EXPECT_EQ(Linha(linhas, QStringLiteral("777-A")).mid(27, 10), QStringLiteral("    100,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("TOTAL GERAL -->")).mid(15, 10), QStringLiteral("     90,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("01 DINHEIRO")).mid(32, 10), QStringLiteral("     90,00"));
    const QString cliente = Linha(linhas, QStringLiteral("00000001  MARIA"));
    // The customer line shows 100,00, the discount as 10,00 and 10,00 % (10 of 100), then the
    // 90,00 paid.
    EXPECT_EQ(cliente.mid(35, 10), QStringLiteral("    100,00"));
    EXPECT_EQ(cliente.mid(57, 20), QStringLiteral("     10,00 -  10,00%"));
    EXPECT_EQ(cliente.mid(116, 10), QStringLiteral("     90,00"));
    // The cash closing: only the cheque kind of the sales prints.
    EXPECT_EQ(Linha(linhas, QStringLiteral("LIQUIDACOES    ")).mid(50), QStringLiteral("       90,00"));
    // The kinds with nothing in them (post-dated cheque, agreement, card, financing) must not
    // print.
    EXPECT_EQ(Linha(linhas, QStringLiteral("CHEQUE  ")).mid(50), QStringLiteral("       30,00"));
    for (const char* ausente : {"CHEQUE PRE", "CONVENIO  ", "CARTAO  ", "FINANCIAMENTO"})
        EXPECT_TRUE(Linha(linhas, QString::fromLatin1(ausente)).isEmpty()) << ausente;
    // Net sales 30,00 plus liquidations 90,00 give the subtotal of 120,00.
    EXPECT_EQ(Linha(linhas, QStringLiteral("VENDAS LIQUIDAS (30,00 - 0,00)")).mid(50), QStringLiteral("       30,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("LIQ. 01 DINHEIRO")).mid(50), QStringLiteral("       90,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("SUBTOTAL")).mid(50), QStringLiteral("      120,00"));
}

TEST_F(PdvToDia, FechamentoDoCaixaNaoHerdaAsFormasDaImpressaoAnterior)
{
    // 90,00 paid in cash and 40,00 by cheque on two titles.
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('01', 'DINHEIRO')"));
    // Title 777-A gets 90,00 in form 01 and title 888-A gets 40,00 in form 02.
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('02', 'CHEQUE')"));
    for (const auto& [doc, valor, forma] : {std::tuple{"777-A", 90, "01"}, std::tuple{"888-A", 40, "02"}}) {
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, VALORDOCTO) "
                               "values ('01', 'DP', :P1, '00000001', '2026-02-10', :P2)"),
                {QString::fromLatin1(doc), valor});
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                               "VALORDESC, JUROSMULTA, DT_MOVIMENTO, ESTORNADO, CODFORMAPGTO) values ('01', 'DP', :P1, "
                               "'00000001', '04', '1', :P2, 0, 0, '2026-03-10', 'N', :P3)"),
                {QString::fromLatin1(doc), valor, QString::fromLatin1(forma)});
    }
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    // First the liquidations of the cheques only, with the cash closing.
    j->Liquidados->click();
    // The form list is searched by the code at the start of each row, and Space ticks the row that
    // has focus.
    j->CaixaDia->click();
    int cheque = -1;
    for (int i = 0; i < j->CkFormasPgto->count(); ++i)
        if (j->CkFormasPgto->item(i)->text().startsWith(QLatin1String("02")))
            cheque = i;
    ASSERT_GE(cheque, 0);
    j->CkFormasPgto->setFocus();
    j->CkFormasPgto->setCurrentRow(cheque);
    QTest::keyClick(j->CkFormasPgto, Qt::Key_Space);
    ASSERT_EQ(j->CkFormasPgto->item(cheque)->checkState(), Qt::Checked);
    QStringList linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    // With only form 02 ticked, the closing counts the 40,00 alone.
    EXPECT_EQ(Linha(linhas, QStringLiteral("LIQUIDACOES    ")).mid(50), QStringLiteral("       40,00"));
    // Then the cash closing alone: no form was chosen, every liquidation counts.
    j->CaixaDia->click();
    // The second run ticks only CaixaDia and no form, and must count both titles, 130,00.
    linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(Linha(linhas, QStringLiteral("LIQUIDACOES    ")).mid(50), QStringLiteral("      130,00"));
}

// The cash closing's grouped liquidations follow the payment forms ticked:
// 40,00 paid by cheque on one title, 100,00 in cash on another settled under
// the grouped liquidation 5 (payment form "VC", its split in the header).
TEST_F(PdvToDia, FechamentoDoCaixaComLiquidacaoAgrupadaSoDasFormasMarcadas)
{
    // Title 888-A is paid by cheque with no grouping (order 0). Title 999-A is paid in form VC
    // under grouped liquidation 5.
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('02', 'CHEQUE')"));
    for (const auto& [doc, valor, forma, ordem] :
         {std::tuple{"888-A", 40, "02", 0}, std::tuple{"999-A", 100, "VC", 5}}) {
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, VALORDOCTO) "
                               "values ('01', 'DP', :P1, '00000001', '2026-02-10', :P2)"),
                {QString::fromLatin1(doc), valor});
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                               "VALORDESC, JUROSMULTA, DT_MOVIMENTO, ESTORNADO, CODFORMAPGTO, ORDEMLIQRECEBER) values ('01', "
                               "'DP', :P1, '00000001', '04', '1', :P2, 0, 0, '2026-03-10', 'N', :P3, :P4)"),
                {QString::fromLatin1(doc), valor, QString::fromLatin1(forma), ordem});
    }
    // The header of grouping 5 records its 100,00 as cash.
    Executa(QStringLiteral("insert into LIQRECEBERCHEQUEPRECABEC (CODEMPRESA, ORDEMLIQRECEBER, DT_MOVIMENTO, VALORDINHEIRO, "
                           "VALORCONVENIO, VALORCHEQUE, VALORCREDGERADO, VALORCREDAPROVT, VALORTROCO) values ('01', 5, "
                           "'2026-03-10', 100, 0, 0, 0, 0, 0)"));
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    // Ticks the form whose row starts with the code. A code not found records a failure instead of
    // being skipped quietly.
    auto marca = [j](const char* codigo) {
        for (int i = 0; i < j->CkFormasPgto->count(); ++i)
            if (j->CkFormasPgto->item(i)->text().startsWith(QLatin1String(codigo))) {
                j->CkFormasPgto->setFocus();
                j->CkFormasPgto->setCurrentRow(i);
                QTest::keyClick(j->CkFormasPgto, Qt::Key_Space);
                return;
            }
        ADD_FAILURE() << codigo;
    };
    // The label is the first 50 characters trimmed and the value is what follows. The first match
    // is taken, or the last one when ultima is set.
    auto valor = [](const QStringList& linhas, const QString& rotulo, bool ultima = false) {
        QString achada;
        for (const QString& l : linhas)
            if (l.size() > 50 && l.left(50).trimmed() == rotulo && (achada.isEmpty() || ultima))
                achada = l.mid(50).trimmed();
        return achada;
    };
    // The forms ticked in each run (the window clears its ticks after a run).
    const struct {
        std::initializer_list<const char*> formas;
        const char *liquidacoes, *comDinheiro, *subtotal;
    } casos[] = {{{"02"}, "40,00", "0,00", "40,00"},
                 {{"VC"}, "100,00", "100,00", "100,00"},
                 {{"02", "VC"}, "140,00", "100,00", "140,00"},
                 {{}, "140,00", "100,00", "140,00"}};
    // Form 02 alone gives 40,00 and no cash. VC alone gives 100,00, all of it cash from the
    // group's header. Both forms, or none, give 140,00.
    for (const auto& c : casos) {
        // Liquidados and CaixaDia are ticked again in every run.
        j->Liquidados->click();
        j->CaixaDia->click();
        for (const char* f : c.formas)
            marca(f);
        const QStringList linhas = Imprime(j, QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
        EXPECT_EQ(m_msgs.Textos(), QStringList());
        std::string caso = "formas:";
        for (const char* f : c.formas)
            caso += std::string(" ") + f;
        EXPECT_EQ(valor(linhas, QStringLiteral("LIQUIDACOES")), QString::fromLatin1(c.liquidacoes)) << caso;
        EXPECT_EQ(valor(linhas, QStringLiteral("LIQUIDACOES COM DINHEIRO")), QString::fromLatin1(c.comDinheiro)) << caso;
        EXPECT_EQ(valor(linhas, QStringLiteral("SUBTOTAL")), QString::fromLatin1(c.subtotal)) << caso;
        // The last "TOTAL" line must equal the subtotal.
        EXPECT_EQ(valor(linhas, QStringLiteral("TOTAL"), true), QString::fromLatin1(c.subtotal)) << caso;
    }
}

TEST_F(PdvToDia, EscDuranteARelacaoInterrompe)
{
    // Two sales in the period, so an uninterrupted run would list 00000101 and a TOTAL GERAL.
    Pedido(QStringLiteral("00000101"), QStringLiteral("2026-03-10"), 30, 0, 30);
    Pedido(QStringLiteral("00000102"), QStringLiteral("2026-03-10"), 20, 0, 20);
    TFPDVToDia* j = Janela();
    ASSERT_TRUE(j);
    ListagemEmArquivo(QStringLiteral("FPDVToDi"));
    // Escape waits in the queue and reaches the window while the report
    // runs (it lets the window's messages through before the sales list).
    m_msgs.aoAbrirDialogo = [j](QDialog* d) {
        // The Escape is posted before the print click, so it waits in the event queue until the
        // report lets events through.
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            QCoreApplication::postEvent(j, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            tela->BtImprimir->click();
        }
    };
    j->DataIni->setText(QStringLiteral("10/03/2026"));
    j->DataFim->setText(QStringLiteral("10/03/2026"));
    QTest::mouseClick(j->BtOk, Qt::LeftButton);
    m_msgs.aoAbrirDialogo = nullptr;
    const QString texto = QString::fromLatin1(Listagem());
    // The listing keeps its header and the interruption notice, but no sale and no general total.
    EXPECT_TRUE(texto.contains(QStringLiteral("********* RELAT")));
    EXPECT_TRUE(texto.contains(QStringLiteral("INTERROMPIDO PELO USU")));
    EXPECT_FALSE(texto.contains(QStringLiteral("00000101")));
    EXPECT_FALSE(texto.contains(QStringLiteral("TOTAL GERAL")));
    // The window stays, ready for another run.
    EXPECT_EQ(TFPDVToDia::Existente(), j);
    // OK is enabled again after the interruption.
    EXPECT_TRUE(j->BtOk->isEnabled());
}
