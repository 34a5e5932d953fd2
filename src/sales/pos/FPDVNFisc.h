#pragma once

#include "sales/pos/GravaVendaPdv.h"

#include "core/db/MemTable.h"
#include "core/ui/FrmBasico.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/PerguntasVendaPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QPointer>
#include <memory>

class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TEditData;
class TFDefineEntrega;
struct TDadosEntrega;
struct TCampoChecadoPdv;
class TFProdutosAgreg;
class TFrmImpReserva;
class TQueryBdeDbExpress;
class TParametrosPdv;
class TColReceitas;
class TListaReceituarios;
struct TCabecalhoOrcamentoPdv;
struct TCamposVendaPdv;
struct TRecusaTelaPdv;

// Sales screen "Ponto de Venda": header, item grid, final and option
// buttons. The lines and their rules live in TVendaPdv; this form shows
// them and turns keys and clicks into its operations.
class TFPDVNFisc : public TFrmChildBasico, public IAtualizaParametrosPdv, public ITelaVendaPdv, public IPerguntasVendaPdv
{
    Q_OBJECT
public:
    explicit TFPDVNFisc(QWidget* pai = nullptr);
    ~TFPDVNFisc() override;

    // The menu entry: a salesman with an open shift gets the screen; anybody
    // else gets the message and nothing opens (null).
    static QWidget* AbreDoMenu(QWidget* pai);

    void PAtualizaPar() override;

    // What the line logic asks: the release dialog and the check-out scale.
    bool FLiberaSenha(const QString& tipoLiberacao) override;
    bool FLePesoBalanca(int tipoBalanca, int porta, double& peso, QString& motivo) override;

    // ---- State machine ----
    void PHabilitaOpcao();
    void PExecutaOpcao();
    void PCamposLimpa() override;
    void PCamposEnabled() override;
    // True when a saved sale may take another customer: no integration and
    // PARATLM.PermiteAlterarClientePDV "S".
    bool FPodeAlterarCliente();
    void PCamposNaoEnabled();
    void PFinalBotoesHab() override;
    void PFinalBotoesDesab() override;
    void PCancelaDigitacao(bool confirma);
    void PEncerrar();
    void PReabilitaAposErroGravacao();
    // Writes the sale on screen through the writer (the F10/F11 save and
    // the closing form); answers the number; raises on failure.
    QString PGravaPedido(bool faturandoAgora, int tipoEncerramento) override;
    void PConfereEstoquePedido(const QString& empresa, const QString& pedido) override;
    TConexao* ConexaoVenda() override;
    // The operating profitability of the sale being closed (grid lines and
    // the closing's payment); kept in RentabilidadeOperacional.
    double FMargemRentabilidade(const TPagamentosRentabilidadePdv& pagamentos) override;
    // Base date of the sale's receivables.
    QDate FDataReceber() const override;
    // PARAFAT.VlrMaximoPDV and its release, for the closing.
    bool FChecaLimiteValor(double valor) override;
    double FTaxaAumentoPrecoVenda() override { return m_venda->FTaxaAumentoPreco(); }
    bool FIncluiEncargoItemVenda() override { return m_venda->FIncluiEncargoItem(); }
    void PRecalculaPrecosVenda(bool todasLinhas) override;
    void DefineNovaVendaAoAtivar() override;
    void DefineClienteVenda(const QString& codCliente, const QString& nome) override;
    TDadosTroca* DadosTrocaVenda() override { return &DadosTroca; }
    void DefineTrocaVenda(double percTroca) override
    {
        TrocaInformada = !DadosTroca.Vazia();
        ValorTroca = DadosTroca.Valor;
        PercTroca = percTroca;
    }
    // The customer's credit summary, when something is overdue or his
    // credit is used up.
    void PExibeInfCadastraisCliente();
    // F12: checks and prices the sale and hands it to the closing form.
    void BtFaturarClick();
    // Closes an invoiced sale again once its invoicing can be undone.
    void BtRefaturarClick();
    // "Alterar Obs.": the observation of an invoiced sale changed after the fact.
    void btAlteraObsClick();
    // F7: the name panel opened over the header; its code left with Enter
    // and its Ok.
    void BtNomeClick();
    bool CodClienteExit();
    void BtOkNomeClick();
    // Opens the cash drawer: the five bytes 1B 40 1B 76 D2 sent raw to the
    // printer port of the sale document.
    void AbreGavetaClick();
    // The salesman prompt; answers whether a salesman was confirmed.
    bool PedeVendedor();
    // F8: the filter dialog and the result grid over the screen.
    void BtPesqClick();
    void BtVoltarClick();
    void EscolhePesquisa();
    QTableWidget* DBGrid1;
    QTableWidget* GridProdRef; // the reference chooser
    bool FTemPermissaoF11();
    bool FTemPermissaoF12();
    // Slash-delimited, case-sensitive user lists ("/ANA/JOSE/").
    static bool FUsuarioNaLista(const QString& lista, const QString& usuario);

    TOpcao Opcao() const { return m_venda->Opcao; }
    QString Painel(int i) const;
    TVendaPdv& Venda() { return *m_venda; }
    TParametrosPdv& Parametros() { return *m_par; }
    // Redraws the grid from the lines and puts the cursor where they say.
    void MostraLinhas();

    QString VendedorFixo;
    bool NovaVendaAoAtivar = false;
    bool AbortoConfirmado = false;
    bool VendaCarregada = false;
    // Goods exchange: the goods brought back, informed by "Informa Troca"
    // or rebuilt from the exchange order of a loaded sale.
    TDadosTroca DadosTroca;
    bool TrocaInformada = false;
    QString NumeroPedidoTroca;
    // The lots the loaded sale took (lot control on), kept when it is
    // saved again with the same quantities.
    QVector<TLoteVendaPdv> LotesVenda;
    double ValorTroca = 0, PercTroca = 0;
    bool FInformaTroca();
    void PCarregaTroca(const QString& pedido);
    // Optical prescriptions of the sale on screen (PARACAD.GravarReceitas "P"
    // with the customers' optical data on), and those removed in the
    // prescription window, deleted when the sale is saved.
    bool UsaReceitas = false;
    std::unique_ptr<TColReceitas> ReceitasVenda;
    std::unique_ptr<TColReceitas> ReceitasExcluidas;
    // Every lens line covered by prescriptions, and no line with more
    // prescriptions than units (checked before the sale is saved).
    bool FValidaReceitasOftalmicas();
    // Prescription numbers of the controlled products of the sale
    // (PARAFAT.ControleReceituario "S"), asked for before the sale is saved.
    std::unique_ptr<TListaReceituarios> ReceituariosVenda;
    // Brings the list up to the grid's lines and asks for the numbers; true
    // when every controlled product has one (or the control is off).
    bool FInformaReceituarios();

    // Header
    QLineEdit *CodPedido, *PedidoCliente, *DataEntrega, *NroOcCliente, *CodTVenda, *CodVendedor, *CodCliente2, *CodPrazo,
        *CodProfissional, *CodCliente3, *CodTranspt, *CodVendedor2, *CodOper, *Comissao, *Comissao2, *DataVenPos;
    TEditData* DataPedido;
    QComboBox *MostraStatusPed, *MostraTVenda, *MostraVendedor, *MostraCliente2, *MostraPrazo, *MostraProfissional,
        *MostraCliente3, *MostraTransportadora, *MostraVendedor2, *MostraOper, *PrecoPadrao;
    QPlainTextEdit* Observacao;
    QLabel* lblTotalComTaxa = nullptr; // the total with the service fee of the sale's quote
    QLabel *lbFaturado, *LabelPreco, *Promocao, *Label15, *LbEstoqProd, *lbUltPreco1, *lbUltPreco, *LbSenha;
    QTableWidget* GridPDV;
    QGroupBox* RgEncerrar;
    QLineEdit* TotalGeral;
    // Change panel of a new sale (PARAFAT.INFTROCO = "S").
    QWidget* PanelGravar;
    QLineEdit *TotalPedido, *ValorPago, *Troco;
    QPushButton* BtOkTroco;
    QLineEdit* SenhaLib;
    QPushButton *BtIncluiClie, *BtRefaturar, *BtImpRes, *BtImpOrc, *BtImportaListaEscolar, *BtReceitas, *BtEntrega, *BtnProdIndisp;
    QPushButton *BtNome, *BtDesconto, *BtSoGrava, *btTroca, *BtGravar, *BtFaturar, *BtCancelar, *BtLiberacao, *BtSenhaAlcada;
    // The name panel (F7): another customer keyed over the header.
    QFrame* PanelCliente;
    QLineEdit *CodCliente, *MostraCliente4;
    QPushButton* BtOkNome;
    // Grade window
    QGroupBox* gbGrade;
    QComboBox* ComboGrade;
    QPushButton *btGradeSub, *btPesquisaGrade, *btOkGrade, *btCancelGrade, *btOkSub, *btCancelSub, *btConsultaGrade;
    QWidget *PnSubGrade, *PnPesquisaGrade;
    QListWidget *Lista1, *Lista2, *ListBoxGrades;
    QLineEdit* PesquisaGrade;
    void PFormataComboGrade(const QString& codigo, int tipo, int linha);

    QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtLista, *BtPesq, *BtSair, *BtSomaDia, *BtConfig, *btAlteraObs, *btRent,
        *BtVoltar, *AbreGaveta;
    // Measuring seam of the quote import: run before each quote line is
    // keyed into the grid (its 0-based order) and once after the last (the
    // number of lines).
    std::function<void(int linha)> MarcaLinhaOrcamento;

    // A sale with items typed in an inclusion asks before it is dropped.
    bool PodeAbandonar() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void BtGravarClick(QPushButton* botao);
    bool FPassaChecagens(TTeclaGravacaoPdv tecla);
    bool FPassaChecagem(TChecagemGravacaoPdv checagem);
    void PEntraNaGrade();
    void PMostraLiberacao();
    void POcultaLiberacao();
    bool FSenhaLiberacaoInformada();
    bool FChecaAtrasoCliente();
    bool FChecaLimiteCredito();
    // "S" when the save found the customer's credit limit exceeded.
    QString LimiteCreditoExcedido;
    // Header checks (run when the field is left with Enter and again by the
    // save); false: refused, the field cleared and focused.
    bool CodCliente2Exit2(bool enter);
    bool CodPedidoExit2();
    TPedidoGravadoPdv PMostraDados(const QString& pedido);
    void PReconheceOrcamento(const TPedidoGravadoPdv& cab);
    // The customer's purchase order with its label.
    void MostraOcCliente(bool mostra);
    // Fills and shows the closing form with the sale's amounts; false when
    // the closing form is not available.
    bool PEntregaAoFechamento(bool refaturamento);
    void PExclui(const QString& pedido);
    // With cash openings in use: the user has exactly one open cash on the
    // movement date (otherwise says why).
    bool FCaixaAbertoUsuario();
    // Tells a refusal (as information or warning); true when there was one.
    bool Recusou(const TRecusaTelaPdv& recusa);
    void PTestaPermissao();
    bool CodVendedorExit2(bool enter);
    // The second salesman: must be in the salesman list (no shift check).
    bool CodVendedor2Exit2(bool enter);
    // Edits the sale's observation (3 lines of 60) in the text dialog.
    void PInformaObs();
    // The term check; semDescontoPrazo keeps the discount typed (F12).
    bool CodPrazoExit2(bool semDescontoPrazo = false);
    // Header completeness (PARATLM.ValidaCabec "S") of the save and the
    // closing hand-over; false: told, field enabled and focused.
    bool FValidaCabecalho(bool semDescontoPrazo);
    bool CodTVendaExit2(bool confirma);
    bool CodOperExit2();
    // A salesman buying for himself: F10 shown, the salesman may change
    // prices and his document is the customer's (same digits, both filled).
    bool FCPFVendIgualCli() override;
    // F11 saves and invoices at once (PARAFAT.FaturarPDVNoF11).
    bool FFaturaNoF11(QPushButton* botao) const;
    // F9: the discounts and freight of the sale.
    void BtDescontoClick();
    // The discount against PARAFAT.PercMaxDesc at saving; above it the
    // release dialog decides. Answers DescontoLiberado.
    bool FTrataDesconto();
    bool DescontoLiberado = false;
    // Companion products of the product entered.
    QPointer<TFProdutosAgreg> FormProdutosAgreg;
    void PMostraProdutosAgregados(const QString& codigo);
    void POcultaProdutosAgregados();
    void PIncluiProdutoAgregado(const QString& codigo);
    void PMostraReferencias(const QVector<QStringList>& linhas);
    void GridProdRefEscolhe();
    // The screen's release: "&Libera" writes a request the manager answers.
    void BtLiberacaoClick();
    bool ChecaLibRemota();
    // "Alça&da": a manager's own user and password release the sale.
    bool FValidaSenhaAlcada();
    // Enter in the release field: checks it and restarts the save with the
    // button that started it.
    bool SenhaLibExit2();
    QPointer<QPushButton> BotaoGravacao;
    bool LiberacaoConcedida = false, LiberacaoPendente = false;
    int NumLiberacao = -1;
    QString TipoLiberacao;
    // Reservation import ("&Reserva"): the dialog chooses, the screen takes
    // the reservation in when it is active again.
    void BtImpResClick();
    void PImportaReserva();
    // The quote open on the screen takes the follow-up code of a sold quote
    // (PARACAD.CODIGOFEED1), committed at once.
    void PAtualizaSituacaoOrcAberto();
    void PBloqueiaImportada();
    QPointer<TFrmImpReserva> FrmImpReserva;
    QString CodReservaEmImportacao, CodReservaImportada;
    // The quote and reservation a sale was made from are forgotten when the
    // next sale starts.
    void PLimpaImportacoes();
    // "Re&ntabilidade" of a saved sale in consultation, or of the sale being
    // closed: a manager (or the manager's release) sees the profitability
    // grid of its lines. origem: "btRent" (the saved sale) or "btRentEncPdv"
    // (the grid's lines with the closing's payment).
    void btRentClick(const QString& origem = QStringLiteral("btRent"));
    bool btRentEncPdvClick(const TPagamentosRentabilidadePdv& pagamentos) override;
    // Works out the profitability of the source, filling the grid window
    // when mostra is set; the operating percentage is kept in
    // RentabilidadeOperacional.
    void PCalculaRentabilidade(const QString& origem, bool mostra);
    bool RentabilidadeDisponivel = false;
    double RentabilidadeOperacional = 0;
    // The cost parameters of the last computation (PARARENTABILIDADE) and
    // the closing's payment it priced.
    TCustosRentabilidadePdv m_custosRentabilidade;
    double m_percRentDesejado = 0;
    TPagamentosRentabilidadePdv m_pagamentosFechamento;
    // Quote import ("&Orçamento").
    void BtImpOrcClick();
    void PSelecionaImportaOrcamento();
    void PImportaOrcamento();
    void PReplayItensOrcamento(const QString& orcamento, double taxa, const TCabecalhoOrcamentoPdv& cabecalho);
    // The quote's components of a kit line, per kit unit, in place of the
    // standard ones (kept when the quote has none for it).
    // The goods of the exchange quote linked to the quote imported.
    void PCarregaTrocaOrcamento(const QString& orcTroca);
    QString CodOrcVenda, CodOrcEmImportacao, EmpresaOrcImportado, CodOrcValidacaoManual;
    // The service fee of the sale's quote, read once per quote.
    double FTaxaServicoOrcamento();
    QString m_chaveTaxaOrc;
    double m_taxaOrc = 0;
    double TotalOrcamentoImportado = 0;
    // The password before deleting a line or cancelling the sale.
    bool FChecaSenhaCancel(const QString& mensagem);
    bool FConfereSenhaLiberacao(const QString& mensagem);
    bool FSenhaAlcadaCancel();
    void PRegistraLiberacaoCancel(const QString& usuario);
    // Summary of a discount release request (number in 8 digits).
    // The operation the sale is saved with: the operation field when shown,
    // else the ready-delivery operation for a salesman buying for himself,
    // else the default operation.
    QString FCodOper();
    bool CodTransptExit2();
    bool COMISSAOExit2(QLineEdit* campo);
    bool CodProfissionalExit2();
    bool PedidoClienteExit2();
    bool DataPedidoExit2();
    bool DataEntregaExit2();
    bool DataVenPosExit2();
    bool ChecaCampoCabecalho(QWidget* campo);
    void Recusa(QLineEdit* campo, const QString& mensagem, QComboBox* lista = nullptr);
    void MostraNome(QComboBox* lista, const QString& nome);
    // Shows a header field's check: the code kept, the name, or the refusal.
    bool MostraChecagem(QLineEdit* campo, QComboBox* lista, const TCampoChecadoPdv& checagem);
    // Either salesman field left: the name, and the commission when given.
    bool SaiVendedor(QLineEdit* campo, QComboBox* lista, QLineEdit* comissao);
    QString m_tipoVendaAnterior;
    void PEncerraGravacao(const QString& pedido, QPushButton* botao);
    void PGravaEEncerra(QPushButton* botao, const QString& falhaGravacao, bool reabilita = true);
    void PInfTroco();
    void ValorPagoExit();
    void BtOkTrocoClick();
    QPushButton* m_botaoTroco = nullptr;
    QStringList m_avisosGravacao; // notices of the last save, shown after its commit
    double m_totalTroco = 0;
    void FormCreate();
    void FormShow();
    void FormActivate();
    void BtIncClick();
    void BtCancelarClick();
    void BtReceitasClick();
    // Deliveries of the sale: the window is created on first use and kept
    // with the screen; the save writes its rows (inside its transaction).
    QPointer<TFDefineEntrega> m_defineEntrega;
    TFDefineEntrega* FJanelaEntrega();
    void BtEntregaClick();
    bool FPodeDefinirEntrega();
    TDadosEntrega FMontaDadosEntrega(const QString& documento, const QString& cliente, const QString& tipo);
    void PCarregaEntregaVenda(const TDadosEntrega& dados);
    void PGravaEntregaVenda(TConexao* conexao, const QString& pedido, bool faturandoAgora);
    // Cancelling a sale that took over a quote gives the quote back its own
    // delivery plan (type "99"), built from the sale's lines, inside the
    // cancellation's transaction.
    void PRemontaEntregaOrcamento(TConexao* conexao, const QString& pedido);
    // Takes the product and grade out of the sale's prescriptions (those left
    // without a product go to the removed ones).
    void PRetiraReceitasProduto(const QString& codProd, const QString& grade);
    void BtnProdIndispClick();
    void PNovasReceitas();
    void Escape();
    // An inclusion with items typed (not one brought from a quote or a reservation).
    bool VendaDigitada() const;
    bool TeclaGrade(QKeyEvent* evento);
    void AjustaColunasGrade();
    QString FEscolheProdutoPesquisa();
    void SemeiaNpdv();
    void AplicaFocoPdv(bool primeiroFoco);
    void LigaGancho(QPushButton* botao);
    void AtualizaCabecalho();
    void AtualizaRotulos();

    // The screen's building, step by step.
    void CriaRegrasVenda();
    void MontaCabecalho(QGridLayout* cab);
    void MontaPainelCliente(QVBoxLayout* raiz);
    bool ChecaClientePainel(bool vendeBloqueado, bool avisa);
    void CopiaClientePainel();
    void FechaPainelCliente();
    bool m_checandoPainelCliente = false;
    void MontaGradeItens(QVBoxLayout* raiz);
    void MontaRodapeGrade(QVBoxLayout* raiz);
    void MontaPainelBotoes(QVBoxLayout* raiz);
    void MontaBarraStatus(QVBoxLayout* raiz);
    void LigaBotoes();
    void MontaGradesPesquisa();
    void LigaCampos();
    void LigaVenda();
    QVector<TComponenteKitPdv> FAlteraComponentesKit(const QString& kit, const QVector<TComponenteKitPdv>& componentes);
    void CriaJanelaGrade();
    void btOkGradeClick();
    void btCancelGradeClick();
    void btGradeSubClick();
    void btPesquisaGradeClick();
    void btConsultaGradeClick();
    void btOkSubClick();
    void btCancelSubClick();
    void EscolheDivisao(int lista);
    bool TeclaJanelaGrade(QKeyEvent* evento, QWidget* controle);
    QString m_textoGradeSalvo, m_div1Cod, m_div1Desc, m_div2Cod, m_div2Desc;
    int m_tipoGrade = 0;

    std::unique_ptr<TParametrosPdv> m_par;
    std::unique_ptr<TVendaPdv> m_venda;
    std::unique_ptr<TMemTable> cdsComponentesKit;
    // What a release request asked from this screen tells of the sale on it,
    // while the screen lives.
    TDadosRequisicaoPdv FDadosRequisicao();
    // The header fields as values, and a header shown back.
    TCamposVendaPdv FCampos() const;
    void MostraCampos(const TCamposVendaPdv& campos);
    std::unique_ptr<TFonteRequisicaoInstalada> m_fonteRequisicao;
    QLabel* m_painel[2];
    // What the last sale saved ("Venda gravada, pedido 00000012."); the text
    // of a save still inside the closing's transaction waits in
    // m_textoGravacao until the closing ends well.
    QLabel* m_painelGravacao = nullptr;
    QString m_textoGravacao;
    bool m_mostrando = false;
    bool m_ativado = false;
    bool m_promptMostrado = false;
    // The buttons whose click runs an operation of the screen.
    struct TCliqueBotaoPdv {
        QPushButton* TFPDVNFisc::*botao;
        void (TFPDVNFisc::*acao)();
    };
    static const TCliqueBotaoPdv kCliquesBotoes[];
    static const TCliqueBotaoPdv kCliquesGrade[];
};
