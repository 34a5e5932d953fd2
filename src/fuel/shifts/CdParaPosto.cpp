/*
 * Edits the station's parameters on a tabbed form. The constructor builds the General, Closing
 * Totals and Concentrator pages, plus an ECF page that is never shown, all from declaration
 * tables. Declared widgets register in m_colunas, so Carrega and BtOkClick can read and write them
 * by column name. The cause, cash accounts, released list, port, customer and per-workstation
 * values are handled by hand. Enter on a field runs its check through TBarraOpcoes. Ok repeats
 * every check, builds one value map and passes it with the workstation data to
 * TParametrosPosto::Grava. Closing always reloads the shift tolerance into the login context.
 */
#include "fuel/shifts/CdParaPosto.h"
#include "core/pesquisa/EscolhePesquisa.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AreaRolagem.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GrupoRadio.h"
#include "core/FuncoesNumero.h"
#include "core/pesquisa/Pesquisas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

// Points at the open screen once the constructor finishes, and reads null after the form is
// destroyed.
QPointer<TFCdParaPosto> FCdParaPosto;

// ---------------------------------------------------------------- screen

namespace {

// A flag column: "S" checked, empty not.
TDefCaixa FlagPosto(const char* texto, const char* coluna)
{
    // The object name is "Ck" plus the column, the name Caixa looks up; checked stores "S" and
    // unchecked an empty string.
    const QString c = QString::fromLatin1(coluna);
    return TDefCaixa(QString::fromUtf8(texto), QStringLiteral("Ck") + c, c).Guarda(QStringLiteral("S"), QString());
}
// A flag column stored "S" or "N".
TDefCaixa SimNaoPosto(const char* texto, const char* coluna)
{
    // Same naming as FlagPosto, but without Guarda, so the stored values are whatever TDefCaixa
    // keeps by default.
    const QString c = QString::fromLatin1(coluna);
    return TDefCaixa(QString::fromUtf8(texto), QStringLiteral("Ck") + c, c);
}
// A number column, its label left of it.
TDefCampo NumeroPosto(const char* rotulo, const char* coluna, int casas)
{
    const QString c = QString::fromLatin1(coluna);
    return TDefCampo(QString::fromUtf8(rotulo), c, c).Numerico(casas);
}
// A choice stored as its index.
TDefRadio IndicePosto(const char* titulo, const char* nome, const QStringList& itens, const char* coluna)
{
    // The stored values are the index strings "0", "1" and "2", default "0"; BtOkClick turns the
    // columns in kIndicesPosto into integers before saving.
    return TDefRadio(QString::fromUtf8(titulo), QString::fromLatin1(nome), itens, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
                     QString::fromLatin1(coluna))
        .Padrao(QStringLiteral("0"));
}

// "&Geral", below the inventory cause; the list of released items follows.
const TItemPagina kGeralPosto[] = {
    {FlagPosto("Sangria no Encerrante", "SANENCERRANTE"), {1, 0, 1, 2}},
    {FlagPosto("Permite Diferença no Encerrante", "PERMITEDIFENC"), {2, 0, 1, 2}},
    {FlagPosto("Gerar Estoque na Medição Física", "GERAESTOQUEMEDFIS"), {3, 0, 1, 2}},
    {FlagPosto("Ler Vendas/Serviços nos Encerrantes", "LERVENDASENC"), {4, 0, 1, 2}},
    {FlagPosto("Permite Somente uma Medição Física", "FAZUMAMEDFIS"), {5, 0, 1, 2}},
    {FlagPosto("Usa Tabela na Medição Física", "PESQUISATAB"), {6, 0, 1, 2}},
    {FlagPosto("Permite Encerrante Final menor que o valor total", "ENCFINALMENOR"), {7, 0, 1, 2}},
    {FlagPosto("Gera Pedido Avulso na Diferença do Encerrante", "GERAPEDDIFENC"), {8, 0, 1, 2}},
    {FlagPosto("Bloqueia a Abertura de Caixa Existente no Dia", "BLOQCAIXADIA"), {9, 0, 1, 2}},
    {FlagPosto("Pemitir Somente o Usuário ADMIM Alterar o Encerrante", "USUAADMINENC"), {10, 0, 1, 2}},
    {FlagPosto("Imprime Descrição do Bico no Cupom", "IMPREDESCBICO"), {11, 0, 1, 2}},
    // Not shown: saved as read.
    {FlagPosto("Caixa Único Bombas/Serviços", "CAIXAUNICOBOMBAS").Oculta(), {12, 0}},
    {FlagPosto("Checar Viradas das Bombas", "CHECAVIRADABOMBA").Oculta(), {12, 0}},
    {FlagPosto("Baixar Estoque da Aferição", "BAIXAESTOQUEAFERICAO").Oculta(), {12, 0}},
    {SimNaoPosto("Bloquear \"Emissão de Redução Z\" enquanto existir venda sem cupom emitido. (Concentrador)",
                 "SENHAREDUCAOZVENDAABERTA"), {13, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("LbLiberar"), QStringLiteral("Liberar para os demais usuários")), {14, 0, 1, 2}},
};
// Rows 16 and 17 follow ListaEncerrante, which CriaPaginaGeral places at row 15 between the two
// declarations.
const TItemPagina kGeralPostoFim[] = {
    {TDefRadio(QStringLiteral("Suprimento no Encerrante"), QStringLiteral("SupEncerrante"),
               {QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("&Informa")},
               {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("I")}, QStringLiteral("SUPENCERRANTE"))
         .Padrao(QStringLiteral("I")), {16, 0, 1, 2}},
    {NumeroPosto("Casas Decimais na Litragem do Encerrante:", "NUMCASASDECENC", 0), {17, 0}},
};

// "&Concentrador": prices are shown only, they change in the pump register.
const TItemPagina kConcentradorPosto[] = {
    {TDefCombo(QStringLiteral("Porta:"), QStringLiteral("MostraSerial"), {}, {}), {0, 0}},
    {IndicePosto("Modelo : ", "TipoConc", {QStringLiteral("IMS01 E CBC01"), QStringLiteral("CBC03 E CBC04")}, "TIPOCONC"),
     {1, 0, 1, 2}},
    {FlagPosto("&Acertar Data / Hora do Concentrador", "ACERTADATACONC"), {2, 0, 1, 2}},
    {TDefGrade(QStringLiteral("GridAlteraPreco"), {QStringLiteral("Bico"), QStringLiteral("Descrição"),
                                                   QStringLiteral("Concentrador"), QStringLiteral("Preço")}),
     {3, 0, 1, 2}},
};

// "EC&F": built but never shown, so that its values go back as they were.
const TItemPagina kEcfPosto[] = {
    {FlagPosto("Encerramento Rápido do ECF", "ENCRAPIDOPDV"), {0, 0, 1, 2}},
    {FlagPosto("Desabilita Desconto de Combustíveis no ECF", "DESCCOMBUSTPDV"), {1, 0, 1, 2}},
    {FlagPosto("Verifica Limite de Cheques Pré-Datados", "VERIFICALIMITECHEQUES"), {2, 0, 1, 2}},
    {FlagPosto("Pede Vendedor ao Iniciar Venda", "PEDEVENDEDORPDV"), {3, 0, 1, 2}},
    {FlagPosto("Ordena sala de espera pelo Bico", "ORDEMBICOSALAESPERA"), {4, 0, 1, 2}},
    {SimNaoPosto("Gravar data impressora na virada de turno", "GRAVADATAIMP"), {5, 0, 1, 2}},
    {SimNaoPosto("Permite excluir abastecimentos da sala de espera", "EXCLUIRABASTECIMENTO"), {6, 0, 1, 2}},
    {SimNaoPosto("Pede senha ao cancelar um cupom fiscal", "PEDESENHACANCELCUPOM"), {7, 0, 1, 2}},
    {SimNaoPosto("Emite Nota ao Finalizar o ECF (TrelvoECF)", "EMITENFECF"), {8, 0, 1, 2}},
    // This workstation in the concentrator list.
    {TDefCaixa(QStringLiteral("Vendas de Combustíveis com Concentrador"), QStringLiteral("VendasComConcentrador")), {9, 0, 1, 2}},
    {NumeroPosto("Quantidade:", "LIMITEQTDCHEQUES", 0), {10, 0}},
    {NumeroPosto("Valor:", "LIMITEVLRCHEQUES", 2), {11, 0}},
    {NumeroPosto("Vale-Brinde, Superior a (litros)", "QTDEVALEBRINDE", 0), {12, 0}},
    {NumeroPosto("Percentual máximo de desconto (%)", "PERCMAXDESCVENDA", 2), {13, 0}},
    {IndicePosto("  Tipo Arredondamento do Vlr. Pagar   ", "TipoArredondamento",
                 {QStringLiteral("Automático"), QStringLiteral("Arredonda"), QStringLiteral("Trunca")}, "TIPOARREDONDAMENTO"),
     {14, 0, 1, 2}},
    {IndicePosto("   Impressão de cupom não fiscal vinculado   ", "ImpCupomVinculado",
                 {QStringLiteral("Ignorar"), QStringLiteral("Imprimir"), QStringLiteral("Perguntar")}, "IMPCUPOMVINCULADO"),
     {15, 0, 1, 2}},
    // Kept in PARAFAT: saved apart.
    {TDefRadio(QStringLiteral("   Limite de crédito do cliente   "), QStringLiteral("ChecaLimiteCliente"),
               {QStringLiteral("Não conferir"), QStringLiteral("Pedir senha"), QStringLiteral("Proibir")},
               {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("P")}),
     {16, 0, 1, 2}},
    {TDefCampo(QStringLiteral("Associar o código \"99999999\" ao código - Uso no PDV local"), QStringLiteral("EdAssociaCodigo"))
         .Tamanho(8),
     {17, 0}},
    {TDefCampo(QStringLiteral("Cliente para Consumo Próprio "), QStringLiteral("CodCliente")).Tamanho(8), {18, 0}},
    {TDefRotulo(QStringLiteral("MostraCliente")), {19, 1}},
    {TDefRotulo(QStringLiteral("LbConsumoProprio"), QStringLiteral("Quando um abastecimento for realizado para esse cliente, "
                                                                  "não será gerado movimentação financeira.")),
     {20, 0, 1, 2}},
};

// Ok saves the parameters; Sair closes.
const TItemPagina kBotoesPosto[] = {
    {TDefBotao(QStringLiteral("Ok"), QStringLiteral("BtOk")).Dica(QStringLiteral("Salvar as Configurações")), {0, 0}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 1}},
};

// The columns kept as their index.
const char* const kIndicesPosto[] = {"TIPOCONC", "TIPOARREDONDAMENTO", "IMPCUPOMVINCULADO"};

// The position of each item is what LISTAENCERRANTE stores, through FItemLiberado and
// FListaItensLiberados, so reordering or inserting entries changes the meaning of lists already
// saved.
const char* const kItensEncerrante[] = {"Pagto Dinheiro", "Pagto Convênio", "Pagto Cheque", "Pagto Cheque Pré-Datado",
                                        "Pagto Receber", "Pagto Tickets", "Pagto Cartão TEF", "Sangria", "Suprimento",
                                        "Encerrante Final", "Aferição", "Pagto Carta Frete", "Pagto CTF", "Cheque Troco",
                                        "Pagto Crédito"};
// One payment form: its label, its closing-totals account column and its services account column;
// a null servico means the form has no services account.
struct TContaDef {
    const char* rotulo;
    const char* encerrante;
    const char* servico;
};
// The order here is the row order on the page and the order in which BtOkClick checks the
// accounts.
const TContaDef kContas[] = {
    {"Dinheiro:", "CTACXENCDINHEIRO", "CTACXSERDINHEIRO"},   {"Cheque:", "CTACXENCCHEQUE", "CTACXSERCHEQUE"},
    {"Pré-datado:", "CTACXENCCHEQUEPRE", "CTACXSERCHEQUEPRE"}, {"Cartão:", "CTACXENCCARTAO", "CTACXSERCARTAO"},
    {"Convênio:", "CTACXENCCONVENIO", "CTACXSERCONVENIO"},   {"Ticket:", "CTACXENCTIQUETES", "CTACXSERTIQUETES"},
    {"Receber:", "CTACXENCRECEBER", "CTACXSERRECEBER"},      {"Carta Frete:", "CTACXENCCARTAFRETE", "CTACXSERCARTAFRETE"},
    {"CTF:", "CTACXENCCTF", nullptr},                         {"Crédito:", "CTACXENCCREDITO", "CTACXSERCREDITO"},
};
} // namespace

// The pages must exist before the Enter bindings, which use CodCausa, CodCliente and the m_contas
// maps filled while the pages are built. Carrega runs last because it fills those widgets.
TFCdParaPosto::TFCdParaPosto(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FCdParaPosto"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    // The workstation name is cut to 15 characters; Carrega and Grava use this form to find the
    // workstation's entries.
    Estacao = NomeComputador().left(15);

    auto* principal = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(Paginas);
    CriaPaginaGeral();
    CriaPaginaEncerrantes();
    CriaPaginaConcentrador();
    CriaPaginaEcf();
    CriaBotoes(principal);
    // The pages scroll where the station's screen is too small for them; Ok
    // and Sair stay in view.
    FPoeCorpoEmRolagem(this, 1);
    // Enter on a field runs its check; a refusal keeps the key (a cause
    // found sends the focus to Ok).
    m_barra = std::make_unique<TBarraOpcoes>(this);
    // Returning true consumes Enter: a refused cause keeps it, and a found cause keeps it too
    // because its check moved the focus to Ok. Only a blank cause lets the key pass on.
    m_barra->Enter(CodCausa, [this] { return !CodCausaExit2() || !CodCausa->text().trimmed().isEmpty(); });
    m_barra->Enter(CodCliente, [this] { return !PLocalizaClienteConsumo(); });
    m_barra->Enter(EdAssociaCodigo, [this] { return !EdAssociaCodigoExit(); });
    // Each account edit and its list run the same check on Enter, always on the edit.
    for (auto i = m_contas.cbegin(); i != m_contas.cend(); ++i) {
        m_barra->Enter(i.value(), [this, c = i.value()] { return !CtxEditExit2(c); });
        m_barra->Enter(m_listasContas.value(i.key()), [this, c = i.value()] { return !CtxEditExit2(c); });
    }

    Carrega();
    FCdParaPosto = this;
}

// The registers behind the lists, offered only where this program has them.
QPushButton* TFCdParaPosto::CriaBotaoCadastro(QWidget* pai, QBoxLayout* l, const char* nome, const QString& texto,
                                              const char* classe)
{
    // autoDefault is off so Enter in a field never presses it; the button is visible only when the
    // screen registry exists and knows the class.
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    const QString c = QString::fromLatin1(classe);
    b->setVisible(RegistroTelas() && RegistroTelas()->Existe(c));
    connect(b, &QPushButton::clicked, this, [c] { AbreTela(c); });
    l->addWidget(b);
    return b;
}

void TFCdParaPosto::CriaPaginaGeral()
{
    TDeclaraPagina p(Paginas, QStringLiteral("&Geral"), QStringLiteral("TabGeral"));
    // Pointing the page at m_colunas makes every widget declared on it take part in loading and
    // saving.
    p.colunas = &m_colunas;
    auto* causa = new QHBoxLayout;
    causa->addWidget(new QLabel(QStringLiteral("Causa do Inventário Padrão  na Medição Física "), p.pagina));
    m_causa = new TCodigoDescricao(p.pagina);
    m_causa->DigitosCodigo = 3;
    CodCausa = m_causa->Codigo();
    CodCausa->setObjectName(QStringLiteral("CodCausa"));
    CodCausa->setMaxLength(3);
    MostraCausa = m_causa->Lista();
    MostraCausa->setObjectName(QStringLiteral("MostraCausa"));
    causa->addWidget(m_causa, 1);
    CriaBotaoCadastro(p.pagina, causa, "BtIncluiCausa", QStringLiteral("..."), "TFCdCausa")
        ->setToolTip(QStringLiteral("Inclui Causas de Invetario"));
    // The cause row takes row 0 across both columns; kGeralPosto starts at row 1.
    p.grade->addLayout(causa, 0, 0, 1, 2);
    p.Declara(kGeralPosto);
    ListaEncerrante = new QListWidget(p.pagina);
    ListaEncerrante->setObjectName(QStringLiteral("ListaEncerrante"));
    for (const char* item : kItensEncerrante) {
        auto* i = new QListWidgetItem(QString::fromUtf8(item), ListaEncerrante);
        // Every item starts unchecked; Carrega sets the stored states.
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    p.Em(ListaEncerrante, {15, 0, 1, 2});
    // toggled fires only on a change, so Carrega also sets the list's enabled state for the loaded
    // value.
    connect(Caixa(QStringLiteral("USUAADMINENC")), &QCheckBox::toggled, ListaEncerrante, &QWidget::setEnabled);
    p.Declara(kGeralPostoFim);
}

void TFCdParaPosto::CriaConta(QWidget* enc, QGridLayout* le, int linha, const char* coluna, int col,
                              const QList<QPair<QString, QString>>& contas)
{
    auto* par = new QWidget(enc);
    auto* lp = new QHBoxLayout(par);
    lp->setContentsMargins(0, 0, 0, 0);
    // The edit's object name is the column itself, and the list's is "Mostra" plus the column.
    auto* e = new QLineEdit(par);
    const QString c = QString::fromLatin1(coluna);
    e->setObjectName(c);
    e->setInputMask(QStringLiteral("99.99.999;_"));
    auto* lista = new QComboBox(par);
    lista->setObjectName(QStringLiteral("Mostra") + c);
    // The first entry is blank with empty data, so an empty or unknown code selects it.
    lista->addItem(QString(), QString());
    for (const auto& [codigo, descricao] : std::as_const(contas))
        lista->addItem(descricao + QStringLiteral(" - ") + codigo, codigo);
    lp->addWidget(e, 1);
    lp->addWidget(lista, 2);
    le->addWidget(par, linha, col);
    m_contas.insert(c, e);
    m_listasContas.insert(c, lista);
    // Typing a code selects it in the list; picking in the list fills the code.
    connect(e, &QLineEdit::textChanged, lista, [this, e, lista] {
        const int i = lista->findData(ContaDigitada(e));
        // findData gives -1 for an unknown code, and 0 would be the blank entry; both end on index
        // 0.
        lista->setCurrentIndex(i > 0 ? i : 0);
    });
    // activated fires only on a user's pick, not on setCurrentIndex, so filling the code does not
    // loop back into a new pick.
    connect(lista, qOverload<int>(&QComboBox::activated), e, [e, lista](int i) {
        e->setText(lista->itemData(i).toString());
    });
}

void TFCdParaPosto::CriaPaginaEncerrantes()
{
    // "&Encerrantes": the cash account of each payment form, fuel and services.
    auto* enc = new QWidget;
    auto* le = new QGridLayout(enc);
    le->addWidget(new QLabel(QStringLiteral("  Encerrantes  "), enc), 0, 1);
    le->addWidget(new QLabel(QStringLiteral("  Serviços  "), enc), 0, 2);
    int linha = 1;
    // The accounts by description, each with its code.
    const QList<QPair<QString, QString>> contas = TParametrosPosto(m_conexao).ContasCaixa();
    for (const TContaDef& d : kContas) {
        le->addWidget(new QLabel(QString::fromUtf8(d.rotulo), enc), linha, 0);
        CriaConta(enc, le, linha, d.encerrante, 1, contas);
        if (d.servico)
            CriaConta(enc, le, linha, d.servico, 2, contas);
        ++linha;
    }
    auto* cadastroConta = new QHBoxLayout;
    CriaBotaoCadastro(enc, cadastroConta, "BtCadastraConta", QStringLiteral("Cadastrar Conta Caixa"), "TCadPContas");
    le->addLayout(cadastroConta, linha, 0, 1, 3);
    Paginas->addTab(enc, QStringLiteral("&Encerrantes"));

}

void TFCdParaPosto::CriaPaginaConcentrador()
{
    TDeclaraPagina p(Paginas, QStringLiteral("&Concentrador"), QStringLiteral("TabConcentrador"));
    p.colunas = &m_colunas;
    const QList<QWidget*> feitos = p.Declara(kConcentradorPosto);
    ATRIBUI_DECLARADOS(feitos, MostraSerial);
    // Editable so that a port not found on this machine can still be typed and saved.
    MostraSerial->setEditable(true);
    AtribuiDeclarados(feitos, {"GridAlteraPreco"}, GridPrecos);
}

void TFCdParaPosto::CriaPaginaEcf()
{
    // The page is a hidden child of the form and is never added to Paginas; its widgets still
    // exist, so findChild and m_colunas read and save them.
    auto* ecf = new QWidget(this);
    ecf->setObjectName(QStringLiteral("TabECF"));
    ecf->hide();
    TDeclaraPagina p(ecf);
    p.colunas = &m_colunas;
    p.Declara(kEcfPosto);
    m_concentrador = findChild<QCheckBox*>(QStringLiteral("VendasComConcentrador"));
    m_limiteCliente = findChild<TGrupoRadio*>(QStringLiteral("ChecaLimiteCliente"));
    EdAssociaCodigo = findChild<QLineEdit*>(QStringLiteral("EdAssociaCodigo"));
    CodCliente = findChild<QLineEdit*>(QStringLiteral("CodCliente"));
    MostraCliente = findChild<QLabel*>(QStringLiteral("MostraCliente"));
    // Each limit contributes its label, named "Lb" plus the column, and its numeric field; both
    // follow the checkbox.
    for (const char* nome : {"LIMITEQTDCHEQUES", "LIMITEVLRCHEQUES"})
        m_limiteCheques << findChild<QWidget*>(QStringLiteral("Lb") + QLatin1String(nome)) << Numero(QLatin1String(nome));
    // The cheque limits count only while they are checked.
    connect(Caixa(QStringLiteral("VERIFICALIMITECHEQUES")), &QCheckBox::toggled, this, [this](bool marcado) {
        for (QWidget* w : std::as_const(m_limiteCheques))
            w->setEnabled(marcado);
    });
    // textEdited fires only on typing, so clearing the code by hand clears the name, while setText
    // from code does not.
    connect(CodCliente, &QLineEdit::textEdited, MostraCliente, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });
}

void TFCdParaPosto::CriaBotoes(QBoxLayout* principal)
{
    QPushButton *ok = nullptr, *sair = nullptr;
    TDeclaraPagina botoes(new QWidget(this));
    botoes.grade->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(botoes.pagina);
    AtribuiDeclarados(botoes.Declara(kBotoesPosto), {"BtOk", "BtSair"}, ok, sair);
    connect(ok, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(sair, &QPushButton::clicked, this, [this] { close(); });
}

void TFCdParaPosto::Carrega()
{
    const TParametrosPosto parametros(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    parametros.AbreParametros(q);
    // With no parameter row, every column reads as an empty string here and as an invalid QVariant
    // in MostraValores.
    auto s = [&](const QString& c) { return q.IsEmpty() ? QString() : q.FieldByName(c).AsString().trimmed(); };
    m_colunas.MostraValores([&](const QString& c) { return q.IsEmpty() ? QVariant() : q.FieldByName(c).Value(); });
    if (TQueryBdeDbExpress c(m_conexao); parametros.AbreCausas(c))
        m_causa->Carrega(*c.DataSet(), QStringLiteral("CODCAUSA"), QStringLiteral("DESCRICAO"));
    m_causa->SetCodigo(s(QStringLiteral("CODCAUSAINVENTA")));
    for (QWidget* w : std::as_const(m_limiteCheques))
        w->setEnabled(Caixa(QStringLiteral("VERIFICALIMITECHEQUES"))->isChecked());
    const QString lista = s(QStringLiteral("LISTAENCERRANTE"));
    for (int i = 0; i < ListaEncerrante->count(); ++i)
        ListaEncerrante->item(i)->setCheckState(FItemLiberado(lista, i) ? Qt::Checked : Qt::Unchecked);
    ListaEncerrante->setEnabled(Caixa(QStringLiteral("USUAADMINENC"))->isChecked());
    // m_listada says whether this workstation is in the stored list. The Concentrator tab (index
    // 2) is shown only then, and ACERTADATACONC is checked only then.
    m_listada = FEstacaoNaLista(s(QStringLiteral("VENDASCOMCONCENTRADOR")), Estacao);
    m_concentrador->setChecked(m_listada);
    Paginas->setTabVisible(2, m_listada);
    Caixa(QStringLiteral("ACERTADATACONC"))->setChecked(m_listada && s(QStringLiteral("ACERTADATACONC")) == QLatin1String("S"));
    // The per-workstation value for this Estacao taken from the stored text.
    EdAssociaCodigo->setText(FValorDaEstacao(s(QStringLiteral("CODCLIENTEPORESTACAO")), Estacao));
    CodCliente->setText(s(QStringLiteral("CLIENTECONSUMOPROPRIO")));
    MostraCliente->setText(FNomeCliente(CodCliente->text().trimmed()));
    // The stored port and the ports this machine has.
    MostraSerial->addItem(QString());
    const QString portaGuardada = s(QStringLiteral("PORTACONC"));
    if (!portaGuardada.isEmpty())
        MostraSerial->addItem(portaGuardada);
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        if (MostraSerial->findText(p.portName()) < 0)
            MostraSerial->addItem(p.portName());
    MostraSerial->setCurrentText(portaGuardada);
    m_limiteCliente->DefineValor(FCodigoLimiteCliente(FIndiceLimiteCliente(parametros.ChecaLimiteCliente())));
    // Prices of every branch's nozzles.
    PPreencheLinhas(GridPrecos, parametros.LinhasBicos(LoginContext().MascaraPreco));
}

QString TFCdParaPosto::ContaDigitada(QLineEdit* e) const
{
    // Removes the mask's dots and placeholders: "11.02.003" gives "1102003", and an untouched
    // field gives an empty string.
    QString t = e->text();
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('_'));
    return t.trimmed();
}

// An empty account is accepted. An unknown account is refused, and so is any code of six
// characters or fewer, such as "11.02" typed as "1102". A refusal shows the Closing Totals page,
// clears the edit and keeps the focus there.
bool TFCdParaPosto::CtxEditExit2(QLineEdit* conta)
{
    const QString codigo = ContaDigitada(conta);
    if (codigo.isEmpty())
        return true;
    QString msg;
    if (!TParametrosPosto(m_conexao).ContaCaixaExiste(codigo))
        msg = QStringLiteral("Conta Caixa não cadastrada ou inválida!");
    else if (codigo.size() <= 6)
        msg = QStringLiteral("Conta Caixa deve ser analítica !");
    if (msg.isEmpty())
        return true;
    MsgAviso(msg);
    Paginas->setCurrentIndex(1);
    conta->clear();
    conta->setCursorPosition(0);
    conta->setFocus();
    return false;
}

bool TFCdParaPosto::CodCausaExit2()
{
    const QString codigo = CodCausa->text().trimmed();
    if (codigo.isEmpty())
        return true;
    // Padded to three digits before the lookup: "7" becomes "007".
    CodCausa->setText(ZeroEsquerda(codigo, 3));
    if (TParametrosPosto(m_conexao).CausaExiste(CodCausa->text())) {
        m_causa->SetCodigo(CodCausa->text());
        // The focus moves to Ok only when it is on the cause, so the same check run from BtOkClick
        // does not move it.
        if (auto* ok = findChild<QPushButton*>(QStringLiteral("BtOk")); ok && focusWidget() == CodCausa)
            ok->setFocus();
        return true;
    }
    MsgAviso(QStringLiteral("Código da Causa inválida !"));
    Paginas->setCurrentIndex(0);
    CodCausa->clear();
    CodCausa->setFocus();
    return false;
}

// Looks up a numeric field by column name among all the form's children, including the hidden ECF
// page.
QWidget* TFCdParaPosto::Numero(const QString& coluna) const { return findChild<TEditNumerico*>(coluna); }

QCheckBox* TFCdParaPosto::Caixa(const QString& coluna) const { return findChild<QCheckBox*>(QStringLiteral("Ck") + coluna); }

QString TFCdParaPosto::FNomeCliente(const QString& codigo) const
{
    if (codigo.isEmpty())
        return QString();
    return TParametrosPosto(m_conexao).NomeCliente(codigo);
}

// A blank code opens the customer search and accepts its result whatever it is, including an empty
// one. A typed code is padded to eight characters and must exist, or it is cleared with its name.
bool TFCdParaPosto::PLocalizaClienteConsumo()
{
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        // Blank: the customer search.
        const TResultadoPesquisa escolhido = FEscolheClientePesquisa(this);
        CodCliente->setText(escolhido.Codigo);
        MostraCliente->setText(escolhido.Descricao);
        return true;
    }
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    if (!TParametrosPosto(m_conexao).ClienteExiste(codigo)) {
        MsgInformacao(QStringLiteral("Cliente não cadastrado !"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(FNomeCliente(codigo));
    return true;
}

bool TFCdParaPosto::EdAssociaCodigoExit()
{
    const QString codigo = EdAssociaCodigo->text().trimmed();
    if (codigo.isEmpty())
        return true;
    // A non-integer keeps the focus on the field; an integer is padded to eight: "123" becomes
    // "00000123".
    if (!FValidaInteiro(codigo)) {
        MsgInformacao(QStringLiteral("Código Inválido !"));
        EdAssociaCodigo->setFocus();
        return false;
    }
    EdAssociaCodigo->setText(ZeroEsquerda(codigo, 8));
    return true;
}

// The checks run again in page order: cause, closing accounts, service accounts, the associated
// code, then the customer. The first refusal stops the save.
void TFCdParaPosto::BtOkClick()
{
    // The checks of the fields again, in their order: a value left with the
    // mouse is checked too.
    if (!CodCausaExit2())
        return;
    for (const TContaDef& d : kContas) {
        if (!CtxEditExit2(Conta(QString::fromLatin1(d.encerrante))))
            return;
    }
    for (const TContaDef& d : kContas)
        if (d.servico && !CtxEditExit2(Conta(QString::fromLatin1(d.servico))))
            return;
    // The customer is checked only when filled in, so pressing Ok never opens the customer search.
    if (!EdAssociaCodigoExit() || (!CodCliente->text().trimmed().isEmpty() && !PLocalizaClienteConsumo()))
        return;

    QVariantMap valores = m_colunas.Valores();
    if (!m_listada)
        valores.remove(QStringLiteral("ACERTADATACONC")); // another workstation's setting
    // The radio values "0", "1" and "2" are stored as integers; any other text becomes 0.
    for (const char* coluna : kIndicesPosto)
        valores.insert(QLatin1String(coluna), valores.value(QLatin1String(coluna)).toInt());
    // Account codes are stored without dots or placeholders, as ContaDigitada returns them.
    for (auto i = m_contas.cbegin(); i != m_contas.cend(); ++i)
        valores.insert(i.key(), ContaDigitada(i.value()));
    valores.insert(QStringLiteral("CODCAUSAINVENTA"), CodCausa->text().trimmed());
    QList<int> liberados;
    // With USUAADMINENC unchecked nothing is released, whatever is ticked in the list.
    for (int i = 0; i < ListaEncerrante->count(); ++i)
        if (Caixa(QStringLiteral("USUAADMINENC"))->isChecked() && ListaEncerrante->item(i)->checkState() == Qt::Checked)
            liberados << i;
    valores.insert(QStringLiteral("LISTAENCERRANTE"), FListaItensLiberados(liberados));
    valores.insert(QStringLiteral("PORTACONC"), MostraSerial->currentText());
    valores.insert(QStringLiteral("CLIENTECONSUMOPROPRIO"), CodCliente->text().trimmed());

    try {
        // Grava also takes the workstation, its concentrator checkbox, its associated code and the
        // limit code. On an exception the message is shown and the form stays open with its
        // values.
        TParametrosPosto(m_conexao).Grava(valores, Estacao, m_concentrador->isChecked(), EdAssociaCodigo->text().trimmed(),
                                          FCodigoLimiteCliente(m_limiteCliente->ItemIndex()));
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    MsgInformacao(QStringLiteral("Parâmetros do posto gravados com sucesso."));
    close();
}

bool TFCdParaPosto::TrataTecla(QKeyEvent* evento)
{
    // The Enter bindings see the key first; anything they do not consume goes to the base.
    return m_barra->EnterNoCampo(evento, focusWidget()) || TFrmChildBasico::TrataTecla(evento);
}

void TFCdParaPosto::closeEvent(QCloseEvent* evento)
{
    // Runs on every close, whether through Sair or after a save. A tolerance that is empty or not
    // in "HH:mm:ss" becomes 00:00.
    const QTime t = QTime::fromString(
        TParametrosPosto(m_conexao).ToleranciaTurnoProg(),
        QStringLiteral("HH:mm:ss"));
    LoginContext().ToleranciaTurnoProg = t.isValid() ? t : QTime(0, 0);
    TFrmChildBasico::closeEvent(evento);
}
