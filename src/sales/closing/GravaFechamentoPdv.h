#pragma once

// The write of a closed sale: the order (through the sales screen), the
// closing record, the change, the cheques, the receivables and the cash
// part, then the checks of what was written, all in one transaction on the
// sales screen's connection, committed at the end. Any exception leaves
// nothing written: the transaction is rolled back before it propagates.

#include "sales/pos/CaixaVendaPdv.h"
#include "sales/closing/TotaisFechamentoPdv.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class TCaminhadaAdiadaEstoque;

class ITelaVendaPdv;
class TConexao;
class TParametrosPdv;
class TCondicaoPagamento;

// What the closing window holds when F12 confirms it.
struct TDadosGravacaoFechamento {
    QString CodCliente;   // the window's customer (receivables page)
    QString CodClienteCh; // the cheque page's customer
    QString CodPrazo;     // the term of the receivables
    QString TipoDocto;    // receivables page document type
    QString ContaCxa;     // receivables page cash account
    double ValorRec = 0;  // the receivables page's amount
    QString Convenio, Matricula, Conveniado; // the agreement page as it stands
    QString Observacao;
    bool Prioridade = false;
    bool GeraLancTroco = false;
    bool GeraCredito = false;
    bool ReceberSemCliente = true;
    QString Opcao = QStringLiteral("I"); // the sales screen's operation letter // answer to the receivables question for customer "00000000"
    // The accepted proposal's discount (0 for none or for a surcharge proposal).
    double PropostaDesconto = 0;
    // The bank deposit page: the chosen account (its CodEmpresa, "ZZ" for a
    // shared one, and its reduced accounting code), document and history.
    struct {
        QString CodEmpresa, CodBanco, CodAgen, Conta, NumDoc, Historico;
        QVariant CtContab;
    } Deposito;
};

// What the undo of a re-invoiced sale's earlier invoicing leaves for the
// end of the closing's transaction: the city hall and the state authority
// are asked to cancel the sale's electronic documents only once every local
// write of the closing has passed (Autoridades, the last step before the
// commit; raises on a refusal, and the closing rolls back); after the commit
// AposConfirmar ends the cancellation (queues, notices); after a rollback
// that came once an authority had accepted, AposFalha records that
// cancellation in a transaction of its own and tells the user. Empty
// functions: nothing to do.
struct TEtapasAutoridadePdv {
    std::function<void()> Autoridades, AposConfirmar, AposFalha;
};

class TGravaFechamentoPdv
{
public:
    TGravaFechamentoPdv(ITelaVendaPdv* tela, TParametrosPdv& par, TEstadoFechamentoPdv& estado,
                        TTotaisFechamentoPdv& totais);

    // Runs the whole write; answers the order number (8 digits). The amounts
    // of the closing state are zeroed only after the commit.
    QString Grava(const TDadosGravacaoFechamento& dados);
    // A re-invoicing: cancela undoes the order's earlier invoicing in the same
    // transaction that writes the new one, so that when either fails the
    // earlier invoicing stays whole; the authorities it leaves pending are
    // asked last (TEtapasAutoridadePdv). Empty (nothing written) when
    // cancela answers false. The ledger rows the undo removes and those the
    // order writes again are walked once per product, before the
    // authorities are asked.
    std::optional<QString> GravaRefaturamento(const TDadosGravacaoFechamento& dados,
                                              const std::function<bool(TEtapasAutoridadePdv& pendente)>& cancela);

    // The closing's writes, a re-invoicing when `refaturamento`: the order
    // written, or none when the re-invoicing was called off or the writes
    // failed (then `falha` holds the warning).
    std::optional<QString> FGravaEncerramento(const TDadosGravacaoFechamento& dados, bool refaturamento,
                                              const std::function<bool(TEtapasAutoridadePdv& pendente)>& cancela,
                                              QString& falha);

    // The minimum instalment (PARAMPDV.ValorMinimoParcela): empty when every
    // instalment of the receivables reaches it, else the refusal.
    // The deposit's history as written ("... (PDV 1234)").
    QString HistoricoDeposito;

    QString FValidaValorMinimoParcela(const TDadosGravacaoFechamento& dados, const QString& codOper);

private:
    QVariant Valor(const QString& sql, const QVariantList& p = {});
    void Executa(const QString& sql, const QVariantList& p = {});
    void LePedido();
    void PGravaEncerra(const TDadosGravacaoFechamento& d);
    void PGeraCxa(const QString& tipo, double valor);
    void PGravaPreDatado();
    void PGravaConvenios();
    // Draws a posting number (PGERANUMORD) and keeps it for the accounting.
    QString NovoNumOrd();
    // The MOVIBAN row of the deposit page; answers the history written.
    QString PGravaDeposito(const TDadosGravacaoFechamento& d);
    void PGravaMovimentoNumero(const QString& conta, const QString& dc, const QString& historico, double valor,
                               const QString& lancAvulso, const QDate& data, const QString& numOrd,
                               const QString& empresaCaixa = QString());
    void PGeraReceber(const TDadosGravacaoFechamento& d);
    // The issue date of the receivables and agreement lines, as the sales
    // screen decides it (the order date when it does not say).
    QDate DataReceber() const;
    // Fills the payment condition of the receivables page.
    void PPreencheReceber(const TDadosGravacaoFechamento& d, TCondicaoPagamento& c, const QString& cliente);
    void PGravaMovimento(const QString& conta, const QString& dc, const QString& historico, double valor,
                         const QString& lancAvulso, const QDate& data);
    bool FDataPeriodoCaixa(const QDate& data);
    void PGravaParcelasPedido(const TDadosGravacaoFechamento& d);
    void PGeraIntegracaoPdv();
    // The integration rows of the receivables of this sale (in the given branch, the sale's when empty).
    void PGeraIntegracaoReceber(const QString& empresaDocs = QString());
    void PGravaLogPedidoEntrega();
    // One MVINTEG row of the first row the query reads.
    void Integra(const QString& tabela, const QString& chave, const QString& acao, const QString& sql,
                 const QVariantList& p);
    bool IntegraPdv();
    QString Int(const QString& coluna);
    void PChecaTotalCheques();
    void PChecaTotalPago();
    void PChecaTotalReceber();
    // The exchange order behind the sale's exchange discount (corrects the discount).
    void PChecaRegistroTroca();
    // Stock written for the items of the exchange order.
    void PConfereEstoqueTroca(const QString& pedidoTroca);
    // The financing: its row, its cash entries and its receivables, and the
    // net value kept in the closing record.
    void PGravaFinanciamento();
    void PGravaCxaFinanc(bool entrada, const TPlanoFinanc& plano);
    void PGravaRecFinanc();
    double FValorLiquidoFinanciamento();
    QString Ordem8() const { return m_pedido; }
    QString Documento() const { return QStringLiteral("55") + m_pedido; }
    // The order number as the user knows it ("1234").
    QString NumeroPedido() const;

    ITelaVendaPdv* m_tela;
    TConexao* m_con;
    TParametrosPdv& m_par;
    TEstadoFechamentoPdv& E;
    TTotaisFechamentoPdv& T;
    QString m_empresa, m_pedido, m_codOper, m_intCxa, m_geraRec, m_codCliente, m_codVendedor;
    QDate m_dataPedido, m_dataMov;
    QString m_opcao;
    // The salesperson buys for himself (the sales screen's answer): no
    // receivables, agreement lines, financing nor cash entries.
    bool m_vendaAoVendedor = false;
    double m_aVistaIgnorada = 0;
    QString m_numOrdCtb; // the last posting number this closing drew // at-sight instalments the receivables writer left out
    // A re-invoicing: the last step before the commit (the authorities), and
    // the cash entries of the earlier invoicing its undo kept (reversed by
    // entries of their own), which are no at-sight entry of this closing.
    std::function<void()> m_antesDeConfirmar;
    bool m_refaturamento = false;
    // The re-invoicing's put-off walks of the ledger, concluded before the
    // authorities (none outside a re-invoicing).
    TCaminhadaAdiadaEstoque* m_caminhada = nullptr;
    QStringList m_caixaEstornado;
    // This closing may run again when the sale's ledger write is refused
    // because another terminal's commit let the stock row go.
    bool m_repeteConflito = false;
};
