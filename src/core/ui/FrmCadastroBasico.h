#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"

#include <QString>
#include <QStringList>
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


// Base of the register screens. A subclass builds its fields inside
// PainelCampos(), sets ControleChave, and overrides the steps it needs.
// Buttons: BtInc (F2), BtAlt (F3), BtExc (F4), BtCons (F5), BtLista (F6),
// BtPesq (F8), BtOk (F9), BtCancelar, BtVoltar, BtSair, BtAnterior, BtProximo.
// Each button is connected once, here, to its step: the option buttons to
// IniciaOpcao, Ok to Confirma, Cancelar to Cancelar, Voltar to Voltar,
// Anterior and Próximo to RegistroAnterior and ProximoRegistro, Sair to close.
class TFrmCadastroBasico : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFrmCadastroBasico(QWidget* pai = nullptr);

    // The user's access level for this form; a register that reads its own
    // level (another system's option) answers it here.
    virtual QString NivelAcesso() const { return FNivelAcessoCadastro(objectName()); }

    // Fields the subclass sets.
    QWidget* ControleChave = nullptr;
    bool ChaveDigitada = false;      // the key is typed
    bool RegistroExibido = false;    // a record is on display
    // The option and its phase (see core/MaquinaOpcao.h); compared as a TOpcao.
    TMaquinaOpcao Opcao;

    QWidget* PainelCampos() const { return m_campos; }
    QWidget* PainelBotoes() const { return m_botoes; }
    QAbstractItemView* GradePesquisa() const { return m_grade; }
    void DefineGradePesquisa(QAbstractItemView* grade);

    // Connection the Ok transaction runs on (the main one when not set).
    TConexao* ConexaoGravacao = nullptr;

    // Runs the option (the idle state for none) through the option state;
    // refused with a message when the user's level does not allow it.
    void ExecutaOpcao(TOpcao opcao);
    // Ok: PodeConfirmar, then AntesGravar in a transaction. A failure rolls
    // back and raises the error's message again. True when it was written.
    bool Ok();

    // How Lista prints: set by the printing library (the print-destination
    // dialog and the text-report printer around ImprimeRelatorio). Without one
    // the report is only built.
    using TExecutorLista = std::function<void(TFrmCadastroBasico& form)>;
    static void DefineExecutorLista(TExecutorLista executor);

    // ---- The steps: the one set of hooks a register overrides.
    // An option button pressed (ExecutaOpcao here).
    virtual void IniciaOpcao(TOpcao opcao);
    // Ok pressed: Ok(), its error in an alert box.
    virtual void Confirma();
    // Cancelar pressed (and after a listing): the idle state.
    virtual void Cancelar();
    // Voltar pressed, leaving the search grid (Cancelar here).
    virtual void Voltar();
    // The idle state: fields cleared and closed, option buttons open.
    virtual void EstadoInicial();
    // Inclusão, Alteração, Exclusão or Consulta begins (Opcao is set).
    virtual void AbreOpcao();
    virtual void OpcaoPesquisa();
    virtual void OpcaoLista();
    virtual void ProximoRegistro() {}
    virtual void RegistroAnterior() {}
    virtual void FocaAposChave();
    virtual void LimpaCampos();
    // Enables or disables the fields (edits, check boxes, radio buttons,
    // lists and lookup boxes); controls tagged 99 are left alone.
    virtual void HabilitaCampos(bool habilita);
    virtual void AntesGravar() {}
    virtual void MostraRegistro() {}
    virtual void SelecionaPesquisa();
    // Deletes the record on display (daGrade: from the search grid).
    virtual void ExcluiRegistro(bool daGrade = false) { Q_UNUSED(daGrade); }
    virtual void ImprimeRelatorio() {}
    virtual bool PodeConfirmar() { return true; }

    static const char* const PropriedadeTag; // "tag": 99 leaves a control alone

    // What the screen's fields hold (edits, boxes, lists and grids), to tell
    // whether anything was typed since GuardaFotoCampos (called where an
    // option opens its fields).
    QStringList FotoCampos() const;
    void GuardaFotoCampos() { m_foto = FotoCampos(); }
    bool CamposAlterados() const { return FotoCampos() != m_foto; }
    // Before an inclusion or alteration is abandoned: "Deseja realmente
    // abortar esta operação?" (No by default). Fields left as the option
    // opened them (a new record where nothing was typed yet) are left
    // without it. True when they may be abandoned.
    static const QString MsgAbortarOperacao;
    bool PerguntaAbortar(TOpcao opcao);

protected:
    bool TeclaFuncao(int numero) override;
    // Enables or disables the field controls below raiz.
    static void HabilitaControles(bool habilita, QWidget* raiz);
    // A button of the screen's own in the row of the option buttons.
    QPushButton* CriaBotao(const char* nome, const QString& texto);

private:
    QWidget* m_campos = nullptr;
    QWidget* m_botoes = nullptr;
    QAbstractItemView* m_grade = nullptr;
    QStringList m_foto;
};
