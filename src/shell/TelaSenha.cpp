/*
 * Builds the sign-on dialog and fills the branch list from the connection when it is created. Two
 * paths lead to sign-on: the password check in BtOkClick and the fingerprint capture in
 * BtDigitalClick. Both end in Aceita, which checks the date, the branch and the trigger warning
 * before it writes the shared login context and accepts. Cancel, and a fourth Ok click after three
 * wrong passwords, reject the dialog and then call FinalizaPrograma.
 */
#include "shell/TelaSenha.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Senhas.h"
#include "core/Mensagens.h"
#include "shell/ConsultasTelaSenha.h"
#include "shell/LeitorDigital.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

TTelaSenha::TTelaSenha(TConexao* conexao, QWidget* pai)
    : QDialog(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TelaSenha"));
    setWindowTitle(QStringLiteral("Senha"));
    EdUsuario = new QLineEdit(this);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    // The user field is limited to 10 characters; ConfereSenha is given the text trimmed and
    // upper-cased.
    EdUsuario->setMaxLength(10);
    EdSenha = new QLineEdit(this);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    CbFilial = new QComboBox(this);
    CbFilial->setObjectName(QStringLiteral("CbFilial"));
    // The mask lets the user type digits only, but it does not check the calendar, so Aceita still
    // validates the date.
    EdData = new QLineEdit(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), this);
    EdData->setObjectName(QStringLiteral("EdData"));
    EdData->setInputMask(QStringLiteral("99/99/9999"));
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setDefault(true);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtDigital = new QPushButton(QStringLiteral("&Digital"), this);
    BtDigital->setObjectName(QStringLiteral("BtDigital"));
    // The fingerprint button appears only when a reader object exists, which BtDigitalClick checks
    // again.
    BtDigital->setVisible(ZKFingerPrint() != nullptr);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Usuário:"), EdUsuario);
    form->addRow(QStringLiteral("&Senha:"), EdSenha);
    form->addRow(QStringLiteral("&Filial:"), CbFilial);
    form->addRow(QStringLiteral("&Data do movimento:"), EdData);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtDigital);
    botoes->addStretch();
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);

    // By default, ending the program exits the event loop with code 1. Callers may replace this,
    // and both calls check for null first.
    FinalizaPrograma = [] { QCoreApplication::exit(1); };
    connect(BtOk, &QPushButton::clicked, this, &TTelaSenha::BtOkClick);
    // The dialog is rejected before the program is asked to end, so anyone waiting on the dialog's
    // result sees the rejection first.
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        reject();
        if (FinalizaPrograma)
            FinalizaPrograma();
    });
    connect(BtDigital, &QPushButton::clicked, this, &TTelaSenha::BtDigitalClick);
    CarregaFiliais();
}

TTelaSenha::~TTelaSenha()
{
    // The reader must not call back into a closed dialog.
    if (TSenhaBiometrica* leitor = ZKFingerPrint().get()) {
        leitor->AoIdentificar = nullptr;
        leitor->AoVerificar = nullptr;
        // PLimpaModo also resets the reader's mode, so a capture started from this dialog does not
        // outlive it.
        leitor->PLimpaModo();
    }
}

void TTelaSenha::CarregaFiliais()
{
    for (const auto& [cod, nome] : TConsultasTelaSenha(m_conexao).Filiais())
        CbFilial->addItem(cod + QStringLiteral(" -  ") + nome, cod);
}

bool TTelaSenha::Aceita(const QString& usuario)
{
    // The same pattern as the mask is used for parsing. A well-formed text naming an impossible
    // day gives an invalid date, which is refused with focus moved back to the field.
    const QDate data = QDate::fromString(EdData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        MsgAviso(QStringLiteral("Data do movimento inválida!"), QStringLiteral("Aviso"));
        EdData->setFocus();
        return false;
    }
    // An index below zero means CarregaFiliais found no branches, so there is nothing to sign on
    // to.
    if (CbFilial->currentIndex() < 0) {
        MsgAviso(QStringLiteral("Nenhuma filial cadastrada."), QStringLiteral("Aviso"));
        return false;
    }
    // Any non-empty warning about inactive triggers blocks sign-on, but it does not count as a
    // wrong password.
    const QString aviso = TConsultasTelaSenha(m_conexao).AvisoGatilhosInativos();
    if (!aviso.isEmpty()) {
        MsgAlerta(aviso, QStringLiteral("Alerta"));
        return false;
    }
    TLoginContext& ctx = LoginContext();
    // The context is written only after every check has passed, so a refused attempt leaves the
    // previous values in place.
    ctx.Usuario = usuario;
    ctx.CodEmpresa = CbFilial->currentData().toString();
    ctx.DataMovimento = data.toString(QStringLiteral("dd/MM/yyyy"));
    m_usuario = usuario;
    accept();
    return true;
}

void TTelaSenha::BtOkClick()
{
    // The counter is checked before the password, so three wrong tries are allowed. After the
    // third, m_erradas is 3, and the next click ends the program without checking again.
    if (m_erradas >= 3) {
        MsgAlerta(QStringLiteral("Você não tem permissão para usar o sistema!"), QStringLiteral("Alerta"));
        reject();
        if (FinalizaPrograma)
            FinalizaPrograma();
        return;
    }
    // Spaces are trimmed and the name is upper-cased, so " ana " and "ANA" are treated as the same
    // user.
    const QString usuario = EdUsuario->text().trimmed().toUpper();
    // An unknown user counts as a wrong password.
    if (!TConsultasTelaSenha(m_conexao).ConfereSenha(usuario, EdSenha->text())) {
        ++m_erradas;
        MsgAviso(QStringLiteral("Usuário ou senha inválidos!"), QStringLiteral("Aviso"));
        EdSenha->clear();
        EdSenha->setFocus();
        return;
    }
    // If Aceita refuses, the dialog stays open and the wrong-password counter is unchanged.
    Aceita(usuario);
}

void TTelaSenha::BtDigitalClick()
{
    TSenhaBiometrica* leitor = ZKFingerPrint().get();
    if (!leitor)
        return;
    try {
        // If the device will not activate, the method stops silently. An exception is shown to the
        // user, and in that case no callback is set.
        if (!leitor->FAtivaDispositivo())
            return;
    } catch (const Exception& e) {
        MsgAlerta(e.Message(), QStringLiteral("Alerta"));
        return;
    }
    // The callback captures the shared_ptr, so the collection lives as long as the callback does.
    const std::shared_ptr<TColecaoUsuarioBiometrico> usuarios = TConsultasTelaSenha(m_conexao).ColecaoDigitais();
    leitor->PDefineModo(TSenhaBiometrica::Identificar);
    // The reader calls back after the capture, with the dialog still open.
    leitor->AoIdentificar = [this, leitor, usuarios](const QString&) {
        std::unique_ptr<TUsuarioBiometrico> u = leitor->FIdentificaUsuario(*usuarios);
        // The mode is cleared after each capture, recognised or not. An unknown fingerprint does
        // not count toward the three wrong tries.
        leitor->PLimpaModo();
        if (!u) {
            MsgAviso(QStringLiteral("Digital não reconhecida!"), QStringLiteral("Aviso"));
            return;
        }
        EdUsuario->setText(u->Usuario());
        Aceita(u->Usuario().trimmed().toUpper());
    };
}
