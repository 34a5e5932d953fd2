/*
 * Declares the registration form for card administrators and agreements, built on TCadastroPadrao.
 * The public widget pointers are the form's fields. The overrides are the hooks the base class
 * calls as a record is opened, shown, edited, confirmed, written, deleted or printed. The private
 * Valida* helpers check the codes typed into the lookup fields. Lista builds each labelled
 * code/description pair and hands back its code edit. m_retencao decides whether the retention
 * account is asked.
 */
#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TCodigoDescricao;
class TEditNumerico;

// "Cadastro de Administradoras de Cartão/Convênios": card administrators
// and agreements (CARTCON), with the accounting accounts of the current
// branch (COMPCARTCON) written in the same transaction.
class TConsultasCdAdmCC;

class TFCdAdmCC : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdAdmCC(QWidget* pai = nullptr);

    QLineEdit *Codigo = nullptr, *Nome = nullptr, *Telefone = nullptr, *Contato = nullptr, *Observacao = nullptr;
    QRadioButton *AdmCartao = nullptr, *Convenio = nullptr, *CredAutoSim = nullptr, *CredAutoNao = nullptr;
    TEditNumerico *PercContrato = nullptr, *TaxaMensalAntecip = nullptr, *DiaVencimento = nullptr, *DiasComp = nullptr,
                  *OutrasTxs = nullptr, *VlrComprovante = nullptr;
    QLineEdit *CodPrazo = nullptr, *CodCliente = nullptr, *MostraCliente = nullptr, *CodBanco = nullptr,
              *CodAgen = nullptr, *Conta = nullptr, *ContaCxa = nullptr, *CentroCusto = nullptr, *ContaCxaRet = nullptr,
              *ContaReduCre = nullptr, *ContaReduDeb = nullptr;
    QComboBox* MostraBandeira = nullptr;
    QCheckBox *Desativado = nullptr, *CartaoDebito = nullptr;
    QPushButton *btconveniado = nullptr, *BtIncCtContabil = nullptr, *BtIncCtContabil2 = nullptr;

    // The retention account is asked (PARAREC.TIPOLANRETENCAO is set).
    bool RetencaoVisivel() const { return m_retencao; }

    void EstadoInicial() override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    void AbreOpcao() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool PodeConfirmar() override;
    void AntesGravar() override;
    void AntesExcluir() override;
    void AvisaFalhaGravacao(const QString& erro) override;
    void PGeraImpressao(TEscritorLista& escritor) override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Answers a query helper by value, built on demand rather than kept as a member.
    TConsultasCdAdmCC Consultas() const;
    // Builds one labelled code/description pair and returns it. Its code edit is written into the
    // edit out-parameter, and valida is stored as the check for that field. digitos and contaCaixa
    // keep their defaults unless a caller needs otherwise.
    TCodigoDescricao* Lista(const QString& rotulo, const char* codigo, const char* lista, int tamanho, bool novaLinha,
                            QLineEdit*& edit, const QString& coluna, std::function<bool()> valida, int digitos = 0,
                            bool contaCaixa = false);
    void CarregaListas();
    bool ValidaPrazo();
    bool ValidaBanco();
    bool ValidaAgencia();
    bool ValidaConta();
    bool ValidaContaCxa(QLineEdit* edit, bool soDebito);
    bool ValidaCentroCusto();
    bool ValidaContaContabil(QLineEdit* edit, bool credito);
    bool ValidaCliente();
    bool ValidaDiaVencimento(bool noOk);
    void AjustaVencimentos();
    void AjustaTipo();
    void AbreConveniados();
    void AbrePlanoContas();
    void PermissaoVisualizacao();

    // The code/description pairs behind the lookup fields. m_retencaoLista is the retention
    // account's pair and is separate from the m_retencao flag.
    TCodigoDescricao *m_prazo = nullptr, *m_banco = nullptr, *m_agencia = nullptr, *m_conta = nullptr,
                     *m_caixa = nullptr, *m_centro = nullptr, *m_retencaoLista = nullptr, *m_credito = nullptr,
                     *m_debito = nullptr;
    // Labels kept as members so they can be shown, hidden or changed after construction along with
    // their fields.
    QLabel* m_rotuloRetencao = nullptr;
    QLabel* m_rotuloPrazo = nullptr;
    // Read by RetencaoVisivel; false until set.
    bool m_retencao = false;
};

// Global handle to the open form. QPointer turns null by itself when the form is destroyed.
extern QPointer<TFCdAdmCC> FCdAdmCC;
