/*
 * Provides the MVCONSIGNACAOLOTE insert, whose four columns take :P1 to :P4 in the order listed.
 */
#include "core/entidades/Consignacao.h"

namespace Entidades::Consignacao {

QString SqlInsereMvConsignacaoLote()
{
    return QStringLiteral("insert into MVCONSIGNACAOLOTE (IDMVCONSIGNACAOLOTE, IDMVCONSIGNACAO, CODLOTE, QUANTIDADE) "
                          "values (:P1, :P2, :P3, :P4)");
}

}
