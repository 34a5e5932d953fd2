#pragma once

// Cancelling an invoicing ("faturamento"): the invoicing of one order (types
// "51", "55", "56") or one NF issued for several orders. The object runs the
// refusal checks, loads what the invoicing generated for a screen to show,
// and undoes it all in one transaction on the caller's connection.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class TConexao;

// The statement with each "?" outside quotes turned into :P1, :P2 ... so
// that values are bound by position.
QString FNomeiaParametros(const QString& sql);

struct TDadosNF {
    QString NumNF, Serie;
    QDateTime DataEmissao;
    double ValorTotal = 0;
};
struct TDadosReceber {
    QString TipoDocto, CodDocto;
    QDateTime DataVencimento;
    double Valor = 0;
};
struct TDadosCaixa {
    QString ContaCaixa;
    QDateTime DataMovimento;
    double Valor = 0;
};
struct TDadosCheque {
    QString CodBanco, CodAgencia, NumCheque;
    double Valor = 0;
};
struct TDadosCreditos {
    QString TipoDocumento, Documento, CodCliente, TipoRegistro;
    QDateTime DataMovimento;
    double ValorMovimento = 0;
};
struct TDadosPedido {
    QString TipoPedido, CodPedido;
};

using TNFGeradas = QList<TDadosNF>;
using TReceberGerado = QList<TDadosReceber>;
using TCaixaGerado = QList<TDadosCaixa>;
using TChequesGerados = QList<TDadosCheque>;
using TPedidosNF = QList<TDadosPedido>;

// How the object is created. The own connection ("caminho.ini", section
// DATABASENF: CAMINHO, USUARIO, SENHA) and the financial connection are used
// only when they name another database than Conexao; naming the same one
// they are Conexao. The own connection is opened at creation (a failure to
// open it leaves the constructor); the writes of a cancellation then span
// both databases and are committed in two phases.
struct TOpcoesCriacaoCancelaFatur {
    TConexao* Conexao = nullptr;
    bool UsaConexaoPropria = false;
    TConexao* ConexaoFinanceiro = nullptr;
    QString TextoFinanceiro;
};

// One cancellation, as the callers name it.
struct TOpcoesCancelaFaturamento {
    QString CodEmpresa, TipoPedido, CodPedido, NumNF, Serie, Motivo;
    bool TratarDocumentosFiscais = false;
    bool RetornarNumeroNF = false;
    bool PermitirCancelamentoNFe = true;
    bool RegerarReceberPedidos = true;
    bool NotaDeVariosPedidos = false;
    // The caller has a transaction open on the connection (the sale closing
    // re-invoicing a sale): the undo writes inside it and neither commits
    // nor rolls it back; on false the caller rolls back. The authorities are
    // then not asked by FCancelaFaturamento: see PCancelaNasAutoridades.
    bool NaTransacaoDoChamador = false;
};

class TCancelaFatur
{
public:
    explicit TCancelaFatur(const TOpcoesCriacaoCancelaFatur& opcoes);
    ~TCancelaFatur();
    TCancelaFatur(const TCancelaFatur&) = delete;
    TCancelaFatur& operator=(const TCancelaFatur&) = delete;

    // Stores the keys, runs the checks and, when they pass, loads what the
    // invoicing generated. True: the cancellation may go on.
    bool FPreparaCancelamento(const QString& CodEmpresa, const QString& TipoPedido, const QString& CodPedido,
                              const QString& NumNF, const QString& Serie);
    // The refusal checks on the stored keys, in their fixed order.
    bool FVerificaCancelamento();
    // Undoes the invoicing in one transaction. False when refused by the
    // checks or when the transaction was rolled back (the user has seen why).
    bool FCancelaFaturamento(const TOpcoesCancelaFaturamento& o);
    // After FCancelaFaturamento answered true inside the caller's
    // transaction, the city hall (NFS-e) and the state authority (NF-e) are
    // still to be asked: PCancelaNasAutoridades asks them as the caller's
    // last step before its commit, once every write that can fail has
    // passed (raises on a refusal; the caller rolls back). After the commit
    // PConcluiAposConfirmacao ends the cancellation (number generator,
    // queues, notices); after a rollback PRegistraAposFalha records, in a
    // transaction of its own, what an authority had already accepted and
    // tells the user.
    void PCancelaNasAutoridades();
    void PConcluiAposConfirmacao();
    void PRegistraAposFalha();

    // Series of the most recent NF not cancelled of an order.
    QString FSerieNotaPedido(const QString& CodEmpresa, const QString& TipoPedido, const QString& CodPedido);
    QString PSerieUltimaNF(const QString& CodEmpresa, const QString& TipoPedido, const QString& CodPedido)
    {
        return FSerieNotaPedido(CodEmpresa, TipoPedido, CodPedido);
    }
    QString FClienteNota(const QString& NumNF, const QString& Serie);
    // First row of a parameter table (or of a table with conditions bound
    // as parameters); empty on any failure.
    QString FConsultaCampo(const QString& Tabela, const QString& Campo, const QString& condicao = QString(),
                           const QVariantList& valores = {});
    bool FAbreCreditos(const QString& CodEmpresa, const QString& TipoDocumento, const QString& Documento,
                       const QString& CodCliente, const QString& TipoRegistro, const QString& TipoDocumentoBaixa,
                       const QString& DocumentoBaixa);
    bool FAbreNFSaidC(const QString& CodEmpresa, const QString& TipoPedido, const QString& CodPedido,
                      const QString& NumNF, const QString& Serie, const QString& Cancelado);

    // Results of the last preparation (null when not built).
    const TNFGeradas* NFGeradas() const { return m_nfGeradas.get(); }
    const TReceberGerado* ReceberGerado() const { return m_receberGerado.get(); }
    const TCaixaGerado* CaixaGerado() const { return m_caixaGerado.get(); }
    const TChequesGerados* ChequesGerados() const { return m_chequesGerados.get(); }
    const TDadosCreditos* CreditoGerado() const { return m_creditoGerado.get(); }
    const TDadosCreditos* CreditoUtilizado() const { return m_creditoUtilizado.get(); }
    const TPedidosNF* PedidosNF() const { return m_pedidosNF.get(); }
    bool GerouEstoque() const { return m_gerouEstoque; }
    bool TemFinanciamento() const { return m_temFinanciamento; }
    QString CodCliente() const { return m_codCliente; }

    // Attempts of 300 ms the NF-e cancellation waits for the authority's
    // reply file (601 by default: about three minutes). Answers the old value.
    static int DefineTentativasRetornoNFe(int tentativas);

    bool UsaNFe = false;
    bool UsaNFSe = false;
    bool UtilizaREDF = false;
    bool ControleEntregaConfirmado = false;
    int TipoMensagemErro = 0;
    // Told the step the undo is in as it goes ("Cancelando o faturamento:
    // ..."), and an empty text when it has ended, before any message of its
    // own: a screen shows it while the work runs.
    std::function<void(const QString& passo)> Progresso;

private:
    void Avisa(const QString& passo)
    {
        if (Progresso)
            Progresso(passo);
    }
    // Statement helpers; every value bound by position.
    QList<QVariantMap> Linhas(TConexao* c, const QString& sql, const QVariantList& p = {});
    QVariant Valor(TConexao* c, const QString& sql, const QVariantList& p = {});
    void Executa(TConexao* c, const QString& sql, const QVariantList& p = {});
    bool Existe(TConexao* c, const QString& sql, const QVariantList& p = {});
    QString Param(const QString& tabela, const QString& campo) { return FConsultaCampo(tabela, campo).trimmed(); }

    QString Chave() const;
    bool FVerificaTipoPedido();
    bool FVerificaPedido();
    bool FVerificaNota();
    bool FVerificaPeriodoContabil();
    bool FVerificaProjetos(const QString& chave);
    bool FVerificaReceber(QString chave);
    bool FDocumentosAgrupados(const QString& chave);
    bool FChequesBaixados(const QString& chave);
    bool FPossuiDevolucao();
    bool FPedidoImportado();
    bool FVerificaControleEntrega();
    bool FVerificaCreditos();
    bool FVerificaItensEntregues();
    bool FVerificaLotes();
    void PCarregaGeradosPedido();
    void PCarregaGeradosNF();
    void PCaixaDe(const QString& chave);
    QString FDocumentoReceberServico(const QString& NumNF, const QString& Serie, const QString& CodEmpresa);
    QString FSerieServico();

    // Undo steps.
    void PExcluiLancCtb(const QVariantMap& linha);
    void PExcluiContabilizacaoFutura(const QVariantMap& linha);
    void PEstornaReceber(bool regerar);
    void PRegeraReceber(const QVariantMap& pedido, const QString& prefixo, const QString& codigo,
                        const QString& tipoDocto, bool cupom, bool ordemServico);
    // The service order (8 digits) whose closing made the order; empty when none.
    QString FOrdemServico(const QString& TipoPedido, const QString& CodPedido, const QString& CodCliente,
                          const QString& CodEmpresa);
    // The document type of a service order's receivables ("AV" when unset).
    QString FTipoDoctoOrdemServico(const QString& CodEmpresa);
    void PLeDadosCancelamento();
    void PAbreNotasCancelar();
    // Answers whether the closing notice about the NF number is due.
    bool PCancelaNotas(bool& notaMarcadaCancelada, const TOpcoesCancelaFaturamento& o);
    void PEstornaEstoque();
    void PEstornaPedido();
    void PEstornaPagar();
    void PEstornaCaixa();
    void PExcluiCheques();
    void PEstornaCreditos();
    void PEstornaFinanciamento();
    void PReabrePedido();
    void PExcluiNfePedi(bool notaMarcadaCancelada);
    // A service NF (the branch's service series) of an NFS-e branch whose
    // batch was never sent: no NFS-e number, no errors, no protocol (or no
    // batch at all).
    bool FLoteNFSeNaoEnviado(const QString& NumNf, const QString& Serie, const QString& CodEmpresa);
    // The NF's batch rows (LOTENFSE and COMPLNFSE), with their audit rows.
    void PExcluiLoteNFSe(const QString& NumNf, const QString& Serie, const QString& CodEmpresa);
    void PEstornaOrcamento();
    void PExcluiControleEntrega();
    void PGravaMotivoREDF(const QString& Motivo);
    void PLiberaEntrega();

    // Electronic documents.
    struct TNFeAceita {
        QString NumNF, Serie, Retorno, Assinado;
    };
    QList<QVariantMap> FNotasDoCancelamento(const TOpcoesCancelaFaturamento& o);
    bool FCondicaoNFe(const TOpcoesCancelaFaturamento& o) const;
    void PCancelaNFe(const QList<QPair<QString, QString>>& notas, const QString& Motivo);
    void PGravaCancelamentoNFe(const TNFeAceita& nfe, const QString& Motivo);
    bool FAguardaArquivoCancelamento(const QString& arquivo);
    void PRetornaNumeroNF(QString& generatorDepois);
    void PIniciaSincronizacaoNFe();
    void PFinalizaNFe();
    void PFalhaDepoisDaAutoridade(const TOpcoesCancelaFaturamento& o);
    QList<TNFeAceita> m_nfeAceitas;
    // The authorities' part of a cancellation, once every local step passed:
    // the NFS-e of the NF named (when temNFSe) and the NF-e (when nfe).
    struct TAutoridades {
        bool NFSe = false, NFe = false;
        QString NumNFSe, SerieNFSe;
    };
    void PPedeAutoridades(const TAutoridades& a, const TOpcoesCancelaFaturamento& o);
    // After the commit: the number generator, the queues and the notices.
    void PAposConfirmacao(const QString& generator, bool avisoNotas);
    // Left for the caller whose transaction the undo wrote in.
    TAutoridades m_autoridadesPendentes;
    TOpcoesCancelaFaturamento m_opcoesPendentes;
    QString m_generatorPendente;
    bool m_avisoNotasPendente = false;
    // NFS-e: the city hall's cancellation runs before the undo's transaction,
    // each in a short transaction of its own that keeps what the city
    // accepted; an NFS-e of a customer of another municipality (with
    // PARANFSE.RESTRINGECANCNFSE "S") is cancelled in this system only,
    // inside the undo's transaction.
    struct TNFSeSistema {
        QString NumNF, Serie, Numero;
    };
    QString FNumeroNFSe(const QString& CodEmpresa, const QString& NumNF, const QString& Serie);
    bool FTomadorOutroMunicipio(const QString& CodEmpresa, const QString& NumNF, const QString& Serie);
    // The NF whose NFS-e the cancellation concerns (the first NF generated
    // when none was named); false when there is none.
    bool FNotaNFSe(QString& NumNF, QString& Serie) const;
    void PCancelaNFSe(const QString& NumNF, const QString& Serie);
    void PCancelaNFSeNota(const QString& CodEmpresa, const QString& NumNF, const QString& Serie);
    void PCancelaNFSeSoNoSistema();
    QList<TNFSeSistema> m_nfseSoNoSistema;
    QList<TNFSeSistema> m_nfseAceitas; // accepted by the city hall in this run

    void PEstornaMvGeral(const QString& CodEmpresa, const QString& TipoMov, const QString& CodCliente,
                         const QString& Documento, const QString& CodProd, const QString& CodGrade);
    void PEstornaPermutas(const QVariantMap& mv);
    void PEstornaSeries(const QString& TipoMov, const QString& CodProd, const QString& Documento,
                        const QString& CodEmpresa);
    void PEstornaLotes(const QVariantMap& item, bool devolucaoFornecedor);
    void PEstornaConsignacao();
    double FSaldoConsignacao(int idConsignacao);
    void PEstornaKitsEItem(const QString& empresaMv, const QString& tipoMov, const QVariantMap& item,
                           const QString& produtoBaixa, const QString& grade, const QString& tabelaKit,
                           bool moveItem);
    bool FPeriodoCaixaAberto(const QString& CodEmpresa, const QDate& data);
    void PExcluiMovimentoCaixa(const QString& NumOrd);
    void PGravaMovimentoCaixa(const QString& CodEmpresa, const QDate& data, const QString& ContaCx,
                              const QString& Historico, const QString& DC, const QString& CodEmpresaDespesa,
                              double valor);
    void PGravaLog(const QString& tabela, const QString& chave, const QString& acao);

    TConexao* m_conexao = nullptr;     // Conexao
    TConexao* m_conexaoNF = nullptr;   // ConexaoNF: the own connection, or Conexao
    // The own connection to the NF database named in caminho.ini, when it
    // is another database than Conexao.
    std::unique_ptr<TConexao> m_conexaoPropria;
    QString m_textoFinanceiro;

    QString m_codEmpresa, m_tipoPedido, m_codPedido, m_numNF, m_serie, m_codCliente;
    bool m_gerouEstoque = false;
    bool m_temFinanciamento = false;
    bool m_temNotas = false;
    bool m_temNFeCancelar = false;
    bool m_nfServicoFormCont = false;
    bool m_notaDeVariosPedidos = false;
    bool m_reaproveitar = false;
    // The NFs this cancellation deleted, and what became of the branch's NF
    // counter: the number given back (the next one the emission draws), or
    // the deleted numbers left behind by NFs issued after them.
    QStringList m_notasExcluidas;
    QString m_numeroDevolvido;
    bool m_numeroPerdido = false;
    QString m_pedidoServico, m_serieNotaServico;
    QStringList m_nfeNumeros, m_nfeSeries;
    QVariantMap m_pedido, m_operacao, m_cliente, m_filial;
    QList<QVariantMap> m_itens;
    QVariantMap m_cadUsua;
    QList<QVariantMap> m_ultimosCreditos; // rows of the last FAbreCreditos
    QList<QVariantMap> m_notas;           // rows of the last FAbreNFSaidC

    std::unique_ptr<TNFGeradas> m_nfGeradas;
    std::unique_ptr<TReceberGerado> m_receberGerado;
    std::unique_ptr<TCaixaGerado> m_caixaGerado;
    std::unique_ptr<TChequesGerados> m_chequesGerados;
    std::unique_ptr<TDadosCreditos> m_creditoGerado;
    std::unique_ptr<TDadosCreditos> m_creditoUtilizado;
    std::unique_ptr<TPedidosNF> m_pedidosNF;
};
