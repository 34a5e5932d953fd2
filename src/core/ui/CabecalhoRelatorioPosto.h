#pragma once
// The header a station report hands to its output when it starts.
#include <QString>

class TConstrucaoRelatorio;
class TSaidaRelatorio;

// Copies the report's header fields (width, page header, titles, column
// headers, right-hand lines) to the output, with the branch and the system
// names on the left-hand lines.
void PCopiaCabecalhoRelatorio(const TConstrucaoRelatorio& relatorio, TSaidaRelatorio& saida, const QString& nomeFilial,
                              const QString& nomeSistema);
