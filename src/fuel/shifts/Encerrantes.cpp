/*
 * Runs the shift-closing screen of a fuel station: a header with the shift and its dates, four tab
 * pages (nozzle readings, product totals, each attendant's cash figures, overall totals), a search
 * panel and a two-row button bar. An option starts in PExecutaOpcao; DtMovimentoExit2 then loads
 * the shift into m_dados through TLeitorEncerrante, and edits on the grid and cash fields write
 * back into m_dados before the totals are shown again. BtOkClick checks the figures and writes
 * them with TGravaEncerrante. m_dados is the one state every page shows. m_preenchendo mutes the
 * change handlers while the code fills widgets, and m_carregado marks a stored closing whose
 * products are not rebuilt from the database.
 */
#include "fuel/shifts/Encerrantes.h"
#include "fuel/shifts/ComponentesPosto.h"

#include "core/Escritores.h"
#include "core/SaldoCaixa.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "fuel/shifts/ComparaEncerra.h"
#include "fuel/shifts/ConsultasFechamento.h"
#include "fuel/shifts/DigitaData.h"
#include "fuel/shifts/GravaEncerrante.h"
#include "fuel/shifts/LeitorEncerrante.h"
#include "fuel/shifts/ListaControles.h"
#include "fuel/shifts/ListaTurnos.h"
#include "fuel/shifts/OpcoesImpEncerrante.h"
#include "fuel/shifts/RelatorioEncerrante.h"
#include "core/ui/RelatorioPosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

// Set at the end of the constructor; being a QPointer, it reads null once the window is destroyed.
QPointer<TFEncerrantes> FEncerrantes;

namespace {


// The attendant's amounts on the cash page: the field, its caption, the
// record's member and the released-items index that lets a user other than
// ADMIN change it (-1: read-only; -2: never released).
struct TCampoFrent {
    // Object name of the field, and key into both m_campos and m_membros.
    const char* nome;
    const char* rotulo;
    // Pointer to member, so one loop can show any figure of a TFrentistaCaixa and FrenteAlterada
    // can write it back through the copy kept in m_membros.
    double TFrentistaCaixa::*membro;
    // Passed to PodeEditar by PDadosEnabled; the constructor also makes the field read-only from
    // the start only when this is -1.
    int item;
};
// Order sets the layout: fifteen per column pair, so entries 0 to 14 fill rows 0 to 14 of columns
// 0 and 1, and entries 15 to 29 fill the same rows of columns 2 and 3.
const TCampoFrent kFrent[] = {
    {"DinheiroFrent", "Dinheiro:", &TFrentistaCaixa::Dinheiro, 0},
    {"ConsumoProprioFrent", "Cons. Próprio:", &TFrentistaCaixa::ConsumoProprio, -2},
    {"CartaoFrent", "Cartão:", &TFrentistaCaixa::Cartao, 6},
    {"ChequeFrent", "Cheque:", &TFrentistaCaixa::Cheque, 2},
    {"PreDatadoFrent", "Pré-Datado:", &TFrentistaCaixa::PreDatado, 3},
    {"ConvenioFrent", "Convênio:", &TFrentistaCaixa::Convenio, 1},
    {"TicketsFrent", "Tickets:", &TFrentistaCaixa::Tickets, 5},
    {"ReceberFrent", "Receber:", &TFrentistaCaixa::Receber, 4},
    {"SangFrent", "Sangria:", &TFrentistaCaixa::Sangria, -1},
    {"SuprFrent", "Suprimento:", &TFrentistaCaixa::Suprimento, -1},
    {"CartaFreteFrent", "Carta Frete:", &TFrentistaCaixa::CartaFrete, 11},
    {"CTFFrent", "CTF:", &TFrentistaCaixa::CTF, 12},
    {"CreditoFrent", "Crédito:", &TFrentistaCaixa::Credito, 14},
    {"ChTrocoFrent", "Cheque Troco:", &TFrentistaCaixa::ChTroco, 13},
    {"ValesFrent", "Vales:", &TFrentistaCaixa::Vales, -1},
    {"TrocaChequesFrent", "Troca em Cheque:", &TFrentistaCaixa::TrocaCheque, -1},
    {"TrocaChequesPreFrent", "Troca em Cheque-Pre:", &TFrentistaCaixa::TrocaPreDatado, -1},
    {"TrocaCartaFreteFrent", "Troca em Carta Frete:", &TFrentistaCaixa::TrocaCartaFrete, -1},
    {"TrocaCartaoFrent", "Troca em Cartão:", &TFrentistaCaixa::TrocaCartao, -1},
    {"TrocaDinheiroFrent", "Troca por Dinheiro:", &TFrentistaCaixa::TrocaDinheiro, -1},
    {"TrocaChequeTrocoFrent", "Troca por Ch. Troco:", &TFrentistaCaixa::TrocaChequeTroco, -1},
    {"RecChequesFrent", "Rec. em Cheque:", &TFrentistaCaixa::RecCheque, -1},
    {"RecChequesPreFrent", "Rec. em Cheque-Pre:", &TFrentistaCaixa::RecPreDatado, -1},
    {"RecCartaFreteFrent", "Rec. em Carta Frete:", &TFrentistaCaixa::RecCartaFrete, -1},
    {"RecCartaoFrent", "Rec. em Cartão:", &TFrentistaCaixa::RecCartao, -1},
    {"RecDinheiroFrent", "Rec. por Dinheiro:", &TFrentistaCaixa::RecDinheiro, -1},
    {"RecDinheiroTrocoFrent", "Troco Rec. Dinheiro:", &TFrentistaCaixa::RecDinheiroTroco, -1},
    {"RecChequeTrocoFrent", "Troco Rec. Ch. Troco:", &TFrentistaCaixa::RecChequeTroco, -1},
    {"DespDinheiroFrent", "Despesas em Dinheiro:", &TFrentistaCaixa::DespDinheiro, -1},
    {"DespChequeTrocoFrent", "Despesas em Ch. Troco:", &TFrentistaCaixa::DespChequeTroco, -1},
};
// Sums over all attendants, read by PMostraTotais from the Soma of TTotaisEncerrante and always
// shown read-only on the "Total do Caixa" page.
struct TCampoTotal {
    const char* nome;
    const char* rotulo;
    double TFrentistaCaixa::*membro;
};
// Names differ from the kFrent ones (no "Frent" suffix), which keeps every key in m_campos unique.
const TCampoTotal kTotais[] = {
    {"Dinheiro", "Total Dinheiro R$:", &TFrentistaCaixa::Dinheiro},
    {"Cartao", "Total Cartão R$:", &TFrentistaCaixa::Cartao},
    {"Cheque", "Total Cheque R$:", &TFrentistaCaixa::Cheque},
    {"PreDatado", "Total Pré-Datado R$:", &TFrentistaCaixa::PreDatado},
    {"Convenio", "Total Convenio R$:", &TFrentistaCaixa::Convenio},
    {"Credito", "Total Credito R$:", &TFrentistaCaixa::Credito},
    {"Tickets", "Total Tickets R$:", &TFrentistaCaixa::Tickets},
    {"Receber", "Total a Prazo R$:", &TFrentistaCaixa::Receber},
    {"CartaFrete", "Total  Carta Frete R$:", &TFrentistaCaixa::CartaFrete},
    {"CTF", "Total CTF R$:", &TFrentistaCaixa::CTF},
    {"ChTroco", "Total Cheque Troco R$:", &TFrentistaCaixa::ChTroco},
    {"Sangria", "Total Sangria R$:", &TFrentistaCaixa::Sangria},
    {"Suprimento", "Total Suprimento R$:", &TFrentistaCaixa::Suprimento},
    {"Vales", "Total Vales R$:", &TFrentistaCaixa::Vales},
    {"ConsumoProprio", "Consumo Próprio R$:", &TFrentistaCaixa::ConsumoProprio},
    {"DespDinheiro", "Total Desp. Dinheiro R$:", &TFrentistaCaixa::DespDinheiro},
    {"DespChTroco", "Total Desp. Ch. Troco R$:", &TFrentistaCaixa::DespChequeTroco},
};
// The closing's own totals, after the sums.
struct TCampoCaixa {
    // Key into m_campos, as in the other tables.
    const char* nome;
    const char* rotulo;
    // Read straight from the TTotaisEncerrante, not from its Soma.
    double TTotaisEncerrante::*membro;
};
// Placed after the 17 kTotais fields on the same page: "Caixa" gets i = 17, so row 17 % 12 = 5 and
// columns 2 and 3.
const TCampoCaixa kCaixa[] = {
    {"Caixa", "Total do Caixa R$:", &TTotaisEncerrante::Caixa},
    {"Movimento", "Total Movimento ECF R$:", &TTotaisEncerrante::Movimento},
    {"MovimentoAux", "Total Movimento Bomba R$:", &TTotaisEncerrante::MovimentoAux},
    {"Diferenca", "Diferença R$:", &TTotaisEncerrante::Diferenca},
    {"DiferencaECF_Bomba", "Diferença ECF - Bomba R$:", &TTotaisEncerrante::DiferencaECF_Bomba},
};

} // namespace

namespace {

// The shift's dates, each label left of its field.
const TItemPagina kDatasEncerrantes[] = {
    {TDefCampo(QStringLiteral("Dt. Abertura:"), QStringLiteral("DtAbertura")).Data(), {1, 0}},
    {TDefCampo(QStringLiteral("Dt. Encerrante:"), QStringLiteral("DtMovimento")).Data(), {1, 2}},
    {TDefBotao(QStringLiteral("F12"), QStringLiteral("SpPesqTurnos")).Dica(QStringLiteral("  Listagem de turnos em aberto...")),
     {0, 4}},
    {TDefRotulo(QStringLiteral("LbTurno"), QStringLiteral("Turno")), {0, 0}},
};

// The nozzles' readings (the final and the calibration typed) and the
// products they add up to, each grid a page of its own.
const TDefGrade kGradeBombas = TDefGrade(QStringLiteral("GridBombas"), {QStringLiteral("Bico"), QStringLiteral("Produto"),
                                                                        QStringLiteral("Inicial"), QStringLiteral("Final"),
                                                                        QStringLiteral("Aferição"), QStringLiteral("Saída")})
                                   .Editavel();
// Not declared editable, unlike the nozzle grid; PMontaGridProdutos writes exactly eight texts per
// row, one per column here. The nozzle grid's six columns likewise match the six texts of
// PMostraBombas, of which only Final (3) and Aferição (4) stay editable.
const TDefGrade kGradeProdutos =
    TDefGrade(QStringLiteral("GridProd"),
              {QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QStringLiteral("Vlr. Unit."),
               QStringLiteral("Vlr. Desc."), QStringLiteral("Tot.Mov.Bomba"), QStringLiteral("Tot.Mov.ECF"), QStringLiteral("Tanque")});

} // namespace

// Each entry gives the member, object name, caption, function key and handler. The first eight go
// on the top row and the rest on the second. Alterar, Excluir and Imprimir go through
// OpcaoDoMostrado, so a closing already on screen is acted on without typing its header again.
// BtAnt and BtProx get no handler here; barra.Passo wires them.
const TBotaoBarra<TFEncerrantes> TFEncerrantes::kBotoes[] = {
    {&TFEncerrantes::BtIncluir, "BtIncluir", "Incluir (F2)", 2, FIniciaOpcao(&TFEncerrantes::PExecutaOpcao, TOpcao::Inclusao)},
    {&TFEncerrantes::BtAlterar, "BtAlterar", "Alterar (F3)", 3, FIniciaOpcao(&TFEncerrantes::OpcaoDoMostrado, TOpcao::Alteracao)},
    {&TFEncerrantes::BtExcluir, "BtExcluir", "Excluir (F4)", 4, FIniciaOpcao(&TFEncerrantes::OpcaoDoMostrado, TOpcao::Exclusao)},
    {&TFEncerrantes::BtConsultar, "BtConsultar", "Consultar (F5)", 5, FIniciaOpcao(&TFEncerrantes::PExecutaOpcao, TOpcao::Consulta)},
    {&TFEncerrantes::BtImprimir, "BtImprimir", "Imprimir (F7)", 7, FIniciaOpcao(&TFEncerrantes::OpcaoDoMostrado, TOpcao::Lista)},
    {&TFEncerrantes::BtPesquisar, "BtPesquisar", "Pesquisar (F8)", 8, &TFEncerrantes::BtPesquisarClick},
    {&TFEncerrantes::BtOk, "BtOk", "Confirmar (F9)", 9, &TFEncerrantes::BtOkClick},
    {&TFEncerrantes::BtCancelar, "BtCancelar", "&Cancelar", 0, &TFEncerrantes::Cancela},
    // The second row.
    {&TFEncerrantes::BtCompara, "BtCompara", "Comparar Encerrantes", 10, &TFEncerrantes::BtComparaClick},
    {&TFEncerrantes::BtEncAutomatico, "BtEncAutomatico", "Imprimir encerrantes automaticos", 0,
     &TFEncerrantes::BtEncAutomaticoClick},
    {&TFEncerrantes::BtAnt, "BtAnt", "A&nterior"},
    {&TFEncerrantes::BtProx, "BtProx", "&Próximo"},
    {&TFEncerrantes::BtSair, "BtSair", "&Sair", 0, &QWidget::close},
};

// Widgets are made and laid out in order: header, tab pages, search panel, buttons, progress bar
// and status. Cancela runs only after all of them exist, because it touches every one.
TFEncerrantes::TFEncerrantes(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FEncerrantes"));
    setWindowTitle(QStringLiteral("Fechamento de turno"));
    // The second connection name is tried only when the first is not found; every reader and
    // writer on this screen uses m_conexao.
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!m_conexao)
        m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* principal = new QVBoxLayout(this);

    // Header
    auto* cabecalho = new QWidget(this);
    principal->addWidget(cabecalho);
    TDeclaraPagina cab(cabecalho);
    // m_turno pairs CodTurno and MostraTurno; later code sets the shift through SetCodigo and
    // reads its text through Descricao.
    m_turno = FCriaTurno(cabecalho, CodTurno, MostraTurno);
    cab.Em(m_turno, {0, 1, 1, 3});
    // From here on DtAbertura, DtMovimento and SpPesqTurnos are used as members, so these names
    // must match the ones declared in kDatasEncerrantes.
    ATRIBUI_DECLARADOS(cab.Declara(kDatasEncerrantes), DtAbertura, DtMovimento, SpPesqTurnos);
    connect(SpPesqTurnos, &QPushButton::clicked, this, [this] { SpPesqTurnosClick(); });
    // Hidden holder of the closing time, set in BtOkClick; its text reaches m_dados.HrEncerra only
    // on inclusion.
    HrFechamento = new QLineEdit(this);
    HrFechamento->setObjectName(QStringLiteral("HrFechamento"));
    HrFechamento->setInputMask(QStringLiteral("99:99:99;_"));
    HrFechamento->hide();
    // The selector lists the open shifts, using the CODTURNO column as code and DESCRICAO as text.
    m_turno->Carrega(*Consultas().FAbreTurnos()->DataSet(), QStringLiteral("CODTURNO"), QStringLiteral("DESCRICAO"));

    PCEncerra = new QTabWidget(this);
    PCEncerra->setObjectName(QStringLiteral("PCEncerra"));
    principal->addWidget(PCEncerra, 1);
    // "&Bombas/Bicos"
    GridBombas = TDeclaraPagina::CriaGrade(kGradeBombas, this);
    // With AnyKeyPressed, typing a reading over a selected cell starts editing it straight away.
    GridBombas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    PCEncerra->addTab(GridBombas, QStringLiteral("&Bombas/Bicos"));
    // cellChanged also fires when the code itself sets items or texts; GridBombasAlterada drops
    // those through m_preenchendo.
    connect(GridBombas, &QTableWidget::cellChanged, this, [this](int l, int c) { GridBombasAlterada(l, c); });
    // "Totalização dos &Produtos"
    GridProd = TDeclaraPagina::CriaGrade(kGradeProdutos, this);
    PCEncerra->addTab(GridProd, QStringLiteral("Totalização dos &Produtos"));
    // "Fechamento do &Caixa"
    auto* caixa = new QWidget;
    auto* lc = new QHBoxLayout(caixa);
    auto* lf = new QVBoxLayout;
    lf->addWidget(new QLabel(QStringLiteral("Lista de Frentistas:"), caixa));
    MostraFrentistas = new QListWidget(caixa);
    MostraFrentistas->setObjectName(QStringLiteral("MostraFrentistas"));
    lf->addWidget(MostraFrentistas);
    lc->addLayout(lf);
    auto* gf = new QGridLayout;
    lc->addLayout(gf, 2);
    // A figure of the cash pages, its caption left of it, in columns of
    // `porColuna`; kept by its name.
    const auto campo = [this](QGridLayout* g, int i, int porColuna, const char* nome, const char* rotulo, bool soLeitura) {
        auto* e = new TEditNumerico(g->parentWidget(), 2);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(soLeitura);
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), g->parentWidget()), i % porColuna, (i / porColuna) * 2);
        g->addWidget(e, i % porColuna, (i / porColuna) * 2 + 1);
        // Every other method finds fields by this name through m_campos (Campo returns null for an
        // unknown one).
        m_campos.insert(e->objectName(), e);
        return e;
    };
    int i = 0;
    for (const TCampoFrent& c : kFrent) {
        const QString nome = QString::fromLatin1(c.nome);
        // Maps the same name to the record member, so an edit can be written to the right figure
        // of the current attendant.
        m_membros.insert(nome, c.membro);
        // QLineEdit emits textEdited only for user edits, not for text set by code, so loading
        // figures does not feed back into m_dados.
        connect(campo(gf, i++, 15, c.nome, c.rotulo, c.item == -1), &QLineEdit::textEdited, this,
                [this, nome] { FrenteAlterada(nome); });
    }
    // With i = 15 and porColuna 16, the total goes to row 15, columns 0 and 1, just below the
    // first column of figures.
    campo(gf, 15, 16, "TotalFrent", "Valor Total:", true);
    PCEncerra->addTab(caixa, QStringLiteral("Fechamento do &Caixa"));
    // Choosing another attendant shows that attendant's figures and then the totals.
    connect(MostraFrentistas, &QListWidget::currentRowChanged, this, [this] { PMostraArrayFrent(); });
    // "Total do Caixa"
    auto* tot = new QWidget;
    auto* lt = new QGridLayout(tot);
    i = 0;
    // 17 totals followed by 5 closing figures, twelve per column pair: i = 0 to 11 in columns 0
    // and 1, i = 12 to 21 in columns 2 and 3.
    for (const TCampoTotal& c : kTotais)
        campo(lt, i++, 12, c.nome, c.rotulo, true);
    for (const TCampoCaixa& c : kCaixa)
        campo(lt, i++, 12, c.nome, c.rotulo, true);
    PCEncerra->addTab(tot, QStringLiteral("Total do Caixa"));
    // Any page change rebuilds the products while nozzles are loaded and the closing is not a
    // stored one. Reaching page 2, the cash page, shows the attendants.
    connect(PCEncerra, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (!m_dados.Bicos.empty() && m_carregado == false)
            PMontaGridProdutos();
        if (pagina == 2)
            PMostraArrayFrent();
    });

    // The search panel over the closings of a period.
    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& barra = *m_barra;
    // PainelPesquisa fills PPesq, GridPesq and PDesc through its out-parameters, and choosing a
    // row calls MostraPesquisado. That method reads the shift from column 3 and the closing date
    // from column 1, so this column order must hold.
    principal->addWidget(barra.PainelPesquisa(PPesq, GridPesq, "GridPesq",
                                              {QStringLiteral("Dt. Abertura"), QStringLiteral("Dt. Encerra"),
                                               QStringLiteral("Hr. Encerra"), QStringLiteral("Turno"), QStringLiteral("Descrição")},
                                              [this](int linha) { MostraPesquisado(linha); }, QString(), &PDesc),
                         1);
    PDesc->setObjectName(QStringLiteral("PDesc"));

    // Two rows of buttons: in one the window would not fit a 1366-wide screen.
    auto* botoes = new QVBoxLayout;
    botoes->addLayout(barra.Linha());
    // The first eight entries (Incluir to Cancelar) go on the top row; DefineLinha makes the next
    // Botoes call place the rest on the second row.
    barra.Botoes(this, std::span(kBotoes).first(8));
    auto* outros = new QHBoxLayout;
    botoes->addLayout(outros);
    barra.DefineLinha(outros);
    barra.Botoes(this, std::span(kBotoes).subspan(8));
    // F12 is tied to the open-shift list button; SpPesqTurnosClick checks that the button is
    // enabled.
    barra.Tecla(12, SpPesqTurnos);
    principal->addLayout(botoes);
    // Shown only while the comparison dialog runs.
    BarraProgress = new QProgressBar(this);
    BarraProgress->setObjectName(QStringLiteral("BarraProgress"));
    BarraProgress->hide();
    principal->addWidget(BarraProgress);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    principal->addWidget(Status);
    // The previous or next closing of the search, wrapping at either end.
    barra.Passo(BtAnt, BtProx, {.mostra = [this](int linha) {
                    MostraPesquisado(linha);
                    MostraFrentistas->setFocus();
                }});
    // Starts in the idle state, with the header and data locked and only the option buttons
    // enabled.
    Cancela();
    // Enter on a field runs its exit.
    m_barra->EnterToma(CodTurno, [this] { CodTurnoExit2(); });
    m_barra->EnterToma(DtAbertura, [this] { DtAberturaExit2(); });
    m_barra->EnterToma(DtMovimento, [this] { DtMovimentoExit2(); });
    FEncerrantes = this;
}

QLineEdit* TFEncerrantes::Campo(const QString& nome) const { return m_campos.value(nome); }

QString TFEncerrantes::Param(const QString& coluna) const { return Consultas().FParametro(coluna); }

bool TFEncerrantes::PodeEditar(int item) const { return Consultas().FPodeEditar(item, LoginContext().Usuario); }

// The warning about accounts with no cash account appears only on the first show of each window
// instance, guarded by m_avisouContas.
void TFEncerrantes::showEvent(QShowEvent* evento)
{
    TFrmChildBasico::showEvent(evento);
    if (m_avisouContas)
        return;
    m_avisouContas = true;
    // The accounts the closing posts to, as the station parameters hold them.
    const QString faltam = Consultas().FContasSemCaixa();
    if (!faltam.isEmpty())
        MsgInformacao(QStringLiteral("Atenção!\rNão foi encontrado conta caixa para:\r") + faltam
                      + QStringLiteral("O sistema não irá gerar conta caixa para os dados listados acima!"));
}

// ---------------------------------------------------------------- states

void TFEncerrantes::PCabecalhoEnabled(bool habilita)
{
    // Shift code, shift selector and both dates are locked or released together.
    for (QWidget* w : {static_cast<QWidget*>(CodTurno), static_cast<QWidget*>(MostraTurno),
                       static_cast<QWidget*>(DtAbertura), static_cast<QWidget*>(DtMovimento)})
        w->setEnabled(habilita);
}

// A cash field is typeable only when the data is released and the current user's released items
// allow its item. The total fields stay read-only throughout.
void TFEncerrantes::PDadosEnabled(bool habilita)
{
    GridBombas->setEnabled(habilita);
    for (const TCampoFrent& c : kFrent)
        m_campos.value(QString::fromLatin1(c.nome))->setReadOnly(!habilita || !PodeEditar(c.item));
}

// m_preenchendo stays set while clearing, so the grid and field handlers ignore the changes.
// Resetting m_carregado makes the next product rebuild read from the database again.
void TFEncerrantes::PLimpaCampos()
{
    m_preenchendo = true;
    m_dados = TDadosEncerrante();
    GridBombas->setRowCount(0);
    GridProd->setRowCount(0);
    MostraFrentistas->clear();
    for (QLineEdit* e : std::as_const(m_campos))
        static_cast<TEditNumerico*>(e)->SetValor(0);
    m_carregado = false;
    m_preenchendo = false;
}

// The closing's figures and its header, emptied.
void TFEncerrantes::PLimpaCabecalho()
{
    // Shown figures and the whole header, emptied in one step.
    PLimpaCampos();
    CodTurno->clear();
    MostraTurno->setCurrentIndex(0);
    DtAbertura->clear();
    DtMovimento->clear();
}

// Idle state: any option in progress is dropped, the screen is cleared and locked, and the search
// panel gives way to the tab pages on their first page.
void TFEncerrantes::Cancela()
{
    Status->clear();
    Opcao.Cancela();
    PLimpaCabecalho();
    PCabecalhoEnabled(false);
    PDadosEnabled(false);
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtConsultar, BtImprimir, BtPesquisar})
        b->setEnabled(true);
    for (QPushButton* b : {BtOk, BtCancelar, BtAnt, BtProx, BtCompara, BtEncAutomatico})
        b->setEnabled(false);
    PPesq->hide();
    PCEncerra->show();
    PCEncerra->setCurrentIndex(0);
    SpPesqTurnos->setEnabled(false);
}

// The header opens for typing. The opening date and F12 list are live only on inclusion, because
// the other options read the opening date of the stored closing. BtOk stays off until
// DtMovimentoExit2 has loaded a shift.
void TFEncerrantes::PExecutaOpcao(TOpcao opcao)
{
    Status->clear();
    Opcao.Inicia(opcao);
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtConsultar, BtImprimir, BtPesquisar, BtOk, BtAnt, BtProx, BtCompara})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    PLimpaCabecalho();
    PCabecalhoEnabled(true);
    DtAbertura->setEnabled(opcao == TOpcao::Inclusao);
    SpPesqTurnos->setEnabled(opcao == TOpcao::Inclusao);
    PDadosEnabled(false);
    PCEncerra->setCurrentIndex(0);
    CodTurno->setFocus();
}

// Shows why the header was refused and starts the header again from the shift code.
void TFEncerrantes::RecusaCabecalho(const QString& mensagem)
{
    MsgInformacao(mensagem);
    PLimpaCabecalho();
    CodTurno->setFocus();
}

// ---------------------------------------------------------------- header checks

bool TFEncerrantes::CodTurnoExit2()
{
    // Any figures loaded are discarded whenever the shift code is left, so the pages never show a
    // shift other than the one in the header.
    PLimpaCampos();
    const QString codigo = CodTurno->text().trimmed();
    // A blank code is refused only when the user is moving to BtOk; otherwise it is allowed so
    // focus can move freely.
    if (codigo.isEmpty()) {
        if (focusWidget() == BtOk) {
            MsgAviso(QStringLiteral("O turno do movimento não pode ficar em branco!"));
            CodTurno->setFocus();
            return false;
        }
        return true;
    }
    // The code typed goes through ZeroEsquerda with width 2 before the shift is looked up.
    m_turno->SetCodigo(ZeroEsquerda(codigo, 2));
    if (!Consultas().FTurnoCadastrado(CodTurno->text())) {
        MsgAviso(QStringLiteral("Turno não cadastrado!"));
        CodTurno->clear();
        CodTurno->setFocus();
        return false;
    }
    (DtAbertura->isEnabled() ? static_cast<QWidget*>(DtAbertura) : static_cast<QWidget*>(DtMovimento))->setFocus();
    return true;
}

// Returns true when the opening date is locked, so DtMovimentoExit2 can call it under every
// option.
bool TFEncerrantes::DtAberturaExit2()
{
    if (!DtAbertura->isEnabled())
        return true;
    if (!ValidaDataMask(DtAbertura, QStringLiteral("Data de abertura")))
        return false;
    DtMovimento->setFocus();
    return true;
}

// The main loader: it checks the header, fills m_dados either as a new closing or from the stored
// one, and then moves on as the current option requires.
bool TFEncerrantes::DtMovimentoExit2()
{
    // Once the header is locked after a load, Enter here only rebuilds the products and totals.
    if (!DtMovimento->isEnabled()) {
        PMontaGridProdutos();
        return true;
    }
    if (CodTurno->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O turno do movimento não pode ficar em branco!"));
        CodTurno->setFocus();
        return false;
    }
    // The earlier checks run again, so a header reached by skipping fields is still checked;
    // CodTurnoExit2 also clears the pages.
    if (!CodTurnoExit2() || !DtAberturaExit2() || !ValidaDataMask(DtMovimento, QStringLiteral("Data de fechamento")))
        return false;
    TLeitorEncerrante leitor(m_conexao);
    // A fresh record, filled only from the header.
    m_dados = TDadosEncerrante();
    m_dados.CodEmpresa = LoginContext().CodEmpresa;
    m_dados.CodTurno = CodTurno->text();
    m_dados.DescricaoTurno = m_turno->Descricao().trimmed();
    m_dados.DtEncerra = DtMovimento->DataValor();
    if (Opcao == TOpcao::Inclusao) {
        m_dados.DtAbertura = DtAbertura->DataValor();
        // The reader gives back a non-empty reason when this shift and date cannot be opened as a
        // new closing.
        if (const QString recusa = leitor.FRecusaNovoFechamento(m_dados); !recusa.isEmpty()) {
            RecusaCabecalho(recusa);
            return false;
        }
        // With ENCFINALMENOR set to "S", the nozzle recalculation is built with its flag on;
        // GridBombasAlterada builds it the same way.
        const TRecalculaBico recalculo(Param(QStringLiteral("ENCFINALMENOR")) == QLatin1String("S"));
        if (!leitor.FMostraBombas(m_dados, recalculo)) {
            MsgInformacao(QStringLiteral("Não há bombas cadastradas!"));
            // With no pumps there is nothing to close, so the whole window closes.
            close();
            return false;
        }
        // Attendants are read under the three station parameters, the last turned into a flag by
        // comparing it with "S".
        leitor.PMostraFrentistas(m_dados, Param(QStringLiteral("SUPENCERRANTE")), Param(QStringLiteral("SANENCERRANTE")),
                                 Param(QStringLiteral("LERVENDASENC")) == QLatin1String("S"));
        PCabecalhoEnabled(false);
        SpPesqTurnos->setEnabled(false);
        PMostraBombas();
        PDadosEnabled(true);
        PMontaGridProdutos();
        MostraFrentistas->setCurrentRow(0);
        // Switching to the cash page and back fires the page handler, which rebuilds the products
        // and fills the attendant list and figures before the user returns to the nozzles.
        PCEncerra->setCurrentIndex(2);
        PCEncerra->setCurrentIndex(0);
        BtOk->setEnabled(true);
        GridBombas->setFocus();
        if (GridBombas->rowCount() > 0)
            GridBombas->setCurrentCell(0, 3);
        return true;
    }
    // Alteration and deletion load the stored closing under a stricter check than consultation and
    // listing.
    const bool altera = Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao;
    if (const QString recusa = leitor.FRecusaFechamentoGuardado(m_dados, altera); !recusa.isEmpty()) {
        RecusaCabecalho(recusa);
        return false;
    }
    DtAbertura->SetData(m_dados.DtAbertura);
    PCabecalhoEnabled(false);
    PMostraBombas();
    // Marks the stored closing, so later product rebuilds keep its products instead of reading
    // them again.
    m_carregado = true;
    PMostraTotais();
    MostraFrentistas->setCurrentRow(0);
    if (Opcao == TOpcao::Exclusao) {
        ConfirmaExclusao();
        return true;
    }
    if (Opcao == TOpcao::Alteracao) {
        AbreAlteracao();
    } else if (Opcao == TOpcao::Lista) {
        PImprime();
        // After printing, the list option starts again for the next closing.
        PExecutaOpcao(TOpcao::Lista);
    } else {
        // Consultation leaves the closing on screen, with the actions that work on a shown closing
        // enabled.
        BtAlterar->setEnabled(true);
        BtExcluir->setEnabled(true);
        BtImprimir->setEnabled(true);
        BtCompara->setEnabled(true);
        BtEncAutomatico->setEnabled(true);
    }
    return true;
}

// ---------------------------------------------------------------- grids and totals

void TFEncerrantes::PMostraBombas()
{
    m_preenchendo = true;
    GridBombas->setRowCount(int(m_dados.Bicos.size()));
    for (int r = 0; r < int(m_dados.Bicos.size()); ++r) {
        const TLinhaBico& b = m_dados.Bicos[size_t(r)];
        const QStringList textos = FTextosBicoEncerrante(b);
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c != 3 && c != 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            GridBombas->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
}

void TFEncerrantes::GridBombasAlterada(int linha, int coluna)
{
    // Ignores changes made by the code, cells other than Final and Aferição, and rows outside the
    // loaded nozzles.
    if (m_preenchendo || (coluna != 3 && coluna != 4) || linha < 0 || linha >= int(m_dados.Bicos.size()))
        return;
    // The released items of the station parameters: final (9) and calibration (10).
    TLinhaBico& b = m_dados.Bicos[size_t(linha)];
    const QString texto = GridBombas->item(linha, coluna)->text();
    QString mensagem;
    bool aceito = false;
    // The grid's editable columns match released items 9 and 10. Without the release, or when the
    // recalculation refuses the text, the record stays as it was.
    if (PodeEditar(coluna == 3 ? 9 : 10)) {
        const TRecalculaBico recalculo(Param(QStringLiteral("ENCFINALMENOR")) == QLatin1String("S"));
        aceito = recalculo.FFormataGridBombas(b, coluna, texto, mensagem);
    }
    // Columns 3 to 5 are always redrawn from the record, so a refused value reverts and Saída
    // shows the recalculated exit.
    m_preenchendo = true;
    const QStringList textos = FTextosBicoEncerrante(b);
    for (int c = 3; c <= 5; ++c)
        GridBombas->item(linha, c)->setText(textos.at(c));
    m_preenchendo = false;
    if (!mensagem.isEmpty())
        MsgInformacao(mensagem);
    if (aceito) {
        // Final moves to calibration; calibration to the next row's final
        // (once the grid has closed its editor).
        const int proxLinha = coluna == 3 ? linha : linha + 1;
        const int proxColuna = coluna == 3 ? 4 : 3;
        // A zero-delay timer runs after the edit has finished; with the grid as context, it is
        // dropped if the grid is destroyed first.
        QTimer::singleShot(0, GridBombas, [g = GridBombas, proxLinha, proxColuna] {
            if (proxLinha < g->rowCount())
                g->setCurrentCell(proxLinha, proxColuna);
        });
    }
    // Products and totals follow the new reading.
    PMontaGridProdutos();
}

// Unless a stored closing is shown, the reader rebuilds m_dados.Produtos from the nozzles, also
// reading sales when LERVENDASENC is "S"; then the grid is redrawn and the totals follow.
void TFEncerrantes::PMontaGridProdutos()
{
    if (!m_carregado)
        TLeitorEncerrante(m_conexao).PMontaProdutos(m_dados, Param(QStringLiteral("LERVENDASENC")) == QLatin1String("S"));
    GridProd->setRowCount(int(m_dados.Produtos.size()));
    for (int r = 0; r < int(m_dados.Produtos.size()); ++r) {
        const TProdutoEncerrante& p = m_dados.Produtos[size_t(r)];
        const QStringList textos = FTextosProdutoEncerrante(p);
        for (int c = 0; c < 8; ++c)
            GridProd->setItem(r, c, new QTableWidgetItem(textos.at(c)));
    }
    PMostraTotais();
}

// Totals are computed afresh from m_dados on every call, not kept anywhere.
void TFEncerrantes::PMostraTotais()
{
    const TTotaisEncerrante t = m_dados.Totais();
    m_preenchendo = true;
    for (const TCampoTotal& c : kTotais)
        static_cast<TEditNumerico*>(m_campos.value(QString::fromLatin1(c.nome)))->SetValor(t.Soma.*(c.membro));
    for (const TCampoCaixa& c : kCaixa)
        static_cast<TEditNumerico*>(m_campos.value(QString::fromLatin1(c.nome)))->SetValor(t.*(c.membro));
    m_preenchendo = false;
}

// The list is rebuilt only when its size differs from the attendants, for example after
// MostraCarregado has emptied it. Each name falls back to the seller code when blank.
void TFEncerrantes::PMostraArrayFrent()
{
    if (MostraFrentistas->count() != int(m_dados.Frentistas.size())) {
        m_preenchendo = true;
        MostraFrentistas->clear();
        for (const TFrentistaCaixa& f : m_dados.Frentistas)
            MostraFrentistas->addItem(f.Nome.isEmpty() ? f.CodVendedor : f.Nome);
        m_preenchendo = false;
        if (!m_dados.Frentistas.empty())
            MostraFrentistas->setCurrentRow(0);
    }
    // Rows follow the order of m_dados.Frentistas, so the list row is an index into it.
    const int r = MostraFrentistas->currentRow();
    if (r < 0 || r >= int(m_dados.Frentistas.size()))
        return;
    const TFrentistaCaixa& f = m_dados.Frentistas[size_t(r)];
    m_preenchendo = true;
    for (const TCampoFrent& c : kFrent)
        static_cast<TEditNumerico*>(m_campos.value(QString::fromLatin1(c.nome)))->SetValor(f.*(c.membro));
    static_cast<TEditNumerico*>(m_campos.value(QStringLiteral("TotalFrent")))->SetValor(f.Total());
    m_preenchendo = false;
    PMostraTotais();
}

// Writes the edited figure into the current attendant through the member kept under the field's
// name, then redisplays that attendant's total and the page totals.
void TFEncerrantes::FrenteAlterada(const QString& campo)
{
    const int r = MostraFrentistas->currentRow();
    if (m_preenchendo || r < 0 || r >= int(m_dados.Frentistas.size()))
        return;
    TFrentistaCaixa& f = m_dados.Frentistas[size_t(r)];
    f.*(m_membros.value(campo)) = static_cast<TEditNumerico*>(m_campos.value(campo))->Valor();
    m_preenchendo = true;
    static_cast<TEditNumerico*>(m_campos.value(QStringLiteral("TotalFrent")))->SetValor(f.Total());
    m_preenchendo = false;
    PMostraTotais();
}

// ---------------------------------------------------------------- Ok and deletion

void TFEncerrantes::BtOkClick()
{
    // With neither nozzles nor attendants loaded there is nothing to save.
    if (m_dados.Bicos.empty() && m_dados.Frentistas.empty())
        return;
    Status->clear();
    // Products are rebuilt first, so the check below compares the latest readings.
    PMontaGridProdutos();
    // Unless PERMITEDIFENC is "S", a cash total that does not match the movement blocks saving.
    // The user is sent to the first attendant's Dinheiro field.
    if (Param(QStringLiteral("PERMITEDIFENC")) != QLatin1String("S") && !m_dados.Totais().Confere()) {
        MsgInformacao(QStringLiteral("O caixa do fechamento não confere com o total do movimento!\r"
                                     "Para gravar com diferença, marque \"Permite Diferença no Encerrante\" em "
                                     "Cadastros > Posto."));
        PCEncerra->setCurrentIndex(2);
        MostraFrentistas->setCurrentRow(0);
        PMostraArrayFrent();
        m_campos.value(QStringLiteral("DinheiroFrent"))->setFocus();
        return;
    }
    // Shows the nozzles page with the Final cell of nozzle i selected, for the checks below.
    const auto focaBico = [this](size_t i) {
        PCEncerra->setCurrentIndex(0);
        GridBombas->setFocus();
        GridBombas->setCurrentCell(int(i), 3);
    };
    // The ledger exit and the difference order follow the litres out: a
    // figure no nozzle can give out is never saved.
    for (size_t i = 0; i < m_dados.Bicos.size(); ++i)
        if (const QString excedida = TRecalculaBico::FSaidaExcedida(m_dados.Bicos[i]); !excedida.isEmpty()) {
            MsgInformacao(excedida);
            return focaBico(i);
        }
    // More than the tank holds is possible when it was refilled during the
    // shift: the user confirms each such nozzle before anything is written.
    for (size_t i = 0; i < m_dados.Bicos.size(); ++i)
        if (const QString acima = TRecalculaBico::FSaidaAcimaDoTanque(m_dados.Bicos[i]); !acima.isEmpty() && !MsgPergunta(acima))
            return focaBico(i);
    // Without the branch's cash balance the closing is saved without its
    // cash postings, and the user is told so first.
    if (!FExisteSaldoCaixa(m_conexao, m_dados.CodEmpresa))
        MsgAviso(MsgEncerranteSemSaldoCaixa());
    // Only a new closing takes the current time as its closing time; an alteration keeps the
    // stored one.
    const bool inclusao = Opcao == TOpcao::Inclusao;
    HrFechamento->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    if (inclusao)
        m_dados.HrEncerra = HrFechamento->text();
    // On a write failure the message is shown and the screen keeps its data, so the user can
    // correct it and confirm again.
    try {
        TGravaEncerrante(m_conexao).PGravaEncerrante(m_dados, inclusao);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro na Gravação!!!\rMotivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    // The status text is built before PExecutaOpcao, which clears m_dados.
    const QString gravado =
        FTextoEncerranteGravado(inclusao ? TFeitoEncerrante::Inclusao : TFeitoEncerrante::Alteracao, m_dados);
    // The same option starts again for the next closing, and the status line says what was saved.
    PExecutaOpcao(Opcao);
    Status->setText(gravado);
}

// Returns false, with the error shown, when the writer throws. The "Turno Não Encontrado..." text
// is shown on its own, without the generic prefix.
bool TFEncerrantes::PExclui()
{
    try {
        TGravaEncerrante(m_conexao).PExclui(m_dados);
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        MsgErro(texto == QLatin1String("Turno Não Encontrado...") ? texto
                                                                  : QStringLiteral("Erro na Exclusão!!!\rMotivo: ") + texto);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- search

void TFEncerrantes::BtPesquisarClick()
{
    // The screen returns to idle first; only a period confirmed in the dialog leads to a search.
    Cancela();
    if (!TFDigitaData::Pergunta(this))
        return;
    const QList<QStringList> linhas =
        Consultas().FPesquisa(LoginContext().CodEmpresa, FTextoParaData(TFDigitaData::PeriodoIni()),
                              FTextoParaData(TFDigitaData::PeriodoFim()));
    if (linhas.isEmpty()) {
        MsgInformacao(QStringLiteral("Não há registo de encerrantes no período digitado!"));
        return;
    }
    // Options are locked while the results are open; only Cancelar stays on.
    m_barra->PreencheGrade(linhas);
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtConsultar, BtPesquisar, BtOk})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    PDesc->setText(QStringLiteral("  Pesquisa de Encerrantes - Total de Registros Filtrados: ")
                   + QString::number(GridPesq->rowCount()));
    PCEncerra->hide();
    m_barra->AbreGrade(PPesq);
}

// The options dialog picks the report type. Type 1 prints only the per-cash part and type 0 only
// the general part (with its detail when chosen), on a page of its own; any other value prints
// both. Without an output nothing is printed.
void TFEncerrantes::PImprime()
{
    TFOpcoesImpEncerrante opcoes(this);
    ExecutaDialogo(&opcoes);
    const int tipo = opcoes.Tipo();
    // The detailed section needs both a confirmed dialog and its check box.
    const bool analitico = opcoes.Confirmado && opcoes.CkAnalitico->isChecked();
    std::unique_ptr<TSaidaRelatorio> saida = FAbreSaidaLista(this, {158, QStringLiteral("RELATORIO DE ENCERRANTE")});
    if (!saida)
        return;
    // The report reads the stored closing, not the grids on the screen.
    const TDadosEncerrante dados = TLeitorEncerrante(m_conexao).FFechamentoGuardado(m_dados);
    TRelatorioEncerrante relatorio(m_conexao, dados, *saida);
    if (tipo != 1) {
        relatorio.Geral();
        if (analitico)
            relatorio.Analitico();
        saida->NovaPagina();
    }
    if (tipo != 0)
        relatorio.PorCaixa();
    saida->Finaliza();
}

// Works only on a stored closing. Buttons are locked while the dialog runs, and the screen returns
// to idle when it ends.
void TFEncerrantes::BtComparaClick()
{
    if (!m_carregado)
        return;
    for (QPushButton* b : {BtAlterar, BtExcluir, BtCancelar, BtAnt, BtProx, BtCompara, BtImprimir})
        b->setEnabled(false);
    BarraProgress->show();
    // The dialog gets the progress bar to show its work; with WA_DeleteOnClose it frees itself
    // when closed.
    auto* compara = new TFComparaEncerra(m_dados, BarraProgress, this);
    compara->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(compara);
    Cancela();
    BarraProgress->hide();
}

void TFEncerrantes::BtEncAutomaticoClick()
{
    // Needs a shift and a valid closing date in m_dados.
    if (m_dados.CodTurno.isEmpty() || !m_dados.DtEncerra.isValid())
        return;
    const std::vector<TLeituraAutomatica> leituras = Consultas().FLeiturasAutomaticas(m_dados);
    if (leituras.empty()) {
        MsgInformacao(QStringLiteral("Não houve leitura automatica de encerrantes neste turno!"));
        return;
    }
    std::unique_ptr<TSaidaRelatorio> saida = FAbreSaidaLista(this, {158, QStringLiteral("ENCERRANTES AUTOMATICOS")});
    if (!saida)
        return;
    FImprimeEncerrantesAutomaticos(*saida, m_dados, leituras);
    saida->Finaliza();
}

// Chooses an open shift from a list and loads it as if the closing date had been confirmed.
void TFEncerrantes::SpPesqTurnosClick()
{
    if (!SpPesqTurnos->isEnabled())
        return;
    auto* lista = new TFListaTurnos(this);
    lista->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(lista);
    const TFListaTurnos::TEscolha e = TFListaTurnos::Escolha();
    // An empty code means no shift was chosen.
    if (e.CodTurno.isEmpty())
        return;
    // The chosen opening, closed on its end date.
    m_turno->SetCodigo(e.CodTurno);
    DtAbertura->SetData(e.DtMovimento);
    DtMovimento->SetData(e.DtTermino);
    DtMovimento->setFocus();
    // Runs the same loader as Enter on the closing date.
    DtMovimentoExit2();
}

void TFEncerrantes::MostraPesquisado(int linha)
{
    // Rows outside the result grid, such as -1 when nothing is chosen, are ignored.
    if (linha < 0 || linha >= GridPesq->rowCount())
        return;
    GridPesq->setCurrentCell(linha, 0);
    PLimpaCampos();
    m_dados.CodEmpresa = LoginContext().CodEmpresa;
    // Column 3 is the shift and column 1 the closing date, as PainelPesquisa declared them.
    m_dados.CodTurno = GridPesq->item(linha, 3)->text();
    m_dados.DtEncerra = FTextoParaData(GridPesq->item(linha, 1)->text());
    // When the closing cannot be loaded, the pages stay cleared.
    if (!TLeitorEncerrante(m_conexao).FCarregaFechamento(m_dados))
        return;
    // The search state means a closing is shown but no option is running.
    Opcao = TOpcao::Pesquisa;
    m_turno->SetCodigo(m_dados.CodTurno);
    DtMovimento->SetData(m_dados.DtEncerra);
    DtAbertura->SetData(m_dados.DtAbertura);
    PPesq->hide();
    PCEncerra->show();
    MostraCarregado();
    for (QPushButton* b : {BtAlterar, BtExcluir, BtImprimir, BtAnt, BtProx, BtCancelar, BtCompara, BtEncAutomatico})
        b->setEnabled(true);
}

// Shows a loaded closing locked. m_carregado is set before the product rebuild so its products are
// kept, and the list is emptied so the attendants are listed again.
void TFEncerrantes::MostraCarregado()
{
    PCabecalhoEnabled(false);
    PDadosEnabled(false);
    PMostraBombas();
    m_carregado = true;
    PMontaGridProdutos();
    MostraFrentistas->clear();
    PMostraArrayFrent();
}

// A closing already shown is altered, deleted or printed as it stands;
// with none the option starts.
void TFEncerrantes::OpcaoDoMostrado(TOpcao opcao)
{
    if (!m_carregado)
        PExecutaOpcao(opcao);
    else if (opcao == TOpcao::Lista)
        PImprime();
    else
        OperaCarregado(opcao);
}

// Only the latest closing may be altered or deleted; otherwise the header is refused and cleared.
void TFEncerrantes::OperaCarregado(TOpcao opcao)
{
    if (!TLeitorEncerrante(m_conexao).FEhUltimoFechamento(m_dados)) {
        RecusaCabecalho(QStringLiteral("O sistema não pode alterar ou excluir um encerrante enquanto existir um outro "
                                       "lançado após a ele!"));
        return;
    }
    Opcao.Inicia(opcao);
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtConsultar, BtPesquisar, BtAnt, BtProx})
        b->setEnabled(false);
    if (opcao == TOpcao::Exclusao) {
        ConfirmaExclusao();
        return;
    }
    // Cancelar is enabled only on the alteration path; deletion goes straight to its question.
    BtCancelar->setEnabled(true);
    AbreAlteracao();
}

// The closing shown opens for typing.
void TFEncerrantes::AbreAlteracao()
{
    // Clearing m_carregado makes product rebuilds read from the database again, so edited readings
    // carry through.
    m_carregado = false;
    PDadosEnabled(true);
    PMontaGridProdutos();
    // The same page flip as on inclusion fills the cash page before the user returns to the
    // nozzles.
    PCEncerra->setCurrentIndex(2);
    PCEncerra->setCurrentIndex(0);
    BtOk->setEnabled(true);
    GridBombas->setFocus();
}

// The closing shown is deleted after the question; the option starts again,
// saying what was deleted. No cancels.
void TFEncerrantes::ConfirmaExclusao()
{
    if (!MsgPergunta(QStringLiteral("Deseja excluir este encerramento?"))) {
        Cancela();
        return;
    }
    // Built before deletion, since PExecutaOpcao clears m_dados; the status is shown only when the
    // deletion succeeded.
    const QString excluido = FTextoEncerranteGravado(TFeitoEncerrante::Exclusao, m_dados);
    const bool foi = PExclui();
    PExecutaOpcao(TOpcao::Exclusao);
    if (foi)
        Status->setText(excluido);
}

// ---------------------------------------------------------------- keys

bool TFEncerrantes::TrataTecla(QKeyEvent* evento)
{
    // The bar handles keys first. It is told whether an option is running, a closing is shown or
    // the search panel is open, and is given Cancela to run.
    if (m_barra->TrataTecla(evento, focusWidget(), !Opcao.Ociosa() || m_carregado || PPesq->isVisible(),
                            [this] { Cancela(); }))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFEncerrantes::TeclaFuncao(int numero)
{
    // Function keys go first to the bar's buttons and then to the base form.
    return m_barra->TeclaFuncao(numero) || TFrmChildBasico::TeclaFuncao(numero);
}
