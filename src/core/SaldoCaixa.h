#pragma once

#include <QDate>
#include <QString>

class TConexao;

// The cash balance rows (SALDOST) of a branch: a branch without any receives
// no cash entry.
bool FExisteSaldoCaixa(TConexao* conexao, const QString& CodEmpresa);
// Starts the cash balance of a branch (balance 0 on the given day) when it
// has no SALDOST row yet; a branch that has one is left as it is.
void GaranteSaldoCaixaFilial(TConexao* conexao, const QString& CodEmpresa, const QDate& data);
