#pragma once

// The dataset layer in one include: values and parameters, fields, the
// cursor (TDataSet), statements on a connection (TQuery and its kinds, with
// the write-back by key) and the memory table.
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Cursor.h"
#include "core/db/MemTable.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/Valores.h"

// Callers that reached the catalogue probes and the connection hand-out
// through this header keep compiling; new code includes them directly.
#include "core/db/AtribuiConexao.h"
#include "core/db/Dicionario.h"
