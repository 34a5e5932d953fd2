#pragma once

// "Senha Alçada": a user with authority signs with his own user name and
// password (CADUSUA) to release a sale. The fingerprint reader is not used
// here yet: the user types the password.

#include "core/ui/FrmBasico.h"

class QLineEdit;
class QPushButton;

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

    // Shows a fresh dialog; answers whether a user was accepted (and who).
    static bool FPedeAlcada(const QString& modo, QString* usuario = nullptr, QString* gerente = nullptr);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FUsuarioValido();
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
