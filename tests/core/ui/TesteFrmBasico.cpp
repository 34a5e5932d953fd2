// The base form: Enter, Up and Escape, the last key, function keys and the
// main connection given to its datasets.
#include "UiTeste.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/ui/Dialogos.h"
#include "core/ui/FrmBasico.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The widgets are added to the layout in a fixed order (Ed1, Ed2, memo, read-only grid, Ed3), and
// the Enter and Up cases rely on it. The dataset is created without a connection.
class FormTeste : public TFrmBasico
{
public:
    FormTeste()
    {
        setObjectName(QStringLiteral("FormTeste"));
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"Ed1", "Ed2"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(n));
            l->addWidget(e);
        }
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo"));
        l->addWidget(memo);
        auto* grade = new QTableWidget(3, 2, this);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setObjectName(QStringLiteral("Grade"));
        l->addWidget(grade);
        auto* e3 = new QLineEdit(this);
        e3->setObjectName(QStringLiteral("Ed3"));
        l->addWidget(e3);
        consulta = new TSQLQuery(this);
    }
    QList<int> funcoes;
    TSQLQuery* consulta;

protected:
    // Each function key number is recorded so the test can check which keys reached the form;
    // returning true reports the key as handled.
    bool TeclaFuncao(int n) override
    {
        funcoes << n;
        return true;
    }
};

// Looks up a child by object name and type; the result is null when there is no match.
template <class T> T* W(QWidget* f, const char* nome) { return f->findChild<T*>(QString::fromLatin1(nome)); }

} // namespace

class UiFrmBasico : public UiTeste
{
};

TEST_F(UiFrmBasico, EnterEAcimaMovemEntreOsControles)
{
    auto* f = new FormTeste;
    QPointer<FormTeste> vivo(f);
    f->show();
    struct Caso {
        const char* de;
        Qt::Key tecla;
        const char* para;
    };
    // Return and keypad Enter both move forward and Up moves back, but a memo and a grid keep both
    // keys. Up from Ed3 still lands on the grid.
    const std::vector<Caso> casos = {
        {"Ed1", Qt::Key_Return, "Ed2"}, {"Ed2", Qt::Key_Enter, "Memo"}, {"Ed2", Qt::Key_Up, "Ed1"},
        {"Memo", Qt::Key_Return, "Memo"}, // a memo keeps Enter
        {"Memo", Qt::Key_Up, "Memo"},     // and Up
        {"Grade", Qt::Key_Return, "Grade"}, {"Grade", Qt::Key_Up, "Grade"}, {"Ed3", Qt::Key_Up, "Grade"},
    };
    for (const Caso& c : casos) {
        QWidget* de = W<QWidget>(f, c.de);
        de->setFocus();
        QTest::keyClick(de, c.tecla);
        // On failure, the source control and the key code are printed.
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(c.para)) << c.de << " " << c.tecla;
    }
    f->close();
}

TEST_F(UiFrmBasico, UltimaTeclaNaDescidaELimpaNaSubida)
{
    auto* f = new FormTeste;
    f->show();
    auto* ed = W<QLineEdit>(f, "Ed2");
    ed->setFocus();
    struct Caso {
        Qt::Key tecla;
        int codigo;
    };
    // While a key is held, UltimaTecla holds its code: the letter itself, Tecla::Enter,
    // Tecla::Limpar for Up, or Tecla::F1 + 4 for F5. Release resets it to 0.
    for (const Caso& c : std::vector<Caso>{{Qt::Key_A, 'A'}, {Qt::Key_Return, Tecla::Enter}, {Qt::Key_Up, Tecla::Limpar},
                                           {Qt::Key_F5, Tecla::F1 + 4}}) {
        // Enter and Up move the focus away, so each case starts again from Ed2 and sends to
        // whatever holds the focus.
        ed->setFocus();
        QTest::keyPress(f->focusWidget(), c.tecla);
        EXPECT_EQ(UltimaTecla, c.codigo) << c.tecla;
        QTest::keyRelease(f->focusWidget(), c.tecla);
        EXPECT_EQ(UltimaTecla, 0);
    }
    // Only F5 reaches TeclaFuncao, numbered 5; the other keys never call it.
    EXPECT_EQ(f->funcoes, QList<int>{5});
    f->close();
}

TEST_F(UiFrmBasico, EscapeFechaELiberaMasNaoComListaAberta)
{
    auto* f = new FormTeste;
    QPointer<FormTeste> vivo(f);
    f->show();
    auto* ed = W<QLineEdit>(f, "Ed1");
    // While the property is true, Escape is left to the list and the form stays open.
    ed->setProperty("listaAberta", true); // a lookup list dropped down
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    ed->setProperty("listaAberta", false);
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    // Deferred deletions are processed here; a null QPointer shows the form was freed, not merely
    // hidden.
    LiberaAdiados();
    EXPECT_TRUE(vivo.isNull());
}

// Escape on a dropped-down list closes the list only: the screen stays, on
// its own and as a child window of the main area; the next Escape closes it.
TEST_F(UiFrmBasico, EscapeNaListaAbertaFechaSoALista)
{
    for (const bool filha : {false, true}) {
        SCOPED_TRACE(filha ? "janela filha" : "janela própria");
        QMdiArea area;
        area.resize(1000, 700);
        if (filha) {
            area.show();
            // In the child case the area is registered so MostraFilho puts the form in a
            // subwindow; it is reset at the end of each pass.
            TFrmChildBasico::DefineAreaPrincipal(&area, 0, 0);
        }
        auto* f = new TFrmChildBasico;
        QPointer<TFrmChildBasico> vivo(f);
        auto* l = new QVBoxLayout(f);
        auto* lista = new QComboBox(f);
        lista->addItems({QStringLiteral("UM"), QStringLiteral("DOIS"), QStringLiteral("TRES")});
        l->addWidget(lista);
        l->addWidget(new QLineEdit(f));
        f->MostraFilho();
        f->activateWindow();
        lista->setFocus();
        // Alt+Down drops the combo's popup list open.
        QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(lista->view()->isVisible());
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        LiberaAdiados();
        EXPECT_FALSE(lista->view()->isVisible());
        ASSERT_FALSE(vivo.isNull());
        EXPECT_TRUE(f->isVisible());
        // The count is one subwindow when the form is a child, and none when it is a window of its
        // own.
        EXPECT_EQ(area.subWindowList().size(), filha ? 1 : 0);
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Escape);
        LiberaAdiados();
        EXPECT_TRUE(vivo.isNull());
        TFrmChildBasico::DefineAreaPrincipal(nullptr, 0, 0);
    }
}

TEST_F(UiFrmBasico, DatasetsRecebemAConexaoPrincipalAoMostrar)
{
    auto* f = new FormTeste;
    // Before show the dataset has no connection; showing the form gives it the main connection.
    EXPECT_EQ(f->consulta->Connection(), nullptr);
    f->show();
    EXPECT_EQ(f->consulta->Connection(), ZeZidivud.get());
    f->consulta->SQL().SetText(QStringLiteral("select count(*) from RDB$DATABASE"));
    f->consulta->Open();
    // The query counts the rows of RDB$DATABASE, and the count expected is 1.
    EXPECT_EQ(f->consulta->Fields(0).AsInteger(), 1);
    f->close();
}

TEST_F(UiFrmBasico, PosicaoDaJanelaFilhaNaAreaLivre)
{
    struct Caso {
        QSize janela, cliente, barra;
        int panel1;
        QPoint esperado;
    };
    // The first case matches centring in what is left of the client: (1000−400)/2 = 300 across,
    // and (800−40−20−300)/2 = 220 down, taking off the bar height and panel1.
    const std::vector<Caso> casos = {
        {{400, 300}, {1000, 800}, {1000, 40}, 20, {300, 220}},
        {{1200, 900}, {1000, 800}, {1000, 40}, 20, {0, 0}}, // larger than the area: top left
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FPosicaoFilha(c.janela, c.cliente, c.barra, c.panel1), c.esperado);
}

TEST_F(UiFrmBasico, FechaOuLimpaFormLimpaPrimeiroDepoisFecha)
{
    QWidget f;
    auto* l = new QVBoxLayout(&f);
    auto* ed = new QLineEdit(&f);
    auto* data = new QLineEdit(&f);
    data->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* ignorado = new QLineEdit(&f);
    // Tag -1 excludes this edit: its text survives the clearing, and it does not stop the final
    // call from closing the form.
    ignorado->setProperty("tag", -1);
    ignorado->setText(QStringLiteral("fica"));
    l->addWidget(ed);
    l->addWidget(data);
    l->addWidget(ignorado);
    f.show();
    ed->setText(QStringLiteral("abc"));
    // There is text to clear, so the call clears it and the form stays visible.
    PFechaOuLimpaForm(&f);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(ed->text().isEmpty());
    EXPECT_EQ(ignorado->text(), QStringLiteral("fica"));
    int chamadas = 0;
    data->setText(QStringLiteral("01/02/2024"));
    // With the date filled, the call given the callback runs it exactly once.
    PFechaOuLimpaForm(&f, true, [&] { ++chamadas; });
    EXPECT_EQ(chamadas, 1);
    // With the date emptied, only the excluded edit holds text, so the next call closes the form.
    data->clear();
    PFechaOuLimpaForm(&f);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(UiFrmBasico, DlgMemoEditaEConfirmaOuCancela)
{
    TGravadorMensagens g;
    struct Caso {
        bool confirma;
        bool esperado;
        QString texto;
    };
    // Passing 2 and 2 keeps two characters of each typed line on confirm: "ABC" becomes "AB" and
    // "XYZW" becomes "XY". Cancel returns false and leaves the string as it was.
    for (const Caso& c : std::vector<Caso>{{true, true, QStringLiteral("AB\nXY")}, {false, false, QStringLiteral("original")}}) {
        g.aoAbrirDialogo = [&](QDialog* d) {
            auto* memo = d->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
            memo->setFocus();
            memo->selectAll();
            QTest::keyClicks(memo, QStringLiteral("ABC"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, QStringLiteral("XYZW"));
            QTest::mouseClick(d->findChild<QWidget*>(c.confirma ? QStringLiteral("BtOk") : QStringLiteral("BtCancelar")),
                              Qt::LeftButton);
        };
        QString texto = QStringLiteral("original");
        EXPECT_EQ(TFDlgMemo::FEditaTexto(QStringLiteral("Obs"), texto, 2, 2), c.esperado);
        EXPECT_EQ(texto, c.texto);
        LiberaAdiados();
        // After the dialog closes and deferred deletions run, the dialog pointer must be null.
        EXPECT_TRUE(FDlgMemo.isNull());
    }
}

TEST_F(UiFrmBasico, FilhaMdiCentradaEFechadaComEscape)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    TFrmChildBasico::DefineAreaPrincipal(&area, 0, 0);
    auto* f = new TFrmChildBasico;
    f->setObjectName(QStringLiteral("FilhaTeste"));
    auto* ed = new QLineEdit(f);
    f->resize(400, 300);
    QMdiSubWindow* janela = f->MostraFilho();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1);
    const QSize livre = area.viewport()->size();
    // The area was registered with 0 and 0, so the expected place is FPosicaoFilha over the
    // viewport, with a bar of zero height and no panel.
    EXPECT_EQ(janela->pos(), FPosicaoFilha(janela->size(), livre, QSize(livre.width(), 0), 0));
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_Escape);
    LiberaAdiados();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    TFrmChildBasico::DefineAreaPrincipal(nullptr, 0, 0);
}

// Mask edits of any form: a click past the first free position of the mask,
// or the focus arriving with Enter, puts the cursor there, and what is typed
// fills the mask from it; a click inside what was typed stays where it fell.
TEST_F(UiFrmBasico, MascaraRecebeOCursorNaPrimeiraPosicaoLivre)
{
    // In the case with "12" already typed, the first free position follows "12", so "3456"
    // completes "12:34:56". In the Enter case with "1", the same applies and "205" completes
    // "12/05".
    struct Caso {
        const char* mascara;
        const char* inicial;  // already typed
        bool porClique;       // else by Enter from the edit before
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {"99:99:99;_", "", true, "123456", "12:34:56"},
        {"99/99;_", "", true, "1205", "12/05"},
        {"99:99:99;_", "12", true, "3456", "12:34:56"},
        {"99:99:99;_", "", false, "123456", "12:34:56"},
        {"99/99;_", "1", false, "205", "12/05"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " [" + c.inicial + "] " + (c.porClique ? "clique" : "Enter"));
        auto* f = new FormTeste;
        auto* ed = W<QLineEdit>(f, "Ed2");
        ed->setInputMask(QString::fromLatin1(c.mascara));
        ed->setText(QString::fromLatin1(c.inicial));
        f->show();
        if (c.porClique) {
            ed->setFocus();
            QCoreApplication::processEvents();
            // The cursor starts at the end of the mask, so the click must pull it back to the
            // first free position.
            ed->setCursorPosition(ed->displayText().size()); // left at the end of the mask
            // The click falls near the right edge, past anything typed.
            QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(ed->width() - 6, ed->height() / 2));
        } else {
            W<QLineEdit>(f, "Ed1")->setFocus();
            QTest::keyClick(W<QLineEdit>(f, "Ed1"), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(ed->hasFocus());
        // Deselecting keeps the typing from replacing a selection made when the focus arrived.
        ed->deselect();
        QTest::keyClicks(ed, QString::fromLatin1(c.digitado));
        EXPECT_EQ(ed->text(), QString::fromLatin1(c.esperado));
        f->close();
        LiberaAdiados();
    }
}

TEST_F(UiFrmBasico, CliqueNoQueFoiDigitadoFicaOndeCaiu)
{
    auto* f = new FormTeste;
    auto* ed = W<QLineEdit>(f, "Ed2");
    ed->setInputMask(QStringLiteral("99:99:99;_"));
    ed->setText(QStringLiteral("1234"));
    f->show();
    ed->setFocus();
    // A click on the first characters: the cursor stays inside the typed text.
    ed->setCursorPosition(5);
    // A click 6 pixels in falls on the first typed characters.
    QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(6, ed->height() / 2));
    EXPECT_LE(ed->cursorPosition(), 2);
    f->close();
}
