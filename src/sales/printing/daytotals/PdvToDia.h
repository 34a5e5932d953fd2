#pragma once

#include "core/ui/FrmBasico.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;
class TEditData;
class TGrupoRadio;
class TConsultasPdvToDia;
class TPrintFast;
class TQueryBdeDbExpress;

// "Lista Totais do PDV": the day totals of the point of sale for a period:
// the sales with what each was paid with, the numbering gaps, the totals and
// the summary. The filter ticks are remembered in RuzavID.ini, section
// FPDVToDia. One window for the program, opened by the sales screen.
class TFPDVToDia : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFPDVToDia(QWidget* pai = nullptr);
    ~TFPDVToDia() override;

    // The window in use, created and shown when there is none.
    static TFPDVToDia* Abre(QWidget* pai = nullptr);
    static TFPDVToDia* Existente();

    TEditData *DataIni, *DataFim;
    QLineEdit *CodVendedor, *Usuario;
    QComboBox* MostraVendedor;
    QCheckBox *Liquidados, *Cheques, *ChecaAusentes, *CaixaDia, *AutorizaDesc, *CheckBox1, *FiltraDtFatur, *ChkImpDevVenda,
        *ckbImpTotalPorUsuario, *ChBDesconsideraLiqCartao, *CkVendasECF, *ckImpBancos, *ImpCreditos, *SalvarFiltros;
    TGrupoRadio* rdPDVExcluidos;
    QLabel* LFormasPgto;
    QListWidget* CkFormasPgto;
    QPushButton *BtOk, *BtSair;
    QProgressBar *ProgressPDV, *ProgressLiq;
    QLabel *LblPDVS, *LblLiquid;
    QWidget* PainelFiltros;

    // Totals the sections leave for the later ones.
    double TotalDinheiroPdv = 0, TotalTrocoPdv = 0, TotalFretePdv = 0, TotalDevolucoes = 0, TotalProntaEntrega = 0;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void PCarregaFiltros();
    void PSalvaFiltros();
    bool FValidaDataIni();
    bool FValidaDataFim();
    bool FValidaVendedor();
    bool FValidaUsuario();
    void PHabilitaAusentes();
    bool FImportaPedidoECF();
    qint64 FUltimoGenPdv();
    void PExecutaRelatorio();
    void PRestauraJanela();
    void PImprimeTotais(TPrintFast& pf, qint64 codAnterior, qint64 codSeguinte);
    // The steps of the sales list; those answering bool answer false when
    // the user interrupted the report.
    struct TSomasVendas {
        double Total = 0, Cheque = 0, Pre = 0, Convenio = 0, Receber = 0, Acrescimo = 0, Col1 = 0, Col2 = 0, Troca = 0,
               Recebidos = 0, Depositos = 0;
        int Quantidade = 0;
    };
    void PCabecalhoTotais(TPrintFast& pf, bool creditos);
    bool PListaVendas(TPrintFast& pf, TConsultasPdvToDia& consultas, TQueryBdeDbExpress& vendas, bool creditos,
                      bool naoInsereFrete, qint64& anterior, TSomasVendas& somas);
    bool PLinhaVenda(TPrintFast& pf, TConsultasPdvToDia& consultas, TQueryBdeDbExpress& vendas, bool creditos,
                     bool naoInsereFrete, TSomasVendas& somas);
    bool PAusentesAposVendas(TPrintFast& pf, qint64 codSeguinte, qint64 anterior);
    void PSomasVendas(TPrintFast& pf, const TSomasVendas& somas);
    bool PResumoVendas(TPrintFast& pf, TConsultasPdvToDia& consultas, const TSomasVendas& somas, bool naoInsereFrete);
    bool PSecoesAposVendas(TPrintFast& pf, const TSomasVendas& somas);
    // Appends the salesperson and user conditions; their values go to parametros.
    QString PFiltroVendedorUsuario(QVariantList& parametros) const;
    // The date basis of the sales queries (PEDIDOC as P, ENCEFAT as E).
    QString FiltroData() const;
    double FTotalProntaEntrega(const QString& codOper);
    QString FPedidosExcluidos();
    void PLinhaAusente(TPrintFast& pf, qint64 numero, const QString& codEmpresa, const QString& tipoPedido,
                       bool dentroDoLaco);
    bool FInterrompe(TPrintFast& pf);
    // The order types of the sales sections ("55", and "56" with the
    // fiscal-coupon sales), bound as two values.
    QVariantList TiposPedido() const;
    // A section that starts its own page.
    void PNovaSecao(TPrintFast& pf);
    // Returns of the given order type: listed, answered as their total.
    double PListaDevolucoes(TPrintFast& pf, const QString& tipoDevolvido, const QString& titulo, bool& interrompido);
    void PImprimeVendasECF(TPrintFast& pf);
    void PImprimeConvenios(TPrintFast& pf);
    void PImprimePrazos(TPrintFast& pf);
    // The cheque lists; false when the user interrupted the report.
    bool PImprimeCheques(TPrintFast& pf);
    bool PListaCheques(TPrintFast& pf, const QString& titulo, bool soDoPdv, double& total);
    void PImprimeAutorizacoes(TPrintFast& pf);
    void PImprimeTotalUsuarios(TPrintFast& pf);
    // Liquidations (receivable payments) and the cash closing.
    struct TCabecalhosLiq {
        double Dinheiro = 0, Convenio = 0, Cheque = 0, CredGerado = 0, CredAprovt = 0, Troco = 0;
    };
    void PImprimeLiquidacoes(TPrintFast& pf);
    void PImprimeFechamentoCaixa(TPrintFast& pf);
    // The movement conditions on MOVIREC as M: the branch (detail or the
    // other queries), state, period, payment forms, user and card exclusion.
    QString FiltroLiquidacao(QVariantList& parametros, bool detalhe, bool formas = true, bool usuarioECartao = true) const;
    bool FUsaFiliaisLiq() const;
    // The header sums of the grouped liquidations of the period (of one
    // customer when given).
    TCabecalhosLiq FCabecalhosAgrupados(const QString& codCliente = QString());
    QStringList FormasLiquidacao;
    // Cheque sums of the listed sales (CH VISTA and CH PRAZO).
    double m_chequesVista = 0, m_chequesPrazo = 0;
    // The reads of the report, on the main connection.
    TConsultasPdvToDia Consultas() const;
    QDate Inicio() const;
    QDate Fim() const;

    int m_execucao = 0; // above 0 while a report runs
};
