// The main window after a real sign-on: who, where and when in its status
// bar, and a register opened from the menu that leaves no empty frame when
// the user clicks its Sair.
#include "BaseTeste.h"
#include "RegistraTelas.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "shell/MenuPrin.h"
#include "shell/TelaSenha.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

class JanelaPrincipal : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        if (IsSkipped())
            return;
        LoginContext().LimpaSessao();
        RegistraTelas(m_registro);
        TConfigConexao cfg;
        cfg.bde = {Banco(), UsuarioBanco(), SenhaBanco()};
        cfg.alternativa = cfg.bde;
        menu = std::make_unique<TMenuPrin>(m_registro, cfg);
        menu->FinalizaPrograma = [] {};
        menu->Conecta();
        menu->show();
        for (int i = 0; i < 200 && !(menu->TelaSenha() && menu->TelaSenha()->isVisible()); ++i)
            QTest::qWait(10);
        TTelaSenha* senha = menu->TelaSenha();
        ASSERT_NE(senha, nullptr);
        QTest::keyClicks(senha->findChild<QLineEdit*>(QStringLiteral("EdUsuario")), QStringLiteral("admin"));
        QTest::keyClicks(senha->findChild<QLineEdit*>(QStringLiteral("EdSenha")), SenhaAdmin());
        QTest::mouseClick(senha->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        menu.reset();
        LoginContext().LimpaSessao();
        BaseTeste::TearDown();
    }
    QString Painel(const char* nome) const
    {
        auto* l = menu->statusBar()->findChild<QLabel*>(QString::fromLatin1(nome));
        return l ? l->text() : QStringLiteral("(sem painel)");
    }
    TGravadorMensagens mensagens;
    FormRegistry m_registro;
    std::unique_ptr<TMenuPrin> menu;
};

TEST_F(JanelaPrincipal, BarraDeStatusMostraUsuarioFilialEDataDoMovimento)
{
    if (IsSkipped())
        return;
    ASSERT_FALSE(LoginContext().DataMovimento.isEmpty());
    EXPECT_EQ(Painel("PainelUsuario"), QStringLiteral("Usuário: ADMIN"));
    EXPECT_TRUE(Painel("PainelFilial").startsWith(QStringLiteral("Filial: ") + LoginContext().CodEmpresa))
        << Painel("PainelFilial").toStdString();
    if (!LoginContext().NomeFilial.isEmpty())
        EXPECT_TRUE(Painel("PainelFilial").endsWith(LoginContext().NomeFilial));
    EXPECT_EQ(Painel("PainelDataMovimento"), QStringLiteral("Data do movimento: ") + LoginContext().DataMovimento);
}

TEST_F(JanelaPrincipal, SairDoCadastroFechaASubjanela)
{
    if (IsSkipped())
        return;
    for (const char* acao : {"Cad00023", "CadEst"}) {
        SCOPED_TRACE(acao);
        QAction* item = menu->AcaoMenu(QString::fromLatin1(acao));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_EQ(menu->AreaMdi()->subWindowList().size(), 1);
        QWidget* tela = menu->AreaMdi()->subWindowList().first()->widget();
        ASSERT_NE(tela, nullptr);
        auto* sair = tela->findChild<QPushButton*>(QStringLiteral("BtSair"));
        ASSERT_NE(sair, nullptr);
        QTest::mouseClick(sair, Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(menu->AreaMdi()->subWindowList().isEmpty());
    }
}
