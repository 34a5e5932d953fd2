/*
 * Keeps the list of prescription-controlled products for one sale and keeps it in step with the
 * sale rows and the database. PAtualizaListaReceituarios adds an entry for each new product
 * flagged "S" in ProdutoDetalhe, reading the stored number when an order is being altered. It then
 * drops the entries whose product has left the sale. After the numbers are typed,
 * PGravaReceituarios deletes all of the order's PedidoIReceituario rows and inserts one row per
 * distinct product and grade that has a number.
 */
#include "sales/items/receituario/ListaReceituarios.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QSet>

TProdutoReceituario& TListaReceituarios::Add(const QString& codProd, const QString& descricao, const QString& receituario)
{
    auto p = std::make_unique<TProdutoReceituario>();
    p->CodProd = codProd;
    p->Descricao = descricao;
    p->Receituario = receituario;
    m_itens.push_back(std::move(p));
    // The entries live on the heap behind unique_ptrs, so the returned reference stays valid when
    // the vector grows. It stops being valid once the entry is removed or the list is cleared.
    return *m_itens.back();
}

int TListaReceituarios::FLocalizaProduto(const QString& codProd) const
{
    // This is a linear scan that stops at the first match, so a code added twice is only ever
    // found in its first entry.
    for (size_t i = 0; i < m_itens.size(); ++i)
        if (m_itens[i]->CodProd == codProd)
            return int(i);
    return -1;
}

void TListaReceituarios::PRemoveProduto(const QString& codProd)
{
    const int i = FLocalizaProduto(codProd);
    // An absent code leaves the list untouched.
    if (i >= 0)
        m_itens.erase(m_itens.begin() + i);
}

void PAtualizaListaReceituarios(QObject* conexao, TListaReceituarios& lista, const QVector<TItemReceituario>& itens,
                                bool alterando, const QString& codEmpresa, const QString& tipoPedido,
                                const QString& codPedido)
{
    // Holds the trimmed codes of every non-blank sale row. The pruning loop at the end uses it to
    // tell which entries to keep.
    QSet<QString> naVenda;
    for (const TItemReceituario& i : itens) {
        const QString prod = i.CodProd.trimmed();
        if (prod.isEmpty())
            continue;
        naVenda.insert(prod);
        // A product that already has an entry is neither queried again nor has its number changed,
        // so numbers typed earlier survive a refresh.
        if (lista.FLocalizaProduto(prod) >= 0)
            continue;
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select ControleReceituario from ProdutoDetalhe where CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(prod);
        q.Open();
        // The product is skipped when it has no detail row or when its flag, after trimming, is
        // anything other than "S".
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("CONTROLERECEITUARIO")).AsString().trimmed() != QLatin1String("S"))
            continue;
        QString numero;
        if (alterando) {
            TQueryBdeDbExpress r(conexao);
            r.SQL().SetText(QStringLiteral("select NumReceituario from PedidoIReceituario where CodEmpresa = :PEmpresa "
                                           "and TipoPedido = :PTipo and CodPedido = :PPedido and CodProd = :PCodProd "
                                           "and CodGrade = :PCodGrade"));
            r.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
            r.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
            r.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
            r.ParamByName(QStringLiteral("PCodProd")).SetAsString(prod);
            // An empty grade is looked up as "0000", the same key the writer uses. Only the first
            // sale row of a product reaches this point, so that row's grade decides which stored
            // number is loaded.
            r.ParamByName(QStringLiteral("PCodGrade")).SetAsString(i.CodGrade.isEmpty() ? QStringLiteral("0000") : i.CodGrade);
            r.Open();
            if (!r.IsEmpty())
                numero = r.FieldByName(QStringLiteral("NUMRECEITUARIO")).AsString().trimmed();
        }
        // The number stays empty when the order is not being altered or nothing was stored for it.
        lista.Add(prod, i.Descricao, numero);
    }
    // The loop walks backwards so that removing an entry does not shift the indices still to be
    // visited.
    for (int i = lista.Count() - 1; i >= 0; --i)
        if (!naVenda.contains(lista.GetItem(i).CodProd))
            lista.PRemoveProduto(lista.GetItem(i).CodProd);
}

void PGravaReceituarios(QObject* conexao, const TListaReceituarios& lista, const QVector<TItemReceituario>& itens,
                        const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido)
{
    {
        // Every row of the order is removed first, so the inserts below rebuild the whole set. An
        // order whose list has no numbers ends up with no rows at all.
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("delete from PedidoIReceituario where CodEmpresa = :PEmpresa and TipoPedido = :PTipo "
                                       "and CodPedido = :PPedido"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
        q.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
        q.ExecSQL();
    }
    QSet<QString> gravados;
    for (const TItemReceituario& i : itens) {
        // The entry is looked up by the trimmed code, but the duplicate key below joins the
        // untrimmed code with the grade. Example: items 000123/0001 and 000123/0002 both find one
        // entry and give two rows with the same number.
        const int indice = lista.FLocalizaProduto(i.CodProd.trimmed());
        // Items whose product has no entry, or whose number is blank, are not written.
        if (indice < 0 || lista.GetItem(indice).Receituario.trimmed().isEmpty())
            continue;
        const QString grade = i.CodGrade.isEmpty() ? QStringLiteral("0000") : i.CodGrade;
        if (gravados.contains(i.CodProd + grade))
            continue;
        gravados.insert(i.CodProd + grade);
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("insert into PedidoIReceituario (CodEmpresa, TipoPedido, CodPedido, CodProd, CodGrade, "
                                       "NumReceituario) values (:PEmpresa, :PTipo, :PPedido, :PCodProd, :PCodGrade, :PNumero)"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
        q.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(i.CodProd.trimmed());
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(grade);
        q.ParamByName(QStringLiteral("PNumero")).SetAsString(lista.GetItem(indice).Receituario.trimmed());
        q.ExecSQL();
    }
}
