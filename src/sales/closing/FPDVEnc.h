#pragma once

// "Finalizar Venda": the window in which the sale keyed on the sales screen
// is paid (cash with change, cheques, receivables) and written as a closed
// sale. Created anew for every closing and opened modally by the sales
// screen's F12.

#include "core/ui/FrmBasico.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/InterfacesPdv.h"
#include "core/ui/LigaMembros.h"
#include "sales/closing/EncerramentoPdv.h"
#include "sales/closing/GravaFechamentoPdv.h"
#include "sales/closing/TotaisFechamentoPdv.h"

#include <QVariant>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TDeclaraPagina;
class TEditData;
class TEditNumerico;
class TParametrosPdv;
class TQueryBdeDbExpress;

struct TPagamentoOrcamento;

class TFPDVEnc : public TFrmBasico, public IFechamentoPdv, private ITelaEncerramentoPdv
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
    // BtLiberacao is the page's remote-release request button.
    QPushButton *BtOkRec, *BtCancRec, *BtParcelas, *BtLiberacao, *BtSenhaAlcada;
    QLineEdit* SenhaLibRec;
    QLabel *lbSenhaLibRec, *LbSenhaRec;
    // Notices of the receivables page.
    QLabel *Obs3, *LbGeraLiquidacaoAvista;
    // Agreement page.
    QLineEdit *Codigo, *Matricula, *Conveniado;
    QLabel* MostraConvenio;
    TEditNumerico* ValorConv;
    QPushButton *BtOkConv, *BtCancConv;
    // Proposal page.
    TEditNumerico *VlrPedido, *VlrProposta, *VlrDiferencaP, *PercDescontoP;
    QLabel *LDesconto, *LucroPedido, *LucroP, *lbSenhaProposta, *LbSenhaProp;
    QLineEdit* SenhaProposta;
    QPushButton *BtLibProposta, *brPropotaOk, *btCancelarProposta;
    // Bank deposit page.
    QLineEdit *CodBancoDep, *CodAgenDep, *ContaDep, *NumDoc, *Historico;
    QComboBox *MostraBancoDep, *MostraAgenciaDep, *MostraContaDep;
    TEditNumerico* ValorDeposito;
    QPushButton *BtOkDeposito, *BtCancelarDeposito;
    // Financing page.
    QLineEdit *CodFinanc, *CodPlano, *EntradaF, *NumParc;
    QComboBox* MostraFinanc;
    // The document types beside "Tipo Docto": Enter on an empty code opens it.
    QComboBox* MostraTipoDocto = nullptr;
    QGroupBox* rgFormaPgto;
    QCheckBox* ChSeguro;
    TEditNumerico *Tac, *TacLoja, *VlrSeguro, *VlrFinanciar, *TotalFinanc, *Retencao, *Mensalidade, *TotalParc;
    QTabWidget* PageCoeficientes;
    QPushButton *btOkFinanc, *btCancelFinanc;

    // The wrapping of the observation: false (after the message) for more than 3 lines.
    bool FValidaObservacao() override;
    void PLimpaEncerrameto();
    void PLimpaProposta();
    void PLimpaFinanciamento();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

public slots:
    void reject() override;

private:
    void MontaTela();
    void MontaPaginaEncerramento();
    void MontaPaginaCheque();
    void MontaPaginaReceber();
    void MontaPaginaConvenio();
    void MontaPainelBotoes(QVBoxLayout* raiz);
    void PMostraBotaoTroca(bool visivel);
    void LigaBotoes();
    static const TCliqueMembro<TFPDVEnc> kCliques[];
    void LigaCampos();
    // The keys, field by field (true when the key was used).
    bool TeclaEntrada(QKeyEvent* e);
    bool TeclaEscape(QWidget* foco);
    bool EnterEncerramento(QWidget* foco);
    bool EnterCheque(QWidget* foco);
    bool EnterReceber(QWidget* foco);
    bool EnterConvenioProposta(QWidget* foco);
    bool EnterFinanciamento(QWidget* foco, QKeyEvent* e);
    bool EnterDeposito(QWidget* foco);
    void Mostra() override;
    void MostraPagina(QWidget* pagina);
    void VoltaEncerra();
    void PValorTroco() override;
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
    bool Dt_EmissaoExit2();
    bool Dt_EntradaExit2();
    bool FAceitaDataCheque(TEditData* campo, const TRecusaDataChequePdv& recusa);
    bool FRecusa(QWidget* campo, const QString& mensagem, bool limpa = true, const QString& titulo = QString());
    void PAplicaAumentoPrazo();
    void ValorRecChange();
    bool CodClienteExit2();
    bool CodPrazoExit2();
    bool TipoDoctoExit2();
    // Opens the list of document types under the empty code; false when
    // there is none to choose.
    bool PAbreListaTiposDocto();
    // The type chosen in the list goes to the code, and the focus on.
    void PEscolheTipoDocto();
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
    void MontaDeposito();
    void MontaProposta();
    void BtPropostaClick();
    bool PGeraProposta();
    void BrPropotaOkClick();
    void BtCancelarPropostaClick();
    void BtLibPropostaClick();
    void MostraSenhaProposta(bool mostra);
    void PHabilitaIncluirCheques();
    // Whether the cheque's (and the receivables') customer can be typed.
    void PClienteCheque();
    void PClienteDoCheque();
    // The sale's own customer back on the sales screen (a cheque's customer
    // handed to it is dropped with the payments).
    void PRestauraClienteOriginal();
    DadosChequePdv FChequeDaPagina() const;
    // The cheque's customer: completed, looked up and refused when unknown,
    // blocked or inactive; leaving the field also offers the customer's credits.
    bool CodClienteChExit2(bool saindo = true);
    // The cheque's CPF/CNPJ without its separators (empty when nothing is typed).
    QString FDocCheque() const;
    // The CPF/CNPJ mask: 11 digits CPF, 14 CNPJ, any other count none.
    void PMascaraDocCheque(int digitos);
    void CGCCPFcliEnter();
    void CGCCPFcliExit();
    void BtIncChequesClick();
    // Release of the receivables page beyond the credit limit: the password
    // (PARACAD.SenhaLib) or a remote request approved outside the system.
    void MontaLiberacaoRec(TDeclaraPagina& pagina);
    void BtLibRecClick();
    void MostraLiberacaoRec(bool mostra);
    bool PSenhaLibRec();
    bool ChecaLibRemota();
    QString FMontaDadosRequis(int numero) const;
    void PLimpaLiberacao();
    void BtDepositoClick();
    void BtOkDepositoClick();
    void BtCancelarDepositoClick();
    void PCancelaDeposito();
    void PLimpaDeposito();
    struct TCodigoDeposito {
        int largura; // zeros filled to it (0: none)
        const char *vazio, *naoCadastrado;
        std::function<bool(const QString&)> existe;
        std::function<void(const QString&)> aceito;
    };
    bool FCodigoDepositoExit2(QLineEdit* campo, QComboBox* lista, QWidget* proximo, bool confirmando,
                              const TCodigoDeposito& d);
    bool CodBancoDepExit2(bool confirmando);
    bool CodAgenDepExit2(bool confirmando);
    bool ContaDepExit2(bool confirmando);
    bool ValorDepositoExit2();
    bool NumDocExit2();
    void PreencheLista(QComboBox* lista, const QList<QPair<QString, QString>>& opcoes);
    // What the confirmation (TEncerramentoPdv) asks of the window.
    void PHabilitaEncerramento(bool habilita) override;
    TDadosGravacaoFechamento FDadosGravacao() const override;
    double FAcrescimoDigitado() const override;
    TEntregaDigitadaPdv FEntregaDigitada() const override;
    bool FSemCliente() const override;
    void PMostraPaginaEncerramento() override;
    void PVoltaAoCampo(TCampoEncerramentoPdv campo, bool limpa) override;
    bool FPedeSenhaLiberacao(const QString& tipo) override;
    void PMarcaEncerramentoIniciado() override;
    void PLimpaSenhaMostrada() override;
    void PLimpaPedidoMostrado() override;
    void PMostraVendaEncerrada(const QString& pedido, const std::optional<QString>& historicoDeposito) override;
    void PImprimeFechamento(const QString& pedido) override;
    void PFechaEncerrada() override;
    QString Mov() const;
    // A sale imported from a quote: its payment taken over at set-up, and
    // the quote's payment form (empty for other sales).
    void PAssumePagamentoOrcamento();
    void PAssumeFormaOrcamento(const TPagamentoOrcamento& orcamento, double somaParcelas, double taxa, bool totaisBatem);
    QString FFormaPagtoOrcamento() const;
    bool FDepositoRecusadoOrcamento();
    // The payment kinds a quote made for post-dated cheques, agreements or
    // receivables refuses: true (after the message) when the kind asked
    // ('D' cash, 'C' cheque, 'R' receivables, 'V' agreement) is refused.
    // A refused cash amount is cleared.
    bool FFormaRecusadaOrcamento(char forma);
    // The exchange: F10 opens the exchange form; a quote's exchange is taken over at set-up.
    void BtTrocaClick();
    void PAssumeTrocaOrcamento();
    // The financing page.
    void MontaFinanciamento();
    void BtFinanciamentoClick();
    bool CodFinancExit2(bool peloOk);
    bool AdicionaCoeficientes();
    QString FColunaCoeficiente() const;
    bool PSelecionaCoeficientePadrao();
    bool FRetencaoAlemMaximo() const;
    void PCalculaRetencao();
    void PCalculaVlrFinanc();
    void VlrFinanciarChange();
    bool VlrFinanciarExit2();
    bool VlrSeguroExit2();
    void BtOkFinancClick();
    void BtCancelFinancClick();
    // A quote's financing taken over as the sale's (false: the quote has none).
    bool FCarregaFinancOrcamento();

    ITelaVendaPdv* m_tela = nullptr;
    TDadosFechamentoPdv m_dados;
    std::unique_ptr<TParametrosPdv> m_par;
    TParametrosTotaisPdv m_parTotais;
    TEstadoFechamentoPdv m_estado;
    TTotaisFechamentoPdv m_totais;
    QString m_codClienteOriginal, m_nomeClienteOriginal;
    bool m_jaAtivado = false;
    bool m_preenchendoValorRec = false;
    bool m_parcelasInformadas = false;
    QString m_contaConvenio;
    TFormasLiberadas m_formas;
    bool m_creditoGerado = false;
    bool m_rentabilidadeAtiva = false;
    // The deposit account chosen: its branch ("ZZ" when shared) and reduced accounting code.
    QString m_empresaContaDep;
    QVariant m_contaReduDep;
    // Release state: the last request, its kind, whether the receivables
    // page asked one, and whether its release was granted.
    int m_numLiberacao = -1;
    QString m_codSenhaLib;
    bool m_libSolicitadaRec = false;
    bool m_liberacaoRecConcedida = false;
    bool m_libSolicitadaProposta = false;
    // The accepted proposal (value, difference, percentage) and the profit at the proposed value.
    double m_propostaValor = 0, m_propostaDiferenca = 0, m_propostaPercentual = 0, m_lucroProposta = 0;
    bool m_propostaAbaixo = false; // the accepted proposal was below the sale value
    // The financing page: its radio groups and coefficient edits, the plan
    // and the finance company typed.
    QButtonGroup *m_grupoFormaFinanc = nullptr, *m_grupoCoeficientes = nullptr;
    QVector<QLineEdit*> m_editsCoeficientes;
    TPlanoFinanc m_planoFinanc;
    // The retention shown is kept as typed (OK) or as confirmed (the page
    // filled back) instead of being computed again from the plan.
    bool m_mantemRetencao = false;
    TDadosFinanc m_financeira;
    // The release-request source this closing installed, and the one it replaced.
    std::unique_ptr<TFonteRequisicaoInstalada> m_fonteRequisicao;
};
