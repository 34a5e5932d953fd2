#pragma once

#include <QList>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

class QSqlError;
class QString;
class TConexao;

// The one path by which statements reach the database: prepare the text,
// bind the values by position, execute. Every failure raises
// EDatabaseError with the driver's text.

// Raises EDatabaseError with the driver's text for a failed Qt operation.
[[noreturn]] void PLancaErroBanco(const QSqlError& erro);

// Prepares the text on the statement.
void PPreparaComando(QSqlQuery& q, const QString& texto);

// Binds the values by position to a prepared statement and executes it.
void PExecutaComando(QSqlQuery& q, const QList<QVariant>& valores);

// Prepares the statement, binds the values by position and executes it.
void PExecutaPreparado(QSqlQuery& q, const QString& texto, const QList<QVariant>& valores);

// Runs the text with the values on the connection (opened when closed) and
// gives back the statement that ran, to read its rows. With `reusa`, inside
// a transaction the statement the connection keeps prepared for this text
// runs again without a new prepare; otherwise `avulso` receives a new
// forward-only statement.
QSqlQuery& FExecutaNaConexao(TConexao* conexao, const QString& texto, const QList<QVariant>& valores,
                             std::optional<QSqlQuery>& avulso, bool reusa = false);

// Sends the text as it stands, without parameters (DDL and PSQL blocks).
void PExecutaDireto(QSqlQuery& q, const QString& texto);
