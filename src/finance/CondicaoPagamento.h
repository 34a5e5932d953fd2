#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One instalment of a payment condition.
class TParcelas
{
public:
    QString TipoDocto;      // empty: the condition's type applies
    QString CodDocto;       // generated ("4711-A") or typed by the caller
    QDate DtVencimento;
    double Valor = 0;
    double ValorRetencao = 0;   // fee kept by a card administrator or finance company
};

// Owning list of instalments, in instalment order. Items(i) raises
// EListError outside 0..Count()-1.
class TColParcelas
{
public:
    TColParcelas() = default;
    TColParcelas(const TColParcelas&) = delete;
    TColParcelas& operator=(const TColParcelas&) = delete;
    virtual ~TColParcelas() = default;

    int Count() const { return int(m_itens.size()); }
    virtual TParcelas* Items(int indice) const;
    // Takes ownership of the instalment; answers its position.
    int Add(TParcelas* parcela);
    // Creates, appends and answers a new empty instalment.
    TParcelas* Nova();
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TParcelas>> m_itens;
};

// The description of one payment event that becomes instalments. Plain
// values only: TCondicaoPagamentoDAO completes it, computes and writes it.
class TCondicaoPagamento
{
public:
    TCondicaoPagamento() = default;
    TCondicaoPagamento(const TCondicaoPagamento&) = delete;
    TCondicaoPagamento& operator=(const TCondicaoPagamento&) = delete;
    virtual ~TCondicaoPagamento() = default;

    double ValorTotal = 0;
    double ValorDesc = 0;
    int CodProj = 0;
    QString CodEmpresa = QStringLiteral("00");
    QString NumOrd;
    QString CodOper;
    QString CodCliFor;
    QString CodPrazo;
    QString CodBanco;
    QString CodCart;
    QString TipoDocto;
    QString CodVendedor;
    QString ContaCxa;
    QString TipoPedido;
    QString Documento;
    QString CodPedido;
    TColParcelas Parcelas;
    QDate DataEmissao;
    int TipoVinculo = 0;        // 0 own, 1 card/agreement administrator, 2 finance company
    QString CodVinculo;
    QString CodPlanoVinculo;
    QString CodFormaVinculo;
    double VlrSeguro = 0;
    double Tac = 0;
    // The finance company's retention as an amount the caller fixed (typed
    // at the sale), spread over the instalments in place of the plan's rate.
    std::optional<double> RetencaoFixada;
    QString Historico;
    QString CodMoeda = QStringLiteral("01");
    QString Usuario;
    QString Sistema;
    QDate DataMovimento;
    QString CentroCusto;
    QDate DataEntrada;          // null: none
    QString CodEmpresaDocto;

    void SetValorTotal(double v) { ValorTotal = v; }
    void SetValorDesc(double v) { ValorDesc = v; }
    void SetCodProj(int v) { CodProj = v; }
    void SetCodEmpresa(const QString& v) { CodEmpresa = v; }
    void SetNumOrd(const QString& v) { NumOrd = v; }
    void SetCodOper(const QString& v) { CodOper = v; }
    void SetCodCliFor(const QString& v) { CodCliFor = v; }
    void SetCodPrazo(const QString& v) { CodPrazo = v; }
    void SetCodBanco(const QString& v) { CodBanco = v; }
    void SetCodCart(const QString& v) { CodCart = v; }
    void SetTipoDocto(const QString& v) { TipoDocto = v; }
    void SetCodVendedor(const QString& v) { CodVendedor = v; }
    void SetContaCxa(const QString& v) { ContaCxa = v; }
    void SetTipoPedido(const QString& v) { TipoPedido = v; }
    void SetDocumento(const QString& v) { Documento = v; }
    void SetCodPedido(const QString& v) { CodPedido = v; }
    void SetDataEmissao(const QDate& v) { DataEmissao = v; }
    void SetTipoVinculo(int v) { TipoVinculo = v; }
    void SetCodVinculo(const QString& v) { CodVinculo = v; }
    void SetCodPlanoVinculo(const QString& v) { CodPlanoVinculo = v; }
    void SetCodFormaVinculo(const QString& v) { CodFormaVinculo = v; }
    void SetVlrSeguro(double v) { VlrSeguro = v; }
    void SetTac(double v) { Tac = v; }
    void SetHistorico(const QString& v) { Historico = v; }
    void SetCodMoeda(const QString& v) { CodMoeda = v; }
    void SetUsuario(const QString& v) { Usuario = v; }
    void SetSistema(const QString& v) { Sistema = v; }
    void SetDataMovimento(const QDate& v) { DataMovimento = v; }
    void SetCentroCusto(const QString& v) { CentroCusto = v; }
    void SetDataEntrada(const QDate& v) { DataEntrada = v; }
    void SetCodEmpresaDocto(const QString& v) { CodEmpresaDocto = v; }

    // True when no payment term is given: the instalments are the caller's.
    bool FSemCodPrazo() const { return CodPrazo.trimmed().isEmpty(); }
};
