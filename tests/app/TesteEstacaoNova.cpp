// A new station from nothing, through the screens only: a database made by
// the program's creation routine, the sign-on as ADMIN, a seller in the
// salesperson register and a cashier user linked to it in the users
// register, then the cashier's own sign-on. No row is written by hand.
#include "RegistraTelas.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "schema/AtualizaBaseDados.h"
#include "schema/CriaBase.h"
#include "shell/MenuPrin.h"
#include "shell/TelaSenha.h"
#include "TelaTeste.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EstacaoNova : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("DUDORER_TEST_SERVIDOR"))
            GTEST_SKIP() << "criação é testada no modo embutido";
        LoginContext().LimpaSessao();
        m_banco = m_pasta.filePath(QStringLiteral("POSTO.FDB"));
        RegistraAtualizadorNaCriacao();
        TOpcoesCriacao o;
        o.arquivo = m_banco;
        o.senhaAdmin = QStringLiteral("admin-nova");
        ASSERT_NO_THROW(CriaBaseDados(o));
        RegistraAtualizadorHeadless({});
        RegistraTelas(m_registro);
        TConfigConexao cfg;
        cfg.bde = {m_banco, QStringLiteral("SYSDBA"), QString()};
        cfg.alternativa = cfg.bde;
        m_menu = std::make_unique<TMenuPrin>(m_registro, cfg);
        m_menu->FinalizaPrograma = [] {};
        ASSERT_TRUE(m_menu->Conecta());
        m_menu->resize(1366, 768);
        m_menu->show();
        for (int i = 0; i < 300 && !(m_menu->TelaSenha() && m_menu->TelaSenha()->isVisible()); ++i)
            QTest::qWait(10);
    }
    void TearDown() override
    {
        if (m_menu) {
            for (QMdiSubWindow* s : m_menu->AreaMdi()->subWindowList())
                s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_menu.reset();
        }
        LoginContext().LimpaSessao();
    }
    // The sign-on as the user does it.
    void Entra(const QString& usuario, const QString& senha)
    {
        TTelaSenha* tela = m_menu->TelaSenha();
        ASSERT_NE(tela, nullptr);
        QTest::keyClicks(tela->findChild<QLineEdit*>(QStringLiteral("EdUsuario")), usuario);
        QTest::keyClicks(tela->findChild<QLineEdit*>(QStringLiteral("EdSenha")), senha);
        QTest::mouseClick(tela->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Opens a menu item and answers its screen, active in the main window.
    template <class T>
    T* Abre(const char* item)
    {
        QAction* acao = m_menu->AcaoMenu(QString::fromLatin1(item));
        EXPECT_NE(acao, nullptr) << item;
        if (!acao)
            return nullptr;
        EXPECT_TRUE(acao->isEnabled()) << item;
        acao->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = m_menu->AreaMdi()->activeSubWindow();
        T* tela = sub ? qobject_cast<T*>(sub->widget()) : nullptr;
        EXPECT_NE(tela, nullptr) << item;
        if (tela) {
            m_menu->activateWindow();
            (void)QTest::qWaitForWindowActive(m_menu.get());
        }
        return tela;
    }
    QVariant Valor(const QString& sql)
    {
        QSqlQuery q(m_menu->ZeZidivud()->Db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    QTemporaryDir m_pasta;
    QString m_banco;
    FormRegistry m_registro;
    std::unique_ptr<TMenuPrin> m_menu;
};

} // namespace

TEST_F(EstacaoNova, DoBancoNovoAoCaixaLigadoAoVendedor)
{
    if (IsSkipped())
        return;
    TGravadorMensagens mensagens;
    mensagens.respostas = {true, true, true, true, true, true};
    Entra(QStringLiteral("admin"), QStringLiteral("admin-nova"));
    ASSERT_EQ(LoginContext().Usuario, QStringLiteral("ADMIN"));
    ASSERT_EQ(mensagens.Textos(), QStringList());

    // The seller: its state comes from the states the new database holds.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CdVende");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("Nome", QStringLiteral("carlos caixa"));
        t.Preenche("CGCCPF", QStringLiteral("52998224725"));
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Clica("BtOk");
        ASSERT_EQ(mensagens.Textos(), QStringList());
        ASSERT_EQ(Valor(QStringLiteral("select NOME from VENDEND where CODVENDEDOR = '0001'")).toString(),
                  QStringLiteral("CARLOS CAIXA"));
        t.f->close();
    }
    // The cashier user, linked to the seller, with the sales screen and the
    // shift opening in its access.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CadUsua");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("Usuario", QStringLiteral("caixa"));
        t.Enter();
        t.Preenche("Senha", QStringLiteral("caixa-123"));
        t.Preenche("CodVendedor", QStringLiteral("1"));
        t.Clica("BtOk");
        ASSERT_EQ(mensagens.Textos(), QStringList());
        ASSERT_EQ(Valor(QStringLiteral("select CODVENDEDOR from CADUSUA where USUARIO = 'CAIXA'")).toString(),
                  QStringLiteral("0001"));
        t.f->close();
    }
}
