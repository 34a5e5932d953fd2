/*
 * Builds the customer register sheet's form from the sheet's declaration and runs one operation at
 * a time on it: inclusion, alteration, exclusion, search or query. Buttons and function keys start
 * an operation through Incluir, Alterar, Excluir or Pesquisar, which set Operacao and enable or
 * disable the fields. A sheet is loaded by number through CarregaFicha, which reads it and fills
 * the form through Mostra. Ok validates through TValidacaoFicha, gathers the values through
 * Valores, saves through TGravacaoFichaCadastral, prints, resets through Cancelar and starts the
 * same kind of operation again. Operacao, FichaSelecionada and CodFicha (0 while no sheet is
 * loaded) are the state these steps share.
 */
#include "registers/customers/FichaCadastral.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "registers/customers/FichaCadastralGravacao.h"
#include "registers/customers/FichaCadastralValidacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/ui/DeclaraMembros.h"
#include "core/ui/LigaMembros.h"

#include <algorithm>
#include <QDate>
#include <array>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// Set by the constructor to the form being built; as a QPointer it reads null once that form is
// destroyed.
QPointer<TFFichaCadastral> FFichaCadastral;

namespace {

using FF = TFFichaCadastral;

// The buttons beside the pages, one under another.
const TItemMembro<TFFichaCadastral> kBotoesFicha[] = {
    {{TDefBotao("&Inclusão", "BtInc"), {0, 0}}, &FF::BtInc},
    {{TDefBotao("&Alteração", "BtAlt"), {1, 0}}, &FF::BtAlt},
    {{TDefBotao("&Exclusão", "BtExc"), {2, 0}}, &FF::BtExc},
    {{TDefBotao("&Pesquisa", "BtPesq"), {3, 0}}, &FF::BtPesq},
    {{TDefBotao("&Ok", "BtOk"), {4, 0}}, &FF::BtOk},
    {{TDefBotao("&Cancelar", "BtCancelar"), {5, 0}}, &FF::BtCancelar},
    {{TDefBotao("&Imprimir", "BtImprimir"), {6, 0}}, &FF::BtImprimir},
    {{TDefBotao("&Sair", "BtSair"), {7, 0}}, &FF::BtSair},
    {{TDefBotao("<< Etapa &anterior", "BtEtapaAnterior"), {8, 0}}, &FF::BtEtapaAnterior},
    {{TDefBotao("Próxima &etapa >>", "BtProximaEtapa"), {9, 0}}, &FF::BtProximaEtapa},
};

// The declared fields the form keeps in members of their own.
const std::pair<QLineEdit* FF::*, const char*> kCamposDaTela[] = {
    {&FF::CodCliente, "CodCliente"},       {&FF::NomeCli, "NomeCli"},           {&FF::CGCCPFCLI, "CGCCPFCLI"},
    {&FF::Dt_Nascimento, "Dt_Nascimento"}, {&FF::ENDERECORESCLI, "ENDERECORESCLI"}, {&FF::BAIRRORESCLI, "BAIRRORESCLI"},
    {&FF::UFRESCLI, "UFRESCLI"},           {&FF::CODCIDADERESCLI, "CODCIDADERESCLI"}, {&FF::CEPRESCLI, "CEPRESCLI"},
    {&FF::ANORESCLI, "ANORESCLI"},         {&FF::MESRESCLI, "MESRESCLI"},       {&FF::TELEFONECLI, "TELEFONECLI"},
    {&FF::CELULARCLI, "CELULARCLI"},       {&FF::EMAILCLI, "EMAILCLI"},         {&FF::DataAdmissao, "DataAdmissao"},
    {&FF::NOMEDEV, "NOMEDEV"},             {&FF::CPFDEV, "CPFDEV"},
};

} // namespace

// What the buttons beside the pages run.
const TCliqueMembro<TFFichaCadastral> TFFichaCadastral::kCliques[] = {
    {&TFFichaCadastral::BtInc, &TFFichaCadastral::Incluir},
    {&TFFichaCadastral::BtAlt, &TFFichaCadastral::Alterar},
    {&TFFichaCadastral::BtPesq, &TFFichaCadastral::Pesquisar},
    {&TFFichaCadastral::BtExc, &TFFichaCadastral::Excluir},
    {&TFFichaCadastral::BtOk, &TFFichaCadastral::Ok},
    {&TFFichaCadastral::BtCancelar, &TFFichaCadastral::Cancelar},
};

TFFichaCadastral::TFFichaCadastral(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FFichaCadastral"));
    setWindowTitle(QStringLiteral("Ficha Cadastral"));
    FFichaCadastral = this;
    auto* raiz = new QHBoxLayout(this);
    auto* grade = new QGridLayout;
    // Must come first: CriaPaginas creates every field and finds the member edits such as
    // CodCliente by name, so those members are unusable before it runs.
    CriaPaginas(grade);
    CodCliente->setReadOnly(true);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(PageFicha, 1);
    Painel0 = new QLabel(this);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    esquerda->addWidget(Painel0);
    raiz->addLayout(esquerda, 1);
    TDeclaraPagina botoes(new QWidget(this));
    // Creates each button of kBotoesFicha in its row of the button column and stores it in its
    // member; the stretch on the row after the last button keeps them packed at the top.
    DeclaraMembros(this, botoes, kBotoesFicha);
    botoes.grade->setRowStretch(int(std::size(kBotoesFicha)), 1);
    connect(BtEtapaAnterior, &QPushButton::clicked, this, [this] { MostraEtapa(EtapaAtual() - 1); });
    connect(BtProximaEtapa, &QPushButton::clicked, this, [this] { MostraEtapa(EtapaAtual() + 1); });
    // Any tab change, by click or by code, refreshes which step buttons are enabled.
    for (QTabWidget* abas : {PageFicha, PageReferencias, PageDevedor})
        connect(abas, &QTabWidget::currentChanged, this, [this] { AtualizaEtapas(); });
    AtualizaEtapas();
    raiz->addWidget(botoes.pagina);
    // Only the six buttons of kCliques are linked here; Imprimir, Sair and the step buttons get
    // their own connections in this constructor.
    FLigaCliques(this, kCliques);
    // The search by name, below the pages while it is open.
    QStringList titulos;
    // The grid's column titles are the second item of each pair ColunasPesquisa gives, in its
    // order.
    for (const auto& c : TGravacaoFichaCadastral::ColunasPesquisa())
        titulos << c.second;
    TDeclaraPagina pesquisa(new QWidget(this));
    QPushButton* localizar = nullptr;
    PainelPesquisa = pesquisa.pagina;
    PainelPesquisa->setObjectName(QStringLiteral("PainelPesquisa"));
    // Stores the declared name box, the Localizar button and the result grid, matched by object
    // name, into the three variables that follow.
    AtribuiDeclarados(pesquisa.Declara({{TDefCampo("Pesquisa por nome:", "EdPesquisaNome"), {0, 0}},
                                        {TDefBotao("&Localizar", "BtLocalizar"), {0, 2}},
                                        {TDefGrade("GridPesquisa", titulos), {1, 0, 1, 3}}}),
                      {"EdPesquisaNome", "BtLocalizar", "GridPesquisa"}, EdPesquisaNome, localizar, GridPesquisa);
    // "Esc - &Voltar" leaves the search without a pick, as Escape does.
    QPushButton* voltar = TDeclaraPagina::CriaBotao(TDefBotao("Esc - &Voltar", "BtVoltar"), PainelPesquisa);
    pesquisa.Em(voltar, {0, 3});
    connect(voltar, &QPushButton::clicked, this, [this] { Cancelar(); });
    esquerda->addWidget(PainelPesquisa);
    PainelPesquisa->hide();
    connect(localizar, &QPushButton::clicked, this, [this] { Localizar(); });
    connect(GridPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { EscolheDaPesquisa(); });
    // The code box takes at most 8 digits; CodigoDigitado zero-fills what is typed to that length.
    EdCodigo = TDeclaraPagina::CriaEdit(TDefCampo(QString(), QStringLiteral("EdCodigo")).Tamanho(8).SoDigitos(), this);
    // Beside the customer code, in the column its group leaves free.
    qobject_cast<QGridLayout*>(CodCliente->parentWidget()->layout())->addWidget(EdCodigo, 0, 2);
    EdCodigo->hide();
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    // "&Imprimir" previews the sheets of the customer shown; with none shown
    // it says so and, where the search is open to the user, starts it.
    connect(BtImprimir, &QPushButton::clicked, this, [this] {
        const QString codigo = CodCliente->text().trimmed();
        if (codigo.isEmpty()) {
            MsgInformacao(QStringLiteral("É necessário que uma ficha esteja sendo visualizada!"), QStringLiteral("Atenção"));
            if (BtPesq->isEnabled())
                BtPesq->click();
            return;
        }
        // The sheets are built from the code shown and passed, with the "V" mode, to the output
        // SaidaFicha returns.
        SaidaFicha()(QStringLiteral("V"), PaginasFicha(codigo));
    });

    // Both settings are read once, here; FValidaDados hands these copies to every validation, so a
    // change made while the form is open takes effect only on a new form.
    const TGravacaoFichaCadastral fichas(ConexaoPrincipal());
    m_bloqCgcInvCli = fichas.BloqCgcInvCli();
    m_bloqueiaCpfCgc = fichas.BloqueiaCpfCgc();
    // Starts idle: fields empty and disabled, no operation, the buttons set by the user's access
    // level.
    PreparaCampos();
    PLimpaCampos();
    Habilita(false);
    PHabilitaBotoesNivel();
}

TFFichaCadastral::~TFFichaCadastral() = default;

// The access level is looked up by the form's object name, so it depends on the name set in the
// constructor.
QString TFFichaCadastral::Nivel() const { return FNivelAcessoCadastro(objectName()); }

void TFFichaCadastral::PHabilitaBotoesNivel()
{
    // The idle button state: inclusion, alteration and exclusion follow the access level, search
    // and print are always open, Ok and Cancelar closed.
    const QString nivel = Nivel();
    BtInc->setEnabled(FOpcaoPermitida(TOpcao::Inclusao, nivel));
    BtAlt->setEnabled(FOpcaoPermitida(TOpcao::Alteracao, nivel));
    BtExc->setEnabled(FOpcaoPermitida(TOpcao::Exclusao, nivel));
    BtPesq->setEnabled(true);
    BtImprimir->setEnabled(true);
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
}

// The pages of the sheet, their fields and lists made from the sheet's
// declaration (FichaCadastralDeclaracao.cpp), and "Observação".
void TFFichaCadastral::CriaPaginas(QGridLayout* cliente)
{
    // Top-level tabs, by index: 0 Cliente, 1 the references/spouse tab, 2 the joint-debtor tab, 3
    // Observação; the nested tab widgets hold the sub-pages.
    PageFicha = new QTabWidget(this);
    PageFicha->setObjectName(QStringLiteral("PageFicha"));
    auto* paginaCliente = new QWidget;
    paginaCliente->setObjectName(QStringLiteral("Cliente"));
    paginaCliente->setLayout(cliente);
    PageFicha->addTab(paginaCliente, QStringLiteral("Cliente"));
    auto pagina = [](QTabWidget* abas, const char* nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        auto* g = new QGridLayout(w);
        abas->addTab(w, titulo);
        return g;
    };
    PageReferencias = new QTabWidget;
    PageReferencias->setObjectName(QStringLiteral("PageReferencias"));
    PageFicha->addTab(PageReferencias, QStringLiteral("Referência / Cônjuge"));
    PageDevedor = new QTabWidget;
    PageDevedor->setObjectName(QStringLiteral("PageDevedor"));
    PageFicha->addTab(PageDevedor, QStringLiteral("Devedor Solidário/Aposentadoria"));
    // By page, in the order of ficha::TPaginaFicha.
    const std::array<QGridLayout*, 5> paginas{
        cliente, pagina(PageReferencias, "Referencias", QStringLiteral("Referências")),
        pagina(PageReferencias, "Conjuge", QStringLiteral("Cônjuge do Cliente")),
        pagina(PageDevedor, "Devedor", QStringLiteral("Devedor Solidário")),
        pagina(PageDevedor, "ReferenciaBancariaDev", QStringLiteral("Referência Bancária"))};
    // Each group a titled frame with a grid of its own, in the order of
    // ficha::TGrupoFicha.
    QList<QGridLayout*> grupos;
    // Groups are appended in the order FGruposFicha returns them, and grade() below indexes this
    // list by TGrupoFicha, so that order must match the enum's.
    for (const ficha::TDeclGrupoFicha& g : ficha::FGruposFicha()) {
        auto* caixa = new QGroupBox(QString::fromUtf8(g.titulo));
        // The page index is the group's TGrupoFicha page cast to an int, so ficha::TPaginaFicha
        // must have exactly the five values of the array above.
        paginas[static_cast<int>(g.pagina)]->addWidget(caixa, g.linha, g.coluna, 1, g.colunas, Qt::AlignTop);
        grupos << new QGridLayout(caixa);
    }
    // A stretch on the row below the last one keeps each page's groups at the top.
    for (QGridLayout* p : paginas)
        p->setRowStretch(p->rowCount(), 1);
    auto grade = [&grupos](ficha::TGrupoFicha g) { return grupos.at(static_cast<int>(g)); };
    // Each block starts at its own row; NovoCampo advances linha, so a block's fields stack
    // downward in the group's grid.
    for (const ficha::TBlocoFicha& bloco : ficha::FBlocosFicha()) {
        int linha = bloco.linha;
        for (const ficha::TDeclCampoFicha& c : bloco.campos)
            NovoCampo(grade(bloco.grupo), linha, bloco.coluna, c);
    }
    // Lists are placed after all fields, because NovaOpcao finds its row from the items already in
    // the grid.
    for (const ficha::TDeclOpcaoFicha& o : ficha::FOpcoesFicha())
        NovaOpcao(grade(o.grupo), o);
    // Each member is found among the fields just made by object name; a name no declared field
    // uses leaves its member null.
    for (const auto& [membro, nome] : kCamposDaTela)
        this->*membro = findChild<QLineEdit*>(QString::fromLatin1(nome));

    // The joint debtor's two sub-pages are reached by the step buttons only.
    PageDevedor->tabBar()->hide();

    auto* paginaObs = new QWidget;
    paginaObs->setObjectName(QStringLiteral("PaginaObservacao"));
    auto* lo = new QVBoxLayout(paginaObs);
    Observacao = new QPlainTextEdit(paginaObs);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    lo->addWidget(Observacao);
    PageFicha->addTab(paginaObs, QStringLiteral("Observação"));
}

// Places a declared field with its label to the left and returns the edit. It is registered with
// the form: always in m_campos, and in m_extras too when it is tied to a table column.
QLineEdit* TFFichaCadastral::NovoCampo(QGridLayout* grade, int& linha, int coluna, const ficha::TDeclCampoFicha& c)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(c.nome));
    // A size of zero or less leaves QLineEdit's own limit.
    if (c.tamanho > 0)
        e->setMaxLength(c.tamanho);
    grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), this), linha, coluna);
    // The label goes in coluna and the edit in coluna + 1; linha is advanced in the caller's
    // variable, so the next field of the block lands one row lower.
    grade->addWidget(e, linha++, coluna + 1);
    // m_campos is what PLimpaCampos and Habilita walk; m_extras is what CarregaFicha, Mostra and
    // Valores read and write by column.
    m_campos << e;
    // A field without a column is shown and edited but never read from or saved to the table.
    if (c.coluna)
        m_extras.append({e, QString::fromLatin1(c.coluna), c.tipo});
    if (c.tipo == TTipoCampo::Maiusculo)
        TDeclaraPagina::ForcaMaiusculas(e);
    return e;
}

// A list under the last row its columns already hold (the customer's
// lists stand in a column of their own, so the page keeps the height of its
// fields and fits the window).
QComboBox* TFFichaCadastral::NovaOpcao(QGridLayout* grade, const ficha::TDeclOpcaoFicha& o)
{
    auto* lista = new QComboBox(this);
    lista->setObjectName(QString::fromLatin1(o.nome));
    lista->addItems(o.Itens());
    // Index -1 shows no choice, which Valores saves as a null value.
    lista->setCurrentIndex(-1);
    int linha = 0;
    // Looks for the lowest free row under every item that touches the label's or the list's
    // column. For a list at column 2, a field edit at column 3 in rows 0 to 4 touches it, giving
    // row 5. An item at column 0 spanning one column does not touch it. Lists added earlier count
    // too, so lists in one column stack.
    for (int i = 0; i < grade->count(); ++i) {
        int l = 0, c = 0, ls = 0, cs = 0;
        grade->getItemPosition(i, &l, &c, &ls, &cs);
        if (c <= o.coluna + 1 && c + cs > o.coluna)
            linha = std::max(linha, l + ls);
    }
    grade->addWidget(new QLabel(QString::fromUtf8(o.rotulo), this), linha, o.coluna);
    grade->addWidget(lista, linha, o.coluna + 1);
    // The item texts and codes come from the same declaration and are kept parallel: item i of the
    // list stands for code i.
    m_opcoes.append({lista, QString::fromLatin1(o.colunaTabela), o.Codigos()});
    return lista;
}

// The step is derived from the three tab widgets' current indices together; TEtapas maps them to a
// single number.
int TFFichaCadastral::EtapaAtual() const
{
    return ficha::TEtapas::Etapa({PageFicha->currentIndex(), PageReferencias->currentIndex(), PageDevedor->currentIndex()});
}

// Inner tabs are set before the outer one; a negative index from Abas leaves that tab widget as it
// is.
void TFFichaCadastral::MostraEtapa(int etapa)
{
    const ficha::TEtapas::TAbas abas = ficha::TEtapas::Abas(etapa);
    if (abas.referencias >= 0)
        PageReferencias->setCurrentIndex(abas.referencias);
    if (abas.devedor >= 0)
        PageDevedor->setCurrentIndex(abas.devedor);
    PageFicha->setCurrentIndex(abas.ficha);
    // Called directly as well, because when no index changes currentChanged does not fire.
    AtualizaEtapas();
}

void TFFichaCadastral::AtualizaEtapas()
{
    const int etapa = EtapaAtual();
    BtEtapaAnterior->setEnabled(etapa > ficha::TEtapas::Primeira);
    BtProximaEtapa->setEnabled(etapa < ficha::TEtapas::Ultima);
}

// Linear search of the lists by table column: the first match, or null when no list has that
// column.
QComboBox* TFFichaCadastral::ListaDaColuna(const QString& coluna) const
{
    for (const TOpcaoFicha& o : m_opcoes)
        if (o.coluna == coluna)
            return o.lista;
    return nullptr;
}

QLineEdit* TFFichaCadastral::CampoDaColuna(const QString& coluna) const
{
    for (const TCampoFicha& c : m_extras)
        if (c.coluna == coluna)
            return c.campo;
    return nullptr;
}

// A QTabWidget keeps its pages inside an internal stacked widget, so a page's grandparent is the
// tab widget. Walking up from the field, each ancestor that is such a page is made current, so
// both the inner and the outer tab of a nested page are shown. A null field does nothing.
void TFFichaCadastral::MostraPaginaDe(QWidget* campo)
{
    for (QWidget* filho = campo; filho && filho != this; filho = filho->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(filho->parentWidget() ? filho->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(filho) >= 0)
                abas->setCurrentWidget(filho);
}

void TFFichaCadastral::PLimpaCampos()
{
    for (QLineEdit* e : std::as_const(m_campos))
        e->clear();
    for (const TOpcaoFicha& o : std::as_const(m_opcoes))
        o.lista->setCurrentIndex(-1);
    Observacao->clear();
    // CodFicha 0 means no sheet is loaded; PExcluiFicha refuses to delete in that state.
    CodFicha = 0;
}

void TFFichaCadastral::Habilita(bool sim)
{
    // CodCliente is never enabled or disabled here. The code box EdCodigo is not in m_campos, so
    // its state is set only by PedeCodigo and by hiding it.
    for (QLineEdit* e : std::as_const(m_campos))
        if (e != CodCliente)
            e->setEnabled(sim);
    for (const TOpcaoFicha& o : std::as_const(m_opcoes))
        o.lista->setEnabled(sim);
    for (const TCidadeFicha& c : std::as_const(m_cidades))
        c.lista->setEnabled(sim);
    Observacao->setEnabled(sim);
}

// Starts a new, empty sheet for typing.
void TFFichaCadastral::Incluir()
{
    // Checked again because PNovaFichaCliente calls this directly, not through the button.
    if (!FOpcaoPermitida(TOpcao::Inclusao, Nivel()))
        return;
    IniciaOperacao(TOpcao::Inclusao, QStringLiteral("Inclusão"));
    PLimpaCampos();
    FichaSelecionada = false;
    Habilita(true);
    NomeCli->setFocus();
}

// Returns to the idle state from any operation or from the search: buttons back, the search panel
// and code box hidden, fields emptied and disabled.
void TFFichaCadastral::Cancelar()
{
    EscondeBotoes(false);
    EdCodigo->clear();
    EdCodigo->hide();
    Operacao.Cancela();
    Painel0->clear();
    PLimpaCampos();
    FichaSelecionada = false;
    Habilita(false);
    PHabilitaBotoesNivel();
}

// Starts an inclusion already filled with the customer's code, name and document, the document as
// digits only.
void TFFichaCadastral::PNovaFichaCliente(const QString& codigo, const QString& nome, const QString& documento)
{
    Incluir();
    CodCliente->setText(codigo);
    NomeCli->setText(nome);
    CGCCPFCLI->setText(FSoNumeros(documento));
}

// Opens the first sheet found for the customer, by document digits or by code; false when none is
// found or it cannot be read.
bool TFFichaCadastral::PAbreFichaCliente(const QString& documento, const QString& codigo)
{
    const QString doc = FSoNumeros(documento);
    const QVariant numero = TGravacaoFichaCadastral(ConexaoPrincipal()).FPrimeiraFicha(doc, codigo);
    // A null result from FPrimeiraFicha means no sheet exists, and CarregaFicha is then not
    // called.
    return !numero.isNull() && CarregaFicha(numero.toInt());
}

// Shows the sheet of that number, ready to be altered.
bool TFFichaCadastral::CarregaFicha(int codFicha)
{
    // The columns read: the fixed ones of the member fields and the sheet number, then every field
    // and list tied to a column, then the note. Mostra reads them back under the same names.
    QStringList colunas;
    for (const char* c : {"CODCLIENTE", "NOMECLI", "CGCCPFCLI", "DATANASCIMENTOCLI", "ENDERECORESCLI",
                          "BAIRRORESCLI", "UFRESCLI", "CODCIDADERESCLI", "CEPRESCLI", "ANORESCLI",
                          "MESRESCLI", "TELEFONECLI", "CELULARCLI", "EMAILCLI", "DATAADMISSAOCLI",
                          "NOMEDEV", "CPFDEV", "CODFICHA"})
        colunas << QString::fromLatin1(c);
    for (const TCampoFicha& c : std::as_const(m_extras))
        colunas << c.coluna;
    for (const TOpcaoFicha& o : std::as_const(m_opcoes))
        colunas << o.coluna;
    colunas << QStringLiteral("OBSERVACAO");
    QVariantMap linha;
    // On a failed read the form is left exactly as it was.
    if (!TGravacaoFichaCadastral(ConexaoPrincipal()).FLeFicha(codFicha, colunas, linha))
        return false;
    Mostra(linha);
    FichaSelecionada = true;
    EdCodigo->hide();
    const QString nivel = Nivel();
    // IniciaOperacao disables exclusion, so it is re-enabled for this shown sheet, but only if the
    // level allows it.
    if (FOpcaoPermitida(TOpcao::Alteracao, nivel)) {
        IniciaOperacao(TOpcao::Alteracao, QStringLiteral("Alteração"));
        Habilita(true);
        // The sheet shown may be deleted as it is.
        BtExc->setEnabled(FOpcaoPermitida(TOpcao::Exclusao, nivel));
    } else {
        // Shown only: the user may print it or leave it.
        Operacao = TOpcao::Consulta;
        Painel0->setText(QStringLiteral("Pesquisa"));
        Habilita(false);
        BtOk->setEnabled(false);
        BtCancelar->setEnabled(true);
    }
    return true;
}

// "&Exclusão": the sheet shown, or the one of the code typed, is deleted
// after the confirmation; its customer stays as it is.
void TFFichaCadastral::Excluir()
{
    // The same level check as the button, for when it is reached another way.
    if (!FOpcaoPermitida(TOpcao::Exclusao, Nivel()))
        return;
    // With a sheet shown, it is deleted at once after confirmation; otherwise the code box asks
    // for the customer, and CodigoDigitado finishes the deletion.
    if (FichaSelecionada) {
        PExcluiFicha();
        return;
    }
    IniciaOperacao(TOpcao::Exclusao, QStringLiteral("Exclusão"));
    PLimpaCampos();
    Habilita(false);
    PedeCodigo();
}

// An operation begun: its name in the status, the other operations closed
// until it ends, Ok and Cancelar open.
void TFFichaCadastral::IniciaOperacao(TOpcao opcao, const QString& nome)
{
    // Operacao.Inicia records which operation is open; Ok and CodigoDigitado branch on it.
    Operacao.Inicia(opcao);
    Painel0->setText(nome);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtPesq})
        b->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
}

// The code box shown for the customer whose sheet the operation takes.
void TFFichaCadastral::PedeCodigo()
{
    EdCodigo->clear();
    EdCodigo->show();
    EdCodigo->setEnabled(true);
    EdCodigo->setFocus();
}

// Deletes the loaded sheet after the user confirms. Whether it is declined, succeeds or fails, the
// form is always reset to idle.
void TFFichaCadastral::PExcluiFicha()
{
    // Reached with no sheet loaded when the code typed found nothing to load.
    if (CodFicha == 0) {
        MsgInformacao(QStringLiteral("Não há cliente selecionado para exclusão."));
    } else if (MsgPergunta(QStringLiteral("Confirma a exclusão?"))) {
        try {
            // A failure is shown with the exception's text and the sheet stays; the form is still
            // reset below.
            TGravacaoFichaCadastral(ConexaoPrincipal()).Exclui(CodFicha);
        } catch (const std::exception& e) {
            MsgErro(QStringLiteral("Não foi possível excluir a ficha cadastral:\n") + QString::fromUtf8(e.what()));
        }
    }
    Cancelar();
    FichaSelecionada = false;
}

// While the search is open its panel takes the place of the step and
// operation buttons, of Ok, Cancelar and Sair; Imprimir stays.
void TFFichaCadastral::EscondeBotoes(bool pesquisa)
{
    for (QPushButton* b : {BtEtapaAnterior, BtProximaEtapa, BtInc, BtAlt, BtExc, BtPesq, BtOk, BtCancelar, BtSair})
        b->setVisible(!pesquisa);
    PainelPesquisa->setVisible(pesquisa);
}

// "&Pesquisa": the name box and the grid of the sheets found.
void TFFichaCadastral::Pesquisar()
{
    // No IniciaOperacao here: the operation buttons are hidden while the panel is open, and only
    // Cancelar, Escape or "Esc - Voltar" leave it.
    Operacao.Inicia(TOpcao::Pesquisa);
    Painel0->setText(QStringLiteral("Pesquisa"));
    PLimpaCampos();
    Habilita(false);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtPesq, BtOk})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    EscondeBotoes(true);
    // Results of an earlier search are cleared before a new one.
    GridPesquisa->setRowCount(0);
    EdPesquisaNome->clear();
    EdPesquisaNome->setFocus();
}

// Fills the grid with the rows PesquisaNome returns for the typed name, one cell per string, in
// the order of the columns.
void TFFichaCadastral::Localizar()
{
    const QList<QStringList> linhas = TGravacaoFichaCadastral(ConexaoPrincipal()).PesquisaNome(EdPesquisaNome->text());
    // The row count is set from the result, so an empty result leaves the grid empty and reaches
    // the message below.
    GridPesquisa->setRowCount(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < linhas.at(l).size(); ++c)
            GridPesquisa->setItem(l, c, new QTableWidgetItem(linhas.at(l).at(c)));
    // Focus goes back to the name box so another name can be typed.
    if (GridPesquisa->rowCount() == 0) {
        MsgInformacao(QStringLiteral("Não foi encontrada uma ficha para este cliente."));
        EdPesquisaNome->setFocus();
        return;
    }
    GridPesquisa->setCurrentCell(0, 0);
    GridPesquisa->setFocus();
}

// Loads the sheet of the grid's current row, from a double click or Enter.
void TFFichaCadastral::EscolheDaPesquisa()
{
    const int l = GridPesquisa->currentRow();
    // No current row, or a row without a second cell, does nothing and keeps the search open.
    if (l < 0 || !GridPesquisa->item(l, 1))
        return;
    // The second column holds the sheet number; text that is not a number reads as 0.
    const int numero = GridPesquisa->item(l, 1)->text().toInt();
    EscondeBotoes(false);
    CarregaFicha(numero);
}

// Edits the sheet shown, or asks for a customer code when none is shown.
void TFFichaCadastral::Alterar()
{
    if (!FOpcaoPermitida(TOpcao::Alteracao, Nivel()))
        return;
    IniciaOperacao(TOpcao::Alteracao, QStringLiteral("Alteração"));
    // With no sheet shown the fields stay disabled until CodigoDigitado loads one, and
    // CarregaFicha then starts the alteration again.
    if (!FichaSelecionada) {
        Habilita(false);
        PedeCodigo();
        return;
    }
    Habilita(true);
    NomeCli->setFocus();
}

// The code box left by Enter: the customer's sheet, its code zero-filled.
void TFFichaCadastral::CodigoDigitado()
{
    // Zero-fills to 8 digits, so "123" becomes "00000123", before looking the customer up.
    const QString codigo = ZeroEsquerda(EdCodigo->text().trimmed(), 8);
    EdCodigo->setText(codigo);
    // Read before the sheet is opened, because CarregaFicha replaces Operacao with Alteração or
    // Consulta.
    const bool exclusao = Operacao == TOpcao::Exclusao;
    if (PAbreFichaCliente(QString(), codigo)) {
        if (exclusao) {
            // Deletes the sheet just loaded, then reopens the code box for the next customer;
            // PExcluiFicha has already reset the form.
            PExcluiFicha();
            Excluir();
        }
    } else {
        // The code box is emptied and keeps the focus so another code can be typed.
        FichaSelecionada = false;
        MsgAviso(QStringLiteral("Cliente não Cadastrado"));
        EdCodigo->clear();
        EdCodigo->setFocus();
    }
}

// Fills the form from one row read by CarregaFicha, the keys being the column names.
void TFFichaCadastral::Mostra(const QVariantMap& l)
{
    auto t = [&l](const char* c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); };
    CodCliente->setText(t("CODCLIENTE"));
    NomeCli->setText(t("NOMECLI"));
    // The document is shown masked, from its digits; Valores strips it back to digits when saving.
    CGCCPFCLI->setText(ficha::FMascaraDocumento(FSoNumeros(t("CGCCPFCLI"))));
    for (const TCampoFicha& c : std::as_const(m_extras))
        c.campo->setText(ficha::FTextoCampo(c.tipo, l.value(c.coluna)));
    for (const TOpcaoFicha& o : std::as_const(m_opcoes)) {
        const QString codigo = l.value(o.coluna).toString().trimmed();
        // A blank code and a code that is not among the list's codes both leave the list with no
        // choice.
        o.lista->setCurrentIndex(codigo.isEmpty() ? -1 : o.codigos.indexOf(codigo));
    }
    Observacao->setPlainText(l.value(QStringLiteral("OBSERVACAO")).toString());
    CodFicha = l.value(QStringLiteral("CODFICHA")).toInt();
    // The cities are loaded only after every field has its value.
    CarregaTodasCidades();
}

// Runs the validation on the form's current texts and shows every warning in order. When the
// warnings do not pass, it focuses the field of the last one, the one that stopped the save, and
// returns false.
bool TFFichaCadastral::FValidaDados()
{
    TFichaAValidar f;
    // The validator reads fields by object name; a name that no QLineEdit has reads as an empty
    // string.
    f.texto = [this](const QString& nome) {
        const QLineEdit* e = findChild<QLineEdit*>(nome);
        return e ? e->text() : QString();
    };
    f.inclusao = Operacao == TOpcao::Inclusao;
    f.alteracao = Operacao == TOpcao::Alteracao;
    f.selecionada = FichaSelecionada;
    f.codCliente = CodCliente->text();
    f.codFicha = CodFicha;
    f.bloqCgcInvCli = m_bloqCgcInvCli;
    f.bloqueiaCpfCgc = m_bloqueiaCpfCgc;
    f.hoje = QDate::currentDate();
    const QList<TAvisoFicha> avisos = TValidacaoFicha(ConexaoPrincipal()).Valida(f);
    for (const TAvisoFicha& a : avisos)
        MsgAviso(a.mensagem, a.titulo);
    if (TValidacaoFicha::Passa(avisos))
        return true;
    // Valida returns as soon as it adds a warning that stops, so the last warning names the field
    // to act on.
    const TAvisoFicha& ultimo = avisos.last();
    QLineEdit* campo = findChild<QLineEdit*>(ultimo.campo);
    if (ultimo.mostraPagina)
        MostraPaginaDe(campo);
    if (ultimo.limpa)
        campo->clear();
    campo->setFocus();
    if (ultimo.seleciona)
        campo->selectAll();
    return false;
}

// The values saved, keyed by column: the name trimmed, the document as digits, each field
// converted by its type, each list's code. CODCLIENTE and CODFICHA are left to Ok.
QVariantMap TFFichaCadastral::Valores() const
{
    QVariantMap valores{{QStringLiteral("NOMECLI"), NomeCli->text().trimmed()},
                        {QStringLiteral("CGCCPFCLI"), FSoNumeros(CGCCPFCLI->text())}};
    for (const TCampoFicha& c : m_extras)
        valores.insert(c.coluna, ficha::FValorCampo(c.tipo, c.campo->text()));
    for (const TOpcaoFicha& o : m_opcoes) {
        // For index -1, value() is out of range and gives an empty string, saved as null.
        const QString codigo = o.codigos.value(o.lista->currentIndex());
        valores.insert(o.coluna, codigo.isEmpty() ? QVariant() : QVariant(codigo));
    }
    const QString observacao = Observacao->toPlainText().trimmed();
    // A note that is blank after trimming is saved as null.
    valores.insert(QStringLiteral("OBSERVACAO"), observacao.isEmpty() ? QVariant() : QVariant(observacao));
    return valores;
}

// Saves the open inclusion or alteration, prints the customer's sheets, resets the form and starts
// the same operation again.
void TFFichaCadastral::Ok()
{
    // With no operation open, or when validation stops the save, nothing is saved and the form
    // stays as it is.
    if (Operacao.Ociosa() || !FValidaDados())
        return;
    QVariantMap f = Valores();
    TGravacaoFichaCadastral g(ConexaoPrincipal());
    try {
        // Every open operation other than inclusion is saved as an alteration, keyed by the
        // customer's code and the sheet's number.
        if (Operacao == TOpcao::Inclusao) {
            g.Inclui(f);
        } else {
            f.insert(QStringLiteral("CODCLIENTE"), CodCliente->text().trimmed());
            f.insert(QStringLiteral("CODFICHA"), CodFicha);
            // A false return only warns; the printing and reset below still run.
            if (!g.Altera(f))
                MsgAviso(QStringLiteral("Cliente não encontrado."));
        }
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Não foi possível gravar a ficha cadastral:\n") + QString::fromUtf8(e.what()));
        return;
    }
    // Read before Cancelar clears the operation.
    const bool inclusao = Operacao == TOpcao::Inclusao;
    // Prints using the CODCLIENTE that f holds after the save.
    PImprimeFicha(f.value(QStringLiteral("CODCLIENTE")).toString());
    Cancelar();
    FichaSelecionada = false;
    // An inclusion opens a new empty sheet; an alteration, with no sheet selected now, asks for
    // the next customer's code.
    if (inclusao)
        Incluir();
    else
        Alterar();
}

// Function keys: 2 inclusion, 3 alteration, 4 exclusion, 8 search, each only while its button is
// enabled. Any other key goes to the base form.
bool TFFichaCadastral::TeclaFuncao(int numero)
{
    for (const auto& [tecla, botao] : {std::pair(2, BtInc), std::pair(4, BtExc), std::pair(8, BtPesq), std::pair(3, BtAlt)})
        if (numero == tecla && botao->isEnabled()) {
            botao->click();
            return true;
        }
    return TFrmChildBasico::TeclaFuncao(numero);
}

// Order of key handling: the fields' own keys first, then Escape, then Enter by the control that
// has it, then the base form.
bool TFFichaCadastral::TrataTecla(QKeyEvent* e)
{
    // Any key the fields' handler takes stops here.
    if (TeclaDosCampos(ControleDaTecla(), e))
        return true;
    // Up keeps its meaning in the joint debtor's phone-type list.
    if (e->key() == Qt::Key_Up && ControleDaTecla() && ControleDaTecla()->objectName() == QLatin1String("TIPOTELRESDEV"))
        return false;
    // Escape leaves the search, or cancels the open operation, or, with none open, closes the
    // form.
    if (e->key() == Qt::Key_Escape) {
        if (PainelPesquisa->isVisible()) {
            Cancelar();
            return true;
        }
        if (BtCancelar->isEnabled())
            Cancelar();
        else
            close();
        return true;
    }
    // Keys other than Return and Enter go straight to the base form.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return TFrmChildBasico::TrataTecla(e);
    // Enter runs the search in the name box, picks the current row in the grid, and looks up the
    // typed code in the code box.
    for (const auto& [campo, acao] : {std::pair<QWidget*, void (TFFichaCadastral::*)()>(EdPesquisaNome, &TFFichaCadastral::Localizar),
                                      {GridPesquisa, &TFFichaCadastral::EscolheDaPesquisa},
                                      {EdCodigo, &TFFichaCadastral::CodigoDigitado}})
        if (ControleDaTecla() == campo) {
            (this->*acao)();
            return true;
        }
    // Any other field gets its own Enter handling, and the base form gets Enter only when that
    // handling declines it.
    if (EnterNoCampo(ControleDaTecla()))
        return true;
    return TFrmChildBasico::TrataTecla(e);
}

// Checks a state field: blank gives the blank message and the focus; a state not on record is
// emptied and keeps the focus. True only when the state exists.
bool TFFichaCadastral::FChecaEstado(QLineEdit* estado, const QString& mensagemBranco)
{
    const QString uf = estado->text().trimmed();
    if (uf.isEmpty()) {
        MsgAviso(mensagemBranco);
        estado->setFocus();
        return false;
    }
    // The lookup uses the trimmed text as typed.
    if (!TGravacaoFichaCadastral(ConexaoPrincipal()).FEstadoExiste(uf)) {
        MsgAviso(QStringLiteral("Estado não cadastrado."));
        estado->clear();
        estado->setFocus();
        return false;
    }
    return true;
}

// Enter in a sheet field: true when the key was handled here, false to let the base form move on.
bool TFFichaCadastral::EnterNoCampo(QWidget* campo)
{
    auto coluna = [this](const char* c) { return CampoDaColuna(QString::fromLatin1(c)); };
    // The customer's document always takes its own check, before the lists.
    if (campo == CGCCPFCLI)
        return CpfDigitado();
    // Lists have their own Enter handling, which is tried before the states and the step jumps.
    if (campo && EnterParaOpcao(campo))
        return true;
    // The states: the home and the employer's while their city is empty, the
    // joint debtor's always.
    if (campo == UFRESCLI && CODCIDADERESCLI->text().trimmed().isEmpty())
        return !FChecaEstado(UFRESCLI, QStringLiteral("O estado não pode ficar em branco.")) || AbreCidades(UFRESCLI);
    if (campo == coluna("UFEMP") && coluna("CODCIDADEEMP")->text().trimmed().isEmpty())
        return !FChecaEstado(coluna("UFEMP"), QStringLiteral("O Estado não pode ficar em branco.")) || AbreCidades(coluna("UFEMP"));
    if (campo == coluna("UFRESDEV"))
        return !FChecaEstado(coluna("UFRESDEV"), QStringLiteral("O Estado não pode ficar em branco.")) || AbreCidades(coluna("UFRESDEV"));
    // The last field of a step leads to the next step's first one.
    const struct {
        QWidget* ultimo;
        int etapa;
        QWidget* primeiro;
    } saltos[] = {
        {coluna("OUTRASRENDASCLI"), 1, coluna("NOMEREF1")},
        {coluna("REFCOMERCIAL3"), 2, coluna("NOMECON")},
        {coluna("RENDACON"), 3, NOMEDEV},
        {coluna("NOCARTAO"), 4, coluna("NUMBANCODEV")},
        {coluna("TELAGENCIADEV"), 5, Observacao},
    };
    // Jumps to the step whose last field has the focus and focuses that step's first field, from
    // the Cliente page through references, spouse, debtor and bank to the note.
    for (const auto& s : saltos)
        if (campo == s.ultimo) {
            MostraEtapa(s.etapa);
            s.primeiro->setFocus();
            return true;
        }
    return false;
}
