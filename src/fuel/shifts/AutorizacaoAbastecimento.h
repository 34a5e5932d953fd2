#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TConexao;
class TQueryBdeDbExpress;

// One line of each list of a customer's fuelling authorisation.
struct TPlacaAutorizada {
    QString Placa, Veiculo;
};
struct TPrecoPromocional {
    QString CodProd;
    double Preco = 0, QuantMax = 0, ValorMax = 0;
};
struct TProdutoAutorizado {
    QString CodProd;
    double QuantMax = 0, ValorMax = 0;
};

// The fuelling authorisations of customers (CLIENTEAUT with its plates,
// promotional prices and authorised products): the reads of their screen
// and the writes, each in one transaction. Values are always bound.
class TAutorizacoesAbastecimento
{
public:
    explicit TAutorizacoesAbastecimento(TConexao* conexao) : m_conexao(conexao) {}

    // Payment terms by description.
    void AbrePrazos(TQueryBdeDbExpress& q) const;
    bool ClienteExiste(const QString& codCliente, QString& nome) const;
    bool Autorizado(const QString& codCliente) const;
    // The product's description, group and price (empty when it is missing).
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;

    void AbreAutorizacao(TQueryBdeDbExpress& q, const QString& codCliente) const;
    // The three lists, each with the parameter :C for the customer.
    static QString SqlPlacas();
    static QString SqlPrecosPromocionais();
    static QString SqlProdutosAutorizados();
    // Authorisations given in the period, with the customer's name.
    void AbrePeriodo(TQueryBdeDbExpress& q, const QDate& inicio, const QDate& fim) const;
    void AbrePlacas(TQueryBdeDbExpress& q, const QString& codCliente) const;
    // Customers that use the fiscal coupon or notes; by the start of the
    // name and the code when given; only freight letters when asked.
    void AbreClientesComCF(TQueryBdeDbExpress& q, const QString& inicioNome, const QString& codCliente,
                           bool soCartaFrete) const;

    // The row (inclusion or alteration, with its integration row) and the
    // three lists rewritten whole.
    void Grava(const QString& codCliente, bool inclusao, const QVariantMap& valores, const QList<TPlacaAutorizada>& placas,
               const QList<TPrecoPromocional>& promocoes, const QList<TProdutoAutorizado>& produtos) const;
    void Exclui(const QString& codCliente) const;

private:
    void ApagaListas(const QString& codCliente) const;
    TConexao* m_conexao;
};
