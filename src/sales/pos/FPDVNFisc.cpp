/*
 * Runs the point-of-sale screen on which a sale is keyed: it builds the window, hands the sale's
 * rules (TVendaPdv, created with the parameters TParametrosPdv) callbacks into this screen, and
 * drives a small state machine of options (idle, inclusion, alteration, deletion, consultation,
 * list). The constructor creates the rules first, then the header, grid and button panels, then
 * connects them, and ends in FormCreate, which reads the parameters and leaves the screen idle.
 * PHabilitaOpcao returns to idle, PExecutaOpcao enters the chosen option, PCamposLimpa empties the
 * sale, and PFinalBotoesHab/PFinalBotoesDesab switch the closing buttons. The screen most recently
 * constructed is kept in a shared pointer for other modules, and a registry of hooks keyed by
 * button name lets other subsystems supply the work of some buttons.
 */
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/FPDVNFiscInterno.h"
#include "sales/pos/ArquivoECF.h"
#include "sales/pos/CabecalhoVendaPdv.h"
#include "sales/pos/CamposVendaPdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/DlgPesqPDVNFisc.h"
#include "sales/pos/PedeVenPdv.h"
#include "sales/pos/DescontoFretePdv.h"
#include "sales/pos/FaturamentoAutomaticoPdv.h"
#include "sales/pos/FocoTelaPdv.h"
#include "sales/pos/VisiveisTelaPdv.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/ImpressaoVendaPdv.h"
#include "sales/pos/Kits.h"
#include "sales/pos/LimiteVendaPdv.h"
#include "sales/pos/ProdutosAgreg.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/SenhasDesc.h"
#include "sales/pos/ValidaComponentesKit.h"
#include "sales/pos/GravaVendaPdv.h"
#include "core/db/LeiturasAgrupadas.h"
#include "core/db/Transacao.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/RefaturamentoPdv.h"

#include "core/Excecoes.h"
#include "printing/PrintFast.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/ui/Dialogos.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/FuncoesData.h"
#include "core/db/DataSetModel.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"
#include "core/db/MemTable.h"
#include "optics/records/Receitas.h"
#include "optics/screen/FormReceitas.h"
#include "sales/items/balanca/Balanca.h"
#include "sales/items/receituario/ControleReceituario.h"
#include "sales/pos/ListaVendasPdv.h"
#include "sales/pos/ReceitasVendaPdv.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QFrame>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include "sales/pos/TrocaPdv.h"
#include "sales/pos/ImpReserva.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/printing/profitability/GridRen.h"
#include "sales/printing/profitability/Rentabilidade.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendedorTelaPdv.h"
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace pdv;

namespace {

// Holds the screen most recently constructed. QPointer turns null by itself if the widget is
// destroyed, and the destructor and closeEvent clear it only when it still points at their own
// screen.
QPointer<TFPDVNFisc>& TelaAberta()
{
    static QPointer<TFPDVNFisc> tela;
    return tela;
}

// Hook registry keyed by a button's object name. The function-local static is built on first use,
// so hooks may be installed from any module's start-up code.
QMap<QString, TGanchoPdv>& Ganchos()
{
    static QMap<QString, TGanchoPdv> g;
    return g;
}

} // namespace

// Pairs each button member with its click handler as pointers to members; LigaBotoes connects
// every entry, so each button named here must already be created when LigaBotoes runs.
const TFPDVNFisc::TCliqueBotaoPdv TFPDVNFisc::kCliquesBotoes[] = {
    {&TFPDVNFisc::BtInc, &TFPDVNFisc::BtIncClick},
    {&TFPDVNFisc::BtCancelar, &TFPDVNFisc::BtCancelarClick},
    {&TFPDVNFisc::BtFaturar, &TFPDVNFisc::BtFaturarClick},
    {&TFPDVNFisc::BtDesconto, &TFPDVNFisc::BtDescontoClick},
    {&TFPDVNFisc::BtImpOrc, &TFPDVNFisc::BtImpOrcClick},
    {&TFPDVNFisc::BtLiberacao, &TFPDVNFisc::BtLiberacaoClick},
    {&TFPDVNFisc::AbreGaveta, &TFPDVNFisc::AbreGavetaClick},
    {&TFPDVNFisc::BtPesq, &TFPDVNFisc::BtPesqClick},
    {&TFPDVNFisc::BtReceitas, &TFPDVNFisc::BtReceitasClick},
    {&TFPDVNFisc::BtEntrega, &TFPDVNFisc::BtEntregaClick},
    {&TFPDVNFisc::BtnProdIndisp, &TFPDVNFisc::BtnProdIndispClick},
    {&TFPDVNFisc::BtVoltar, &TFPDVNFisc::BtVoltarClick},
    {&TFPDVNFisc::BtImpRes, &TFPDVNFisc::BtImpResClick},
    {&TFPDVNFisc::BtRefaturar, &TFPDVNFisc::BtRefaturarClick},
    {&TFPDVNFisc::btAlteraObs, &TFPDVNFisc::btAlteraObsClick},
    {&TFPDVNFisc::BtNome, &TFPDVNFisc::BtNomeClick},
    {&TFPDVNFisc::BtOkNome, &TFPDVNFisc::BtOkNomeClick},
};
// The buttons of the grade window.
const TFPDVNFisc::TCliqueBotaoPdv TFPDVNFisc::kCliquesGrade[] = {
    {&TFPDVNFisc::btOkGrade, &TFPDVNFisc::btOkGradeClick},
    {&TFPDVNFisc::btCancelGrade, &TFPDVNFisc::btCancelGradeClick},
    {&TFPDVNFisc::btGradeSub, &TFPDVNFisc::btGradeSubClick},
    {&TFPDVNFisc::btPesquisaGrade, &TFPDVNFisc::btPesquisaGradeClick},
    {&TFPDVNFisc::btConsultaGrade, &TFPDVNFisc::btConsultaGradeClick},
    {&TFPDVNFisc::btOkSub, &TFPDVNFisc::btOkSubClick},
    {&TFPDVNFisc::btCancelSub, &TFPDVNFisc::btCancelSubClick},
};

// Null when no screen is open, so callers must test the result.
IAtualizaParametrosPdv* FTelaPdvAberta() { return TelaAberta().data(); }

// A non-empty function installs the hook or replaces the one with the same name (QMap::insert
// overwrites); an empty function unregisters it.
void DefineGanchoPdv(const QString& botao, TGanchoPdv gancho)
{
    if (gancho)
        Ganchos().insert(botao, std::move(gancho));
    else
        Ganchos().remove(botao);
}

// Answers false when no hook is registered, so the caller can fall back (LigaGancho then shows a
// message).
bool ExecutaGanchoPdv(const QString& botao, QObject* tela)
{
    // The hook is copied out of the map before it is called, so a hook that replaces or removes
    // itself while running does not destroy the function in use.
    const TGanchoPdv g = Ganchos().value(botao);
    if (!g)
        return false;
    g(tela);
    return true;
}

// ---- Menu entry ------------------------------------------------------------

QWidget* TFPDVNFisc::AbreDoMenu(QWidget* pai)
{
    // A user whose login has no salesman cannot sell: no screen is created and the caller receives
    // null.
    const QString vendedor = FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario).CodVendedor;
    if (vendedor.isEmpty()) {
        MsgInformacao(QStringLiteral("Usuário não autorizado a realizar vendas!\r"
                                     "O vendedor do usuário é informado em Utilitários > Usuários e Acessos."));
        return nullptr;
    }
    TQueryBdeDbExpress q(ConexaoTela());
    const QDateTime agora = QDateTime::currentDateTime();
    // The shift is looked up for the salesman at the current date and time; without one no screen
    // is opened.
    if (!FBuscaTurnoAberto(q, vendedor, agora.date().toString(QStringLiteral("dd/MM/yyyy")),
                           agora.time().toString(QStringLiteral("HH:mm:ss"))))
        return nullptr;
    TLoginContext& ctx = LoginContext();
    // The shift's order number and controls go into the login context only when the shift is
    // found; otherwise the context keeps what it had.
    const TTurnoVendaPdv turno = FTurnoVendaPdv(ConexaoTela(), ctx.CodEmpresa, ctx.ControleTurno, ctx.CodTurno);
    if (turno.Encontrado) {
        ctx.NumOrdTurno = turno.NumOrd;
        ctx.ListaControlesTurno = turno.Controles;
    }
    // Construction reads the parameters and prepares the terminal's save statements (FormCreate),
    // which may take a while, hence the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* tela = new TFPDVNFisc(pai);
    tela->setWindowTitle(tela->windowTitle() + QStringLiteral(" - ") + ctx.LegendaTurno);
    QApplication::restoreOverrideCursor();
    return tela;
}

// ---- Creation --------------------------------------------------------------

TFPDVNFisc::TFPDVNFisc(QWidget* pai) : TFrmChildBasico(pai)
{
    // The order matters: the sale rules come first because the Monta and Liga steps install
    // callbacks on m_venda, the buttons are connected only after every panel has created them, and
    // FormCreate runs last on the finished widgets.
    setObjectName(QStringLiteral("FPDVNFisc"));
    setWindowTitle(QStringLiteral("Ponto de Venda"));
    TelaAberta() = this;
    CriaRegrasVenda();

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 2);
    raiz->setSpacing(3);
    auto* cab = new QGridLayout;
    cab->setHorizontalSpacing(4);
    cab->setVerticalSpacing(2);
    raiz->addLayout(cab);
    MontaCabecalho(cab);
    MontaPainelCliente(raiz);
    MontaGradeItens(raiz);
    MontaRodapeGrade(raiz);
    MontaPainelBotoes(raiz);
    MontaBarraStatus(raiz);
    resize(769, 464);
    LigaBotoes();
    MontaGradesPesquisa();
    LigaCampos();
    LigaVenda();
    CriaJanelaGrade();
    // Bound after CriaJanelaGrade; the sale asks for the grade window with a product code and
    // type, and the screen adds the sale's current line.
    m_venda->AbreJanelaGrade = [this](const QString& codigo, int tipo) { PFormataComboGrade(codigo, tipo, m_venda->Linha); };
    FormCreate();
}

// The sale's rules and the hooks that let them ask this screen.
void TFPDVNFisc::CriaRegrasVenda()
{
    // The sale rules receive *m_par, so the parameters must exist before them.
    m_par = std::make_unique<TParametrosPdv>(ConexaoTela());
    m_venda = std::make_unique<TVendaPdv>(ConexaoTela(), *m_par);
    // The sale asks its questions to the user through this screen.
    m_venda->Perguntas = this;
    // Release requests made while keying (price below cost, zero price...)
    // describe the sale on screen.
    m_fonteRequisicao = std::make_unique<TFonteRequisicaoInstalada>([this] { return FDadosRequisicao(); });
    // Kit components scanned in this sale, and the check that scans them.
    cdsComponentesKit = std::make_unique<TMemTable>();
    // Kit components scanned during the sale live in this in-memory table, emptied by PCamposLimpa
    // for every new sale.
    PCriaComponentesKit(*cdsComponentesKit);
    m_venda->ConfirmaComponentesKit = [this](const QString& kit, double quantidade) {
        // One validation dialog per kit; the QPointer turns null if the dialog deletes itself
        // during FValidar, so it is deleted here only when it still exists.
        QPointer<TFValidaComponentesKit> d = new TFValidaComponentesKit(ConexaoTela(), cdsComponentesKit.get());
        const bool ok = d->FValidar(kit, quantidade);
        if (d)
            delete d.data();
        return ok;
    };
}

// Header, three columns of labels and fields; the names beside the codes are
// lists reached by a click only.
void TFPDVNFisc::MontaCabecalho(QGridLayout* cab)
{
    TDeclaraPagina p(cab);
    // Name combos get click focus only, so Tab moves from code to code without stopping on them.
    p.AoDeclarar = [](QWidget* w) {
        if (qobject_cast<QComboBox*>(w))
            w->setFocusPolicy(Qt::ClickFocus);
    };
    ATRIBUI_DECLARADOS(p.Declara(kCabEsquerdaPdv), CodPedido, PedidoCliente, DataPedido, DataEntrega, MostraStatusPed,
                      NroOcCliente);
    // The observation is not part of the declaration tables; it is created by hand and placed at
    // row 6, column 0, with a small height to keep the header compact.
    Observacao = Nome(new QPlainTextEdit(this), "Observacao");
    Observacao->setMaximumHeight(40);
    p.Em(Observacao, QStringLiteral("Observacao"), {6, 0});
    ATRIBUI_DECLARADOS(p.Declara(kCabMeioPdv), CodTVenda, MostraTVenda, CodVendedor, MostraVendedor, CodCliente2,
                      BtIncluiClie, MostraCliente2, CodPrazo, MostraPrazo, CodProfissional, MostraProfissional,
                      CodCliente3, MostraCliente3, CodTranspt, MostraTransportadora, CodVendedor2, MostraVendedor2);
    ATRIBUI_DECLARADOS(p.Declara(kCabDireitaPdv), CodOper, MostraOper, Comissao, DataVenPos, PrecoPadrao, Comissao2,
                      lbFaturado);
    DataVenPos->setToolTip(QStringLiteral("Data do Vencimento de contrato (Celular Pós-Pago)"));
    // Only columns 5 and 8 take extra width; the other header columns keep their natural size.
    cab->setColumnStretch(5, 1);
    cab->setColumnStretch(8, 1);
    // The import buttons packed in one row: "Refaturar" right before "&Reserva",
    // so that it takes its place when the reservation button is hidden.
    auto* hImp = new QHBoxLayout;
    // The import buttons share row 6 with the observation, spanning columns 6 to 8.
    cab->addLayout(hImp, 6, 6, 1, 3);
    QList<QWidget*> botoes;
    // Buttons are created in table order and collected in a list that ATRIBUI_DECLARADOS then
    // hands out to the members.
    for (const TDefBotao& d : kBotoesImportacaoPdv) {
        botoes << TDeclaraPagina::CriaBotao(d, this);
        hImp->addWidget(botoes.last());
    }
    ATRIBUI_DECLARADOS(botoes, BtRefaturar, BtImpRes, BtImpOrc, BtImportaListaEscolar, BtReceitas, BtEntrega, BtnProdIndisp);
    // These start hidden; FormCreate can show some of them again according to the installation's
    // visibility parameters.
    for (QWidget* w : {static_cast<QWidget*>(MostraStatusPed), static_cast<QWidget*>(Observacao),
                       static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOper), static_cast<QWidget*>(DataVenPos),
                       static_cast<QWidget*>(PrecoPadrao)})
        w->hide();
    MostraOcCliente(false);
}

// The name panel (F7), hidden until asked for.
void TFPDVNFisc::MontaPainelCliente(QVBoxLayout* raiz)
{
    PanelCliente = Nome(new QFrame(this), "PanelCliente");
    PanelCliente->setFrameShape(QFrame::Panel);
    auto* h = new QHBoxLayout(PanelCliente);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(new QLabel(QStringLiteral("Cliente:"), PanelCliente));
    CodCliente = Nome(new QLineEdit(PanelCliente), "CodCliente");
    // Customer codes in this panel are limited to 8 characters.
    CodCliente->setMaxLength(8);
    h->addWidget(CodCliente);
    MostraCliente4 = Nome(new QLineEdit(PanelCliente), "MostraCliente4");
    MostraCliente4->setEnabled(false);
    h->addWidget(MostraCliente4, 1);
    BtOkNome = Bt(PanelCliente, "BtOkNome", QStringLiteral("&Ok"));
    h->addWidget(BtOkNome);
    raiz->addWidget(PanelCliente);
    PanelCliente->hide();
    // The code's keys pass through this screen's eventFilter.
    CodCliente->installEventFilter(this);
}

// Item grid.
void TFPDVNFisc::MontaGradeItens(QVBoxLayout* raiz)
{
    // The grid starts with one row; kLargurasGrade must hold a width for each of the NumColunas
    // columns.
    GridPDV = Nome(new QTableWidget(1, NumColunas, this), "GridPDV");
    GridPDV->setHorizontalHeaderLabels(kTitulos);
    GridPDV->verticalHeader()->hide();
    GridPDV->verticalHeader()->setDefaultSectionSize(19);
    // Cells are never edited by the table itself; keys reach the eventFilter installed below and,
    // through it, the sale rules.
    GridPDV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPDV->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < NumColunas; ++c)
        GridPDV->setColumnWidth(c, kLargurasGrade[c]);
    AjustaColunasGrade();
    for (int c : {ColQtde, ColPreco, ColTotal})
        GridPDV->setItemDelegateForColumn(c, new TDelegateAlinhaDireita(GridPDV, c));
    GridPDV->installEventFilter(this);
    connect(GridPDV, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // m_mostrando is set while the screen is redrawn or cleared in code, so those cell moves
        // do not move the sale's cursor.
        if (m_mostrando)
            return;
        // The flag is set before the selection so the sale treats the new cell as a replacement of
        // the current one; labels are refreshed only when the sale accepts the cell.
        m_venda->SubstituiCelula = true;
        if (m_venda->SelecionaCelula(r, c))
            AtualizaRotulos();
    });
    raiz->addWidget(GridPDV, 1);
}

// Under the grid: the closing buttons, stock, price and release.
void TFPDVNFisc::MontaRodapeGrade(QVBoxLayout* raiz)
{
    auto* baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    RgEncerrar = Nome(new QGroupBox(QStringLiteral("Finalizar PDV"), this), "RgEncerrar");
    ATRIBUI_DECLARADOS(TDeclaraPagina(RgEncerrar).Declara(kFinalizarPdv), BtNome, BtDesconto, BtSoGrava, btTroca, BtGravar,
                      BtFaturar, BtCancelar);
    baixo->addWidget(RgEncerrar);
    auto* info = new QGridLayout;
    baixo->addLayout(info);
    ATRIBUI_DECLARADOS(TDeclaraPagina(info).Declara(kInfoItemPdv), Label15, LbEstoqProd, LabelPreco, Promocao, lbUltPreco1,
                      lbUltPreco, SenhaLib, BtLiberacao, BtSenhaAlcada, LbSenha);
    // The release password stays hidden until a release is asked for; PCancelaDigitacao hides it
    // again.
    SenhaLib->hide();
}

// Bottom panel: the option buttons and the sale's total.
void TFPDVNFisc::MontaPainelBotoes(QVBoxLayout* raiz)
{
    auto* painel = new QGridLayout;
    raiz->addLayout(painel);
    TDeclaraPagina p(painel);
    ATRIBUI_DECLARADOS(p.Declara(kPainelBotoesPdv), BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtSair, BtSomaDia, BtConfig,
                      btAlteraObs, btRent, BtVoltar, AbreGaveta, TotalGeral);
    // Column 13 takes the spare width, pushing the total to the right.
    painel->setColumnStretch(13, 1);
    // Right-aligns the label of the last declaration, the one that sits beside TotalGeral.
    p.ultimoRotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalGeral->setAlignment(Qt::AlignRight);
    lblTotalComTaxa = Nome(new QLabel(this), "lblTotalComTaxa");
    lblTotalComTaxa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Under the total, at row 1, spanning two columns.
    painel->addWidget(lblTotalComTaxa, 1, 13, 1, 2);
}

// Two fixed panels (250 and 500 pixels) receive the option's name and the key hints written by
// PExecutaOpcao; the save panel takes the remaining width.
void TFPDVNFisc::MontaBarraStatus(QVBoxLayout* raiz)
{
    auto* status = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_painel[i] = new QLabel(this);
        m_painel[i]->setObjectName(QStringLiteral("StatusBar1Painel%1").arg(i));
        m_painel[i]->setFrameShape(QFrame::Panel);
        m_painel[i]->setFrameShadow(QFrame::Sunken);
        m_painel[i]->setFixedWidth(i == 0 ? 250 : 500);
        status->addWidget(m_painel[i]);
    }
    m_painelGravacao = new QLabel(this);
    m_painelGravacao->setObjectName(QStringLiteral("PainelGravacao"));
    m_painelGravacao->setFrameShape(QFrame::Panel);
    m_painelGravacao->setFrameShadow(QFrame::Sunken);
    status->addWidget(m_painelGravacao, 1);
    raiz->addLayout(status);
}

// Buttons of this screen.
void TFPDVNFisc::LigaBotoes()
{
    for (const TCliqueBotaoPdv& k : kCliquesBotoes)
        connect(this->*k.botao, &QPushButton::clicked, this, [this, acao = k.acao] { (this->*acao)(); });
    // Closing goes through closeEvent, which may refuse while a sale is open.
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    // Both save buttons share one handler, which receives the button to tell a plain save from the
    // F11 save.
    connect(BtSoGrava, &QPushButton::clicked, this, [this] { BtGravarClick(BtSoGrava); });
    // With FaturarPDVNoF11 the same save invoices the sale at once.
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(BtGravar); });
    // Buttons whose work belongs to other screens, through their hooks.
    for (QPushButton* b : {BtAlt, BtExc, BtCons, BtLista, BtSomaDia, BtConfig, BtImportaListaEscolar, BtIncluiClie})
        LigaGancho(b);
    connect(BtSenhaAlcada, &QPushButton::clicked, this, [this] { FValidaSenhaAlcada(); });
    connect(btTroca, &QPushButton::clicked, this, [this] { FInformaTroca(); });
    connect(btRent, &QPushButton::clicked, this, [this] { btRentClick(); });
}

// The reference chooser and the search result, hidden until used.
void TFPDVNFisc::MontaGradesPesquisa()
{
    GridProdRef = TDeclaraPagina::CriaGrade(kGradeReferenciasPdv, this);
    GridProdRef->verticalHeader()->hide();
    GridProdRef->verticalHeader()->setDefaultSectionSize(17);
    GridProdRef->hide();
    // The sale fills the reference chooser through this callback when a code matches several
    // references.
    m_venda->MostraReferencias = [this](const QVector<QStringList>& linhas) { PMostraReferencias(linhas); };
    DBGrid1 = TDeclaraPagina::CriaGrade(kGradePesquisaPdv, this);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->hide();
    // Double-clicking a result row picks that product.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { EscolhePesquisa(); });
}

void TFPDVNFisc::LigaCampos()
{
    connect(PrecoPadrao, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Ignored while the screen is being redrawn or cleared in code; otherwise the header is
        // updated first, then the sale reprices with the new index, then the lines are redrawn.
        if (m_mostrando)
            return;
        AtualizaCabecalho();
        m_venda->PrecoPadraoChange(i);
        MostraLinhas();
    });
    // The sale number takes digits only.
    connect(CodPedido, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Strips everything but digits, e.g. "12a3" becomes "123"; setText is called only when
        // something was removed, and it does not emit textEdited again.
        QString d = t;
        d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (d != t)
            CodPedido->setText(d);
    });
    // A salesman typed enables his commission (when it may be changed).
    connect(CodVendedor, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The commission follows whether the typed salesman's commission may be changed.
        Comissao->setEnabled(m_venda->FComissaoEditavel(t));
    });
    connect(CodVendedor2, &QLineEdit::textChanged, this, [this](const QString& t) {
        Comissao2->setEnabled(m_venda->FComissaoEditavel(t));
    });
    // Any change in these header codes refreshes the header.
    for (QLineEdit* e : {CodTVenda, CodPrazo, CodCliente2, CodVendedor, CodOper, PedidoCliente, CodPedido})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizaCabecalho(); });
}

void TFPDVNFisc::LigaVenda()
{
    m_venda->PesquisaProduto = [this] {
        // Companion products are hidden before the product search opens.
        POcultaProdutosAgregados();
        return FEscolheProdutoPesquisa();
    };
    // Companion products: the window is created hidden with the screen.
    FormProdutosAgreg = new TFProdutosAgreg(ConexaoTela(), this);
    m_venda->MostraProdutosAgregados = [this](const QString& codigo) { PMostraProdutosAgregados(codigo); };
    m_venda->PerguntaProdutosAgregados = [this] {
        // Does nothing unless the companion window is open; when the sale declines to confirm,
        // focus returns to the grid and the window stays; a "no" hides the window.
        if (!FormProdutosAgreg || !FormProdutosAgreg->isVisible())
            return;
        if (!m_venda->FConfirmaProdutosAgregados()) {
            GridPDV->setFocus();
            return;
        }
        if (!MsgPergunta(QStringLiteral("Deseja incluir produtos agregados?")))
            POcultaProdutosAgregados();
    };
    m_venda->ChecaSenhaCancel = [this](const QString& mensagem) { return FChecaSenhaCancel(mensagem); };
    m_venda->QtdeReceitasProduto = [this](const QString& codigo, const QString& grade) {
        // Zero when prescriptions are not used or the list does not exist yet.
        return UsaReceitas && ReceitasVenda ? ReceitasVenda->FQtdeReceitasProduto(codigo, grade) : 0;
    };
    // The kit's components changed for this sale ("Componentes do Kit").
    m_venda->AlteraComponentesKit = [this](const QString& kit, const QVector<TComponenteKitPdv>& componentes) {
        return FAlteraComponentesKit(kit, componentes);
    };
}

// Shows the kit's components for change. The dialog returns the very list it was given when
// nothing is to change, and the components stand as they were; otherwise it returns a new list,
// which this method owns and deletes after converting it.
QVector<TComponenteKitPdv> TFPDVNFisc::FAlteraComponentesKit(const QString& kit,
                                                             const QVector<TComponenteKitPdv>& componentes)
{
    TComponentesKit lista;
    PPreencheComponentesKit(lista, componentes);
    TComponentesKit* nova = TFAlteraKit::FAlteraComponentes(kit, &lista, true, this);
    if (nova == &lista)
        return componentes;
    std::unique_ptr<TComponentesKit> dona(nova);
    return FComponentesKitPdv(*dona);
}

TFPDVNFisc::~TFPDVNFisc()
{
    // Clears the shared pointer only when it still points at this screen, so a newer screen stays
    // registered.
    if (TelaAberta() == this)
        TelaAberta() = nullptr;
    // Reset first because its callback uses this screen's members.
    m_fonteRequisicao.reset();
}

TDadosRequisicaoPdv TFPDVNFisc::FDadosRequisicao() { return FDadosRequisicaoPdv(*m_venda, FCampos()); }

// Collects the header into a plain structure. Fields listed in kCamposMostradosPdv are copied from
// their line edits; the rest need their own reading (dates, combos' texts, plain text,
// visibility), so they are copied by hand after the loop.
TCamposVendaPdv TFPDVNFisc::FCampos() const
{
    TCamposVendaPdv c;
    for (const auto& k : kCamposMostradosPdv)
        c.*k.campo = (this->*k.edit)->text();
    c.Observacao = Observacao->toPlainText();
    c.DataPedido = DataPedido->DataValor();
    c.DataPedidoTexto = DataPedido->text();
    c.Comissao2 = Comissao2->text();
    c.CodProfissional = CodProfissional->text();
    c.DataVenPos = DataVenPos->text();
    c.NomeTVenda = MostraTVenda->currentText();
    c.NomeVendedor = MostraVendedor->currentText();
    c.NomeCliente = MostraCliente2->currentText();
    c.TotalGeral = TotalGeral->text();
    c.ProfissionalVisivel = CodProfissional->isVisible();
    c.DataEntregaVisivel = DataEntrega->isVisible();
    c.TipoVendaVisivel = CodTVenda->isVisible();
    return c;
}

// Writes back only the table's fields, the observation and the order date; the other values
// FCampos reads are not written here.
void TFPDVNFisc::MostraCampos(const TCamposVendaPdv& c)
{
    for (const auto& k : kCamposMostradosPdv)
        (this->*k.edit)->setText(c.*k.campo);
    Observacao->setPlainText(c.Observacao);
    DataPedido->SetData(c.DataPedido);
}

// True when the user's cash passes the check; a refusal is shown through Recusou.
bool TFPDVNFisc::FCaixaAbertoUsuario() { return !Recusou(FRecusaCaixaUsuarioPdv(ConexaoTela(), *m_par)); }

// A refusal converts to true when something is refused; its Informacao flag picks an information
// box instead of a warning. Returns whether it refused, so callers can write if (Recusou(...))
// return.
bool TFPDVNFisc::Recusou(const TRecusaTelaPdv& recusa)
{
    if (recusa && recusa.Informacao)
        MsgInformacao(recusa.Mensagem);
    else if (recusa)
        MsgAviso(recusa.Mensagem);
    return bool(recusa);
}

void TFPDVNFisc::LigaGancho(QPushButton* b)
{
    // The button's object name is the hook's key, so DefineGanchoPdv must be called with that same
    // name.
    const QString nome = b->objectName();
    // The option buttons enter their mode; what each mode then does (loading,
    // cancelling, printing a saved sale) is the hook's.
    static const QMap<QString, TOpcao> modos = {{QStringLiteral("BtAlt"), TOpcao::Alteracao},
                                                {QStringLiteral("BtExc"), TOpcao::Exclusao},
                                                {QStringLiteral("BtCons"), TOpcao::Consulta},
                                                {QStringLiteral("BtLista"), TOpcao::Lista}};
    connect(b, &QPushButton::clicked, this, [this, nome] {
        // The list is refused when sales documents print on the fiscal printer.
        if (nome == QLatin1String("BtLista") && TImpressaoVendaPdv::FImprimeDAVImpressoraFiscal(ConexaoVenda())) {
            MsgAviso(TImpressaoVendaPdv::TextoDAVImpressoraFiscal());
            return;
        }
        // For alteration and deletion the checks run in this order: a loaded sale turned into a
        // coupon, then the user's open cash, then whether any PDV is registered.
        if (nome == QLatin1String("BtAlt") || nome == QLatin1String("BtExc")) {
            const bool altera = nome == QLatin1String("BtAlt");
            // A sale on screen that the fiscal program turned into a coupon.
            if (VendaCarregada && !CodPedido->text().trimmed().isEmpty() &&
                Recusou(FRecusaPedidoComCupomPdv(ConexaoTela(), CodPedido->text(), altera)))
                return;
            // Altering or cancelling needs the user's one open cash, as keying does.
            if (!FCaixaAbertoUsuario())
                return;
            if (!FExistemVendasPdv(ConexaoTela(), LoginContext().CodEmpresa)) {
                MsgAviso(QStringLiteral("Não existem PDVs cadastrados."));
                return;
            }
        }
        // For a mode button the screen enters the mode itself: option set, status panels written,
        // header locked, only the sale number open; the hook then runs if there is one, and its
        // absence is not reported.
        if (modos.contains(nome)) {
            m_venda->Opcao = modos.value(nome);
            PExecutaOpcao();
            PCamposNaoEnabled();
            CodPedido->setEnabled(true);
            CodPedido->setFocus();
            ExecutaGanchoPdv(nome, this);
            return;
        }
        // Buttons without a mode depend entirely on their hook.
        if (!ExecutaGanchoPdv(nome, this))
            MsgInformacao(QStringLiteral("Operação ainda não disponível nesta tela."));
    });
}

void TFPDVNFisc::FormCreate()
{
    // The parameters must be opened before any Fat, Tlm, Pdv or Ecf read below.
    m_par->Abre();
    TVendaPdv& v = *m_venda;
    // A missing column is only warned about; the screen still opens.
    if (!m_par->FatTem(QStringLiteral("ACEITARPRODUTOSREPETIDOS")))
        MsgAviso(QStringLiteral("Atenção!\rO Campo \"ACEITARPRODUTOSREPETIDOS\" não existe na tabela \"PARAFAT\"."));
    VendedorFixo = FVendedorFixoInicialPdv(*m_par, FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario).CodVendedor);
    // The screen starts idle.
    v.Opcao.Cancela();
    lbFaturado->clear();
    LabelPreco->clear();
    LbSenha->clear();
    btAlteraObs->hide();
    // Start-up parameters
    const TVisiveisTelaPdv vis = FVisiveisTelaPdv(ConexaoTela(), *m_par);
    for (const auto& k : kVisiveisPdv)
        findChild<QWidget*>(QString::fromLatin1(k.nome))->setVisible(vis.*k.visivel);
    // The names beside these codes show with the codes. The screen is not
    // shown yet, so what counts is whether a code was hidden, not isVisible().
    for (const auto& k : kNomesDosCodigosPdv)
        (this->*k.nome)->setVisible(!(this->*k.codigo)->isHidden());
    // The second commission shows only when commissions are shown and the second salesman is not
    // hidden.
    Comissao2->setVisible(vis.Comissao && !CodVendedor2->isHidden());
    BtGravar->setText(vis.FaturaNoF11 ? QStringLiteral("F11 Fat. &Rápido") : QStringLiteral("F11  &Gravar"));
    BtGravar->setToolTip(vis.FaturaNoF11 ? QStringLiteral("Faturamento Rápido") : QStringLiteral("Gravar PDV"));
    // The prescription list always exists; UsaReceitas only decides whether the status combo and
    // the prescriptions are set up.
    ReceituariosVenda = std::make_unique<TListaReceituarios>();
    UsaReceitas = vis.Receitas;
    if (UsaReceitas) {
        MostraStatusPed->clear();
        for (const auto& st : FStatusPedidoPdv(ConexaoTela()))
            MostraStatusPed->addItem(st.second, st.first);
        PNovasReceitas();
    }
    v.CarregaMaxItens();
    // Warns when change is to be booked to a cash account that is not registered; the screen still
    // opens.
    if (Sim(m_par->Fat(QStringLiteral("GERALANTROCO"))) &&
        !FContaCaixaCadastradaPdv(ConexaoTela(), m_par->Fat(QStringLiteral("CONTACXTROCO"))))
        MsgAviso(QStringLiteral("ATENÇÃO! \r A Conta Caixa para lançamento de troco não está configurada corretamente.\rCaso "
                                "tenha troco no encerramento do pedido, o movimento de saída não será feito."));
    PAtualizaPar();
    v.CarregaUsuariosAltPreco();
    v.AvisoMaxItensDado = false;
    // Ends in the idle state, with empty fields and permissions applied.
    PHabilitaOpcao();
    // The save's reads and statements once now, so that the terminal's
    // first sale does not wait for the server to read the tables' layouts.
    TGravaVendaPdv::PPreparaTerminal(ConexaoTela(), LoginContext().CodEmpresa);
}

// Reapplies the editable fields from the parameters; each name combo follows its code's state.
void TFPDVNFisc::PAtualizaPar()
{
    TVendaPdv& v = *m_venda;
    const QString aviso = FAvisoOperacaoPadraoPdv(ConexaoTela(), m_par->Fat(QStringLiteral("TPOPPAD")));
    if (!aviso.isEmpty())
        MsgAviso(aviso);
    v.CopiaMascaras();
    GridPDV->setEnabled(true);
    Comissao->setEnabled(Sim(m_par->Fat(QStringLiteral("ALTCOMIS"))));
    Comissao2->setEnabled(Comissao->isEnabled());
    CodVendedor->setEnabled(Sim(m_par->Fat(QStringLiteral("INFVEND"))));
    MostraVendedor->setEnabled(CodVendedor->isEnabled());
    CodTVenda->setEnabled(Sim(m_par->Fat(QStringLiteral("INFTVENDA"))));
    MostraTVenda->setEnabled(CodTVenda->isEnabled());
    CodPrazo->setEnabled(Sim(m_par->Fat(QStringLiteral("INFPRAZ"))));
    MostraPrazo->setEnabled(CodPrazo->isEnabled());
    const bool seg = Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV")));
    // The customer's order number stays visible when it already has text, even if the parameter no
    // longer asks for it.
    PedidoCliente->setVisible(seg || !PedidoCliente->text().isEmpty());
}

void TFPDVNFisc::showEvent(QShowEvent* e)
{
    // The base handling runs first, then the parameters are reread and the activation steps
    // applied.
    TFrmChildBasico::showEvent(e);
    FormShow();
    FormActivate();
    // First paint: the salesman prompt, once per screen.
    if (!m_promptMostrado) {
        // showEvent runs at every show; the flag limits the salesman prompt to the first one.
        m_promptMostrado = true;
        if (!m_par->FatTem(QStringLiteral("PEDEVENDINICIOPDV")))
            MsgAviso(QStringLiteral("O Campo \"PedevendInicioPdv\" não existe na tabela \"ParaFat\".\rPara cria-lo Click no "
                                    "Botão Configurar. "));
        else if (Sim(m_par->Fat(QStringLiteral("PEDEVENDINICIOPDV"))))
            QMetaObject::invokeMethod(this, [this] { PedeVendedor(); }, Qt::QueuedConnection);
    }
}

bool TFPDVNFisc::PedeVendedor()
{
    // WA_DeleteOnClose is turned off so the dialog survives ExecutaModal and its results can be
    // read before it is deleted here.
    auto* d = new TFPedeVenPdv(this);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->ExecutaModal();
    const bool confirmado = d->VendedorConfirmado;
    if (confirmado)
        VendedorFixo = d->VendedorFixo;
    delete d;
    // Without a confirmed salesman the fields are opened for typing; the result lets BtIncClick
    // cancel the sale.
    if (!confirmado) {
        CodVendedor->setEnabled(true);
        MostraVendedor->setEnabled(true);
    }
    return confirmado;
}

void TFPDVNFisc::changeEvent(QEvent* e)
{
    TFrmChildBasico::changeEvent(e);
    // Activation steps repeat each time the window becomes active, but only after FormActivate has
    // run once from showEvent.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_ativado)
        FormActivate();
}

void TFPDVNFisc::FormShow()
{
    m_par->ReabreAoMostrar();
    // Only the tab order is set here; focus is placed when an option starts.
    AplicaFocoPdv(false);
}

void TFPDVNFisc::AplicaFocoPdv(bool primeiroFoco)
{
    const QString foco = m_par->Tlm(QStringLiteral("FOCOPDV"));
    const auto campo = [this](const QString& nome) { return findChild<QWidget*>(nome); };
    // Consecutive names are chained, e.g. ["A","B","C"] gives A to B and B to C.
    const QStringList ordem = FOrdemFocoPdv(foco);
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(campo(ordem[i]), campo(ordem[i + 1]));
    if (!primeiroFoco)
        return;
    const auto pode = [](QWidget* w) { return w->isVisible() && w->isEnabled(); };
    // Focus goes to the initial field of the FOCOPDV setting, or to the salesman when that field
    // is hidden or disabled.
    QWidget* escolhido = campo(FCampoInicialPdv(foco));
    if (!pode(escolhido))
        escolhido = CodVendedor;
    if (pode(escolhido))
        escolhido->setFocus();
    const QStringList entrada = FCamposEntradaPdv();
    // When no entry field can be used, keying starts on the grid's last line, in the code column;
    // with one line that is index 0.
    if (std::none_of(entrada.begin(), entrada.end(), [&](const QString& n) { return pode(campo(n)); })) {
        GridPDV->setFocus();
        m_venda->Linha = m_venda->Linhas.size() - 1;
        m_venda->Coluna = ColCodigo;
        MostraLinhas();
    }
}

void TFPDVNFisc::FormActivate()
{
    m_ativado = true;
    TVendaPdv& v = *m_venda;
    // Activation steps in order of priority: a pending reservation import, then a requested new
    // sale, then nothing for a sale taken from a quote; otherwise the screen is refreshed.
    if (!CodReservaEmImportacao.isEmpty()) {
        PImportaReserva();
        return;
    }
    if (NovaVendaAoAtivar) {
        // Cleared before BtIncClick, whose salesman dialog can activate the window again;
        // otherwise that activation would start a second sale.
        NovaVendaAoAtivar = false;
        BtIncClick();
        PFinalBotoesHab();
        return;
    }
    if (v.VendaDeOrcamento)
        return;
    GridPDV->setEnabled(true);
    if (v.Opcao.Grava())
        PFinalBotoesHab();
    if (!VendedorFixo.isEmpty()) {
        CodVendedor->setText(VendedorFixo);
        CodVendedor->setEnabled(false);
        MostraVendedor->setEnabled(false);
    }
    SemeiaNpdv();
    GridPDV->setHorizontalHeaderLabels(kTitulos);
    // While idle, every activation goes through PHabilitaOpcao, which also clears the fields.
    if (v.Opcao.Ociosa())
        PHabilitaOpcao();
}

void TFPDVNFisc::SemeiaNpdv()
{
    // The branch's sale counter row: inserted only when absent, in a short
    // transaction of its own; another station inserting it first is fine.
    TGravaVendaPdv::PSemeiaNpdv(ConexaoTela(), LoginContext().CodEmpresa);
}

void TFPDVNFisc::closeEvent(QCloseEvent* e)
{
    // With PEDESENHASAIDAPDV set and a sale open, closing first runs Cancel; PCancelaDigitacao
    // disables Cancel, so a button still enabled means the cancel was refused and the close is
    // ignored.
    if (Sim(m_par->Tlm(QStringLiteral("PEDESENHASAIDAPDV"))) && BtCancelar->isEnabled()) {
        BtCancelar->click();
        if (BtCancelar->isEnabled()) {
            e->ignore();
            return;
        }
    }
    if (TelaAberta() == this)
        TelaAberta() = nullptr;
    TFrmChildBasico::closeEvent(e);
}

// Only panels 0 and 1 exist.
QString TFPDVNFisc::Painel(int i) const { return m_painel[i]->text(); }

// ---- State machine ---------------------------------------------------------

void TFPDVNFisc::PHabilitaOpcao()
{
    // Returns to the idle state: clears the sale, locks the header, disables imports and applies
    // the form's permission level: "3" opens every keying button, "2" all but deletion, "1" none;
    // any other level leaves the buttons as they were.
    VendaCarregada = false;
    m_venda->ItensSoConsulta = false;
    PCamposLimpa();
    PCamposNaoEnabled();
    for (QPushButton* b : {BtImpOrc, BtImpRes, BtImportaListaEscolar})
        b->setEnabled(false);
    BtCons->setEnabled(true);
    BtPesq->setEnabled(true);
    BtRefaturar->hide();
    BtSomaDia->setEnabled(true);
    // With BLOQUEIASOMATORIO the day's total is only for internal users or users allowed it in
    // their sales profile.
    if (Sim(m_par->Fat(QStringLiteral("BLOQUEIASOMATORIO")))) {
        const QString u = LoginContext().Usuario;
        BtSomaDia->setEnabled(FUsuarioInterno(u) ||
                              Sim(FUsuarioVendaPdv(ConexaoTela(), u).AcessaSomatoria));
    }
    PFinalBotoesDesab();
    const QString nivel = NivelPermissaoForm(this);
    if (nivel == QLatin1String("3") || nivel == QLatin1String("2")) {
        for (QPushButton* b : {BtInc, BtAlt, btAlteraObs})
            b->setEnabled(true);
        BtExc->setEnabled(nivel == QLatin1String("3"));
        BtConfig->setEnabled(FUsuarioInterno(LoginContext().Usuario));
        // The list is unavailable when USAPREVENDA is set.
        BtLista->setEnabled(!Sim(m_par->Ecf(QStringLiteral("USAPREVENDA"))));
        m_painel[0]->clear();
    } else if (nivel == QLatin1String("1")) {
        for (QPushButton* b : {BtInc, BtAlt, btAlteraObs, BtExc, BtLista})
            b->setEnabled(false);
    }
}

void TFPDVNFisc::PExecutaOpcao()
{
    // Option buttons are locked so the mode is left only by finishing or cancelling the sale.
    TVendaPdv& v = *m_venda;
    for (QPushButton* b : {btAlteraObs, BtAlt, BtExc, BtCons, BtPesq, BtInc, BtLista, BtSomaDia, BtConfig})
        b->setEnabled(false);
    btRent->hide();
    btRent->setEnabled(false);
    if (v.Opcao == TOpcao::Inclusao) {
        m_painel[0]->setText(QStringLiteral("Inclusão"));
        m_painel[1]->setText(QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Pesquisar Produto."));
        PCamposLimpa();
        // With NUMERARPDVAUTO the number is not typed, so CodPedido stays disabled.
        const bool numera = Sim(m_par->Fat(QStringLiteral("NUMERARPDVAUTO")));
        const QDate mov = FDiaMovimentoPdv();
        DataPedido->SetData(mov);
        if (DataEntrega->isVisible())
            DataEntrega->setText(mov.toString(QStringLiteral("dd/MM/yyyy")));
        PCamposEnabled();
        CodPedido->setVisible(true);
        CodPedido->setEnabled(!numera);
        DataPedido->setEnabled(Sim(m_par->Fat(QStringLiteral("INFDATAPDV"))));
        if (CodOper->isVisible())
            CodOper->setText(m_par->Fat(QStringLiteral("TPOPPAD")));
        AplicaFocoPdv(true);
    } else {
        m_painel[0]->setText(FNomeOpcaoPdv(v.Opcao));
        m_painel[1]->clear();
        if (v.Opcao == TOpcao::Alteracao)
            m_painel[1]->setText(QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Procurar Produto."));
        m_painelGravacao->clear();
        CodPedido->setEnabled(true);
        CodPedido->setFocus();
        // Consultation counts as loaded at once; other modes load through the number and their
        // hook.
        VendaCarregada = v.Opcao == TOpcao::Consulta;
    }
    AtualizaCabecalho();
}

void TFPDVNFisc::PCamposLimpa()
{
    // m_mostrando makes the grid and price handlers ignore these changes; it is lowered before the
    // header and lines are redrawn.
    m_mostrando = true;
    Label15->hide();
    LbEstoqProd->hide();
    const QDate mov = FDiaMovimentoPdv();
    DataPedido->SetData(mov);
    for (QLineEdit* e : {CodPedido, CodVendedor, DataVenPos, DataEntrega, CodTVenda, CodOper, CodPrazo, Comissao, Comissao2,
                         CodVendedor2, CodCliente2, PedidoCliente, CodCliente3, CodTranspt, NroOcCliente})
        e->clear();
    // The customers' names go with their codes: a new sale never shows the
    // previous one's customer.
    for (QComboBox* c : {MostraCliente2, MostraCliente3})
        c->clear();
    lbFaturado->clear();
    Observacao->clear();
    btAlteraObs->hide();
    MostraOcCliente(false);
    // Only inclusion reopens the sale type, according to INFTVENDA.
    if (m_venda->Opcao == TOpcao::Inclusao)
        CodTVenda->setEnabled(Sim(m_par->Fat(QStringLiteral("INFTVENDA"))));
    // Everything that belonged to the previous sale goes: lines, quote promotion, gifts, kit
    // components, exchange data and lots.
    m_venda->LimpaLinhas();
    m_venda->DescPromocaoOrc = 0;
    m_venda->BrindesOrc.clear();
    cdsComponentesKit->EmptyTable();
    DadosTroca = TDadosTroca();
    LotesVenda.clear();
    TrocaInformada = false;
    ValorTroca = PercTroca = 0;
    m_mostrando = false;
    AtualizaCabecalho();
    MostraLinhas();
}

void TFPDVNFisc::PCamposEnabled()
{
    GridPDV->setEnabled(true);
    // The commission opens only when a salesman is already filled and ALTCOMIS allows it; later
    // typing is followed by the textChanged connections.
    Comissao->setEnabled(!CodVendedor->text().isEmpty() && Sim(m_par->Fat(QStringLiteral("ALTCOMIS"))));
    Comissao2->setEnabled(!CodVendedor2->text().isEmpty() && Sim(m_par->Fat(QStringLiteral("ALTCOMIS"))));
    // The salesman is typed when INFVEND is on and PEDEVENDINICIOPDV is exactly "N" (with "S" he
    // is asked at the start), or when the user's own salesman is used; either way only when no
    // salesman is fixed.
    const bool vend = (Sim(m_par->Fat(QStringLiteral("INFVEND"))) &&
                       m_par->Fat(QStringLiteral("PEDEVENDINICIOPDV")) == QLatin1String("N")) ||
                      Sim(m_par->Pdv(QStringLiteral("USAVENDEDORCADUSUARIO")));
    CodVendedor->setEnabled(vend && VendedorFixo.isEmpty());
    MostraVendedor->setEnabled(CodVendedor->isEnabled());
    CodProfissional->setEnabled(Sim(m_par->Pdv(QStringLiteral("MOSTRAPROFISSIONAL"))));
    MostraProfissional->setEnabled(CodProfissional->isEnabled());
    CodTVenda->setEnabled(Sim(m_par->Fat(QStringLiteral("INFTVENDA"))));
    MostraTVenda->setEnabled(CodTVenda->isEnabled());
    Observacao->setEnabled(true);
    CodPrazo->setEnabled(Sim(m_par->Fat(QStringLiteral("INFPRAZ"))));
    MostraPrazo->setEnabled(CodPrazo->isEnabled());
    DataEntrega->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(CodCliente2), static_cast<QWidget*>(MostraCliente2),
                       static_cast<QWidget*>(BtIncluiClie), static_cast<QWidget*>(CodCliente3),
                       static_cast<QWidget*>(MostraCliente3), static_cast<QWidget*>(PrecoPadrao),
                       static_cast<QWidget*>(CodTranspt), static_cast<QWidget*>(MostraTransportadora),
                       static_cast<QWidget*>(CodVendedor2), static_cast<QWidget*>(MostraVendedor2),
                       static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOper), static_cast<QWidget*>(PedidoCliente)})
        w->setEnabled(true);
    // A saved sale keeps its customer unless the installation allows a change.
    if (m_venda->Opcao == TOpcao::Alteracao)
        for (QWidget* w : {static_cast<QWidget*>(CodCliente2), static_cast<QWidget*>(MostraCliente2),
                           static_cast<QWidget*>(BtIncluiClie)})
            w->setEnabled(FPodeAlterarCliente());
    if (CodPedido->isEnabled())
        CodPedido->setFocus();
}

// Changing the customer of a saved sale needs the integration off and PERMITEALTERARCLIENTEPDV on.
bool TFPDVNFisc::FPodeAlterarCliente()
{
    return !LoginContext().UsarInteg && Sim(m_par->Tlm(QStringLiteral("PERMITEALTERARCLIENTEPDV")));
}

void TFPDVNFisc::PCamposNaoEnabled()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             CodPedido, PedidoCliente, DataPedido, DataEntrega, DataVenPos, CodTVenda, MostraTVenda, CodOper, MostraOper,
             CodVendedor, MostraVendedor, Comissao, CodVendedor2, MostraVendedor2, Comissao2, CodCliente2, MostraCliente2,
             BtIncluiClie, CodCliente3, MostraCliente3, CodPrazo, MostraPrazo, CodTranspt, MostraTransportadora,
             CodProfissional, MostraProfissional, PrecoPadrao, MostraStatusPed, Observacao})
        w->setEnabled(false);
    const TOpcao o = m_venda->Opcao;
    // The grid stays usable only for viewing options; inclusion and alteration open it through
    // PCamposEnabled.
    GridPDV->setEnabled(o == TOpcao::Consulta || o == TOpcao::Exclusao || o == TOpcao::Pesquisa);
}

bool TFPDVNFisc::FUsuarioNaLista(const QString& lista, const QString& usuario)
{
    // An empty list allows everyone; otherwise names are slash-delimited, e.g. "/ANA/JOAO/" admits
    // JOAO, while "ANA/JOAO/" would not admit ANA.
    return lista.trimmed().isEmpty() || lista.contains(QLatin1Char('/') + usuario + QLatin1Char('/'));
}

bool TFPDVNFisc::FTemPermissaoF11() { return FUsuarioNaLista(m_par->Tlm(QStringLiteral("USUARIOSF11")), LoginContext().Usuario); }
bool TFPDVNFisc::FTemPermissaoF12() { return FUsuarioNaLista(m_par->Tlm(QStringLiteral("USUARIOSF12")), LoginContext().Usuario); }

void TFPDVNFisc::PFinalBotoesHab()
{
    // The name panel is not offered when altering a saved sale.
    BtNome->setEnabled(m_venda->Opcao != TOpcao::Alteracao);
    for (QPushButton* b : {BtDesconto, BtCancelar, BtSoGrava})
        b->setEnabled(true);
    BtGravar->setEnabled(FTemPermissaoF11());
    BtFaturar->setEnabled(FTemPermissaoF12());
    // The exchange button follows USARTROCA.
    btTroca->setEnabled(Sim(m_par->Fat(QStringLiteral("USARTROCA"))));
}

void TFPDVNFisc::PFinalBotoesDesab()
{
    for (QPushButton* b : {BtNome, BtDesconto, BtFaturar, BtCancelar, BtGravar, BtSoGrava, btTroca})
        b->setEnabled(false);
}

void TFPDVNFisc::PCancelaDigitacao(bool confirma)
{
    // Asks only when confirmation is requested, CONFIRMACANCORC is on and the abort was not
    // already confirmed; AbortoConfirmado is consumed by every call that goes on.
    if (confirma && Sim(m_par->Tlm(QStringLiteral("CONFIRMACANCORC"))) && !AbortoConfirmado &&
        !MsgPerguntaNao(QStringLiteral("Você tem certeza que deseja abortar este PDV?"), QStringLiteral("Confirmação!")))
        return;
    AbortoConfirmado = false;
    DataPedido->setEnabled(false);
    Promocao->hide();
    BtEntrega->setEnabled(false);
    SenhaLib->clear();
    SenhaLib->hide();
    // Release state is dropped; NumLiberacao -1 marks no release.
    LiberacaoConcedida = false;
    LiberacaoPendente = false;
    NumLiberacao = -1;
    m_venda->Opcao.Cancela();
    PHabilitaOpcao();
    btRent->hide();
    btRent->setEnabled(false);
    // Leaves BtCancelar disabled, which closeEvent reads as a completed cancel.
    PFinalBotoesDesab();
}

void TFPDVNFisc::BtCancelarClick()
{
    // A refused password leaves the sale untouched and Cancel enabled.
    if (!FChecaSenhaCancel(QStringLiteral("Digite a senha para o cancelamento")))
        return;
    PCancelaDigitacao(true);
    PNovasReceitas();
    BtReceitas->setEnabled(false);
    // The maximum-items warning may be shown again in the next sale.
    m_venda->AvisoMaxItensDado = false;
}

void TFPDVNFisc::PEncerrar()
{
    // Clears the screen after a sale. Inclusion stays in inclusion with the fixed salesman
    // restored and, with manual numbering, focus on the number; other modes wait for the next sale
    // number.
    PFinalBotoesDesab();
    PCamposLimpa();
    if (m_venda->Opcao == TOpcao::Inclusao) {
        if (!VendedorFixo.isEmpty())
            CodVendedor->setText(VendedorFixo);
        if (m_par->Fat(QStringLiteral("NUMERARPDVAUTO")) == QLatin1String("N")) {
            CodPedido->setEnabled(true);
            CodPedido->setFocus();
        }
    } else {
        PCamposNaoEnabled();
        CodPedido->setEnabled(true);
        CodPedido->setFocus();
    }
}

// Reopens the buttons after a failed save; the header and grid reopen only when ALTERAPDVIMP is
// not "N".
void TFPDVNFisc::PReabilitaAposErroGravacao()
{
    for (QPushButton* b : {BtImpOrc, BtSoGrava, BtGravar, BtFaturar, BtCancelar, BtSair})
        b->setEnabled(true);
    BtImportaListaEscolar->setEnabled(!BtImportaListaEscolar->isHidden());
    if (m_par->Fat(QStringLiteral("ALTERAPDVIMP")) != QLatin1String("N")) {
        for (QWidget* w : {static_cast<QWidget*>(CodTVenda), static_cast<QWidget*>(CodCliente2),
                           static_cast<QWidget*>(CodPrazo), static_cast<QWidget*>(CodTranspt),
                           static_cast<QWidget*>(DataEntrega), static_cast<QWidget*>(BtNome),
                           static_cast<QWidget*>(BtDesconto), static_cast<QWidget*>(GridPDV),
                           static_cast<QWidget*>(CodProfissional)})
            w->setEnabled(true);
        PrecoPadrao->setEnabled(Sim(m_par->Fat(QStringLiteral("PEDIRTIPOPRECOPDV"))));
        Observacao->setEnabled(Sim(m_par->Tlm(QStringLiteral("INFOBSTELAPRIN"))));
        AplicaFocoPdv(true);
    }
}

void TFPDVNFisc::BtIncClick()
{
    // A closed checkout cancels what was keyed; a closed cash only stops here, its message shown
    // by Recusou.
    if (Recusou(FRecusaCheckoutFechadoPdv(ConexaoTela(), *m_par))) {
        BtCancelarClick();
        return;
    }
    m_venda->ItensSoConsulta = false;
    if (!FCaixaAbertoUsuario())
        return;
    // Set before the clearing and PExecutaOpcao, which branch on inclusion.
    m_venda->Opcao = TOpcao::Inclusao;
    PLimpaImportacoes();
    PNovasReceitas();
    if (ReceituariosVenda)
        ReceituariosVenda->Clear();
    BtImpOrc->setEnabled(true);
    BtImpRes->setEnabled(true);
    BtImportaListaEscolar->setEnabled(!BtImportaListaEscolar->isHidden());
    BtEntrega->setEnabled(BtEntrega->isVisible());
    PExecutaOpcao();
    // With INFCODBARRASVEND the salesman is asked at each sale and a refusal cancels it; otherwise
    // a fixed salesman is filled with his registered commission when the parameters call for it.
    if (Sim(m_par->Fat(QStringLiteral("INFCODBARRASVEND")))) {
        // Badge mode: the salesman identifies himself at every sale.
        if (!PedeVendedor()) {
            BtCancelarClick();
            return;
        }
        CodVendedor->setText(VendedorFixo);
        CodVendedor->setEnabled(false);
        MostraVendedor->setEnabled(false);
    } else if (!VendedorFixo.isEmpty() &&
        ((Sim(m_par->Fat(QStringLiteral("INFVEND"))) && Sim(m_par->Fat(QStringLiteral("PEDEVENDINICIOPDV")))) ||
         Sim(m_par->Pdv(QStringLiteral("USAVENDEDORCADUSUARIO"))) || FVendedorNaoInformadoPdv(*m_par))) {
        CodVendedor->setText(VendedorFixo);
        Comissao->setText(FVendedorPdv(ConexaoTela(), VendedorFixo).Comissao.toString());
        CodVendedor->setEnabled(false);
        MostraVendedor->setEnabled(false);
    }
    // Keying starts on the last line, in the code column.
    m_venda->Linha = m_venda->Linhas.size() - 1;
    m_venda->Coluna = ColCodigo;
    BtReceitas->setEnabled(true);
    MostraLinhas();
}
