/*
 * Builds and drives the modal prescription dialog, either for a sale order or for one client's
 * history. FEditaReceitasPedido and FConsultaReceitasCliente load a TColReceitas into Lista,
 * mirror it in the kbmReceitas memory table shown by GridReceitas, and then run the dialog. Screen
 * values pass through TTelaReceita: LeTela reads the widgets, TRegrasReceita validates and
 * transforms them, and EscreveTela writes them back. Button states arrive as TBotoesReceita sets
 * applied by AplicaBotoes, and Unidades tracks the product units the prescriptions consume.
 * OperacaoReceita records whether a prescription is being included, altered, deleted or printed;
 * LeTela, Regras and the key handling read it.
 */
#include "optics/screen/FormReceitas.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/Componentes.h"
#include "optics/doctors/FormPesquisaMedicos.h"
#include "optics/printing/FormConfigImpressaoReceita.h"
#include "core/ui/DeclaraMembros.h"
#include "optics/screen/GradeReceitas.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

const QColor CorSelecao(0xA6, 0xCA, 0xF0);

// Marks and colours of the prescription grid.
class TDelegadoReceitas : public QStyledItemDelegate
{
public:
    // The form is also the delegate's QObject parent, and m_form is read on every paint for Lista
    // and the marks.
    TDelegadoReceitas(TFormReceitas* form) : QStyledItemDelegate(form), m_form(form) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        // Rows past Lista's count are drawn as not cancelled, so a table longer than Lista cannot
        // index out of range.
        const bool cancelada = indice.row() < m_form->Lista.Count() && m_form->Lista[indice.row()]->Cancelada;
        const bool selecionada = o.state & QStyle::State_Selected;
        // Selection is filled here with CorSelecao and the Selected flag then dropped, so the
        // style does not paint its own highlight over it.
        if (selecionada) {
            p->fillRect(o.rect, CorSelecao);
            o.state &= ~QStyle::State_Selected;
        }
        // Cancelled prescriptions keep red text, selected or not, matching the red legend beside
        // the grid.
        const QColor texto = cancelada ? QColor(Qt::red) : QColor(Qt::black);
        o.palette.setColor(QPalette::Text, texto);
        o.palette.setColor(QPalette::HighlightedText, texto);
        // Column 0 never draws the cell's own text. It draws a 12-pixel box 20 pixels from the
        // cell's left, with a tick when the row is marked.
        if (indice.column() == 0) {
            if (!selecionada)
                p->fillRect(o.rect, o.palette.base());
            const QRect caixa(o.rect.left() + 20, o.rect.top() + 1, 12, 12);
            p->save();
            p->setPen(Qt::black);
            p->drawRect(caixa);
            if (m_form->Marcada(indice.row())) {
                // The tick is two lines: from the box's left side at mid-height down to the bottom
                // centre, then up to the top right, each inset by 2 pixels.
                p->drawLine(caixa.left() + 2, caixa.center().y(), caixa.center().x(), caixa.bottom() - 2);
                p->drawLine(caixa.center().x(), caixa.bottom() - 2, caixa.right() - 2, caixa.top() + 2);
            }
            // save and restore keep the black pen from leaking into later painting.
            p->restore();
            return;
        }
        QStyledItemDelegate::paint(p, o, indice);
    }

private:
    TFormReceitas* m_form;
};

using FR = TFormReceitas;
using TItemReceitas = TItemMembro<TFormReceitas>;

// Labels above their fields; the order is the order Tab visits them.
const TItemReceitas kCabecalhoReceitas[] = {
    {{TDefCampo("Nº Venda", "NroVenda").Tamanho(8), {0, 0}}, &FR::NroVenda},
    {{TDefCampo("Vendedor", "CodVendedor").Tamanho(4), {0, 1}}, &FR::CodVendedor},
    {{TDefCampo(QString(), "MostraVendedor"), {1, 2}}, &FR::MostraVendedor},
    {{TDefCampo("Data Prevista Entrega", "DataPrevistaEntrega").Data(), {0, 3}}, &FR::DataPrevistaEntrega},
    {{TDefCampo("Data Entrega", "DataEntrega").Data(), {0, 4}}, &FR::DataEntrega},
};

// The Consulta tab's widgets, each bound through a member pointer to the FR member DeclaraMembros
// is given for it.
const TItemReceitas kConsultaReceitas[] = {
    {{TDefCampo("Data da Receita", "DataReceita").Data(), {0, 0}}, &FR::DataReceita},
    {{TDefCampo("Médico", "CodMedico").Tamanho(8), {0, 1}}, &FR::CodMedico},
    {{TDefCampo(QString(), "MostraMedico"), {1, 2}}, &FR::MostraMedico},
    {{TDefBotao("Cadastro de médico", "BtCadMedico").SemFoco(), {1, 3}}, &FR::BtCadMedico},
    {{TDefCampo("Cliente (Paciente)", "CodCliente").Tamanho(8), {2, 0}}, &FR::CodCliente},
    {{TDefCampo(QString(), "MostraCliente"), {3, 1, 1, 2}}, &FR::MostraCliente},
    {{TDefBotao("Cadastro de cliente", "BtCadCliente").SemFoco(), {3, 3}}, &FR::BtCadCliente},
    {{TDefCampo("Cor", "Cor").Tamanho(30), {4, 0}}, &FR::Cor},
    {{TDefCampo("Observação", "Observacao").Tamanho(100), {4, 1, 1, 2}}, &FR::Observacao},
    {{TDefCampo("Tratamento", "Tratamento").Tamanho(60), {6, 0, 1, 2}}, &FR::Tratamento},
    {{TDefCampo("Data Programada Lab.", "DataProgLaboratorio").Data(), {6, 2}}, &FR::DataProgLaboratorio},
    {{TDefCaixa("Aguardando Receita", "ChkAguardandoReceita"), {7, 3}}, &FR::ChkAguardandoReceita},
    {{TDefCombo("Status Receita", "MostraStatusReceita", {}, {}), {8, 0}}, &FR::MostraStatusReceita},
    {{TDefCampo("Data Saída Lab.", "DataSaidaLab").Data(), {8, 1}}, &FR::DataSaidaLab},
    {{TDefCampo("Data Ent. Receita", "DataEntregaReceita").Data(), {8, 2}}, &FR::DataEntregaReceita},
    {{TDefCaixa("Receita Cancelada", "ChkReceitaCancelada"), {9, 3}}, &FR::ChkReceitaCancelada},
};

// Beside the grid: the box that marks every row and the colour of the cancelled ones.
const TItemReceitas kLadoGrade[] = {
    {{TDefCaixa("Marcar todos", "CheckMarcarTodos"), {0, 0}}, &FR::CheckMarcarTodos},
    {{TDefRotulo("LegendaCanceladas", "Receitas canceladas"), {1, 0}}},
};

// The buttons of the prescription and, below them, of the order (closed
// but Alteração and Sair until the list is opened).
const TItemReceitas kBotoesReceita[] = {
    {{TDefBotao("Incluir", "BtIncOft").Dica("F2 - Incluir consulta").Desabilitado()}, &FR::BtIncOft},
    {{TDefBotao("Alterar", "BtAltOft").Dica("F3 - Alterar consulta").Desabilitado()}, &FR::BtAltOft},
    {{TDefBotao("Excluir", "BtExcOft").Dica("F4 - Excluir consulta").Desabilitado()}, &FR::BtExcOft},
    {{TDefBotao("Imprimir", "btImprimirOft").Dica("F6 - Imprimir consulta").Desabilitado()}, &FR::btImprimirOft},
    {{TDefBotao("Gravar", "btGravarOft").Dica("Gravar consulta <Alt + O>").Desabilitado()}, &FR::btGravarOft},
    {{TDefBotao("Cancelar", "BtCancelaOftal").Dica("Cancelar <ESC>").Desabilitado()}, &FR::BtCancelaOftal},
};
// The order's buttons carry & mnemonics for Alt shortcuts. The prescription buttons are instead
// reached through TeclaFuncao and the Alt+O handling in TrataTecla.
const TItemReceitas kBotoesPedido[] = {
    // BtInc lies over BtAlt: only one of them shows.
    {{TDefBotao("&Inclusão", "BtInc").Oculto()}, &FR::BtInc},
    {{TDefBotao("&Alteração", "BtAlt")}, &FR::BtAlt},
    {{TDefBotao("&Exclusão", "BtExc").Desabilitado()}, &FR::BtExc},
    {{TDefBotao("&Ok", "btOk").Desabilitado()}, &FR::btOk},
    {{TDefBotao("&Cancelar", "btCancelar").Desabilitado()}, &FR::btCancelar},
    {{TDefBotao("&Sair", "BtSair")}, &FR::BtSair},
};

// Declares the items on a new container of the window.
QWidget* DeclaraReceitas(FR* form, QWidget* container, std::span<const TItemReceitas> itens, bool rotuloAcima = true)
{
    // The button rows pass false, while the field pages keep labels above their fields.
    TDeclaraPagina pagina(container);
    pagina.rotuloAcima = rotuloAcima;
    return DeclaraMembros(form, pagina, itens);
}

// "Graus": the titles of the columns, then a row an eye (the distance and
// the side, the product, the measures and the balance lens).
std::vector<TItemPagina> ItensGraus()
{
    // Seven titles fill row 0 from column 2, leaving columns 0 and 1 for each eye's block and side
    // labels.
    static const char* const titulos[] = {"Produto", "Esférico", "Cilíndrico", "Eixo", "DP", "AP", "Prisma"};
    // Both tables are indexed by eye, so NumOlhos must not exceed four; eye o lands on row o + 1.
    static const char* const bloco[] = {"LONGE", "LONGE", "PERTO", "PERTO"};
    static const char* const lado[] = {"OD", "OE", "OD", "OE"};
    // Widths of the measures, in NomeMedida order. The loop reads one per measure, so NumMedidas
    // must not exceed six.
    const int tamanhos[] = {6, 6, 3, 5, 5, 5};
    std::vector<TItemPagina> itens;
    for (int i = 0; i < 7; ++i)
        itens.push_back({TDefRotulo(QStringLiteral("LbGraus%1").arg(i), QString::fromUtf8(titulos[i])), {0, i + 2}});
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        // Each eye's widgets are named by CampoOlho, the same names CriaTela later looks up with
        // findChild.
        const auto campo = [o](const QString& nome) { return TRegrasReceita::CampoOlho(o, nome); };
        itens.push_back({TDefRotulo(campo(QStringLiteral("Bloco")), QString::fromLatin1(bloco[o])), {o + 1, 0}});
        itens.push_back({TDefRotulo(campo(QStringLiteral("Lado")), QString::fromLatin1(lado[o])), {o + 1, 1}});
        itens.push_back({TDefCombo(QString(), campo(QStringLiteral("Produto")), {}, {}), {o + 1, 2}});
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            itens.push_back({TDefCampo(QString(), campo(TRegrasReceita::NomeMedida(m))).Tamanho(tamanhos[m]), {o + 1, m + 3}});
        itens.push_back({TDefCaixa(QStringLiteral("Lente Equilíbrio"), campo(QStringLiteral("LenteEquilibrio"))), {o + 1, 9}});
    }
    return itens;
}

// The fields of the prescription read into and written from the screen's
// values (TTelaReceita): the dates (with whether each can be typed), the
// texts and the boxes.
struct TDataTela {
    TEditData* FR::*campo;
    QString TTelaReceita::*texto;
    bool TTelaReceita::*habilitada; // null: not kept
};
// Drives LeTela and EscreveTela. Each entry copies one date editor to and from its TTelaReceita
// text and, when habilitada is set, records whether that editor was enabled.
const TDataTela kDatasTela[] = {
    {&FR::DataPrevistaEntrega, &TTelaReceita::DataPrevistaEntrega, &TTelaReceita::PrevistaHabilitada},
    {&FR::DataReceita, &TTelaReceita::DataReceita, &TTelaReceita::ReceitaHabilitada},
    {&FR::DataProgLaboratorio, &TTelaReceita::DataProgLaboratorio, &TTelaReceita::ProgHabilitada},
    {&FR::DataSaidaLab, &TTelaReceita::DataSaidaLab, nullptr},
    {&FR::DataEntregaReceita, &TTelaReceita::DataEntregaReceita, &TTelaReceita::DataEntregaHabilitada},
};
// Plain text copied both ways, names included, so EscreveTela also fills MostraMedico and
// MostraCliente.
const std::pair<QLineEdit* FR::*, QString TTelaReceita::*> kTextosTela[] = {
    {&FR::CodMedico, &TTelaReceita::CodMedico},     {&FR::MostraMedico, &TTelaReceita::NomeMedico},
    {&FR::CodCliente, &TTelaReceita::CodCliente},   {&FR::MostraCliente, &TTelaReceita::NomeCliente},
    {&FR::Tratamento, &TTelaReceita::Tratamento},   {&FR::Cor, &TTelaReceita::Cor},
    {&FR::Observacao, &TTelaReceita::Observacao},
};
const std::pair<QCheckBox* FR::*, bool TTelaReceita::*> kCaixasTela[] = {
    {&FR::ChkAguardandoReceita, &TTelaReceita::Aguardando},
    {&FR::ChkReceitaCancelada, &TTelaReceita::Cancelada},
};

// A copy of every prescription with new objects (the names only the loader fills are left out).
TColReceitas CopiaLista(const TColReceitas& origem)
{
    // The copy gets its own TReceita objects, so edits to Lista's items leave it untouched and
    // btCancelarClick can rebuild Lista from it.
    TColReceitas copia;
    copia.DataPrevistaEntrega = origem.DataPrevistaEntrega;
    for (const PReceita& r : origem.Itens()) {
        auto nova = std::make_shared<TReceita>(*r);
        nova->NomeEmpresa.clear();
        nova->NomeClientePaciente.clear();
        nova->NomeMedico.clear();
        copia.Add(nova);
    }
    return copia;
}

} // namespace

// What each button of the order and of the prescription runs (Inclusão
// opens the list as Alteração does).
const TCliqueMembro<TFormReceitas> TFormReceitas::kCliques[] = {
    {&FR::BtInc, &FR::BtAltClick},           {&FR::BtAlt, &FR::BtAltClick},
    {&FR::BtExc, &FR::BtExcClick},           {&FR::btOk, &FR::btOkClick},
    {&FR::btCancelar, &FR::btCancelarClick}, {&FR::BtSair, &FR::BtSairClick},
    {&FR::BtIncOft, &FR::BtIncOftClick},     {&FR::BtAltOft, &FR::BtAltOftClick},
    {&FR::BtExcOft, &FR::BtExcOftClick},     {&FR::BtCancelaOftal, &FR::BtCancelaOftalClick},
    {&FR::btGravarOft, &FR::btGravarOftClick}, {&FR::btImprimirOft, &FR::btImprimirOftClick},
};

// Sets up the widgets once. The entry points later load data into them and run the dialog.
TFormReceitas::TFormReceitas(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FormReceitas"));
    setWindowTitle(QStringLiteral("Cadastro de Receitas"));
    // The form must outlive ExecutaDialogo, because the entry points read m_ok and Lista after it
    // returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The login's company is the default; FEditaReceitasPedido replaces it with the order's
    // company.
    m_codEmpresa = LoginContext().CodEmpresa;
    CriaTela();
    Conecta();
    // Fields start read-only. This needs CriaTela's widgets, so it must run after CriaTela.
    PHabilitaAbas(false);
    DataPrevistaEntrega->setEnabled(false);
    // Printing is a replaceable callback that btImprimirOftClick calls only when set. With
    // soParcial, the partial/total choice starts at P and stays editable only outside the client
    // history and with a sale number.
    ImprimeReceitas = [](TFormReceitas& form, bool soParcial) {
        TFormConfigImpressaoReceita escolha(&form);
        if (soParcial) {
            escolha.rgParcialTotal->DefineValor(QStringLiteral("P"));
            escolha.rgParcialTotal->setEnabled(!form.m_consultaCliente && !form.NroVenda->text().trimmed().isEmpty());
        }
        escolha.PImprimeReceitas(form.m_conexao, form.Lista, form.NroVenda->text(), form.m_tipoPedido, form.m_codEmpresa,
                                 form.m_codClientePedido, form.kbmReceitas);
    };
}

TFormReceitas::~TFormReceitas() = default;

void TFormReceitas::CriaTela()
{
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(DeclaraReceitas(this, new QWidget(this), kCabecalhoReceitas));
    // Sale number, seller and delivery date are never typed. DataEntrega is cast so the list has
    // one element type.
    for (QLineEdit* e : {NroVenda, CodVendedor, MostraVendedor, static_cast<QLineEdit*>(DataEntrega)})
        e->setEnabled(false);

    // Grid of the prescriptions.
    kbmReceitas = new TMemTable(this);
    kbmReceitas->setObjectName(QStringLiteral("kbmReceitas"));
    // The fields must exist before Open and before the grid binds the table.
    TGradeReceitas::DefineCampos(*kbmReceitas);
    kbmReceitas->Open();
    GridReceitas = new TGradeDados(this);
    GridReceitas->setObjectName(QStringLiteral("GridReceitas"));
    // ClickFocus keeps the grid out of the Tab order, and TrataTecla skips exit rules when Enter
    // lands on it.
    GridReceitas->setFocusPolicy(Qt::ClickFocus);
    GridReceitas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridReceitas->setSelectionMode(QAbstractItemView::SingleSelection);
    GridReceitas->DefineDataSet(kbmReceitas);
    // Four columns; TDelegadoReceitas paints column 0 entirely.
    GridReceitas->Modelo()->SetColunas({{QStringLiteral("MARCADOR"), QStringLiteral("Marcar")},
                                        {QStringLiteral("DATARECEITA"), QStringLiteral("Data Receita")},
                                        {QStringLiteral("MEDICO"), QStringLiteral("Médico")},
                                        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente (Paciente)")}});
    GridReceitas->setItemDelegate(new TDelegadoReceitas(this));
    const int larguras[] = {57, 83, 180, 199};
    for (int i = 0; i < 4; ++i)
        GridReceitas->setColumnWidth(i, larguras[i]);
    auto* linhaGrade = new QHBoxLayout;
    linhaGrade->addWidget(GridReceitas, 1);
    TDeclaraPagina ladoGrade(new QWidget(this));
    DeclaraMembros(this, ladoGrade, kLadoGrade);
    // A stretch row after the last item pushes the box and the legend to the top.
    ladoGrade.grade->setRowStretch(int(std::size(kLadoGrade)), 1);
    CheckMarcarTodos->setFocusPolicy(Qt::ClickFocus);
    // The legend is found by object name, which must match kLadoGrade's TDefRotulo.
    ladoGrade.pagina->findChild<QLabel*>(QStringLiteral("LegendaCanceladas"))
        ->setStyleSheet(QStringLiteral("background-color: red; color: white; padding: 2px;"));
    linhaGrade->addWidget(ladoGrade.pagina);
    principal->addLayout(linhaGrade);

    // Tabs.
    pgcReceitas = new QTabWidget(this);
    pgcReceitas->setObjectName(QStringLiteral("pgcReceitas"));
    // The pages are created without a parent; addTab reparents them to pgcReceitas.
    TabSheetConsulta = DeclaraReceitas(this, new QWidget, kConsultaReceitas);
    TabSheetConsulta->setObjectName(QStringLiteral("TabSheetConsulta"));
    TabSheetGraus = new QWidget;
    TabSheetGraus->setObjectName(QStringLiteral("TabSheetGraus"));
    pgcReceitas->addTab(TabSheetConsulta, QStringLiteral("Consulta"));
    pgcReceitas->addTab(TabSheetGraus, QStringLiteral("Graus"));
    principal->addWidget(pgcReceitas);

    // Graus is built from ItensGraus, and each eye's widgets are then fetched back by their
    // CampoOlho names, so both places must keep the same names.
    TDeclaraPagina(TabSheetGraus).Declara(ItensGraus());
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        Produto[o] = TabSheetGraus->findChild<QComboBox*>(TRegrasReceita::CampoOlho(o, QStringLiteral("Produto")));
        Produto[o]->setMinimumWidth(260);
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            Medidas[o][m] = TabSheetGraus->findChild<QLineEdit*>(TRegrasReceita::CampoOlho(o, TRegrasReceita::NomeMedida(m)));
        LenteEquilibrio[o] = TabSheetGraus->findChild<QCheckBox*>(TRegrasReceita::CampoOlho(o, QStringLiteral("LenteEquilibrio")));
    }

    // Button rows have no labels, hence rotuloAcima false.
    principal->addWidget(DeclaraReceitas(this, new QWidget(this), kBotoesReceita, false));
    principal->addWidget(DeclaraReceitas(this, new QWidget(this), kBotoesPedido, false));
    BarraStatus = new QLabel(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    principal->addWidget(BarraStatus);
}

void TFormReceitas::Conecta()
{
    FLigaCliques(this, kCliques);
    connect(BtCadMedico, &QPushButton::clicked, this, [] { AbreTelaModal(QStringLiteral("TFormMedicos")); });
    connect(BtCadCliente, &QPushButton::clicked, this, [] { AbreTelaModal(QStringLiteral("TFCadClie")); });
    // A click on a row first abandons any prescription under edit, then shows the clicked row
    // read-only. An empty table ignores clicks.
    connect(GridReceitas, &QAbstractItemView::clicked, this, [this] {
        if (kbmReceitas->IsEmpty())
            return;
        if (BtCancelaOftal->isEnabled())
            BtCancelaOftalClick();
        PMostraReceita();
    });
    // Double click toggles the row's mark; AlternaMarca ignores rows outside Lista.
    connect(GridReceitas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { AlternaMarca(i.row()); });
    connect(CheckMarcarTodos, &QCheckBox::clicked, this, [this](bool marca) {
        // The delegate reads marks through Marcada, so repainting the viewport is enough to show
        // the change.
        m_marcas.MarcaTodas(Lista, marca);
        GridReceitas->viewport()->update();
    });
    // Typing a new code clears the shown name until the exit rule fills it again.
    connect(CodMedico, &QLineEdit::textEdited, MostraMedico, &QLineEdit::clear);
    connect(CodCliente, &QLineEdit::textEdited, MostraCliente, &QLineEdit::clear);
    // Choosing a status runs the status rules at once, not only on Enter.
    connect(MostraStatusReceita, qOverload<int>(&QComboBox::activated), this, [this] { AplicaStatus(); });
    // Every typed letter turns to upper case.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        TDeclaraPagina::ForcaMaiusculas(e);
}

bool TFormReceitas::Marcada(int linha) const
{
    return m_marcas.Marcada(Lista, linha);
}

void TFormReceitas::AlternaMarca(int linha)
{
    if (linha < 0 || linha >= Lista.Count())
        return;
    CheckMarcarTodos->setChecked(m_marcas.Alterna(Lista, linha));
    PPreencheGrade();
}

QString TFormReceitas::Nome(const QString& tabela, const QString& chave, const QString& valor) const
{
    return Consultas().Nome(tabela, chave, valor);
}

// Built on each call, so it always uses the current m_conexao, which the entry points replace.
TConsultasReceitas TFormReceitas::Consultas() const
{
    return TConsultasReceitas(m_conexao);
}

void TFormReceitas::AbreStatus()
{
    MostraStatusReceita->clear();
    m_statusCodigos.clear();
    for (const auto& [codigo, descricao] : Consultas().Status())
        MostraStatusReceita->addItem(descricao, codigo);
    // No status is selected until a prescription is shown or included.
    MostraStatusReceita->setCurrentIndex(-1);
}

PReceita TFormReceitas::ReceitaAtual() const
{
    // With no current index, row 0 is used. An empty Lista gives null.
    const int linha = GridReceitas->currentIndex().isValid() ? GridReceitas->currentIndex().row() : 0;
    if (linha < 0 || linha >= Lista.Count())
        return nullptr;
    return Lista[linha];
}

void TFormReceitas::PPreencheGrade()
{
    // The current row is kept across the refill and clamped to the new count. Example: with row 5
    // current and 3 records after a deletion, row 2 is selected.
    const int atual = GridReceitas->currentIndex().isValid() ? GridReceitas->currentIndex().row() : 0;
    TGradeReceitas::Preenche(*kbmReceitas, Lista, m_marcas, Consultas());
    kbmReceitas->First();
    if (!kbmReceitas->IsEmpty())
        GridReceitas->selectRow(std::min(atual, kbmReceitas->RecordCount() - 1));
    GridReceitas->viewport()->update();
}

void TFormReceitas::PLimpaCampos()
{
    // Only the two tab pages are cleared; the header's sale, seller and date fields keep their
    // values.
    for (QWidget* aba : {TabSheetConsulta, TabSheetGraus}) {
        for (QLineEdit* e : aba->findChildren<QLineEdit*>())
            e->clear();
        for (QCheckBox* c : aba->findChildren<QCheckBox*>())
            c->setChecked(false);
        for (QComboBox* c : aba->findChildren<QComboBox*>())
            c->setCurrentIndex(-1);
    }
}

void TFormReceitas::PHabilitaAbas(bool habilita)
{
    // Only editors, boxes, combos and buttons are switched, so the cadastro buttons follow the
    // fields and labels are untouched.
    for (QWidget* aba : {TabSheetConsulta, TabSheetGraus})
        for (QWidget* w : aba->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w)
                || qobject_cast<QPushButton*>(w))
                w->setEnabled(habilita);
    // Name displays are never typed, whatever habilita says.
    MostraCliente->setEnabled(false);
    MostraMedico->setEnabled(false);
    // The selected status then decides the two status dates, overriding the loop: with habilita
    // true, DataSaidaLab still stays closed unless its status opens it.
    const TRegrasReceita::TDatasDoStatus datas = TRegrasReceita::FDatasDoStatus(MostraStatusReceita->currentData().toString());
    DataEntregaReceita->setEnabled(datas.Entrega.Habilitada && MostraStatusReceita->isEnabled());
    DataSaidaLab->setEnabled(datas.Saida.Habilitada);
}

void TFormReceitas::PAlternaBotoes()
{
    // FAlterna gets whether Incluir is enabled now and whether the table has rows.
    AplicaBotoes(TBotoesReceita::FAlterna(BtIncOft->isEnabled(), !kbmReceitas->IsEmpty()));
}

void TFormReceitas::AplicaBotoes(const TBotoesReceita& estado)
{
    // The order must match TBotoesReceita's indices. A slot with no value leaves that button as it
    // is.
    QPushButton* const botoes[TBotoesReceita::NumBotoes] = {BtInc,          BtAlt,         BtExc, BtIncOft,
                                                           BtAltOft,       BtExcOft,      btGravarOft,
                                                           BtCancelaOftal, btImprimirOft, btOk, btCancelar, BtSair};
    for (int i = 0; i < TBotoesReceita::NumBotoes; ++i)
        if (estado.Habilitado[i])
            botoes[i]->setEnabled(*estado.Habilitado[i]);
}

void TFormReceitas::PMostraReceita()
{
    PReceita r = ReceitaAtual();
    if (!r)
        return;
    // Clearing comes first because EscreveTela skips empty dates, which would otherwise keep the
    // previous row's dates.
    PLimpaCampos();
    TTelaReceita t = TRegrasReceita::FTelaDaReceita(*r);
    // Names are looked up again from CLIENTE and MEDICO rather than taken from the stored
    // prescription.
    t.NomeCliente = Nome(QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"), r->CodCliente);
    if (!r->CodMedico.isEmpty()) {
        t.NomeMedico = Nome(QStringLiteral("MEDICO"), QStringLiteral("CODIGO"), r->CodMedico);
        // The missing-doctor warning is not shown in the client history.
        if (t.NomeMedico.isEmpty() && !m_consultaCliente)
            MsgAviso(QStringLiteral("Médico não cadastrado."));
    }
    EscreveTela(t);
    // Read-only, a product the order's list lacks is shown as it was kept.
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const QString& descricao = t.Olhos[o].Produto;
        // In the client history the combo holds only the kept description, so it shows even if
        // absent from any product list. Otherwise findText picks it from the order's list and
        // gives -1 when absent.
        if (m_consultaCliente) {
            Produto[o]->clear();
            if (!descricao.isEmpty())
                Produto[o]->addItem(descricao);
        }
        Produto[o]->setCurrentIndex(descricao.isEmpty() ? -1 : m_consultaCliente ? 0 : Produto[o]->findText(descricao));
    }
    NroVenda->setText(r->CodPedido);
    // Seller fields change only when the prescription has a seller; otherwise the order's seller
    // stays.
    if (!r->CodVendedor.isEmpty()) {
        CodVendedor->setText(r->CodVendedor);
        MostraVendedor->setText(r->NomeVendedor);
    }
    // DataEntrega likewise keeps its previous text when the prescription has no delivery date.
    if (r->DataEntregaReceita.isValid())
        DataEntrega->SetData(r->DataEntregaReceita);
    // Ends read-only; the edit buttons reopen the fields.
    PHabilitaAbas(false);
}

// ---------------------------------------------------------------- entry points

TColReceitas TFormReceitas::FEditaReceitasPedido(QObject* conexao, const TColReceitas& lista, const QString& nroVenda,
                                                 const QString& codVendedor, const QString& codCliente, TDataSet& itens,
                                                 const QString& codPedido, const QString& codEmpresa,
                                                 const QString& tipoPedido, TOpcao operacao)
{
    // Answers the list the caller should keep: ListaOriginal when the dialog is left without Ok or
    // a faturado save fails, otherwise Lista.
    m_conexao = conexao;
    m_codEmpresa = codEmpresa;
    Lista = lista;
    ListaExcluidas = TColReceitas();
    // ListaOriginal is built with CopiaLista, so Cancelar and the early returns have a list no
    // edit has touched.
    ListaOriginal = CopiaLista(lista);
    AbreStatus();
    // Units are loaded from the order's items; PBaixaUnidadesReceitas below then takes off what
    // the loaded prescriptions already use.
    Unidades.PCarregaUnidades(itens);
    m_codClientePedido = codCliente;
    m_nomeClientePedido = Nome(QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"), codCliente);
    m_codPedido = codPedido;
    m_tipoPedido = tipoPedido;
    NroVenda->setText(nroVenda);
    CodVendedor->setText(codVendedor);
    MostraVendedor->setText(Nome(QStringLiteral("VENDEND"), QStringLiteral("CODVENDEDOR"), codVendedor));
    // BtInc shows for an empty list, BtAlt once there are prescriptions.
    BtInc->setVisible(true);
    BtAlt->setVisible(false);
    if (Lista.Count() > 0) {
        PPreencheGrade();
        DataPrevistaEntrega->SetData(Lista.DataPrevistaEntrega);
        BtInc->setVisible(false);
        BtAlt->setVisible(true);
    }
    // With no PedidoC row, m_temPedido and m_faturado are false and DataEntrega keeps its text.
    const TPedidoReceitas pedido = TConsultasReceitas(conexao).Pedido(codPedido, tipoPedido, codEmpresa, codCliente);
    m_temPedido = pedido.Existe;
    if (m_temPedido)
        DataEntrega->SetData(pedido.DataEntrega);
    m_faturado = pedido.Faturado;
    // The sale's own option, as the sales screen passes it.
    const TRegrasReceita::TAberturaPedido abertura = TRegrasReceita::FAberturaPedido(
        m_temPedido, pedido.CodStatusPedido, m_faturado, operacao == TOpcao::Inclusao || operacao == TOpcao::Alteracao);
    // Only the lab date is closed here; Travado and Consulta decide the buttons and the status
    // text below.
    if (abertura.ProgramacaoFechada)
        DataProgLaboratorio->setEnabled(false);
    // Every eye's combo gets the same product list with nothing selected.
    const QStringList entradas = Unidades.PCarregaProdutos();
    for (QComboBox* p : Produto) {
        p->clear();
        p->addItems(entradas);
        p->setCurrentIndex(-1);
    }
    Unidades.PBaixaUnidadesReceitas(Lista);
    if (!kbmReceitas->IsEmpty())
        PMostraReceita();
    // The starting buttons depend on whether there are rows, on NivelAcesso and on whether the
    // order is locked.
    AplicaBotoes(TBotoesReceita::FAbertura(!kbmReceitas->IsEmpty(), NivelAcesso == QLatin1String("1"), abertura.Travado));
    BarraStatus->clear();
    if (abertura.Travado && abertura.Consulta)
        BarraStatus->setText(QStringLiteral("Consulta"));

    // Only btOkClick sets m_ok, so every other way out answers ListaOriginal.
    m_ok = false;
    ExecutaDialogo(this);
    if (!m_ok)
        return ListaOriginal;
    // The expected date reaches the list only after Ok.
    Lista.DataPrevistaEntrega = DataPrevistaEntrega->DataValor();
    // Only an existing faturado order is written by this form; otherwise the list is just
    // answered.
    if (m_temPedido && m_faturado) {
        // Nothing was written when the save fails: the caller keeps the list it had.
        if (!GravaPedidoFaturado())
            return ListaOriginal;
        return Lista;
    }
    MsgInformacao(QStringLiteral("Operação concluída com sucesso."));
    return Lista;
}

bool TFormReceitas::GravaPedidoFaturado()
{
    // An empty date editor sends a null QDate, which TConsultasReceitas binds as a null value.
    const QString motivo = Consultas().GravaPedidoFaturado(
        Lista, ListaExcluidas, m_codPedido, m_tipoPedido, m_codEmpresa,
        DataPrevistaEntrega->Vazia() ? QDate() : DataPrevistaEntrega->DataValor());
    // On any reason the caller falls back to ListaOriginal.
    if (!motivo.isEmpty()) {
        MsgErro(QStringLiteral("Não foi possível gravar as receitas.\rMotivo: ") + motivo + QStringLiteral("\r")
                + QStringLiteral("Entre em contato com o suporte KIV."));
        return false;
    }
    // After a successful write Lista is reloaded from the database, so it holds what was stored.
    TColReceitas::PCarregaReceitasPedido(m_conexao, Lista, m_codPedido, m_tipoPedido, m_codEmpresa);
    MsgInformacao(QStringLiteral("Receita gravada com sucesso."));
    return true;
}

// Sets up the read-only client history. It loads all of the client's prescriptions from the main
// connection and makes the product combos editable so any kept description can be shown.
// m_consultaCliente also changes PMostraReceita, printing and the exit warnings.
void TFormReceitas::PreparaConsultaCliente(const QString& codCliente)
{
    m_conexao = TFrmBasico::ConexaoPrincipal();
    m_consultaCliente = true;
    AbreStatus();
    for (QComboBox* p : Produto)
        p->setEditable(true);
    TColReceitas::PCarregaReceitasFiltro(m_conexao, Lista, {codCliente}, QStringLiteral("CodCliente"));
    m_tipoPedido = QStringLiteral("55");
    m_codClientePedido = codCliente;
    PPreencheGrade();
    BtInc->setVisible(false);
    BtAlt->setVisible(true);
    AplicaBotoes(TBotoesReceita::FConsultaCliente(!kbmReceitas->IsEmpty()));
    if (!kbmReceitas->IsEmpty())
        PMostraReceita();
}

// A TSQLConnection argument becomes the main connection; anything else keeps the current one.
bool TFormReceitas::FConsultaReceitasCliente(QObject* conexao, const QString& codCliente)
{
    TFrmBasico::DefineConexaoPrincipal(dynamic_cast<TSQLConnection*>(conexao) ? dynamic_cast<TSQLConnection*>(conexao)
                                                                               : TFrmBasico::ConexaoPrincipal());
    PreparaConsultaCliente(codCliente);
    // m_conexao takes the argument only after the history was loaded from the main connection.
    m_conexao = conexao;
    ExecutaDialogo(this);
    // Always answers true.
    return true;
}

// Each showing returns to the Consulta tab and focuses BtAlt, or else BtInc, whichever is visible
// and enabled.
void TFormReceitas::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    pgcReceitas->setCurrentWidget(TabSheetConsulta);
    if (BtAlt->isVisible() && BtAlt->isEnabled())
        BtAlt->setFocus();
    else if (BtInc->isVisible() && BtInc->isEnabled())
        BtInc->setFocus();
}

// ---------------------------------------------------------------- order buttons

void TFormReceitas::BtAltClick()
{
    // The same handler serves Inclusão and Alteração; the status text tells which of them was
    // visible.
    BarraStatus->setText(BtInc->isVisible() ? QStringLiteral("Inclusão") : QStringLiteral("Alteração"));
    AplicaBotoes(TBotoesReceita::FAoAlterar(!kbmReceitas->IsEmpty(), NivelAcesso == QLatin1String("1")));
    // The expected date opens only here. Cancel and the constructor close it.
    DataPrevistaEntrega->setEnabled(true);
    BtIncOft->setFocus();
}

void TFormReceitas::BtExcClick()
{
    BarraStatus->setText(QStringLiteral("Exclusão"));
    // A faturado order refuses before asking anything.
    if (m_temPedido && m_faturado) {
        MsgAviso(QStringLiteral("Pedido já faturado. Não é possível excluir receitas."));
        return;
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão de todas as receitas deste pedido?")))
        return;
    // Each prescription goes to ListaExcluidas once, matched by code and company, so repeated
    // deletions add no duplicates.
    for (const PReceita& r : Lista.Itens())
        if (!ListaExcluidas.FLocalizaReceita(r->Codigo, r->CodEmpresa))
            ListaExcluidas.Add(r);
    TColReceitas::PEsvaziaLista(Lista);
    // ListaOriginal is emptied too, so a later Cancelar or leaving without Ok gives an empty list
    // rather than the deleted ones.
    TColReceitas::PEsvaziaLista(ListaOriginal);
    PPreencheGrade();
    PLimpaCampos();
    AplicaBotoes(TBotoesReceita::FAoExcluirTodas());
    BtAlt->setVisible(false);
    BtInc->setVisible(true);
    BtInc->setFocus();
    // Units return to the order's original state, since no prescription uses any.
    Unidades.PRestauraOriginal();
}

void TFormReceitas::btOkClick()
{
    BarraStatus->clear();
    const TTelaReceita t = LeTela();
    TRegrasReceita regras = Regras();
    TTelaReceita tela = t;
    TFalhaReceita falha;
    // The expected date is validated unless Aguardando Receita is checked with the date empty.
    if (!(ChkAguardandoReceita->isChecked() && DataPrevistaEntrega->Vazia())
        && !TRegrasReceita::FValidaData(tela.DataPrevistaEntrega, DataPrevistaEntrega->isEnabled(),
                                        QStringLiteral("Data prevista para entrega"), QStringLiteral("DataPrevistaEntrega"), falha)) {
        MostraFalha(falha);
        return;
    }
    // FValidaData may rewrite tela's text, which is put back into the editor.
    DataPrevistaEntrega->setText(tela.DataPrevistaEntrega);
    // The forecast rule runs only when a date is present.
    if (!DataPrevistaEntrega->Vazia() && !regras.FValidaPrevisaoEntrega(tela, falha)) {
        MostraFalha(falha);
        return;
    }
    QString mensagem;
    bool alerta = false;
    // FFaltamReceitas answers true when the order still lacks prescriptions; alerta picks the
    // stronger dialog.
    if (Unidades.FFaltamReceitas(Lista, regras.ExigeReceita, mensagem, alerta)) {
        if (alerta)
            MsgAlerta(mensagem, QStringLiteral("Alerta"));
        else
            MsgAviso(mensagem);
        return;
    }
    const QDate prevista = DataPrevistaEntrega->DataValor();
    // Every prescription takes the order's expected date before the dialog closes with m_ok set.
    for (const PReceita& r : Lista.Itens())
        r->DataPrevistaEntrega = prevista;
    m_ok = true;
    accept();
}

void TFormReceitas::btCancelarClick()
{
    BarraStatus->clear();
    PLimpaCampos();
    PHabilitaAbas(false);
    DataPrevistaEntrega->setEnabled(false);
    // Deletions are dropped and Lista rebuilt from fresh copies, so ListaOriginal stays untouched
    // for another cancel.
    ListaExcluidas = TColReceitas();
    const TColReceitas restaurada = CopiaLista(ListaOriginal);
    TColReceitas::PEsvaziaLista(Lista);
    for (const PReceita& r : restaurada.Itens())
        Lista.Add(r);
    Lista.DataPrevistaEntrega = ListaOriginal.DataPrevistaEntrega;
    PPreencheGrade();
    // The units follow the list brought back.
    Unidades.PRestauraOriginal();
    Unidades.PBaixaUnidadesReceitas(Lista);
    // Buttons depend on whether the order was new (BtInc visible), on rows and on the access
    // level.
    AplicaBotoes(TBotoesReceita::FAoCancelar(BtInc->isVisible(), !kbmReceitas->IsEmpty(), NivelAcesso == QLatin1String("1")));
    if (BtAlt->isVisible())
        BtAlt->setFocus();
    else
        BtInc->setFocus();
}

void TFormReceitas::BtSairClick()
{
    BarraStatus->clear();
    // An open order edit is cancelled first, so Lista and the units are restored before the dialog
    // closes.
    if (btCancelar->isEnabled())
        btCancelarClick();
    m_ok = false;
    reject();
}

// ---------------------------------------------------------------- prescription buttons

void TFormReceitas::BtIncOftClick()
{
    OperacaoReceita.Inicia(TOpcao::Inclusao);
    PHabilitaAbas(true);
    PLimpaCampos();
    // A new prescription starts with the order's client, whose name FValidaCliente looks up.
    CodCliente->setText(m_codClientePedido);
    TTelaReceita t = LeTela();
    TFalhaReceita falha;
    if (Regras().FValidaCliente(t, falha))
        MostraCliente->setText(t.NomeCliente);
    else
        MostraFalha(falha);
    PAlternaBotoes();
    // Status code "01" is preselected; findData gives -1 and no selection when it is absent.
    MostraStatusReceita->setCurrentIndex(MostraStatusReceita->findData(QStringLiteral("01")));
    // Run again after the status is set, since the status decides the two status dates.
    PHabilitaAbas(true);
    // The order's Ok, Cancelar and Exclusão stay closed while a prescription is edited;
    // FechaReceita reopens them.
    for (QPushButton* b : {btOk, btCancelar, BtExc})
        b->setEnabled(false);
    pgcReceitas->setCurrentWidget(TabSheetConsulta);
    if (DataPrevistaEntrega->isEnabled())
        DataPrevistaEntrega->setFocus();
    else
        DataReceita->setFocus();
}

void TFormReceitas::BtAltOftClick()
{
    PReceita r = ReceitaAtual();
    if (!r)
        return;
    // Only a cancelled prescription with a positive code is refused; one without a positive code
    // can still be changed.
    if (r->Cancelada && r->Codigo.toLongLong() > 0) {
        MsgAviso(QStringLiteral("Receita cancelada não pode ser alterada."));
        return;
    }
    OperacaoReceita.Inicia(TOpcao::Alteracao);
    for (QPushButton* b : {btOk, btCancelar, BtExc})
        b->setEnabled(false);
    PHabilitaAbas(true);
    // The lab date stays closed while altering, even after PHabilitaAbas opened it.
    DataProgLaboratorio->setEnabled(false);
    PAlternaBotoes();
    pgcReceitas->setCurrentWidget(TabSheetConsulta);
    DataReceita->setFocus();
}

void TFormReceitas::BtExcOftClick()
{
    PReceita r = ReceitaAtual();
    if (!r)
        return;
    OperacaoReceita.Inicia(TOpcao::Exclusao);
    if (MsgPergunta(QStringLiteral("Deseja realmente excluir esta receita?"))) {
        // Units go back before the prescription leaves Lista.
        Unidades.PDevolveUnidadesReceita(*r);
        if (!ListaExcluidas.FLocalizaReceita(r->Codigo, r->CodEmpresa))
            ListaExcluidas.Add(r);
        // Removed by its index in Lista, then the table is refilled from Lista.
        Lista.Delete(Lista.IndexOf(r));
        PPreencheGrade();
        BtExcOft->setEnabled(!kbmReceitas->IsEmpty());
        if (kbmReceitas->IsEmpty())
            PLimpaCampos();
        else
            PMostraReceita();
    }
    // OperacaoReceita is reset whether or not the deletion was confirmed.
    OperacaoReceita.Cancela();
}

// The prescription under edit given up: back to the order's edit, the
// typed values dropped and the current row shown again.
void TFormReceitas::BtCancelaOftalClick()
{
    PLimpaCampos();
    pgcReceitas->setCurrentWidget(TabSheetConsulta);
    // PAlternaBotoes and then FAoAbandonar both set buttons; where FAoAbandonar gives a value, it
    // wins.
    PAlternaBotoes();
    PHabilitaAbas(false);
    AplicaBotoes(TBotoesReceita::FAoAbandonar(!kbmReceitas->IsEmpty(), NivelAcesso == QLatin1String("1")));
    if (DataReceita->isEnabled())
        DataReceita->setFocus();
    else
        DataPrevistaEntrega->setFocus();
    OperacaoReceita.Cancela();
    // Shows the current row again, since PLimpaCampos cleared it.
    if (!kbmReceitas->IsEmpty())
        PMostraReceita();
}

// The prescription's edit closed (saved or given up): the order's buttons
// back and the fields read-only on the current row.
void TFormReceitas::FechaReceita()
{
    btOk->setEnabled(true);
    btCancelar->setEnabled(true);
    PLimpaCampos();
    PAlternaBotoes();
    PHabilitaAbas(false);
    PMostraReceita();
    BtExc->setEnabled(!kbmReceitas->IsEmpty());
    OperacaoReceita.Cancela();
    // With NivelAcesso "1", Excluir stays closed after each save.
    if (NivelAcesso == QLatin1String("1"))
        BtExcOft->setEnabled(false);
    // Once any prescription exists, BtAlt replaces BtInc.
    if (Lista.Count() > 0) {
        BtInc->setVisible(false);
        BtAlt->setVisible(true);
    }
    pgcReceitas->setCurrentWidget(TabSheetConsulta);
    DataEntregaReceita->setEnabled(false);
    BtIncOft->setFocus();
}

void TFormReceitas::btGravarOftClick()
{
    TTelaReceita t = LeTela();
    TFalhaReceita falha;
    TRegrasReceita regras = Regras();
    // FValidaReceita may adjust t. The values are written back to the screen even when validation
    // fails, before the failure focuses its field.
    const bool passou = regras.FValidaReceita(t, falha);
    EscreveTela(t);
    if (!passou) {
        MostraFalha(falha);
        return;
    }
    try {
        const QDate prevista = DataPrevistaEntrega->DataValor();
        PConfirmaReceita(prevista);
        for (const PReceita& r : Lista.Itens())
            r->DataPrevistaEntrega = prevista;
        PPreencheGrade();
        // The message is chosen from OperacaoReceita here, before FechaReceita resets it.
        MsgInformacao(OperacaoReceita == TOpcao::Alteracao ? QStringLiteral("Receita alterada com sucesso.")
                                                             : QStringLiteral("Receita incluída com sucesso."));
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao confirmar receita.\r") + QString::fromUtf8(e.what()));
        return;
    }
    // Reached only on success; a thrown error leaves the edit open.
    FechaReceita();
}

void TFormReceitas::PConfirmaReceita(const QDate& prevista)
{
    const bool alterando = OperacaoReceita == TOpcao::Alteracao;
    // Alteration edits the current row's object in place; inclusion builds a new one that is
    // appended at the end.
    PReceita r = alterando ? ReceitaAtual() : std::make_shared<TReceita>();
    QString entradas[TItensReceita::NumOlhos];
    // A combo with nothing chosen counts as no product for that eye.
    for (int o = 0; o < TItensReceita::NumOlhos; ++o)
        entradas[o] = Produto[o]->currentIndex() < 0 ? QString() : Produto[o]->currentText();
    // Units are updated before the prescription is filled; when altering, the old prescription is
    // passed too.
    Unidades.PAtualizaUnidades(entradas, alterando ? r.get() : nullptr);
    if (!alterando)
        r->Codigo = TRegrasReceita::FNovoCodigo(Lista);
    const TPedidoDaReceita pedido{m_codPedido,        m_tipoPedido,      m_codEmpresa,
                                  CodVendedor->text(), MostraVendedor->text(), m_codClientePedido,
                                  m_nomeClientePedido};
    TRegrasReceita::PPreencheReceita(*r, LeTela(), pedido, Unidades, prevista);
    if (!alterando) {
        Lista.Add(r);
        PPreencheGrade();
        // The new row becomes current, so the PMostraReceita in FechaReceita shows it.
        GridReceitas->selectRow(Lista.Count() - 1);
    }
}

void TFormReceitas::btImprimirOftClick()
{
    // With no marked row, the user is asked before every prescription is printed.
    if (!m_marcas.Alguma(Lista) && !MsgPergunta(QStringLiteral("Confirma impressão de todas as receitas?")))
        return;
    OperacaoReceita.Inicia(TOpcao::Lista);
    if (ImprimeReceitas)
        ImprimeReceitas(*this, !m_temPedido || NroVenda->text().trimmed().isEmpty() || m_consultaCliente);
    OperacaoReceita.Cancela();
}

// ---------------------------------------------------------------- rules

TRegrasReceita TFormReceitas::Regras() const
{
    // Built per call with the current connection and the login's movement date.
    TRegrasReceita regras(m_conexao, LoginContext().DataMovimentoData());
    // Lets the rules check units against the combos as they are now; the current prescription is
    // passed only while altering.
    regras.ConfereUnidades = [this](int olho, TFalhaReceita& falha) {
        QString entradas[TItensReceita::NumOlhos];
        for (int o = 0; o < TItensReceita::NumOlhos; ++o)
            entradas[o] = Produto[o]->currentIndex() < 0 ? QString() : Produto[o]->currentText();
        PReceita alterada = OperacaoReceita == TOpcao::Alteracao ? ReceitaAtual() : nullptr;
        QString mensagem;
        if (Unidades.FConfereUnidades(Lista, entradas, olho, alterada.get(), mensagem))
            return true;
        falha.Mensagem = mensagem;
        falha.Campo = TRegrasReceita::CampoOlho(olho, QStringLiteral("Produto"));
        // A unit failure keeps the chosen product and shows as a plain warning.
        falha.Limpa = false;
        falha.Alerta = false;
        return false;
    };
    return regras;
}

TTelaReceita TFormReceitas::LeTela() const
{
    TTelaReceita t;
    for (const TDataTela& d : kDatasTela) {
        const TEditData* e = this->*d.campo;
        // An empty editor reads as an empty string rather than its raw text.
        t.*d.texto = e->Vazia() ? QString() : e->text();
        if (d.habilitada)
            t.*d.habilitada = e->isEnabled();
    }
    for (const auto& [campo, texto] : kTextosTela)
        t.*texto = (this->*campo)->text();
    for (const auto& [caixa, marcada] : kCaixasTela)
        t.*marcada = (this->*caixa)->isChecked();
    t.CodStatus = MostraStatusReceita->currentIndex() < 0 ? QString() : MostraStatusReceita->currentData().toString();
    PReceita atual = ReceitaAtual();
    t.CodStatusGravado = atual && OperacaoReceita == TOpcao::Alteracao ? atual->CodStatusReceita() : QString();
    t.StatusHabilitado = MostraStatusReceita->isEnabled();
    // Anything but Alteracao, no operation included, counts as including.
    t.Incluindo = OperacaoReceita != TOpcao::Alteracao;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        t.Olhos[o].Produto = Produto[o]->currentIndex() < 0 ? QString() : Produto[o]->currentText();
        t.Olhos[o].Equilibrio = LenteEquilibrio[o]->isChecked();
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            t.Olhos[o].Medidas[m] = Medidas[o][m]->text();
    }
    t.Entradas = Unidades.PCarregaProdutos();
    // DatasGrade gives the rules the prescription and lab dates of every row, in Lista order.
    for (const PReceita& r : Lista.Itens())
        t.DatasGrade.append({r->DataReceita, r->DataProgLaboratorio});
    return t;
}

void TFormReceitas::EscreveTela(const TTelaReceita& t)
{
    // A date is written only when it has one, and only when it changes.
    for (const TDataTela& d : kDatasTela)
        if (!(t.*d.texto).isEmpty() && (this->*d.campo)->text() != t.*d.texto)
            (this->*d.campo)->setText(t.*d.texto);
    // Texts and boxes are always overwritten, even with empty values.
    for (const auto& [campo, texto] : kTextosTela)
        (this->*campo)->setText(t.*texto);
    for (const auto& [caixa, marcada] : kCaixasTela)
        (this->*caixa)->setChecked(t.*marcada);
    // An unknown code finds -1 and leaves no status selected.
    MostraStatusReceita->setCurrentIndex(t.CodStatus.isEmpty() ? -1 : MostraStatusReceita->findData(t.CodStatus));
    // Products are not written here; PMostraReceita chooses them.
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        LenteEquilibrio[o]->setChecked(t.Olhos[o].Equilibrio);
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            Medidas[o][m]->setText(t.Olhos[o].Medidas[m]);
    }
}

// Always answers false, so callers can return it to keep the focus.
bool TFormReceitas::MostraFalha(const TFalhaReceita& falha)
{
    if (falha.Alerta)
        MsgAlerta(falha.Mensagem, QStringLiteral("Alerta"));
    else
        MsgAviso(falha.Mensagem);
    // The field is found by object name anywhere in the form; with no match, only the message is
    // shown.
    QWidget* w = findChild<QWidget*>(falha.Campo);
    if (!w)
        return false;
    if (falha.Limpa)
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
    // Switches to the tab that holds the field before focusing it.
    if (TabSheetGraus->isAncestorOf(w))
        pgcReceitas->setCurrentWidget(TabSheetGraus);
    else if (TabSheetConsulta->isAncestorOf(w))
        pgcReceitas->setCurrentWidget(TabSheetConsulta);
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    return false;
}

void TFormReceitas::AplicaStatus()
{
    TTelaReceita t = LeTela();
    TFalhaReceita falha;
    TRegrasReceita regras = Regras();
    // On refusal, the combo is set from t.CodStatus as FValidaStatusEntregue left it.
    if (!regras.FValidaStatusEntregue(t, falha)) {
        MostraStatusReceita->setCurrentIndex(t.CodStatus.isEmpty() ? -1 : MostraStatusReceita->findData(t.CodStatus));
        MostraFalha(falha);
        return;
    }
    if (!regras.FStatusInformado(t, falha)) {
        MostraFalha(falha);
        return;
    }
    const TRegrasReceita::TDatasDoStatus datas = TRegrasReceita::FDatasDoStatus(t.CodStatus);
    // Each date is opened or closed by the status and cleared when asked. When open and empty, it
    // gets the movement date and the focus, so with both open DataSaidaLab ends focused.
    for (const auto& [campo, data] : {std::pair(DataEntregaReceita, datas.Entrega), std::pair(DataSaidaLab, datas.Saida)}) {
        campo->setEnabled(data.Habilitada);
        if (data.Limpa)
            campo->clear();
        if (!data.Habilitada)
            continue;
        if (campo->Vazia())
            campo->SetData(LoginContext().DataMovimentoData());
        campo->setFocus();
    }
}

// Exit rules of the fields, run when a field is left with Enter; false keeps the focus.
bool TFormReceitas::RegraDeSaida(QWidget* campo)
{
    TRegrasReceita regras = Regras();
    TFalhaReceita falha;
    TTelaReceita t = LeTela();
    // The rules handle the fields they know first, and every text they return is written into the
    // line edit of that name.
    const TRegrasReceita::TSaidaCampo saida =
        regras.FSaidaDoCampo(campo->objectName(), t, OperacaoReceita == TOpcao::Inclusao, falha);
    for (const auto& [nome, texto] : saida.Textos)
        findChild<QLineEdit*>(nome)->setText(texto);
    // A handled but refused field shows its failure and keeps the focus.
    if (saida.Tratado && !saida.Aceito)
        return MostraFalha(falha);
    if (saida.FocoGravar)
        btGravarOft->setFocus();
    // Returning false after focusing Gravar stops the default Enter handling from moving the focus
    // on.
    if (saida.Tratado)
        return !saida.FocoGravar;
    if (campo == MostraStatusReceita) {
        AplicaStatus();
        // Enter on the status moves on only when AplicaStatus left the focus off both dates and
        // the status.
        return !DataSaidaLab->hasFocus() && !DataEntregaReceita->hasFocus() && !MostraStatusReceita->hasFocus();
    }
    // An empty code opens the doctor search; limpaNome false keeps the shown name on failure.
    if (campo == CodMedico)
        return SaidaCodigo({CodMedico, MostraMedico, &TTelaReceita::CodMedico, &TTelaReceita::NomeMedico,
                            &TRegrasReceita::FValidaMedico, false},
                           [this] { return TFormPesquisaMedicos(this).FPesquisaMedico(m_conexao); }, regras, t);
    if (campo == CodCliente)
        return SaidaCodigo({CodCliente, MostraCliente, &TTelaReceita::CodCliente, &TTelaReceita::NomeCliente,
                            &TRegrasReceita::FValidaCliente, true},
                           [this] {
                               // The client search answers through ResultadoPesqCliente, cleared
                               // before and after so a code from an earlier search is not read.
                               ResultadoPesqCliente().Limpa();
                               auto* pesquisa = new TFPesqCliente(this);
                               pesquisa->setAttribute(Qt::WA_DeleteOnClose);
                               ExecutaDialogo(pesquisa);
                               const QString codigo = ResultadoPesqCliente().Codigo;
                               ResultadoPesqCliente().Limpa();
                               return codigo;
                           },
                           regras, t);
    // Enter on Aguardando Receita jumps to the first eye's product on Graus.
    if (campo == ChkAguardandoReceita) {
        pgcReceitas->setCurrentWidget(TabSheetGraus);
        Produto[TItensReceita::LOD]->setFocus();
        return false;
    }
    return true;
}

bool TFormReceitas::SaidaCodigo(const TCampoCodigo& c, const std::function<QString()>& pesquisa,
                                const TRegrasReceita& regras, TTelaReceita& t)
{
    TFalhaReceita falha;
    // Only an empty code runs the search. An empty answer clears the code and keeps the focus.
    if (c.codigo->text().trimmed().isEmpty()) {
        const QString escolhido = pesquisa();
        if (escolhido.isEmpty()) {
            c.codigo->clear();
            if (c.limpaNome)
                c.nome->clear();
            c.codigo->setFocus();
            return false;
        }
        // For the doctor the chosen code goes into the editor now; for the client only t gets it,
        // and the editor is set after validation.
        if (!c.limpaNome)
            c.codigo->setText(escolhido);
        t.*c.campoCodigo = escolhido;
    }
    if (!(regras.*c.valida)(t, falha)) {
        if (c.limpaNome)
            c.nome->clear();
        return MostraFalha(falha);
    }
    // On success the editors show what validation left in t.
    c.codigo->setText(t.*c.campoCodigo);
    c.nome->setText(t.*c.campoNome);
    return true;
}

bool TFormReceitas::TeclaFuncao(int numero)
{
    // Numbers 2, 3, 4 and 6 map to Incluir, Alterar, Excluir and Imprimir, matching their F-key
    // tips; any other number is not handled.
    QPushButton* b = numero == 2 ? BtIncOft : numero == 3 ? BtAltOft : numero == 4 ? BtExcOft : numero == 6 ? btImprimirOft : nullptr;
    return b && FClicaSeHabilitado(b);
}

bool TFormReceitas::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_O && (evento->modifiers() & Qt::AltModifier))
        return FClicaSeHabilitado(btGravarOft);
    // Escape clicks the first enabled of cancel prescription, cancel order and exit, and is
    // consumed even when none is enabled.
    if (tecla == Qt::Key_Escape) {
        for (QPushButton* b : {BtCancelaOftal, btCancelar, BtSair})
            if (b->isEnabled()) {
                b->click();
                return true;
            }
        return true;
    }
    if (tecla == Qt::Key_Delete)
        if (auto* c = qobject_cast<QComboBox*>(ControleDaTecla()); c && !c->isEditable()) {
            c->setCurrentIndex(-1);
            return true;
        }
    // Enter runs exit rules only while a prescription is included or altered, except
    // DataPrevistaEntrega, whose rule always runs; a rule answering false consumes the key.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && ControleDaTecla() != GridReceitas) {
        QWidget* campo = ControleDaTecla();
        if (campo && (OperacaoReceita == TOpcao::Inclusao || OperacaoReceita == TOpcao::Alteracao
                      || campo == DataPrevistaEntrega)
            && !RegraDeSaida(campo))
            return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
