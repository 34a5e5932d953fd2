#pragma once

#include "purchases/entry/ConsignacaoEntProd.h"

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/CompDadosNF.h"
#include "purchases/dialogs/EstadoEntProd.h"
#include "purchases/entry/GradeLoteEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/ConfirmacaoItemEntProd.h"
#include "purchases/entry/GravaItemEntProd.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/ModeloEntProd.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"
#include "purchases/entry/TotaisEntProd.h"

#include <QPair>
#include <QVariantMap>
#include <QVector>

class QVBoxLayout;
class QCheckBox;
class QComboBox;
class TQueryBdeDbExpress;
class QGroupBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TConexao;
class TDataSet;
class TFichaLivrosFiscais;

// Purchase invoice entry: the header of the supplier's invoice and its items,
// each item written with its stock-ledger row and cost.
class TFEntProd : public TFrmChildBasico, private ITelaItemEntProd
{
    Q_OBJECT
public:
    explicit TFEntProd(QWidget* pai = nullptr);

    QTabWidget* PageControl;
    QWidget *TabCabecalho, *TabItens, *TabLivros;
    // Header.
    QLineEdit *CodOper, *NumeroNf, *CodFornec, *NomeFornec, *DtEmissao, *DtEntrada, *TotalNf, *TotalIPI, *BaseIcmNota,
        *TotalIcm, *FreteNf, *BaseIcmFreteNf, *AliqIcmFreteNf, *Nop;
    // The third and fourth CFOPs of the header ("9999/9999").
    QLineEdit* CCFOP2 = nullptr;
    // "Hora Emissão" (hh:mm:ss and two letters): open only for a stored NF-e 2.00 import.
    QLineEdit* HoraEntr = nullptr;
    // Charges, discounts and ISS of the invoice, and the ICMS-ST to pass on and to complement.
    QLineEdit *Encargos = nullptr, *IPIEncargos = nullptr, *AliqIcmsEncargos = nullptr, *EncNaoTribut = nullptr,
              *DescPerc = nullptr, *DescVlrNf = nullptr, *EncForaNf = nullptr, *ISS = nullptr,
              *IcmsStRepassar = nullptr, *IcmsStComplementar = nullptr;
    // "Desc. abate ICMS", "Desc. Faz Parte Base ICMS ST" and "Desconto Faz
    // Parte Base de ICMS ST Fora NF".
    QCheckBox *DescAbateICMS = nullptr, *DescParteBaseICMSST = nullptr, *DescParteBaseICMSSTForaNF = nullptr;
    // Payment: discount outside the NF (not paid) and the payment term.
    QLineEdit *DescBoleta, *CodPrazo, *ContaCxa;
    // Payables: document type (with its list), history and project (with its search).
    QLineEdit *TipoDocto = nullptr, *HistPagar = nullptr, *CodProj = nullptr;
    QComboBox* MostraTipoDocto = nullptr;
    QPushButton* BtPesqCodProj = nullptr;
    // Instalments typed by hand when there is no payment term (F12).
    QPushButton* BtParcelas;
    // ICMS-ST of the whole invoice, spread over its items under ST (PARAFAT.TIPOCONTROLESUBST "2").
    QLineEdit* IcmSubstit;
    // Fiscal model of the invoice ("01" when left blank); utility models ask
    // their complement when the header is saved.
    QLineEdit* ModeloNF;
    // "Pesquisar Modelos NF": the model register, opened beside the entry.
    QToolButton* BtIncModelos = nullptr;
    // The carrier's freight bill (open once a carrier and a number are typed).
    QLineEdit *CodTranspt = nullptr, *MostraTransportadora = nullptr, *PlacaVeiculo = nullptr, *NumeroConhec = nullptr,
              *Especie = nullptr, *CifFob = nullptr, *TotalNfConhec = nullptr, *FreteConhec = nullptr, *NOPConh = nullptr,
              *SerieFreteConhec = nullptr, *Dt_ConhecFrete = nullptr, *BaseIcmConhec = nullptr, *AliqIcmConhec = nullptr,
              *IcmConhec = nullptr, *SitFreteConhec = nullptr, *VencFreteConh = nullptr;
    QComboBox *MostraTipoFrete = nullptr, *MostraSitFrete = nullptr;
    // FOB freight instalments (F11).
    QPushButton* BtParcelaFrete = nullptr;
    // "Doc. Origem": the sale invoice a sale return gives back, and the panel
    // that lists the customer's sale invoices of a period to choose it.
    QLineEdit* NFOrigem = nullptr;
    QPushButton* btnBuscaNF = nullptr;
    // "Lista Itens Doc. Origem - F10": the items of the origin sale invoice.
    QPushButton* BtItensDocOrigem = nullptr;
    QGroupBox* grpNFOriginal = nullptr;
    QLineEdit *edtCliente = nullptr, *DataIni = nullptr, *DataFim = nullptr;
    QPushButton *btnOK = nullptr, *btnCancela = nullptr;
    QTableWidget* grdNFOrigem = nullptr;
    // Purchase order the invoice delivers ("Nº OC", operations that write
    // off orders), its search and the list of its items still to deliver.
    QLineEdit* NumeroOc = nullptr;
    QPushButton *BtPesqOc = nullptr, *BtMostraOC = nullptr, *BtPesqOcItens = nullptr;
    QGroupBox *GBPesquisaOc = nullptr, *GBPesquisaOCItens = nullptr;
    QTableWidget *GridOc = nullptr, *GridOcItens = nullptr;
    QLabel* LbOcItens = nullptr;
    QPushButton *BtOkOC = nullptr, *BtCancelOC = nullptr, *BtOkOCItens = nullptr, *BtImpTodos = nullptr,
                *BtCancelOCItens = nullptr;
    // Items.
    QLineEdit *CodProd, *DescProd, *Quantidade, *PrecoNf, *DescVlr, *AliqIpi, *AliqIcm, *BaseIcm, *TipoFisc, *CT,
        *PrecoTotal, *ValorIpi;
    // Item under tax substitution: margin, taxed base %, internal rate and the
    // ST value computed as typed (PARAFAT.TIPOCONTROLESUBST "1").
    // The product's second description (enabled only when it has one) and
    // the button that opens the product register.
    QLineEdit* Descricao2 = nullptr;
    // The unit discount as a percentage of the unit price.
    QLineEdit* PercDesc = nullptr;
    bool m_digitandoPercentual = false;
    // "Acréscimo Custo" of the item (MF_ACRESCIMOCUSTO of the cost formula).
    QLineEdit* AcrescimoCusto = nullptr;
    // "Pr. Custo": the cost a sale return enters the ledger at (FEntProdFichaItens.cpp).
    QLineEdit* PrecoCusto = nullptr;
    // The fiscal type by its text, kept in step with the code in `TipoFisc`.
    QComboBox* MostraTipoFisc = nullptr;
    // "Considera Preço na NF": the item's price enters the invoice total
    // (open only for an invoice imported from an NF-e of layout v200).
    QCheckBox* ConsValorItem = nullptr;
    // Quantity × (unit price − unit discount), never typed.
    QLineEdit* TotalItem = nullptr;
    // The item's CFOP, typed when the header carries more than one.
    QLineEdit* CFOP = nullptr;
    // "2º Código": the product's reference or manufacturer reference.
    QLineEdit* SegundoCod = nullptr;
    QPushButton* BtIncluiProduto = nullptr;
    // Products sharing the typed reference, to pick one (hidden until then).
    QTableWidget* GridProdRef = nullptr;
    QCheckBox* Substrib;
    QLineEdit *LucroST, *BaseSt, *AliqsT, *ValorST;
    // ICMS-ST the buyer pays outside the invoice, typed per item in its dialog.
    QPushButton* BtStForaNf;
    // Serial numbers of the item and their swap (serial-controlled products
    // under an operation that moves stock).
    QPushButton *BtSerie = nullptr, *BtTrocaSer = nullptr;
    // Quantities of the item over its product's grades (F7); the special
    // grade moves only "0000" and shows its label instead.
    QPushButton* btGrade = nullptr;
    QLabel* lbGradeEspecial = nullptr;
    // Lots of a lot-controlled product: the button and the panel that
    // takes the whole window while the lots are typed.
    QPushButton* btLote = nullptr;
    // The unit the item is entered in; another than the product's asks its
    // conversion factor.
    QLineEdit* UnidEnt = nullptr;
    QGroupBox* gbLote = nullptr;
    QTableWidget* GridLote = nullptr;
    QLabel *LbQuantItem = nullptr, *lbSubTotalLote = nullptr, *lbQtdeBaixada = nullptr, *lbGridLote = nullptr;
    QCheckBox* ckInfDataV = nullptr;
    QPushButton *btOkLote = nullptr, *btCancelLote = nullptr;
    QPushButton *BtInc, *BtAlt, *BtCons, *BtOk, *BtCancelar, *BtSair, *BtAnterior, *BtProximo, *BtPesq;
    // Import of the supplier's NF-e XML (in inclusion, before the header is saved).
    QPushButton* btPesqNfe;
    // Deletion of the invoice in consultation.
    QPushButton* BtExc;
    // The entry's settings window and the listings of the entered invoices (when idle).
    QPushButton *BtConfigurar, *BtLista;
    // Invoices found by the search, filling the window until one is chosen.
    QTableWidget* GridNfEntrC;
    QPushButton *BtOkItens, *BtCancelarItens, *BtVoltarItens, *BtFinalizaNf;
    // Deletion of the product typed on the items tab (all its grade rows).
    QPushButton* BtExcItens;
    // The invoice's items; the one chosen goes into the product field.
    QPushButton* BtExibirItens;
    // Browsing of the stored items (items consultation) and the way back to
    // including items.
    QPushButton *BtIncItens, *BtAltItens, *BtAnteriorItens, *BtProximoItens;
    // Closing-data block: informed, calculated and difference of four totals.
    QLineEdit *TotalItens, *TotalItensCalculado, *DifItens, *TotalIcmItens, *TotalIcmCalculado, *DifIcm, *TotalIpiItens,
        *TotalIpiCalculado, *DifIpi, *TotalSubstItens, *TotalSubstCalculado, *DifSubst;
    QLabel* StatusBar;
    // "Dados da última entrada" box of the item tab (F9).
    QPushButton *btDadosUltEnt, *btFecharDadosUltEnt;
    QWidget* gbDadosUltEnt;
    QLineEdit *DataUltEnt, *FornecUltEnt, *NomeFornecUltEnt, *QuantUltEnt, *PrecoUltEnt;

    // Operation letter: "" idle, "I" inclusion, "C" consultation, "A" alteration.
    // The options' letters ("I", "A", "C", "P"; empty at rest).
    QString Operacao() const { return m_modelo.Operacao.Letra(); }
    QString OperacaoItens() const { return m_modelo.OperacaoItens.Letra(); }
    // The instalment slots and markers the dialogs share with the screen.
    TEstadoEntProd& Estado() { return m_estado; }
    const TEstadoEntProd& Estado() const { return m_estado; }
    // Internal order number of the header on show ("" before its first save).
    QString NumOrdGravado() const { return m_modelo.Cab.NumOrd; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void changeEvent(QEvent* evento) override;

private:
    // A function key of the screen: the button that must be enabled (and
    // shown, when told), the page it acts on (-1: either) and its action
    // (none: the button is clicked).
    struct TTeclaFuncao {
        int numero;
        QPushButton* TFEntProd::*botao;
        int pagina = -1;
        void (*acao)(TFEntProd&) = nullptr;
        bool soVisivel = false;
    };
    static const TTeclaFuncao kTeclasFuncao[];
    // Enter on a field of the screen: the field's own check (the fields not
    // listed go to the totals, item, payables and freight checks).
    struct TSaidaCampo {
        QLineEdit* TFEntProd::*campo;
        bool (*saida)(TFEntProd&);
    };
    static const TSaidaCampo kSaidasCampo[];
    TConexao* Conexao() const;
    // Warnings for empty cost and suggested-price formulas (FormActivate).
    void FormActivate();
    void PCamposLimpa();
    void PHabilitaOpcao();
    void PTestaPermissao();
    void PHabilitaHoraEntr();
    void PExecutaOpcao(TOpcao operacao);
    void PVoltaCons();
    // Shows the stored header of the key on screen; false when not found.
    bool PMostraDados();
    // Browse set of the branch's invoices (supplier name, number); false and
    // the warning when it is empty.
    bool PAbreNavegacao();
    // Steps the browse set with wrap-around (a beep at either end) and shows the row.
    void PNavega(int passo);
    // Search of entered invoices: on rows found, letter "P" and the result grid.
    void BtPesqClick();
    void PMostraPesquisa(const QVector<QVariantMap>& notas);
    // Consultation of the grid's current invoice.
    void PEscolheDaPesquisa();
    // Escape, Sair and the user's close: the first open panel, grid or list
    // closed, or the operation under way cancelled or finalised; true only
    // when the form is idle and may close.
    bool FTrataEscape();
    bool CodOperExit();
    bool CodFornecExit();
    bool NumeroNfExit();
    bool DataExit(QLineEdit* campo);
    void FreteNfExit();
    // Negative values, the freight above the invoice total, its ICMS base
    // above the freight and its rate above 100 % (field refused, emptied, focused).
    bool FValidaCampoTotalCabecalho(QLineEdit* campo);
    // Every header check before it is saved; doOk: run by the header's Ok
    // (not by the NF-e or order imports), which also closes the typed
    // instalments with the total.
    bool FValidaCabecalho(bool doOk = true);
    // The header's amount fields, in the order of the header check, with
    // their titles; a text that is no value of two decimals is refused by
    // FValidaNumeroCabecalho (warning, field focused, its text kept).
    QList<QLineEdit*> CamposNumeroCabecalho() const;
    QList<QPair<QLineEdit*, QString>> TitulosNumeroCabecalho() const;
    bool FValidaNumeroCabecalho(QLineEdit* campo);
    // "Total NF" (doOk: run by the header's Ok, which also closes the typed
    // instalments with it), "Total IPI" and "Total ICMS".
    bool TotalNfExit2(bool doOk);
    bool TotalIpiExit2();
    bool TotalIcmExit2();
    // ---- Charges, discounts, ISS and ICMS-ST of the header (FEntProdTotaisCabecalho.cpp)
    // The construction of the screen, page by page.
    void PCriaAbas(QVBoxLayout* principal);
    void PCriaCabecalho(QFormLayout* fc);
    void PCriaItens(QFormLayout* fi);
    void PCriaBotoesItens(QFormLayout* fi);
    void PCriaDadosUltimaEntrada(QFormLayout* fi);
    void PCriaFechamentoItens(QFormLayout* fi);
    void PCriaBotoes(QVBoxLayout* principal);
    void PLigaBotoes();
    // "E&xibir Itens": the invoice's items to pick one.
    void BtExibirItensClick();
    // A page chosen: the items page only once the header is saved.
    void PageControlChange(int aba);
    void PCriaTotaisCabecalho(QFormLayout* layout);
    void PCriaStCabecalho(QFormLayout* layout);
    // Whether the control is one of the amounts checked by TotaisCabecalhoEntProd.
    bool FCampoTotalCabecalho(QWidget* campo, TCampoTotalEntProd& tipo) const;
    // Refused: warning, field emptied and focused on the header tab.
    bool FValidaTotalCabecalho(QLineEdit* campo, TCampoTotalEntProd tipo);
    // The discount boxes opened by their rule while the header is edited;
    // marcaFechadas (leaving the discount or the ICMS-ST) ticks the closed ones.
    void PHabilitaDescontosCabecalho(bool marcaFechadas = false);
    void PMarcaDescontosCabecalho();
    void PTotaisNoCabecalho(TCabecalhoEntProd& c) const;
    void PMostraTotaisCabecalho(const TCabecalhoEntProd& c);
    // The header CFOPs: a refused text is emptied and focused.
    bool NopExit();
    bool CCFOP2Exit2();
    // The stored items against the header CFOPs (warning listing the others).
    bool FValidaCFOPItens();
    void BtOkClick();
    void BtCancelarClick();
    // The payable instalments of an invoice without a payment term.
    void BtParcelasClick();
    TCabecalhoEntProd CabecalhoDaTela() const;
    // Items.
    void PLimpaItem() override;
    // The product lookup (doCampo: from the field, with Enter; the item save
    // runs it with false): search keys, refusals, the reference grid.
    bool CodProdExit(bool doCampo = true);
    // Shows the product's second description; field and label enabled only
    // when it is not empty.
    void PMostraDescricao2(const QString& texto);
    void PCalculaItem();
    // The click of Substrib: defaults of the product and the fields enabled
    // (ticked, ST computed per item) or zeroed and disabled.
    void PHabilitaCamposST();
    void PCalculaValorST() override;
    // Opens the ST-outside-the-invoice dialog for the typed item: editable
    // while the item is being included, read-only otherwise; the values
    // confirmed are written with the item.
    void BtStForaNfClick();
    TItemEntProd ItemDaTela() const override;
    void BtOkItensClick();
    // What the item's Ok (TConfirmacaoItemEntProd) asks of the screen.
    QString FTextoCampoItem(TCampoOkItemEntProd campo) const override;
    double FNumeroCampoItem(TCampoOkItemEntProd campo) const override;
    bool FCampoItemHabilitado(TCampoOkItemEntProd campo) const override;
    void PVoltaAoCampoItem(TCampoOkItemEntProd campo, bool limpa) override;
    QLineEdit* CampoItem(TCampoOkItemEntProd campo) const;
    bool FAceitaProduto() override;
    bool FAceitaUnidadeEntrada() override;
    void PEscondeUltimaEntrada() override;
    bool FStForaNfDigitado(TValoresStForaNf& st) const override;
    void PDigitadosDoItem(TItemGravacaoEntProd& gravacao) const override;
    void PFechaSeries() override;
    void PVoltaConsItens();
    // Items consultation: the invoice's products in code order, the given
    // one (or the first) shown read-only; false when the invoice has none.
    bool PConsultaItens(const QString& codProd) override;
    // Shows the stored rows of the product at the browse position.
    void PMostraItem();
    // Steps through the stored items with wrap-around (a beep at either end).
    void PNavegaItens(int passo);
    // Back from the items consultation to including items.
    void BtIncItensClick();
    // Alteration of the item shown: its fields open (not the product); Ok
    // undoes the stored item and writes it again in one transaction.
    void BtAltItensClick();
    void PPreparaAlteracaoItem();
    bool FAlteraProdutoDigitado(const QString& codProd);
    // Buttons of the item browsing by the item operation.
    void PHabilitaItensNavegacao();
    // Key of the invoice on show (saved header, or the consulted one).
    void PChaveNota(QString& empresa, QString& fornec, QString& numero) const;
    // Deletes the typed product from the stored invoice after the
    // confirmation, returning the previous cost as PARACAD asks.
    void PExcluiItem();
    void PImprimeDiferencas() override;
    void PMostraDadosUltEntrada(bool doCampo = false);
    bool FValidaTotais();
    void BtFinalizaNfClick();
    // Imports the supplier's NF-e: file, validation, item matching and the
    // header and items saved in one transaction.
    void btPesqNfeClick();
    // Deletes the consulted invoice after its refusals and the confirmation;
    // true when it was deleted.
    bool PExcluiNota();
    // The manager's release ("Senha Alçada", managers only) of an alteration
    // or deletion when PARAFAT.SolicitaSenhaAlteraNf is "S"; granted otherwise.
    bool FSolicitaSenhaAlteracao() override;
    // ---- Value fields of the item (FEntProdCamposItem.cpp)
    // The discount percentage field and its links to the unit discount.
    void PCriaCamposItem();
    // Entering the ICMS base while including an item with an ICMS rate sets it to 100.
    void BaseIcmEnter();
    // The cost increase: open for a product that is not a service when the
    // cost formula uses it, and closed (and emptied) for an operation that
    // keeps the product's cost (PARAFAT.GRAVACUSTO).
    void PHabilitaAcrescimoCusto(bool itensHabilitados);
    void PHabilitaCfopItem(bool itensHabilitados);
    void PCriaDadosPagar(QFormLayout* f);
    void PCarregaTiposDocto();
    void PHabilitaDadosPagar();
    bool FSaiCampoPagar(QWidget* campo, bool& aceito);
    bool FValidaTipoDocto();
    bool CodProjExit2();
    void PMontaHistoricoPagar();
    void PDadosPagarNoCabecalho(TCabecalhoEntProd& c) const;
    void PMostraDadosPagar();
    bool m_histPagarDigitado = false;
    bool FValidaValorIPI(bool doCampo);
    bool CFOPExit2();
    // The check of one item value field (doCampo: left with Enter); false
    // when the control is not one of them, aceito its verdict otherwise.
    bool FValidaCampoItem(QWidget* controle, bool doCampo, bool& aceito);
    // An amount or quantity of the item that is no number (letters, an
    // exponent, "nan", misplaced separators) is refused, its text kept and
    // focused; true for any other control.
    bool FValidaNumeroItem(QLineEdit* campo);
    bool FValidaNumerosItem() override;
    // Every value field's check in order, before the item is saved.
    bool FValidaCamposItem() override;
    // Shows the refusal, empties the field (limpa) and gives it the focus.
    bool FRecusaCampoItem(QLineEdit* campo, const QString& mensagem, bool limpa = true);
    // ---- Product lookup and reference grid (FEntProdReferencia.cpp)
    void PCriaGradeReferencia();
    // Several active, unblocked products under the reference found: the grid
    // over the tab with the focus; false when it is not shown.
    bool FMostraGradeReferencia(TQueryBdeDbExpress& produto, const QString& chave);
    void PEscolheReferencia(int linha);
    // Enter and Escape in the reference grid; true when handled.
    bool TrataTeclaReferencia(QKeyEvent* e);
    // A service hides its IPI and ICMS fields and zeroes them.
    void PMostraCamposServico(bool servico);
    // The product's second key and service fields of a stored item shown.
    void PMostraProdutoDoItem(const QString& codProd);
    QString m_codProdEncontrado;
    // ---- Invoice model of the header (FEntProdModelos.cpp)
    void PCriaBotaoModelos(QFormLayout* layout);
    // The model field: not empty, zero-filled to 2, in MODELOSNF.
    bool FValidaModeloNF();
    // A manager's release ("Senha Alçada", managers only); true when given.
    bool FLiberaSenhaAlcada();
    // ---- Grades of the item (FEntProdGrades.cpp)
    void PCriaBotaoGrade(QFormLayout* layout);
    // After the product check: the button for a graded product in inclusion.
    void PHabilitaGrade();
    void PLimpaGrade();
    void btGradeClick();
    // The grade check of the item: the grades typed add up to its quantity.
    bool FConfereGrade() override;
    // The item as one row per grade typed (itself when it has none).
    QList<TItemEntProd> FItensPorGrade(const TItemEntProd& item) const;
    // Lines "GGGG#quantity" of the grade dialog, until the item is saved.
    QStringList m_listaGrade;
    // The product the grade and lot lists were typed for.
    QString m_produtoListas;
    // ---- Consignment lots (FEntProdConsignacao.cpp)
    // "&Lote" under a consignment return or invoicing: the lot dialog; false under other operations.
    bool FLoteConsignacaoClick();
    // MvLotesTmp: the lots chosen for the current item, emptied with the item.
    QList<TMvLoteTmp> m_mvLotesTmp;
    // ---- Items tab shown (FEntProdFichaItens.cpp)
    void PCriaPrecoCusto();
    void FichaItensShow();
    // A sale return: an origin invoice, or a DEVVENDA operation of a supplier linked to a customer.
    bool FEntradaDevolucaoVenda() const;
    // The returned sale's ledger cost of the product into "Pr. Custo".
    void PPropoeCustoDevolucao(const QString& codProd);
    // ---- Sale returns (FEntProdDevolucao.cpp)
    void PCriaDadosDevolucao(QFormLayout* layout);
    // A sale-return operation whose supplier is linked to a customer (given back).
    bool FEntradaDevolucao(QString& codCliente) const;
    // The origin sale invoice: zero-filled, the customer's in the branch,
    // its receivables not partly settled (inclusion).
    bool PBuscaDoctoNF();
    bool FValidaDocOrigem();
    // Enter on the origin field: a typed number is checked, an empty one opens the search.
    bool NFOrigemExit();
    void btnBuscaNFClick();
    void BtItensDocOrigemClick();
    void btnOKClick();
    void btnCancelaClick();
    bool DataOrigemExit(QLineEdit* campo);
    void PBuscaNFOrigem();
    void PEscolheNFOrigem();
    bool TrataTeclaDevolucao(QKeyEvent* e);
    void PDevolucaoNoCabecalho(TCabecalhoEntProd& c) const;
    // Inside the header's transaction; false when the collection must be warned.
    bool PGravaDevolucao(const TCabecalhoEntProd& cab);
    // The deletion's refusal when the returned receivables were settled.
    bool FDevolucaoNaoLiquidada();
    // Inside the deletion's transaction.
    void PEstornaDevolucaoNota();
    // An entry given back to its supplier by a return order cannot be deleted.
    bool FNotaSemDevolucaoPedido();
    // An invoice given back by an invoiced return order cannot be altered.
    bool FNotaSemDevolucaoFaturada();
    // An item of an entry given back cannot be deleted while a return order holds its product.
    bool FProdutoSemDevolucao(const QString& codProd);
    // A sale return gives back no more of the product than the origin sale
    // invoice still holds (what other returns of it took is deducted).
    bool FQtdeDevolucaoVendaAceita(const TItemEntProd& item) override;
    // Item alteration: not below what the return orders gave back (true = refused).
    bool FValidaQtdeDevolvida(const TItemEntProd& item) override;
    double m_valorOrigem = 0;
    // ---- Purchase order (FEntProdOrdemCompra.cpp)
    void PCriaOrdemCompra(QFormLayout* cabecalho, QFormLayout* itens);
    // The order field by the operation (CDOPERC.BAIXAORC "S").
    void PHabilitaOrdemCompra();
    bool FValidaOrdemCompra();
    // Enter on the order: the header from the order; the complete import
    // after its freight window.
    bool NumeroOcExit2();
    void BtPesqOcClick();
    void BtOkOCClick();
    void BtCancelOCClick();
    bool FImportaOcCompleta(const struct TDadosConhecOC& conhec);
    void BtPesqOcItensClick();
    void GridOcItensMarca(int linha);
    void BtOkOCItensClick();
    void BtImpTodosClick();
    void BtCancelOCItensClick();
    void BtMostraOCClick();
    // Enter, Space and Escape in the order lists; true when handled.
    bool TrataTeclaOrdemCompra(QKeyEvent* e);
    bool FImportacaoCompleta() const;
    // A product typed for a new item of an invoice from an order: one the
    // order does not hold is told, and refused in the order's strict mode.
    bool FProdutoNaOrdem(const QString& codProd);
    // Typed in the field, the item takes the order's balance of the product
    // and the values of its last line.
    void PPropoeItemDaOrdem(const QString& codProd, const QString& codTribut, double baseIcmsReg, bool substrib);
    // Quantity of each listed order row to import ("0": none).
    QStringList m_qtdeOcItens;
    // ---- Consigned goods (FEntProdConsignacao.cpp)
    // The item check: a return or invoicing within the consignment balance.
    bool FVerificaQtdeConsignacao(const TItemEntProd& item) override;
    // The writes of the item and of its consigned goods, serials and lots.
    TGravaItemEntProd GravadorItem() const override;
    // The invoice deletion's refusal for a consignment entry already taken from.
    bool FNotaSemConsignacaoBaixada();
    // ---- Freight bill of the header (FEntProdFrete.cpp)
    void PCriaDadosConhecimento(QFormLayout* layout);
    QList<QWidget*> CamposConhecimento() const;
    // Enables the freight fields by the operation, the number typed and
    // whether the data was copied from another invoice of the bill.
    void PAjustaDadosConhecimento();
    // Empties the freight fields (species "CTR", "CIF") and instalments.
    void PLimpaDadosConhecimento();
    void BaseIcmConhecChange();
    bool FRecusaFrete(QLineEdit* campo, const QString& mensagem, bool limpa = true);
    bool CodTransptExit2();
    // A number shared with other invoices copies the first one's data.
    bool NumeroConhecExit2();
    // The header's last checks before its save (cash period, freight bill).
    bool FValidaFimCabecalho();
    void PMontaDadosConhecimento(TQueryBdeDbExpress& linha);
    // The stored invoice's freight bill on screen.
    void PCarregaDadosConhecimento();
    // Every freight check of the header save.
    bool FValidaDadosConhecimento();
    // Enter in a freight field; false when it refused or placed the focus.
    bool FSaiCampoFrete(QWidget* campo);
    void BtParcelaFreteClick();
    void PConhecimentoNoCabecalho(TCabecalhoEntProd& c) const;
    bool m_conhecCopiado = false;
    QString m_numeroConhecCopiado;
    // ---- Entry unit of the item (FEntProdUnidade.cpp)
    void PCriaUnidadeEntrada(QFormLayout* layout);
    // After the product check: the product's unit, no factor yet.
    void PHabilitaUnidadeEntrada();
    // The unit check: the product's own unit passes; another one takes its
    // factor from the dialog (from the save only while the item has none);
    // a zero factor restores the product's unit and refuses.
    bool UnidEntExit2(bool daGravacao);
    // The item's unit, factor and operation when it has a factor.
    void PCompletaUnidadeItem(TItemEntProd& item) const override;
    double m_fatorItem = 0;
    QString m_operacaoFatorItem;
    QString m_produtoUnidade;
    // ---- Lots of the item (FEntProdLotes.cpp)
    void PCriaPainelLote(QFormLayout* layout);
    // After the product check: the lot button for a lot-controlled product.
    void PHabilitaLote();
    void PLimpaLotes();
    int FCasasQuantidade() const;
    QString FFormataQtdeLote(double v) const;
    QString CelulaLote(int linha, int coluna) const;
    void DefineCelulaLote(int linha, int coluna, const QString& texto);
    void PAdicionaLinhaLote();
    // The lot grid as rows of cells, and its checks set to the item.
    QVector<QStringList> LinhasLote() const;
    TGradeLoteEntProd GradeLote() const;
    // Sums the grid's quantities into "Total Lote".
    double FTotalLoteGrade();
    // Manufacturer code, " - " and description; empty when unknown.
    QString FTextoFabricante(const QString& codigo) const;
    void btLoteClick();
    // The check of one cell of the lot grid; false after its message.
    bool FFormataLote(int coluna, int linha);
    bool FFabricanteLote(int linha);
    // Enter, Insert and Delete in the lot grid; true when handled.
    bool TrataTeclaLote(QKeyEvent* e);
    void btOkLoteClick();
    void btCancelLoteClick();
    // The item check: the lots add up to the item quantity (stock unit).
    bool FVerificaQtdeLote() override;
    // The invoice deletion's refusal for written-off lots.
    bool FNotaSemLotesBaixados();
    void PExcluiLotesNota();
    QList<TLoteEntrada> m_lotes;
    // ---- Serial numbers of the item (FEntProdSeries.cpp)
    void PCriaBotoesSeries(QFormLayout* layout);
    // After the product check: both buttons enabled when serials are demanded.
    void PHabilitaSeries();
    // Empties the item's serial buffer, disables the buttons, frees the product.
    void PLimpaSeries();
    // The quantity may not fall below the serials typed for the product.
    bool QuantidadeExit();
    // The whole quantity check, when the field is left with Enter and again
    // before the item is saved: above zero, a fraction only for a fractioned
    // product, the serials, and the purchase order's quantity.
    bool QuantidadeExit2() override;
    void BtSerieClick();
    void BtTrocaSerClick();
    // The serial part of the item check before the item is saved.
    bool FInformaSeries() override;
    // The invoice deletion's refusal for serials that moved on.
    bool FNotaSemSeriesMovimentadas();
    // Inside the invoice deletion's transaction.
    void PExcluiSeriesNota();

    // ---- Fiscal books of the finalisation
    // Builds the "Livros Fiscais" tab and the closing rule of an unbalanced book.
    void PInstalaLivrosFiscais();
    // Proposes the book of the saved invoice and shows its tab.
    void PCarregaLivrosFiscais();
    // Writes the book, the sale prices and the accounting, finalising the invoice.
    void BtConfirmaLivroClick();
    // False (after its warning, the window minimised) while the book of a
    // books operation does not close to zero.
    bool FPodeFecharLivros();
    // After the invoice is finalised: the cost-centre split of its payables
    // and back to idle.
    void PAposFinalizar();
    TFichaLivrosFiscais* m_livros = nullptr;
    TTotaisEntProd m_totais;
    TEstadoEntProd m_estado;
    TValoresStForaNf m_stForaNf;
    // Complement of a utility invoice, kept from the dialog to the header save.
    TCompDadosNF m_complemento;
    bool m_stForaNfDigitado = false;

    // The invoice entered: its options, header, browse set and decisions.
    TModeloEntProd m_modelo;
    bool m_trocandoAba = false;
    // The user clicked the tab of another page (the change that follows is his).
    bool m_abaClicada = false;
    // Products of the invoice browsed in the items consultation.
    QStringList m_itensNavegacao;
    int m_posItem = -1;
};
