#pragma once

// "E&xportar" of the customer register: the customer's row copied to the
// fiscal database.

#include <QString>

class TConexao;

// The fiscal database's connection ("roZizavivAvedod", on another database
// than ZeZidivud), or none.
TConexao* FConexaoFiscalClientes();
// Copies the customer's row to the fiscal database (inserted or updated, in
// a transaction there); a column the main row lacks fails the copy.
void PExportaCliente(TConexao* principal, TConexao* fiscal, const QString& codigo);
