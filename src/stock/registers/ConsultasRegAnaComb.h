#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct TItemAnalise;

class TConexao;

// Reads of the fuel analysis register: the product, supplier and carrier of
// an analysed item.
class TConsultasRegAnaComb
{
public:
    explicit TConsultasRegAnaComb(TConexao* conexao) : m_conexao(conexao) {}

    // The product's description (null when the product does not exist).
    QVariant DescricaoProduto(const QString& codProd) const;
    bool ProdutoExiste(const QString& codProd) const;
    bool FornecedorExiste(const QString& codFornec) const;
    bool TransportadoraExiste(const QString& codTranspt) const;
    // The rows of the items' grid: product, description, note, volume,
    // collection and seal.
    QList<QStringList> LinhasItens(const QVector<TItemAnalise>& itens) const;
    // The lists of suppliers and carriers (CODIGO, MOSTRA), by name.
    static QString SqlFornecedores();
    static QString SqlTransportadoras();

private:
    TConexao* m_conexao;
};
