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
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        if (indice.row() % 2 == 0 || (opcao.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        const QPalette& pal = opcao.palette;
        p->save();
        p->fillRect(opcao.rect, pal.color(QPalette::ToolTipBase));
        const QString texto = indice.data().toString();
        if (indice.column() == 5 && texto.trimmed() == QLatin1String("*")) {
            QStyleOptionButton marca;
            const QStyle* estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
            const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth);
            marca.rect = QRect(opcao.rect.center().x() - lado / 2, opcao.rect.center().y() - lado / 2, lado, lado);
            marca.state = QStyle::State_On | QStyle::State_Enabled;
            estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, p, opcao.widget);
        } else {
            p->setPen(pal.color(QPalette::ToolTipText));
            p->drawText(opcao.rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, texto);
        }
        p->restore();
    }
};

// Upper-case input, as every text field of the register but e-mail and site.
class TEditMaiusculo : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).isLower()) {
            QKeyEvent maiusculo(e->type(), e->key(), e->modifiers(), t.toUpper(), e->isAutoRepeat(), e->count());
            QLineEdit::keyPressEvent(&maiusculo);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

QLineEdit* Edit(QWidget* pai, const char* nome, int tamanho, bool maiusculas = true)
{
    QLineEdit* e = maiusculas ? new TEditMaiusculo(pai) : new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

TCodigoDescricao* Par(QWidget* pai, const char* codigo, const char* lista, int tamanho)
{
    auto* p = new TCodigoDescricao(pai);
    p->setObjectName(QStringLiteral("Par") + QString::fromLatin1(codigo));
    p->Codigo()->setObjectName(QString::fromLatin1(codigo));
    p->Codigo()->setMaxLength(tamanho);
    p->Lista()->setObjectName(QString::fromLatin1(lista));
    // The list is chosen with the mouse; Enter goes from code to code.
    p->Lista()->setFocusPolicy(Qt::ClickFocus);
    return p;
}

QToolButton* Botao(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// One labelled row of a grid layout: label then the controls.
void Linha(QGridLayout* g, int linha, const QString& rotulo, std::initializer_list<QWidget*> controles)
{
    auto* l = new QLabel(rotulo);
    g->addWidget(l, linha, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* c : controles)
        h->addWidget(c);
    h->addStretch(1);
    g->addLayout(h, linha, 1);
}

} // namespace

void TFCadClie::CriaControles()
{
    auto* raiz = new QVBoxLayout(PainelCampos());
    raiz->setContentsMargins(0, 0, 0, 0);

    CriaPesquisa();
    auto* corpo = new QHBoxLayout;
    PageCliente = new QTabWidget;
    PageCliente->setObjectName(QStringLiteral("PageCliente"));
    // A little taller than a 768-line screen: the pages scroll.
    corpo->addWidget(new TAreaRolagem(PageCliente, PainelCampos()), 1);
    corpo->addWidget(GridCliente, 1);

    auto* lateral = new QVBoxLayout;
    auto lado = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, PainelCampos());
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setProperty(PropriedadeTag, 99);
        lateral->addWidget(b);
    };
    lado(BtReceitas, "BtReceitas", QStringLiteral("Recei&tas"));
    lado(btExportar, "btExportar", QStringLiteral("E&xportar"));
    lado(BtImportar, "BtImportar", QStringLiteral("Im&portar"));
    lado(btGruProd, "btGruProd", QStringLiteral("G. Prod."));
    lado(BtImprimir, "BtImprimir", QStringLiteral("&Imprimir"));
    lado(BtIncluirFoto, "BtIncluirFoto", QStringLiteral("Fotos"));
    lado(btCopiaDados, "btCopiaDados", QStringLiteral("Copia dados do cliente"));
    lateral->addStretch(1);
    corpo->addLayout(lateral);
    raiz->addLayout(corpo, 1);

    PNomeCliente = new QLabel(PainelCampos());
    PNomeCliente->setObjectName(QStringLiteral("PNomeCliente"));
    raiz->addWidget(PNomeCliente);

    CriaPaginaDadosIniciais();
    CriaPaginaComplementares();
    CriaPaginaCobranca();
    CriaPaginaCamposPessoais();
    CriaContas();

    Contatos = new QWidget;
    Contatos->setObjectName(QStringLiteral("Contatos"));
    auto* lc = new QVBoxLayout(Contatos);
    GridContatos = new QTableWidget(1, 5, Contatos);
    GridContatos->setObjectName(QStringLiteral("GridContatos"));
    GridContatos->setItemDelegate(new TDelegadoContatos(GridContatos));
    connect(GridContatos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        if (!UsaDocumentoEletronico || coluna != 5 || Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa)
            return;
        auto* it = GridContatos->item(linha, 5);
        if (!it)
            GridContatos->setItem(linha, 5, it = new QTableWidgetItem);
        it->setText(it->text() == QLatin1String("*") ? QString() : QStringLiteral("*"));
    });
    GridContatos->setHorizontalHeaderLabels({QStringLiteral("Nome Contato"), QStringLiteral("Telefone"),
                                             QStringLiteral("e-mail"), QStringLiteral("Departamento"),
                                             QStringLiteral("Fax")});
    lc->addWidget(GridContatos);
    PageCliente->addTab(Contatos, QStringLiteral("Contatos"));

    // Shown only for optical shops (see the frame's opening).
    DadosOftalmologicos = new TDadosOftalmologicos;
    DadosOftalmologicos->NomeCliente = [this] { return Nome->text().trimmed(); };
    DadosOftalmologicos->Editando = [this] { return Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao; };
    DadosOftalmologicos->TemOperacao = [this] { return Opcao != TOpcao::Nenhuma; };
    for (const QString dist : {QStringLiteral("LONGE"), QStringLiteral("PERTO")})
        m_verificacoes.insert(DadosOftalmologicos->findChild<QLineEdit*>(dist + QStringLiteral("LENTESFABRIC")), [this, dist] {
            const bool valido = DadosOftalmologicos->PFabricante(dist);
            m_focoDefinido = valido && dist == QLatin1String("LONGE") && PageCliente->currentWidget() == DadosOftalmologicos;
            return valido;
        });
    Historico = new QWidget;
    Historico->setObjectName(QStringLiteral("Historico"));
    PageCliente->addTab(Historico, QStringLiteral("Histórico"));

    // The option buttons below the pages, with the register's own captions.
    auto* botoes = PainelBotoes();
    layout()->removeWidget(botoes);
    layout()->addWidget(botoes);
    const struct {
        const char* nome;
        const char* texto;
    } legendas[] = {{"BtInc", "&Inclusão"},   {"BtAlt", "&Alteração"}, {"BtExc", "&Exclusão"},
                    {"BtCons", "&Consulta"},  {"BtLista", "&Lista"},    {"BtPesq", "&Pesquisa"},
                    {"BtAnterior", "A&nterior"}, {"BtProximo", "&Próximo"}, {"BtOk", "&Ok"},
                    {"BtCancelar", "&Cancelar"}, {"BtSair", "&Sair"}};
    for (const auto& l : legendas)
        if (auto* b = botoes->findChild<QPushButton*>(QString::fromLatin1(l.nome)))
            b->setText(QString::fromUtf8(l.texto));
    auto* lb = static_cast<QHBoxLayout*>(botoes->layout());
    auto extra = [&](QPushButton*& b, const char* nome, const QString& texto, const QString& dica) {
        b = new QPushButton(texto, botoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setToolTip(dica);
        lb->insertWidget(lb->count() - 1, b);
    };
    extra(BtProcura, "BtProcura", QStringLiteral("P&rocura"), QStringLiteral("Consulta através de filtros"));
    extra(BtEtiqueta, "BtEtiqueta", QStringLiteral("E&tiquetas"), QStringLiteral("Emite etiquetas"));
    extra(BtFichaCadastral, "BtFichaCadastral", QStringLiteral("&Ficha Cadastral "), QString());
    if (auto* p = botoes->findChild<QPushButton*>(QStringLiteral("BtPesq"))) {
        p->setToolTip(QStringLiteral("Botão direito do mouse configura"));
        // The right button of the search button and of the search grid
        // configures the columns.
        auto* configura = new QAction(QStringLiteral("Configurar Pesquisa"), this);
        configura->setObjectName(QStringLiteral("PesquisaClick"));
        connect(configura, &QAction::triggered, this, [this] { PesquisaClick(); });
        for (QWidget* w : {static_cast<QWidget*>(p), static_cast<QWidget*>(GridCliente)}) {
            w->setContextMenuPolicy(Qt::ActionsContextMenu);
            w->addAction(configura);
        }
    }

    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    BarraStatus->setSizeGripEnabled(false);
    Painel0 = new QLabel(BarraStatus);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    Painel0->setMinimumWidth(150);
    Painel1 = new QLabel(BarraStatus);
    Painel1->setObjectName(QStringLiteral("Painel1"));
    BarraStatus->addWidget(Painel0);
    BarraStatus->addWidget(Painel1, 1);
    layout()->addWidget(BarraStatus);
}

void TFCadClie::CriaPaginaDadosIniciais()
{
    DadInic = new QWidget;
    DadInic->setObjectName(QStringLiteral("DadInic"));
    auto* g = new QGridLayout(DadInic);
    int l = 0;
    CodCliente = Edit(DadInic, "CodCliente", 8);
    Ativo = new QLabel(DadInic);
    Ativo->setObjectName(QStringLiteral("Ativo"));
    Ativo->hide();
    CliBloqueado = new QCheckBox(QStringLiteral("Bloqueado"), DadInic);
    CliBloqueado->setObjectName(QStringLiteral("CliBloqueado"));
    Desativado = new QCheckBox(QStringLiteral("Desativado"), DadInic);
    Desativado->setObjectName(QStringLiteral("Desativado"));
    connect(Desativado, &QCheckBox::toggled, this, [this](bool marcado) {
        Desativado->setStyleSheet(marcado ? QStringLiteral("color: red") : QString());
    });
    Linha(g, l++, QStringLiteral("Código"), {CodCliente, Ativo, CliBloqueado, Desativado});
    Dt_Cadastro = new TEditData(DadInic);
    Dt_Cadastro->setObjectName(QStringLiteral("Dt_Cadastro"));
    Dt_ValCad = new TEditData(DadInic);
    Dt_ValCad->setObjectName(QStringLiteral("Dt_ValCad"));
    LimiteCredito = new TEditNumerico(DadInic, 2);
    LimiteCredito->setObjectName(QStringLiteral("LimiteCredito"));
    Linha(g, l++, QStringLiteral("Cliente Desde"),
          {Dt_Cadastro, new QLabel(QStringLiteral("Renovar em:")), Dt_ValCad,
           new QLabel(QStringLiteral("Limite de Crédito")), LimiteCredito});
    Nome = Edit(DadInic, "Nome", 60);
    connect(Nome, &QLineEdit::textChanged, this, [this] { AtualizaNomeCliente(); });
    Linha(g, l++, QStringLiteral("Nome"), {Nome});
    NomeFantasia = Edit(DadInic, "NomeFantasia", 50);
    Linha(g, l++, QStringLiteral("Nome Fantasia"), {NomeFantasia});
    Endereco = Edit(DadInic, "Endereco", 60);
    Linha(g, l++, QStringLiteral("Endereço"), {Endereco});
    Bairro = Edit(DadInic, "Bairro", 30);
    Estado = Edit(DadInic, "Estado", 2);
    Linha(g, l++, QStringLiteral("Bairro"), {Bairro, new QLabel(QStringLiteral("Estado")), Estado});
    ParCidade = Par(DadInic, "CodCidade", "MostraCidade", 5);
    ParCidade->DigitosCodigo = 5;
    CodCidade = ParCidade->Codigo();
    MostraCidade = ParCidade->Lista();
    auto* btCidade = Botao(DadInic, "BtIncluiCidade", QStringLiteral("Inclui cidade"));
    connect(btCidade, &QToolButton::clicked, this, [] { AbreTela(QStringLiteral("TCadCid")); });
    Cep = Edit(DadInic, "Cep", 9);
    Cep->setInputMask(QStringLiteral("00000-000;_"));
    btCep = Botao(DadInic, "btCep", QStringLiteral("Clique aqui p/ atualizar o endereço de acordo com o Cep digitado."));
    connect(btCep, &QToolButton::clicked, this, [this] { PBuscaEnderecoCep(); });
    Linha(g, l++, QStringLiteral("Cidade"), {ParCidade, btCidade, new QLabel(QStringLiteral("CEP")), Cep, btCep});
    Fone = Edit(DadInic, "Fone", 15);
    Fax = Edit(DadInic, "Fax", 15);
    Linha(g, l++, QStringLiteral("Fone"), {Fone, new QLabel(QStringLiteral("Fax")), Fax});
    PrefixCelular = Edit(DadInic, "PrefixCelular", 4);
    Celular = Edit(DadInic, "Celular", 20);
    ParOpCel = Par(DadInic, "CodOpCel", "MostraOpCel", 3);
    ParOpCel->DigitosCodigo = 3;
    CodOpCel = ParOpCel->Codigo();
    auto* btOperadora = Botao(DadInic, "btOperadora", QStringLiteral("Inclui Operadora de Cel."));
    connect(btOperadora, &QToolButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdOpCel")); });
    MalaDiretaEletr = new QCheckBox(QStringLiteral("Ml. Direta Elet."), DadInic);
    MalaDiretaEletr->setObjectName(QStringLiteral("MalaDiretaEletr"));
    Linha(g, l++, QStringLiteral("Celular"), {PrefixCelular, Celular, ParOpCel, btOperadora, MalaDiretaEletr});
    Contato = Edit(DadInic, "Contato", 50);
    Linha(g, l++, QStringLiteral("Contato"), {Contato});
    CodTipoPes = Edit(DadInic, "CodTipoPes", 1);
    MostraTipoPes = new QComboBox(DadInic);
    MostraTipoPes->setObjectName(QStringLiteral("MostraTipoPes"));
    MostraTipoPes->addItems({QString(), QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")});
    MostraTipoPes->setFocusPolicy(Qt::ClickFocus);
    connect(CodTipoPes, &QLineEdit::textChanged, this, [this] { AjustaTipoPessoa(); });
    connect(MostraTipoPes, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CodTipoPes->setText(i == 1 ? QStringLiteral("F") : i == 2 ? QStringLiteral("J") : QString());
    });
    CGCCPF = Edit(DadInic, "CGCCPF", 18);
    Linha(g, l++, QStringLiteral("Tipo Pessoa"),
          {CodTipoPes, MostraTipoPes, new QLabel(QStringLiteral("CNPJ/CPF")), CGCCPF});
    InscEst = Edit(DadInic, "InscEst", 15);
    InscMun = Edit(DadInic, "InscMun", 15);
    Linha(g, l++, QStringLiteral("Insc. Estadual"), {InscEst, new QLabel(QStringLiteral("Insc. Municipal")), InscMun});
    lblPais = new QLabel(QStringLiteral("País"), DadInic);
    lblPais->setObjectName(QStringLiteral("lblPais"));
    ParPais = Par(DadInic, "CodPais", "MostraPais", 4);
    ParPais->DigitosCodigo = 4;
    CodPais = ParPais->Codigo();
    auto* btPaises = Botao(DadInic, "btPaises", QStringLiteral("Inclui Países"));
    connect(btPaises, &QToolButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadPaises")); });
    g->addWidget(lblPais, l, 0);
    auto* hp = new QHBoxLayout;
    hp->addWidget(ParPais);
    hp->addWidget(btPaises);
    hp->addStretch(1);
    g->addLayout(hp, l++, 1);
    g->setRowStretch(l, 1);
    PageCliente->addTab(DadInic, QStringLiteral("Dados Iniciais"));
}

void TFCadClie::CriaPaginaComplementares()
{
    Complet = new QWidget;
    Complet->setObjectName(QStringLiteral("Complet"));
    auto* g = new QGridLayout(Complet);
    int l = 0;
    auto par = [&](TCodigoDescricao*& p, const char* cod, const char* lista, int tam, const QString& rotulo,
                   const char* botao, const QString& dica, const QString& classe) {
        p = Par(Complet, cod, lista, tam);
        QList<QWidget*> w{p};
        if (botao) {
            auto* b = Botao(Complet, botao, dica);
            connect(b, &QToolButton::clicked, this, [classe] { AbreTela(classe); });
            Linha(g, l++, rotulo, {p, b});
        } else {
            Linha(g, l++, rotulo, {p});
        }
    };
    par(ParClasCli, "CodClasCli", "MostraStatus", 3, QStringLiteral("Status"), "BtIncluiStatus",
        QStringLiteral("Inclui Status"), QStringLiteral("TFCdClCli"));
    par(ParSegmento, "CodSegmento", "MostraSegmento", 3, QStringLiteral("Segmento"), "BtIncluiSeg",
        QStringLiteral("Inclui Segmento"), QStringLiteral("TCdSegm"));
    par(ParVendedor, "CodVendend1", "MostraVendedor", 4, QStringLiteral("Vendedor"), "BtIncluiVend",
        QStringLiteral("Inclui Vendedor"), QStringLiteral("TFCdVende"));
    par(ParTranspt, "CodTranspt", "MostraTransportadora", 4, QStringLiteral("Transportadora"), "BtIncluiTransp",
        QStringLiteral("Inclui Transportadora"), QStringLiteral("TFCadTrans"));
    par(ParPrazo, "CodPrazo", "MostraPrazo", 3, QStringLiteral("Prazo"), "BtIncluiPrazo",
        QStringLiteral("Inclui Prazo de Pagto."), QStringLiteral("TCadCdPra"));
    par(ParConta, "CtCtBred", "MostraContaContabil", 7, QStringLiteral("Conta Contábil"), nullptr, {}, {});
    par(ParRota, "CodRota", "MostraRota", 5, QStringLiteral("Rota"), nullptr, {}, {});
    par(ParTVenda, "CodTVenda", "MostraTVenda", 4, QStringLiteral("Tipo de Venda"), nullptr, {}, {});
    ParClasCli->DigitosCodigo = 3;
    ParSegmento->DigitosCodigo = 3;
    ParVendedor->DigitosCodigo = 4;
    ParTranspt->DigitosCodigo = 4;
    ParPrazo->DigitosCodigo = 3;
    ParRota->DigitosCodigo = 5;
    ParTVenda->DigitosCodigo = 4;
    CodClasCli = ParClasCli->Codigo();
    CodSegmento = ParSegmento->Codigo();
    CodVendend1 = ParVendedor->Codigo();
    CodTranspt = ParTranspt->Codigo();
    CodPrazo = ParPrazo->Codigo();
    CtCtBred = ParConta->Codigo();
    CodRota = ParRota->Codigo();
    CodTVenda = ParTVenda->Codigo();

    TipoCliente = Edit(Complet, "TipoCliente", 1);
    TipoCliente->setValidator(nullptr);
    MostraTipoCliente = new QComboBox(Complet);
    MostraTipoCliente->setObjectName(QStringLiteral("MostraTipoCliente"));
    MostraTipoCliente->addItems({QString(), QStringLiteral("1 - ME"), QStringLiteral("2 - EPP"), QStringLiteral("3 - MPR"),
                                 QStringLiteral("4 - PRPP"), QStringLiteral("5 - PR"),
                                 QStringLiteral("6 - Opt. Crédito Presumido"), QStringLiteral("7 - Iss Retido"),
                                 QStringLiteral("0 - Consumidor")});
    MostraTipoCliente->setFocusPolicy(Qt::ClickFocus);
    connect(TipoCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) {
            MostraTipoCliente->setCurrentIndex(0);
            return;
        }
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || n > 7) {
            MsgAviso(QStringLiteral("Tipo de cliente não existente."));
            TipoCliente->clear();
            return;
        }
        MostraTipoCliente->setCurrentIndex(n == 0 ? 8 : n);
    });
    connect(MostraTipoCliente, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        TipoCliente->setText(i == 0 ? QString() : i == 8 ? QStringLiteral("0") : QString::number(i));
    });
    Linha(g, l++, QStringLiteral("Tipo Cliente"), {TipoCliente, MostraTipoCliente});
    EMail = Edit(Complet, "EMail", 60, false);
    HomePage = Edit(Complet, "HomePage", 30, false);
    Linha(g, l++, QStringLiteral("E-mail"), {EMail, new QLabel(QStringLiteral("Home Page")), HomePage});
    Dt_Nascimento = new TEditData(Complet);
    Dt_Nascimento->setObjectName(QStringLiteral("Dt_Nascimento"));
    PrazoProtesto = new TEditNumerico(Complet, 0);
    PrazoProtesto->setObjectName(QStringLiteral("PrazoProtesto"));
    PrazoProtesto->setMaxLength(2);
    CarenciaDebitoPDV = new TEditNumerico(Complet, 0);
    CarenciaDebitoPDV->setObjectName(QStringLiteral("CarenciaDebitoPDV"));
    Linha(g, l++, QStringLiteral("Dt. Nascimento"),
          {Dt_Nascimento, new QLabel(QStringLiteral("Prazo Protesto")), PrazoProtesto,
           new QLabel(QStringLiteral("Carência Débito")), CarenciaDebitoPDV});
    lbFornecedor = new QLabel(QStringLiteral("Fornecedor"), Complet);
    lbFornecedor->setObjectName(QStringLiteral("lbFornecedor"));
    CodFornec = Edit(Complet, "CodFornec", 6);
    MostraFornecedor = Edit(Complet, "MostraFornecedor", 60);
    MostraFornecedor->setReadOnly(true);
    MostraFornecedor->setFocusPolicy(Qt::NoFocus);
    MostraFornecedor->setProperty(PropriedadeTag, 99);
    connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFornecedor->clear();
    });
    g->addWidget(lbFornecedor, l, 0);
    auto* hf = new QHBoxLayout;
    hf->addWidget(CodFornec);
    hf->addWidget(MostraFornecedor, 1);
    g->addLayout(hf, l++, 1);
    DespesasAcessorias = new TEditNumerico(Complet, 2);
    DespesasAcessorias->setObjectName(QStringLiteral("DespesasAcessorias"));
    Linha(g, l++, QStringLiteral("Despesa Acessória NF"), {DespesasAcessorias});
    auto caixa = [&](QCheckBox*& c, const char* nome, const QString& texto) {
        c = new QCheckBox(texto, Complet);
        c->setObjectName(QString::fromLatin1(nome));
    };
    caixa(RetemPisConfis, "RetemPisConfis", QStringLiteral("Retém Pis/Cofins"));
    caixa(RetemIss, "RetemIss", QStringLiteral("Retém ISS"));
    caixa(ProtestarCliente, "ProtestarCliente", QStringLiteral("Protestar"));
    caixa(OptanteSimples, "OptanteSimples", QStringLiteral("Optante Simples"));
    Linha(g, l++, QString(), {RetemPisConfis, RetemIss, ProtestarCliente, OptanteSimples});
    Observacao = new QPlainTextEdit(Complet);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    Observacao->setTabChangesFocus(true);
    g->addWidget(new QLabel(QStringLiteral("Observação")), l, 0);
    g->addWidget(Observacao, l++, 1);
    BtIncPrazoForma = new QPushButton(QStringLiteral("Co&nd. e Formas de Pag."), Complet);
    BtIncPrazoForma->setObjectName(QStringLiteral("BtIncPrazoForma"));
    BtIncPrazoForma->setAutoDefault(false);
    connect(BtIncPrazoForma, &QPushButton::clicked, this, [this] { AbrePainelPrazoForma(); });
    Linha(g, l++, QString(), {BtIncPrazoForma});
    CriaPainelPrazoForma();
    PageCliente->addTab(Complet, QStringLiteral("Complementares"));
}

void TFCadClie::CriaPaginaCobranca()
{
    CobEnt = new QWidget;
    CobEnt->setObjectName(QStringLiteral("CobEnt"));
    auto* v = new QVBoxLayout(CobEnt);
    auto grupo = [&](const QString& titulo, const char* sufixo, QLineEdit*& end, QLineEdit*& bairro, QLineEdit*& uf,
                     TCodigoDescricao*& par, QLineEdit*& cep) {
        auto* gb = new QGroupBox(titulo, CobEnt);
        auto* g = new QGridLayout(gb);
        const QByteArray s(sufixo);
        end = Edit(gb, QByteArray("Endereco" + s).constData(), 60);
        bairro = Edit(gb, QByteArray("Bairro" + s).constData(), 30);
        uf = Edit(gb, QByteArray("Estado" + s).constData(), 2);
        par = Par(gb, QByteArray("CodCidade" + s).constData(), QByteArray("MostraCidade" + s).constData(), 5);
        par->DigitosCodigo = 5;
        cep = Edit(gb, QByteArray("Cep" + s).constData(), 9);
        Linha(g, 0, QStringLiteral("Endereço"), {end});
        Linha(g, 1, QStringLiteral("Bairro"), {bairro, new QLabel(QStringLiteral("Estado")), uf});
        Linha(g, 2, QStringLiteral("Cidade"), {par, new QLabel(QStringLiteral("CEP")), cep});
        v->addWidget(gb);
    };
    grupo(QStringLiteral("Endereço de Cobrança"), "Cob", EnderecoCob, BairroCob, EstadoCob, ParCidadeCob, CepCob);
    grupo(QStringLiteral("Endereço de Entrega"), "Ent", EnderecoEnt, BairroEnt, EstadoEnt, ParCidadeEnt, CepEnt);
    CodCidadeCob = ParCidadeCob->Codigo();
    CodCidadeEnt = ParCidadeEnt->Codigo();

    GroupBoxNFe = new QGroupBox(QStringLiteral("Endereço Nota Fiscal Eletrônica"), CobEnt);
    GroupBoxNFe->setObjectName(QStringLiteral("GroupBoxNFe"));
    auto* gn = new QGridLayout(GroupBoxNFe);
    // The length checks give their own messages, so the edits take more.
    EnderecoNfe = Edit(GroupBoxNFe, "EnderecoNfe", 60);
    NumeroNfe = Edit(GroupBoxNFe, "NumeroNfe", 10);
    ComplementoNfe = Edit(GroupBoxNFe, "ComplementoNfe", 30);
    Linha(gn, 0, QStringLiteral("Endereço"), {EnderecoNfe, new QLabel(QStringLiteral("Número")), NumeroNfe,
                                              new QLabel(QStringLiteral("Complemento")), ComplementoNfe});
    v->addWidget(GroupBoxNFe);

    auto cartao = [&](QGroupBox*& gb, int n, QLineEdit*& numero, QLineEdit*& bandeira, QLineEdit*& venc,
                      TEditNumerico*& limite) {
        gb = new QGroupBox(QStringLiteral("Cartão de Crédito %1").arg(n), CobEnt);
        gb->setObjectName(QStringLiteral("GBCartao%1").arg(n));
        auto* g = new QGridLayout(gb);
        numero = Edit(gb, QStringLiteral("CartaoCredito%1").arg(n).toLatin1().constData(), 4);
        bandeira = Edit(gb, QStringLiteral("Bandeira%1").arg(n).toLatin1().constData(), 15);
        venc = Edit(gb, QStringLiteral("VencCartao%1").arg(n).toLatin1().constData(), 2);
        limite = new TEditNumerico(gb, 2);
        limite->setObjectName(QStringLiteral("LimiteCartao%1").arg(n));
        Linha(g, 0, QStringLiteral("Cartão"), {numero, new QLabel(QStringLiteral("Bandeira")), bandeira,
                                               new QLabel(QStringLiteral("Venc.")), venc,
                                               new QLabel(QStringLiteral("Limite")), limite});
        v->addWidget(gb);
    };
    cartao(GBCartao1, 1, CartaoCredito1, Bandeira1, VencCartao1, LimiteCartao1);
    cartao(GBCartao2, 2, CartaoCredito2, Bandeira2, VencCartao2, LimiteCartao2);
    v->addStretch(1);
    PageCliente->addTab(CobEnt, QStringLiteral("Cobrança/Entrega/Nfe"));
}

void TFCadClie::CriaPaginaCamposPessoais()
{
    CampPes = new QWidget;
    CampPes->setObjectName(QStringLiteral("CampPes"));
    auto* g = new QGridLayout(CampPes);
    const int tamanhos[10] = {20, 20, 60, 60, 40, 40, 40, 40, 40, 40};
    for (int i = 0; i < 10; ++i) {
        CampoLivre[i] = new QLabel(CampPes);
        CampoLivre[i]->setObjectName(QStringLiteral("CampoLivre%1").arg(i + 1));
        EdCampoLivre[i] = Edit(CampPes, QStringLiteral("EdCampoLivre%1").arg(i + 1).toLatin1().constData(), tamanhos[i]);
        g->addWidget(CampoLivre[i], i, 0);
        g->addWidget(EdCampoLivre[i], i, 1);
    }
    g->setRowStretch(10, 1);
    PageCliente->addTab(CampPes, QStringLiteral("Campos Pessoais"));
}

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
    EdtPesquisa = Edit(PainelCampos(), "EdtPesquisa", 60);
    EdtPesquisa->setProperty(PropriedadeTag, 99);
    BtLocalizar = new QPushButton(QStringLiteral("..."), PainelCampos());
    BtLocalizar->setObjectName(QStringLiteral("BtLocalizar"));
    BtLocalizar->setAutoDefault(false);
    BtLocalizar->setProperty(PropriedadeTag, 99);
    connect(BtLocalizar, &QPushButton::clicked, this, [this] { Pesquisa(); });
    linha->addWidget(LbPesquisa);
    linha->addWidget(cbTipoFiltro);
    linha->addWidget(EdtPesquisa, 1);
    linha->addWidget(BtLocalizar);
    static_cast<QVBoxLayout*>(PainelCampos()->layout())->addLayout(linha);
    GridCliente = new TGradeDados(PainelCampos());
    GridCliente->setObjectName(QStringLiteral("GridCliente"));
    GridCliente->setProperty(PropriedadeTag, 99);
    connect(GridCliente, &TGradeDados::Escolhido, this, [this](int) { Voltacons(); });
    for (QWidget* w : {static_cast<QWidget*>(LbPesquisa), static_cast<QWidget*>(cbTipoFiltro),
                       static_cast<QWidget*>(EdtPesquisa), static_cast<QWidget*>(BtLocalizar)})
        w->hide();
    DefineGradePesquisa(GridCliente);
}

void TFCadClie::LigaVerificacoes()
{
    auto liga = [this](QWidget* w, std::function<bool()> f) { m_verificacoes.insert(w, std::move(f)); };
    liga(CodCliente, [this] { return CodClieExit2(); });
    liga(Dt_Cadastro, [this] { return Dt_CadastroExit2(); });
    liga(Dt_ValCad, [this] { return Dt_ValCadExit2(); });
    liga(LimiteCredito, [this] { return FValidaLimiteCredito(); });
    liga(Nome, [this] { return NomeExit2(); });
    liga(NomeFantasia, [this] { return PesquisaPorFantasia ? BuscaPorFantasia() : true; });
    liga(Endereco, [this] { return EnderecoExit2(); });
    liga(Bairro, [this] { return FValidaBairro(); });
    liga(Estado, [this] { return EstadoExit2(); });
    liga(CodCidade, [this] { return CodCidadeExit2(); });
    liga(Cep, [this] {
        if (Endereco->text().trimmed().isEmpty() && Bairro->text().trimmed().isEmpty()
            && Estado->text().trimmed().isEmpty() && CodCidade->text().trimmed().isEmpty())
            PBuscaEnderecoCep();
        return true;
    });
    liga(Fone, [this] { return PesquisaPorFone ? BuscaPorFone() : true; });
    liga(Celular, [this] {
        if (!CelularExit2())
            return false;
        const QString numero = Celular->text().trimmed();
        if (numero.size() > 2)
            ParOpCel->SetCodigo(Consultas().OperadoraDoPrefixo(numero.left(2)));
        return true;
    });
    liga(CodOpCel, [this] { return CodOpCelExit2(); });
    liga(CodTipoPes, [this] { return CodTipoPesExit2(); });
    liga(CGCCPF, [this] { return CGCCPFExit2(); });
    liga(InscEst, [this] {
        if (Opcao == TOpcao::Inclusao)
            PCopiaEndereco();
        return InscEstExit2();
    });
    liga(InscMun, [this] {
        if (Opcao == TOpcao::Inclusao)
            PCopiaEndereco();
        if (!InscEstExit2())
            return false;
        MostraPagina(Complet);
        Foca(CodClasCli);
        return true;
    });
    liga(CodPais, [this] { return FValidaPais(); });
    liga(CodClasCli, [this] { return CodClasCliExit2(); });
    liga(CodSegmento, [this] { return CodSegmentoExit2(); });
    liga(CodVendend1, [this] { return CodVendend1Exit2(); });
    liga(CodTranspt, [this] { return CodTransptExit2(); });
    liga(CodPrazo, [this] { return CodPrazoExit2(); });
    liga(CtCtBred, [this] { return CtCtBredExit2(); });
    liga(CodRota, [this] { return CodRotaExit2(); });
    liga(CodTVenda, [this] { return CodTVendaExit2(); });
    liga(Dt_Nascimento, [this] { return Dt_NascimentoExit2(); });
    liga(CodFornec, [this] { return CodFornecExit2(); });
    liga(PrazoProtesto, [this] {
        if (PrazoProtesto->Valor() < 0)
            PrazoProtesto->SetValor(0);
        return true;
    });
    liga(EnderecoCob, [this] { return EnderecoCobExit2(); });
    liga(EstadoCob, [this] { return EstadoCobExit2(); });
    liga(CodCidadeCob, [this] { return CodCidadeCobExit2(); });
    liga(EnderecoEnt, [this] { return EnderecoEntExit2(); });
    liga(EstadoEnt, [this] { return EstadoEntExit2(); });
    liga(CodCidadeEnt, [this] { return CodCidadeEntExit2(); });
    liga(EnderecoNfe, [this] { return FValidaEnderecoNfe(); });
    liga(NumeroNfe, [this] { return FValidaNumeroNfe(); });
    liga(ComplementoNfe, [this] { return FValidaComplementoNfe(); });
    auto cartao = [this](QLineEdit* e) {
        return [this, e] {
            const QString erro = TRegrasCliente::ErroCartao(e->text().trimmed());
            return erro.isEmpty() ? true : Recusa(CobEnt, e, erro, true, false);
        };
    };
    auto vencimento = [this](QLineEdit* e) {
        return [this, e] {
            QString texto = e->text().trimmed();
            const QString erro = TRegrasCliente::VerificaVencimento(texto);
            if (!erro.isEmpty())
                return Recusa(CobEnt, e, erro, true, false);
            if (!texto.isEmpty())
                e->setText(texto);
            return true;
        };
    };
    liga(CartaoCredito1, cartao(CartaoCredito1));
    liga(CartaoCredito2, cartao(CartaoCredito2));
    liga(VencCartao1, vencimento(VencCartao1));
    liga(VencCartao2, vencimento(VencCartao2));
}
