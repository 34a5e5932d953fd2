#pragma once

// "Finalizar Venda": the window in which the sale keyed on the sales screen
// is paid (cash with change, cheques, receivables) and written as a closed
// sale. Created anew for every closing and opened modally by the sales
// screen's F12.

#include "core/ui/FrmBasico.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/TotaisFechamentoPdv.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TEditData;
class TEditNumerico;
class TParametrosPdv;

// Cancels the earlier invoicing of an order before it is invoiced again
// (company, type, order number); answers whether it was cancelled. The
// invoicing subsystem installs it; without it a re-invoicing writes nothing.
using TCancelaFaturamentoPdv = std::function<bool(const QString& empresa, const QString& tipo, const QString& pedido)>;
TCancelaFaturamentoPdv DefineCancelaFaturamentoPdv(TCancelaFaturamentoPdv cancela);
bool FCancelaFaturamentoPdv(const QString& empresa, const QString& tipo, const QString& pedido);

class TFPDVEnc : public TFrmBasico, public IFechamentoPdv
{
    Q_OBJECT
public:
    explicit TFPDVEnc(QWidget* pai = nullptr);
    ~TFPDVEnc() override;

    void PreparaFechamento(ITelaVendaPdv* tela, const TDadosFechamentoPdv& dados) override;
    void FormActivate() override;

    const TEstadoFechamentoPdv& Estado() const { return m_estado; }
    bool EncerramentoIniciado = false;
    bool Refaturamento = false;

    // Bottom panel.
    QWidget* PanelBotoes;
    QPushButton *BtLimpar, *BtProposta, *BtConvenio, *BtFinanciamento, *BtCheque, *BtReceber, *BtTroca, *BtBancos,
        *BtOkEncerra, *btRentEncPdv;
    QTabWidget* PageEnc;
    QWidget *TabEncerra, *TabCheque, *TabReceber, *TabConvenio, *TabDeposito, *TabProposta, *TabFinanciamento;
    // Closing page.
    TEditNumerico *TotalGeral, *TotalVenda, *Entrada, *Desconto, *Acrescimo, *ValorPago, *Troco, *TotalRestante;
    QLabel *LabelTroco, *LblSenha, *Lucro, *lblTotalComAcres, *LCodPedido;
    TEditData* DataEntrega;
    QLineEdit* HoraEntrega;
    QPlainTextEdit* Observacao;
    QCheckBox* CbPrioridade;
    // Cheque page.
    TEditData *Dt_Emissao, *Dt_Entrada;
    QLineEdit *Pagamento, *Prazo, *Sacado, *CodBanco, *Banco, *CodAgen, *Conta, *NumCheque, *CodClienteCh, *CGCCPFcli;
    QLabel* MostraCliente1;
    TEditNumerico* ValorCh;
    QPushButton *BtOkCh, *BtCancCh, *btCaptura, *BtIncCheq;
    // Receivables page.
    QLineEdit *CodCliente, *CodPrazo, *TipoDocto, *ContaCxa;
    QLabel *MostraCliente, *MostraPrazo;
    TEditNumerico* ValorRec;
    QPushButton *BtOkRec, *BtCancRec, *BtParcelas, *BtLiberacao, *BtSenhaAlcada;
    // Agreement page.
    QLineEdit *Codigo, *Matricula, *Conveniado;
    QLabel* MostraConvenio;
    TEditNumerico* ValorConv;
    QPushButton *BtOkConv, *BtCancConv;

    // The wrapping of the observation: false (after the message) for more than 3 lines.
    bool FValidaObservacao();
    void PLimpaEncerrameto();
    void PLimpaProposta();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

public slots:
    void reject() override;

private:
    void MontaTela();
    QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);
    void Mostra();
    void MostraPagina(QWidget* pagina);
    void VoltaEncerra();
    void PValorTroco();
    void EntradaEnter();
    void EntradaMais();
    void EntradaMenos();
    void AcrescimoExit();
    void BtOkEncerraClick();
    void BtChequeClick();
    void BtOkChClick();
    void BtCancChClick();
    void BtReceberClick();
    void BtOkRecClick();
    bool Dt_EntradaExit2();
    void PAplicaAumentoPrazo();
    void ValorRecChange();
    bool CodClienteExit2();
    bool CodPrazoExit2();
    bool TipoDoctoExit2();
    bool FInformaParcelas();
    void BtConvenioClick();
    bool FClienteBloqueado();
    void PGeraCredito(const QString& cliente);
    bool CodigoExit2();
    void BtOkConvClick();
    void BtCancConvClick();
    double SomaParcelas() const;
    bool DataEntregaExit2();
    bool HoraEntregaExit2();
    bool CtaCxaVdVistaExit2();
    bool FChecaClienteAtraso(const QString& cliente);
    void LimpaReceber();
    void BtCancRecClick();
    void LimpaCheque();
    void Gancho(QPushButton* botao);
    void PHabilitaEncerramento(bool habilita);
    QString Mov() const;

    ITelaVendaPdv* m_tela = nullptr;
    TDadosFechamentoPdv m_dados;
    std::unique_ptr<TParametrosPdv> m_par;
    TParametrosTotaisPdv m_parTotais;
    TEstadoFechamentoPdv m_estado;
    TTotaisFechamentoPdv m_totais;
    QString m_codClienteOriginal;
    bool m_jaAtivado = false;
    bool m_preenchendoValorRec = false;
    bool m_parcelasInformadas = false;
    QString m_contaConvenio;
    TFormasLiberadas m_formas;
    bool m_creditoGerado = false;
};
