#pragma once

// Orders: ENCEFAT, PEDIDOC / PEDIDOI, their total and the operations of the user.
// Every value is bound as a parameter; an empty argument adds no condition.

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;
class TQueryBdeDbExpress;
class TStoredProcBdeDbExpress;

// ENCEFAT of the branch (zero-filled to 2), by order type, order and customer.
bool FAbreEncefat(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente);

// PEDIDOC of the branch (zero-filled to 2), by order type, order and
// customer. "ZZ" / "ZZZZZZZZ" match no order: an empty result to append to.
bool FAbrePedidoC(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoPedido = QString(),
                  const QString& CodPedido = QString(), const QString& CodCliente = QString());

// PEDIDOI of the branch, by order type, order, customer, product and grade.
bool FAbrePedidoI(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoPedido = QString(),
                  const QString& CodPedido = QString(), const QString& CodCliente = QString(),
                  const QString& CodProd = QString(), const QString& CodGrade = QString());

// " And CdOperC.CodOper In ('..','..')" with the operations linked to the
// signed-on user, or empty when there are none.
QString FOperacoesUsuario(TConexao* conexao);

// Arguments of FTotalPedido.
struct TArgsTotalPedido {
    QString CodEmpresa;
    QString TipoPedido;
    QString CodPedido;
    bool AplicaDesconto = false;
    double PercDesconto = 0;
    double ValorDesconto = 0;
    double Frete = 0;
    double OutraDeducao = 0;
    double OutrasDespesas = 0;
    double Seguro = 0;
    QString TipoFrete;
    int Decimais = 0;       // 0: PARAFAT.DecimaisPrecosProduto, else 5
    bool SomaIpi = false;   // adds each item's IPI (PEDIDOI.IPI is the rate, %)
    QString Tipo;           // kept for the callers that pass it; not used
};

// Total of an order from its PEDIDOI rows; the query is left open on them.
double FTotalPedido(TQueryBdeDbExpress& consulta, const TArgsTotalPedido& args);
