#pragma once

#include "core/db/ConexaoFiscal.h"

#include <QString>

class TConexao;

// The secondary database of the operation types: every type written or
// deleted on the register is copied there or deleted there, after the main
// database has committed, on its own connection.

// The secondary connection, or null: the fiscal connection "roZizavivAvedod"
// (FAbreConexaoFiscal) when it is open on another database than ZeZidivud; otherwise ZeZidivud
// itself when it is on another database than RoDuduriv; otherwise none.
TConexao* FConexaoSecundariaTipoOP();

// Copies one type to the secondary database: the columns both tables have,
// by name (nulls included); appends or replaces the row. Raises Exception.
void PCopiaCdOperc(TConexao* principal, TConexao* secundaria, const QString& codigo);
// Deletes one type from the secondary database once it is gone from the main
// one. Raises Exception.
void PApagaCdOpercRemoto(TConexao* principal, TConexao* secundaria, const QString& codigo);
