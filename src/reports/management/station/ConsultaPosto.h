#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// Opens a report query on the station database (RoDuduriv) with its values
// bound in order (":P1", ":P2"... or any names, in the order they appear).
std::unique_ptr<TQueryBdeDbExpress> FAbreConsultaPosto(const QString& sql, const QVariantList& valores);

// A date of the filter as the timestamp the tables store.
QVariant FDataParam(const QDate& data);

// "dd/mm/yyyy", or empty for a null date.
QString FDataTexto(const QDateTime& data);

// The product groups (every column), by code.
std::unique_ptr<TQueryBdeDbExpress> FAbreGruposProduto();
bool FGrupoProdutoCadastrado(const QString& codigo);
QString FDescricaoGrupoProduto(const QString& codigo);
// The group's and the product's description; invalid when not registered.
QVariant FNomeGrupoProduto(const QString& codigo);
QVariant FNomeProdutoCadastrado(const QString& codigo);
// Whether the product is registered, and its description.
bool FProdutoCadastrado(const QString& codigo, QString* descricao = nullptr);
// The customer's name on the connection; invalid when the customer is not
// registered.
QVariant FNomeClienteCadastrado(TConexao* conexao, const QString& codigo);
bool FClienteCadastrado(TConexao* conexao, const QString& codigo);
// The look-up of a customer's name on the named connection, for a filter:
// invalid when the customer is not registered.
std::function<QVariant(const QString&)> FNomeClienteEm(const QString& conexao);
QString FDescricaoTurno(const QString& codigo);
