// Controls of the customer register: the pages and their fields, the side
// buttons, the search line and grid, and which check runs when each field is
// left with Enter.
#include "registers/customers/Cliente.h"
#include "core/ui/AreaRolagem.h"
#include "registers/customers/ClienteOftalmologico.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/customers/LinhasDeclaradas.h"
#include "core/ui/DeclaraMembros.h"
#include "registers/customers/RegrasCliente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QListWidget>

namespace {

// The contacts grid paints its odd rows in the tip colours, the text a little
// in from the corner, and a ticked "Enviar Nfe" as a check mark.
class TDelegadoContatos : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Cells reach this only through the grid's item delegate, so the same rule covers every column
    // of the contacts grid.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        // Even rows (0, 2, 4…) and any selected cell keep the default look. Only unselected odd
        // rows get the tooltip colours, so the selection highlight is never covered.
        if (indice.row() % 2 == 0 || (opcao.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        const QPalette& pal = opcao.palette;
        // The painter's pen and state change below, so they are saved here and restored before
        // returning.
        p->save();
        p->fillRect(opcao.rect, pal.color(QPalette::ToolTipBase));
        const QString texto = indice.data().toString();
        // The "Enviar Nfe" mark is stored as the text "*" in column 5, the cell the double-click
        // handler in CriaControles toggles. Surrounding spaces are ignored, and any other text in
        // that column is drawn as plain text.
        if (indice.column() == 5 && texto.trimmed() == QLatin1String("*")) {
            QStyleOptionButton marca;
            // The style comes from the view when the option carries one, otherwise from the
            // application, so the check mark matches the grid's own checkboxes.
            const QStyle* estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
            const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth);
            // The indicator is a square of the style's indicator width, centred on the cell. With
            // a 13-pixel side, 13 / 2 = 6, so it starts 6 pixels left of and above the centre.
            marca.rect = QRect(opcao.rect.center().x() - lado / 2, opcao.rect.center().y() - lado / 2, lado, lado);
            // State_On draws it ticked and State_Enabled keeps it from looking greyed out. There
            // is no unticked case, because an empty cell falls through to the text branch.
            marca.state = QStyle::State_On | QStyle::State_Enabled;
            estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, p, opcao.widget);
        } else {
            p->setPen(pal.color(QPalette::ToolTipText));
            // The 3-pixel left and 2-pixel top inset keeps the text off the grid lines, as the
            // default delegate does.
            p->drawText(opcao.rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, texto);
        }
        p->restore();
    }
};

// One labelled row of a grid layout: label then the controls.
void Linha(QGridLayout* g, int linha, const QString& rotulo, std::initializer_list<QWidget*> controles)
{
    // The label is created without a parent. Adding it to the grid layout reparents it to the
    // layout's widget.
    auto* l = new QLabel(rotulo);
    g->addWidget(l, linha, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* c : controles)
        h->addWidget(c);
    // The trailing stretch packs the controls against the label instead of spreading them across
    // column 1.
    h->addStretch(1);
    g->addLayout(h, linha, 1);
}

} // namespace

namespace paginascli {

using TBotaoCliente = TItemMembro<TFCadClie>;

// The buttons beside the pages, one under another.
const TBotaoCliente kBotoesLaterais[] = {
    {{TDefBotao("Recei&tas", "BtReceitas"), {0, 0}}, &TFCadClie::BtReceitas},
    {{TDefBotao("E&xportar", "btExportar"), {1, 0}}, &TFCadClie::btExportar},
    {{TDefBotao("Im&portar", "BtImportar"), {2, 0}}, &TFCadClie::BtImportar},
    {{TDefBotao("G. Prod.", "btGruProd").Dica("Cadastrar grupos de produto relacionados a este cliente"), {3, 0}}, &TFCadClie::btGruProd},
    {{TDefBotao("&Imprimir", "BtImprimir").Dica("Imprime Dados do Cliente Selecionado"), {4, 0}}, &TFCadClie::BtImprimir},
    {{TDefBotao("Fotos", "BtIncluirFoto"), {5, 0}}, &TFCadClie::BtIncluirFoto},
    {{TDefBotao("Copia dados do cliente", "btCopiaDados"), {6, 0}}, &TFCadClie::btCopiaDados},
};

// The captions of the option buttons in this register.
const struct {
    // The object name of an existing option button, in Latin-1, looked up with findChild in
    // CriaControles. Names not found are skipped.
    const char* nome;
    // The new caption, in UTF-8. The "&" marks the letter that becomes the Alt shortcut.
    const char* texto;
} kLegendasOpcoes[] = {{"BtInc", "&Inclusão"},      {"BtAlt", "&Alteração"},   {"BtExc", "&Exclusão"},
                       {"BtCons", "&Consulta"},     {"BtLista", "&Lista"},     {"BtPesq", "&Pesquisa"},
                       {"BtAnterior", "A&nterior"}, {"BtProximo", "&Próximo"}, {"BtOk", "&Ok"},
                       {"BtCancelar", "&Cancelar"}, {"BtSair", "&Sair"}};

// The register's own buttons among the option buttons, before the last.
const TBotaoCliente kBotoesOpcoes[] = {
    {{TDefBotao("P&rocura", "BtProcura").Dica("Consulta através de filtros")}, &TFCadClie::BtProcura},
    {{TDefBotao("E&tiquetas", "BtEtiqueta").Dica("Emite etiquetas")}, &TFCadClie::BtEtiqueta},
    {{TDefBotao("&Ficha Cadastral ", "BtFichaCadastral")}, &TFCadClie::BtFichaCadastral},
};

} // namespace paginascli

// Builds the whole form in a fixed order. The root layout first, then the search line, which needs
// that layout and creates GridCliente. Then the tab pages, the side buttons, the option-button
// panel moved to the bottom, and finally the status bar.
void TFCadClie::CriaControles()
{
    // CriaPesquisa adds its line through static_cast<QVBoxLayout*>(PainelCampos()->layout()). This
    // layout must therefore exist before it is called.
    auto* raiz = new QVBoxLayout(PainelCampos());
    raiz->setContentsMargins(0, 0, 0, 0);

    // This must run before GridCliente is added to corpo below, because CriaPesquisa is what
    // creates GridCliente.
    CriaPesquisa();
    auto* corpo = new QHBoxLayout;
    PageCliente = new QTabWidget;
    PageCliente->setObjectName(QStringLiteral("PageCliente"));
    // A little taller than a 768-line screen: the pages scroll.
    corpo->addWidget(new TAreaRolagem(PageCliente, PainelCampos()), 1);
    // The pages and the search grid share the row equally, each with a stretch of 1.
    corpo->addWidget(GridCliente, 1);

    TDeclaraPagina lateral(new QWidget(PainelCampos()));
    // The side panel and each of its buttons carry tag 99, the same value the search controls get
    // in CriaPesquisa.
    lateral.pagina->setProperty(PropriedadeTag, 99);
    DeclaraMembros(this, lateral, paginascli::kBotoesLaterais);
    for (QPushButton* b : lateral.pagina->findChildren<QPushButton*>())
        b->setProperty(PropriedadeTag, 99);
    // The seven buttons occupy grid rows 0–6. The stretch on row 7 (the array's size) keeps them
    // packed at the top.
    lateral.grade->setRowStretch(int(std::size(paginascli::kBotoesLaterais)), 1);
    corpo->addWidget(lateral.pagina);
    raiz->addLayout(corpo, 1);

    PNomeCliente = new QLabel(PainelCampos());
    PNomeCliente->setObjectName(QStringLiteral("PNomeCliente"));
    raiz->addWidget(PNomeCliente);

    // Tabs appear in the order they are added: "Dados Iniciais", "Complementares",
    // "Cobrança/Entrega/Nfe" and "Campos Pessoais". After those come whatever CriaContas adds,
    // then "Contatos" and "Histórico".
    CriaPaginaDadosIniciais();
    CriaPaginaComplementares();
    CriaPaginaCobranca();
    CriaPaginaCamposPessoais();
    CriaContas();

    Contatos = new QWidget;
    Contatos->setObjectName(QStringLiteral("Contatos"));
    auto* lc = new QVBoxLayout(Contatos);
    // Five headed columns, one initial row, and cells the user can edit.
    GridContatos = TDeclaraPagina::CriaGrade(TDefGrade(QStringLiteral("GridContatos"),
                                                       {QStringLiteral("Nome Contato"), QStringLiteral("Telefone"),
                                                        QStringLiteral("e-mail"), QStringLiteral("Departamento"),
                                                        QStringLiteral("Fax")}).Linhas(1).Editavel(),
                                             Contatos);
    GridContatos->setItemDelegate(new TDelegadoContatos(GridContatos));
    // The toggle is ignored when electronic documents are not in use, and in Consulta or Pesquisa,
    // where the register is only being viewed.
    connect(GridContatos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        if (!UsaDocumentoEletronico || coluna != 5 || Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa)
            return;
        auto* it = GridContatos->item(linha, 5);
        // A cell never filled has no item, so one is created before its text is read.
        if (!it)
            GridContatos->setItem(linha, 5, it = new QTableWidgetItem);
        // Flips between "*" and empty. The delegate shows "*" as a ticked box on odd rows.
        it->setText(it->text() == QLatin1String("*") ? QString() : QStringLiteral("*"));
    });
    lc->addWidget(GridContatos);
    PageCliente->addTab(Contatos, QStringLiteral("Contatos"));

    // Shown only for optical shops (see the frame's opening).
    DadosOftalmologicos = new TDadosOftalmologicos;
    // The lambdas read the form's fields and Opcao each time they are called, so the page always
    // sees the current name and operation.
    DadosOftalmologicos->NomeCliente = [this] { return Nome->text().trimmed(); };
    // Only inclusion and alteration count as editing. Consulta, Pesquisa and no operation do not.
    DadosOftalmologicos->Editando = [this] { return Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao; };
    DadosOftalmologicos->TemOperacao = [this] { return Opcao != TOpcao::Nenhuma; };
    // The manufacturer code fields are found by object name ("LONGELENTESFABRIC",
    // "PERTOLENTESFABRIC") and join the same Enter-driven checks as the form's own fields.
    for (const QString& dist : {QStringLiteral("LONGE"), QStringLiteral("PERTO")})
        m_verificacoes.insert(DadosOftalmologicos->findChild<QLineEdit*>(dist + QStringLiteral("LENTESFABRIC")), [this, dist] {
            const bool valido = DadosOftalmologicos->PFabricante(dist);
            // m_focoDefinido is true only for an accepted far-vision code while the ophthalmic
            // page is showing. That is the case where, per PFabricante's declaration, the field
            // has already moved on to "Perto".
            m_focoDefinido = valido && dist == QLatin1String("LONGE") && PageCliente->currentWidget() == DadosOftalmologicos;
            return valido;
        });
    Historico = new QWidget;
    Historico->setObjectName(QStringLiteral("Historico"));
    PageCliente->addTab(Historico, QStringLiteral("Histórico"));

    // The option buttons below the pages, with the register's own captions.
    auto* botoes = PainelBotoes();
    // Removing the option-button panel and adding it again puts it after the pages, at the bottom
    // of the form's layout.
    layout()->removeWidget(botoes);
    layout()->addWidget(botoes);
    for (const auto& l : paginascli::kLegendasOpcoes)
        if (auto* b = botoes->findChild<QPushButton*>(QString::fromLatin1(l.nome)))
            b->setText(QString::fromUtf8(l.texto));
    // The panel's layout is taken to be a horizontal box. insertWidget relies on that cast.
    auto* lb = static_cast<QHBoxLayout*>(botoes->layout());
    for (const TItemMembro<TFCadClie>& i : paginascli::kBotoesOpcoes) {
        QPushButton* b = TDeclaraPagina::CriaBotao(std::get<TDefBotao>(i.item.def), botoes);
        // Stores the new button in the form member named by the table entry, so the rest of the
        // form can reach it by name.
        this->*std::get<QPushButton* TFCadClie::*>(i.membro) = b;
        // Each button goes in just before the last item, so the three keep their array order. For
        // a layout of n items, Procura goes at n−1, then Etiquetas at n, and so on, all ahead of
        // the last.
        lb->insertWidget(lb->count() - 1, b);
    }
    // If the search option button is absent, neither the tooltip nor the context menu is set up.
    if (auto* p = botoes->findChild<QPushButton*>(QStringLiteral("BtPesq"))) {
        p->setToolTip(QStringLiteral("Botão direito do mouse configura"));
        // The right button of the search button and of the search grid
        // configures the columns.
        auto* configura = new QAction(QStringLiteral("Configurar Pesquisa"), this);
        configura->setObjectName(QStringLiteral("PesquisaClick"));
        connect(configura, &QAction::triggered, this, [this] { PesquisaClick(); });
        // One action serves both widgets. ActionsContextMenu makes a right-click on either show a
        // menu holding just "Configurar Pesquisa", which runs PesquisaClick.
        for (QWidget* w : {static_cast<QWidget*>(p), static_cast<QWidget*>(GridCliente)}) {
            w->setContextMenuPolicy(Qt::ActionsContextMenu);
            w->addAction(configura);
        }
    }

    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    // Painel0 keeps at least 150 pixels, and Painel1 takes the rest of the bar through its stretch
    // of 1.
    BarraStatus->setSizeGripEnabled(false);
    Painel0 = new QLabel(BarraStatus);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    Painel0->setMinimumWidth(150);
    Painel1 = new QLabel(BarraStatus);
    Painel1->setObjectName(QStringLiteral("Painel1"));
    BarraStatus->addWidget(Painel0);
    BarraStatus->addWidget(Painel1, 1);
    // Added after the option buttons, so the status bar is the last thing in the form.
    layout()->addWidget(BarraStatus);
}

namespace paginascli {

using F = TFCadClie;
using I = linhascli::TItemLinha<TFCadClie>;

// "Dados Iniciais": identity, address, phones, person type and country.
std::span<const I> DadosIniciais()
{
    // Built once and kept static, so the returned span stays valid after the function returns.
    // Each Linha starts a new grid row with its label, and the items after it sit on that row
    // until the next Linha. Rotulo adds a label inside the row.
    static const I itens[] = {
        I::Linha("Código"), I::Edit("CodCliente", 8, &F::CodCliente), I::Oculto("Ativo", &F::Ativo),
        I::Caixa("CliBloqueado", "Bloqueado", &F::CliBloqueado), I::Caixa("Desativado", "Desativado", &F::Desativado),
        I::Linha("Cliente Desde"), I::Data("Dt_Cadastro", &F::Dt_Cadastro), I::Rotulo("Renovar em:"),
        I::Data("Dt_ValCad", &F::Dt_ValCad), I::Rotulo("Limite de Crédito"), I::Numero("LimiteCredito", 2, &F::LimiteCredito),
        I::Linha("Nome"), I::Edit("Nome", 60, &F::Nome),
        I::Linha("Nome Fantasia"), I::Edit("NomeFantasia", 50, &F::NomeFantasia),
        I::Linha("Endereço"), I::Edit("Endereco", 60, &F::Endereco),
        I::Linha("Bairro"), I::Edit("Bairro", 30, &F::Bairro), I::Rotulo("Estado"), I::Edit("Estado", 2, &F::Estado),
        I::Linha("Cidade"), I::Par("CodCidade", "MostraCidade", 5, 5, &F::ParCidade, &F::CodCidade, &F::MostraCidade),
        I::Botao("BtIncluiCidade", "Inclui cidade", "TCadCid"), I::Rotulo("CEP"), I::Edit("Cep", 9, &F::Cep, "00000-000;_"),
        I::Botao("btCep", "Clique aqui p/ atualizar o endereço de acordo com o Cep digitado.", nullptr, &F::btCep),
        I::Linha("Fone"), I::Edit("Fone", 15, &F::Fone), I::Rotulo("Fax"), I::Edit("Fax", 15, &F::Fax),
        I::Linha("Celular"), I::Edit("PrefixCelular", 4, &F::PrefixCelular), I::Edit("Celular", 20, &F::Celular),
        I::Par("CodOpCel", "MostraOpCel", 3, 3, &F::ParOpCel, &F::CodOpCel),
        I::Botao("btOperadora", "Inclui Operadora de Cel.", "TFCdOpCel"),
        I::Caixa("MalaDiretaEletr", "Ml. Direta Elet.", &F::MalaDiretaEletr),
        I::Linha("Contato"), I::Edit("Contato", 50, &F::Contato),
        I::Linha("Tipo Pessoa"), I::Edit("CodTipoPes", 1, &F::CodTipoPes), I::Lista("MostraTipoPes", "|FÍSICA|JURÍDICA", &F::MostraTipoPes),
        I::Rotulo("CNPJ/CPF"), I::Edit("CGCCPF", 18, &F::CGCCPF),
        I::Linha("Insc. Estadual"), I::Edit("InscEst", 15, &F::InscEst), I::Rotulo("Insc. Municipal"),
        I::Edit("InscMun", 15, &F::InscMun),
        I::Linha("País", "lblPais", &F::lblPais), I::Par("CodPais", "MostraPais", 4, 4, &F::ParPais, &F::CodPais),
        I::Botao("btPaises", "Inclui Países", "TFCadPaises"),
    };
    // The array converts to a span over all its items.
    return itens;
}

// "Complementares": the codes of the customer's classes, its type, contacts
// on the web, dates and terms, its supplier and the tax flags.
std::span<const I> Complementares()
{
    // For the "Tipo Cliente" list, index 0 is empty, indexes 1–7 are the codes 1–7, and index 8 is
    // code 0. The two handlers in CriaPaginaComplementares depend on exactly this layout.
    static const I itens[] = {
        I::Linha("Status"), I::Par("CodClasCli", "MostraStatus", 3, 3, &F::ParClasCli, &F::CodClasCli),
        I::Botao("BtIncluiStatus", "Inclui Status", "TFCdClCli"),
        I::Linha("Segmento"), I::Par("CodSegmento", "MostraSegmento", 3, 3, &F::ParSegmento, &F::CodSegmento),
        I::Botao("BtIncluiSeg", "Inclui Segmento", "TCdSegm"),
        I::Linha("Vendedor"), I::Par("CodVendend1", "MostraVendedor", 4, 4, &F::ParVendedor, &F::CodVendend1),
        I::Botao("BtIncluiVend", "Inclui Vendedor", "TFCdVende"),
        I::Linha("Transportadora"), I::Par("CodTranspt", "MostraTransportadora", 4, 4, &F::ParTranspt, &F::CodTranspt),
        I::Botao("BtIncluiTransp", "Inclui Transportadora", "TFCadTrans"),
        I::Linha("Prazo"), I::Par("CodPrazo", "MostraPrazo", 3, 3, &F::ParPrazo, &F::CodPrazo),
        I::Botao("BtIncluiPrazo", "Inclui Prazo de Pagto.", "TCadCdPra"),
        I::Linha("Conta Contábil"), I::Par("CtCtBred", "MostraContaContabil", 7, 0, &F::ParConta, &F::CtCtBred),
        I::Linha("Rota"), I::Par("CodRota", "MostraRota", 5, 5, &F::ParRota, &F::CodRota),
        I::Linha("Tipo de Venda"), I::Par("CodTVenda", "MostraTVenda", 4, 4, &F::ParTVenda, &F::CodTVenda),
        I::Linha("Tipo Cliente"), I::Edit("TipoCliente", 1, &F::TipoCliente),
        I::Lista("MostraTipoCliente",
                 "|1 - ME|2 - EPP|3 - MPR|4 - PRPP|5 - PR|6 - Opt. Crédito Presumido|7 - Iss Retido|0 - Consumidor",
                 &F::MostraTipoCliente),
        I::Linha("E-mail"), I::Texto("EMail", 60, &F::EMail), I::Rotulo("Home Page"), I::Texto("HomePage", 30, &F::HomePage),
        I::Linha("Dt. Nascimento"), I::Data("Dt_Nascimento", &F::Dt_Nascimento), I::Rotulo("Prazo Protesto"),
        I::Numero("PrazoProtesto", 0, &F::PrazoProtesto, 2), I::Rotulo("Carência Débito"),
        I::Numero("CarenciaDebitoPDV", 0, &F::CarenciaDebitoPDV),
        I::Linha("Fornecedor", "lbFornecedor", &F::lbFornecedor), I::Edit("CodFornec", 6, &F::CodFornec),
        I::SoLeitura("MostraFornecedor", 60, &F::MostraFornecedor),
        I::Linha("Despesa Acessória NF"), I::Numero("DespesasAcessorias", 2, &F::DespesasAcessorias),
        I::Linha(""), I::Caixa("RetemPisConfis", "Retém Pis/Cofins", &F::RetemPisConfis),
        I::Caixa("RetemIss", "Retém ISS", &F::RetemIss), I::Caixa("ProtestarCliente", "Protestar", &F::ProtestarCliente),
        I::Caixa("OptanteSimples", "Optante Simples", &F::OptanteSimples),
    };
    // The array converts to a span over all its items.
    return itens;
}

} // namespace paginascli

void TFCadClie::CriaPaginaDadosIniciais()
{
    DadInic = new QWidget;
    DadInic->setObjectName(QStringLiteral("DadInic"));
    auto* g = new QGridLayout(DadInic);
    // Declara fills the grid from row 0. Its result is used as the first free row, which gets the
    // stretch at the end of this function.
    const int l = linhascli::TDeclaraLinhas<TFCadClie>(this, DadInic, g).Declara(paginascli::DadosIniciais(), 0);
    // A ticked "Desativado" turns red, and unticking clears the style sheet back to the default
    // look.
    connect(Desativado, &QCheckBox::toggled, this, [this](bool marcado) {
        Desativado->setStyleSheet(marcado ? QStringLiteral("color: red") : QString());
    });
    connect(Nome, &QLineEdit::textChanged, this, [this] { AtualizaNomeCliente(); });
    connect(btCep, &QToolButton::clicked, this, [this] { PBuscaEnderecoCep(); });
    connect(CodTipoPes, &QLineEdit::textChanged, this, [this] { AjustaTipoPessoa(); });
    // Index 1 ("FÍSICA") writes "F", index 2 ("JURÍDICA") writes "J", and the empty index clears
    // the code. setText fires textChanged, so AjustaTipoPessoa runs for choices made in the list
    // too.
    connect(MostraTipoPes, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CodTipoPes->setText(i == 1 ? QStringLiteral("F") : i == 2 ? QStringLiteral("J") : QString());
    });
    g->setRowStretch(l, 1);
    PageCliente->addTab(DadInic, QStringLiteral("Dados Iniciais"));
}

void TFCadClie::CriaPaginaComplementares()
{
    Complet = new QWidget;
    Complet->setObjectName(QStringLiteral("Complet"));
    auto* g = new QGridLayout(Complet);
    int l = linhascli::TDeclaraLinhas<TFCadClie>(this, Complet, g).Declara(paginascli::Complementares(), 0);
    // Keeps the list in step with the typed code. For example, "3" selects index 3, "0" selects
    // index 8 ("0 - Consumidor"), and empty selects the blank index 0.
    connect(TipoCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) {
            MostraTipoCliente->setCurrentIndex(0);
            return;
        }
        bool ok = false;
        const int n = t.toInt(&ok);
        // Text that is not a number, or a number above 7, is refused with a warning. Clearing the
        // field fires textChanged again with empty text, which resets the list to index 0.
        if (!ok || n > 7) {
            MsgAviso(QStringLiteral("Tipo de cliente não existente."));
            TipoCliente->clear();
            return;
        }
        MostraTipoCliente->setCurrentIndex(n == 0 ? 8 : n);
    });
    connect(MostraTipoCliente, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // This is the reverse of the mapping above. The setText it does fires the handler above,
        // which selects the same index again, so the two handlers settle without looping.
        TipoCliente->setText(i == 0 ? QString() : i == 8 ? QStringLiteral("0") : QString::number(i));
    });
    // Clearing the supplier code also clears its shown name. A code that is typed keeps the old
    // name until something else updates it.
    connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFornecedor->clear();
    });
    Observacao = new QPlainTextEdit(Complet);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    // Without this, Tab would insert a tab character. With it, Tab moves on to the next field as
    // in the line edits.
    Observacao->setTabChangesFocus(true);
    g->addWidget(new QLabel(QStringLiteral("Observação")), l, 0);
    // The observation goes on the first row Declara left free, and l then advances so the button
    // takes the row below.
    g->addWidget(Observacao, l++, 1);
    BtIncPrazoForma = TDeclaraPagina::CriaBotao(TDefBotao("Co&nd. e Formas de Pag.", "BtIncPrazoForma"), Complet);
    Linha(g, l++, QString(), {BtIncPrazoForma});
    CriaPainelPrazoForma();
    PageCliente->addTab(Complet, QStringLiteral("Complementares"));
}

namespace paginascli {

// "Cobrança/Entrega/Nfe": a titled box each (named where the form keeps it).
struct TGrupoCobranca {
    const char* titulo;
    const char* nome;
    // The QGroupBox member the box is stored in. It is null for the billing and delivery boxes,
    // which the form keeps no pointer to.
    QGroupBox* F::*membro;
    // The rows of the box, declared into the box's own grid starting from row 0.
    std::span<const I> itens;
};

std::span<const TGrupoCobranca> Cobranca()
{
    // Each group's items are static, so the spans in grupos stay valid after Cobranca returns.
    static const I cobranca[] = {
        I::Linha("Endereço"), I::Edit("EnderecoCob", 60, &F::EnderecoCob),
        I::Linha("Bairro"), I::Edit("BairroCob", 30, &F::BairroCob), I::Rotulo("Estado"), I::Edit("EstadoCob", 2, &F::EstadoCob),
        I::Linha("Cidade"), I::Par("CodCidadeCob", "MostraCidadeCob", 5, 5, &F::ParCidadeCob, &F::CodCidadeCob),
        I::Rotulo("CEP"), I::Edit("CepCob", 9, &F::CepCob),
    };
    static const I entrega[] = {
        I::Linha("Endereço"), I::Edit("EnderecoEnt", 60, &F::EnderecoEnt),
        I::Linha("Bairro"), I::Edit("BairroEnt", 30, &F::BairroEnt), I::Rotulo("Estado"), I::Edit("EstadoEnt", 2, &F::EstadoEnt),
        I::Linha("Cidade"), I::Par("CodCidadeEnt", "MostraCidadeEnt", 5, 5, &F::ParCidadeEnt, &F::CodCidadeEnt),
        I::Rotulo("CEP"), I::Edit("CepEnt", 9, &F::CepEnt),
    };
    // The length checks give their own messages, so the edits take more.
    static const I nfe[] = {
        I::Linha("Endereço"), I::Edit("EnderecoNfe", 60, &F::EnderecoNfe), I::Rotulo("Número"),
        I::Edit("NumeroNfe", 10, &F::NumeroNfe), I::Rotulo("Complemento"), I::Edit("ComplementoNfe", 30, &F::ComplementoNfe),
    };
    static const I cartao1[] = {
        I::Linha("Cartão"), I::Edit("CartaoCredito1", 4, &F::CartaoCredito1), I::Rotulo("Bandeira"),
        I::Edit("Bandeira1", 15, &F::Bandeira1), I::Rotulo("Venc."), I::Edit("VencCartao1", 2, &F::VencCartao1),
        I::Rotulo("Limite"), I::Numero("LimiteCartao1", 2, &F::LimiteCartao1),
    };
    static const I cartao2[] = {
        I::Linha("Cartão"), I::Edit("CartaoCredito2", 4, &F::CartaoCredito2), I::Rotulo("Bandeira"),
        I::Edit("Bandeira2", 15, &F::Bandeira2), I::Rotulo("Venc."), I::Edit("VencCartao2", 2, &F::VencCartao2),
        I::Rotulo("Limite"), I::Numero("LimiteCartao2", 2, &F::LimiteCartao2),
    };
    // Boxes appear on the page in this order, top to bottom.
    static const TGrupoCobranca grupos[] = {
        {"Endereço de Cobrança", nullptr, nullptr, cobranca},
        {"Endereço de Entrega", nullptr, nullptr, entrega},
        {"Endereço Nota Fiscal Eletrônica", "GroupBoxNFe", &F::GroupBoxNFe, nfe},
        {"Cartão de Crédito 1", "GBCartao1", &F::GBCartao1, cartao1},
        {"Cartão de Crédito 2", "GBCartao2", &F::GBCartao2, cartao2},
    };
    return grupos;
}

} // namespace paginascli

void TFCadClie::CriaPaginaCobranca()
{
    CobEnt = new QWidget;
    CobEnt->setObjectName(QStringLiteral("CobEnt"));
    auto* v = new QVBoxLayout(CobEnt);
    for (const paginascli::TGrupoCobranca& grupo : paginascli::Cobranca()) {
        auto* gb = new QGroupBox(QString::fromUtf8(grupo.titulo), CobEnt);
        // Only boxes with a name get an object name. The others keep the empty default.
        if (grupo.nome)
            gb->setObjectName(QString::fromLatin1(grupo.nome));
        if (grupo.membro)
            this->*grupo.membro = gb;
        // Each box gets its own grid, so row numbering restarts at 0 in every box.
        linhascli::TDeclaraLinhas<TFCadClie>(this, gb, new QGridLayout(gb)).Declara(grupo.itens, 0);
        v->addWidget(gb);
    }
    // The stretch after the last box keeps the boxes at the top of the page.
    v->addStretch(1);
    PageCliente->addTab(CobEnt, QStringLiteral("Cobrança/Entrega/Nfe"));
}

void TFCadClie::CriaPaginaCamposPessoais()
{
    CampPes = new QWidget;
    CampPes->setObjectName(QStringLiteral("CampPes"));
    auto* g = new QGridLayout(CampPes);
    // Maximum lengths of the ten free fields in order: the first two take 20 characters, the next
    // two take 60, and the other six take 40.
    const int tamanhos[10] = {20, 20, 60, 60, 40, 40, 40, 40, 40, 40};
    for (int i = 0; i < 10; ++i) {
        CampoLivre[i] = new QLabel(CampPes);
        // The object names count from 1, so index 0 becomes "CampoLivre1" and "EdCampoLivre1".
        CampoLivre[i]->setObjectName(QStringLiteral("CampoLivre%1").arg(i + 1));
        EdCampoLivre[i] = linhascli::Edit(CampPes, QStringLiteral("EdCampoLivre%1").arg(i + 1).toLatin1().constData(), tamanhos[i]);
        g->addWidget(CampoLivre[i], i, 0);
        g->addWidget(EdCampoLivre[i], i, 1);
    }
    // The ten fields fill rows 0–9. The stretch on row 10 keeps them at the top.
    g->setRowStretch(10, 1);
    PageCliente->addTab(CampPes, QStringLiteral("Campos Pessoais"));
}

// Adds the search line straight to the panel's root layout, so it sits above the pages. It also
// creates GridCliente, which CriaControles places after this returns.
void TFCadClie::CriaPesquisa()
{
    auto* linha = new QHBoxLayout;
    LbPesquisa = new QLabel(QStringLiteral("Digite sua pesquisa:"), PainelCampos());
    LbPesquisa->setObjectName(QStringLiteral("LbPesquisa"));
    cbTipoFiltro = new QComboBox(PainelCampos());
    cbTipoFiltro->setObjectName(QStringLiteral("cbTipoFiltro"));
    cbTipoFiltro->addItems({QStringLiteral("Iniciado por"), QStringLiteral("Contendo"), QStringLiteral("E-mail"),
                            QStringLiteral("Nome Fantasia")});
    cbTipoFiltro->setProperty(PropriedadeTag, 99);
    EdtPesquisa = linhascli::Edit(PainelCampos(), "EdtPesquisa", 60);
    EdtPesquisa->setProperty(PropriedadeTag, 99);
    BtLocalizar = new QPushButton(QStringLiteral("..."), PainelCampos());
    BtLocalizar->setObjectName(QStringLiteral("BtLocalizar"));
    BtLocalizar->setAutoDefault(false);
    BtLocalizar->setProperty(PropriedadeTag, 99);
    linha->addWidget(LbPesquisa);
    linha->addWidget(cbTipoFiltro);
    linha->addWidget(EdtPesquisa, 1);
    linha->addWidget(BtLocalizar);
    static_cast<QVBoxLayout*>(PainelCampos()->layout())->addLayout(linha);
    GridCliente = new TGradeDados(PainelCampos());
    GridCliente->setObjectName(QStringLiteral("GridCliente"));
    GridCliente->setProperty(PropriedadeTag, 99);
    // Choosing a row in the search grid runs Voltacons. The row number sent with the signal is not
    // used.
    connect(GridCliente, &TGradeDados::Escolhido, this, [this](int) { Voltacons(); });
    // The search line starts hidden. Only GridCliente is left visible here.
    for (QWidget* w : {static_cast<QWidget*>(LbPesquisa), static_cast<QWidget*>(cbTipoFiltro),
                       static_cast<QWidget*>(EdtPesquisa), static_cast<QWidget*>(BtLocalizar)})
        w->hide();
    DefineGradePesquisa(GridCliente);
}

namespace paginascli {

// The check a field runs when it is left with Enter (and, in order, before
// the register is saved), where it is one of the register's own checks.
struct TVerificacaoCampo {
    // The fields are of three widget classes, so the member pointer is held in a variant.
    // LigaVerificacoes turns each one into the QWidget* key with std::visit.
    std::variant<QLineEdit* F::*, TEditData* F::*, TEditNumerico* F::*> campo;
    // The form's own check. It returns false when the value is refused.
    bool (F::*verifica)();
};

std::span<const TVerificacaoCampo> Verificacoes()
{
    // Entries follow the order of the fields on the pages. Only fields whose check is a single
    // form method are listed here, and the others are wired in LigaVerificacoes.
    static const TVerificacaoCampo itens[] = {
        {&F::CodCliente, &F::CodClieExit2},
        {&F::Dt_Cadastro, &F::Dt_CadastroExit2},
        {&F::Dt_ValCad, &F::Dt_ValCadExit2},
        {&F::LimiteCredito, &F::FValidaLimiteCredito},
        {&F::Nome, &F::NomeExit2},
        {&F::Endereco, &F::EnderecoExit2},
        {&F::Bairro, &F::FValidaBairro},
        {&F::Estado, &F::EstadoExit2},
        {&F::CodCidade, &F::CodCidadeExit2},
        {&F::CodOpCel, &F::CodOpCelExit2},
        {&F::CodTipoPes, &F::CodTipoPesExit2},
        {&F::CGCCPF, &F::CGCCPFExit2},
        {&F::CodPais, &F::FValidaPais},
        {&F::CtCtBred, &F::CtCtBredExit2},
        {&F::Dt_Nascimento, &F::Dt_NascimentoExit2},
        {&F::CodFornec, &F::CodFornecExit2},
        {&F::EnderecoCob, &F::EnderecoCobExit2},
        {&F::EstadoCob, &F::EstadoCobExit2},
        {&F::CodCidadeCob, &F::CodCidadeCobExit2},
        {&F::EnderecoEnt, &F::EnderecoEntExit2},
        {&F::EstadoEnt, &F::EstadoEntExit2},
        {&F::CodCidadeEnt, &F::CodCidadeEntExit2},
        {&F::EnderecoNfe, &F::FValidaEnderecoNfe},
        {&F::NumeroNfe, &F::FValidaNumeroNfe},
        {&F::ComplementoNfe, &F::FValidaComplementoNfe},
    };
    return itens;
}

} // namespace paginascli

void TFCadClie::LigaVerificacoes()
{
    // Each field pointer is resolved against this form, and the check is captured by value as a
    // member-function pointer, so the table itself is never referenced after wiring.
    for (const paginascli::TVerificacaoCampo& v : paginascli::Verificacoes())
        m_verificacoes.insert(std::visit([this](auto campo) -> QWidget* { return this->*campo; }, v.campo),
                              [this, verifica = v.verifica] { return (this->*verifica)(); });
    LigaCodigosComplemento();
    // Helper for checks written inline. Each takes the field's widget and a function returning
    // whether the value is accepted.
    auto liga = [this](QWidget* w, std::function<bool()> f) { m_verificacoes.insert(w, std::move(f)); };
    // The trade-name search runs only when PesquisaPorFantasia is set. Otherwise the field is
    // always accepted.
    liga(NomeFantasia, [this] { return PesquisaPorFantasia ? BuscaPorFantasia() : true; });
    // The address is filled from the CEP only while street, district, state and city are all
    // blank, so nothing typed by hand is overwritten. The CEP itself is never refused here.
    liga(Cep, [this] {
        if (Endereco->text().trimmed().isEmpty() && Bairro->text().trimmed().isEmpty()
            && Estado->text().trimmed().isEmpty() && CodCidade->text().trimmed().isEmpty())
            PBuscaEnderecoCep();
        return true;
    });
    // The phone search runs only when PesquisaPorFone is set. Otherwise the field is always
    // accepted.
    liga(Fone, [this] { return PesquisaPorFone ? BuscaPorFone() : true; });
    liga(Celular, [this] {
        if (!CelularExit2())
            return false;
        const QString numero = Celular->text().trimmed();
        // Any number longer than two characters gives its first two as the prefix. For example,
        // "11987654321" looks up the operator of "11" and sets that code in the operator pair.
        if (numero.size() > 2)
            ParOpCel->SetCodigo(Consultas().OperadoraDoPrefixo(numero.left(2)));
        return true;
    });
    liga(InscEst, [this] {
        // On inclusion, PCopiaEndereco runs before the check, whatever the check then decides.
        if (Opcao == TOpcao::Inclusao)
            PCopiaEndereco();
        return InscEstExit2();
    });
    liga(InscMun, [this] {
        if (Opcao == TOpcao::Inclusao)
            PCopiaEndereco();
        if (!InscEstExit2())
            return false;
        // After an accepted value, focus jumps to the "Complementares" page and its Status code
        // field.
        MostraPagina(Complet);
        Foca(CodClasCli);
        return true;
    });
    liga(PrazoProtesto, [this] {
        // A negative protest term is set to 0 instead of refused, so this check always accepts.
        if (PrazoProtesto->Valor() < 0)
            PrazoProtesto->SetValor(0);
        return true;
    });
    // Builds one check per card-number field. An empty error text from ErroCartao accepts the
    // value. Any other text is passed to Recusa with the "Cobrança/Entrega/Nfe" page and the
    // field, and Recusa's result becomes the check's answer.
    auto cartao = [this](QLineEdit* e) {
        return [this, e] {
            const QString erro = TRegrasCliente::ErroCartao(e->text().trimmed());
            return erro.isEmpty() ? true : Recusa(CobEnt, e, erro, true, false);
        };
    };
    auto vencimento = [this](QLineEdit* e) {
        return [this, e] {
            // The trimmed text goes to VerificaVencimento as a named copy. When not empty, it is
            // written back into the field, which at least drops any spaces typed around it.
            QString texto = e->text().trimmed();
            const QString erro = TRegrasCliente::VerificaVencimento(texto);
            if (!erro.isEmpty())
                return Recusa(CobEnt, e, erro, true, false);
            if (!texto.isEmpty())
                e->setText(texto);
            return true;
        };
    };
    // Each card field and each expiry field gets its own closure over its edit, so the two cards
    // are checked independently.
    liga(CartaoCredito1, cartao(CartaoCredito1));
    liga(CartaoCredito2, cartao(CartaoCredito2));
    liga(VencCartao1, vencimento(VencCartao1));
    liga(VencCartao2, vencimento(VencCartao2));
}
