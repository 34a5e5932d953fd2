#pragma once

// Lookups over the customer and product registers, the product statement the
// screens share and the prices per branch.
// Every value is bound as a parameter; an empty argument adds no condition.

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;
class TQueryBdeDbExpress;
class TStoredProcBdeDbExpress;

// CLIENTE of that code (every customer when the code is empty).
bool FAbreCliente(TQueryBdeDbExpress& consulta, const QString& CodCliente);

// PRODUTO of that code (every product when the code is empty).
bool FAbreProduto(TQueryBdeDbExpress& consulta, const QString& CodProd);

// Whether the quantity may be used for the product: a quantity with
// decimals needs FRACIONADO = "S" (of CODPRODBAIXA when set) while
// PARAFAT.ControlaProdutoFracionado is "S".
bool FValidaFracionado(TConexao* conexao, const QString& CodProd, const QString& QuantidadeTexto);

// SELECT of the product columns the screens use, ending with a WHERE clause
// on PRODUTO.CODPROD. With "S" the prices, margins, price descriptions and
// promotion come from the PRECOFILIAL row of the current branch. Callers
// append conditions beginning with " and " and must bind every value they
// add as a parameter: never splice typed text into it.
QString FMontaSelectProduto(const QString& PrecoPorFilial);
void FMontaSelectProduto(const QString& PrecoPorFilial, QString& sql);

// The same statement with PRODUTO's price columns read from PRECOFILIAL.
QString FTrocaPrecoProdutoPorFilial(const QString& sql);

// Creates the PRECOFILIAL row of the product in the current branch when it
// is missing; leaves the query closed.
void PCriaPrecoFilial(const QString& CodProd, TQueryBdeDbExpress& consulta);
