// Shared widgets: numeric edit, date edit, code-plus-lookup pair, dataset
// grid with type-ahead and the " Processando" label.
#include "UiTeste.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

TEST(UiComponentes, EditNumericoArredondaEFormata)
{
    struct Caso {
        int decimais;
        double valor;
        QString texto;
    };
    // A comma is the decimal separator and a dot the thousands separator. Halves round away from
    // zero: 2.345 gives 2,35, -0.0005 at 3 decimals gives -0,001, and 10.5 at 0 decimals gives 11.
    const std::vector<Caso> casos = {
        {2, 1234.5, QStringLiteral("1.234,50")}, {2, 2.345, QStringLiteral("2,35")}, {3, -0.0005, QStringLiteral("-0,001")},
        {0, 10.5, QStringLiteral("11")},         {2, 0, QStringLiteral("0,00")},
    };
    for (const Caso& c : casos) {
        TEditNumerico ed(nullptr, c.decimais);
        ed.SetValor(c.valor);
        EXPECT_EQ(ed.text(), c.texto) << c.valor;
    }
}

TEST(UiComponentes, EditNumericoAceitaSoNumeroETrocaPontoPorVirgula)
{
    QWidget janela;
    auto* ed = new TEditNumerico(&janela, 2);
    auto* outro = new QLineEdit(&janela);
    janela.show();
    ed->setFocus();
    // Letters are dropped. The dot becomes the comma, and the later comma is refused because a
    // separator is already there, so "12a3.4x5,6" yields "123,456".
    QTest::keyClicks(ed, QStringLiteral("12a3.4x5,6"));
    EXPECT_EQ(ed->text(), QStringLiteral("123,456"));
    // Before the field is left, Valor reads every typed decimal, not only two.
    EXPECT_DOUBLE_EQ(ed->Valor(), 123.456);
    QTest::keyClicks(ed, QStringLiteral("-"));
    EXPECT_EQ(ed->text(), QStringLiteral("123,456")); // minus only at the start
    outro->setFocus();
    // Leaving the field is what rounds the text to the edit's two decimals: 123,456 becomes
    // 123,46.
    QApplication::sendEvent(ed, new QFocusEvent(QEvent::FocusOut));
    EXPECT_EQ(ed->text(), QStringLiteral("123,46"));
}

TEST(UiComponentes, EditDataCompletaAoSair)
{
    // AnoBase 50 is the pivot for two-digit years: 24 gives 2024 and 99 gives 1999.
    LoginContext().AnoBase = 50;
    const QDate hoje = QDate::currentDate();
    struct Caso {
        QString digitado;
        QString esperado;
    };
    // Missing parts come from today: a day alone takes the current month and year, and a day and
    // month take the current year.
    const std::vector<Caso> casos = {
        {QStringLiteral("05"), QStringLiteral("05/") + hoje.toString(QStringLiteral("MM/yyyy"))},
        {QStringLiteral("0503"), QStringLiteral("05/03/") + hoje.toString(QStringLiteral("yyyy"))},
        {QStringLiteral("050324"), QStringLiteral("05/03/2024")},
        {QStringLiteral("050399"), QStringLiteral("05/03/1999")},
    };
    for (const Caso& c : casos) {
        QWidget janela;
        auto* ed = new TEditData(&janela);
        auto* outro = new QLineEdit(&janela);
        janela.show();
        ed->setFocus();
        // The cursor starts at the beginning, so the typed digits fill the field from its first
        // position.
        ed->setCursorPosition(0);
        QTest::keyClicks(ed, c.digitado);
        outro->setFocus();
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(ed, &saida);
        EXPECT_EQ(ed->Data(), c.esperado) << c.digitado.toStdString();
    }
    // A new date edit reports itself empty, and its Data() is an empty string.
    TEditData vazia;
    EXPECT_TRUE(vazia.Vazia());
    EXPECT_TRUE(vazia.Data().isEmpty());
}

class UiComponentesBanco : public UiTeste
{
};

TEST_F(UiComponentesBanco, CodigoMostraDescricaoEListaEscreveCodigo)
{
    for (const auto& [c, d] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("001"), QStringLiteral("COMBUSTIVEIS")}, {QStringLiteral("002"), QStringLiteral("LUBRIFICANTES")}})
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values (?, ?)"), {c, d});
    TSQLQuery q;
    q.SetConnection(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select CODGRUPO, DESCRICAO from GRUPROD order by DESCRICAO"));
    q.Open();
    TCodigoDescricao par;
    // With DigitosCodigo 3, a typed code is padded with zeros on the left when Enter is pressed:
    // "2" becomes "002".
    par.DigitosCodigo = 3;
    par.Carrega(q, QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    par.show();
    QTest::keyClicks(par.Codigo(), QStringLiteral("2"));
    QTest::keyClick(par.Codigo(), Qt::Key_Return);
    EXPECT_EQ(par.CodigoAtual(), QStringLiteral("002"));
    EXPECT_EQ(par.Descricao(), QStringLiteral("LUBRIFICANTES"));
    QTest::keyClicks(par.Codigo(), QStringLiteral("9"));
    // Typing continues after the padded code, so the text becomes 0029. That matches no row, and
    // the description is cleared.
    EXPECT_TRUE(par.Descricao().isEmpty()); // "0029": no such code
    const int i = par.Lista()->findText(QStringLiteral("COMBUSTIVEIS"));
    par.Lista()->setCurrentIndex(i);
    // Emitting activated stands in for the user choosing an item, and the pair writes that item's
    // code into the code field.
    Q_EMIT par.Lista()->activated(i);
    EXPECT_EQ(par.CodigoAtual(), QStringLiteral("001"));
}

TEST_F(UiComponentesBanco, GradeDigitacaoVaiParaALinhaMaisProxima)
{
    int n = 0;
    // Codes 001 to 005 come from arg with width 3 and zero fill. Ordered by description, the rows
    // are ALCOOL 0, DIESEL S10 1, DIESEL S500 2, GASOLINA 3 and OLEO 20W50 4.
    for (const char* d : {"ALCOOL", "DIESEL S10", "DIESEL S500", "GASOLINA", "OLEO 20W50"})
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values (?, ?)"),
                {QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')), QString::fromLatin1(d)});
    TSQLQuery q;
    q.SetConnection(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select DESCRICAO, CODGRUPO from GRUPROD order by DESCRICAO"));
    q.Open();
    TGradeDados grade;
    grade.DefineDataSet(&q);
    grade.show();
    struct Caso {
        QString texto;
        int linha;
    };
    // LocalizaProximo moves to the row at or after the text in the grid's order: "F" reaches
    // GASOLINA (3), "Z" stops on the last row (4), and lower-case "a" still finds ALCOOL.
    const std::vector<Caso> casos = {{QStringLiteral("D"), 1}, {QStringLiteral("DIESEL S5"), 2}, {QStringLiteral("F"), 3},
                                     {QStringLiteral("Z"), 4}, {QStringLiteral("a"), 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(grade.LocalizaProximo(c.texto), c.linha) << c.texto.toStdString();
        EXPECT_EQ(grade.currentIndex().row(), c.linha);
    }
    // Typed on the grid, the letters build up the text.
    grade.setFocus();
    // Keys typed on the grid build up "GA", which reaches GASOLINA at row 3.
    QTest::keyClicks(&grade, QStringLiteral("GA"));
    EXPECT_EQ(grade.currentIndex().row(), 3);
    EXPECT_EQ(q.RecNo(), 3); // the dataset follows the grid
    int escolhida = -1;
    QObject::connect(&grade, &TGradeDados::Escolhido, [&](int l) { escolhida = l; });
    // Enter emits Escolhido with the current row.
    QTest::keyClick(&grade, Qt::Key_Return);
    EXPECT_EQ(escolhida, 3);
}

TEST(UiComponentes, ProcessandoCresceAteOMaximoERecomeca)
{
    // With a maximum of 3, each Passo adds one dot until there are three, and the next Passo
    // starts again with none.
    TProcessando p(nullptr, 3);
    QStringList textos;
    for (int i = 0; i < 5; ++i) {
        p.Passo();
        textos << p.text();
    }
    EXPECT_EQ(textos, (QStringList{QStringLiteral(" Processando."), QStringLiteral(" Processando.."),
                                   QStringLiteral(" Processando..."), QStringLiteral(" Processando"),
                                   QStringLiteral(" Processando.")}));
}
