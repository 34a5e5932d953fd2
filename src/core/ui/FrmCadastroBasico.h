#pragma once

#include "core/ui/FrmBasico.h"

#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class QAbstractItemView;
class TConexao;

// Access level of the signed-on user for a form: "0" none, "1" query only,
// "2" all but delete, "3" all. The shell installs the real lookup at sign-on;
// until then every form answers "3".
using TFuncaoNivelAcesso = std::function<QString(const QString& nomeForm)>;
TFuncaoNivelAcesso DefineFuncaoNivelAcesso(TFuncaoNivelAcesso funcao);
QString FNivelAcessoCadastro(const QString& nomeForm);

// Whether an option letter is allowed at an access level: "I", "A", "L" need
// "2" or "3"; "E" needs "3"; "C" and "P" any level above "0".
bool FOpcaoPermitida(const QString& opcao, const QString& nivel);

// Base of the register screens. A subclass builds its fields inside
// PainelCampos(), sets ControleChave, and overrides the steps it needs.
// Buttons: BtInc (F2), BtAlt (F3), BtExc (F4), BtCons (F5), BtLista (F6),
// BtPesq (F8), BtOk (F9), BtCancelar, BtVoltar, BtSair, BtAnterior, BtProximo.
class TFrmCadastroBasico : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFrmCadastroBasico(QWidget* pai = nullptr);

    // Fields the subclass sets.
    QWidget* ControleChave = nullptr;
    bool ChaveDigitada = false;      // the key is typed
    bool RegistroExibido = false;    // a record is on display
    QString Opcao;                   // "I", "A", "E", "C", "L", "P" or empty

    QWidget* PainelCampos() const { return m_campos; }
    QWidget* PainelBotoes() const { return m_botoes; }
    QAbstractItemView* GradePesquisa() const { return m_grade; }
    void DefineGradePesquisa(QAbstractItemView* grade);

    // Connection the Ok transaction runs on (the main one when not set).
    TConexao* ConexaoGravacao = nullptr;

    // Runs the option of the letter (idle state when empty); refused with a
    // message when the user's level does not allow it.
    void ExecutaOpcao(const QString& opcao);
    void Cancelar();
    // Ok: PodeConfirmar, then AntesGravar in a transaction. A failure rolls
    // back and raises the error's message again. True when it was written.
    bool Ok();

    // How Lista prints: set by the printing library (the print-destination
    // dialog and the text-report printer around ImprimeRelatorio). Without one
    // the report is only built.
    using TExecutorLista = std::function<void(TFrmCadastroBasico& form)>;
    static void DefineExecutorLista(TExecutorLista executor);

    // Steps a subclass overrides.
    virtual void FocaAposChave();
    virtual void LimpaCampos();
    virtual void OpcaoInclusao();
    virtual void OpcaoAlteracao();
    virtual void OpcaoExclusao();
    virtual void OpcaoConsulta();
    virtual void OpcaoPesquisa();
    virtual void OpcaoLista();
    virtual void ProximoRegistro() {}
    virtual void RegistroAnterior() {}
    // Enables or disables the fields below raiz (edits, check boxes, radio
    // buttons, lists and lookup boxes); controls tagged 99 are left alone.
    virtual void HabilitaCampos(bool habilita, QWidget* raiz = nullptr);
    virtual void AntesGravar() {}
    virtual void MostraRegistro() {}
    virtual void SelecionaPesquisa();
    virtual void ExcluiRegistro() {}
    virtual void ImprimeRelatorio() {}
    virtual bool PodeConfirmar() { return true; }

    static const char* const PropriedadeTag; // "tag": 99 leaves a control alone

protected:
    bool TeclaFuncao(int numero) override;
    virtual void EstadoInicial();

private:
    QPushButton* CriaBotao(const char* nome, const QString& texto);
    QWidget* m_campos = nullptr;
    QWidget* m_botoes = nullptr;
    QAbstractItemView* m_grade = nullptr;
};
