/*
 * Provides two dialogs that share a filter base, TFiltroSolicitacoes. The base supplies the
 * salesperson and product filters, a DAO for lookups and validation of the focused field on Enter.
 * The search dialog adds client and period filters, lists the matching requests in a grid and
 * returns the chosen request number. The report dialog adds period, branch range and ordering
 * filters. It builds the report rows, asks through TTelaImp whether to cancel, preview or print,
 * and then calls FImprimeRelatorioSolicitacoes with a progress bar. Each subclass checks its own
 * fields in ValidaCampo and passes the rest to the base.
 */
#include "sales/items/solicitacoes/PesqSolProdNaoDisp.h"

#include "core/FuncoesData.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/items/CamposItens.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "sales/items/solicitacoes/ImpressaoSolicitacoes.h"
#include "sales/items/solicitacoes/RelatorioSolicitacoes.h"
#include "sales/items/solicitacoes/SolProdNaoDisp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The text is read as UTF-8 so accents survive, and the object name as Latin-1. Every button built
// here is also clicked by Enter.
TDefBotao BotaoSolicitacoes(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).ClicaComEnter();
}
// The filters both screens have: the salesperson on the first row, the
// product on the third; each screen fills the other rows.
const TItemPagina kFiltrosComuns[] = {
    {TDefCampo(QStringLiteral("Vendedor"), QStringLiteral("CodVendedor")).Tamanho(4), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraVendedor"), {}, {}), {0, 2}},
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")).Tamanho(6).Maiusculas(), {2, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")).Tamanho(50), {2, 2}},
};
// Fills rows 1 and 3, which the common filters leave free. Codes go in column 0 and their
// descriptions in column 2.
const TItemPagina kFiltrosPesquisa[] = {
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8).Maiusculas(), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).Tamanho(60), {1, 2}},
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DtInicial")).Data(), {3, 0}},
    {TDefCampo(QString(), QStringLiteral("DtFim")).Data(), {3, 2}},
};
// Column 0 holds the request number that Escolhe reads back.
const TItemPagina kResultadoPesquisa[] = {
    {TDefGrade(QStringLiteral("DbGridSolicitacoes"), {QStringLiteral("COD.SOL"), QStringLiteral("CLIENTE"), QStringLiteral("NOME"),
                                                      QStringLiteral("E-MAIL"), QStringLiteral("TELEFONE")})},
};
const TItemPagina kBotoesPesquisa[] = {
    {BotaoSolicitacoes("&Pesquisa", "BtPesq")},
    {BotaoSolicitacoes("&Limpar", "BtLimpar")},
    {BotaoSolicitacoes("&Voltar", "BtVoltar")},
    {BotaoSolicitacoes("&OK", "BtOK")},
};
// The period goes on row 1, and the first and last branch go on rows 3 and 4. The product keeps
// row 2 from the common filters.
const TItemPagina kFiltrosRelatorio[] = {
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DtInicio")).Data(), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("Dtfim")).Data(), {1, 2}},
    {TDefCampo(QStringLiteral("Filial inicial"), QStringLiteral("CodEmpresa1")).Tamanho(2).Maiusculas(), {3, 0}},
    {TDefCampo(QStringLiteral("Filial final"), QStringLiteral("CodEmpresa2")).Tamanho(2).Maiusculas(), {4, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraEmpresa1"), {}, {}), {3, 2}},
    {TDefCombo(QString(), QStringLiteral("MostraEmpresa2"), {}, {}), {4, 2}},
};
// The values "0" to "3" reach the report filter as integers. "3" is the default set by the
// constructor and by Limpa.
const TItemPagina kOrdemRelatorio[] = {
    {TDefRadio(QStringLiteral("Ordenar relatório por:"), QStringLiteral("RgOrdenar"),
               {QStringLiteral("Data de Solicitação"), QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"),
                QStringLiteral("Produtos mais solicitados")},
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})},
};
const TItemPagina kBotoesRelatorio[] = {
    {BotaoSolicitacoes("&Imprimir", "BtnImprimir")},
    {BotaoSolicitacoes("&Limpar", "BtnLimpar")},
    {BotaoSolicitacoes("&Sair", "BtnSair")},
};

QDate DataPesqSolProdNaoDisp(const TEditData* e)
{
    return FTextoParaData(e->text());
}

} // namespace

// ---------------------------------------------------------------- filters

TFiltroSolicitacoes::TFiltroSolicitacoes(QWidget* pai) : TFrmBasico(pai)
{
    // The dialog is not deleted on close, so its fields, such as NumSolicitacao, can still be read
    // after it returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_dao = std::make_unique<TClassSolProdNaoDispDAO>(TFrmBasico::ConexaoPrincipal());
    // Adds a section to the dialog and keeps its page in m_filtros, so the subclass constructors
    // declare their extra filters into the same grid.
    TDeclaraPagina p = TDeclaraPagina::Parte(this);
    m_filtros = p.pagina;
    ATRIBUI_DECLARADOS(p.Declara(kFiltrosComuns), CodVendedor, MostraVendedor, CodProd, MostraProduto);
    // Each combo item shows the salesperson's name and carries the code as item data. Index -1
    // leaves no salesperson selected at start.
    auto vendedores = m_dao->FListaVendedores();
    for (int i = 0; i < vendedores->Count(); ++i)
        MostraVendedor->addItem(vendedores->GetItem(i).Nome, vendedores->GetItem(i).CodVendedor);
    MostraVendedor->setCurrentIndex(-1);
    LigaCodigoLista(CodVendedor, MostraVendedor);
    // Only shows the description that ValidaProduto fills in.
    MostraProduto->setEnabled(false);
}

TFiltroSolicitacoes::~TFiltroSolicitacoes() = default;

bool TFiltroSolicitacoes::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // When the focused field fails validation, Enter is consumed here and never reaches
    // TFrmBasico::TrataTecla.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !ValidaCampo(ControleDaTecla()))
        return true;
    return TFrmBasico::TrataTecla(evento);
}

// Fields other than the salesperson and product pass unchecked here. The product check may open
// the product search.
bool TFiltroSolicitacoes::ValidaCampo(QWidget* campo)
{
    if (campo == CodVendedor)
        return ValidaVendedor();
    return campo != CodProd || ValidaProduto(true);
}

bool TFiltroSolicitacoes::ValidaVendedor()
{
    // Width 4 matches the padding the search applies to the salesperson code.
    return FValidaCodigoLista(CodVendedor, MostraVendedor, 4, QStringLiteral("Vendedor não cadastrado."));
}

// An empty code passes when abrePesquisa is false, so the filter is simply unused. When
// abrePesquisa is true, the product search opens, and choosing nothing also passes. A code that is
// found is padded to 6 with ZeroEsquerda and written back with its description.
bool TFiltroSolicitacoes::ValidaProduto(bool abrePesquisa)
{
    QString codigo = CodProd->text().trimmed();
    if (codigo.isEmpty()) {
        if (!abrePesquisa)
            return true;
        codigo = FEscolheProdutoPesquisa(this).Codigo;
        if (codigo.isEmpty())
            return true;
    }
    codigo = ZeroEsquerda(codigo, 6);
    const TDadosProdutoSolicitado p = m_dao->FDadosProduto(codigo);
    // An empty CodProd in the DAO's answer means the product was not found. Both fields are
    // cleared and focus returns to the code.
    if (p.CodProd.isEmpty()) {
        MsgAviso(QStringLiteral("Código do produto inválido."));
        CodProd->clear();
        MostraProduto->clear();
        CodProd->setFocus();
        return false;
    }
    CodProd->setText(codigo);
    MostraProduto->setText(p.Descricao);
    return true;
}

// Only the edge named by `inicial` is checked. A blank edge gets a fixed far date, so the period
// is open on that side; for example, both blank give 01/01/1950 to 01/01/2999. A filled edge is
// checked against the other edge by ValidaPeriodoMask.
bool TFiltroSolicitacoes::ValidaData(TEditData* inicio, TEditData* fim, bool inicial)
{
    TEditData* e = inicial ? inicio : fim;
    if (e->Vazia()) {
        e->setText(inicial ? QStringLiteral("01/01/1950") : QStringLiteral("01/01/2999"));
        return true;
    }
    return ValidaPeriodoMask(inicio, fim, QStringLiteral("Data inicial"),
                             inicial ? QStringLiteral("data final") : QStringLiteral("Data final"),
                             inicial ? QStringLiteral("Ini") : QStringLiteral("Fim"), false);
}

// ---------------------------------------------------------------- search

const TCliqueMembro<TfrmPesqSolProdNaoDisp> TfrmPesqSolProdNaoDisp::kCliques[] = {
    {&TfrmPesqSolProdNaoDisp::BtPesq, &TfrmPesqSolProdNaoDisp::PPesquisaSolicitacoes},
    {&TfrmPesqSolProdNaoDisp::BtLimpar, &TfrmPesqSolProdNaoDisp::Limpa},
    {&TfrmPesqSolProdNaoDisp::BtVoltar, &QDialog::reject},
    {&TfrmPesqSolProdNaoDisp::BtOK, &TfrmPesqSolProdNaoDisp::Escolhe},
};

// Extends the base filter grid with the client and the period, then adds the result grid and the
// buttons. A double click chooses the same way as OK. The NumSolicitacao property starts at 0, so
// leaving by Voltar reports 0.
TfrmPesqSolProdNaoDisp::TfrmPesqSolProdNaoDisp(QWidget* pai) : TFiltroSolicitacoes(pai)
{
    setObjectName(QStringLiteral("frmPesqSolProdNaoDisp"));
    setWindowTitle(QStringLiteral("Pesquisa de Solicitações de Produtos não Disponíveis"));
    TDeclaraPagina p(qobject_cast<QGridLayout*>(m_filtros->layout()));
    ATRIBUI_DECLARADOS(p.Declara(kFiltrosPesquisa), CodCliente, MostraCliente, DtInicial, DtFim);
    MostraCliente->setEnabled(false);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kResultadoPesquisa), DbGridSolicitacoes);
    DbGridSolicitacoes->verticalHeader()->hide();
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesPesquisa), BtPesq, BtLimpar, BtVoltar, BtOK);
    FLigaCliques(this, kCliques);
    connect(DbGridSolicitacoes, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    setProperty("NumSolicitacao", 0);
    resize(720, 420);
}

// An empty code opens the client search and takes whatever comes back, even nothing, and passes. A
// typed code is padded to 8; an empty name from the DAO means the client is not registered.
bool TfrmPesqSolProdNaoDisp::ValidaCliente()
{
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        const TResultadoPesquisa escolhido = FEscolheClientePesquisa(this);
        CodCliente->setText(escolhido.Codigo);
        MostraCliente->setText(escolhido.Descricao);
        return true;
    }
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const TDadosCliente d = m_dao->FDadosCliente(codigo);
    if (d.Nome.isEmpty()) {
        MsgAviso(QStringLiteral("Cliente não cadastrado."));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(d.Nome);
    return true;
}

void TfrmPesqSolProdNaoDisp::PPesquisaSolicitacoes()
{
    // Both period edges are validated first so blanks get their far dates. The product is
    // validated without opening the search.
    if (!ValidaData(DtInicial, DtFim, true) || !ValidaData(DtInicial, DtFim, false) || !ValidaProduto(false))
        return;
    const bool vendedor = !CodVendedor->text().trimmed().isEmpty();
    const bool cliente = !CodCliente->text().trimmed().isEmpty();
    const bool produto = !CodProd->text().trimmed().isEmpty();
    // Unused filters are passed as empty strings. Used ones are padded to 4, 8 or 6, and the
    // branch comes from the login context.
    const QList<QStringList> linhas = FPesquisaSolicitacoes(
        TFrmBasico::ConexaoPrincipal(), LoginContext().CodEmpresa,
        vendedor ? ZeroEsquerda(CodVendedor->text().trimmed(), 4) : QString(),
        cliente ? ZeroEsquerda(CodCliente->text().trimmed(), 8) : QString(),
        produto ? ZeroEsquerda(CodProd->text().trimmed(), 6) : QString(), DataPesqSolProdNaoDisp(DtInicial),
        DataPesqSolProdNaoDisp(DtFim));
    PPreencheLinhas(DbGridSolicitacoes, linhas);
    // An empty result warns and runs Limpa, which clears the filters as well as the grid.
    if (DbGridSolicitacoes->rowCount() == 0) {
        MsgAviso(QStringLiteral("Não existem dados para esta pesquisa."));
        Limpa();
        return;
    }
    // Selecting the first row lets OK or Enter choose it at once.
    DbGridSolicitacoes->setCurrentCell(0, 0);
    DbGridSolicitacoes->setFocus();
}

void TfrmPesqSolProdNaoDisp::Limpa()
{
    for (QLineEdit* e : {CodVendedor, CodCliente, MostraCliente, CodProd, MostraProduto, static_cast<QLineEdit*>(DtInicial),
                         static_cast<QLineEdit*>(DtFim)})
        e->clear();
    MostraVendedor->setCurrentIndex(-1);
    DbGridSolicitacoes->setRowCount(0);
    CodVendedor->setFocus();
}

// Reads column 0 of the current row as an integer into both the member and the property. With no
// valid row both are left as they were, and the dialog is still accepted.
void TfrmPesqSolProdNaoDisp::Escolhe()
{
    const int r = DbGridSolicitacoes->currentRow();
    if (r >= 0 && r < DbGridSolicitacoes->rowCount()) {
        NumSolicitacao = DbGridSolicitacoes->item(r, 0)->text().toInt();
        setProperty("NumSolicitacao", NumSolicitacao);
    }
    accept();
}

// Client and period fields are handled here; the salesperson and product go to the base.
bool TfrmPesqSolProdNaoDisp::ValidaCampo(QWidget* campo)
{
    if (campo == CodCliente)
        return ValidaCliente();
    if (campo == DtInicial || campo == DtFim)
        return ValidaData(DtInicial, DtFim, campo == DtInicial);
    return TFiltroSolicitacoes::ValidaCampo(campo);
}

// ---------------------------------------------------------------- report

const TCliqueMembro<TRlSolProd> TRlSolProd::kCliques[] = {
    {&TRlSolProd::BtnImprimir, &TRlSolProd::BtnImprimirClick},
    {&TRlSolProd::BtnLimpar, &TRlSolProd::Limpa},
    {&TRlSolProd::BtnSair, &QDialog::reject},
};

// Extends the base filter grid with the period and the branch range. Both branch combos get the
// same branches, with first as the text and second as the item data. The progress bar stays hidden
// until printing starts.
TRlSolProd::TRlSolProd(QWidget* pai) : TFiltroSolicitacoes(pai)
{
    setObjectName(QStringLiteral("RlSolProd"));
    setWindowTitle(QStringLiteral("Relatório de Solicitações de Produtos não Disponíveis"));
    TDeclaraPagina p(qobject_cast<QGridLayout*>(m_filtros->layout()));
    ATRIBUI_DECLARADOS(p.Declara(kFiltrosRelatorio), DtInicio, Dtfim, CodEmpresa1, CodEmpresa2, MostraEmpresa1, MostraEmpresa2);
    for (const auto& filial : FFiliaisSolicitacoes(TFrmBasico::ConexaoPrincipal()))
        for (QComboBox* c : {MostraEmpresa1, MostraEmpresa2})
            c->addItem(filial.first, filial.second);
    for (auto [campo, lista] : {std::pair{CodEmpresa1, MostraEmpresa1}, std::pair{CodEmpresa2, MostraEmpresa2}}) {
        lista->setCurrentIndex(-1);
        LigaCodigoLista(campo, lista);
    }
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kOrdemRelatorio), RgOrdenar);
    RgOrdenar->DefineValor(QStringLiteral("3"));
    Barra = new QProgressBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->hide();
    layout()->addWidget(Barra);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesRelatorio), BtnImprimir, BtnLimpar, BtnSair);
    FLigaCliques(this, kCliques);
}

// The code is first checked against its list with width 2. Then, whichever field is being checked,
// a last branch below the first is refused on that field. The comparison is on text: first "05"
// with last "03" is refused.
bool TRlSolProd::ValidaFilial(QLineEdit* campo, QComboBox* lista)
{
    if (!FValidaCodigoLista(campo, lista, 2, QStringLiteral("Filial não cadastrada.")))
        return false;
    const QString a = CodEmpresa1->text().trimmed(), b = CodEmpresa2->text().trimmed();
    if (!a.isEmpty() && !b.isEmpty() && b < a)
        return FRecusaCampo(campo, QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira."));
    return true;
}

// Also resets the ordering to its default "3".
void TRlSolProd::Limpa()
{
    for (QLineEdit* e : {CodVendedor, CodProd, MostraProduto, CodEmpresa1, CodEmpresa2, static_cast<QLineEdit*>(DtInicio),
                         static_cast<QLineEdit*>(Dtfim)})
        e->clear();
    for (QComboBox* c : {MostraVendedor, MostraEmpresa1, MostraEmpresa2})
        c->setCurrentIndex(-1);
    RgOrdenar->DefineValor(QStringLiteral("3"));
}

void TRlSolProd::BtnImprimirClick()
{
    ValidaVendedor();
    if (!ValidaData(DtInicio, Dtfim, true) || !ValidaData(DtInicio, Dtfim, false)
        || !ValidaFilial(CodEmpresa1, MostraEmpresa1) || !ValidaFilial(CodEmpresa2, MostraEmpresa2) || !ValidaProduto(false))
        return;
    // The filter takes the codes as typed, without padding. The dates have already had their
    // blanks filled by ValidaData.
    const TFiltroRelatorioSolicitacoes filtro = TFiltroRelatorioSolicitacoes::Digitado(
        DataPesqSolProdNaoDisp(DtInicio), DataPesqSolProdNaoDisp(Dtfim), CodVendedor->text(), CodEmpresa1->text(),
        CodEmpresa2->text(), CodProd->text(), RgOrdenar->Valor().toInt());
    TMemTable q;
    PMontaRelatorioSolicitacoes(TFrmBasico::ConexaoPrincipal(), filtro, q);
    // No rows means nothing to print: the user is warned and the filters are cleared.
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não existem dados a serem impressos."));
        Limpa();
        return;
    }
    auto* conexao = TFrmBasico::ConexaoPrincipal();
    TTelaImp tela(this, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("RlSolProd");
    // Preset to "C", so a print dialog that leaves the option untouched counts as a cancel. "V"
    // previews, and any other answer prints.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    const bool impresso = FImprimeRelatorioSolicitacoes(
        conexao, q, DtInicio->text() + QStringLiteral(" à ") + Dtfim->text(), resposta == QLatin1String("V"),
        [this](int feitas, int total) {
            Barra->setMaximum(total);
            Barra->setValue(feitas);
            Barra->show();
        });
    // False means the listing is not configured; the filters are then kept.
    if (!impresso)
        return;
    Barra->hide();
    Limpa();
}

// Period and branch fields are handled here; the branch fields are paired with their own combos.
bool TRlSolProd::ValidaCampo(QWidget* campo)
{
    if (campo == DtInicio || campo == Dtfim)
        return ValidaData(DtInicio, Dtfim, campo == DtInicio);
    if (campo == CodEmpresa1 || campo == CodEmpresa2)
        return ValidaFilial(static_cast<QLineEdit*>(campo), campo == CodEmpresa1 ? MostraEmpresa1 : MostraEmpresa2);
    return TFiltroSolicitacoes::ValidaCampo(campo);
}
