// The NF layout editor driven as a user: opening on an empty layout, moving
// fields between the lists up to the limit, generating the Tabulação page
// and accepting it (position swaps, the reduced-base question, a failure that
// writes nothing).
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "invoicing/layouts/FTabNF.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace {

struct Tela : TTelaTeste<TFTabNF> {
    // Each helper looks the widget up by object name on every call, so the named child must exist
    // on the form; findChild returns null for a missing name and these helpers use the result
    // without a check.
    QListWidget* ListaW(const char* nome) const { return f->findChild<QListWidget*>(QString::fromLatin1(nome)); }
    QSpinBox* Numero(const QString& nome) const { return f->findChild<QSpinBox*>(nome); }
    QCheckBox* Marca(const char* nome) const { return f->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
    // Texts come back in display order, which lets the tests compare list order directly, e.g. {A,
    // B, D} before a move and {A, B, C} after.
    QStringList Itens(const char* lista) const
    {
        QStringList r;
        for (int i = 0; i < ListaW(lista)->count(); ++i)
            r << ListaW(lista)->item(i)->text();
        return r;
    }
    // Clicks the item of the list with this text.
    void Seleciona(const char* lista, const QString& texto)
    {
        // An exact match is required, so "CAMPO12" would not find "CAMPO122"; if nothing matches,
        // the ASSERT returns from this helper only and the calling test goes on without the click.
        QListWidget* l = ListaW(lista);
        const auto achados = l->findItems(texto, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << texto.toStdString();
        // visualItemRect is only inside the viewport for a visible item; in the 122-field list,
        // CAMPO122 must be scrolled into view before its centre can be clicked.
        l->scrollToItem(achados.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(achados.first()).center());
    }
    // Clicks into a number box, selects it and types the value.
    void Digita(const QString& nome, int valor)
    {
        QSpinBox* s = Numero(nome);
        // Focusing and selecting all first makes the typed digits replace the current value
        // instead of being added to it; the Tab afterwards leaves the box, so the value is
        // committed before the next step reads or saves it.
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, QString::number(valor));
        QTest::keyClick(s, Qt::Key_Tab);
    }
};

// Runs the query and turns each row into its columns joined by '|' in select order, e.g.
// "3|C|S|4|12|8|2"; a query with no rows gives an empty list.
QStringList LinhasTabNF(TConexao* c, const QString& sql)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
        QStringList colunas;
        for (int i = 0; i < q.DataSet()->FieldCount(); ++i)
            colunas << q.DataSet()->Fields(i).AsString();
        r << colunas.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

class FTabNFTeste : public CadastroTeste
{
protected:
    // Each test lays out its own form: the default layout of a new database
    // goes first.
    void SetUp() override
    {
        // The base set-up runs first, and then every TABULANF row is removed, so each test builds
        // exactly the layout it checks.
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from TABULANF"));
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture tears down.
        delete m_tela.f;
        CadastroTeste::TearDown();
    }
    Tela& Abre()
    {
        // Each call creates a new form, so a caller that opens twice must delete and null the
        // previous one first, as SemNotaUnicaPerguntaPelaBaseReduzida does. show() is needed
        // because the tests check isVisible and click by on-screen geometry.
        m_tela.f = new TFTabNF;
        m_tela.f->show();
        return m_tela;
    }
    void Campo(int posicao, const QString& nome, const QString& escolhido)
    {
        // Inserts a non-fixed ('N') field of type 'M' with zero line, column, size and decimals;
        // escolhido 'S' puts it in MostraNota (printed) and 'N' in MostraNomes (available), as
        // AceitaTrocandoAsPosicoes shows on opening.
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TIPO, LINHA, COLUNA, "
                               "TAMANHO, DECIMAIS) values (:P1, :P2, :P3, 'N', 'M', 0, 0, 0, 0)"),
                {posicao, nome, escolhido});
    }
    // Printed A, B, D at 1..3 and C available at 7; one operation type and
    // PARAFAT give the reduced-base discount; the NF is single-invoice.
    void Layout()
    {
        // The gap between 3 and 7 is deliberate: after D leaves and C comes in, C takes position 3
        // and D gets 7, so positions are swapped and not renumbered.
        Campo(1, QStringLiteral("A"), QStringLiteral("S"));
        Campo(2, QStringLiteral("B"), QStringLiteral("S"));
        Campo(3, QStringLiteral("D"), QStringLiteral("S"));
        Campo(7, QStringLiteral("C"), QStringLiteral("N"));
        // This fixed row, selected 'S' at position 20, is what starts ckNotaUnica checked.
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TIPO) values "
                               "(20, 'Gera Nota Unica', 'S', 'S', 'M')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        // BaseReduzida reads a single ICMSBASEREDUZIDA from CDOPERC, so this inserted type with
        // 'S' is the one whose flag the tests follow.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ICMSBASEREDUZIDA) values "
                               "('001', 'VENDA', '2', 'S')"));
        // PARAFAT is replaced by a single row so that its one flag also starts as 'S'.
        Executa(QStringLiteral("delete from PARAFAT"));
        Executa(QStringLiteral("insert into PARAFAT (ICMSBASEREDUZIDA) values ('S')"));
    }
    QStringList Tabela() const
    {
        // Every editable column is read, so comparing a snapshot from before a failed accept with
        // one from after catches any partial write.
        return LinhasTabNF(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, LINHA, COLUNA, "
                                                      "TAMANHO, DECIMAIS from TABULANF order by POSICAO"));
    }
    QString BaseReduzida()
    {
        // Gives "PARAFAT/CDOPERC", e.g. "S/S" right after Layout and "N/N" once the user agrees to
        // drop the reduced-base discount.
        return Valor(QStringLiteral("select ICMSBASEREDUZIDA from PARAFAT")).toString() + QLatin1Char('/') +
               Valor(QStringLiteral("select ICMSBASEREDUZIDA from CDOPERC")).toString();
    }
    Tela m_tela;
};

// An empty layout opens without a warning: the Campos page shows its two
// lists and its buttons, the Tabulação page tells what to do, and the
// warning answers the user's own Gera Tabulação.
TEST_F(FTabNFTeste, TabelaVaziaGanhaAsLinhasDeAjusteEAbreSemAviso)
{
    // The recorder exists before the form opens, so any warning shown while opening would be
    // caught; an empty list proves the form opened silently.
    TGravadorMensagens msgs;
    Tela& t = Abre();
    EXPECT_EQ(msgs.Textos(), QStringList());
    // Pending events are processed so the widgets have their final sizes before their heights and
    // widths are checked.
    QApplication::processEvents();
    for (const char* nome : {"MostraNota", "MostraNomes", "BtEsq", "BtDir", "BtIncluiTodos", "BtExcluiTodos",
                             "SpinButton1Up", "SpinButton1Down", "BtGerarTab"}) {
        SCOPED_TRACE(nome);
        auto* w = t.f->findChild<QWidget*>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // More than 10 pixels each way catches a widget that is visible but collapsed to nothing.
        EXPECT_GT(w->height(), 10);
        EXPECT_GT(w->width(), 10);
    }
    t.Clica("BtGerarTab");
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Favor selecionar pelo menos um campo para ser impresso!")});
    msgs.registros.clear();
    // Even though SetUp emptied the table, nine fixed setting rows now hold positions 1 to 9.
    EXPECT_EQ(LinhasTabNF(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME from TABULANF where FIXO = 'S' order by "
                                                     "POSICAO")),
              (QStringList{QStringLiteral("1|Qtd. De Itens"), QStringLiteral("2|Linhas Entre NF"),
                           QStringLiteral("3|Qtd. Linhas Adic."), QStringLiteral("4|Qtd. Colunas Adic."),
                           QStringLiteral("5|Linha Peso/Adic."), QStringLiteral("6|Formulario Continuo"),
                           QStringLiteral("7|Ordem de Impressão"), QStringLiteral("8|Valor Unitario Desc"),
                           QStringLiteral("9|Total Item Desc")}));
    EXPECT_TRUE(t.Itens("MostraNota").isEmpty());
    EXPECT_TRUE(t.Itens("MostraNomes").isEmpty());
    // The Tabulação page only tells what to do; no click on it writes.
    t.f->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    msgs.registros.clear();
    t.Clica("BtIncluiTodos");
    t.Clica("BtExcluiTodos");
    t.Clica("BtEsq");
    // Each click on lists that are both empty gives exactly one warning, in click order: nothing
    // available, nothing printed, no item chosen.
    EXPECT_EQ(msgs.Textos(), (QStringList{QStringLiteral("Nenhum campo disponível!"),
                                          QStringLiteral("Nenhum campo selecionado para a nota fiscal!"),
                                          QStringLiteral("Favor selecionar um item para poder incluir na nota fiscal!")}));
}

TEST_F(FTabNFTeste, LimiteDeCentoEVinteCampos)
{
    // Fields CAMPO001 to CAMPO122 start available; arg pads to three digits, so 7 becomes
    // "CAMPO007".
    for (int i = 1; i <= 122; ++i)
        Campo(i, QStringLiteral("CAMPO%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("N"));
    TGravadorMensagens msgs;
    Tela& t = Abre();
    msgs.registros.clear();
    t.Clica("BtIncluiTodos");
    // Including all moves the first 120 fields and gives a single warning, leaving CAMPO121 and
    // CAMPO122 behind.
    EXPECT_EQ(msgs.Textos(),
              QStringList{QStringLiteral("O limite máximo de campos para gerar a tabulação é de 120 campos.")});
    EXPECT_EQ(t.Itens("MostraNota").size(), 120);
    EXPECT_EQ(t.Itens("MostraNomes"), (QStringList{QStringLiteral("CAMPO121"), QStringLiteral("CAMPO122")}));
    // A single field past the limit does not move either.
    t.Seleciona("MostraNomes", QStringLiteral("CAMPO122"));
    t.Clica("BtEsq");
    // A second message is added, so the single move is refused as well, and both lists keep their
    // sizes of 120 and 2.
    EXPECT_EQ(msgs.Textos().size(), 2);
    EXPECT_EQ(t.Itens("MostraNota").size(), 120);
    EXPECT_EQ(t.Itens("MostraNomes").size(), 2);
}

TEST_F(FTabNFTeste, OrdemDosCamposPelasSetas)
{
    Layout();
    TGravadorMensagens msgs;
    Tela& t = Abre();
    struct Caso {
        const char* botao;
        QString campo;
        QStringList lista;
    };
    // Each button is clicked twice: B goes first and the second Up leaves {B, A, D}; A goes last
    // and the second Down leaves {B, D, A}, with no message at either edge.
    const QList<Caso> casos{
        {"SpinButton1Up", QStringLiteral("B"), {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("D")}},
        {"SpinButton1Up", QStringLiteral("B"), {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("D")}},
        {"SpinButton1Down", QStringLiteral("A"), {QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("A")}},
        {"SpinButton1Down", QStringLiteral("A"), {QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("A")}},
    };
    for (const Caso& c : casos) {
        t.Seleciona("MostraNota", c.campo);
        t.Clica(c.botao);
        EXPECT_EQ(t.Itens("MostraNota"), c.lista) << c.botao << " " << c.campo.toStdString();
        // The current item follows the moved field, so repeated clicks keep working on the same
        // field.
        EXPECT_EQ(t.ListaW("MostraNota")->currentItem()->text(), c.campo);
    }
    EXPECT_TRUE(msgs.Textos().isEmpty());
}

TEST_F(FTabNFTeste, AceitaTrocandoAsPosicoes)
{
    Layout();
    TGravadorMensagens msgs;
    Tela& t = Abre();
    EXPECT_EQ(t.Itens("MostraNota"), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")}));
    EXPECT_EQ(t.Itens("MostraNomes"), QStringList{QStringLiteral("C")});
    t.Seleciona("MostraNota", QStringLiteral("D"));
    t.Clica("BtDir");
    t.Seleciona("MostraNomes", QStringLiteral("C"));
    t.Clica("BtEsq");
    t.Clica("BtGerarTab");
    // The third slot of the Tabulação page shows C, the third printed field; with only three
    // printed, the fourth slot's Linha box is hidden.
    EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("C"));
    EXPECT_FALSE(t.Numero(QStringLiteral("Linha4"))->isVisible());
    t.Digita(QStringLiteral("Linha3"), 4);
    t.Digita(QStringLiteral("Coluna3"), 12);
    t.Digita(QStringLiteral("Tamanho3"), 8);
    t.Digita(QStringLiteral("Decimais3"), 2);
    t.Digita(QStringLiteral("QtdItens"), 15);
    // Clicks at (5,5) from the check box's top-left corner; after accepting, the 'Ordem de
    // Impressão' row holds TAMANHO 2.
    QTest::mouseClick(t.Marca("CkAlfa"), Qt::LeftButton, {}, QPoint(5, 5));
    t.Clica("BtAceita");
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("As alterações foram gravadas com sucesso!"));
    EXPECT_EQ(LinhasTabNF(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, SELECIONADO_IMPRESSO, LINHA, COLUNA, "
                                                     "TAMANHO, DECIMAIS from TABULANF where FIXO = 'N' order by "
                                                     "POSICAO")),
              (QStringList{QStringLiteral("1|A|S|0|0|0|0"), QStringLiteral("2|B|S|0|0|0|0"),
                           QStringLiteral("3|C|S|4|12|8|2"), QStringLiteral("7|D|N|0|0|0|0")}));
    // QtdItens is stored as the TAMANHO of the fixed 'Qtd. De Itens' row.
    EXPECT_EQ(Valor(QStringLiteral("select TAMANHO from TABULANF where NOME = 'Qtd. De Itens'")).toInt(), 15);
    EXPECT_EQ(Valor(QStringLiteral("select TAMANHO from TABULANF where NOME = 'Ordem de Impressão'")).toInt(), 2);
    // Zero means no two rows share a position; nine rows over eight distinct positions would give
    // -1.
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct POSICAO) - count(*) from TABULANF")).toInt(), 0);
    // A single invoice asks nothing and keeps the reduced base.
    EXPECT_EQ(msgs.Textos().size(), 1);
    EXPECT_EQ(BaseReduzida(), QStringLiteral("S/S"));
}

TEST_F(FTabNFTeste, SemNotaUnicaPerguntaPelaBaseReduzida)
{
    struct Caso {
        bool resposta;
        QString base;
        QString gravada;
    };
    // Declining the question leaves "S/S" and Gera Nota Unica still 'S'; agreeing writes 'N' to
    // both flags and to the Gera Nota Unica row.
    const QList<Caso> casos{{false, QStringLiteral("S/S"), QStringLiteral("S")},
                            {true, QStringLiteral("N/N"), QStringLiteral("N")}};
    // Layout runs once; the declining case comes first and writes nothing the second case depends
    // on, so both start from "S/S".
    Layout();
    for (const Caso& c : casos) {
        // A new recorder and answer list for each case make the first record this case's question.
        TGravadorMensagens msgs;
        msgs.respostas = {c.resposta};
        Tela& t = Abre();
        t.f->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        // The box starts checked because the 'Gera Nota Unica' row is selected 'S'.
        ASSERT_TRUE(t.Marca("ckNotaUnica")->isChecked());
        QTest::mouseClick(t.Marca("ckNotaUnica"), Qt::LeftButton, {}, QPoint(5, 5));
        t.Clica("BtAceita");
        ASSERT_FALSE(msgs.registros.isEmpty());
        EXPECT_EQ(msgs.registros.first().tipo, TTipoMensagem::Pergunta);
        EXPECT_TRUE(msgs.registros.first().texto.startsWith(
            QStringLiteral("Existem operações com o parâmetro \"Gerar desconto na redução da base de ICMS\"")));
        EXPECT_EQ(BaseReduzida(), c.base);
        EXPECT_EQ(Valor(QStringLiteral("select SELECIONADO_IMPRESSO from TABULANF where NOME = 'Gera Nota Unica'"))
                      .toString(),
                  c.gravada);
        // Deleting and nulling lets the next case open a new form and keeps TearDown from deleting
        // this one again.
        delete m_tela.f;
        m_tela.f = nullptr;
    }
}

TEST_F(FTabNFTeste, FalhaNaGravacaoNaoMudaNada)
{
    Layout();
    TGravadorMensagens msgs;
    // This answer goes to the reduced-base question that unchecking the single-invoice box raises.
    msgs.respostas = {true};
    Tela& t = Abre();
    t.Seleciona("MostraNomes", QStringLiteral("C"));
    t.Clica("BtEsq");
    t.Clica("BtGerarTab");
    QTest::mouseClick(t.Marca("ckNotaUnica"), Qt::LeftButton, {}, QPoint(5, 5));
    // The snapshot is taken after the on-screen edits but before accepting, when nothing has been
    // written yet.
    const QStringList antes = Tabela();
    // Another station holds the operation types while the layout is written.
    const int esperaAnterior = DefineEsperaTrava(0);
    // The transaction on RoDuduriv updates every CDOPERC row and holds those rows until its
    // rollback; the inner block only ends the query object, not the transaction.
    RoDuduriv->StartTransaction();
    {
        TQueryBdeDbExpress trava(RoDuduriv.get());
        trava.SQL().SetText(QStringLiteral("update CDOPERC set DESCRICAO = DESCRICAO"));
        trava.ExecSQL();
    }
    // Clearing here leaves exactly two records: the question, answered yes, and then the error.
    msgs.registros.clear();
    t.Clica("BtAceita");
    // The rollback happens only after the accept has failed, releasing the rows for the checks
    // that follow.
    RoDuduriv->Rollback();
    DefineEsperaTrava(esperaAnterior);
    ASSERT_EQ(msgs.registros.size(), 2);
    EXPECT_EQ(msgs.registros[1].tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(msgs.registros[1].texto.startsWith(QStringLiteral("Erro ao gravar a tabulação: \nMotivo:")));
    // The table matches the snapshot and both flags stay "S/S", so the failure wrote nothing.
    EXPECT_EQ(Tabela(), antes);
    EXPECT_EQ(BaseReduzida(), QStringLiteral("S/S"));
}

// ---------------------------------------------------------------- register

class FTabNFCadastro : public FTabNFTeste
{
protected:
    // Opens the form and clicks the third tab's centre on the tab bar, the way a user reaches the
    // field register.
    Tela& AbreCadastro()
    {
        Tela& t = Abre();
        auto* paginas = t.f->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(2).center());
        return t;
    }
    QString Linha(const QString& nome)
    {
        // Reads one field's ten register columns joined by '|', or an empty string when no row has
        // that name, which is how the deletion is checked.
        const QStringList l = LinhasTabNF(ZeZidivud.get(),
                                     QStringLiteral("select NOME, ROTULO, TAMANHO, DECIMAIS, TIPO, TABELA, CAMPO, "
                                                    "DADOPRODUTO, SELECIONADO_IMPRESSO, FIXO from TABULANF "
                                                    "where NOME = '%1'")
                                         .arg(nome));
        return l.isEmpty() ? QString() : l.first();
    }
    // Clicks at (5,5) from the widget's top-left corner, used here for check boxes.
    static void Clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
};

TEST_F(FTabNFCadastro, IncluiCampoDeArquivoPeloTeclado)
{
    TGravadorMensagens msgs;
    Tela& t = AbreCadastro();
    msgs.registros.clear();
    // Idle state: only Inc, Alt, Exc and Pesq are enabled.
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Pesq"));
    // F2 starts an inclusion with the focus on Nome.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Nome"));
    // The two fills go to Nome and then to the next focused field, which the stored row shows is
    // ROTULO.
    t.Preenche(QStringLiteral("PESO BRUTO"));
    t.Preenche(QStringLiteral("Peso"));
    Clica(t.Marca("CheckTamanho"));
    t.Digita(QStringLiteral("Tamanho"), 9);
    Clica(t.Marca("CheckDecimais"));
    t.Digita(QStringLiteral("Decimais"), 3);
    // The file type makes TIPO 'A'; table and field are stored upper-cased, nfsaidc as NFSAIDC and
    // pesobruto as PESOBRUTO.
    t.Escolhe("TipoArquivo");
    t.Preenche("Tabela", QStringLiteral("nfsaidc"));
    t.Preenche("Campo", QStringLiteral("pesobruto"));
    t.Clica("BtOk");
    EXPECT_TRUE(msgs.Textos().isEmpty()) << msgs.Textos().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(Linha(QStringLiteral("PESO BRUTO")), QStringLiteral("PESO BRUTO|Peso|9|3|A|NFSAIDC|PESOBRUTO|N|N|N"));
    // Still including, on a cleared Nome; the Campos page offers the new field.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Nome"));
    EXPECT_TRUE(t.Campo("Nome")->text().isEmpty());
    // Escape leaves the inclusion and returns to the idle buttons.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Pesq"));
    auto* paginas = t.f->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // The new field appears in MostraNomes, available and not printed.
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(0).center());
    EXPECT_TRUE(t.Itens("MostraNomes").contains(QStringLiteral("PESO BRUTO")));
}

TEST_F(FTabNFCadastro, NomeVazioAbreOCatalogoDeMemoria)
{
    TGravadorMensagens msgs;
    Tela& t = AbreCadastro();
    t.Clica("BtInc");
    // Enter on an empty Nome opens the MostraCamposMemoria catalogue instead of moving on.
    t.Enter();
    auto* catalogo = t.f->findChild<QComboBox*>(QStringLiteral("MostraCamposMemoria"));
    ASSERT_TRUE(catalogo->isVisible());
    const int extenso = catalogo->findText(QStringLiteral("Extenso 1"));
    ASSERT_GE(extenso, 0);
    // The user picks the line in the dropped-down list.
    QAbstractItemView* vista = catalogo->view();
    // Making the row current in the popup view and pressing Return is how a pick in the open list
    // is made.
    vista->setCurrentIndex(vista->model()->index(extenso, 0));
    QTest::keyClick(vista, Qt::Key_Return);
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("Extenso 1"));
    EXPECT_TRUE(t.f->findChild<QRadioButton*>(QStringLiteral("TipoMemoria"))->isChecked());
    // A memory field disables Tabela, so its row stores empty TABELA and CAMPO, an empty ROTULO
    // and zero size.
    EXPECT_FALSE(t.Campo("Tabela")->isEnabled());
    t.Clica("BtOk");
    EXPECT_EQ(Linha(QStringLiteral("Extenso 1")), QStringLiteral("Extenso 1||0|0|M|||N|N|N"));
}

TEST_F(FTabNFCadastro, SemCasasDecimaisZeraSoAsDecimais)
{
    TGravadorMensagens msgs;
    Tela& t = AbreCadastro();
    t.Clica("BtInc");
    Clica(t.Marca("CheckTamanho"));
    t.Digita(QStringLiteral("Tamanho"), 12);
    Clica(t.Marca("CheckDecimais"));
    t.Digita(QStringLiteral("Decimais"), 2);
    // The second click unchecks CheckDecimais, which zeroes and disables only Decimais; Tamanho
    // keeps 12 and stays enabled.
    Clica(t.Marca("CheckDecimais"));
    EXPECT_EQ(t.Numero(QStringLiteral("Decimais"))->value(), 0);
    EXPECT_FALSE(t.Numero(QStringLiteral("Decimais"))->isEnabled());
    EXPECT_EQ(t.Numero(QStringLiteral("Tamanho"))->value(), 12);
    EXPECT_TRUE(t.Numero(QStringLiteral("Tamanho"))->isEnabled());
    // Without a name nothing is written.
    t.Clica("BtOk");
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("Nome não pode ficar em branco!"));
    // With Nome blank, the OK is refused and no non-fixed row exists.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TABULANF where FIXO = 'N'")).toInt(), 0);
}

TEST_F(FTabNFCadastro, AlteraEExcluiPelaPesquisa)
{
    Layout();
    TGravadorMensagens msgs;
    // The single answer yes goes to the deletion question.
    msgs.respostas = {true};
    Tela& t = AbreCadastro();
    msgs.registros.clear();
    // Alterar first opens the search grid; Escape there goes back to idle.
    t.Clica("BtAlt");
    auto* grid = t.f->findChild<QTableWidget*>(QStringLiteral("GridCampos"));
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridCampos"));
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(t.Campo("Nome")->text().isEmpty());
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Pesq"));
    // Chosen in the grid (rows by name: A, B, C, D), B is shown.
    t.Tecla(Qt::Key_F8);
    t.Tecla(Qt::Key_Down);
    t.Enter();
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("B"));
    // A loaded record enables editing, deleting, cancelling and stepping between records.
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo"));
    t.Clica("BtAlt");
    t.Preenche("Rotulo", QStringLiteral("PESO"));
    t.Clica("BtOk");
    // Only ROTULO changes: B keeps SELECIONADO_IMPRESSO 'S'.
    EXPECT_EQ(Linha(QStringLiteral("B")), QStringLiteral("B|PESO|0|0|M|||N|S|N"));
    // Deleted after the question; the printed list loses it.
    t.Clica("BtExc");
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("Confirma exclusão deste registro?"));
    EXPECT_TRUE(Linha(QStringLiteral("B")).isEmpty());
    // Four non-fixed rows less B leave 3.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TABULANF where FIXO = 'N'")).toInt(), 3);
    auto* paginas = t.f->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(0).center());
    EXPECT_EQ(t.Itens("MostraNota"), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(t.Itens("MostraNomes"), QStringList{QStringLiteral("C")});
}

TEST_F(FTabNFCadastro, TabelaVaziaNaoTemOQuePesquisar)
{
    TGravadorMensagens msgs;
    Tela& t = AbreCadastro();
    // Each button on an empty table gives one warning and leaves the idle buttons as they were.
    for (const char* botao : {"BtAlt", "BtExc", "BtPesq"}) {
        msgs.registros.clear();
        t.Clica(botao);
        EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Nenhum campo cadastrado!")}) << botao;
        EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Pesq")) << botao;
    }
}

namespace {

// The editor on a database as it was created.
class FTabNFBaseNova : public CadastroTeste
{
protected:
    // No SetUp override here, so the rows of the newly created database are kept.
    void TearDown() override
    {
        delete m_tela.f;
        CadastroTeste::TearDown();
    }
    // Only non-fixed rows are compared, so the layout is checked without its setting rows.
    QStringList Campos() const
    {
        return LinhasTabNF(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, SELECIONADO_IMPRESSO, LINHA, COLUNA, "
                                                           "TAMANHO, DECIMAIS from TABULANF where FIXO = 'N' order by "
                                                           "POSICAO"));
    }
    Tela m_tela;
};

} // namespace

// The default layout opens as any layout the station made: its fields
// printed in their order, its settings in the boxes, and accepting it as it
// stands writes the same fields back.
TEST_F(FTabNFBaseNova, TabulacaoPadraoAbreEVoltaIgual)
{
    const QStringList antes = Campos();
    // The default database must already have fields, or the round trip would prove nothing.
    ASSERT_FALSE(antes.isEmpty());
    TGravadorMensagens msgs;
    m_tela.f = new TFTabNF;
    m_tela.f->show();
    Tela& t = m_tela;
    EXPECT_EQ(msgs.Textos(), QStringList());
    const QStringList impressos = t.Itens("MostraNota");
    EXPECT_EQ(impressos.size(), antes.size());
    // value(2) gives an empty string when fewer than three fields are printed, so this fails as a
    // mismatch instead of crashing.
    EXPECT_EQ(impressos.value(2), QStringLiteral("Numero Nota Fiscal"));
    EXPECT_TRUE(impressos.contains(QStringLiteral("Descricao Avulsa")));
    EXPECT_TRUE(t.Itens("MostraNomes").isEmpty());
    t.Clica("BtGerarTab");
    // The default layout's item quantity shows 20 on the Tabulação page.
    EXPECT_EQ(t.Numero(QStringLiteral("QtdItens"))->value(), 20);
    t.Clica("BtAceita");
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("As alterações foram gravadas com sucesso!")});
    // Accepting the unchanged page writes back exactly the rows read before opening.
    EXPECT_EQ(Campos(), antes);
}
