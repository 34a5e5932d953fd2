// The automatic composite-grade screen driven as a user: ticking the two
// divisions, building the pairs, storing them alone or for the product form.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/FormProduto.h"
#include "registers/products/grades/FDefAut.h"

#include <QListWidget>
#include <QTableWidget>

namespace {

// Helpers that drive the screen's lists and grids by object name.
struct TelaDefAut : TTelaTeste<TFDefAut> {
    QListWidget* ListaW(const char* nome) const { return f->findChild<QListWidget*>(QString::fromLatin1(nome)); }
    QTableWidget* Grid(const char* nome) const { return f->findChild<QTableWidget*>(QString::fromLatin1(nome)); }
    // Ticks the list items whose text starts with each code.
    void Marca(const char* lista, const QStringList& codigos)
    {
        // Items are matched on the first two characters of their text. A click toggles, so an item
        // already ticked would be unticked.
        QListWidget* l = ListaW(lista);
        for (int i = 0; i < l->count(); ++i)
            if (codigos.contains(l->item(i)->text().left(2))) {
                const QRect r = l->visualItemRect(l->item(i));
                // The tick box sits at the item's left edge.
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
            }
    }
    // Each row gives its first four columns joined by '|', and rows are joined by ';'. A cell
    // without an item reads as empty.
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
    // Clicks a cell and types into it, ending with Enter.
    void DigitaCelula(const char* grid, int linha, int coluna, const QString& texto)
    {
        // The click selects the cell and F2 opens its editor. The first QLineEdit child of the
        // grid is taken as that editor. A failed ASSERT_NE returns only from this helper, not from
        // the calling test.
        QTableWidget* g = Grid(grid);
        const QRect r = g->visualRect(g->model()->index(linha, coluna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = g->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor through queued calls.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Product form whose overrides report product 000001 under alteration with grade type 3. It holds
// the barcode and price lists the screen reads and rewrites, and desmarcou counts
// DesmarcaTipoGrade calls.
class TFormProdutoFalsoDefAut : public TFormProduto
{
public:
    // Entries have the form "grade=value". The form starts with barcode 111 and price 5 for grade
    // 0101.
    QStringList barras{QStringLiteral("0101=111")};
    QStringList precos{QStringLiteral("0101=5")};
    int desmarcou = 0;
    QString CodigoProduto() const override { return QStringLiteral("000001"); }
    QString DescricaoProduto() const override { return QStringLiteral("CAMISA"); }
    QString GrupoProduto() const override { return QString(); }
    QString SubGrupoProduto() const override { return QString(); }
    TOpcao OpcaoProduto() const override { return TOpcao::Alteracao; }
    bool EditandoProduto() const override { return true; }
    bool FornecedoresSoConsulta() const override { return false; }
    QStringList* BarrasPorGrade() override { return &barras; }
    QStringList* PrecosPorGrade() override { return &precos; }
    int TipoGradeMarcado() const override { return 3; }
    void DesmarcaTipoGrade(bool) override { ++desmarcou; }
};

class DefAut : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // 000001 has GRADE 3 and is accepted as a composite grade. 000002 has GRADE 1 and is
        // refused.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000001', 'CAMISA', 3)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000002', 'MEIA', 1)"));
        // Codes 01 and 02 belong to division 1 and codes 01 to 03 to division 2. The same code may
        // appear in both divisions.
        for (auto [cod, desc, div] : {std::tuple{"01", "AZUL", 1}, {"02", "VERDE", 1}, {"01", "P", 2}, {"02", "M", 2},
                                      {"03", "G", 2}})
            Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values (:P1, :P2, :P3)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), div});
        // Every message is recorded as "title:text", or as the bare text when there is no title.
        // It is answered with resposta.
        DefineTratadorMensagens([this](TTipoMensagem, const QString& titulo, const QString& texto, bool) {
            mensagens << (titulo.isEmpty() ? texto : titulo + QLatin1Char(':') + texto);
            return resposta;
        });
    }
    void TearDown() override
    {
        // The form and the handler are unregistered so later tests do not see them.
        DefineFCdProd(nullptr);
        DefineTratadorMensagens(nullptr);
        CadastroTeste::TearDown();
    }
    void Abre(TelaDefAut& t)
    {
        t.f = new TFDefAut;
        t.f->show();
    }
    void AceitaProduto(TelaDefAut& t, const QString& codigo)
    {
        t.Preenche("CodProd", codigo);
        t.Enter();
    }
    QString Grades()
    {
        // Lists product 000001's grades as "grade/barcode/price", ordered by grade. A null price
        // is shown as 'null'.
        return Valor(QStringLiteral("select list(L, ';') from (select CODGRADE || '/' || coalesce(CODBARRA, '') || '/' || "
                                    "coalesce(cast(PRECOGRADE as numeric(15, 2)), 'null') as L from PRODGRADE "
                                    "where CODPROD = '000001' order by CODGRADE)"))
            .toString();
    }
    QStringList mensagens;
    bool resposta = true;
};

TEST_F(DefAut, ConstroiOsParesEGravaSozinho)
{
    // With UsarInteg set, each stored grade also writes an MVINTEG row with action 'I': 6 rows for
    // 6 pairs.
    LoginContext().UsarInteg = true;
    TelaDefAut t;
    Abre(t);
    // The lists stay disabled until a product is accepted.
    EXPECT_FALSE(t.ListaW("ListaInicial")->isEnabled());
    AceitaProduto(t, QStringLiteral("1"));
    EXPECT_EQ(t.Campo("MostraProduto")->text(), QStringLiteral("CAMISA"));
    ASSERT_TRUE(t.ListaW("ListaInicial")->isEnabled());
    t.Marca("ListaInicial", {QStringLiteral("01"), QStringLiteral("02")});
    t.Marca("ListaFinal", {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    t.Clica("BtSelecionar");
    // Each pair joins a division-1 code with a division-2 code: 01 + 03 = 0103, "AZUL - G". Within
    // each colour the sizes come out in descending code order.
    EXPECT_EQ(t.Linhas("GridSelec"),
              QStringLiteral("0103|AZUL - G||;0102|AZUL - M||;0101|AZUL - P||;"
                             "0203|VERDE - G||;0202|VERDE - M||;0201|VERDE - P||"));
    // The typed "12,5" is shown with two decimals as "12,50" and stored as 12.50.
    t.DigitaCelula("GridSelec", 1, 3, QStringLiteral("12,5"));
    EXPECT_EQ(t.Grid("GridSelec")->item(1, 3)->text(), QStringLiteral("12,50"));
    t.DigitaCelula("GridSelec", 0, 2, QStringLiteral("789"));
    t.Clica("BtOK");
    EXPECT_EQ(mensagens, QStringList());
    // Grades are stored with their typed values. A price never typed stays null, and a barcode
    // never typed stays empty.
    EXPECT_EQ(Grades(), QStringLiteral("0101//null;0102//12.50;0103/789/null;0201//null;0202//null;0203//null"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG where TABELA = 'PRODGRADE' and ACAO = 'I'")).toInt(), 6);
    // Cleared for the next product.
    EXPECT_EQ(t.Campo("CodProd")->text(), QString());
    EXPECT_FALSE(t.ListaW("ListaInicial")->isEnabled());
}

TEST_F(DefAut, ParJaCadastradoEExclusaoComMovimento)
{
    // Grade 0102 is already stored, and a movement in MVGERAL refers to it.
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA, PRECOGRADE) values ('000001', '0102', 'X', 3)"));
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('02', 'C', '1', '1', '000001', '0102', "
                           "'2026-12-01', 'EN', 1)"));
    TelaDefAut t;
    Abre(t);
    AceitaProduto(t, QStringLiteral("000001"));
    EXPECT_EQ(t.Linhas("GridDuplicado"), QStringLiteral("0102|AZUL - M|X|3,00"));
    t.Marca("ListaInicial", {QStringLiteral("01")});
    t.Marca("ListaFinal", {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    t.Clica("BtSelecionar");
    // 0102 is skipped with a warning. Only 0103 and 0101 are added to the selection.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Aviso:Grade 02 - M já cadastrada para o produto.")});
    EXPECT_EQ(t.Linhas("GridSelec"), QStringLiteral("0103|AZUL - G||;0101|AZUL - P||"));
    mensagens.clear();
    t.Grid("GridDuplicado")->setCurrentCell(0, 0);
    // Deleting 0102 is refused because of its movement. One message is shown and the row stays.
    t.Clica("Btexc");
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.value(0).contains(
        QStringLiteral("Atenção!\rExite movimentação para esta grade 0102\rdo produto 000001.\r")));
    EXPECT_EQ(t.Linhas("GridDuplicado"), QStringLiteral("0102|AZUL - M|X|3,00"));
    t.Clica("BtOK");
    // The stored 0102 keeps its barcode X and price 3.00. The two new pairs are stored with null
    // prices.
    EXPECT_EQ(Grades(), QStringLiteral("0101//null;0102/X/3.00;0103//null"));
}

TEST_F(DefAut, ProdutoSemGradeCompostaESemPares)
{
    TelaDefAut t;
    Abre(t);
    // 000002 is refused: the lists stay disabled and focus returns to CodProd.
    AceitaProduto(t, QStringLiteral("2"));
    EXPECT_EQ(mensagens.join(QLatin1Char('#')), QStringLiteral("Alerta:As relações só podem ser feitas para produtos com grade composta!"));
    EXPECT_FALSE(t.ListaW("ListaInicial")->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    mensagens.clear();
    // Code 9 matches no product and gives a warning.
    AceitaProduto(t, QStringLiteral("9"));
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Aviso:Código não cadastrado!"));
    mensagens.clear();
    AceitaProduto(t, QStringLiteral("1"));
    // BtOK with nothing selected stores nothing.
    t.Clica("BtOK");
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Informação:Nenhuma Grade foi selecionada!"));
    EXPECT_EQ(Grades(), QString());
}

TEST_F(DefAut, ParaOFormularioDeProdutos)
{
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('000001', '0202', 'Y')"));
    TFormProdutoFalsoDefAut form;
    // With a form registered, the screen works on the form's product and CodProd is disabled. The
    // selection is filled from GradesSelecionadas and the form's barcode and price for 0101.
    // Stored grade 0202 is listed as a duplicate.
    DefineFCdProd(&form);
    GradesSelecionadas() = QStringList{QStringLiteral("0101")};
    TelaDefAut t;
    Abre(t);
    EXPECT_FALSE(t.Campo("CodProd")->isEnabled());
    EXPECT_EQ(t.Linhas("GridSelec"), QStringLiteral("0101|AZUL - P|111|5,00"));
    EXPECT_EQ(t.Linhas("GridDuplicado"), QStringLiteral("0202|VERDE - M|Y|0,00"));

    // A bad price leaves the three lists as they were.
    t.Marca("ListaInicial", {QStringLiteral("02")});
    t.Marca("ListaFinal", {QStringLiteral("01"), QStringLiteral("03")});
    t.Clica("BtSelecionar");
    ASSERT_EQ(t.Linhas("GridSelec"), QStringLiteral("0203|VERDE - G||;0201|VERDE - P||"));
    mensagens.clear();
    // Setting the item text directly triggers the price check. -1 is refused and
    // GradesSelecionadas is left unchanged.
    t.Grid("GridSelec")->item(1, 3)->setText(QStringLiteral("-1"));
    EXPECT_EQ(mensagens.value(0), QStringLiteral("O Preço da grade 0201 deve ser maior que 0(Zero)!"));
    EXPECT_EQ(GradesSelecionadas(), QStringList{QStringLiteral("0101")});

    t.DigitaCelula("GridSelec", 0, 3, QStringLiteral("7"));
    t.Clica("BtOK");
    // 0101 leaves the selection, replaced by the stored 0202 and the new 0203 and 0201. The price
    // of 0202 becomes "0,00", and an untyped price stays empty. The database itself is not
    // changed.
    EXPECT_EQ(GradesSelecionadas(), (QStringList{QStringLiteral("0202"), QStringLiteral("0203"), QStringLiteral("0201")}));
    EXPECT_EQ(form.precos, (QStringList{QStringLiteral("0202=0,00"), QStringLiteral("0203=7,00"), QStringLiteral("0201=")}));
    EXPECT_EQ(form.barras, (QStringList{QStringLiteral("0202=Y"), QStringLiteral("0203="), QStringLiteral("0201=")}));
    EXPECT_EQ(Grades(), QStringLiteral("0202/Y/0.00"));  // nothing stored here
}

TEST_F(DefAut, FormularioExcluindoTodasAsGrades)
{
    LoginContext().UsarInteg = true;
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', '0202')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', '0101')"));
    TFormProdutoFalsoDefAut form;
    DefineFCdProd(&form);
    GradesSelecionadas().clear();
    TelaDefAut t;
    Abre(t);
    // Each click deletes the current first row of GridDuplicado, so two clicks delete both stored
    // grades.
    for (int i = 0; i < 2; ++i) {
        t.Grid("GridDuplicado")->setCurrentCell(0, 0);
        t.Clica("Btexc");
    }
    // Declining the warning about deleting every grade leaves both stored rows as they are.
    resposta = false;
    t.Clica("BtOK");
    EXPECT_EQ(mensagens.value(0),
              QStringLiteral("Atenção!\rVocê está excluindo todas as grades do produto 000001\rConfirmar esta ação?"));
    EXPECT_EQ(Grades(), QStringLiteral("0101/ /0.00;0202/ /0.00"));
    resposta = true;
    // Accepting deletes both grades and unticks the form's grade type once. It writes MVINTEG rows
    // with action 'E', keyed by product and grade.
    t.Clica("BtOK");
    EXPECT_EQ(Grades(), QString());
    EXPECT_EQ(form.desmarcou, 1);
    EXPECT_EQ(Valor(QStringLiteral("select list(CHAVE, ';') from (select CHAVE from MVINTEG where ACAO = 'E' "
                                   "order by CHAVE)"))
                  .toString(),
              QStringLiteral("000001;0101;000001;0202"));
}

} // namespace
