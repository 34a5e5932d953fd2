/*
 * Edits the stored label configurations of one label family, `TabelaEtiqueta`. Under a top row
 * with the code, the name and a table choice, the columns of the chosen table are moved into a
 * printed list, a hidden panel holds the sheet and bar-code settings, and an operation bar sits at
 * the bottom. An option that needs a code waits for Enter in the code field, which calls
 * FCarregaEtiqueta to load the stored definition through TGravacaoEtiqueta and fill the form.
 * PreencheForm and LeForm convert between a TDefinicaoEtiqueta and the controls, and the inherited
 * Ok writes what LeForm returns. EditaDefinicaoEtiqueta opens the editor modally for a family and
 * an optional code.
 */
#include "printing/labels/TabEtqConfig.h"
#include "printing/labels/ComponentesEtiqueta.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/labels/ConfigCampoEtiqueta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown in the panel's read-only memo when Ajuda is clicked; the memo is hidden again by Escape or
// by the panel's Ok.
const QString kAjuda = QStringLiteral(
    "As medidas são informadas em centímetros.\n"
    "Margem Lateral: distância da borda esquerda da folha até a primeira coluna de etiquetas (ex.: 0,10).\n"
    "Margem Superior: distância da borda superior da folha até a primeira linha de etiquetas (ex.: 0,20).\n"
    "Largura: distância entre o início de uma etiqueta e o da seguinte (ex.: 2,85).\n"
    "Altura: distância entre uma linha de etiquetas e a seguinte (ex.: 1,65).\n"
    "Linhas e Colunas: quantidade de etiquetas por folha.");

// The code, the name and the table whose columns are offered.
const TItemPagina kTopoEtqConfig[] = {
    {TDefCampo("Código", "EdCodigo").Tamanho(3), {0, 0}},
    {TDefCampo("Nome", "EdNome").Tamanho(15).Maiusculas(), {0, 2}},
    {TDefCombo("Tabelas ", "CbTabelas", {}, {}), {1, 0}},
    {TDefBotao("Configurar", "BtConfigurar"), {1, 2}},
};

// The settings panel below the sheet settings: the bar code, the caption
// and the panel's buttons.
const TItemPagina kPainelEtqConfig[] = {
    {TDefCaixa("Usa Código de Barras?", "CkUsaCodBarra"), {5, 0, 1, 2}},
    {TDefCaixa("Usa Rótulo?", "CkUsaRotulo"), {7, 0, 1, 2}},
    {TDefCampo(QString(), "EdRotulo").Tamanho(40), {7, 2, 1, 2}},
    {TDefBotao("Ajuda", "BtAjuda"), {8, 0}},
    {TDefBotao("Ok", "BtOkPainel"), {8, 3}},
};

// The bar code's box, shown while "Usa Código de Barras?" is checked.
const TItemPagina kCodBarraEtqConfig[] = {
    {TDefCampo("Largura da barra", "EdLarguraCodBarra").Numerico(3).Tamanho(5), {0, 0}},
    {TDefCampo("Altura", "EdAlturaCodBarra").Numerico(3).Tamanho(5), {1, 0}},
    {TDefCombo("Campo", "CbCampoCodBarra", {}, {}), {2, 0}},
    {TDefCombo("Modelo", "CbModelo", {"Código EAN", "Código Barra Modelo 128"}, {"0", "1"}).Padrao("0"), {3, 0}},
    {TDefCaixa("Negrito", "CkNegritoCodBarra"), {4, 0}},
    {TDefCaixa("Itálico", "CkItalicoCodBarra"), {4, 1}},
};

// Over and between the two lists: the table's caption and the buttons that
// move the columns.
const QString kMsgOrdemEtqConfig =
    QStringLiteral("Você tem de selecionar um item para poder modificar a ordem dos campos na etiqueta!");

// Column 0 holds the table caption and column 2 the printed caption; the buttons sit in column 1,
// between the two lists that the constructor places in rows 1 to 5.
const TItemPagina kBotoesListasEtqConfig[] = {
    {TDefRotulo("LbTabela"), {0, 0}},
    {TDefBotao(">", "BtAdiciona"), {1, 1}},
    {TDefBotao("<", "BtRemove"), {2, 1}},
    {TDefBotao("▲", "BtSobe"), {3, 1}},
    {TDefBotao("▼", "BtDesce"), {4, 1}},
    {TDefRotulo("LbCamposImpressos", "Campos que serão impressos na ordem"), {0, 2}},
};

// Below the lists: the button that empties the printed one, and the hint
// of the list in focus.
const TItemPagina kAbaixoListasEtqConfig[] = {
    {TDefBotao("Exclui Todos", "BtExcluiTodos"), {6, 2}},
    {TDefRotulo("LbDica").Oculto(), {7, 0, 1, 3}},
};

} // namespace

TFTabEtqConfig::TFTabEtqConfig(QWidget* pai) : TFOpcoesEtiqueta(pai)
{
    setObjectName(QStringLiteral("FTabEtqConfig"));
    setWindowTitle(QStringLiteral("Configuração de Etiquetas"));
    // The order is the no-columns message, the bad-statement message and the blank-name message,
    // matching the fields of TTextosOk.
    m_textosOk = {QStringLiteral("Não existe nenhum campo selecionado para a etiqueta!"),
                  QStringLiteral("Os campos selecionados não geram um comando correto.\nVerifique e tente novamente!"),
                  QStringLiteral("Nome da etiqueta não pode ficar em branco!")};
    auto* v = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    v->addLayout(topo);
    ATRIBUI_DECLARADOS(TDeclaraPagina(topo).Declara(kTopoEtqConfig), EdCodigo, EdNome, CbTabelas, BtConfigurar);
    // Each pair's first element is the text shown and its second is stored as item data; that data
    // is the table name used to fetch columns and to prefix the printed entries.
    for (const auto& t : TabelasEtiqueta())
        CbTabelas->addItem(t.first, t.second);
    // The index signal is not yet connected at this point, so no columns load here; showEvent
    // loads them.
    CbTabelas->setCurrentIndex(0);

    // The sheet settings panel.
    TDeclaraPagina painel = CriaPainelMedidas();
    // True applies the product editor's length limits to the measure fields.
    DeclaraMedidas(painel, true);
    ATRIBUI_DECLARADOS(painel.Declara(kPainelEtqConfig), CkUsaCodBarra, CkUsaRotulo, EdRotulo, BtAjuda, BtOkPainel);
    QGroupBox* caixa = nullptr;
    // The bar-code box takes row 6 across all four columns, between the bar-code check box in row
    // 5 and the caption row 7.
    ATRIBUI_DECLARADOS(painel.Grupo(QString(), QStringLiteral("GbCodBarra"), {6, 0, 1, 4}, &caixa).Declara(kCodBarraEtqConfig),
                      EdLarguraCodBarra, EdAlturaCodBarra, CbCampoCodBarra, CbModelo, CkNegritoCodBarra,
                      CkItalicoCodBarra);
    GbCodBarra = caixa;
    GbCodBarra->setVisible(false);
    EdRotulo->setToolTip(QStringLiteral("Separe os rótulos usando ponto-e-vírgula (;)"));
    EdRotulo->setVisible(false);
    // The filter puts back a default mask when the field is left empty.
    EdMascara->installEventFilter(this);
    MemoAjuda = new QPlainTextEdit(kAjuda, PnlConfig);
    MemoAjuda->setObjectName(QStringLiteral("MemoAjuda"));
    MemoAjuda->setReadOnly(true);
    MemoAjuda->setVisible(false);
    painel.Em(MemoAjuda, {9, 0, 1, 4});
    v->addWidget(PnlConfig);
    // Visibility follows the check boxes, so a setChecked from PreencheForm that changes the state
    // also shows or hides the box.
    connect(CkUsaCodBarra, &QCheckBox::toggled, GbCodBarra, &QWidget::setVisible);
    connect(CkUsaRotulo, &QCheckBox::toggled, EdRotulo, &QWidget::setVisible);
    // Only this shows the help; Escape in TrataTecla and OkPainel hide it.
    connect(BtAjuda, &QPushButton::clicked, MemoAjuda, [this] { MemoAjuda->setVisible(true); });
    connect(BtOkPainel, &QPushButton::clicked, this, &TFTabEtqConfig::OkPainel);
    connect(BtConfigurar, &QPushButton::clicked, this, &TFTabEtqConfig::AbrePainel);

    // The two lists, the buttons between them.
    auto* listas = new QGridLayout;
    v->addLayout(listas);
    TDeclaraPagina p(listas);
    LbDisponiveis = new QListWidget(this);
    LbDisponiveis->setObjectName(QStringLiteral("LbDisponiveis"));
    p.Em(LbDisponiveis, {1, 0, 5, 1});
    ATRIBUI_DECLARADOS(p.Declara(kBotoesListasEtqConfig), LbTabela, BtAdiciona, BtRemove, BtSobe, BtDesce);
    LbImpressos = new QListWidget(this);
    LbImpressos->setObjectName(QStringLiteral("LbImpressos"));
    LbImpressos->setToolTip(QStringLiteral("Clique com o botão direito do mouse para configurar os campos."));
    // CustomContextMenu makes a right click emit customContextMenuRequested, which is connected
    // below to the field menu.
    LbImpressos->setContextMenuPolicy(Qt::CustomContextMenu);
    p.Em(LbImpressos, {1, 2, 5, 1});
    ATRIBUI_DECLARADOS(p.Declara(kAbaixoListasEtqConfig), BtExcluiTodos, LbDica);
    // Focus changes on either list are caught by eventFilter to show or hide the hint.
    LbDisponiveis->installEventFilter(this);
    LbImpressos->installEventFilter(this);

    // From this point on, choosing another table reloads the available columns.
    connect(CbTabelas, &QComboBox::currentIndexChanged, this, &TFTabEtqConfig::MostraColunas);
    connect(LbDisponiveis, &QListWidget::itemDoubleClicked, this, &TFTabEtqConfig::Adiciona);
    connect(LbImpressos, &QListWidget::itemDoubleClicked, this, &TFTabEtqConfig::Remove);
    connect(BtAdiciona, &QPushButton::clicked, this, &TFTabEtqConfig::Adiciona);
    connect(BtRemove, &QPushButton::clicked, this, &TFTabEtqConfig::Remove);
    connect(BtSobe, &QPushButton::clicked, this, [this] { etiquetas::MoveCampo(LbImpressos, -1, kMsgOrdemEtqConfig); });
    connect(BtDesce, &QPushButton::clicked, this, [this] { etiquetas::MoveCampo(LbImpressos, 1, kMsgOrdemEtqConfig); });
    // The warning comes when the list is already empty, and clear runs either way.
    connect(BtExcluiTodos, &QPushButton::clicked, this, [this] {
        if (LbImpressos->count() == 0)
            MsgAviso(QStringLiteral("Não existe nenhum campo selecionado para a etiqueta!"));
        LbImpressos->clear();
    });
    connect(LbImpressos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu's action configures the item currently selected.
        etiquetas::MenuConfiguraCampo(LbImpressos, p, [this] { ConfiguraCampo(); });
    });

    // The operation buttons.
    m_barra = etiquetas::CriaBarraOperacao(this, v, QStringLiteral("F12 &OK"), 12,
                                           {[this] { Incluir(); }, [this] { Alterar(); }, [this] { Excluir(); },
                                            [this] { Consultar(); }, [this] { Pesquisar(); }, [this] { Ok(); },
                                            [this] { Cancelar(); }});

    // The rest state: editing closed, code closed, and only the option buttons on.
    HabilitaEdicao(false);
    EdCodigo->setEnabled(false);
    DefineBotoes(true, true, true, true, true, false, false);
}

void TFTabEtqConfig::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // For family "V" the last table is chosen, and the connected signal loads its columns if the
    // index actually changes. Other families load the current table's columns only the first time,
    // while the list is still empty.
    if (TabelaEtiqueta == QLatin1String("V"))
        CbTabelas->setCurrentIndex(CbTabelas->count() - 1);
    else if (LbDisponiveis->count() == 0)
        MostraColunas();
}

void TFTabEtqConfig::MostraColunas()
{
    const QString tabela = CbTabelas->currentData().toString();
    LbTabela->setText(QStringLiteral("Campo da tabela ") + CbTabelas->currentText());
    LbDisponiveis->clear();
    LbDisponiveis->addItems(ColunasTabelaEtiqueta(Conexao(), tabela));
    // Selecting the first column lets Insert and ">" work without a click.
    if (LbDisponiveis->count() > 0)
        LbDisponiveis->setCurrentRow(0);
}

void TFTabEtqConfig::Adiciona()
{
    if (!LbDisponiveis->currentItem()) {
        MsgAviso(QStringLiteral("Você tem de selecionar um item para poder incluir da etiqueta!"));
        return;
    }
    // Entries read "table.column", for example table data "VENDEND" with column "NOME" gives
    // "VENDEND.NOME".
    LbImpressos->addItem(CbTabelas->currentData().toString() + QLatin1Char('.') + LbDisponiveis->currentItem()->text());
}

void TFTabEtqConfig::Remove()
{
    // After a removal the selection stays on the same row, or moves to the new last row; for
    // example, removing row 2 of 3 selects min(2, 1) = 1.
    const int i = LbImpressos->currentRow();
    if (i < 0 || !LbImpressos->currentItem()) {
        MsgAviso(QStringLiteral("Você tem de selecionar um item para poder excluir na etiqueta!"));
        return;
    }
    delete LbImpressos->takeItem(i);
    if (LbImpressos->count() > 0)
        LbImpressos->setCurrentRow(std::min(i, LbImpressos->count() - 1));
}

bool TFTabEtqConfig::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == LbDisponiveis || objeto == LbImpressos) {
        if (evento->type() == QEvent::FocusIn) {
            LbDica->setText(objeto == LbDisponiveis
                                ? QStringLiteral("Tecle Insert para incluir o campo na impressão. \n\"Ctrl + (Seta "
                                                 "Direita ou Esquerda)\" \n para navegar pelos vizualizadores.")
                                : QStringLiteral("Tecle Delete para excluir o campo da impressão.\n\"Ctrl + (Seta "
                                                 "para cima ou para baixo) \" \n troca ordem dos campos."));
            LbDica->setVisible(true);
        } else if (evento->type() == QEvent::FocusOut) {
            LbDica->setVisible(false);
        }
    }
    // A mask left blank gets a default value on focus loss.
    if (objeto == EdMascara && evento->type() == QEvent::FocusOut && EdMascara->text().trimmed().isEmpty())
        EdMascara->setText(QStringLiteral("###,##0.00"));
    // The filter never consumes an event, so every event reaches the base class.
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFTabEtqConfig::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (foco == LbDisponiveis) {
        if (k == Qt::Key_Insert) {
            Adiciona();
            return true;
        }
        if (ctrl && k == Qt::Key_Right) {
            LbImpressos->setFocus();
            return true;
        }
    }
    if (foco == LbImpressos) {
        if (k == Qt::Key_Delete) {
            Remove();
            return true;
        }
        if (ctrl && (k == Qt::Key_Up || k == Qt::Key_Down)) {
            etiquetas::MoveCampo(LbImpressos, k == Qt::Key_Up ? -1 : 1, kMsgOrdemEtqConfig);
            return true;
        }
        if (ctrl && k == Qt::Key_Left) {
            LbDisponiveis->setFocus();
            return true;
        }
    }
    // Enter confirms the typed code. Once it loads, an exclusion asks and deletes and an
    // alteration moves to the name, while a consultation only shows the label. The key is consumed
    // even when loading fails.
    if (foco == EdCodigo && (k == Qt::Key_Return || k == Qt::Key_Enter) && !ctrl) {
        if (FCarregaEtiqueta()) {
            if (m_operacao == TOpcao::Exclusao)
                ConfirmaExclusao();
            else if (m_operacao == TOpcao::Alteracao)
                EdNome->setFocus();
        }
        return true;
    }
    // Escape closes the help memo first, then goes through the shared order of panel, then option.
    if (k == Qt::Key_Escape) {
        if (MemoAjuda->isVisible()) {
            MemoAjuda->setVisible(false);
            return true;
        }
        if (FechaComEscape())
            return true;
    }
    return TFrmBasico::TrataTecla(e);
}

void TFTabEtqConfig::HabilitaEdicao(bool sim)
{
    // EdCodigo is left out on purpose; each caller opens or closes it separately.
    for (QWidget* w : std::initializer_list<QWidget*>{EdNome, CbTabelas, LbDisponiveis, LbImpressos, BtAdiciona,
                                                      BtRemove, BtSobe, BtDesce, BtExcluiTodos, BtConfigurar})
        w->setEnabled(sim);
}

void TFTabEtqConfig::Defaults()
{
    // A default-constructed definition has an empty statement, so the printed list keeps what
    // LimpaForm left, which is empty.
    TDefinicaoEtiqueta d;
    PreencheForm(d);
}

void TFTabEtqConfig::LimpaForm()
{
    EdCodigo->clear();
    EdNome->clear();
    LbImpressos->clear();
    CbCampoCodBarra->clear();
    m_consultado = false;
    // With no loaded code, OkPainel writes nothing and Excluir does not take its quick path.
    m_codigoCarregado.clear();
}

void TFTabEtqConfig::PreencheForm(const TDefinicaoEtiqueta& d)
{
    EdNome->setText(d.Nome);
    // An empty statement leaves the printed list as it is, which is why FCarregaEtiqueta clears
    // the list first.
    if (!d.Comando.isEmpty()) {
        LbImpressos->clear();
        LbImpressos->addItems(CamposComandoEditor(d.Comando));
    }
    // The bar-code combo is filled from the printed columns just listed, so CampoCodBarra indexes
    // into that same list.
    MostraMedidas(d, etiquetas::Textos(LbImpressos));
    CkNegritoCodBarra->setChecked(d.NegritoCodBarra);
    CkItalicoCodBarra->setChecked(d.ItalicoCodBarra);
    CkUsaRotulo->setChecked(d.UsaRotulo);
    // Trimming turns back into empty the single space that LeForm stores for a blank caption.
    EdRotulo->setText(d.Rotulo.trimmed());
}

TDefinicaoEtiqueta TFTabEtqConfig::LeForm() const
{
    TDefinicaoEtiqueta d;
    d.Codigo = EdCodigo->text();
    d.Nome = EdNome->text();
    d.Tabela = TabelaEtiqueta;
    // `Tabela` is the family, not the combo's table; the second argument is true only when the
    // chosen table's data is "VENDEND".
    d.Comando = MontaComandoEtiqueta(etiquetas::Textos(LbImpressos), CbTabelas->currentData().toString() == QLatin1String("VENDEND"));
    LeMedidas(d);
    d.NegritoCodBarra = CkNegritoCodBarra->isChecked();
    d.ItalicoCodBarra = CkItalicoCodBarra->isChecked();
    d.UsaRotulo = CkUsaRotulo->isChecked();
    // A blank caption is stored as a single space.
    d.Rotulo = EdRotulo->text().isEmpty() ? QStringLiteral(" ") : EdRotulo->text();
    return d;
}

bool TFTabEtqConfig::FCarregaEtiqueta()
{
    if (EdCodigo->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código da etiqueta não pode ficar em branco!"));
        return false;
    }
    // The code is normalised by ZeroEsquerda to width 3 and written back, so loading, deleting and
    // OkPainel all use the same form of it.
    EdCodigo->setText(ZeroEsquerda(EdCodigo->text().trimmed(), 3));
    TDefinicaoEtiqueta d;
    if (!TGravacaoEtiqueta(Conexao()).Carrega(EdCodigo->text(), TabelaEtiqueta, d)) {
        MsgAviso(QStringLiteral("Configuração de etiqueta não cadastrada!"));
        EdCodigo->clear();
        return false;
    }
    // The loaded code is recorded only on success; Excluir and OkPainel rely on it.
    m_codigoCarregado = EdCodigo->text();
    LbImpressos->clear();
    PreencheForm(d);
    // An alteration locks the code and opens editing. A consultation stays read-only but turns on
    // Alt and Exc, so either can use the loaded label directly.
    if (m_operacao == TOpcao::Alteracao) {
        HabilitaEdicao(true);
        EdCodigo->setEnabled(false);
    } else if (m_operacao == TOpcao::Consulta) {
        HabilitaEdicao(false);
        m_barra.Alt->setEnabled(true);
        m_barra.Exc->setEnabled(true);
        m_consultado = true;
    }
    return true;
}

void TFTabEtqConfig::AbreComCodigo(const QString& codigo)
{
    EdCodigo->setText(codigo);
    // The alteration starts even if loading fails, because the result of FCarregaEtiqueta is
    // ignored; only Ok and Cancelar end up enabled.
    m_operacao.Inicia(TOpcao::Alteracao);
    FCarregaEtiqueta();
    DefineBotoes(false, false, false, false, false, true, true);
}

bool TFTabEtqConfig::ExisteRegistro()
{
    if (!TGravacaoEtiqueta(Conexao()).TemDefinicoes()) {
        MsgAviso(QStringLiteral("Não existe nenhum registro na tabela!"));
        return false;
    }
    return true;
}

void TFTabEtqConfig::Incluir()
{
    m_operacao.Inicia(TOpcao::Inclusao);
    LimpaForm();
    Defaults();
    HabilitaEdicao(true);
    EdCodigo->setEnabled(false);
    DefineBotoes(false, false, false, false, false, true, true);
    // Sair is disabled during an inclusion, so leaving has to go through Cancelar, whose
    // EncerraOpcao drops the pending column settings.
    m_barra.Sair->setEnabled(false);
    EdNome->setFocus();
}

void TFTabEtqConfig::AposAlterarConsultada()
{
    EdCodigo->setEnabled(false);
    EdNome->setFocus();
}

void TFTabEtqConfig::Excluir()
{
    // After a consultation the loaded label is deleted at once, without asking for the code again.
    if (m_consultado && !m_codigoCarregado.isEmpty()) {
        m_operacao.Inicia(TOpcao::Exclusao);
        m_consultado = false;
        DefineBotoes(false, false, false, false, false, true, true);
        ConfirmaExclusao();
        return;
    }
    PedeCodigo(TOpcao::Exclusao);
}

void TFTabEtqConfig::Pesquisar()
{
    // The search is restricted to this editor's family; an empty answer means it was cancelled.
    const QString codigo = PesquisaCodigo(TabelaEtiqueta);
    if (!codigo.isEmpty()) {
        AbreComCodigo(codigo);
        EdNome->setFocus();
    }
}

void TFTabEtqConfig::ConfirmaExclusao()
{
    // A declined or failed deletion leaves the form as it is. A successful one clears the form and
    // reopens the code field, still under Exclusão, for another deletion.
    if (!ExcluiDefinicao(EdCodigo->text(), TabelaEtiqueta, QStringLiteral("Deseja excluir o registro?")))
        return;
    LimpaForm();
    EdCodigo->setEnabled(true);
    EdCodigo->setFocus();
}

void TFTabEtqConfig::Cancelar()
{
    // EncerraOpcao must run while `m_operacao` still holds the option, so that an inclusion's
    // pending settings are dropped.
    EncerraOpcao();
    LimpaForm();
    HabilitaEdicao(false);
    EdCodigo->setEnabled(false);
    PnlConfig->setVisible(false);
    m_barra.Ok->setEnabled(false);
    m_barra.Cancelar->setEnabled(false);
    m_barra.Sair->setEnabled(true);
    // Permissions decide last which option buttons come back on.
    BotoesPorNivel();
}

void TFTabEtqConfig::BotoesPorNivel()
{
    // Level "3" enables every option, "2" every option except deletion, and "1" only consult and
    // search; any other answer leaves the buttons as they were just set.
    const QString nivel = NivelPermissaoForm(parentWidget());
    if (nivel == QLatin1String("3"))
        DefineBotoes(true, true, true, true, true, false, false);
    else if (nivel == QLatin1String("2"))
        DefineBotoes(true, true, false, true, true, false, false);
    else if (nivel == QLatin1String("1"))
        DefineBotoes(false, false, false, true, true, false, false);
}

void TFTabEtqConfig::AbrePainel()
{
    // During an inclusion the printed columns may have changed, so the bar-code choice is rebuilt
    // from them; other options keep what PreencheForm filled.
    if (m_operacao == TOpcao::Inclusao) {
        CbCampoCodBarra->clear();
        CbCampoCodBarra->addItems(etiquetas::Textos(LbImpressos));
        CbCampoCodBarra->setCurrentIndex(CbCampoCodBarra->count() > 0 ? 0 : -1);
        CbModelo->setCurrentIndex(0);
    }
    PnlConfig->setVisible(true);
    EdMargemLateral->setFocus();
}

void TFTabEtqConfig::OkPainel()
{
    PnlConfig->setVisible(false);
    MemoAjuda->setVisible(false);
    // The settings are written here only for a stored, loaded label that has printed columns and
    // is not being included; an inclusion stores them with Ok.
    if (LbImpressos->count() == 0 || m_codigoCarregado.isEmpty() || m_operacao == TOpcao::Inclusao)
        return;
    // A stored label gets its sheet settings at once.
    GravaMedidas(m_codigoCarregado, TabelaEtiqueta, LeForm());
}

void TFTabEtqConfig::ConfiguraCampo()
{
    if (!LbImpressos->currentItem())
        return;
    const QString campo = LbImpressos->currentItem()->text();
    QPointer<TFConfigCampoEtiqueta> d = new TFConfigCampoEtiqueta(this);
    // An inclusion passes an empty code because no stored label exists yet; the column settings it
    // leaves are what CancelaInclusao discards.
    d->Prepara(Conexao(), m_operacao == TOpcao::Inclusao ? QString() : EdCodigo->text(), campo,
               CampoNumerico(Conexao(), campo));
    d->ExecutaModal();
    delete d.data();
}

void EditaDefinicaoEtiqueta(QWidget* pai, TConexao* conexao, const QString& familia, const QString& codigo,
                            bool cursorEspera)
{
    // The wait cursor covers only construction and loading, and is restored before the modal run.
    if (cursorEspera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<TFTabEtqConfig> editor = new TFTabEtqConfig(pai);
    editor->TabelaEtiqueta = familia;
    editor->DefineConexao(conexao);
    // A blank code opens the editor at rest; otherwise it opens the alteration of that code.
    if (!codigo.trimmed().isEmpty())
        editor->AbreComCodigo(ZeroEsquerda(codigo.trimmed(), 3));
    if (cursorEspera)
        QApplication::restoreOverrideCursor();
    editor->ExecutaModal();
    delete editor.data();
}
