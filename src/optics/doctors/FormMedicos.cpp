/*
 * Implements the doctors register on top of TCadastroPadrao. The fields are declared from two
 * tables of TCampoMedico. Each entry creates an edit, stores it in its member and attaches its
 * check. Between the two tables come the CEP button, and after the second come the city list and
 * the add-city button. After the fields exist, the constructor applies kConfigTFormMedicos and
 * Prepara, then reads the phone mask and the "code by branch" flag through Consultas(). Phone and
 * CEP are stored as digits only: MostraRegistro and FormataTelefone put the mask back.
 * MostraCidade is refilled with the cities of EditEstado and kept in step with EditCodCidade in
 * both directions.
 */
#include "optics/doctors/FormMedicos.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/MascaraEdit.h"
#include "optics/doctors/ConsultasMedicos.h"
#include "optics/doctors/FormPesquisaMedicos.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

// Set at the end of the constructor. Being a QPointer, it turns null when the form is destroyed.
QPointer<TFormMedicos> FormMedicos;

namespace {

// The phone's digits put through the stored mask ("!(99)9999-9999;0;_"):
// every mask digit place takes the next digit, literals are copied.
QString FormataTelefone(const QString& mascara, const QString& digitos)
{
    // The '!' is dropped, and everything after the first ';' is ignored.
    const QString m = mascara.section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('!'));
    // Without a mask, the stored digits are shown as they are.
    if (m.isEmpty())
        return digitos;
    QString r;
    int d = 0;
    for (QChar c : m) {
        // Example: mask "(99)9999-9999" with digits "1123456789" gives "(11)2345-6789". With
        // digits "11234", the missing places become blanks, giving "(11)234 -    ", which the
        // final trim cuts to "(11)234 -".
        if (c == QLatin1Char('9') || c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (d < digitos.size())
                r += digitos.at(d++);
            else
                r += QLatin1Char(' ');
        } else {
            r += c;
        }
    }
    return r.trimmed();
}

} // namespace

namespace {
// LarguraChave 8 and ChaveInteira match the 8-place codes of FProximoCodigo. The offsets
// 000/007/070/085 in ColunasLista are the same offsets PGeraImpressao passes to Coluna.
const TConfigCadastro kConfigTFormMedicos{
    .NomeTabela = QStringLiteral("MEDICO"),
    .OrdemChave = QStringLiteral("CODIGO"),
    .OrdemPesquisa = QStringLiteral("NOME"),
    .LarguraChave = 8,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Nenhum registro para alterar."),
    .MsgChaveBranco = QStringLiteral("O campo do código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Médico não cadastrado."),
    .MsgChaveNaoCadastrada = QStringLiteral("Médico não cadastrado."),
    .MsgChaveJaCadastrada = QStringLiteral("Já existe um registro gravado com o mesmo código.\rA operação será cancelada."),
    .MsgConfirmaExclusao = QStringLiteral("Confirma a exclusão deste registro?"),
    .MsgErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão:"),
    .TituloLista = QStringLiteral("Relação de Médicos"),
    .ColunasLista = {QStringLiteral("Codigo,000;Nome,007;CRM,070;Telefone,085")},
    .LarguraLista = 100,
    .NomeRelatorio = QStringLiteral("FormMedicos"),
    .NomeGrade = QStringLiteral("GridMedicos"),
    .ColunasGrade = {QStringLiteral("NOME"), QStringLiteral("CODIGO"), QStringLiteral("CRM"), QStringLiteral("ENDERECO")},
    .TitulosGrade = {QStringLiteral("Médico"), QStringLiteral("Código"), QStringLiteral("CRM"), QStringLiteral("Endereco")},
};
}

// A field of the register: its declaration, the member that keeps it and
// its own check.
struct TCampoMedico {
    TDefCampo def;
    // Member that receives the created edit. It is null for fields no member keeps, such as
    // Clínica, whose edit is then reached only through the base class.
    QLineEdit* TFormMedicos::*membro = nullptr;
    // Check wired into the field's declaration. It is null when the field has only the base
    // class's own rules.
    bool (TFormMedicos::*valida)() = nullptr;
};

namespace {

using FM = TFormMedicos;

TDefCampo Def(const char* rotulo, const char* nome, const char* coluna, int tamanho, int largura)
{
    // The label is read as UTF-8 because it carries accents; the object and column names are plain
    // Latin-1.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome), QString::fromLatin1(coluna))
        .Tamanho(tamanho)
        .Largura(largura);
}

// Up to the CEP (its button follows it), then up to the city (its list follows it).
const TCampoMedico kCamposMedico[] = {
    {Def("Código", "EditCodigo", "CODIGO", 8, 80).Chave(), &FM::EditCodigo},
    {Def("CRM", "EditCRM", "CRM", 5, 60).Maiusculas(), &FM::EditCRM, &FM::ValidaCrm},
    {Def("Nome", "EditNome", "NOME", 60, 300).Maiusculas().Obrigatorio(QStringLiteral("O campo nome não pode ficar em branco.")),
     &FM::EditNome},
    {Def("Clínica", "EditClinica", "CLINICA", 30, 200).Maiusculas().NovaLinha()},
    {Def("Endereço", "EditEndereco", "ENDERECO", 60, 300).Maiusculas()
         .Obrigatorio(QStringLiteral("O campo endereço não pode ficar em branco.")),
     &FM::EditEndereco},
    {Def("CEP", "MaskEditCEP", "CEP", 0, 80).Mascara(QStringLiteral("99999-999;_")).NovaLinha(), &FM::MaskEditCEP,
     &FM::ValidaCep},
};
// Declared after btCep, so Fone through Cidade follow the CEP button. The city list and its add
// button are placed after Cidade.
const TCampoMedico kCamposEndereco[] = {
    {Def("Fone", "MaskEditFone", "TELEFONE", 15, 120), &FM::MaskEditFone, &FM::ValidaTelefone},
    {Def("Bairro", "EditBairro", "BAIRRO", 30, 200).Maiusculas()
         .Obrigatorio(QStringLiteral("O campo bairro não pode ficar em branco.")),
     &FM::EditBairro},
    {Def("Estado", "EditEstado", "CODESTADO", 2, 40).Maiusculas().NovaLinha(), &FM::EditEstado, &FM::ValidaEstado},
    {Def("Cidade", "EditCodCidade", "CODCIDADE", 5, 60), &FM::EditCodCidade, &FM::ValidaCidade},
};

} // namespace

// Copies each declaration so the shared static table stays untouched. The check is wrapped in a
// lambda that captures this and calls the member function on the form. Must run before any code
// uses the stored members.
void TFormMedicos::DeclaraCampos(std::span<const TCampoMedico> campos)
{
    for (const TCampoMedico& c : campos) {
        TDefCampo def = c.def;
        if (c.valida)
            def.Valida([this, valida = c.valida] { return (this->*valida)(); });
        QLineEdit* edit = Campo(def);
        if (c.membro)
            this->*c.membro = edit;
    }
}

TFormMedicos::TFormMedicos(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FormMedicos"));
    setWindowTitle(QStringLiteral("Cadastro de Médicos"));

    // The declaration order is the layout order: the CEP button is placed right after the CEP
    // field, and the city widgets after the city field.
    DeclaraCampos(kCamposMedico);
    MaskEditCEP->setProperty("SemLiterais", true);
    btCep = TDeclaraPagina::CriaBotao(
        TDefBotao(QStringLiteral("Cep"), QStringLiteral("btCep"))
            .Dica(QStringLiteral("Clique aqui p/ atualizar o endereço de acordo com o Cep digitado.")).SemFoco(),
        PainelCampos());
    Coloca(nullptr, btCep);
    DeclaraCampos(kCamposEndereco);
    MostraCidade = new QComboBox(PainelCampos());
    MostraCidade->setObjectName(QStringLiteral("MostraCidade"));
    MostraCidade->setMinimumWidth(240);
    Coloca(nullptr, MostraCidade);
    BtIncluiCidade = TDeclaraPagina::CriaBotao(
        TDefBotao(QStringLiteral("+"), QStringLiteral("BtIncluiCidade")).Dica(QStringLiteral("Inclui cidade")).SemFoco(),
        PainelCampos());
    Coloca(nullptr, BtIncluiCidade);
    // Opens the screen registered as "TCadCid". MostraCidade is not refreshed here; it is refilled
    // the next time the state is checked or a record is shown.
    connect(BtIncluiCidade, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TCadCid")); });
    connect(btCep, &QPushButton::clicked, this, [this] {
        if (!FSoNumeros(MaskEditCEP->text()).isEmpty())
            PBuscaCep();
    });
    connect(EditCodCidade, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited fires only on typing, so the setText in the activated handler does not echo
        // back. The typed code is padded to 5 places to match the item data. An empty text clears
        // the selection, and a code not in the list gives -1.
        MostraCidade->setCurrentIndex(t.trimmed().isEmpty() ? -1 : MostraCidade->findData(ZeroEsquerda(t.trimmed(), 5)));
    });
    // activated fires only when the user picks an item, so setting the index from code never
    // rewrites EditCodCidade.
    connect(MostraCidade, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            EditCodCidade->setText(MostraCidade->itemData(i).toString());
    });

    // Needs the fields above already declared, which is why it comes after all the Coloca calls.
    Configura(kConfigTFormMedicos);
    Prepara();

    m_mascaraTelefone = Consultas().FMascaraTelefone().trimmed();
    // Only a stored value that reads as the number 1 turns code-by-branch on; empty or any other
    // text leaves it off.
    m_codigoPorFilial = Consultas().FCodigoPorFilial().trimmed().toDouble() == 1;
    // Without a mask, the phone edit takes free text and ValidaTelefone accepts it as typed.
    if (!m_mascaraTelefone.isEmpty())
        MaskEditFone->setInputMask(FMascaraEditQt(m_mascaraTelefone));
    FormMedicos = this;
}

namespace {

// What an option does to a record, as the warning of an empty register says it.
QString VerboDaOpcao(TOpcao opcao)
{
    switch (opcao) {
    case TOpcao::Alteracao: return QStringLiteral("alterar");
    case TOpcao::Exclusao: return QStringLiteral("excluir");
    case TOpcao::Consulta: return QStringLiteral("consultar");
    case TOpcao::Lista: return QStringLiteral("listar");
    default: return QStringLiteral("pesquisar");
    }
}

} // namespace

bool TFormMedicos::PodeIniciarOpcao(TOpcao opcao)
{
    // Inclusion is always possible. Every other option needs at least one record, otherwise it is
    // refused with a warning naming the option's verb.
    if (opcao == TOpcao::Inclusao || !Tabela().IsEmpty())
        return true;
    MsgAviso(QStringLiteral("Nenhum registro para %1.").arg(VerboDaOpcao(opcao)));
    return false;
}

void TFormMedicos::AbreOpcao()
{
    TCadastroPadrao::AbreOpcao();
    // Runs after the base has opened the option, so the disabled code and the focus on CRM
    // override whatever the base set.
    if (Opcao == TOpcao::Inclusao) {
        // The code is proposed, never typed.
        EditCodigo->setEnabled(false);
        Foca(EditCRM);
        BarraStatus()->showMessage(QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***"));
    }
}

QString TFormMedicos::ProximoCod()
{
    // The branch used is the login company's code. FProximoCodigo compares it with the first two
    // characters of stored codes.
    return Consultas().FProximoCodigo(m_codigoPorFilial, LoginContext().CodEmpresa);
}

void TFormMedicos::OpcaoPesquisa()
{
    TFormPesquisaMedicos pesquisa(this);
    const QString codigo = pesquisa.FPesquisaMedico(Conexao());
    // An empty code means the search was left without a choice, so the option is cancelled.
    if (codigo.isEmpty()) {
        Cancelar();
        return;
    }
    // The table is put back in key order before the record is located by CODIGO. The register then
    // shows it as a query.
    ReordenaTabela(OrdemChave);
    Tabela().Locate(QStringLiteral("CODIGO"), codigo);
    Opcao = TOpcao::Consulta;
    EmConsulta = true;
    VoltaCons();
}

void TFormMedicos::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    // These three widgets are not declared fields, so they are enabled and disabled here to follow
    // the base.
    MostraCidade->setEnabled(habilita);
    BtIncluiCidade->setEnabled(habilita);
    btCep->setEnabled(habilita);
}

void TFormMedicos::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // Removes the items as well as the selection. The list is refilled only by CarregaCidades.
    MostraCidade->clear();
}

void TFormMedicos::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // Set again after the base, from the raw digits, so the input mask of the phone edit lays them
    // out.
    MaskEditFone->setText(Tabela().FieldByName(QStringLiteral("TELEFONE")).AsString());
    CarregaCidades();
    // Cities are loaded for the record's state before selecting its code. A code not found leaves
    // no item selected.
    MostraCidade->setCurrentIndex(MostraCidade->findData(EditCodCidade->text().trimmed()));
}

void TFormMedicos::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    // Runs after the base so these two columns end up as digits only, with the mask literals
    // stripped.
    Tabela().FieldByName(QStringLiteral("TELEFONE")).SetAsString(FSoNumeros(MaskEditFone->text()));
    Tabela().FieldByName(QStringLiteral("CEP")).SetAsString(FSoNumeros(MaskEditCEP->text()));
}

void TFormMedicos::PGeraImpressao(TEscritorLista& escritor)
{
    const auto consulta = Consultas().FAbreListagem();
    TQueryBdeDbExpress& q = *consulta;
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    while (!q.Eof()) {
        escritor.Coluna(q.FieldByName(QStringLiteral("CODIGO")).AsString(), 0, false);
        escritor.Coluna(q.FieldByName(QStringLiteral("NOME")).AsString(), 7, false);
        escritor.Coluna(q.FieldByName(QStringLiteral("CRM")).AsString(), 70, false);
        // The phone is stored as digits, so it goes through the mask read in the constructor to
        // appear formatted in the listing.
        escritor.Coluna(FormataTelefone(m_mascaraTelefone, q.FieldByName(QStringLiteral("TELEFONE")).AsString()), 85, true);
        q.Next();
    }
    escritor.Finaliza();
}

void TFormMedicos::AvisaFalhaGravacao(const QString& erro)
{
    BarraStatus()->clearMessage();
    // The '\r' puts the error text on its own line under the heading in the message.
    MsgAviso((Opcao == TOpcao::Inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão:")
                                         : QStringLiteral("Ocorreu um erro durante a alteração:"))
             + QLatin1Char('\r') + erro);
}

bool TFormMedicos::TeclaFuncao(int numero)
{
    // F9 takes an inclusion to the CEP, whose address fills the rest.
    if (numero == 9) {
        // F9 is always consumed and never reaches the base. It moves focus only during an
        // inclusion with CEP enabled.
        if (Opcao == TOpcao::Inclusao && MaskEditCEP->isEnabled())
            Foca(MaskEditCEP);
        return true;
    }
    return TCadastroPadrao::TeclaFuncao(numero);
}

bool TFormMedicos::eventFilter(QObject* objeto, QEvent* evento)
{
    // The cities are those of the state: it comes first. The focus goes back
    // to the state before the warning, so that closing the box returns there.
    if (evento->type() == QEvent::FocusIn && (objeto == EditCodCidade || objeto == MostraCidade)
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason && EditEstado->isEnabled()
        && EditEstado->text().trimmed().isEmpty()) {
        Foca(EditEstado);
        MsgAviso(QStringLiteral("Informe o estado antes de informar a cidade."));
        return true;
    }
    return TCadastroPadrao::eventFilter(objeto, evento);
}

bool TFormMedicos::ValidaCrm()
{
    const QString crm = EditCRM->text().trimmed();
    if (crm.isEmpty())
        return Recusa(EditCRM, QStringLiteral("O campo CRM não pode ficar em branco."), false);
    // The code is padded to the 8 places of stored codes so the query can exclude this doctor's
    // own row. During an inclusion this is the proposed code.
    const QString codigo = ZeroEsquerda(EditCodigo->text().trimmed(), 8);
    if (Consultas().FCrmDeOutro(crm, codigo))
        return Recusa(EditCRM, QStringLiteral("CRM já cadastrado no sistema."));
    return true;
}

bool TFormMedicos::ValidaTelefone()
{
    // Accepted when the register has no mask, when no digit was typed (the phone is optional), or
    // when the shown text fits the mask. displayText keeps the blank characters, so an incomplete
    // number fails.
    if (m_mascaraTelefone.isEmpty() || FSoNumeros(MaskEditFone->text()).isEmpty()
        || TConsultasMedicos::FTelefoneNaMascara(MaskEditFone->inputMask(), MaskEditFone->displayText()))
        return true;
    return Recusa(MaskEditFone, QStringLiteral("Telefone inválido."));
}

bool TFormMedicos::ValidaCep()
{
    const QString digitos = FSoNumeros(MaskEditCEP->text());
    if (digitos.isEmpty())
        return Recusa(MaskEditCEP, QStringLiteral("O campo CEP não pode ficar em branco."));
    // Example: "12345-6__" leaves 6 digits and is refused.
    if (digitos.size() < 8)
        return Recusa(MaskEditCEP, QStringLiteral("CEP inválido."));
    // Left with Enter: the address comes from the post-office table.
    if (MaskEditCEP->hasFocus() && Opcao == TOpcao::Inclusao && EditEndereco->text().trimmed().isEmpty())
        PBuscaCep();
    return true;
}

bool TFormMedicos::PBuscaCep()
{
    const auto consulta = Consultas().FAbreCep(FSoNumeros(MaskEditCEP->text()));
    TQueryBdeDbExpress& q = *consulta;
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Cep não encontrado."));
        return false;
    }
    const QString tipo = q.FieldByName(QStringLiteral("TIPOLOC")).AsString().trimmed();
    const QString rua = q.FieldByName(QStringLiteral("RUA")).AsString().trimmed();
    // Example: TIPOLOC "R" and RUA "DAS FLORES" give "R. DAS FLORES". Without a type, only the
    // street is used.
    EditEndereco->setText(tipo.isEmpty() ? rua : tipo + QStringLiteral(". ") + rua);
    EditBairro->setText(q.FieldByName(QStringLiteral("BAIRRO1")).AsString().trimmed());
    // The state must be set before CarregaCidades, which reads EditEstado.
    EditEstado->setText(q.FieldByName(QStringLiteral("UF")).AsString().trimmed());
    CarregaCidades();
    const QString cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed();
    if (!cidade.isEmpty()) {
        // Compares the part of the item text before " - " with the CEP's city name. The loop does
        // not stop at the first match, so the last matching item stays selected.
        for (int i = 0; i < MostraCidade->count(); ++i)
            if (MostraCidade->itemText(i).section(QStringLiteral(" - "), 0, 0).trimmed() == cidade) {
                MostraCidade->setCurrentIndex(i);
                EditCodCidade->setText(MostraCidade->itemData(i).toString());
            }
    }
    return true;
}

bool TFormMedicos::ValidaEstado()
{
    const QString estado = EditEstado->text().trimmed();
    if (estado.isEmpty())
        return Recusa(EditEstado, QStringLiteral("O campo estado não pode ficar em branco."));
    if (!Consultas().FEstadoCadastrado(estado))
        return Recusa(EditEstado, QStringLiteral("Estado não cadastrado."));
    // Cities are reloaded for the accepted state, and the typed code is reselected. A code from
    // another state finds no item.
    CarregaCidades();
    MostraCidade->setCurrentIndex(MostraCidade->findData(EditCodCidade->text().trimmed()));
    return true;
}

bool TFormMedicos::ValidaCidade()
{
    const QString codigo = EditCodCidade->text().trimmed();
    if (codigo.isEmpty())
        return Recusa(EditCodCidade, QStringLiteral("O campo cidade não pode ficar em branco."));
    // The code is rewritten padded to 5 places before the check, so both the query and the list
    // lookup use the padded form.
    EditCodCidade->setText(ZeroEsquerda(codigo, 5));
    if (!Consultas().FCidadeCadastrada(EditCodCidade->text(), EditEstado->text().trimmed()))
        return Recusa(EditCodCidade, QStringLiteral("Cidade não cadastrada."));
    MostraCidade->setCurrentIndex(MostraCidade->findData(EditCodCidade->text()));
    return true;
}

void TFormMedicos::CarregaCidades()
{
    MostraCidade->clear();
    const auto consulta = Consultas().FAbreCidades(EditEstado->text().trimmed());
    TQueryBdeDbExpress& q = *consulta;
    while (!q.Eof()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
        // Each item's text is "city - state - code" and its data is the CODCIDADE as read. The " -
        // " separators are what PBuscaCep splits on.
        MostraCidade->addItem(q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed() + QStringLiteral(" - ")
                                  + q.FieldByName(QStringLiteral("ESTADO")).AsString() + QStringLiteral(" - ") + codigo,
                              codigo);
        q.Next();
    }
    // Leaves the list with no selection; each caller picks the item for its own code afterwards.
    MostraCidade->setCurrentIndex(-1);
}
