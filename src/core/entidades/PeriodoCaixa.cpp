/*
 * Holds the statement reading DATAINI and DATAFIM of the cash period of company :P1.
 */
#include "core/entidades/PeriodoCaixa.h"

namespace Entidades::PeriodoCaixa {

QString SqlDatainiDatafimPorCodEmpresa()
{
    return QStringLiteral("select DATAINI, DATAFIM from PERICXA where CODEMPRESA = :P1");
}

}
