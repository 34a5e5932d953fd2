#pragma once

#include "registers/commercial/ConsultasHistCtb.h"

#include "core/ui/CadastroPadrao.h"

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TGrupoRadio;

// The access level of the signed-on user for the accounting histories: the
// option "CDHISTCT" of the system "CTB"; "3" for the built-in users and for
// the full-access marker.
QString FNivelAcessoHistCtb(TConexao* conexao);

// Wildcard help of the history texts: opens low and grows until it is shown
// whole (a timer step at a time, never a loop that processes events).
class TFCoringa : public QDialog
{
    Q_OBJECT
public:
    explicit TFCoringa(QWidget* pai = nullptr);
    static constexpr int kAlturaInicial = 10;
    static constexpr int kAlturaFinal = 265;

private:
    QTimer* m_timer;
};

// Accounting histories (table HISTCTB): a generated code, the text, the
// nature of entry and the accounts it may name; with per-branch accounts a
// history belongs to one branch or to all.
class TCadHistCtb : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadHistCtb(QWidget* pai = nullptr);

    QString NivelAcesso() const override { return m_nivel; }

    QLineEdit *CodigoHis = nullptr, *Descricao = nullptr, *CtDebValida = nullptr, *CtCreValida = nullptr,
              *MostraConta1 = nullptr, *MostraConta2 = nullptr;
    TGrupoRadio* NatLancamentos = nullptr;
    // The buttons beside the accounts that open the list of each nature.
    QPushButton *AbreDeb = nullptr, *AbreCred = nullptr;
    // The list of accounts opened by an empty account left with Enter.
    QGroupBox* GbContas = nullptr;
    QLabel* LContas = nullptr;
    QTableWidget* GridContas = nullptr;

    bool CtDebValidaExit2();
    bool CtCreValidaExit2();
    void BtCoringaClick();

    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void ProximoRegistro() override;
    void RegistroAnterior() override;
    void Cancelar() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    bool PodeConfirmar() override;
    bool ValidaChave() override;
    void AntesGravar() override;
    void AvisaFalhaGravacao(const QString& erro) override;
    void AvisaFalhaExclusao(const QString& erro) override;
    void ExcluiRegistro(bool daGrade = false) override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool ValidaConta(QLineEdit* edit, QLineEdit* mostra, bool debito);
    // The branch condition with its value bound as :PEMPRESA ("" without
    // per-branch accounts).
    QString CondicaoFilial() const;
    TConsultasHistCtb Consultas() const;
    bool Passo(bool proximo);
    void AbreContas(bool debito);
    void FechaContas(bool escolheu);
    void HabilitaListas(bool habilita);
    bool m_noOk = false;
    bool m_preenchendo = false;
    bool m_exclusaoFalhou = false;
    bool m_listaDebito = true;
    QString m_nivel;
    QString m_todasFiliais;
};
extern QPointer<TCadHistCtb> CadHistCtb;
