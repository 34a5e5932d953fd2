#pragma once

// The texts an item of an NF of several orders carries besides its product:
// the serial numbers of the product in the orders and the used goods taken
// in exchange for it, and how they wrap on the form's 140-character lines.
#include <QHash>
#include <QString>
#include <QStringList>

class TConexao;

// The serial numbers (CONTSER) of the product in the order, trimmed and
// joined by " / ".
QString FSeriesDoProduto(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                         const QString& CodPedido, const QString& CodProd);
// The used goods (CTPERMU) taken in exchange for the product in the order:
// for each, the first 40 characters of its description, "(Série: ", its
// serial number, " - Valor: ", its value and ")", joined by " / ".
QString FPermutasDoProduto(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                           const QString& CodPedido, const QString& CodProd);
// The same two texts for every product of the order at once (one read
// each), by product code (trimmed); a product without any has no entry.
QHash<QString, QString> FSeriesDoPedido(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                                        const QString& CodPedido);
QHash<QString, QString> FPermutasDoPedido(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                                          const QString& CodPedido);
// The serial text on lines of at most 140 characters, broken after a "," or
// the "/" between two numbers;
// each further line starts with 14 blanks. Empty for an empty text.
QStringList FCabeSeries(const QString& texto);
// The exchange text on lines of at most 140 characters, broken at blanks;
// each further line starts with 15 blanks. Empty for an empty text.
QStringList FCabePermutas(const QString& texto);
