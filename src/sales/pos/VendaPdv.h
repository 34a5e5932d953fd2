#pragma once

// The item lines of a sale and everything decided on them while they are
// keyed: product processing, prices, line checks, stock and the sale total.
// Plain data and database reads, no widgets: the sales screen shows the
// lines and forwards the keys; tests may drive it directly.

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

#include "core/MaquinaOpcao.h"
#include "core/RegrasEstoque.h"
#include "sales/pos/CarregaVendaPdv.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/PerguntasVendaPdv.h"
#include "sales/pos/ValoresVendaPdv.h"
#include "sales/printing/profitability/Rentabilidade.h"
#include <cmath>
#include <memory>

class TConexao;
class TParametrosPdv;
class TQuery;

namespace pdv {
enum Coluna { ColSel, ColCodigo, ColDescricao, ColUnd, ColGrade, ColQtde, ColPreco, ColTotal, ColRef, NumColunas };
inline constexpr const char* GradePadrao = "0000 | GRADE PADRÃO";
} // namespace pdv

// One line of the grid: the nine visible cells and the two hidden values
// that move and clear with it.
struct TLinhaPdv {
    QString Celulas[pdv::NumColunas];
    QString TipoPreco;
    QString DescricaoPropria;
    QString& operator[](int c) { return Celulas[c]; }
    const QString& operator[](int c) const { return Celulas[c]; }
    void Limpa(int de = pdv::ColSel, int ate = pdv::ColRef)
    {
        for (int c = de; c <= ate; ++c)
            Celulas[c].clear();
    }
};

// Header values the lines depend on (the header fields of the screen).
struct TCabecalhoPdv {
    QString CodPedido, PedidoCliente, CodTVenda, CodVendedor, CodCliente, CodPrazo, CodOper;
    QDate DataPedido;
    bool PrecoPadraoVisivel = false;
    int PrecoPadraoIndice = 0;
    bool PedidoClienteVisivel = false;
    bool BtSoGravaVisivel = false;
};

// The deletion/cancel password of the sale (closed until the release work
// lands: then every deletion is allowed, as without a password set).
using TSenhaCancelamento = std::function<bool(const QString& prompt)>;
TSenhaCancelamento DefineSenhaCancelamento(TSenhaCancelamento senha);

// Runs one statement in a short transaction of its own. When the connection
// is inside a transaction someone else started, the statement goes through a
// connection of its own, so that transaction is never ended here. Only a
// duplicate key (another station inserting the same row first) is
// swallowed; any other error is raised.
void FGravaEmTransacaoPropria(TConexao* conexao, const QString& sql, const QVariantList& parametros);

// The profitability of a sale, each row named as the grid line of the same
// row shows it.
struct TRentabilidadeVendaPdv {
    QVector<TRentabilidadeLinha> Linhas;
    TRentabilidadeTotais Totais;
    // The operating percentage; a sale with nothing to share against has none.
    double Operacional() const { return std::isfinite(Totais.PercRentOperVenda) ? Totais.PercRentOperVenda : 0; }
};
struct TCustosRentabilidadePdv {
    double CustoOperacional = 0, CustosVenda = 0, CustosFinanceiros = 0;
};
// The header values and the closing's payment the lines are priced with.
struct TFechamentoRentabilidadePdv {
    QString Vendedor, Prazo;
    double Comissao = 0;
    double Desconto = 0; // the closing's discount less the exchange
    QDate Base;          // the receivables' base date
    QDate DataPedido;    // the order's date; invalid: the base
    double TotalVenda = 0;
    TPagamentoRentabilidade Tabelas;
};

// The key that saves the sale or hands it over: F10 only saves, F11 saves
// (and invoices at once with PARAFAT.FaturarPDVNoF11), F12 hands it to the
// closing form.
enum class TTeclaGravacaoPdv { F10, F11, F12 };

// One check run before the sale is saved or closed, in the order the list
// gives; each refuses with a message and the sale stays on screen.
enum class TChecagemGravacaoPdv {
    ProdutosRepetidos,   // a product twice where the branch refuses it
    ReceitasOftalmicas,  // lens lines covered by prescriptions
    TerminaLinha,        // the line being keyed finished, the grid compacted
    CompletaPrazo,       // the term in three digits
    ClienteGenerico,     // no customer: the generic one
    Comissao,            // the header fields checked as when they are left
    Comissao2,
    Cliente,
    Vendedor,
    Vendedor2,
    Operacao,
    Transportadora,
    TipoVenda,
    NumeroPedido,        // the sale number filled and, in inclusion, free
    AtrasoCliente,       // overdue documents of the customer
    LimiteCredito,       // his credit limit
    CabecalhoGravacao,   // the header complete (PARATLM.ValidaCabec)
    CabecalhoFechamento, // the same, keeping the discount typed
    VendedorInformado,   // the salesman checked and never empty
    DataEntrega,         // a valid delivery date
    Produtos,            // at least one product
    InformaReceituarios, // prescription numbers asked, not required
    Receituarios,        // prescription numbers required
    OperacaoComEstoque,  // stock moved at the save by an operation that moves it
    Multiplos,           // quantities in the products' multiples
    AvisoCredito,        // the customer's credit summary shown
    GradeGravacao,       // every line checked again for the save
    GradeFechamento,     // every line checked again for the closing
    OrcamentoManual,     // the sale keyed by hand is the quote it came from
    PrecosGravacao,      // prices again, stock and prices confirmed
    PrecosFechamento,
    Desconto,            // the discount within its maximum, or released
};

// What the screen shows when the sale is saved: the header fields in view
// and whether the sale is being keyed from a quote by hand.
struct TTelaGravacaoPdv {
    bool Comissao = false, Comissao2 = false, Vendedor = false, Vendedor2 = false, Operacao = false,
         Transportadora = false, TipoVenda = false, DataEntrega = false, SoGrava = false;
    bool OrcamentoManual = false;
};

class TVendaPdv : public TValoresVendaPdv
{
public:
    TVendaPdv(TConexao* conexao, TParametrosPdv& parametros);
    ~TVendaPdv();

    // ---- Lines and cursor (Linha indexes Linhas; grid row = Linha + 1) ----
    QVector<TLinhaPdv> Linhas;
    int Linha = 0;
    int Coluna = pdv::ColCodigo;
    TLinhaPdv& Atual() { return Linhas[Linha]; }
    void LimpaLinhas();

    TCabecalhoPdv Cab;
    // The sale's option (none while idle); compared as TOpcao.
    TMaquinaOpcao Opcao;

    // ---- Screen state (the sale's values as numbers: TValoresVendaPdv) ----
    // Deleting the product that earned gifts: each gift line loses the
    // gift's quantity (cleared when none is left) and the sale's discount
    // value the gift's value.
    void PRetiraBrindes(const QString& codProd);
    QString CodLocal;     // its locality (TBFRETE)
    QString PrecoAnterior, TotalAnterior, CodigoEdicaoPreco;
    bool PodeTerminarLinha = false, LinhaValidada = false, AvisoMaxItensDado = false;
    bool ItemInseridoAlteracao = false, ImportandoItens = false, VendaDeOrcamento = false, VendaDeReserva = false;
    // The lines of the sale on screen may be walked but no cell opens.
    bool ItensSoConsulta = false;
    bool CompletandoAutomatico = false, KitsConfirmados = false, EstoqueRecusado = false;
    // The code keyed was a weighed-product label; the counter scale failed
    // for the line (it then never completes by itself).
    bool CodBarraBalanca = false, PesagemFalhou = false;
    int TipoPrecoAtual = 1;
    QString LabelPreco;
    bool PromocaoVisivel = false;
    QString TextoEstoque;
    bool EstoqueVisivel = false;
    QString UltimoPreco;
    int LinhaUltimoPreco = -1;
    int MaxItensPDV = 999;
    QStringList UsuariosAltPreco;
    QMap<QString, QString> PrecosLiberados;
    // Product + grade code of the lines whose zero price the zero-price
    // password released in this sale.
    QSet<QString> PrecosZeroLiberados;
    QStringList ProdutosSemEstoque;
    bool NaoInsereFrete = false;
    QString MascPreco, MascQuant;
    int DecimaisPreco = 2, DecimaisQuant = 3;

    // Parameters copied at start-up and by PAtualizaPar.
    void CopiaMascaras();
    void CarregaUsuariosAltPreco();
    void CarregaMaxItens();

    // The release passwords and the scale (the screen's; null refuses them).
    IPerguntasVendaPdv* Perguntas = nullptr;

    // ---- Hooks the screen fills (product search dialog, grade window) ----
    std::function<QString()> PesquisaProduto;
    std::function<void(const QString& codigo, int grade)> AbreJanelaGrade;
    std::function<void(const QString& codigo)> MostraProdutosAgregados;
    // At the completion of a line: keep or hide the companion products.
    std::function<void()> PerguntaProdutosAgregados;
    // The reference chooser: several products share the reference typed;
    // one row per product (11 columns, see FLinhasReferencia).
    std::function<void(const QVector<QStringList>& linhas)> MostraReferencias;
    // A product picked in the reference chooser: processed into the line.
    bool FEscolheReferencia(const QString& codProd);
    // The password before deleting a line or cancelling (the screen's);
    // a password set through DefineSenhaCancelamento comes first.
    std::function<bool(const QString& mensagem)> ChecaSenhaCancel;
    // The sale's optical prescriptions (the screen's, when it keeps them):
    // how many eye entries name this product and grade code.
    std::function<int(const QString& codigo, const QString& grade)> QtdeReceitasProduto;

    // ---- Number masks ----
    QString FmtPreco(double v) const;
    QString FmtQuant(double v) const;
    // Decimal comma, "." removed, empty reads 0; ok false when unreadable.
    static double LeNumero(const QString& texto, bool* ok = nullptr);
    double Celula(int linha, int coluna, bool* ok = nullptr) const { return LeNumero(Linhas[linha][coluna], ok); }

    // ---- A saved sale shown ----
    TPedidoGravadoPdv FLePedido(const QString& empresa, const QString& pedido);
    // The sale's values and its item lines (with the sale's own
    // descriptions), the cursor on the first code and the total worked out.
    // The header (Cab) must already hold the sale's type: its discount is
    // not part of the sale's own.
    void PCarregaPedido(const TPedidoGravadoPdv& cab, const QString& empresa, const QString& pedido);

    // ---- The save ----
    // The sale's part of what the save writes: its discount, freight,
    // total, operation and the item lines (the selected and the empty ones
    // left out; a line without grade in the standard grade; a service or
    // a typed product keeps its own description and is never a kit).
    void PreencheGravacao(TVendaPdvGravacao& g);
    QVector<TItemVendaPdv> FItensGravacao();
    // The sale's discount percentage as written: the sale type's plus the
    // typed one, none when a quote's promotion already gave its value.
    double FDescontoPercGravacao();
    // With the parameters asking for multiples: the first line whose quantity
    // is not a multiple of its product, the cursor put on its quantity, and
    // the warning; empty when every line passes.
    QString FRecusaMultiplos();
    // The checks the key runs before the sale is saved or closed, in order.
    QVector<TChecagemGravacaoPdv> FChecagensGravacao(TTeclaGravacaoPdv tecla, const TTelaGravacaoPdv& tela);
    // The line being keyed finished and the grid compacted; false: the line
    // was refused.
    bool FTerminaLinhaGravacao();
    // Set by the save before it compacts the grid: the cursor stood on a
    // blank line, so no line is being keyed (the line the cursor lands on
    // was finished when the cursor left it).
    bool NenhumaLinhaEmDigitacao = false;
    // The refusals of the checks that need no screen (empty: passes).
    QString FRecusaSemProdutos() const;
    static QString FRecusaDataEntrega(const QString& data);
    static QString FRecusaVendedorVazio(const QString& vendedor);
    // F10 with PARATLM.BaixaEstGrvPdv on an operation that moves no stock.
    QString FRecusaOperacaoSemEstoque();
    // The grid's lines against the quote they were keyed from.
    TDivergenciaOrcamentoPdv FConfereOrcamentoDigitado(const QString& empresa, const QString& orcamento);

    // ---- The customer's credit at the save ----
    // The checks ask liberacao (the release password typed or the manager's
    // approval) only where it decides.
    using TLiberacaoInformada = std::function<bool()>;
    // Overdue documents of the customer of a sale on a credit term: passes
    // (with the notice when only told), refused, or the release asked.
    struct TAtrasoChecado {
        bool Passa = true;
        bool PedeLiberacao = false;
        QString Mensagem; // an information
    };
    TAtrasoChecado FChecaAtrasoCliente(const QString& cliente, const QString& prazo,
                                       const TLiberacaoInformada& liberacao);
    // The credit limit of a new sale on a credit term: passes, refused on
    // the customer (blocked, sale refused by the parameters), the release
    // asked with the warning, or the sale given up after the text.
    enum class TAcaoLimiteCredito { Passa, RecusaCliente, PedeLiberacao, Desiste };
    struct TLimiteChecado {
        TAcaoLimiteCredito Acao = TAcaoLimiteCredito::Passa;
        QString Mensagem;
        bool Informacao = false; // else a warning
    };
    TLimiteChecado FChecaLimiteCredito(const QString& cliente, const QString& prazo,
                                       const TLiberacaoInformada& liberacao) const;

    // ---- Release request texts (the header taken from Cab) ----
    // The sale's release: header, lines with their cost, discounts, term
    // and the customer's credit.
    QString FTextoRequisicaoVenda(const QString& numero, const QString& dataPedido) const;
    // The discount's release: header, lines, the discount over the lines
    // and the one set up.
    QString FTextoRequisicaoDesconto(const QString& numero, const QString& dataPedido) const;

    // ---- Profitability ----
    // The saved sale (its items and freight as written).
    TRentabilidadeVendaPdv FRentabilidadeGravada(const QString& empresa, const QString& pedido,
                                                 const TCustosRentabilidadePdv& custos, double troca);
    // The lines keyed with the payment being keyed in the closing, and the
    // freight unless the parameters keep it out of the sale.
    TRentabilidadeVendaPdv FRentabilidadeFechamento(const TCustosRentabilidadePdv& custos,
                                                    const TFechamentoRentabilidadePdv& fechamento);

    // ---- The order number keyed (10 digits; the order is its last 8) ----
    enum class TAcaoPedido { Novo, Branco, NaoCadastrado, JaCadastrado, Recusado, ImportadoEcf, Exclui, Consulta, Lista, Altera };
    struct TPedidoChecado {
        TAcaoPedido Acao = TAcaoPedido::Novo;
        QString Codigo, Pedido;
        QString Mensagem; // the warning; an information when Informacao
        bool Informacao = false;
        bool Faturado = false;
    };
    // What the order number keyed leads to in the sale's option: a free
    // number for an inclusion, the refusals of each option, or the order to
    // show (consulted, listed, altered or deleted).
    TPedidoChecado FChecaPedido(const QString& texto, const QString& empresa) const;

    // ---- Grid keys (Enter per column, Down, Insert, Delete) ----
    // Answer true when the key was used (Down in Preço may be consumed).
    bool TeclaEnter();
    bool TeclaAbaixo();
    void TeclaInsert();
    // Answers true when the line under the cursor was taken out.
    bool TeclaDelete();
    // ---- Typing into a cell ----
    // The next character typed replaces the cell (the cursor has just come
    // to it, or the cell was confirmed).
    bool SubstituiCelula = true;
    // The cell may be changed by typing in the sale's option.
    bool FPodeEditarCelula(int linha, int coluna);
    // The character may go into the current cell; in the consult and cancel
    // options a character that changes something is refused with a warning.
    bool FAceitaCaractere(QChar ch);
    // A printable text typed: into the current cell (replacing it when
    // SubstituiCelula; codes in capitals) when it may go in.
    void DigitaNaCelula(const QString& texto);
    // Backspace: the current cell loses its last character when editable.
    void ApagaCaractere();
    // The generic code given to a description typed without a code.
    QString FProximoCodigoGenerico() const;

    // ---- Grid operations ----
    void PApagaProduto();
    void PTerminaLinhaAtual();
    void PCompactaGrid();
    bool FQuantidadeMultipla(const QString& codigo, const QString& quantidade);
    bool FProdutoTemGrade(const QString& codigo);
    bool FProdutoControlaSerie(const QString& codigo);
    bool FProdutoControlaLote(const QString& codigo);
    bool FUsuarioAltPreco(const QString& usuario) const;
    bool FDireitoAltPreco() const;
    void PMostraUltimoPreco(int linha);
    // The grid's cursor moved to the cell: false outside the sale's lines.
    bool SelecionaCelula(int linha, int coluna);
    // The commission may be typed for the salesman keyed.
    bool FComissaoEditavel(const QString& codVendedor) const;
    // The companion products are offered with a question.
    bool FConfirmaProdutosAgregados() const;
    double FUltimoPrecoCliente(const QString& cliente, const QString& codigo, const QString& grade);
    void PAvisaEstoqueMinimo(const QString& codigo, double quantidade);

    // ---- Product processing ----
    bool FProcCodProd(bool PreenchePreco, bool AvisaEstoque, bool RecarregaProduto);
    bool FMontaSqlProduto(const QString& codigo);
    bool FBuscaProdutoGbrs(QString& codigo, QString& chave);
    bool FBuscaCodBarraGrade(const QString& codigo, QString& produto, QString& grade);
    bool FAceitaCodigo(const QString& codigo);
    bool FProdutoRepetido();
    // At the save: two lines of the same product and grade (unless the
    // parameters accept them or a quote is being imported): the warning,
    // the cursor on the second one's code, and true.
    bool FExistemProdutosRepetidos();
    double FEstoqueDisponivel(const QString& codigo, const QString& grade);
    // PARAFAT.VALIDARESTOQUEPDV of the screen's parameters, decoded.
    TValidarEstoquePdv ValidarEstoque() const;
    double FQtdeJaBaixada(const QString& codigo, const QString& grade);
    double FQtdeReservadaOutros();
    double FQtdeReservadaOrcamento(const QString& orcamento, const QString& codigo, const QString& grade);
    void PExibeEstoqueProd();
    bool FValidaEstoqueGrupo(const QString& codigo);
    bool FProntaEntrega();
    double FPrecoProduto();
    double FEstoqueBaixado(const QString& codigo, const QString& grade);
    QString FDescricaoPrdNCad(const QString& empresa, const QString& tipo, const QString& pedido, const QString& produto);
    bool FProdutoNoOrcamento(const QString& codigo);
    bool FDataPedidoExit2();
    // Replays a quote line into the last grid line as if it were keyed:
    // code, grade, quantity and the quote's net price (with the term's
    // increase). False when the line processing refused it.
    bool FReprocessaItemOrcamento(const QString& codProd, const QString& codGrade, double quantidade,
                                  const QString& tipoPreco, double precoUnit, double descontoVlr, double taxaAumento);
    // Takes a reserved item into the last grid line as if it were keyed:
    // code, grade and quantity confirmed, the reserved price written in and
    // confirmed only when the user may change prices. False when the line
    // processing refused it.
    bool FCarregaItemReserva(const QString& codProd, const QString& codGrade, double quantidade, double preco);
    bool CarregandoReserva = false;
    // While a quote's items are replayed: whether a refused item is told to
    // the user (not when the refusals are listed at the end), and whether
    // the stock check refused the item being replayed.
    bool ImportandoOrcamento = false, ExibeMensagensItem = true, ItemRecusado = false;
    // Every item of a quote replayed into the grid as if keyed, each kit
    // with the components the quote kept; marcaLinha (when set) is told each
    // item's order before it is replayed and the count at the end. A refused
    // item's line is cleared; the refused products (" - code") are listed
    // for the parameters that refuse the quote for them.
    struct TReplayOrcamento {
        QStringList RecusadosForma, RecusadosEstoque;
    };
    TReplayOrcamento FReplayItensOrcamento(const QString& empresa, const QString& orcamento, double taxaAumento,
                                           const std::function<void(int ordem)>& marcaLinha);
    // The kit's components as a quote kept them (per one kit of quantidade).
    void PCarregaKitOrcamento(const QString& produto, const QString& orcamento, double quantidade, const QString& empresa);
    // The goods of an exchange quote linked to the quote imported, as the
    // sale's exchange: its lines (at most the exchange's lines) at the net
    // price less the exchange quote's own discounts, and their value. No
    // lines when the exchange quote has none.
    TDadosTroca FTrocaDoOrcamento(const QString& empresa, const QString& orcTroca) const;
    // The quote's discounts over the lines replayed: a promotional discount
    // turns the percentages into value. The sale's total worked out again.
    void PAplicaDescontosOrcamento(double descPromocao, double descontoVlr, double descontoPerc);
    // The reservation taken into the sale on screen (its goods are this
    // sale's) and the quote of the sale (its reservation too).
    QString CodReservaImportada, CodOrcReservado, EmpresaOrcReservado;
    // Weighed products: the label lookup and the counter scale.
    bool FBuscaProdutoBalanca(const QString& codigo);
    void PPesaProduto();
    void PAplicaEtiquetaBalanca(const QString& codigo);
    // Stock already taken by an earlier save of this sale (product;grade).
    QMap<QString, double> EstBaixado;

    // ---- Kits ----
    bool FTemKit(const QString& codigo);
    void PCarregaKit(const QString& codigo);
    // The components of a kit: those it has in this sale (KitsVenda), else
    // the standard ones (KITPADRAO), priced by the column PARAPDV.PRECOKIT
    // names (2, 3, 4: PRECO2..4; else PRECO). Empty when the product is not
    // a kit.
    QVector<TComponenteKitPdv> FComponentesKit(const QString& codigo);
    // The kits of this sale: their components as loaded (and possibly
    // changed by the user) when the kit was keyed, or as a saved sale was
    // sold with them (an item sold without components has an empty entry).
    QMap<QString, QVector<TComponenteKitPdv>> KitsVenda;
    // With PARAPDV.AlteraComponentesKit "S" the screen lets the user change
    // a kit's components (answers the new list, or the one given).
    std::function<QVector<TComponenteKitPdv>(const QString& kit, const QVector<TComponenteKitPdv>& componentes)>
        AlteraComponentesKit;
    // The kit's stock: the fewest kits its components' branch stock makes
    // (components whose stock is checked by group first); limitante gets
    // the component that limits it. No counted component: 9.9E100.
    double FCalculaEstoqueKit(const QString& codigo, QString* limitante = nullptr);
    // The component check of a kit line (the screen's dialog); unset, lines pass.
    std::function<bool(const QString& kit, double quantidade)> ConfirmaComponentesKit;
    // Kit lines ("kit;quantity") confirmed in the current save or line
    // check: each is confirmed once per save.
    QStringList KitsConferidos;

    // ---- Prices ----
    void PIdentificaTipoPreco();
    double FPrecoBase();
    void PPreenchePreco();
    bool FProdutoKit(const QString& codigo) { return FTemKit(codigo); }
    double FTaxaAumentoPreco();
    bool FIncluiEncargoItem() const;
    QString FCodClasCli();
    bool FMontaSqlLibPrecDesc(const QString& codVenda, const QString& tipoVenda, const QString& codProd, double* preco = nullptr);
    // COMPPROD row of the branch, product and grade; empty map when absent.
    bool PAbreCompProd(const QString& empresa, const QString& codigo, const QString& grade);
    const QVariantMap& CompProd() const { return m_compProd; }
    void PRecalculaPrecos(bool TodasLinhas);
    // The sale type keyed on lines already typed: the prices stay, are
    // taken again, or the user is asked first (confirma) when the parameters
    // let him edit prices. A quote's lines keep the quote's prices while the
    // sale keeps the quote's sale type.
    enum class TPrecosTipoVenda { Mantem, Recalcula, Pergunta };
    TPrecosTipoVenda FPrecosAoMudarTipoVenda(const QString& codTVenda, const QString& anterior, bool confirma) const;
    // The customer keyed brings his term and sale type, unless the sale came
    // from a quote whose items carry the term's charge.
    bool FClienteDefinePrazoETipo() const { return !(VendaDeOrcamento && FIncluiEncargoItem()); }
    bool FPrecoEditavel(const QString& codigo);
    // The price selector changed to an index (0..4).
    void PrecoPadraoChange(int indice);
    double FPrecoEspecialLinha(const QString& grade);
    double FPrecoEspecialLinha(const QString& grade, int linha);
    // The lowest price the line may have when sales below the cash price
    // are blocked (product loaded).
    double FPrecoAVistaMinimo(int linha);
    // Deletes a line the checks refused from the grid (no question asked).
    void PRetiraLinhaRecusada(int linha);

    // ---- Line completion and checks ----
    void PTermina();
    bool FValidaLinhaGrid(int linha, bool EmLote, bool Faturando, bool ChecaSituacao);
    bool FValidaCodProdGrid(int linha);
    bool FValidaGradeGrid(int linha, bool Faturando, bool ChecaSituacao);
    bool FProdutoInativo();
    bool FValidaPrecoGrid(int linha);
    bool FChecaCustoLiberado(int linha);
    void PVerificaCusto();
    void PReplicaPrecoLiberado(int linha);
    bool FConfEstPreco();
    bool FValidaGrid(bool Faturando, bool ChecaSituacao);
    bool FPermiteTipoPreco(const QString& tipo);
    bool FValidaKitLinha(const QString& kit, double quantidade);
    bool FValidaEstoqueLinhaGrid(int linha, bool AvisoImediato, double quantidade, bool EmLote, bool Faturando);
    void PQuantidadeBaixaGrid(QString& produtoBaixa, const QString& grade, const QString& codigo, double& quantidade);
    bool FTemProdutoBaixa(const QString& codigo);
    bool FEstoqueGradePadrao(const QString& codigo);
    QString FGradeBaixar(const QString& codigo, const QString& grade);
    double FContaQuantidade(const QString& codigo, const QString& grade);
    QString FDataEstoque(const QDate& dataFatura, const QDate& dataPedido, const QDate& dataEntrega);

    // ---- Grade texts and the grade window ----
    QString FDescricaoGrade(const QString& codigo, const QString& grade);
    // Items of the grade list for a product and grade kind (filtered by a
    // text in the grade descriptions when given).
    QStringList FItensGrade(const QString& codigo, int tipo, const QString& filtro = QString());
    // Division lists of the composer: "desc | cod" (1) and "desc - cod" (2).
    void PListasSubGrade(const QString& codigo, QStringList& lista1, QStringList& lista2);
    bool FGradeDoProduto(const QString& codigo, const QString& grade);
    // Grade window confirmed with this list text (the line under the cursor).
    bool PConfirmaGrade(const QString& textoLista);

    // ---- Totals ----
    double FDesconto();
    double FDescontoTipoVenda();
    void PCalculaTotalGeral();

    // The loaded product (Produto dataset's current row).
    QString P(const char* coluna) const;
    double PF(const char* coluna) const;
    bool ProdutoCarregado() const { return !m_produto.isEmpty(); }
    QString CodProdCarregado() const { return P("CODPROD"); }

    TParametrosPdv& Par() { return m_par; }
    TConexao* Conexao() const { return m_conexao; }

private:
    bool EnterCodigo();
    bool EnterDescricao();
    bool EnterGrade();
    bool EnterQtde();
    bool EnterPreco();
    void CodigoGenericoCurto();
    void GarantaProduto(const QString& codigo);
    bool PromocaoValida() const;
    // The release of the kind through Perguntas (refused without one).
    bool FLiberaSenha(const QString& tipoLiberacao);
    QString GradeCodigo(const QString& celula) const;
    QString GradeEstoque(const QString& gradeCelula);
    void ResetaLinha(TLinhaPdv& l);
    void NovaLinha();
    bool LinhaLoose(const QString& codigo) const;
    void CriaCompProd(const QString& codigo, const QString& grade);
    void AnotaFalta(int linha, bool AvisoImediato, bool naFatura);

    QVariant Valor(const QString& sql, const QVariantList& parametros = {});
    bool ExisteLinha(const QString& sql, const QVariantList& parametros = {});

    // One keystroke's look-ups: while an Enter is handled, a read repeated
    // with the same values (product, stock row, grade price, special price,
    // operation kind) is answered from what that Enter already read. The
    // memory goes when the keystroke ends and whenever the keystroke writes.
    class TEscopoTecla
    {
    public:
        explicit TEscopoTecla(TVendaPdv& v) : m_v(v) { ++m_v.m_escopoTecla; }
        ~TEscopoTecla();
        TEscopoTecla(const TEscopoTecla&) = delete;
        TEscopoTecla& operator=(const TEscopoTecla&) = delete;

    private:
        TVendaPdv& m_v;
    };
    struct TLidoNaTecla {
        bool existe = false;
        QVariant valor;
    };
    const TLidoNaTecla& LeNaTecla(const QString& sql, const QVariantList& parametros);
    void EsqueceTecla();
    // A column of the product row: the row this keystroke loaded when it
    // is the same product, else read now.
    QVariant CampoProduto(const QString& codigo, const char* coluna);
    int m_escopoTecla = 0;
    QHash<QString, TLidoNaTecla> m_lidosTecla;
    QHash<QString, QVariantMap> m_compProdTecla;
    QHash<QString, double> m_precoEspecialTecla;
    QString m_produtoTecla; // the product FMontaSqlProduto loaded in this keystroke

    TConexao* m_conexao;
    TParametrosPdv& m_par;
    struct TBaixa {
        QString produto;
        double fator = 0;
        QString multDiv;
    };
    // What each product of the sale moves in stock (read once per sale).
    QHash<QString, TBaixa> m_baixas;
    const TBaixa& Baixa(const QString& codigo);
    QVariantMap m_produto;
    QVariantMap m_compProd;
    QString m_compChave;
    std::unique_ptr<TQuery> m_busca;
    QString m_codigoEscolhido; // the product picked in the reference chooser
    QVector<QStringList> FLinhasReferencia(const QStringList& codigos);
    QString m_chaveEncontrada;

    // What the code keyed into the line led to, while it is processed.
    struct TCodigoDigitado {
        QString Codigo;          // the code the searches use
        QString Digitado;        // the code as keyed
        QString Chave;           // the search key that found the product
        QStringList Encontrados; // products the reference found
        QString TpOper;          // kind of the sale's operation
        bool GradeDoCodigo = false;
        bool AvisaEstoque = false;
    };
    bool FLocalizaCodigoDigitado(TCodigoDigitado& d);
    bool FTrataCodigoNaoAchado(TLinhaPdv& l, TCodigoDigitado& d);
    bool FAceitaProdutoAchado(TLinhaPdv& l, bool RecarregaProduto);
    bool FMostraEstoqueLinha(TLinhaPdv& l, const TCodigoDigitado& d, bool checa);
    void PPrecoDoProdutoRepetido(TLinhaPdv& l);
    bool FValidaProdutoDaLinha(TLinhaPdv& l, const QString& tpOper);
    bool FAbreEscolhaReferencia(const TCodigoDigitado& d);
    void PPreencheLinhaProduto(TLinhaPdv& l, const TCodigoDigitado& d);
    bool FCompletaGradeDoCodigo();
};
