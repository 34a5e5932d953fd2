/*
 * Manages the branch register (table FILIAIS). The constructor builds the page from kCamposFilial,
 * wires the edits to each other, and registers the fields with the base in the order Ok checks
 * them, from kChecagensFilial and the six period dates. PodeConfirmar runs those checks and then
 * the NF-e required fields. AntesGravar appends or edits the row itself, creates the new branch's
 * auxiliaries, and for the session's own branch keeps the new accounting mask pending until
 * AbreOpcao or VoltaCons applies it. m_ajustandoCGC keeps the CNPJ/CPF mask handlers apart.
 * Deleting the head office "00" is refused, and any other branch is deleted together with its
 * generators and e-mails.
 */
#include "registers/commercial/CadFili.h"
#include "registers/commercial/ConsultasFilial.h"

#include "core/ui/AvisoExclusao.h"
#include "core/ParamEcf.h"
#include "core/Catalogo.h"

#include "core/SaldoCaixa.h"
#include "core/NumeroNotaFiscal.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/FuncoesData.h"
#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/Transacao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/Mensagens.h"
#include "registers/commercial/EmailNFeFilial.h"
#include "registers/commercial/GenPDV.h"
#include "registers/commercial/RegrasFilial.h"

#include <QCheckBox>
#include <algorithm>
#include <iterator>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

QPointer<TCadFili> CadFili;

namespace {
// Masks applied by MostraCGC only after the digits check as a valid CNPJ (14 digits) or CPF (11
// digits).
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;_");
const QString kMascaraCpf = QStringLiteral("999.999.999-99;_");
// PeriodoExit2 writes these into an empty period start or end, so a blank period reads as fully
// open.
const QString kInicioVazio = QStringLiteral("01/01/1901");
const QString kFimVazio = QStringLiteral("01/01/2999");

} // namespace

bool FValidaEmailFilial(const QString& texto) { return FValidaEmail(texto); }

// Returns an error text, or empty when valid, and rewrites the argument trimmed and ending in a
// dot. "##.###" passes and becomes "##.###.", and "##.###." is kept as is. "#####" fails the
// upper-level rule, and "##..#" fails the ".." rule.
QString FVerificaMascaraContabil(QString& mascara)
{
    mascara = mascara.trimmed();
    if (mascara.isEmpty())
        return QStringLiteral("Informe a máscara contábil da filial corrente!");
    for (const QChar c : std::as_const(mascara))
        if (c != QLatin1Char('#') && c != QLatin1Char('.'))
            return QStringLiteral("Máscara inválida. Digite apenas os caracteres \"#\" ou \".\"!");
    if (!mascara.startsWith(QLatin1Char('#')))
        return QStringLiteral("Máscara inválida. A máscara deve começar com o caracter \"#\"!");
    // The last character is left out, so a dot only at the end does not count: "####." is refused.
    if (!mascara.left(mascara.size() - 1).contains(QLatin1Char('.')))
        return QStringLiteral("Máscara inválida. A máscara deve possuir pelo menos um nível superior!");
    if (mascara.contains(QStringLiteral("..")))
        return QStringLiteral("Máscara inválida. O nível \"..\" não é válido!");
    if (mascara.endsWith(QLatin1Char('.')))
        return QString();
    // Adding the final dot would take a 20-character mask past the field's 20 characters, so it is
    // refused instead.
    if (mascara.size() >= 20)
        return QStringLiteral("Máscara inválida. A máscara deve terminar com o caracter \".\"!");
    mascara += QLatin1Char('.');
    return QString();
}

TCadFili::TCadFili(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadFili"));
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    CriaCampos();
    LigaCampos();
    DeclaraCadastro();
    // NF-e and NFS-e set up for the signed-on branch.
    NFeEmUso = FTipoAmbienteNFe(Conexao());
    const bool nfse = FTipoAmbienteNFSe(Conexao());
    SerieNFSe->setVisible(nfse);
    m_lbSerieNFSe->setVisible(nfse);
    mail->setMinimumWidth(NFeEmUso ? 378 : 405);

    Prepara();
    CadFili = this;
}

namespace {

// The branch's fields row by row, each label above its field (a row of the
// page is two rows of the grid).
const TItemPagina kCamposFilial[] = {
    {TDefCampo("Código", "CodEmpresa").Tamanho(2), {0, 0}},
    {TDefCampo("Nome", "NomeEmpresa").Tamanho(30).Maiusculas(), {0, 1, 1, 2}},
    {TDefCaixa("Ativa", "FilialAtiva"), {1, 3}},
    {TDefCampo("Razão Social", "RazaoSocial").Tamanho(50).Maiusculas(), {2, 0, 1, 3}},
    {TDefCampo("CNPJ/CPF", "CGC").Tamanho(14), {2, 3}},
    {TDefCampo("Insc. Estadual", "InscEst").Tamanho(15), {4, 0}},
    {TDefCampo("Insc. Municipal", "InscMun").Tamanho(15), {4, 1}},
    {TDefCampo("Código CNAE", "CNAE").Tamanho(7), {4, 2}},
    {TDefCampo("Reg, na Junta Comercial", "RegistroJunta").Tamanho(20), {4, 3}},
    {TDefCampo("NIRE", "Nire").Tamanho(50), {6, 0}},
    {TDefCampo("Sigla da Filial", "edtSiglaFil").Tamanho(5), {6, 1}},
    {TDefCampo("Código do Caps", "CodCaps").Numerico(0).Tamanho(9), {6, 2}},
    {TDefCaixa("Usar IPI", "UsarIPI"), {7, 3}},
    {TDefCampo("Logradouro", "Endereco").Tamanho(50), {8, 0, 1, 2}},
    {TDefCampo("Número", "Numero").Tamanho(5), {8, 2}},
    {TDefCampo("Complemento", "Complemento").Tamanho(60), {8, 3}},
    {TDefCampo("Bairro", "Bairro").Tamanho(30), {10, 0}},
    {TDefCampo("Estado", "Estado").Tamanho(2).Maiusculas(), {10, 1}},
    {TDefCampo("Cidade", "CodCidade").Tamanho(5), {10, 2}},
    {TDefCombo(QString(), "MostraCidade", {}, {}), {11, 3}},
    {TDefCampo("CEP", "CEP").Mascara("99999-999;_"), {10, 4}},
    {TDefCampo("Telefone", "Telefone").Tamanho(15), {12, 0}},
    {TDefCampo("E-mail", "mail").Tamanho(50), {12, 1, 1, 2}},
    {TDefCampo("Máscara Contábil", "MascaraCont").Tamanho(20), {12, 4}},
    {TDefCampo("Série \"U\" NF Saída (Sintegra):", "SerieSintegra").Tamanho(2).Maiusculas(), {14, 0}},
    {TDefCampo("Série \"D\" NF Saída (Sintegra):", "SerieSintegraD").Tamanho(2).Maiusculas(), {14, 1}},
    {TDefCampo("CFOP(Livros):", "CFOPNotaSerieD").Tamanho(4), {14, 2}},
    {TDefCampo("Espécie NF saída:", "EspecieNF").Tamanho(5), {14, 3}},
    {TDefCampo("Série NFS-e:", "SerieNFSe").Tamanho(2).Maiusculas(), {14, 4}},
    {TDefCampo("Período de Lançamentos Contábeis", "RecIni").Data(), {16, 0}},
    {TDefCampo("a", "RecFim").Data(), {16, 1}},
    {TDefCampo("Período de Recebimentos Contábeis", "LancIni").Data(), {16, 2}},
    {TDefCampo("a", "LancFim").Data(), {16, 3}},
    {TDefCampo("Período de Lançamentos Fiscais", "FiscalIni").Data(), {16, 4}},
    {TDefCampo("a", "FiscalFim").Data(), {16, 5}},
    {TDefCampo("Sócio Principal", "Socio").Tamanho(60), {18, 0, 1, 2}},
    {TDefCampo("CPF-Sócio", "CpfSocio").Tamanho(18), {18, 2}},
    {TDefCampo("Contador", "Contador").Tamanho(50), {18, 3, 1, 2}},
    {TDefCampo("CRC", "Crc").Tamanho(10), {18, 5}},
};

// After the key, the fields Ok checks, in its order: each with its column
// (none: written by the screen) and its check.
struct TChecagemFilial {
    // Member pointers, so one table serves every screen and AdicionaCampo can reach the edit
    // through this->*.
    QLineEdit* TCadFili::*edit;
    const char* coluna;
    // Run on this screen; false refuses the save, and each check returns true for a disabled field
    // except mailExit2.
    bool (TCadFili::*valida)();
};
// Order matters: CodCidadeExit2 checks the state before EstadoExit2 runs, which is why EstadoExit2
// tests existence only on inclusion.
const TChecagemFilial kChecagensFilial[] = {
    {&TCadFili::NomeEmpresa, "NOMEEMPRESA", &TCadFili::NomeEmpresaExit2},
    {&TCadFili::RazaoSocial, "RAZAOSOCIAL", &TCadFili::RazaoSocialExit2},
    {&TCadFili::CGC, "", &TCadFili::CGCExit2},
    {&TCadFili::mail, "EMAIL", &TCadFili::mailExit2},
    {&TCadFili::Endereco, "ENDERECO", &TCadFili::EnderecoExit2},
    {&TCadFili::CodCidade, "CODCIDADE", &TCadFili::CodCidadeExit2},
    {&TCadFili::CEP, "CEP", &TCadFili::CEPExit2},
    {&TCadFili::Estado, "ESTADO", &TCadFili::EstadoExit2},
    {&TCadFili::MascaraCont, "", &TCadFili::MascaraContExit2},
};

// The fields the NF-e needs filled, with what is said when one is blank.
const std::pair<QLineEdit* TCadFili::*, const char*> kObrigatoriosNFe[] = {
    {&TCadFili::InscEst, "Inscrição Estadual não pode ficar em branco."},
    {&TCadFili::Numero, "Número não pode ficar em branco."},
    {&TCadFili::mail, "Email não pode ficar em branco."},
    {&TCadFili::CNAE, "Código CNAE não pode ficar em branco."},
};

// The periods' dates: each with its column, its period, whether it starts
// the period and the date at the other end.
struct TDataFilial {
    TEditData* TCadFili::*edit;
    const char* coluna;
    TPeriodoFilial periodo;
    bool inicio;
    // The date at the other end, passed to FErroPeriodoFilial to compare the period's ends.
    TEditData* TCadFili::*outro;
};
// MostraRegistro, PGravaCampos and PeriodoExit2 all walk this table, so one row here covers
// loading, saving and checking a date.
const TDataFilial kDatasFilial[] = {
    {&TCadFili::RecIni, "LANCINICIO", TPeriodoFilial::Rec, true, &TCadFili::RecFim},
    {&TCadFili::RecFim, "LANCFIM", TPeriodoFilial::Rec, false, &TCadFili::RecIni},
    {&TCadFili::LancIni, "ABERTOINICIO", TPeriodoFilial::Lanc, true, &TCadFili::LancFim},
    {&TCadFili::LancFim, "ABERTOFIM", TPeriodoFilial::Lanc, false, &TCadFili::LancIni},
    {&TCadFili::FiscalIni, "ABERTOINIFISC", TPeriodoFilial::Fiscal, true, &TCadFili::FiscalFim},
    {&TCadFili::FiscalFim, "ABERTOFIMFISC", TPeriodoFilial::Fiscal, false, &TCadFili::FiscalIni},
};

// The register's table, messages, listing and search grid.
const TConfigCadastro kConfigFilial{
    .NomeTabela = QStringLiteral("FILIAIS"),
    .OrdemChave = QStringLiteral("CODEMPRESA"),
    .OrdemPesquisa = QStringLiteral("NOMEEMPRESA"),
    .CampoBusca = QStringLiteral("NOMEEMPRESA"),
    .LarguraChave = 2,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma filial cadastrada!"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código inválido!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão desta filial?"),
    .TituloLista = QStringLiteral("Relatório Filiais"),
    .ColunasLista = {QStringLiteral("Codigo,000; Nome,008; CNPJ,040; Insc.Estadual,060"),
                     QStringLiteral("Estado,000; Cidade,008; Endereco,030; Bairro,060; CEP,081")},
    .LarguraLista = 97,
    .NomeRelatorio = QStringLiteral("CadFili"),
    .NomeGrade = QStringLiteral("GridFiliais"),
    .ColunasGrade = {QStringLiteral("NOMEEMPRESA"), QStringLiteral("CODEMPRESA"), QStringLiteral("CGC"),
                     QStringLiteral("INSCEST")},
    .TitulosGrade = {QStringLiteral("Empresa"), QStringLiteral("Código"), QStringLiteral("CGC"),
                     QStringLiteral("Insc. Estadual")},
};

// The fields Ok does not check, by name, with their columns (none: not
// written with the row).
const std::pair<const char*, const char*> kColunasSemChecagem[] = {
    {"MostraCidade", ""},     {"InscEst", "INSCEST"},         {"InscMun", "INSCMUNICIPAL"},
    {"CNAE", "CODCNAE"},      {"RegistroJunta", "REGISTROJUNTA"}, {"Nire", "NIRE"},
    {"edtSiglaFil", "SIGLA"}, {"CodCaps", "CODCAPS"},         {"Numero", "NUMERO"},
    {"Complemento", "COMPLEMENTO"}, {"Bairro", "BAIRRO"},     {"Telefone", "TELEFONE"},
    {"SerieSintegra", "SERIESINTEGRA"}, {"SerieSintegraD", "SERIESINTEGRAD"}, {"CFOPNotaSerieD", ""},
    {"EspecieNF", "ESPECIENF"}, {"SerieNFSe", "SERIEFILIAISSERVICO"}, {"Socio", "SOCIOPRINCIPAL"},
    {"CpfSocio", "CPFPRINCIPAL"}, {"Contador", "NOMECONTADORPRINCIPAL"}, {"Crc", "CRCPRINCIPAL"},
};

} // namespace

void TCadFili::CriaCampos()
{
    TDeclaraPagina p(PainelCampos());
    p.rotuloAcima = true;
    // The member names follow kCamposFilial's rows in the same order.
    ATRIBUI_DECLARADOS(p.Declara(kCamposFilial), CodEmpresa, NomeEmpresa, FilialAtiva, RazaoSocial, CGC, InscEst,
                      InscMun, CNAE, RegistroJunta, Nire, edtSiglaFil, CodCaps, UsarIPI, Endereco, Numero, Complemento,
                      Bairro, Estado, CodCidade, MostraCidade, CEP, Telefone, mail, MascaraCont, SerieSintegra,
                      SerieSintegraD, CFOPNotaSerieD, EspecieNF, SerieNFSe, RecIni, RecFim, LancIni, LancFim,
                      FiscalIni, FiscalFim, Socio, CpfSocio, Contador, Crc);
    CFOPNotaSerieD->setToolTip(QStringLiteral("CFOP para nota fiscal de saída serie \"D\" no Livros Fiscais"));
    // Labels are looked up by the "Lb" + field name that the page gives them; LigaCampos hides and
    // shows these two together with their fields.
    lbCFOPNotaSerieD = PainelCampos()->findChild<QLabel*>(QStringLiteral("LbCFOPNotaSerieD"));
    m_lbSerieNFSe = PainelCampos()->findChild<QLabel*>(QStringLiteral("LbSerieNFSe"));
    sbEmails = new QToolButton(PainelCampos());
    sbEmails->setObjectName(QStringLiteral("sbEmails"));
    sbEmails->setText(QStringLiteral("..."));
    sbEmails->setToolTip(QStringLiteral("Cadastro de emails para Nfe."));
    sbEmails->setVisible(false);
    sbEmails->setProperty(PropriedadeTag, 99);
    p.Em(sbEmails, {13, 3});
    // Puts the e-mail button between the e-mail and the mask in tab order, where its grid cell
    // sits.
    QWidget::setTabOrder(mail, sbEmails);
    QWidget::setTabOrder(sbEmails, MascaraCont);
    connect(sbEmails, &QToolButton::clicked, this, [this] { sbEmailsClick(); });
    // textEdited fires only for typing, not for setText, so lower-casing does not call itself
    // again. The cursor is restored because setText moves it to the end.
    connect(mail, &QLineEdit::textEdited, mail, [this](const QString& t) {
        if (t != t.toLower()) {
            const int p = mail->cursorPosition();
            mail->setText(t.toLower());
            mail->setCursorPosition(p);
        }
    });
    // Column 8 lies past every column the fields use, so it takes the spare width and the fields
    // keep their sizes.
    p.grade->setColumnStretch(8, 1);
}

void TCadFili::LigaCampos()
{
    // The CNPJ/CPF edit loses its mask as soon as it holds no digit.
    connect(CGC, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A masked edit that has been cleared, e.g. "__.___.___/____-__", loses its mask, so the
        // user can type either a CPF or a CNPJ. The flag skips this while MostraCGC is setting the
        // mask itself.
        if (!m_ajustandoCGC && !CGC->inputMask().isEmpty() && FSoNumeros(t).isEmpty())
            RemoveMascaraCGC();
    });
    // Reloads the city list on every change of the state text, keeping the typed city when it is
    // still in the list.
    connect(Estado, &QLineEdit::textChanged, this, [this] { CarregaCidades(); });
    // activated fires only on a user choice; the item's data is the city code, copied into
    // CodCidade.
    connect(MostraCidade, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            CodCidade->setText(MostraCidade->itemData(i).toString());
    });
    connect(SerieSintegraD, &QLineEdit::textChanged, this, [this](const QString& t) {
        const bool mostra = !t.trimmed().isEmpty();
        CFOPNotaSerieD->setVisible(mostra);
        lbCFOPNotaSerieD->setVisible(mostra);
    });
    // Strips anything but digits. The setText raises textChanged once more, but then the text
    // equals its digits and nothing changes.
    connect(CFOPNotaSerieD, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString digitos = FSoNumeros(t);
        if (digitos != t)
            CFOPNotaSerieD->setText(digitos);
    });
    // Hidden until SerieSintegraD gets a non-blank text; MostraRegistro's setText on that field
    // shows them again.
    CFOPNotaSerieD->setVisible(false);
    lbCFOPNotaSerieD->setVisible(false);
}

void TCadFili::DeclaraCadastro()
{
    Configura(kConfigFilial);
    // Checks in the order Ok runs them; the rest follow without a check.
    AdicionaCampo(CodEmpresa, QStringLiteral("CODEMPRESA"), true);
    for (const TChecagemFilial& c : kChecagensFilial)
        AdicionaCampo(this->*c.edit, QString::fromLatin1(c.coluna), false, [this, c] { return (this->*c.valida)(); });
    for (TEditData* d : {LancFim, LancIni, RecFim, RecIni, FiscalIni, FiscalFim})
        AdicionaCampo(d, QString(), false, [this, d] { return PeriodoExit2(d); });
    for (const auto& [nome, coluna] : kColunasSemChecagem)
        AdicionaCampo(PainelCampos()->findChild<QWidget*>(QLatin1String(nome)), QLatin1String(coluna));
}

// ---------------------------------------------------------------- helpers

TConsultasFilial TCadFili::Consultas() const
{
    // A fresh query object on the screen's connection for each call.
    return TConsultasFilial(Conexao());
}

void TCadFili::CarregaCidades()
{
    const QString atual = CodCidade->text();
    MostraCidade->clear();
    for (const auto& [codigo, cidade] : Consultas().CidadesDoEstado(Estado->text().trimmed()))
        MostraCidade->addItem(cidade, codigo);
    // findData gives -1 when the typed code is not a city of the new state, which leaves the combo
    // with no selection.
    MostraCidade->setCurrentIndex(MostraCidade->findData(atual));
}

void TCadFili::RemoveMascaraCGC()
{
    // The digits are taken before the mask is dropped, because a masked text includes separators
    // and blanks.
    const QString digitos = FSoNumeros(CGC->text());
    CGC->setInputMask(QString());
    CGC->setMaxLength(14);
    CGC->setText(digitos);
}

void TCadFili::MostraCGC(const QString& digitos)
{
    // Raised so the textChanged handler in LigaCampos does not strip the mask while it is being
    // replaced.
    m_ajustandoCGC = true;
    CGC->setInputMask(QString());
    // 18 is the length of a formatted CNPJ "99.999.999/9999-99". Digits that are not a valid CNPJ
    // or CPF are shown raw, without a mask.
    CGC->setMaxLength(digitos.size() == 14 ? 18 : 14);
    if (digitos.size() == 14 && ValidaCpfCnpj(digitos, QStringLiteral("J")))
        CGC->setInputMask(kMascaraCnpj);
    else if (digitos.size() == 11 && ValidaCpfCnpj(digitos, QStringLiteral("F")))
        CGC->setInputMask(kMascaraCpf);
    CGC->setText(digitos);
    m_ajustandoCGC = false;
}

bool TCadFili::TemContas() const
{
    return Consultas().TemContas(CodEmpresa->text());
}

void TCadFili::AplicaMascaraPendente()
{
    // Copies the mask saved by AntesGravar for the session's own branch into the login context,
    // cut to 20 characters, once.
    if (!m_temMascaraPendente)
        return;
    LoginContext().MascaraCtb = m_mascaraPendente.left(20);
    m_temMascaraPendente = false;
}

void TCadFili::ExcluiEmailsInclusao()
{
    // Only addresses of a code that is not (or no longer) a branch.
    const QString cod = CodEmpresa->text().trimmed();
    // The code is re-queried, so addresses of a branch that was saved meanwhile are kept.
    if (cod.isEmpty()
        || Consultas().FilialExiste(cod))
        return;
    TFCadEmailsNfe::PExcluiEmailsEmpresa(cod);
}

// ---------------------------------------------------------------- checks

bool TCadFili::NomeEmpresaExit2()
{
    if (!NomeEmpresa->isEnabled() || !NomeEmpresa->text().trimmed().isEmpty())
        return true;
    return Recusa(NomeEmpresa, QStringLiteral("Nome da empresa não pode ficar em branco!"));
}

bool TCadFili::RazaoSocialExit2()
{
    if (!RazaoSocial->isEnabled() || !RazaoSocial->text().trimmed().isEmpty())
        return true;
    // Warns without moving the focus, unlike the Recusa calls around it.
    MsgAviso(QStringLiteral("A razão social não pode ficar em branco!"));
    return false;
}

bool TCadFili::CGCExit2()
{
    if (!CGC->isEnabled())
        return true;
    // The mask is removed first so that text() holds only what was typed. toULongLong then fails
    // on any non-digit or empty text, so only plain 11- or 14-digit numbers get to the CPF/CNPJ
    // check.
    RemoveMascaraCGC();
    const QString digitos = CGC->text().trimmed();
    bool numero = false;
    digitos.toULongLong(&numero);
    if (numero && ((digitos.size() == 14 && ValidaCpfCnpj(digitos, QStringLiteral("J")))
                   || (digitos.size() == 11 && ValidaCpfCnpj(digitos, QStringLiteral("F"))))) {
        // Shows the accepted number again with its CPF or CNPJ mask.
        MostraCGC(digitos);
        return true;
    }
    return Recusa(CGC, QStringLiteral("Este número não é válido como CGC nem como CPF."));
}

bool TCadFili::mailExit2()
{
    // Runs even when the field is disabled; only the focus move depends on it being enabled.
    if (FValidaEmailFilial(mail->text().trimmed()))
        return true;
    MsgAviso(QStringLiteral("Email inválido."));
    if (mail->isEnabled())
        Foca(mail);
    return false;
}

bool TCadFili::EnderecoExit2()
{
    if (!Endereco->isEnabled() || !Endereco->text().trimmed().isEmpty())
        return true;
    return Recusa(Endereco, QStringLiteral("O endereço não pode ficar em branco!"));
}

bool TCadFili::CodCidadeExit2()
{
    if (!CodCidade->isEnabled())
        return true;
    // The city is looked up within the state: the state comes first.
    const QString uf = Estado->text().trimmed();
    if (uf.isEmpty())
        return Recusa(Estado, QStringLiteral("O estado não pode ficar em branco!"));
    if (!Consultas().EstadoExiste(uf))
        return Recusa(Estado, QStringLiteral("O estado não está cadastrado!"));
    if (CodCidade->text().trimmed().isEmpty())
        return Recusa(CodCidade, QStringLiteral("Cidade não pode ficar em branco!"));
    // The code is padded by ZeroEsquerda to 5 and written back before the lookup, so the saved
    // code is the one that was checked.
    const QString cod = ZeroEsquerda(CodCidade->text(), 5);
    CodCidade->setText(cod);
    if (!Consultas().CidadeDoEstado(cod, uf))
        return Recusa(CodCidade, QStringLiteral("Código da cidade não cadastrada!"));
    // Keeps the city combo in step with a typed code.
    MostraCidade->setCurrentIndex(MostraCidade->findData(cod));
    return true;
}

bool TCadFili::CEPExit2()
{
    // A blank mask "_____-___" has no digits, so it counts as empty.
    if (!CEP->isEnabled() || !FSoNumeros(CEP->text()).isEmpty())
        return true;
    return Recusa(CEP, QStringLiteral("O CEP não pode ficar em branco!"), false);
}

bool TCadFili::EstadoExit2()
{
    if (!Estado->isEnabled())
        return true;
    const QString uf = Estado->text().trimmed();
    if (uf.isEmpty())
        return Recusa(Estado, QStringLiteral("O estado não pode ficar em branco!"));
    // Existence is checked only on inclusion; on alteration CodCidadeExit2, which runs earlier,
    // has already checked the state.
    if (Opcao == TOpcao::Inclusao
        && !Consultas().EstadoExiste(uf))
        return Recusa(Estado, QStringLiteral("Este estado não foi cadastrado!"));
    return true;
}

bool TCadFili::MascaraContExit2()
{
    if (!MascaraCont->isEnabled())
        return true;
    QString mascara = MascaraCont->text();
    const QString erro = FVerificaMascaraContabil(mascara);
    if (erro.isEmpty()) {
        // Writes back the normalised mask, e.g. with the dot FVerificaMascaraContabil added.
        MascaraCont->setText(mascara);
        return true;
    }
    MsgInformacao(erro);
    // Clears only when the trimmed text was not already empty.
    if (!mascara.isEmpty())
        MascaraCont->clear();
    Foca(MascaraCont);
    return false;
}

bool TCadFili::PeriodoExit2(TEditData* edit)
{
    if (!edit->isEnabled())
        return true;
    // The edit must be one of the six in kDatasFilial, which holds for every date registered in
    // DeclaraCadastro.
    const TDataFilial& p = *std::find_if(std::begin(kDatasFilial), std::end(kDatasFilial),
                                         [&](const TDataFilial& d) { return this->*d.edit == edit; });
    const bool inicio = p.inicio;
    if (edit->Vazia()) {
        // An empty start becomes 01/01/1901 and an empty end 01/01/2999; both pass without further
        // checks.
        edit->setText(inicio ? kInicioVazio : kFimVazio);
        return true;
    }
    const QString completa = CompletaData(edit->text());
    if (!FDataValida(completa)) {
        MsgAviso(QStringLiteral("Data inválida!"));
        edit->clear();
        Foca(edit);
        return false;
    }
    edit->setText(completa);
    const TPeriodoFilial periodo = p.periodo;
    TEditData* outro = this->*p.outro;
    QDate data = FTextoParaData(completa);
    // Only for the postings start on alteration, and only where the INICIOSALDOCTB table exists.
    // If the last opening-balance day is 31/03 and 15/03 was typed, the date becomes 01/04.
    if (edit == RecIni && Opcao == TOpcao::Alteracao && FTabelaExiste(Conexao(), QStringLiteral("INICIOSALDOCTB"))) {
        // Postings never start within the months before the opening balance.
        const QDate ultimo = FUltimoDiaSaldoInicial(Consultas().UltimoSaldoInicial(CodEmpresa->text()));
        if (ultimo.isValid() && data <= ultimo) {
            MsgInformacao(QStringLiteral("Data inicial de lançamento informado é igual ou inferior ao Mês/Ano "
                                         "de início de saldo\nO sistema irá assumir o Mês/Ano posterior ao "
                                         "início do saldo."));
            data = ultimo.addDays(1);
            edit->SetData(data);
        }
    }
    // Only the Rec period is also compared with the Lanc date at the same end (start with start,
    // end with end); other periods pass an invalid date.
    const QDate lanc = periodo != TPeriodoFilial::Rec ? QDate() : FTextoParaData((inicio ? LancIni : LancFim)->text());
    const QString erro = FErroPeriodoFilial(periodo, inicio, data, FTextoParaData(outro->text()), lanc);
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        edit->clear();
        Foca(edit);
        return false;
    }
    return true;
}

bool TCadFili::ValidaNFe()
{
    if (!NFeEmUso)
        return true;
    // The first blank field in kObrigatoriosNFe order is refused, so at most one message is shown.
    for (const auto& [edit, msg] : kObrigatoriosNFe)
        if ((this->*edit)->text().trimmed().isEmpty())
            return Recusa(this->*edit, QString::fromUtf8(msg), false);
    return true;
}

bool TCadFili::PodeConfirmar()
{
    // A mask left pending from an earlier save is dropped before a new confirmation.
    m_temMascaraPendente = false;
    return ValidaTodos() && ValidaNFe();
}

// ---------------------------------------------------------------- steps

void TCadFili::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    sbEmails->setVisible(NFeEmUso);
}

void TCadFili::AbreOpcao()
{
    // Applied before the base opens the option, so a new inclusion proposes the mask just saved.
    AplicaMascaraPendente();
    sbEmails->setVisible(NFeEmUso);
    TCadastroPadrao::AbreOpcao();
    if (Opcao == TOpcao::Inclusao) {
        FilialAtiva->setChecked(true);
        CGC->setEnabled(true);
        // When accounts are not kept per branch, every new branch proposes the session's mask.
        if (!LoginContext().ContasPorFilial)
            MascaraCont->setText(LoginContext().MascaraCtb);
    }
}

void TCadFili::VoltaCons()
{
    AplicaMascaraPendente();
    TCadastroPadrao::VoltaCons();
}

void TCadFili::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    FilialAtiva->setEnabled(habilita);
    UsarIPI->setEnabled(habilita);
    if (!habilita)
        return;
    // Runs after the base call so these states override its own. CNPJ/CPF is locked for the head
    // office "00". The mask is editable only with accounts per branch and, on alteration, only
    // while the branch has no accounts.
    CGC->setEnabled(CodEmpresa->text().trimmed() != QLatin1String("00"));
    bool mascara = LoginContext().ContasPorFilial;
    if (mascara && Opcao == TOpcao::Alteracao)
        mascara = !TemContas();
    MascaraCont->setEnabled(mascara);
}

void TCadFili::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // Drops the mask before clearing, so the next record starts with a plain edit.
    RemoveMascaraCGC();
    CGC->clear();
    FilialAtiva->setChecked(false);
    UsarIPI->setChecked(false);
}

void TCadFili::MostraRegistro()
{
    // Nothing is shown for an empty table; without this return, FieldByName would be read with no
    // current row.
    if (Tabela().IsEmpty())
        return;
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    MostraCGC(FSoNumeros(t.FieldByName(QStringLiteral("CGC")).AsString()));
    MascaraCont->setText(t.FieldByName(QStringLiteral("MASCARACTB")).AsString());
    CFOPNotaSerieD->setText(t.FieldByName(QStringLiteral("CFOPNOTASERIED")).AsString());
    FilialAtiva->setChecked(t.FieldByName(QStringLiteral("FILIALATIVA")).AsString() == QLatin1String("S"));
    UsarIPI->setChecked(t.FieldByName(QStringLiteral("USARIPI")).AsString() == QLatin1String("S"));
    for (const TDataFilial& d : kDatasFilial) {
        TField& f = t.FieldByName(QString::fromLatin1(d.coluna));
        // Null dates show as empty edits rather than as a default date.
        if (f.IsNull())
            (this->*d.edit)->clear();
        else
            (this->*d.edit)->SetData(f.AsDate());
    }
    CodCaps->SetValor(t.FieldByName(QStringLiteral("CODCAPS")).AsInteger());
    MostraCidade->setCurrentIndex(MostraCidade->findData(CodCidade->text()));
}

void TCadFili::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    // Only the digits are stored, whatever mask the edit shows.
    t.FieldByName(QStringLiteral("CGC")).SetAsString(FSoNumeros(CGC->text()));
    t.FieldByName(QStringLiteral("CODCAPS")).SetAsInteger(int(CodCaps->Valor()));
    t.FieldByName(QStringLiteral("FILIALATIVA")).SetAsString(FilialAtiva->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    t.FieldByName(QStringLiteral("USARIPI")).SetAsString(UsarIPI->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The CFOP is stored only with a "D" series; otherwise the column is written empty even if the
    // hidden edit still holds text.
    t.FieldByName(QStringLiteral("CFOPNOTASERIED"))
        .SetAsString(SerieSintegraD->text().trimmed().isEmpty() ? QString() : CFOPNotaSerieD->text());
    // On alteration without accounts per branch the stored mask is left as it was.
    if (inclusao || LoginContext().ContasPorFilial)
        t.FieldByName(QStringLiteral("MASCARACTB")).SetAsString(MascaraCont->text());
    const QString cidade = Consultas().NomeCidade(CodCidade->text());
    // The city name is looked up from the code and cut to 30 characters.
    t.FieldByName(QStringLiteral("CIDADE")).SetAsString(cidade.left(30));
    for (const TDataFilial& d : kDatasFilial)
        if (!(this->*d.edit)->Vazia())
            t.FieldByName(QString::fromLatin1(d.coluna)).SetAsDate((this->*d.edit)->DataValor());
}

void TCadFili::AntesGravar()
{
    const bool inclusao = Opcao == TOpcao::Inclusao;
    // Nothing is written unless the screen is in inclusion or alteration.
    if (!inclusao && Opcao != TOpcao::Alteracao)
        return;
    const QString codigo = CodEmpresa->text().trimmed();
    TConexao* c = Conexao();
    try {
        if (inclusao) {
            Tabela().Append();
            PGravaCampos(true);
            Tabela().Post();
            // Runs after Post, so the auxiliaries are created for a branch row that exists.
            TConsultasFilial(c).CriaAuxiliares(codigo);
        } else {
            Tabela().Edit();
            PGravaCampos(false);
            Tabela().Post();
            // The session's mask changes only when the screen leaves the option, through
            // AplicaMascaraPendente, not while the form is still open.
            if (LoginContext().ContasPorFilial && codigo == LoginContext().CodEmpresa) {
                m_mascaraPendente = MascaraCont->text();
                m_temMascaraPendente = true;
            }
        }
        // Saving the head office "00" also records its state as the head-office region.
        if (codigo == QLatin1String("00")) {
            TConsultasFilial(c).GravaRegiaoMatriz(Estado->text().trimmed());
        }
    } catch (const std::exception& e) {
        // Nothing of the branch stays: neither the row nor its generators
        // (the Ok transaction rolls back; AposFalhaGravacao re-reads).
        m_temMascaraPendente = false;
        throw Exception((inclusao ? QStringLiteral("Problemas ao inserir a filial.\nMotivo: ")
                                  : QStringLiteral("Problemas ao alterar a filial.\nMotivo: "))
                        + QString::fromUtf8(e.what()));
    }
}

void TCadFili::AposFalhaGravacao()
{
    TCadastroPadrao::AposFalhaGravacao();
    // The table is reopened and the cursor returned to the typed code, so the screen shows the
    // stored row again.
    Tabela().Open();
    Tabela().Locate(QStringLiteral("CODEMPRESA"), CodEmpresa->text().trimmed());
}

void TCadFili::ExcluiRegistro(bool daGrade)
{
    // The code comes from the table's current row, not from the edit, so deleting from the grid
    // removes the highlighted branch.
    const QString codigo = Tabela().FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    // The head office is never deleted; the screen returns to wherever the deletion started.
    if (codigo == QLatin1String("00")) {
        MsgAviso(QStringLiteral("Não é permitido a exclusão da matriz!"));
        if (daGrade)
            Foca(Grade());
        else if (EmConsulta)
            VoltaCons();
        else
            AbreOpcao();
        return;
    }
    // Built before the question; Excluido is called only after the commit.
    TAvisoExclusao aviso(this);
    if (MsgPergunta(MsgConfirmaExclusao)) {
        TConexao* c = Conexao();
        try {
            // Generators, the row and the e-mail addresses are deleted in one transaction,
            // confirmed only after all three steps.
            TTransacao transacao(c);
            TGenPDV(c).FExcluiGeneratorsFilial(codigo);
            Tabela().Delete();
            TConsultasFilial(c).ApagaEmails(codigo);
            transacao.Confirma();
            aviso.Excluido();
        } catch (const std::exception& e) {
            // On failure the table is reopened on the same branch before the reason is shown.
            Tabela().Open();
            Tabela().Locate(QStringLiteral("CODEMPRESA"), codigo);
            MsgAviso(QStringLiteral("Problemas ao excluir filial.\nMotivo: ") + QString::fromUtf8(e.what()));
        }
    }
    // After a deletion from the grid, an emptied table leaves the screen.
    if (daGrade) {
        if (Tabela().IsEmpty())
            Voltar();
        return;
    }
    if (EmConsulta) {
        if (Tabela().IsEmpty())
            Cancelar();
        else
            VoltaCons();
    } else {
        AbreOpcao();
    }
}

void TCadFili::Cancelar()
{
    // Cancelar also drops the e-mail addresses typed for a branch never saved.
    if (NFeEmUso && Opcao == TOpcao::Inclusao)
        ExcluiEmailsInclusao();
    TCadastroPadrao::Cancelar();
}

void TCadFili::closeEvent(QCloseEvent* evento)
{
    // Closing the window during an inclusion also drops e-mails typed for a branch never saved.
    if (NFeEmUso && Opcao == TOpcao::Inclusao)
        ExcluiEmailsInclusao();
    TCadastroPadrao::closeEvent(evento);
}

void TCadFili::sbEmailsClick()
{
    const QString codigo = CodEmpresa->text().trimmed();
    // E-mails are kept by branch code, so a code must be typed first.
    if (codigo.isEmpty()) {
        MsgAviso(QStringLiteral("Informe primeiro o código da empresa!"));
        return;
    }
    if (!FCadEmailsNfe)
        new TFCadEmailsNfe;
    FCadEmailsNfe->NivelAcesso = Nivel();
    // The code is padded by ZeroEsquerda to 2, and the option is passed so the e-mail screen knows
    // whether it is an inclusion.
    FCadEmailsNfe->PCarregaEmails(ZeroEsquerda(codigo, 2), Opcao);
    FCadEmailsNfe->show();
}

void TCadFili::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    const auto campo = [&t](const char* coluna) { return t.FieldByName(QString::fromLatin1(coluna)).AsString(); };
    // Each branch gives several texts from FLinhasListaFilial, each with its column and whether it
    // ends the line; the walk leaves the cursor past the last record.
    for (t.First(); !t.Eof(); t.Next())
        for (const TTextoListaFilial& texto : FLinhasListaFilial(campo))
            escritor.Coluna(texto.Texto, texto.Coluna, texto.FimLinha);
    escritor.Finaliza();
}
