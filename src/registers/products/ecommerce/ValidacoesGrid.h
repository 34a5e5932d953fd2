#pragma once

#include <QString>

// The number check of an editing grid's cell: the text is trimmed and split
// at its last "," (or its last "." when it has no comma); the thousands
// separators are dropped from both parts, which are joined again with the
// decimal comma, and the value is written back with the format picture
// ("#0.00"). A text that does not read as a number is refused with
// "\"texto\" não é um valor numérico válido.".
bool FValidaNumero(QString& texto, const QString& formato, QString& mensagem);
