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

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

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

// Sair, and the window's close button, with a product half typed in an
// inclusion: the register asks what its Escape asks; No keeps the program,
// the screen and what was typed; Yes ends it.
TEST_F(JanelaPrincipal, SairComInclusaoDigitadaPerguntaAntes)
{
    if (IsSkipped())
        return;
    QAction* sair = menu->findChild<QAction*>(QStringLiteral("Sair"));
    ASSERT_NE(sair, nullptr);
    struct Caso {
        const char* como;
        bool resposta;
    };
    for (const Caso& c : {Caso{"Sair", false}, Caso{"fechar", false}, Caso{"Sair", true}}) {
        SCOPED_TRACE(std::string(c.como) + (c.resposta ? " Sim" : " Não"));
        if (menu->AreaMdi()->subWindowList().isEmpty()) {
            menu->AcaoMenu(QStringLiteral("Cad00002"))->trigger();
            ASSERT_EQ(menu->AreaMdi()->subWindowList().size(), 1);
            QWidget* tela = menu->AreaMdi()->subWindowList().first()->widget();
            tela->activateWindow();
            QTest::keyClick(tela->focusWidget() ? tela->focusWidget() : tela, Qt::Key_F2);
            auto* descricao = tela->findChild<QLineEdit*>(QStringLiteral("Descricao"));
            ASSERT_NE(descricao, nullptr);
            descricao->setFocus();
            QTest::keyClicks(descricao, QStringLiteral("GASOLINA"));
        }
        mensagens.registros.clear();
        mensagens.respostas = {c.resposta};
        if (QByteArray(c.como) == "Sair")
            sair->trigger();
        else
            menu->windowHandle()->close(); // the title bar's close button
        QApplication::processEvents();
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja realmente abortar esta operação?")});
        EXPECT_EQ(menu->isVisible(), !c.resposta);
        if (!c.resposta) {
            ASSERT_EQ(menu->AreaMdi()->subWindowList().size(), 1);
            QWidget* tela = menu->AreaMdi()->subWindowList().first()->widget();
            EXPECT_EQ(tela->findChild<QLineEdit*>(QStringLiteral("Descricao"))->text(), QStringLiteral("GASOLINA"));
        }
    }
}

// With nothing in progress Sair ends the program without a question.
TEST_F(JanelaPrincipal, SairSemOpcaoEmAndamentoNaoPergunta)
{
    if (IsSkipped())
        return;
    menu->AcaoMenu(QStringLiteral("Cad00002"))->trigger();
    ASSERT_EQ(menu->AreaMdi()->subWindowList().size(), 1);
    mensagens.registros.clear();
    menu->findChild<QAction*>(QStringLiteral("Sair"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_FALSE(menu->isVisible());
}

// A display without a window manager does not maximize: the window's own
// size (the one it has when not maximized) is the screen's whole free area.
TEST_F(JanelaPrincipal, AbreNaAreaLivreDaTela)
{
    if (IsSkipped())
        return;
    ASSERT_NE(menu->screen(), nullptr);
    EXPECT_EQ(menu->normalGeometry().size(), menu->screen()->availableGeometry().size());
}

// Cancelar on a new record where nothing was typed leaves it without a
// question; once something is typed it asks, and No keeps the record.
TEST_F(JanelaPrincipal, CancelarNaInclusaoSoPerguntaComAlgoDigitado)
{
    if (IsSkipped())
        return;
    struct Caso {
        const char* acao;
        const char* campo;
    };
    for (const Caso& c : {Caso{"Cad00002", "Descricao"}, Caso{"Cad00018", "Nome"}, Caso{"CadForne", "Nome"}}) {
        SCOPED_TRACE(c.acao);
        for (QMdiSubWindow* s : menu->AreaMdi()->subWindowList())
            s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu->AcaoMenu(QString::fromLatin1(c.acao))->trigger();
        QMdiSubWindow* sub = menu->AreaMdi()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        QWidget* tela = sub->widget();
        auto* incluir = tela->findChild<QPushButton*>(QStringLiteral("BtInc"));
        auto* cancelar = tela->findChild<QPushButton*>(QStringLiteral("BtCancelar"));
        ASSERT_TRUE(incluir && cancelar);
        mensagens.registros.clear();
        QTest::mouseClick(incluir, Qt::LeftButton);
        ASSERT_TRUE(cancelar->isEnabled());
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EXPECT_EQ(mensagens.Textos(), QStringList());
        EXPECT_TRUE(incluir->isEnabled());
        // Typed: asked, and No keeps what was typed.
        QTest::mouseClick(incluir, Qt::LeftButton);
        auto* campo = tela->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("ABC"));
        mensagens.respostas = {false};
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja realmente abortar esta operação?")});
        EXPECT_EQ(campo->text(), QStringLiteral("ABC"));
        EXPECT_FALSE(incluir->isEnabled());
        mensagens.respostas = {true};
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EXPECT_TRUE(incluir->isEnabled());
    }
}

// At 1366x768 the station's windows open inside the main window's area, and
// what they show is not cut: the station parameters, the list of open
// shifts and the stock card's balances before the period.
TEST_F(JanelaPrincipal, TelasDoPostoCabemEm1366x768)
{
    if (IsSkipped())
        return;
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA DE SEGUNDA A SEXTA')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0001', 'ANA')"));
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, CONTROLE, NUMORD, CODTURNO, CODVENDEDOR, STATUS, DTMOVIMENTO, "
                           "HRABERTURA, DTTERMINO, HRTERMINO) values (:P1, '000000000000901', '000000000000901', '01', "
                           "'0001', 'N', '2026-03-10', '06:00:00', '2026-03-10', '14:00:00')"),
            {LoginContext().CodEmpresa});
    menu->showNormal();
    menu->resize(1366, 768);
    QApplication::processEvents();
    const QRect livre(QPoint(0, 0), menu->AreaMdi()->viewport()->size());
    const auto abre = [&](const char* acao) -> QWidget* {
        for (QMdiSubWindow* s : menu->AreaMdi()->subWindowList())
            s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu->AcaoMenu(QString::fromLatin1(acao))->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = menu->AreaMdi()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    };
    const auto dentro = [&](QWidget* tela) {
        auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
        EXPECT_TRUE(sub && livre.contains(sub->geometry()))
            << (sub ? sub->geometry() : QRect()).width() << "x" << (sub ? sub->geometry() : QRect()).height() << " em "
            << livre.width() << "x" << livre.height();
    };
    // Every label and box of every page whole.
    const auto inteiros = [](QWidget* tela) {
        for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(tela) || (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)))
                continue;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
    };

    QWidget* parametros = abre("ParaZuz");
    ASSERT_NE(parametros, nullptr);
    dentro(parametros);
    auto* paginas = parametros->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(paginas, nullptr);
    for (int i = 0; i < paginas->count(); ++i) {
        if (!paginas->isTabVisible(i))
            continue;
        SCOPED_TRACE(paginas->tabText(i).toStdString());
        paginas->setCurrentIndex(i);
        QApplication::processEvents();
        inteiros(paginas->widget(i));
        EXPECT_LE(paginas->widget(i)->minimumSizeHint().width(), paginas->widget(i)->width());
    }

    QWidget* turnos = abre("Turnos");
    ASSERT_NE(turnos, nullptr);
    QTest::keyClick(turnos->focusWidget() ? turnos->focusWidget() : turnos, Qt::Key_F8);
    QApplication::processEvents();
    auto* grade = turnos->findChild<QTableWidget*>(QStringLiteral("GridTurnos"));
    ASSERT_TRUE(grade && grade->isVisible());
    ASSERT_EQ(grade->rowCount(), 1);
    dentro(turnos);
    EXPECT_LE(grade->horizontalHeader()->length(), grade->viewport()->width());
    for (int c = 0; c < grade->columnCount(); ++c) {
        const QString titulo = grade->horizontalHeaderItem(c)->text();
        EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(grade->item(0, c)->text())) << titulo.toStdString();
        EXPECT_GE(grade->columnWidth(c), grade->horizontalHeader()->fontMetrics().horizontalAdvance(titulo))
            << titulo.toStdString();
    }

    QWidget* kardex = abre("MvProd");
    ASSERT_NE(kardex, nullptr);
    dentro(kardex);
    for (const char* nome : {"PrecoMedioAnt", "EstoqueAnt", "VlrEstoqueAnt"}) {
        auto* rotulo = kardex->findChild<QLabel*>(QString::fromLatin1(nome));
        ASSERT_NE(rotulo, nullptr) << nome;
        EXPECT_FALSE(rotulo->text().isEmpty()) << nome;
        EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text())) << nome;
        EXPECT_LE(rotulo->mapTo(kardex, QPoint(rotulo->width(), 0)).x(), kardex->width()) << nome;
    }
}
