/*
 * Runs the product label dialog. The user picks a printer type and fills GridProd with products
 * from the filters, from typed codes, or from imported invoice or movement items. The user then
 * marks rows and prints. Type 0 goes through the text printer setup and the stored text layout.
 * Types 1 to 7 are drawn in fixed layouts on a canvas. Type 8 renders the rows of a personalised
 * label statement held in m_comando and m_mascara. TrataTecla routes keys, taking its Enter checks
 * from kSaidasEtqPro. The grid's columns change with the type, so MostraTipo and CarregaEtiqueta
 * rebuild its header.
 */
#include "printing/labels/EtqPro.h"
#include "printing/labels/ConsultasEtqPro.h"
#include "printing/labels/ComponentesEtiqueta.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/Canvas.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/labels/EtiquetasTexto.h"
#include "printing/labels/ImprimirEtiqueta.h"
#include "printing/labels/TabEtqConfig.h"

#include <QPointer>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <cmath>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// When not empty, Imprimir writes a PDF to this path instead of printing or previewing the drawn
// and personalised types. Every instance of the dialog shares it.
QString g_arquivoPdf;

// The printer type and, beside it, what a "Modelo3" label shows. Types 1
// to 7 are drawn by our own layouts (DesenhaEtiquetasProprias); type 0 is
// text labels on a dot-matrix printer, laid out by TABETQ; type 8 the label
// definitions of the "P" family, through the label sheet printing. There is
// no type 9: that one ran an installation's own report project
// ("EtiquetaPersonalizada.rav"), a file format this program cannot read, and
// it was offered only where the file existed. Such an installation gets the
// same labels from a personalised definition (type 8).
const TItemPagina kTipoEtqPro[] = {
    {TDefCombo(" Tipo de Impressora ", "CbTipoImpressora",
               {"Matricial", "DeskJet (Código de Barra) Modelo1", "DeskJet (Código de Barra) Modelo2",
                "DeskJet Cód + Preço", "DeskJet", "DeskJet (Código de Barra) Modelo3", "Matricial (Código de Barra)",
                "DeskJet (Código de Barra) Modelo4", "Personalizado"},
               {"0", "1", "2", "3", "4", "5", "6", "7", "8"})
         .Padrao("0"),
     {0, 0}},
    {TDefRotulo("LbImprimirNaEtiqueta", "&Imprimir na Etiqueta:"), {0, 2}},
};

// The personalised label: its code, its name, its editor.
const TItemPagina kEtiquetaEtqPro[] = {
    {TDefCampo("Etiqueta", "CodEtiq").Tamanho(3), {1, 0}},
    {TDefCombo(QString(), "MostraEtiq", {}, {}), {1, 2, 1, 2}},
    {TDefBotao("&Configurar", "BtConfigurar"), {1, 4}},
};

// The product range and group; after the order, the counts and the other
// filters, each a code with its list of descriptions (the range's
// captions apart: "LbProdutoInic" shows the product found).
const TItemPagina kFaixaEtqPro[] = {
    {TDefCampo(QString(), "ProdutoInic").Tamanho(6), {0, 1}},
    {TDefCampo(QString(), "ProdutoFim").Tamanho(6), {0, 4}},
    {TDefCampo("Grupo", "Grupo").Tamanho(3), {1, 0}},
    {TDefRotulo("LbGrupo"), {1, 4, 1, 3}},
};

// CriaFiltros declares these into the same grid as kFaixaEtqPro, so their positions continue its
// rows around the range and group fields.
const TItemPagina kFiltrosEtqPro[] = {
    {TDefCampo(QString(), "NumeroEtiquetas").Tamanho(2).SoDigitos(), {6, 2}},
    {TDefCampo(QString(), "NumSaltarEtq").Tamanho(3).SoDigitos(), {6, 5}},
    {TDefRotulo("LbProdutoInic"), {0, 2}},
    {TDefRotulo("LbProdutoFim"), {0, 5}},
    {TDefCombo(QString(), "MostraGrupo", {}, {}), {1, 2, 1, 2}},
    {TDefCampo("Subgrupo", "SubGrupo").Tamanho(3), {2, 0}},
    {TDefCombo(QString(), "MostraSubGrupo", {}, {}), {2, 2, 1, 2}},
    {TDefCampo("Fabricante", "Fabricante").Tamanho(5), {3, 0}},
    {TDefCombo(QString(), "MostraFabricante", {}, {}), {3, 2, 1, 2}},
    {TDefCampo("Fornecedor", "Fornecedor").Tamanho(6), {4, 0}},
    {TDefCombo(QString(), "MostraFornecedor", {}, {}), {4, 2, 1, 2}},
    {TDefCampo("Localização", "Local").Tamanho(8), {5, 0}},
    {TDefCombo(QString(), "MostraLocal", {}, {}), {5, 2, 1, 2}},
    {TDefRotulo("LbTituloProdutoInic", "Produto Inicial"), {0, 0}},
    {TDefRotulo("LbTituloProdutoFim", "Produto Final"), {0, 3}},
    {TDefRotulo("LbNumeroEtiquetas", "Quantidade de Etiquetas por Produto:"), {6, 0, 1, 2}},
    {TDefRotulo("LbNumSaltarEtq", "Saltar quantas etiquetas?"), {6, 3, 1, 2}},
};

// Wired in CriaGradeEBotoes. Processar and Imprimir are switched on and off as the grid fills and
// empties.
const TItemPagina kBotoesEtqPro[] = {
    {TDefBotao("&Processar Filtro", "BtProcessar"), {0, 0}},
    {TDefBotao("&Imprimir", "BtImprimir"), {0, 1}},
    {TDefBotao("&Novo Relatório", "BtNovo"), {0, 2}},
    {TDefBotao("&Sair", "BtSair"), {0, 3}},
};

// "Importar produtos de:" NF / Movimento.
const TItemPagina kImportacoesEtqPro[] = {
    {TDefBotao("NF", "BtNF"), {0, 1}},
    {TDefBotao("Movimento", "BtMovimento"), {0, 2}},
    {TDefRotulo("LbImportar", "Importar produtos de:"), {0, 0}},
};

// The invoices of a supplier in a period.
const TItemPagina kNotaEtqPro[] = {
    {TDefCampo("Fornecedor", "CodFornec").Tamanho(6), {0, 0}},
    {TDefCampo("Período", "DataIni").Data(), {1, 0}},
    {TDefCampo(QString(), "DataFim").Data(), {1, 2}},
    {TDefCombo(QString(), "MostraFornecNf", {}, {}), {0, 2, 1, 2}},
    {TDefCaixa("Quantidade da Nf", "QtdDaNf"), {2, 0, 1, 2}},
    {TDefBotao("P&rocessa Filtro", "BtFiltroNf"), {2, 2}},
    {TDefBotao("&Cancelar", "BtCancelaNf"), {2, 3}},
    {TDefGrade("GridFornecedor", {"Nome do Fornecedor", "Código Fornec.", "Nº da NF", "Empresa", "Data de Emissão",
                                  "Data de Entrada"}),
     {4, 0, 1, 4}},
    {TDefRotulo("LbEscolhaNota", "Dê um clique duplo na grade para selecionar a NF:"), {3, 0, 1, 4}},
};

// The stock movements of a period, of a type, of a document.
const TItemPagina kMovimentoEtqPro[] = {
    {TDefCampo("Período", "DataIniMov").Data(), {0, 0}},
    {TDefCampo(QString(), "DataFimMov").Data(), {0, 2}},
    {TDefCampo("Tipo", "TipoMov").Tamanho(1), {1, 0}},
    {TDefCombo(QString(), "MostraMovimento", {"Entrada", "Saída", "Compra"}, {"E", "S", "C"}), {1, 4}},
    {TDefCampo("Documento", "Documento").Tamanho(10), {1, 2}},
    {TDefBotao("P&rocessa Filtro", "BtFiltroMov"), {2, 2}},
    {TDefBotao("&Cancelar", "BtCancelaMov"), {2, 3}},
    {TDefGrade("GridEntSai", {"Sel", "Data", "Documento", "Tipo de Movimento"}), {4, 0, 1, 4}},
    {TDefRotulo("LbEscolhaMovimento", "Dê um clique duplo na grade para selecionar o Documento:"), {3, 0, 1, 4}},
};

// A group box of the dialog, its controls declared in it.
QGroupBox* CaixaEtqPro(QWidget* pai, const QString& titulo, const char* nome)
{
    auto* caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(QLatin1String(nome));
    // Boxes start hidden; AbreImportacao shows one and FechaImportacao hides it again.
    caixa->setVisible(false);
    return caixa;
}

// Each filter field, its filter, its list of descriptions and where its
// description shows; a refused group keeps its list as it was.
struct TLigacaoFiltro {
    // Member pointers let one table serve every dialog instance; ValidaCampo resolves them with
    // this->*.
    QLineEdit* TFEtqPro::*campo;
    TFiltroCodigoEtq filtro;
    // Null when the field has no list to follow; ValidaCampo picks Grupo's list separately.
    QComboBox* TFEtqPro::*lista;
    // Null when the field has no caption for its description.
    QLabel* TFEtqPro::*descricao;
};
// ValidaCampo stops at the first entry whose field is the one left. The invoice box's CodFornec
// shares the supplier check, and both ends of the product range share the product check.
const TLigacaoFiltro kLigacoesFiltro[] = {
    {&TFEtqPro::Grupo, TFiltroCodigoEtq::Grupo, nullptr, &TFEtqPro::LbGrupo},
    {&TFEtqPro::SubGrupo, TFiltroCodigoEtq::SubGrupo, &TFEtqPro::MostraSubGrupo, nullptr},
    {&TFEtqPro::Fabricante, TFiltroCodigoEtq::Fabricante, &TFEtqPro::MostraFabricante, nullptr},
    {&TFEtqPro::Fornecedor, TFiltroCodigoEtq::Fornecedor, &TFEtqPro::MostraFornecedor, nullptr},
    {&TFEtqPro::CodFornec, TFiltroCodigoEtq::Fornecedor, &TFEtqPro::MostraFornecNf, nullptr},
    {&TFEtqPro::Local, TFiltroCodigoEtq::Local, &TFEtqPro::MostraLocal, nullptr},
    {&TFEtqPro::ProdutoInic, TFiltroCodigoEtq::Produto, nullptr, &TFEtqPro::LbProdutoInic},
    {&TFEtqPro::ProdutoFim, TFiltroCodigoEtq::Produto, nullptr, &TFEtqPro::LbProdutoFim},
};

// Grid columns; column 0 holds the mark that TGradeTexto::Marca and Marcada set and read.
constexpr int kColCod = 1, kColDesc = 2, kColUnid = 3;
// The data of the "Personalizado" entry of CbTipoImpressora.
constexpr int kPersonalizado = 8;

} // namespace

// Turns an item quantity into a label count. The value is rounded to nearest (2.5 gives 2 under
// the default rounding mode). A positive fraction below a half still gives 1 (0.3 gives 1), and
// zero or negative gives 0.
int FQuantidadeEtiquetas(double quantidade)
{
    const int n = int(std::nearbyint(quantidade));
    return quantidade > 0 && n < 1 ? 1 : std::max(0, n);
}

QString TGradeTexto::Texto(int linha, int coluna) const
{
    const QTableWidgetItem* i = item(linha, coluna);
    // A cell never written has no item and reads as empty.
    return i ? i->text() : QString();
}

void TGradeTexto::DefineTexto(int linha, int coluna, const QString& texto)
{
    // Items are created without Qt::ItemIsEditable, so cells change only through this method;
    // keyPressEvent builds typed text through it.
    QTableWidgetItem* i = item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(linha, coluna, i);
    }
    i->setText(texto);
}

bool TGradeTexto::Marcada(int linha) const
{
    const QTableWidgetItem* i = item(linha, 0);
    // A row with no item in column 0 counts as unmarked.
    return i && i->checkState() == Qt::Checked;
}

void TGradeTexto::Marca(int linha, bool marcada)
{
    QTableWidgetItem* i = item(linha, 0);
    if (!i) {
        i = new QTableWidgetItem;
        // Only the mark column's item can be checked by the user.
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        setItem(linha, 0, i);
    }
    i->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Types into the current cell directly, since the grid has no editors. Backspace drops the last
// character, and a printable key is appended upper-cased. Column 0 keeps the default handling, as
// do printable keys with Ctrl, so shortcuts keep working.
void TGradeTexto::keyPressEvent(QKeyEvent* e)
{
    const int l = currentRow(), c = currentColumn();
    if (l >= 0 && c > 0 && e->key() == Qt::Key_Backspace) {
        QString t = Texto(l, c);
        t.chop(1);
        DefineTexto(l, c, t);
        return;
    }
    if (l >= 0 && c > 0 && !e->text().isEmpty() && e->text().at(0).isPrint() &&
        !(e->modifiers() & Qt::ControlModifier)) {
        DefineTexto(l, c, Texto(l, c) + e->text().toUpper());
        return;
    }
    QTableWidget::keyPressEvent(e);
}

// Every later Imprimir reads this path; an empty path returns to printing.
void TFEtqPro::DefineArquivoPdf(const QString& arquivo) { g_arquivoPdf = arquivo; }

TConsultasEtqPro TFEtqPro::Consultas() const
{
    // A fresh query helper on the current connection for each call.
    return TConsultasEtqPro(Conexao());
}

TFEtqPro::TFEtqPro(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FEtqPro"));
    setWindowTitle(QStringLiteral("Emissão de Etiquetas de Produtos"));
    auto* v = new QVBoxLayout(this);
    CriaAviso(v);
    CriaTipoImpressora(v);
    CriaFiltros(v);
    CriaGradeEBotoes(v);
    // The import buttons are inserted before the last layout item, so this call must follow
    // CriaGradeEBotoes for them to land above the buttons.
    CriaImportacoes(v);
    // Runs last because it touches controls from every section and resets the grid through
    // NovoRelatorio.
    MostraTipo();
}

void TFEtqPro::CriaAviso(QVBoxLayout* v)
{
    LbAviso = new QLabel(QStringLiteral("Escolha o tipo de impressora antes de selecionar qualquer filtro"), this);
    LbAviso->setObjectName(QStringLiteral("LbAviso"));
    LbAviso->setStyleSheet(QStringLiteral("color: red"));
    v->addWidget(LbAviso);
    // The notice blinks: shown for 1,5 s, hidden for 0,5 s.
    m_pisca = new QTimer(this);
    m_pisca->setObjectName(QStringLiteral("TimerAviso"));
    // Single-shot, so each timeout can restart with the interval of the new state.
    m_pisca->setSingleShot(true);
    m_pisca->setInterval(1500);
    connect(m_pisca, &QTimer::timeout, this, [this] {
        LbAviso->setVisible(!LbAviso->isVisible());
        m_pisca->start(LbAviso->isVisible() ? 1500 : 500);
    });
    m_pisca->start();
}

// The printer type, what the label shows and, for the personalised type,
// the label definition.
void TFEtqPro::CriaTipoImpressora(QVBoxLayout* v)
{
    auto* tipo = new QGridLayout;
    v->addLayout(tipo);
    TDeclaraPagina p(tipo);
    AtribuiDeclarados(p.Declara(kTipoEtqPro), {"CbTipoImpressora", "LbImprimirNaEtiqueta"}, CbTipoImpressora, m_lbImprimir);
    p.coluna = 3;
    RdCodigo = p.Poe(new QRadioButton(QStringLiteral("&Código"), this), QString(), "RdCodigo");
    // Code is the default; the choice matters only for layout 5 in Imprimir.
    RdCodigo->setChecked(true);
    RdReferencia = p.Poe(new QRadioButton(QStringLiteral("&Referência"), this), QString(), "RdReferencia");
    ATRIBUI_DECLARADOS(p.Declara(kEtiquetaEtqPro), CodEtiq, MostraEtiq, BtConfigurar);
    p.grade->setColumnStretch(2, 1);
    // Found by object name so MostraTipo can hide it together with the other personalised
    // controls.
    m_lbEtiq = findChild<QLabel*>(QStringLiteral("LbCodEtiq"));
    // Choosing a label writes its code into CodEtiq and loads its statement, which also rebuilds
    // the grid header.
    connect(MostraEtiq, &QComboBox::activated, this, [this](int i) {
        CodEtiq->setText(MostraEtiq->itemData(i).toString());
        CarregaEtiqueta();
    });
    // After editing, the list is reloaded and a chosen label is loaded again, so an edited
    // statement takes effect.
    connect(BtConfigurar, &QPushButton::clicked, this, [this] {
        EditaDefinicaoEtiqueta(this, m_conexao, QStringLiteral("P"), CodEtiq->text());
        CarregaListaEtiquetas();
        if (!CodEtiq->text().trimmed().isEmpty())
            CarregaEtiqueta();
    });
    connect(CbTipoImpressora, &QComboBox::currentIndexChanged, this, [this] { MostraTipo(); });
}

// Shows the code/reference choice only for type 5 and the label controls only for type 8. Every
// change clears the loaded statement and label code, so a personalised grid never outlives its
// type. With no statement loaded, NovoRelatorio then rebuilds the standard five-column grid.
void TFEtqPro::MostraTipo()
{
    const int tipo = CbTipoImpressora->currentData().toInt();
    const bool m3 = tipo == 5;
    m_lbImprimir->setVisible(m3);
    RdCodigo->setVisible(m3);
    RdReferencia->setVisible(m3);
    const bool pers = tipo == kPersonalizado;
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbEtiq, CodEtiq, MostraEtiq, BtConfigurar})
        w->setVisible(pers);
    m_comando.clear();
    CodEtiq->clear();
    if (pers)
        CarregaListaEtiquetas();
    NovoRelatorio();
}

void TFEtqPro::CriaFiltros(QVBoxLayout* v)
{
    auto* g = new QGridLayout;
    v->addLayout(g);
    TDeclaraPagina p(g);
    ATRIBUI_DECLARADOS(p.Declara(kFaixaEtqPro), ProdutoInic, ProdutoFim, Grupo, LbGrupo);
    p.Rotulo(TDefRotulo(QStringLiteral("LbOrdem"), QStringLiteral("&Ordem")), {0, 6});
    p.coluna = 7;
    RdAlfabetica = p.Poe(new QRadioButton(QStringLiteral("&Alfabética"), this), QString(), "RdAlfabetica");
    RdAlfabetica->setChecked(true);
    RdNumerica = p.Poe(new QRadioButton(QStringLiteral("N&umérica"), this), QString(), "RdNumerica");
    ATRIBUI_DECLARADOS(p.Declara(kFiltrosEtqPro), NumeroEtiquetas, NumSaltarEtq, LbProdutoInic, LbProdutoFim,
                      MostraGrupo, SubGrupo, MostraSubGrupo, Fabricante, MostraFabricante, Fornecedor,
                      MostraFornecedor, Local, MostraLocal);
    // Each code field and its list of descriptions follow each other; see LigaLista.
    LigaLista(Grupo, MostraGrupo);
    LigaLista(SubGrupo, MostraSubGrupo);
    LigaLista(Fabricante, MostraFabricante);
    LigaLista(Fornecedor, MostraFornecedor);
    LigaLista(Local, MostraLocal);
    // Leaving the group, however, reloads the subgroups and clears the subgroup.
    connect(Grupo, &QLineEdit::editingFinished, this, [this] {
        SubGrupo->clear();
        CarregaSubGrupos();
    });
    // Changing the order clears the product range, because ValidaCampo checks range codes only in
    // numeric order.
    for (auto* rd : {RdAlfabetica, RdNumerica})
        connect(rd, &QRadioButton::clicked, this, [this] {
            ProdutoInic->clear();
            ProdutoFim->clear();
            LbProdutoInic->clear();
            LbProdutoFim->clear();
        });
}

void TFEtqPro::CriaGradeEBotoes(QVBoxLayout* v)
{
    // Starts with one row, so AcrescentaLinha and EnterNoCodigo always have a last row to fill.
    GridProd = new TGradeTexto(1, 5, this);
    GridProd->setObjectName(QStringLiteral("GridProd"));
    // No cell editors: typing goes through TGradeTexto::keyPressEvent and Enter through
    // TrataTecla.
    GridProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(GridProd, 1);
    // A double click toggles the mark, but only on rows that hold a product code.
    connect(GridProd, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        if (!GridProd->Texto(l, kColCod).isEmpty())
            GridProd->Marca(l, !GridProd->Marcada(l));
    });

    auto* botoes = new QGridLayout;
    v->addLayout(botoes);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesEtqPro), BtProcessar, BtImprimir, BtNovo, BtSair);
    connect(BtProcessar, &QPushButton::clicked, this, &TFEtqPro::ProcessarFiltro);
    connect(BtImprimir, &QPushButton::clicked, this, &TFEtqPro::Imprimir);
    connect(BtNovo, &QPushButton::clicked, this, &TFEtqPro::NovoRelatorio);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::accept);
}

// The imports of invoice and movement items: their buttons and boxes.
void TFEtqPro::CriaImportacoes(QVBoxLayout* v)
{
    auto* imp = new QGridLayout;
    // Inserted before the last item of v, the button grid added by CriaGradeEBotoes, so the import
    // buttons sit just above it.
    v->insertLayout(v->count() - 1, imp);
    ATRIBUI_DECLARADOS(TDeclaraPagina(imp).Declara(kImportacoesEtqPro), BtNF, BtMovimento);
    imp->setColumnStretch(3, 1);
    // Both boxes are inserted at the top of v and stay hidden until their button is clicked.
    CriaCaixaNota(v);
    CriaCaixaMovimento(v);
    // Each box: its button, its filter, its cancel and its grid.
    for (QWidget* caixa : {GbNota, GbMovimento}) {
        const bool nota = caixa == GbNota;
        // caixa is captured by value, so each connection knows its own box.
        connect(nota ? BtNF : BtMovimento, &QPushButton::clicked, this, [this, caixa] { AbreImportacao(caixa); });
        connect(nota ? BtFiltroNf : BtFiltroMov, &QPushButton::clicked, this, [this, caixa] { FiltraImportacao(caixa); });
        connect(nota ? BtCancelaNf : BtCancelaMov, &QPushButton::clicked, this, [this, caixa] {
            FechaImportacao(caixa);
            // FechaImportacao does not turn Imprimir back on, so after a cancel it stays off until
            // rows are imported or entered again.
            BtImprimir->setEnabled(false);
        });
        connect(nota ? GridFornecedor : GridEntSai, &QTableWidget::cellDoubleClicked, this,
                [this, caixa](int l, int) { ImportaLinha(caixa, l); });
    }
}

void TFEtqPro::CriaCaixaNota(QVBoxLayout* v)
{
    GbNota = CaixaEtqPro(this, QStringLiteral("Selecione a Nota Fiscal"), "GbNota");
    ATRIBUI_DECLARADOS(TDeclaraPagina(GbNota).Declara(kNotaEtqPro), CodFornec, DataIni, DataFim, MostraFornecNf, QtdDaNf,
                      BtFiltroNf, BtCancelaNf, GridFornecedor);
    LigaLista(CodFornec, MostraFornecNf);
    // Placed at the top of the dialog, above the blinking notice.
    v->insertWidget(0, GbNota);
}

void TFEtqPro::CriaCaixaMovimento(QVBoxLayout* v)
{
    GbMovimento = CaixaEtqPro(this, QStringLiteral("Filtro de Movimentos Entrada/Saída"), "GbMovimento");
    ATRIBUI_DECLARADOS(TDeclaraPagina(GbMovimento).Declara(kMovimentoEtqPro), DataIniMov, DataFimMov, TipoMov,
                      MostraMovimento, Documento, BtFiltroMov, BtCancelaMov, GridEntSai);
    // The list shows the type as soon as its letter is typed; a choice in
    // the list writes the letter back.
    connect(TipoMov, &QLineEdit::textChanged, this, [this](const QString& t) {
        MostraMovimento->setCurrentIndex(MostraMovimento->findData(t.trimmed().toUpper()));
    });
    connect(MostraMovimento, &QComboBox::activated, this,
            [this](int i) { TipoMov->setText(MostraMovimento->itemData(i).toString()); });
    v->insertWidget(0, GbMovimento);
}

void TFEtqPro::AbreImportacao(QWidget* caixa)
{
    // While a box is open, the main actions and the label choice are off and the type is locked.
    for (QWidget* w : std::initializer_list<QWidget*>{BtProcessar, BtImprimir, BtNovo, BtNF, BtMovimento,
                                                      BtConfigurar, CodEtiq, MostraEtiq})
        w->setEnabled(false);
    TravaTipo(true);
    caixa->setVisible(true);
    (caixa == GbNota ? DataIni : DataIniMov)->setFocus();
}

void TFEtqPro::FechaImportacao(QWidget* caixa)
{
    // Closing empties the box's fields and grid, so the next opening starts blank. The type stays
    // locked until NovoRelatorio.
    caixa->setVisible(false);
    for (QLineEdit* e : caixa->findChildren<QLineEdit*>())
        e->clear();
    for (QTableWidget* t : caixa->findChildren<QTableWidget*>())
        t->setRowCount(0);
    for (QWidget* w : std::initializer_list<QWidget*>{BtProcessar, BtNovo, BtNF, BtMovimento, BtConfigurar, CodEtiq,
                                                      MostraEtiq})
        w->setEnabled(true);
}

namespace {

// A date edit with nothing typed (its mask's separators only).
bool DataVazia(const QLineEdit* e)
{
    QString t = e->text();
    // An untouched mask holds only its slashes and blanks; without the slashes it trims to empty.
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

QDate DataEtqPro(const QLineEdit* e, const QDate& padrao)
{
    if (DataVazia(e))
        return padrao;
    // CompletaData completes a partial date before parsing; text that still does not parse as
    // dd/MM/yyyy gives an invalid QDate.
    const QString t = CompletaData(e->text());
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

void Celula(QTableWidget* t, int l, int c, const QString& texto)
{
    // The grid takes ownership of the new item.
    t->setItem(l, c, new QTableWidgetItem(texto));
}

} // namespace

// The invoices or the movements of the period in the box's grid; none
// found, a new search or the box closed.
void TFEtqPro::FiltraImportacao(QWidget* caixa)
{
    const bool nota = caixa == GbNota;
    QLineEdit* inicio = nota ? DataIni : DataIniMov;
    QLineEdit* fim = nota ? DataFim : DataFimMov;
    // The invoices need both dates typed (Enter on an empty one writes the
    // widest); the movements take the widest period for an empty date.
    if (nota) {
        // For invoices, an empty date is refused with a message and gets the focus; nothing is
        // searched.
        for (const auto& [data, aviso] : {std::pair{inicio, "Data inicial deve ser preenchida!"},
                                          std::pair{fim, "Data final deve ser preenchida!"}})
            if (DataVazia(data)) {
                MsgAviso(QString::fromUtf8(aviso));
                data->setFocus();
                return;
            }
    }
    // Only movements reach here with empty dates. The far ends are written back so the user sees
    // the period searched.
    if (DataVazia(inicio))
        inicio->setText(QStringLiteral("01/01/1950"));
    if (DataVazia(fim))
        fim->setText(QStringLiteral("01/01/2999"));
    // Whole days are covered: from 00:00 of the start to 23:59:59 of the end.
    const QDateTime de(DataEtqPro(inicio, QDate(1950, 1, 1)), QTime(0, 0));
    const QDateTime ate(DataEtqPro(fim, QDate(2999, 1, 1)), QTime(23, 59, 59));
    // Invoices are filtered by the logged company and the supplier code; movements by the typed
    // document and type.
    const QList<TLinhaImportacaoEtq> linhas = nota ? Consultas().Notas(de, ate, LoginContext().CodEmpresa, CodFornec->text())
                                                   : Consultas().Movimentos(de, ate, Documento->text(), TipoMov->text());
    QTableWidget* grade = nota ? GridFornecedor : GridEntSai;
    grade->setRowCount(0);
    for (const TLinhaImportacaoEtq& linha : linhas) {
        const int l = grade->rowCount();
        grade->insertRow(l);
        // Null cells get no item, so item(l, c) stays null there.
        for (int c = 0; c < linha.Celulas.size(); ++c)
            if (!linha.Celulas.at(c).isNull())
                Celula(grade, l, c, linha.Celulas.at(c));
        // The movement's date is kept in column 1 as data, since ImportaLinha passes it on as a
        // value rather than as text.
        if (!nota)
            grade->item(l, 1)->setData(Qt::UserRole, linha.Data);
    }
    if (!linhas.isEmpty())
        return;
    // With nothing found, a new search clears the box's fields, dates included. Otherwise the box
    // closes and focus returns to the product range.
    if (MsgPergunta(QStringLiteral("Não foi encontrado registros!\rDeseja uma nova consulta?"))) {
        for (QLineEdit* e : caixa->findChildren<QLineEdit*>())
            e->clear();
        inicio->setFocus();
    } else {
        FechaImportacao(caixa);
        ProdutoInic->setFocus();
    }
}

// The items of the chosen invoice (its quantities or the labels per
// product) or of the chosen document of that date, whatever its movement
// types.
void TFEtqPro::ImportaLinha(QWidget* caixa, int l)
{
    const bool nota = caixa == GbNota;
    QTableWidget* grade = nota ? GridFornecedor : GridEntSai;
    const int chave = nota ? 1 : 2;
    // The row must have a key: the supplier code (column 1) of an invoice or the document (column
    // 2) of a movement. Blank rows and a missing current row are ignored.
    if (l < 0 || !grade->item(l, chave) || grade->item(l, chave)->text().isEmpty())
        return;
    // An invoice is identified by its company, supplier and number (columns 3, 1 and 2); a
    // movement by its document and its stored date.
    const QList<TItemImportadoEtq> itens =
        nota ? Consultas().ItensNota(grade->item(l, 3)->text(), grade->item(l, 1)->text(), grade->item(l, 2)->text())
             : Consultas().ItensMovimento(grade->item(l, 2)->text(), grade->item(l, 1)->data(Qt::UserRole));
    // The box closes before the rows are added, which turns the main controls back on.
    FechaImportacao(caixa);
    // Invoice imports switch the order to alphabetic.
    if (nota)
        RdAlfabetica->setChecked(true);
    for (const TItemImportadoEtq& item : itens) {
        // Invoice items take the labels-per-product count unless "Quantidade da Nf" is ticked.
        // When it is ticked, and for every movement, FQuantidadeEtiquetas turns the item's
        // quantity into a count (3.4 gives 3).
        const int qtd = nota && !QtdDaNf->isChecked() ? EtiquetasPorProduto() : FQuantidadeEtiquetas(item.Quantidade);
        // A false return stops the loop, so its warning shows only once.
        if (!AcrescentaImportado(item.CodProd, qtd))
            break;
    }
    // The tick does not carry over to the next invoice.
    if (nota)
        QtdDaNf->setChecked(false);
    BtImprimir->setEnabled(true);
}

bool TFEtqPro::AcrescentaImportado(const QString& codProd, int quantidade)
{
    // Adds one imported product to the grid. Returns false only when the personalised type has no
    // statement loaded.
    TFiltroEtqPro f;
    f.CodProd = codProd;
    if (Personalizado()) {
        if (m_comando.trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Selecione uma etiqueta já cadastrada ou a cadastre!"));
            return false;
        }
        // The statement's rows come with the labels-per-product count; the imported quantity then
        // replaces it on the last row appended.
        if (MontaGridConfig(f) > 0)
            GridProd->DefineTexto(GridProd->rowCount() - 1, ColQtd(), QString::number(quantidade));
        return true;
    }
    const std::optional<TProdutoEtq> produto = Consultas().Produto(codProd);
    if (!produto) {
        // The wrong product's label would be printed: the item is left out.
        MsgAviso(QStringLiteral("Produto %1 não cadastrado: o item não será importado.").arg(codProd));
        // Returns true so the remaining items are still imported.
        return true;
    }
    AcrescentaLinha({codProd, produto->Descricao, produto->Unidade, QString::number(quantidade)});
    return true;
}

bool TFEtqPro::Personalizado() const
{
    return CbTipoImpressora->currentData().toInt() == kPersonalizado;
}

void TFEtqPro::CarregaListaEtiquetas()
{
    TSQLQuery q;
    Consultas().AbreListaEtiquetas(q);
    MostraEtiq->clear();
    // Names are shown and trimmed codes are the item data, matched against CodEtiq.
    for (q.First(); !q.Eof(); q.Next())
        MostraEtiq->addItem(q.FieldByName(QStringLiteral("NOME")).AsString(),
                            q.FieldByName(QStringLiteral("CODETIQ")).AsString().trimmed());
    // The index is -1 when CodEtiq is empty or not listed.
    MostraEtiq->setCurrentIndex(MostraEtiq->findData(CodEtiq->text()));
}

bool TFEtqPro::CarregaEtiqueta()
{
    // The code is normalised through ZeroEsquerda at width 3 and written back, so the field shows
    // the form that is looked up.
    CodEtiq->setText(ZeroEsquerda(CodEtiq->text().trimmed(), 3));
    TSQLQuery q;
    Consultas().AbreEtiqueta(q, CodEtiq->text());
    // An unknown code clears both the code and the statement, so filtering and typed codes then
    // refuse to run.
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Etiqueta não cadastrada!"));
        CodEtiq->clear();
        m_comando.clear();
        return false;
    }
    // The statement and mask are kept for MontaGridConfig, and the header is rebuilt from the
    // statement's fields.
    m_comando = q.FieldByName(QStringLiteral("COMANDO")).AsString();
    m_mascara = q.FieldByName(QStringLiteral("MASCARA")).AsString();
    MostraEtiq->setCurrentIndex(MostraEtiq->findData(CodEtiq->text()));
    CabecalhoGrade();
    return true;
}

int TFEtqPro::MontaGridConfig(const TFiltroEtqPro& f)
{
    // Runs the label statement with its mask, the filter and the logged company. Each row gets the
    // labels-per-product count as its last value, and the number of rows added is returned.
    const QList<QStringList> linhas = Consultas().LinhasPersonalizadas(m_comando, m_mascara, f, LoginContext().CodEmpresa);
    const QString qtd = QString::number(EtiquetasPorProduto());
    for (const QStringList& valores : linhas)
        AcrescentaLinha(valores + QStringList{qtd});
    return int(linhas.size());
}

TGradeEtiquetas TFEtqPro::GradeEtiquetas() const
{
    return etiquetas::GradeMarcada(*GridProd, true);
}

TConexao* TFEtqPro::Conexao() const
{
    // A connection set on the dialog takes precedence over the main one.
    if (m_conexao)
        return m_conexao;
    return ConexaoPrincipal();
}

int TFEtqPro::EtiquetasPorProduto() const
{
    // toInt gives 0 for empty or non-numeric text, so those and 0 all become 1.
    const int n = NumeroEtiquetas->text().toInt();
    return n > 0 ? n : 1;
}

void TFEtqPro::CabecalhoGrade()
{
    if (Personalizado() && !m_comando.isEmpty()) {
        // One column per field of the label statement, then "Nº Etq.".
        QStringList titulos{QString()};
        titulos << CamposDoComando(m_comando) << QStringLiteral("Nº Etq.");
        GridProd->setColumnCount(int(titulos.size()));
        GridProd->setHorizontalHeaderLabels(titulos);
        return;
    }
    // Without a loaded statement the standard five columns are used, even for the personalised
    // type.
    GridProd->setColumnCount(5);
    GridProd->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Produto"), QStringLiteral("Descricao"), QStringLiteral("Unid"), QStringLiteral("Nº Etq.")});
}

void TFEtqPro::TravaTipo(bool travado)
{
    // Filtering, importing and typing in the grid lock it; NovoRelatorio and a refused
    // personalised entry unlock it.
    CbTipoImpressora->setEnabled(!travado);
}

void TFEtqPro::NovoRelatorio()
{
    // Clears every filter. Lists keep their items and lose only the selection, except the subgroup
    // list, which is emptied and reloaded later by CarregaSubGrupos.
    for (QLineEdit* e : {ProdutoInic, ProdutoFim, Grupo, SubGrupo, Fabricante, Fornecedor, Local})
        e->clear();
    for (QLabel* l : {LbGrupo, LbProdutoInic, LbProdutoFim})
        l->clear();
    for (QComboBox* c : {MostraGrupo, MostraFabricante, MostraFornecedor, MostraLocal})
        c->setCurrentIndex(-1);
    MostraSubGrupo->clear();
    // Defaults: one label per product and none skipped.
    NumeroEtiquetas->setText(QStringLiteral("1"));
    NumSaltarEtq->setText(QStringLiteral("0"));
    // One blank, unmarked row stays, under the header of the current type.
    GridProd->clearContents();
    GridProd->setRowCount(1);
    CabecalhoGrade();
    GridProd->Marca(0, false);
    // The temporary table is emptied only when it is open.
    if (ProdTmp.Active())
        ProdTmp.EmptyTable();
    BtImprimir->setEnabled(false);
    BtProcessar->setEnabled(true);
    TravaTipo(false);
}

void TFEtqPro::AcrescentaLinha(const QStringList& valores)
{
    // Fills the last row when it has no code, as after a reset or after the blank row
    // AceitaQuantidade appends; otherwise appends a row. After a reset, the first product fills
    // row 0 and the second adds row 1. Values start at column 1, after the mark.
    int l = GridProd->rowCount() - 1;
    if (!GridProd->Texto(l, kColCod).isEmpty())
        GridProd->insertRow(++l);
    GridProd->Marca(l, true);
    for (int c = 0; c < valores.size(); ++c)
        GridProd->DefineTexto(l, c + 1, valores.at(c));
}

void TFEtqPro::ProcessarFiltro()
{
    if (Grupo->text().trimmed().size() > 0) {
        // The group code is normalised through ZeroEsquerda at width 3 before filtering.
        Grupo->setText(ZeroEsquerda(Grupo->text().trimmed(), 3));
    }
    // The personalised type needs both a label code and a loaded statement.
    if (Personalizado() && CodEtiq->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Escolha o tipo de impressora antes de fazer qualquer filtro!"));
        CodEtiq->setFocus();
        return;
    }
    if (Personalizado() && m_comando.trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Selecione uma etiqueta já cadastrada ou a cadastre!"));
        CodEtiq->setFocus();
        return;
    }
    // After a successful run Processar stays off until NovoRelatorio; an empty result turns it
    // back on through that reset.
    BtProcessar->setEnabled(false);
    GridProd->clearContents();
    GridProd->setRowCount(1);
    CabecalhoGrade();
    const TFiltroEtqPro f = FFiltroFaixaEtqPro(RdAlfabetica->isChecked(), ProdutoInic->text(), ProdutoFim->text(),
                                               Grupo->text(), SubGrupo->text(), Fabricante->text(), Fornecedor->text(),
                                               Local->text());
    int linhas = 0;
    // Repaints are held while rows are added.
    GridProd->setUpdatesEnabled(false);
    if (Personalizado()) {
        linhas = MontaGridConfig(f);
    } else {
        const QString qtd = QString::number(EtiquetasPorProduto());
        const QList<TProdutoEtq> produtos = Consultas().Produtos(f);
        for (const TProdutoEtq& p : produtos)
            AcrescentaLinha({p.CodProd, p.Descricao, p.Unidade, qtd});
        linhas = int(produtos.size());
    }
    GridProd->setUpdatesEnabled(true);
    // An empty result resets the dialog.
    if (linhas == 0) {
        MsgAviso(QStringLiteral("Nenhum registro foi selecionado!"));
        NovoRelatorio();
        return;
    }
    BtImprimir->setEnabled(true);
    // A filled grid locks the type, so the columns stay those of its rows.
    TravaTipo(true);
}

// Fills a row on Enter in its code cell. An empty code opens the product search. For the
// personalised type, a second call then processes the chosen code as if typed, since it no longer
// sees an empty code.
void TFEtqPro::EnterNoCodigo(int l)
{
    const QString digitado = GridProd->Texto(l, kColCod).trimmed();
    // Clears the row from the code to the count, unmarks it and returns to the code cell.
    auto limpa = [&] {
        for (int c = 1; c <= ColQtd(); ++c)
            GridProd->DefineTexto(l, c, QString());
        GridProd->Marca(l, false);
        GridProd->setCurrentCell(l, kColCod);
    };
    if (digitado.isEmpty()) {
        QString descricao, unidade;
        const QString codigo = PesquisaProduto(&descricao, &unidade);
        if (codigo.isEmpty()) {
            GridProd->setCurrentCell(l, kColCod);
            return;
        }
        GridProd->DefineTexto(l, kColCod, codigo);
        if (Personalizado()) {
            EnterNoCodigo(l);
            return;
        }
        GridProd->DefineTexto(l, kColDesc, descricao);
        GridProd->DefineTexto(l, kColUnid, unidade);
        // A searched product gets the default count and the cursor moves to it without
        // AceitaQuantidade; the next Enter there accepts it.
        GridProd->DefineTexto(l, ColQtd(), QString::number(EtiquetasPorProduto()));
        GridProd->setCurrentCell(l, ColQtd());
        return;
    }
    TFiltroEtqPro f;
    // Typed codes are normalised through ZeroEsquerda at width 6.
    f.CodProd = ZeroEsquerda(digitado, 6);
    if (Personalizado()) {
        if (CodEtiq->text().trimmed().isEmpty() || m_comando.trimmed().isEmpty()) {
            MsgAviso(CodEtiq->text().trimmed().isEmpty()
                         ? QStringLiteral("Selecione uma etiqueta personalizada.")
                         : QStringLiteral("Selecione uma etiqueta já cadastrada ou a cadastre!"));
            // The type is unlocked so another one can be chosen.
            TravaTipo(false);
            limpa();
            CodEtiq->setFocus();
            return;
        }
        // The row is blanked first, so when it is the grid's last row AcrescentaLinha fills it in
        // place.
        for (int c = 1; c <= ColQtd(); ++c)
            GridProd->DefineTexto(l, c, QString());
        const int antes = GridProd->rowCount();
        if (MontaGridConfig(f) == 0) {
            MsgAviso(QStringLiteral("Código não cadastrado!"));
            limpa();
            return;
        }
        // The rows were appended below: the typed row takes the first one.
        if (GridProd->rowCount() > antes || GridProd->Texto(l, 1).isEmpty()) {
            // Trace: one row returned for a middle row l, in a grid whose last row has a code. The
            // new row is appended at the end, copied into l and removed, so the grid keeps its
            // size.
            const int nova = GridProd->rowCount() - 1;
            for (int c = 1; c <= ColQtd(); ++c)
                GridProd->DefineTexto(l, c, GridProd->Texto(nova, c));
            if (nova != l)
                GridProd->removeRow(nova);
        }
        GridProd->Marca(l, true);
        BtImprimir->setEnabled(true);
        GridProd->setCurrentCell(l, ColQtd());
        // The count is then checked as if Enter were pressed on it, which also moves to the next
        // row.
        AceitaQuantidade(l);
        return;
    }
    const std::optional<TProdutoEtq> produto = Consultas().Produto(f.CodProd);
    if (!produto) {
        MsgAviso(QStringLiteral("Código não cadastrado!"));
        limpa();
        return;
    }
    GridProd->DefineTexto(l, kColCod, f.CodProd);
    // FRecusaProdutoEtq can refuse a product with its own message; the code written just before is
    // cleared along with the row.
    if (const QString recusa = FRecusaProdutoEtq(*produto); !recusa.isEmpty()) {
        MsgAviso(recusa);
        limpa();
        return;
    }
    GridProd->DefineTexto(l, kColDesc, produto->Descricao);
    GridProd->DefineTexto(l, kColUnid, produto->Unidade);
    GridProd->DefineTexto(l, ColQtd(), QString::number(EtiquetasPorProduto()));
    GridProd->setCurrentCell(l, ColQtd());
    AceitaQuantidade(l);
}

bool TFEtqPro::AceitaQuantidade(int l)
{
    // FQtdEtiquetas checks the count's text; Repoe asks for the default count to be written back
    // after a refusal.
    const TQtdEtiquetas qtd = FQtdEtiquetas(GridProd->Texto(l, ColQtd()));
    if (!qtd.Erro.isEmpty()) {
        MsgAviso(qtd.Erro);
        if (qtd.Repoe)
            GridProd->DefineTexto(l, ColQtd(), QString::number(EtiquetasPorProduto()));
        return false;
    }
    GridProd->Marca(l, true);
    BtImprimir->setEnabled(true);
    // On the last row, a blank unmarked row is added and the cursor goes to its code so entry can
    // continue. Elsewhere the cursor moves down in the same column.
    if (l == GridProd->rowCount() - 1) {
        GridProd->insertRow(l + 1);
        GridProd->Marca(l + 1, false);
        GridProd->setCurrentCell(l + 1, kColCod);
    } else {
        GridProd->setCurrentCell(l + 1, GridProd->currentColumn());
    }
    return true;
}

bool TFEtqPro::ValidaCampo(QLineEdit* campo)
{
    const QString texto = campo->text().trimmed();
    const bool produto = campo == ProdutoInic || campo == ProdutoFim;
    // Empty fields pass, and product codes are checked only in numeric order.
    if (texto.isEmpty() || (produto && !RdNumerica->isChecked()))
        return true;
    auto recusa = [campo](const QString& msg) {
        MsgAviso(msg);
        campo->clear();
        campo->setFocus();
        return false;
    };
    for (const TLigacaoFiltro& ligacao : kLigacoesFiltro) {
        // Searches the table for the binding of the field left; fields not in it pass.
        if (campo != this->*ligacao.campo)
            continue;
        QComboBox* listaLigada = ligacao.lista ? this->*ligacao.lista : nullptr;
        QLabel* descricao = ligacao.descricao ? this->*ligacao.descricao : nullptr;
        // Leaving the group clears the subgroup; the subgroups listed are
        // the typed group's.
        if (campo == Grupo)
            SubGrupo->clear();
        // The subgroup list is reloaded for the typed group before the subgroup is checked.
        if (campo == SubGrupo)
            CarregaSubGrupos();
        if (descricao)
            descricao->clear();
        // ConfereCodigo receives the group's text so a subgroup is checked within its group. On
        // refusal, the field is cleared and refocused and its list loses the selection.
        const TCodigoFiltroEtq r = Consultas().ConfereCodigo(ligacao.filtro, texto, Grupo->text());
        if (!r.Erro.isEmpty()) {
            if (listaLigada)
                listaLigada->setCurrentIndex(-1);
            return recusa(r.Erro);
        }
        // Accepted codes are written back as returned, together with their description and list
        // selection.
        campo->setText(r.Codigo);
        if (descricao)
            descricao->setText(r.Descricao);
        QComboBox* lista = campo == Grupo ? MostraGrupo : listaLigada;
        if (lista)
            lista->setCurrentIndex(lista->findData(r.Codigo));
        if (campo == Grupo)
            CarregaSubGrupos();
        // The range ends are compared as text, which orders codes as numbers only when both have
        // the same width: with a start of 000120, an end of 000045 is refused.
        if (campo == ProdutoFim && !ProdutoInic->text().isEmpty() && r.Codigo < ProdutoInic->text())
            return recusa(QStringLiteral("Produto final não pode ser menor que o inicial!"));
        return true;
    }
    return true;
}

bool TFEtqPro::LinhaPreenchida(int l) const
{
    // A negative row, as when there is no current cell, counts as empty.
    for (int c = 1; l >= 0 && c <= ColQtd(); ++c)
        if (!GridProd->Texto(l, c).isEmpty())
            return true;
    return false;
}

// Enter on a field: its check first (refused, the key is taken).
const TFEtqPro::TSaidaEtqPro TFEtqPro::kSaidasEtqPro[] = {
    {&TFEtqPro::Grupo, &TFEtqPro::ValidaCampo},       {&TFEtqPro::SubGrupo, &TFEtqPro::ValidaCampo},
    {&TFEtqPro::Fabricante, &TFEtqPro::ValidaCampo},  {&TFEtqPro::Fornecedor, &TFEtqPro::ValidaCampo},
    {&TFEtqPro::Local, &TFEtqPro::ValidaCampo},       {&TFEtqPro::CodFornec, &TFEtqPro::ValidaCampo},
    {&TFEtqPro::ProdutoInic, &TFEtqPro::SaidaProduto}, {&TFEtqPro::ProdutoFim, &TFEtqPro::SaidaProduto},
    {&TFEtqPro::DataIni, &TFEtqPro::SaidaData},       {&TFEtqPro::DataFim, &TFEtqPro::SaidaData},
    {&TFEtqPro::DataIniMov, &TFEtqPro::SaidaData},    {&TFEtqPro::DataFimMov, &TFEtqPro::SaidaData},
    {&TFEtqPro::TipoMov, &TFEtqPro::SaidaTipoMov},    {&TFEtqPro::CodEtiq, &TFEtqPro::SaidaEtiqueta},
};

// An empty product code in numeric order searches the product first.
bool TFEtqPro::SaidaProduto(QLineEdit* campo)
{
    // An empty code in numeric order opens the product search. Giving up the search returns false,
    // so the Enter is taken and focus stays.
    if (RdNumerica->isChecked() && campo->text().trimmed().isEmpty()) {
        QString descricao;
        const QString codigo = PesquisaProduto(&descricao);
        if (codigo.isEmpty())
            return false;
        // The chosen code and description are written, then checked like a typed code.
        campo->setText(codigo);
        (campo == ProdutoInic ? LbProdutoInic : LbProdutoFim)->setText(descricao);
    }
    return ValidaCampo(campo);
}

// The type of movement: one the list has; empty, the list opens.
bool TFEtqPro::SaidaTipoMov(QLineEdit*)
{
    const QString tipo = TipoMov->text().trimmed().toUpper();
    // An empty type opens the list and returns false, so focus stays until a type is chosen. An
    // unknown letter is cleared, and a known one is written upper-cased.
    const bool valido = !tipo.isEmpty() && MostraMovimento->findData(tipo) >= 0;
    if (tipo.isEmpty()) {
        MostraMovimento->showPopup();
    } else if (!valido) {
        MsgAviso(QStringLiteral("Tipo inválido!"));
        TipoMov->clear();
    } else {
        TipoMov->setText(tipo);
    }
    return valido;
}

// An empty label code lists the labels; a typed one must be registered.
bool TFEtqPro::SaidaEtiqueta(QLineEdit*)
{
    if (!CodEtiq->text().trimmed().isEmpty())
        return CarregaEtiqueta();
    CarregaListaEtiquetas();
    return true;
}

// Routes keys for the dialog; true means the key was handled and goes no further. Escape is
// handled first. During printing it only warns; with an import box open it cancels that box; with
// the group list open it closes the list and clears the group. Only otherwise does TFrmBasico
// handle it.
bool TFEtqPro::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_Escape) {
        if (m_imprimindo) {
            MsgAviso(QStringLiteral(" A tecla  ESC foi pressionada.\r Isso não atrapalhará sua impressão, apenas não "
                                    "pressione esta tecla\r no momento do processamento do relatório de etiquetas."));
            return true;
        }
        for (auto [caixa, cancela] : {std::pair{GbNota, BtCancelaNf}, std::pair{GbMovimento, BtCancelaMov}})
            if (caixa->isVisible()) {
                cancela->click();
                return true;
            }
        if (MostraGrupo->view()->isVisible()) {
            MostraGrupo->hidePopup();
            Grupo->clear();
            MostraGrupo->setCurrentIndex(-1);
            NumeroEtiquetas->setFocus();
            return true;
        }
        return TFrmBasico::TrataTecla(e);
    }
    // Leaving a list with Enter checks its code field.
    for (auto [lista, campo] : {std::pair{MostraGrupo, Grupo}, std::pair{MostraSubGrupo, SubGrupo},
                                std::pair{MostraFabricante, Fabricante}, std::pair{MostraFornecedor, Fornecedor},
                                std::pair{MostraLocal, Local}, std::pair{MostraFornecNf, CodFornec}})
        if (enter && foco == lista && !lista->view()->isVisible()) {
            campo->setFocus();
            foco = campo;
        }
    if (enter)
        for (const TSaidaEtqPro& saida : kSaidasEtqPro)
            if (foco == this->*saida.campo)
                return !(this->*saida.confere)(this->*saida.campo) || TFrmBasico::TrataTecla(e);
    // Leaving the invoice list with Enter imports the invoice under the cursor.
    if (enter && foco == GridFornecedor) {
        ImportaLinha(GbNota, GridFornecedor->currentRow());
        return true;
    }
    if (foco == GridProd && e->key() == Qt::Key_Delete) {
        const int l = GridProd->currentRow();
        // Delete removes a filled row after confirmation, while the only row is blanked instead,
        // so one row always remains. Imprimir stays on only if some row still has a code.
        if (LinhaPreenchida(l) && MsgPergunta(QStringLiteral("Confirma exclusão do item?"))) {
            if (GridProd->rowCount() > 1) {
                GridProd->removeRow(l);
            } else {
                for (int c = 1; c <= ColQtd(); ++c)
                    GridProd->DefineTexto(0, c, QString());
                GridProd->Marca(0, false);
            }
            bool resta = false;
            for (int r = 0; r < GridProd->rowCount() && !resta; ++r)
                resta = !GridProd->Texto(r, kColCod).isEmpty();
            BtImprimir->setEnabled(resta);
        }
        return true;
    }
    if (foco == GridProd && e->key() == Qt::Key_Insert) {
        // Insert appends a blank row only from a filled row, so blank rows do not pile up.
        if (LinhaPreenchida(GridProd->currentRow())) {
            const int nova = GridProd->rowCount();
            GridProd->insertRow(nova);
            GridProd->Marca(nova, false);
            GridProd->setCurrentCell(nova, kColCod);
        }
        return true;
    }
    if (foco == GridProd) {
        const int l = GridProd->currentRow();
        // Typing into a row with no count writes the default count first.
        if (l >= 0 && GridProd->Texto(l, ColQtd()).isEmpty() && e->key() != Qt::Key_Return &&
            e->key() != Qt::Key_Enter && !e->text().isEmpty())
            GridProd->DefineTexto(l, ColQtd(), QString::number(EtiquetasPorProduto()));
        // Typing in the grid locks the type.
        if (!e->text().isEmpty() || e->key() == Qt::Key_Return)
            TravaTipo(true);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (GridProd->currentColumn() == kColCod)
                EnterNoCodigo(l);
            else if (GridProd->currentColumn() == ColQtd())
                AceitaQuantidade(l);
            return true;
        }
        // The first printable key in the count column clears the cell, so keyPressEvent's
        // appending replaces the old count. The editandoQtd property remembers this until a key
        // other than printable text or Enter arrives.
        if (GridProd->currentColumn() == ColQtd() && l >= 0 && !e->text().isEmpty() && e->text().at(0).isPrint()) {
            // The quantity is replaced by what is typed.
            if (!GridProd->property("editandoQtd").toBool()) {
                GridProd->DefineTexto(l, ColQtd(), QString());
                GridProd->setProperty("editandoQtd", true);
            }
        } else {
            GridProd->setProperty("editandoQtd", false);
        }
        // Returning false lets the grid's keyPressEvent receive the key.
        return false;
    }
    return TFrmBasico::TrataTecla(e);
}

void TFEtqPro::LigaLista(QLineEdit* campo, QComboBox* lista)
{
    // Click focus only, so Tab skips the list and the mouse reaches it.
    lista->setFocusPolicy(Qt::ClickFocus);
    // textEdited fires only for typing, so a code written by the program does not move the list.
    // An unknown code clears the selection.
    connect(campo, &QLineEdit::textEdited, lista, [campo, lista] {
        const QString t = campo->text().trimmed();
        lista->setCurrentIndex(t.isEmpty() ? -1 : lista->findData(t));
    });
    connect(lista, &QComboBox::activated, campo, [campo, lista](int i) {
        campo->setText(lista->itemData(i).toString());
        // Emitted by hand so that choosing from a list runs the field's own exit handlers, such as
        // the group's subgroup reload.
        emit campo->editingFinished();
    });
}

void TFEtqPro::CarregaLista(QComboBox* lista, const QString& sql, const QString& parametro)
{
    lista->clear();
    for (const auto& [codigo, descricao] : Consultas().Lista(sql, parametro))
        lista->addItem(descricao, codigo);
    // No entry is selected after loading.
    lista->setCurrentIndex(-1);
}

void TFEtqPro::CarregaSubGrupos()
{
    const QString grupo = Grupo->text().trimmed();
    // With no group, every subgroup is listed; otherwise only the group's, its code passed through
    // ZeroEsquerda at width 3.
    if (grupo.isEmpty())
        CarregaLista(MostraSubGrupo, TConsultasEtqPro::ListaSubGrupos());
    else
        CarregaLista(MostraSubGrupo, TConsultasEtqPro::ListaSubGruposDoGrupo(), ZeroEsquerda(grupo, 3));
}

void TFEtqPro::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // Lists are reloaded on every show, and only when a connection exists.
    if (!Conexao())
        return;
    CarregaLista(MostraGrupo, TConsultasEtqPro::ListaGrupos());
    CarregaSubGrupos();
    CarregaLista(MostraFabricante, TConsultasEtqPro::ListaFabricantes());
    CarregaLista(MostraFornecedor, TConsultasEtqPro::ListaFornecedores());
    CarregaLista(MostraFornecNf, TConsultasEtqPro::ListaFornecedores());
    CarregaLista(MostraLocal, TConsultasEtqPro::ListaLocais());
}

QString TFEtqPro::PesquisaProduto(QString* descricao, QString* unidade)
{
    // The shared search result is cleared before and after, so a stale choice is never read; an
    // empty code means nothing was chosen.
    ResultadoPesqProduto().Limpa();
    auto* pesquisa = new TFPesqProduto(this);
    // The search dialog deletes itself on close.
    pesquisa->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(pesquisa);
    TResultadoPesquisa& r = ResultadoPesqProduto();
    const QString codigo = r.Codigo.trimmed();
    if (descricao)
        *descricao = r.Descricao;
    if (unidade)
        *unidade = r.Campos.value(QStringLiteral("UNIDADE")).toString();
    r.Limpa();
    return codigo;
}

// A date of a period: empty, the far end; else not past the other end.
bool TFEtqPro::SaidaData(QLineEdit* campo)
{
    const bool inicio = campo == DataIni || campo == DataIniMov;
    if (DataVazia(campo)) {
        // An empty date takes the far end of its side and passes without the period check.
        campo->setText(inicio ? QStringLiteral("01/01/1950") : QStringLiteral("01/01/2999"));
        return true;
    }
    const bool nota = campo == DataIni || campo == DataFim;
    // Otherwise ValidaPeriodoMask checks the date pair of its box and is told which end was left.
    return ValidaPeriodoMask(nota ? DataIni : DataIniMov, nota ? DataFim : DataFimMov, QStringLiteral("Data inicial"),
                             QStringLiteral("Data final"), inicio ? QStringLiteral("Ini") : QStringLiteral("Fim"), false);
}

bool TFEtqPro::PPreencheProdTmp()
{
    QList<TLinhaEtq> linhas;
    // Only marked rows with a code are sent, each with its count text; the skip count comes from
    // NumSaltarEtq.
    for (int l = 0; l < GridProd->rowCount(); ++l)
        if (GridProd->Marcada(l) && !GridProd->Texto(l, kColCod).isEmpty())
            linhas.append({GridProd->Texto(l, kColCod), GridProd->Texto(l, ColQtd())});
    // PreencheProdTmp fills ProdTmp and returns an error text, or empty on success.
    const QString erro = Consultas().PreencheProdTmp(ProdTmp, NumSaltarEtq->text().toInt(), linhas);
    if (!erro.isEmpty()) {
        MsgErro(erro);
        return false;
    }
    return true;
}

namespace {

// Without the product form, lookups find nothing (blank fields).
class TSemFormProduto : public IFormProdutoEtiquetas
{
public:
    // Reopens nothing. With DataSet returning null, key-table fields print blank and
    // MontaEtiquetasTexto opens no transaction.
    void AbreProduto(const QString&, const QString&) override {}
    TDataSet* DataSet(const QString&) override { return nullptr; }
};

} // namespace

void TFEtqPro::ImprimeTexto()
{
    {
        // The printer setup dialog lives in its own block, so it is closed and destroyed before
        // printing starts; FRespostaImpressao reads its answer afterwards.
        TTelaImp tela(this, Conexao());
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = QStringLiteral("FEtqPro");
        ExecutaDialogo(&tela);
    }
    const TRespostaImpressao resposta = FRespostaImpressao();
    // A cancel resets the dialog.
    if (resposta == TRespostaImpressao::Cancela) {
        NovoRelatorio();
        return;
    }
    if (!PPreencheProdTmp()) {
        // A failed fill turns Imprimir back on so the user can retry.
        BtImprimir->setEnabled(true);
        return;
    }
    TSemFormProduto semForm;
    // Uses the product form when one is attached, and TSemFormProduto otherwise.
    PImprimeEtiquetasProduto(Conexao(), resposta == TRespostaImpressao::Visualiza, ProdTmp,
                             m_formProduto ? *m_formProduto : semForm, LoginContext().CodEmpresa);
    // Text printing leaves the dialog open, reset for another run.
    NovoRelatorio();
}

void TFEtqPro::Imprimir()
{
    // While printing, Escape only warns (see TrataTecla).
    m_imprimindo = true;
    // Fim resets m_imprimindo on every return, and when an exception leaves the function.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_imprimindo};
    // Imprimir is off during the run; the error paths turn it back on.
    BtImprimir->setEnabled(false);
    const int tipo = CbTipoImpressora->currentData().toInt();
    if (tipo == 0) {
        ImprimeTexto();
        return;
    }
    // Drawn layouts read ProdTmp, so it is filled first; the personalised type prints straight
    // from the grid's marked rows.
    if (!Personalizado() && !PPreencheProdTmp()) {
        BtImprimir->setEnabled(true);
        return;
    }
    try {
        if (Personalizado()) {
            TFImprimirEtiqueta impressao(this);
            // With a PDF path, the label sheet is written to that file; otherwise it is printed
            // with the skip count.
            if (!g_arquivoPdf.isEmpty())
                impressao.GeraPdf(Conexao(), GradeEtiquetas(), CodEtiq->text(), NumSaltarEtq->text().toInt(),
                                  g_arquivoPdf);
            else
                impressao.PImprimeEtiquetas(Conexao(), GradeEtiquetas(), CodEtiq->text(),
                                            NumSaltarEtq->text().toInt());
        } else {
            const TPaginaCanvas pagina = TFImprimirEtiqueta::PaginaEtiquetas();
            const bool referencia = RdReferencia->isChecked();
            // The drawing captures the type and the code/reference choice of this run.
            auto desenho = [this, tipo, referencia](TCanvasRelatorio& c) {
                DesenhaEtiquetasProprias(c, ProdTmp, tipo, referencia);
            };
            // With a PDF path, the drawn pages are written to the file; otherwise they are
            // previewed.
            if (!g_arquivoPdf.isEmpty())
                GeraPdfCanvas(g_arquivoPdf, pagina, desenho);
            else
                VisualizaCanvas(TFImprimirEtiqueta::TituloVisualizar(), pagina, desenho);
        }
    } catch (const std::exception& e) {
        // Every layout reports its error, the one that chooses code or
        // reference included.
        MsgErro(QString::fromUtf8(e.what()));
        // After an error the dialog stays open with its grid, ready to retry.
        BtImprimir->setEnabled(true);
        return;
    }
    // A layout or personalised print closes the dialog, as the product form
    // opens a fresh one for each issue.
    NovoRelatorio();
    accept();
}
