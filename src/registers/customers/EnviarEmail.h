#pragma once

#include "core/ui/FrmBasico.h"
#include "registers/customers/ConfiguracaoEmail.h"
#include "core/ui/LigaMembros.h"

#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Formulário de Configuração e Envio de E-mails": the workstation's e-mail
// settings (ConfigMail.ini in the program folder) and the sending of one
// message by the program's own SMTP client or by the user's mail client.
// The NF-e e-mail fills Anexos and the "Envio" fields and calls btEnviarClick.
class TfEnviarEmail : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TfEnviarEmail(QWidget* pai = nullptr);
    ~TfEnviarEmail() override;

    bool UsaNFe = false;
    bool Enviado = false;
    QStringList Anexos;

    void btEnviarClick();
    void btOkClick();
    void btLimparClick();
    bool FValidaConfiguracao();
    QString ArquivoConfiguracao() const;

    // The mail-client program (a desktop's "xdg-email" by default) and how
    // long it may run; how long the success text stays on screen.
    static QString& ProgramaClienteEmail();
    static int& TempoClienteEmailMs();
    static int& TempoAvisoMs();
    // Time-outs of the SMTP client, in seconds (connection, whole send).
    static int& TempoConexaoSeg();
    static int& TempoTotalSeg();

    QTabWidget* tbsMain = nullptr;
    QWidget* tsConfiguracao = nullptr;
    QWidget* tsTeste = nullptr;
    QButtonGroup* openvio = nullptr;
    QLineEdit* edtNomeEmpresa = nullptr;
    QLineEdit* edtDe = nullptr;
    QLineEdit* edtSMTP = nullptr;
    QLabel* lblSMTP = nullptr;
    QCheckBox* cbxAutenticado = nullptr;
    QWidget* pnlAutenticado = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLabel* lblDe = nullptr;
    QLineEdit* edtPara = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QPlainTextEdit* mmMensagem = nullptr;
    QPushButton* btEnviar = nullptr;
    QLabel* lblAnexo = nullptr;
    QLabel* lblWait = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btLimpar = nullptr;
    QPushButton* btCancelar = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // What each button runs.
    static const TCliqueMembro<TfEnviarEmail> kCliques[];
    void PCarregaConfiguracao();
    void PGravaConfiguracao();
    TConfiguracaoEmail ConfiguracaoTela() const;
    void RegraAutenticado();
    void MostraConfiguracao();
    void RegraOpcao();
    void PEnviaSMTP();
    void PEnviaMAPI();
    bool Recusa(QWidget* campo, const QString& texto, bool mudaPagina = true);
    bool m_guardaPagina = false;
};

extern QPointer<TfEnviarEmail> fEnviarEmail;
