// The customer and supplier label editor driven as a user.
#include "BaseTeste.h"
#include "TelaTeste.h"
#include "core/Mensagens.h"
#include "printing/labels/TabEtqConfigCliFor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture for the customer and supplier label editor. There is no SetUp override, so each test
// must call Abre. The tests show tag 0 working on CLIENTE and saving family C, and tag 1 working
// on FORNECEDOR and saving family F.
class TabEtqConfigCliFor : public BaseTeste
{
protected:
    void Abre(int tag)
    {
        // The QPointer is null when no form is open yet or when the form is already gone. Deleting
        // null is a no-op, so Abre and TearDown can both call this.
        delete m_f.data();
        m_f = new TFTabEtqConfigCliFor;
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        m_f->DefineConexao(ZeZidivud.get());
        // Tag is set before show(). The tests expect the title and the available list to match the
        // tag as soon as the form opens.
        m_f->Tag = tag;
        m_f->show();
        t.f = m_f;
    }
    void TearDown() override
    {
        delete m_f.data();
        BaseTeste::TearDown();
    }
    static QStringList Itens(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // A Ctrl modifier keeps the items clicked earlier selected, so one BtAdiciona can move several
    // columns at once.
    void Clica(QListWidget* l, const QString& texto, Qt::KeyboardModifiers mod = {})
    {
        const auto itens = l->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        l->scrollToItem(itens.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, mod, l->visualItemRect(itens.first()).center());
    }
    QPointer<TFTabEtqConfigCliFor> m_f;
    TTelaTeste<TFTabEtqConfigCliFor> t;
};

// The three selected columns arrive as [CIDADE, ENDERECO, NOME]. NOME moved up twice gives [NOME,
// CIDADE, ENDERECO], and ENDERECO moved up once gives [NOME, ENDERECO, CIDADE]. That is the select
// order of the saved statement, which reaches CIDADES through a LEFT OUTER JOIN. The name is
// stored upper-cased.
TEST_F(TabEtqConfigCliFor, EtiquetaDeClienteComCidade)
{
    TGravadorMensagens msgs;
    Abre(0);
    QTest::keyClick(m_f, Qt::Key_F2);
    t.Digita(QStringLiteral("mala direta"));
    Clica(m_f->LbDisponiveis, QStringLiteral("CLIENTE.NOME"));
    Clica(m_f->LbDisponiveis, QStringLiteral("CLIENTE.ENDERECO"), Qt::ControlModifier);
    Clica(m_f->LbDisponiveis, QStringLiteral("CIDADES.CIDADE"), Qt::ControlModifier);
    t.Clica("BtAdiciona");
    // They enter in alphabetical order; the spin button sets the label's order.
    EXPECT_EQ(Itens(m_f->LbImpressos), (QStringList{QStringLiteral("CIDADES.CIDADE"), QStringLiteral("CLIENTE.ENDERECO"),
                                                    QStringLiteral("CLIENTE.NOME")}));
    Clica(m_f->LbImpressos, QStringLiteral("CLIENTE.NOME"));
    t.Clica("BtSobe");
    t.Clica("BtSobe");
    Clica(m_f->LbImpressos, QStringLiteral("CLIENTE.ENDERECO"));
    t.Clica("BtSobe");
    // A column moved to the printed list disappears from the available one.
    EXPECT_FALSE(Itens(m_f->LbDisponiveis).contains(QStringLiteral("CLIENTE.NOME")));
    t.Clica("BtOk");
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COMANDO FROM CONFIGETIQUETA WHERE CODETIQ = '001' AND TABELA = 'C'"))
                  .toString(),
              QStringLiteral(" SELECT CLIENTE.NOME,CLIENTE.ENDERECO,CIDADES.CIDADE FROM CLIENTE LEFT OUTER JOIN "
                             "CIDADES ON (CLIENTE.CODCIDADE = CIDADES.CODCIDADE) "));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOME FROM CONFIGETIQUETA")).toString(), QStringLiteral("MALA DIRETA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT USAROTULO FROM CONFIGETIQUETA")).toString(), QStringLiteral("N"));

    // Opened again with the code, the list comes back and the available
    // list leaves those columns out.
    Abre(0);
    // The code is set while the form is hidden, so showing it again loads label 1 into the lists.
    // The form then opens ready to alter: BtOk is enabled and BtInc is disabled.
    m_f->hide();
    m_f->EdCodigo->setText(QStringLiteral("1"));
    m_f->show();
    EXPECT_EQ(Itens(m_f->LbImpressos), (QStringList{QStringLiteral("CLIENTE.NOME"), QStringLiteral("CLIENTE.ENDERECO"),
                                                    QStringLiteral("CIDADES.CIDADE")}));
    EXPECT_FALSE(Itens(m_f->LbDisponiveis).contains(QStringLiteral("CIDADES.CIDADE")));
    EXPECT_TRUE(m_f->findChild<QPushButton*>(QStringLiteral("BtOk"))->isEnabled());
    EXPECT_FALSE(m_f->findChild<QPushButton*>(QStringLiteral("BtInc"))->isEnabled());
}

// The title changes with the tag. The supplier's available list starts with the CIDADES columns
// and ends with the FORNECE ones, and the saved family is F.
TEST_F(TabEtqConfigCliFor, FornecedorListaCidadesPrimeiroEGravaFamiliaF)
{
    TGravadorMensagens msgs;
    Abre(0);
    auto* titulo = m_f->findChild<QLabel*>(QStringLiteral("LbCampos"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QStringLiteral("Campos da tabela CLIENTE"));
    Abre(1);
    EXPECT_EQ(m_f->findChild<QLabel*>(QStringLiteral("LbCampos"))->text(), QStringLiteral("Campos da tabela FORNECEDOR"));
    const QStringList disp = Itens(m_f->LbDisponiveis);
    ASSERT_FALSE(disp.isEmpty());
    EXPECT_TRUE(disp.first().startsWith(QStringLiteral("CIDADES.")));
    EXPECT_TRUE(disp.last().startsWith(QStringLiteral("FORNECE.")));
    QTest::keyClick(m_f, Qt::Key_F2);
    t.Digita(QStringLiteral("FORN"));
    Clica(m_f->LbDisponiveis, QStringLiteral("FORNECE.NOME"));
    t.Clica("BtAdiciona");
    t.Clica("BtOk");
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT TABELA FROM CONFIGETIQUETA")).toString(), QStringLiteral("F"));

    // Excluding the label takes its column settings.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO) VALUES ('001', 'FORNECE.NOME')"));
    Abre(1);
    msgs.respostas = {true};
    QTest::keyClick(m_f, Qt::Key_F4);
    t.Preenche(QStringLiteral("1"));
    // This editor's prompt has a space before the question mark, unlike the product editor's, so
    // the text is matched exactly.
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("Deseja excluir o registro ?"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETA")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS")).toInt(), 0);
}

// The panel's Ok on a label being altered writes its sheet settings at once,
// the name and statement as they are stored; one and the same panel in both
// editors.
TEST_F(TabEtqConfigCliFor, PainelGravaAsMedidasDaEtiquetaGuardada)
{
    TGravadorMensagens msgs;
    Abre(0);
    QTest::keyClick(m_f, Qt::Key_F2);
    t.Digita(QStringLiteral("MALA"));
    Clica(m_f->LbDisponiveis, QStringLiteral("CLIENTE.NOME"));
    t.Clica("BtAdiciona");
    t.Clica("BtOk");
    // The statement is captured now so the test can later check that the panel's Ok leaves it
    // unchanged.
    const QString comando =
        Valor(QStringLiteral("SELECT COMANDO FROM CONFIGETIQUETA WHERE CODETIQ = '001' AND TABELA = 'C'")).toString();

    Abre(0);
    // F3 followed by the code opens stored label 001 for alteration. The ASSERT makes sure it
    // loaded before the panel is used.
    QTest::keyClick(m_f, Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    ASSERT_EQ(Itens(m_f->LbImpressos), QStringList{QStringLiteral("CLIENTE.NOME")});
    // A name typed meanwhile is not written by the panel.
    t.Preenche("EdNome", QStringLiteral("OUTRO"));
    t.Clica("BtConfigurar");
    ASSERT_TRUE(m_f->PnlConfig->isVisible());
    // The width is typed with a decimal comma and is expected to be stored as 3.1.
    t.Preenche("EdLargura", QStringLiteral("3,1"));
    t.Preenche("EdLinhas", QStringLiteral("10"));
    t.Preenche("EdMascara", QStringLiteral("#0,000"));
    // Clicking 4 pixels from the left at mid-height targets the check box's indicator rather than
    // its label text.
    QTest::mouseClick(m_f->CkUsaCodBarra, Qt::LeftButton, {}, QPoint(4, m_f->CkUsaCodBarra->height() / 2));
    // The panel's Ok writes width, lines, mask and bar-code flag straight away and hides the
    // panel. The name "OUTRO" typed earlier is not written, and the statement stays as captured.
    t.Clica("BtOkPainel");
    EXPECT_FALSE(m_f->PnlConfig->isVisible());
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT LARGURA FROM CONFIGETIQUETA")).toDouble(), 3.1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT LINHA FROM CONFIGETIQUETA")).toInt(), 10);
    // The stored text is trimmed before comparing, so any padding in the column does not affect
    // the check.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MASCARA FROM CONFIGETIQUETA")).toString().trimmed(), QStringLiteral("#0,000"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT USACODBARRA FROM CONFIGETIQUETA")).toString().trimmed(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOME FROM CONFIGETIQUETA")).toString().trimmed(), QStringLiteral("MALA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COMANDO FROM CONFIGETIQUETA")).toString(), comando);
}

} // namespace
