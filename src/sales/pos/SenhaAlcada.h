#pragma once

// "Senha Alçada": a user with authority signs with his own user name and
// password (CADUSUA), or with his finger on the program's fingerprint reader
// when PARACAD.ModeloLeitorDigital is filled, to release a sale.

#include "core/ui/FrmBasico.h"

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TColecaoUsuarioBiometrico;

// The fingerprint part of the two user dialogs: its panel, the start of the
// reader and the users it may identify. A finger identifies the user; no
// password is read or shown for it.
class TBiometriaDialogo
{
public:
    QWidget* PanelBiometria = nullptr;
    QLabel* lbMensagemSenhaBiometrica = nullptr;
    QLabel* LbAguardaLeitor = nullptr;
    QPushButton* BtReativarLeitor = nullptr;

    void Monta(QWidget* dono, QGridLayout* grade, int linha);
    // Starts the reader for the dialog; aoIdentificar gets the identified
    // user and the reader's message. Without a configured reader nothing happens.
    void Inicia(bool somenteGerentes, std::function<void(const QString&, const QString&)> aoIdentificar);
    // F2 / "F2 - Reativar Leitor".
    void Reativa();
    // Gives the reader back when the dialog closes.
    void Encerra();

private:
    void Identifica(const QString& mensagem);
    std::shared_ptr<TColecaoUsuarioBiometrico> m_usuarios;
    std::function<void(const QString&, const QString&)> m_aoIdentificar;
    bool m_somenteGerentes = false;
    QWidget* m_dono = nullptr;
};

// What the two user dialogs share: the user and password edits, Ok and
// Cancelar, the fingerprint panel (F2 wakes the reader again) and Esc that
// clears the edits or closes. Ok, or a finger the reader identifies, signs
// when the dialog's own check accepts the user.
class TFSenhaUsuario : public TFrmBasico
{
    Q_OBJECT
    // Set by callers that open the dialog by its class name.
    Q_PROPERTY(bool SomenteGerentes MEMBER SomenteGerentes)
public:
    TFSenhaUsuario(const char* nome, QWidget* pai);

    bool SomenteGerentes = false;
    bool Liberado = false;

    QLineEdit *EdUsuario, *EdSenha;
    QPushButton *BtOk, *BtCancelar;
    TBiometriaDialogo Biometria;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;
    // porDigital: the user was identified by the reader (no password to check).
    virtual bool FUsuarioValido(bool porDigital) = 0;
    // The user signed (typed, or as the reader named him).
    virtual void Aceito(const QString& usuario) { Q_UNUSED(usuario); }
    // The edits are emptied each time the dialog shows.
    bool m_limpaAoMostrar = false;

public slots:
    void done(int resultado) override;

private:
    void Assina(const QString& usuario);
};

class TFSenhaAlcada : public TFSenhaUsuario
{
    Q_OBJECT
public:
    explicit TFSenhaAlcada(QWidget* pai = nullptr);

    QString ModoAlcada;          // "V" sale mode, "C" any valid user (cancelling)
    QString NomePrazo;           // the sale's payment term (sale mode)
    QString UsuarioAlcada;
    QString GerenteAlcada;       // CADUSUA.Gerente of the accepted user

    // Shows a fresh dialog; answers whether a user was accepted (and who).
    static bool FPedeAlcada(const QString& modo, QString* usuario = nullptr, QString* gerente = nullptr);

protected:
    bool FUsuarioValido(bool porDigital) override;
    void Aceito(const QString& usuario) override { UsuarioAlcada = usuario; }
};

// "Senha Alçada" of the sales screen's print preview and profitability and
// of the purchase entry: a user signs (typed or by finger); with
// SomenteGerentes he must be a manager. A refusal ends the attempt.
class TFSenhaLiberacao : public TFSenhaUsuario
{
    Q_OBJECT
public:
    explicit TFSenhaLiberacao(QWidget* pai = nullptr);

    static bool FPedeLiberacao(bool somenteGerentes);

protected:
    bool FUsuarioValido(bool porDigital) override;
};

// "Senha": the supervisor password (kept as a salted hash), three wrong
// tries at most, or a user with authority through "Senha &Alçada".
class TFSenhaGerente : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFSenhaGerente(QWidget* pai = nullptr);

    QString SenhaEsperada; // the stored form of the password
    int Tentativas = 0;
    QString UsuarioAlcada;

    QLineEdit* Password;
    QPushButton *BtOk, *BtCancel, *BtSenhaAlcada;

    static bool FPedeSenha(const QString& senhaEsperada, bool alcada);
};

// "Liberação": one password typed; the caller compares it. Cancelled
// answers false (never a text that could match a password).
class TFSenhaLib : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFSenhaLib(QWidget* pai = nullptr);
    QLineEdit* EdtSenha;
    QPushButton *BtOk, *BtCancelar;
    static bool FPedeSenha(QString& senha);
};
