/*
 * Supplier register on the shared register base, with a tabbed page of fields and satellite pages
 * for history, contacts and product lines. The constructor builds the pages, binds the fields
 * through kCamposFornecedor and applies kConfigFornecedor. It then reads installation switches
 * that hide fields or pick the code mode and connects code fields to their lookup lists. Showing a
 * record loads the per-branch accounts, contacts, history and lines by supplier code. Saving goes
 * through AntesGravar inside the transaction, which may generate the code and writes those
 * dependents, the customer link and the log. Deletion turns into deactivation when the supplier
 * has movements, and a search panel, a selection screen and F-keys add ways to find records.
 */
#include "registers/suppliers/FCdForne.h"
#include "registers/suppliers/FCdForneComum.h"

#include "core/ui/AvisoExclusao.h"
#include "core/Escritores.h"
#include "core/FuncoesDocumento.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/ui/InicioDaMascara.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/DicaCampo.h"
#include "core/ui/MascaraEdit.h"
#include "core/ui/FrmBasico.h"
#include "registers/suppliers/CadTipFor.h"
#include "registers/suppliers/CamposCidade.h"
#include "registers/suppliers/CamposDeclarados.h"
#include "registers/suppliers/CodigoFornecedor.h"
#include "registers/suppliers/ConsultasFornecedor.h"
#include "registers/suppliers/FiltroFo.h"
#include "registers/suppliers/HistoricoFornecedor.h"
#include "registers/suppliers/ImportCliente.h"
#include "registers/suppliers/RegrasFornecedor.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/pesquisa/Pesquisas.h"
#include <QAction>
#include <QBoxLayout>
#include <QPointer>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Set at the end of the constructor; once the form is destroyed, the QPointer reads null again.
QPointer<TFCdForne> FCdForne;

using forne::kAlerta;
using forne::kInformacao;
using forne::kConfirmacao;
using namespace forne::contatos;

namespace {

// Qt input masks: each 0 is a required digit and "_" shows the blanks, so CPF takes 11 digits and
// CNPJ 14; AjustaMascaraDocumento chooses between them.
const QString kMascaraCpfFCdForne = QStringLiteral("000.000.000-00;_");
const QString kMascaraCnpjFCdForne = QStringLiteral("00.000.000/0000-00;_");

// The list position is the digit minus one: TipoFornec "3" selects the third entry, and picking
// the first entry writes "1".
const char* const kNaturezas[] = {"1 - ME", "2 - EPP", "3 - MPR", "4 - PRPP", "5 - PR", "6 - OUTROS", "7 - LTDA"};

// The fields and their columns: checks in the order Ok runs them; the other
// fields follow without one.
const TCampoTela<TFCdForne> kCamposFornecedor[] = {
    {.edit = &TFCdForne::CodFornec, .coluna = "CODFORNEC", .chave = true},
    {.edit = &TFCdForne::Nome, .coluna = "NOME", .valida = &TFCdForne::NomeExit2},
    {.edit = &TFCdForne::CodTipo, .coluna = "CODTIPO", .valida = &TFCdForne::CodTipoExit2},
    {.edit = &TFCdForne::Endereco, .coluna = "ENDERECO", .valida = &TFCdForne::EnderecoExit2},
    {.cidade = &TCamposCidade::Estado, .coluna = "ESTADO", .validaCidade = &TCamposCidade::EstadoExit2},
    {.cidade = &TCamposCidade::CodCidade, .coluna = "CODCIDADE", .valida = &TFCdForne::CodCidadeExit2},
    {.cidade = &TCamposCidade::TipoPessoa, .coluna = "PESSOA_FJ", .valida = &TFCdForne::CodTipoPesExit2},
    {.cidade = &TCamposCidade::CGCCPF, .valida = &TFCdForne::CGCCPFExit2},
    {.cidade = &TCamposCidade::InscEst, .coluna = "INSCEST", .valida = &TFCdForne::InscEstExit2},
    {.edit = &TFCdForne::ContaRedu, .valida = &TFCdForne::ContaReduExit2},
    {.edit = &TFCdForne::CodCliente, .coluna = "CODCLIENTE", .valida = &TFCdForne::CodClienteExit2},
    {.edit = &TFCdForne::ContaCx, .coluna = "CONTACX", .valida = &TFCdForne::ContaCxExit2},
    {.edit = &TFCdForne::TipoFornec, .coluna = "TIPOFORNECE", .valida = &TFCdForne::FTipoFornecExit2},
    {.edit = &TFCdForne::NomeFantasia, .coluna = "NOMEFANTASIA"},
    {.edit = &TFCdForne::Bairro, .coluna = "BAIRRO"},
    {.cidade = &TCamposCidade::Cep, .coluna = "CEP"},
    {.edit = &TFCdForne::Fone, .coluna = "FONE"},
    {.edit = &TFCdForne::Fax, .coluna = "FAX"},
    {.edit = &TFCdForne::Celular, .coluna = "CELULAR"},
    {.edit = &TFCdForne::InscMun, .coluna = "INSCMUNICIPAL"},
    {.edit = &TFCdForne::Contato, .coluna = "CONTATO"},
    {.edit = &TFCdForne::HomePage, .coluna = "HOMEPAGE"},
    {.edit = &TFCdForne::EMail, .coluna = "EMAIL"},
    {.edit = &TFCdForne::CampoLivre1, .coluna = "CAMPOLIVRE1"},
    {.edit = &TFCdForne::CampoLivre2, .coluna = "CAMPOLIVRE2"},
    {.edit = &TFCdForne::ComissaoPerc, .coluna = "COMISSAO"},
};

// The register's table, messages, listing and search grid.
const TConfigCadastro kConfigFornecedor{
    .NomeTabela = QStringLiteral("FORNECE"),
    .OrdemChave = QStringLiteral("CODFORNEC"),
    .OrdemPesquisa = QStringLiteral("NOME"),
    .CampoBusca = QStringLiteral("NOME"),
    .BuscaPorPrefixo = true,
    .NomeIntegracao = QStringLiteral("Fornece"),
    .LarguraChave = 6,
    .LimpaOpcaoNoOcioso = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum fornecedor cadastrado!"),
    .MsgChaveBranco = QStringLiteral("Código do fornecedor não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código inválido (caracteres não numéricos)!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Fornecedor não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma a exclusão deste fornecedor?"),
    .TituloConfirmaExclusao = QStringLiteral("Confirmação"),
    .TituloLista = QStringLiteral("Relatorio de Fornecedores"),
    .ColunasLista = {QStringLiteral("Codigo,000;Nome,008;CNPJ/CPF,060;Fone,076")},
    .LarguraLista = 96,
    .ColunasDados = {{QStringLiteral("CODFORNEC"), 0},
                     {QStringLiteral("NOME"), 8},
                     {QStringLiteral("CGCCPF"), 60},
                     {QStringLiteral("FONE"), 76}},
    .NomeGrade = QStringLiteral("GridFornecedor"),
    .ColunasGrade = {QStringLiteral("NOME"), QStringLiteral("CODFORNEC"), QStringLiteral("NOMEFANTASIA"),
                     QStringLiteral("CGCCPF"), QStringLiteral("FONE")},
    .TitulosGrade = {QStringLiteral("Nome"), QStringLiteral("Código"), QStringLiteral("Nome Fantasia"),
                     QStringLiteral("CNPJ/CPF"), QStringLiteral("Fone")},
    .LargurasGrade = {260, 60, 200, 120, 100},
};

} // namespace

// Builds the pages, binds and configures the fields, applies the installation switches and
// connects the lists and buttons, in that order, because each step uses widgets the earlier ones
// created. The lists are filled and the lines loaded before Prepara, and the option buttons and
// search panel are added last.
TFCdForne::TFCdForne(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdForne"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));

    auto* v = new QVBoxLayout(PainelCampos());
    v->setContentsMargins(0, 0, 0, 0);
    // The tab widget fills the fields panel with no margins; page 0 is Dados, which AbreOpcao
    // always brings to the front.
    PanFornec = new QTabWidget(PainelCampos());
    PanFornec->setObjectName(QStringLiteral("PanFornec"));
    v->addWidget(PanFornec);
    CriaPaginaDados();
    CriaPaginasSatelites();
    AdicionaCampos<TFCdForne>(this, Cidade, kCamposFornecedor);
    Configura(kConfigFornecedor);
    AplicaParametros();
    LigaListasECodigos();
    LigaBotoesEGrades();

    PreencheListas();
    PCarregaLinhas();
    Prepara();
    CriaBotoesEPesquisa();
    // The grid's columns as configured for "FORNECE".
    TabelaPesquisa() = QStringLiteral("FORNECE");
    // Column layout and decimals are read again after PesquisaClick and after each search, so
    // configuration changes show without reopening.
    MontaColunasPesquisa(Banco(), QStringLiteral("FORNECE"), *Grade());
    PAplicaDecimaisPesquisa(Banco(), QStringLiteral("FORNECE"), QStringLiteral("FORNECE"), *Grade());
    FCdForne = this;
}

namespace {

// Page "Dados", declared: the fields of each run of a row, in the order
// they are met, with the cells they take.
TItemPagina ItemForn(const TDefCampo& def, int largura = 1) { return {def, {-1, 0}, largura}; }

// Every field made here is upper-case and length-limited; Home Page, E-Mail and Comissão are built
// without it.
TDefCampo CampoForn(const char* nome, const QString& rotulo, int tamanho)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Tamanho(tamanho).Maiusculas();
}

// A lookup list beside its code, with no label.
TItemPagina ListaForn(const char* nome, int largura)
{
    // An empty combo; PreencheListas fills three of them from the database and CriaPaginaDados
    // fills the natureza list from kNaturezas.
    return {TDefCombo(QString(), QString::fromLatin1(nome), {}, {}), {-1, 0}, largura};
}

// The code is six characters at a fixed width of 70, matching LarguraChave 6; the box is read as
// ATIVO by MostraRegistro and PGravaCampos.
const TItemPagina kFornIdentificacao[] = {
    ItemForn(CampoForn("CodFornec", QStringLiteral("&Código"), 6).Largura(70)),
    ItemForn(CampoForn("Nome", QStringLiteral("&Nome"), 50), 3),
    ItemForn(CampoForn("NomeFantasia", QStringLiteral("Nome &Fantasia"), 40), 2),
    {TDefCaixa(QStringLiteral("Desativado"), QStringLiteral("Desativado"))},
};

// The type code is padded to three digits when LigaListasECodigos looks it up in the list beside
// it.
const TItemPagina kFornTipo[] = {
    ItemForn(CampoForn("CodTipo", QStringLiteral("Tipo"), 3).Largura(50)),
    ListaForn("MostraTipoFor", 2),
};

// Declared without a new row, so the address continues the row of the type code and its button.
const TItemPagina kFornEndereco[] = {
    ItemForn(CampoForn("Endereco", QStringLiteral("&Endereço"), 50), 2),
    ItemForn(CampoForn("Bairro", QStringLiteral("Bairro"), 30), 2),
};

// The three phone fields later get the installation's input mask in AplicaParametros.
const TItemPagina kFornContatos[] = {
    ItemForn(CampoForn("Fone", QStringLiteral("Fone"), 20)),
    ItemForn(CampoForn("Fax", QStringLiteral("Fax"), 20)),
    ItemForn(CampoForn("Celular", QStringLiteral("Celular"), 15)),
    ItemForn(CampoForn("InscMun", QStringLiteral("Insc. Mun."), 15)),
    ItemForn(CampoForn("Contato", QStringLiteral("Contato"), 20)),
    ItemForn(TDefCampo(QStringLiteral("Home Page"), QStringLiteral("HomePage")).Tamanho(30)),
    ItemForn(TDefCampo(QStringLiteral("E-Mail"), QStringLiteral("EMail")).Tamanho(100), 2),
};

// The reduced account is stored as an integer in CTCTBRED by PGravaCampos, not through the field
// binding.
const TItemPagina kFornContaContabil[] = {
    ItemForn(CampoForn("ContaRedu", QStringLiteral("C. Contábil"), 7).Largura(70)),
    ListaForn("MostraCtCtBred", 2),
};

// ContaCx gets a seven-digit mask in CriaPaginaDados; its list is matched on the digits alone.
const TItemPagina kFornContaCaixa[] = {
    ItemForn(CampoForn("ContaCx", QStringLiteral("Conta Caixa"), 7).Largura(70)),
    ListaForn("MostraCx", 2),
};

// One character wide: the validator set later allows only a digit from 1 to 7.
const TItemPagina kFornNatureza[] = {
    ItemForn(CampoForn("TipoFornec", QStringLiteral("Natureza Jurídica"), 1).Largura(30)),
    ListaForn("MostraTipoFornec", 1),
};

// The free fields and commission can be hidden by installation parameters in AplicaParametros.
const TItemPagina kFornLivres[] = {
    ItemForn(CampoForn("CampoLivre1", QStringLiteral("Campo Livre 1"), 20), 2),
    ItemForn(CampoForn("CampoLivre2", QStringLiteral("Campo Livre 2"), 20), 2),
    ItemForn(TDefCampo(QStringLiteral("Comissão %"), QStringLiteral("ComissaoPerc")).Numerico(2)),
};

// Placed separately with p.Campo so its label can be taken from ultimoRotulo and hidden with it.
const TDefCampo kFornCliente = CampoForn("CodCliente", QStringLiteral("Cliente"), 8).Largura(80);

// The combo's index picks the column in BtLocalizarClick (1 is the trade name), and the box asks
// for a match anywhere instead of from the start.
const TItemPagina kPesquisaForn[] = {
    {TDefCombo(QString(), QStringLiteral("CbCampoPesquisa"),
               {QStringLiteral("Nome Fornec."), QStringLiteral("Nome Fantasia")}, {})
         .Padrao(QStringLiteral("Nome Fornec.")),
     {0, 0}},
    {TDefCampo(QString(), QStringLiteral("EdPesquisa")).Maiusculas(), {0, 1}},
    {TDefCaixa(QStringLiteral("Contendo"), QStringLiteral("CbContendo")), {0, 2}},
    {TDefBotao(QStringLiteral("Localizar"), QStringLiteral("BtLocalizar")), {0, 3}},
};

// The buttons beside the option buttons and what their clicks run.
struct TBotaoForne {
    // Pointer to the member that receives the created button.
    QPushButton* TFCdForne::*membro;
    const char* nome;
    const char* texto; // UTF-8
    // Member slot connected to the button's click.
    void (TFCdForne::*clique)();
};
// Seleção opens the selection screen without blocking; Etiquetas opens it as a dialog in label
// mode.
const TBotaoForne kBotoesForne[] = {
    {&TFCdForne::BtSelecao, "BtSelecao", "Se&leção", &TFCdForne::BtSelecaoClick},
    {&TFCdForne::BtEtiquetas, "BtEtiquetas", "E&tiquetas", &TFCdForne::BtEtiquetaClick},
};

} // namespace

// Page "Dados": rows of fields, each label above its field.
void TFCdForne::CriaPaginaDados()
{
    // The page is added to PanFornec as tab "Dados" and becomes its first page.
    TDeclaraPagina p(PanFornec, QStringLiteral("Dados"), QStringLiteral("TabDados"));
    p.rotuloAcima = true;
    QWidget* dados = p.pagina;
    // Small "+" buttons placed after the previous widget; with no focus, Tab never stops on them.
    auto botao = [&](const char* nome, const QString& dica) {
        auto* b = new QToolButton(dados);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("+"));
        b->setToolTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
        p.Segue(b);
        return b;
    };

    ATRIBUI_DECLARADOS(p.Declara(kFornIdentificacao), CodFornec, Nome, NomeFantasia, Desativado);
    // Red marker beside the box, shown only by MostraDesativado for an inactive record.
    lbDesativado = new QLabel(QStringLiteral("(Desativado)"), dados);
    lbDesativado->setObjectName(QStringLiteral("lbDesativado"));
    lbDesativado->setStyleSheet(QStringLiteral("color: red"));
    lbDesativado->hide();
    p.Segue(lbDesativado);
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kFornTipo), CodTipo, MostraTipoFor);
    // The button follows the type list on the same row, and the address row is declared without
    // NovaLinha, so both share one row.
    BtIncTipoFor = botao("BtIncTipoFor", QStringLiteral("Inclui Tipo de Fornecedor"));
    ATRIBUI_DECLARADOS(p.Declara(kFornEndereco), Endereco, Bairro);
    p.NovaLinha();
    // The city block gets the connection looked up by name; its messages, CEP search and reload
    // setting are set before it is placed.
    Cidade = new TCamposCidade(dados, FLocalizaConexao(QStringLiteral("RoDuduriv")));
    Cidade->MsgEstadoBranco = QStringLiteral("O estado não pode ficar em branco!");
    Cidade->MsgEstadoNaoCadastrado = QStringLiteral("O estado não está cadastrado!");
    Cidade->MsgCidadeNaoCadastrada = QStringLiteral("Código da cidade não cadastrado!");
    Cidade->Foca = [this](QWidget* w) { Foca(w); };
    Cidade->AoDica = [this](const QString& t) { BarraStatus()->showMessage(t); };
    Cidade->Cep->setProperty("SemLiterais", true);
    Cidade->Endereco = Endereco;
    Cidade->Bairro = Bairro;
    Cidade->BuscaCep = TCamposCidade::TBuscaCep::Fornecedor;
    Cidade->ReleCidades = true;
    // The city block spans eight cells, the full width of the page's columns.
    p.Segue(Cidade, QString(), 8);
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kFornContatos), Fone, Fax, Celular, InscMun, Contato, HomePage, EMail);
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kFornContaContabil), ContaRedu, MostraCtCtBred);
    BtIncCtContabil = botao("BtIncCtContabil", QStringLiteral("Inclui Conta Contábil"));
    ATRIBUI_DECLARADOS(p.Declara(kFornContaCaixa), ContaCx, MostraCx);
    // Typed on "99.99.999"; the digits alone are read back and stored.
    ContaCx->setInputMask(QStringLiteral("00.00.000;_"));
    // Tells the stored value to keep the digits only.
    ContaCx->setProperty("SemLiterais", true);
    // The filter object is parented to ContaCx, so it is destroyed with the field.
    ContaCx->installEventFilter(new TInicioDaMascara(ContaCx));
    BtIncContaCx = botao("BtIncContaCx", QStringLiteral("Inclui Conta Caixa"));
    ATRIBUI_DECLARADOS(p.Declara(kFornNatureza), TipoFornec, MostraTipoFornec);
    // One digit from 1 to 7, nothing else can be typed.
    TipoFornec->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-7]?")), TipoFornec));
    // Items are added in kNaturezas order, which keeps index i paired with digit i + 1.
    for (const char* n : kNaturezas)
        MostraTipoFornec->addItem(QString::fromLatin1(n));
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kFornLivres), CampoLivre1, CampoLivre2, ComissaoPerc);
    // Labels created by Declara are found by object name; AplicaParametros renames and hides them.
    lbCampoLivre1 = Achado<QLabel>(dados, "LbCampoLivre1");
    lbCampoLivre2 = Achado<QLabel>(dados, "LbCampoLivre2");
    lbComissao = Achado<QLabel>(dados, "LbComissaoPerc");
    // The same action as F12 in TrataTecla; it opens the per-branch account group below.
    BtListarContas = new QToolButton(dados);
    BtListarContas->setObjectName(QStringLiteral("BtListarContas"));
    BtListarContas->setText(QStringLiteral("F12 - Incluir Conta nas Filiais"));
    BtListarContas->setToolTip(QStringLiteral("Abre a Lista p/ criar a conta contabil do Cliente p/ cada empresa."));
    BtListarContas->setFocusPolicy(Qt::NoFocus);
    p.Segue(BtListarContas, QString(), 2);
    CodCliente = p.Campo(kFornCliente);
    CodCliente->setToolTip(QStringLiteral("Caso o fornecedor também seja cliente, este campo deverá apontar para o "
                                          "registro correspondente na tabela de clientes."));
    // ultimoRotulo is the label of the field just declared; AplicaParametros hides it with the
    // rest of the customer link.
    lbCliente = p.ultimoRotulo;
    MostraCliente = new QLabel(dados);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    p.Segue(MostraCliente, QString(), 2);
    BtIncluirCliente = botao("BtIncluirCliente", QStringLiteral("Inclui Clientes"));
    // Enabled only during Inclusão, by HabilitaCampos.
    BtImportar = new QPushButton(QStringLiteral("&Importar"), dados);
    BtImportar->setObjectName(QStringLiteral("BtImportar"));
    p.Segue(BtImportar);
    p.NovaLinha();
    // Tab leaves the memo instead of typing a tab; TrataTecla also lets Enter and Up through to
    // it, and Escape moves to the previous control.
    Observacao = new QPlainTextEdit(dados);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    Observacao->setToolTip(QStringLiteral("Para sair do Memo aperte TAB."));
    Observacao->setTabChangesFocus(true);
    Observacao->setMaximumHeight(60);
    p.Segue(Observacao, QStringLiteral("Observação"), 8);
    // Shown only while the memo has the focus, by eventFilter.
    lbSairMemo = new QLabel(QStringLiteral("Para sair\nTecle <TAB>."), dados);
    lbSairMemo->setObjectName(QStringLiteral("lbSairMemo"));
    lbSairMemo->hide();
    p.Segue(lbSairMemo);
    p.NovaLinha();
    CriaListaContas(p);
    // Column 7 takes the spare width, so the fields keep their sizes at the left.
    p.grade->setColumnStretch(7, 1);
}

// The per-branch accounts, hidden until F12.
void TFCdForne::CriaListaContas(TDeclaraPagina& p)
{
    // The group goes to grid row linha * 2 + 1 across eight columns, e.g. grid row 13 when linha
    // is 6, and its pointer is stored in gbContas.
    TDeclaraPagina g = p.Grupo(QStringLiteral("Lista de Contas p/ Filiais"), QStringLiteral("gbContas"),
                               {p.linha * 2 + 1, 0, 1, 8}, &gbContas);
    // Column 1 holds the account typed per branch; LigaBotoesEGrades reacts to edits there, and
    // column 2 is the description.
    GridContas = g.Grade(TDefGrade(QStringLiteral("GridContas"),
                                   {QStringLiteral("Filial"), QStringLiteral("Conta"), QStringLiteral("Descrição")})
                             .Larguras({100, 70})
                             .Editavel()
                             .EsticaUltima(),
                         {0, 0, 1, 2});
    // The accounting accounts to pick from, over the grid while wanted.
    ListaContas = g.Grade(TDefGrade(QStringLiteral("ListaContas"),
                                    {QStringLiteral("Conta"), QStringLiteral("Classificação"), QStringLiteral("Descrição")})
                              .EsticaUltima(),
                          {0, 0, 1, 2});
    ListaContas->verticalHeader()->hide();
    ListaContas->hide();
    BtLimparLista = new QPushButton(QStringLiteral("Limpar Lista"), gbContas);
    BtLimparLista->setObjectName(QStringLiteral("BtLimparLista"));
    BtFecharLista = new QPushButton(QStringLiteral("Fechar Lista de Contas"), gbContas);
    BtFecharLista->setObjectName(QStringLiteral("BtFecharLista"));
    g.Em(BtLimparLista, {1, 0});
    g.Em(BtFecharLista, {1, 1});
    // The fixed height keeps the page from growing when the group opens; it stays hidden until F12
    // or the button.
    gbContas->setFixedHeight(148);
    gbContas->hide();
}

// Pages "Histórico", "Contatos" and "Linhas".
void TFCdForne::CriaPaginasSatelites()
{
    Historico = new TPaginaHistoricoFornecedor(FLocalizaConexao(QStringLiteral("RoDuduriv")), PanFornec);
    // Evaluated each time it is asked, so it reflects the option current at that moment.
    Historico->PermiteItensNF = [this] {
        return Opcao == TOpcao::Consulta || Opcao == TOpcao::Alteracao || (Opcao == TOpcao::Pesquisa && EmConsulta);
    };
    PanFornec->addTab(Historico, QStringLiteral("Histórico"));
    // The history is reloaded for the code in the field every time its tab is selected; going back
    // to page 0 during Inclusão shows the CEP hint again.
    connect(PanFornec, &QTabWidget::currentChanged, this, [this](int i) {
        if (PanFornec->widget(i) == Historico)
            Historico->PMostraHistorico(CodFornec->text().trimmed());
        if (i == 0 && Opcao == TOpcao::Inclusao)
            MostraDicaCep();
    });

    // One editable row at first; typing a name in the last row adds another, and deleting keeps at
    // least one.
    GridContatos = TDeclaraPagina::CriaGrade(
        TDefGrade(QStringLiteral("GridContatos"), {QStringLiteral("Nome Contato"), QStringLiteral("Telefone"),
                                                   QStringLiteral("E-mail"), QStringLiteral("Departamento"),
                                                   QStringLiteral("Fax")})
            .Linhas(1)
            .Editavel(),
        PanFornec);
    GridContatos->verticalHeader()->hide();
    GridContatos->setAlternatingRowColors(true);
    {
        // Odd rows in the tool-tip colours.
        QPalette p = GridContatos->palette();
        // Alternate rows take the application's tool-tip background colour.
        p.setColor(QPalette::AlternateBase, QApplication::palette().color(QPalette::ToolTipBase));
        GridContatos->setPalette(p);
    }
    GridContatos->setColumnWidth(ccNome, 200);
    // Fax gets the same width as Telefone, whatever that width is after creation.
    GridContatos->setColumnWidth(ccFax, GridContatos->columnWidth(ccTelefone));
    PanFornec->addTab(GridContatos, QStringLiteral("Contatos"));

    // Wrapping list of checkable lines; LimpaCampos unchecks every item, and AbreOpcao and
    // HabilitaCampos enable it.
    clbLinhas = new QListWidget(PanFornec);
    clbLinhas->setObjectName(QStringLiteral("clbLinhas"));
    clbLinhas->setViewMode(QListView::ListMode);
    clbLinhas->setFlow(QListView::TopToBottom);
    clbLinhas->setWrapping(true);
    clbLinhas->setResizeMode(QListView::Adjust);
    PanFornec->addTab(clbLinhas, QStringLiteral("Linhas"));
}

// Switches of the installation.
void TFCdForne::AplicaParametros()
{
    // Only the mode "M" lets the code be typed; any other mode makes AntesGravar generate it on
    // Inclusão.
    m_modoCodigo = TCodigoFornecedor(FLocalizaConexao(QStringLiteral("RoDuduriv"))).Modo();
    // An empty parameter hides the free field together with its label; otherwise the parameter
    // becomes the label's text.
    const QString livre1 = Parametro(QStringLiteral("CAMPOLIVREFORN1")).trimmed();
    const QString livre2 = Parametro(QStringLiteral("CAMPOLIVREFORN2")).trimmed();
    lbCampoLivre1->setText(livre1);
    lbCampoLivre2->setText(livre2);
    for (QWidget* w : {static_cast<QWidget*>(CampoLivre1), static_cast<QWidget*>(lbCampoLivre1)})
        w->setVisible(!livre1.isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(CampoLivre2), static_cast<QWidget*>(lbCampoLivre2)})
        w->setVisible(!livre2.isEmpty());
    // The customer link where consignment, returns or serial control are in use.
    MostraVinculoCliente = TConsultasFornecedor(Banco()).FOperacaoPedeCliente()
                           || ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
    // One switch shows or hides the whole customer link: label, code, name, include button and
    // import.
    for (QWidget* w : {static_cast<QWidget*>(lbCliente), static_cast<QWidget*>(CodCliente),
                       static_cast<QWidget*>(MostraCliente), static_cast<QWidget*>(BtIncluirCliente),
                       static_cast<QWidget*>(BtImportar)})
        w->setVisible(MostraVinculoCliente);
    // Only the value 1 shows the commission; an empty or non-numeric parameter converts to 0 and
    // hides it.
    const bool comissao = Parametro(QStringLiteral("COMISSAOFORNECEDOR")).toInt() == 1;
    ComissaoPerc->setVisible(comissao);
    lbComissao->setVisible(comissao);
    // The telephones take the installation's mask and are kept as shown,
    // punctuation included.
    {
        // The masked phones keep their punctuation because nothing strips it before saving.
        const QString mascara = FMascaraEditQt(Parametro(QStringLiteral("MASCARATELEFONE")));
        for (QLineEdit* e : {Fone, Fax, Celular})
            e->setInputMask(mascara);
    }
}

void TFCdForne::LigaListasECodigos()
{
    // The code lists follow their fields, and a pick copies the key back.
    auto liga = [this](QLineEdit* campo, QComboBox* lista, int largura) {
        connect(campo, &QLineEdit::textChanged, this, [this, campo, lista, largura](const QString& t) {
            if (m_preenchendo)
                return;
            m_preenchendo = true;
            // With a mask the digits alone form the key, e.g. ContaCx "01.02.003" looks up
            // "0102003".
            const QString chave = campo->inputMask().isEmpty() ? t.trimmed() : FSoNumeros(t);
            // With a width the key is padded, e.g. CodTipo "7" looks up "007"; an empty or unknown
            // key gives -1 and clears the list's selection.
            int i = chave.isEmpty() ? -1 : lista->findData(largura > 0 ? ZeroEsquerda(chave, largura) : chave);
            lista->setCurrentIndex(i);
            m_preenchendo = false;
        });
        connect(lista, qOverload<int>(&QComboBox::activated), this, [this, campo, lista](int i) {
            if (i < 0)
                return;
            m_preenchendo = true;
            campo->setText(lista->itemData(i).toString());
            m_preenchendo = false;
        });
    };
    liga(CodTipo, MostraTipoFor, 3);
    // The accounts are looked up as typed, without padding.
    liga(ContaRedu, MostraCtCtBred, 0);
    liga(ContaCx, MostraCx, 0);
    connect(TipoFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
        // "3" selects index 2; empty gives -1 and clears the selection. This link has no
        // m_preenchendo guard, unlike liga.
        MostraTipoFornec->setCurrentIndex(t.isEmpty() ? -1 : t.toInt() - 1);
    });
    connect(MostraTipoFornec, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { TipoFornec->setText(i < 0 ? QString() : QString::number(i + 1)); });
    // The box's own text turns red while checked, in addition to the marker shown by
    // MostraDesativado.
    connect(Desativado, &QCheckBox::toggled, this,
            [this](bool marcado) { Desativado->setStyleSheet(marcado ? QStringLiteral("color: red") : QString()); });
}

// The small buttons and the grids of the pages.
void TFCdForne::LigaBotoesEGrades()
{
    // A type register already open is brought forward instead of a second one being created.
    connect(BtIncTipoFor, &QToolButton::clicked, this, [] {
        if (CadTipFor) {
            CadTipFor->MostraFilho();
            CadTipFor->raise();
            return;
        }
        (new TCadTipFor)->MostraFilho();
    });
    connect(BtListarContas, &QToolButton::clicked, this, [this] { btListarContasClick(); });
    // The account registers belong to another library: opened by class name.
    connect(BtIncCtContabil, &QToolButton::clicked, this, [] { AbreTela(QStringLiteral("TCadCtCtb")); });
    connect(BtIncContaCx, &QToolButton::clicked, this, [] { AbreTela(QStringLiteral("TCadPContas")); });
    connect(BtIncluirCliente, &QToolButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadClie")); });
    connect(BtImportar, &QPushButton::clicked, this, [this] {
        auto* d = new TFImportCliente(this);
        // The dialog deletes itself on close, so no pointer to it is kept.
        d->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(d);
    });
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });
    connect(BtFecharLista, &QPushButton::clicked, this, [this] { FechaListaContas(); });
    connect(BtLimparLista, &QPushButton::clicked, this, [this] { LimpaListaContas(); });
    // Only user edits of the account column are checked; refills by LimpaCampos and others run
    // under m_preenchendo.
    connect(GridContas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_preenchendo && item->column() == 1)
            ContaDigitadaNaLista(item->row());
    });
    // The case change edits the item again, so m_preenchendo stops the second pass; e-mail goes to
    // lower case, every other column to upper case.
    connect(GridContatos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_preenchendo)
            return;
        m_preenchendo = true;
        item->setText(item->column() == ccEmail ? item->text().toLower() : item->text().toUpper());
        m_preenchendo = false;
        // A name typed in the last row adds an empty row below, so there is always room for one
        // more contact.
        if (item->row() == GridContatos->rowCount() - 1 && item->column() == ccNome
            && !item->text().trimmed().isEmpty())
            AcrescentaLinhaContato();
    });
    // Key and focus events of these widgets reach eventFilter below.
    GridContatos->installEventFilter(this);
    GridContas->installEventFilter(this);
    // Double-clicking a branch opens the account list; double-clicking the list takes the account,
    // as Enter does.
    connect(GridContas, &QTableWidget::cellDoubleClicked, this, [this] { MostraListaContas(); });
    connect(ListaContas, &QTableWidget::cellDoubleClicked, this, [this] { EscolheListaContas(true); });
    Observacao->installEventFilter(this);
    Cidade->CGCCPF->installEventFilter(this);
    Cidade->Cep->installEventFilter(this);
    // What the status bar tells while a field has the focus.
    TDicaCampo::Liga(Endereco, BarraStatus(), QStringLiteral("*** Para procurar o endereço - Tecle F11 ***"),
                     TDicaCampo::AoSair::Restaura);
    TDicaCampo::Liga(CodTipo, BarraStatus(),
                     QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Tipo de Fornecedor."),
                     TDicaCampo::AoSair::Mantem);
    TDicaCampo::Liga(ContaCx, BarraStatus(), QStringLiteral("Clique no botão ao lado para incluir uma Conta Caixa."),
                     TDicaCampo::AoSair::Mantem);
}

void TFCdForne::CriaBotoesEPesquisa()
{
    // "Seleção" beside the option buttons; it stays enabled at every level.
    for (const TBotaoForne& b : kBotoesForne) {
        // Each row of kBotoesForne makes a button through CriaBotao, stores it through the member
        // pointer and connects its click.
        this->*b.membro = CriaBotao(b.nome, QString::fromUtf8(b.texto));
        connect(this->*b.membro, &QPushButton::clicked, this, b.clique);
    }

    // The search line: name or trade name, from the start or anywhere.
    PainelPesquisa = new QWidget(this);
    PainelPesquisa->setObjectName(QStringLiteral("PainelPesquisa"));
    TDeclaraPagina pesquisa(PainelPesquisa);
    ATRIBUI_DECLARADOS(pesquisa.Declara(kPesquisaForn), CbCampoPesquisa, EdPesquisa, CbContendo, BtLocalizar);
    pesquisa.grade->setColumnStretch(1, 1);
    // Enter on the focused button runs the search.
    BtLocalizar->setAutoDefault(true);
    // indexOf returns -1 when the grid is not in this layout; qMax turns that into 0, so the panel
    // then goes to the top.
    if (auto* l = qobject_cast<QBoxLayout*>(layout()))
        l->insertWidget(qMax(0, l->indexOf(Grade())), PainelPesquisa);
    PainelPesquisa->hide();
    connect(BtLocalizar, &QPushButton::clicked, this, [this] { BtLocalizarClick(); });

    // The right button of the search button and of the search grid
    // configures the grid's columns.
    auto* configura = new QAction(QStringLiteral("Configurar Pesquisa"), this);
    configura->setObjectName(QStringLiteral("PesquisaClick"));
    connect(configura, &QAction::triggered, this, [this] { PesquisaClick(); });
    for (QWidget* w : {static_cast<QWidget*>(Botao("BtPesq")), static_cast<QWidget*>(Grade())}) {
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->addAction(configura);
    }
}

// "Configurar Pesquisa": the search columns of the suppliers, for the master
// users only.
void TFCdForne::PesquisaClick()
{
    // The user name is trimmed and upper-cased first, so " mestre" passes as MESTRE.
    const QString usuario = LoginContext().Usuario.trimmed().toUpper();
    if (usuario != QLatin1String("MESTRE") && usuario != QLatin1String("ADMIN")) {
        MsgAlerta(QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa!"));
        return;
    }
    // Sets the table the configuration dialog works on.
    TabelaPesquisa() = QStringLiteral("FORNECE");
    QPointer<TFConfPesq> dialogo = new TFConfPesq(this);
    dialogo->ExecutaModal();
    // The QPointer is null if the dialog already deleted itself, and deleting null does nothing.
    delete dialogo.data();
    // The grid is rebuilt after the dialog so the changed columns show at once.
    MontaColunasPesquisa(Banco(), QStringLiteral("FORNECE"), *Grade());
    PAplicaDecimaisPesquisa(Banco(), QStringLiteral("FORNECE"), QStringLiteral("FORNECE"), *Grade());
}

// ---------------------------------------------------------------- helpers

TConexao* TFCdForne::Banco() const
{
    // The register's connection; before it is set up, the same database by name.
    return Conexao() ? Conexao() : FLocalizaConexao(QStringLiteral("RoDuduriv"));
}

QString TFCdForne::Parametro(const QString& coluna) const
{
    // Each call builds a new query object on Banco(), so it also works before the register's
    // connection is set.
    return TConsultasFornecedor(Banco()).FParametro(coluna);
}

QString TFCdForne::ParametroFat(const QString& coluna) const
{
    return TConsultasFornecedor(Banco()).FParametroFat(coluna);
}

bool TFCdForne::OkComFoco() const
{
    // The form's own focus (the window may be in the background).
    return focusWidget() == Botao("BtOk");
}

// Always returns false, so callers can refuse with "return Alerta(...)". The field is cleared only
// when asked, and focused only while it is enabled.
bool TFCdForne::Alerta(QWidget* campo, const QString& texto, bool limpa)
{
    MsgAlerta(texto, kAlerta);
    if (limpa)
        DefineTextoEdit(campo, QString());
    if (campo->isEnabled())
        Foca(campo);
    return false;
}

void TFCdForne::PreencheListas()
{
    // Set for the whole fill, so the textChanged links in LigaListasECodigos ignore changes in the
    // meantime.
    m_preenchendo = true;
    auto enche = [](QComboBox* lista, const QList<QPair<QString, QString>>& itens) {
        lista->clear();
        // The shown text is the description and the item data is the key that findData matches
        // against the code field.
        for (const auto& [chave, texto] : itens)
            lista->addItem(texto, chave);
        lista->setCurrentIndex(-1);
    };
    const TConsultasFornecedor consultas(Banco());
    enche(MostraTipoFor, consultas.FTiposFornecedor());
    enche(MostraCtCtBred, consultas.FContasContabeis());
    enche(MostraCx, consultas.FContasCaixa());
    m_preenchendo = false;
}

void TFCdForne::MostraDesativado(bool desativado)
{
    // Setting the box also fires its toggled link, which colours it.
    Desativado->setChecked(desativado);
    lbDesativado->setVisible(desativado);
}

void TFCdForne::AjustaMascaraDocumento(const QString& tipo, bool pontuacao)
{
    Q_UNUSED(pontuacao);
    QLineEdit* doc = Cidade->CGCCPF;
    // The digits are taken before the mask changes and put back after, e.g. "123.456.789-01" goes
    // back in as "12345678901".
    const QString digitos = FSoNumeros(doc->text());
    if (tipo == QLatin1String("F"))
        doc->setInputMask(kMascaraCpfFCdForne);
    else if (tipo == QLatin1String("J"))
        doc->setInputMask(kMascaraCnpjFCdForne);
    else {
        // Without a type there is no mask, and up to 14 characters are allowed.
        doc->setInputMask(QString());
        doc->setMaxLength(14);
    }
    doc->setText(digitos);
}

// ---------------------------------------------------------------- states

void TFCdForne::showEvent(QShowEvent* evento)
{
    TCadastroPadrao::showEvent(evento);
    // Runs once, on the first show only.
    if (m_pintou)
        return;
    m_pintou = true;
    // The web back-office keeps suppliers itself: the setting is read now,
    // the refusal shown once the screen is painted.
    if (Parametro(QStringLiteral("INTEGRAWEBRETAGUARDA")) != QLatin1String("S"))
        return;
    // Deferred with a zero timer, so the message comes after the screen is shown; the window then
    // closes itself.
    QTimer::singleShot(0, this, [this] {
        MsgInformacao(QStringLiteral("Função indisponível neste módulo\nFavor utilizar o módulo RuzavIDWEB!"),
                      kInformacao);
        close();
    });
}

void TFCdForne::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    // Etiquetas follows the level; at level "1" it stays as it was (on
    // when the screen opens, off after any option). Seleção is left alone.
    const QString nivel = Nivel();
    // Only levels "2" and "3" re-enable Etiquetas here; at any other level the button keeps its
    // state.
    if (BtEtiquetas && (nivel == QLatin1String("2") || nivel == QLatin1String("3")))
        BtEtiquetas->setEnabled(true);
    // Leaving to the idle state always drops the CNPJ search key and any code waiting to be shown.
    PesquisaPorCnpj = false;
    CodFornecMostrar.clear();
    Botao("BtAnterior")->setVisible(true);
}

bool TFCdForne::NormalizaChave(QString& chave)
{
    // A key that is not an integer is refused before Normaliza sees it.
    if (!FValidaInteiro(chave.trimmed()))
        return false;
    chave = TCodigoFornecedor::Normaliza(chave);
    return true;
}

void TFCdForne::AbreOpcao()
{
    // A code generated by the last Inclusão is announced once, when the next option opens, then
    // forgotten.
    if (!m_codigoIncluido.isEmpty()) {
        MsgAviso(QStringLiteral("O código do fornecedor %1 é '%2'.").arg(m_nomeIncluido, m_codigoIncluido),
                 kInformacao);
        m_codigoIncluido.clear();
    }
    PesquisaPorCnpj = false;
    PesquisaPorFantasia = false;
    // Labels are off during every option; EstadoInicial turns them back on for levels 2 and 3.
    BtEtiquetas->setEnabled(false);
    TCadastroPadrao::AbreOpcao();
    // Lines can be ticked during Inclusão, or during an Alteração started from the consultation
    // display.
    clbLinhas->setEnabled(Opcao == TOpcao::Inclusao || (Opcao == TOpcao::Alteracao && EmConsulta));
    PanFornec->setCurrentIndex(0);
    if (Opcao == TOpcao::Inclusao) {
        // Generated codes are not shown before the save.
        CodFornec->setEnabled(m_modoCodigo == QLatin1String("M"));
        // Inclusão never deactivates: PGravaCampos writes ATIVO "S" for a new supplier in any
        // case.
        Desativado->setEnabled(false);
        Foca(m_modoCodigo == QLatin1String("M") ? static_cast<QWidget*>(CodFornec) : Nome);
        MostraDicaCep();
    } else if (Opcao == TOpcao::Consulta) {
        // Consulta starts by code; F5 in TrataTecla moves to the document or trade-name key.
        BarraStatus()->showMessage(FDicaChavePesquisa(TChavePesquisaFornecedor::Codigo));
    }
    // AbreOpcao and MostraRegistro both end with this call.
    GuardaFotoCampos();
}

void TFCdForne::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    for (QWidget* w : {static_cast<QWidget*>(MostraTipoFor), static_cast<QWidget*>(BtIncTipoFor),
                       static_cast<QWidget*>(Cidade->MostraCidade), static_cast<QWidget*>(Cidade->BtIncluiCidade),
                       static_cast<QWidget*>(Cidade->MostraTipoPes), static_cast<QWidget*>(MostraCtCtBred),
                       static_cast<QWidget*>(MostraCx), static_cast<QWidget*>(MostraTipoFornec),
                       static_cast<QWidget*>(BtIncCtContabil), static_cast<QWidget*>(BtIncContaCx),
                       static_cast<QWidget*>(BtListarContas)})
        w->setEnabled(habilita);
    Observacao->setReadOnly(!habilita);
    clbLinhas->setEnabled(habilita);
    // Only a level "3" user deactivates; generated codes are never typed.
    Desativado->setEnabled(habilita && Nivel().contains(QLatin1Char('3')));
    // A generated code stays locked even when every other field is enabled.
    if (habilita && m_modoCodigo != QLatin1String("M"))
        CodFornec->setEnabled(false);
    // The customer link is only editable when AplicaParametros showed it.
    CodCliente->setEnabled(habilita && MostraVinculoCliente);
    BtIncluirCliente->setEnabled(habilita && MostraVinculoCliente);
    BtImportar->setEnabled(habilita && Opcao == TOpcao::Inclusao);
}

void TFCdForne::LimpaCampos()
{
    // Unlike the base, this also clears the city block, memo, inactive marker, history, customer
    // name and contacts.
    TCadastroPadrao::LimpaCampos();
    Cidade->Limpa();
    Observacao->clear();
    MostraDesativado(false);
    Historico->PLimpaHistorico();
    MostraCliente->clear();
    LimpaContatos();
    // Unchecks every line without removing the lines.
    for (int i = 0; i < clbLinhas->count(); ++i)
        clbLinhas->item(i)->setCheckState(Qt::Unchecked);
    // A new supplier never inherits the accounts of the one shown before.
    m_preenchendo = true;
    // Account and description cells get fresh empty items while the branch column stays;
    // m_preenchendo keeps these from reaching ContaDigitadaNaLista.
    for (int r = 0; r < GridContas->rowCount(); ++r)
        for (int c : {1, 2})
            GridContas->setItem(r, c, new QTableWidgetItem);
    m_preenchendo = false;
}

void TFCdForne::MostraRegistro()
{
    // A pending code from MostraCodigo is padded to six, e.g. "42" becomes "000042". If
    // LocalizaChave fails, the record on screen stays as it was.
    if (!CodFornecMostrar.isEmpty()) {
        DefineTextoEdit(CodFornec, ZeroEsquerda(CodFornecMostrar, 6));
        CodFornecMostrar.clear();
        if (!LocalizaChave())
            return;
    }
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    if (t.IsEmpty())
        return;
    // Only "N" marks the supplier inactive; any other value shows it active.
    MostraDesativado(t.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N"));
    const QString tipo = t.FieldByName(QStringLiteral("PESSOA_FJ")).AsString();
    // The city code is padded to five digits before the city block looks it up.
    Cidade->Mostra(t.FieldByName(QStringLiteral("ESTADO")).AsString(),
                   ZeroEsquerda(t.FieldByName(QStringLiteral("CODCIDADE")).AsString(), 5),
                   t.FieldByName(QStringLiteral("CEP")).AsString(), tipo,
                   t.FieldByName(QStringLiteral("CGCCPF")).AsString(), t.FieldByName(QStringLiteral("INSCEST")).AsString());
    const int conta = t.FieldByName(QStringLiteral("CTCTBRED")).AsInteger();
    // Zero or a negative value shows an empty field rather than a number.
    ContaRedu->setText(conta > 0 ? QString::number(conta) : QString());
    Observacao->setPlainText(t.FieldByName(QStringLiteral("OBSERVACAO")).AsString());
    MostraCliente->setText(
        CodCliente->text().trimmed().isEmpty()
            ? QString()
            : TConsultasFornecedor(Banco()).FNomeCliente(CodCliente->text()));
    // The code is read from the table, not the field, to load the accounts, contacts, history and
    // lines.
    const QString codigo = t.FieldByName(QStringLiteral("CODFORNEC")).AsString();
    CarregaContas(codigo);
    PCarregaContatos(codigo);
    Historico->PMostraHistorico(codigo);
    PMostraLinhas(codigo);
    GuardaFotoCampos();
}

void TFCdForne::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    // A new supplier is always stored active; otherwise the box decides.
    t.FieldByName(QStringLiteral("ATIVO"))
        .SetAsString(!inclusao && Desativado->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    t.FieldByName(QStringLiteral("CGCCPF")).SetAsString(Cidade->DocumentoDigitos());
    t.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(Observacao->toPlainText());
    const QString conta = ContaRedu->text().trimmed();
    // An empty account stores null, and "0012" stores 12.
    if (conta.isEmpty())
        t.FieldByName(QStringLiteral("CTCTBRED")).Clear();
    else
        t.FieldByName(QStringLiteral("CTCTBRED")).SetAsInteger(conta.toInt());
    // An empty natureza is stored as null, replacing whatever the binding wrote.
    if (TipoFornec->text().isEmpty())
        t.FieldByName(QStringLiteral("TIPOFORNECE")).Clear();
}

void TFCdForne::AntesGravar()
{
    // Remembered so AposFalhaGravacao and AvisaFalhaGravacao know which option failed.
    m_opcaoGravando = Opcao;
    const bool inclusao = Opcao == TOpcao::Inclusao;
    if (!inclusao && Opcao != TOpcao::Alteracao)
        return;
    // The code is computed inside the transaction, again on every retry.
    if (inclusao && m_modoCodigo != QLatin1String("M"))
        CodFornec->setText(TCodigoFornecedor(Banco()).Proximo(m_modoCodigo, LoginContext().CodEmpresa));
    // Read after any generation, so every dependent below is written under the final code.
    const QString codigo = CodFornec->text();
    // In Alteração the per-branch accounts are written before the base's step; in Inclusão after
    // it.
    if (!inclusao)
        PGravaContasCt(codigo);
    TCadastroPadrao::AntesGravar();
    if (inclusao)
        PGravaContasCt(codigo);
    PGravaContatos(codigo);
    PGravaLinhas(codigo);
    if (MostraVinculoCliente) {
        // The customer points back at its supplier, and only the linked one does.
        TConsultasFornecedor(Banco()).VinculaCliente(codigo, CodCliente->text().trimmed());
    }
    // Logged as "I" for Inclusão and "A" for Alteração.
    if (LoginContext().UsarLog)
        GravaMovLog(Banco(), QStringLiteral("Fornece"), codigo, inclusao ? QStringLiteral("I") : QStringLiteral("A"));
    if (inclusao) {
        // AbreOpcao shows this code and name as a message when the next option opens.
        m_codigoIncluido = codigo;
        m_nomeIncluido = Nome->text();
    }
}

void TFCdForne::AposFalhaGravacao()
{
    TCadastroPadrao::AposFalhaGravacao();
    // The record stays as typed; a generated code is computed again.
    m_codigoIncluido.clear();
    if (m_opcaoGravando == TOpcao::Inclusao && m_modoCodigo != QLatin1String("M"))
        CodFornec->clear();
}

void TFCdForne::AvisaFalhaGravacao(const QString& erro)
{
    // The message names the option that failed, taken from m_opcaoGravando rather than the current
    // Opcao.
    const QString texto = m_opcaoGravando == TOpcao::Inclusao
                              ? QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão do fornecedor : ")
                              : QStringLiteral("Atenção: Ocorreu um erro ao fazer a alteracão no fornecedor : ");
    MsgAviso(texto + QLatin1Char('\r') + erro, kAlerta);
}

void TFCdForne::closeEvent(QCloseEvent* evento)
{
    // During Inclusão or Alteração the window closes only after the abort question; declining
    // keeps it open.
    if ((Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) &&
        !MsgPergunta(MsgAbortarOperacao, QStringLiteral("Confirmação"), false)) {
        evento->ignore();
        return;
    }
    TCadastroPadrao::closeEvent(evento);
}

// During Inclusão or Alteração, what was typed is abandoned only after the
// question; an option where nothing was typed yet since it began or the
// record was shown is left without it.
bool TFCdForne::PodeAbandonar() { return PerguntaAbortar(Opcao); }

void TFCdForne::AvisoRecusa(const QString& mensagem)
{
    // An invalid key is only an information message; every other refusal is an alert.
    if (mensagem == MsgChaveInvalida)
        MsgInformacao(mensagem, kInformacao);
    else
        MsgAlerta(mensagem, kAlerta);
}

void TFCdForne::Confirma()
{
    // An alteration made from the consultation display comes back to the
    // display with empty fields.
    m_alteracaoDoDisplay = Opcao == TOpcao::Alteracao && EmConsulta;
    TCadastroPadrao::Confirma();
    m_alteracaoDoDisplay = false;
}

void TFCdForne::Cancelar()
{
    // Only the Cancel button asks the abandon question; other callers, such as ExcluiRegistro,
    // cancel without it.
    if (sender() == Botao("BtCancelar") && !PodeAbandonar())
        return;
    // An open account list is closed before the base cancels.
    if (gbContas->isVisible())
        FechaListaContas();
    CodFornecMostrar.clear();
    TCadastroPadrao::Cancelar();
}

// ---------------------------------------------------------------- search

void TFCdForne::OpcaoPesquisa()
{
    // The grid stays empty until the search.
    Tabela().SetWhere(QStringLiteral("1 = 0"));
    // The filter "1 = 0" matches no row.
    Tabela().Open();
    BarraStatus()->showMessage(QStringLiteral("P/ selecionar Tecle <ENTER>, ou dê um duplo click."));
    MostraPainelPesquisa(true);
    TCadastroPadrao::OpcaoPesquisa();
    Foca(EdPesquisa);
}

void TFCdForne::BtLocalizarClick()
{
    // Index 1 searches the trade name, index 0 the name; the box asks for a match anywhere in the
    // text.
    TConsultasFornecedor::AbrePesquisa(Tabela(), CbCampoPesquisa->currentIndex() == 1, CbContendo->isChecked(),
                                       EdPesquisa->text());
    PAplicaDecimaisPesquisa(Banco(), QStringLiteral("FORNECE"), QStringLiteral("FORNECE"), *Grade());
    Tabela().First();
    // The first row is selected only when something was found, so an empty result leaves no
    // current index.
    if (Grade()->model()->rowCount() > 0)
        Grade()->setCurrentIndex(Grade()->model()->index(0, 0));
    Foca(Grade());
}

void TFCdForne::VoltaCons()
{
    // After an Alteração from the display, the screen returns to an empty, locked Consulta
    // display: option buttons off, stepping shown, Opcao Pesquisa and EmConsulta on.
    if (m_alteracaoDoDisplay) {
        m_alteracaoDoDisplay = false;
        TCadastroPadrao::VoltaCons();
        LimpaCampos();
        HabilitaCampos(false);
        DefinePalavraEstado(QStringLiteral("Consulta"));
        for (const char* nome : {"BtOk", "BtInc", "BtPesq", "BtLista", "BtCons"})
            Botao(nome)->setEnabled(false);
        BtImportar->setEnabled(false);
        BtEtiquetas->setEnabled(false);
        PTestaPermissao();
        Botao("BtAnterior")->setVisible(true);
        Botao("BtProximo")->setVisible(true);
        Opcao = TOpcao::Pesquisa;
        EmConsulta = true;
        PanFornec->setCurrentIndex(0);
        Foca(Botao("BtCancelar"));
        return;
    }
    // The row chosen in the grid is shown from the whole table again.
    if (Grade()->isVisible() && Grade()->currentIndex().isValid()) {
        // The table is stepped from its first row, as many times as the grid row number, e.g. row
        // 3 takes three Next calls.
        const int linha = Grade()->currentIndex().row();
        Tabela().First();
        for (int i = 0; i < linha && !Tabela().Eof(); ++i)
            Tabela().Next();
    }
    // The code is read before the filter is dropped, so the same supplier can be shown again
    // afterwards.
    const QString codigo = Tabela().IsEmpty() ? QString() : Tabela().FieldByName(QStringLiteral("CODFORNEC")).AsString();
    MostraPainelPesquisa(false);
    TCadastroPadrao::VoltaCons();
    // The grid may take the table back to its first row as it is reloaded.
    if (!codigo.isEmpty() && Tabela().FieldByName(QStringLiteral("CODFORNEC")).AsString() != codigo)
        MostraCodigo(codigo);
}

// The search line in place of Seleção and Etiquetas while the grid is
// searched; closed, the table shows every row again.
void TFCdForne::MostraPainelPesquisa(bool mostra)
{
    // Closing the panel also drops the search filter, but the table is not reopened here.
    PainelPesquisa->setVisible(mostra);
    BtSelecao->setVisible(!mostra);
    BtEtiquetas->setVisible(!mostra);
    if (!mostra)
        Tabela().SetWhere(QString());
}

void TFCdForne::Voltar()
{
    MostraPainelPesquisa(false);
    // The table is reopened after the filter is cleared, so it holds every row again.
    Tabela().Open();
    TCadastroPadrao::Voltar();
}

// ---------------------------------------------------------------- selection

void TFCdForne::OpcaoLista()
{
    // A disabled list button also blocks the option when it is started some other way.
    if (!Botao("BtLista")->isEnabled())
        return;
    ExecutaDialogo(Selecao(0));
}

// The selection screen, cleared, in a mode (0 listing, 1 on screen, 2
// labels); it lives only while this register is open.
TFFiltroFo* TFCdForne::Selecao(int modo)
{
    // An open selection screen is reused; Tag holds the mode and btLimparClick clears its previous
    // choices.
    auto* f = FFiltroFo ? FFiltroFo.data() : new TFFiltroFo(this);
    f->setWindowFlag(Qt::Window);
    f->Tag = modo;
    f->btLimparClick();
    return f;
}

void TFCdForne::IniciaOpcao(TOpcao opcao)
{
    // Lista opens the selection screen in listing mode instead of the base's listing.
    if (opcao == TOpcao::Lista) {
        OpcaoLista();
        return;
    }
    TCadastroPadrao::IniciaOpcao(opcao);
}

void TFCdForne::BtSelecaoClick()
{
    // Mode 1 is shown without blocking, so the register stays usable behind it.
    TFFiltroFo* f = Selecao(1);
    f->show();
    f->raise();
}

void TFCdForne::BtEtiquetaClick() { ExecutaDialogo(Selecao(2)); }

bool TFCdForne::TeclaFuncao(int numero)
{
    // F7 is taken even when the button is hidden or disabled, so it never reaches the base.
    if (numero == 7) {
        if (BtSelecao->isVisible() && BtSelecao->isEnabled())
            BtSelecaoClick();
        return true;
    }
    return TCadastroPadrao::TeclaFuncao(numero);
}

// ---------------------------------------------------------------- deletion

bool TFCdForne::FLocalizaMov(const QString& codigo) const
{
    // A new query object on Banco() checks whether the code has any movement.
    return TConsultasFornecedor(Banco()).FTemMovimento(codigo);
}

void TFCdForne::ExcluiRegistro(bool daGrade)
{
    Q_UNUSED(daGrade);
    // After the question or the action, the display reached from the grid cancels back; any other
    // case reopens the option.
    auto depois = [this] {
        if (EmConsulta)
            Cancelar();
        else
            AbreOpcao();
    };
    // Below level 3 the request is ignored without a message.
    if (!Nivel().contains(QLatin1Char('3')))
        return;
    TAvisoExclusao aviso(this);
    if (!MsgPergunta(MsgConfirmaExclusao, kConfirmacao)) {
        depois();
        return;
    }
    const QString codigo = Tabela().FieldByName(QStringLiteral("CODFORNEC")).AsString();
    // With movements the supplier is never deleted; it can only be marked inactive, after a second
    // question.
    if (FLocalizaMov(codigo)) {
        if (MsgPergunta(QStringLiteral("Existem movimentos para este fornecedor.\rDeseja desativa-lo?"), kConfirmacao)) {
            try {
                TTransacao transacao(Banco());
                // Only ATIVO changes; the write, the log entry and the confirmation share one
                // transaction.
                Gravador().Grava(Tabela(), false,
                                 [this] { Tabela().FieldByName(QStringLiteral("ATIVO")).SetAsString(QStringLiteral("N")); });
                if (LoginContext().UsarLog)
                    GravaMovLog(Banco(), QStringLiteral("Fornece"), codigo, QStringLiteral("D"));
                transacao.Confirma();
            } catch (const std::exception& e) {
                // The error is shown and the flow still ends in depois.
                MsgAviso(QStringLiteral("Atenção: Ocorreu um erro ao fazer com que o fornecedor fique desativado : \r")
                             + QString::fromUtf8(e.what()),
                         kAlerta);
            }
        }
        depois();
        return;
    }
    try {
        TTransacao transacao(Banco());
        // The log entry and the dependents are written before the supplier row itself is deleted,
        // all in the same transaction.
        if (LoginContext().UsarLog)
            GravaMovLog(Banco(), QStringLiteral("Fornece"), codigo, QStringLiteral("E"));
        TConsultasFornecedor(Banco()).ExcluiDependentes(codigo);
        Gravador().Exclui(Tabela());
        transacao.Confirma();
        // Runs only after the transaction is confirmed.
        aviso.Excluido();
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Atenção: Ocorreu um erro ao fazer a exclusão do fornecedor : \r")
                     + QString::fromUtf8(e.what()),
                 kAlerta);
    }
    depois();
}

// ---------------------------------------------------------------- stepping

void TFCdForne::MostraCodigo(const QString& codigo)
{
    // MostraRegistro takes the code from CodFornecMostrar, pads it and locates the record.
    CodFornecMostrar = codigo;
    MostraRegistro();
}

void TFCdForne::Passo(bool proximo)
{
    // By code in Consulta, by name in the display reached from the grid;
    // codes beginning with "F" are skipped, and there is no wrap-around.
    QString codigo;
    // In the display from the grid, the next name is found first and then its code; an empty name
    // leaves the code empty.
    if (Opcao == TOpcao::Pesquisa) {
        const QString nome = TConsultasFornecedor(Banco()).FVizinhoPorNome(proximo, Nome->text());
        if (!nome.isEmpty())
            codigo = TConsultasFornecedor(Banco()).FCodigoPorNome(nome);
    } else {
        codigo = TConsultasFornecedor(Banco()).FVizinhoPorCodigo(proximo, CodFornec->text());
    }
    // At either end no record changes and a message is shown.
    if (codigo.isEmpty()) {
        MsgInformacao(proximo ? QStringLiteral("Próximo fornecedor não encontrado!!!")
                              : QStringLiteral("Fornecedor anterior não encontrado!!!"),
                      kInformacao);
        return;
    }
    MostraCodigo(codigo);
}

void TFCdForne::ProximoRegistro() { Passo(true); }
void TFCdForne::RegistroAnterior() { Passo(false); }

// ---------------------------------------------------------------- keys

bool TFCdForne::TrataTecla(QKeyEvent* e)
{
    // The checks run in order and the first handled key stops the rest; keys left over go to the
    // city block and then to the base.
    QWidget* foco = focusWidget();
    if (e->key() == Qt::Key_F2 && foco == CodTipo && CodTipo->isEnabled()) {
        BtIncTipoFor->click();
        return true;
    }
    if (e->key() == Qt::Key_F2 && (foco == ContaRedu || foco == ContaCx) && foco->isEnabled()) {
        (foco == ContaRedu ? BtIncCtContabil : BtIncContaCx)->click();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && foco == EdPesquisa) {
        BtLocalizarClick();
        return true;
    }
    if (e->key() == Qt::Key_F12) {
        if (BtListarContas->isVisible() && BtListarContas->isEnabled())
            btListarContasClick();
        return true;
    }
    if (e->key() == Qt::Key_F11 && Endereco->isEnabled()) {
        PBuscaEnderecoCep();
        return true;
    }
    if (e->key() == Qt::Key_F9 && Opcao == TOpcao::Inclusao) {
        Foca(Cidade->Cep);
        return true;
    }
    // The municipal registration shares the state registration's check.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && foco == InscMun && InscMun->isEnabled()
        && !InscEstExit2())
        return true;
    if (e->key() == Qt::Key_F5 && !EmConsulta
        && (Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao || Opcao == TOpcao::Consulta)
        && (CodFornec->isEnabled() || PesquisaPorCnpj || PesquisaPorFantasia)) {
        using C = TChavePesquisaFornecedor;
        // F5 moves from the current key to the next one. Exactly one of code, document and trade
        // name is then enabled and focused, with the document and trade name cleared.
        const C chave = FProximaChavePesquisa(PesquisaPorCnpj ? C::Documento : PesquisaPorFantasia ? C::Fantasia : C::Codigo);
        PesquisaPorCnpj = chave == C::Documento;
        PesquisaPorFantasia = chave == C::Fantasia;
        CodFornec->setEnabled(!PesquisaPorCnpj && !PesquisaPorFantasia);
        Cidade->CGCCPF->setEnabled(PesquisaPorCnpj);
        NomeFantasia->setEnabled(PesquisaPorFantasia);
        Cidade->TipoPessoa->clear();
        Cidade->CGCCPF->clear();
        NomeFantasia->clear();
        // The document loses its mask, so any digits can be typed for the search.
        AjustaMascaraDocumento(QString(), false);
        Foca(PesquisaPorCnpj ? static_cast<QWidget*>(Cidade->CGCCPF)
                             : PesquisaPorFantasia ? static_cast<QWidget*>(NomeFantasia) : CodFornec);
        BarraStatus()->showMessage(FDicaChavePesquisa(chave));
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && foco == NomeFantasia && PesquisaPorFantasia) {
        // The trade-name key: exactly the text typed.
        const QString codigo = TConsultasFornecedor(Banco()).FCodigoPorFantasia(NomeFantasia->text());
        if (codigo.isEmpty()) {
            Alerta(NomeFantasia, QStringLiteral("Fornecedor não cadastrado com este nome fantasia!"));
            return true;
        }
        PesquisaPorFantasia = false;
        NomeFantasia->setEnabled(false);
        CodFornec->setEnabled(true);
        // The found code goes back to the code key and is validated like a typed code.
        CodFornec->setText(codigo);
        ValidaChave();
        return true;
    }
    // Inside the contacts grid every key but Escape is left to the grid.
    if ((foco == GridContatos || (foco && GridContatos->isAncestorOf(foco))) && e->key() != Qt::Key_Escape)
        return false;
    // While the pick list has the focus, Enter takes the account, Escape closes without taking,
    // and other keys stay with the list.
    if (ListaContas->isVisible() && foco == ListaContas) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            EscolheListaContas(e->key() != Qt::Key_Escape);
            return true;
        }
        return false;
    }
    if (gbContas->isVisible() && (foco == GridContas || (foco && GridContas->isAncestorOf(foco)))
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && GridContas->currentRow() >= 0) {
        // Enter on an empty account (in the cell or in its editor) or on a
        // description shows the pick list.
        QString conta = GridContas->item(GridContas->currentRow(), 1) ? GridContas->item(GridContas->currentRow(), 1)->text()
                                                                       : QString();
        if (auto* editor = qobject_cast<QLineEdit*>(foco))
            conta = editor->text();
        // Enter on a description, or on an empty account, opens the list; e.g. Enter in an account
        // cell holding "123" falls through to the next check.
        if (GridContas->currentColumn() == 2 || (GridContas->currentColumn() == 1 && conta.trimmed().isEmpty())) {
            MostraListaContas();
            return true;
        }
    }
    // In the accounts grid Escape closes the group; other keys stay with the grid.
    if (gbContas->isVisible() && (foco == GridContas || (foco && GridContas->isAncestorOf(foco)))) {
        if (e->key() == Qt::Key_Escape) {
            FechaListaContas();
            return true;
        }
        return false;
    }
    if (foco == Observacao && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Up))
        return false;
    // Escape in the memo goes to the control before it.
    if (foco == Observacao && e->key() == Qt::Key_Escape) {
        focusPreviousChild();
        return true;
    }
    // Escape asks before abandoning typed data, unless a list is open.
    if (e->key() == Qt::Key_Escape && !FListaAberta(this) && !PodeAbandonar())
        return true;
    if (Cidade->TrataTecla(e))
        return true;
    return TCadastroPadrao::TrataTecla(e);
}

void TFCdForne::MostraDicaCep()
{
    // The same F9 hint shown by AbreOpcao during Inclusão.
    BarraStatus()->showMessage(QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***"));
}

bool TFCdForne::eventFilter(QObject* objeto, QEvent* evento)
{
    // The hint comes back when the CEP field loses the focus in Inclusão, except when the focus
    // leaves because another window became active.
    if (Cidade && objeto == Cidade->Cep && evento->type() == QEvent::FocusOut && Opcao == TOpcao::Inclusao
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason)
        MostraDicaCep();
    if (objeto == Observacao && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        lbSairMemo->setVisible(evento->type() == QEvent::FocusIn);
    // During the document key search the status bar asks for the CNPJ/CPF when the field gets the
    // focus.
    if (evento->type() == QEvent::FocusIn && Cidade && objeto == Cidade->CGCCPF && Opcao == TOpcao::Consulta
        && PesquisaPorCnpj)
        BarraStatus()->showMessage(QStringLiteral("Informe o CNPJ/CPF."));
    if (objeto == GridContatos && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Delete asks before removing the current contact; the key is taken even when the answer
        // is no, and the grid keeps at least one row.
        if (k->key() == Qt::Key_Delete && GridContatos->currentRow() >= 0) {
            if (MsgPergunta(QStringLiteral("Deseja excluir este contato?"), kConfirmacao)) {
                GridContatos->removeRow(GridContatos->currentRow());
                if (GridContatos->rowCount() == 0)
                    GridContatos->setRowCount(1);
            }
            return true;
        }
    }
    return TCadastroPadrao::eventFilter(objeto, evento);
}
