#include "registers/customers/UltimaVendaClientes.h"

#include "core/db/QueryBdeDbExpress.h"

namespace {

// Beyond this many sales-map operations each order's operation is looked up
// instead of listing their codes.
constexpr int kMaximoOperacoesListadas = 200;

} // namespace

QStringList FOperacoesMapaVenda(TConexao* conexao)
{
    QStringList operacoes;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select CodOper From CdOperC Where MapaVenda = 'S'"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        operacoes << q.FieldByName(QStringLiteral("CODOPER")).AsString();
    return operacoes;
}

TSqlUltimaVenda FSqlUltimaVenda(const QString& colunaCliente, const QStringList& operacoes)
{
    TSqlUltimaVenda r;
    if (operacoes.isEmpty()) {
        r.Expressao = QStringLiteral("Cast(Null As Timestamp)");
        return r;
    }
    // The operations that count are few: listed, they filter the orders by
    // their own column, without a look-up of the operation per order.
    QString daOperacao;
    if (operacoes.size() <= kMaximoOperacoesListadas) {
        QStringList marcas;
        for (int i = 0; i < operacoes.size(); ++i) {
            const QString nome = QStringLiteral("PUltVendaOp%1").arg(i);
            marcas << QLatin1Char(':') + nome;
            r.Parametros.append({nome, operacoes.at(i)});
        }
        daOperacao = QStringLiteral("UltVenda.CodOper In (%1)").arg(marcas.join(QStringLiteral(", ")));
    } else {
        daOperacao = QStringLiteral(
            "Exists (Select 1 From CdOperC UltOper Where UltOper.CodOper = UltVenda.CodOper And UltOper.MapaVenda = 'S')");
    }
    // The customer's orders read from the newest back (descending index
    // PEDIDOC_CLIENTE_DATA), stopping at the first that counts: a row or two
    // a customer instead of all its orders.
    r.Expressao = QStringLiteral("(Select First 1 UltVenda.DataPedido From PedidoC UltVenda "
                                 "Where UltVenda.CodCliente = %1 And UltVenda.Faturado = 'S' And %2 "
                                 "Order By UltVenda.CodCliente Desc, UltVenda.DataPedido Desc)")
                      .arg(colunaCliente, daOperacao);
    return r;
}
