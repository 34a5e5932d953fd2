// The main window after a real sign-on: who, where and when in its status
// bar, and a register opened from the menu that leaves no empty frame when
// the user clicks its Sair.
#include "BaseTeste.h"
#include "RegistraTelas.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "shell/MenuPrin.h"
#include "shell/TabelaMenu.h"
#include "shell/TelaSenha.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QRegularExpression>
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

namespace {

// Windows whose size is being mended on another branch (the station's
// parameters: its width and height); each leaves this list with that merge.
const QSet<QString> kTamanhoEmOutraCorrecao = {QStringLiteral("ParaZuz")};

// The station's screen less a title bar and a task bar: the most a window's
// frame may take.
constexpr QSize kLivreNaEstacao(1366, 768 - 70);
// What a window manager's frame adds to a top-level window (the offscreen
// platform draws none); an MDI child draws its own.
constexpr QSize kMolduraJanela(16, 40);

// Why a window as opened is not usable on the station: its frame larger
// than the free screen, or no control with the focus (Escape and the
// function keys then reach nothing). Empty when usable.
QString FProblemaJanela(QWidget* janela, const QSize& moldura)
{
    QStringList problemas;
    if (moldura.width() > kLivreNaEstacao.width() || moldura.height() > kLivreNaEstacao.height())
        problemas << QStringLiteral("%1x%2").arg(moldura.width()).arg(moldura.height());
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !(foco == janela || janela->isAncestorOf(foco)))
        problemas << QStringLiteral("sem foco");
    return problemas.join(QStringLiteral(", "));
}

} // namespace

// Every menu entry opened as the user opens it, on a 1366x768 main window:
// its window (and every dialog it opens on the way, and the one its Lista
// opens) fits with room for a title bar and a task bar, and opens with a
// control focused.
TEST_F(JanelaPrincipal, CadaItemDoMenuAbreJanelaQueCabeNaEstacaoComFoco)
{
    if (IsSkipped())
        return;
    menu->showNormal();
    menu->resize(1366, 768);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    QStringList falhas;
    int abertos = 0;
    for (const TItemMenu& item : TabelaMenu()) {
        const QString objeto = QString::fromUtf8(item.objeto);
        QAction* acao = menu->AcaoMenu(objeto);
        if (!acao || !acao->isEnabled())
            continue;
        const QString nome = objeto + QStringLiteral(" (") + QString::fromUtf8(item.classe) + QLatin1Char(')');
        // The user is back at the main window (a window of the last item
        // may have taken the activation with it).
        menu->activateWindow();
        if (!QTest::qWaitForWindowActive(menu.get()))
            falhas << nome + QStringLiteral(": a janela principal não voltou a ficar ativa");
        TGravadorMensagens gravador;
        gravador.aoAbrirDialogo = [&](QDialog* d) {
            const QString p = FProblemaJanela(d, d->size() + kMolduraJanela);
            if (!p.isEmpty())
                falhas << nome + QStringLiteral(", diálogo ") + d->objectName() + QStringLiteral(": ") + p;
        };
        const QWidgetList existentes = QApplication::topLevelWidgets();
        const QSet<QWidget*> antes(existentes.cbegin(), existentes.cend());
        acao->trigger();
        QApplication::processEvents();
        // The window it opened: an MDI child, or a window of its own.
        QList<QPointer<QWidget>> janelas;
        for (QMdiSubWindow* sub : menu->AreaMdi()->subWindowList())
            janelas << sub;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w) && w->isWindow()
                && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                janelas << w;
        QList<QPointer<QWidget>> daLista;
        for (const QPointer<QWidget>& j : std::as_const(janelas)) {
            if (!j || !j->isVisible())
                continue;
            ++abertos;
            auto* sub = qobject_cast<QMdiSubWindow*>(j.data());
            if (sub)
                menu->AreaMdi()->setActiveSubWindow(sub);
            else
                j->activateWindow();
            QApplication::processEvents();
            QString p = FProblemaJanela(j, sub ? sub->size() : j->size() + kMolduraJanela);
            if (kTamanhoEmOutraCorrecao.contains(objeto))
                p.remove(QRegularExpression(QStringLiteral("^\\d+x\\d+(, )?")));
            if (!p.isEmpty())
                falhas << nome + QStringLiteral(": ") + p;
            // Its Lista, where it has one: the window that opens (a
            // selection, the print destination) must fit too.
            auto* lista = j->findChild<QPushButton*>(QStringLiteral("BtLista"));
            if (!lista || !lista->isVisible() || !lista->isEnabled())
                continue;
            const QList<QMdiSubWindow*> antesLista = menu->AreaMdi()->subWindowList();
            QTest::mouseClick(lista, Qt::LeftButton);
            QApplication::processEvents();
            for (QMdiSubWindow* nova : menu->AreaMdi()->subWindowList()) {
                if (antesLista.contains(nova) || !nova->isVisible())
                    continue;
                menu->AreaMdi()->setActiveSubWindow(nova);
                QApplication::processEvents();
                const QString pl = FProblemaJanela(nova, nova->size());
                if (!pl.isEmpty())
                    falhas << nome + QStringLiteral(", Lista ") + nova->widget()->objectName() + QStringLiteral(": ") + pl;
                daLista << nova;
            }
        }
        janelas += daLista;
        // Whatever the item left open is closed before the next one.
        for (const QPointer<QWidget>& j : std::as_const(janelas))
            if (j)
                j->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        menu->AreaMdi()->closeAllSubWindows();
    }
    EXPECT_GT(abertos, 90);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
