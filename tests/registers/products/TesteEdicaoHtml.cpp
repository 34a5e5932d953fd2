// HTML editing of the e-commerce texts: the tag tool bar and the pop-up
// editor with its preview.
#include "BaseTeste.h"

#include "core/Mensagens.h"
#include "registers/products/ecommerce/EdicaoHtml.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

namespace {

// Each test installs handlers for input requests and dialogs through lambdas that capture its own
// locals by reference. TearDown clears both handlers so that a later test cannot reach locals of a
// test that has already ended.
struct EdicaoHtml : ::testing::Test {
    void TearDown() override
    {
        DefineTratadorPedidos(nullptr);
        DefineTratadorDialogos(nullptr);
    }
};

TEST_F(EdicaoHtml, BarraEnvolveASelecao)
{
    QStringList respostas;
    // Requests are answered from respostas in order. An empty queue returns false, and so does an
    // empty answer, because of !resposta.isEmpty(); both count as a cancelled request.
    DefineTratadorPedidos([&](const TPedido&, QString& resposta) {
        if (respostas.isEmpty())
            return false;
        resposta = respostas.takeFirst();
        return !resposta.isEmpty();
    });
    TFrameEdicaoHtml frame;
    frame.show();
    auto* memo = frame.findChild<QPlainTextEdit*>(QStringLiteral("meHTML"));
    auto clica = [&](const char* nome) {
        QTest::mouseClick(frame.findChild<QToolButton*>(QString::fromLatin1(nome)), Qt::LeftButton);
    };
    frame.DefineHTML(QStringLiteral("ação"));
    // With no selection, bold inserts an empty <b></b> pair at the cursor, which sits at the start
    // of the text. The accented letters stay as typed.
    clica("btNegrito");
    EXPECT_EQ(frame.LeHTML(), QStringLiteral("<b></b>ação"));
    memo->selectAll();
    respostas = {QStringLiteral("#ff0000")};
    // The answered colour is written upper-cased ("#ff0000" becomes "#FF0000"), and the span wraps
    // the whole selection, including the earlier bold pair.
    clica("btCor");
    EXPECT_EQ(frame.LeHTML(), QStringLiteral("<span style=\"color: #FF0000\"><b></b>ação</span>"));
    respostas = {QString()};  // cancelled
    // A cancelled colour request leaves the text exactly as it was.
    clica("btCor");
    EXPECT_EQ(frame.LeHTML(), QStringLiteral("<span style=\"color: #FF0000\"><b></b>ação</span>"));
    frame.DefineHTML(QStringLiteral("loja"));
    memo->selectAll();
    respostas = {QStringLiteral("https://loja.com.br")};
    clica("btLink");
    EXPECT_EQ(frame.LeHTML(), QStringLiteral("<a href=\"https://loja.com.br\">loja</a>"));
    frame.DefineHTML(QString());
    // btLink used up the only queued answer, so respostas is empty here and the handler returns
    // false.
    clica("btImagem");  // cancelled: the pre-filled address
    EXPECT_EQ(frame.LeHTML(), QStringLiteral("<img src=\"http://\"></img>"));
}

// EditaHTML runs the pop-up, and the dialog handler drives it from inside. It types a burst of
// five keys, then waits for the preview refresh counter to move and for 600 ms more. The checks
// show that a burst produces one refresh, not one per key.
TEST_F(EdicaoHtml, PopupAtualizaUmaVezPorRajada)
{
    QString arquivo;
    int antes = -1, depois = -1, final = -1;
    DefineTratadorDialogos([&](QDialog* dialogo) {
        auto* popup = qobject_cast<TFPopupEdicaoHTML*>(dialogo);
        if (!popup)
            return int(QDialog::Rejected);
        popup->show();
        arquivo = popup->ArquivoTemporario();
        auto* memo = popup->findChild<QPlainTextEdit*>(QStringLiteral("meHTML"));
        memo->setFocus();
        antes = popup->Atualizacoes();
        QTest::keyClicks(memo, QStringLiteral("abcde"));
        depois = popup->Atualizacoes();
        // Waits up to 5000 ms for the deferred refresh. The extra 600 ms afterwards gives any
        // second refresh time to appear in final.
        QTest::qWaitFor([&] { return popup->Atualizacoes() > antes; }, 5000);
        QTest::qWait(600);
        final = popup->Atualizacoes();
        QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        // Returns the result that the btOk click set on the pop-up.
        return popup->result();
    });
    QString texto = QStringLiteral("ç");
    EXPECT_TRUE(TFPopupEdicaoHTML::EditaHTML(QStringLiteral("Descrição"), texto));
    // The preview works through a temporary file whose name starts with '~'. That file no longer
    // exists once EditaHTML returns.
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QLatin1Char('~')));
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_EQ(depois, antes);          // nothing while typing
    EXPECT_EQ(final, antes + 1);       // one refresh for the burst
    // The typed text lands before the initial "ç" because the cursor starts at the beginning of
    // the text.
    EXPECT_EQ(texto, QStringLiteral("abcdeç"));

    DefineTratadorDialogos([&](QDialog* dialogo) {
        auto* memo = dialogo->findChild<QPlainTextEdit*>(QStringLiteral("meHTML"));
        memo->setPlainText(QStringLiteral("outro"));
        return int(QDialog::Rejected);
    });
    // Rejecting the dialog makes EditaHTML return false and leaves texto untouched, even though
    // the editor text was changed to "outro".
    EXPECT_FALSE(TFPopupEdicaoHTML::EditaHTML(QString(), texto));
    EXPECT_EQ(texto, QStringLiteral("abcdeç"));
}

} // namespace
