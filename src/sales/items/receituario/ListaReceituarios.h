#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

// One product of the sale sold against a prescription ("receituário").
class TProdutoReceituario
{
public:
    QString CodProd;
    QString Descricao;
    QString Receituario; // empty until typed
};

// The controlled products of one sale, one entry per product code (the
// grades of a product share it), in the order they were added. The list
// owns its entries.
class TListaReceituarios
{
public:
    int Count() const { return int(m_itens.size()); }
    TProdutoReceituario& GetItem(int indice) const { return *m_itens.at(size_t(indice)); }
    TProdutoReceituario& Add(const QString& codProd, const QString& descricao, const QString& receituario = QString());
    // Index of the first entry of the product; -1 when none.
    int FLocalizaProduto(const QString& codProd) const;
    // Removes (and destroys) the first entry of the product.
    void PRemoveProduto(const QString& codProd);
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TProdutoReceituario>> m_itens;
};

// One item row of the sale as the refresh and the writer see it.
struct TItemReceituario {
    QString CodProd;
    QString CodGrade;
    QString Descricao;
};

// Brings the list up to the sale's rows: an entry for every controlled
// product (PRODUTODETALHE.ControleReceituario "S") that has none, taking the
// number stored for it when an existing order is altered; entries whose
// product left the sale are dropped.
void PAtualizaListaReceituarios(QObject* conexao, TListaReceituarios& lista, const QVector<TItemReceituario>& itens,
                                bool alterando, const QString& codEmpresa, const QString& tipoPedido,
                                const QString& codPedido);
// Writes the order's PEDIDOIRECEITUARIO rows (inside the caller's transaction):
// one per item whose product has an entry with a number.
void PGravaReceituarios(QObject* conexao, const TListaReceituarios& lista, const QVector<TItemReceituario>& itens,
                        const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido);
