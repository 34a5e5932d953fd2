// The product register opened from the main window: the menu item and the
// tool button, with the program's real screen registry.
#include "BaseTeste.h"
#include "RegistraTelas.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "registers/products/FCdProd.h"
#include "shell/MenuPrin.h"
#include "shell/TelaSenha.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class MenuProdutos : public BaseTeste
{
};

// Scoped to a test that the base class may skip; the session is cleared both before and after, so
// a sign-on left by another test does not reach the menu, and this test's sign-on does not outlive
// it.
TEST_F(MenuProdutos, MenuEBotaoAbremOCadastroDeProdutos)
{
    if (IsSkipped())
        return;
    LoginContext().LimpaSessao();
    TGravadorMensagens mensagens;
    FormRegistry registro;
    // The program's real screens are registered, so the menu opens the actual TFCdProd and not a
    // test double.
    RegistraTelas(registro);
    TConfigConexao cfg;
    cfg.bde = {Banco(), UsuarioBanco(), SenhaBanco()};
    cfg.alternativa = cfg.bde;
    auto menu = std::make_unique<TMenuPrin>(registro, cfg);
    // An empty callback, so whatever ending the program would do does not run inside the test
    // process.
    menu->FinalizaPrograma = [] {};
    menu->Conecta();
    menu->show();
    // The sign-on window may appear only after events run: poll up to 200 × 10 ms, about 2 s,
    // until it exists and is visible.
    for (int i = 0; i < 200 && !(menu->TelaSenha() && menu->TelaSenha()->isVisible()); ++i)
        QTest::qWait(10);
    TTelaSenha* senha = menu->TelaSenha();
    ASSERT_NE(senha, nullptr);
    QTest::keyClicks(senha->findChild<QLineEdit*>(QStringLiteral("EdUsuario")), QStringLiteral("admin"));
    QTest::keyClicks(senha->findChild<QLineEdit*>(QStringLiteral("EdSenha")), SenhaAdmin());
    QTest::mouseClick(senha->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    // Lets the sign-on finish before the menu's actions are read, since their state depends on it.
    QApplication::processEvents();

    QAction* produtos = menu->AcaoMenu(QStringLiteral("Cad00002"));
    ASSERT_NE(produtos, nullptr);
    EXPECT_EQ(produtos->text(), QStringLiteral("&Produtos"));
    ASSERT_TRUE(produtos->isEnabled());
    auto* botao = menu->findChild<QToolButton*>(QStringLiteral("SpCadProd"));
    ASSERT_NE(botao, nullptr);
    // The tool button and then the menu action both open the screen, yet only one MDI child is
    // expected: a second opening reuses the open register instead of adding another.
    QTest::mouseClick(botao, Qt::LeftButton);
    produtos->trigger();
    ASSERT_EQ(menu->AreaMdi()->subWindowList().size(), 1);
    auto* tela = qobject_cast<TFCdProd*>(menu->AreaMdi()->subWindowList().first()->widget());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Cadastro de Produtos"));
    // The global accessor must point at the same instance that sits in the MDI area.
    EXPECT_EQ(FCdProd(), static_cast<TFormProduto*>(tela));
    tela->close();
    // The screen is closed and the menu destroyed before the session is cleared.
    menu.reset();
    LoginContext().LimpaSessao();
}
