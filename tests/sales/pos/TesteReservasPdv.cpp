// "&Reserva" on the sales screen: a stock reservation chosen in its dialog
// becomes the sale on screen; saving marks it taken, cancelling gives it back.
// A sale from a quote that reserves its goods removes the quote's
// reservation and makes it again when cancelled.
#include "PdvTeste.h"

#include "sales/pos/ImpReserva.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace pdv;

// Fixture with reservations on and operation 001 updating stock. Product 000456 is priced 5 with
// stock 10. Reservation 00000005 is for MARIA with no quote and holds 2 × 8 of 000123 and 1 × 5 of
// 000456.
class ReservasPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update PARAFAT set USARESERVA = 'S'"));
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000013', 'ANTONIO')"));
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        Reserva(QStringLiteral("00000005"), QStringLiteral("00000012"), QString());
        Item(QStringLiteral("00000005"), QStringLiteral("000123"), 2, 8);
        Item(QStringLiteral("00000005"), QStringLiteral("000456"), 1, 5);
    }
    // Closes any reservation dialog still open, so it does not outlive the test.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFrmImpReserva*>(w))
                w->close();
        PdvTeste::TearDown();
    }
    // Seller 0007, dated today. An empty customer or quote is written as a null string value, not
    // as ''.
    void Reserva(const QString& codigo, const QString& cliente, const QString& orcamento)
    {
        Executa(QStringLiteral("insert into RESERVASC (CODEMPRESA, CODRESERVA, CODCLIENTE, CODVENDEDOR, DATARESERVA, CODORC) "
                               "values ('01', :P1, :P2, '0007', current_date, :P3)"),
                {codigo, cliente.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cliente),
                 orcamento.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(orcamento)});
    }
    // Grade 0000; BAIXADO defaults to 'N', an item not yet taken.
    void Item(const QString& codigo, const QString& produto, double qtde, double preco, const char* baixado = "N")
    {
        Executa(QStringLiteral("insert into RESERVASI (CODEMPRESA, CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, PRECO, BAIXADO) "
                               "values ('01', :P1, :P2, '0000', :P3, :P4, :P5)"),
                {codigo, produto, qtde, preco, QString::fromLatin1(baixado)});
    }
    // Returns the first visible reservation dialog among the top-level widgets, or null when none
    // is open.
    TFrmImpReserva* Dialogo()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFrmImpReserva*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // "&Reserva", the number typed and Enter; "&OK" when asked.
    TFrmImpReserva* Escolhe(const QString& numero, bool ok = true)
    {
        QTest::mouseClick(t.f->BtImpRes, Qt::LeftButton);
        TFrmImpReserva* d = Dialogo();
        // No dialog means the click was refused, so there is nothing to type.
        if (!d)
            return nullptr;
        d->CodReserva->setFocus();
        QTest::keyClicks(d->CodReserva, numero);
        QTest::keyClick(d->CodReserva, Qt::Key_Return);
        // With ok false the dialog stays open after Return, so its list or refusal can be
        // inspected.
        if (ok)
            QTest::mouseClick(d->BtOK, Qt::LeftButton);
        // Events are processed before the lookup. A null result means the dialog closed after
        // importing; a non-null one means it is still open.
        QCoreApplication::processEvents();
        return Dialogo();
    }
    // Both helpers read a single value from a query; Texto trims it.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    QString Texto(const QString& sql) { return Valor(sql).toString().trimmed(); }
};

TEST_F(ReservasPdv, ReservaViraAVendaEAoGravarFicaBaixada)
{
    Abre();
    EXPECT_EQ(t.f->BtImpRes->toolTip(), QStringLiteral("Importa Reserva"));
    t.Tecla(Qt::Key_F2);
    // Null: the dialog closed after the import.
    EXPECT_EQ(Escolhe(QStringLiteral("5")), nullptr);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    EXPECT_EQ(t.f->Painel(0), QStringLiteral("Inclusão"));
    // ALTERAPRECOPDV "N": the reserved price stays in the line.
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("2,000"));
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("8,00"));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    EXPECT_EQ(Cel(2, ColCodigo), QString());
    // 2 × 8 + 1 × 5 = 21,00.
    EXPECT_EQ(Total(), QStringLiteral("21,00"));
    // F11 saves the sale.
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QString pedido = Texto(QStringLiteral("select CODPEDIDO from PEDIDOC"));
    ASSERT_FALSE(pedido.isEmpty());
    // The reservation's header now points to the saved sale, and both items are marked taken.
    EXPECT_EQ(Texto(QStringLiteral("select CODPEDIDO from RESERVASC where CODRESERVA = '00000005'")), pedido);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASI where BAIXADO = 'S'")), 2);

    // Taken: not listed any more, and refused when typed.
    t.Tecla(Qt::Key_F2);
    // OK is not pressed, so the dialog stays open to show its list and the refusal.
    TFrmImpReserva* d = Escolhe(QStringLiteral("5"), false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->MostraReserva->count(), 0);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Esta reserva já foi importada!")});
    d->close();
}

TEST_F(ReservasPdv, DialogoRecusa)
{
    // Reservation 6 is for ANTONIO and was made by quote 00000050.
    Reserva(QStringLiteral("00000006"), QStringLiteral("00000013"), QStringLiteral("00000050"));
    Item(QStringLiteral("00000006"), QStringLiteral("000123"), 1, 10);
    struct Caso {
        const char* numero;
        bool ok;
        const char* mensagem;
    };
    // 99 is refused on Return, without OK. The empty code is refused on OK. Reservation 6 is
    // refused because it belongs to a quote.
    const Caso casos[] = {
        {"99", false, "Reserva não localizada!"},
        {"", true, "Código da reserva não pode ficar em branco."},
        {"6", true, "Esta reserva foi gerada pelo orçamento: 00000050\rSó é possivel utiliza-la a partir da importação de seu "
              "orçamento."},
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        m_msgs.registros.clear();
        TFrmImpReserva* d = Escolhe(QString::fromLatin1(c.numero), c.ok);
        ASSERT_TRUE(d);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // After each refusal no reservation is marked as being imported, and the grid is still
        // empty after the loop.
        EXPECT_TRUE(d->CodReservaEmImportacao.isEmpty());
        d->close();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Cel(0, ColCodigo), QString());
    // The list: reservations of the branch with an open item, by customer.
    TFrmImpReserva* d = Escolhe(QString(), false);
    ASSERT_TRUE(d);
    // Reservations 5 and 6 both have open items. Each entry shows name;code, ANTONIO first.
    ASSERT_EQ(d->MostraReserva->count(), 2);
    EXPECT_EQ(d->MostraReserva->itemText(0), QStringLiteral("ANTONIO;00000006"));
    // Choosing the second entry fills the code and the customer's name.
    d->MostraReserva->setCurrentIndex(1);
    EXPECT_EQ(d->CodReserva->text(), QStringLiteral("00000005"));
    EXPECT_EQ(d->NomeCliente->text(), QStringLiteral("MARIA"));
    d->close();
}

TEST_F(ReservasPdv, BotaoSemParametro)
{
    Executa(QStringLiteral("update PARAFAT set USARESERVA = 'N'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    // Hidden by the start-up parameter; the click still answers.
    t.f->BtImpRes->setEnabled(true);
    t.f->BtImpRes->click();
    // The click gives the parameter message and opens no dialog.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Parâmetro USAR RESERVA está configurado para não usar esta "
                                                          "opção. E necessário configurá-la.")});
    EXPECT_EQ(Dialogo(), nullptr);
}

TEST_F(ReservasPdv, SegundaReservaPerguntaEResponderNaoMantemAPrimeira)
{
    Reserva(QStringLiteral("00000006"), QStringLiteral("00000013"), QString());
    // Reservation 6 is for ANTONIO with 3 × 000456.
    Item(QStringLiteral("00000006"), QStringLiteral("000456"), 3, 5);
    Abre();
    t.Tecla(Qt::Key_F2);
    Escolhe(QStringLiteral("5"));
    ASSERT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    // The question about a second import is answered no.
    m_msgs.respostas = {false};
    Escolhe(QStringLiteral("6"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este PDV já importou uma Reserva. Se você Importar Reserva duas vezes "
                                                          "no mesmo PDV, a primeira importação será ignorada!\rConfirma a "
                                                          "nova importação?")});
    // The first import stays on screen: MARIA and 000123 first.
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    m_msgs.registros.clear();
    // Answering yes replaces the sale on screen with reservation 6, a single line of 3 units.
    m_msgs.respostas = {true};
    Escolhe(QStringLiteral("6"));
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000013"));
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000456"));
    EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("3,000"));
    EXPECT_EQ(Cel(1, ColCodigo), QString());
}

TEST_F(ReservasPdv, ProdutoForaDoCadastroAvisaELevaOsOutros)
{
    // 000999 is not in the product register: a warning is shown and the other two lines are still
    // imported.
    Item(QStringLiteral("00000005"), QStringLiteral("000999"), 1, 1);
    Abre();
    t.Tecla(Qt::Key_F2);
    Escolhe(QStringLiteral("5"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Divergencia de dados\rConsta um produto na reserva e este não está "
                                                          "no cadastro de produtos.")});
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
}

TEST_F(ReservasPdv, CancelarAVendaDevolveAReserva)
{
    // BAIXAESTGRVPDV 'S' is set here, and the test expects cancelling to give the reservation
    // back.
    Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Escolhe(QStringLiteral("5"));
    t.Tecla(Qt::Key_F11);
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from RESERVASI where BAIXADO = 'S'")), 2);
    // Escape leaves the saved sale so F4 can start the cancellation.
    TeclaGrade(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    m_msgs.registros.clear();
    // One yes, for the question on cancelling the whole sale.
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    // The sale is gone, the reservation's CODPEDIDO is null again and its two items are back to
    // 'N'.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASC where CODPEDIDO is null")), 1);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASI where BAIXADO = 'N'")), 2);
}

// A sale made from a quote whose goods are reserved.
class ReservaOrcamentoPdv : public ReservasPdv
{
protected:
    // Adds quote 00000050 with GERARESERVA 'S', dated 2026-03-02, with one item of 2 × 10, and its
    // reservation 00000007 holding the same item.
    void SetUp() override
    {
        ReservasPdv::SetUp();
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, CODVENDEDOR, DATAORCAMENTO, "
                               "TOTALORCAMENTO, GERARESERVA) values ('01', '00000050', '00000012', '0007', '2026-03-02', "
                               "20, 'S')"));
        Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                               "DESCONTOVLR, TIPOPRECO) values ('01', '00000050', 1, '000123', '0000', 2, 10, 0, '1')"));
        Reserva(QStringLiteral("00000007"), QStringLiteral("00000012"), QStringLiteral("00000050"));
        Item(QStringLiteral("00000007"), QStringLiteral("000123"), 2, 10);
    }
    // Imports quote 50 through the FImpOrcam dialog hook, saves with F11, leaves with Escape and
    // clears the messages. An ASSERT failing here stops this helper alone; the calling test keeps
    // running.
    void ImportaEGrava()
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (d->objectName() != QLatin1String("FImpOrcam"))
                return;
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("50"));
            QTest::keyClick(e, Qt::Key_Return);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        };
        QTest::mouseClick(t.f->BtImpOrc, Qt::LeftButton);
        m_msgs.aoAbrirDialogo = {};
        ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
        t.Tecla(Qt::Key_F11);
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        TeclaGrade(Qt::Key_Escape);
        m_msgs.registros.clear();
    }
    // One yes, then F4, sale 1 and Enter.
    void Cancela()
    {
        m_msgs.respostas = {true};
        t.Tecla(Qt::Key_F4);
        t.Digita(QStringLiteral("1"));
        t.Enter();
    }
};

TEST_F(ReservaOrcamentoPdv, GravarApagaAReservaECancelarARefaz)
{
    ImportaEGrava();
    // The sale records the quote and the quote's branch.
    EXPECT_EQ(Texto(QStringLiteral("select CODORC || ':' || CODEMPRESAORC from PEDIDOC")), QStringLiteral("00000050:01"));
    // Saving deleted the quote's reservation header and its items.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASC where CODORC = '00000050'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASI where CODRESERVA = '00000007'")), 0);
    // The reservation taken by no sale stays.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASC where CODRESERVA = '00000005'")), 1);
    // After cancelling, the rebuilt reservation keeps the quote's customer, seller and date, with
    // ADMIN as its user.
    Cancela();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC")), 0);
    // A new code: the largest one plus 1.
    EXPECT_EQ(Texto(QStringLiteral("select CODRESERVA || ':' || CODCLIENTE || ':' || CODVENDEDOR || ':' || USUARIO || ':' || "
                                   "cast(DATARESERVA as date) from RESERVASC where CODORC = '00000050'")),
              QStringLiteral("00000006:00000012:0007:ADMIN:2026-03-02"));
    // The items are rebuilt from the quote, 2 at 10, and are open again.
    EXPECT_EQ(Texto(QStringLiteral("select CODPROD || ':' || cast(QUANTIDADE as integer) || ':' || cast(PRECO as integer) || "
                                   "':' || BAIXADO from RESERVASI where CODRESERVA = '00000006'")),
              QStringLiteral("000123:2:10:N"));
}

TEST_F(ReservaOrcamentoPdv, SemEstoqueParaRefazerNadaECancelado)
{
    // VALIDARESTOQUEPDV 'S' makes the cancellation check stock before it rebuilds the reservation.
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUEPDV = 'S'"));
    ImportaEGrava();
    // Another reservation took the stock meanwhile.
    Executa(QStringLiteral("update COMPPROD set QUANTBLOQUEADA = 99 where CODPROD = '000123'"));
    Cancela();
    // value(1) skips the first message recorded during the cancellation, and returns empty if
    // there is none.
    EXPECT_EQ(m_msgs.Textos().value(1), QStringLiteral("Não conformidade ao cancelar o PDV:\rNão há estoque para o produto "
                                                       "000123.\rNão será possível cancelar o PDV, pois a reserva não poderá "
                                                       "ser restaurada."));
    // The cancellation is refused: the sale stays, no reservation is rebuilt, and the MVGERAL
    // count is 1.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC")), 1);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RESERVASC where CODORC = '00000050'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVGERAL")), 1);
}

// The rebuilt reservation's code comes from the generator: past the codes
// already written, and never one another station has just drawn.
TEST_F(ReservaOrcamentoPdv, CodigoDaReservaRefeitaPeloGerador)
{
    ImportaEGrava();
    // Another station drew codes meanwhile.
    ASSERT_EQ(Valor(QStringLiteral("select gen_id(G_CODRESERVA, 20) from RDB$DATABASE")).toInt(), 20);
    Cancela();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC")), 0);
    EXPECT_EQ(Texto(QStringLiteral("select CODRESERVA from RESERVASC where CODORC = '00000050'")), QStringLiteral("00000021"));
}

// The quote keeps the follow-up code while it is a sale (with its
// integration row) and loses it when the sale is cancelled, so it can be
// imported again.
TEST_F(ReservaOrcamentoPdv, CodigoFeedDoOrcamentoGravadoELimpoNoCancelamento)
{
    // '0001' is the code the quote is expected to receive while it is a sale.
    Executa(QStringLiteral("update PARACAD set CODIGOFEED1 = '0001'"));
    // PARAINT is left with exactly one row, with IMPPDVNAOFISCAL 'S'.
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    // Volta's destructor turns UsarInteg off again, even if an assertion ends the test early.
    LoginContext().UsarInteg = true;
    struct Volta {
        ~Volta() { LoginContext().UsarInteg = false; }
    } volta;
    ImportaEGrava();
    EXPECT_EQ(Texto(QStringLiteral("select CODIGOFEED from ORCCABE where CODORC = '00000050'")), QStringLiteral("0001"));
    // One integration row, action A, keyed by branch;quote.
    EXPECT_EQ(Texto(QStringLiteral("select list(trim(ACAO) || ':' || trim(CHAVE), '|') from MVINTEG where TABELA = "
                                   "'ORCCABE'")),
              QStringLiteral("A:01;00000050"));
    Cancela();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC")), 0);
    // CODIGOFEED is expected to be blank, not null: a null would read '<nulo>'.
    EXPECT_EQ(Texto(QStringLiteral("select coalesce(CODIGOFEED, '<nulo>') from ORCCABE where CODORC = '00000050'")),
              QString());
    // The cancellation adds a second 'A' row for the quote.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVINTEG where TABELA = 'ORCCABE' and ACAO = 'A'")), 2);
}

// Without the integration log the code is still written and cleared, and no
// integration row appears.
TEST_F(ReservaOrcamentoPdv, CodigoFeedSemIntegracao)
{
    Executa(QStringLiteral("update PARACAD set CODIGOFEED1 = '0002'"));
    ImportaEGrava();
    EXPECT_EQ(Texto(QStringLiteral("select CODIGOFEED from ORCCABE where CODORC = '00000050'")), QStringLiteral("0002"));
    Cancela();
    EXPECT_EQ(Texto(QStringLiteral("select coalesce(CODIGOFEED, '<nulo>') from ORCCABE where CODORC = '00000050'")),
              QString());
    // With UsarInteg left off, no integration rows are written.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVINTEG")), 0);
}

// A reservation taken in while a quote is open on the screen: the quote is
// followed up as sold at once (committed, with its integration row), before
// anything of the sale is saved; without a quote no quote changes.
TEST_F(ReservaOrcamentoPdv, ReservaComOrcamentoAbertoGravaOCodigoFeed)
{
    Executa(QStringLiteral("update PARACAD set CODIGOFEED1 = '0003'"));
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    LoginContext().UsarInteg = true;
    struct Volta {
        ~Volta() { LoginContext().UsarInteg = false; }
    } volta;
    Abre();
    t.Tecla(Qt::Key_F2);
    // No quote on the screen: the reservation leaves every quote alone.
    Escolhe(QStringLiteral("5"));
    ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    // The quote's code stays empty and no integration row is written.
    EXPECT_EQ(Texto(QStringLiteral("select coalesce(CODIGOFEED, '') from ORCCABE where CODORC = '00000050'")), QString());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVINTEG")), 0);
    // Escape clears the screen before the quote is imported.
    TeclaGrade(Qt::Key_Escape);
    // Yes is answered to up to three questions from the imports that follow.
    m_msgs.respostas = {true, true, true};
    t.Tecla(Qt::Key_F2);
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (d->objectName() != QLatin1String("FImpOrcam"))
            return;
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("50"));
        QTest::keyClick(e, Qt::Key_Return);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    };
    QTest::mouseClick(t.f->BtImpOrc, Qt::LeftButton);
    m_msgs.aoAbrirDialogo = {};
    ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    m_msgs.registros.clear();
    // Reservation 5 is taken in while quote 50 is on screen; its items follow the quote's line.
    Escolhe(QStringLiteral("5"));
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    // Written for good: another connection reads it, and no sale exists yet.
    EXPECT_EQ(Texto(QStringLiteral("select CODIGOFEED from ORCCABE where CODORC = '00000050'")), QStringLiteral("0003"));
    EXPECT_EQ(Texto(QStringLiteral("select list(trim(ACAO) || ':' || trim(CHAVE), '|') from MVINTEG where TABELA = "
                                   "'ORCCABE'")),
              QStringLiteral("A:01;00000050"));
    // No sale has been saved at this point.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from PEDIDOC")), 0);
}
