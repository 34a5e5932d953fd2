#pragma once

// What a sale's item row takes besides the line itself, read once per
// product: the table price (a price released for the reference order, else
// the product's), the commission of the price level against the special
// price (PARAMPDV.PrecoEspecialComGrade "S") and the CSOSN of a company
// under the simple regime (PARANFE.CodRegTribut 1).

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class TConexao;

class TColunasItemPdv
{
public:
    TColunasItemPdv(TConexao* conexao, const QString& empresa, const QString& cliente, const QString& codTVenda,
                    const QString& pedidoCliente, const QDate& data);

    // LIBERAPRECODESC's last released price of the product for the order in
    // PedidoCliente (type "98"), else PRODUTO.PRECO.
    double FPrecoTabela(const QString& codProd);
    // The same with the product's PRODUTO.PRECO already read (an invalid
    // value: no such product).
    double FPrecoTabela(const QString& codProd, const std::optional<QVariant>& precoProduto);
    // PARAMPDV.Comissao1..3 by where the unit price stands against the
    // special price of the customer, the customer's class, the sale type or
    // everybody (the first that has one for the date): at least the special
    // price 3, at least halfway down to its lowest price 2, else 1. Without
    // a special price PRODUTO.Preco and Preco4 stand for them. 0 unless
    // PARAMPDV.PrecoEspecialComGrade is "S".
    double FComissaoPrecoEspecial(const QString& codProd, const QString& codGrade, double precoUnit);
    // PRODUTODETALHE.CodCSOSN of the product for a company under the simple
    // regime; empty otherwise.
    QString FCodCSOSN(const QString& codProd);

private:
    TConexao* m_conexao;
    QString m_empresa, m_cliente, m_codTVenda, m_pedidoCliente, m_codClasCli;
    QDate m_data;
    bool m_simples = false, m_comissaoEspecial = false;
    double m_comissao[4] = {0, 0, 0, 0};
};
