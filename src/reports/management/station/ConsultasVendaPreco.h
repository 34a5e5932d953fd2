#pragma once

// The reads of the fuel sales-at-price enquiry: the branches and the fuel
// items of the sales-map orders of a period.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

namespace ConsultasVendaPreco
{
// (code, "code - name") of the branches, by code, trimmed.
QList<QPair<QString, QString>> FFiliais(TConexao* conexao);
bool FFilialCadastrada(TConexao* conexao, const QString& codigo);
// DESCRICAO ("code - description"), QUANTIDADE, PRECOUNIT, VALOR_TOTAL of
// the fuel items of the branch's sales-map orders of the period (of one
// shift when given), by product.
std::unique_ptr<TQueryBdeDbExpress> FAbreVendas(TConexao* conexao, const QString& empresa, const QDate& ini,
                                                const QDate& fim, const QString& grupoCombustivel,
                                                const QString& turno);
} // namespace ConsultasVendaPreco
