// The product movement report driven from its filter screen: the balance
// before the first listed movement, entries and exits with the stored stock,
// who the movement was with, and the totals of the listed types.
#include "RelatorioPostoTeste.h"

#include "core/ui/Componentes.h"
#include "reports/management/station/FRlKardex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

// Fixture for the movement report. SetUp seeds one branch, one customer, three products and the
// movement rows every test below reads. MarcaTipos ticks chosen movement types in the screen's
// type list the way a user would.
class Kardex : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        ListagemDe(QStringLiteral("FRlKardex"));
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, RAZAOSOCIAL) values ('03', 'FILIAL TRES', 'F3')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'JOAO DA SILVA')"));
        // Product 000003 never moves. Product 000002 moves only in branch 03, which the branch and
        // movement-only filters are tested against.
        for (const char* p : {"('000001', 'OLEO MOTOR')", "('000002', 'FILTRO')", "('000003', 'ADITIVO')"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ") + QString::fromLatin1(p));
        // Columns follow the MVGERAL insert below: branch, agent kind, agent code, document,
        // product, date, movement type, quantity, unit cost. For product 000001 in branch 01, NF1
        // (5 at 2,00) falls before the 10/03 start of the first test and makes up its previous
        // balance of 5,00 and 10,00. It is followed by entry NF2, exits P1 and P2 of type 51, and
        // transfer T1 of type 64.
        const QList<QVariantList> razao{
            {"01", "F", "000009", "NF1", "000001", "2026-03-01", "01", 5.0, 2.0},
            {"01", "F", "000009", "NF2", "000001", "2026-03-10", "01", 10.0, 2.0},
            {"01", "C", "00000001", "P1", "000001", "2026-03-11", "51", 4.0, 0.0},
            {"01", "C", "00000077", "P2", "000001", "2026-03-12", "51", 1.0, 0.0},
            {"01", "A", "0000000000", "T1", "000001", "2026-03-13", "64", 2.0, 0.0},
            // Product 2 moved only in another branch.
            {"03", "F", "000009", "NF3", "000002", "2026-03-10", "01", 7.0, 3.0},
        };
        // The grade column is fixed at '0000', so every seeded movement is under the standard
        // grade that the first test expects as GRADE PADRAO.
        for (const QVariantList& r : razao)
            Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                   "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values (:P1, :P2, :P3, :P4, :P5, '0000', "
                                   ":P6, :P7, :P8, :P9)"),
                    r);
        // Links document T1 of branch 01 to destination branch 03, which the report prints as the
        // other party of the T1 exit ("03 - FILIAL TRES") in place of the agent.
        Executa(QStringLiteral("insert into TRANSFESTOQUE (CODEMPRESA, DOCUMENTO, DT_TRANSF, EMPRESAORIGEM, EMPRESADESTINO) "
                               "values ('01', 'T1', '2026-03-13', '01', '03')"));
    }
    // Ticks every type whose row text starts with one of the given two-digit codes, so {"51"}
    // matches a row such as "51 - ..."; rows whose codes are not given are not touched.
    void MarcaTipos(TTelaTeste<TFRlKardex>& t, const QStringList& tipos)
    {
        for (int i = 0; i < t.f->ListaTipoMov->count(); ++i) {
            QListWidgetItem* item = t.f->ListaTipoMov->item(i);
            if (tipos.contains(item->text().left(2))) {
                // With 37 types the row may sit below the visible area; scrolling first makes
                // visualItemRect give a rect inside the viewport, so the click reaches the item.
                t.f->ListaTipoMov->scrollToItem(item);
                QTest::mouseClick(t.f->ListaTipoMov->viewport(), Qt::LeftButton, {},
                                  t.f->ListaTipoMov->visualItemRect(item).center());
                if (item->checkState() != Qt::Checked) // a click on the text selects; the space key checks
                    QTest::keyClick(t.f->ListaTipoMov, Qt::Key_Space);
            }
        }
    }
};

// Product 000001 alone, the period 10/03 to 31/03 and the types ticked through ListaTodos: the
// printed block is checked line by line against the running balance.
TEST_F(Kardex, ListaOTipoDeMovimentoComSaldosETotais)
{
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    // The type list already holds its 37 rows as soon as the screen is shown.
    EXPECT_EQ(t.f->ListaTipoMov->count(), 37);
    t.Preenche("CodProdInic", QStringLiteral("1"));
    // Dates are typed as eight digits (day, month, year) and come back in the header as
    // 10/03/2026.
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Preenche("DataFim", QStringLiteral("31032026"));
    // A real mouse click near the left edge at mid height, so the toggle goes through the widget's
    // own event handling as a user's would.
    QTest::mouseClick(t.f->ListaTodos, Qt::LeftButton, {}, QPoint(6, t.f->ListaTodos->height() / 2));
    t.Clica("BtImprimir");
    // An empty message record means the print raised no message box.
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("PERIODO : 10/03/2026 A 31/03/2026"))) << texto.toStdString();
    // The block is found by its product header line, and every expected line is read relative to
    // it.
    const int ini = int(l.indexOf(QStringLiteral("PRODUTO.: 000001 OLEO MOTOR")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    // Worked balance: previous 5 at 10,00; NF2 adds 10, giving 15 and 30,00; P1 takes 4, giving 11
    // and 22,00; P2 takes 1, giving 10 and 20,00; T1 takes 2, giving 8 and 16,00. The exits print
    // the 2,00 cost although their rows store 0. Totals are entries 10, exits 4+1+2 = 7, final
    // stock 8. Agent 000009 has no supplier row and 00000077 no customer row, so both print NAO
    // CADASTRADO.
    const QStringList esperado{
        "GRADE...: 0000 GRADE PADRAO",
        "",
        "SALDO ANTERIOR............................................................:         5,00          10,00",
        "10/03/26 NF2        ENTRADA                    10,00                     2,00      15,00          30,00  000009 NAO CADASTRADO",
        "11/03/26 P1         SAIDA                                    4,00        2,00      11,00          22,00  00000001 JOAO DA SILVA",
        "12/03/26 P2         SAIDA                                    1,00        2,00      10,00          20,00  00000077 NAO CADASTRADO",
        "13/03/26 T1         SAIDA TRANSF. ESTOQUE                    2,00        2,00       8,00          16,00  03 - FILIAL TRES",
        "",
        "TOTAIS...............................:         10,00         7,00                   8,00",
        QString(139, QLatin1Char('-')),
    };
    // mid takes exactly esperado.size() lines after the header, so an extra or missing line
    // anywhere in the block fails the comparison.
    EXPECT_EQ(l.mid(ini + 1, esperado.size()), esperado) << texto.toStdString();
    // One product only: the first one alone was asked for.
    EXPECT_FALSE(texto.contains(QStringLiteral("FILTRO"))) << texto.toStdString();
    t.f->close();
}

// Only type 51 is ticked, and no product or period is typed.
TEST_F(Kardex, SoSaidasMarcadasEProdutoDeOutraFilial)
{
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    // Ticks only "51" through the list itself, without ListaTodos.
    MarcaTipos(t, {"51"});
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // The balance before the first listed exit; the totals leave the unlisted out.
    const int ini = int(l.indexOf(QStringLiteral("PRODUTO.: 000001 OLEO MOTOR")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    // Offset 3 skips the GRADE line and the blank line. The balance counts NF1 and NF2, which are
    // everything before P1, the first type 51 row: 5+10 = 15 at 2,00, giving 30,00.
    EXPECT_EQ(l.value(ini + 3),
              QStringLiteral("SALDO ANTERIOR............................................................:        15,00          30,00"));
    // Offset 7 comes after SALDO, P1, P2 and the blank line. Entries are 0, exits 4+1 = 5, final
    // 15-5 = 10; the type 64 exit of 2 after P2 is not subtracted.
    EXPECT_EQ(l.value(ini + 7), QStringLiteral("TOTAIS...............................:          0,00         5,00                  10,00"))
        << texto.toStdString();
    // Product 2 has no type 51 movement: not in the list at all.
    EXPECT_FALSE(texto.contains(QStringLiteral("FILTRO"))) << texto.toStdString();
    t.f->close();
}

// Product 000002 moved only in branch 03. The loop prints it once with the movement-only box off
// and once with it on, each time on a new screen.
TEST_F(Kardex, ProdutoMovimentadoSoEmOutraFilial)
{
    for (bool somenteMovimentados : {false, true}) {
        SCOPED_TRACE(somenteMovimentados);
        TTelaTeste<TFRlKardex> t;
        t.f = new TFRlKardex;
        t.f->show();
        t.Preenche("CodProdInic", QStringLiteral("2"));
        if (somenteMovimentados)
            QTest::mouseClick(t.f->ProdMov, Qt::LeftButton, {}, QPoint(6, t.f->ProdMov->height() / 2));
        QTest::mouseClick(t.f->ListaTodos, Qt::LeftButton, {}, QPoint(6, t.f->ListaTodos->height() / 2));
        t.Clica("BtImprimir");
        const QString texto = Texto();
        // With the box off, the product still gets its block although it has no movement here;
        // with it on, nothing remains to print.
        EXPECT_EQ(texto.contains(QStringLiteral("PRODUTO.: 000002 FILTRO")), !somenteMovimentados) << texto.toStdString();
        // Nothing left to list: the header and the notice, not a blank page.
        EXPECT_EQ(texto.contains(QStringLiteral("registro de dados para este relat")), somenteMovimentados)
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("PERIODO : "))) << texto.toStdString();
        // The block of an unmoved product ends with zero entries, exits and stock.
        if (!somenteMovimentados)
            EXPECT_TRUE(texto.contains(QStringLiteral("TOTAIS...............................:          0,00         "
                                                      "0,00                   0,00")))
                << texto.toStdString();
        t.f->close();
    }
}

// No product at all (a new station): the page header and the notice.
TEST_F(Kardex, SemProdutosMostraCabecalhoEAviso)
{
    // Both tables are emptied, so no product at all can match the default filters.
    Executa(QStringLiteral("delete from MVGERAL"));
    Executa(QStringLiteral("delete from PRODUTO"));
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    t.Clica("BtImprimir");
    // An empty report raises no message; the notice is printed instead.
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("PERIODO : "))) << texto.toStdString();
    // The printer's code page: the accents are not compared here.
    EXPECT_TRUE(texto.contains(QStringLiteral("registro de dados para este relat"))) << texto.toStdString();
    t.f->close();
}

// Each bad entry is refused with a message and the offending field is blanked, while the same
// screen stays open for the next attempt.
TEST_F(Kardex, ProdutoNaoCadastradoEIntervaloInvertido)
{
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    // No product matches code 9.
    t.Preenche("CodProdInic", QStringLiteral("9"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto não cadastrado !")});
    EXPECT_EQ(t.Campo("CodProdInic")->text(), QString());
    // Clears the recorded messages so the next expectation sees only the range error.
    m_msgs.registros.clear();
    t.Preenche("CodProdInic", QStringLiteral("3"));
    // 3 to 1 is an inverted range; it is the final code that gets cleared.
    t.Preenche("CodProdFim", QStringLiteral("1"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto inicial maior que o final !")});
    EXPECT_EQ(t.Campo("CodProdFim")->text(), QString());
    t.f->close();
}

// Supplier 000009, group 002 and subgroup 001 are given to product 000002 only. A valid code
// narrows the print to that product, and product 000001, having none, drops out. An unknown code
// stops the print with its message.
TEST_F(Kardex, FornecedorGrupoESubgrupoRestringemOsProdutos)
{
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000009', 'DISTRIBUIDORA')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'FILTROS')"));
    Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) values ('002', '001', 'AR')"));
    Executa(QStringLiteral("update PRODUTO set PRINCIPALFORNEC = '000009', CODGRUPO = '002', CODSUBGRUPO = '001' "
                           "where CODPROD = '000002'"));
    // One row per case: the field typed into, the code, whether products 000001 and 000002 should
    // appear, and the expected message, left empty when the print must go through.
    struct Caso {
        const char *campo, *codigo;
        bool lista1, lista2;
        QString mensagem;
    };
    const QList<Caso> casos{
        {"CodFornec", "9", false, true, {}},
        {"CodGrupo", "2", false, true, {}},
        {"CodFornec", "8", false, false, QStringLiteral("Fornecedor não cadastrado !")},
        {"CodGrupo", "7", false, false, QStringLiteral("Código de grupo não cadastrado !")},
        {"CodSubGrupo", "5", false, false, QStringLiteral("Sub-grupo não cadastrado !")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + std::string(" ") + c.codigo);
        // Each case gets a fresh screen and an empty message record.
        m_msgs.registros.clear();
        TTelaTeste<TFRlKardex> t;
        t.f = new TFRlKardex;
        t.f->show();
        t.Preenche(c.campo, QString::fromLatin1(c.codigo));
        t.Clica("BtImprimir");
        // An empty mensagem means no message at all.
        EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        if (c.mensagem.isEmpty()) {
            const QString texto = Texto();
            EXPECT_EQ(texto.contains(QStringLiteral("PRODUTO.: 000001")), c.lista1) << texto.toStdString();
            EXPECT_EQ(texto.contains(QStringLiteral("PRODUTO.: 000002 FILTRO")), c.lista2) << texto.toStdString();
        } else {
            // A refused code leaves its field blank.
            EXPECT_EQ(t.Campo(c.campo)->text(), QString());
        }
        t.f->close();
    }
}

// A grade of the first product, chosen from the list the first product
// builds on Enter, limits the report to that product and grade and closes
// the other filters; a bad code typed and left with Enter is refused there.
TEST_F(Kardex, GradeEscolhidaLimitaOProdutoEFechaOsOutrosFiltros)
{
    // GRADE 1 gives CAMISETA grades of its own. PRODGRADE below links it to 0101 and 0102, and
    // each grade gets one entry (NF0101, NF0102) of 3 at 1,00 on 10/03.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000004', 'CAMISETA', 1)"));
    for (const char* g : {"('0101', 'AZUL')", "('0102', 'VERDE')"})
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ") + QString::fromLatin1(g));
    for (const char* g : {"0101", "0102"}) {
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000004', :P1)"), {QString::fromLatin1(g)});
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'F', '000009', :P1, '000004', "
                               ":P2, '2026-03-10', '01', 3, 1)"),
                {QStringLiteral("NF") + QString::fromLatin1(g), QString::fromLatin1(g)});
    }
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    // Made the active window so focus changes and key presses reach the screen's widgets.
    QApplication::setActiveWindow(t.f);
    EXPECT_FALSE(t.f->ComboGrade->isEnabled());
    // A product without grades of its own offers only the standard one.
    t.Preenche("CodProdInic", QStringLiteral("1"));
    // Enter on the product code fills the grade list from that product.
    QTest::keyClick(t.Campo("CodProdInic"), Qt::Key_Return);
    ASSERT_EQ(t.f->ComboGrade->count(), 1);
    EXPECT_EQ(t.f->ComboGrade->itemText(0), QStringLiteral("0000 - GRADE PADRÃO"));

    // Typing a new code disables the grade list again until the code is accepted with Enter.
    t.Preenche("CodProdInic", QStringLiteral("4"));
    EXPECT_FALSE(t.f->ComboGrade->isEnabled());
    QTest::keyClick(t.Campo("CodProdInic"), Qt::Key_Return);
    // The accepted code is zero-filled to six digits, and the description is shown beside it.
    EXPECT_EQ(t.Campo("CodProdInic")->text(), QStringLiteral("000004"));
    EXPECT_EQ(t.Campo("MostraProdutoInic")->text(), QStringLiteral("CAMISETA"));
    ASSERT_TRUE(t.f->ComboGrade->isEnabled());
    // Two grades, AZUL then VERDE. Focus moves to the list so a grade can be picked at once.
    EXPECT_EQ(t.f->ComboGrade->count(), 2);
    EXPECT_EQ(t.f->ComboGrade->itemText(1), QStringLiteral("0102 - VERDE"));
    EXPECT_TRUE(t.f->ComboGrade->hasFocus());
    // The other filters stay open until a grade is picked.
    EXPECT_TRUE(t.Campo("CodFornec")->isEnabled());
    // The two Down presses land on the second grade, VERDE.
    QTest::keyClick(t.f->ComboGrade, Qt::Key_Down);
    QTest::keyClick(t.f->ComboGrade, Qt::Key_Down);
    ASSERT_EQ(t.f->ComboGrade->currentText(), QStringLiteral("0102 - VERDE"));
    // Picking a grade closes the last product and the supplier, group and subgroup fields.
    for (const char* c : {"CodProdFim", "CodFornec", "CodGrupo", "CodSubGrupo"})
        EXPECT_FALSE(t.Campo(c)->isEnabled()) << c;
    // Enter on the grade skips the closed last product.
    QTest::keyClick(t.f->ComboGrade, Qt::Key_Return);
    // Focus skips CodProdFim, now closed, and lands on the start date.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DataIni"));
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("31032026"));
    QTest::mouseClick(t.f->ListaTodos, Qt::LeftButton, {}, QPoint(6, t.f->ListaTodos->height() / 2));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QString texto = Texto();
    // Only grade 0102 is printed: neither the other grade's code nor product 000001 appears.
    EXPECT_TRUE(texto.contains(QStringLiteral("GRADE...: 0102 VERDE"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("0101"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("OLEO MOTOR"))) << texto.toStdString();

    // Field checks on Enter: the bad code is refused where it was typed.
    const struct {
        const char* campo;
        const char* codigo;
        const char* mensagem;
    } casos[] = {{"CodProdInic", "77", "Produto não cadastrado !"},
                 {"CodFornec", "8", "Fornecedor não cadastrado !"},
                 {"CodGrupo", "7", "Código de grupo não cadastrado !"}};
    // After printing, the same screen takes each bad code with Enter: the message is raised, the
    // field is blanked and focus stays on it.
    for (const auto& c : casos) {
        m_msgs.registros.clear();
        t.Preenche(c.campo, QString::fromLatin1(c.codigo));
        QTest::keyClick(t.Campo(c.campo), Qt::Key_Return);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.campo;
        EXPECT_EQ(t.Campo(c.campo)->text(), QString()) << c.campo;
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    t.f->close();
}

// Enter on an empty code opens the search of its kind: the chosen row fills
// the code (and the list beside it), no choice leaves the field as it was.
TEST_F(Kardex, CodigoVazioComEnterAbreAPesquisa)
{
    // One supplier and one group give the searches something to find.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000009', 'DISTRIBUIDORA')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'FILTROS')"));
    struct Caso {
        const char* nome;
        const char* campo;
        const char* dialogo;
        const char* digitado;
        bool escolhe;
        const char* codigo;
        const char* mostrado; // description field or list text
        const char* foco;
    };
    // Each case holds a label, the field, the search dialog expected to open, the text typed into
    // its search box, whether the row is accepted, the code and shown text expected afterwards,
    // and the field expected to hold focus (nullptr skips that check).
    const Caso casos[] = {
        {"produto inicial", "CodProdInic", "FPesqProduto", "filtro", true, "000002", "FILTRO", nullptr},
        {"produto inicial sem escolha", "CodProdInic", "FPesqProduto", "filtro", false, "", "", "CodProdInic"},
        {"produto final", "CodProdFim", "FPesqProduto", "aditivo", true, "000003", "ADITIVO", "DataIni"},
        {"produto final sem escolha", "CodProdFim", "FPesqProduto", "aditivo", false, "", "", "CodProdFim"},
        {"fornecedor", "CodFornec", "FPesqFornece", "distr", true, "000009", "DISTRIBUIDORA - 000009", "CodGrupo"},
        {"grupo", "CodGrupo", "FFiltroGr", "filt", true, "002", "FILTROS - 002", "CodSubGrupo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A recorder created anew in each pass, so dialogs and messages of one case do not carry
        // into the next.
        TGravadorMensagens mensagens;
        const QString digitado = QString::fromLatin1(c.digitado);
        const bool escolhe = c.escolhe;
        // Runs against the dialog as it opens. The typed text and the choice are copied into the
        // callback.
        mensagens.aoAbrirDialogo = [digitado, escolhe](QDialog* d) {
            auto* ed = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
            ASSERT_NE(ed, nullptr);
            QTest::keyClicks(ed, digitado);
            // When the dialog has a BtPesquisar button, as the group search does, the search is
            // run by clicking it, and the dialog is then closed with Escape.
            if (auto* pesquisar = d->findChild<QPushButton*>(QStringLiteral("BtPesquisar"))) {
                // The group search looks only when asked; closing then leaves the row found.
                QTest::mouseClick(pesquisar, Qt::LeftButton);
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : ed, Qt::Key_Escape);
                return;
            }
            // Return takes the row under focus. Escape leaves with no choice, so the field must
            // stay empty.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : ed, escolhe ? Qt::Key_Return : Qt::Key_Escape);
        };
        TTelaTeste<TFRlKardex> t;
        t.f = new TFRlKardex;
        t.f->show();
        QApplication::setActiveWindow(t.f);
        // Focus is put on the field first, so the Enter is handled by the field itself with an
        // empty code.
        t.Campo(c.campo)->setFocus();
        QTest::keyClick(t.Campo(c.campo), Qt::Key_Return);
        // Exactly one dialog of the expected kind opens, and no message is raised.
        EXPECT_EQ(mensagens.dialogos, QStringList{QString::fromLatin1(c.dialogo)});
        EXPECT_EQ(mensagens.Textos(), QStringList());
        EXPECT_EQ(t.Campo(c.campo)->text(), QString::fromLatin1(c.codigo));
        const QString campo = QString::fromLatin1(c.campo);
        // Product codes show their description in a line edit; supplier and group show the chosen
        // row in their list as name and code.
        if (campo.startsWith(QStringLiteral("CodProd")))
            EXPECT_EQ(t.Campo(campo == QLatin1String("CodProdInic") ? "MostraProdutoInic" : "MostraProdutoFim")->text(),
                      QString::fromLatin1(c.mostrado));
        else
            EXPECT_EQ((campo == QLatin1String("CodFornec") ? t.f->MostraFornec : t.f->MostraGrupo)->currentText(),
                      QString::fromLatin1(c.mostrado));
        // An accepted choice moves focus on (CodProdFim to DataIni, CodFornec to CodGrupo,
        // CodGrupo to CodSubGrupo), while a dismissed search keeps it on the field.
        if (c.foco)
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        t.f->close();
        // Flushes deferred deletions so objects released with deleteLater by the closed screen are
        // gone before the next case opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The supplier and group lists are in name order and follow their codes;
// a row chosen in a list fills the code and restricts the report. The
// subgroup list offers the typed group's subgroups only.
TEST_F(Kardex, ListasDeFornecedorEGrupoEmOrdemDeNome)
{
    // Inserted out of name order, ZETA first, so the list order can only come from sorting.
    for (const char* f : {"('000009', 'ZETA DISTRIBUIDORA')", "('000004', 'ALFA COMERCIO')"})
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ") + QString::fromLatin1(f));
    // FILTROS has the higher code, 002, yet must come first, so the order is by name and not by
    // code.
    for (const char* g : {"('001', 'OLEOS')", "('002', 'FILTROS')"})
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ") + QString::fromLatin1(g));
    // Each group gets one subgroup, both numbered 001, so the subgroup list shows whether it
    // filters by the typed group.
    for (const char* s : {"('002', '001', 'AR')", "('001', '001', 'MOTOR')"})
        Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) values ") + QString::fromLatin1(s));
    // Only product 000002 gets supplier 000009 and group 002.
    Executa(QStringLiteral("update PRODUTO set PRINCIPALFORNEC = '000009', CODGRUPO = '002' where CODPROD = '000002'"));
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    const auto itens = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(itens(t.f->MostraFornec), (QStringList{"ALFA COMERCIO - 000004", "ZETA DISTRIBUIDORA - 000009"}));
    EXPECT_EQ(itens(t.f->MostraGrupo), (QStringList{"FILTROS - 002", "OLEOS - 001"}));
    // Nothing is picked in the supplier list until a code or a row is chosen.
    EXPECT_EQ(t.f->MostraFornec->currentIndex(), -1);
    // A typed code shows its row once accepted.
    t.Preenche("CodGrupo", QStringLiteral("2"));
    QTest::keyClick(t.Campo("CodGrupo"), Qt::Key_Return);
    EXPECT_EQ(t.f->MostraGrupo->currentText(), QStringLiteral("FILTROS - 002"));
    // Group 002 offers only its own subgroup AR, not MOTOR of group 001.
    EXPECT_EQ(itens(t.f->MostraSubGrupo), QStringList{"AR - 001"});
    // A row chosen in the supplier list fills the code.
    t.f->MostraFornec->setFocus();
    // From no selection, the first Down picks ALFA and the second picks ZETA, whose code 000009
    // then fills CodFornec.
    QTest::keyClick(t.f->MostraFornec, Qt::Key_Down);
    QTest::keyClick(t.f->MostraFornec, Qt::Key_Down);
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000009"));
    QTest::mouseClick(t.f->ListaTodos, Qt::LeftButton, {}, QPoint(6, t.f->ListaTodos->height() / 2));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QString texto = Texto();
    // Supplier 000009 restricts the print to product 000002.
    EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO.: 000002 FILTRO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("OLEO MOTOR"))) << texto.toStdString();
    // The form is cleared after the report, lists included.
    EXPECT_EQ(t.f->MostraFornec->currentIndex(), -1);
    EXPECT_EQ(t.f->MostraGrupo->currentIndex(), -1);
    t.f->close();
}

// Up goes back one field, the lists included; in the type list it moves
// between the types instead.
TEST_F(Kardex, SetaParaCimaVoltaAoCampoAnterior)
{
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Campo("CodSubGrupo")->setFocus();
    // Each step is read from the widget holding focus after the press, so a press that left focus
    // in place would show up as a repeated name.
    const QStringList esperado{"MostraGrupo", "CodGrupo", "MostraFornec", "CodFornec", "DataFim", "DataIni"};
    QStringList visitados;
    for (int i = 0; i < esperado.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        visitados << t.FocoNome();
    }
    EXPECT_EQ(visitados, esperado);
    t.f->ListaTipoMov->setFocus();
    // Row 3 with focus on the list: Up must move to row 2 and keep focus in the list.
    t.f->ListaTipoMov->setCurrentRow(3);
    QTest::keyClick(t.f->ListaTipoMov, Qt::Key_Up);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ListaTipoMov"));
    EXPECT_EQ(t.f->ListaTipoMov->currentRow(), 2);
    t.f->close();
}

// The types are offered under their full names, code first.
TEST_F(Kardex, TiposDeMovimentoComOsNomesDaLista)
{
    TTelaTeste<TFRlKardex> t;
    t.f = new TFRlKardex;
    t.f->show();
    ASSERT_EQ(t.f->ListaTipoMov->count(), 37);
    // Pairs of row index and exact text. Row 16 keeps its trailing spaces, since the whole string
    // is compared. Row 28 is type 64, the transfer used by T1 in the fixture.
    const QList<QPair<int, QString>> casos{
        {0, QStringLiteral("01 - Entrada de NF")},
        {1, QStringLiteral("02 - Entrada de Inventário")},
        {5, QStringLiteral("06 - Entrada via docto próprio ou via devolução de venda")},
        {16, QStringLiteral("52 - Saída de Inventário      ")},
        {28, QStringLiteral("64 - Saída via tranf. entre filiais")},
        {34, QStringLiteral("96 - Saída por encerramento")},
    };
    for (const auto& [linha, texto] : casos)
        EXPECT_EQ(t.f->ListaTipoMov->item(linha)->text(), texto) << linha;
}
