// From the sales screen to the closed sale: F12 on the sales screen opens
// "Finalizar Venda", the cashier types the cash and presses F12 again.
#include "PdvTeste.h"

#include "core/FuncoesNumero.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/ui/Componentes.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/pos/InfSenha.h"
#include "sales/printing/profitability/GridRen.h"

#include <QComboBox>
#include <QPushButton>

// The fixture adds nothing to PdvTeste; every test drives the modal closing screen from inside the
// m_msgs.aoAbrirDialogo hook, because the sales screen's F12 only returns after that dialog has
// closed.
class EncerramentoTelaPdv : public PdvTeste
{
};

TEST_F(EncerramentoTelaPdv, F12AbreOFechamentoQueGravaAVenda)
{
    // ATUALEST is set to 'S' on every CDOPERC row before the sale; the MVGERAL check at the end
    // expects a type '55' row carrying the 20 units sold.
    Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S'"));
    QString total, pago, troco;
    int abertos = 0;
    // The hook runs for each dialog that opens, and any dialog that is not a TFPDVEnc is left
    // alone; the values are captured here because the dialog no longer exists when the sales
    // screen's F12 returns.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        // Counting openings proves that a single F12 opens the closing exactly once.
        ++abertos;
        total = f->TotalVenda->text();
        // The sale totals 200,00 (asserted below), so 250 in cash leaves 250 − 200 = 50,00 of
        // change.
        DinheiroNoFechamento(f, QStringLiteral("250"));
        pago = f->ValorPago->text();
        troco = f->Troco->text();
        // The key goes to the focused widget, falling back to the dialog itself, so it reaches
        // whichever control is handling keys; this F12 writes the sale from inside the closing.
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
    };
    Abre();
    Inclui();
    // Product 123, then quantity 20; the 200,00 total implies a unit price of 10,00.
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("20"));
    t.Tecla(Qt::Key_F12);
    // An empty message list means no warning or question was shown; on failure the texts are
    // printed joined by '|'.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(total, QStringLiteral("200,00"));
    EXPECT_EQ(pago, QStringLiteral("250,00"));
    EXPECT_EQ(troco, QStringLiteral("50,00"));
    // FATURADO and TIPOENCERRAMENTO are concatenated, so one comparison checks both fields of
    // order '00000001'.
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO || TIPOENCERRAMENTO from PEDIDOC where CODPEDIDO = '00000001'")).toString(),
              QStringLiteral("S2"));
    // Money is scaled by 100 and rounded, so 250.00 compares as the integer 25000 and no
    // floating-point error can fail it.
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select VLRDINHEIRO from ENCEFAT where CODPEDIDO = '00000001'")).toDouble() * 100),
              25000);
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select VLRTROCO from ENCEFAT")).toDouble() * 100), 5000);
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from MVGERAL where TIPOMOV = '55'")).toInt(), 20);
    // After the write, the connection RoDuduriv must have no transaction left open.
    EXPECT_FALSE(RoDuduriv->InTransaction());
    // The screen is ready for the next sale.
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    // A zero total shows that the grid was emptied after the write.
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}

// The commission typed on the sales screen goes with the sale to the closing:
// a release request made there shows it in the items' profitability.
TEST_F(EncerramentoTelaPdv, ComissaoDaVendaNoPedidoDeLiberacaoDoFechamento)
{
    // These PARAFAT and PARAPDV settings are what let a seller and a commission be typed on the
    // sales screen and the commission reach the profitability.
    Executa(QStringLiteral("update PARAFAT set INFVEND = 'S', PEDEVENDINICIOPDV = 'N', COMISSAOVISIVEL = 1, ALTCOMIS = 'S'"));
    Executa(QStringLiteral("update PARAPDV set INCLUICOMISSAORENTABILIDADE = 'S'"));
    // Emptying the table makes the insert below its only row.
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    // The sale's own commission counts (kind 2); no margin reaches 100 %.
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE, TIPOCOMISSAO, CUSTOOPERACIONAL, CUSTOSVENDA, "
                           "CUSTOSFINANCEIROS, PERCRENTDESEJADO) values ('S', 2, 0, 0, 0, 100)"));
    int pedidos = 0;
    // Answers are used in the order the yes/no questions are asked; this single answer accepts the
    // offer to type the release password.
    m_msgs.respostas = {true}; // "Deseja digitar a senha de liberação?"
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        // In the password dialog, BtLiberacao files a release request and BtSair leaves without a
        // password, so the sale is never released.
        if (auto* s = qobject_cast<TFInfSenha*>(d)) {
            QTest::mouseClick(s->BtLiberacao, Qt::LeftButton);
            ++pedidos;
            QTest::mouseClick(s->BtSair, Qt::LeftButton);
            return;
        }
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        // Paying the exact 200 and then pressing Escape leaves the closing without a written sale,
        // which the PEDIDOC count checks.
        EncerraComDinheiro(f, QStringLiteral("200"));
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
    };
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("20"));
    // Seller 0007 and commission 7,5 are typed into their named fields, and each is confirmed with
    // Return so that the screen takes the value.
    for (const auto& [campo, texto] : {std::pair{"CodVendedor", "0007"}, std::pair{"Comissao", "7,5"}}) {
        Campo(campo, QString::fromLatin1(texto));
        QTest::keyClick(t.Campo(campo), Qt::Key_Return);
    }
    t.Tecla(Qt::Key_F12);
    // Without a request LIBERAPEDIDO would be empty, so the test stops here instead of failing on
    // the reads below.
    ASSERT_EQ(pedidos, 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Not released: nothing of the sale is written.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
    // DADOS holds one text line per item; the item's line is the one that starts with "000123 - ".
    const QStringList linhas = Valor(QStringLiteral("select DADOS from LIBERAPEDIDO")).toString().split(QLatin1Char('\n'));
    QString item;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("000123 - ")))
            item = l;
    // The report has fixed columns: ten characters from offset 82 hold the commission
    // right-aligned, so 15,00 is preceded by five spaces.
    ASSERT_FALSE(item.isEmpty()) << linhas.join(QLatin1Char('\n')).toStdString();
    // The "Comissão" column: 7,5 % of the 200,00 sold.
    EXPECT_EQ(item.mid(82, 10), QStringLiteral("     15,00")) << item.toStdString();
}

// "Re&ntabilidade" of the closing: the grid of the sale's lines priced with
// the payment being keyed (a post-dated cheque costs its discount up to its
// due date, cash costs nothing); a user who is not a manager and gets no
// release sees the refusal. Nothing of the sale is written.
TEST_F(EncerramentoTelaPdv, RentabilidadeDoFechamentoComOsPagamentos)
{
    // The single row set up here uses costs of 10, 3 and 1 and a target of 20; the reference
    // calculation below passes the same 10, 3 and 1.
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE, TIPOCUSTO, TIPOCOMISSAO, CUSTOOPERACIONAL, "
                           "CUSTOSVENDA, CUSTOSFINANCEIROS, PERCRENTDESEJADO) values ('S', 1, 1, 10, 3, 1, 20)"));
    // TXJUROSCH is the cheque rate, so a cheque due in 30 days costs a financial discount; product
    // 123 gets a cost of 6.
    Executa(QStringLiteral("update PARAPDV set TXJUROSCH = 0.03"));
    Executa(QStringLiteral("update COMPPROD set PRECOCUSTO = 6 where CODPROD = '000123'"));
    const QDate hoje = QDate::currentDate();
    // The cheque falls due 30 days after today, and the reference calculation is given the same
    // date.
    const QDate vencimento = hoje.addDays(30);
    // Each case chooses whether ADMIN is a manager and whether the payment is a cheque or cash.
    struct Caso {
        const char* nome;
        bool gerente, cheque;
    };
    const Caso casos[] = {{"dinheiro", true, false}, {"cheque pre-datado", true, true}, {"sem gerente", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the third case sets GERENTE to 'N', which is what triggers the refusal message.
        Executa(QStringLiteral("update CADUSUA set GERENTE = :P1 where USUARIO = 'ADMIN'"),
                {c.gerente ? QStringLiteral("S") : QStringLiteral("N")});
        // Clearing the log keeps Textos limited to the current case's messages.
        m_msgs.registros.clear();
        QString titulo, produto, descFinanc;
        // −1 stays if the grid never opens, which the non-manager case expects.
        double operacional = -1;
        int linhas = 0;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            if (auto* g = qobject_cast<TFGridRen*>(d)) {
                titulo = g->windowTitle();
                // Row 0 is not counted as an item; the first item is read from row 1, with the
                // product in column 0 and the financial discount in column 7.
                linhas = g->Grid->rowCount() - 1;
                produto = g->Grid->item(1, 0)->text();
                descFinanc = g->Grid->item(1, 7)->text();
                operacional = g->edPercentOp->Valor();
                // Rejecting the grid returns control to the closing, which the test rejects next.
                d->reject();
                return;
            }
            // The release-password dialog is recognised by its object name; pressing BtCancelar
            // refuses the release to a non-manager, so the refusal message follows.
            if (d->objectName() == QLatin1String("FSenhaLiberacao")) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
                return;
            }
            auto* f = qobject_cast<TFPDVEnc*>(d);
            if (!f)
                return;
            // F8 opens the cheque entry. Each field is focused and fully selected so the typed
            // text replaces any default, and BtOkCh adds the 200 cheque dated 30 days ahead.
            if (c.cheque) {
                QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F8);
                const std::pair<QLineEdit*, QString> campos[] = {
                    {f->Dt_Entrada, vencimento.toString(QStringLiteral("dd/MM/yyyy"))},
                    {f->Sacado, QStringLiteral("JOSE DA SILVA")},
                    {f->CodBanco, QStringLiteral("001")},
                    {f->Banco, QStringLiteral("BRASIL")},
                    {f->CodAgen, QStringLiteral("1234")},
                    {f->Conta, QStringLiteral("55555")},
                    {f->NumCheque, QStringLiteral("101")},
                    {f->ValorCh, QStringLiteral("200")}};
                for (const auto& [campo, texto] : campos) {
                    campo->setFocus();
                    campo->selectAll();
                    QTest::keyClicks(campo, texto);
                }
                QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
            } else {
                DinheiroNoFechamento(f, QStringLiteral("200"));
            }
            // Profitability is opened with the payment already keyed, then the closing is rejected
            // so the sale is not written.
            QTest::mouseClick(f->btRentEncPdv, Qt::LeftButton);
            f->reject();
        };
        Abre();
        Inclui();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("20"));
        t.Tecla(Qt::Key_F12);
        // The lambda captures this iteration's locals by reference, so it is removed before they
        // go out of scope.
        m_msgs.aoAbrirDialogo = {};
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
        // The non-manager case must show exactly the refusal text and never open the grid.
        if (!c.gerente) {
            EXPECT_EQ(m_msgs.Textos(),
                      QStringList{QStringLiteral(" Não é possível calcular a Rentabilidade. O usuário não é GERENTE!")});
            EXPECT_TRUE(titulo.isEmpty());
        } else {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(titulo, QStringLiteral("Rentabilidade da Venda"));
            EXPECT_EQ(linhas, 1);
            EXPECT_EQ(produto, QStringLiteral("000123 - PARAFUSO SEXTAVADO"));
            // The same line worked by the module with the same payment.
            TPagamentoRentabilidade pagamento;
            if (c.cheque)
                pagamento.Cheques << qMakePair(vencimento, 200.0);
            TdmRentabilidade dm(ZeZidivud.get());
            TRentabilidadeLinha linha;
            TRentabilidadeTotais totais;
            dm.PCalculaRentabilidadeItem(QStringLiteral("Produto"), t.Campo("CodVendedor")->text().trimmed(), 10, 3, 1,
                                         pagamento, TVendaPdv::LeNumero(t.Campo("Comissao")->text()), linha, totais, hoje,
                                         QStringLiteral("000123"), QString(), 20, 10, 0, 200, 0);
            // Only the cheque should give a financial discount above 1. The grid's text must equal
            // the reference value formatted with the ###,##0.00 mask, and the operational percent
            // may differ by at most 0.005.
            EXPECT_EQ(c.cheque, linha.DescFinanceiro > 1) << linha.DescFinanceiro;
            EXPECT_EQ(descFinanc, FFormataValorMascara(QStringLiteral("###,##0.00"), linha.DescFinanceiro).trimmed());
            EXPECT_NEAR(operacional, totais.PercRentOperVenda, 0.005);
        }
        // The screen is closed and its deferred deletion is delivered at once, so the next case's
        // Abre starts from a fresh screen.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// A sales screen whose customer field is hidden: the customer typed with the
// cheque in the closing becomes the sale's, and the order is written for it.
TEST_F(EncerramentoTelaPdv, ClienteDoChequeGravadoNoPedido)
{
    // Customer 00000042 must exist so that code 42 typed on the cheque can be found.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
    Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = '1010001', CTACXAVDPRE = '1010002', GERARCXAPRE = 'N'"));
    // In line edits the whole text is selected first so that typing replaces it; Return is sent
    // only where the field needs it to be confirmed.
    auto digita = [](QWidget* w, const QString& texto, bool enter) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
        if (enter)
            QTest::keyClick(w, Qt::Key_Return);
    };
    QString clienteCheque, nomeCheque;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F8);
        // Nothing is typed in Dt_Entrada, only Return, so the date keeps its value.
        digita(f->Dt_Entrada, QString(), true);
        // Typing 42 gives "00000042" and shows the name MARIA, as asserted below.
        digita(f->CodClienteCh, QStringLiteral("42"), true);
        clienteCheque = f->CodClienteCh->text();
        nomeCheque = f->MostraCliente1->text();
        digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
        digita(f->CodBanco, QStringLiteral("001"), false);
        digita(f->Banco, QStringLiteral("BRASIL"), false);
        digita(f->CodAgen, QStringLiteral("1234"), false);
        digita(f->Conta, QStringLiteral("55555"), false);
        digita(f->NumCheque, QStringLiteral("101"), false);
        QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
    };
    Abre();
    // With the field hidden before the sale starts, the cheque is the only place where a customer
    // can be given.
    t.Campo("CodCliente2")->hide();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("20"));
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(clienteCheque, QStringLiteral("00000042"));
    EXPECT_EQ(nomeCheque, QStringLiteral("MARIA"));
    // list(distinct ...) returns the single code only if every row of each table carries 00000042.
    for (const char* tabela : {"PEDIDOC", "PEDIDOI", "ENCEFAT", "PRETERC"})
        EXPECT_EQ(Valor(QStringLiteral("select list(distinct CODCLIENTE) from %1").arg(QString::fromLatin1(tabela))).toString(),
                  QStringLiteral("00000042"))
            << tabela;
    // No cheque value was typed, yet 200,00 is recorded, the whole sale total (20000 cents).
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select VLRCHEQUE from ENCEFAT")).toDouble() * 100), 20000);
}

// A closed sale leaves the next, empty sale without the previous customer:
// neither the code nor the name in the customer box.
TEST_F(EncerramentoTelaPdv, VendaSeguinteSemOClienteAnterior)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
    // Cash of exactly 200 closes this 200,00 sale with no questions.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        EncerraComDinheiro(f, QStringLiteral("200"));
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodCliente2", QStringLiteral("42"));
    QTest::keyClick(t.Campo("CodCliente2"), Qt::Key_Return);
    // The rest of the test depends on the customer being loaded, so a mismatch stops it here.
    ASSERT_EQ(t.f->MostraCliente2->currentText(), QStringLiteral("MARIA"));
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("20"));
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from PEDIDOC")).toString(), QStringLiteral("00000042"));
    // The new sale.
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
    // Both the code and the name shown in the combo must be empty for the new sale.
    EXPECT_TRUE(t.Campo("CodCliente2")->text().isEmpty());
    EXPECT_TRUE(t.f->MostraCliente2->currentText().isEmpty()) << t.f->MostraCliente2->currentText().toStdString();
}

// A credit sale above the branch's largest one (PARAFAT.VlrMaximoPDV): F12 of
// the closing asks whether to type the release password. No, or a wrong
// password, writes nothing; the supervisor password lets the sale through
// with its receivables.
TEST_F(EncerramentoTelaPdv, VendaAPrazoAcimaDoMaximoPedeLiberacao)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    // The limit of 50 is well below this 200,00 sale, so the credit sale has to be released.
    Executa(QStringLiteral("update PARAFAT set VLRMAXIMOPDV = 50, CTACXAVDVISTA = '1010001', TPDOCPDVN = 'DP'"));
    Executa(QStringLiteral("update CDOPERC set GERAREC = 'S' where CODOPER = '001'"));
    // The password is stored hashed with FGeraHashSenha, and the "senha certa" case types it in
    // lower case and still passes.
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    // The question includes the 50,00 limit from VLRMAXIMOPDV and uses \r as its line break.
    const QString pergunta =
        QStringLiteral("O valor desta venda ultrapassou o limite máximo de 50,00.\rDeseja informar a Senha de Liberação?");
    struct Caso {
        const char* nome;
        bool sim;
        const char* senha;
        QStringList mensagens;
        bool gravada;
    };
    const Caso casos[] = {
        {"nao", false, "", {pergunta}, false},
        {"senha errada", true, "OUTRA", {pergunta, QStringLiteral("Senha inválida")}, false},
        {"senha certa", true, "segredo", {pergunta}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        // This answer is consumed by the release question and decides whether the password dialog
        // opens.
        m_msgs.respostas = {c.sim};
        QStringList senhas;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            if (auto* s = qobject_cast<TFInfSenha*>(d)) {
                // CodSenha is recorded so the test can check that the dialog asks for password
                // "10".
                senhas << s->CodSenha;
                s->Senha->setFocus();
                QTest::keyClicks(s->Senha, QString::fromLatin1(c.senha));
                QTest::keyClick(s->Senha, Qt::Key_Return);
                return;
            }
            auto* f = qobject_cast<TFPDVEnc*>(d);
            if (!f)
                return;
            // F9 opens the receivable entry: term 004 splits the sale into 3 installments, BtOkRec
            // confirms, and F12 tries to close.
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F9);
            f->CodPrazo->setFocus();
            QTest::keyClicks(f->CodPrazo, QStringLiteral("004"));
            QTest::keyClick(f->CodPrazo, Qt::Key_Return);
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
        };
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", QStringLiteral("42"));
        QTest::keyClick(t.Campo("CodCliente2"), Qt::Key_Return);
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("20"));
        t.Tecla(Qt::Key_F12);
        m_msgs.aoAbrirDialogo = {};
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(senhas, c.sim ? QStringList{QStringLiteral("10")} : QStringList());
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), c.gravada ? 1 : 0);
        // Only a released sale writes 3 receivables for MARIA totalling 20000 cents, matching
        // VLRRECEBER.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUREC where CODCLIENTE = '00000042'")).toInt(),
                  c.gravada ? 3 : 0);
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select coalesce(sum(VALORDOCTO), 0) from DOCUREC")).toDouble() * 100),
                  c.gravada ? 20000 : 0);
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select coalesce(sum(VLRRECEBER), 0) from ENCEFAT")).toDouble() * 100),
                  c.gravada ? 20000 : 0);
        // Each case closes the screen and delivers its deletion, so nothing carries over to the
        // next case.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// The closed sale is told on the sales screen's status bar with the order's
// number; the next sale's F12 says its own.
TEST_F(EncerramentoTelaPdv, VendaGravadaDizONumeroNaBarra)
{
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        EncerraComDinheiro(f, QStringLiteral("500"));
    };
    Abre();
    // The label is found by its object name, and ASSERT_NE guards the text reads below against a
    // null pointer.
    auto* painel = t.f->findChild<QLabel*>(QStringLiteral("PainelGravacao"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->text(), QString());
    Inclui();
    Digita(QStringLiteral("123"));
    // Two units total 20,00, so 500 in cash is more than enough.
    Digita(QStringLiteral("2"));
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC where CODPEDIDO = '00000001'")).toInt(), 1);
    EXPECT_EQ(painel->text(), QStringLiteral("Venda gravada, pedido 00000001."));
    // The next sale, already open on the screen.
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    // The screen is already in inclusion after the write, so no Inclui is needed; the second order
    // must get number 00000002 and the label must show it.
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("3"));
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC where CODPEDIDO = '00000002'")).toInt(), 1);
    EXPECT_EQ(painel->text(), QStringLiteral("Venda gravada, pedido 00000002."));
}
