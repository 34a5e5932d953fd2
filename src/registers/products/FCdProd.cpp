// Product register: frame, creation and showing, operation model, enabling,
// keyboard and closing.
#include "registers/products/FCdProd.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/BarraOpcoes.h"
#include "registers/products/CodigoProduto.h"
#include "registers/products/ControleDoMembro.h"
#include "registers/products/ProdutoAjustes.h"
#include "registers/products/ProdutoNiveis.h"
#include "registers/products/ProdutoGravacao.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/Acessos.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/products/FProProdu.h"
#include "registers/products/ProdutoExclusao.h"
#include "registers/products/ecommerce/CadProdutoECom.h"
#include "registers/products/ecommerce/ParamECommerce.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

// Set in the constructor and read elsewhere through QPointer, so it turns null when the form is
// destroyed.
QPointer<TFCdProd> FCdProdForm;

// The screen's own buttons, before the base's "Sair".
const TFCdProd::TBotaoTela TFCdProd::BotoesTela[5] = {
    {"BtProcura", "Seleção", "F7 - Seleção de Produtos", &TFCdProd::BtProcura, false},
    {"BtEtiqueta", "Etiquetas", "", &TFCdProd::BtEtiqueta, false},
    {"BtConfig", "Configurar", "", &TFCdProd::BtConfig, false},
    {"btExportar", "Exportar", "Exporta produtos para o banco de dados remoto", &TFCdProd::btExportar, true},
    {"btDadosECommerce", "E-Commerce", "Dados de E-Commerce", &TFCdProd::btDadosECommerce, true},
};

// Each button opens the screen with that name through AbreTela; the connections are made in
// FormCreate.
const std::pair<QPushButton* TFCdProd::*, const char*> TFCdProd::BotoesCadastro[8] = {
    {&TFCdProd::BtEtiqueta, "TFEtqPro"},          {&TFCdProd::BtIncluiLocal, "TCdLocProd"},
    {&TFCdProd::btIncluiFamilia, "TFormFamiliasProdutos"}, {&TFCdProd::BtIncluiGrupo, "TFCdGrupo"},
    {&TFCdProd::BtIncluiSubGrupo, "TFCdProSG"},   {&TFCdProd::BtIncluirFoto, "TFProdFot"},
    {&TFCdProd::BtIncluiFabric, "TFCdFabri"},     {&TFCdProd::btIncluiFornece, "TFCdForne"}};
// Each button's click runs the paired member function; FormCreate connects them.
const std::pair<QPushButton* TFCdProd::*, void (TFCdProd::*)()> TFCdProd::BotoesAcao[7] = {
    {&TFCdProd::btProdBaixa, &TFCdProd::btProdBaixaClick},
    {&TFCdProd::BtPesqAtividadeNFSe, &TFCdProd::BtPesqAtividadeNFSeClick},
    {&TFCdProd::btGrade, &TFCdProd::btGradeClick},
    {&TFCdProd::BtRepetir, &TFCdProd::BtRepetirClick},
    {&TFCdProd::OutrosFornecedores, &TFCdProd::AbreOutrosFornecedores},
    {&TFCdProd::CalculaCusto, &TFCdProd::AbreCalculaCusto},
    {&TFCdProd::BtDadosEstatisticos, &TFCdProd::MostraDadosEstatisticos}};

namespace {
// The tool tips of the base's option buttons.
const std::pair<const char*, const char*> kDicasBotoesBase[] = {
    {"BtInc", "F2 - Inclusão"}, {"BtAlt", "F3 - Alteração"}, {"BtExc", "F4 - Exclusão"},
    {"BtCons", "F5 - Consulta"}, {"BtLista", "F6 - Listagem"}, {"BtPesq", "F8 - Pesquisa. Botão direito mouse configura"}};
// The stock disciplines the billing parameters show, each with its label.
const std::pair<QLineEdit* TFCdProd::*, bool TAjustesCadProduto::*> kDisciplinasAjustes[] = {
    {&TFCdProd::ControleSerie, &TAjustesCadProduto::ControleSerie},
    {&TFCdProd::ControleLote, &TAjustesCadProduto::ControleLote},
    {&TFCdProd::ControleReceituario, &TAjustesCadProduto::ControleReceituario}};
// The status bar below the buttons: the option, then the hints.
const TItemPagina kBarraStatus[] = {{TDefRotulo(QStringLiteral("Painel0"))}, {TDefRotulo(QStringLiteral("Painel1"))}};
} // namespace

TFCdProd::TFCdProd(QWidget* pai) : TFrmCadastroBasico(pai)
{
    setObjectName(QStringLiteral("FCdProd"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    // Six characters, as PRODUNID.CODPROD, never a product code (they are digits).
    static int sessao = 0;
    // Worked example: with process id 1000 and the first form of the process, 1000*31+1 = 31001
    // gives "#31001". The counter keeps forms of one process apart. The key stands in for the
    // product code while that code is empty (CodigoUnidadesPendentes), and PCancelaOperacao
    // discards the units saved under it.
    m_chaveUnidades = QStringLiteral("#%1").arg((QCoreApplication::applicationPid() * 31 + ++sessao) % 100000, 5, 10,
                                                QLatin1Char('0'));
    FormCreate();
    FCdProdForm = this;
    // Registered as the current product form; the destructor and closeEvent clear that
    // registration only while it still points here.
    DefineFCdProd(this);
}

TFCdProd::~TFCdProd()
{
    // The selection window does not outlive the form.
    if (m_selecao)
        m_selecao->close();
    if (FCdProd() == this)
        DefineFCdProd(nullptr);
}

TConexao* TFCdProd::Conexao() const { return ConexaoPrincipal(); }

QString TFCdProd::Param(const QString& tabela, const QString& coluna) const
{
    // PARAFAT and PARANF have their own cached rows, and any other table name reads the PARACAD
    // row; the column is looked up upper-cased, and a missing one gives an empty string.
    const QVariantMap& m = tabela == QLatin1String("PARAFAT")  ? m_paraFat
                           : tabela == QLatin1String("PARANF") ? m_paraNf
                                                               : m_paraCad;
    return m.value(coluna.toUpper()).toString().trimmed();
}

QString TFCdProd::Nivel() const { return NivelAcesso(); }

bool TFCdProd::UsuarioMestre() const
{
    const QString u = LoginContext().Usuario.toUpper();
    // The comparison is made on the upper-cased name, so "admin" or "Mestre" also count.
    return u == QLatin1String("MESTRE") || u == QLatin1String("ADMIN");
}

// Any panel number other than 0 writes Painel1.
void TFCdProd::DefineStatus(int painel, const QString& texto) { (painel == 0 ? Painel0 : Painel1)->setText(texto); }

void TFCdProd::Botao(const char* nome, bool habilita)
{
    // A button name that does not exist is ignored.
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nome)))
        b->setEnabled(habilita);
}

void TFCdProd::AoSair(QWidget* campo, std::function<bool()> verificacao)
{
    // One check per widget: registering again replaces the earlier check. The check runs from
    // eventFilter when the focus leaves the widget after Enter.
    m_verificacoes.insert(campo, std::move(verificacao));
    campo->installEventFilter(this);
}

void TFCdProd::LigaSaidas(std::span<const TSaidaTela> saidas)
{
    for (const TSaidaTela& s : saidas)
        AoSair(FControleDoMembro(this, s.campo), [this, verifica = s.verifica] { return (this->*verifica)(); });
}

void TFCdProd::FormCreate()
{
    TConexao* c = Conexao();
    const TConsultasCdProd consultas = Consultas();
    // The three parameter rows are read once here; only PARAFAT is read again, after the settings
    // screen closes.
    m_paraFat = consultas.LinhaDaTabela(QStringLiteral("PARAFAT"));
    m_paraCad = consultas.LinhaDaTabela(QStringLiteral("PARACAD"));
    m_paraNf = consultas.LinhaDaTabela(QStringLiteral("PARANF"));

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    PanelBtns = PainelBotoes();
    auto* lb = static_cast<QHBoxLayout*>(PanelBtns->layout());
    // The loop must run before the connects below, since it is what stores BtProcura, BtConfig,
    // btExportar and btDadosECommerce.
    for (const TBotaoTela& d : BotoesTela) {
        auto* b = new QPushButton(QString::fromUtf8(d.texto), PanelBtns);
        b->setObjectName(QString::fromLatin1(d.nome));
        b->setAutoDefault(false);
        if (*d.dica)
            b->setToolTip(QString::fromUtf8(d.dica));
        if (d.oculto)
            b->hide();
        // Inserting at count()-1 puts each new button ahead of the last item already in the button
        // bar.
        lb->insertWidget(lb->count() - 1, b);
        this->*d.membro = b;
    }
    connect(btDadosECommerce, &QPushButton::clicked, this,
            [this] { TFCadProdutoECom::AbreProduto(CodProd->text().trimmed()); });
    for (const auto& [nome, dica] : kDicasBotoesBase)
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nome)))
            b->setToolTip(QString::fromUtf8(dica));
    if (auto* v = findChild<QPushButton*>(QStringLiteral("BtVoltar")))
        v->hide();
    connect(BtProcura, &QPushButton::clicked, this, [this] { SelecionaProduto(1); });
    connect(BtConfig, &QPushButton::clicked, this, [this] {
        AbreTelaModal(QStringLiteral("TFConfProd"));
        m_paraFat = Consultas().LinhaDaTabela(QStringLiteral("PARAFAT"));
    });
    connect(btExportar, &QPushButton::clicked, this, [this] { PCopiaParaRemoto(CodProd->text().trimmed()); });

    auto* campos = PainelCampos();
    auto* lc = new QVBoxLayout(campos);
    lc->setContentsMargins(0, 0, 0, 0);
    PageProdutos = new QTabWidget(campos);
    PageProdutos->setObjectName(QStringLiteral("PageProdutos"));
    lc->addWidget(PageProdutos);
    // The pages and the search area create the widgets that the code below uses, including the
    // buttons that BotoesCadastro and BotoesAcao connect through member pointers, so these calls
    // must come first.
    CriaPaginaIniciais();
    CriaPaginaTributos();
    CriaPaginaPrecos();
    CriaPaginaOutras();
    CriaPesquisa();
    lc->addWidget(LbPesquisa->parentWidget());
    lc->addWidget(GridProdutos, 1);
    lc->addWidget(PanelConsulta);
    for (const auto& [botao, tela] : BotoesCadastro)
        connect(this->*botao, &QPushButton::clicked, this, [tela] { AbreTela(QString::fromLatin1(tela)); });
    for (const auto& [botao, acao] : BotoesAcao)
        connect(this->*botao, &QPushButton::clicked, this, acao);
    // Buttons below the pages, status bar lowest.
    layout->removeWidget(PanelBtns);
    layout->addWidget(PanelBtns);
    // Added after the button panel was re-appended, so the status bar ends up as the lowest part
    // of the form.
    TDeclaraPagina barra = TDeclaraPagina::Parte(this);
    barra.pagina->setObjectName(QStringLiteral("BarraStatus"));
    barra.grade->setColumnStretch(1, 1);
    ATRIBUI_DECLARADOS(barra.Declara(kBarraStatus), Painel0, Painel1);
    Painel0->setFixedWidth(150);
    // On every page change the price permissions are applied again, Painel1 shows the description
    // on any page but the first, and the statistics button is disabled during inclusion.
    connect(PageProdutos, &QTabWidget::currentChanged, this, [this] {
        PAplicaPermissaoPrecos();
        DefineStatus(1, PageProdutos->currentIndex() == 0 ? QString() : Descricao->text());
        BtDadosEstatisticos->setEnabled(OpcaoProd != TOpcao::Inclusao);
    });

    // Access to the group and sub-group registers.
    if (!UsuarioMestre()) {
        // Level "0" means no access; for the master users both flags keep their initial values.
        // PCamposEnabled uses them to enable the add buttons.
        SemAcessoGrupo = FNivelAcessoCadastro(QStringLiteral("FCDGRUPO")) == QLatin1String("0");
        SemAcessoSubGrupo = FNivelAcessoCadastro(QStringLiteral("FCDPROSG")) == QLatin1String("0");
    }
    const TAjustesCadProduto ajustes = TAjustesCadProduto::De(m_paraFat, m_paraCad);
    // Search order: a seventh choice with the first free field.
    if (!ajustes.OrdemCampoLivre.isEmpty())
        Ordenar->addItem(ajustes.OrdemCampoLivre);
    const TAjustesLocaisProduto locais = FAjustesLocaisProduto(objectName());
    // The saved order is checked against the number of choices, which may now include the
    // free-field choice added just above.
    Ordenar->setCurrentIndex(FOrdemPesquisaSalva(locais.Ordem, Ordenar->count()));
    IndicadorArredTrunc = locais.ArredTrunc;

    // Code mode.
    ModoCodigoProduto = FModoCodigoCadastro(Param(QStringLiteral("PARACAD"), QStringLiteral("CODEMPRESAPROD")));
    // In mode 3 each returned warning is shown and the mode becomes -1, which makes IniciaInclusao
    // refuse every inclusion.
    if (ModoCodigoProduto == 3)
        for (const QString& aviso : FFiliaisSemCodigoDeUmDigito(c)) {
            MsgInformacao(aviso);
            ModoCodigoProduto = -1;
        }

    // Decimals.
    for (TEditNumerico* e : {Preco[0], Preco[1], Preco[2], Preco[3], PrecoMedio, Sugestao})
        e->SetDecimais(ajustes.DecimaisPreco);
    PrecoCusto->SetDecimais(ajustes.DecimaisCusto);
    AjustaSegundaMoeda(ajustes);
    // The item codes of the state fiscal file, where it is sent.
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("ENVIAARQFISCINTERNET")) == QLatin1String("S")) {
        const bool item = FCampoExiste(c, QStringLiteral("PRODUTO"), QStringLiteral("ITEMPORTARIA790"));
        const bool enviado = FCampoExiste(c, QStringLiteral("PRODUTO"), QStringLiteral("ENVIADO"));
        if (!item && !enviado)
            MsgInformacao(QStringLiteral("O sistema não localizou os campos \"itemportaria790\" e \"enviado\" em sua tabela de "
                                         "produtos. Favor, chamar suporte."));
        else if (!item)
            MsgInformacao(QStringLiteral("O sistema não localizou o campo \"itemportaria790\" em sua tabela de produtos. "
                                         "Favor, chamar suporte."));
        else if (!enviado)
            MsgInformacao(QStringLiteral("O sistema não localizou o campo \"enviado\" em sua tabela de produtos. Favor, "
                                         "chamar suporte."));
        UsaItemPortaria = item && enviado;
    }
    // The widgets are found by name, and a name that is not found is skipped.
    for (const char* nome : {"LbPortaria29399", "ItemPortaria790", "lblPortariaForaUF", "ItemPortariaForaUF"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome)))
            w->setVisible(UsaItemPortaria);

    // Settings button: administrators, or managers.
    bool config = UsuarioMestre();
    // Users who are not master users see the button only when GerenteDoUsuario answers "S".
    if (!config)
        config = Consultas().GerenteDoUsuario(LoginContext().Usuario) == QLatin1String("S");
    BtConfig->setVisible(config);
    // E-commerce mode and its button.
    ModoECommerce = TDadosParamECommerce::CarregaOuPadrao(c)->UtilizaECom;
    // The button needs both the e-commerce parameter and FMostraBotaoECommerce.
    btDadosECommerce->setVisible(ModoECommerce && TFCadProdutoECom::FMostraBotaoECommerce(c));
    // The grade-to-consumption-grade relation in the optical configuration.
    UsaGradeBaixar = ajustes.UsaGradeBaixar;
    btGradeBaixar->setVisible(UsaGradeBaixar && !Grade->isHidden());
    // The stock disciplines by the billing parameters.
    for (const auto& [campo, ajuste] : kDisciplinasAjustes) {
        (this->*campo)->setVisible(ajustes.*ajuste);
        if (auto* l = findChild<QLabel*>(QStringLiteral("Lb") + (this->*campo)->objectName()))
            l->setVisible(ajustes.*ajuste);
    }
    // Follows the serial-control field's visibility as set by the loop above, so it must stay
    // after that loop.
    AceitaPrecoZero->setVisible(!ControleSerie->isHidden());
    // The export button only with a fiscal database of its own.
    btExportar->setVisible(FConexaoFiscalProduto(c) != nullptr);
    // Grades only with grade control.
    Grade->setVisible(ajustes.ControleGrade);
    btGrade->setVisible(ajustes.ControleGrade);
    PageProdutos->setCurrentIndex(0);
    // Leaves the screen in its idle state, with the buttons set by the user's level.
    HabilitaOpcao();
}

void TFCdProd::showEvent(QShowEvent* evento)
{
    TFrmCadastroBasico::showEvent(evento);
    // The four free fields take their captions from CAMPOLIVREPROD1 to CAMPOLIVREPROD4; an empty
    // caption hides both the label and the edit. This runs on every show, so a changed caption
    // appears the next time the form is shown.
    for (int n = 0; n < 4; ++n) {
        const QString cap = Param(QStringLiteral("PARACAD"), QStringLiteral("CAMPOLIVREPROD%1").arg(n + 1));
        CampoLivre[n]->setText(cap);
        CampoLivre[n]->setVisible(!cap.isEmpty());
        EdCampoLivre[n]->setVisible(!cap.isEmpty());
    }
}

// ---------------------------------------------------------------- options

void TFCdProd::IniciaOpcao(TOpcao opcao)
{
    // Inclusion also resets GradeAtual to -1. Search and listing start their own flows and return
    // without setting Opcao, and any other option does nothing.
    switch (opcao) {
    case TOpcao::Inclusao:
        GradeAtual = -1;
        OpcaoProd.Inicia(TOpcao::Inclusao);
        break;
    case TOpcao::Alteracao: OpcaoProd.Inicia(TOpcao::Alteracao); break;
    case TOpcao::Exclusao: OpcaoProd.Inicia(TOpcao::Exclusao); break;
    case TOpcao::Consulta:
        OpcaoProd.Inicia(TOpcao::Consulta);
        OrdemNavegacao = QStringLiteral("Código");
        break;
    case TOpcao::Pesquisa: BtPesqClick(); return;
    case TOpcao::Lista: SelecionaProduto(0); return;
    default: return;
    }
    Opcao = opcao;
    PExecutaOpcao();
}

void TFCdProd::PExecutaOpcao()
{
    // While an option runs, Cancel is on and the option buttons are off.
    Botao("BtCancelar", true);
    for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtPesq", "BtInc", "BtLista"})
        Botao(b, false);
    // The start of the option is decided from OpcaoProd and from whether a product is selected: a
    // status text, an optional hint, an action and some flags.
    const TInicioOpcaoProduto inicio = FInicioOpcaoProduto(OpcaoProd, ProdutoSelecionado);
    DefineStatus(0, inicio.status);
    // A null hint leaves Painel1 as it is, while an empty but non-null one clears it.
    if (!inicio.dica.isNull())
        DefineStatus(1, inicio.dica);
    // Inclusion returns before the flags below are applied.
    if (inicio.acao == TInicioOpcaoProduto::Inclui) {
        IniciaInclusao();
        return;
    }
    if (inicio.reabreProduto) {
        m_gradeEditada = false;
        m_tipoGradeAlterado = false;
    }
    // -1 leaves PermiteEditar unchanged, 1 sets it, and any other value clears it.
    if (inicio.permiteEditar >= 0)
        PermiteEditar = inicio.permiteEditar == 1;
    switch (inicio.acao) {
    case TInicioOpcaoProduto::ExcluiSelecionado: PExclui(0); break;
    // The selected product is shown for editing: the fields are open, but the code and the
    // navigation buttons are locked.
    case TInicioOpcaoProduto::MostraSelecionado:
        PCamposEnabled();
        CodProd->setEnabled(false);
        Botao("BtOk", true);
        Botao("BtAnterior", false);
        Botao("BtProximo", false);
        PMostraDados();
        PageProdutos->setCurrentWidget(DadosIniciais);
        PAplicaRegraFator();
        TipoProd->setFocus();
        GuardaFotoCampos();
        break;
    // The code field is the only way in: the fields are cleared and the cursor goes to the code.
    case TInicioOpcaoProduto::ProcuraCodigo:
        PCamposLimpa();
        CodProd->setEnabled(true);
        PageProdutos->setCurrentWidget(DadosIniciais);
        CodProd->setFocus();
        break;
    default: break;
    }
    if (inicio.esqueceSelecionado)
        ProdutoSelecionado = false;
    // Runs after the product has been shown, so it acts on the shown type.
    if (inicio.reabreProduto)
        TipoProdChange();
}

// A new product: empty fields open, the code by the code mode.
void TFCdProd::IniciaInclusao()
{
    PCamposLimpa();
    PCamposEnabled();
    Desativado->setChecked(false);
    // Checked at the start only when PARAFAT.CONTROLAPRODUTOFRACIONADO is "S".
    Fracionado->setChecked(Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLAPRODUTOFRACIONADO"))
                           == QLatin1String("S"));
    Botao("BtOk", true);
    PageProdutos->setCurrentWidget(DadosIniciais);
    // -1 is the mode FormCreate sets when branches lack a one-digit code, or one
    // FModoCodigoCadastro may return; the inclusion is cancelled at once.
    if (ModoCodigoProduto < 0) {
        MsgInformacao(QStringLiteral("Opção inválida para geração de código de produto.\r\nNão será possível "
                                     "realizar uma inclusão até que o problema esteja sanado.\r\nFavor, entrar "
                                     "em contato com o suporte técnico."));
        PCancelaOperacao();
        return;
    }
    (ModoCodigoProduto == 2 ? CodProd : TipoProd)->setFocus();
    PermiteEditar = true;
    // The enabled serial and lot fields start at "N".
    for (QLineEdit* c : {ControleSerie, ControleLote})
        if (c->isEnabled())
            c->setText(QStringLiteral("N"));
    GuardaFotoCampos();
}

void TFCdProd::HabilitaOpcao()
{
    if (ProdutoSelecionado)
        OpcaoProd.ExibeRegistro();
    else
        OpcaoProd.Cancela();
    Opcao = ProdutoSelecionado ? TOpcao::Consulta : TOpcao::Nenhuma;
    // Every button here is turned off first, and then the user's level turns its own list back on
    // and may name the button to focus.
    for (const char* b : {"BtOk", "btExportar", "BtCancelar", "BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq",
                          "BtLista", "BtAnterior", "BtProximo"})
        Botao(b, false);
    const TBotoesNivelProduto botoes = FBotoesOpcaoPorNivel(Nivel());
    for (const QString& b : botoes.habilitados)
        Botao(b.toLatin1().constData(), true);
    if (!botoes.foco.isEmpty())
        findChild<QPushButton*>(botoes.foco)->setFocus();
    // These stay available whatever the level.
    for (const char* b : {"BtProcura", "BtEtiqueta", "BtSair", "BtConfig"})
        Botao(b, true);
    PCamposNaoEnabled();
}

void TFCdProd::PTestaPermissao()
{
    for (const QString& b : FBotoesProdutoMostrado(Nivel()))
        Botao(b.toLatin1().constData(), true);
}

bool TFCdProd::PodeAbandonar() { return PerguntaAbortar(OpcaoProd); }

void TFCdProd::Cancelar()
{
    if (!PodeAbandonar())
        return;
    PCancelaOperacao();
}

void TFCdProd::Voltar() { PVoltarDaPesquisa(); }

void TFCdProd::PCancelaOperacao()
{
    DefineStatus(1, QString());
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    ProdutoSelecionado = false;
    PCamposNaoEnabled();
    PCamposLimpa();
    PageProdutos->setCurrentWidget(DadosIniciais);
    HabilitaOpcao();
    // The units recorded for a product that was never saved.
    FDescartaUnidadesSemProduto(Conexao(), m_chaveUnidades);
    DefineStatus(0, QString());
}

void TFCdProd::PCamposLimpa()
{
    LimpaCampos();
    // Every numeric edit in the fields panel goes back to 0, in addition to what LimpaCampos
    // clears.
    for (TEditNumerico* e : PainelCampos()->findChildren<TEditNumerico*>())
        e->SetValor(0);
    edCodFornec->clear();
    edMostraFornec->clear();
    CodProdMostrar.clear();
    ProdutoEmCopia = false;
    CodProdOrigemCopia.clear();
    Botao("BtAnterior", false);
    Botao("BtProximo", false);
    // The grade state is cleared: the type boxes, the per-grade barcodes and prices, and the
    // recorded grade flags.
    ListaGrades().clear();
    for (int i = 0; i < Grade->count(); ++i)
        Grade->item(i)->setCheckState(Qt::Unchecked);
    m_barrasPorGrade.clear();
    m_precosPorGrade.clear();
    m_tipoGradeAlterado = false;
    m_temCalculoCusto = false;
    m_gradeGravada = 0;
    m_gradeDialogoAberto = false;
    m_gradesBaixar.clear();
    DefineStatus(1, QString());
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    MostraTipoProd->setCurrentIndex(-1);
    RgTipoEntrega->DefineValor(QStringLiteral("R"));
    rgTipoLista->DefineValor(QStringLiteral("0"));
    // The flag forces PCarregaAplicacoes to load the applications again.
    m_recarregarAplicacoes = true;
    PCarregaAplicacoes();
    m_icmsEmpresa.clear();
}

void TFCdProd::PCamposNaoEnabled()
{
    HabilitaCampos(false);
    Fracionado->setToolTip(QString());
    for (QPushButton* b : {BtIncluiGrupo, BtIncluiSubGrupo, BtIncluiFabric, btIncluiFornece, CalculaCusto, btGrade,
                           CalculaReferencia, btIncluiFamilia, BtPesqAtividadeNFSe, BtRepetir, BtUnidSaida, btGradeBaixar, btProdBaixa,
                           BtIncluiLocal})
        b->setEnabled(false);
    Grade->setEnabled(false);
    // The other-suppliers button stays usable on the prices page even while the fields are locked.
    OutrosFornecedores->setEnabled(PageProdutos->currentWidget() == Precos);
    Observacao->setEnabled(true);
    // Enabled but read-only, so the note can still be scrolled and selected without being edited.
    Observacao->setReadOnly(true);
    // The photo button is enabled only in search or query mode and only when a product code is
    // shown.
    BtIncluirFoto->setEnabled((OpcaoProd == TOpcao::Pesquisa || OpcaoProd == TOpcao::Consulta)
                              && !CodProd->text().trimmed().isEmpty());
    for (QLineEdit* e : {MostraGrupo, MostraFabricante, edMostraFornec})
        e->setEnabled(false);
    PHabilitaTributos(false);
}

void TFCdProd::PCamposEnabled()
{
    HabilitaCampos(true);
    for (QLineEdit* e : {MostraGrupo, MostraFabricante, edMostraFornec})
        e->setReadOnly(true);
    for (TEditNumerico* e : {Estoque, QuantBloqueada, Disponivel, PrecoMedio})
        e->setEnabled(false);
    BtIncluiGrupo->setEnabled(!SemAcessoGrupo);
    BtIncluiSubGrupo->setEnabled(!SemAcessoSubGrupo);
    for (QPushButton* b : {BtIncluiFabric, BtIncluiLocal, btIncluiFornece, CalculaCusto, CalculaReferencia, btIncluiFamilia,
                           BtPesqAtividadeNFSe, BtUnidSaida})
        b->setEnabled(true);
    BtRepetir->setEnabled(OpcaoProd == TOpcao::Inclusao);
    // TipoGradeMarcado is the 1-based position of the checked type, so for example type 1 or 3
    // enables the button, while 0 (none) and 2 do not, and a consumption code is needed too.
    btGradeBaixar->setEnabled(UsaGradeBaixar && !CodProdBaixa->text().trimmed().isEmpty() && TipoGradeMarcado() > 0
                              && TipoGradeMarcado() != 2);
    CodProd->setEnabled(ModoCodigoProduto == 2);
    // Only master users or level "3" may change the deactivated flag.
    Desativado->setEnabled(UsuarioMestre() || Nivel() == QLatin1String("3"));
    Fracionado->setEnabled(Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLAPRODUTOFRACIONADO"))
                           == QLatin1String("S"));
    // Disabled by the parameter: the pointer over it tells where to enable it.
    Fracionado->setToolTip(Fracionado->isEnabled()
                               ? QString()
                               : QStringLiteral("Para habilitar marque a opção \"Controla Venda de Produto Fracionado\" "
                                                "\rno Cadastro de Parâmetros Locais."));
    // Once the product has movement, its entry and exit units are locked.
    const bool movimentado = FTemMovimentoMvGeral();
    UnidadeEnt->setEnabled(!movimentado);
    UnidadeSaida->setEnabled(!movimentado);
    const bool grade = Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLEGRADE")) == QLatin1String("S");
    Grade->setEnabled(grade);
    btGrade->setEnabled(grade && TipoGradeMarcado() > 0);
    AliqISS->setEnabled(TipoProd->text() == QLatin1String("S"));
    Sugestao->setEnabled(Param(QStringLiteral("PARAFAT"), QStringLiteral("FORMULAPV")).isEmpty());
    // The promotion end date and price open only after a start date is filled in.
    const bool promo = !DataIniPromocao->Vazia();
    DataFimPromocao->setEnabled(promo);
    PrecoPromocional->setEnabled(promo);
    AceitaPrecoZero->setEnabled(Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE")) == QLatin1String("S"));
    // Only the stock disciplines that FormCreate left visible can be edited.
    for (QLineEdit* e : {ControleSerie, ControleLote, ControleReceituario})
        e->setEnabled(!e->isHidden());
    const bool servico = TipoProd->text().trimmed() == QLatin1String("S");
    CodProdBaixa->setEnabled(!servico);
    btProdBaixa->setEnabled(!servico);
    if (OpcaoProd == TOpcao::Alteracao)
        VerificaUnidades();
    PHabilitaFatorBaixa();
    Observacao->setReadOnly(false);
    PHabilitaTributos(true);
    // Runs last because it disables some price fields that HabilitaCampos enabled above.
    PAplicaPermissaoPrecos();
}

void TFCdProd::PAplicaPermissaoPrecos()
{
    // Returns here only when editing is not permitted and the option is neither inclusion nor
    // alteration; master users are never restricted.
    if (!PermiteEditar && OpcaoProd != TOpcao::Inclusao && OpcaoProd != TOpcao::Alteracao)
        return;
    if (UsuarioMestre())
        return;
    // No value means no restriction. Otherwise the digits 1 to 4 name the editable prices and "C"
    // the cost; for example "13" leaves prices 2 and 4 and the cost disabled.
    const std::optional<QString> lista = Consultas().PrecosAAlterar(LoginContext().Usuario);
    if (!lista)
        return;
    for (int n = 0; n < 4; ++n)
        if (!lista->contains(QString::number(n + 1)))
            Preco[n]->setEnabled(false);
    if (!lista->contains(QLatin1Char('C')))
        PrecoCusto->setEnabled(false);
}

bool TFCdProd::FTemMovimentoMvGeral()
{
    const QString cod = CodProd->text().trimmed();
    // Without a code, no query is made and the answer is no movement.
    if (cod.isEmpty())
        return false;
    return Consultas().TemMovimentoMvGeral(cod);
}

void TFCdProd::PAplicaRegraFator()
{
    bool habilita = false;
    // Equal units keep the factor locked. When they differ, master users may edit it, and other
    // users need full access and a product without movement.
    if (UnidadeEnt->text().trimmed() != UnidadeSaida->text().trimmed()) {
        if (UsuarioMestre())
            habilita = true;
        else
            habilita = FAlfaAcessoTotal(Consultas().AlfaDoUsuario(LoginContext().Usuario)) && !FTemMovimentoMvGeral();
    }
    FatorConversao->setEnabled(habilita);
    MultDivide->setEnabled(habilita);
}

void TFCdProd::AtualizaTitulo()
{
    const QString cod = CodProd->text().trimmed();
    const QString desc = Descricao->text().trimmed();
    // With both the code and the description empty, the title stays as it was.
    if (!cod.isEmpty() || !desc.isEmpty())
        setWindowTitle(QStringLiteral("Cadastro de Produtos - ") + cod + QStringLiteral(" - ") + desc);
}

// ---------------------------------------------------------------- keys

// The look-up codes whose register F2 opens, each with the button that opens it.
const std::pair<QLineEdit* TFCdProd::*, QPushButton* TFCdProd::*> TFCdProd::InclusoesF2[5] = {
    {&TFCdProd::CodGrupo, &TFCdProd::BtIncluiGrupo}, {&TFCdProd::CodSubGrupo, &TFCdProd::BtIncluiSubGrupo},
    {&TFCdProd::CodFamilia, &TFCdProd::btIncluiFamilia}, {&TFCdProd::CodFabric, &TFCdProd::BtIncluiFabric},
    {&TFCdProd::CodLocal, &TFCdProd::BtIncluiLocal}};

bool TFCdProd::TeclaFuncao(int n)
{
    // F2 in a lookup code opens its register.
    if (n == 2)
        for (const auto& [campo, botao] : InclusoesF2)
            if (ControleDaTecla() == this->*campo)
                return FClicaSeHabilitado(this->*botao);
    // F2 to F8: the option buttons, when shown.
    static const char* const opcoes[] = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtProcura", "BtPesq"};
    // Keys F2 to F8 map by n-2 onto the list, so F2 is BtInc and F7 is BtProcura; a key whose
    // button is missing or hidden is taken and does nothing.
    if (n >= 2 && n <= 8) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(opcoes[n - 2]));
        return !b || !b->isVisible() || FClicaSeHabilitado(b);
    }
    switch (n) {
    // F9 first switches to the prices page, then opens the statistics.
    case 9:
        if (BtDadosEstatisticos->isEnabled()) {
            PageProdutos->setCurrentWidget(Precos);
            BtDadosEstatisticos->click();
        }
        return true;
    case 11: return FClicaSeHabilitado(CalculaCusto);
    // F12 opens the other suppliers only on the prices page, when enabled and outside inclusion.
    case 12:
        if (PageProdutos->currentWidget() == Precos && OutrosFornecedores->isEnabled()
            && OpcaoProd != TOpcao::Inclusao)
            OutrosFornecedores->click();
        return true;
    default: return true; // no key presses Ok here
    }
}

bool TFCdProd::TrataTecla(QKeyEvent* e)
{
    // Escape is not handled here while a list is open. Otherwise it closes an open search, asks
    // before cancelling a running option, and is swallowed while a product is selected or while
    // inclusion is off for users of any level but "1"; in the remaining cases the base handles it.
    if (e->key() == Qt::Key_Escape && !FListaAberta(this)) {
        if (PesquisaAberta()) {
            PVoltarDaPesquisa();
            return true;
        }
        if (!OpcaoProd.Ociosa()) {
            if (!PodeAbandonar())
                return true;
            PCancelaOperacao();
            Estatistica->hide();
            return true;
        }
        if (ProdutoSelecionado)
            return true;
        if (!findChild<QPushButton*>(QStringLiteral("BtInc"))->isEnabled() && Nivel() != QLatin1String("1"))
            return true;
    }
    // Enter in the note returns false without the base handling, so it is not treated as a form
    // key there.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == Observacao)
        return false;
    return TFrmCadastroBasico::TrataTecla(e);
}

bool TFCdProd::eventFilter(QObject* objeto, QEvent* evento)
{
    // The code fields whose register opens with the button beside them or F2.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        // The hint appears when one of these code fields gets the focus and is cleared when the
        // focus leaves it.
        const QPair<QObject*, const char*> dicas[] = {
            {CodGrupo, "Clique no botão ao lado ou aperte F2 para incluir um Grupo."},
            {CodSubGrupo, "Clique no botão ao lado ou aperte F2 para incluir um Sub-grupo."},
            {CodLocal, "Clique no botão ao lado ou aperte F2 para incluir uma Localização."},
            {CodFabric, "Clique no botão ao lado ou aperte F2 para incluir um Fabricante."},
        };
        for (const auto& [campo, dica] : dicas)
            if (objeto == campo)
                DefineStatus(1, evento->type() == QEvent::FocusIn ? QString::fromUtf8(dica) : QString());
    }
    // Applications: Enter goes down the list and on to Ok from its last line; Clear goes up.
    if (objeto == ListaAplic && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const int linha = ListaAplic->currentRow();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (linha + 1 < ListaAplic->count())
                ListaAplic->setCurrentRow(linha + 1);
            else if (auto* ok = findChild<QPushButton*>(QStringLiteral("BtOk")); ok && ok->isEnabled())
                ok->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Clear) {
            if (linha > 0)
                ListaAplic->setCurrentRow(linha - 1);
            return true;
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Widgets with their own Enter action: the action runs instead of the default one, and
        // UltimaTecla is set first so that the exit check below runs when that action moves the
        // focus.
        auto it = m_enterMarcas.find(qobject_cast<QWidget*>(objeto));
        if (it != m_enterMarcas.end() && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            UltimaTecla = Tecla::Enter;
            const auto segue = it.value();
            segue();
            return true;
        }
    }
    if (evento->type() == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(objeto);
        auto it = m_verificacoes.find(w);
        // The check runs only when the focus leaves after Enter and the widget is still enabled,
        // so leaving with Tab or the mouse skips it.
        if (it != m_verificacoes.end() && UltimaTecla == Tecla::Enter && w->isEnabled()) {
            // Checks a check starts (moving the focus) are not run again.
            UltimaTecla = 0;
            const auto verifica = it.value();
            verifica();
        }
    }
    return TFrmCadastroBasico::eventFilter(objeto, evento);
}

void TFCdProd::closeEvent(QCloseEvent* evento)
{
    // A refused abandon keeps the window open and saves nothing.
    if (!PodeAbandonar()) {
        evento->ignore();
        return;
    }
    // The search order and the window size are saved for the next opening.
    FGuardaAjustesLocaisProduto(objectName(), Ordenar->currentIndex(), size());
    OpcaoProd.Cancela();
    PCancelaOperacao();
    if (m_selecao)
        m_selecao->close();
    if (FCdProd() == this)
        DefineFCdProd(nullptr);
    TFrmCadastroBasico::closeEvent(evento);
}

// ---------------------------------------------------------------- TFormProduto

QString TFCdProd::CodigoProduto() const { return CodProd->text().trimmed(); }
// Until the product has a code, its pending units are kept under the per-form temporary key.
QString TFCdProd::CodigoUnidadesPendentes() const
{
    return CodigoProduto().isEmpty() ? m_chaveUnidades : CodigoProduto();
}
QString TFCdProd::DescricaoProduto() const { return Descricao->text(); }
QString TFCdProd::GrupoProduto() const { return CodGrupo->text().trimmed(); }
QString TFCdProd::SubGrupoProduto() const { return CodSubGrupo->text().trimmed(); }
double TFCdProd::CustoProduto() const { return PrecoCusto->Valor(); }
void TFCdProd::DefineCustoProduto(double valor) { PrecoCusto->SetValor(valor); }
// A position outside 1 to 4 yields 0, and the matching setter ignores it.
double TFCdProd::LucroProduto(int n) const { return n >= 1 && n <= 4 ? Lucro[n - 1]->Valor() : 0; }
double TFCdProd::PrecoProduto(int n) const { return n >= 1 && n <= 4 ? Preco[n - 1]->Valor() : 0; }
void TFCdProd::DefinePrecoProduto(int n, double valor)
{
    if (n >= 1 && n <= 4)
        Preco[n - 1]->SetValor(valor);
}
void TFCdProd::GuardaCalculoCusto(const QDate& data, const TEntradasCusto& entradas)
{
    m_dataCusto = data;
    m_calculoCusto = entradas;
    m_temCalculoCusto = true;
}
// When nothing was stored, entradas is left untouched and false is returned.
bool TFCdProd::CalculoCustoGuardado(TEntradasCusto& entradas) const
{
    if (m_temCalculoCusto)
        entradas = m_calculoCusto;
    return m_temCalculoCusto;
}
// The result is the last checked position; for example with items 1 and 3 checked it is 3, and
// with none checked it is 0.
int TFCdProd::TipoGradeMarcado() const
{
    int r = 0;
    for (int i = 0; i < Grade->count(); ++i)
        if (Grade->item(i)->checkState() == Qt::Checked)
            r = i + 1;
    return r;
}
void TFCdProd::DesmarcaTipoGrade(bool todos)
{
    for (int i = 0; i < Grade->count(); ++i)
        if (Grade->item(i)->checkState() == Qt::Checked) {
            Grade->item(i)->setCheckState(Qt::Unchecked);
            if (!todos)
                return;
        }
}
