#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class TConexao;

// Checks of the bulk change of contract promotional prices. Each answers the
// refusal message (empty when accepted) and completes the values.

// A product code of the fuel group not yet listed: zero-filled to 6.
QString FValidaProdutoProm(TConexao* conexao, QString& codigo, const QString& grupoCombustivel,
                           const QStringList& outrosCodigos, QString& descricao);
// An active customer with a fuelling contract not yet listed: zero-filled to 8.
QString FValidaClienteProm(TConexao* conexao, QString& codigo, const QStringList& outrosCodigos, QString& nome);
// The value cell: rewritten with three decimals; in price mode it must be
// above 0, and a blank one is refused; in percentage mode blank means no change.
QString FValidaValorProm(QString& texto, bool porPreco);

// One update of every product (code, value cell) for every customer, in one
// transaction (rolled back whole on error and rethrown): by price or by
// percentage of the stored price, rounded to three decimals; without a
// stored row a price is created only with incluir and only by price. passo
// reports (product done, customer done).
void PAtualizaPrecosProm(TConexao* conexao, const QList<QPair<QString, QString>>& produtos, const QStringList& clientes,
                         bool porPreco, bool incluir, const std::function<void(int produto, int cliente)>& passo = {});
