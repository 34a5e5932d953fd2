// The services block layout editor, opened from the NF editor's button and
// driven as a user: its field register (codes, position 999) and the layout
// written with its two setting rows kept at 999.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "invoicing/layouts/FTabNF.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Runs the query and returns one string per row, in the query's order. Each row's columns are read
// as text and joined by '|', so a whole table can be compared with one QStringList. An empty
// result gives an empty list.
QStringList LinhasTabServ(TConexao* c, const QString& sql)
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

// Keeps the NF editor it opens and the services window found afterwards, so that TearDown can
// destroy both.
class FTabServTeste : public CadastroTeste
{
protected:
    // Each test lays out its own form: the default layout of a new database
    // goes first.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from TABULANF"));
    }
    void TearDown() override
    {
        // m_servicos is a QPointer, so it is null once that window has been destroyed, and
        // deleting a null pointer does nothing. The services window goes before the NF editor it
        // was opened from.
        delete m_servicos;
        delete m_nf;
        CadastroTeste::TearDown();
    }
    // Inserts one services-layout field of type 'M' with line, column and decimals at 0. tamanho
    // defaults to 0; the setting rows pass it to hold the value the editor shows for them.
    void Servico(int codigo, int posicao, const QString& nome, const QString& escolhido, const QString& fixo,
                 int tamanho = 0)
    {
        Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TIPO, "
                               "LINHA, COLUNA, TAMANHO, DECIMAIS) values (:P1, :P2, :P3, :P4, :P5, 'M', 0, 0, :P6, 0)"),
                {codigo, posicao, nome, escolhido, fixo, tamanho});
    }
    // The NF editor with "Serviços" printed; its button opens the services
    // editor.
    TFTabNF* AbreServicos()
    {
        // The NF layout needs a printed "Serviços" field for the NF editor to show its services
        // button; without this row the visibility check below fails.
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TIPO) values "
                               "(1, 'Serviços', 'S', 'N', 'M')"));
        m_nf = new TFTabNF;
        m_nf->show();
        auto* botao = m_nf->findChild<QPushButton*>(QStringLiteral("btTabServicos"));
        // The button is on the second page of PageControl1, which must be current for isVisible to
        // hold and for the click to reach it.
        m_nf->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        EXPECT_TRUE(botao->isVisible());
        QTest::mouseClick(botao, Qt::LeftButton);
        // The services editor appears as a separate top-level window named FTabServ that is also a
        // TFTabNF. If none is visible, m_servicos stays null and the caller's ASSERT_NE stops the
        // test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("FTabServ") && w->isVisible())
                m_servicos = qobject_cast<TFTabNF*>(w);
        return m_servicos;
    }
    TFTabNF* m_nf = nullptr;
    QPointer<TFTabNF> m_servicos;
};

TEST_F(FTabServTeste, AceitaMantemOsAjustesEm999)
{
    // A is printed at position 1 and B is unprinted at 99. The fixed setting row at 999 has
    // TAMANHO 1, the starting line the editor must show.
    Servico(1, 1, QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("N"));
    Servico(2, 99, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"));
    Servico(3, 999, QStringLiteral("LinhaInicialItens"), QStringLiteral("N"), QStringLiteral("S"), 1);
    TGravadorMensagens msgs;
    TFTabNF* f = AbreServicos();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tabulação de Serviços"));
    EXPECT_TRUE(f->isModal());
    TTelaTeste<TFTabNF> t;
    t.f = f;
    auto* nota = f->findChild<QListWidget*>(QStringLiteral("MostraNota"));
    auto* nomes = f->findChild<QListWidget*>(QStringLiteral("MostraNomes"));
    // Only A is printed, so the printed list holds one entry.
    ASSERT_EQ(nota->count(), 1);
    // A goes back, B is printed.
    QTest::mouseClick(nota->viewport(), Qt::LeftButton, {}, nota->visualItemRect(nota->item(0)).center());
    // BtDir takes the selected printed field back to the names list, and BtEsq prints the name
    // selected just before it. The order matters because each button acts on the current
    // selection.
    t.Clica("BtDir");
    QTest::mouseClick(nomes->viewport(), Qt::LeftButton, {}, nomes->visualItemRect(nomes->findItems(QStringLiteral("B"), Qt::MatchExactly).first()).center());
    t.Clica("BtEsq");
    // Generating the layout brings B to Label1 and reads LinhaInicial from the setting row's
    // TAMANHO, 1 here.
    t.Clica("BtGerarTab");
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("B"));
    EXPECT_EQ(f->findChild<QSpinBox*>(QStringLiteral("LinhaInicial"))->value(), 1);
    // Selecting all before typing replaces the spin box value instead of appending digits. The Tab
    // leaves the box, so the value is committed before Aceita.
    const auto digita = [f](const char* nome, int valor) {
        auto* s = f->findChild<QSpinBox*>(QString::fromLatin1(nome));
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, QString::number(valor));
        QTest::keyClick(s, Qt::Key_Tab);
    };
    digita("Coluna1", 7);
    digita("QtdItensServico", 5);
    digita("LinhaInicial", 2);
    t.Clica("BtAceita");
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("As alterações foram gravadas com sucesso!"));
    // A, now unprinted, takes position 99, and B takes position 1 with column 7. The setting row
    // stays at 999 with TAMANHO 2 from LinhaInicial. QuantidadeItens is written as a new code 4 at
    // 999, with TAMANHO 5 from QtdItensServico.
    EXPECT_EQ(LinhasTabServ(ZeZidivud.get(), QStringLiteral("select CODIGO, POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, COLUNA, "
                                                     "TAMANHO from TABULASERVICO order by CODIGO")),
              (QStringList{QStringLiteral("1|99|A|N|N|0|0"), QStringLiteral("2|1|B|S|N|7|0"),
                           QStringLiteral("3|999|LinhaInicialItens|N|S|0|2"),
                           QStringLiteral("4|999|QuantidadeItens|N|S|0|5")}));
}

TEST_F(FTabServTeste, CadastroGravaCodigoEPosicao999)
{
    TGravadorMensagens msgs;
    TFTabNF* f = AbreServicos();
    ASSERT_NE(f, nullptr);
    // An empty layout opens without a warning.
    EXPECT_EQ(msgs.Textos(), QStringList());
    TTelaTeste<TFTabNF> t;
    t.f = f;
    auto* paginas = f->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // The third tab, index 2, is the field register page.
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(2).center());
    // Without a single NF there are no asterisks to choose.
    EXPECT_FALSE(f->findChild<QCheckBox*>(QStringLiteral("ckPreencheComAsteriscos"))->isVisible());
    // Clears the recorded messages, so the next expectation sees only what BtPesq reports.
    msgs.registros.clear();
    t.Clica("BtPesq");
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Não há nenhum campo cadastrado!")});
    // Each pass adds one field through Inc, the typed name and Ok. The table below shows codes
    // given from 1 in order, all at position 999, unprinted and not fixed.
    for (const QString& nome : {QStringLiteral("Total Item"), QStringLiteral("Total ISS")}) {
        t.Clica("BtInc");
        t.Preenche(nome);
        t.Clica("BtOk");
    }
    EXPECT_EQ(LinhasTabServ(ZeZidivud.get(), QStringLiteral("select CODIGO, POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO from "
                                                     "TABULASERVICO order by CODIGO")),
              (QStringList{QStringLiteral("1|999|Total Item|N|N"), QStringLiteral("2|999|Total ISS|N|N")}));
}
