// Product register: the search grid and the previous/next buttons.
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/products/FProProdu.h"
#include "registers/products/SqlPesquisaProduto.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/pesquisa/Pesquisas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace pesquisaprod {

// The search line above the grid, and the stock of the product picked below it.
const TItemPagina kPainelPesquisa[] = {
    {TDefRotulo(QStringLiteral("LbPesquisa"), QStringLiteral("Digite sua pesquisa:"))},
    {TDefCampo(QString(), QStringLiteral("EdtPesquisa")).Tamanho(50).Maiusculas()},
    {TDefBotao(QStringLiteral("Localizar"), QStringLiteral("BtLocalizar"))},
    {TDefCombo(QStringLiteral("Ordenar por"), QStringLiteral("Ordenar"),
               {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Descrição 2"),
                QStringLiteral("Descrição 3"), QStringLiteral("Referência"), QStringLiteral("Ref.Fabricante")},
               {})
         .Padrao(QStringLiteral("Código"))},
};
// LbEstoque starts empty. AtualizaEstoqueGrade fills it with the stock of the grid's current row,
// and it keeps its last text when the query has no row.
const TItemPagina kPainelConsulta[] = {
    {TDefRotulo(QStringLiteral("LbTituloEstoque"), QStringLiteral("Estoque:"))},
    {TDefRotulo(QStringLiteral("LbEstoque"))},
};

} // namespace pesquisaprod

// Builds the search-mode widgets once, as hidden children of PainelCampos: the search bar, the
// product grid bound to m_consProd, and the stock panel. BtPesqClick shows them, and
// EntraEstadoEscolhido or PVoltarDaPesquisa hide them again. It also wires three things: the
// "Configurar Pesquisa" menu to a right-click on BtPesq and on the grid, Localizar to run the
// search and save its context, and a choice in the grid to VoltaCons.
void TFCdProd::CriaPesquisa()
{
    using namespace pesquisaprod;
    auto* topo = new QWidget(PainelCampos());
    topo->setObjectName(QStringLiteral("PanelPesquisa"));
    TDeclaraPagina p(topo);
    p.grade->setContentsMargins(0, 0, 0, 0);
    // Column 1 of the bar's layout takes the spare width.
    p.grade->setColumnStretch(1, 1);
    ATRIBUI_DECLARADOS(p.Declara(kPainelPesquisa), LbPesquisa, EdtPesquisa, BtLocalizar, Ordenar);
    // The search controls are not fields of the product.
    EdtPesquisa->setProperty("tag", 99);
    Ordenar->setProperty("tag", 99);
    // Shown again through LbPesquisa->parentWidget(), which is this panel.
    topo->hide();

    GridProdutos = new TGradeDados(PainelCampos());
    GridProdutos->setObjectName(QStringLiteral("GridProdutos"));
    GridProdutos->hide();
    GridProdutos->setContextMenuPolicy(Qt::CustomContextMenu);
    // Owned by the form. It is closed and detached from the grid whenever the search is left or
    // its configuration changes, so the grid never points at a stale result.
    m_consProd = new TQuery(this);
    m_consProd->setObjectName(QStringLiteral("QConsProd"));
    PanelConsulta = new QWidget(PainelCampos());
    PanelConsulta->setObjectName(QStringLiteral("PanelConsulta"));
    TDeclaraPagina c(PanelConsulta);
    c.grade->setColumnStretch(1, 1);
    ATRIBUI_DECLARADOS(c.Declara(kPainelConsulta), LbEstoque);
    PanelConsulta->hide();

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopPesquisa"));
    QAction* configurar = menu->addAction(QStringLiteral("Configurar Pesquisa"));
    configurar->setObjectName(QStringLiteral("Pesquisa"));
    connect(configurar, &QAction::triggered, this, [this] { PesquisaClick(); });
    // findChild is used without a check, so a button named BtPesq must already exist on the form
    // before CriaPesquisa runs.
    auto* btPesq = findChild<QPushButton*>(QStringLiteral("BtPesq"));
    btPesq->setContextMenuPolicy(Qt::CustomContextMenu);
    // The same menu serves both widgets; the click point is mapped from widget to screen
    // coordinates so the menu opens where the mouse is.
    connect(btPesq, &QWidget::customContextMenuRequested, this, [this, menu, btPesq](const QPoint& p) {
        menu->popup(btPesq->mapToGlobal(p));
    });
    connect(GridProdutos, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) {
        menu->popup(GridProdutos->mapToGlobal(p));
    });
    // The context is saved after the search, so the kept code is the first row of the new result.
    connect(BtLocalizar, &QPushButton::clicked, this, [this] {
        PPesquisaProdutos(EdtPesquisa->text());
        PGuardaContextoPesquisa();
    });
    connect(GridProdutos, &TGradeDados::Escolhido, this, [this] { VoltaCons(); });
}

// The grid is visible only between BtPesqClick and the hides in EntraEstadoEscolhido or
// PVoltarDaPesquisa, so its visibility marks search mode.
bool TFCdProd::PesquisaAberta() const { return GridProdutos->isVisible(); }

// Switches the register into search mode. It hides the button panel and the pages, shows the
// search bar, grid and stock panel, drops any old result, empties the edit and blocks editing. It
// then restores the kept search when that setting is on. OrdemNavegacao becomes "Descrição", so
// later previous/next moves go by description.
void TFCdProd::BtPesqClick()
{
    OrdemNavegacao = QStringLiteral("Descrição");
    DefineStatus(0, QStringLiteral("Pesquisa"));
    TabelaPesquisa() = QStringLiteral("PRODUTO");
    PanelBtns->hide();
    PageProdutos->hide();
    LbPesquisa->parentWidget()->show();
    ProdutoSelecionado = true;
    GridProdutos->show();
    PanelConsulta->show();
    // The old result is closed first. PRestauraContextoPesquisa then reopens it only when text or
    // a code was kept, so otherwise the grid starts empty.
    m_consProd->Close();
    EdtPesquisa->clear();
    EdtPesquisa->setFocus();
    PermiteEditar = false;
    PRestauraContextoPesquisa();
}

// The SQL comes from PesquisaProduto with the combo's index (0 "Código" through 5
// "Ref.Fabricante"), the product code mode, the per-branch price flag and the movement date.
// FAbrePesquisaProduto then opens it with the typed text.
void TFCdProd::PPesquisaProdutos(const QString& texto)
{
    TConexao* c = Conexao();
    // Kept so an empty result can put the query's statement back as it was before this search.
    const QString sqlAnterior = m_consProd->SQL().Text();
    const bool precoPorFilial = Param(QStringLiteral("PARAFAT"), QStringLiteral("PRECOPORFILIAL")) == QLatin1String("S");
    FAbrePesquisaProduto(*m_consProd, c,
                         Consultas().PesquisaProduto(Ordenar->currentIndex(), ModoCodigoProduto, precoPorFilial,
                                                     LoginContext().DataMovimentoData()),
                         texto);
    // An empty result warns, then clears and refocuses the edit for a new try. It closes the
    // query, restores the previous SQL and leaves the grid with no dataset.
    if (m_consProd->IsEmpty()) {
        MsgAviso(QStringLiteral("Não existem produtos cadastrados com essas iniciais."));
        EdtPesquisa->clear();
        EdtPesquisa->setFocus();
        m_consProd->Close();
        m_consProd->SQL().SetText(sqlAnterior);
        GridProdutos->DefineDataSet(nullptr);
        return;
    }
    // The grid is attached only to a non-empty result. The column decimals then follow the PRODUTO
    // configuration, and the stock label follows the current row.
    GridProdutos->DefineDataSet(m_consProd);
    PAplicaDecimaisPesquisa(c, QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), *GridProdutos);
    GridProdutos->setFocus();
    AtualizaEstoqueGrade();
}

void TFCdProd::AtualizaEstoqueGrade()
{
    // With no open row there is nothing to look up, so the label keeps its previous value.
    if (!m_consProd->Active() || m_consProd->IsEmpty())
        return;
    const double estoque = Consultas().EstoqueNaFilial(m_consProd->FieldByName(QStringLiteral("CODPROD")).AsString());
    LbEstoque->setText(FFormataValorMascara(QStringLiteral("#,##0.00"), estoque));
}

// Runs when a grid row is chosen. With a row, it saves the context, shows that product (trimmed
// CODPROD) and enters the chosen state. With no row while the grid is visible, it returns to the
// plain register through PVoltarDaPesquisa and returns before the close below.
void TFCdProd::VoltaCons()
{
    // The option is set before PMostraDados, so the product loads as a consultation.
    OpcaoProd.Inicia(TOpcao::Pesquisa);
    Opcao = TOpcao::Consulta;
    DefineStatus(1, QString());
    DefineStatus(0, QStringLiteral("Consulta"));
    PermiteEditar = false;
    if (m_consProd->Active() && !m_consProd->IsEmpty()) {
        PGuardaContextoPesquisa();
        CodProdMostrar = m_consProd->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        PMostraDados();
    } else if (GridProdutos->isVisible()) {
        PVoltarDaPesquisa();
        return;
    }
    // The code was read above, before the query is closed here.
    m_consProd->Close();
    GridProdutos->DefineDataSet(nullptr);
    EntraEstadoEscolhido();
}

// The state after a product is chosen: consultation with fields disabled, search widgets hidden
// and permissions applied. The two button loops run after PTestaPermissao, so their states are the
// final ones for those buttons. Only cancel and previous/next stay usable, alongside CalculaCusto.
void TFCdProd::EntraEstadoEscolhido()
{
    OpcaoProd.Inicia(TOpcao::Pesquisa);
    Opcao = TOpcao::Consulta;
    PermiteEditar = false;
    DefineStatus(0, QStringLiteral("Consulta"));
    PanelBtns->show();
    PageProdutos->show();
    PCamposNaoEnabled();
    GridProdutos->hide();
    PanelConsulta->hide();
    LbPesquisa->parentWidget()->hide();
    PTestaPermissao();
    for (const char* b : {"BtInc", "BtPesq", "BtLista", "BtCons", "BtOk"})
        Botao(b, false);
    CalculaCusto->setEnabled(true);
    ProdutoSelecionado = true;
    for (const char* b : {"BtCancelar", "BtAnterior", "BtProximo"})
        Botao(b, true);
    // Always opens on the first page, whatever page was current before.
    PageProdutos->setCurrentWidget(DadosIniciais);
}

// Leaves search without choosing a product. ProductoSelecionado becomes false, both status
// sections are cleared and HabilitaOpcao resets the options.
void TFCdProd::PVoltarDaPesquisa()
{
    // Called first, while the query is still open, so the current row's code can be kept.
    PGuardaContextoPesquisa();
    PanelBtns->show();
    PageProdutos->show();
    ProdutoSelecionado = false;
    m_consProd->Close();
    GridProdutos->DefineDataSet(nullptr);
    GridProdutos->hide();
    PanelConsulta->hide();
    LbPesquisa->parentWidget()->hide();
    DefineStatus(0, QString());
    DefineStatus(1, QString());
    HabilitaOpcao();
}

// Only when PARACAD's PESQCADPRODMANTERCONTEXTO is "S". The text is always kept. The code is kept
// only when there is a row; otherwise the previously kept code stays.
void TFCdProd::PGuardaContextoPesquisa()
{
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("PESQCADPRODMANTERCONTEXTO")) != QLatin1String("S"))
        return;
    TextoPesquisaMantido = EdtPesquisa->text();
    if (m_consProd->Active() && !m_consProd->IsEmpty())
        CodProdPesquisaMantido = m_consProd->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
}

void TFCdProd::PRestauraContextoPesquisa()
{
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("PESQCADPRODMANTERCONTEXTO")) != QLatin1String("S"))
        return;
    // With nothing kept, no search runs and the grid opens empty.
    if (TextoPesquisaMantido.isEmpty() && CodProdPesquisaMantido.isEmpty())
        return;
    EdtPesquisa->setText(TextoPesquisaMantido);
    // Reruns the kept search. An empty result goes through the warning path of PPesquisaProdutos.
    // Otherwise the cursor moves to the kept code.
    PPesquisaProdutos(TextoPesquisaMantido);
    if (m_consProd->Active() && !m_consProd->IsEmpty())
        m_consProd->Locate(QStringLiteral("CODPROD"), QVariantList{CodProdPesquisaMantido});
}

// Only a master user may open the search configuration. After the modal dialog closes, the query
// is closed and the grid detached, so nothing is shown until the next Localizar.
void TFCdProd::PesquisaClick()
{
    if (!UsuarioMestre()) {
        MsgAviso(QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa."));
    } else {
        TabelaPesquisa() = QStringLiteral("PRODUTO");
        (new TFConfPesq(this))->ExecutaModal();
        m_consProd->Close();
        GridProdutos->DefineDataSet(nullptr);
    }
    // Focus returns to the edit only in search mode, when it is visible and enabled.
    if (EdtPesquisa->isVisible() && EdtPesquisa->isEnabled())
        EdtPesquisa->setFocus();
}

void TFCdProd::RegistroAnterior() { PNavega(false); }
void TFCdProd::ProximoRegistro() { PNavega(true); }

// Finds the product before or after the shown one. With OrdemNavegacao "Código" it goes by code
// alone; any other value goes by description, with the code also passed. A blank answer shows a
// message and leaves the current product on screen.
void TFCdProd::PNavega(bool proximo)
{
    const QString cod = CodProd->text().trimmed();
    const QString achado = OrdemNavegacao == QStringLiteral("Código")
                               ? Consultas().VizinhoPorCodigo(cod, proximo)
                               : Consultas().VizinhoPorDescricao(Descricao->text(), cod, proximo);
    if (achado.trimmed().isEmpty()) {
        MsgInformacao(proximo ? QStringLiteral("Produto posterior não encontrado.")
                              : QStringLiteral("Produto anterior não encontrado."));
        return;
    }
    CodProdMostrar = achado.trimmed();
    PMostraDados();
}

// Keeps a single non-modal TFProProdu. The tag is handed over on every call, and each Escolhido
// from it calls MostraProdutoEscolhido.
void TFCdProd::SelecionaProduto(int tag)
{
    // One selection form, shown beside the register without waiting: the
    // register stays usable and shows each product chosen there.
    if (m_selecao && !m_selecao->isVisible()) {
        // Closed (by a choice or by the user): it frees itself; a new one is made.
        m_selecao->disconnect(this);
        m_selecao = nullptr;
    }
    if (!m_selecao) {
        // Created with no parent, so it is a separate top-level window.
        m_selecao = new TFProProdu;
        connect(m_selecao, &TFProProdu::Escolhido, this, &TFCdProd::MostraProdutoEscolhido);
    }
    m_selecao->Tag = tag;
    m_selecao->show();
    m_selecao->raise();
    m_selecao->activateWindow();
}

void TFCdProd::MostraProdutoEscolhido(const QString& escolhido)
{
    // A copy: the code may be the search result's own, emptied below.
    const QString codigo = escolhido.trimmed();
    // A product being typed, altered or deleted is not replaced.
    if (codigo.isEmpty() || OpcaoProd.Grava() || OpcaoProd.EmExclusao())
        return;
    // The shared search result is cleared before the product is shown. EntraEstadoEscolhido then
    // puts the register in consultation with previous/next enabled.
    ResultadoPesqProduto().Limpa();
    CodProdMostrar = codigo;
    PMostraDados();
    EntraEstadoEscolhido();
}
