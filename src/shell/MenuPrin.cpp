/*
 * Is the main window. The constructor creates the four named connections and publishes them and
 * the MDI area to the core. It then builds the menus from TabelaMenu and the status panels.
 * Conecta opens the databases, tries Caminho.Dir first and uses the fallback only with consent,
 * then opens the shared tables and prepares the branch menu, context and local PDV. The first show
 * queues Login, and accepting the password dialog runs AposLogin, which loads the branch, enables
 * actions by access, keeps report defaults and reads the price mask. AbreFormulario keeps one live
 * screen per class.
 */
#include "shell/MenuPrin.h"

#include "core/Acessos.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/ParamEcf.h"
#include "core/db/Dicionario.h"
#include "core/db/Conexao.h"
#include "core/db/ConexoesPrincipais.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/RelatorioConfig.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/ui/AvisoTextoCortado.h"
#include "core/ui/CursorMascara.h"
#include "core/Mensagens.h"
#include "shell/ConfiguracaoRelatorios.h"
#include "shell/ContextoInicial.h"
#include "shell/LeitorDigital.h"
#include "shell/ProgramaFiscal.h"
#include "shell/TabelaMenu.h"
#include "shell/TelaSenha.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Set by the constructor and cleared by the destructor only while it still points here, so
// MenuPrin() is null before creation and after destruction.
TMenuPrin* g_menuPrin = nullptr;

// A tool button stands for its menu entry: it opens what the entry opens and
// is enabled as the entry is (the user's access to its screen); while it is
// disabled its hint says why.
void LigaBotaoAcao(QToolButton* botao, QAction* acao)
{
    // The hint is captured once, so the reason is always appended to the original text and never
    // added twice.
    const QString dica = botao->toolTip();
    QObject::connect(botao, &QToolButton::clicked, acao, &QAction::trigger);
    const auto segue = [botao, acao, dica] {
        botao->setEnabled(acao->isEnabled());
        const QString motivo = QStringLiteral("Sem acesso a esta tela para o usuário (Utilitários > Usuários e Acessos).");
        botao->setToolTip(acao->isEnabled() ? dica : dica.trimmed() + QStringLiteral("\n") + motivo);
        botao->setStatusTip(acao->isEnabled() ? QString() : motivo);
    };
    QObject::connect(acao, &QAction::changed, botao, segue);
    // Run once now so the button starts as its action is. CriaMenus creates actions disabled.
    segue();
}

} // namespace

TMenuPrin* MenuPrin()
{
    return g_menuPrin;
}

TMenuPrin::TMenuPrin(const FormRegistry& registro, const TConfigConexao& config, QWidget* pai)
    : QMainWindow(pai), m_registro(registro), m_config(config)
{
    // The global pointer, registry and opener are set before anything else so screens created
    // later find this window.
    g_menuPrin = this;
    DefineRegistroTelas(&m_registro);
    // DefineAbridorTelas returns the opener it replaces, and the destructor puts it back.
    m_abridorAnterior = DefineAbridorTelas([this](const QString& classe) { return AbreFormulario(classe); });
    setObjectName(QStringLiteral("MenuPrin"));
    setWindowTitle(VersaoSistema());
    m_roDuduriv = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
    m_zeZidivud = std::make_unique<TSQLConnection>(QStringLiteral("ZeZidivud"));
    m_zeZidivudLocal = std::make_unique<TSQLConnection>(QStringLiteral("ZeZidivudLocal"));
    m_zeZidivudFinanceiro = std::make_unique<TSQLConnection>(QStringLiteral("zeZidivudFinanceiro"));
    // The core reaches the connections through this list. The destructor empties it before the
    // unique_ptrs destroy the connections.
    ConexoesPrincipais() = {m_roDuduriv.get(), m_zeZidivud.get(), m_zeZidivudLocal.get(), m_zeZidivudFinanceiro.get()};

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("AreaMdi"));
    // A screen larger than the area is reached by scrolling.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // Screens that show themselves as children (MostraFilho) go into this
    // area, placed inside it.
    TFrmChildBasico::DefineAreaPrincipal(m_mdi, 0, 0);
    m_toolBar = addToolBar(QStringLiteral("Ferramentas"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_programaFiscal = new TProgramaFiscal(this);
    // The sign-on window's own FinalizaPrograma, set in Login, forwards to this, so refusing
    // sign-on ends the event loop with code 1.
    FinalizaPrograma = [] { QCoreApplication::exit(1); };
    // Register screens ask the signed-on user's level through the shell.
    DefineFuncaoNivelAcesso(FNivelAcessoSessao);
    CriaMenus();
    // Who is signed on, where and on which movement date (filled at sign-on).
    const auto painel = [this](const char* nome) {
        auto* l = new QLabel(statusBar());
        l->setObjectName(QString::fromLatin1(nome));
        statusBar()->addPermanentWidget(l);
        return l;
    };
    m_painelUsuario = painel("PainelUsuario");
    m_painelFilial = painel("PainelFilial");
    m_painelData = painel("PainelDataMovimento");
    statusBar()->setObjectName(QStringLiteral("BarraStatus"));
    // A screen may change the movement date: shown again on each activation.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        // Before sign-on the context has no user or branch, so the panels are left alone.
        if (m_loginFeito)
            AtualizaBarraStatus();
    });
    InstalaCursorMascara();
    InstalaAvisoTextoCortado();
    // The whole free area of the screen: a display without a window manager
    // does not maximize, and shows the window at the size it is given.
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    // The window is maximized after the geometry is set, so it fills the screen in either case.
    setWindowState(windowState() | Qt::WindowMaximized);
}

TMenuPrin::~TMenuPrin()
{
    // The previous opener is restored first, so nothing opens screens through a window being
    // destroyed.
    DefineAbridorTelas(m_abridorAnterior);
    DefineRegistroTelas(nullptr);
    // Screens go first: they may hold datasets on the connections.
    for (auto& w : m_abertos)
        delete w.data();
    // The frames left by the deleted screens go next, and then the area is unpublished.
    m_mdi->closeAllSubWindows();
    TFrmChildBasico::DefineAreaPrincipal(nullptr, 0, 0);
    ConexoesPrincipais() = {};
    if (g_menuPrin == this)
        g_menuPrin = nullptr;
}

namespace {
// The tool bar's buttons, in order: the menu entry each follows, its name,
// text and hint.
struct TBotaoAtalho {
    const char *acao, *nome, *texto, *dica;
};
// Each acao must equal an item's objeto in TabelaMenu. When that entry is absent or unregistered,
// its button is not created.
constexpr TBotaoAtalho kBotoesAtalho[] = {
    {"Turnos", "SPTurnos", "Turnos", "  Abertura de Turnos"},
    {"MvProd", "SpKardex", "Kardex", "  Movimentação por Produto"},
    {"Cad00018", "SpCliente", "Clientes", "Manutenção de Clientes"},
    {"MedFis", "SPMedicaoFisica", "Med. Física", "  Medição Física"},
    {"Rel00003", "SPLmc", "LMC", "  Livro de Movimentação de Combustíveis"},
    {"Encerra", "SPEncerrantes", "Fechamento", "  Fechamento de Turnos"},
    {"Cad00002", "SpCadProd", "Produtos", "Produtos"},
    {"NFiscal", "SPPdv", "PDV", "Vendas Pdv não Fiscal"},
};
} // namespace

void TMenuPrin::CriaMenus()
{
    QHash<QString, QMenu*> menus;
    // menuDe creates nested menus from '|' paths on demand, caching each prefix. For
    // "&Relatórios|Vendas", the loop finds or creates "&Relatórios" on the menu bar, then "Vendas"
    // inside it. The parent always exists by then, because it was created or found in the previous
    // pass.
    auto menuDe = [&](const QString& caminho) {
        if (QMenu* m = menus.value(caminho))
            return m;
        const QStringList partes = caminho.split(QLatin1Char('|'));
        QMenu* m = nullptr;
        QString atual;
        for (const QString& p : partes) {
            const QString pai = atual;
            atual = atual.isEmpty() ? p : atual + QLatin1Char('|') + p;
            if (QMenu* existe = menus.value(atual)) {
                m = existe;
                continue;
            }
            m = pai.isEmpty() ? menuBar()->addMenu(p) : menus.value(pai)->addMenu(p);
            menus.insert(atual, m);
        }
        return m;
    };
    // Fixed order of the top menus.
    for (const char* t : {"&Cadastros", "&Movimentos", "&Relatórios", "&Utilitários"})
        menuDe(QString::fromUtf8(t));

    for (const TItemMenu& item : TabelaMenu()) {
        const QString classe = QString::fromUtf8(item.classe);
        // An unregistered class gets no entry, no action and so no tool button.
        if (!m_registro.Existe(classe))
            continue;
        QAction* a = menuDe(QString::fromUtf8(item.menu))->addAction(QString::fromUtf8(item.legenda));
        const QString objeto = QString::fromUtf8(item.objeto);
        a->setObjectName(objeto);
        a->setToolTip(QString::fromUtf8(item.dica));
        a->setStatusTip(QString::fromUtf8(item.dica));
        if (*item.atalho)
            a->setShortcut(QKeySequence(QString::fromUtf8(item.atalho)));
        // Every entry starts disabled, and AplicaAcessos enables it by the user's level after
        // sign-on.
        a->setEnabled(false);
        a->setVisible(!item.oculto);
        m_acoes.insert(objeto, a);
        // m_itemDaAcao maps each entry's object name to its table item. AplicaAcessos and
        // GaranteConfiguracaoRelatorios walk the menu through it.
        m_itemDaAcao.insert(objeto, &item);
        connect(a, &QAction::triggered, this, [this, classe] { AbreFormulario(classe); });
    }

    // Tool buttons follow their menu entries (and so the user's access to them).
    for (const TBotaoAtalho& b : kBotoesAtalho) {
        QAction* acao = m_acoes.value(QString::fromLatin1(b.acao));
        if (!acao)
            continue;
        auto* sp = new QToolButton(this);
        sp->setObjectName(QString::fromLatin1(b.nome));
        sp->setText(QString::fromUtf8(b.texto));
        sp->setToolTip(QString::fromUtf8(b.dica));
        LigaBotaoAcao(sp, acao);
        m_toolBar->addWidget(sp);
    }

    // The outside fiscal front-end program.
    QMenu* util = menuDe(QStringLiteral("&Utilitários"));
    util->addSeparator();
    QAction* ecf = util->addAction(QStringLiteral("Frente de Caixa (&ECF)"));
    ecf->setObjectName(QStringLiteral("AbreECF"));
    connect(ecf, &QAction::triggered, this, [this] { AbreProgramaFiscal(QStringLiteral("ECF")); });
    QAction* conf = util->addAction(QStringLiteral("Configuração do ECF"));
    conf->setObjectName(QStringLiteral("AbreConfECF"));
    connect(conf, &QAction::triggered, this, [this] { AbreProgramaFiscal(QStringLiteral("CONF")); });
    // The two entries are in m_acoes so AplicaAcessos can enable them. They are not in
    // m_itemDaAcao, so access levels never apply to them.
    for (QAction* a : {ecf, conf}) {
        a->setEnabled(false);
        m_acoes.insert(a->objectName(), a);
    }

    // The menu stays empty until PreencheMenuFiliais runs in Conecta.
    m_menuFiliais = new QMenu(QStringLiteral("Filiais"), this);
    m_menuFiliais->setObjectName(QStringLiteral("PopupFiliais"));
    auto* botao = new QToolButton(this);
    botao->setText(QStringLiteral("Filial"));
    botao->setMenu(m_menuFiliais);
    botao->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(botao);

    QAction* sair = menuBar()->addAction(QStringLiteral("&Sair"));
    sair->setObjectName(QStringLiteral("Sair"));
    // QWidget::close goes through closeEvent, where an open screen can refuse.
    connect(sair, &QAction::triggered, this, &QWidget::close);
}

QAction* TMenuPrin::AcaoMenu(const QString& objeto) const
{
    return m_acoes.value(objeto);
}

bool TMenuPrin::Conecta()
{
    // RoDuduriv from Caminho.Dir; on failure, the previous configuration, but
    // only when the user agrees: opening another database unasked would let
    // the day's sales go to the wrong one.
    m_roDuduriv->Configura(m_config.bde.banco, m_config.bde.usuario, m_config.bde.senha);
    try {
        // An invalid Caminho.Dir line is never opened. Its reason is thrown as the failure, so the
        // same question offers the fallback.
        if (!m_config.caminhoDirInvalido.isEmpty())
            throw Exception(m_config.caminhoDirInvalido);
        m_roDuduriv->Open();
    } catch (const Exception& e) {
        // Without Caminho.Dir, bde already is the fallback, so there is nothing else to offer and
        // the error goes to the caller.
        if (!m_config.caminhoDirInformado)
            throw;
        const QString pergunta =
            FPerguntaConfiguracaoAnterior(e.Message(), m_config.bde.banco, m_config.alternativa.banco);
        // Declining returns false, with the other connections still closed.
        if (!MsgPerguntaNao(pergunta, QStringLiteral("Aviso")))
            return false;
        m_config.bde = m_config.alternativa;
        m_roDuduriv->Configura(m_config.bde.banco, m_config.bde.usuario, m_config.bde.senha);
        // A failure of the fallback too propagates to the caller.
        m_roDuduriv->Open();
    }
    // Sections missing from caminho.ini copy bde after any switch, so they follow whichever main
    // database actually opened.
    const TParamConexao estoque = m_config.estoqueInformado ? m_config.estoque : m_config.bde;
    const TParamConexao pagar = m_config.pagarInformado ? m_config.pagar : m_config.bde;
    m_zeZidivud->Configura(estoque.banco, estoque.usuario, estoque.senha);
    m_zeZidivudLocal->Configura(pagar.banco, pagar.usuario, pagar.senha);
    m_zeZidivudFinanceiro->Configura(pagar.banco, pagar.usuario, pagar.senha);
    m_zeZidivud->Open();
    m_zeZidivudLocal->Open();
    m_zeZidivudFinanceiro->Open();

    // The order matters. The shared tables must be open before the branch menu reads m_filiais and
    // before the context reads PARACAD, EMPRESA and PARAPOSTO.
    AbreTabelasCompartilhadas();
    PreencheMenuFiliais();
    DefineContextoInicial();
    PreparaPdvLocal();
    ListaGrades().clear();
    return true;
}

// The shared tables of RoDuduriv the screens find by name: object name, the
// member that holds it and its order (Filiais ordered from its first opening:
// one read of the table).
struct TMenuPrin::TTabelaCompartilhada {
    const char* nome;
    // A pointer to member, so one loop can store each new table in its own field.
    TTable* TMenuPrin::*membro;
    const char* ordem;
};
const TMenuPrin::TTabelaCompartilhada TMenuPrin::kTabelasCompartilhadas[] = {
    {"ParaCad", &TMenuPrin::m_paraCad, ""},   {"ParaPesq", &TMenuPrin::m_paraPesq, ""},
    {"Empresa", &TMenuPrin::m_empresa, ""},   {"Acessos", &TMenuPrin::m_acessos, ""},
    {"RlPadrao", &TMenuPrin::m_rlPadrao, ""}, {"CadUsua", &TMenuPrin::m_cadUsua, ""},
    {"ParaFat", &TMenuPrin::m_paraFat, ""},   {"Filiais", &TMenuPrin::m_filiais, "CODEMPRESA"},
    {"ParaPosto", &TMenuPrin::m_paraPosto, ""},
};

void TMenuPrin::AbreTabelasCompartilhadas()
{
    for (const TTabelaCompartilhada& t : kTabelasCompartilhadas) {
        // Each table is parented to the window. ReabreTabelas finds them as direct children, and
        // Qt deletes them with the window.
        TTable* tabela = this->*t.membro = new TTable(this);
        tabela->setObjectName(QString::fromLatin1(t.nome));
        // The table name is the object name upper-cased, so "ParaPosto" reads PARAPOSTO.
        tabela->TableName = QString::fromLatin1(t.nome).toUpper();
        tabela->SetConnection(m_roDuduriv.get());
        if (*t.ordem)
            tabela->SetOrderBy(QString::fromLatin1(t.ordem));
        tabela->Open();
    }
    m_relatorP = new TQueryBde(this);
    m_relatorP->setObjectName(QStringLiteral("RelatorP"));
    m_relatorP->SetConnection(m_roDuduriv.get());
    // RelatorP is only prepared, not opened. The printing code sets its three parameters and opens
    // it.
    m_relatorP->SQL().SetText(FTextoConfiguracaoRelatorio());
}

void TMenuPrin::ReabreTabelas()
{
    // Only datasets owned directly by this window are reopened. Closed ones stay closed, and
    // screens' own datasets are not touched.
    for (TDataSet* ds : findChildren<TDataSet*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (ds->Active()) {
            ds->Close();
            ds->Open();
        }
    }
}

void TMenuPrin::PreencheMenuFiliais()
{
    m_menuFiliais->clear();
    int n = 0;
    // At most 21 branches are listed, in the CODEMPRESA order the table was opened with.
    for (m_filiais->First(); !m_filiais->Eof() && n < 21; m_filiais->Next(), ++n) {
        const QString cod = m_filiais->FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        QAction* a = m_menuFiliais->addAction(cod + QStringLiteral(" -  ") + m_filiais->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString());
        a->setData(cod);
        // Choosing a branch changes the context's code, then reloads that branch's name, state and
        // accounting mask.
        connect(a, &QAction::triggered, this, [this, cod] {
            LoginContext().CodEmpresa = cod;
            CarregaContextoLogin();
            AtualizaBarraStatus();
        });
    }
}

void TMenuPrin::DefineContextoInicial()
{
    TLoginContext& ctx = LoginContext();
    PPreencheContextoInicial(ctx, m_paraCad, m_empresa, m_paraPosto, windowTitle());
    // Fuel group: the first PARAMECF row; a database without the table is told once.
    ctx.GrupoCombustivel.clear();
    // The check is made on ZeZidivud, where AtualizaGrupoCombustivel reads too.
    if (!FTabelaExiste(m_zeZidivud.get(), QStringLiteral("PARAMECF"))) {
        MsgAviso(QStringLiteral("A tabela de parâmetros PARAMECF não foi encontrada. \rPor favor, atualize a Base de Dados."),
                 QStringLiteral("Aviso"));
    } else {
        AtualizaGrupoCombustivel(m_zeZidivud.get());
    }
}

void TMenuPrin::PreparaPdvLocal()
{
    // The local table of the program folder, an SQLite file in our version.
    const QString nome = QStringLiteral("PDVLocal");
    // A connection already registered under this name, as on a second Conecta, is reused instead
    // of added again.
    QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PDVLocal.db")));
    db.open();
}

void TMenuPrin::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // The dialog opens only on the first show before sign-on. It is queued, so the window finishes
    // showing before the dialog opens.
    if (!m_loginFeito && !m_telaSenha)
        QTimer::singleShot(0, this, &TMenuPrin::Login);
}

void TMenuPrin::closeEvent(QCloseEvent* evento)
{
    // The child windows from the front one back, then the screens that
    // stand as windows of their own.
    QList<QWidget*> telas;
    const QList<QMdiSubWindow*> filhas = m_mdi->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the frames back to front. The reversed walk asks the front screen first.
    for (auto s = filhas.crbegin(); s != filhas.crend(); ++s)
        if ((*s)->widget())
            telas << (*s)->widget();
    // Screens opened as their own windows are only in m_abertos. The contains test keeps child
    // screens from being asked twice.
    for (const QPointer<QWidget>& w : std::as_const(m_abertos))
        if (w && !telas.contains(w.data()))
            telas << w.data();
    for (QWidget* w : std::as_const(telas)) {
        auto* tela = qobject_cast<TFrmBasico*>(w);
        if (!tela || !tela->isVisible())
            continue;
        // The screen in front while its question is on screen.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
            m_mdi->setActiveSubWindow(sub);
        else
            tela->raise();
        // The first screen that refuses stops the close. Screens already asked stay open as they
        // are.
        if (!tela->PodeAbandonar()) {
            evento->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(evento);
}

void TMenuPrin::Login()
{
    if (m_telaSenha)
        return;
    // The reader model is set before the dialog is created, so the dialog can use the configured
    // reader.
    FLeitorDigitalConfigurado(FTextoTabela(m_paraCad, "MODELOLEITORDIGITAL"));
    m_telaSenha = new TTelaSenha(m_zeZidivud.get(), this);
    m_telaSenha->setAttribute(Qt::WA_DeleteOnClose);
    m_telaSenha->FinalizaPrograma = [this] {
        if (FinalizaPrograma)
            FinalizaPrograma();
    };
    connect(m_telaSenha, &QDialog::accepted, this, &TMenuPrin::AposLogin);
    // open() returns at once. AposLogin runs only when the dialog is accepted.
    m_telaSenha->open();
    if (AoMostrarTelaSenha)
        AoMostrarTelaSenha();
}

void TMenuPrin::CarregaContextoLogin()
{
    TLoginContext& ctx = LoginContext();
    // Locate also moves m_filiais onto the branch row, which the per-branch mask below reads. An
    // unknown code keeps the previous name and state.
    if (m_filiais->Locate(QStringLiteral("CODEMPRESA"), ctx.CodEmpresa)) {
        ctx.NomeFilial = m_filiais->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed();
        ctx.EstadoFilial = m_filiais->FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
    }
    // Accounting mask: per branch when the chart is kept per branch.
    const TMascaraContabil mascara = FMascaraContabil(m_zeZidivud.get());
    ctx.ContasPorFilial = mascara.contasPorFilial;
    ctx.MascaraCtb = mascara.mascara;
    if (ctx.ContasPorFilial)
        ctx.MascaraCtb = m_filiais->FieldByName(QStringLiteral("MASCARACTB")).AsString().trimmed();
    // The mask is cut to 20 characters whichever source it came from.
    ctx.MascaraCtb = ctx.MascaraCtb.left(20);
}

void TMenuPrin::GaranteConfiguracaoRelatorios()
{
    QStringList classes;
    for (const TItemMenu* item : std::as_const(m_itemDaAcao))
        classes << QString::fromUtf8(item->classe);
    // Sistema is the value DefineContextoInicial set, "ZUZ".
    PGaranteConfiguracaoPadrao(m_zeZidivud.get(), LoginContext().Sistema, classes);
}

void TMenuPrin::AposLogin()
{
    // Set first, so the activation handler in the constructor starts updating the status bar.
    m_loginFeito = true;
    // The branch context is loaded before access and report settings, which run with it in place.
    CarregaContextoLogin();
    AplicaAcessos();
    GaranteConfiguracaoRelatorios();
    LeParametrosFiscais();
    TLoginContext& ctx = LoginContext();
    setWindowTitle(VersaoSistema() + QStringLiteral(" - ") + ctx.CodEmpresa + QStringLiteral(" ") + ctx.NomeFilial);
    AtualizaBarraStatus();
}

void TMenuPrin::AtualizaBarraStatus()
{
    const TLoginContext& ctx = LoginContext();
    m_painelUsuario->setText(QStringLiteral("Usuário: ") + ctx.Usuario);
    m_painelFilial->setText(QStringLiteral("Filial: ") + ctx.CodEmpresa
                            + (ctx.NomeFilial.isEmpty() ? QString() : QStringLiteral(" - ") + ctx.NomeFilial));
    m_painelData->setText(QStringLiteral("Data do movimento: ") + ctx.DataMovimento);
}

void TMenuPrin::AplicaAcessos()
{
    QStringList formularios;
    for (const TItemMenu* item : std::as_const(m_itemDaAcao))
        formularios << QString::fromUtf8(item->dica);
    QString alfa;
    if (m_cadUsua->Locate(QStringLiteral("USUARIO"), LoginContext().Usuario))
        alfa = m_cadUsua->FieldByName(QStringLiteral("ALFA")).AsString();
    // ALFA stays empty when the user is not found in CadUsua.
    Acessos().Carrega(m_zeZidivud.get(), LoginContext().Usuario, alfa, formularios);
    for (auto it = m_itemDaAcao.constBegin(); it != m_itemDaAcao.constEnd(); ++it) {
        const QString nivel = Acessos().Nivel(QString::fromUtf8(it.value()->dica));
        // An entry is enabled only when it is not hidden and its level is neither empty nor "0". A
        // form with no rule gives "" and stays disabled.
        m_acoes.value(it.key())->setEnabled(!it.value()->oculto && !nivel.isEmpty() && nivel != QLatin1String("0"));
    }
    for (const char* fixo : {"AbreECF", "AbreConfECF"})
        m_acoes.value(QLatin1String(fixo))->setEnabled(true);
}

void TMenuPrin::LeParametrosFiscais()
{
    // The fiscal front-end's settings: an INI file in the program folder with
    // the registry key path.
    QSettings reg(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Registro.ini")), QSettings::IniFormat);
    // An empty string results when the file or key is missing.
    m_mascaraPreco = reg.value(QStringLiteral("SOFTWARE/RUREVADERARIDI/CONFIGTRELVOECF/DIVERSOS/MascPreco")).toString();
    LoginContext().MascaraPreco = m_mascaraPreco;
}

QWidget* TMenuPrin::AbreFormulario(const QString& classe)
{
    // Only one screen per class is kept. A QPointer entry becomes null once its screen is deleted,
    // and the class is then created again.
    if (QWidget* w = m_abertos.value(classe)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            sub->showNormal();
            m_mdi->setActiveSubWindow(sub);
        } else {
            w->show();
            w->raise();
            w->activateWindow();
        }
        return w;
    }
    // The item is null for a class outside the menu table, and such a screen opens as a child.
    const TItemMenu* item = FItemMenuDaClasse(classe);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* w = nullptr;
    try {
        w = m_registro.Cria(classe, nullptr);
    } catch (const Exception& e) {
        // The wait cursor is restored before the message, so the alert does not show it.
        QApplication::restoreOverrideCursor();
        MsgAlerta(e.Message(), QStringLiteral("Alerta"));
        return nullptr;
    }
    QApplication::restoreOverrideCursor();
    // A null result from the registry opens nothing.
    if (!w)
        return nullptr;
    // The screen deletes itself on close, which clears its m_abertos entry.
    w->setAttribute(Qt::WA_DeleteOnClose);
    m_abertos.insert(classe, w);
    const TModoAbertura modo = item ? item->modo : TModoAbertura::Filha;
    if (modo == TModoAbertura::Filha) {
        QMdiSubWindow* sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A screen that closes itself (Sair, Escape) takes its frame along;
        // queued, so that a frame closed by its own button is not closed
        // again while it frees the screen.
        connect(w, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
        sub->show();
        // The area places a screen wider or taller than itself at a negative
        // position, cut off: keep it inside, from the top-left corner.
        if (sub->x() < 0 || sub->y() < 0)
            sub->move(qMax(0, sub->x()), qMax(0, sub->y()));
    } else {
        w->setParent(this, Qt::Window);
        if (modo == TModoAbertura::Modal)
            w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
    return w;
}

void TMenuPrin::AbreProgramaFiscal(const QString& modo)
{
    // The mode text, "ECF" or "CONF" from the menu, is passed on unchanged.
    m_programaFiscal->Abre(modo);
}
