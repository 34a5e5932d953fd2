/*
 * Builds and runs the label-definition editor for customers or suppliers, chosen by Tag. The form
 * has a code and name at the top, a settings panel for sheet and bar-code measures, and two lists
 * where fields move from the main table's available columns to the printed ones. Each bar action
 * starts an operation in m_operacao, loads or clears the form and switches buttons with
 * DefineBotoes. FCarregaEtiqueta is the shared loading step for alteration, consultation and
 * deletion. LeForm turns the printed list back into a definition, and PreencheDisponiveis must
 * follow any change to the printed list so the available list is rebuilt from it.
 */
#include "printing/labels/TabEtqConfigCliFor.h"
#include "printing/labels/ComponentesEtiqueta.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/labels/ConfigCampoEtiqueta.h"
#include "printing/labels/DMPesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>


namespace {

// Both lists allow multi-selection and dragging in either direction. Drops that reach their
// viewports are taken over by eventFilter, so the default move action never changes the lists by
// itself.
QListWidget* Lista(QWidget* pai, const char* nome)
{
    auto* l = new QListWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setDragEnabled(true);
    l->setAcceptDrops(true);
    l->setDragDropMode(QAbstractItemView::DragDrop);
    l->setDefaultDropAction(Qt::MoveAction);
    return l;
}

// The code and the name.
const TItemPagina kTopoEtqCliFor[] = {
    {TDefCampo("Código", "EdCodigo").Tamanho(3), {0, 0}},
    {TDefCampo("Nome", "EdNome").Tamanho(15).Maiusculas(), {0, 2}},
    {TDefBotao("Configurar", "BtConfigurar"), {0, 4}},
};

// The settings panel after the sheet settings: the bar code and Ok.
const TItemPagina kPainelEtqCliFor[] = {
    {TDefCampo("Largura da barra", "EdLarguraCodBarra").Numerico(3), {4, 2}},
    {TDefCampo("Altura da barra", "EdAlturaCodBarra").Numerico(3), {5, 0}},
    {TDefCombo("Campo", "CbCampoCodBarra", {}, {}), {5, 2}},
    {TDefCombo("Modelo", "CbModelo", {"Código EAN", "Código Barra Modelo 128"}, {"0", "1"}).Padrao("0"), {6, 0}},
    {TDefCaixa("Usa Código de Barras?", "CkUsaCodBarra"), {7, 0, 1, 2}},
    {TDefBotao("Ok", "BtOkPainel"), {7, 3}},
};

// The buttons between the two lists, top to bottom.
const QString kMsgOrdemCliFor =
    QStringLiteral("Você tem de selecionar um item para poder modificar a ordem dos campos na Etiqueta !");

// Every button sits in column 0, rows 0 to 5 of the middle grid, so the six form one vertical
// strip between the two lists.
const TItemPagina kBotoesListasCliFor[] = {
    {TDefBotao(">", "BtAdiciona"), {0, 0}},       {TDefBotao(">>", "BtAdicionaTodos"), {1, 0}},
    {TDefBotao("<", "BtRemove"), {2, 0}},         {TDefBotao("<<", "BtRemoveTodos"), {3, 0}},
    {TDefBotao("▲", "BtSobe"), {4, 0}},           {TDefBotao("▼", "BtDesce"), {5, 0}},
};

} // namespace

// The buttons that move fields between the lists: the way, every field or
// the chosen ones (warning when none is chosen).
const TFTabEtqConfigCliFor::TTransfereCliFor TFTabEtqConfigCliFor::kTransferenciasCliFor[] = {
    {&TFTabEtqConfigCliFor::BtAdiciona, true, false, true},
    {&TFTabEtqConfigCliFor::BtRemove, false, false, true},
    {&TFTabEtqConfigCliFor::BtAdicionaTodos, true, true, false},
    {&TFTabEtqConfigCliFor::BtRemoveTodos, false, true, false},
};

TFTabEtqConfigCliFor::TFTabEtqConfigCliFor(QWidget* pai) : TFOpcoesEtiqueta(pai)
{
    setObjectName(QStringLiteral("FTabEtqConfigCliFor"));
    setWindowTitle(QStringLiteral("Configuração de Etiquetas"));
    // The inherited m_textosOk gets this form's three warnings for the base form's checks: no
    // printed field, fields that build no correct command, and a blank name.
    m_textosOk = {QStringLiteral("Não existe nenhum campo selecionado para a Etiqueta !"),
                  QStringLiteral("Os campos selecionados não geram um comando correto.\nVerifique e tente novamente !"),
                  QStringLiteral("Nome da etiqueta não pode ficar em branco !")};
    resize(599, 372);
    auto* v = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    v->addLayout(topo);
    ATRIBUI_DECLARADOS(TDeclaraPagina(topo).Declara(kTopoEtqCliFor), EdCodigo, EdNome, BtConfigurar);

    // The panel gets the shared measure fields first (DeclaraMedidas), then this form's bar-code
    // fields and Ok, whose rows from 4 onward come after the measures.
    TDeclaraPagina painel = CriaPainelMedidas();
    DeclaraMedidas(painel, false);
    ATRIBUI_DECLARADOS(painel.Declara(kPainelEtqCliFor), EdLarguraCodBarra, EdAlturaCodBarra, CbCampoCodBarra, CbModelo,
                      CkUsaCodBarra, BtOkPainel);
    v->addWidget(PnlConfig);
    // Configurar shows the panel and puts the cursor on its first measure; OkPainel hides it
    // again.
    connect(BtConfigurar, &QPushButton::clicked, this, [this] {
        PnlConfig->setVisible(true);
        EdMargemLateral->setFocus();
    });
    connect(BtOkPainel, &QPushButton::clicked, this, &TFTabEtqConfigCliFor::OkPainel);

    auto* listas = new QHBoxLayout;
    v->addLayout(listas);
    LbDisponiveis = Lista(this, "LbDisponiveis");
    LbImpressos = Lista(this, "LbImpressos");
    // Only the printed list gets a context menu; it opens the field configuration that the caption
    // added below describes.
    LbImpressos->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* meio = new QGridLayout;
    // The available list under its caption, which names the main table.
    auto* disponiveis = new QVBoxLayout;
    LbCampos = new QLabel(this);
    LbCampos->setObjectName(QStringLiteral("LbCampos"));
    disponiveis->addWidget(LbCampos);
    disponiveis->addWidget(LbDisponiveis);
    listas->addLayout(disponiveis);
    listas->addLayout(meio);
    ATRIBUI_DECLARADOS(TDeclaraPagina(meio).Declara(kBotoesListasCliFor), BtAdiciona, BtAdicionaTodos, BtRemove,
                      BtRemoveTodos, BtSobe, BtDesce);
    listas->addWidget(LbImpressos);
    v->addWidget(new QLabel(QStringLiteral("Para configurar campo, clique no campo em que deseja configurar, depois "
                                           "clique com o botão direito do mouse."),
                            this));
    // The filter goes on the viewports because Qt delivers a list's drop events to its viewport,
    // not to the list widget itself.
    LbDisponiveis->viewport()->installEventFilter(this);
    LbImpressos->viewport()->installEventFilter(this);

    // Binds each entry of kTransferenciasCliFor to its button through the member pointer. For
    // example, BtRemoveTodos calls Transfere(false, true, false), which sends every printed field
    // back and gives no warning even when the list is empty.
    for (const TTransfereCliFor& t : kTransferenciasCliFor)
        connect(this->*t.botao, &QPushButton::clicked, this, [this, t] { Transfere(t.paraImpressos, t.todos, t.avisa); });
    // Double-clicking moves the current selection, which includes the clicked item, and never
    // warns.
    connect(LbDisponiveis, &QListWidget::itemDoubleClicked, this, [this] { Transfere(true, false, false); });
    connect(LbImpressos, &QListWidget::itemDoubleClicked, this, [this] { Transfere(false, false, false); });
    // Up and down reorder only the printed list; kMsgOrdemCliFor is the warning MoveCampo gets for
    // when nothing is selected.
    connect(BtSobe, &QPushButton::clicked, this, [this] { etiquetas::MoveCampo(LbImpressos, -1, kMsgOrdemCliFor); });
    connect(BtDesce, &QPushButton::clicked, this, [this] { etiquetas::MoveCampo(LbImpressos, 1, kMsgOrdemCliFor); });
    connect(LbImpressos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        etiquetas::MenuConfiguraCampo(LbImpressos, p, [this] {
            // The menu action does nothing unless a printed field is current.
            if (!LbImpressos->currentItem())
                return;
            // The QPointer becomes null if the dialog is destroyed while it is modal, and deleting
            // a null pointer does nothing, so the delete is correct in both cases. During
            // inclusion no code is passed, because the label is not saved yet.
            QPointer<TFConfigCampoEtiqueta> d = new TFConfigCampoEtiqueta(this);
            d->Prepara(Conexao(), m_operacao == TOpcao::Inclusao ? QString() : EdCodigo->text(),
                       LbImpressos->currentItem()->text(), false, true);
            d->ExecutaModal();
            delete d.data();
        });
    });

    // The seven callbacks are given in the bar's order; Alterar, Consultar and Ok come from the
    // base form.
    m_barra = etiquetas::CriaBarraOperacao(this, v, QStringLiteral("&OK"), 0,
                                           {[this] { Incluir(); }, [this] { Alterar(); }, [this] { Excluir(); },
                                            [this] { Consultar(); }, [this] { Pesquisar(); }, [this] { Ok(); },
                                            [this] { Cancelar(); }});
    // Starting state: nothing editable, the code field locked, and the same DefineBotoes flags
    // that Cancelar restores, with the first five on and the last two off.
    HabilitaEdicao(false);
    EdCodigo->setEnabled(false);
    DefineBotoes(true, true, true, true, true, false, false);
}

// Tag must be set before showing, because the caption and, through Familia() and
// TabelaPrincipal(), every load depend on it. A code already in EdCodigo while no operation runs
// opens that label for alteration, and the buttons switch only if it loads. The available list is
// rebuilt in every case.
void TFTabEtqConfigCliFor::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    LbCampos->setText(Tag == 1 ? QStringLiteral("Campos da tabela FORNECEDOR") : QStringLiteral("Campos da tabela CLIENTE"));
    if (!EdCodigo->text().trimmed().isEmpty() && m_operacao.Ociosa()) {
        m_operacao.Inicia(TOpcao::Alteracao);
        if (FCarregaEtiqueta())
            DefineBotoes(false, false, false, false, false, true, true);
    }
    PreencheDisponiveis();
}

// Rebuilds the available list from scratch from the main table's columns, passing the current
// printed fields as well. It runs after every step that replaces the printed list.
void TFTabEtqConfigCliFor::PreencheDisponiveis()
{
    const QStringList disponiveis = ColunasDisponiveisCliFor(Conexao(), TabelaPrincipal(), etiquetas::Textos(LbImpressos));
    LbDisponiveis->clear();
    LbDisponiveis->addItems(disponiveis);
}

// Moves the fields chosen (every one with `todos`) from one list to the
// other: a printed field takes its alphabetical place among the printed
// ones, an available one goes to the end. Nothing chosen: `avisa` warns.
void TFTabEtqConfigCliFor::Transfere(bool paraImpressos, bool todos, bool avisa)
{
    QListWidget* origem = paraImpressos ? LbDisponiveis : LbImpressos;
    QList<QListWidgetItem*> itens = origem->selectedItems();
    if (todos) {
        itens.clear();
        for (int i = 0; i < origem->count(); ++i)
            itens << origem->item(i);
    }
    if (itens.isEmpty() && avisa) {
        MsgAviso(paraImpressos ? QStringLiteral("Você tem de selecionar um item para poder incluir da Etiqueta !")
                               : QStringLiteral("Você tem de selecionar um item para poder excluir na Etiqueta !"));
        return;
    }
    // Texts are copied before the items are deleted, because the pointers in itens dangle after
    // deletion. The row is looked up again for each item, since earlier removals shift the rows.
    QStringList textos;
    for (auto* i : itens)
        textos << i->text();
    for (auto* i : itens)
        delete origem->takeItem(origem->row(i));
    // Returned fields are appended in selection order; the next PreencheDisponiveis rebuilds this
    // list in its own order.
    if (!paraImpressos) {
        LbDisponiveis->addItems(textos);
        return;
    }
    // A linear scan finds the first printed text not less than t, using QString comparison of
    // UTF-16 code units, which is case-sensitive and not locale-aware. For example, with printed
    // BAIRRO and NOME and t equal to CIDADE, pos passes BAIRRO, stops at NOME, and CIDADE goes in
    // at row 1.
    for (const QString& t : textos) {
        int pos = 0;
        while (pos < LbImpressos->count() && LbImpressos->item(pos)->text() < t)
            ++pos;
        LbImpressos->insertItem(pos, t);
    }
}

// A drop from the other list moves that list's selected fields through Transfere. Every drop on
// either viewport, including a drag inside the same list, is then accepted with IgnoreAction and
// consumed. This way Qt's default move never removes the dragged items from the source and never
// reorders a list.
bool TFTabEtqConfigCliFor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Drop &&
        (objeto == LbDisponiveis->viewport() || objeto == LbImpressos->viewport())) {
        auto* d = static_cast<QDropEvent*>(evento);
        if (objeto == LbImpressos->viewport() && d->source() == LbDisponiveis)
            Transfere(true, false, false);
        else if (objeto == LbDisponiveis->viewport() && d->source() == LbImpressos)
            Transfere(false, false, false);
        d->setDropAction(Qt::IgnoreAction);
        d->accept();
        return true;
    }
    return TFrmBasico::eventFilter(objeto, evento);
}

// Enter in the code field loads the typed label, and only during a deletion does it go on to ask
// for confirmation. The key is consumed whether the load succeeds or fails, so it never reaches
// TFrmBasico.
bool TFTabEtqConfigCliFor::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    if (foco == EdCodigo && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (FCarregaEtiqueta() && m_operacao == TOpcao::Exclusao)
            ConfirmaExclusao();
        return true;
    }
    if (e->key() == Qt::Key_Escape && FechaComEscape())
        return true;
    return TFrmBasico::TrataTecla(e);
}

// EdCodigo is left out of this list; every caller sets it separately after this call.
void TFTabEtqConfigCliFor::HabilitaEdicao(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdNome, LbDisponiveis, LbImpressos, BtAdiciona, BtAdicionaTodos,
                                                      BtRemove, BtRemoveTodos, BtSobe, BtDesce, BtConfigurar})
        w->setEnabled(sim);
}

// An empty command leaves the printed list empty. The measures are shown after the list is filled,
// because MostraMedidas receives the printed fields.
void TFTabEtqConfigCliFor::MostraDefinicao(const TDefinicaoEtiqueta& d)
{
    EdNome->setText(d.Nome);
    LbImpressos->clear();
    if (!d.Comando.isEmpty())
        LbImpressos->addItems(CamposComandoCliFor(d.Comando));
    MostraMedidas(d, etiquetas::Textos(LbImpressos));
}

// The code is taken as typed, not passed through ZeroEsquerda. The command is rebuilt from the
// printed fields in list order against the main table. This family keeps no caption, so UsaRotulo
// and Rotulo are always cleared.
TDefinicaoEtiqueta TFTabEtqConfigCliFor::LeForm() const
{
    TDefinicaoEtiqueta d;
    d.Codigo = EdCodigo->text();
    d.Nome = EdNome->text();
    d.Tabela = Familia();
    d.Comando = MontaComandoEtiquetaCliFor(etiquetas::Textos(LbImpressos), TabelaPrincipal());
    LeMedidas(d);
    d.UsaRotulo = false;
    d.Rotulo = QString();
    return d;
}

// Resetting m_consultado makes a later Excluir start a code request instead of deleting a label
// shown earlier.
void TFTabEtqConfigCliFor::LimpaForm()
{
    EdCodigo->clear();
    MostraDefinicao(FDefinicaoCliForVazia());
    m_consultado = false;
}

// A blank code gives only a warning. An unknown code gives a warning and leaves the code field
// cleared and focused. The existence check runs on the text as typed; only afterwards is the code
// passed through ZeroEsquerda with length 3 and used for the load.
bool TFTabEtqConfigCliFor::FCarregaEtiqueta()
{
    if (EdCodigo->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código da etiqueta não pode ficar em branco !"));
        return false;
    }
    TFDMPesquisa dm(Conexao());
    if (!dm.FExisteEtiqueta(EdCodigo->text(), Familia())) {
        MsgAviso(QStringLiteral("Configuração de etiqueta não cadastrada !"));
        EdCodigo->clear();
        EdCodigo->setFocus();
        return false;
    }
    EdCodigo->setText(ZeroEsquerda(EdCodigo->text().trimmed(), 3));
    TDefinicaoEtiqueta d;
    TGravacaoEtiqueta(Conexao()).Carrega(EdCodigo->text(), Familia(), d);
    MostraDefinicao(d);
    PreencheDisponiveis();
    // Alteration unlocks editing but keeps the code locked. Consultation enables Alterar and
    // Excluir on the bar and marks the label as consulted, so Excluir can delete it directly. Any
    // other operation only shows the label.
    if (m_operacao == TOpcao::Alteracao) {
        HabilitaEdicao(true);
        EdCodigo->setEnabled(false);
    } else if (m_operacao == TOpcao::Consulta) {
        m_barra.Alt->setEnabled(true);
        m_barra.Exc->setEnabled(true);
        m_consultado = true;
    }
    return true;
}

// Returns false, with a warning, when the family has no saved label at all.
bool TFTabEtqConfigCliFor::ExisteRegistro()
{
    TFDMPesquisa dm(Conexao());
    dm.AbreEtiquetas(Familia());
    if (dm.cdsConfigEtiqueta.IsEmpty()) {
        MsgAviso(QStringLiteral("Não existe nenhum registro na tabela !"));
        return false;
    }
    return true;
}

// LimpaForm first clears the code and the consulted flag, then FDefinicaoCliForNova supplies the
// starting values. The code field stays locked during inclusion.
void TFTabEtqConfigCliFor::Incluir()
{
    m_operacao.Inicia(TOpcao::Inclusao);
    LimpaForm();
    MostraDefinicao(FDefinicaoCliForNova());
    PreencheDisponiveis();
    HabilitaEdicao(true);
    EdCodigo->setEnabled(false);
    DefineBotoes(false, false, false, false, false, true, true);
    EdNome->setFocus();
}

// After a consultation, the shown label goes straight to ConfirmaExclusao and its question.
// Otherwise the base PedeCodigo starts a deletion by code.
void TFTabEtqConfigCliFor::Excluir()
{
    if (m_consultado) {
        m_operacao.Inicia(TOpcao::Exclusao);
        ConfirmaExclusao();
        return;
    }
    PedeCodigo(TOpcao::Exclusao);
}

// An empty result means the search gave no code, and nothing changes; a chosen code opens in
// alteration.
void TFTabEtqConfigCliFor::Pesquisar()
{
    const QString codigo = PesquisaCodigo(Familia());
    if (!codigo.isEmpty()) {
        EdCodigo->setText(codigo);
        m_operacao.Inicia(TOpcao::Alteracao);
        if (FCarregaEtiqueta())
            DefineBotoes(false, false, false, false, false, true, true);
    }
}

// ExcluiDefinicao asks the given question. When it returns false the form is left as it is;
// otherwise the form is cleared and the available list rebuilt.
void TFTabEtqConfigCliFor::ConfirmaExclusao()
{
    if (!ExcluiDefinicao(ZeroEsquerda(EdCodigo->text().trimmed(), 3), Familia(),
                         QStringLiteral("Deseja excluir o registro ?")))
        return;
    LimpaForm();
    PreencheDisponiveis();
}

// Returns the form to the constructor's idle state, and Sair is re-enabled explicitly on the bar.
void TFTabEtqConfigCliFor::Cancelar()
{
    EncerraOpcao();
    LimpaForm();
    PreencheDisponiveis();
    HabilitaEdicao(false);
    EdCodigo->setEnabled(false);
    DefineBotoes(true, true, true, true, true, false, false);
    m_barra.Sair->setEnabled(true);
}

// Hides the panel. The measures are saved at once only while altering a label that has at least
// one printed field; in every other case they stay only in the form.
void TFTabEtqConfigCliFor::OkPainel()
{
    PnlConfig->setVisible(false);
    if (LbImpressos->count() == 0 || m_operacao != TOpcao::Alteracao)
        return;
    GravaMedidas(ZeroEsquerda(EdCodigo->text().trimmed(), 3), Familia(), LeForm());
}
