#pragma once

// The writer of a sale: header, shift stamp, items, own descriptions, stock
// movements, totals and the professional row, all in one transaction on the
// connection given, with one commit. Fed with a snapshot of the screen, so
// the screen, the closing form and the benchmarks share it.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

#include "core/EstoqueMvGeral.h"

class TConexao;
class TQueryBdeDbExpress;
class TColReceitas;
class TListaReceituarios;

// One component of a kit sold: quantity per one kit and its price.
struct TComponenteKitPdv {
    QString CodProd;
    QString CodGrade = QStringLiteral("0000");
    double Quantidade = 0;
    double Preco = 0;
};

struct TItemVendaPdv {
    QString CodProd;
    QString CodGrade = QStringLiteral("0000");
    QString Unidade;
    QString TipoPreco;
    QString Descricao;
    bool DescricaoPropria = false;
    double Quantidade = 0;
    double PrecoUnit = 0;
    // Components of a kit (empty for a product that is not a kit): they
    // are kept with the sale and move the stock in place of the kit.
    QVector<TComponenteKitPdv> Componentes;
};

// Goods brought back from an earlier sale and taken off this one. The
// exchange dialog and the quote import fill it; Posicao/DePosicao keep the
// text positions other routines read (1 order, 101 customer, 201 salesman,
// 301 date, 401 value; k, k+100 ... k+500 for line k = 2..100; 1001 count).
struct TLinhaTroca {
    QString CodProd;
    double Quantidade = 0;
    double PrecoUnit = 0;
    QString CodGrade = QStringLiteral("0000");
    QString Serie;
};

struct TDadosTroca {
    QString CodPedidoOriginal, CodCliente, CodVendedor;
    QDate DataPedido;
    double Valor = 0;
    double Comissao = 0;
    QVector<TLinhaTroca> Linhas; // at most 99
    static constexpr int MaxLinhas = 99;

    bool Vazia() const { return Linhas.isEmpty(); }
    double FTotalTroca() const;
    QString Posicao(int p) const;
    void DefinePosicao(int p, const QString& texto);
};

// One lot a saved sale took of a product (its MVLOTES row).
struct TLoteVendaPdv {
    QString CodProd, CodLote;
    double Quantidade = 0;
    QDate Fabricacao, Validade;
};

struct TVendaPdvGravacao {
    QString CodEmpresa;
    QString CodPedido;    // typed number (used when numbering is not automatic)
    bool NumeracaoAutomatica = true;
    QString CodCliente;   // "00000000" when empty
    QString CodLocal; // freight table locality
    QString CodPrazo, CodOper, CodVendedor, CodVendedor2, CodTVenda, CodTranspt, CodCliente2, PedidoCliente, CodProf;
    QString Observacao[3];
    double Comissao = 0, Comissao2 = 0, DescontoPerc = 0, DescontoVlr = 0, Frete = 0, QtdFrete = 0, VlrAcrescimo = 0;
    QDate DataPedido, DataEntrega, DataPosPago;
    bool FaturandoAgora = false;
    bool Alteracao = false; // rewrite the saved sale CodPedido
    int TipoEncerramento = 0; // 0 F10, 1 F11, 2 closing form / exchange
    QString Usuario, Turno, Controle;
    QDate DataMovimento;
    QVector<TItemVendaPdv> Itens;
    // Optical prescriptions, when the screen keeps them: saved for the order
    // (with its status and the predicted delivery), the removed ones deleted.
    const TColReceitas* Receitas = nullptr;
    const TColReceitas* ReceitasExcluidas = nullptr;
    QString CodStatusPedido;
    // Prescription numbers of the controlled products, when the screen keeps them.
    const TListaReceituarios* Receituarios = nullptr;
    // Immediate invoicing (F11 fast invoicing): run inside the save's
    // transaction after the items and totals, with the sale's number.
    std::function<void(TConexao* conexao, const QString& pedido)> Faturamento;
    // The last step before the commit (the totals check of an invoicing
    // save): raises to undo the whole save.
    std::function<void(TConexao* conexao, const QString& pedido)> ChecagemFinal;
    // The exchange informed for this sale (null when none): written as an
    // exchange order of its own, linked both ways with the sale.
    const TDadosTroca* Troca = nullptr;
    // The sale's delivery plan (delivery control on): written inside the
    // save's transaction after the items and prescriptions.
    std::function<void(TConexao* conexao, const QString& pedido)> Entrega;
    double TotalGeral = 0; // the sale's total, for the exchange percentage
    // The reservation taken into the sale (marked with the sale's number).
    QString CodReserva;
    // The quote the sale comes from and its branch (written on the header;
    // its reservations go when the sale lowers the stock or is invoiced).
    QString CodOrc, CodEmpresaOrc;
    // The follow-up code the quote takes once it became this sale
    // (ORCCABE.CODIGOFEED), and whether that change goes to the integration
    // log (table "OrcCabe", action "A").
    QString CodigoFeed;
    bool IntegraOrcamento = false;
    // The lots the saved sale was keyed with (loaded with it, altering): a
    // product whose quantity did not change keeps them as they were instead
    // of taking the lots that expire first now.
    QVector<TLoteVendaPdv> LotesCarregados;
    // The integration log of the sale (MVINTEG), written with the save when
    // the screen saves on its own (the closing form writes its own rows).
    bool IntegraVenda = false;
    // The integration rows of the stock movements the save writes or
    // undoes (MVGERAL), whoever saves: the closing form writes none of them.
    bool IntegraEstoque = false;
    // Altering: whether the saved sale may take another customer (the
    // screen's rule: no integration and PARATLM.PermiteAlterarClientePDV).
    bool PodeAlterarCliente = false;
    // The sale counts as a ready delivery: it moves no stock.
    bool ProntaEntrega = false;
    // The sale on screen came from a quote: altering it, the audit rows of
    // its items say "I" even for those the saved sale had.
    bool VendaDeOrcamento = false;
};

// What the sales screen's status bar says once a sale was saved.
QString FTextoVendaGravada(bool alteracao, const QString& pedido);

// Held (on this thread) by a caller that saves the sale inside a transaction
// of its own and runs that whole transaction again when the sale's ledger
// write is refused because the stock row it waited for was let go by
// another terminal's commit: while one lives, that refusal reaches the
// caller as EConflitoEstoque instead of being told to the user. Only the
// sale's ledger writes are concerned (nothing of the save outside the
// transaction has happened before them).
class TRepeteConflitoVendaNoChamador
{
public:
    TRepeteConflitoVendaNoChamador();
    ~TRepeteConflitoVendaNoChamador();
    TRepeteConflitoVendaNoChamador(const TRepeteConflitoVendaNoChamador&) = delete;
    TRepeteConflitoVendaNoChamador& operator=(const TRepeteConflitoVendaNoChamador&) = delete;
    static bool Ativo();
};

class TGravaVendaPdv
{
public:
    explicit TGravaVendaPdv(TConexao* conexao);

    // Writes the sale; answers its number (8 digits). Raises Exception with
    // the reason and leaves nothing written on any failure. A transaction
    // already open on the connection is refused.
    QString Grava(const TVendaPdvGravacao& venda, bool transacaoDoChamador = false);

    // Cancels a saved sale in one transaction: with marcando (the fiscal
    // program imports the sales) the sale stays marked "X"; otherwise it is
    // deleted with its items, descriptions, lots and closing row. Stock the
    // sale had moved is given back. Raises with the reason; nothing changes.
    void Cancela(const QString& empresa, const QString& pedido, bool marcando);
    // Rows a deletion leaves behind (set by the screen): audit rows (MOVLOG,
    // not for a sale that came from a quote) and integration rows (MVINTEG),
    // action "E", of the items and the header.
    bool AuditaCancelamento = false, IntegraCancelamento = false;
    // True when the delivery control holds a row of the order.
    bool FTemControleEntrega(const QString& empresa, const QString& tipo, const QString& pedido);
    // The audit and integration rows of a deletion (before the rows go).
    void PRegistraExclusao(const QString& empresa, const QString& pedido);

private:
    // One MVINTEG row for the row the statement reads (values bound).
    void Integra(const QString& tabela, const QString& chave, const QString& acao, const QString& sql, const QVariantList& p);
    // Branch, type, order, customer, product and grade of each saved item.
    QList<QStringList> ChavesItens(const QString& empresa, const QString& pedido);
    void PIntegraItens(const QList<QStringList>& chaves, const QString& acao, bool pontoFinal);

public:
    // Run by Cancela inside its transaction before a sale is deleted (not
    // when it is only marked): what other subsystems keep of the sale (its
    // delivery plan) goes with it. May raise.
    std::function<void(TConexao* conexao, const QString& pedido)> AoExcluirVenda;

    // Test seam: called after each step by name ("numero", "cabecalho",
    // "itens", "lotes", "receitas", "totais", "faturamento", "complemento";
    // "razao" once the stock movements are written, before the ledger's
    // walks); may raise.
    std::function<void(const QString& passo)> AposPasso;

    // Notices of the last save for the user (e.g. lots that did not cover
    // the quantity sold); shown after the commit.
    QStringList Avisos;

    // The next sale number of the branch (inside the caller's transaction):
    // the branch generator GENPDV + branch when the fiscal program imports
    // the branch's sales (PARAMECF.IMPORTAPEDIDO = "S"), else the generator
    // G_CODPEDIDO_PDV with PARACAD.UsarGenPDV = "S", else the NPDV row
    // (held from then to the commit: every other save of the branch waits
    // on it); numbers already in PEDIDOC are skipped. It waits for no turn
    // at the row: it numbers the exchange order, taken while the sale holds
    // the row (a sale's own number, read with its parameters, does).
    int FProximoNumero(const QString& empresa);

    // Writes the exchange of the sale pedido (inside the caller's
    // transaction): the exchange order (its number kept on a second save),
    // its items, the stock entries when the sale is invoiced and the credit
    // on the sale. Raises on any failure.
    void PGravaTroca(const TVendaPdvGravacao& venda, const QString& pedido);
    // The exchange of a saved sale, rebuilt from its exchange order; empty
    // when the sale has none.
    static TDadosTroca FCarregaTroca(TConexao* conexao, const QString& empresa, const QString& pedido);
    // Run when the sales screen opens, long before its first sale: what a
    // save reads before its number is read once and the statements it runs
    // are prepared once (a sale of no product), in a transaction of its own
    // that is rolled back, so nothing is written. The server then reads the
    // layouts of the tables and procedures of the save for this connection
    // at the opening, not in the terminal's first sale. Does nothing inside
    // a transaction already open on the connection; a failure here is left
    // to the first save, which meets it as before.
    static void PPreparaTerminal(TConexao* conexao, const QString& empresa);
    // The branch's sale counter row (NPDV), started at the branch's highest
    // sale number when absent, in a short transaction of its own; another
    // station inserting it first is fine.
    static void PSemeiaNpdv(TConexao* conexao, const QString& empresa);
    // The audit row of a sale cancellation released by a manager's
    // authority (MOVLOG "Liberacao"), in a transaction of its own.
    static void PRegistraLiberacaoCancelamento(TConexao* conexao, const QString& usuario, const QString& sistema,
                                               const QString& observacao);
    // The lots a saved sale took, per product, earliest validity first.
    static QVector<TLoteVendaPdv> FCarregaLotes(TConexao* conexao, const QString& empresa, const QString& pedido);
    // Number of the exchange order written by the last save (empty when none).
    QString NumeroPedidoTroca;
    double PercTroca = 0;
    // True when the branch's PARAMECF row has IMPORTAPEDIDO = "S".
    bool FImportaPedidoECF(const QString& empresa);
    // The follow-up code of a quote (empty clears it), inside the running
    // transaction; a quote that is not found is left alone.
    void PAtualizaSituacaoOrc(const QString& empresaOrc, const QString& orcamento, const QString& codigo, bool integra);

    // What the ledger needs of a product, read once per save.
    struct TProdutoEstoque {
        // Multiplica: PRODUTO.MULTDIVBAIXA "M" (else divides); SemMultDiv:
        // the column is empty, so the conversion is not configured.
        bool Existe = false, Servico = false, Multiplica = false, SemMultDiv = false;
        int Grade = 0;
        QString CodProdBaixa;
        double Fator = 0;
    };
    // The frame shared by the movements of one document: the company that
    // keeps the stock, date, customer, type ("55" sale, "09" exchange entry),
    // document, shift, the price factor of the sale's discount and the
    // decimals of the quantity mask (-1: none).
    struct TDocumentoEstoque {
        QString Empresa, Data, Cliente, TipoMov, Documento, Turno;
        double FatorPreco = 1;
        int CasasQuant = -1;
    };
    struct TMovimentoVenda {
        TMvGeral mv;
        QString produtoLinha;      // named when the write fails
        QString produtoVerificado; // whose recorded quantity is checked
    };
    // The ledger movements of one sold or returned line, the one routine of
    // the sale and the exchange: a kit moves its components (each share
    // rounded to the quantity mask, none for a component of no quantity);
    // a service moves nothing; a product without grades moves grade "0000";
    // a product that moves another one's stock moves that product.
    void PMovimentosLinha(const TDocumentoEstoque& d, const QString& produto, const QString& grade, double quantidade,
                          double preco, const QString& unidade, const QVector<TComponenteKitPdv>& componentes,
                          std::vector<TMovimentoVenda>& saida);
    // The company whose ledger the branch's stock goes to.
    QString FEmpresaEstoque(const QString& empresa);
    // The quantity check of a stored sale (type "55") inside the caller's
    // transaction: for each product the ledger holds under the order, the
    // quantity its items and kit components move, as the save moves them.
    // Raises the check's error on a mismatch.
    void PConfereEstoquePedido(const QString& empresa, const QString& pedido);

private:
    const TProdutoEstoque& ProdutoEstoque(const QString& codigo);
    // The product of the dataset's row (its TIPOPROD, GRADE, CODPRODBAIXA,
    // FATORCONVBAIXA and MULTDIVBAIXA); none when the dataset is empty.
    static TProdutoEstoque FProdutoEstoque(TQueryBdeDbExpress& q);
    void PMovimentaProduto(const TDocumentoEstoque& d, const QString& produto, const QString& grade, double quantidade,
                           double preco, const QString& unidade, std::vector<TMovimentoVenda>& saida);
    // Writes the movements (by product and grade), with their checks and
    // audit and integration rows.
    void PGravaMovimentos(std::vector<TMovimentoVenda>& movimentos, bool checaGravacao, bool registra = true);
    // The quantity check of the movements written, one per product of the
    // document in the ledger.
    void PConfereMovimentos(const std::vector<TMovimentoVenda>& movimentos);
    // The audit (MOVLOG) and integration (MVINTEG) rows of one ledger row.
    void PRegistraMovimento(const TMvGeral& mv, const QString& acao);
    int FCasasQuantidade();
    // The decimals of a quantity mask (-1: no mask).
    static int FCasasDaMascara(const QString& mascaraQuant);
    // FProximoNumero with the branch's number series already read.
    // naVez: the save waits its turn at the NPDV row (see the statement
    // that takes it); the exchange order's number, taken while the sale
    // holds the row, does not.
    int FProximoNumero(const QString& empresa, bool importaPedidoECF, bool usaGenPdv, bool naVez);
    // The steps of Grava, in their order, sharing what the save read and
    // wrote so far.
    struct TGravacaoEmCurso;
    // Reads what the writes need (parameters, taxes, prices, products)
    // before the first write.
    void PPreparaGravacao(const TVendaPdvGravacao& v, TGravacaoEmCurso& g);
    // Altering: the saved sale's items, stock, lots and complement undone
    // and its header rewritten.
    void PRegravaCabecalho(const TVendaPdvGravacao& v, TGravacaoEmCurso& g);
    // A new sale: its number, then its header.
    void PIncluiCabecalho(const TVendaPdvGravacao& v, TGravacaoEmCurso& g);
    // Locality, freight quantity and the quote on the header.
    void PGravaDadosCabecalho(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g);
    // The item rows (one per product and grade), kit components and own
    // descriptions; notes the quantities whose lots are taken.
    void PGravaItens(TGravacaoEmCurso& g);
    void PGravaComponentesKit(const TGravacaoEmCurso& g, const TItemVendaPdv& linha, double quantidade);
    // The stock movements and the ledger's walks.
    void PGravaRazao(TGravacaoEmCurso& g, TCaminhadaAdiadaEstoque* adiada);
    // The audit and integration rows of the items and movements, and the
    // order's totals.
    void PRegistraItens(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g);
    void PGravaLotesVenda(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g);
    void PGravaReceituariosEReservas(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g);
    void PGravaReceitas(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g);
    void PGravaTrocaDaVenda(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g);
    // The integration rows of the header, its closing row and its items.
    void PIntegraVenda(const TGravacaoEmCurso& g);
    // Altering: the stored header read again and locked; refuses another
    // customer (when not allowed) and a sale invoiced meanwhile.
    void PConfereAlteracao(const TVendaPdvGravacao& v, const QString& empresa, const QString& pedido, const QString& cliente);
    QHash<QString, TProdutoEstoque> m_produtos;
    bool m_auditoria = false, m_integraEstoque = false;

    void Passo(const QString& nome)
    {
        if (AposPasso)
            AposPasso(nome);
    }
    QVariant Valor(const QString& sql, const QVariantList& p = {});
    // The order's complement rows (COMPPEDIDOC), every column.
    QList<QVariantMap> LinhasComplemento(const QString& empresa, const QString& pedido);
    void Executa(const QString& sql, const QVariantList& p = {});
    // Prepares the statement ahead inside the transaction (run later by Executa).
    void Prepara(const QString& sql);
    // A new sale's statements run while it holds its number, prepared
    // before it draws the number.
    void PPreparaAntesDoNumero(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g);
    // The call of the ledger procedure, prepared ahead.
    void PPreparaChamadaMvGeral(const TGravacaoEmCurso& g);
    // NPDV: the next number when it is free, the row taken and moved to it;
    // none (nothing changed) when that number is used or the branch has no row.
    // naVez: after the save's turn (once a transaction).
    std::optional<int> FAvancaNpdv(const QString& empresa, bool naVez);
    bool NumeroUsado(const QString& empresa, int numero);
    bool PedidoUsado(const QString& empresa, const QString& pedido);
    // Gives back the stock the sale moved (its type "55" movements).
    void EstornaMovimentos(const QString& empresa, const QString& pedido, const QString& tipoMov = QStringLiteral("55"));
    // Lots of the sold items: the sale's lot rows of one product (or of all
    // products when produto is empty) are removed, giving back what their
    // exits took; the quantity is spread over the branch's lots, earliest
    // validity first, and written as MVLOTES rows (and lot exits when
    // baixar is set).
    void PDeletaLotes(const QString& empresa, const QString& produto, const QString& pedido);
    void PGravaLotes(const QString& empresa, const QString& produto, const QString& pedido, double quantidade,
                     bool baixar, const QString& codFornec, const QDate& dataPedido,
                     const QVector<TLoteVendaPdv>& carregados = {});
    // Cancelling: the reservation the sale took goes back to open and the
    // reservation of its quote is made again (stock lowered on saving).
    void PRestauraReservas(const QString& empresa, const QString& pedido);
    // One run of the save (Grava runs it again after a conflict let go by
    // a commit).
    QString GravaUmaVez(const TVendaPdvGravacao& venda, bool transacaoDoChamador);
    TConexao* m_conexao;
    // This run may be repeated, here or by the caller that owns the
    // transaction (TRepeteConflitoVendaNoChamador): a ledger conflict let go
    // by a commit raises EConflitoEstoque instead of telling the user.
    bool m_repeteConflito = false;
    bool m_repeteNoChamador = false;
};
