/*
 * Walks a component's datasets and gives the connection to each TQuery whose CamadaDbExpress
 * reports true; other datasets stay untouched.
 */
#include "core/db/AtribuiConexao.h"

#include "core/db/Query.h"

void AtribuiConexaoDbx(QObject* componente, TSQLConnection* conexao)
{
    if (!componente)
        return;
    const auto datasets = componente->findChildren<TDataSet*>();
    for (TDataSet* ds : datasets) {
        if (auto* q = dynamic_cast<TQuery*>(ds); q && q->CamadaDbExpress())
            q->SetConnection(conexao);
    }
}
