#pragma once

#include <QDate>
#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// Open, lookup and check helpers over business tables. Every value is bound
// as a parameter; an empty argument adds no condition. Each returns true when
// a row exists and leaves the query open on the first row.

// ENCEFAT of the branch (zero-filled to 2), by order type, order and customer.
bool FAbreEncefat(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente);

// PRODUTO of that code (every product when the code is empty).
bool FAbreProduto(TQueryBdeDbExpress& consulta, const QString& CodProd);

// MVGERAL rows by branch (zero-filled to 2), product (zero-filled to 6),
// grade, agent type, agent code, document, movement date ("dd/mm/yyyy") and
// movement type.
bool FExisteMvGeral(TQueryBdeDbExpress& consulta, const QString& CodEmpresa = QString(),
                    const QString& CodProd = QString(), const QString& CodGrade = QString(),
                    const QString& TipoAgente = QString(), const QString& CodigoAgente = QString(),
                    const QString& Documento = QString(), const QString& Dt_Movimento = QString(),
                    const QString& TipoMov = QString());

// Stock, average cost and cost of a product and grade at the end of a day,
// from the last ledger movement on or before it. All 0 without a movement
// or on an error.
void PPosicaoEstoqueData(TConexao* conexao, const QString& CodEmpresa, const QString& CodProd,
                         const QString& CodGrade, const QDate& data, double& quantidade, double& precoMedio,
                         double& precoCusto);

// Left-fills a code with zeros to the width (longer codes are kept).
QString FZeros(const QString& codigo, int largura);
