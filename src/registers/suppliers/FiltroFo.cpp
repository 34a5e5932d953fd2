/*
 * The supplier listing and label screen: filter fields on the "Seleção" page, report options and
 * buttons, each built from the constant tables below. Tag sets the mode: 2 builds a label grid
 * that BtImp prints, 1 shows the listing in GridVendas, and any other value prints it as text,
 * while the "Total" option draws a drawn listing instead. The listing's columns come from the
 * VARCOREL rows of this form; m_varCorel is published through TabelaVarCorel() and
 * NomeRelatorioVarCorel() while the form is open, and the shared VarCorel functions fill the
 * hidden GridAux and GridTot from it. Enter on a filter runs its check through TrataTecla, Ok runs
 * some checks again before MontaConsulta builds the query, and btLimparClick returns the screen to
 * its first state after each report.
 */
#include "registers/suppliers/FiltroFo.h"

#include "core/ui/AbreLista.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/Canvas.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/EscritorPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "registers/suppliers/EtiquetasFornecedor.h"
#include "registers/suppliers/ListaFornece.h"
#include "registers/suppliers/ListagemFornecedores.h"
#include "printing/labels/DMPesquisa.h"
#include "printing/labels/EtiquetasTexto.h"
#include "printing/labels/TabEtqConfigCliFor.h"
#include <QHeaderView>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// Set by each constructor to the newest instance; being a QPointer it reads null once that form is
// destroyed.
QPointer<TFFiltroFo> FFiltroFo;

namespace {

// The label quantity: up to three digits.
class TDelegadoQuantidade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The validator takes zero to three digits, so an empty quantity is accepted while "1234" or
    // "1a" are not.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), e));
        return w;
    }
};

const QString kAviso = QStringLiteral("Aviso");
const QString kNomeForm = QStringLiteral("FFILTROFO");

// Columns of the definition grid laid out by the column engine.
enum { dTabela, dCampo, dColuna, dLargura, dCalculado, dFormula, dTotalCol, dTotal, dMascara, dTitulo, dTamanho };

// The text printer of the listing and of the matrix labels: 60 lines to
// the page, shown first when the user asked to preview.
void PreparaPrintFastFiltroFo(TPrintFast& pf, const char* nome, TRespostaImpressao resposta, bool cabecalho)
{
    // Preview only when the answer is Visualiza; any other answer prints, so callers handle
    // Cancela before this. The page header is on for the listing and off for labels.
    pf.setObjectName(QString::fromLatin1(nome));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.Preview = resposta == TRespostaImpressao::Visualiza;
    pf.PageHeader = cabecalho;
}

// A missing item reads as empty text, so sparse grids can be read without null checks.
QString Celula(QTableWidget* g, int r, int c)
{
    QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}


// The filters, each code with its label and, beside it, its list or the
// name found.
TDefCampo FiltroFo(const char* rotulo, const char* nome, int tamanho)
{
    // Every filter field takes capitals and is limited to the given size.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho).Maiusculas();
}
TDefCombo ListaFiltroFo(const char* nome, const QStringList& itens = {})
{
    // The list's default is its first item, or empty text when it has no fixed items.
    return TDefCombo(QString(), QString::fromLatin1(nome), itens, {}).Padrao(itens.value(0));
}
// Each code sits in column 0 of its row and its list or name label in column 2; CriaFiltros names
// the members in this same order.
const TItemPagina kFiltrosFo[] = {
    {FiltroFo("Fornecedor Inicial", "CodForInic", 6), {0, 0}},
    {TDefRotulo(QStringLiteral("MostraFornec1")), {0, 2}},
    {FiltroFo("Fornecedor Final", "CodForFim", 6), {1, 0}},
    {TDefRotulo(QStringLiteral("MostraFornec2")), {1, 2}},
    {FiltroFo("Tipo Fornecedor", "CodTipo", 3), {2, 0}},
    {ListaFiltroFo("MostraTipoFor"), {2, 2}},
    {FiltroFo("Estado", "Estado", 2), {3, 0}},
    {FiltroFo("Cidade", "CodCidade", 5), {4, 0}},
    {ListaFiltroFo("MostraCidade"), {4, 2}},
    {FiltroFo("Tipo Pessoa", "CodTipoPes", 1), {5, 0}},
    {ListaFiltroFo("MostraTipoPes", {QStringLiteral("Física"), QStringLiteral("Jurídica")}), {5, 2}},
    {FiltroFo("Linha", "edCodLinha", 9), {6, 0}},
    {ListaFiltroFo("MostraLinha"), {6, 2}},
    {FiltroFo("Código", "CodEtiq", 3), {7, 0}},
    {ListaFiltroFo("MostraEtiq"), {7, 2}},
};

// Buttons are placed at row -1.
TItemPagina BotaoFiltroFo(const char* texto, const char* nome, bool desabilitado = false)
{
    TDefBotao b(QString::fromUtf8(texto), QString::fromLatin1(nome));
    if (desabilitado)
        b.Desabilitado();
    return {b, {-1, 0}};
}
// Imprimir starts disabled; Ok enables it once the label grid is built.
const TItemPagina kBotoesFiltroFo[] = {
    BotaoFiltroFo("&Ok", "BtOk"),
    BotaoFiltroFo("&Configurar", "BtConfig"),
    BotaoFiltroFo("&Imprimir", "BtImp", true),
    BotaoFiltroFo("&Limpar", "BtLimpar"),
    BotaoFiltroFo("&Sair", "BtSair"),
};


// The order, the kind of report and the print order: each group's options,
// the first one checked.
struct TOpcaoFiltroFo {
    // A null name ends the group: the option loop stops at the first entry without one.
    const char* nome = nullptr;
    const char* texto = nullptr;
    // The member that receives the created button.
    QRadioButton* TFFiltroFo::*botao = nullptr;
};
struct TGrupoOpcoesFiltroFo {
    const char* nome;
    const char* titulo;
    QGroupBox* TFFiltroFo::*grupo;
    // Three slots; two-option groups leave the third slot with its null defaults.
    TOpcaoFiltroFo opcoes[3];
};
// Each group becomes a titled box of radio buttons, and the first option of each is checked.
const TGrupoOpcoesFiltroFo kOpcoesFiltroFo[] = {
    {"GbOrdem",
     "Ordem",
     &TFFiltroFo::GbOrdem,
     {{"RbAlfabetica", "&Alfabética", &TFFiltroFo::RbAlfabetica}, {"RbNumerica", "&Numérica", &TFFiltroFo::RbNumerica}}},
    {"GbRelatorio",
     "Relatório",
     &TFFiltroFo::GbRelatorio,
     {{"RbTabulado", "Tabulado", &TFFiltroFo::RbTabulado},
      {"RbTotal", "Total", &TFFiltroFo::RbTotal},
      {"RbPersonalizado", "Personalizado", &TFFiltroFo::RbPersonalizado}}},
    {"GbOrdemImp",
     "Selecionar / Ordem Impressão",
     &TFFiltroFo::GbOrdemImp,
     {{"RbOrdemSel", "Ordem(Alf./Num.)", &TFFiltroFo::RbOrdemSel}, {"RbCep", "CEP", &TFFiltroFo::RbCep}}},
};

} // namespace

// One static path shared by every instance; empty means the labels are previewed rather than
// written to a PDF.
QString& TFFiltroFo::ArquivoPdfEtiquetas()
{
    static QString arquivo;
    return arquivo;
}

// The same for the Total listing: a path set here skips the print question and writes the PDF.
QString& TFFiltroFo::ArquivoPdfListaFornece()
{
    static QString arquivo;
    return arquivo;
}

// Build order matters: the widgets must exist before CarregaListas and LigaControles connect them,
// and AbreColunas comes last to open the column table.
TFFiltroFo::TFFiltroFo(QWidget* pai) : TFrmBasico(pai), m_conexao(FLocalizaConexao(QStringLiteral("RoDuduriv")))
{
    setObjectName(QStringLiteral("FFiltroFo"));
    setWindowTitle(QStringLiteral("Seleção para Listagem"));
    auto* v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    v->addWidget(PageControl, 1);

    auto* selecao = new QWidget(PageControl);
    PageControl->addTab(selecao, QStringLiteral("Seleção"));
    auto* vs = new QVBoxLayout(selecao);
    CriaFiltros(selecao, vs);
    CriaOpcoes(selecao, vs);
    CriaVisualizacao();
    CriaBotoes(v);
    CarregaListas();
    LigaControles();
    AbreColunas();
    FFiltroFo = this;
}

// The filters of the "Seleção" page, each code beside its list or name.
void TFFiltroFo::CriaFiltros(QWidget* selecao, QVBoxLayout* vs)
{
    GbSelecao = new QGroupBox(QStringLiteral("&Seleção"), selecao);
    GbSelecao->setObjectName(QStringLiteral("GbSelecao"));
    vs->addWidget(GbSelecao);
    ATRIBUI_DECLARADOS(TDeclaraPagina(GbSelecao).Declara(kFiltrosFo), CodForInic, MostraFornec1, CodForFim, MostraFornec2,
                      CodTipo, MostraTipoFor, Estado, CodCidade, MostraCidade, CodTipoPes, MostraTipoPes, edCodLinha,
                      MostraLinha, CodEtiq, MostraEtiq);
}

// The order, the kind of report and the print order.
void TFFiltroFo::CriaOpcoes(QWidget* selecao, QVBoxLayout* vs)
{
    auto* opcoes = new QHBoxLayout;
    vs->addLayout(opcoes);
    for (const TGrupoOpcoesFiltroFo& g : kOpcoesFiltroFo) {
        auto* gb = new QGroupBox(QString::fromUtf8(g.titulo), selecao);
        gb->setObjectName(QString::fromLatin1(g.nome));
        // The box is stored through the group's member pointer.
        this->*g.grupo = gb;
        auto* l = new QVBoxLayout(gb);
        for (const TOpcaoFiltroFo& o : g.opcoes) {
            if (!o.nome)
                break;
            auto* rb = new QRadioButton(QString::fromUtf8(o.texto), gb);
            rb->setObjectName(QString::fromLatin1(o.nome));
            l->addWidget(rb);
            this->*o.botao = rb;
        }
        (this->*g.opcoes[0].botao)->setChecked(true);
        opcoes->addWidget(gb);
    }
}

// The "Visualização" page: the suppliers' grid and the label grid.
void TFFiltroFo::CriaVisualizacao()
{
    auto* visualizacao = new QWidget(PageControl);
    PageControl->addTab(visualizacao, QStringLiteral("Visualização"));
    auto* vv = new QVBoxLayout(visualizacao);
    GridVendas = new QTableWidget(visualizacao);
    GridVendas->setObjectName(QStringLiteral("GridVendas"));
    GridVendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vv->addWidget(GridVendas);
    // Four columns, Sel, Código, Nome and Qtd, with fixed widths.
    GridEtiq = new QTableWidget(0, 4, visualizacao);
    GridEtiq->setObjectName(QStringLiteral("GridEtiq"));
    GridEtiq->setHorizontalHeaderLabels(
        {QStringLiteral("Sel"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Qtd")});
    GridEtiq->verticalHeader()->hide();
    for (int c = 0; c < 4; ++c)
        GridEtiq->setColumnWidth(c, QList<int>{17, 72, 335, 64}.at(c));
    vv->addWidget(GridEtiq);
    GridEtiq->hide();
    GridEtiq->installEventFilter(this);
    // The quantity takes up to three digits; Enter after typing a code or a
    // quantity looks the supplier up.
    GridEtiq->setItemDelegateForColumn(3, new TDelegadoQuantidade(GridEtiq));
    // Column 1 has no delegate of its own, so it connects to the view's default delegate, which
    // every column without its own delegate shares. Only an editor closed with SubmitModelCache in
    // personalised mode triggers the lookup, and daQuantidade is true when the current column is
    // the quantity.
    for (int c : {1, 3})
        connect(GridEtiq->itemDelegateForColumn(c) ? GridEtiq->itemDelegateForColumn(c) : GridEtiq->itemDelegate(),
                &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
                    if (dica == QAbstractItemDelegate::SubmitModelCache && RbPersonalizado->isChecked())
                        EnterNaEtiqueta(GridEtiq->currentRow(), GridEtiq->currentColumn() == 3);
                });
    // A double click toggles the row's mark, as Space does in eventFilter.
    connect(GridEtiq, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { AlternaMarca(r); });
    // Hidden grids where the VarCorel functions keep the column definitions (GridAux) and the
    // totals (GridTot).
    GridAux = new QTableWidget(this);
    GridAux->setObjectName(QStringLiteral("GridAux"));
    GridAux->hide();
    GridTot = new QTableWidget(this);
    GridTot->setObjectName(QStringLiteral("GridTot"));
    GridTot->hide();
}

void TFFiltroFo::CriaBotoes(QVBoxLayout* v)
{
    auto* botoes = new QWidget(this);
    v->addWidget(botoes);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesFiltroFo), BtOk, BtConfig, BtImp, BtLimpar, BtSair);
    // Enter on a focused button presses it, as in any dialog.
    for (QPushButton* b : {BtOk, BtConfig, BtImp, BtLimpar, BtSair})
        b->setAutoDefault(true);
    Status = new QStatusBar(this);
    v->addWidget(Status);
}

// Lists: supplier types, cities (of the state typed), product lines and labels.
void TFFiltroFo::EncheLista(QComboBox* c, const QList<QPair<QString, QString>>& itens)
{
    // After a fill no row is chosen, so the list matches an empty code.
    c->clear();
    for (const auto& [codigo, texto] : itens)
        c->addItem(texto, codigo);
    c->setCurrentIndex(-1);
}

void TFFiltroFo::CarregaListas()
{
    const TConsultasFiltroFo consultas(m_conexao);
    EncheLista(MostraTipoFor, consultas.TiposFornecedor());
    EncheLista(MostraLinha, consultas.Linhas());
    EncheLista(MostraEtiq, consultas.Etiquetas());
    EncheLista(MostraCidade, consultas.Cidades());
    // Each change of the state refills the cities with those of the state typed; the city code
    // then selects a row again only when it is typed or chosen.
    connect(Estado, &QLineEdit::textChanged, this, [this](const QString& uf) {
        EncheLista(MostraCidade, TConsultasFiltroFo(m_conexao).Cidades(uf.trimmed()));
    });
}

// Each code with its list, and the buttons and choices with what they do.
void TFFiltroFo::LigaControles()
{
    // Two-way link: a typed code selects the row whose data equals it, or none; choosing a row
    // writes its code, and that text change selects the same row again.
    auto liga = [this](QLineEdit* e, QComboBox* c) {
        connect(e, &QLineEdit::textChanged, c, [c](const QString& t) { c->setCurrentIndex(c->findData(t.trimmed())); });
        connect(c, qOverload<int>(&QComboBox::activated), e, [e, c](int i) {
            if (i >= 0)
                e->setText(c->itemData(i).toString());
        });
    };
    liga(CodTipo, MostraTipoFor);
    liga(CodCidade, MostraCidade);
    liga(edCodLinha, MostraLinha);
    MarcaAbreListaComEnter(MostraTipoFor, CodTipo);
    MarcaAbreListaComEnter(MostraLinha, edCodLinha);
    connect(CodTipoPes, &QLineEdit::textChanged, this, [this](const QString& t) {
        // "F" selects row 0 and "J" row 1; anything else clears the choice. Choosing row 0 writes
        // "F" and any other row writes "J".
        MostraTipoPes->setCurrentIndex(t == QLatin1String("F") ? 0 : t == QLatin1String("J") ? 1 : -1);
    });
    connect(MostraTipoPes, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { CodTipoPes->setText(i == 0 ? QStringLiteral("F") : QStringLiteral("J")); });
    // Clearing a bound also clears the supplier name shown beside it.
    for (auto par : {std::make_pair(CodForInic, MostraFornec1), std::make_pair(CodForFim, MostraFornec2)})
        connect(par.first, &QLineEdit::textChanged, par.second, [l = par.second](const QString& t) {
            if (t.isEmpty())
                l->clear();
        });
    // Back on Tabulado, Configurar is enabled outside label mode.
    connect(RbTabulado, &QRadioButton::toggled, this, [this](bool c) {
        if (c)
            BtConfig->setEnabled(Tag != 2);
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtImp, &QPushButton::clicked, this, [this] { BtImpClick(); });
    // Only personalised labels use a label code; leaving that option clears it.
    connect(RbPersonalizado, &QRadioButton::toggled, this, [this](bool c) {
        CodEtiq->setEnabled(c);
        MostraEtiq->setEnabled(c);
        if (!c) {
            CodEtiq->clear();
            MostraEtiq->setCurrentIndex(-1);
        } else {
            BtConfig->setEnabled(true);
            CodEtiq->setFocus();
        }
    });
    connect(MostraEtiq, qOverload<int>(&QComboBox::activated), CodEtiq, [this](int i) {
        if (i >= 0)
            CodEtiq->setText(MostraEtiq->itemData(i).toString());
    });
    connect(CodEtiq, &QLineEdit::textChanged, MostraEtiq,
            [this](const QString& t) { MostraEtiq->setCurrentIndex(MostraEtiq->findData(t.trimmed())); });
    connect(BtConfig, &QPushButton::clicked, this, [this] { BtConfigClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
}

// The report's columns.
void TFFiltroFo::AbreColunas()
{
    // The table holds the VARCOREL rows for this form, in ORDPAD order, and is registered in the
    // shared globals that the column functions read.
    m_varCorel = new TTable(this);
    m_varCorel->SetConnection(m_conexao);
    m_varCorel->TableName = QStringLiteral("VARCOREL");
    m_varCorel->SetWhere(QStringLiteral("NOMEFORM = :NomeForm"));
    m_varCorel->ParamByName(QStringLiteral("NomeForm")).SetAsString(kNomeForm);
    m_varCorel->SetOrderBy(QStringLiteral("ORDPAD"));
    m_varCorel->Open();
    TabelaVarCorel() = m_varCorel;
    NomeRelatorioVarCorel() = kNomeForm;
    PCarregaOrdemPadraoVarCorel(*m_varCorel);
}

// The global is released only while it still points at this form's table.
TFFiltroFo::~TFFiltroFo()
{
    if (TabelaVarCorel() == m_varCorel)
        TabelaVarCorel() = nullptr;
}

// The column order is saved only while this form's table is the registered one, and it is then
// released.
void TFFiltroFo::closeEvent(QCloseEvent* evento)
{
    // The column choice is kept for the next time.
    if (m_varCorel && TabelaVarCorel() == m_varCorel) {
        PGravaOrdemVarCorel(*m_varCorel);
        TabelaVarCorel() = nullptr;
    }
    if (FConfigVendas)
        FConfigVendas->close();
    TFrmBasico::closeEvent(evento);
}

void TFFiltroFo::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // The mode is applied on every show, so a Tag set after construction takes effect.
    AplicaModo();
}

// Label mode (Tag 2) enables Personalizado, disables Total, and shows the print-order group and
// the label fields; Tag 1 hides the report kind. The label code is enabled only for personalised
// labels in label mode.
void TFFiltroFo::AplicaModo()
{
    RbPersonalizado->setEnabled(Tag == 2);
    RbTotal->setEnabled(Tag != 2);
    if (Tag == 2)
        BtConfig->setEnabled(RbPersonalizado->isChecked());
    GbRelatorio->setVisible(Tag != 1);
    const bool etiquetas = Tag == 2;
    GbOrdemImp->setVisible(etiquetas);
    CodEtiq->setVisible(etiquetas);
    MostraEtiq->setVisible(etiquetas);
    CodEtiq->setEnabled(etiquetas && RbPersonalizado->isChecked());
    MostraEtiq->setEnabled(CodEtiq->isEnabled());
}

// Always returns false, so a check can end with return Aviso(...).
bool TFFiltroFo::Aviso(QLineEdit* campo, const QString& texto)
{
    MsgAviso(texto, kAviso);
    campo->clear();
    campo->setFocus();
    return false;
}

// ---------------------------------------------------------------- checks

bool TFFiltroFo::CodForInicExit2()
{
    // A blank bound with Enter opens the supplier search if none is open, and the result fills
    // code and name. In alphabetical order a typed bound is accepted as it is; in numeric order it
    // goes through ZeroEsquerda with width 6 and must name a supplier.
    QLineEdit* e = CodForInic;
    QLabel* nome = MostraFornec1;
    if (e->text().trimmed().isEmpty()) {
        if (UltimaTecla == Tecla::Enter && !FPesqFornece) {
            ResultadoPesqFornece().Limpa();
            auto* pesquisa = new TFPesqFornece(this);
            pesquisa->setAttribute(Qt::WA_DeleteOnClose);
            ExecutaDialogo(pesquisa);
            e->setText(ResultadoPesqFornece().Codigo);
            nome->setText(ResultadoPesqFornece().Descricao);
            ResultadoPesqFornece().Limpa();
        }
        return true;
    }
    if (!RbNumerica->isChecked())
        return true;
    const QString codigo = ZeroEsquerda(e->text(), 6);
    e->setText(codigo);
    QString nomeFornecedor;
    if (!TConsultasFiltroFo(m_conexao).NomeFornecedor(codigo, nomeFornecedor)) {
        MsgInformacao(QStringLiteral("Fornecedor não encontrado!"));
        e->clear();
        e->setFocus();
        return false;
    }
    nome->setText(nomeFornecedor);
    return true;
}

bool TFFiltroFo::CodForFimExit2()
{
    // The same lookup as the initial bound, on the final one.
    std::swap(CodForInic, CodForFim);
    std::swap(MostraFornec1, MostraFornec2);
    const bool ok = CodForInicExit2();
    std::swap(CodForInic, CodForFim);
    std::swap(MostraFornec1, MostraFornec2);
    if (!ok)
        return false;
    const QString ini = CodForInic->text().trimmed();
    const QString fim = CodForFim->text().trimmed();
    // The bounds are compared as text. In numeric order both have passed ZeroEsquerda with width
    // 6, so "000009" < "000010" agrees with the numbers.
    if (!ini.isEmpty() && !fim.isEmpty() && ini > fim) {
        MsgInformacao(QStringLiteral("Fornecedor inicial não pode ser maior que fornecedor final!"));
        CodForFim->clear();
        CodForFim->setFocus();
        return false;
    }
    return true;
}

bool TFFiltroFo::CodTipoExit2()
{
    if (CodTipo->text().trimmed().isEmpty())
        return true;
    const QString tipo = ZeroEsquerda(CodTipo->text(), 3);
    CodTipo->setText(tipo);
    if (!TConsultasFiltroFo(m_conexao).TipoExiste(tipo))
        return Aviso(CodTipo, QStringLiteral("Tipo de fornecedor inválido!"));
    return true;
}

bool TFFiltroFo::EstadoExit2()
{
    const QString uf = Estado->text().trimmed();
    if (uf.isEmpty() || TConsultasFiltroFo(m_conexao).EstadoExiste(uf))
        return true;
    return Aviso(Estado, QStringLiteral("Estado inválido!"));
}

bool TFFiltroFo::CodCidadeExit2()
{
    if (CodCidade->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodCidade->text(), 5);
    CodCidade->setText(codigo);
    const QString uf = Estado->text().trimmed();
    // The city is checked together with the state typed, which may be empty.
    const bool achou = TConsultasFiltroFo(m_conexao).CidadeExiste(codigo, uf);
    return achou ? true : Aviso(CodCidade, QStringLiteral("Código da Cidade não Cadastrado!"));
}

bool TFFiltroFo::CodTipoPesExit2()
{
    const QString t = CodTipoPes->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("F") || t == QLatin1String("J"))
        return true;
    return Aviso(CodTipoPes, QStringLiteral("Tipo de pessoa inválido!"));
}

bool TFFiltroFo::edCodLinhaExit2()
{
    const QString t = edCodLinha->text().trimmed();
    if (t.isEmpty())
        return true;
    // Text that is not a number is refused without a query.
    bool numero = false;
    const int codigo = t.toInt(&numero);
    if (!numero || !TConsultasFiltroFo(m_conexao).LinhaExiste(codigo))
        return Aviso(edCodLinha, QStringLiteral("Linha inválida!"));
    return true;
}

bool TFFiltroFo::TrataTecla(QKeyEvent* e)
{
    // Enter on one of the seven filter fields runs its check, and a failure consumes the key so
    // the default Enter handling does not move on.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* foco = focusWidget();
        const std::pair<QLineEdit*, std::function<bool()>> checagens[] = {
            {CodForInic, [this] { return CodForInicExit2(); }}, {CodForFim, [this] { return CodForFimExit2(); }},
            {CodTipo, [this] { return CodTipoExit2(); }},       {Estado, [this] { return EstadoExit2(); }},
            {CodCidade, [this] { return CodCidadeExit2(); }},   {CodTipoPes, [this] { return CodTipoPesExit2(); }},
            {edCodLinha, [this] { return edCodLinhaExit2(); }}};
        for (const auto& c : checagens)
            if (foco == c.first && !c.second())
                return true;
    }
    // Escape on the Visualização page clears the screen and goes back to the filters.
    if (e->key() == Qt::Key_Escape && PageControl->currentIndex() == 1) {
        btLimparClick();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

// ---------------------------------------------------------------- the query

void TFFiltroFo::MontaConsulta(TQuery& q, const QStringList& colunas, const QStringList& buscas, bool porCep) const
{
    // The filters are passed as trimmed text; ordering and the CEP order are flags for the query
    // builder.
    TFiltroFornecedores f;
    f.Linha = edCodLinha->text().trimmed();
    f.Inicio = CodForInic->text().trimmed();
    f.Fim = CodForFim->text().trimmed();
    f.Numerica = RbNumerica->isChecked();
    f.Tipo = CodTipo->text().trimmed();
    f.Estado = Estado->text().trimmed();
    f.Cidade = CodCidade->text().trimmed();
    f.Pessoa = CodTipoPes->text().trimmed();
    f.PorCep = porCep;
    TConsultasFiltroFo(m_conexao).MontaSelecao(q, f, colunas, buscas);
}

// ---------------------------------------------------------------- Ok

void TFFiltroFo::BtOkClick()
{
    // Personalised labels need a label code before anything runs.
    if (RbPersonalizado->isChecked() && RbPersonalizado->isEnabled() && CodEtiq->text().trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("Informe qual etiqueta."));
        return;
    }
    // In numeric order empty bounds become 000001 and 999999 so the range covers every code; in
    // alphabetical order the name labels are filled with " " and "ZZZZZ" when empty.
    if (RbNumerica->isChecked()) {
        if (CodForInic->text().trimmed().isEmpty())
            CodForInic->setText(QStringLiteral("000001"));
        if (CodForFim->text().trimmed().isEmpty())
            CodForFim->setText(QStringLiteral("999999"));
    } else {
        if (MostraFornec1->text().isEmpty())
            MostraFornec1->setText(QStringLiteral(" "));
        if (MostraFornec2->text().isEmpty())
            MostraFornec2->setText(QStringLiteral("ZZZZZ"));
    }
    // Ok repeats the type, state, city and person checks; the first failure stops here with its
    // field focused.
    if (!CodTipoExit2() || !EstadoExit2() || !CodCidadeExit2() || !CodTipoPesExit2())
        return;
    // In label mode Ok only builds the grid; printing waits for Imprimir.
    if (Tag == 2) {
        BtImp->setEnabled(true);
        MontaGradeEtiquetas();
        return;
    }
    if (RbTotal->isChecked()) {
        TQuery q;
        MontaConsulta(q);
        q.Open();
        ListaTotal(q);
        // After the Total listing the screen is cleared.
        btLimparClick();
        return;
    }
    if (Tag == 1)
        MostraNaTela();
    else
        ImprimeTabulado();
}

// One column for each GridAux row, read through the dTabela…dTamanho indices: table, field,
// display column, total flag, mask, title and size.
TListagemFornecedores TFFiltroFo::Listagem() const
{
    QList<TColunaListagemFornecedores> colunas;
    for (int d = 0; d < GridAux->rowCount(); ++d)
        colunas.append({Celula(GridAux, d, dTabela), Celula(GridAux, d, dCampo), Celula(GridAux, d, dColuna).toInt(),
                        Celula(GridAux, d, dTotalCol), Celula(GridAux, d, dMascara), Celula(GridAux, d, dTitulo),
                        Celula(GridAux, d, dTamanho).toInt()});
    return TListagemFornecedores(colunas);
}

bool TFFiltroFo::PreencheGrade(TQuery& q, TListagemFornecedores* lida)
{
    // The grids are built with true first and then with false; only when both fail is there no
    // column to list.
    if (!FMontaGridsVarCorel(*GridVendas, *GridTot, *GridAux, true, *m_varCorel)
        && !FMontaGridsVarCorel(*GridVendas, *GridTot, *GridAux, false, *m_varCorel)) {
        MsgAviso(QStringLiteral("Não existem campos definidos para este relatório."), kAviso);
        return false;
    }
    TListagemFornecedores listagem = Listagem();
    MontaConsulta(q, listagem.Lidas(), listagem.Buscas());
    q.Open();
    listagem.Le(q);
    m_registros = listagem.Registros();
    // Totals go into row 0 of GridTot at each totalled column's display position, and only when
    // some row was read.
    if (m_registros > 0)
        for (int d = 0; d < listagem.Colunas(); ++d)
            if (listagem.Totalizada(d))
                GridTot->setItem(0, listagem.Coluna(d).Coluna, new QTableWidgetItem(QString::number(listagem.Total(d))));
    // With a target the listing is handed to the printing path and GridVendas is left untouched.
    if (lida) {
        *lida = std::move(listagem);
        return true;
    }
    // On screen: below the titles, with the spare row kept at the end.
    const int primeira = GridVendas->rowCount() - 1;
    GridVendas->setRowCount(primeira + m_registros + 1);
    for (int r = 0; r < m_registros; ++r)
        for (int d = 0; d < listagem.Colunas(); ++d)
            GridVendas->setItem(primeira + r, listagem.Coluna(d).Coluna, new QTableWidgetItem(listagem.Celula(r, d)));
    return true;
}

bool TFFiltroFo::PGeraListagem(TEscritorLista& escritor)
{
    TQuery q;
    TListagemFornecedores listagem({});
    if (!PreencheGrade(q, &listagem))
        return false;
    QStringList totais;
    // The printed totals are read back from GridTot, so they match what PreencheGrade wrote.
    for (int d = 0; d < listagem.Colunas(); ++d)
        totais << Celula(GridTot, 0, listagem.Coluna(d).Coluna);
    const TListagemImpressa impressa = listagem.Impressa(totais, &TPrintFast::FFormataNumero);
    escritor.Inicia(QStringLiteral("LISTAGEM DE FORNECEDORES"), {impressa.Cabecalho + QStringLiteral(",000")}, impressa.Largura);
    for (const TTextoListagem& t : impressa.Textos)
        escritor.Coluna(t.Texto, t.Coluna, t.FimLinha);
    escritor.Finaliza();
    return true;
}

// "Você Deseja?" for the screen's reports: print, preview or cancel.
TRespostaImpressao TFFiltroFo::PerguntaImpressao(TConexao* conexao)
{
    {
        // The dialog lives only inside this block; its answer is read afterwards through
        // FRespostaImpressao().
        TTelaImp tela(this, conexao);
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = objectName();
        ExecutaDialogo(&tela);
    }
    return FRespostaImpressao();
}

void TFFiltroFo::ImprimeTabulado()
{
    TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const TRespostaImpressao resposta = PerguntaImpressao(conexao);
    // On Cancela the screen is cleared and nothing prints.
    if (resposta == TRespostaImpressao::Cancela) {
        btLimparClick();
        return;
    }
    TPrintFast pf;
    PreparaPrintFastFiltroFo(pf, "PFFiltroFo", resposta, true);
    TEscritorPrintFast escritor(pf, objectName(), conexao);
    // An exception while writing is shown as an error, and the screen is cleared in either case.
    try {
        PGeraListagem(escritor);
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    btLimparClick();
}

void TFFiltroFo::MostraNaTela()
{
    TQuery q;
    if (!PreencheGrade(q))
        return;
    // The results page replaces the filters, and Ok and Configurar stay disabled until Limpar.
    PFormataGridRelatorio(*GridVendas, *GridTot, *GridAux);
    PageControl->setCurrentIndex(1);
    GridVendas->setFocus();
    GbOrdem->hide();
    GbSelecao->hide();
    GbRelatorio->hide();
    BtOk->setEnabled(false);
    BtConfig->setEnabled(false);
}

void TFFiltroFo::ListaTotal(TQuery& q)
{
    // With a PDF path set there is no question and the file is written; otherwise the user is
    // asked and a Cancela ends here.
    const QString pdf = ArquivoPdfListaFornece();
    if (pdf.isEmpty() && PerguntaImpressao(FLocalizaConexao(QStringLiteral("ZeZidivud"))) == TRespostaImpressao::Cancela)
        return;
    TListaFornece lista(m_conexao);
    lista.NomeEmpresa = LoginContext().NomeFilial;
    lista.NomeSistema = LoginContext().NomeSistema;
    TPaginaCanvas pagina;
    // One unit is 0.75 point, so 96 units make 72 points, one inch.
    pagina.PontosPorUnidade = 72.0 / 96.0; // report pixels
    pagina.Margens = QMarginsF(0, 0, 0, 0);
    const TDesenhoCanvas desenho = [&lista, &q](TCanvasRelatorio& c) { lista.Desenha(c, q); };
    if (!pdf.isEmpty())
        GeraPdfCanvas(pdf, pagina, desenho, QStringLiteral("Listagem de Fornecedores"));
    else
        VisualizaCanvas(QStringLiteral("Listagem de Fornecedores"), pagina, desenho);
}

void TFFiltroFo::BtConfigClick()
{
    // Personalised labels have no column setup.
    if (RbPersonalizado->isChecked())
        return;
    // The default order is reloaded and this form's table registered again before the
    // configuration dialog reads them; when Carrega fails the dialog is closed without being
    // shown.
    PCarregaOrdemPadraoVarCorel(*m_varCorel);
    TabelaVarCorel() = m_varCorel;
    NomeRelatorioVarCorel() = kNomeForm;
    auto* d = new TFConfigVendas(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    if (d->Carrega())
        ExecutaDialogo(d);
    else
        d->close();
}

// Every filter, grid, counter and option goes back to its first state; AplicaModo runs last so the
// Tag-dependent state wins over the generic resets.
void TFFiltroFo::btLimparClick()
{
    for (QLineEdit* e : {CodForInic, CodForFim, CodTipo, Estado, CodCidade, CodTipoPes, edCodLinha})
        e->clear();
    MostraFornec1->clear();
    MostraFornec2->clear();
    MostraTipoPes->setCurrentIndex(-1);
    Status->clearMessage();
    GridVendas->clear();
    // Two empty rows are left for the next on-screen listing.
    GridVendas->setRowCount(2);
    GridTot->clear();
    GridAux->setRowCount(0);
    GridEtiq->setRowCount(0);
    GridEtiq->hide();
    GridVendas->show();
    QtdEtiquetas = 0;
    CodEtiq->clear();
    RbOrdemSel->setChecked(true);
    GbOrdem->show();
    GbRelatorio->show();
    GbSelecao->show();
    BtOk->setEnabled(true);
    BtImp->setEnabled(false);
    PageControl->setCurrentIndex(0);
    RbAlfabetica->setChecked(true);
    RbTabulado->setChecked(true);
    BtConfig->setEnabled(Tag != 2);
    AplicaModo();
    RbAlfabetica->setFocus();
}

// ---------------------------------------------------------------- labels

bool TFFiltroFo::CodEtiqExit2()
{
    if (CodEtiq->text().trimmed().isEmpty())
        return true;
    TFDMPesquisa dm(m_conexao);
    // Only labels of kind "F" count; the code goes through ZeroEsquerda with width 3 only after it
    // is found.
    if (!dm.FExisteEtiqueta(CodEtiq->text(), QStringLiteral("F"))) {
        MsgAviso(QStringLiteral("Etiqueta não cadastrada!"));
        CodEtiq->clear();
        CodEtiq->setFocus();
        return false;
    }
    CodEtiq->setText(ZeroEsquerda(CodEtiq->text(), 3));
    return true;
}

void TFFiltroFo::MostraQuantidade()
{
    Status->showMessage(QStringLiteral("Quantidade de Etiquetas: ") + QString::number(QtdEtiquetas));
}

// Rows without a supplier code are not toggled. The mark is "*", and the counter moves by one each
// way.
void TFFiltroFo::AlternaMarca(int linha)
{
    QTableWidgetItem* marca = GridEtiq->item(linha, 0);
    if (!marca || Celula(GridEtiq, linha, 1).isEmpty())
        return;
    const bool marcado = marca->text() == QLatin1String("*");
    marca->setText(marcado ? QString() : QStringLiteral("*"));
    QtdEtiquetas += marcado ? -1 : 1;
    MostraQuantidade();
}

// An empty row at the end where a code can be typed; mark and name cells are not editable.
void TFFiltroFo::LinhaEtiquetaVazia()
{
    const int r = GridEtiq->rowCount();
    GridEtiq->insertRow(r);
    auto* marca = new QTableWidgetItem;
    marca->setFlags(marca->flags() & ~Qt::ItemIsEditable);
    GridEtiq->setItem(r, 0, marca);
    GridEtiq->setItem(r, 1, new QTableWidgetItem);
    auto* nome = new QTableWidgetItem;
    nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
    GridEtiq->setItem(r, 2, nome);
    GridEtiq->setItem(r, 3, new QTableWidgetItem);
}

// A blank code opens the supplier search, and a search with no result leaves the row as it was. A
// code that is not found blanks the row and uncounts a marked one. A found supplier is marked, its
// quantity set, and the cursor goes to a blank last row.
void TFFiltroFo::EnterNaEtiqueta(int linha, bool daQuantidade)
{
    if (linha < 0)
        return;
    QString codigo = Celula(GridEtiq, linha, 1).trimmed();
    QString nome;
    if (codigo.isEmpty()) {
        ResultadoPesqFornece().Limpa();
        // The dialog is held by QPointer because it may be gone by the time ExecutaDialogo
        // returns; deleteLater runs only when it still exists.
        QPointer<TFPesqFornece> pesquisa = new TFPesqFornece(this);
        ExecutaDialogo(pesquisa);
        if (pesquisa)
            pesquisa->deleteLater();
        if (ResultadoPesqFornece().Vazio())
            return;
        codigo = ResultadoPesqFornece().Codigo.trimmed();
    }
    codigo = ZeroEsquerda(codigo, 6);
    const bool achou = TConsultasFiltroFo(m_conexao).NomeFornecedor(codigo, nome);
    const bool marcada = Celula(GridEtiq, linha, 0) == QLatin1String("*");
    if (!achou) {
        MsgInformacao(QStringLiteral("Fornecedor não Encontrado"));
        // Every row has all four items, since both the grid fill and LinhaEtiquetaVazia create
        // them.
        for (int c = 0; c < 4; ++c)
            GridEtiq->item(linha, c)->setText(QString());
        if (marcada)
            --QtdEtiquetas;
        MostraQuantidade();
        return;
    }
    GridEtiq->item(linha, 1)->setText(codigo);
    GridEtiq->item(linha, 2)->setText(nome);
    if (!marcada) {
        GridEtiq->item(linha, 0)->setText(QStringLiteral("*"));
        ++QtdEtiquetas;
    }
    // A typed quantity is kept only when Enter came from the quantity column with a value;
    // otherwise it becomes 1.
    if (!daQuantidade || Celula(GridEtiq, linha, 3).trimmed().isEmpty())
        GridEtiq->item(linha, 3)->setText(QStringLiteral("1"));
    MostraQuantidade();
    // One blank row is always kept at the end for the next code.
    if (!Celula(GridEtiq, GridEtiq->rowCount() - 1, 1).trimmed().isEmpty())
        LinhaEtiquetaVazia();
    GridEtiq->setCurrentCell(GridEtiq->rowCount() - 1, 1);
}

void TFFiltroFo::ExcluiLinhaEtiqueta(int linha)
{
    if (linha < 0 || Celula(GridEtiq, linha, 1).trimmed().isEmpty())
        return;
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do item ?")))
        return;
    if (Celula(GridEtiq, linha, 0) == QLatin1String("*"))
        --QtdEtiquetas;
    GridEtiq->removeRow(linha);
    // After the removal a blank last row is ensured, including when the grid is left empty.
    if (GridEtiq->rowCount() == 0 || !Celula(GridEtiq, GridEtiq->rowCount() - 1, 1).trimmed().isEmpty())
        LinhaEtiquetaVazia();
    MostraQuantidade();
}

// Every supplier found starts marked, and the count is taken before the blank row is added. The
// quantity column is shown, and set to 1, only for personalised labels.
void TFFiltroFo::MontaGradeEtiquetas()
{
    if (RbPersonalizado->isChecked() && CodEtiq->text().trimmed().isEmpty())
        return;
    TQuery q;
    MontaConsulta(q, {}, {}, RbCep->isChecked());
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não há dados para estes filtros!"));
        btLimparClick();
        return;
    }
    const bool personalizado = RbPersonalizado->isChecked();
    // A no-op here: the grid is emptied just before.
    GridEtiq->setColumnHidden(3, !personalizado);
    GridEtiq->setRowCount(0);
    for (q.First(); !q.Eof(); q.Next()) {
        const int r = GridEtiq->rowCount();
        GridEtiq->insertRow(r);
        auto* marca = new QTableWidgetItem(QStringLiteral("*"));
        marca->setFlags(marca->flags() & ~Qt::ItemIsEditable);
        GridEtiq->setItem(r, 0, marca);
        GridEtiq->setItem(r, 1, new QTableWidgetItem(q.FieldByName(QStringLiteral("CODFORNEC")).AsString()));
        GridEtiq->setItem(r, 2, new QTableWidgetItem(q.FieldByName(QStringLiteral("NOME")).AsString()));
        GridEtiq->setItem(r, 3, new QTableWidgetItem(personalizado ? QStringLiteral("1") : QString()));
    }
    QtdEtiquetas = GridEtiq->rowCount();
    if (personalizado)
        LinhaEtiquetaVazia();
    MostraQuantidade();
    GridVendas->hide();
    GridEtiq->show();
    PageControl->setCurrentIndex(1);
    GridEtiq->setFocus();
    BtOk->setEnabled(false);
}

void TFFiltroFo::BtImpClick()
{
    if (RbPersonalizado->isChecked())
        ImprimeEtiquetasPersonalizadas();
    else
        ImprimeEtiquetasMatriciais();
}

void TFFiltroFo::ImprimeEtiquetasMatriciais()
{
    TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    // The question comes before the query, so a cancel costs no database work.
    const TRespostaImpressao resposta = PerguntaImpressao(conexao);
    if (resposta == TRespostaImpressao::Cancela)
        return;
    TQuery q;
    MontaConsulta(q);
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não há dados para gerar etiqueta!"));
        btLimparClick();
        return;
    }
    // Only marked codes are printed, even though the query is built again from the filters.
    QSet<QString> marcados;
    for (int r = 0; r < GridEtiq->rowCount(); ++r)
        if (Celula(GridEtiq, r, 0) == QLatin1String("*"))
            marcados.insert(Celula(GridEtiq, r, 1));
    const TLayoutEtiquetaTexto layout = LeLayoutEtiquetaTexto(m_conexao, QStringLiteral("2"));
    const QList<TLinhaEtiquetas> linhas = MontaEtiquetasFornecedor(layout, q, marcados, m_conexao);
    TPrintFast pf;
    PreparaPrintFastFiltroFo(pf, "PfEtqFor", resposta, false);
    // Qtde is taken as at least 1: 3 labels of width 35 give a page width of 106.
    pf.PageWidth = std::max(1, layout.Qtde) * layout.Largura + 1;
    {
        // The query and the table live only in this block, long enough to configure the printer.
        TSQLQuery relatorP;
        PreparaQueryRelatorP(relatorP, conexao);
        TTable rlPadrao;
        PreparaTabelaRlPadrao(rlPadrao, conexao);
        ConfiguraPrintFast(pf, objectName(), relatorP, rlPadrao);
    }
    // Each part is printed at its column with two spaces after it; the empty call with true ends
    // the printed line.
    for (const TLinhaEtiquetas& l : linhas) {
        for (const auto& parte : l)
            pf.PImprimeColuna(QString(), parte.second + QStringLiteral("  "), parte.first, false);
        pf.PImprimeColuna(QString(), QString(), 0, true);
    }
    pf.PFinalizaRelatorio();
    btLimparClick();
}

void TFFiltroFo::ImprimeEtiquetasPersonalizadas()
{
    QList<QPair<QString, int>> fornecedores;
    // Each marked row gives its code and quantity; an empty quantity reads as 0 through toInt.
    for (int r = 0; r < GridEtiq->rowCount(); ++r)
        if (Celula(GridEtiq, r, 0) == QLatin1String("*"))
            fornecedores.append({Celula(GridEtiq, r, 1), Celula(GridEtiq, r, 3).toInt()});
    TEtiquetasPersonalizadasFornecedor etiquetas(m_conexao);
    // When Prepara fails the screen is not cleared.
    if (!etiquetas.Prepara(ZeroEsquerda(CodEtiq->text(), 3), fornecedores))
        return;
    TPaginaCanvas pagina;
    // One unit is one centimetre, about 28.35 points.
    pagina.PontosPorUnidade = 72.0 / 2.54; // centimetres
    const TDesenhoCanvas desenho = [&etiquetas](TCanvasRelatorio& c) { etiquetas.Desenha(c); };
    if (!ArquivoPdfEtiquetas().isEmpty())
        GeraPdfCanvas(ArquivoPdfEtiquetas(), pagina, desenho, QStringLiteral("Etiquetas"));
    else
        VisualizaCanvas(QStringLiteral("Etiquetas"), pagina, desenho);
    btLimparClick();
}

bool TFFiltroFo::eventFilter(QObject* objeto, QEvent* evento)
{
    // Space toggles the mark in any label mode.
    if (objeto == GridEtiq && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        AlternaMarca(GridEtiq->currentRow());
        return true;
    }
    // Enter and Delete are handled only for personalised labels; Enter is left to a visible cell
    // editor, and Delete removes the row after confirmation.
    if (objeto == GridEtiq && evento->type() == QEvent::KeyPress && RbPersonalizado->isChecked()) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // While a cell is being edited its editor takes Enter.
        bool editando = false;
        for (QWidget* w : GridEtiq->viewport()->findChildren<QLineEdit*>())
            editando = editando || w->isVisible();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !editando) {
            EnterNaEtiqueta(GridEtiq->currentRow(), GridEtiq->currentColumn() == 3);
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            ExcluiLinhaEtiqueta(GridEtiq->currentRow());
            return true;
        }
    }
    return TFrmBasico::eventFilter(objeto, evento);
}
