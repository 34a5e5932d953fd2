// Salesperson labels driven as a user: choose the label, list, mark, print.
#include "../PdfTeste.h"
#include "BaseTeste.h"
#include "TelaTeste.h"
#include "core/Mensagens.h"
#include "printing/labels/EtqVend.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include "printing/labels/DefinicaoEtiqueta.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class EtqVend : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The insertion order (0003, 0001, 0002, 0004) differs from both code order and name
        // order, so ANA showing first in the grid and in the PDF proves the rows were sorted by
        // name.
        for (const auto& [cod, nome] : {std::pair{"0003", "CARLOS"}, std::pair{"0001", "ANA"},
                                        std::pair{"0002", "BRUNO"}, std::pair{"0004", "DIEGO"}})
            Executa(QStringLiteral("INSERT INTO VENDEND (CODVENDEDOR, NOME) VALUES (:P1, :P2)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(nome)});
        // Label '001' (CRACHA) has lateral margin 0,1, top margin 0,5, pitch 2,85 x 1,65, 16 rows
        // by 5 columns, font 7 and text size 15, and its statement prints only the salesperson's
        // name.
        Executa(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, COMANDO, MARGEMLATERAL, MARGEMSUPERIOR, "
                               "LARGURA, ALTURA, LINHA, COLUNA, FONTE, TAMANHOTEXTO, TABELA) VALUES ('001', "
                               "'CRACHA', ' Select VENDEND.NOME From Vendend ', 0.1, 0.5, 2.85, 1.65, 16, 5, 7, "
                               "15, 'V')"));
        m_pdf = PastaTemporaria() + QStringLiteral("/vend.pdf");
        // This is set through the class rather than the form, so TearDown clears it again with an
        // empty string.
        TFImprimirEtiqueta::DefineArquivoPdf(m_pdf);
        m_f = new TFEtqVend;
        // The fixture owns the form and deletes it in TearDown; closing it must not destroy it
        // under the QPointer.
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        m_f->DefineConexao(ZeZidivud.get());
        m_f->show();
        // The screen helper sends its clicks, typing and focus queries to this form.
        t.f = m_f;
    }
    void TearDown() override
    {
        TFImprimirEtiqueta::DefineArquivoPdf(QString());
        // If the form is already gone, the QPointer yields null, and deleting null does nothing.
        delete m_f.data();
        BaseTeste::TearDown();
    }
    // Words found on the same printed line can have slightly different bottoms. Rounding y1 keeps
    // them in one row, so 99,6 and 100,4 both sort as 100 and are then ordered by x0.
    QStringList Impressos()
    {
        // In sheet order: row by row, left to right.
        auto palavras = PalavrasPdf(m_pdf);
        std::sort(palavras.begin(), palavras.end(), [](const TPalavraPdf& a, const TPalavraPdf& b) {
            return std::tuple(a.pagina, qRound(a.y1), a.x0) < std::tuple(b.pagina, qRound(b.y1), b.x0);
        });
        QStringList r;
        for (const auto& p : palavras)
            r << p.texto;
        return r;
    }
    QPointer<TFEtqVend> m_f;
    TTelaTeste<TFEtqVend> t;
    QString m_pdf;
};

// Pressing OK with no label chosen gives exactly one message, keeps printing disabled and sends
// focus back to the label combo.
TEST_F(EtqVend, OkSemEtiquetaPedeAEtiqueta)
{
    TGravadorMensagens msgs;
    t.Clica("BtOk");
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Escolha a etiqueta antes de fazer qualquer filtro!")});
    EXPECT_FALSE(m_f->BtImprimir->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CbEtiqueta"));
}

TEST_F(EtqVend, DuasEtiquetasPorVendedorNaOrdemDoNome)
{
    TGravadorMensagens msgs;
    m_f->EdCodigo->setFocus();
    // The typed code "1" is padded to "001", and the matching definition is selected in the combo.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(m_f->EdCodigo->text(), QStringLiteral("001"));
    EXPECT_EQ(m_f->CbEtiqueta->currentText(), QStringLiteral("CRACHA"));
    t.Preenche("EdQtdEtiquetas", QStringLiteral("2"));
    t.Clica("BtImprimir"); // still disabled: nothing listed
    // OK lists all four salespeople sorted by name: column 1 holds the name, and column 2 holds
    // the quantity typed earlier.
    t.Clica("BtOk");
    QTableWidget* g = m_f->GridVend;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("ANA"));
    EXPECT_EQ(g->item(3, 2)->text(), QStringLiteral("2"));

    // With nothing checked, printing only warns.
    t.Clica("BtImprimir");
    EXPECT_EQ(msgs.Textos(),
              QStringList{QStringLiteral("Escolha um dos vendedores para a impressão da etiqueta.")});

    // The click lands 8 pixels from the left at mid height, on the box's indicator, and checks
    // every row.
    QTest::mouseClick(m_f->CkMarcaTodos, Qt::LeftButton, {}, QPoint(8, m_f->CkMarcaTodos->height() / 2));
    EXPECT_EQ(g->item(3, 0)->checkState(), Qt::Checked);
    // DIEGO gets no label: 0 typed in his "Nº Etq." cell.
    const QRect celula = g->visualItemRect(g->item(3, 2));
    // Depending on the grid's edit triggers, a single click may or may not open an editor; F2 is
    // the fallback.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    if (!editor) {
        QTest::keyClick(g->viewport(), Qt::Key_F2);
        editor = g->viewport()->findChild<QLineEdit*>();
    }
    ASSERT_TRUE(editor);
    // Selecting first makes the 0 replace the "2" instead of producing "20".
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_0);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the grid takes the edited value after the key
    EXPECT_EQ(g->item(3, 2)->text(), QStringLiteral("0"));

    // The message count stays at 1, so this print raised nothing new. DIEGO's 0 yields no labels,
    // the three checked rows with quantity 2 yield six, and in sheet order each name's two labels
    // come together.
    t.Clica("BtImprimir");
    EXPECT_EQ(msgs.registros.size(), 1) << msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Impressos(), (QStringList{QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("BRUNO"),
                                        QStringLiteral("BRUNO"), QStringLiteral("CARLOS"), QStringLiteral("CARLOS")}));
}

// An unknown code raises one message, empties the field and leaves focus there for a new attempt.
TEST_F(EtqVend, CodigoDesconhecido)
{
    TGravadorMensagens msgs;
    m_f->EdCodigo->setFocus();
    t.Preenche(QStringLiteral("9"));
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Etiqueta não cadastrada!")});
    EXPECT_TRUE(m_f->EdCodigo->text().isEmpty());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EdCodigo"));
}

} // namespace

namespace {

// The rows of a salesperson label's statement without the dialog: by name,
// of one salesperson when given, numbers with a decimal comma.
TEST_F(EtqVend, LinhasDaEtiquetaSemATela)
{
    // Only BRUNO gets a commission, so his row shows 2,5 with a decimal comma.
    Executa(QStringLiteral("UPDATE VENDEND SET COMISSAO = 2.5 WHERE CODVENDEDOR = '0002'"));
    const QString comando = QStringLiteral(" Select VENDEND.NOME, VENDEND.COMISSAO From Vendend ");
    // An empty salesperson code returns every salesperson, with the fields named as in the
    // statement's select list.
    const TLinhasEtiqueta todas = FLinhasEtiquetaVendedor(ZeZidivud.get(), comando, QString());
    EXPECT_EQ(todas.Campos, (QStringList{QStringLiteral("NOME"), QStringLiteral("COMISSAO")}));
    ASSERT_EQ(todas.Linhas.size(), 4);
    EXPECT_EQ(todas.Linhas.at(0).at(0), QStringLiteral("ANA"));
    EXPECT_EQ(todas.Linhas.at(1), (QStringList{QStringLiteral("BRUNO"), QStringLiteral("2,5")}));
    // Code 0003 narrows the rows to CARLOS alone.
    const TLinhasEtiqueta uma = FLinhasEtiquetaVendedor(ZeZidivud.get(), comando, QStringLiteral("0003"));
    ASSERT_EQ(uma.Linhas.size(), 1);
    EXPECT_EQ(uma.Linhas.at(0).at(0), QStringLiteral("CARLOS"));
}

} // namespace
