/*
 * Sets up the carrier register on the shared register base and adds what the field table alone
 * does not cover. The constructor lays the declared rows out on the fields panel and puts the city
 * and document block between the address and plate rows. It then binds the widgets through
 * kCamposTransp and applies kConfigTFCadTrans, so every widget the table points at is created
 * before AdicionaCampos reads it. MostraRegistro and PGravaCampos call the base first, then move
 * the plate, the two S/N flags, the document digits and the supplier link between widgets and
 * columns by hand. The name search filters the same table that the grid and the listing read,
 * until Voltar clears the filter.
 */
#include "registers/suppliers/FCadTrans.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "registers/suppliers/ConsultasTransportadora.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"
#include "registers/suppliers/CamposCidade.h"
#include "registers/suppliers/CamposDeclarados.h"
#include "registers/suppliers/RegrasTransportadora.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>

// Set at the end of the constructor; being a QPointer, it reads null again once the form is
// destroyed.
QPointer<TFCadTrans> FCadTrans;

namespace {
// The fields, row by row, each label above its field; the columns are
// bound with the checks below.
TItemPagina ItemTransp(const TDefCampo& def, int largura = 1) { return {def, {-1, 0}, largura}; }
// Every field made here is upper-case and length-limited; E-Mail and Home Page are built with
// TDefCampo directly, so they skip Maiusculas and are lower-cased in the constructor instead.
TDefCampo CampoTransp(const char* nome, const QString& rotulo, int tamanho)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Tamanho(tamanho).Maiusculas();
}
// The code takes four characters at a fixed width of 60, and the name spans three cells of the
// row.
const TItemPagina kTranspIdentificacao[] = {
    ItemTransp(CampoTransp("CodTranspt", QStringLiteral("Código"), 4).Largura(60)),
    ItemTransp(CampoTransp("Nome", QStringLiteral("Nome"), 35), 3),
};
const TItemPagina kTranspEndereco[] = {
    ItemTransp(CampoTransp("Endereco", QStringLiteral("Endereço"), 50), 3),
    ItemTransp(CampoTransp("Bairro", QStringLiteral("Bairro"), 30)),
};
// The plate is split into a three-letter part and a four-digit part with "-" as the second label;
// PGravaCampos joins them into one PLACA column and MostraRegistro splits it again.
const TItemPagina kTranspPlacaEContato[] = {
    ItemTransp(CampoTransp("PlacaIni", QStringLiteral("Placa"), 3).Largura(50)),
    ItemTransp(CampoTransp("PlacaFim", QStringLiteral("-"), 4).Largura(60)),
    ItemTransp(CampoTransp("Fone", QStringLiteral("Fone"), 20)),
    ItemTransp(CampoTransp("Fax", QStringLiteral("Fax"), 15)),
    ItemTransp(CampoTransp("Contato", QStringLiteral("Contato"), 30), 2),
};
// CodEmFornece sits after the box that enables it; the constructor keeps it disabled while the box
// is unchecked.
const TItemPagina kTranspFornecedor[] = {
    ItemTransp(CampoTransp("LocalAtuacao", QStringLiteral("Loc. Atuação"), 50), 2),
    {TDefCaixa(QStringLiteral("&Cad. em Fornecedor"), QStringLiteral("CadFornecedor"))},
    ItemTransp(CampoTransp("CodEmFornece", QStringLiteral("Fornecedor"), 6).Largura(70)),
};
// The second box is not in kCamposTransp; its S/N value is written in PGravaCampos and read in
// MostraRegistro.
const TItemPagina kTranspInternet[] = {
    ItemTransp(TDefCampo(QStringLiteral("E-Mail"), QStringLiteral("EMail")).Tamanho(100), 2),
    ItemTransp(TDefCampo(QStringLiteral("Home Page"), QStringLiteral("HomePage")).Tamanho(50), 2),
    ItemTransp(CampoTransp("InscMun", QStringLiteral("Insc. Mun."), 15)),
    {TDefCaixa(QStringLiteral("Transporte Próprio"), QStringLiteral("TransporteProprio"))},
};
} // namespace

namespace {
// The fields and their columns, checks in the order Ok runs them.
const TCampoTela<TFCadTrans> kCamposTransp[] = {
    {.edit = &TFCadTrans::CodTranspt, .coluna = "CODTRANSPT", .chave = true},
    {.edit = &TFCadTrans::Nome, .coluna = "NOME", .valida = &TFCadTrans::NomeExit2},
    {.edit = &TFCadTrans::Endereco, .coluna = "ENDERECO", .valida = &TFCadTrans::EnderecoExit2},
    {.cidade = &TCamposCidade::Estado, .coluna = "ESTADO", .validaCidade = &TCamposCidade::EstadoExit2},
    {.cidade = &TCamposCidade::CodCidade, .coluna = "CODCIDADE", .validaCidade = &TCamposCidade::CodCidadeExit2},
    {.cidade = &TCamposCidade::TipoPessoa, .coluna = "PESSOA_FJ", .validaCidade = &TCamposCidade::TipoPessoaExit2},
    {.cidade = &TCamposCidade::CGCCPF, .validaCidade = &TCamposCidade::CGCCPFExit2},
    {.cidade = &TCamposCidade::InscEst, .coluna = "INSCEST", .validaCidade = &TCamposCidade::InscEstExit2},
    {.edit = &TFCadTrans::PlacaFim, .valida = &TFCadTrans::PlacaExit2, .soNoOk = true},
    {.edit = &TFCadTrans::CodEmFornece, .valida = &TFCadTrans::CodEmForneceExit2},
    {.edit = &TFCadTrans::Bairro, .coluna = "BAIRRO"},
    {.cidade = &TCamposCidade::Cep, .coluna = "CEP"},
    {.edit = &TFCadTrans::PlacaIni},
    {.edit = &TFCadTrans::Fone, .coluna = "FONE"},
    {.edit = &TFCadTrans::Fax, .coluna = "FAX"},
    {.edit = &TFCadTrans::Contato, .coluna = "CONTATO"},
    {.edit = &TFCadTrans::LocalAtuacao, .coluna = "LOCALATUACAO"},
    {.edit = &TFCadTrans::EMail, .coluna = "EMAIL"},
    {.edit = &TFCadTrans::HomePage, .coluna = "HOMEPAGE"},
    {.edit = &TFCadTrans::InscMun, .coluna = "INSCMUNICIPAL"},
};

// The key is four wide and integer, matching ProximoCod's four digits. Each ColunasLista string is
// a semicolon list of title and start column (Nome at 007, Cidade at 144) within a 162-wide line.
// LargurasGrade gives widths only for the first three grid columns: Nome 220, Fone 100, CODTRANSPT
// 50.
const TConfigCadastro kConfigTFCadTrans{
    .NomeTabela = QStringLiteral("TRANSPT"),
    .OrdemChave = QStringLiteral("CODTRANSPT"),
    .OrdemPesquisa = QStringLiteral("CODTRANSPT"),
    .NomeIntegracao = QStringLiteral("Transpt"),
    .LarguraChave = 4,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não há nenhuma transportadora cadastrada!"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código não cadastrado!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .TituloLista = QStringLiteral("Relatório Transportadoras"),
    .ColunasLista = {QStringLiteral("Codigo,000;Nome,007;Endereco,047;Bairro,095;Estado,127;CdCidade,135;Cidade,144"),
        QStringLiteral("CEP,000;Pessoa,008;CGCCPF,016;Insc.Estadual,027;Telefone,044;FAX,061;Contato,078;"
        "Local.Atuacao,111")},
    .LarguraLista = 162,
    .NomeGrade = QStringLiteral("GridTrans"),
    .ColunasGrade = {QStringLiteral("NOME"),         QStringLiteral("FONE"),          QStringLiteral("CODTRANSPT"),
        QStringLiteral("CODEMFORNECE"), QStringLiteral("BAIRRO"),        QStringLiteral("CADFORNECEDOR"),
        QStringLiteral("CEP"),          QStringLiteral("CGCCPF"),        QStringLiteral("CODCIDADE"),
        QStringLiteral("CONTATO"),      QStringLiteral("ENDERECO"),      QStringLiteral("ESTADO"),
        QStringLiteral("FAX"),          QStringLiteral("INSCEST"),       QStringLiteral("LOCALATUACAO"),
        QStringLiteral("PESSOA_FJ")},
    .TitulosGrade = {QStringLiteral("Nome"),          QStringLiteral("Telefone"),           QStringLiteral("Código"),
        QStringLiteral("Cod. Fornecedor"), QStringLiteral("Bairro"),           QStringLiteral("Cad. em Fornecedor"),
        QStringLiteral("Cep"),           QStringLiteral("CGC/CPF"),            QStringLiteral("Cód. Cidade"),
        QStringLiteral("Contato"),       QStringLiteral("Endereço"),           QStringLiteral("Estado"),
        QStringLiteral("Fax"),           QStringLiteral("Insc. Estadual"),     QStringLiteral("Local de Atuação"),
        QStringLiteral("Física/Jurídica")},
    .LargurasGrade = {220, 100, 50},
};
}

// Creates every widget first, then binds and configures them, then builds the search line and
// publishes the form in FCadTrans.
TFCadTrans::TFCadTrans(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCadTrans"));
    setWindowTitle(QStringLiteral("Cadastro de Transportadoras"));

    // Rows are declared left to right; NovaLinha starts the next row, and with rotuloAcima each
    // label sits above its field.
    TDeclaraPagina p(PainelCampos());
    p.rotuloAcima = true;
    // ATRIBUI_DECLARADOS hands the declared widgets to the members in array order, so the names
    // here must follow the order of kTranspIdentificacao.
    ATRIBUI_DECLARADOS(p.Declara(kTranspIdentificacao), CodTranspt, Nome);
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kTranspEndereco), Endereco, Bairro);
    p.NovaLinha();
    // The city block gets the connection looked up by name rather than Conexao(), and reads the
    // carrier locks before any record is shown.
    Cidade = new TCamposCidade(PainelCampos(), FLocalizaConexao(QStringLiteral("RoDuduriv")));
    Cidade->LeBloqueiosTransportadora();
    // Focus moves and hints from the city block go through this form, so they reach its Foca and
    // its status bar.
    Cidade->Foca = [this](QWidget* w) { Foca(w); };
    Cidade->AoDica = [this](const QString& t) { BarraStatus()->showMessage(t); };
    // The same property the supplier screen sets on ContaCx, where the digits alone are read back.
    Cidade->Cep->setProperty("SemLiterais", true);
    // Endereco and Bairro were declared on the row above, so they already exist when handed to the
    // city block.
    Cidade->Endereco = Endereco;
    Cidade->Bairro = Bairro;
    // The city block spans six cells of its own row.
    p.Segue(Cidade, QString(), 6);
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kTranspPlacaEContato), PlacaIni, PlacaFim, Fone, Fax, Contato);
    // The plate: three letters and four digits, in two parts.
    PlacaIni->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), PlacaIni));
    // Both patterns accept partial input ("", "A", "AB"), so a half-typed plate can be edited; the
    // full format is checked by PlacaExit2, e.g. "ABC" and "1234" are saved as "ABC1234".
    PlacaFim->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), PlacaFim));
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kTranspFornecedor), LocalAtuacao, CadFornecedor, CodEmFornece);
    MostraFornec = new QLabel(PainelCampos());
    MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
    p.Segue(MostraFornec, QString(), 2);
    p.NovaLinha();
    ATRIBUI_DECLARADOS(p.Declara(kTranspInternet), EMail, HomePage, InscMun, TransporteProprio);
    // Column 6 takes all extra width, so the fields keep their sizes at the left.
    p.grade->setColumnStretch(6, 1);
    // textEdited fires only on user typing, not on setText, so records loaded by MostraRegistro
    // are not rewritten; the comparison skips setText when the text is already lower-case.
    for (QLineEdit* e : {EMail, HomePage})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toLower())
                e->setText(t.toLower());
        });

    // Reads the member pointers filled above, Cidade included; the order of kCamposTransp is the
    // order of the checks on Ok.
    AdicionaCampos<TFCadTrans>(this, Cidade, kCamposTransp);

    Configura(kConfigTFCadTrans);

    // The code enables only when the box is checked and the box itself is enabled, so a toggle
    // while the fields are locked leaves the code locked; unchecking drops the code and the shown
    // name.
    connect(CadFornecedor, &QCheckBox::toggled, this, [this](bool marcado) {
        CodEmFornece->setEnabled(marcado && CadFornecedor->isEnabled());
        if (!marcado) {
            CodEmFornece->clear();
            MostraFornec->clear();
        }
    });
    // An emptied code clears the name at once; a typed code is looked up only in
    // CodEmForneceExit2.
    connect(CodEmFornece, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFornec->clear();
    });

    Prepara();

    // The name search line, above the grid.
    PainelPesquisa = new QWidget(this);
    PainelPesquisa->setObjectName(QStringLiteral("PainelPesquisa"));
    auto* h = new QHBoxLayout(PainelPesquisa);
    h->addWidget(new QLabel(QStringLiteral("Pesquisa"), PainelPesquisa));
    EPesquisa = new QLineEdit(PainelPesquisa);
    EPesquisa->setObjectName(QStringLiteral("EPesquisa"));
    ForcaMaiusculas(EPesquisa);
    h->addWidget(EPesquisa, 1);
    RbInicial = new QRadioButton(QStringLiteral("Inicial"), PainelPesquisa);
    RbInicial->setObjectName(QStringLiteral("RbInicial"));
    RbInicial->setChecked(true);
    RbContido = new QRadioButton(QStringLiteral("Contido"), PainelPesquisa);
    RbContido->setObjectName(QStringLiteral("RbContido"));
    h->addWidget(new QLabel(QStringLiteral("Conteúdo"), PainelPesquisa));
    h->addWidget(RbInicial);
    h->addWidget(RbContido);
    BtPesquisar = new QPushButton(QStringLiteral("Pesquisar"), PainelPesquisa);
    BtPesquisar->setObjectName(QStringLiteral("BtPesquisar"));
    h->addWidget(BtPesquisar);
    // indexOf returns -1 when the grid is not in this layout; qMax turns that into 0, so the panel
    // then goes to the top.
    if (auto* l = qobject_cast<QBoxLayout*>(layout()))
        l->insertWidget(qMax(0, l->indexOf(Grade())), PainelPesquisa);
    // Hidden until OpcaoPesquisa shows it and Voltar hides it again.
    PainelPesquisa->hide();
    connect(BtPesquisar, &QPushButton::clicked, this, [this] { BtPesquisarClick(); });
    FCadTrans = this;
}

// ---------------------------------------------------------------- options

bool TFCadTrans::PodeIniciarOpcao(TOpcao opcao)
{
    // Inclusão and Lista may start on an empty table; every other option needs at least one
    // carrier, or it shows MsgTabelaVazia and does not start.
    if (opcao == TOpcao::Inclusao || opcao == TOpcao::Lista)
        return true;
    if (!TConsultasTransportadora(Conexao()).TemTransportadora()) {
        MsgAviso(MsgTabelaVazia);
        return false;
    }
    return true;
}

// Asks FProximoCodigo for a four-wide code on CODTRANSPT of NomeTabela.
QString TFCadTrans::ProximoCod()
{
    // "0001" on an empty table; after "9999" the rightmost four digits.
    return FProximoCodigo(Conexao(), NomeTabela, QStringLiteral("CODTRANSPT"), 4).right(4);
}

void TFCadTrans::AbreOpcao()
{
    // The base opens the option first, so the settings below override its enabling and focus.
    TCadastroPadrao::AbreOpcao();
    if (Opcao == TOpcao::Inclusao) {
        // The proposed code cannot be changed.
        CodTranspt->setEnabled(false);
        Foca(Nome);
        // F9 is handled in TrataTecla, which sends the focus to the CEP field only during
        // Inclusão.
        BarraStatus()->showMessage(QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***"));
    }
}

// The base toggles the bound fields; the city lookups, the city include button and the two boxes
// are handled here.
void TFCadTrans::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    for (QWidget* w : {static_cast<QWidget*>(Cidade->MostraCidade), static_cast<QWidget*>(Cidade->BtIncluiCidade),
                       static_cast<QWidget*>(Cidade->MostraTipoPes), static_cast<QWidget*>(CadFornecedor),
                       static_cast<QWidget*>(TransporteProprio)})
        w->setEnabled(habilita);
    // Follows the box, so enabling the screen never enables the supplier code of an unchecked
    // carrier.
    CodEmFornece->setEnabled(habilita && CadFornecedor->isChecked());
}

void TFCadTrans::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // The city block and the unbound widgets are cleared here, after the base clears the bound
    // fields.
    Cidade->Limpa();
    CadFornecedor->setChecked(false);
    TransporteProprio->setChecked(false);
    MostraFornec->clear();
}

void TFCadTrans::MostraFornecedor()
{
    // An empty code clears the label without querying; otherwise the label shows whatever
    // NomeFornecedor returns for the code.
    const QString codigo = CodEmFornece->text().trimmed();
    MostraFornec->setText(
        codigo.isEmpty() ? QString()
                         : TConsultasTransportadora(Conexao()).NomeFornecedor(codigo));
}

void TFCadTrans::MostraRegistro()
{
    // The base fills the bound fields first; on an empty table nothing else is read.
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    if (t.IsEmpty())
        return;
    // The city block gets all six of its values in one call, including CGCCPF, which has no column
    // binding in kCamposTransp.
    Cidade->Mostra(t.FieldByName(QStringLiteral("ESTADO")).AsString(), t.FieldByName(QStringLiteral("CODCIDADE")).AsString(),
                   t.FieldByName(QStringLiteral("CEP")).AsString(), t.FieldByName(QStringLiteral("PESSOA_FJ")).AsString(),
                   t.FieldByName(QStringLiteral("CGCCPF")).AsString(), t.FieldByName(QStringLiteral("INSCEST")).AsString());
    // "ABC1234" splits into "ABC" and "1234"; a shorter value such as "AB" gives "AB" and "".
    const QString placa = t.FieldByName(QStringLiteral("PLACA")).AsString();
    PlacaIni->setText(placa.left(3));
    PlacaFim->setText(placa.mid(3, 4));
    // Only "S" checks the boxes. CadFornecedor is set before CodEmFornece because unchecking it
    // clears the code, which would otherwise wipe the value loaded on the next line.
    CadFornecedor->setChecked(t.FieldByName(QStringLiteral("CADFORNECEDOR")).AsString() == QLatin1String("S"));
    TransporteProprio->setChecked(t.FieldByName(QStringLiteral("TRANSPORTEPROPRIO")).AsString() == QLatin1String("S"));
    CodEmFornece->setText(t.FieldByName(QStringLiteral("CODEMFORNECE")).AsString());
    MostraFornecedor();
}

void TFCadTrans::PGravaCampos(bool inclusao)
{
    // Runs after the base has written the bound columns, so these values are the ones stored.
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    // The document is stored as digits only, whatever mask the field shows.
    t.FieldByName(QStringLiteral("CGCCPF")).SetAsString(Cidade->DocumentoDigitos());
    // Each half is trimmed before joining, so "AB " and "12" store "AB12".
    t.FieldByName(QStringLiteral("PLACA")).SetAsString(PlacaIni->text().trimmed() + PlacaFim->text().trimmed());
    t.FieldByName(QStringLiteral("CADFORNECEDOR")).SetAsString(CadFornecedor->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    t.FieldByName(QStringLiteral("TRANSPORTEPROPRIO"))
        .SetAsString(TransporteProprio->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Without the box the carrier is linked to no supplier.
    t.FieldByName(QStringLiteral("CODEMFORNECE"))
        .SetAsString(CadFornecedor->isChecked() ? CodEmFornece->text().trimmed() : QString());
}

// ---------------------------------------------------------------- checks

bool TFCadTrans::NomeExit2()
{
    // A locked field passes; a name of blanks only counts as empty and is refused.
    if (!Nome->isEnabled() || !Nome->text().trimmed().isEmpty())
        return true;
    return Recusa(Nome, QStringLiteral("O nome da transportadora não pode ficar em Branco!"), false);
}

bool TFCadTrans::EnderecoExit2()
{
    // Same rule as the name: blanks only are refused, a locked field passes.
    if (!Endereco->isEnabled() || !Endereco->text().trimmed().isEmpty())
        return true;
    return Recusa(Endereco, QStringLiteral("O endereco não pode ficar em Branco!"), false);
}

bool TFCadTrans::PlacaExit2()
{
    // A locked plate passes without a check.
    if (!PlacaIni->isEnabled())
        return true;
    bool naFinal = false;
    // naFinal tells which half holds the error, so the refusal focuses PlacaIni or PlacaFim
    // accordingly.
    const QString erro = FErroPlacaTransportadora(PlacaIni->text(), PlacaFim->text(), &naFinal);
    return erro.isEmpty() || Recusa(naFinal ? PlacaFim : PlacaIni, erro, false);
}

bool TFCadTrans::CodEmForneceExit2()
{
    // While the box is unchecked the code is disabled and this check passes.
    if (!CodEmFornece->isEnabled())
        return true;
    QString codigo = CodEmFornece->text().trimmed();
    // Enter on an empty code: the supplier search; nothing chosen leaves
    // the focus in the code.
    if (codigo.isEmpty() && UltimaTecla == Tecla::Enter && !FPesqFornece) {
        ResultadoPesqFornece().Limpa();
        QPointer<TFPesqFornece> pesquisa = new TFPesqFornece(this);
        ExecutaDialogo(pesquisa);
        if (pesquisa) // it may have freed itself on closing
            pesquisa->deleteLater();
        // The key is reset so nothing left over from the dialog is taken as Enter.
        UltimaTecla = 0;
        if (ResultadoPesqFornece().Vazio()) {
            Foca(CodEmFornece);
            return true;
        }
        CodEmFornece->setText(ResultadoPesqFornece().Codigo);
        codigo = CodEmFornece->text().trimmed();
        // A picked code counts as Enter, so the code below moves the focus on to EMail.
        UltimaTecla = Tecla::Enter;
    }
    if (codigo.isEmpty())
        return true;
    // Short codes are left-padded to six digits, e.g. "42" becomes "000042", before the lookup.
    codigo = ZeroEsquerda(codigo, 6);
    CodEmFornece->setText(codigo);
    if (!TConsultasTransportadora(Conexao()).FornecedorExiste(codigo))
        return Recusa(CodEmFornece, QStringLiteral("Código do Fornecedor Não Cadastrado!"));
    MostraFornecedor();
    // Only Enter moves on; leaving by another key keeps the focus where it went.
    if (UltimaTecla == Tecla::Enter)
        Foca(EMail);
    return true;
}

// ---------------------------------------------------------------- search

void TFCadTrans::OpcaoPesquisa()
{
    // The panel is shown before the base opens the search, and the search text is cleared after
    // it.
    BarraStatus()->showMessage(QStringLiteral("Digite parte ou completo o conteúdo a ser pesquisado."));
    PainelPesquisa->show();
    TCadastroPadrao::OpcaoPesquisa();
    EPesquisa->clear();
    Foca(EPesquisa);
}

void TFCadTrans::BtPesquisarClick()
{
    TTable& t = Tabela();
    // The filter stays on the table, so the grid and the listing see only the matching rows until
    // Voltar.
    t.SetWhere(QStringLiteral("NOME like :PNOME"));
    const QString texto = EPesquisa->text();
    // Inicial matches from the start, Contido anywhere: "ABC" becomes "ABC%" or "%ABC%". An empty
    // text becomes "%".
    t.ParamByName(QStringLiteral("PNOME")).SetValue(RbContido->isChecked() ? QLatin1Char('%') + texto + QLatin1Char('%')
                                                                          : texto + QLatin1Char('%'));
    t.Open();
    // With no match, a message is shown and the focus stays in the search text.
    if (t.IsEmpty()) {
        MsgInformacao(QStringLiteral("Não existem dados cadastrados!"), QStringLiteral("Informação"));
        Foca(EPesquisa);
        return;
    }
    // The table and the grid both go to the first match before the grid takes the focus.
    t.First();
    Grade()->selectRow(0);
    Foca(Grade());
}

void TFCadTrans::Voltar()
{
    // The whole table again, in code order.
    PainelPesquisa->hide();
    // Clears the name filter set by BtPesquisarClick before the base leaves the search.
    Tabela().SetWhere(QString());
    Tabela().Open();
    BarraStatus()->clearMessage();
    TCadastroPadrao::Voltar();
}

// ---------------------------------------------------------------- listing

void TFCadTrans::PGeraImpressao(TEscritorLista& escritor)
{
    // Header, columns and width come from the configuration set in Configura.
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TConsultasTransportadora consultas(Conexao());
    TTable& t = Tabela();
    // The lambda reads the current row, so it must be called while the loop is positioned on that
    // carrier.
    auto campo = [&t](const char* coluna) { return t.FieldByName(QString::fromLatin1(coluna)).AsString(); };
    // Every carrier of the table as it stands (all of them, or those found).
    for (t.First(); !t.Eof(); t.Next()) {
        // Each carrier looks up its city name by code; the pieces carry their own column and
        // end-of-line flag.
        for (const TTextoTransportadora& texto : FLinhasListaTransportadora(campo, consultas.NomeCidade(campo("CODCIDADE"))))
            escritor.Coluna(texto.Texto, texto.Coluna, texto.FimLinha);
    }
    escritor.Finaliza();
}

// ---------------------------------------------------------------- keys

bool TFCadTrans::TrataTecla(QKeyEvent* e)
{
    // This form's keys come first, then the city block's, then the base's; the first handler that
    // takes the key stops the rest.
    QWidget* foco = focusWidget();
    if (e->key() == Qt::Key_F9 && Opcao == TOpcao::Inclusao) {
        Foca(Cidade->Cep);
        return true;
    }
    // Enter in the search text runs the search instead of moving on.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && foco == EPesquisa) {
        BtPesquisarClick();
        return true;
    }
    if (Cidade->TrataTecla(e))
        return true;
    return TCadastroPadrao::TrataTecla(e);
}
