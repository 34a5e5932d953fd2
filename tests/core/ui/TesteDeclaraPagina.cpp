// A page declared, not built by hand: the controls made from their
// declarations land where they were declared, in declaration order, pass
// through the screen's hook, and the ones with a column show and write it
// the way their declaration says.
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
    TDeclaraPagina p(&paginas, QStringLiteral("Complementos"), QStringLiteral("TabComp"));
    p.AoDeclarar = [&](QWidget* w) { declarados << w; };
    p.colunas = &colunas;
    const int proxima = p.Caixas({TDefCaixa(QStringLiteral("Atualiza Estoque"), QStringLiteral("AtualEst"),
                                            QStringLiteral("ATUALEST")),
                                  TDefCaixa(QStringLiteral("ICMS"), QStringLiteral("ICMS"), QStringLiteral("ICMS"))
                                      .Dica(QStringLiteral("Calcula o ICMS"))},
                                 1, 2);
    QGroupBox* caixa = nullptr;
    TDeclaraPagina grupo = p.Grupo(QStringLiteral("Mercadoria Consignada"), QStringLiteral("GbConsig"), {proxima, 0, 1, 2},
                                   &caixa);
    TGrupoRadio* gera = grupo.Radio(TDefRadio(QStringLiteral("Gera Receber"), QStringLiteral("GeraRec"),
                                              {QStringLiteral("Sim"), QStringLiteral("Não")},
                                              {QStringLiteral("S"), QStringLiteral("N")}, QStringLiteral("GERAREC"))
                                        .Colunas(2));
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
    p.rotuloAcima = true;
    QLineEdit* codigo = p.Campo(TDefCampo(QStringLiteral("&Código"), QStringLiteral("CodFornec")).Tamanho(6).Maiusculas());
    QLineEdit* nome = p.Campo(TDefCampo(QStringLiteral("&Nome"), QStringLiteral("Nome")).Tamanho(50), 3);
    p.NovaLinha();
    QLineEdit* fone = p.Texto(QStringLiteral("Fone"), "Fone", 20);

    auto* rotulo = qobject_cast<QLabel*>(Em(p.grade, 0, 1));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("&Nome"));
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
    QCheckBox* caixa = p.Caixa(c.def);
    pagina.show();
    if (c.clica)
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
    ASSERT_EQ(colunas.Lista().size(), 1);
    EXPECT_EQ(colunas.Lista().first().Texto(), QString::fromLatin1(c.gravado));
    colunas.Mostra([&](const QString& coluna) {
        EXPECT_EQ(coluna, c.def.coluna);
        return QString::fromLatin1(c.armazenado);
    });
    EXPECT_EQ(caixa->isChecked(), c.mostraMarcada);
}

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
    c.Mostra(QStringLiteral("X"));
    EXPECT_EQ(imprime->Valor(), QStringLiteral("D"));
    c.Mostra(QStringLiteral("N"));
    EXPECT_EQ(imprime->Valor(), QStringLiteral("N"));
    auto* sim = imprime->findChild<QRadioButton*>(QStringLiteral("ImprimeNf0"));
    ASSERT_TRUE(sim);
    QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(4, sim->height() / 2));
    EXPECT_EQ(c.Texto(), QStringLiteral("S"));
}
