// A saved sale brought back onto the screen to be altered, as the salesman
// does it (F3, the number, Enter), and saved again: what it was sold with
// comes back from its own rows, not from today's registers.
#include "PdvTeste.h"

#include "sales/pos/VendaPdv.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace pdv;

class AlteracaoVendaCarregadaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
    }
    // The sale of 2 x product 123 saved with F11; the screen back to idle.
    void GravaVenda(const QString& produto = QStringLiteral("123"), const QString& quantidade = QStringLiteral("2"))
    {
        Abre();
        Inclui();
        Digita(produto);
        Digita(quantidade);
        t.Tecla(Qt::Key_F11);
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Conta("PEDIDOC"), 1);
        TeclaGrade(Qt::Key_Escape);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    }
    void Numero(int tecla, const QString& numero = QStringLiteral("1"))
    {
        t.Tecla(tecla);
        t.Digita(numero);
        t.Enter();
    }
    // The sale altered and saved again with F11.
    void Regrava()
    {
        t.Tecla(Qt::Key_F11);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        m_msgs.registros.clear();
        if (t.f->Opcao() != TOpcao::Nenhuma)
            t.Tecla(Qt::Key_Escape);
    }
    int Conta(const char* tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))).toInt(); }
    QString Lista(const char* sql) { return Valor(QString::fromLatin1(sql)).toString(); }
    QString Componentes()
    {
        return Lista("select list(trim(CODKIT) || '>' || trim(CODPROD) || ':' || cast(QUANTIDADE as integer) || ':' || "
                     "cast(PRECOUNIT * 100 as integer), ' ') from (select * from PEDIDOIKIT order by CODKIT, CODPROD)");
    }
    QString Movimentos()
    {
        return Lista("select list(trim(CODPROD) || ':' || cast(QUANTIDADE as integer), ' ') from (select * from MVGERAL "
                     "order by CODPROD)");
    }
    void Quantidade(int linha, const QString& qtde)
    {
        QTableWidget* g = t.f->GridPDV;
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, ColQtde)).center());
        Digita(qtde);
    }
};

// The kit's components are those it was sold with: the register's kit
// changed since does not replace them, and a new quantity keeps them per kit.
TEST_F(AlteracaoVendaCarregadaPdv, KitVoltaComOsComponentesVendidos)
{
    Produto(QStringLiteral("000010"), QStringLiteral("KIT FERRAMENTAS"), 30);
    Produto(QStringLiteral("000011"), QStringLiteral("CHAVE"), 10);
    Produto(QStringLiteral("000012"), QStringLiteral("ALICATE"), 8);
    Produto(QStringLiteral("000013"), QStringLiteral("MARTELO"), 15);
    for (const char* p : {"000010", "000011", "000012", "000013"})
        Estoque(QLatin1String(p), 100);
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000010', '000011', 2)"));
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000010', '000012', 1)"));
    Executa(QStringLiteral("update PARAPDV set VALIDACOMPONENTESKIT = 'N', PRECOKIT = 0"));
    GravaVenda(QStringLiteral("10"));
    ASSERT_EQ(Componentes(), QStringLiteral("000010>000011:4:1000 000010>000012:2:800"));
    // The register's kit is made over: other quantities, a component out,
    // another in, other prices.
    Executa(QStringLiteral("update KITPADRAO set QUANTIDADE = 5 where CODPROD = '000011'"));
    Executa(QStringLiteral("delete from KITPADRAO where CODPROD = '000012'"));
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000010', '000013', 1)"));
    Executa(QStringLiteral("update PRODUTO set PRECO = PRECO + 1"));

    // Saved again as it is.
    Numero(Qt::Key_F3);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000010"));
    Regrava();
    EXPECT_EQ(Componentes(), QStringLiteral("000010>000011:4:1000 000010>000012:2:800"));
    EXPECT_EQ(Movimentos(), QStringLiteral("000011:4 000012:2"));

    // Three kits instead of two: the same components for each.
    Numero(Qt::Key_F3);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    Quantidade(0, QStringLiteral("3"));
    Regrava();
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from PEDIDOI")).toInt(), 3);
    EXPECT_EQ(Componentes(), QStringLiteral("000010>000011:6:1000 000010>000012:3:800"));
    EXPECT_EQ(Movimentos(), QStringLiteral("000011:6 000012:3"));
}

// A product that was no kit when sold stays without components, though it
// is one now.
TEST_F(AlteracaoVendaCarregadaPdv, ProdutoQueVirouKitContinuaSemComponentes)
{
    Produto(QStringLiteral("000011"), QStringLiteral("CHAVE"), 10);
    Estoque(QStringLiteral("000011"), 100);
    GravaVenda();
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000123', '000011', 2)"));
    Numero(Qt::Key_F3);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    Regrava();
    EXPECT_EQ(Conta("PEDIDOIKIT"), 0);
    EXPECT_EQ(Movimentos(), QStringLiteral("000123:2"));
}

// The header values the sale was saved with are shown again and kept by a
// new save: the contract date, the second commission, the customer's
// order number, the professional, the freight place and quantity.
TEST_F(AlteracaoVendaCarregadaPdv, CabecalhoCarregadoERegravado)
{
    Executa(QStringLiteral("update PARAPDV set MOSTRAPROFISSIONAL = 'S'"));
    Executa(QStringLiteral("insert into PROFISSIONAL (CODPROF, CODEMPRESA, NOME, PESSOA_FJ, CGCCPF) values ('00012', '01', 'DRA. LUCIA', 'F', '123')"));
    GravaVenda();
    const QDate contrato = QDate::currentDate().addYears(1);
    Executa(QStringLiteral("update PEDIDOC set DATAPOSPAGO = :P1, CODVENDEDOR2 = '0007', COMISSAO2 = 1.5, OCCLIENTE = "
                           "'OC-991', CODLOCAL = '0003', QTDFRETE = 4"),
            {QDateTime(contrato, QTime(0, 0))});
    Executa(QStringLiteral("insert into COMPPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROF) values ('01', "
                           "'55', '00000001', '00000000', '00012')"));
    struct Campo {
        const char* nome;
        QString texto;
    };
    const Campo campos[] = {
        {"DataVenPos", contrato.toString(QStringLiteral("dd/MM/yyyy"))},
        {"CodVendedor2", QStringLiteral("0007")},
        {"Comissao2", QStringLiteral("1,5")},
        {"NroOcCliente", QStringLiteral("OC-991")},
        {"CodProfissional", QStringLiteral("00012")},
    };
    for (int tecla : {int(Qt::Key_F5), int(Qt::Key_F3)}) {
        SCOPED_TRACE(tecla);
        if (t.f->Opcao() != TOpcao::Nenhuma)
            t.Tecla(Qt::Key_Escape);
        Numero(tecla);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        for (const Campo& c : campos)
            EXPECT_EQ(t.Campo(c.nome)->text(), c.texto) << c.nome;
        // The customer's order number shows with its label when it has one.
        EXPECT_TRUE(t.Campo("NroOcCliente")->isVisible());
        auto* rotulo = t.f->findChild<QLabel*>(QStringLiteral("LbNroOcCliente"));
        ASSERT_TRUE(rotulo);
        EXPECT_TRUE(rotulo->isVisible());
    }
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    Regrava();
    struct Coluna {
        const char* sql;
        QVariant esperado;
    };
    const Coluna colunas[] = {
        {"select DATAPOSPAGO from PEDIDOC", QDateTime(contrato, QTime(0, 0))},
        {"select COMISSAO2 from PEDIDOC", 1.5},
        {"select trim(OCCLIENTE) from PEDIDOC", QStringLiteral("OC-991")},
        {"select trim(CODLOCAL) from PEDIDOC", QStringLiteral("0003")},
        {"select QTDFRETE from PEDIDOC", 4.0},
        {"select trim(CODPROF) from COMPPEDIDOC", QStringLiteral("00012")},
    };
    for (const Coluna& c : colunas)
        EXPECT_EQ(Valor(QString::fromLatin1(c.sql)).toString(), c.esperado.toString()) << c.sql;
    EXPECT_EQ(Conta("COMPPEDIDOC"), 1);
    // A sale without one hides the customer's order number again.
    Executa(QStringLiteral("update PEDIDOC set OCCLIENTE = null"));
    Numero(Qt::Key_F5);
    EXPECT_FALSE(t.Campo("NroOcCliente")->isVisible());
    EXPECT_FALSE(t.f->findChild<QLabel*>(QStringLiteral("LbNroOcCliente"))->isVisible());
}

// The second customer comes back with his name.
TEST_F(AlteracaoVendaCarregadaPdv, SegundoClienteComONome)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000044', 'ROSA AMARAL')"));
    GravaVenda();
    Executa(QStringLiteral("update PEDIDOC set CODCLIENTE2 = '00000044'"));
    Numero(Qt::Key_F5);
    EXPECT_EQ(t.Campo("CodCliente3")->text(), QStringLiteral("00000044"));
    EXPECT_EQ(t.Lista("MostraCliente3")->currentText(), QStringLiteral("ROSA AMARAL"));
    t.Tecla(Qt::Key_Escape);
    Executa(QStringLiteral("update PEDIDOC set CODCLIENTE2 = null"));
    Numero(Qt::Key_F5);
    EXPECT_TRUE(t.Lista("MostraCliente3")->currentText().isEmpty());
}

class AlteracaoVendaDeOrcamentoPdv : public AlteracaoVendaCarregadaPdv
{
protected:
    void SetUp() override
    {
        AlteracaoVendaCarregadaPdv::SetUp();
        Executa(QStringLiteral("update PARAFAT set INFTVENDA = 'S', INFPRAZ = 'S'"));
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, CODIGOFEED) values ('01', '00000050', "
                                "'00000000', '01')"));
    }
    void DeOrcamento()
    {
        Executa(QStringLiteral("update PEDIDOC set CODORC = '00000050', CODEMPRESAORC = '01'"));
    }
};

// A sale made from a quote is altered under the quote's rules: its items are
// written again as new ones in the audit, and the quote is marked sold.
TEST_F(AlteracaoVendaDeOrcamentoPdv, VendaDeOrcamentoReconhecida)
{
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S', CODIGOFEED1 = '07'"));
    GravaVenda();
    DeOrcamento();
    Executa(QStringLiteral("delete from MOVLOG"));
    Numero(Qt::Key_F3);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    Regrava();
    EXPECT_EQ(Lista("select list(trim(CHAVE) || ':' || trim(ACAO), ' ') from MOVLOG where NOMETAB = 'PEDIDOI'"),
              QStringLiteral("015500000001000000000001230000:Inclusão"));
    EXPECT_EQ(Lista("select trim(CODIGOFEED) from ORCCABE"), QStringLiteral("07"));
    EXPECT_EQ(Lista("select trim(CODORC) || '/' || trim(CODEMPRESAORC) from PEDIDOC"), QStringLiteral("00000050/01"));
}

// Cancelling a sale made from a quote leaves no audit rows, and frees the
// quote again.
TEST_F(AlteracaoVendaDeOrcamentoPdv, CancelamentoDeVendaDeOrcamentoSemAuditoria)
{
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
    GravaVenda();
    DeOrcamento();
    Executa(QStringLiteral("update ORCCABE set CODIGOFEED = '07'"));
    Executa(QStringLiteral("delete from MOVLOG"));
    m_msgs.respostas = {true};
    Numero(Qt::Key_F4);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    EXPECT_EQ(Conta("MOVLOG"), 0);
    EXPECT_EQ(Lista("select coalesce(trim(CODIGOFEED), '') from ORCCABE"), QString());
}

// Loading another sale forgets the quote of the one before.
TEST_F(AlteracaoVendaDeOrcamentoPdv, VendaSemOrcamentoDepoisDeUmaDeOrcamento)
{
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S', CODIGOFEED1 = '07'"));
    GravaVenda();
    DeOrcamento();
    Numero(Qt::Key_F5);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Consulta);
    t.Tecla(Qt::Key_Escape);
    Executa(QStringLiteral("update PEDIDOC set CODORC = null, CODEMPRESAORC = null"));
    Executa(QStringLiteral("delete from MOVLOG"));
    Numero(Qt::Key_F3);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    Regrava();
    EXPECT_EQ(Lista("select list(trim(CHAVE) || ':' || trim(ACAO), ' ') from MOVLOG where NOMETAB = 'PEDIDOI'"),
              QStringLiteral("015500000001000000000001230000:Alteração"));
    EXPECT_EQ(Lista("select trim(CODIGOFEED) from ORCCABE"), QStringLiteral("01"));
}

// The header and the lines of a sale made from a quote stay closed in
// alteration when the installation blocks such sales; the save stays open.
TEST_F(AlteracaoVendaDeOrcamentoPdv, CabecalhoConformeAlteraPdvImp)
{
    GravaVenda();
    struct Caso {
        const char* alteraPdvImp;
        bool deOrcamento;
        bool cabecalho;
    };
    for (const Caso& c : {Caso{"S", true, false}, Caso{"N", true, true}, Caso{"S", false, true}, Caso{"N", false, true}}) {
        SCOPED_TRACE(std::string(c.alteraPdvImp) + (c.deOrcamento ? " orçamento" : " sem orçamento"));
        Executa(QStringLiteral("update PARAFAT set ALTERAPDVIMP = :P1"), {QLatin1String(c.alteraPdvImp)});
        Executa(QStringLiteral("update PEDIDOC set CODORC = :P1, CODEMPRESAORC = :P2"),
                {c.deOrcamento ? QVariant(QStringLiteral("00000050")) : QVariant(QMetaType::fromType<QString>()),
                 c.deOrcamento ? QVariant(QStringLiteral("01")) : QVariant(QMetaType::fromType<QString>())});
        // The screen reads its parameters when it opens.
        if (t.f) {
            t.f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            t.f = nullptr;
        }
        Abre();
        Numero(Qt::Key_F3);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
        for (const char* campo : {"CodTVenda", "CodPrazo", "CodCliente3"})
            EXPECT_EQ(t.Campo(campo)->isEnabled(), c.cabecalho) << campo;
        EXPECT_EQ(t.f->findChild<QWidget*>(QStringLiteral("Observacao"))->isEnabled(), c.cabecalho);
        EXPECT_FALSE(t.Campo("CodPedido")->isEnabled());
        EXPECT_TRUE(t.f->GridPDV->isEnabled());
        EXPECT_TRUE(t.f->findChild<QPushButton*>(QStringLiteral("BtGravar"))->isEnabled());
        // The lines of a blocked sale keep what the quote made of them.
        Quantidade(0, QStringLiteral("3"));
        Regrava();
        EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from PEDIDOI")).toInt(), c.cabecalho ? 3 : 2);
        Executa(QStringLiteral("update PEDIDOI set QUANTIDADE = 2"));
    }
}

// With the quote's items checked on import, an altered sale made from a
// quote keeps its header closed and its lines as they are: the grid still
// takes the cursor but no cell opens. The next sale is keyed as usual.
TEST_F(AlteracaoVendaDeOrcamentoPdv, ItensConferidosDoOrcamentoSoParaConsulta)
{
    Executa(QStringLiteral("update PARAFAT set ALTERAPDVIMP = 'N'"));
    Executa(QStringLiteral("update PARAPDV set VALIDAITENSORCAMENTO = 'S'"));
    Executa(QStringLiteral("update PARAFAT set INFDATAPDV = 'S'"));
    GravaVenda();
    DeOrcamento();
    Numero(Qt::Key_F3);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    EXPECT_EQ(t.f->Painel(1), QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Procurar Produto."));
    for (const char* campo : {"CodTVenda", "CodPrazo", "CodCliente3", "DataPedido"})
        EXPECT_FALSE(t.Campo(campo)->isEnabled()) << campo;
    EXPECT_TRUE(t.f->GridPDV->isEnabled());
    Quantidade(0, QStringLiteral("3"));
    EXPECT_EQ(t.f->GridPDV->item(0, ColQtde)->text().trimmed(), QStringLiteral("2,000"));
    Regrava();
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from PEDIDOI")).toInt(), 2);
    // The same sale without its quote is altered freely.
    Executa(QStringLiteral("update PEDIDOC set CODORC = null, CODEMPRESAORC = null"));
    Numero(Qt::Key_F3);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    EXPECT_TRUE(t.Campo("CodTVenda")->isEnabled());
    EXPECT_TRUE(t.Campo("DataPedido")->isEnabled());
    Quantidade(0, QStringLiteral("3"));
    Regrava();
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from PEDIDOI")).toInt(), 3);
}

// Below the cash price floor, a line of a sale made from a quote goes back
// to the sale price; a line of any other sale keeps the price typed.
TEST_F(AlteracaoVendaDeOrcamentoPdv, PrecoAbaixoDoPisoNaVendaDeOrcamento)
{
    Executa(QStringLiteral("update PARAFAT set BLVDPRVISTA = 'S', ALTERAPRECOPDV = 'S', ALTERAPDVIMP = 'N'"));
    Executa(QStringLiteral("update PARATLM set PRECOAVISTAPADRAO = '1'"));
    Executa(QStringLiteral("update VENDEND set MUDAPRECOPDV = 'S' where CODVENDEDOR = '0007'"));
    GravaVenda();
    for (const bool deOrcamento : {false, true}) {
        SCOPED_TRACE(deOrcamento ? "orçamento" : "sem orçamento");
        if (deOrcamento)
            DeOrcamento();
        Numero(Qt::Key_F3);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
        m_msgs.registros.clear();
        QTableWidget* g = t.f->GridPDV;
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, ColPreco)).center());
        Digita(QStringLiteral("8"));
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{deOrcamento ? QStringLiteral("O preço do produto, \"000123\", está inferior ao preço de venda!\r"
                                                           "O Preço de Venda deste produto é R$ 10,00.")
                                          : QStringLiteral("O preço está inferior ao preço de venda!\rO Preço de Venda deste "
                                                           "produto é R$ 10,00.")});
        EXPECT_EQ(Cel(0, ColPreco), deOrcamento ? QStringLiteral("10,00") : QStringLiteral("8,00"));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
        m_msgs.registros.clear();
        m_msgs.respostas.clear();
        Abre();
    }
}

// A sale made from a quote with a service fee shows its total with the fee.
TEST_F(AlteracaoVendaDeOrcamentoPdv, TotalComATaxaDeServicoDoOrcamento)
{
    Executa(QStringLiteral("update ORCCABE set TAXASERVICO = 1000.004"));
    GravaVenda();
    auto* rotulo = t.f->findChild<QLabel*>(QStringLiteral("lblTotalComTaxa"));
    ASSERT_TRUE(rotulo);
    Numero(Qt::Key_F5);
    EXPECT_EQ(Total(), QStringLiteral("20,00"));
    EXPECT_TRUE(rotulo->text().isEmpty()) << rotulo->text().toStdString();
    t.Tecla(Qt::Key_Escape);
    DeOrcamento();
    Numero(Qt::Key_F5);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Total + Taxa = 1.020,00"));
    t.Tecla(Qt::Key_Escape);
    // No fee, no label.
    Executa(QStringLiteral("update ORCCABE set TAXASERVICO = 0.001"));
    Numero(Qt::Key_F5);
    EXPECT_TRUE(rotulo->text().isEmpty()) << rotulo->text().toStdString();
    t.Tecla(Qt::Key_Escape);
    // Cancelled, the sale leaves nothing of it on the screen.
    Executa(QStringLiteral("update ORCCABE set TAXASERVICO = 5"));
    m_msgs.respostas = {true};
    Numero(Qt::Key_F4);
    EXPECT_EQ(Conta("PEDIDOC"), 0);
    EXPECT_TRUE(rotulo->text().isEmpty()) << rotulo->text().toStdString();
}

// An invoiced sale consulted shows "Alterar Obs.": the observation typed in
// its dialog is written over the sale's header; a sale not invoiced keeps
// the button hidden.
TEST_F(AlteracaoVendaCarregadaPdv, ObservacaoDaVendaFaturadaAlterada)
{
    GravaVenda();
    auto* botao = t.f->findChild<QPushButton*>(QStringLiteral("btAlteraObs"));
    Numero(Qt::Key_F5);
    EXPECT_FALSE(botao->isVisible());
    t.Tecla(Qt::Key_Escape);

    Executa(QStringLiteral("update PEDIDOC set FATURADO = 'S', USUARIO = 'ADMIN', OBSERVACAO1 = 'ANTES'"));
    Numero(Qt::Key_F5);
    ASSERT_TRUE(botao->isVisible());
    ASSERT_TRUE(botao->isEnabled());
    int aberturas = 0;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        ++aberturas;
        auto* memo = d->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
        ASSERT_TRUE(memo);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("TROCAR NA SEXTA"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QString(65, QLatin1Char('B')));
        QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.Clica("btAlteraObs");
    m_msgs.aoAbrirDialogo = {};
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lista("select OBSERVACAO1 || '|' || OBSERVACAO2 || '|' || coalesce(OBSERVACAO3, '') from PEDIDOC"),
              QStringLiteral("TROCAR NA SEXTA|") + QString(60, QLatin1Char('B')) + QStringLiteral("|"));
    EXPECT_EQ(t.f->findChild<QPlainTextEdit*>(QStringLiteral("Observacao"))->toPlainText().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("TROCAR NA SEXTA"));
}
