#include "registers/customers/UltimaVendaClientes.h"

#include "core/db/QueryBdeDbExpress.h"

#include <QDate>
#include <QStringList>

namespace {

// Beyond this many sales-map operations each order's operation is looked up
// instead of listing their codes.
constexpr int kMaximoOperacoesListadas = 200;

} // namespace

QHash<QString, QString> FUltimasVendasClientes(TConexao* conexao)
{
    QHash<QString, QString> ultimas;
    // The operations that count are few: read first, they filter the orders
    // by their own column, without a look-up of the operation per order.
    QStringList operacoes;
    {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("Select CodOper From CdOperC Where MapaVenda = 'S'"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            operacoes << q.FieldByName(QStringLiteral("CODOPER")).AsString();
    }
    if (operacoes.isEmpty())
        return ultimas;
    // Each customer's orders read from the newest back (descending index
    // PEDIDOC_CLIENTE_DATA), stopping at the first that counts: a row or two
    // a customer instead of every order of the base grouped.
    const QString daOperacao =
        operacoes.size() <= kMaximoOperacoesListadas
            ? [&] {
                  QStringList marcas;
                  for (int i = 0; i < operacoes.size(); ++i)
                      marcas << QStringLiteral(":Op%1").arg(i);
                  return QStringLiteral("P.CodOper In (%1)").arg(marcas.join(QStringLiteral(", ")));
              }()
            : QStringLiteral("Exists (Select 1 From CdOperC O Where O.CodOper = P.CodOper And O.MapaVenda = 'S')");
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select C.CodCliente, (Select First 1 P.DataPedido From PedidoC P "
                                   "Where P.CodCliente = C.CodCliente And P.Faturado = 'S' And %1 "
                                   "Order By P.CodCliente Desc, P.DataPedido Desc) As UltimaVenda From Cliente C")
                        .arg(daOperacao));
    if (operacoes.size() <= kMaximoOperacoesListadas)
        for (int i = 0; i < operacoes.size(); ++i)
            q.ParamByName(QStringLiteral("Op%1").arg(i)).SetAsString(operacoes.at(i));
    q.Open();
    TField& cliente = q.FieldByName(QStringLiteral("CODCLIENTE"));
    TField& data = q.FieldByName(QStringLiteral("ULTIMAVENDA"));
    for (q.First(); !q.Eof(); q.Next())
        if (!data.IsNull())
            ultimas.insert(cliente.AsString(), data.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    return ultimas;
}
