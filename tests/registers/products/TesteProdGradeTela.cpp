// The product grades screen driven as a user: alone from the menu and for
// the product form.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/FormProduto.h"
#include "registers/products/grades/FProdGrade.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

namespace {

struct TelaProdGradeTela : TTelaTeste<TFProdGrade> {
    // Widgets are found by object name; Itens returns each list entry's text in order.
    QListWidget* ListaW(const char* nome) const { return f->findChild<QListWidget*>(QString::fromLatin1(nome)); }
    QTableWidget* Grid(const char* nome) const { return f->findChild<QTableWidget*>(QString::fromLatin1(nome)); }
    QStringList Itens(const char* nome) const
    {
        QStringList r;
        for (int i = 0; i < ListaW(nome)->count(); ++i)
            r << ListaW(nome)->item(i)->text();
        return r;
    }
    // Reads the first four columns of every row, '|' between cells and ';' between rows; an absent
    // cell reads as empty, so a blank row prints "|||".
    QString Linhas(const char* grid) const
    {
        QTableWidget* g = Grid(grid);
        QStringList r;
        for (int l = 0; l < g->rowCount(); ++l) {
            QStringList c;
            for (int k = 0; k < 4; ++k)
                c << (g->item(l, k) ? g->item(l, k)->text() : QString());
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char(';'));
    }
    void ClicaCelula(const char* grid, int linha, int coluna)
    {
        QTableWidget* g = Grid(grid);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, coluna)).center());
    }
    // The click selects the cell, F2 opens its editor, the typed keys go to that editor and Return
    // commits; processing events and deferred deletions then lets the grid's change handling run
    // before the caller reads the cell.
    void DigitaCelula(const char* grid, int linha, int coluna, const QString& texto)
    {
        QTableWidget* g = Grid(grid);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, coluna)).center());
        QTest::keyClick(g, Qt::Key_F2);
        auto* editor = g->findChild<QLineEdit*>();
        // ASSERT_NE here only leaves this helper, so the test goes on after a missing editor with
        // the failure recorded.
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Product form for 000001 CAMISA with grade type 1; barcodes and prices per grade are "code=value"
// lists the screen reads and writes through the returned pointers, and desmarcou counts calls to
// DesmarcaTipoGrade.
class TFormProdutoFalsoProdGradeTela : public TFormProduto
{
public:
    QStringList barras{QStringLiteral("0001=111")};
    QStringList precos{QStringLiteral("0001=5")};
    int desmarcou = 0;
    QString CodigoProduto() const override { return QStringLiteral("000001"); }
    QString DescricaoProduto() const override { return QStringLiteral("CAMISA"); }
    QString GrupoProduto() const override { return QStringLiteral("001"); }
    QString SubGrupoProduto() const override { return QString(); }
    TOpcao OpcaoProduto() const override { return TOpcao::Alteracao; }
    bool EditandoProduto() const override { return true; }
    bool FornecedoresSoConsulta() const override { return false; }
    QStringList* BarrasPorGrade() override { return &barras; }
    QStringList* PrecosPorGrade() override { return &precos; }
    int TipoGradeMarcado() const override { return 1; }
    void DesmarcaTipoGrade(bool) override { ++desmarcou; }
};

class ProdGradeTela : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, CODGRUPO) values ('000001', 'CAMISA', 1, '001')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, CODGRUPO) values ('000002', 'CALCA', 3, '001')"));
        for (auto [cod, desc, grupo] : {std::tuple{"0001", "P", "001"}, {"0002", "M", "001"}, {"0003", "G", ""},
                                        {"0004", "GG", "002"}})
            Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO, CODGRUPO, CODSUBGRUPO) values (:P1, :P2, :P3, '')"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), QString::fromLatin1(grupo)});
        // GradesSelecionadas is shared between tests, so it is cleared both before and after each
        // one.
        GradesSelecionadas().clear();
        // Every message text is recorded and resposta becomes the answer to any question, so
        // setting it false answers No.
        DefineTratadorMensagens([this](TTipoMensagem, const QString&, const QString& texto, bool) {
            mensagens << texto;
            return resposta;
        });
    }
    void TearDown() override
    {
        DefineFCdProd(nullptr);
        DefineTratadorMensagens(nullptr);
        GradesSelecionadas().clear();
        CadastroTeste::TearDown();
    }
    void Abre(TelaProdGradeTela& t)
    {
        t.f = new TFProdGrade;
        t.f->show();
    }
    void Produto(TelaProdGradeTela& t, const QString& codigo)
    {
        // Typing "1" then Enter shows the product as "000001 - CAMISA", so short codes are padded.
        t.Preenche("CodProd", codigo);
        t.Enter();
    }
    QString Grades()
    {
        return Valor(QStringLiteral("select list(L, ';') from (select CODGRADE || '/' || "
                                    "coalesce(cast(PRECOGRADE as numeric(15, 2)), 'null') as L from PRODGRADE "
                                    "where CODPROD = '000001' order by CODGRADE)"))
            .toString();
    }
    QStringList mensagens;
    bool resposta = true;
};

TEST_F(ProdGradeTela, SozinhoEscolheGradesPrecosEGrava)
{
    LoginContext().UsarInteg = true;
    TelaProdGradeTela t;
    Abre(t);
    Produto(t, QStringLiteral("1"));
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000001 - CAMISA"));
    EXPECT_EQ(t.Itens("ListaGrade"), (QStringList{QStringLiteral("0001 - P"), QStringLiteral("0002 - M"),
                                                  QStringLiteral("0003 - G")}));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ListaGrade"));
    t.ListaW("ListaGrade")->setCurrentRow(0);
    // Each Enter moves the current list item to GridSelec; once P leaves, M becomes row 0, so the
    // two Enters move P and M and leave only G.
    t.Enter();
    t.Enter();
    EXPECT_EQ(t.Itens("ListaGrade"), QStringList{QStringLiteral("0003 - G")});
    // The typed "1.234,50" is shown as "1234,50" by the same rule FValidaPrecoGrade applies.
    t.DigitaCelula("GridSelec", 0, 3, QStringLiteral("1.234,50"));
    EXPECT_EQ(t.Grid("GridSelec")->item(0, 3)->text(), QStringLiteral("1234,50"));
    mensagens.clear();
    // setText triggers the grid's change check, which refuses -1 with the grade-named message and
    // empties the cell.
    t.Grid("GridSelec")->item(1, 3)->setText(QStringLiteral("-1"));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O Preço da grade 0002 deve ser maior que 0(Zero)!")});
    EXPECT_EQ(t.Grid("GridSelec")->item(1, 3)->text(), QString());
    t.Grid("GridSelec")->setFocus();
    t.Tecla(Qt::Key_F12);
    EXPECT_EQ(Grades(), QStringLiteral("0001/1234.50;0002/0.00"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG where TABELA = 'PRODGRADE' and ACAO = 'I'")).toInt(), 2);
    EXPECT_TRUE(t.Campo("CodProd")->isEnabled());

    // A grade moved in another branch cannot leave the product.
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('02', 'C', '1', '1', '000001', '0001', "
                           "'2026-12-01', 'EN', 1)"));
    Produto(t, QStringLiteral("000001"));
    ASSERT_EQ(t.Linhas("GridSelec"), QStringLiteral("0001|P||1234,50;0002|M||0,00"));
    mensagens.clear();
    t.ClicaCelula("GridSelec", 0, 0);
    t.Clica("Voltar");
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Atenção!\rExite movimentação para a grade 0001\rdo produto "
                                                    "000001.\rEsta grade não pode ser excluida da lista de grades "
                                                    "deste produto.")});
    EXPECT_EQ(t.Linhas("GridSelec"), QStringLiteral("0001|P||1234,50;0002|M||0,00"));
    t.ClicaCelula("GridSelec", 1, 0);
    t.Clica("Voltar");
    EXPECT_EQ(t.Linhas("GridSelec"), QStringLiteral("0001|P||1234,50"));
    // Leaving with changes pending asks, and No stores nothing.
    mensagens.clear();
    resposta = false;
    // With changes pending, btSair asks once and the No answer leaves PRODGRADE as stored by F12.
    t.Clica("btSair");
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Deseja confirmar as alterações efetuadas?")});
    EXPECT_EQ(Grades(), QStringLiteral("0001/1234.50;0002/0.00"));
}

TEST_F(ProdGradeTela, GradeCompostaSugereDefinicaoAutomatica)
{
    TelaProdGradeTela t;
    Abre(t);
    // Product 000002 has GRADE 3, so opening it shows one suggestion message and labels lbGrade
    // "COMPOSTA".
    Produto(t, QStringLiteral("2"));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.at(0).startsWith(QStringLiteral(
        "Para relacionar produtos à grade composta sugerimos a rotina \"Definição Automática\":\r")));
    EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("lbGrade"))->text(), QStringLiteral("COMPOSTA"));
    t.Clica("btSair");
}

TEST_F(ProdGradeTela, ComposicaoDaGradeComposta)
{
    for (auto [cod, desc, div] : {std::tuple{"01", "AZUL", 1}, {"02", "VERDE", 1}, {"01", "P", 2}, {"02", "M", 2}})
        Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values (:P1, :P2, :P3)"),
                {QString::fromLatin1(cod), QString::fromLatin1(desc), div});
    TelaProdGradeTela t;
    Abre(t);
    Produto(t, QStringLiteral("2"));
    mensagens.clear();
    EXPECT_EQ(t.Itens("Lista1"), (QStringList{QStringLiteral("01 - AZUL"), QStringLiteral("02 - VERDE")}));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Lista1"));
    // Enter on Lista1 takes the current division 1 item, Enter on Lista2 the chosen division 2
    // item, and Resultado joins their codes, "01" and "02" into "0102".
    t.Enter();                                      // AZUL, on to Lista2
    t.ListaW("Lista2")->setCurrentRow(1);
    t.Enter();                                      // M, on to Resultado
    EXPECT_EQ(t.Campo("Resultado")->text(), QStringLiteral("0102 - AZUL M"));
    // The third Enter adds the composite to GridGP and returns focus to Lista1, so repeating the
    // same three picks is refused with "Grade já selecionada!".
    t.Enter();
    EXPECT_EQ(t.Linhas("GridGP"), QStringLiteral("0102|AZUL M||"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Lista1"));
    t.Enter();
    t.ListaW("Lista2")->setCurrentRow(1);
    t.Enter();
    t.Enter();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Grade já selecionada!")});
    t.DigitaCelula("GridGP", 0, 3, QStringLiteral("9"));
    t.Clica("btOk");
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || '/' || cast(PRECOGRADE as numeric(15, 2))) from PRODGRADE "
                                   "where CODPROD = '000002'"))
                  .toString(),
              QStringLiteral("0102/9.00"));
}

TEST_F(ProdGradeTela, FormularioPrecoInvalidoNaoMexeNasListas)
{
    TFormProdutoFalsoProdGradeTela form;
    DefineFCdProd(&form);
    GradesSelecionadas() = QStringList{QStringLiteral("0001"), QStringLiteral("0002")};
    TelaProdGradeTela t;
    // With a form registered, the product comes from the form and CodProd is disabled; GridSelec
    // is built from GradesSelecionadas, taking 0001's barcode 111 and price 5,00 from the form's
    // lists.
    Abre(t);
    EXPECT_FALSE(t.Campo("CodProd")->isEnabled());
    EXPECT_EQ(t.Linhas("GridSelec"), QStringLiteral("0001|P|111|5,00;0002|M||"));
    // A price the entry check let through is refused by Ok.
    {
        // Blocking the grid's signals skips the entry check, so the invalid "x" reaches the cell
        // and btOk's own check is exercised.
        const QSignalBlocker bloqueio(t.Grid("GridSelec"));
        t.Grid("GridSelec")->item(1, 3)->setText(QStringLiteral("x"));
    }
    mensagens.clear();
    // The refusal leaves GradesSelecionadas and both form lists unchanged and keeps the screen
    // open.
    t.Clica("btOk");
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Valor inválido!")});
    EXPECT_EQ(GradesSelecionadas(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
    EXPECT_EQ(form.barras, QStringList{QStringLiteral("0001=111")});
    EXPECT_EQ(form.precos, QStringList{QStringLiteral("0001=5")});
    EXPECT_TRUE(t.f->isVisible());
    t.Grid("GridSelec")->item(1, 3)->setText(QStringLiteral("2"));
    t.Clica("btOk");
    // Once valid, btOk rewrites the form's price list with two decimals for each grade and stores
    // nothing in PRODGRADE, since with a form the results go back through its lists.
    EXPECT_EQ(form.precos, (QStringList{QStringLiteral("0001=5,00"), QStringLiteral("0002=2,00")}));
    EXPECT_EQ(Grades(), QString());
}

TEST_F(ProdGradeTela, FormularioExcluindoTodasAsGrades)
{
    LoginContext().UsarInteg = true;
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', '0001')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', '0002')"));
    TFormProdutoFalsoProdGradeTela form;
    DefineFCdProd(&form);
    TelaProdGradeTela t;
    Abre(t);
    ASSERT_EQ(t.Linhas("GridSelec"), QStringLiteral("0001|P||0,00;0002|M||0,00"));
    t.ClicaCelula("GridSelec", 0, 0);
    // VoltarTodos empties the grid down to one blank row, "|||".
    t.Clica("VoltarTodos");
    EXPECT_EQ(t.Linhas("GridSelec"), QStringLiteral("|||"));
    mensagens.clear();
    // Removing every grade asks for confirmation; resposta is true, so the rows are deleted,
    // DesmarcaTipoGrade runs once and each deleted grade gets an E in MVINTEG.
    t.Clica("btOk");
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "Atenção!\rVocê está excluindo todas as grades do produto 000001 - CAMISA.\rConfirmar esta ação?")});
    EXPECT_EQ(Grades(), QString());
    EXPECT_EQ(form.desmarcou, 1);
    EXPECT_EQ(Valor(QStringLiteral("select list(CHAVE, ';') from (select CHAVE from MVINTEG where ACAO = 'E' "
                                   "order by CHAVE)"))
                  .toString(),
              QStringLiteral("000001;0001;000001;0002"));
}

} // namespace
