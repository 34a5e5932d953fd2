#pragma once

#include <QString>
#include <QStringList>

// The profitability figures of one line of a sale (a product line or the
// freight), in money unless the name says percent.
struct TRentabilidadeLinha {
    QString CodProd, Descricao;
    bool Frete = false;
    double Quantidade = 0;
    double ValorLiquido = 0;
    double CustoUnitario = 0;
    double CustoOperUnitario = 0;
    double CustoAquisicao = 0;
    double Comissao = 0;
    double CustosVenda = 0;
    double DescFinanceiro = 0;
    double EmissaoDoc = 0;
    double OutrosCustos = 0;
    double CustoFinal = 0;
    double MargemBruta = 0;
    double MargemOperacional = 0;
    double PercRentBruta = 0;
    double PercRentOperacional = 0;
};

// The running totals of the sale's lines.
struct TRentabilidadeTotais {
    double TotalVenda = 0;
    double TotalCustoFinal = 0;
    double TotalCustoAquisicao = 0;
    double TotalMargemBruta = 0;
    double TotalMargemOperacional = 0;
    double PercRentBrutaVenda = 0;
    double PercRentOperVenda = 0;
    double TotalCustosVenda = 0;
    double TotalDescFinanceiro = 0;
    double TotalEmissaoDoc = 0;
    double TotalOutrosCustos = 0;
};

#include <QDate>
#include <QPair>
#include <QVariant>
#include <QVector>

class TConexao;

// The stored order header the profitability reads (PEDIDOC).
struct TPedidoRentabilidade {
    QString CodEmpresa, TipoPedido, CodPedido, CodPrazo, CodVendedor;
    QDate DataPedido, DataEntrega;
    double Comissao = 0, Frete = 0, TotalPedido = 0, VlrAcrescimo = 0;
};

// One stored item row (PEDIDOI).
struct TItemRentabilidade {
    QString CodProd, CodGrade;
    double PrecoUnit = 0, DescontoVlr = 0, Quantidade = 0;
};

// The payment of a sale being closed, as the closing form holds it: the
// post-dated cheques (due date, value), the card and agreement payments
// (administrator code, value), one financing and the typed instalments.
struct TPagamentoRentabilidade {
    QVector<QPair<QDate, double>> Cheques;
    QVector<QPair<QString, double>> Convenios;
    // The financing's plan: company, plan and form ("01" carnê, "02"
    // post-dated cheques, "03" card).
    QString FinCodFinanceira, FinCodPlano, FinCodForma;
    double FinValor = 0, FinMensalidade = 0;
    QVector<QPair<QDate, double>> Parcelas;
    double VlrReceber = 0;
};

// The profitability of a sale's lines: costs, commission, the share of the
// discount and of the financial cost of the payment, and the margins. One
// instance per calculation; it only reads.
class TdmRentabilidade
{
public:
    explicit TdmRentabilidade(TConexao* conexao);

    // The stored order and its items (type "55" by default).
    static bool FCarregaPedido(TConexao* conexao, const QString& codEmpresa, const QString& codPedido,
                               TPedidoRentabilidade& pedido, QVector<TItemRentabilidade>& itens,
                               const QString& tipoPedido = QStringLiteral("55"));

    // One line of a stored order ("Produto" with the item, or "Frete"); adds
    // it to the totals. Figures and totals are rounded to 2 decimals.
    void PCalculaRentabilidade(const QString& tipoLinha, double percCustoOperacional, double percCustosVenda,
                               double percCustosFinanceiros, const TPedidoRentabilidade& pedido,
                               const TItemRentabilidade& item, TRentabilidadeLinha& linha, TRentabilidadeTotais& totais,
                               double vlrTroca);

    // One line of the sale being closed (nothing stored yet); totalFechamento
    // is the closing's sale total. Nothing is rounded.
    void PCalculaRentabilidadeItem(const QString& tipoLinha, const QString& codVendedor, double percCustoOperacional,
                                   double percCustosVenda, double percCustosFinanceiros,
                                   const TPagamentoRentabilidade& pagamento, double percComissao,
                                   TRentabilidadeLinha& linha, TRentabilidadeTotais& totais, const QDate& dataBase,
                                   const QString& codProd, const QString& codPrazo, double quantidade,
                                   double precoUnitario, double desconto, double totalFechamento, double frete);

    // Unit cost of a product in a branch on a date, by PARARENTABILIDADE.TipoCusto.
    double FPrecoCustoProduto(const QString& codEmpresa, const QString& codProd, const QDate& data,
                              const QString& codGrade);
    bool FIncluiComissao();
    double FTotalItensPedido(const TPedidoRentabilidade& pedido);

    // The cost of one deferred payment part: "C" one card or agreement
    // document, "F" a financing plan.
    static double FCustoFinanceiro(const QString& modalidade, double valor, double taxa, double taxaDiaria, double dias,
                                   double mensalidade, int numParc, const QString& entrada,
                                   const QString& tipoIntegracao);
    // The daily rate of a monthly one: (1 + m)^(1/30) - 1.
    static double FTaxaDiaria(double mensal);
    // What an amount received after some days costs today.
    static double FDesconto(double valor, double taxaDiaria, double dias);

    // Splits an amount over the instalments of a payment term (CONDPAG);
    // answers the number of instalments.
    int PDistribuiParcelas(const QString& codPrazo, double valor, const QDate& dataBase, double valores[7],
                           QDate vencimentos[7]);

    // Financial cost of the stored order's payment; emissaoDoc gets the cost
    // of issuing its slips.
    double FCustoFinanceiroPedido(const TPedidoRentabilidade& pedido, double& emissaoDoc);

    // Financial cost of the closing's payment; fills emissaoDoc and the sums
    // of cheques (s1), cards and agreements (s2) and financing (s3).
    double FCustoFinanceiroVenda(const QString& codPrazo, const QDate& dataBase, const TPagamentoRentabilidade& pagamento,
                                 double& emissaoDoc, double& s1, double& s2, double& s3);

private:
    double FParcelasProprias(const QString& codPrazo, double valor, const QDate& base, const QDate& origem, double d0,
                             double& emissaoDoc);
    double FComissaoLinha(double sale, const QString& vendedor, const QString& produto, double valorLiquido);
    QVariant Valor(const QString& sql, const QVariantList& parametros);
    TConexao* m_conexao;
};

// A line of the profitability grid as shown: the product ("code - name",
// or "Frete") and its 14 figures in "###,##0.00".
QStringList FCelulasRentabilidade(const TRentabilidadeLinha& l);
// The acquisition and the sale's other costs as shares of the sale
// (percent); none without a sale.
QPair<double, double> FPartesCustoRentabilidade(const TRentabilidadeTotais& t);
