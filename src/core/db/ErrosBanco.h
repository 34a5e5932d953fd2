#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class EDatabaseError;
class TConexao;

// The text a user sees for an error of the database engine: one Portuguese
// sentence naming the field or the record it concerns (a text too long for
// its column, a duplicate key, a row still in use, a lock conflict, a lost
// connection), with the engine's own text below it as a detail.
QString FMensagemErroBanco(const QString& textoServidor, const QString& codigo = QString());

// The engine's text of an error raised with FMensagemErroBanco (the detail
// below the sentence); the whole message of any other error.
QString FTextoServidor(const EDatabaseError& erro);

// The Portuguese sentence alone (no detail).
QString FResumoErroBanco(const QString& textoServidor, const QString& codigo = QString());

// FMensagemErroBanco for a statement run with these bound values: a text
// too long is reported with the characters of the value that did not fit,
// counted here (for a long bound value the engine's own count is not the
// length typed).
QString FMensagemErroBancoValores(const QString& textoServidor, const QString& codigo, const QList<QVariant>& valores);

// A text of the engine that reports a string longer than its column.
bool FErroTruncamento(const QString& textoServidor);

// The sentence for a text too long for a known column.
QString FMensagemTruncamento(const QString& tabela, const QString& coluna, int maximo, int informado);

// Joins a Portuguese sentence and the engine's text as its detail.
QString FComDetalhe(const QString& mensagem, const QString& textoServidor);

// A write to a table failed: when the engine reports a text too long, the
// error naming the column whose value is longer than it holds (the engine
// does not name it); otherwise, or when none is found, the error as it came.
// colunas and valores go in pairs, in order.
EDatabaseError FErroComColuna(const EDatabaseError& erro, TConexao* conexao, const QString& tabela,
                              const QStringList& colunas, const QVariantList& valores);
