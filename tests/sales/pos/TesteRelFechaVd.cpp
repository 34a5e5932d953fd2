// The sales closing report from "S&omatória" when serial numbers are
// controlled: the orders with their payment, items and serials, the
// exchanges, the unbilled orders and the groups, printed to a file.
#include "PdvTeste.h"

#include "core/ui/Componentes.h"
#include "printing/TelaImp.h"
#include "sales/printing/RegistroSalesPrinting.h"
#include "sales/printing/closing/RelFechaVd.h"

// Fixture with serial numbers controlled, TOTAISPDVCONTSER 'N', one customer, and the FRelFech
// listing written to a file.
class RelFechaVd : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // The sales printing forms are registered before any screen opens, so the report can be
        // reached from the sales screen.
        registerSalesPrintingForms(*m_registro);
        Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S'"));
        Executa(QStringLiteral("update PARAPDV set TOTAISPDVCONTSER = 'N'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'MARIA DAS DORES SILVA')"));
        ListagemEmArquivo(QStringLiteral("FRelFech"));
    }
    void TearDown() override
    {
        // Existente returns the report window that is open, if any; deleting it here keeps one
        // test's window out of the next.
        if (TFRelFechaVd* j = TFRelFechaVd::Existente())
            delete j;
        PdvTeste::TearDown();
    }
    // Every order is dated 10/03/2026 with branch 01, type 55 and customer 00000001. A non-empty
    // 'venda' goes to CODPEDIDOVENDA, which marks an exchange tied to that sale; an empty one is
    // written as null.
    void Pedido(const QString& numero, double total, const QString& faturado = QStringLiteral("S"),
                const QString& usuario = QStringLiteral("ADMIN"), const QString& venda = QString())
    {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO, "
                               "FATURADO, USUARIO, CODPEDIDOVENDA) values ('01', '55', :P1, '2026-03-10', '00000001', :P2, "
                               ":P3, :P4, :P5)"),
                {numero, total, faturado, usuario, venda.isEmpty() ? QVariant() : QVariant(venda)});
    }
    // Opens the sales screen and clicks BtSomaDia. The window comes back through Existente, or
    // null if the click opened none.
    TFRelFechaVd* Janela()
    {
        Abre();
        QTest::mouseClick(t.Bt("BtSomaDia"), Qt::LeftButton);
        return TFRelFechaVd::Existente();
    }
    // Removes the old listing so a run that prints nothing leaves it empty. While the click runs,
    // the hook presses Imprimir on the print dialog and is then removed. The file is read as
    // Latin-1 and split on CRLF.
    QStringList Imprime(TFRelFechaVd* j, const QString& usuario = QString())
    {
        QFile::remove(ArquivoListagem());
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (auto* tela = qobject_cast<TTelaImp*>(d))
                tela->BtImprimir->click();
        };
        j->DataIni->setText(QStringLiteral("10/03/2026"));
        j->DataFim->setText(QStringLiteral("10/03/2026"));
        j->Usuario->setText(usuario);
        QTest::mouseClick(j->BtImprimir, Qt::LeftButton);
        m_msgs.aoAbrirDialogo = nullptr;
        return QString::fromLatin1(Listagem()).split(QStringLiteral("\r\n"));
    }
    // Finds the first line that starts with 'inicio' and returns the line 'depois' rows below it.
    // It returns an empty string when no line matches or that offset is past the end, since
    // value() gives empty out of range.
    static QString Linha(const QStringList& linhas, const QString& inicio, int depois = 0)
    {
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].startsWith(inicio))
                return linhas.value(i + depois);
        return QString();
    }
};

TEST_F(RelFechaVd, PedidosPagamentoSeriesTrocasENaoFaturados)
{
    // 90,00 paid with 100,00 cash and 10,00 change; five serials of its item.
    Pedido(QStringLiteral("00000001"), 90);
    // The payment record: 100 in cash with 10 of change for the 90 order.
    Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO, VLRDESCONTO, "
                           "VLRACRESCIMO) values ('01', '55', '00000001', 100, 10, 0, 0)"));
    // One item of 5 units at 18, matching the order's total of 90.
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                           "QUANTIDADE, QTDEUNIDPADRAO, PRECOUNIT, TOTALRATEADO) values ('01', '55', '00000001', 1, "
                           "'00000001', '000123', '0000', 5, 5, 18, 90)"));
    // SER1 to SER5 are tied to the item's product and to the order through DOCUMENTO.
    for (int n = 1; n <= 5; ++n)
        Executa(QStringLiteral("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE) values "
                               "(:P1, '000123', '01', '55', '00000001', '0000000000')"),
                {QStringLiteral("SER%1").arg(n)});
    // An exchange tied to a sale, and an unbilled order of another user.
    Pedido(QStringLiteral("00000002"), 15, QStringLiteral("S"), QStringLiteral("ADMIN"), QStringLiteral("00000001"));
    // The unbilled order of OUTRO is still listed further down, although the report is filtered on
    // ADMIN.
    Pedido(QStringLiteral("00000003"), 40, QStringLiteral("N"), QStringLiteral("OUTRO"));
    TFRelFechaVd* j = Janela();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório de Fechamento de Vendas"));
    const QStringList linhas = Imprime(j, QStringLiteral("ADMIN"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // The order's total is right-aligned in 13 characters from column 68.
    EXPECT_EQ(Linha(linhas, QStringLiteral("10/03/2026  55         00000001"), 1).mid(68),
              QStringLiteral("        90,00"));
    EXPECT_EQ(Linha(linhas, QStringLiteral("FORMAS PGTO.")).mid(20), QStringLiteral("100,00 Dinheiro  10,00 Troco  "));
    // Two serials a line, at columns 36 and 60, the label on the first only.
    QStringList series;
    for (const QString& l : linhas)
        if (l.contains(QLatin1String("SER")))
            series << l.mid(36, 4) + QLatin1Char('|') + l.mid(60, 4) + QLatin1Char('|') + l.left(12).trimmed();
    // Five serials fill three lines, the last with an empty second slot; none of these lines has
    // text in its first 12 columns.
    EXPECT_EQ(series, (QStringList{"SER1|SER2|", "SER3|SER4|", "SER5||"}));
    // The 15,00 exchange is totalled on a line of its own.
    EXPECT_EQ(Linha(linhas, QStringLiteral("     Total de Trocas")).mid(23), QStringLiteral("        15,00"));
    // The payment totals count cash net of change: 100 − 10 = 90,00 under Dinheiro.
    EXPECT_EQ(Linha(linhas, QStringLiteral("Total Formas PGTO")).mid(20), QStringLiteral("Dinheiro") + QString(24, ' ') +
                                                                          QStringLiteral("        90,00"));
    EXPECT_FALSE(Linha(linhas, QStringLiteral("PEDIDOS NAO FATURADOS")).isEmpty());
    EXPECT_EQ(Linha(linhas, QStringLiteral("10/03/2026  55         00000003")).mid(72), QStringLiteral("        40,00"));
    EXPECT_TRUE(Linha(linhas, QStringLiteral("Vendas por grupo")).contains(QLatin1String("???")));
    // The form is clear again.
    EXPECT_EQ(j->Usuario->text(), QString());
}

TEST_F(RelFechaVd, FiltrosRecusados)
{
    Pedido(QStringLiteral("00000001"), 90);
    // A row for branch 02 is ensured, so the branch range below refers to branches that exist.
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching "
                           "(CODEMPRESA)"));
    TFRelFechaVd* j = Janela();
    ASSERT_TRUE(j);
    // A user with an apostrophe is only a value: nothing of his is found.
    Imprime(j, QStringLiteral("O'BRIEN"));
    // No listing is written when there is no data.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não foram encontrados dados para serem exibidos!")});
    EXPECT_TRUE(Listagem().isEmpty());
    // Branches the wrong way round.
    m_msgs.registros.clear();
    // The empty range was written as 00 to 99 by the run.
    EXPECT_EQ(j->CodEmpresa1->text() + j->CodEmpresa2->text(), QStringLiteral("0099"));
    // Each branch field is changed the way a user would do it: select all, erase, type, then
    // Return, so the field's own check runs.
    for (auto [campo, texto] : {std::pair{j->CodEmpresa1, "2"}, std::pair{j->CodEmpresa2, "1"}}) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, QString::fromLatin1(texto));
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // 1 in the second field after 2 in the first is refused: the second field is emptied and the
    // first keeps 02, padded to two digits.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A 2ª empresa ou filial não pode ser inferior a 1ª!")});
    EXPECT_EQ(j->CodEmpresa1->text(), QStringLiteral("02"));
    EXPECT_EQ(j->CodEmpresa2->text(), QString());
    // An invalid end date stops with the period message.
    m_msgs.registros.clear();
    QFile::remove(ArquivoListagem());
    j->DataIni->setText(QStringLiteral("10/03/2026"));
    // Month 13 and day 45 make the end date invalid.
    j->DataFim->setText(QStringLiteral("45/13/2026"));
    QTest::mouseClick(j->BtImprimir, Qt::LeftButton);
    // Exactly one message, and no listing.
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().startsWith(QStringLiteral("Data final"))) << m_msgs.Textos().first().toStdString();
    EXPECT_TRUE(Listagem().isEmpty());
}

// The group and service totals come from the same orders as the order list
// (billed, not exchanges, of the user asked for), so the group lines add up
// to "Total".
TEST_F(RelFechaVd, GruposEServicosSomamOTotal)
{
    // Two groups: 000501 is a part (TIPOPROD 'R') in group 001, and 000502 is a service ('S') in
    // group 002.
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'PECAS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'SERVICOS')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, TIPOPROD) values ('000501', 'FILTRO', "
                           "'001', 'R')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, TIPOPROD) values ('000502', 'TROCA DE "
                           "OLEO', '002', 'S')"));
    // Adds one unit at 'total', so the unit price and the prorated total are the same.
    const auto item = [this](const char* pedido, int n, const char* produto, double total) {
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                               "CODGRADE, QUANTIDADE, QTDEUNIDPADRAO, PRECOUNIT, TOTALRATEADO) values ('01', '55', :P1, "
                               ":P2, '00000001', :P3, '0000', 1, 1, :P4, :P4)"),
                {QString::fromLatin1(pedido), n, QString::fromLatin1(produto), total});
    };
    // Sale 1 is 60 + 40 = 100, split across the two groups.
    Pedido(QStringLiteral("00000001"), 100);
    item("00000001", 1, "000501", 60);
    item("00000001", 2, "000502", 40);
    // An exchange tied to the sale, an unbilled order and another user's sale.
    Pedido(QStringLiteral("00000002"), 15, QStringLiteral("S"), QStringLiteral("ADMIN"), QStringLiteral("00000001"));
    item("00000002", 1, "000501", 15);
    Pedido(QStringLiteral("00000003"), 30, QStringLiteral("N"));
    item("00000003", 1, "000501", 30);
    Pedido(QStringLiteral("00000004"), 70, QStringLiteral("S"), QStringLiteral("OUTRO"));
    item("00000004", 1, "000502", 70);
    TFRelFechaVd* j = Janela();
    ASSERT_TRUE(j);
    const QStringList linhas = Imprime(j, QStringLiteral("ADMIN"));
    // The total is 100,00: order 1 alone, without the 15 exchange, the 30 unbilled order or
    // OUTRO's 70.
    EXPECT_EQ(Linha(linhas, QStringLiteral("     Total ")).mid(23, 13), QStringLiteral("       100,00"));
    QStringList grupos, servicos;
    QStringList* atual = nullptr;
    // A header line switches the target list, and any line not starting with a space ends the
    // section. Lines longer than 52 characters give the word at column 20 and the trimmed amount
    // from column 52.
    for (const QString& l : linhas) {
        if (l.startsWith(QLatin1String("Vendas por grupo")))
            atual = &grupos;
        else if (l.startsWith(QLatin1String("Totais por servi")))
            atual = &servicos;
        else if (!l.startsWith(QLatin1Char(' ')))
            atual = nullptr;
        if (atual && l.size() > 52)
            *atual << l.mid(20).section(QLatin1Char(' '), 0, 0) + QLatin1Char('|') + l.mid(52).trimmed();
    }
    // Group 001 gets 60,00 alone, although 000501 also sits in orders 2 and 3.
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("001|60,00"), QStringLiteral("002|40,00")}));
    // The service 000502 counts the 40,00 of order 1; the 70 of OUTRO is left out.
    EXPECT_EQ(servicos, QStringList{QStringLiteral("000502|40,00")});
}
