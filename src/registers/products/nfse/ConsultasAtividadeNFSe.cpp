/*
 * Opens the NFS-e service list, every column, ordered by activity description.
 */
#include "registers/products/nfse/ConsultasAtividadeNFSe.h"

#include "core/db/Query.h"

void TConsultasAtividadeNFSe::AbreLista(TQuery& q)
{
    q.SQL().SetText(QStringLiteral(" SELECT * FROM LISTASERVICOSNFSE ORDER BY DESCRICAOATIVIDADE "));
    q.Open();
}
