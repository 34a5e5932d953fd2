/*
 * Lists INTCONTABILI rows for a company and operation, ordered by FORM, then DEBITO, then CREDITO.
 */
#include "core/entidades/IntegracaoContabil.h"

namespace Entidades::IntegracaoContabil {

QString SqlLinhasDaOperacao()
{
    return QStringLiteral("select * from INTCONTABILI where CODEMPRESA = :P1 and CODOPER = :P2 order by FORM, DEBITO, "
                          "CREDITO");
}

}
