// The print of a saved sale from "&Listagem": the sale document laid out by
// TABPDV once per copy, the print counter, the reprint password of an
// invoiced sale and the promissory notes.
#include "PdvTeste.h"

#include "core/Senhas.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/documents/EscolhaImpressao.h"
#include "printing/documents/PdvLaser.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>

#include <QDir>

namespace {

// Fixture for printing a saved sale. SetUp seeds one invoiced sale (FATURADO 'S', QTDEIMPRESSAO 0)
// for client 00000001 MARIA, with one line of 2 units of product 000123 at 12.5, so the total is
// 25. It then loads a TABPDV layout and sends print output to a temporary folder. It also answers
// the TelaImp dialog by pressing print, so every print runs without stopping for input.
class ImpressaoVendaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // Keep the output folder that was set before this test, so TearDown can put it back. The
        // folder is a setting shared by every test, and this fixture overwrites it on the next
        // line.
        m_pasta = AjustesImpressao().PastaSaida;
        AjustesImpressao().PastaSaida = PastaTemporaria();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'MARIA')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO, "
                               "FATURADO, QTDEIMPRESSAO) values ('01', '55', '00000001', '2024-03-05', '00000001', 25, 'S', 0)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000001', 1, '00000001', "
                               "'000123', '0000', 1, 2, 12.5, 0)"));
        // These are the layout rows. Position 1 prints the label PEDIDO and PEDIDOC.CODPEDIDO.
        // Position 2 is product data. Position 3 is the money total, 10 wide with 2 decimals, so
        // 25 becomes "     25,00". Positions 90 and 91 are fixed rows and are not selected.
        const char* linhas[] = {
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA, TAMANHO, "
            "DECIMAIS, ROTULO, TABELA, CAMPO) values (1, 'Pedido', 'S', 'N', 'N', 'A', 1, 0, 0, 0, 'PEDIDO', 'PEDIDOC', "
            "'CODPEDIDO')",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA, TAMANHO, "
            "DECIMAIS) values (2, 'Descricao', 'S', 'N', 'S', 'A', 1, 0, 0, 0)",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA, TAMANHO, "
            "DECIMAIS) values (3, 'Total Pedido', 'S', 'N', 'N', 'M', 1, 0, 10, 2)",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TAMANHO) values (90, 'Qtd. De Itens', 'N', "
            "'S', 5)",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO) values (91, 'Pular Pagina', 'N', 'S')",
        };
        for (const char* sql : linhas)
            Executa(QString::fromLatin1(sql));
        // Position 2 was inserted without a table or field. This points it at the product's
        // DESCRICAO, which is where "PARAFUSO SEXTAVADO" in Copia comes from.
        Executa(QStringLiteral("update TABPDV set TABELA = 'Produto', CAMPO = 'DESCRICAO' where POSICAO = 2"));
        // Send the "TabPDV" text print to the file that Lista reads back through Listagem().
        ListagemEmArquivo(QStringLiteral("TabPDV"));
        // Every dialog opened during the test passes through this hook. Only TTelaImp is answered,
        // so other dialogs are left to the test that opens them.
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (auto* tela = qobject_cast<TTelaImp*>(d))
                tela->BtImprimir->click();
        };
    }
    void TearDown() override
    {
        // Drop the hook before the base TearDown runs, so no dialog opened during cleanup clicks
        // into a screen of this test.
        m_msgs.aoAbrirDialogo = nullptr;
        AjustesImpressao().PastaSaida = m_pasta;
        PdvTeste::TearDown();
    }
    // "&Listagem", the order number and Enter.
    QString Lista()
    {
        // Delete the previous run's file. A case that prints nothing then reads back empty instead
        // of an older document.
        QFile::remove(ArquivoListagem());
        Abre();
        // The order code field must take the focus right after "&Listagem". The typed "1" is the
        // order code for sale 00000001.
        EXPECT_TRUE(t.Bt("BtLista")->isEnabled());
        t.Clica("BtLista");
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CodPedido"));
        t.Digita(QStringLiteral("1"));
        t.Enter();
        // The printer's set-up codes come before the first line.
        const QString texto = QString::fromLatin1(Listagem());
        // Keep the text from the first CRLF onward, so the result starts with "\r\n", just as
        // Copia does. When nothing was printed, indexOf gives -1, std::max turns it into 0, and
        // mid(0) of the empty text stays empty.
        return texto.mid(std::max(0, int(texto.indexOf(QStringLiteral("\r\n")))));
    }
    // The text-print counter of the seeded sale. It lets each test measure how many prints were
    // counted.
    int Impressoes() { return Valor(QStringLiteral("select QTDEIMPRESSAO from PEDIDOC where CODPEDIDO = '00000001'")).toInt(); }

    // One copy of the document: a leading CRLF, label and code, the description on two lines, and
    // the total right-aligned in 10 columns.
    static QString Copia()
    {
        return QStringLiteral("\r\nPEDIDO 00000001\r\nPARAFUSO SEXTAVADO\r\nPARAFUSO SEXTAVADO\r\n     25,00\r\n");
    }

private:
    // The output folder as it was before SetUp, restored by TearDown.
    QString m_pasta;
};

} // namespace

TEST_F(ImpressaoVendaPdv, ListagemImprimeUmaCopiaPorViaEContaUmaImpressao)
{
    // Two default copies. The document must appear twice, but the counter goes up only once for
    // the whole print.
    Executa(QStringLiteral("update PARAFAT set NUMCOPPAD = 2"));
    EXPECT_EQ(Lista(), Copia() + Copia());
    EXPECT_EQ(Impressoes(), 1);
    EXPECT_TRUE(m_msgs.dialogos.contains(QStringLiteral("TelaImp")));
}

TEST_F(ImpressaoVendaPdv, SenhaDeReimpressaoDePedidoFaturado)
{
    // senha nullopt stands for a cancelled password prompt. imprime says whether the document and
    // a counter increment are expected.
    struct Caso {
        const char* nome;
        std::optional<QString> senha;
        bool imprime;
        QStringList mensagens;
    };
    Executa(QStringLiteral("update PARATLM set PEDESENHAREIMPRESSAOPDV = 'S'"));
    // The release password is stored as the hash of "ABC". The "certa" case types "abc" and is
    // still accepted, so the check ignores letter case.
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("ABC"))});
    const Caso casos[] = {
        {"errada", QStringLiteral("XYZ"), false, {QStringLiteral("Senha Inválida.")}},
        {"cancelada", std::nullopt, false, {}},
        {"certa", QStringLiteral("abc"), true, {}},
    };
    // The cases share the database, so the counter carries over from one pass to the next. That is
    // why each pass compares against the value it read first.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        // Queue exactly one answer for the text prompt asking for the password.
        m_msgs.respostasTexto = {c.senha};
        const int antes = Impressoes();
        const QString impresso = Lista();
        EXPECT_EQ(impresso, c.imprime ? Copia() : QString());
        EXPECT_EQ(Impressoes(), antes + (c.imprime ? 1 : 0));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        // Close the screen and flush deferred deletes before forgetting the pointer, so the next
        // pass's Abre builds a new screen instead of reusing this one.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// The reprint password applies only to invoiced sales. With FATURADO 'N', the flag alone asks
// nothing, and the document prints once.
TEST_F(ImpressaoVendaPdv, PedidoNaoFaturadoNaoPedeSenha)
{
    Executa(QStringLiteral("update PARATLM set PEDESENHAREIMPRESSAOPDV = 'S'"));
    Executa(QStringLiteral("update PEDIDOC set FATURADO = 'N'"));
    EXPECT_EQ(Lista(), Copia());
    EXPECT_TRUE(m_msgs.pedidos.isEmpty());
}

TEST_F(ImpressaoVendaPdv, EscolhaDeModelosAntesDaImpressaoLaser)
{
    // Both laser models set up: the print choice comes first; its validity
    // date is stored, the text document and the quote print, the contract
    // is left out, and the laser print is counted.
    Executa(QStringLiteral("update PARATLM set CAMINHOIMPLASER = 'orcamento.rav', CAMINHOIMPLASER2 = 'contrato.rav'"));
    // Setting ArquivoPdfLaser sends the laser print to this PDF. The test then checks the file's
    // presence as proof that it printed.
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("laser.pdf"));
    ArquivoPdfLaser() = pdf;
    // This replaces the SetUp hook, so it must still answer TTelaImp. It also handles the
    // print-choice dialog by toggling the second model, typing the validity date and confirming.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            tela->BtImprimir->click();
        if (auto* e = qobject_cast<TFEscolhaImpressao*>(d)) {
            e->ckModelo2->click();
            // The date typed as 10/03/2024 is read day first. It must be stored as 10 March 2024.
            e->DtValidade->setText(QStringLiteral("10/03/2024"));
            QTest::mouseClick(e->BtOk, Qt::LeftButton);
        }
    };
    const QString impresso = Lista();
    // Clear the PDF path at once, so later prints in other tests do not write to this file.
    ArquivoPdfLaser().clear();
    EXPECT_EQ(impresso, Copia());
    EXPECT_EQ(Valor(QStringLiteral("select DATAVALIDADE from COMPPEDIDOC where CODPEDIDO = '00000001'")).toDate(),
              QDate(2024, 3, 10));
    // VEZESIMPRESSO counts laser prints, separately from QTDEIMPRESSAO.
    EXPECT_EQ(Valor(QStringLiteral("select VEZESIMPRESSO from PEDIDOC where CODPEDIDO = '00000001'")).toInt(), 1);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(QDir(PastaTemporaria()).filePath(QStringLiteral("laser-2.pdf"))));
}

// Only the quote model set up: the laser print alone (no text document,
// no choice), counted once, and the order code leaves the screen.
TEST_F(ImpressaoVendaPdv, ImpressaoLaserLimpaOCodigoDoPedido)
{
    // An empty CAMINHOIMPLASER2 means only one model is set up. That is what skips the choice
    // dialog.
    Executa(QStringLiteral("update PARATLM set CAMINHOIMPLASER = 'orcamento.rav', CAMINHOIMPLASER2 = ''"));
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("laser.pdf"));
    ArquivoPdfLaser() = pdf;
    Lista();
    ArquivoPdfLaser().clear();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(Valor(QStringLiteral("select VEZESIMPRESSO from PEDIDOC where CODPEDIDO = '00000001'")).toInt(), 1);
    // The text counter stays at 0, because only the laser print ran.
    EXPECT_EQ(Impressoes(), 0);
    EXPECT_TRUE(t.f->CodPedido->text().isEmpty()) << t.f->CodPedido->text().toStdString();
}

TEST_F(ImpressaoVendaPdv, ErroDeTabulacaoAvisaETerminaORelatorio)
{
    // Position 1 now names a table that does not exist. The message quotes the position's NOME,
    // Pedido, and the table name.
    Executa(QStringLiteral("update TABPDV set TABELA = 'Fiador' where POSICAO = 1"));
    const QString impresso = Lista();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Erro na tabulação de Pedido: A tabela Fiador não foi encontrada!")});
    // The report was ended: the port got what was printed before the error.
    EXPECT_TRUE(QFile::exists(ArquivoListagem()));
    // A print that stopped on the error is not counted.
    EXPECT_EQ(Impressoes(), 0);
}

TEST_F(ImpressaoVendaPdv, ChequesDaVendaNosCamposDeCheque)
{
    // NUMDOCORIG ties the check to the sale: TIPOPEDIDO '55' followed by CODPEDIDO '00000001'
    // gives '5500000001'.
    Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, "
                           "VLRCHEQUE, NUMDOCORIG) values ('01', '001', '1234', '55555', '000123', '2024-03-05', '2024-03-05', "
                           "25, '5500000001')"));
    Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA) "
                           "values (4, 'Dados Cheque 1', 'S', 'N', 'N', 'M', 1, 0)"));
    Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA) "
                           "values (5, 'Numero Cheque 1', 'S', 'N', 'N', 'M', 0, 20)"));
    Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA) "
                           "values (6, 'Dados Cheque 2', 'S', 'N', 'N', 'M', 0, 30)"));
    // "05/03/2024 25,00" fills columns 0 to 15, padding runs to column 20, and then the check
    // number follows. With only one check, "Dados Cheque 2" prints nothing.
    EXPECT_EQ(Lista(), Copia() + QStringLiteral("05/03/2024 25,00    000123\r\n"));
}

TEST_F(ImpressaoVendaPdv, CarneDeTextoFixoUmaViaPorParcela)
{
    // No document layout and no carnê layout: the fixed slips, numbered n/N.
    Executa(QStringLiteral("delete from TABPDV"));
    Executa(QStringLiteral("update PARAFAT set CARNEPADRAO = 'S'"));
    Executa(QStringLiteral("update PARAPDV set CARNERAVE = 'N'"));
    Executa(QStringLiteral("delete from RELATORP"));
    // With no layouts, the print goes through the "FPDVNFis" listing, so that is the one
    // redirected to the file.
    ListagemEmArquivo(QStringLiteral("FPDVNFis"));
    // Two installments of 12.50 coded 00000001-1 and 00000001-2. Due dates are 3+n months, giving
    // 5 April and 5 May 2024. They are linked to the sale through NUMDOCORIG.
    for (int n = 1; n <= 2; ++n)
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, CODCLIENTE, CODDOCTO, TIPODOCTO, DT_EMISSAO, DT_VENCIMENTO, "
                               "VALORDOCTO, VALORDESC, NUMDOCORIG) values ('01', '00000001', :P1, 'PD', '2024-03-05', :P2, "
                               "12.5, 0, '5500000001')"),
                {QStringLiteral("00000001-%1").arg(n), QDate(2024, 3 + n, 5)});
    // Lista starts with "\r\n", so l[0] is empty. Two slips of 22 lines need at least 1 + 44 = 45
    // entries.
    const QStringList l = Lista().split(QStringLiteral("\r\n"));
    // The first line, with the set-up codes, is left out; then 22 lines a slip.
    ASSERT_GE(l.size(), 45);
    // The sale code is padded to 30 columns, followed by the client's name.
    EXPECT_EQ(l[5], QStringLiteral("     00000001").leftJustified(30) + QStringLiteral("MARIA"));
    EXPECT_EQ(l[11], QStringLiteral("     00000001-1").leftJustified(23) + QStringLiteral("1/2").leftJustified(16) +
                         QStringLiteral("05/04/2024").leftJustified(26) + QStringLiteral("     12,50"));
    // The second slip's matching line is exactly 22 lines further down, with "2/2" and the May due
    // date.
    EXPECT_EQ(l[22 + 11], QStringLiteral("     00000001-2").leftJustified(23) + QStringLiteral("2/2").leftJustified(16) +
                              QStringLiteral("05/05/2024").leftJustified(26) + QStringLiteral("     12,50"));
}

// After the screen's own save: F10 prints only where the branch asks for
// it, F11 always, and a pre-sale branch leaves the print to the
// fiscal-printer program without a word.
TEST_F(ImpressaoVendaPdv, ImpressaoAposAGravacaoDaTela)
{
    // F11 saves and invoices. F10 saves only, and prints only when IMPRIMEAPOSF10PDV is 'S'.
    Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = 'S'"));
    struct Caso {
        int tecla;
        const char* aposF10;
        const char* preVenda;
        int impressoes;
    };
    // The four cases, with the expected number of TelaImp dialogs. F10 off gives 0, F10 on gives
    // 1, F11 gives 1, and F11 in a pre-sale branch gives 0.
    for (const Caso& c : {Caso{Qt::Key_F10, "N", "N", 0}, Caso{Qt::Key_F10, "S", "N", 1}, Caso{Qt::Key_F11, "N", "N", 1},
                          Caso{Qt::Key_F11, "N", "S", 0}}) {
        SCOPED_TRACE(std::to_string(c.tecla) + c.aposF10 + c.preVenda);
        Executa(QStringLiteral("update PARATLM set IMPRIMEAPOSF10PDV = :P1"), {QString::fromLatin1(c.aposF10)});
        // "update or insert ... matching" leaves exactly one PARAMECF row for company 01, whether
        // or not an earlier pass created it.
        Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO, USAPREVENDA) values ('01', 'N', "
                               ":P1) matching (CODEMPRESA)"),
                {QString::fromLatin1(c.preVenda)});
        // Count the sales first, so the assertion can prove that exactly one sale was saved in
        // this pass.
        const int vendas = Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt();
        Abre();
        // F2 starts a sale. A line of product 123 with quantity 1 is then typed in the grid.
        t.Tecla(Qt::Key_F2);
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("1"));
        // Clear messages and dialogs so that only what the saving key caused is counted.
        m_msgs.registros.clear();
        m_msgs.dialogos.clear();
        t.Tecla(c.tecla);
        // Even the pre-sale case must save without any message.
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), vendas + 1);
        EXPECT_EQ(m_msgs.dialogos.count(QStringLiteral("TelaImp")), c.impressoes);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}
