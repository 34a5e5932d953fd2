/*
 * Selects an ORCCABE row by company and CODORC, either with :P1 and :P2 or with the named
 * placeholders :PCODEMPRESA and :PCODORC.
 */
#include "core/entidades/Orcamento.h"

namespace Entidades::Orcamento {

QString SqlLinhaPorCodEmpresaCodOrc()
{
    return QStringLiteral("select * from ORCCABE where CODEMPRESA = :P1 and CODORC = :P2");
}

QString SqlLinhaPorCodEmpresaCodOrcNomeado()
{
    return QStringLiteral("select * from ORCCABE where CODEMPRESA = :PCODEMPRESA and CODORC = :PCODORC");
}

}
