// The shell driven as a user would: start, sign on, menu by access level,
// one instance per screen, and the end after three wrong passwords.
#include "BaseTeste.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/LoginContext.h"
#include "core/Senhas.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmBasico.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/ui/AbreTela.h"
#include "shell/MenuPrin.h"
#include "shell/LeitorDigital.h"
#include "shell/TelaSenha.h"
#include "shell/TabelaMenu.h"
#include "printing/TelaImp.h"
#include "schema/RegistroSchema.h"
#include "core/db/DataSet.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A stand-in screen registered under a class the menu knows.
class TelaEstados : public QWidget
{
public:
    // The object name "CadEst" is the name AcaoMenu looks up. The factory itself is registered as
    // "TCadEst".
    TelaEstados() { setObjectName(QStringLiteral("CadEst")); }
};

} // namespace

// Each test builds the main window with Inicia, signs on with Digita and checks the menu, the MDI
// area and LoginContext. The menu is destroyed in TearDown, or earlier by tests that start it more
// than once.
class Shell : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // When the base fixture skipped the test, nothing is registered.
        if (IsSkipped())
            return;
        // The factory counts in criadas how many screens it builds, so tests can check that a menu
        // entry opens one instance only.
        m_registro.Registra(QStringLiteral("TCadEst"), [](QWidget*) -> QWidget* {
            ++criadas;
            return new TelaEstados;
        });
        // criadas is static and shared by all tests, so it is zeroed here for each one.
        criadas = 0;
        // The session is cleared so Usuario starts empty and an earlier sign-on cannot satisfy a
        // check.
        LoginContext().LimpaSessao();
    }
    void TearDown() override
    {
        // The main window is destroyed before the base teardown runs.
        m_menu.reset();
        BaseTeste::TearDown();
    }

    TMenuPrin& Inicia()
    {
        TConfigConexao cfg;
        // The main and the alternative configuration both point at the test database, so no
        // fallback question can come up.
        cfg.bde = {Banco(), UsuarioBanco(), SenhaBanco()};
        cfg.alternativa = cfg.bde;
        m_menu = std::make_unique<TMenuPrin>(m_registro, cfg);
        // Ending the program only increments m_finalizado, which lets tests count the end without
        // quitting.
        m_menu->FinalizaPrograma = [this] { ++m_finalizado; };
        m_menu->Conecta();
        m_menu->show();
        // Waits up to 200 × 10 ms = 2 s for the sign-on screen to appear.
        for (int i = 0; i < 200 && !(m_menu->TelaSenha() && m_menu->TelaSenha()->isVisible()); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(m_menu->TelaSenha() && m_menu->TelaSenha()->isVisible());
        return *m_menu;
    }

    void Digita(const QString& usuario, const QString& senha)
    {
        TTelaSenha* tela = m_menu->TelaSenha();
        ASSERT_NE(tela, nullptr);
        auto* u = tela->findChild<QLineEdit*>(QStringLiteral("EdUsuario"));
        auto* s = tela->findChild<QLineEdit*>(QStringLiteral("EdSenha"));
        // Both fields are cleared before typing, so a repeated Digita does not append to the text
        // of the last attempt.
        u->clear();
        QTest::keyClicks(u, usuario);
        s->clear();
        QTest::keyClicks(s, senha);
        QTest::mouseClick(tela->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        // Pending events are processed, so the result of the sign-on is visible when the call
        // returns.
        QApplication::processEvents();
    }

    void CriaUsuario(const QString& usuario, const QString& senha, const QString& nivel)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("insert into CADUSUA (USUARIO, SENHA) values (:U, :S)"));
        q.ParamByName(QStringLiteral("U")).SetAsString(usuario);
        // The password is stored as an FGeraHashSenha hash, the form the sign-on checks. The level
        // goes on option 'CADEST' of system 'ZUZ'.
        q.ParamByName(QStringLiteral("S")).SetAsString(FGeraHashSenha(senha));
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("insert into ACESSOS (SISTEMAC, USUARIO, OPCAOMENU, NIVELACESS) values ('ZUZ', :U, 'CADEST', :N)"));
        q.ParamByName(QStringLiteral("U")).SetAsString(usuario);
        q.ParamByName(QStringLiteral("N")).SetAsString(nivel);
        q.ExecSQL();
    }

    static inline int criadas = 0;
    FormRegistry m_registro;
    std::unique_ptr<TMenuPrin> m_menu;
    int m_finalizado = 0;
};

TEST_F(Shell, AdminEntraEAbreTelaUmaVez)
{
    TGravadorMensagens mensagens;
    TMenuPrin& menu = Inicia();
    QAction* estados = menu.AcaoMenu(QStringLiteral("CadEst"));
    ASSERT_NE(estados, nullptr);
    EXPECT_FALSE(estados->isEnabled()); // nothing before sign-on
    // A menu action exists only for screens that are registered, so "Cad00002" gives null.
    EXPECT_EQ(menu.AcaoMenu(QStringLiteral("Cad00002")), nullptr); // screens not built are absent

    // The lower-case "admin" signs on as ADMIN, company 01, branch MATRIZ, with today's date as
    // the movement date.
    Digita(QStringLiteral("admin"), SenhaAdmin());
    EXPECT_EQ(LoginContext().Usuario, QStringLiteral("ADMIN"));
    EXPECT_EQ(LoginContext().CodEmpresa, QStringLiteral("01"));
    EXPECT_EQ(LoginContext().NomeFilial, QStringLiteral("MATRIZ"));
    EXPECT_EQ(LoginContext().DataMovimento, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(estados->isEnabled());
    // The lookup ignores case: "CadEST" finds the level "3" of the signed-on administrator.
    EXPECT_EQ(FNivelAcessoForm(QStringLiteral("CadEST")), QStringLiteral("3"));

    // Two triggers create a single screen, and the second trigger reuses the open window.
    estados->trigger();
    estados->trigger();
    EXPECT_EQ(criadas, 1);
    ASSERT_EQ(menu.AreaMdi()->subWindowList().size(), 1);
    // The window receives the user's level for that screen.
    EXPECT_EQ(NivelPermissaoForm(menu.AreaMdi()->subWindowList().first()->widget()), QStringLiteral("3"));
    // Closed, the next choice creates it again.
    menu.AreaMdi()->subWindowList().first()->close();
    QApplication::processEvents();
    estados->trigger();
    // Once the window is closed, the next trigger builds the screen again, so criadas goes from 1
    // to 2.
    EXPECT_EQ(criadas, 2);
    EXPECT_EQ(m_finalizado, 0);
}

// Any library opens a registered screen by class name through the core
// service: it goes through the main window (one instance, in the MDI area);
// an unknown class opens nothing.
// The fiscal re-processing entry exists under "&Utilitários" but stays
// hidden and disabled even for the administrator.
TEST_F(Shell, ReprocessaEcfFicaOcultoEDesabilitado)
{
    TGravadorMensagens mensagens;
    // A factory is registered for the screen, and the entry still stays hidden and disabled.
    m_registro.Registra(QStringLiteral("TFReprocessaECF"), [](QWidget*) -> QWidget* { return new QWidget; });
    TMenuPrin& menu = Inicia();
    Digita(QStringLiteral("admin"), SenhaAdmin());
    QAction* rep = menu.AcaoMenu(QStringLiteral("RepECF"));
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->text(), QStringLiteral("&Reprocessa ECF"));
    EXPECT_FALSE(rep->isVisible());
    EXPECT_FALSE(rep->isEnabled());
    EXPECT_TRUE(menu.AcaoMenu(QStringLiteral("CadEst"))->isEnabled());
}

TEST_F(Shell, AbreTelaPeloNomeDaClasse)
{
    TGravadorMensagens mensagens;
    TMenuPrin& menu = Inicia();
    Digita(QStringLiteral("admin"), SenhaAdmin());
    // Opening by class name returns the same widget the second time. An unknown class gives null,
    // or -1 when opened modally.
    QWidget* w = AbreTela(QStringLiteral("TCadEst"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(AbreTela(QStringLiteral("TCadEst")), w);
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(menu.AreaMdi()->subWindowList().size(), 1);
    EXPECT_EQ(AbreTela(QStringLiteral("TNaoExiste")), nullptr);
    EXPECT_EQ(AbreTelaModal(QStringLiteral("TNaoExiste")), -1);
    // The core service uses the registry that was handed to the main window.
    EXPECT_EQ(RegistroTelas(), &m_registro);
}

TEST_F(Shell, MenuSegueONivelDoUsuario)
{
    struct Caso {
        QString nivel;
        bool habilitado;
    };
    // USU1 with level 1 finds the entry enabled, and USU0 with level 0 finds it disabled.
    for (const Caso& c : {Caso{QStringLiteral("1"), true}, Caso{QStringLiteral("0"), false}}) {
        const QString usuario = QStringLiteral("USU") + c.nivel;
        CriaUsuario(usuario, QStringLiteral("s3nh@"), c.nivel);
        Inicia();
        // The name is typed in lower case and becomes the upper-case user, as for ADMIN.
        Digita(usuario.toLower(), QStringLiteral("s3nh@"));
        EXPECT_EQ(LoginContext().Usuario, usuario);
        EXPECT_EQ(m_menu->AcaoMenu(QStringLiteral("CadEst"))->isEnabled(), c.habilitado) << c.nivel.toStdString();
        EXPECT_EQ(FNivelAcessoForm(QStringLiteral("CADEST")), c.nivel);
        // The menu is destroyed so the next iteration's Inicia builds a fresh main window.
        m_menu.reset();
    }
}

TEST_F(Shell, TresSenhasErradasEncerramNaQuartaTentativa)
{
    TGravadorMensagens mensagens;
    Inicia();
    // Three wrong passwords leave the program running and nobody signed on.
    for (int i = 0; i < 3; ++i)
        Digita(QStringLiteral("ADMIN"), QStringLiteral("errada"));
    EXPECT_EQ(m_finalizado, 0);
    EXPECT_TRUE(LoginContext().Usuario.isEmpty());
    // The fourth attempt ends the program, even with the right password.
    Digita(QStringLiteral("ADMIN"), SenhaAdmin());
    EXPECT_EQ(m_finalizado, 1);
    ASSERT_FALSE(mensagens.registros.isEmpty());
    EXPECT_EQ(mensagens.registros.last().texto, QStringLiteral("Você não tem permissão para usar o sistema!"));
    EXPECT_TRUE(LoginContext().Usuario.isEmpty());

    // The stored password gives nothing back.
    const QString guardada = Valor(QStringLiteral("select SENHA from CADUSUA where USUARIO = 'ADMIN'")).toString();
    // The stored password carries the "PBKDF2-SHA256$" prefix and never the password itself.
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("PBKDF2-SHA256$")));
    EXPECT_FALSE(guardada.contains(SenhaAdmin()));
}

TEST_F(Shell, EntradaPelaDigital)
{
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("update PARACAD set MODELOLEITORDIGITAL = '0'"));
    q.ExecSQL();
    // ADMIN's finger is kept in the second slot, so the reader's match covers slots other than the
    // first.
    q.SQL().SetText(QStringLiteral("update CADUSUA set DIGITAL2 = :D where USUARIO = 'ADMIN'"));
    q.ParamByName(QStringLiteral("D")).SetValue(QByteArray("modelo-do-admin"));
    q.ExecSQL();
    TGravadorMensagens mensagens;
    Inicia();
    // With model '0' the main window sets up the simulated reader during Inicia.
    auto* leitor = dynamic_cast<TLeitorDigitalSimulado*>(ZKFingerPrint().get());
    ASSERT_NE(leitor, nullptr);
    auto* botao = m_menu->TelaSenha()->findChild<QPushButton*>(QStringLiteral("BtDigital"));
    ASSERT_TRUE(botao && botao->isVisible());

    QTest::mouseClick(botao, Qt::LeftButton);
    // An unknown finger signs nobody on and shows "Digital não reconhecida!".
    leitor->SimulaCaptura(QByteArray("outro-dedo"));
    EXPECT_TRUE(LoginContext().Usuario.isEmpty());
    ASSERT_FALSE(mensagens.registros.isEmpty());
    EXPECT_EQ(mensagens.registros.last().texto, QStringLiteral("Digital não reconhecida!"));

    QTest::mouseClick(botao, Qt::LeftButton);
    leitor->SimulaCaptura(QByteArray("modelo-do-admin"));
    EXPECT_EQ(LoginContext().Usuario, QStringLiteral("ADMIN"));
    EXPECT_TRUE(m_menu->AcaoMenu(QStringLiteral("CadEst"))->isEnabled());
    m_menu.reset();
    ZKFingerPrint().reset();
}

TEST_F(Shell, ProgramaFiscalComArgumentosSeparados)
{
    TGravadorMensagens mensagens;
    // Dudorer.ini is read from the program's folder.
    DefinePastaPrograma(PastaTemporaria());
    {
        QSettings ini(PastaTemporaria() + QStringLiteral("/Dudorer.ini"), QSettings::IniFormat);
        // PROGRAMA_FALSO is the program the entry starts. The variables below go to its
        // environment.
        ini.setValue(QStringLiteral("ProgramaFiscal/Caminho"), QStringLiteral(PROGRAMA_FALSO));
    }
    const QString saida = PastaTemporaria() + QStringLiteral("/args.txt");
    qputenv("PROGRAMA_FALSO_SAIDA", saida.toUtf8());
    qputenv("PROGRAMA_FALSO_ESPERA", "3000");
    Inicia();
    Digita(QStringLiteral("ADMIN"), SenhaAdmin());
    // The movement date is fixed after sign-on, so the fourth argument is known.
    LoginContext().DataMovimento = QStringLiteral("05/01/2026");
    QAction* ecf = m_menu->AcaoMenu(QStringLiteral("AbreECF"));
    ASSERT_TRUE(ecf && ecf->isEnabled());
    ecf->trigger();
    // Waits up to 2 s for the output file, then 50 ms more so it is complete.
    for (int i = 0; i < 200 && !QFile::exists(saida); ++i)
        QTest::qWait(10);
    QTest::qWait(50);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each argument is expected on its own line: "-Abre=ECF", user, company and date are passed as
    // four separate arguments.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("-Abre=ECF"), QStringLiteral("ADMIN"), QStringLiteral("01"), QStringLiteral("05/01/2026")}));
    // A second start while it runs is refused.
    const int antes = int(mensagens.registros.size());
    // The program started above must still be running for this second entry to be refused with a
    // single message.
    m_menu->AcaoMenu(QStringLiteral("AbreConfECF"))->trigger();
    ASSERT_EQ(mensagens.registros.size(), antes + 1);
    EXPECT_EQ(mensagens.registros.last().texto, QStringLiteral("O programa fiscal já está aberto."));
    m_menu.reset();
    qunsetenv("PROGRAMA_FALSO_SAIDA");
    qunsetenv("PROGRAMA_FALSO_ESPERA");
    DefinePastaPrograma(QString());
}

TEST_F(Shell, SairDaAtualizacaoReleOsDadosDaJanelaPrincipal)
{
    registerSchemaForms(m_registro);
    TGravadorMensagens mensagens;
    TMenuPrin& menu = Inicia();
    Digita(QStringLiteral("ADMIN"), SenhaAdmin());
    // The branch inserted after sign-on does not appear in Filiais until the data is read again.
    const int filiais = menu.Filiais()->RecordCount();
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL NOVA')"));
    EXPECT_EQ(menu.Filiais()->RecordCount(), filiais);

    QAction* atualiza = menu.AcaoMenu(QStringLiteral("AtualzBD"));
    ASSERT_TRUE(atualiza && atualiza->isEnabled());
    atualiza->trigger();
    auto* frm = menu.findChild<QWidget*>(QStringLiteral("FrmAtualizaBD"));
    ASSERT_NE(frm, nullptr);
    // Cancelling the database update screen makes the main window re-read Filiais, so the count
    // grows by 1 and branch 02 is found.
    QTest::mouseClick(frm->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(menu.Filiais()->RecordCount(), filiais + 1);
    EXPECT_TRUE(menu.Filiais()->Locate(QStringLiteral("CODEMPRESA"), QStringLiteral("02")));
    EXPECT_EQ(m_finalizado, 0);
}

TEST(ConfigConexao, ArquivosDaPastaDoPrograma)
{
    // The settings come from the program's folder, never the current one;
    // relative local paths are the program folder's, server paths stay.
    QTemporaryDir programa, atual;
    // The current folder is changed and then restored. It holds a wrong Caminho.Dir, which must be
    // ignored.
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(atual.path());
    auto grava = [](const QString& arquivo, const QByteArray& texto) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    grava(atual.path() + QStringLiteral("/Caminho.Dir"), "/errado/DA-PASTA-ATUAL.FDB\n");
    DefinePastaPrograma(programa.path());
    // Without a Caminho.Dir, the database is dados/DUDORER.FDB in the program folder.
    const QString padrao = programa.path() + QStringLiteral("/dados/DUDORER.FDB");
    struct Caso {
        const char* caminhoDir; // nullptr: no file
        QString banco;
        bool informado;
    };
    const Caso casos[] = {
        {nullptr, padrao, false},
        {"servidor/3050:/srv/DUDORER.FDB\n", QStringLiteral("servidor/3050:/srv/DUDORER.FDB"), true},
        {"base/LOJA.FDB\n", programa.path() + QStringLiteral("/base/LOJA.FDB"), true},
        {"/var/db/LOJA.FDB\n", QStringLiteral("/var/db/LOJA.FDB"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminhoDir ? c.caminhoDir : "sem Caminho.Dir");
        // The file is removed before each case so the previous case's file does not carry over.
        QFile::remove(programa.path() + QStringLiteral("/Caminho.Dir"));
        if (c.caminhoDir)
            grava(programa.path() + QStringLiteral("/Caminho.Dir"), c.caminhoDir);
        const TConfigConexao cfg = TConfigConexao::Le();
        EXPECT_EQ(cfg.bde.banco, c.banco);
        EXPECT_EQ(cfg.caminhoDirInformado, c.informado);
        // The alternative is the default path in every case.
        EXPECT_EQ(cfg.alternativa.banco, padrao);
    }
    DefinePastaPrograma(QString());
    QDir::setCurrent(anterior);
}

TEST_F(Shell, BancoDoCaminhoDirQueNaoAbreSoTrocaComConfirmacao)
{
    // The database of Caminho.Dir does not open; a local database of the
    // previous configuration exists. The user is told why and decides.
    struct Caso {
        const char* nome;
        QString banco;
        bool resposta;
    };
    const Caso casos[] = {
        {"servidor inalcançável, Não", QStringLiteral("127.0.0.1/1:/x.fdb"), false},
        {"arquivo ausente, Não", PastaTemporaria() + QStringLiteral("/nao-existe/DUDORER.FDB"), false},
        {"servidor inalcançável, Sim", QStringLiteral("127.0.0.1/1:/x.fdb"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        mensagens.respostas = {c.resposta};
        TConfigConexao cfg;
        cfg.bde = {c.banco, UsuarioBanco(), SenhaBanco()};
        cfg.caminhoDirInformado = true;
        cfg.alternativa = {Banco(), UsuarioBanco(), SenhaBanco()};
        m_menu = std::make_unique<TMenuPrin>(m_registro, cfg);
        // Conecta returns the user's answer: Yes connects to the alternative, No leaves both
        // connections closed.
        EXPECT_EQ(m_menu->Conecta(), c.resposta);
        ASSERT_GE(mensagens.registros.size(), 1);
        const auto& r = mensagens.registros[0];
        EXPECT_EQ(r.tipo, TTipoMensagem::Pergunta);
        EXPECT_TRUE(r.texto.startsWith(
            QStringLiteral("Você passou o caminho errado para o BDE, e será restaurdado a configuração anterior\n\nMotivo: ")));
        // The real cause (the driver's words) follows "Motivo:".
        const QString motivo = r.texto.section(QStringLiteral("Motivo: "), 1).section(QLatin1Char('\n'), 0, 0);
        EXPECT_GT(motivo.trimmed().size(), 5) << r.texto.toStdString();
        // The question names both the failing path and the alternative database.
        EXPECT_TRUE(r.texto.contains(c.banco));
        EXPECT_TRUE(r.texto.contains(Banco()));
        EXPECT_EQ(m_menu->RoDuduriv()->Connected(), c.resposta);
        EXPECT_EQ(m_menu->ZeZidivud()->Connected(), c.resposta);
        m_menu.reset();
    }
}

// An inactive stock trigger refuses the sign-on with an alert that names MVGERAL_AI0 only. No
// wrong attempt is counted and the program stays open.
TEST_F(Shell, EntradaRecusadaComGatilhoDoEstoqueInativo)
{
    // The only DDL of the shell tests, on this test's private copy.
    Executa(QStringLiteral("ALTER TRIGGER MVGERAL_AI0 INACTIVE"));
    TGravadorMensagens mensagens;
    TMenuPrin& menu = Inicia();
    Digita(QStringLiteral("ADMIN"), SenhaAdmin());
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros[0].tipo, TTipoMensagem::Alerta);
    EXPECT_TRUE(mensagens.registros[0].texto.startsWith(QStringLiteral("O sistema não pode ser usado")));
    EXPECT_TRUE(mensagens.registros[0].texto.contains(QStringLiteral("MVGERAL_AI0")));
    EXPECT_FALSE(mensagens.registros[0].texto.contains(QStringLiteral("MVGERAL_BI0")));
    EXPECT_TRUE(LoginContext().Usuario.isEmpty());
    EXPECT_TRUE(menu.TelaSenha() && menu.TelaSenha()->isVisible());
    EXPECT_FALSE(menu.AcaoMenu(QStringLiteral("CadEst"))->isEnabled());
    EXPECT_EQ(menu.TelaSenha()->TentativasErradas(), 0);
    EXPECT_EQ(m_finalizado, 0);
}

TEST_F(Shell, JanelaMaximizadaETelaLargaDentroDaArea)
{
    TMenuPrin& menu = Inicia();
    // The main window starts maximized.
    EXPECT_TRUE(menu.windowState() & Qt::WindowMaximized);
    Digita(QStringLiteral("ADMIN"), SenhaAdmin());
    // A small main window and a screen wider and taller than its area.
    menu.showNormal();
    // The window is shrunk to 500×380 and the factory is re-registered with a screen of at least
    // 1200×900.
    menu.resize(500, 380);
    QApplication::processEvents();
    m_registro.Registra(QStringLiteral("TCadEst"), [](QWidget*) -> QWidget* {
        auto* w = new TelaEstados;
        w->setMinimumSize(1200, 900);
        return w;
    });
    menu.AcaoMenu(QStringLiteral("CadEst"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(menu.AreaMdi()->subWindowList().size(), 1);
    QMdiSubWindow* sub = menu.AreaMdi()->subWindowList().first();
    // The screen is wider than the area. It starts at non-negative coordinates, and both scroll
    // bars have room to move.
    EXPECT_GT(sub->width(), menu.AreaMdi()->viewport()->width());
    EXPECT_GE(sub->x(), 0);
    EXPECT_GE(sub->y(), 0);
    // The rest of the screen is reached by scrolling the area.
    EXPECT_GT(menu.AreaMdi()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(menu.AreaMdi()->verticalScrollBar()->maximum(), 0);

    // A screen that shows itself as a child lands in the same area, inside it.
    auto* filho = new TFrmChildBasico;
    filho->setMinimumSize(1100, 800);
    // MostraFilho returns the sub-window it opened, which lies in the same MDI area at
    // non-negative coordinates.
    QMdiSubWindow* janela = filho->MostraFilho();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(menu.AreaMdi()->subWindowList().contains(janela));
    EXPECT_GE(janela->x(), 0);
    EXPECT_GE(janela->y(), 0);
    janela->close();
}

TEST_F(Shell, EstacaoNovaListaSemPedirConfiguracao)
{
    // The new database carries the printer defaults; the first sign-on gives
    // every screen of the menu its shared setting, keeping one already made.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RLPADRAO where SISTEMA = 'ZUZ' and TAMANHOFORM = 66 "
                                   "and LINHASCABECALHO = 3 and LINHASRODAPE = 3")).toInt(), 1);
    // CadEst already has its own setting of 30, 0, 0. Sign-on must keep its 30 lines rather than
    // overwrite them with 60.
    Executa(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                           "LINHASRODAPE) values ('ZUZ', 'CadEst', '*DEFAULT*', 30, 0, 0)"));
    registerSchemaForms(m_registro);
    Inicia();
    Digita(QStringLiteral("ADMIN"), SenhaAdmin());
    ASSERT_EQ(LoginContext().Usuario, QStringLiteral("ADMIN"));
    const QString linhas = QStringLiteral("select TAMANHOFORM - LINHASCABECALHO - LINHASRODAPE from RELATORP "
                                          "where SISTEMA = 'ZUZ' and OPCAOMENU = :P1 and CONFIGLOCAL = '*DEFAULT*'");
    struct Caso {
        const char* chave;
        int linhas;
    };
    // CadEst keeps 30 lines and FrmAtual gets 60, with one row each.
    for (const Caso& c : {Caso{"CadEst", 30}, Caso{"FrmAtual", 60}}) {
        EXPECT_EQ(Valor(linhas, {QLatin1String(c.chave)}).toInt(), c.linhas) << c.chave;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from RELATORP where OPCAOMENU = :P1"), {QLatin1String(c.chave)}).toInt(), 1);
    }
    // Screens that are not in this program's menu get nothing.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RELATORP where OPCAOMENU = 'FCdGrupo'")).toInt(), 0);

    // The print-destination dialog of a listing no longer asks to be configured.
    TGravadorMensagens mensagens;
    TTelaImp tela(nullptr, ZeZidivud.get());
    tela.NomeRelatorio = QStringLiteral("CadEst");
    tela.show();
    QApplication::processEvents();
    EXPECT_TRUE(mensagens.Textos().isEmpty());
    // With the setting in place, the print screen asks nothing, and Visualizar selects the option
    // "V".
    QTest::mouseClick(tela.BtVisualizar, Qt::LeftButton);
    EXPECT_EQ(OpcoesImpressao().OpcaoImpressao, QStringLiteral("V"));
    // A second sign-on writes nothing more.
    const int total = Valor(QStringLiteral("select count(*) from RELATORP")).toInt();
    m_menu.reset();
    LoginContext().LimpaSessao();
    Inicia();
    Digita(QStringLiteral("ADMIN"), SenhaAdmin());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RELATORP")).toInt(), total);
}

// The tool button of the stock card opens the screen of its menu entry.
TEST_F(Shell, BotaoKardexAbreOMovimentoPorProduto)
{
    TGravadorMensagens mensagens;
    int kardex = 0;
    m_registro.Registra(QStringLiteral("TFCoKardex"), [&kardex](QWidget*) -> QWidget* {
        ++kardex;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("FCoKardex"));
        return w;
    });
    TMenuPrin& menu = Inicia();
    // The button exists before sign-on and is labelled "Kardex".
    auto* sp = menu.findChild<QToolButton*>(QStringLiteral("SpKardex"));
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->text(), QStringLiteral("Kardex"));
    Digita(QStringLiteral("admin"), SenhaAdmin());
    // The click runs the factory once and opens its screen in the MDI area.
    QTest::mouseClick(sp, Qt::LeftButton);
    EXPECT_EQ(kardex, 1);
    ASSERT_EQ(menu.AreaMdi()->subWindowList().size(), 1);
    EXPECT_EQ(menu.AreaMdi()->subWindowList().first()->widget()->objectName(), QStringLiteral("FCoKardex"));
}

// A tool button follows its menu entry: a user without access to the stock
// card finds the button disabled, and its hint says why.
TEST_F(Shell, BotaoDeTelaSemAcessoFicaDesabilitadoEDizPorque)
{
    TGravadorMensagens mensagens;
    int kardex = 0;
    m_registro.Registra(QStringLiteral("TFCoKardex"), [&kardex](QWidget*) -> QWidget* {
        ++kardex;
        return new QWidget;
    });
    // USU1 only has a level for CADEST, so the movement-by-product entry is disabled.
    CriaUsuario(QStringLiteral("USU1"), QStringLiteral("s3nh@"), QStringLiteral("1"));
    TMenuPrin& menu = Inicia();
    auto* sp = menu.findChild<QToolButton*>(QStringLiteral("SpKardex"));
    ASSERT_NE(sp, nullptr);
    Digita(QStringLiteral("usu1"), QStringLiteral("s3nh@"));
    ASSERT_EQ(LoginContext().Usuario, QStringLiteral("USU1"));
    EXPECT_FALSE(menu.AcaoMenu(QStringLiteral("MvProd"))->isEnabled());
    EXPECT_FALSE(sp->isEnabled());
    // The disabled button explains itself in its tooltip, and a click on it builds nothing.
    EXPECT_TRUE(sp->toolTip().contains(QStringLiteral("Sem acesso a esta tela"))) << sp->toolTip().toStdString();
    QTest::mouseClick(sp, Qt::LeftButton);
    EXPECT_EQ(kardex, 0);
    EXPECT_TRUE(menu.AreaMdi()->subWindowList().isEmpty());
    EXPECT_TRUE(menu.AcaoMenu(QStringLiteral("CadEst"))->isEnabled());
}
