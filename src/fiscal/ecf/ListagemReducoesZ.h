#pragma once

#include <QString>

class TPrintFast;
class TQuery;

// The listing of every reduction of the branch with the totals of the eight
// values, written on a started printer of 160 columns.
void PListaReducoesZ(TQuery& consulta, const QString& codEmpresa, TPrintFast& pf);
