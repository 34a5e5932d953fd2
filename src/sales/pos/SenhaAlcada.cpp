/*
 * Builds the signature and password dialogs of the sales screen. TFSenhaUsuario holds the user and
 * password edits plus a TBiometriaDialogo fingerprint panel. Each showEvent starts the reader with
 * a callback that fills the user, checks them through the subclass's FUsuarioValido with the
 * password skipped, and signs through Assina; done always detaches the reader. TFSenhaAlcada
 * decides by mode who may sign and reports the user's manager flag, while TFSenhaLiberacao ends
 * the attempt on any refusal. TFSenhaGerente checks a given password in three tries and can defer
 * to TFSenhaAlcada, and TFSenhaLib only collects a text. Users, passwords and fingerprints are all
 * read through ConexaoUsuarios.
 */
#include "sales/pos/SenhaAlcada.h"

#include "core/GravadorRegistro.h"
#include "core/LeitorDigital.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/pos/ConsultasTelaPdv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TConexao* ConexaoUsuarios()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // Uses the connection registered under this name when there is one; otherwise it falls back to
    // the main connection.
    return c ? c : TFrmBasico::ConexaoPrincipal();
}

// User and password edits (upper case), "&Ok" and "&Cancelar".
void MontaUsuarioSenha(QDialog* d, QGridLayout* g, QLineEdit*& usuario, QLineEdit*& senha, QPushButton*& ok,
                       QPushButton*& cancelar)
{
    usuario = new QLineEdit(d);
    usuario->setObjectName(QStringLiteral("EdUsuario"));
    // The user name is capped at 10 characters; the password has no cap here.
    usuario->setMaxLength(10);
    senha = new QLineEdit(d);
    senha->setObjectName(QStringLiteral("EdSenha"));
    senha->setEchoMode(QLineEdit::Password);
    g->addWidget(new QLabel(QStringLiteral("Usuário"), d), 0, 0);
    g->addWidget(usuario, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha"), d), 1, 0);
    g->addWidget(senha, 1, 1);
    auto* b = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&Ok"), d);
    ok->setObjectName(QStringLiteral("BtOk"));
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), d);
    cancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton* x : {ok, cancelar}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    g->addLayout(b, 2, 0, 1, 2);
    for (QLineEdit* e : {usuario, senha})
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });
    // Ok is left unconnected; each dialog wires it to its own check.
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
}

// Esc clears both edits when either holds text, otherwise closes.
bool EscLimpaOuFecha(QDialog* d, QLineEdit* usuario, QLineEdit* senha)
{
    // Returns true in both cases, so the Esc key never reaches the base handling.
    if (!usuario->text().isEmpty() || !senha->text().isEmpty()) {
        usuario->clear();
        senha->clear();
    } else {
        d->reject();
    }
    return true;
}

} // namespace

// ---- Fingerprint ----------------------------------------------------------------

void TBiometriaDialogo::Monta(QWidget* dono, QGridLayout* grade, int linha)
{
    // The panel takes the grid row linha across both columns and stays hidden until Inicia shows
    // it. The button's slot uses dono as context, so it is dropped together with dono.
    m_dono = dono;
    PanelBiometria = new QWidget(dono);
    PanelBiometria->setObjectName(QStringLiteral("PanelBiometria"));
    auto* v = new QVBoxLayout(PanelBiometria);
    lbMensagemSenhaBiometrica = new QLabel(PanelBiometria);
    lbMensagemSenhaBiometrica->setObjectName(QStringLiteral("lbMensagemSenhaBiometrica"));
    LbAguardaLeitor = new QLabel(QStringLiteral("Aguarde..."), PanelBiometria);
    LbAguardaLeitor->setObjectName(QStringLiteral("LbAguardaLeitor"));
    LbAguardaLeitor->hide();
    BtReativarLeitor = new QPushButton(QStringLiteral("F2 - Reativar Leitor"), PanelBiometria);
    BtReativarLeitor->setObjectName(QStringLiteral("BtReativarLeitor"));
    BtReativarLeitor->setAutoDefault(false);
    v->addWidget(lbMensagemSenhaBiometrica);
    v->addWidget(LbAguardaLeitor);
    v->addWidget(BtReativarLeitor);
    grade->addWidget(PanelBiometria, linha, 0, 1, 2);
    PanelBiometria->hide();
    QObject::connect(BtReativarLeitor, &QPushButton::clicked, dono, [this] { Reativa(); });
}

void TBiometriaDialogo::Inicia(bool somenteGerentes, std::function<void(const QString&, const QString&)> aoIdentificar)
{
    // Settings are stored before any early return, because Reativa calls Inicia again with them.
    m_somenteGerentes = somenteGerentes;
    m_aoIdentificar = std::move(aoIdentificar);
    PanelBiometria->hide();
    const QString modelo = FModeloLeitorDigitalPdv(ConexaoUsuarios());
    TSenhaBiometrica* leitor = ZKFingerPrint().get();
    // With no reader model configured or no reader object, the panel stays hidden and typed
    // passwords are the only way in.
    if (modelo.isEmpty() || !leitor)
        return;
    try {
        if (!leitor->FAtivo()) {
            lbMensagemSenhaBiometrica->setText(QStringLiteral("Efetuando ativação do leitor biomêtrico..."));
            // A failed activation still shows the panel, so that F2 can retry.
            if (!leitor->FAtivaDispositivo()) {
                lbMensagemSenhaBiometrica->setText(
                    QStringLiteral("Não foi possível ativar o leitor(Tecle F2 para tentar novamente.)"));
                PanelBiometria->show();
                return;
            }
        }
        lbMensagemSenhaBiometrica->setText(QStringLiteral("Leitor biomêtrico ativado."));
        leitor->AoVerificar = nullptr;
        leitor->AoIdentificar = [this](const QString& mensagem) { Identifica(mensagem); };
        leitor->PDefineModo(TSenhaBiometrica::Identificar);
        // The user collection is built on the first successful start and then reused by later
        // shows and reactivations.
        if (!m_usuarios) {
            m_usuarios = std::make_shared<TColecaoUsuarioBiometrico>();
            for (const TDigitaisUsuarioPdv& u : FDigitaisUsuariosPdv(ConexaoUsuarios())) {
                const TDigitais d{u.Digital1, u.Digital2, u.Digital3};
                // Users without all three fingerprints are left out. When only managers are
                // wanted, Gerente must be "S" in any case.
                if (d.digital1.isEmpty() || d.digital2.isEmpty() || d.digital3.isEmpty())
                    continue;
                if (m_somenteGerentes && u.Gerente.toUpper() != QLatin1String("S"))
                    continue;
                m_usuarios->FAdiciona(u.Usuario)->PDefineDigitais(d);
            }
        }
        PanelBiometria->show();
    } catch (const std::exception& e) {
        // An exception before show leaves the panel hidden; only a warning is shown.
        MsgAviso(QStringLiteral("Problemas ao iniciar leitor biomêtrico.\rMotivo: ") + QString::fromUtf8(e.what()));
    }
}

void TBiometriaDialogo::Identifica(const QString& mensagem)
{
    TSenhaBiometrica* leitor = ZKFingerPrint().get();
    if (!leitor || !m_usuarios)
        return;
    // The stored collection is matched against the finger on the reader. A miss warns, clears the
    // label and calls nothing.
    std::unique_ptr<TUsuarioBiometrico> u = leitor->FIdentificaUsuario(*m_usuarios);
    if (!u) {
        MsgAviso(QStringLiteral("Permissão não concedida."));
        lbMensagemSenhaBiometrica->clear();
        return;
    }
    if (m_aoIdentificar)
        m_aoIdentificar(u->Usuario(), mensagem);
}

void TBiometriaDialogo::Reativa()
{
    LbAguardaLeitor->show();
    // The button is disabled while the restart runs and enabled again on every path.
    BtReativarLeitor->setEnabled(false);
    TSenhaBiometrica* leitor = ZKFingerPrint().get();
    if (!leitor) {
        MsgAviso(QStringLiteral("Não foi encontrado leitor biomêtrico para ativar.\rVerifique se o leitor esta instalado "
                                "corretamente e reinicie o sistema."));
    } else {
        bool reiniciado = false;
        try {
            // An exception from the restart counts as a failure instead of leaving the method.
            reiniciado = leitor->FReiniciaDispositivo();
        } catch (const std::exception&) {
            reiniciado = false;
        }
        if (reiniciado) {
            // Success starts the reader again with the stored settings and callback.
            Inicia(m_somenteGerentes, m_aoIdentificar);
            MsgInformacao(QStringLiteral("Reativação feita com sucesso."));
        } else {
            MsgInformacao(QStringLiteral("Reativação não realizada.\rVerifique se o leitor esta instalado corretamente."));
        }
    }
    LbAguardaLeitor->hide();
    BtReativarLeitor->setEnabled(true);
}

void TBiometriaDialogo::Encerra()
{
    // Clearing the mode and both callbacks stops the reader from calling into a closed dialog.
    if (TSenhaBiometrica* leitor = ZKFingerPrint().get()) {
        leitor->PLimpaModo();
        leitor->AoIdentificar = nullptr;
        leitor->AoVerificar = nullptr;
    }
}

// ---- "Senha Alçada" -----------------------------------------------------------------

TFSenhaUsuario::TFSenhaUsuario(const char* nome, QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(QStringLiteral("Senha Alçada"));
    // Dialogs are created on the stack in the FPede functions and read after ExecutaDialogo
    // returns, so they must not delete themselves.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* g = new QGridLayout(this);
    MontaUsuarioSenha(this, g, EdUsuario, EdSenha, BtOk, BtCancelar);
    // Fingerprints take row 3, below the user, password and button rows.
    Biometria.Monta(this, g, 3);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        // FUsuarioValido is virtual. Called with false, it checks the typed password.
        if (FUsuarioValido(false))
            Assina(EdUsuario->text().trimmed());
    });
}

void TFSenhaUsuario::Assina(const QString& usuario)
{
    // The flag is set first, then Aceito gets the user, then accept ends the dialog.
    Liberado = true;
    Aceito(usuario);
    accept();
}

void TFSenhaUsuario::showEvent(QShowEvent* e)
{
    TFrmBasico::showEvent(e);
    // Only dialogs with m_limpaAoMostrar set start each show empty and not released.
    if (m_limpaAoMostrar) {
        Liberado = false;
        EdUsuario->clear();
        EdSenha->clear();
        EdUsuario->setFocus();
    }
    // The reader starts on every show. A fingerprint match skips the password check by passing
    // true, and a refused user leaves a message in the panel.
    Biometria.Inicia(SomenteGerentes, [this](const QString& usuario, const QString& mensagem) {
        EdUsuario->setText(usuario);
        const bool valido = FUsuarioValido(true);
        Biometria.lbMensagemSenhaBiometrica->setText(valido ? mensagem : QStringLiteral("Não foi possível validar usuário."));
        if (valido)
            Assina(usuario);
    });
}

void TFSenhaUsuario::done(int r)
{
    // Every way out, whether accept, reject or Esc, passes here, so the reader is always detached.
    Biometria.Encerra();
    TFrmBasico::done(r);
}

bool TFSenhaUsuario::TeclaFuncao(int n)
{
    // F2 reactivates the reader only while the panel is visible; otherwise the base class handles
    // it.
    if (n == 2 && Biometria.PanelBiometria->isVisible()) {
        Biometria.BtReativarLeitor->click();
        return true;
    }
    return TFrmBasico::TeclaFuncao(n);
}

bool TFSenhaUsuario::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        return EscLimpaOuFecha(this, EdUsuario, EdSenha);
    return TFrmBasico::TrataTecla(e);
}

TFSenhaAlcada::TFSenhaAlcada(QWidget* pai) : TFSenhaUsuario("FSenhaAlcada", pai) {}

namespace {
// Who may sign in the mode: any valid user cancelling or deleting at the
// sales screen ("C"); a manager or a user who releases exchanges for a sale
// ("V"); outside the sale only a manager, whether SomenteGerentes was asked
// or not. Empty: the user signs.
QString FRecusaAssinaturaAlcada(const QString& modo, const TUsuarioVendaPdv& u)
{
    // Worked case: mode "V" with Gerente "N" and LiberaTroca "S" gives an empty result, so the
    // user signs; an empty mode with Gerente "N" is refused.
    const bool gerente = u.Gerente == QLatin1String("S");
    if (modo == QLatin1String("C"))
        return QString();
    if (modo == QLatin1String("V"))
        return gerente || u.LiberaTroca == QLatin1String("S")
                   ? QString()
                   : QStringLiteral("O usuário não é um gerente nem possui acesso de liberação de trocas!");
    return gerente ? QString() : QStringLiteral("O usuário não é um gerente!");
}
} // namespace

bool TFSenhaAlcada::FUsuarioValido(bool porDigital)
{
    const TUsuarioVendaPdv u = FUsuarioVendaPdv(ConexaoUsuarios(), EdUsuario->text().trimmed());
    // A refusal clears the offending edit and focuses it again, leaving the dialog open for
    // another try.
    auto recusa = [this](const QString& t, QLineEdit* campo) {
        MsgInformacao(t);
        campo->clear();
        campo->setFocus();
        return false;
    };
    if (!u.Encontrado)
        return recusa(QStringLiteral("Usuário não cadastrado!"), EdUsuario);
    if (!porDigital && !FVerificaSenha(EdSenha->text().trimmed(), u.Senha))
        return recusa(QStringLiteral("Senha inválida!"), EdSenha);
    // The manager flag is recorded once the credentials check out, even when the mode then
    // refuses.
    GerenteAlcada = u.Gerente;
    const QString negada = FRecusaAssinaturaAlcada(ModoAlcada, u);
    if (negada.isEmpty())
        return true;
    MsgInformacao(negada);
    EdUsuario->setFocus();
    return false;
}

bool TFSenhaAlcada::FPedeAlcada(const QString& modo, QString* usuario, QString* gerente)
{
    TFSenhaAlcada d;
    d.ModoAlcada = modo;
    // The answer is Liberado rather than the dialog result, so closing with Esc or Cancel gives
    // false. Both out pointers may be null.
    ExecutaDialogo(&d);
    if (usuario)
        *usuario = d.UsuarioAlcada;
    if (gerente)
        *gerente = d.GerenteAlcada;
    return d.Liberado;
}

namespace {
// The password a manager gives, the buttons under it, its caption above.
const TItemPagina kSenhaGerente[] = {
    {TDefCampo(QString(), QStringLiteral("Password")).Senha(), {1, 0, 1, 3}},
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOk")), {2, 0}},
    {TDefBotao(QStringLiteral("&Cancel"), QStringLiteral("BtCancel")), {2, 1}},
    {TDefBotao(QStringLiteral("Senha &Alçada"), QStringLiteral("BtSenhaAlcada")).Oculto(), {2, 2}},
    {TDefRotulo(QStringLiteral("LbPassword"), QStringLiteral("Informe a senha para liberação")), {0, 0, 1, 3}},
};
// The liberation password, typed in upper case.
const TItemPagina kSenhaLib[] = {
    {TDefCampo(QStringLiteral("Senha:"), QStringLiteral("EdtSenha")).Senha().Maiusculas(), {0, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {1, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {1, 1}},
};
} // namespace

TFSenhaGerente::TFSenhaGerente(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaGerente"));
    setWindowTitle(QStringLiteral("Senha"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kSenhaGerente), Password, BtOk, BtCancel, BtSenhaAlcada);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        // Three tries: wrong passwords raise Tentativas to 1, then 2, and the third wrong one
        // makes it 3, which falls through to the denial and reject. An empty SenhaEsperada never
        // matches.
        if (Tentativas < 3) {
            if (!SenhaEsperada.isEmpty() && FVerificaSenha(Password->text(), SenhaEsperada)) {
                accept();
                return;
            }
            MsgAviso(QStringLiteral("Senha Inválida!"));
            ++Tentativas;
            Password->clear();
            Password->setFocus();
            if (Tentativas < 3)
                return;
        }
        MsgAviso(QStringLiteral("Você não tem permissão para realizar esta operação!"));
        reject();
    });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtSenhaAlcada, &QPushButton::clicked, this, [this] {
        TFSenhaAlcada d(this);
        // SomenteGerentes limits the loaded fingerprints to managers; the empty mode already
        // requires a manager to sign.
        d.SomenteGerentes = true;
        ExecutaDialogo(&d);
        if (d.Liberado) {
            UsuarioAlcada = d.UsuarioAlcada;
            accept();
        }
    });
}

bool TFSenhaGerente::FPedeSenha(const QString& senhaEsperada, bool alcada)
{
    TFSenhaGerente d;
    d.SenhaEsperada = senhaEsperada;
    // The signature button is shown only when alcada is true.
    d.BtSenhaAlcada->setVisible(alcada);
    return ExecutaDialogo(&d) == QDialog::Accepted;
}

TFSenhaLib::TFSenhaLib(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaLib"));
    setWindowTitle(QStringLiteral("Liberação"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kSenhaLib), EdtSenha, BtOk, BtCancelar);
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFSenhaLib::FPedeSenha(QString& senha)
{
    TFSenhaLib d;
    // The text is returned even when the dialog was cancelled, so only the bool tells whether it
    // counts.
    const bool ok = ExecutaDialogo(&d) == QDialog::Accepted;
    senha = d.EdtSenha->text();
    return ok;
}

// ---- "Senha Alçada" of the liberation ----------------------------------------------------

TFSenhaLiberacao::TFSenhaLiberacao(QWidget* pai) : TFSenhaUsuario("FSenhaLiberacao", pai)
{
    // Each show starts empty and not released.
    m_limpaAoMostrar = true;
}

bool TFSenhaLiberacao::FUsuarioValido(bool porDigital)
{
    const TUsuarioVendaPdv u = FUsuarioVendaPdv(ConexaoUsuarios(), EdUsuario->text().trimmed());
    // Every refusal ends the attempt.
    auto recusa = [this](const QString& t) {
        MsgInformacao(t);
        reject();
        return false;
    };
    if (!u.Encontrado)
        return recusa(QStringLiteral("Usuário não cadastrado!"));
    if (!porDigital && !FVerificaSenha(EdSenha->text().trimmed(), u.Senha))
        return recusa(QStringLiteral("Senha inválida!"));
    // Here the manager rule comes from SomenteGerentes, not from a mode.
    if (SomenteGerentes && u.Gerente != QLatin1String("S"))
        return recusa(QStringLiteral("O usuário não é um gerente!"));
    return true;
}

bool TFSenhaLiberacao::FPedeLiberacao(bool somenteGerentes)
{
    TFSenhaLiberacao d;
    d.SomenteGerentes = somenteGerentes;
    // The answer is Liberado, which only Assina sets, so any refusal or cancel gives false.
    ExecutaDialogo(&d);
    return d.Liberado;
}
