// The manual stock movement screen driven from the keyboard: the rows it
// writes to MVENTSAI and the ledger, item removal and whole-document removal.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FrmBasico.h"
#include "stock/FMovEnSai.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

// Drives the stock movement form TFMovEnSai with simulated keys and clicks, then checks what it
// writes to MVENTSAI, the MVGERAL ledger, COMPPROD stock and the serial, configuration and
// integration tables. The MovEnSaiTela fixture seeds a product-code search key and product 000001,
// which enters in boxes of 12. It opens the form on demand and reads the form's messages through
// m_msgs; each test queues answers and dialog actions there before the key that raises them.
// MovEnSaiSeries adds serial control and product 000005. MovEnSaiRevalida adds product 000010,
// kept in one unit, plus helpers that click cells, type without Enter and insert ledger rows from
// other screens. Most tests start an inclusion (F2), alteration (F3) or removal (F4), fill kind
// and document, type items, press Ok, and compare the messages and the stored rows.
class MovEnSaiTela : public CadastroTeste
{
protected:
    // Every test starts from the same search setup. The base SetUp runs first, then PARAPESQ is
    // emptied and given the single key 'Código Produto'. That key is why typing "1" in the code
    // cell later finds product 000001 with its description.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        // Product 000001 enters in boxes (CX) and leaves in units (UN), with the multiply flag 'M'
        // and factor 12. An entry typed as 2 therefore stays 2 in MVENTSAI but becomes 2 × 12 = 24
        // in the ledger and in stock, as the first test checks.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, MULTDIVIDE, "
                               "FATORCONVERSAO) values ('000001', 'OLEO', 'P', 'CX', 'UN', 'M', 12)"));
        Executa(QStringLiteral("update PARAFAT set CHECAGRVESTENTSAI = 'S'"));
    }
    // The form is closed only if the pointer is set. Some tests never open one, and the loops that
    // close their own forms set the pointer back to null so it is not touched twice.
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        // Delivers deletions posted while the form was closing, so its widgets are gone before the
        // base TearDown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Each call creates a new form, shows it and makes it the active window, so keys sent to the
    // focused widget reach it. Tests that open it more than once close it and null the pointer
    // first.
    void Abre()
    {
        t.f = new TFMovEnSai;
        t.f->show();
        t.f->activateWindow();
    }
    // Types into the grid key by key, as the user does.
    void DigitaGrade(const QString& texto)
    {
        // Each character goes to whichever widget has the focus at that moment, converted with
        // toLatin1, so only Latin-1 text can be typed. An empty string sends only the final Enter;
        // tests use that to accept a cell as it stands and move on.
        for (QChar ch : texto)
            QTest::keyClick(t.Foco(), ch.toLatin1());
        t.Enter();
    }
    void Cabecalho(const QString& tipo, const QString& documento)
    {
        // The kind is filled first and then the document. This works because the cursor moves from
        // the kind to the document after the first fill, as the Tab test checks right after
        // filling "E".
        t.Preenche(tipo);
        t.Preenche(documento);
    }
    double Estoque()
    {
        // Sums ESTOQUE over every COMPPROD row of 000001, across branches and grades. It yields 0
        // when there is no row, so a product never moved reads as zero stock.
        return Valor(QStringLiteral("select coalesce(sum(ESTOQUE), 0) from COMPPROD where CODPROD = '000001'")).toDouble();
    }
    // What the screen said, without the "Confirma este item?" of each row
    // completed (answered Yes; the question has its own test).
    QStringList Avisos() const
    {
        // removeAll drops every occurrence, so a document with several rows leaves no question
        // behind however many were answered. The other texts keep the order in which they were
        // shown.
        QStringList r = m_msgs.Textos();
        r.removeAll(QStringLiteral("Confirma este item?"));
        return r;
    }
    // Holds the form under test for the helpers above; Abre sets its pointer and TearDown closes
    // the form through it.
    TTelaTeste<TFMovEnSai> t;
    // Collects every message the form shows and supplies the answers, typed texts and dialog
    // actions that tests queue in it.
    TGravadorMensagens m_msgs;
};

TEST_F(MovEnSaiTela, EntradaEmCaixasPeloTecladoEExclusaoDoItemNaAlteracao)
{
    Abre();
    // With no cost typed on entries and exits, the value column is headed as the average price.
    // The configuration test shows it becoming the cost price once that option is saved.
    EXPECT_EQ(t.f->GridEntSai->horizontalHeaderItem(TFMovEnSai::ColValor)->text(), QStringLiteral("Pr. Médio"));
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->Modo(), QStringLiteral("I"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TipoMov"));
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF100"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    // "1" is found as product 000001 through the code search key set in SetUp, and the row takes
    // its description.
    DigitaGrade(QStringLiteral("1"));
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColDescricao)->text(), QStringLiteral("OLEO"));
    DigitaGrade(QStringLiteral("2"));
    // The average cost is proposed (none yet) and the cursor goes to a new row.
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColValor)->text(), QStringLiteral("0,00"));
    // The quantity of 2 boxes completes the row, so the cursor leaves row 0 for a fresh row 1.
    EXPECT_EQ(t.f->GridEntSai->currentRow(), 1);
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    // The item keeps the typed 2 in boxes, while the ledger row holds 2 × 12 = 24 units. That
    // ledger row is written with agent kind 'A', agent code '0000000000' and movement kind '05'
    // for this entry.
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'NF100' and TIPOMOV = 'E'")).toDouble(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVGERAL where DOCUMENTO = 'NF100' and TIPOMOV = '05' "
                                   "and TIPOAGENTE = 'A' and CODIGOAGENTE = '0000000000'")).toDouble(), 24);
    EXPECT_EQ(Estoque(), 24);
    // A new inclusion starts.
    EXPECT_EQ(t.f->Modo(), QStringLiteral("I"));

    // Cancel ends the new inclusion that Ok opened, so F3 can start an alteration of the same
    // document.
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F3);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF100"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    // The stored item comes back with its quantity in boxes, shown with three decimals.
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColQtde)->text(), QStringLiteral("2,000"));
    // Del on the loaded item asks for confirmation. Once answered, it removes both the MVENTSAI
    // row and its ledger row, taking the stock from 24 back to 0.
    t.Tecla(Qt::Key_Delete);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma exclusão deste item?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    EXPECT_EQ(Estoque(), 0);
}

TEST_F(MovEnSaiTela, CabecalhoRecusaTipoEDocumentoRepetido)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    // Only E, S and C are accepted as keys; "C" needs serial control.
    t.Preenche(QStringLiteral("X"));
    t.Preenche(QStringLiteral("C"));
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("O tipo do movimento não pode ficar em branco."),
                                            QStringLiteral("Tipo inválido!")}));
    // Clearing the recorded messages keeps the document checks apart from the kind messages above.
    m_msgs.registros.clear();
    // A stored entry E/D1 dated today; the steps below type the same document number again.
    Executa(QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE, QUANTIDADE) "
                           "values ('01', current_date, 'E', 'D1', '000001', '0000', 1)"));
    // A blank document gives the first message and keeps the cursor on the document. The next fill
    // therefore types D1 there, repeating the stored entry and drawing the second message.
    Cabecalho(QStringLiteral("E"), QStringLiteral(""));
    t.Preenche(QStringLiteral("D1"));
    // Two Up keys take the cursor back to the kind, which is replaced by S and confirmed before D1
    // is typed again.
    t.Tecla(Qt::Key_Up);
    t.Tecla(Qt::Key_Up);
    t.Substitui(QStringLiteral("S"));
    t.Enter();
    t.Preenche(QStringLiteral("D1"));
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("Documento não pode ficar em branco!"),
                                            QStringLiteral("Documento já cadastrado!")}));
    // The same number under another kind is accepted.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
}

// Enter on the kind's list while the kind is blank drops it down on its
// first kind, nothing chosen.
TEST_F(MovEnSaiTela, ListaDoTipoAbreComEnterSemTipo)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    // The helper is expected to report nothing wrong with the kind's list and its first item
    // "ENTRADA". Afterwards the kind field is still empty and no message has been shown.
    EXPECT_EQ(FalhaListaAbertaComEnter(t.Lista("MostraMovimento"), QStringLiteral("ENTRADA")), QString());
    EXPECT_EQ(t.Campo("TipoMov")->text(), QString());
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
}

TEST_F(MovEnSaiTela, ExclusaoDoDocumentoInteiroEDataBloqueada)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF7"));
    // One box of 000001, so the stock after Ok is 1 × 12 = 12.
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("1"));
    t.Clica("BtOK");
    ASSERT_EQ(Estoque(), 12);
    // Cancel leaves the new inclusion that Ok started.
    t.Clica("BtCancelar");

    // The stock closing date is set to today, so removing today's document is refused: the warning
    // appears, the stock stays at 12 and no mode is left active.
    Executa(QStringLiteral("update PARAFAT set DT_MOVBLOQUEIO = current_date"));
    t.Tecla(Qt::Key_F4);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF7"));
    EXPECT_EQ(Avisos(),
              QStringList{QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento de "
                                         "estoque.\rO sistema não irá excluir esta movimentação.")});
    EXPECT_EQ(Estoque(), 12);
    EXPECT_EQ(t.f->Modo(), QString());

    m_msgs.registros.clear();
    // With the closing date cleared, the same removal asks once for the whole document. Both
    // tables lose its rows, the stock returns to 0, and the form stays in removal mode "E".
    Executa(QStringLiteral("update PARAFAT set DT_MOVBLOQUEIO = null"));
    t.Tecla(Qt::Key_F4);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF7"));
    EXPECT_EQ(Avisos(),
              QStringList{QStringLiteral("Confirma a exclusão deste movimento e de todos os seus itens?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 0);
    EXPECT_EQ(Estoque(), 0);
    EXPECT_EQ(t.f->Modo(), QStringLiteral("E"));
}

TEST_F(MovEnSaiTela, SaidaSemEstoqueRemoveALinha)
{
    // Stock validation is on and 000001 has no stock at all, so an exit of 3 is refused as soon as
    // the quantity is confirmed.
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUE = 'S'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("S"), QStringLiteral("S1"));
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("3"));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Não há estoque para este produto!")});
    // The refused row is emptied rather than removed, so the grid still has one row, with a blank
    // code.
    EXPECT_EQ(t.f->GridEntSai->rowCount(), 1);
    EXPECT_TRUE(t.f->GridEntSai->item(0, TFMovEnSai::ColCodigo)->text().isEmpty());
}

TEST_F(MovEnSaiTela, PesquisaPorPeriodoETipoEAlteracaoDoDocumentoEscolhido)
{
    // Four stored items: A1 and C1 are entries, B1 is an exit and D1 is an April entry. C1 and B1
    // share the fifth of March, so the order within one date can be seen.
    const QStringList docs{QStringLiteral("('01', '2026-03-01', 'E', 'A1', '000001', '0000', 1)"),
                           QStringLiteral("('01', '2026-03-05', 'S', 'B1', '000001', '0000', 1)"),
                           QStringLiteral("('01', '2026-03-05', 'E', 'C1', '000001', '0000', 2)"),
                           QStringLiteral("('01', '2026-04-01', 'E', 'D1', '000001', '0000', 1)")};
    for (const QString& d : docs)
        Executa(QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE, "
                               "QUANTIDADE) values ") + d);
    // Each case holds the three filter fields of the search dialog as typed, plus the documents
    // the result grid must list, in order.
    struct Caso {
        const char *ini, *fim, *tipo;
        QStringList esperados;
    };
    // With no filter all four are listed: A1, then the two of the fifth with the entry C1 before
    // the exit B1, then D1. The March period with kind T drops only D1. Starting on the second of
    // March with entries only leaves C1.
    const Caso casos[] = {
        // In order of date, kind and document.
        {"", "", "", {QStringLiteral("A1"), QStringLiteral("C1"), QStringLiteral("B1"), QStringLiteral("D1")}},
        {"01032026", "31032026", "T", {QStringLiteral("A1"), QStringLiteral("C1"), QStringLiteral("B1")}},
        {"02032026", "31032026", "E", {QStringLiteral("C1")}},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The hook runs when the search dialog opens during F8. It fills dates as ddmmyyyy digits
        // plus the kind, then clicks Ok. It captures the current case by reference, which is valid
        // because the dialog opens and is answered within that F8 press.
        m_msgs.aoAbrirDialogo = [&c](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("DataIni")), QString::fromLatin1(c.ini));
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("DataFim")), QString::fromLatin1(c.fim));
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TipoMov")), QString::fromLatin1(c.tipo));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        };
        t.Tecla(Qt::Key_F8);
        auto* g = t.f->GridPesquisa;
        ASSERT_TRUE(g->isVisible());
        QStringList achados;
        // Column 3 of the result grid holds the document; it is read row by row in the grid's own
        // order.
        for (int r = 0; r < g->rowCount(); ++r)
            achados << g->item(r, 3)->text();
        EXPECT_EQ(achados, c.esperados);
        // Escape hides the result grid before the next case searches again.
        t.Tecla(Qt::Key_Escape);
        EXPECT_FALSE(g->isVisible());
    }
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();

    // Closing the dialog by its title bar counts as Sair: no search.
    m_msgs.aoAbrirDialogo = [](QDialog* d) { d->close(); };
    t.Tecla(Qt::Key_F8);
    EXPECT_FALSE(t.f->GridPesquisa->isVisible());
    // The cancelled search is recorded in the CancelouPesq flag of Pesquisa.
    EXPECT_TRUE(t.f->Pesquisa.CancelouPesq);

    // Enter on a document found opens it; F3 alters it as it stands.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        // Only the kind S is typed, so only the exit B1 is found.
        auto* tipo = d->findChild<QLineEdit*>(QStringLiteral("TipoMov"));
        tipo->setFocus();
        QTest::keyClicks(tipo, QStringLiteral("S"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.Tecla(Qt::Key_F8);
    ASSERT_EQ(t.f->GridPesquisa->rowCount(), 1);
    // Enter on the single result loads B1 for consultation (mode "P") with its item.
    t.Enter();
    EXPECT_EQ(t.f->Modo(), QStringLiteral("P"));
    EXPECT_EQ(t.Campo("Documento")->text(), QStringLiteral("B1"));
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColCodigo)->text(), QStringLiteral("000001"));
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.f->Modo(), QStringLiteral("A"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    // The empty typing confirms the code cell unchanged and moves to the quantity, where 4
    // replaces the stored 1.
    DigitaGrade(QString());
    DigitaGrade(QStringLiteral("4"));
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    // The item and its ledger row, movement kind '54' for this exit, both now hold 4.
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'B1'")).toDouble(), 4);
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVGERAL where DOCUMENTO = 'B1' and TIPOMOV = '54'")).toDouble(), 4);
}

TEST_F(MovEnSaiTela, ConfiguracaoConfereAContaAoGravar)
{
    // Three accounts: 1010001 and 2020001, plus 101, described as a group. The dialog below types
    // them in the order 101, 2020001, 1010001.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'COMPRA USADO', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('101', 'GRUPO', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2020001', 'ESTORNO', 'C')"));
    Abre();
    // The configuration button must be visible for the click below to reach it.
    ASSERT_TRUE(t.Bt("btConf")->isVisible());
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        auto* conta = d->findChild<QLineEdit*>(QStringLiteral("ContaCompraUsado"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("btOkConf"));
        // Typed and left with the mouse: Ok checks it.
        for (const char* texto : {"101", "2020001", "1010001"}) {
            conta->selectAll();
            QTest::keyClick(conta, Qt::Key_Backspace);
            QTest::keyClicks(conta, QString::fromLatin1(texto));
            if (QByteArray(texto) == "1010001")
                QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("InfPCustoEntSai")), Qt::LeftButton);
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    };
    t.Clica("btConf");
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("Conta Caixa deve ser analítica !"),
                                            QStringLiteral("Conta Caixa não cadastrada ou inválida!")}));
    // The accepted account goes to PARACXA and the checkbox to PARAFAT as 'S'. The value column of
    // the open form is renamed at once.
    EXPECT_EQ(Valor(QStringLiteral("select CONTACOMPRAUSADO from PARACXA")).toString(), QStringLiteral("1010001"));
    EXPECT_EQ(Valor(QStringLiteral("select INFPCUSTOENTSAI from PARAFAT")).toString(), QStringLiteral("S"));
    EXPECT_EQ(t.f->GridEntSai->horizontalHeaderItem(TFMovEnSai::ColValor)->text(), QStringLiteral("Pr. Custo"));
}

// The accounts show on their mask; a refused account is cleared and keeps
// the focus; Enter on the list of a blank account drops it down.
TEST_F(MovEnSaiTela, ConfiguracaoLimpaAContaRecusadaEAbreALista)
{
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'COMPRA USADO', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2020001', 'ESTORNO', 'C')"));
    // PARACXA is reduced to a single row holding 1010001, so the dialog opens with that account.
    Executa(QStringLiteral("delete from PARACXA"));
    Executa(QStringLiteral("insert into PARACXA (CONTACOMPRAUSADO) values ('1010001')"));
    Abre();
    QStringList vistos;
    m_msgs.aoAbrirDialogo = [&vistos](QDialog* d) {
        auto* conta = d->findChild<QLineEdit*>(QStringLiteral("ContaCompraUsado"));
        auto* lista = d->findChild<QComboBox*>(QStringLiteral("MostraContaEstornoUsado"));
        // The stored 1010001 is read back through its mask as 10.10.001.
        vistos << conta->text();
        conta->setFocus();
        conta->selectAll();
        QTest::keyClick(conta, Qt::Key_Backspace);
        QTest::keyClicks(conta, QStringLiteral("2020001"));
        // Enter on 2020001 refuses it: the field is left showing only the mask's dots and keeps
        // the focus.
        QTest::keyClick(conta, Qt::Key_Return);
        vistos << conta->text() << (d->focusWidget() == conta ? "foco na conta" : "foco fora");
        lista->setFocus();
        // With its account blank, Enter on MostraContaEstornoUsado drops the list down; the popup
        // is hidden again before Ok.
        QTest::keyClick(lista, Qt::Key_Return);
        vistos << (FListaAberta(d) ? "lista aberta" : "lista fechada");
        lista->hidePopup();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btOkConf")), Qt::LeftButton);
    };
    t.Clica("btConf");
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("10.10.001"), QStringLiteral(".."), QStringLiteral("foco na conta"),
                                   QStringLiteral("lista aberta")}));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Conta Caixa não cadastrada ou inválida!")});
    // The refusal is the only message. After Ok the column reads empty, so neither the refused
    // account nor the 1010001 it replaced is kept.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(CONTACOMPRAUSADO, '') from PARACXA")).toString(), QString());
}

// In the search, Enter on the kind's list drops it down on its first line
// while the kind is blank; with a kind typed it checks it and goes to Ok.
TEST_F(MovEnSaiTela, PesquisaListaDoTipoAbreComEnter)
{
    Executa(QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE, "
                           "QUANTIDADE) values ('01', '2026-03-01', 'E', 'A1', '000001', '0000', 1)"));
    Abre();
    QStringList vistos;
    m_msgs.aoAbrirDialogo = [&vistos](QDialog* d) {
        auto* lista = d->findChild<QComboBox*>(QStringLiteral("MostraMovimento"));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Return);
        // The popup is open and its current line is "Entrada", so the first kind is offered
        // without being chosen.
        vistos << (FListaAberta(d) ? "aberta" : "fechada") << lista->itemText(lista->view()->currentIndex().row());
        lista->hidePopup();
        auto* tipo = d->findChild<QLineEdit*>(QStringLiteral("TipoMov"));
        tipo->setFocus();
        // With "s" typed in the kind, Enter on the list no longer drops it down: the kind is
        // checked and the cursor goes to Ok.
        QTest::keyClicks(tipo, QStringLiteral("s"));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Return);
        vistos << (FListaAberta(d) ? "aberta" : "fechada") << d->focusWidget()->objectName();
        // Sair closes the dialog without a search, so no result grid is involved.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
    };
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("aberta"), QStringLiteral("Entrada"), QStringLiteral("fechada"),
                                   QStringLiteral("BtOk")}));
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
}

// In the search, Escape with the kind's list dropped down empties the kind
// and moves on; the search stays open.
TEST_F(MovEnSaiTela, PesquisaEscapeNaListaDoTipoEsvaziaOTipo)
{
    Executa(QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE, "
                           "QUANTIDADE) values ('01', '2026-03-01', 'E', 'A1', '000001', '0000', 1)"));
    Abre();
    QStringList vistos;
    m_msgs.aoAbrirDialogo = [&vistos](QDialog* d) {
        auto* lista = d->findChild<QComboBox*>(QStringLiteral("MostraMovimento"));
        auto* tipo = d->findChild<QLineEdit*>(QStringLiteral("TipoMov"));
        tipo->setFocus();
        QTest::keyClicks(tipo, QStringLiteral("e"));
        lista->setFocus();
        lista->showPopup();
        // Escape is sent to the popup's view, as if pressed inside the dropped-down list.
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        // Five readings: list closed, kind emptied, no item current (-1), cursor on Ok, dialog
        // still shown.
        vistos << (FListaAberta(d) ? "aberta" : "fechada") << tipo->text() << QString::number(lista->currentIndex())
               << d->focusWidget()->objectName() << (d->isVisible() ? "visível" : "fechado");
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
    };
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("fechada"), QString(), QStringLiteral("-1"), QStringLiteral("BtOk"),
                                   QStringLiteral("visível")}));
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
}

TEST_F(MovEnSaiTela, ProdutoComGradePedeAGradeDoItem)
{
    // GRADE 1 with a single registered grade, 0002.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000008', 'CAMISA', 'P', 1)"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000008', '0002')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("G1"));
    DigitaGrade(QStringLiteral("8"));
    // Accepting the product moves the cursor to its grade cell.
    EXPECT_EQ(t.f->GridEntSai->currentColumn(), TFMovEnSai::ColGrade);
    // Ok with the grade still blank is refused with the first message, and the row stays open for
    // typing.
    t.Clica("BtOK");
    // "5" is read as grade 0005, which this product lacks, and is refused. "2" is completed to
    // 0002 and accepted; the cell then carries more than the code, hence the left(4).
    DigitaGrade(QStringLiteral("5"));
    DigitaGrade(QStringLiteral("2"));
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColGrade)->text().left(4), QStringLiteral("0002"));
    DigitaGrade(QStringLiteral("3"));
    t.Clica("BtOK");
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("Produto 000008 está sem Grade Selecionada!"),
                                            QStringLiteral("Grade não cadastrada para este produto!")}));
    // The ledger row and the item both carry grade 0002, with the quantity 3.
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVGERAL where CODPROD = '000008' and CODGRADE = '0002'")).toDouble(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select CODGRADE from MVENTSAI where DOCUMENTO = 'G1'")).toString(), QStringLiteral("0002"));
}

TEST_F(MovEnSaiTela, ItemComSerieSemNumerosNaoGrava)
{
    // Serial control is turned on globally and for 000001.
    Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S'"));
    Executa(QStringLiteral("update PRODUTO set CONTROLESERIE = 'S' where CODPROD = '000001'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    // Kind C takes a quantity and then a unit value, here 3 and 100. No serial number is typed, so
    // Ok is refused and neither table gets a row.
    Cabecalho(QStringLiteral("C"), QStringLiteral("U1"));
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("3"));
    DigitaGrade(QStringLiteral("100"));
    t.Clica("BtOK");
    EXPECT_EQ(Avisos(),
              QStringList{QStringLiteral("Números de série do produto 000001 não conferem com a quantidade informada.")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 0);
}

class MovEnSaiSeries : public MovEnSaiTela
{
protected:
    void SetUp() override
    {
        MovEnSaiTela::SetUp();
        // Serial numbers are turned on with size 10, and product 000005 is the serial-controlled
        // one.
        Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S', TAMANHOSERIAL = 10"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CONTROLESERIE) "
                               "values ('000005', 'CELULAR', 'P', 'S')"));
    }
    // Reads the serial numbers CONTSER holds for 000005 under NF1, with movement kind '05' and
    // MOVATUAL 'S'. They are trimmed and sorted ascending so whole lists can be compared.
    QStringList Gravadas()
    {
        QStringList r;
        TQueryBdeDbExpress q(RoDuduriv.get());
        q.SQL().SetText(QStringLiteral("select NUMSERIE from CONTSER where CODPROD = '000005' and TIPOMOV = '05' "
                                       "and DOCUMENTO = 'NF1' and MOVATUAL = 'S' order by NUMSERIE"));
        q.Open();
        // Walks the result from First until Eof, one NUMSERIE per row; an empty result gives an
        // empty list.
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed();
        return r;
    }
    void EntradaDe(const QString& quantidade)
    {
        // Opens the form and types an entry NF1 of product 000005 with the given quantity. The
        // cursor is left wherever confirming the quantity sends it.
        Abre();
        t.Tecla(Qt::Key_F2);
        Cabecalho(QStringLiteral("E"), QStringLiteral("NF1"));
        DigitaGrade(QStringLiteral("5"));
        DigitaGrade(quantidade);
    }
};

TEST_F(MovEnSaiSeries, NumerosDigitadosENumeracaoAutomaticaSaoGravados)
{
    EntradaDe(QStringLiteral("5"));
    // The quantity confirmed, the serial grid asks for one number per unit.
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridNumSer"));
    EXPECT_TRUE(t.f->LbSerieAuto->isVisible());
    ASSERT_EQ(t.f->GridNumSer->rowCount(), 5);
    // The two queued text answers feed the F5 numbering, which asks exactly twice. From 98 to 102
    // it fills five numbers, one per unit, written with three digits such as 098.
    m_msgs.respostasTexto = {QStringLiteral("98"), QStringLiteral("102")};
    t.Tecla(Qt::Key_F5);
    EXPECT_EQ(m_msgs.pedidos.size(), 2);
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    // The list is complete: the focus leaves for Ok with a new row ready.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOK"));
    EXPECT_EQ(t.f->Series().Numeros(QStringLiteral("000005")),
              (QStringList{"098", "099", "100", "101", "102"}));
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    // The five numbers are stored against the entry, and the item keeps quantity 5.
    EXPECT_EQ(Gravadas(), (QStringList{"098", "099", "100", "101", "102"}));
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'NF1'")).toDouble(), 5);
}

TEST_F(MovEnSaiSeries, DigitacaoConfereCadaNumeroEAQuantidade)
{
    EntradaDe(QStringLiteral("3"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridNumSer"));
    // The second S1 is refused as a repeat, so the list of three holds only S1 and then S2.
    DigitaGrade(QStringLiteral("S1"));
    DigitaGrade(QStringLiteral("S1"));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Este número de série já foi digitado na lista!")});
    m_msgs.registros.clear();
    DigitaGrade(QStringLiteral("S2"));
    // Leaving the list with one number missing: going back to the item grid
    // keeps the two numbers, and Ok refuses the document.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    // Ok counts two numbers against a quantity of 3, refuses, and sends the cursor back to the
    // serial grid, which is shown again.
    t.Clica("BtOK");
    EXPECT_EQ(Avisos(),
              QStringList{QStringLiteral("Números de série do produto 000005 não conferem com a quantidade informada.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridNumSer"));
    EXPECT_TRUE(t.f->GridNumSer->isVisible());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    // End settles the count: not going on reduces the quantity to the numbers typed.
    m_msgs.registros.clear();
    // The single No answers the first of the two messages End raises; the second then says the
    // quantity is cut to what was typed.
    m_msgs.respostas = {false};
    t.Tecla(Qt::Key_End);
    EXPECT_EQ(Avisos(),
              (QStringList{QStringLiteral("Ainda falta(m) ser informado(s) 1 Nº(s) de Série.\rDeseja terminar de informá-lo(s)?"),
                           QStringLiteral("A Quantidade do Produto atual será reduzida para a\rquantidade de Nºs de Série "
                                          "já digitados!")}));
    // 3 becomes 2,000, matching S1 and S2.
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColQtde)->text(), QStringLiteral("2,000"));
    m_msgs.registros.clear();
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Gravadas(), (QStringList{"S1", "S2"}));

    // Altering the document shows its stored numbers again.
    t.Clica("BtCancelar");
    // After Cancel, an alteration of NF1 reloads its item and its two stored numbers.
    t.Tecla(Qt::Key_F3);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF1"));
    EXPECT_EQ(t.f->Series().Numeros(QStringLiteral("000005")), (QStringList{"S1", "S2"}));
    EXPECT_TRUE(t.f->GridNumSer->isVisible());
}

// Products refused or warned about on the code and quantity cells.
TEST_F(MovEnSaiTela, KitFracionadoEProdutoQueBaixaOutro)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000007', 'CESTA', 'P')"));
    // 000007 is a kit containing two of 000001, 000008 cannot be fractioned while the fraction
    // control is on, and 000009 moves the stock of 000001 with factor 2, multiplied.
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000007', '000001', 2)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, FRACIONADO) values ('000008', 'PARAFUSO', "
                           "'P', 'N')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA) "
                           "values ('000009', 'OLEO AVULSO', 'P', '000001', 2, 'M')"));
    Executa(QStringLiteral("update PARAFAT set CONTROLAPRODUTOFRACIONADO = 'S'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("K1"));
    DigitaGrade(QStringLiteral("7"));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("O produto CESTA é um Kit e não pode haver movimentação do "
                                                          "estoque!\rA movimentação deve ser feita apenas para seu(s) "
                                                          "componente(s).")});
    // The kit is refused and its code cell emptied, so the next typing goes to the same row.
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColCodigo)->text(), QString());
    m_msgs.registros.clear();
    DigitaGrade(QStringLiteral("8"));
    // With the decimal comma or the point the cell also reads as one.
    for (const char* fracao : {"1,5", "1.5"}) {
        SCOPED_TRACE(fracao);
        m_msgs.registros.clear();
        DigitaGrade(QString::fromLatin1(fracao));
        EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Esse produto não pode ser fracionado.")});
        EXPECT_EQ(t.f->GridEntSai->currentColumn(), static_cast<int>(TFMovEnSai::ColQtde));
    }
    // A whole quantity is accepted and completes the row.
    DigitaGrade(QStringLiteral("2"));
    m_msgs.registros.clear();
    DigitaGrade(QStringLiteral("9"));
    // 000009 draws only a warning; the movement stays on 000009 itself.
    EXPECT_EQ(Avisos(),
              QStringList{QStringLiteral("O produto informado baixa estoque no produto 000001 com fator de conversão 2,00 "
                                         "M.\rEsta movimentação não será feita para o produto a baixar e sim para o "
                                         "produto informado!")});
}

// The grade picker of a two-level grade product and the duplicate checks.
TEST_F(MovEnSaiTela, ListaDeGradesERepeticoes)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000008', 'CAMISA', 'P', 3)"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000008', '0102')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000008', '0201')"));
    // Division 1 holds the sizes P and M and division 2 the colours AZUL and VERDE, each coded 01
    // and 02.
    const QList<QVariantList> subgrades{{"01", "P", 1}, {"02", "M", 1}, {"01", "AZUL", 2}, {"02", "VERDE", 2}};
    for (const QVariantList& g : subgrades)
        Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values (:P1, :P2, :P3)"), g);
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("G2"));
    // The product accepted, its grades are listed at once.
    DigitaGrade(QStringLiteral("8"));
    ASSERT_EQ(t.f->GridEntSai->currentColumn(), static_cast<int>(TFMovEnSai::ColGrade));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("ListaGrade"));
    QStringList itens;
    for (int i = 0; i < t.f->ListaGrade->count(); ++i)
        itens << t.f->ListaGrade->item(i)->text();
    // Each grade code joins two subgrade codes. 0102 is P (01 of division 1) with VERDE (02 of
    // division 2); 0201 is M with AZUL.
    EXPECT_EQ(itens, (QStringList{"0102 - P VERDE", "0201 - M AZUL"}));
    // Down moves to the second line and Enter picks it; the list hides and the cursor goes to the
    // quantity.
    t.Tecla(Qt::Key_Down);
    t.Enter();
    EXPECT_FALSE(t.f->ListaGrade->isVisible());
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColGrade)->text(), QStringLiteral("0201 - M AZUL"));
    EXPECT_EQ(t.f->GridEntSai->currentColumn(), static_cast<int>(TFMovEnSai::ColQtde));
    DigitaGrade(QStringLiteral("1"));
    // The same product with the same grade on a new row is refused.
    DigitaGrade(QStringLiteral("8"));
    // Grade 0201 on the new row repeats row 0, so the message appears and the row's code is
    // cleared.
    DigitaGrade(QStringLiteral("0201"));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Produto já registrado com a grade 0201 para esta movimentação!")});
    EXPECT_EQ(t.f->GridEntSai->item(1, TFMovEnSai::ColCodigo)->text(), QString());
    m_msgs.registros.clear();
    // ... with another grade it is accepted.
    DigitaGrade(QStringLiteral("8"));
    DigitaGrade(QStringLiteral("0102"));
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    DigitaGrade(QStringLiteral("2"));
    // A product without grades twice is refused.
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("1"));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Produto já registrado para esta movimentação!")});
    m_msgs.registros.clear();
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    // The rows are ordered by grade and joined as grade=quantity, giving 0102=2 and 0201=1.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || '=' || cast(QUANTIDADE as integer), ',') from "
                                   "(select CODGRADE, QUANTIDADE from MVENTSAI where CODPROD = '000008' order by CODGRADE)"))
                  .toString(),
              QStringLiteral("0102=2,0201=1"));
}

// Two products under one reference: the picker chooses the item's product;
// cancelling it leaves the row without a product.
TEST_F(MovEnSaiTela, ReferenciaRepetidaAbreOSeletor)
{
    Executa(QStringLiteral("delete from PARAPESQ"));
    // The search key becomes the reference, with the picker for repeated references turned on.
    Executa(QStringLiteral("insert into PARAPESQ (CHAVE1, GRIDREFREP) values ('Referência', 'S')"));
    // Two active products share REF1, each with 5 in stock in branch 01.
    for (const char* cod : {"000021", "000022"}) {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, REFERENCIA, ATIVO) values (:P1, :P2, 'P', "
                               "'REF1', 'S')"),
                {QString::fromLatin1(cod), QStringLiteral("PRODUTO ") + QString::fromLatin1(cod)});
        Executa(QStringLiteral("insert into COMPPROD (CODPROD, CODEMPRESA, CODGRADE, ESTOQUE) values (:P1, '01', '0000', 5)"),
                {QString::fromLatin1(cod)});
    }
    int linhas = 0;
    bool escolhe = true;
    // The hook records how many rows the picker lists. It then picks the second row or cancels,
    // depending on escolhe at the moment the picker opens.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("DBGridRef"));
        linhas = g->rowCount();
        if (!escolhe) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
            return;
        }
        g->setCurrentCell(1, 0);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("R1"));
    DigitaGrade(QStringLiteral("REF1"));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FPesqReferencia")});
    // The second picked row holds 000022, whose code and description fill row 0.
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColCodigo)->text(), QStringLiteral("000022"));
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColDescricao)->text(), QStringLiteral("PRODUTO 000022"));
    DigitaGrade(QStringLiteral("1"));
    escolhe = false;
    // The second search is cancelled: row 1 keeps no code and no message is shown.
    DigitaGrade(QStringLiteral("REF1"));
    EXPECT_EQ(t.f->GridEntSai->item(1, TFMovEnSai::ColCodigo)->text(), QString());
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
}

// Rows typed and left without Enter, and the stock they would move.
class MovEnSaiRevalida : public MovEnSaiTela
{
protected:
    void SetUp() override
    {
        MovEnSaiTela::SetUp();
        // Kept and moved in the same unit.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000010', 'GRAXA', 'P')"));
    }
    // The user clicks a cell of the item grid.
    void ClicaCelula(int linha, int coluna)
    {
        // The item is scrolled into view before its rectangle's centre is clicked, so the point
        // falls inside the viewport.
        QTableWidget* g = t.f->GridEntSai;
        g->scrollToItem(g->item(linha, coluna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, coluna)).center());
    }
    void DigitaSemEnter(const QString& texto)
    {
        // Same keys as DigitaGrade but without the final Enter, so the cell is left by whatever
        // the test does next.
        for (QChar ch : texto)
            QTest::keyClick(t.Foco(), ch.toLatin1());
    }
    // A ledger movement of another screen (a sale, an older entry).
    void Movimento(const QString& tipo, const QString& documento, double quantidade, int diasAntes = 0)
    {
        // Inserts a ledger row for 000010, grade 0000, with agent kind 'C', dated diasAntes days
        // before today and cost 0. In these tests kind '01' raises the stock and '55' lowers it,
        // as EstoqueGraxa shows after each insert.
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '0000000001', :P1, "
                               "'000010', '0000', :P2, :P3, :P4, 0)"),
                {documento, QDate::currentDate().addDays(-diasAntes), tipo, quantidade});
    }
    double EstoqueGraxa()
    {
        // Same sum as Estoque, for 000010.
        return Valor(QStringLiteral("select coalesce(sum(ESTOQUE), 0) from COMPPROD where CODPROD = '000010'")).toDouble();
    }
    // An entry typed on the screen and saved.
    void Entrada(const QString& documento, const QString& quantidade)
    {
        // An inclusion of kind E with code 10 (000010) and the given quantity, then Ok. Cancel
        // follows to leave the new inclusion that Ok opens.
        t.Tecla(Qt::Key_F2);
        Cabecalho(QStringLiteral("E"), documento);
        DigitaGrade(QStringLiteral("10"));
        DigitaGrade(quantidade);
        t.Clica("BtOK");
        t.Clica("BtCancelar");
    }
};

// A code typed over a filled cell is refused; a code typed into an empty
// cell and left without Enter is checked on Ok like any other.
TEST_F(MovEnSaiRevalida, OkConfereCodigoDigitadoSemEnter)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF1"));
    DigitaGrade(QStringLiteral("10"));
    DigitaGrade(QStringLiteral("2"));
    ClicaCelula(0, TFMovEnSai::ColCodigo);
    // Typing 999 over the filled code cell leaves 000010 there.
    DigitaSemEnter(QStringLiteral("999"));
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColCodigo)->text(), QStringLiteral("000010"));
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD) from MVENTSAI where DOCUMENTO = 'NF1'")).toString(),
              QStringLiteral("000010"));

    // A new inclusion: code, grade and quantity typed, each left by a click.
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF2"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    DigitaSemEnter(QStringLiteral("999"));
    ClicaCelula(0, TFMovEnSai::ColGrade);
    DigitaSemEnter(QStringLiteral("0000"));
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaSemEnter(QStringLiteral("5"));
    t.Clica("BtOK");
    // Ok checks the code left without Enter and refuses the whole document.
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Código não cadastrado!")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = 'NF2'")).toInt(), 0);
    // The only ledger rows left are those of NF1's 000010.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where CODPROD <> '000010'")).toInt(), 0);
    // The form stays in inclusion with the cursor on the items, so the code can be corrected.
    EXPECT_EQ(t.f->Modo(), QStringLiteral("I"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
}

// An exit of 3 changed to 50 without Enter: Ok and leaving the row both run
// the stock check, and the stock is never driven negative.
TEST_F(MovEnSaiRevalida, SaidaAlteradaSemEnterConfereOEstoque)
{
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUE = 'S'"));
    // One entry of 5 dated yesterday puts 5 in stock.
    Movimento(QStringLiteral("01"), QStringLiteral("NF0"), 5, 1);
    ASSERT_EQ(EstoqueGraxa(), 5);
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("S"), QStringLiteral("S1"));
    DigitaGrade(QStringLiteral("10"));
    // 3 is within the 5, so there is no message and the cursor moves to row 1.
    DigitaGrade(QStringLiteral("3"));
    ASSERT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(t.f->GridEntSai->currentRow(), 1);
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaSemEnter(QStringLiteral("50"));
    // The refusal shows the stock with two decimals and the quantity exactly as typed.
    const QString recusa = QStringLiteral("Estoque do produto 000010 - GRAXA não é suficiente para movimentação do "
                                          "documento.\rEstoque disponível: 5,00.\rQuantidade informada na movimentação "
                                          "do documento: 50.");
    // Clicking another row checks the row left: the cursor stays.
    ClicaCelula(1, TFMovEnSai::ColCodigo);
    EXPECT_EQ(Avisos(), QStringList{recusa});
    EXPECT_EQ(t.f->GridEntSai->currentRow(), 0);
    m_msgs.registros.clear();
    // Ok runs the same check on row 0 and saves nothing.
    t.Clica("BtOK");
    EXPECT_EQ(Avisos(), QStringList{recusa});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    EXPECT_EQ(EstoqueGraxa(), 5);
    // Within the stock it is saved.
    m_msgs.registros.clear();
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaSemEnter(QStringLiteral("4"));
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    // 5 - 4 = 1.
    EXPECT_EQ(EstoqueGraxa(), 1);
}

// An entry of 10 of which 14 units have left since (5 were in stock before):
// neither Del on its item nor the removal of the document may take away the
// stock that is no longer there.
TEST_F(MovEnSaiRevalida, ExclusaoDeEntradaJaConsumidaConfereOEstoque)
{
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUE = 'S'"));
    Movimento(QStringLiteral("01"), QStringLiteral("NF0"), 5, 1);
    Abre();
    // After the entry the stock is 5 + 10 = 15; the sale of 14 then leaves 1.
    Entrada(QStringLiteral("NF10"), QStringLiteral("10"));
    Movimento(QStringLiteral("55"), QStringLiteral("P1"), 14);
    ASSERT_EQ(EstoqueGraxa(), 1);
    m_msgs.registros.clear();

    t.Tecla(Qt::Key_F3);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF10"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    // Deleting the whole 10 would take the stock below zero; only 1 can still be removed.
    t.Tecla(Qt::Key_Delete);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("A quantidade máxima permitida para a alteração do produto "
                                                          "000010 - GRAXA é 1,00 pois o mesmo já sofreu Movimentação.")});
    t.Clica("BtCancelar");

    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F4);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF10"));
    // Removing the document is refused the same way: both rows stay and the stock stays at 1.
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Estoque do produto 000010 - GRAXA não é suficiente para "
                                                          "exclusão do documento.\rEstoque disponível: 1,00.\rQuantidade "
                                                          "informada na exclusão do documento: 10,000.")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = 'NF10'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = 'NF10'")).toInt(), 1);
    EXPECT_EQ(EstoqueGraxa(), 1);

    // With the sale undone the stock is there again and the entry goes.
    Executa(QStringLiteral("delete from MVGERAL where DOCUMENTO = 'P1'"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F4);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF10"));
    EXPECT_EQ(Avisos(),
              QStringList{QStringLiteral("Confirma a exclusão deste movimento e de todos os seus itens?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    // Without the sale, 15 - 10 = 5.
    EXPECT_EQ(EstoqueGraxa(), 5);
}

// Esc in an alteration with items asks whether to save what was typed.
TEST_F(MovEnSaiRevalida, EscNaAlteracaoPerguntaSeGrava)
{
    struct Caso {
        bool grava;
        double quantidade;
    };
    // Yes saves the changed 5 to both tables and No keeps the stored 2. Either way the mode ends
    // blank.
    for (const Caso& c : {Caso{true, 5}, Caso{false, 2}}) {
        SCOPED_TRACE(c.grava);
        Executa(QStringLiteral("delete from MVENTSAI"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Abre();
        Entrada(QStringLiteral("A1"), QStringLiteral("2"));
        m_msgs.registros.clear();
        t.Tecla(Qt::Key_F3);
        Cabecalho(QStringLiteral("E"), QStringLiteral("A1"));
        ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
        // The empty typing accepts the code, then 5 replaces the quantity.
        DigitaGrade(QString());
        DigitaGrade(QStringLiteral("5"));
        m_msgs.respostas = {c.grava};
        t.Tecla(Qt::Key_Escape);
        EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Deseja gravar as alterações realizadas?")});
        EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'A1'")).toDouble(), c.quantidade);
        EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVGERAL where DOCUMENTO = 'A1'")).toDouble(), c.quantidade);
        EXPECT_EQ(t.f->Modo(), QString());
        // Each pass closes and deletes its own form and nulls the pointer, so the next Abre starts
        // fresh and TearDown finds nothing to close.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// Typing into the items of a consulted or removed document is refused with
// a message, and a serial-controlled row's code cannot be typed over.
TEST_F(MovEnSaiRevalida, DigitacaoRecusadaPorModoESerie)
{
    Abre();
    Entrada(QStringLiteral("C1"), QStringLiteral("2"));
    struct Caso {
        int tecla;
        QList<bool> respostas;
        QStringList mensagens;
    };
    // F5 consults the document. F4 removes it; here the removal question is answered No, which
    // adds the hint about Del before the refusal to type.
    const Caso casos[] = {
        {Qt::Key_F5, {}, {QStringLiteral("Não é possível realizar alterações no modo de consulta.\rÉ possível somente a "
                                         "visualização dos registros.")}},
        {Qt::Key_F4, {false},
         {QStringLiteral("Confirma a exclusão deste movimento e de todos os seus itens?"),
          QStringLiteral("Para excluir um item pressione <DEL> sobre o mesmo."),
          QStringLiteral("Não é possível realizar alterações no modo de exclusão.\rSomente é possível excluir os itens "
                         "do movimento atual.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        m_msgs.registros.clear();
        m_msgs.respostas = c.respostas;
        t.Tecla(c.tecla);
        Cabecalho(QStringLiteral("E"), QStringLiteral("C1"));
        ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
        ClicaCelula(0, TFMovEnSai::ColQtde);
        DigitaSemEnter(QStringLiteral("7"));
        EXPECT_EQ(Avisos(), c.mensagens);
        // The stored 2,000 is untouched in both modes, on the screen and in MVENTSAI.
        EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColQtde)->text(), QStringLiteral("2,000"));
        t.Clica("BtCancelar");
    }
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'C1'")).toDouble(), 2);
}

// The code of a row whose serial numbers are typed cannot be typed over.
TEST_F(MovEnSaiSeries, CodigoComSeriesDigitadasNaoEDigitadoDeNovo)
{
    EntradaDe(QStringLiteral("1"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridNumSer"));
    DigitaGrade(QStringLiteral("S1"));
    QTableWidget* g = t.f->GridEntSai;
    // A click on the code cell of row 0 brings the cursor back from the serial grid to the item
    // grid.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, TFMovEnSai::ColCodigo)).center());
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    // A single key over the code draws the refusal, and the code stays 000005.
    QTest::keyClick(t.Foco(), '1');
    EXPECT_EQ(Avisos(),
              QStringList{QStringLiteral("Não é possível modificar este produto, pois ele possui controle de série!")});
    EXPECT_EQ(g->item(0, TFMovEnSai::ColCodigo)->text(), QStringLiteral("000005"));
}

// A completed row asks "Confirma este item?": after the quantity when the
// cost is not typed, after the unit value otherwise (and always for a
// purchase of used goods). No empties the row and puts the cursor back on
// its code; nothing of it is saved.
TEST_F(MovEnSaiRevalida, ConfirmaEsteItem)
{
    struct Caso {
        const char* nome;
        const char* informaCusto;
        bool confirma;
    };
    // INFPCUSTOENTSAI 'N' asks the question after the quantity and 'S' after the unit value; each
    // case runs once with Yes and once with No.
    const Caso casos[] = {
        {"sem custo, sim", "N", true},
        {"sem custo, nao", "N", false},
        {"custo digitado, sim", "S", true},
        {"custo digitado, nao", "S", false},
    };
    const QString pergunta = QStringLiteral("Confirma este item?");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("update PARAFAT set INFPCUSTOENTSAI = :P1"), {QString::fromLatin1(c.informaCusto)});
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from MVENTSAI"));
        Abre();
        t.Tecla(Qt::Key_F2);
        Cabecalho(QStringLiteral("E"), QStringLiteral("NF9"));
        m_msgs.registros.clear();
        // The one queued answer goes to the row's question.
        m_msgs.respostas = {c.confirma};
        DigitaGrade(QStringLiteral("10"));
        DigitaGrade(QStringLiteral("2"));
        const bool custo = QLatin1String(c.informaCusto) == QLatin1String("S");
        // With the cost typed, the question waits for the unit value.
        if (custo) {
            // Textos is read in full here, because the question itself is what is being checked.
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            DigitaGrade(QStringLiteral("7"));
        }
        EXPECT_EQ(m_msgs.Textos(), QStringList{pergunta});
        QTableWidget* g = t.f->GridEntSai;
        // Yes keeps the row and moves to row 1. No empties it, shows its quantity as 0,000 and
        // returns the cursor to the code.
        if (c.confirma) {
            EXPECT_EQ(g->item(0, TFMovEnSai::ColCodigo)->text(), QStringLiteral("000010"));
            EXPECT_EQ(g->currentRow(), 1);
        } else {
            EXPECT_TRUE(g->item(0, TFMovEnSai::ColCodigo)->text().isEmpty());
            EXPECT_TRUE(g->item(0, TFMovEnSai::ColDescricao)->text().isEmpty());
            EXPECT_EQ(g->item(0, TFMovEnSai::ColQtde)->text(), QStringLiteral("0,000"));
            EXPECT_EQ(g->currentRow(), 0);
            EXPECT_EQ(g->currentColumn(), int(TFMovEnSai::ColCodigo));
        }
        m_msgs.registros.clear();
        t.Clica("BtOK");
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = 'NF9'")).toInt(), c.confirma ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where CODPROD = '000010'")).toInt(), c.confirma ? 1 : 0);
        // The check of every row on Ok asks nothing again.
        EXPECT_FALSE(m_msgs.Textos().contains(pergunta)) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// Stock and quantities are compared at the grid's decimals: 4,6 in stock
// covers an exit of 4,6 but not one of 5,4, whatever whole numbers they
// round to; an exit being changed counts what it already took the same way.
TEST_F(MovEnSaiRevalida, EstoqueComparadoNasCasasDecimais)
{
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUE = 'S'"));
    // 4.6 in stock, compared at the grid's two decimals.
    Movimento(QStringLiteral("01"), QStringLiteral("NF0"), 4.6, 1);
    ASSERT_NEAR(EstoqueGraxa(), 4.6, 1e-9);
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("S"), QStringLiteral("S1"));
    DigitaGrade(QStringLiteral("10"));
    DigitaGrade(QStringLiteral("5,4"));
    // The refusal shows the stock at two decimals and the quantity as typed.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Estoque do produto 000010 - GRAXA não é suficiente para "
                                                          "movimentação do documento.\rEstoque disponível: 4,60.\r"
                                                          "Quantidade informada na movimentação do documento: 5,4.")});
    t.Clica("BtOK");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    EXPECT_NEAR(EstoqueGraxa(), 4.6, 1e-9);
    m_msgs.registros.clear();
    // The refused row is retyped with 4,6, which exactly covers the stock and draws only the item
    // question.
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaGrade(QStringLiteral("4,6"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma este item?")});
    t.Clica("BtOK");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = 'S1'")).toInt(), 1);
    EXPECT_NEAR(EstoqueGraxa(), 0, 1e-9);
    t.Clica("BtCancelar");
    // Changed: the 4,6 it took plus 0,3 entered since cover 4,9, not 5,2.
    Movimento(QStringLiteral("01"), QStringLiteral("NF3"), 0.3, 1);
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F3);
    Cabecalho(QStringLiteral("S"), QStringLiteral("S1"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaGrade(QStringLiteral("5,2"));
    // In an alteration the refusal is the shorter message.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Estoque do produto 000010 insuficiente!")});
    m_msgs.registros.clear();
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaGrade(QStringLiteral("4,9"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma este item?")});
    t.Clica("BtOK");
    // 0.3 - (4.9 - 4.6) = 0.
    EXPECT_NEAR(EstoqueGraxa(), 0, 1e-9);
}

// The document left with Tab, or by a click on the still locked item grid,
// goes through the same check as Enter: a blank one is refused and keeps the
// cursor, a good one unlocks the grid.
TEST_F(MovEnSaiTela, DocumentoDeixadoComTabOuCliqueLiberaAGrade)
{
    struct Caso {
        const char* nome;
        bool tab;
    };
    // Each way of leaving the document runs on its own new inclusion.
    const Caso casos[] = {{"Tab", true}, {"clique na grade", false}};
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("E"));
        ASSERT_EQ(t.FocoNome(), QStringLiteral("Documento"));
        auto sai = [&] {
            if (c.tab)
                t.Tecla(Qt::Key_Tab);
            else
                QTest::mouseClick(t.f->GridEntSai->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            // processEvents lets focus changes and posted events settle before the checks.
            QCoreApplication::processEvents();
        };
        sai();
        EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Documento não pode ficar em branco!")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Documento"));
        EXPECT_FALSE(t.f->GridEntSai->isEnabled());
        m_msgs.registros.clear();
        // T1 is used for Tab and T2 for the click, so each pass saves its own document.
        t.Digita(QString::fromLatin1("T%1").arg(c.tab ? 1 : 2));
        sai();
        EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(t.f->GridEntSai->isEnabled());
        ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
        DigitaGrade(QStringLiteral("1"));
        DigitaGrade(QStringLiteral("2"));
        t.Clica("BtOK");
        EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = :P1 and TIPOMOV = 'E'"),
                        {QString::fromLatin1("T%1").arg(c.tab ? 1 : 2)})
                      .toDouble(),
                  2);
        t.Clica("BtCancelar");
    }
}

// A fuel is kept per tank: its grades are the codes of its tanks in the
// branch. A grade that is not one of them is refused and the look-up opens
// with the tanks to pick from; a tank of the branch whose grade link was
// lost (another branch's tank of the same code moved to another product)
// is still offered and accepted.
TEST_F(MovEnSaiTela, CombustivelEscolheOTanqueNaListaDeGrades)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000020', 'GASOLINA C', 'P', 1)"));
    // Three active tanks of 000020 in branch 01 and one in branch 02. Only 0101 is linked to the
    // product in PRODGRADE, and no GRADE row 0104 exists.
    const QList<QVariantList> tanques{{"01", "01/01", "TANQUE 1 GASOLINA", "000020"},
                                      {"01", "01/02", "TANQUE 2 GASOLINA", "000020"},
                                      {"01", "01/04", "TANQUE 4 GASOLINA", "000020"},
                                      {"02", "01/03", "TANQUE 3 OUTRA FILIAL", "000020"}};
    for (const QVariantList& tq : tanques)
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, CODPROD, ATIVO) "
                               "values (:P1, :P2, :P3, :P4, 'S')"), tq);
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0101', 'TANQUE 1')"));
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0102', 'TANQUE 2')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000020', '0101')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF9"));
    // The fuel accepted, its tanks are offered at once.
    DigitaGrade(QStringLiteral("20"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("ListaGrade"));
    auto itens = [this] {
        QStringList r;
        for (int i = 0; i < t.f->ListaGrade->count(); ++i)
            r << t.f->ListaGrade->item(i)->text();
        return r;
    };
    // Tank code 01/02 gives grade 0102, and so on; the branch 02 tank 01/03 is left out.
    const QStringList tanquesDaFilial{"0101 - TANQUE 1 GASOLINA", "0102 - TANQUE 2 GASOLINA", "0104 - TANQUE 4 GASOLINA"};
    EXPECT_EQ(itens(), tanquesDaFilial);
    // Esc leaves the list for the grade cell; the standard grade typed there
    // is refused and the tanks are offered again.
    t.Tecla(Qt::Key_Escape);
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    ASSERT_EQ(t.f->GridEntSai->currentColumn(), static_cast<int>(TFMovEnSai::ColGrade));
    EXPECT_FALSE(t.f->ListaGrade->isVisible());
    // 0000 is not one of the tanks.
    DigitaGrade(QStringLiteral("0000"));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Grade não cadastrada para este produto!")});
    ASSERT_EQ(t.FocoNome(), QStringLiteral("ListaGrade"));
    EXPECT_EQ(itens(), tanquesDaFilial);
    t.Tecla(Qt::Key_Down);
    t.Enter();
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColGrade)->text(), QStringLiteral("0102 - TANQUE 2 GASOLINA"));
    ASSERT_EQ(t.f->GridEntSai->currentColumn(), static_cast<int>(TFMovEnSai::ColQtde));
    DigitaGrade(QStringLiteral("5000"));
    // Another tank typed by its code.
    m_msgs.registros.clear();
    DigitaGrade(QStringLiteral("20"));
    t.Tecla(Qt::Key_Escape);
    // 104 is completed to 0104, tank 4.
    DigitaGrade(QStringLiteral("104"));
    EXPECT_EQ(t.f->GridEntSai->item(1, TFMovEnSai::ColGrade)->text(), QStringLiteral("0104 - TANQUE 4 GASOLINA"));
    DigitaGrade(QStringLiteral("3000"));
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    // Both tables hold one row per tank, ordered by grade and joined with ';'.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || '=' || cast(QUANTIDADE as integer), ';') from "
                                   "(select * from MVGERAL where CODPROD = '000020' and DOCUMENTO = 'NF9' order by CODGRADE)"))
                  .toString(),
              QStringLiteral("0102=5000;0104=3000"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || '=' || cast(QUANTIDADE as integer), ';') from "
                                   "(select * from MVENTSAI where CODPROD = '000020' order by CODGRADE)"))
                  .toString(),
              QStringLiteral("0102=5000;0104=3000"));
    // The stock of tank 2 in branch 01 is exactly the 5000 entered.
    EXPECT_EQ(Valor(QStringLiteral("select cast(ESTOQUE as integer) from COMPPROD where CODPROD = '000020' and "
                                   "CODGRADE = '0102' and CODEMPRESA = '01'")).toInt(),
              5000);
}

// Quantity and unit value cells hold digits, "," and "." only, the dots in
// thousands groups ("Número inválido."); eight digits before the comma are too many ("Número
// inválido!"). The refused cell is cleared and the document is not saved:
// an exit of -5 never adds stock, a value of -5 never reaches the ledger.
TEST_F(MovEnSaiRevalida, NumerosDaGradeSoComDigitosVirgulaEPonto)
{
    // 10 in stock, so exits are never refused for lack of stock before the number itself is
    // checked.
    Movimento(QStringLiteral("01"), QStringLiteral("NF0"), 10, 1);
    struct Caso {
        const char* tipo;
        const char* informaCusto;
        int coluna;
        const char* texto;
        const char* mensagem;
    };
    // Quantity cases are exits, value cases are entries with the cost typed. Signs, an exponent
    // and more than one comma draw the first message, as does "1.2,5", whose dot is not a
    // thousands group. Eight digits before the comma draw the second.
    const Caso casos[] = {
        {"S", "N", TFMovEnSai::ColQtde, "-5", "Número inválido."},
        {"S", "N", TFMovEnSai::ColQtde, "+3", "Número inválido."},
        {"S", "N", TFMovEnSai::ColQtde, "1e5", "Número inválido."},
        {"S", "N", TFMovEnSai::ColQtde, "1,2,3", "Número inválido."},
        {"S", "N", TFMovEnSai::ColQtde, "1.2,5", "Número inválido."},
        {"S", "N", TFMovEnSai::ColQtde, "12345678", "Número inválido!"},
        {"E", "S", TFMovEnSai::ColValor, "-5", "Número inválido."},
        {"E", "S", TFMovEnSai::ColValor, "1e5", "Número inválido."},
        {"E", "S", TFMovEnSai::ColValor, "12345678", "Número inválido!"},
    };
    Abre();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.texto);
        Executa(QStringLiteral("update PARAFAT set INFPCUSTOENTSAI = :P1"), {QString::fromLatin1(c.informaCusto)});
        // A new document per case, D1 to D9, so any stray save would show in the count.
        const QString doc = QStringLiteral("D%1").arg(++n);
        t.Tecla(Qt::Key_F2);
        Cabecalho(QString::fromLatin1(c.tipo), doc);
        DigitaGrade(QStringLiteral("10"));
        // To reach the value column, the quantity 2 is typed first.
        if (c.coluna == TFMovEnSai::ColValor)
            DigitaGrade(QStringLiteral("2"));
        ASSERT_EQ(t.f->GridEntSai->currentColumn(), c.coluna);
        m_msgs.registros.clear();
        DigitaGrade(QString::fromLatin1(c.texto));
        // Only the first message of each case is compared.
        EXPECT_EQ(Avisos().value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t.f->GridEntSai->item(0, c.coluna)->text(), QString());
        t.Clica("BtOK");
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = :P1"), {doc}).toInt(), 0);
        t.Clica("BtCancelar");
    }
    // Rows with agent kind 'A' are the screen's own, while Movimento writes 'C'. None were
    // written, and the stock is still the 10 from the setup entry.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where TIPOAGENTE = 'A'")).toInt(), 0);
    EXPECT_DOUBLE_EQ(EstoqueGraxa(), 10);
}

// Without the cost informed on entries and exits the price cell of an entry
// or exit takes no typing: the price stays the one the screen put there (a
// purchase still takes its typed price, see ItemComSerieSemNumerosNaoGrava).
TEST_F(MovEnSaiRevalida, PrecoSemCustoInformadoNaoEDigitado)
{
    Movimento(QStringLiteral("01"), QStringLiteral("NF0"), 10, 1);
    Executa(QStringLiteral("update PARAFAT set INFPCUSTOENTSAI = 'N'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("P1"));
    DigitaGrade(QStringLiteral("10"));
    DigitaGrade(QStringLiteral("2"));
    // The price the form proposed after the quantity. Typing 95 over it changes nothing and shows
    // no message.
    const QString preco = t.f->GridEntSai->item(0, TFMovEnSai::ColValor)->text();
    ClicaCelula(0, TFMovEnSai::ColValor);
    m_msgs.registros.clear();
    DigitaSemEnter(QStringLiteral("95"));
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColValor)->text(), preco);
    EXPECT_EQ(Avisos(), QStringList());
    t.Clica("BtCancelar");
}

// "Confirma este item?" answered No on a stored item of an altered
// document empties its row; Ok then removes that item as Del would (its
// ledger row, its stock, with the same stock check), so that the screen and
// the database agree.
TEST_F(MovEnSaiRevalida, ItemEsvaziadoNaAlteracaoSaiNoOk)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000011', 'SEBO', 'P')"));
    struct Caso {
        const char* nome;
        int linha;          // the row answered No (0 GRAXA 2, 1 SEBO 3)
        bool consumido;     // 2 of the SEBO have left stock since
        const char* itens;  // MVENTSAI after Ok
        const char* livro;  // the entry's ledger rows after Ok
        const char* aviso;  // refusal, or null
    };
    // In the first two cases one stored item is removed, with stock unchecked. In the third,
    // validation is on and a sale of 2 of SEBO leaves 3 - 2 = 1, so removing its 3 is refused and
    // both items stay.
    const Caso casos[] = {
        {"segunda linha", 1, false, "000010:2", "000010:2", nullptr},
        {"primeira linha", 0, false, "000011:3", "000011:3", nullptr},
        {"entrada já consumida", 1, true, "000010:2 000011:3", "000010:2 000011:3",
         "A quantidade máxima permitida para a alteração do produto 000011 - SEBO é 1,00 pois o mesmo já sofreu "
         "Movimentação."},
    };
    // Only the entry's own ledger rows: agent kind 'A' and document NF3, so the sale V1 is not
    // counted.
    const QString ledger = QStringLiteral("select list(trim(CODPROD) || ':' || cast(QUANTIDADE as integer), ' ') from (select * "
                                          "from MVGERAL where TIPOAGENTE = 'A' and DOCUMENTO = 'NF3' order by CODPROD)");
    const QString itens = QStringLiteral("select list(trim(CODPROD) || ':' || cast(QUANTIDADE as integer), ' ') from (select * "
                                         "from MVENTSAI where DOCUMENTO = 'NF3' order by CODPROD)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from MVENTSAI"));
        Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUE = :P1"), {c.consumido ? QStringLiteral("S") : QStringLiteral("N")});
        Abre();
        t.Tecla(Qt::Key_F2);
        Cabecalho(QStringLiteral("E"), QStringLiteral("NF3"));
        DigitaGrade(QStringLiteral("10"));
        DigitaGrade(QStringLiteral("2"));
        DigitaGrade(QStringLiteral("11"));
        DigitaGrade(QStringLiteral("3"));
        t.Clica("BtOK");
        t.Clica("BtCancelar");
        // The document starts with both items stored.
        ASSERT_EQ(Valor(itens).toString(), QStringLiteral("000010:2 000011:3"));
        if (c.consumido)
            Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                   "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '0000000001', 'V1', "
                                   "'000011', '0000', current_date, '55', 2, 0)"));
        t.Tecla(Qt::Key_F3);
        Cabecalho(QStringLiteral("E"), QStringLiteral("NF3"));
        ASSERT_EQ(t.f->GridEntSai->item(c.linha, TFMovEnSai::ColQtde)->text(), c.linha == 0 ? QStringLiteral("2,000")
                                                                                             : QStringLiteral("3,000"));
        ClicaCelula(c.linha, TFMovEnSai::ColQtde);
        m_msgs.registros.clear();
        m_msgs.respostas = {false};
        // Retyping the same quantity completes the row and raises the question, which is answered
        // No.
        DigitaGrade(c.linha == 0 ? QStringLiteral("2") : QStringLiteral("3"));
        ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma este item?")});
        EXPECT_TRUE(t.f->GridEntSai->item(c.linha, TFMovEnSai::ColCodigo)->text().isEmpty());
        m_msgs.registros.clear();
        t.Clica("BtOK");
        if (c.aviso)
            EXPECT_EQ(Avisos(), QStringList{QString::fromUtf8(c.aviso)});
        else
            EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(itens).toString(), QString::fromLatin1(c.itens));
        // Below, movement kinds under '50' count as entries and all others as exits, so the sale
        // of 2 takes 2 off SEBO's ledger total.
        EXPECT_EQ(Valor(ledger).toString(), QString::fromLatin1(c.livro));
        // The stock follows the ledger: what is left of each entry.
        for (const char* p : {"000010", "000011"})
            EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select coalesce(sum(ESTOQUE), 0) from COMPPROD where CODPROD = :P1"),
                                   {QString::fromLatin1(p)})
                                 .toDouble(),
                             Valor(QStringLiteral("select coalesce(sum(iif(TIPOMOV < '50', QUANTIDADE, -QUANTIDADE)), 0) "
                                                  "from MVGERAL where CODPROD = :P1"),
                                   {QString::fromLatin1(p)})
                                 .toDouble())
                << p;
        // Same closing as the other loops, so each case opens a fresh form.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// Enter on an empty code cell opens the product search; the product picked
// there is taken as if its code had been typed. Leaving the search without
// a choice changes nothing.
TEST_F(MovEnSaiRevalida, EnterNoCodigoVazioAbreAPesquisa)
{
    int pesquisas = 0;
    bool escolhe = true;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        // Any other dialog is left to the recorder untouched.
        if (d->objectName() != QStringLiteral("FPesqProduto"))
            return;
        ++pesquisas;
        if (!escolhe) {
            // Sair without a choice: the row stays empty and the mode stays I.
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
            return;
        }
        auto* busca = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
        ASSERT_TRUE(busca);
        // The typed GRAXA and Return bring back 000010, which is taken as if its code had been
        // typed.
        QTest::keyClicks(busca, QStringLiteral("GRAXA"));
        QTest::keyClick(busca, Qt::Key_Return);
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF5"));
    escolhe = false;
    t.Enter();
    EXPECT_EQ(pesquisas, 1);
    ASSERT_EQ(t.f->Modo(), QStringLiteral("I"));
    ASSERT_EQ(t.f->GridEntSai->rowCount(), 1);
    EXPECT_TRUE(t.f->GridEntSai->item(0, TFMovEnSai::ColCodigo)->text().isEmpty());
    escolhe = true;
    t.Enter();
    EXPECT_EQ(pesquisas, 2);
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColCodigo)->text(), QStringLiteral("000010"));
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColDescricao)->text(), QStringLiteral("GRAXA"));
    EXPECT_EQ(t.f->GridEntSai->currentColumn(), int(TFMovEnSai::ColQtde));
    DigitaGrade(QStringLiteral("2"));
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from MVENTSAI where DOCUMENTO = 'NF5'")).toString(), QStringLiteral("000010"));
}

// Under the grid, the stock of the row's product and grade: shown when the
// product is accepted and again for each row selected. The description is
// the cell's hint; number cells are right-aligned and an empty one shows
// "0," and the column's decimals.
TEST_F(MovEnSaiRevalida, EstoqueDaLinhaDicaEDesenhoDosNumeros)
{
    // Quantities use two decimals and values three.
    Executa(QStringLiteral("update PARAFAT set DECIMAISQTDEENT = 2, DECIMAISVLRENT = 3"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000011', 'SEBO DE CARNEIRO PARA "
                           "ENGRENAGENS', 'P')"));
    // GRAXA has 12 with 2 blocked, so available is 12 - 2 = 10, current is 12 and cost is 3,50.
    // SEBO has 7 with none blocked.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA, PRECOCUSTO) values "
                           "('01', '000010', '0000', 12, 2, 3.5)"));
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA, PRECOCUSTO) values "
                           "('01', '000011', '0000', 7, 0, 1.25)"));
    Abre();
    const auto rotulos = [this] {
        return QStringList{t.f->LbEstoqProd->text(), t.f->LbEstoqAtProd->text(), t.f->LbPrecoCusto->text()};
    };
    const QStringList graxa{QStringLiteral("Estoque Disponível: 10,00"), QStringLiteral("Estoque Atual: 12,00"),
                            QStringLiteral("Preço de Custo:3,50")};
    const QStringList sebo{QStringLiteral("Estoque Disponível: 7,00"), QStringLiteral("Estoque Atual: 7,00"),
                           QStringLiteral("Preço de Custo:1,25")};
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF6"));
    DigitaGrade(QStringLiteral("10"));
    EXPECT_EQ(rotulos(), graxa);
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("11"));
    EXPECT_EQ(rotulos(), sebo);
    DigitaGrade(QStringLiteral("1"));
    // Clicking a description cell selects its row, and the labels follow it.
    ClicaCelula(0, TFMovEnSai::ColDescricao);
    EXPECT_EQ(rotulos(), graxa);
    ClicaCelula(1, TFMovEnSai::ColDescricao);
    EXPECT_EQ(rotulos(), sebo);
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();

    QTableWidget* g = t.f->GridEntSai;
    EXPECT_EQ(g->item(1, TFMovEnSai::ColDescricao)->toolTip(), QStringLiteral("SEBO DE CARNEIRO PARA ENGRENAGENS"));
    const auto indice = [g](int linha, int coluna) { return g->model()->index(linha, coluna); };
    ASSERT_EQ(g->rowCount(), 3);
    // Row 2, the new empty row, displays 0 with its column's decimals although its cells hold no
    // text.
    EXPECT_EQ(t.f->DelegateNumeros->TextoExibido(indice(2, TFMovEnSai::ColQtde)), QStringLiteral("0,00"));
    EXPECT_EQ(t.f->DelegateNumeros->TextoExibido(indice(2, TFMovEnSai::ColValor)), QStringLiteral("0,000"));
    EXPECT_EQ(t.f->DelegateNumeros->TextoExibido(indice(2, TFMovEnSai::ColTotal)), QStringLiteral("0,000"));
    EXPECT_TRUE(g->item(2, TFMovEnSai::ColQtde)->text().isEmpty());
    // A filled cell displays its own text unchanged.
    EXPECT_EQ(t.f->DelegateNumeros->TextoExibido(indice(0, TFMovEnSai::ColQtde)), g->item(0, TFMovEnSai::ColQtde)->text());
    EXPECT_EQ(t.f->DelegateNumeros->TextoExibido(indice(2, TFMovEnSai::ColCodigo)), QString());
    for (int c : {TFMovEnSai::ColQtde, TFMovEnSai::ColValor, TFMovEnSai::ColTotal})
        EXPECT_TRUE(t.f->DelegateNumeros->Alinhamento(indice(0, c)) & Qt::AlignRight) << c;
    EXPECT_FALSE(t.f->DelegateNumeros->Alinhamento(indice(0, TFMovEnSai::ColDescricao)) & Qt::AlignRight);
}

// A document with a product deactivated since is not altered: neither
// loaded in mode "A" nor with F3 on the document picked in the search.
TEST_F(MovEnSaiRevalida, AlteracaoRecusadaComProdutoDesativado)
{
    Abre();
    Entrada(QStringLiteral("NF7"), QStringLiteral("2"));
    // The product is deactivated after the entry was saved.
    Executa(QStringLiteral("update PRODUTO set ATIVO = 'N' where CODPROD = '000010'"));
    const QString recusa = QStringLiteral("Não é possível alterar movimentos com produtos bloqueados.\rProduto bloqueado: "
                                          "000010 - GRAXA.");
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F3);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF7"));
    EXPECT_EQ(Avisos(), QStringList{recusa});
    // The refused alteration loads no row and leaves Ok disabled.
    EXPECT_EQ(t.f->GridEntSai->rowCount(), 0);
    EXPECT_FALSE(t.f->BtOK->isEnabled());
    t.Clica("BtCancelar");

    m_msgs.registros.clear();
    // The search is run with no filters typed.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.Tecla(Qt::Key_F8);
    // The hook is cleared so that no later dialog gets clicked.
    m_msgs.aoAbrirDialogo = {};
    ASSERT_TRUE(t.f->GridPesquisa->isVisible());
    t.f->GridPesquisa->setFocus();
    t.Enter();
    ASSERT_EQ(t.f->Modo(), QStringLiteral("P"));
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(Avisos(), QStringList{recusa});
    // The document stays in consultation.
    EXPECT_EQ(t.f->Modo(), QStringLiteral("P"));
    EXPECT_FALSE(t.f->BtOK->isEnabled());
}

// Tab on the last cell of a row leaves the row: a quantity typed there
// without Enter is checked as Enter checks it, and a refused one keeps the
// cursor on the row.
TEST_F(MovEnSaiRevalida, TabDeixandoALinhaConfereComoEnter)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF8"));
    DigitaGrade(QStringLiteral("10"));
    DigitaGrade(QStringLiteral("2"));
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaSemEnter(QStringLiteral("-5"));
    // ColReferencia is the last cell of the row here, and it receives the Tab.
    ClicaCelula(0, TFMovEnSai::ColReferencia);
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_Tab);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Número inválido.")});
    // -5 is refused and the cursor stays on row 0.
    EXPECT_EQ(t.f->GridEntSai->currentRow(), 0);
    ClicaCelula(0, TFMovEnSai::ColQtde);
    DigitaSemEnter(QStringLiteral("3"));
    ClicaCelula(0, TFMovEnSai::ColReferencia);
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_Tab);
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->GridEntSai->currentRow(), 1);
    EXPECT_EQ(t.f->GridEntSai->item(0, TFMovEnSai::ColQtde)->text(), QStringLiteral("3,000"));
}

// Del on a stored item of an altered document integrates the removal of
// its MVENTSAI row (action "E") with that of its ledger row.
TEST_F(MovEnSaiRevalida, DelDeItemGravadoIntegraAExclusao)
{
    // The login context is copied so it can be restored at the end. Only EXPECT checks follow, so
    // the restore always runs.
    const TLoginContext login = LoginContext();
    Executa(QStringLiteral("delete from PARAINT"));
    // PARAINT is reduced to one row that turns on integration of entries and exits.
    Executa(QStringLiteral("insert into PARAINT (IMPENTRADAS_SAIDAS) values ('S')"));
    LoginContext().UsarInteg = true;
    Abre();
    Entrada(QStringLiteral("NF9"), QStringLiteral("2"));
    // MVINTEG is cleared after the entry, so only the records from Del remain.
    Executa(QStringLiteral("delete from MVINTEG"));
    t.Tecla(Qt::Key_F3);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF9"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_Delete);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma exclusão deste item?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), 0);
    // One record per table, both with action E, ordered by table name.
    EXPECT_EQ(Valor(QStringLiteral("select list(TABELA || '|' || ACAO, ',') from (select TABELA, ACAO from MVINTEG order "
                                   "by TABELA)"))
                  .toString(),
              QStringLiteral("MVENTSAI|E,MVGERAL|E"));
    EXPECT_TRUE(Valor(QStringLiteral("select CHAVE from MVINTEG where TABELA = 'MVENTSAI'")).toString().endsWith(
        QStringLiteral(";E;NF9;000010;0000;")));
    LoginContext() = login;
}

// After an Ok the status line says what was written: the document, and
// whether it was included or altered; the next Ok starts from the mode's text.
TEST_F(MovEnSaiTela, OkDizNaBarraODocumentoGravado)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF200"));
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("2"));
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'NF200' and TIPOMOV = 'E'")).toDouble(), 2);
    EXPECT_EQ(t.f->Status->text(), QStringLiteral("Movimento incluído, documento NF200."));

    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F3);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF200"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("GridEntSai"));
    // Ok on an unchanged alteration rewrites the single item: there is still one row and 24 in
    // stock, not 48.
    t.Clica("BtOK");
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = 'NF200'")).toInt(), 1);
    EXPECT_EQ(Estoque(), 24);
    EXPECT_EQ(t.f->Status->text(), QStringLiteral("Movimento alterado, documento NF200."));

    // Leaving the option clears it.
    t.Clica("BtCancelar");
    EXPECT_EQ(t.f->Status->text(), QString());
}

// Enter on the Ok button, where the screen leaves the cursor after the
// last item, saves as a click does.
TEST_F(MovEnSaiTela, EnterNoBotaoOkGrava)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF201"));
    DigitaGrade(QStringLiteral("1"));
    DigitaGrade(QStringLiteral("3"));
    // The focus is put on Ok directly, as the form does after the last item.
    t.f->BtOK->setFocus();
    QTest::keyClick(t.f->BtOK, Qt::Key_Return);
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'NF201' and TIPOMOV = 'E'")).toDouble(), 3);
}

// On activation the screen reads whether the stock in transit counts
// (PARATLM); the available stock under the grid follows it. A database
// without that column is told to be updated, and the flag is taken as off.
TEST_F(MovEnSaiTela, AtivacaoLeOEstoqueEmTransito)
{
    // PARATLM needs a row for the update to have any effect.
    ASSERT_GE(Valor(QStringLiteral("select count(*) from PARATLM")).toInt(), 1);
    Executa(QStringLiteral("update PARATLM set ESTOQUEEMTRANSITO = 'S'"));
    // ESTOQUE 12, blocked 2, ESTOQUEDISPONIVEL 5. With the flag on, the available stock shows 5
    // instead of 12 - 2 = 10, the figure the last test gets.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA, ESTOQUEDISPONIVEL) "
                           "values ('01', '000001', '0000', 12, 2, 5)"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF300"));
    DigitaGrade(QStringLiteral("1"));
    EXPECT_EQ(t.f->LbEstoqProd->text(), QStringLiteral("Estoque Disponível: 5,00"));
    EXPECT_TRUE(Avisos().isEmpty()) << Avisos().join(QLatin1Char('|')).toStdString();
}

// The stock under the grid with thousands dots, rounded as every number the
// program shows (half away from zero on the digits of the value).
TEST_F(MovEnSaiTela, EstoqueDaLinhaComPontoDeMilhar)
{
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA) "
                           "values ('01', '000001', '0000', 1234.675, 0)"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF301"));
    DigitaGrade(QStringLiteral("1"));
    // 1234.675 rounds up to 1.234,68, with a dot grouping the thousands; nothing is blocked, so
    // the current stock reads the same.
    EXPECT_EQ(t.f->LbEstoqProd->text(), QStringLiteral("Estoque Disponível: 1.234,68"));
    EXPECT_EQ(t.f->LbEstoqAtProd->text(), QStringLiteral("Estoque Atual: 1.234,68"));
}

TEST_F(MovEnSaiTela, AtivacaoSemOParametroDoEstoqueEmTransito)
{
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA, ESTOQUEDISPONIVEL) "
                           "values ('01', '000001', '0000', 12, 2, 5)"));
    // Dropping the column makes the activation read fail.
    Executa(QStringLiteral("alter table PARATLM drop ESTOQUEEMTRANSITO"));
    Abre();
    // Exactly one message is shown on opening.
    ASSERT_EQ(m_msgs.registros.size(), 1);
    EXPECT_EQ(m_msgs.registros[0].titulo, QStringLiteral("Atenção! "));
    const QString texto = m_msgs.registros[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Ocorreu um erro na busca de dados.\rMotivo: "))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\rAtualize a Base de Dados."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("ESTOQUEEMTRANSITO"))) << texto.toStdString();
    // The screen goes on, the stock in transit off.
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F2);
    Cabecalho(QStringLiteral("E"), QStringLiteral("NF301"));
    DigitaGrade(QStringLiteral("1"));
    // With the flag off, the available stock is 12 - 2 = 10, and ESTOQUEDISPONIVEL is ignored.
    EXPECT_EQ(t.f->LbEstoqProd->text(), QStringLiteral("Estoque Disponível: 10,00"));
}
