/*
 * A tool window that runs the schema update over the main connections and lists the error rows the
 * update logged in a read-only grid. The constructor places every widget at fixed pixel positions,
 * including a red warning about other connected stations. showEvent hides that warning and shrinks
 * the window when exactly one station is counted. "&Atualizar" closes the main connections, runs
 * the update with progress shown in two status panels, and marks the run as started. Once a run
 * has started, closing the window shows a notice and ends the program; the open instance is
 * tracked in FrmAtualizaBD, which is cleared on close and on destruction.
 */
#include "schema/FrmAtualizaBD.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/Mensagens.h"
#include "schema/AtualizaBaseDados.h"
#include "schema/UtilsAtualizaBD.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

// Holds the single open window; MostraFrmAtualizaBD reads it to decide whether to create one, and
// null means none is open.
TFrmAtualizaBD* FrmAtualizaBD = nullptr;

namespace {
// Window geometry in pixels: without the warning the buttons rise by 72 (392 to 320) and the
// window shrinks by 67 (468 to 401), taking back the space of the label placed at 310..390.
constexpr int Largura = 635;
constexpr int AlturaComAviso = 468;
constexpr int AlturaSemAviso = 401;
constexpr int TopoBotoesComAviso = 392;
constexpr int TopoBotoesSemAviso = 320;
} // namespace

TFrmAtualizaBD::TFrmAtualizaBD(const TConexoesAtualizacao& conexoes, QWidget* pai)
    : QWidget(pai, Qt::Tool), m_conexoes(conexoes)
{
    setObjectName(QStringLiteral("FrmAtualizaBD"));
    // The window is deleted after it closes, so the destructor and closeEvent must clear
    // FrmAtualizaBD to keep it from pointing at a dead window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Atualização do Banco de Dados - KIV"));
    setFixedSize(Largura, AlturaComAviso);

    // The error table is owned by the window and handed to the updater in PAtualizaBancoDados, so
    // the grid shows exactly the rows that run logs.
    m_tabErro = new TMemTable(this);
    m_tabErro->setObjectName(QStringLiteral("TabErro"));
    PreparaTabErro(*m_tabErro);

    dbgTransacao = new QTableView(this);
    dbgTransacao->setObjectName(QStringLiteral("dbgTransacao"));
    dbgTransacao->setGeometry(0, 0, Largura, 305);
    m_modelo = new TDataSetModel(m_tabErro, dbgTransacao);
    m_modelo->SetColunas({{QStringLiteral("Funcao"), QStringLiteral("Rotina")},
                          {QStringLiteral("Descricao"), QStringLiteral("Descrição do Erro")}});
    dbgTransacao->setModel(m_modelo);
    QFont negrito = dbgTransacao->horizontalHeader()->font();
    negrito.setBold(true);
    dbgTransacao->horizontalHeader()->setFont(negrito);
    dbgTransacao->setColumnWidth(0, 145);
    dbgTransacao->horizontalHeader()->setStretchLastSection(true);
    dbgTransacao->setEditTriggers(QAbstractItemView::NoEditTriggers);

    LabelMensagem = new QLabel(this);
    LabelMensagem->setObjectName(QStringLiteral("LabelMensagem"));
    LabelMensagem->setGeometry(25, 310, 585, 80);
    LabelMensagem->setWordWrap(true);
    LabelMensagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 16px;"));
    LabelMensagem->setText(QStringLiteral(
        "Outros usuários estão conectados ao banco de dados. Executar a atualização nesta circunstância pode "
        "gerar danos ao banco de dados. É aconselhável solicitar aos usuários que encerrem suas conexões antes "
        "de executar a atualização da base de dados."));

    BtOk = new QPushButton(QStringLiteral("&Atualizar"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setToolTip(QStringLiteral("Ok"));
    BtOk->setGeometry(445, TopoBotoesComAviso, 85, 26);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });

    BtCancelar = new QPushButton(QStringLiteral("&Sair"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setToolTip(QStringLiteral("Cancelar"));
    BtCancelar->setGeometry(540, TopoBotoesComAviso, 85, 26);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The status bar is placed by hand at the bottom edge (468 - 22 = 446 here); showEvent moves
    // it again when the height changes.
    StatusBar->setGeometry(0, AlturaComAviso - 22, Largura, 22);
    // Panel 0 is fixed at 200 px and panel 1 at 50 px with stretch 1; MostraStatus addresses them
    // by these indices.
    for (int i = 0; i < 2; ++i) {
        m_paineis[i] = new QLabel(StatusBar);
        m_paineis[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
        m_paineis[i]->setFixedWidth(i == 0 ? 200 : 50);
        StatusBar->addWidget(m_paineis[i], i == 0 ? 0 : 1);
    }

    // These are defaults only; a caller may replace FinalizaPrograma or ReabreDadosPrincipal after
    // construction.
    FinalizaPrograma = [] { QCoreApplication::quit(); };
    // The main window re-reads its shared tables; it is found by name so
    // that this window does not depend on the shell.
    ReabreDadosPrincipal = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("MenuPrin"))
                QMetaObject::invokeMethod(w, "ReabreTabelas", Qt::DirectConnection);
    };
}

TFrmAtualizaBD::~TFrmAtualizaBD()
{
    if (FrmAtualizaBD == this)
        FrmAtualizaBD = nullptr;
}

void TFrmAtualizaBD::MostraStatus(int painel, const QString& texto)
{
    // An index outside 0..1 is ignored, but the repaint still happens; the update runs inside the
    // click handler, so an immediate repaint is what makes the progress visible.
    if (painel >= 0 && painel < 2)
        m_paineis[painel]->setText(texto);
    repaint();
}

int TFrmAtualizaBD::ContaEstacoes()
{
    // A caller-supplied counter takes precedence; otherwise the stations are counted on the
    // ZeZidivud connection.
    if (QuantidadeEstacoes)
        return QuantidadeEstacoes();
    return FEstacoesConectadas(m_conexoes.ZeZidivud);
}

void TFrmAtualizaBD::showEvent(QShowEvent* evento)
{
    // The count is taken on every show, and only a count of 1 hides the warning, including a count
    // of 0. Example: with 1 station the buttons sit at top 320, the window is 401 high and the
    // status bar starts at 379.
    const bool sozinho = ContaEstacoes() == 1;
    LabelMensagem->setVisible(!sozinho);
    const int topo = sozinho ? TopoBotoesSemAviso : TopoBotoesComAviso;
    const int altura = sozinho ? AlturaSemAviso : AlturaComAviso;
    BtOk->move(BtOk->x(), topo);
    BtCancelar->move(BtCancelar->x(), topo);
    setFixedSize(Largura, altura);
    StatusBar->setGeometry(0, altura - 22, Largura, 22);
    QWidget::showEvent(evento);
}

void TFrmAtualizaBD::PAtualizaBancoDados()
{
    TAtualizaBaseDados atualizador(m_conexoes.ZeZidivud, m_tabErro);
    atualizador.MostraStatus = [this](int painel, const QString& texto) { MostraStatus(painel, texto); };
    for (TConexao* c : {static_cast<TConexao*>(m_conexoes.RoDuduriv), static_cast<TConexao*>(m_conexoes.ZeZidivud),
                        static_cast<TConexao*>(m_conexoes.ZeZidivudLocal),
                        static_cast<TConexao*>(m_conexoes.zeZidivudFinanceiro)})
        if (c)
            c->Close();
    atualizador.PExecutaScripts();
}

void TFrmAtualizaBD::BtOkClick()
{
    // The flag is set before the run, so closing the window still ends the program even if the run
    // throws partway.
    m_iniciada = true;
    PAtualizaBancoDados();
    // This notice appears whether or not the run logged error rows; those rows remain visible in
    // the grid.
    MsgInformacao(QStringLiteral("Fim das atualizações"));
}

void TFrmAtualizaBD::BtCancelarClick()
{
    // The main window's data is reopened only on "&Sair"; after a run the program ends instead.
    if (ReabreDadosPrincipal)
        ReabreDadosPrincipal();
    close();
}

void TFrmAtualizaBD::closeEvent(QCloseEvent* evento)
{
    // Clearing the pointer on close makes a later MostraFrmAtualizaBD build a new window rather
    // than reuse this one, which is about to be deleted.
    if (FrmAtualizaBD == this)
        FrmAtualizaBD = nullptr;
    QWidget::closeEvent(evento);
    if (m_iniciada) {
        MsgInformacao(QStringLiteral("O Sistema será finalizado para que as alterações façam efeito !!!"));
        if (FinalizaPrograma)
            FinalizaPrograma();
    }
}

TFrmAtualizaBD* MostraFrmAtualizaBD(const TConexoesAtualizacao& conexoes, QWidget* pai)
{
    // The connections and parent are used only when the window is first created; later calls just
    // show the existing window with its original connections.
    if (!FrmAtualizaBD)
        FrmAtualizaBD = new TFrmAtualizaBD(conexoes, pai);
    FrmAtualizaBD->show();
    return FrmAtualizaBD;
}
