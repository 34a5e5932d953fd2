// A page declared, not built by hand: the controls made from their
// declarations land where they were declared, in declaration order, pass
// through the screen's hook, and the ones with a column show and write it
// the way their declaration says.
#include "BaseTeste.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <span>

#include <gtest/gtest.h>

namespace {

// Gives the widget in a grid cell, or null for an empty cell. A control spanning several cells is
// found at each of them.
QWidget* Em(QGridLayout* g, int linha, int coluna)
{
    QLayoutItem* i = g->itemAtPosition(linha, coluna);
    return i ? i->widget() : nullptr;
}

} // namespace

TEST(DeclaraPagina, PaginaCaixasGrupoEGradeNosLugaresENaOrdemDeclarada)
{
    QTabWidget paginas;
    QList<QWidget*> declarados;
    TColunasDeclaradas colunas;
    // Declaring on a QTabWidget adds one page with this title and object name. Its grid is reached
    // through p.grade.
    TDeclaraPagina p(&paginas, QStringLiteral("Complementos"), QStringLiteral("TabComp"));
    // AoDeclarar is called for each declared control, and the test collects them to check the
    // order.
    p.AoDeclarar = [&](QWidget* w) { declarados << w; };
    p.colunas = &colunas;
    // The boxes go one per row in column 1, at rows 2 and 3. The value returned, 4, is the row
    // after the last box, and the next declarations use it.
    const int proxima = p.Caixas({TDefCaixa(QStringLiteral("Atualiza Estoque"), QStringLiteral("AtualEst"),
                                            QStringLiteral("ATUALEST")),
                                  TDefCaixa(QStringLiteral("ICMS"), QStringLiteral("ICMS"), QStringLiteral("ICMS"))
                                      .Dica(QStringLiteral("Calcula o ICMS"))},
                                 1, 2);
    QGroupBox* caixa = nullptr;
    // The group box takes row 4, column 0, one row high and two columns wide, and is handed back
    // through &caixa. The returned declarer places its controls inside the group box.
    TDeclaraPagina grupo = p.Grupo(QStringLiteral("Mercadoria Consignada"), QStringLiteral("GbConsig"), {proxima, 0, 1, 2},
                                   &caixa);
    TGrupoRadio* gera = grupo.Radio(TDefRadio(QStringLiteral("Gera Receber"), QStringLiteral("GeraRec"),
                                              {QStringLiteral("Sim"), QStringLiteral("Não")},
                                              {QStringLiteral("S"), QStringLiteral("N")}, QStringLiteral("GERAREC"))
                                        .Colunas(2));
    // The table goes in the row after the group, spanning four columns, and comes out read-only.
    QTableWidget* grade = p.Grade(TDefGrade(QStringLiteral("GridIntCon"), {QStringLiteral("Empresa"), QStringLiteral("Conta")})
                                      .Larguras({66, 132})
                                      .Linhas(1),
                                  {proxima + 1, 0, 1, 4});

    ASSERT_EQ(paginas.count(), 1);
    EXPECT_EQ(paginas.tabText(0), QStringLiteral("Complementos"));
    EXPECT_EQ(paginas.widget(0)->objectName(), QStringLiteral("TabComp"));
    auto* atualEst = paginas.findChild<QCheckBox*>(QStringLiteral("AtualEst"));
    auto* icms = paginas.findChild<QCheckBox*>(QStringLiteral("ICMS"));
    ASSERT_TRUE(atualEst && icms);
    EXPECT_EQ(icms->toolTip(), QStringLiteral("Calcula o ICMS"));
    EXPECT_EQ(proxima, 4);
    EXPECT_EQ(Em(p.grade, 2, 1), atualEst);
    EXPECT_EQ(Em(p.grade, 3, 1), icms);
    ASSERT_TRUE(caixa);
    EXPECT_EQ(Em(p.grade, 4, 0), caixa);
    EXPECT_EQ(gera->parentWidget(), caixa);
    EXPECT_EQ(gera->objectName(), QStringLiteral("GeraRec"));
    EXPECT_EQ(Em(p.grade, 5, 0), grade);
    EXPECT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->columnWidth(1), 132);
    EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Every declared control went through the screen's hook, in declaration
    // order, and Tab visits them in that order.
    EXPECT_EQ(declarados, (QList<QWidget*>{atualEst, icms, gera, grade}));
    EXPECT_EQ(atualEst->nextInFocusChain(), icms);
    // The ones with a column are listed with it.
    ASSERT_EQ(colunas.Lista().size(), 3);
    EXPECT_EQ(colunas.Coluna(icms), QStringLiteral("ICMS"));
    EXPECT_EQ(colunas.Coluna(gera), QStringLiteral("GERAREC"));
    EXPECT_TRUE(colunas.Coluna(grade).isEmpty());
}

TEST(DeclaraPagina, RotulosAcimaDosCamposEmFila)
{
    QWidget pagina;
    TDeclaraPagina p(&pagina);
    // rotuloAcima puts each label in the row above its field, so the fields of this row land on
    // row 1 under labels on row 0.
    p.rotuloAcima = true;
    QLineEdit* codigo = p.Campo(TDefCampo(QStringLiteral("&Código"), QStringLiteral("CodFornec")).Tamanho(6).Maiusculas());
    // The trailing 3 makes the name field span three columns, from column 1 to column 3.
    QLineEdit* nome = p.Campo(TDefCampo(QStringLiteral("&Nome"), QStringLiteral("Nome")).Tamanho(50), 3);
    // NovaLinha moves past both the label row and the field row, so the next label lands on row 2
    // and its field on row 3.
    p.NovaLinha();
    QLineEdit* fone = p.Texto(QStringLiteral("Fone"), "Fone", 20);

    auto* rotulo = qobject_cast<QLabel*>(Em(p.grade, 0, 1));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("&Nome"));
    // The label's buddy is its field, so the label's & shortcut focuses the field.
    EXPECT_EQ(rotulo->buddy(), nome);
    EXPECT_EQ(Em(p.grade, 1, 0), codigo);
    EXPECT_EQ(Em(p.grade, 1, 1), nome);
    EXPECT_EQ(Em(p.grade, 1, 3), nome); // three columns wide
    EXPECT_EQ(Em(p.grade, 3, 0), fone);
    EXPECT_EQ(codigo->maxLength(), 6);

    // Typed letters turn to upper case.
    pagina.show();
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("ab1"));
    EXPECT_EQ(codigo->text(), QStringLiteral("AB1"));
}

// How a declared check box keeps its column: the text written for the
// state the user leaves it in, and the state a stored text shows.
struct CasoCaixa {
    // nome becomes the name of the test instance.
    const char* nome;
    TDefCaixa def;
    bool clica;             // the user clicks the box (it starts unchecked)
    const char* gravado;    // the column's text written
    const char* armazenado; // a stored text shown...
    bool mostraMarcada;     // ...checked or not
};

class DeclaraPaginaCaixa : public testing::TestWithParam<CasoCaixa>
{
};

TEST_P(DeclaraPaginaCaixa, GuardaEMostraAColuna)
{
    const CasoCaixa& c = GetParam();
    QWidget pagina;
    TColunasDeclaradas colunas;
    TDeclaraPagina p(&pagina);
    p.colunas = &colunas;
    // Caixa registers the box and the column it was declared with in colunas.
    QCheckBox* caixa = p.Caixa(c.def);
    pagina.show();
    if (c.clica)
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
    ASSERT_EQ(colunas.Lista().size(), 1);
    // Texto gives the text the column would be written with for the box's current state.
    EXPECT_EQ(colunas.Lista().first().Texto(), QString::fromLatin1(c.gravado));
    // Mostra calls the function with each registered column's name and sets the box from the
    // stored text it returns.
    colunas.Mostra([&](const QString& coluna) {
        EXPECT_EQ(coluna, c.def.coluna);
        return QString::fromLatin1(c.armazenado);
    });
    EXPECT_EQ(caixa->isChecked(), c.mostraMarcada);
}

// The default pair is S and N. Guarda replaces the pair, so under 1/0 a stored S shows unchecked.
// MarcadaSemValor shows an empty stored text as checked, yet an unchecked box still writes N.
INSTANTIATE_TEST_SUITE_P(
    Casos, DeclaraPaginaCaixa,
    testing::Values(
        CasoCaixa{"SimNaoMarcada", TDefCaixa(QStringLiteral("ICMS"), QStringLiteral("ICMS"), QStringLiteral("ICMS")), true,
                  "S", "S", true},
        CasoCaixa{"SimNaoDesmarcada", TDefCaixa(QStringLiteral("ICMS"), QStringLiteral("ICMS"), QStringLiteral("ICMS")),
                  false, "N", "", false},
        CasoCaixa{"UmZero",
                  TDefCaixa(QStringLiteral("Transferência"), QStringLiteral("CbTransf"), QStringLiteral("TRANSF"))
                      .Guarda(QStringLiteral("1"), QStringLiteral("0")),
                  true, "1", "S", false},
        CasoCaixa{"UmZeroArmazenadoUm",
                  TDefCaixa(QStringLiteral("Transferência"), QStringLiteral("CbTransf"), QStringLiteral("TRANSF"))
                      .Guarda(QStringLiteral("1"), QStringLiteral("0")),
                  false, "0", "1", true},
        CasoCaixa{"MarcadaSemValor",
                  TDefCaixa(QStringLiteral("IPI incide sobre o frete"), QStringLiteral("ckIpiIncideFrete"),
                            QStringLiteral("IPIINCIDEFRETE"))
                      .MarcadaSemValor(),
                  false, "N", "", true},
        CasoCaixa{"MarcadaSemValorArmazenadoN",
                  TDefCaixa(QStringLiteral("IPI incide sobre o frete"), QStringLiteral("ckIpiIncideFrete"),
                            QStringLiteral("IPIINCIDEFRETE"))
                      .MarcadaSemValor(),
                  true, "S", "N", false}),
    [](const testing::TestParamInfo<CasoCaixa>& i) { return std::string(i.param.nome); });

TEST(DeclaraPagina, GrupoDeRadioComValorPadrao)
{
    QWidget pagina;
    TColunasDeclaradas colunas;
    TDeclaraPagina p(&pagina);
    p.colunas = &colunas;
    // Three options stored S, N and D, laid out in three columns, with D as the default.
    TGrupoRadio* imprime = p.Radio(TDefRadio(QStringLiteral("Imprime Nota Fiscal"), QStringLiteral("ImprimeNf"),
                                             {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Default")},
                                             {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("D")},
                                             QStringLiteral("IMPRIMENF"))
                                       .Colunas(3)
                                       .Padrao(QStringLiteral("D")));
    pagina.show();
    const TColunasDeclaradas::TColuna& c = colunas.Lista().first();
    // Nothing checked writes the default; a stored value the group does not
    // have shows it.
    EXPECT_EQ(c.Texto(), QStringLiteral("D"));
    // X is not one of the group's values, so the default D is shown.
    c.Mostra(QStringLiteral("X"));
    EXPECT_EQ(imprime->Valor(), QStringLiteral("D"));
    c.Mostra(QStringLiteral("N"));
    EXPECT_EQ(imprime->Valor(), QStringLiteral("N"));
    // Each option button is named after the group plus its index, so ImprimeNf0 is Sim.
    auto* sim = imprime->findChild<QRadioButton*>(QStringLiteral("ImprimeNf0"));
    ASSERT_TRUE(sim);
    QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(4, sim->height() / 2));
    EXPECT_EQ(c.Texto(), QStringLiteral("S"));
}

// ---------------------------------------------------------------- a page declared as data

namespace {

// A grouped document's page: every kind of control with its column, some
// placed, some in the flow, each column kept its own way.
const TItemPagina kPaginaDocumento[] = {
    {TDefCampo(QStringLiteral("Emissão"), QStringLiteral("DtEmissao"), QStringLiteral("DT_EMISSAO")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral("Valor"), QStringLiteral("ValorDocto"), QStringLiteral("VALORDOCTO")).Numerico(2),
     {0, 2}},
    {TDefCampo(QStringLiteral("Observação"), QStringLiteral("Observacao"), QStringLiteral("OBSERVACAO"))
         .Tamanho(50)
         .Maiusculas()
         .NuloSeVazio(),
     {1, 0, 1, 3}},
    {TDefCombo(QStringLiteral("Moeda"), QStringLiteral("CbMoeda"), {QStringLiteral("Real"), QStringLiteral("Dólar")},
               {QStringLiteral("R$"), QStringLiteral("US")}, QStringLiteral("CODMOEDA"))
         .Padrao(QStringLiteral("R$")),
     {2, 0}},
    {TDefRadio(QStringLiteral("Situação"), QStringLiteral("Situacao"), {QStringLiteral("Aberto"), QStringLiteral("Pago")},
               {QStringLiteral("A"), QStringLiteral("P")}, QStringLiteral("SITUACAO"))
         .Colunas(2)
         .Padrao(QStringLiteral("A")),
     {3, 0, 1, 2}},
    // In the flow, after the group: a box stored "1"/"0", one stored "S" or
    // nothing, and a grid that keeps no column.
    {TDefCaixa(QStringLiteral("Ordem"), QStringLiteral("ckOrdem"), QStringLiteral("ORDEM"))
         .Guarda(QStringLiteral("1"), QStringLiteral("0"))},
    {TDefCaixa(QStringLiteral("Numerado"), QStringLiteral("ckNumOrd"), QStringLiteral("NUMORD")).NuloDesmarcada()},
    {TDefGrade(QStringLiteral("GradeParcelas"), {QStringLiteral("Parcela"), QStringLiteral("Valor")}).Linhas(2), {-1, 0}, 2},
};

// Fixture over the database. It builds the page from kPaginaDocumento, writes its columns to
// DOCAGRUPADOS under a fixed key, and reads a row back either as one string or into a page.
class DeclaraPaginaBanco : public BaseTeste
{
protected:
    // The page made from the table on a window of its own.
    struct TPagina {
        // janela is declared before paginas because members are built in declaration order, and
        // paginas is created as its child. It is then deleted along with janela.
        QWidget janela;
        QTabWidget* paginas = new QTabWidget(&janela);
        TColunasDeclaradas colunas;
        QList<QWidget*> controles;
        template <class T>
        T* Controle(const char* nome)
        {
            // Searches all descendants by object name and gives null when no control of type T has
            // that name.
            return janela.findChild<T*>(QString::fromLatin1(nome));
        }
    };
    static void Monta(TPagina& t)
    {
        TDeclaraPagina p(t.paginas, QStringLiteral("Documento"), QStringLiteral("TabDocumento"));
        p.AoDeclarar = [&t](QWidget* w) { t.controles << w; };
        p.colunas = &t.colunas;
        // Starting the flow at row 4 puts the items with no position (the two boxes and the table)
        // below the placed items, which fill rows 0 to 3.
        p.linha = 4;
        // Declara returns the controls it made, which must be the same list, in the same order,
        // that AoDeclarar received.
        const QList<QWidget*> feitos = p.Declara(kPaginaDocumento);
        EXPECT_EQ(feitos, t.controles);
        t.janela.show();
    }
    static void Clica(QWidget* w)
    {
        // The click is at x 4, near the left edge, where a check box or radio button draws its
        // indicator.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
    }
    static void Digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        // The cursor starts at the beginning, so typed digits fill a date or numeric field from
        // its first position.
        e->setCursorPosition(0);
        QTest::keyClicks(e, texto);
    }
    QVariantMap Chave(const char* documento) const
    {
        // The key of a DOCAGRUPADOS row; only CODDOCTO differs between the documents written here.
        return {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                {QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                {QStringLiteral("TIPODOCTO"), QStringLiteral("DP")},
                {QStringLiteral("CODDOCTO"), QString::fromLatin1(documento)},
                {QStringLiteral("DOC_GERADO"), QStringLiteral("G1")}};
    }
    void Grava(const TPagina& t, const char* documento)
    {
        // Valores takes each declared column's value from its control. The key columns are added,
        // and their names go to TGravadorRegistro before Inclui inserts the row.
        QVariantMap linha = t.colunas.Valores();
        linha.insert(Chave(documento));
        TGravadorRegistro(ZeZidivud.get(), QStringLiteral("DOCAGRUPADOS"), Chave(documento).keys()).Inclui(linha);
    }
    QString Linha(const char* documento)
    {
        // Joins the row's columns with | and writes nulls as 'nulo', so one comparison checks how
        // each column was stored. VALORDOCTO is cast to two decimals, so 1234.5 reads 1234.50.
        return Valor(QStringLiteral("select coalesce(cast(DT_EMISSAO as date), 'nulo') || '|' || cast(VALORDOCTO as numeric(15, 2)) "
                                    "|| '|' || coalesce(OBSERVACAO, 'nulo') || '|' || CODMOEDA || '|' || SITUACAO || '|' "
                                    "|| ORDEM || '|' || coalesce(NUMORD, 'nulo') from DOCAGRUPADOS where CODDOCTO = :P1"),
                     {QString::fromLatin1(documento)})
            .toString();
    }
    void Mostra(TPagina& t, const char* documento)
    {
        auto q = FAbreConsulta(ZeZidivud.get(), QStringLiteral("select * from DOCAGRUPADOS where CODDOCTO = :P1"),
                               {QString::fromLatin1(documento)});
        ASSERT_FALSE(q->IsEmpty());
        // MostraValores asks for each declared column's stored value by name and shows it in that
        // column's control.
        t.colunas.MostraValores([&q](const QString& coluna) { return q->FieldByName(coluna).Value(); });
    }
};

} // namespace

TEST_F(DeclaraPaginaBanco, DigitadaGravadaERelida)
{
    TPagina t;
    Monta(t);
    // One control for each of the eight items in the table.
    ASSERT_EQ(t.controles.size(), 8);
    // Placed where declared: the label in the cell, the control beside it;
    // the flow goes on from the row the page was left at.
    auto* emissao = t.Controle<TEditData>("DtEmissao");
    auto* valor = t.Controle<TEditNumerico>("ValorDocto");
    auto* obs = t.Controle<QLineEdit>("Observacao");
    auto* moeda = t.Controle<QComboBox>("CbMoeda");
    auto* situacao = t.Controle<TGrupoRadio>("Situacao");
    auto* ordem = t.Controle<QCheckBox>("ckOrdem");
    auto* numerado = t.Controle<QCheckBox>("ckNumOrd");
    auto* grade = t.Controle<QTableWidget>("GradeParcelas");
    ASSERT_TRUE(emissao && valor && obs && moeda && situacao && ordem && numerado && grade);
    QGridLayout* g = qobject_cast<QGridLayout*>(t.paginas->widget(0)->layout());
    ASSERT_TRUE(g);
    EXPECT_EQ(Em(g, 0, 1), emissao);
    EXPECT_EQ(Em(g, 0, 3), valor);
    // A placed control's label sits in the cell just before it, with the control as its buddy.
    EXPECT_EQ(qobject_cast<QLabel*>(Em(g, 0, 2))->buddy(), valor);
    EXPECT_EQ(Em(g, 1, 3), obs);
    EXPECT_EQ(Em(g, 3, 0), situacao);
    EXPECT_EQ(Em(g, 4, 0), ordem);
    EXPECT_EQ(Em(g, 4, 1), numerado);
    EXPECT_EQ(Em(g, 4, 3), grade);
    EXPECT_EQ(grade->rowCount(), 2);
    // The combo starts on its default R$, shown as Real.
    EXPECT_EQ(moeda->currentText(), QStringLiteral("Real"));

    // The user fills the page.
    Digita(emissao, QStringLiteral("15012026"));
    Digita(valor, QStringLiteral("1234,5"));
    Digita(obs, QStringLiteral("boleto"));
    EXPECT_EQ(obs->text(), QStringLiteral("BOLETO"));
    moeda->setFocus();
    // Down moves the combo from Real to Dólar, stored as US.
    QTest::keyClick(moeda, Qt::Key_Down);
    // Situacao1 is the second option, Pago, stored as P.
    Clica(situacao->findChild<QRadioButton*>(QStringLiteral("Situacao1")));
    Clica(ordem);
    Grava(t, "D1");
    // The row holds the date, the value with two decimals, the observation upper-cased, US, P, and
    // 1 for the checked ordem box. The unchecked NUMORD box, declared NuloDesmarcada, is written
    // as null.
    EXPECT_EQ(Linha("D1"), QStringLiteral("2026-01-15|1234.50|BOLETO|US|P|1|nulo"));

    // Left as the page starts: no date, zero, the empties written null, the
    // defaults of the list and the group, the boxes unchecked.
    TPagina vazia;
    Monta(vazia);
    // Only ckNumOrd is clicked, so it writes S while ckOrdem writes 0.
    Clica(vazia.Controle<QCheckBox>("ckNumOrd"));
    Grava(vazia, "D2");
    // The empty date and the empty observation (NuloSeVazio) are written as null, and the value is
    // written as 0.00.
    EXPECT_EQ(Linha("D2"), QStringLiteral("nulo|0.00|nulo|R$|A|0|S"));

    // The rows read back into a fresh page.
    TPagina relida;
    Monta(relida);
    Mostra(relida, "D1");
    EXPECT_EQ(relida.Controle<TEditData>("DtEmissao")->Data(), QStringLiteral("15/01/2026"));
    EXPECT_DOUBLE_EQ(relida.Controle<TEditNumerico>("ValorDocto")->Valor(), 1234.5);
    EXPECT_EQ(relida.Controle<QLineEdit>("Observacao")->text(), QStringLiteral("BOLETO"));
    EXPECT_EQ(relida.Controle<QComboBox>("CbMoeda")->currentText(), QStringLiteral("Dólar"));
    EXPECT_EQ(relida.Controle<TGrupoRadio>("Situacao")->Valor(), QStringLiteral("P"));
    EXPECT_TRUE(relida.Controle<QCheckBox>("ckOrdem")->isChecked());
    EXPECT_FALSE(relida.Controle<QCheckBox>("ckNumOrd")->isChecked());
    // D2 is read into the page that already shows D1, so each control must be reset from the row.
    // The null date empties the edit, the stored R$ and A are shown, and NUMORD's S shows checked.
    Mostra(relida, "D2");
    EXPECT_TRUE(relida.Controle<TEditData>("DtEmissao")->Vazia());
    EXPECT_TRUE(relida.Controle<QLineEdit>("Observacao")->text().isEmpty());
    EXPECT_EQ(relida.Controle<QComboBox>("CbMoeda")->currentText(), QStringLiteral("Real"));
    EXPECT_EQ(relida.Controle<TGrupoRadio>("Situacao")->Valor(), QStringLiteral("A"));
    EXPECT_FALSE(relida.Controle<QCheckBox>("ckOrdem")->isChecked());
    EXPECT_TRUE(relida.Controle<QCheckBox>("ckNumOrd")->isChecked());
}

namespace {

// A small screen's table: two fields, a box and two buttons, each named as
// the pointer the screen keeps it in.
const TItemPagina kTabelaPequena[] = {
    {TDefCampo(QStringLiteral("Código"), QStringLiteral("Codigo"))},
    {TDefCampo(QStringLiteral("Nome"), QStringLiteral("Nome"))},
    {TDefCaixa(QStringLiteral("Ativo"), QStringLiteral("Ativo"))},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair"))},
};
// The same rows moved about: the two fields and the two buttons swapped,
// the box first.
const TItemPagina kTabelaReordenada[] = {
    {TDefCaixa(QStringLiteral("Ativo"), QStringLiteral("Ativo"))},
    {TDefCampo(QStringLiteral("Nome"), QStringLiteral("Nome"))},
    {TDefCampo(QStringLiteral("Código"), QStringLiteral("Codigo"))},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair"))},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))},
};

} // namespace

// Each pointer takes the control of its own name and kind, whatever the
// row the table gives it: reordering the rows swaps no pointer.
TEST(DeclaraPagina, PonteirosRecebemOsControlesPeloNomeEmQualquerOrdemDaTabela)
{
    // The same checks run over both tables, so changing the order of the rows must not change
    // which control a pointer receives.
    for (std::span<const TItemPagina> tabela : {std::span(kTabelaPequena), std::span(kTabelaReordenada)}) {
        QWidget pagina;
        QLineEdit *Codigo = nullptr, *Nome = nullptr;
        QCheckBox* Ativo = nullptr;
        QPushButton *BtOk = nullptr, *BtSair = nullptr;
        // Here the variables' own names are the control names looked up, and each pointer's type
        // is the kind of control it must be.
        ATRIBUI_DECLARADOS(TDeclaraPagina(&pagina).Declara(tabela), Codigo, Nome, Ativo, BtOk, BtSair);
        ASSERT_TRUE(Codigo && Nome && Ativo && BtOk && BtSair);
        EXPECT_EQ(Codigo->objectName(), QStringLiteral("Codigo"));
        EXPECT_EQ(Nome->objectName(), QStringLiteral("Nome"));
        EXPECT_EQ(Ativo->objectName(), QStringLiteral("Ativo"));
        EXPECT_EQ(BtOk->objectName(), QStringLiteral("BtOk"));
        EXPECT_EQ(BtSair->objectName(), QStringLiteral("BtSair"));
        EXPECT_EQ(BtOk->text(), QStringLiteral("&Ok"));
        // What is typed in the code lands in the code, not in the name.
        pagina.show();
        Codigo->setFocus();
        QTest::keyClicks(Codigo, QStringLiteral("12"));
        // findChild confirms that the text reached the control named Codigo, not merely whatever
        // the pointer holds.
        EXPECT_EQ(pagina.findChild<QLineEdit*>(QStringLiteral("Codigo"))->text(), QStringLiteral("12"));
        EXPECT_TRUE(Nome->text().isEmpty());
    }
    // Pointers named otherwise are given the names, in their order.
    QWidget pagina;
    QLineEdit* campo = nullptr;
    QPushButton* sair = nullptr;
    // Names are matched to pointers by position: BtSair goes to sair and Codigo to campo.
    AtribuiDeclarados(TDeclaraPagina(&pagina).Declara(kTabelaReordenada), {"BtSair", "Codigo"}, sair, campo);
    EXPECT_EQ(campo, pagina.findChild<QLineEdit*>(QStringLiteral("Codigo")));
    EXPECT_EQ(sair, pagina.findChild<QPushButton*>(QStringLiteral("BtSair")));
}

// A name with no control of the pointer's kind, or with two, stops at once
// with the name: the first test that opens the screen shows the fault.
TEST(DeclaraPagina, NomeSemControleDoTipoParaNaPrimeiraConstrucao)
{
    // The threadsafe style runs each death test in a fresh run of the test binary rather than in a
    // plain fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first four rows: the small table without BtSair.
    const auto semSair = std::span(kTabelaPequena).first(4);
    // Two fields that share the name Nome.
    const TItemPagina repetido[] = {
        {TDefCampo(QStringLiteral("Nome"), QStringLiteral("Nome"))},
        {TDefCampo(QStringLiteral("Apelido"), QStringLiteral("Nome"))},
    };
    struct TCaso {
        const char* caso;
        std::function<void()> liga;
        const char* mensagem;
    };
    // Each case is a lambda, so EXPECT_DEATH can run it in the child process. The message is
    // matched as a regular expression against what the child writes to stderr.
    const TCaso casos[] = {
        {"linha apagada da tabela",
         [&] {
             QWidget pagina;
             QLineEdit* Codigo = nullptr;
             QPushButton* BtSair = nullptr;
             ATRIBUI_DECLARADOS(TDeclaraPagina(&pagina).Declara(semSair), Codigo, BtSair);
         },
         "nenhum controle QPushButton de nome \"BtSair\""},
        {"ponteiro de outro tipo",
         [&] {
             QWidget pagina;
             QCheckBox* Codigo = nullptr;
             ATRIBUI_DECLARADOS(TDeclaraPagina(&pagina).Declara(kTabelaPequena), Codigo);
         },
         "nenhum controle QCheckBox de nome \"Codigo\""},
        {"nome dado errado",
         [&] {
             QWidget pagina;
             QPushButton* ok = nullptr;
             // "BtOK" differs from "BtOk" only in case, so names are matched case-sensitively.
             AtribuiDeclarados(TDeclaraPagina(&pagina).Declara(kTabelaPequena), {"BtOK"}, ok);
         },
         "nenhum controle QPushButton de nome \"BtOK\""},
        {"dois controles do mesmo nome",
         [&] {
             QWidget pagina;
             QLineEdit* Nome = nullptr;
             ATRIBUI_DECLARADOS(TDeclaraPagina(&pagina).Declara(repetido), Nome);
         },
         "mais de um controle QLineEdit de nome \"Nome\""},
    };
    for (const TCaso& c : casos) {
        // SCOPED_TRACE adds the case description to any failure in this pass of the loop.
        SCOPED_TRACE(c.caso);
        EXPECT_DEATH(c.liga(), c.mensagem);
    }
}

TEST(DeclaraPagina, RotulosBotoesValoresESenhaNosLugaresDeclarados)
{
    QWidget pagina;
    TDeclaraPagina p(&pagina);
    QLineEdit *total = nullptr, *entrada = nullptr, *senha = nullptr;
    QLabel* aviso = nullptr;
    QPushButton *ok = nullptr, *libera = nullptr, *inclui = nullptr;
    // Seven names in the same order as the seven pointers that follow them.
    AtribuiDeclarados(
        p.Declara({{TDefCampo(QStringLiteral("Total"), QStringLiteral("Total")).Numerico(2).Zerado().SoLeitura(), {0, 0}},
                   {TDefCampo(QStringLiteral("Entrada"), QStringLiteral("Entrada")).Numerico(2).Zerado(), {1, 0}},
                   {TDefCampo(QString(), QStringLiteral("Senha")).Tamanho(8).Senha().Maiusculas(), {2, 1}},
                   {TDefRotulo(QStringLiteral("LbAviso"), QStringLiteral("Atenção")).Quebra(), {3, 0, 1, 3}},
                   {TDefBotao(QStringLiteral("OK"), QStringLiteral("BtOk")), {4, 0}},
                   {TDefBotao(QStringLiteral("L&iberação"), QStringLiteral("BtLib")).Oculto(), {4, 1}},
                   {TDefBotao(QStringLiteral("&Incluir"), QStringLiteral("BtInc")).Desabilitado().Dica(QStringLiteral("Inclui")),
                    {4, 2}}}),
        {"Total", "Entrada", "Senha", "LbAviso", "BtOk", "BtLib", "BtInc"}, total, entrada, senha, aviso, ok, libera, inclui);
    QLineEdit avulso;
    // Em places a control made elsewhere in the given cell with a new label, puts the control in
    // the next column, and returns the label.
    QLabel* rotuloAvulso = p.Em(&avulso, QStringLiteral("Avulso"), {5, 0});
    pagina.show();
    ASSERT_TRUE(total && entrada && senha && aviso && ok && libera && inclui);

    // Values start at zero; the read-only one takes no typing nor focus.
    EXPECT_EQ(total->text(), QStringLiteral("0,00"));
    EXPECT_EQ(entrada->text(), QStringLiteral("0,00"));
    // A SoLeitura field gets NoFocus, so keys sent to it after setFocus leave 0,00 unchanged.
    EXPECT_EQ(total->focusPolicy(), Qt::NoFocus);
    total->setFocus();
    QTest::keyClicks(total, QStringLiteral("12"));
    EXPECT_EQ(total->text(), QStringLiteral("0,00"));
    // The password shows dots, keeps its size and turns to upper case.
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    QTest::keyClicks(senha, QStringLiteral("abc123xyz"));
    // Tamanho(8) drops the ninth character, and Maiusculas upper-cases the rest: abc123xyz becomes
    // ABC123XY.
    EXPECT_EQ(senha->text(), QStringLiteral("ABC123XY"));
    EXPECT_EQ(Em(p.grade, 2, 1), senha);
    // Labels and buttons at their places.
    EXPECT_EQ(Em(p.grade, 0, 0)->objectName(), QStringLiteral("LbTotal"));
    EXPECT_EQ(Em(p.grade, 0, 1), total);
    EXPECT_EQ(Em(p.grade, 3, 0), aviso);
    EXPECT_EQ(aviso->text(), QStringLiteral("Atenção"));
    EXPECT_TRUE(aviso->wordWrap());
    EXPECT_EQ(Em(p.grade, 4, 0), ok);
    EXPECT_TRUE(ok->isVisible());
    // Declared buttons are not auto-default.
    EXPECT_FALSE(ok->autoDefault());
    // Oculto keeps the button hidden even after the page is shown.
    EXPECT_FALSE(libera->isVisible());
    EXPECT_FALSE(inclui->isEnabled());
    EXPECT_EQ(inclui->toolTip(), QStringLiteral("Inclui"));
    // A disabled button does nothing when clicked.
    int cliques = 0;
    QObject::connect(inclui, &QPushButton::clicked, [&] { ++cliques; });
    QTest::mouseClick(inclui, Qt::LeftButton);
    EXPECT_EQ(cliques, 0);
    // A control made elsewhere, with its label before it.
    ASSERT_TRUE(rotuloAvulso);
    EXPECT_EQ(rotuloAvulso->text(), QStringLiteral("Avulso"));
    EXPECT_EQ(Em(p.grade, 5, 0), rotuloAvulso);
    EXPECT_EQ(Em(p.grade, 5, 1), &avulso);
}

TEST(DeclaraPagina, TabelaPostaAbaixoDoQueAGradeJaTem)
{
    QWidget pagina;
    // The temporary declarer is only used to create the page's grid. The grid stays in use
    // afterwards because it is the page's layout.
    QGridLayout* grade = TDeclaraPagina(&pagina).grade;
    // antes is declared after pagina, so it is destroyed first and leaves the page before the page
    // deletes its own children.
    QLabel antes(QStringLiteral("Antes"));
    grade->addWidget(&antes, 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Antes")), 1, 0);
    TDeclaraPagina p(grade);
    // linhaInicial 2 offsets every declared row, so {0, 0} lands on row 2 and {1, 0} on row 3,
    // below the two labels already there.
    p.linhaInicial = grade->rowCount();
    const QList<QWidget*> feitos = p.Declara({{TDefCaixa(QStringLiteral("Kit"), QStringLiteral("PrecoKit")), {0, 0, 1, 2}},
                                              {TDefCampo(QStringLiteral("Senha"), QStringLiteral("Senha")), {1, 0}}});
    ASSERT_EQ(feitos.size(), 2);
    // Controls declared on an existing grid are parented to the grid's widget.
    EXPECT_EQ(feitos[0]->parentWidget(), &pagina);
    EXPECT_EQ(Em(grade, 2, 0), feitos[0]);
    EXPECT_EQ(Em(grade, 3, 1), feitos[1]);
    // ultimoRotulo is the label made for the last field, placed in column 0 just before it.
    ASSERT_TRUE(p.ultimoRotulo);
    EXPECT_EQ(Em(grade, 3, 0), p.ultimoRotulo);
}

// On a dialog, Enter on a focused button declared to take it presses the
// button; on one that does not, Enter leaves it unpressed.
TEST(DeclaraPagina, BotaoQueEnterPressiona)
{
    QDialog janela;
    QPushButton *comEnter = nullptr, *semEnter = nullptr;
    // Declared buttons are not auto-default, so on a dialog a focused button ignores Return unless
    // it was declared with ClicaComEnter.
    AtribuiDeclarados(TDeclaraPagina(&janela).Declara(
                          {{TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).ClicaComEnter()},
                           {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair"))}}),
                      {"BtOk", "BtSair"}, comEnter, semEnter);
    ASSERT_TRUE(comEnter && semEnter);
    janela.show();
    int ok = 0, sair = 0;
    QObject::connect(comEnter, &QPushButton::clicked, [&] { ++ok; });
    QObject::connect(semEnter, &QPushButton::clicked, [&] { ++sair; });
    comEnter->setFocus();
    QTest::keyClick(comEnter, Qt::Key_Return);
    EXPECT_EQ(ok, 1);
    semEnter->setFocus();
    QTest::keyClick(semEnter, Qt::Key_Return);
    EXPECT_EQ(sair, 0);
}

// A window's parts go one below the other, each in a grid of its own.
TEST(DeclaraPagina, PartesDaJanelaUmaAbaixoDaOutra)
{
    QWidget janela;
    QLineEdit* campo = nullptr;
    QPushButton* botao = nullptr;
    // Each Parte call adds a widget with a grid of its own to the window's box layout, below the
    // part added before it.
    AtribuiDeclarados(TDeclaraPagina::Parte(&janela).Declara({{TDefCampo(QStringLiteral("Código"), QStringLiteral("Codigo"))}}),
                      {"Codigo"}, campo);
    AtribuiDeclarados(TDeclaraPagina::Parte(&janela).Declara({{TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))}}),
                      {"BtOk"}, botao);
    ASSERT_TRUE(campo && botao);
    auto* caixa = qobject_cast<QBoxLayout*>(janela.layout());
    ASSERT_TRUE(caixa);
    ASSERT_EQ(caixa->count(), 2);
    EXPECT_EQ(caixa->itemAt(0)->widget(), campo->parentWidget());
    EXPECT_EQ(caixa->itemAt(1)->widget(), botao->parentWidget());
    // Inside its part, the field sits in column 1, after its label in column 0.
    EXPECT_EQ(Em(qobject_cast<QGridLayout*>(campo->parentWidget()->layout()), 0, 1), campo);
}
