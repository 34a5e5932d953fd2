#pragma once

#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// Kinds of the customer search (items of cbTipoFiltro, in order).
enum class TTipoFiltroCliente { IniciadoPor = 0, Contendo = 1, EMail = 2, NomeFantasia = 3 };

// Sets q to base + the condition of the kind + " Order By Nome" and binds
// the typed text: prefixes by STARTING WITH (upper case), "Contendo" by LIKE
// "%text%" (upper case), e-mail by equality (case kept). An empty text lists
// every customer.
void PMontaPesquisaCliente(TQueryBdeDbExpress& q, const QString& base, TTipoFiltroCliente tipo, const QString& texto);

// The neighbouring customer's code, or empty when there is none. By code
// (consultation) or by name then code (after the search grid), so that
// customers of the same name are each reached. Codes beginning with "F" are
// never reached.
QString FClienteVizinho(TConexao* conexao, bool proximo, bool porCodigo, const QString& CodCliente,
                        const QString& Nome);
