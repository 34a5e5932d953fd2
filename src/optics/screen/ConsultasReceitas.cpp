/*
 * Runs the database reads and the one transactional write that the prescription screen needs, each
 * through a new TQueryBdeDbExpress on the connection given at construction. Nome and Status fill
 * lookups, and Pedido reads the PedidoC row a prescription list belongs to. GravaPedidoFaturado
 * writes the list, deletes the excluded prescriptions and updates the order's expected delivery
 * date inside one TTransacao. It turns any std::exception into its message instead of letting it
 * escape.
 */
#include "optics/screen/ConsultasReceitas.h"

#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QDateTime>

QString TConsultasReceitas::Nome(const QString& tabela, const QString& chave, const QString& valor) const
{
    // Blank or space-only values skip the query and answer empty, the same answer as a key with no
    // row.
    if (valor.trimmed().isEmpty())
        return QString();
    // Table and key names come from this unit's callers only.
    TQueryBdeDbExpress q(m_conexao);
    // Table and key column are spliced into the text with arg, and only the value is bound.
    // Example: Nome("MEDICO", "CODIGO", "12") runs select Nome from MEDICO where CODIGO = :PValor
    // with PValor set to "12".
    q.SQL().SetText(QStringLiteral("select Nome from %1 where %2 = :PValor").arg(tabela, chave));
    q.ParamByName(QStringLiteral("PValor")).SetAsString(valor);
    q.Open();
    // A key with no row answers an empty string rather than failing.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString();
}

QList<QPair<QString, QString>> TConsultasReceitas::Status() const
{
    QList<QPair<QString, QString>> status;
    TQueryBdeDbExpress q(m_conexao);
    // Rows come back ordered by Codigo, so the list keeps that order, each pair being code then
    // description.
    q.SQL().SetText(QStringLiteral("select Codigo, Descricao,Desabilitado From StatusReceita order by Codigo"));
    q.Open();
    // Walks every row until Eof, so an empty table gives an empty list.
    while (!q.Eof()) {
        status.append({q.FieldByName(QStringLiteral("CODIGO")).AsString(),
                       q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
        q.Next();
    }
    return status;
}

TPedidoReceitas TConsultasReceitas::Pedido(const QString& codPedido, const QString& tipoPedido,
                                           const QString& codEmpresa, const QString& codCliente) const
{
    TPedidoReceitas pedido;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from PedidoC where CodPedido = :PCodPedido and TipoPedido = :PTipoPedido "
                                   "and CodEmpresa = :PCodEmpresa and CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(codPedido);
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(tipoPedido);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    q.Open();
    // Existe tells callers whether the other fields were filled. With no matching row, DataEntrega
    // stays a null QDate and Faturado stays false.
    pedido.Existe = !q.IsEmpty();
    if (pedido.Existe) {
        // Only the date part of DATAENTREGA is kept.
        pedido.DataEntrega = q.FieldByName(QStringLiteral("DATAENTREGA")).AsDateTime().date();
        pedido.CodStatusPedido = q.FieldByName(QStringLiteral("CODSTATUSPEDIDO")).AsString();
        // Faturado is true only for exactly "S"; any other text, empty included, is false.
        pedido.Faturado = q.FieldByName(QStringLiteral("FATURADO")).AsString() == QLatin1String("S");
    }
    return pedido;
}

QString TConsultasReceitas::GravaPedidoFaturado(const TColReceitas& lista, const TColReceitas& excluidas,
                                                const QString& codPedido, const QString& tipoPedido,
                                                const QString& codEmpresa, const QDate& prevista) const
{
    try {
        // The transaction is built before any write so all three steps below share it. An
        // exception before Confirma jumps to the catch with the transaction never confirmed.
        TTransacao transacao(dynamic_cast<TConexao*>(m_conexao));
        // Prescriptions are written first, then the excluded ones deleted, then the order updated,
        // all before Confirma.
        TColReceitas::PGravaReceitas(m_conexao, lista, codPedido, codEmpresa, QStringLiteral("55"), 1);
        TColReceitas::PExcluiReceitas(m_conexao, excluidas);
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("update PEDIDOC set DataPrevistaEntrega = :PData where CodPedido = :PCodPedido "
                                       "and TipoPedido = :PTipoPedido and CodEmpresa = :PCodEmpresa"));
        // An invalid date binds a null value and so clears DataPrevistaEntrega. A valid one binds
        // midnight of that day.
        q.ParamByName(QStringLiteral("PData")).SetValue(prevista.isValid() ? QVariant(QDateTime(prevista, QTime(0, 0)))
                                                                           : QVariant());
        q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(codPedido);
        q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(tipoPedido);
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
        q.ExecSQL();
        transacao.Confirma();
    } catch (const std::exception& e) {
        // The exception text becomes the answer; an empty string means every step ran and Confirma
        // was reached.
        return QString::fromUtf8(e.what());
    }
    return QString();
}
