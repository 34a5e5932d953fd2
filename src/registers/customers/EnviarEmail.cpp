/*
 * Builds the e-mail form with a settings tab and a sending tab, loads and saves the settings file
 * in the program folder, and sends one message either through TEnvioSmtp or by starting an
 * external mail-client program. The member tables in the anonymous namespace bind labels and
 * positions to widget members, and pair line edits with fields of TConfiguracaoEmail and
 * TMensagemEmail, so loading, reading the screen and sending walk the same lists. m_guardaPagina
 * suppresses the tab-change check while the code itself moves to the settings page. The time-outs
 * and program name are function-local statics returned by reference, so a caller can change them
 * before a send.
 */
#include "registers/customers/EnviarEmail.h"
#include "core/Encerramento.h"

#include "core/Catalogo.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/ui/DeclaraMembros.h"
#include "core/ui/GrupoRadio.h"
#include "registers/customers/EnvioSmtp.h"
#include "core/ui/LigaMembros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// Set at the end of the constructor; being a QPointer, it reads as null once the form is
// destroyed.
QPointer<TfEnviarEmail> fEnviarEmail;

// ---- The form -----------------------------------------------------------------

QString& TfEnviarEmail::ProgramaClienteEmail()
{
    // Returned by reference: an assignment to it changes the program started by every later
    // mail-client send.
    static QString programa = QStringLiteral("xdg-email");
    return programa;
}
int& TfEnviarEmail::TempoClienteEmailMs()
{
    // Used once for starting and once for finishing the program, so with the default a send can
    // wait up to 60 s for the start and another 60 s for the end.
    static int ms = 60000;
    return ms;
}
int& TfEnviarEmail::TempoAvisoMs()
{
    // Zero or a negative value skips the pause after a successful send.
    static int ms = 3000;
    return ms;
}
int& TfEnviarEmail::TempoConexaoSeg()
{
    // Copied into the SMTP client at each send, so a change applies from the next message.
    static int s = 15;
    return s;
}
int& TfEnviarEmail::TempoTotalSeg()
{
    static int s = 120;
    return s;
}

namespace {

using FE = TfEnviarEmail;
using TItemEmail = TItemMembro<TfEnviarEmail>;

// "Configuração", below the choice of how the mail goes: labels to the left.
const TItemEmail kRemetente[] = {
    {{TDefCampo("Nome do remetente:", "edtNomeEmpresa"), {1, 0}}, &FE::edtNomeEmpresa},
    {{TDefCampo("Email do remetente:", "edtDe"), {2, 0}}, &FE::edtDe},
    {{TDefCampo("Servidor SMTP:", "edtSMTP"), {3, 0}}, &FE::edtSMTP},
    {{TDefCaixa("Autenticado", "cbxAutenticado"), {4, 0, 1, 2}}, &FE::cbxAutenticado},
};
// These two fields live on pnlAutenticado, so enabling or disabling that panel switches both at
// once.
const TItemEmail kAutenticacao[] = {
    {{TDefCampo("Usuário:", "edtUsuario"), {0, 0}}, &FE::edtUsuario},
    {{TDefCampo("Senha:", "edtSenha").Senha(), {1, 0}}, &FE::edtSenha},
};
// "Envio": a test message.
const TItemEmail kEnvio[] = {
    {{TDefRotulo("lblDe"), {0, 0, 1, 2}}, &FE::lblDe},
    {{TDefCampo("Para:", "edtPara"), {1, 0}}, &FE::edtPara},
    {{TDefCampo("Assunto:", "edtAssunto"), {2, 0}}, &FE::edtAssunto},
    {{TDefBotao("&Testar Envio", "btEnviar"), {4, 1}}, &FE::btEnviar},
    {{TDefRotulo("lblAnexo").Oculto(), {5, 0, 1, 2}}, &FE::lblAnexo},
    {{TDefRotulo("lblWait", "Aguarde... enviando e-mail").Oculto(), {6, 0, 1, 2}}, &FE::lblWait},
};
const TItemEmail kBotoesEmail[] = {
    {{TDefBotao("&Salvar configurações", "btOk")}, &FE::btOk},
    {{TDefBotao("&Limpar", "btLimpar")}, &FE::btLimpar},
    {{TDefBotao("&Sair", "btCancelar")}, &FE::btCancelar},
};

// The settings as the fields show them, the sender of a message, and the
// fields checked when left by Enter.
const std::pair<QLineEdit* FE::*, QString TConfiguracaoEmail::*> kCamposConfiguracao[] = {
    {&FE::edtNomeEmpresa, &TConfiguracaoEmail::NomeEmpresa}, {&FE::edtDe, &TConfiguracaoEmail::De},
    {&FE::edtSMTP, &TConfiguracaoEmail::Servidor},           {&FE::edtUsuario, &TConfiguracaoEmail::Usuario},
    {&FE::edtSenha, &TConfiguracaoEmail::Senha},
};
// The sender values are trimmed when a message is built, while the settings file gets the texts as
// typed.
const std::pair<QLineEdit* FE::*, QString TMensagemEmail::*> kCamposRemetente[] = {
    {&FE::edtUsuario, &TMensagemEmail::Usuario},           {&FE::edtSenha, &TMensagemEmail::Senha},
    {&FE::edtSMTP, &TMensagemEmail::Servidor},             {&FE::edtNomeEmpresa, &TMensagemEmail::NomeRemetente},
    {&FE::edtDe, &TMensagemEmail::De},
};
using C = TConfiguracaoEmail::TCampo;
// Includes edtPara, which is not a setting: only the Enter-key check uses this table.
const std::pair<QLineEdit* FE::*, C> kChecagensAoSair[] = {
    {&FE::edtNomeEmpresa, C::NomeEmpresa}, {&FE::edtDe, C::De},       {&FE::edtSMTP, C::Servidor},
    {&FE::edtUsuario, C::Usuario},         {&FE::edtSenha, C::Senha}, {&FE::edtPara, C::Para},
};

} // namespace

// What the buttons run.
const TCliqueMembro<TfEnviarEmail> TfEnviarEmail::kCliques[] = {
    {&TfEnviarEmail::btEnviar, &TfEnviarEmail::btEnviarClick},
    {&TfEnviarEmail::btOk, &TfEnviarEmail::btOkClick},
    {&TfEnviarEmail::btLimpar, &TfEnviarEmail::btLimparClick},
};

TfEnviarEmail::TfEnviarEmail(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("fEnviarEmail"));
    setWindowTitle(QStringLiteral("Formulário de Configuração e Envio de E-mails"));
    auto* raiz = new QVBoxLayout(this);
    tbsMain = new QTabWidget(this);
    tbsMain->setObjectName(QStringLiteral("tbsMain"));
    raiz->addWidget(tbsMain);

    tsConfiguracao = new QWidget;
    tsConfiguracao->setObjectName(QStringLiteral("tsConfiguracao"));
    auto* g = new QGridLayout(tsConfiguracao);
    g->addWidget(CriaGrupoRadio(QStringLiteral("openvio"), QStringLiteral(" Opção de envio: "),
                                {QStringLiteral("Via Componente Nativo"), QStringLiteral("Via MS - Outlook")}, tsConfiguracao,
                                openvio),
                 0, 0, 1, 2);
    // The first option is preselected without calling RegraOpcao, so the SMTP fields start
    // enabled.
    EscolheRadio(openvio, 0);
    connect(openvio, &QButtonGroup::idClicked, this, [this](int) { RegraOpcao(); });
    TDeclaraPagina configuracao(g);
    DeclaraMembros(this, configuracao, kRemetente);
    // lblSMTP is not in the member tables, so it is fetched from the page by object name;
    // RegraOpcao dereferences it.
    lblSMTP = tsConfiguracao->findChild<QLabel*>(QStringLiteral("LbedtSMTP"));
    // Starts authenticated with the credentials panel enabled, until a saved file says otherwise.
    cbxAutenticado->setChecked(true);
    connect(cbxAutenticado, &QCheckBox::clicked, this, [this] { RegraAutenticado(); });
    pnlAutenticado = new QWidget(tsConfiguracao);
    pnlAutenticado->setObjectName(QStringLiteral("pnlAutenticado"));
    TDeclaraPagina autenticacao(pnlAutenticado);
    DeclaraMembros(this, autenticacao, kAutenticacao);
    g->addWidget(pnlAutenticado, 5, 0, 1, 2);
    tbsMain->addTab(tsConfiguracao, QStringLiteral("Configuração"));

    tsTeste = new QWidget;
    tsTeste->setObjectName(QStringLiteral("tsTeste"));
    TDeclaraPagina envio(tsTeste);
    // The message between the subject and the button, in the Tab order too.
    DeclaraMembros(this, envio, std::span(kEnvio).first(3));
    mmMensagem = new QPlainTextEdit(tsTeste);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    envio.Em(mmMensagem, {3, 0, 1, 2});
    DeclaraMembros(this, envio, std::span(kEnvio).subspan(3));
    lblWait->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    tbsMain->addTab(tsTeste, QStringLiteral("Envio"));

    TDeclaraPagina botoes(new QWidget(this));
    raiz->addWidget(DeclaraMembros(this, botoes, kBotoesEmail));
    FLigaCliques(this, kCliques);
    // Sair only closes the form; nothing is saved.
    connect(btCancelar, &QPushButton::clicked, this, &QWidget::close);

    // The "Envio" page needs saved, complete settings.
    connect(tbsMain, &QTabWidget::currentChanged, this, [this](int) {
        // Leaving towards the settings page is never checked, and neither is a switch made by
        // MostraConfiguracao, which raises the flag.
        if (m_guardaPagina || tbsMain->currentWidget() == tsConfiguracao)
            return;
        // PermiteEnvio gets the current screen values plus whether a saved file exists; a refusal
        // sends the user back to the settings page.
        if (!ConfiguracaoTela().PermiteEnvio(QFile::exists(ArquivoConfiguracao()))) {
            MostraConfiguracao();
            MsgAviso(QStringLiteral("Preencher todas as informações de configuração. "));
        }
    });

    // Without a main connection UsaNFe keeps its default false; any std::exception from the lookup
    // also leaves it false.
    if (TConexao* c = static_cast<TConexao*>(ConexaoPrincipal())) {
        try {
            UsaNFe = FTipoAmbienteNFe(c);
        } catch (const std::exception&) {
            UsaNFe = false;
        }
    }
    // Loading last, after all widgets exist, since it fills them and may switch the tab.
    PCarregaConfiguracao();
    fEnviarEmail = this;
}

TfEnviarEmail::~TfEnviarEmail() = default;

QString TfEnviarEmail::ArquivoConfiguracao() const
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("ConfigMail.ini"));
}

// The settings page, without the check of the settings that leaving it runs.
void TfEnviarEmail::MostraConfiguracao()
{
    // currentChanged fires during setCurrentWidget, so the flag must be up before the switch and
    // lowered only after it.
    m_guardaPagina = true;
    tbsMain->setCurrentWidget(tsConfiguracao);
    m_guardaPagina = false;
}

void TfEnviarEmail::RegraAutenticado()
{
    // Unchecking clears user and password, so they are neither saved nor sent.
    const bool marcado = cbxAutenticado->isChecked();
    if (!marcado) {
        edtUsuario->clear();
        edtSenha->clear();
    }
    pnlAutenticado->setEnabled(marcado);
}

void TfEnviarEmail::RegraOpcao()
{
    // Button id 1 is the mail-client option; any other id, including -1 when nothing is checked,
    // counts as the native SMTP client.
    const bool nativo = openvio->checkedId() != 1;
    lblSMTP->setEnabled(nativo);
    edtSMTP->setEnabled(nativo);
    cbxAutenticado->setEnabled(nativo);
    // The option also drives the checkbox: native checks it, the mail client unchecks it, and
    // RegraAutenticado then clears the credentials and clears the server for the client option.
    cbxAutenticado->setChecked(nativo);
    if (!nativo)
        edtSMTP->clear();
    RegraAutenticado();
}

TConfiguracaoEmail TfEnviarEmail::ConfiguracaoTela() const
{
    TConfiguracaoEmail c;
    // qMax maps "nothing checked" (-1) to option 0.
    c.Opcao = qMax(0, openvio->checkedId());
    for (const auto& [campo, valor] : kCamposConfiguracao)
        c.*valor = (this->*campo)->text();
    c.Autenticado = cbxAutenticado->isChecked();
    return c;
}

void TfEnviarEmail::PCarregaConfiguracao()
{
    TConfiguracaoEmail c;
    // When the file cannot be read, the fields keep what they show and the settings page is
    // brought up.
    if (TConfiguracaoEmail::Le(ArquivoConfiguracao(), c)) {
        EscolheRadio(openvio, c.Opcao);
        // RegraOpcao runs before the texts are filled, because it clears the server and the
        // credentials; the file's values then overwrite what it cleared.
        RegraOpcao();
        for (const auto& [campo, valor] : kCamposConfiguracao)
            (this->*campo)->setText(c.*valor);
        cbxAutenticado->setChecked(c.Autenticado);
    } else {
        MostraConfiguracao();
    }
    // The sender line on the sending page shows the name, " - " and the address; it is refreshed
    // only here, so a save must reload to update it.
    lblDe->setText(edtNomeEmpresa->text() + QStringLiteral(" - ") + edtDe->text());
    // Run after the checkbox takes the file's value, so an unauthenticated file empties user and
    // password on screen.
    RegraAutenticado();
}

void TfEnviarEmail::PGravaConfiguracao()
{
    ConfiguracaoTela().Grava(ArquivoConfiguracao());
}

// Always returns false so checks can return its result directly; UltimaTecla is reset so the key
// that caused the refusal is not acted on.
bool TfEnviarEmail::Recusa(QWidget* campo, const QString& texto, bool mudaPagina)
{
    MsgAviso(texto);
    if (mudaPagina) {
        MostraConfiguracao();
    }
    campo->setFocus();
    UltimaTecla = 0;
    return false;
}

bool TfEnviarEmail::FValidaConfiguracao()
{
    using C = TConfiguracaoEmail::TCampo;
    QString texto;
    const C campo = ConfiguracaoTela().Recusado(texto);
    if (campo == C::Nenhum)
        return true;
    // Indexed by the TCampo value, so the order here must follow that enum: Nenhum at 0, then
    // name, sender, server, user, password.
    QWidget* const campos[] = {nullptr, edtNomeEmpresa, edtDe, edtSMTP, edtUsuario, edtSenha};
    return Recusa(campos[int(campo)], texto);
}

void TfEnviarEmail::btOkClick()
{
    // An all-empty screen deletes the file instead of writing one, and reports success even when
    // there was no file.
    if (ConfiguracaoTela().Vazia()) {
        if (QFile::exists(ArquivoConfiguracao()))
            QFile::remove(ArquivoConfiguracao());
        MsgInformacao(QStringLiteral("Configurações salvas com sucesso."));
        return;
    }
    if (!FValidaConfiguracao())
        return;
    try {
        // Reloading after writing makes the screen show what the file now holds and refreshes
        // lblDe; an exception while writing becomes a warning instead.
        PGravaConfiguracao();
        PCarregaConfiguracao();
        MsgInformacao(QStringLiteral("Configurações salvas com sucesso."));
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu o seguinte erro ao salvar os dados :") + QString::fromUtf8(e.what()));
    }
}

void TfEnviarEmail::btLimparClick()
{
    // Clears the screen only: the file, the send option and the checkbox stay as they are.
    for (QLineEdit* e : {edtNomeEmpresa, edtDe, edtSMTP, edtUsuario, edtSenha, edtPara, edtAssunto})
        e->clear();
    mmMensagem->clear();
    lblDe->clear();
    MostraConfiguracao();
    edtNomeEmpresa->setFocus();
}

void TfEnviarEmail::btEnviarClick()
{
    // Id 1 is the external mail client; every other value uses the program's own SMTP client.
    if (openvio->checkedId() == 1)
        PEnviaMAPI();
    else
        PEnviaSMTP();
}

void TfEnviarEmail::PEnviaSMTP()
{
    // Recipient and subject refusals keep the user on the sending page (mudaPagina false).
    if (edtPara->text().trimmed().isEmpty()) {
        Recusa(edtPara, QStringLiteral("E-mail de destino não pode ficar em branco."), false);
        return;
    }
    if (edtAssunto->text().trimmed().isEmpty()) {
        Recusa(edtAssunto, QStringLiteral("Assunto não pode ficar em branco."), false);
        return;
    }
    // Enviado stays true after a success and goes back to false on any failure.
    Enviado = true;
    lblWait->setText(QStringLiteral("Aguarde... enviando e-mail"));
    lblWait->show();
    // Painted now because the send below blocks the event loop until libcurl returns.
    lblWait->repaint();
    if (mmMensagem->toPlainText().trimmed().isEmpty())
        mmMensagem->setPlainText(QStringLiteral("  "));
    TMensagemEmail m;
    m.Autenticado = cbxAutenticado->isChecked();
    for (const auto& [campo, valor] : kCamposRemetente)
        m.*valor = (this->*campo)->text().trimmed();
    m.Para = edtPara->text();
    m.Assunto = edtAssunto->text();
    m.Corpo = mmMensagem->toPlainText();
    // The attachment list comes from FAnexosEnvio, given UsaNFe, the Anexos member and the hidden
    // label's path.
    m.Anexos = TConfiguracaoEmail::FAnexosEnvio(UsaNFe, Anexos, lblAnexo->text());
    TEnvioSmtp smtp;
    smtp.TempoConexaoSeg = TempoConexaoSeg();
    smtp.TempoTotalSeg = TempoTotalSeg();
    // Blocks the GUI thread until libcurl finishes or TempoTotalSeg runs out.
    const TResultadoEnvio r = smtp.Envia(m);
    if (!r.Ok()) {
        MsgAviso(r.Aviso());
        // Only a connection-stage failure points at the settings; a failure after the envelope
        // began leaves the user on the sending page.
        if (r.Etapa == TResultadoEnvio::Conexao)
            MostraConfiguracao();
        lblWait->hide();
        Enviado = false;
        return;
    }
    lblWait->setText(QStringLiteral("E-mail(s) enviado(s) com sucesso!"));
    lblWait->repaint();
    QCoreApplication::processEvents();
    if (TempoAvisoMs() > 0) {
        // A local event loop keeps the window repainting during the pause, e.g. 3000 ms by
        // default, before the success text is hidden.
        QEventLoop espera;
        QTimer::singleShot(TempoAvisoMs(), &espera, &QEventLoop::quit);
        espera.exec();
    }
    lblWait->hide();
}

void TfEnviarEmail::PEnviaMAPI()
{
    // The hidden label's path is added to Anexos unless this is an NF-e send that already supplied
    // attachments.
    if (!(UsaNFe && !Anexos.isEmpty()) && !lblAnexo->text().trimmed().isEmpty())
        Anexos << lblAnexo->text().trimmed();
    Enviado = true;
    const QStringList argumentos =
        TEnvioSmtp::ArgumentosCliente(edtAssunto->text(), mmMensagem->toPlainText(), Anexos, edtPara->text());
    QProcess p;
    LiberaSinaisNoFilho(p);
    p.start(ProgramaClienteEmail(), argumentos);
    // Failure covers a program that did not start, did not end in time, crashed, or returned a
    // nonzero code.
    const bool terminou = p.waitForStarted(TempoClienteEmailMs()) && p.waitForFinished(TempoClienteEmailMs());
    if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // A program still running after the time-out is killed and given one second to end.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(1000);
        }
        Enviado = false;
        // Thrown rather than shown: the caller of btEnviarClick has to catch it.
        throw Exception(QStringLiteral("Email não foi enviado!"));
    }
}

bool TfEnviarEmail::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    // Enter in one of the checked fields runs FRecusaAoSair on its text; a refusal keeps the focus
    // there and returns true, so the key is consumed instead of moving on.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco) {
        for (const auto& [membro, campo] : kChecagensAoSair)
            if (QLineEdit* edit = this->*membro; foco == edit)
                if (const QString m = TConfiguracaoEmail::FRecusaAoSair(campo, edit->text()); !m.isEmpty())
                    return !Recusa(foco, m, false);
    }
    return TFrmBasico::TrataTecla(e);
}
