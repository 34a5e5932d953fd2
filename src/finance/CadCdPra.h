#pragma once

#include "finance/ConsultasCadCdPra.h"
#include <functional>
#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class TCodigoDescricao;
class TEditNumerico;

// "Cadastro de Prazos de Pagamento": the payment terms of CONDPAG, split by
// day offsets with optional percentages or by a number of monthly
// instalments, with an optional fixed due day and grace days. The at-sight
// term "000" is created on the first opening and never deleted; a term that
// orders or purchase invoices name keeps its offsets and cannot be deleted.
class TCadCdPra : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadCdPra(QWidget* pai = nullptr);

    QLineEdit* CodPrazo = nullptr;
    QLineEdit* Descricao = nullptr;
    QLineEdit* DescPriVenc = nullptr;
    QGroupBox* rgCondicao = nullptr;        // rgCondicao0 "Prazos", rgCondicao1 "Parcelas"
    TEditNumerico* NumParcelas = nullptr;
    TEditNumerico* Prazo[7] = {};
    TEditNumerico* Percent[7] = {};
    QLineEdit* CodForma = nullptr;
    TEditNumerico* NumDiaVencer = nullptr;
    TEditNumerico* Carencia = nullptr;
    TEditNumerico* AumentoPreco1 = nullptr;
    TEditNumerico* PercAutorizado = nullptr;
    TEditNumerico* PercPerda = nullptr;
    TEditNumerico* TxEmissaoBoleto = nullptr;
    QCheckBox* ckGeraLancCH = nullptr;
    QCheckBox* cbMudaPrazoMedio = nullptr;
    QCheckBox* cbUtilizaConvenio = nullptr;
    QCheckBox* GerarCxaTotal = nullptr;
    QCheckBox* UtilizaLC = nullptr;
    QGroupBox* TipoVenda = nullptr;         // TipoVenda0..3
    QGroupBox* rgTipoIntegracao = nullptr;  // rgTipoIntegracao0..3 ("Bancos", "Caixa", "Receber", "Rec. Parc. Única")
    TEditNumerico* DiasCompensacao = nullptr;
    QLineEdit* ContaCxa = nullptr;
    // Bank integration: bank (4 digits), agency (5) and account, with the
    // lists MostraBanco, MostraAgencia and MostraConta.
    QLineEdit* CodBanco = nullptr;
    QLineEdit* CodAgen = nullptr;
    QLineEdit* Conta = nullptr;

    // PARACAD.HabilitaCamposIntegCondPag is "S".
    bool IntegracaoHabilitada = false;
    // The shown term is named by an order or a purchase invoice.
    bool EmUso = false;

    // Whether orders or purchase invoices name the term.
    bool FPrazoEmUso(const QString& codPrazo) const;

    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool PodeConfirmar() override;
    bool PodeExcluir() override;
    void PGeraImpressao(TEscritorLista& escritor) override;

private:
    TConsultasCadCdPra Consultas() const;
    // The steps of the construction, in order.
    void DeclaraPrazos();
    void DeclaraCobranca();
    void DeclaraIntegracao();
    void AjustaVisibilidade();
    void DefineCadastro();
    // A numeric field of the table; a radio group; a code with its list.
    TEditNumerico* NumericoCdPra(const QString& rotulo, const QString& nome, const QString& coluna, int casas,
                                 int tamanho, std::function<bool()> valida, bool novaLinha = false);
    QGroupBox* GrupoCdPra(const char* nome, const QString& titulo, QButtonGroup*& botoes, const QStringList& itens,
                          bool novaLinha);
    QLineEdit* ConsultaCdPra(const QString& rotulo, const char* codigo, const char* lista, int tamanho,
                             TCodigoDescricao*& caixa, QLabel*& etiqueta);
    void AjustaGrupos();
    bool ValidaPrazo(int i);
    bool ValidaPercent(int i);
    bool NaoNegativo(TEditNumerico* edit, const QString& nome);
    bool AteTrintaUm(TEditNumerico* edit, const QString& nome);
    bool Visivel(QWidget* w) const;
    void MostraBancos(bool mostra);
    void CarregaBancos();
    void CarregaAgencias();
    void CarregaContas();
    bool BancoValido();
    bool AgenciaValida();
    bool ValidaBanco();
    bool ValidaAgencia();
    bool ValidaConta();
    TCodigoDescricao* m_caixa = nullptr;
    QLabel* m_rotuloCaixa = nullptr;
    TCodigoDescricao* m_banco = nullptr;
    TCodigoDescricao* m_agencia = nullptr;
    TCodigoDescricao* m_conta = nullptr;
    QLabel* m_rotuloBanco = nullptr;
    QLabel* m_rotuloAgencia = nullptr;
    QLabel* m_rotuloConta = nullptr;

    QButtonGroup* m_condicao = nullptr;
    QButtonGroup* m_tipoVenda = nullptr;
    QButtonGroup* m_integracao = nullptr;
};

extern QPointer<TCadCdPra> CadCdPra;
