#pragma once

// "Informa a senha": the release of a rule broken at the sales screen or the
// closing, by the supervisor password (PARACAD.SenhaLib, kept as a salted
// hash) or by a request recorded in LIBERAPEDIDO that the approving program
// outside this system marks "A".

#include "core/ui/FrmBasico.h"

class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr const char* kClasseInfSenha = "TFInfSenha";

class TFInfSenha : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFInfSenha(QWidget* pai = nullptr);

    QString CodSenha;               // the release kind ("01", "05", "10", "11" ...)
    bool Liberada = false;          // a release was given
    bool LiberadoSemAlcada = true;  // false when the release came through an authority password

    QLineEdit* Senha;
    QLabel* LbSenha;
    QPushButton *BtOk, *BtLiberacao, *BtSair, *BtSenhaAlcada;

    // Opens the dialog for a release kind (with or without "Senha Alçada");
    // answers whether the release was given.
    static bool FPedeSenha(const QString& tipo, bool alcada = false, bool* semAlcada = nullptr);
    // Kinds whose dialog shows "Senha Alçada".
    static bool FTipoComAlcada(const QString& tipo);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtOkClick();
    void BtLiberacaoClick();
    void PValidaSenha();
    bool ChecaLibRemota();
    QString FMontaDadosRequis() const;

    int m_numRequisicao = -1;
    bool m_requisicaoFeita = false;
    bool m_checagemRemota = false;
};
