#pragma once

#include <QString>

#include "core/FuncoesTexto.h"    // NomeComputador
#include "core/RelatorioConfig.h" // FOpcaoMenuFilial
#include "printing/GravaConfigImp.h" // PreparaQueryRelatorP, PreparaTabelaRlPadrao

class TConexao;
class TPrintFast;
class TQuery;
class TTable;

// Sets up one text report from the print-destination answers, the one-time
// settings or the report's saved settings, and starts it. False when the
// output could not be started (the warning was shown).
bool ConfiguraPrintFast(TPrintFast& impressora, const QString& nomeRelatorio, TQuery& relatorP, TTable& rlPadrao);

// The same for the dbExpress datasets of a screen: a RELATORP query or an
// RLPADRAO table given without their statement are prepared on their own
// connection first (the table on the query's when it has none).
void PConfiguraPrintFastDbx(TPrintFast& impressora, const QString& chaveRelatorio, TQuery& relatorP, TTable& rlPadrao);
