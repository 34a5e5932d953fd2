#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TConexao;

// Sign-on: user and password (or a fingerprint), branch and movement date.
// After three wrong passwords the next attempt ends the program. Refuses
// while any of the stock ledger's triggers on MVGERAL is inactive.
class TTelaSenha : public QDialog
{
    Q_OBJECT
public:
    explicit TTelaSenha(TConexao* conexao, QWidget* pai = nullptr);
    ~TTelaSenha() override;

    // Ends the program (replaceable in tests).
    std::function<void()> FinalizaPrograma;

    int TentativasErradas() const { return m_erradas; }
    QString UsuarioAceito() const { return m_usuario; }

    void BtOkClick();
    void BtDigitalClick();

private:
    void CarregaFiliais();
    bool Aceita(const QString& usuario);

    TConexao* m_conexao;
    QLineEdit* EdUsuario;
    QLineEdit* EdSenha;
    QComboBox* CbFilial;
    QLineEdit* EdData;
    QPushButton* BtOk;
    QPushButton* BtCancelar;
    QPushButton* BtDigital;
    int m_erradas = 0;
    QString m_usuario;
};
