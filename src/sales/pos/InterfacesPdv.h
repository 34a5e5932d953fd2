#pragma once

#include "core/MaquinaOpcao.h"
#include "sales/printing/profitability/Rentabilidade.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>
#include <limits>

// What other subsystems may call on the open sales screen without linking
// its library: the point-of-sale configuration form re-reads the
// parameters through PAtualizaPar.
class IAtualizaParametrosPdv
{
public:
    virtual ~IAtualizaParametrosPdv() = default;
    virtual void PAtualizaPar() = 0;
};

// The sales screen while it is open (null otherwise).
IAtualizaParametrosPdv* FTelaPdvAberta();

// Work of buttons whose screens come later (the salesman prompt, F9
// discounts, F10/F11 saving, F12 closing, search, listing ...): each button
// of the sales screen calls the hook registered under its object name.
// Without one the button says the operation is not available yet.
using TGanchoPdv = std::function<void(QObject* tela)>;
void DefineGanchoPdv(const QString& botao, TGanchoPdv gancho);
bool ExecutaGanchoPdv(const QString& botao, QObject* tela);

class TConexao;
struct TDadosTroca;

// One line of the sales grid as it stands on the screen (texts as shown),
// for the text of a release request.
struct TLinhaPedidoPdv {
    QString CodProd, Descricao, Unidade, Grade, Qtde, Preco, Total, Referencia;
};

// What a release request tells of the sale being keyed (the screen that
// keys it, or the closing form).
struct TDadosRequisicaoPdv {
    QString CodTVenda, NomeTVenda, CodVendedor, NomeVendedor, DataPedido, CodCliente, NomeCliente;
    QString ValorPedido;  // the order total as shown
    double DescontoValor = 0, DescontoPerc = 0;
    QVector<TLinhaPedidoPdv> Linhas;
    // Set by the closing form: the items then go out with their
    // profitability when PARARENTABILIDADE.AtivaRentabilidade is "S".
    bool Fechamento = false;
    QString CodPrazo;
    QDate DataBase;  // the order date
    double PercComissao = 0, Frete = 0;
    double TotalVenda = 0;          // the closing's sale value
    double TotalGeral = 0;          // the closing's order total (the freight line's base)
    double DescontoFechamento = 0;  // the closing's discount
    TPagamentoRentabilidade Pagamento;
};

// What the sales screen hands to the closing form on F12.
struct TDadosFechamentoPdv {
    QString CodPrazoAVista = QStringLiteral("000");
    double TotalVenda = 0; // after discount and freight
    double TotalGeral = 0; // TotalVenda + the discount
    double Desconto = 0;
    QString CodCliente, MostraCliente, CodPrazo, Observacao;
    QString CodTVenda;                     // the sale type, when its field is visible
    QString CodPedido;                     // the order number typed (alteration, re-invoicing)
    QString CodOper;                       // the sale's operation
    TOpcao Opcao = TOpcao::Inclusao;      // a new sale, or the alteration of a saved one
    bool ReFaturamento = false;
    double Frete = 0;
    // The grid's items: product code and quantity (for the cost of the sale).
    QVector<QPair<QString, double>> Itens;
    // For the text of a release request: salesperson, order date, the
    // discount percentage and the grid lines.
    QString CodVendedor, NomeVendedor, DataPedido;
    double DescontoPerc = 0;
    // The salesperson's commission (%) as typed on the sales screen, for the
    // profitability of the request's items.
    double PercComissao = 0;
    // Whether the sales screen shows its customer field: the closing's cheque
    // and receivables customers are then the sale's and cannot be typed.
    bool ClienteVisivel = false;
    QVector<TLinhaPedidoPdv> Linhas;
    // The quote the sale was imported from (empty otherwise), its branch
    // and its total as imported, for taking over its payment.
    QString CodOrcamento, EmpresaOrcamento;
    double TotalOrcamento = 0;
    // The value of the exchange informed on the sales screen (0 for none):
    // the closing takes it as part of its discount.
    double ValorTroca = 0;
    // The delivery date of the sales screen, when its field is shown and
    // filled (invalid otherwise).
    QDate DataEntrega;
};

// The closing's payment values and the cost parameters for the sale's
// profitability (PARARENTABILIDADE).
struct TPagamentosRentabilidadePdv {
    double TotalVenda = 0, Desconto = 0, Financiado = 0;
    double Dinheiro = 0, Cheque = 0, ChequePre = 0, Receber = 0, Convenio = 0, Deposito = 0;
    double CustoOperacional = 0, CustosVenda = 0, CustosFinanceiros = 0;
    // The closing's payment tables as the profitability prices them: the
    // post-dated cheques, the agreement lines, the financing, the typed
    // instalments and the amount left to receive.
    TPagamentoRentabilidade Tabelas;
};

// What the closing form calls back on the sales screen.
class ITelaVendaPdv
{
public:
    virtual ~ITelaVendaPdv() = default;
    // The sale's operating margin in percent, from its grid and the closing's
    // payments; NaN while the sales screen has no profitability module.
    virtual double FMargemRentabilidade(const TPagamentosRentabilidadePdv& pagamentos)
    {
        (void)pagamentos;
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The closing's "Re&ntabilidade": the profitability grid of the sale
    // with the closing's payment, for a manager; false when the sales
    // screen has no profitability grid.
    virtual bool btRentEncPdvClick(const TPagamentosRentabilidadePdv& pagamentos)
    {
        (void)pagamentos;
        return false;
    }
    // Writes the sale inside the transaction the closing form opened on
    // ConexaoVenda(); answers its number; raises on failure.
    virtual QString PGravaPedido(bool faturandoAgora, int tipoEncerramento) = 0;
    virtual TConexao* ConexaoVenda() = 0;
    // The stock check of the saved sale (CHECAGRVESTPDV), inside the
    // closing's transaction: the ledger holds, product by product, what the
    // order's items stand for; raises when it does not. The sales screen runs
    // its writer's check; a screen without stock does nothing.
    virtual void PConfereEstoquePedido(const QString& empresa, const QString& pedido)
    {
        (void)empresa;
        (void)pedido;
    }
    // The exchange keyed on the sales screen: whether one is pending, and
    // its writer (the exchange order of type "55" and its items), run inside
    // the closing's transaction; answers the exchange order's number.
    virtual bool FTrocaPendente() { return false; }
    virtual QString PGravaTroca() { return QString(); }
    // The sale's exchange data kept by the sales screen (null when it keeps
    // none), which the closing's exchange page and a quote's exchange fill;
    // DefineTrocaVenda then hands back the exchange's share of the sale (%).
    virtual TDadosTroca* DadosTrocaVenda() { return nullptr; }
    virtual void DefineTrocaVenda(double percTroca) { (void)percTroca; }
    // The customer confirmed with a cheque on the closing's cheque page
    // becomes the sale's: the sales screen shows it and writes the order for it.
    virtual void DefineClienteVenda(const QString& codCliente, const QString& nome)
    {
        (void)codCliente;
        (void)nome;
    }
    // Whether the salesperson is buying for himself (his document is the
    // sale customer's): such a sale keeps its closing record, change and
    // cheques, but writes no receivables, agreement lines, financing nor cash
    // entries, and skips the minimum instalment. The sales screen decides;
    // a screen without the rule never sells to its own salesperson.
    virtual bool FCPFVendIgualCli() { return false; }
    // The issue date of the sale's receivables and agreement lines: the
    // order date, or the delivery date or the movement date as the sales
    // screen's parameters say. Invalid: the closing takes the order date.
    virtual QDate FDataReceber() const { return QDate(); }
    // The largest credit sale without a release: true when `valor` (the
    // closing's later-dated cheques and receivables) is within the branch's
    // maximum or a release of kind "10" was given. A screen without the rule
    // sets no maximum.
    virtual bool FChecaLimiteValor(double valor)
    {
        (void)valor;
        return true;
    }
    virtual double FTaxaAumentoPrecoVenda() = 0;
    virtual bool FIncluiEncargoItemVenda() = 0;
    virtual void PRecalculaPrecosVenda(bool todasLinhas) = 0;
    virtual void PCamposLimpa() = 0;
    virtual void PCamposEnabled() = 0;
    virtual void PFinalBotoesHab() = 0;
    virtual void PFinalBotoesDesab() = 0;
    // Set at the end of a successful closing: the next activation starts a new sale.
    virtual void DefineNovaVendaAoAtivar() = 0;
};

// The closing form "Finalizar Venda", registered under this class name and
// opened modally through the form registry.
inline constexpr const char* kClasseFechamentoPdv = "TFPDVEnc";
class IFechamentoPdv
{
public:
    virtual ~IFechamentoPdv() = default;
    virtual void PreparaFechamento(ITelaVendaPdv* tela, const TDadosFechamentoPdv& dados) = 0;
    virtual void FormActivate() = 0;
};
