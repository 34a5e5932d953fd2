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

    QString ModoAlcada;          // "V" sale mode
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
