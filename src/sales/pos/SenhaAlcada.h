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

class TFSenhaAlcada : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFSenhaAlcada(QWidget* pai = nullptr);

    QString ModoAlcada;          // "V" sale mode, "C" any valid user (cancelling)
    QString NomePrazo;           // the sale's payment term (sale mode)
    bool SomenteGerentes = false;
    bool Liberado = false;
    QString UsuarioAlcada;
    QString GerenteAlcada;       // CADUSUA.Gerente of the accepted user

    QLineEdit *EdUsuario, *EdSenha;
    QPushButton *BtOk, *BtCancelar;
    TBiometriaDialogo Biometria;

    // Shows a fresh dialog; answers whether a user was accepted (and who).
    static bool FPedeAlcada(const QString& modo, QString* usuario = nullptr, QString* gerente = nullptr);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

public slots:
    void done(int resultado) override;

private:
    // porDigital: the user was identified by the reader (no password to check).
    bool FUsuarioValido(bool porDigital = false);
};

// "Senha Alçada" of the sales screen's print preview and profitability and
// of the purchase entry: a user signs (typed or by finger); with
// SomenteGerentes he must be a manager. A refusal ends the attempt.
class TFSenhaLiberacao : public TFrmBasico
{
    Q_OBJECT
    // Set by callers that open the dialog by its class name.
    Q_PROPERTY(bool SomenteGerentes MEMBER SomenteGerentes)
public:
    explicit TFSenhaLiberacao(QWidget* pai = nullptr);

    bool SomenteGerentes = false;
    bool Liberado = false;

    QLineEdit *EdUsuario, *EdSenha;
    QPushButton *BtOk, *BtCancelar;
    TBiometriaDialogo Biometria;

    static bool FPedeLiberacao(bool somenteGerentes);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

public slots:
    void done(int resultado) override;

private:
    bool FUsuarioValido(bool porDigital);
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
