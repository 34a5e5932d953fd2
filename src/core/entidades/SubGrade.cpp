/*
 * Statements reading DESCSUBGRADE for a sub-grade code in division 1 or division 2.
 */
#include "core/entidades/SubGrade.h"

namespace Entidades::SubGrade {

QString SqlDescSubGradeDivisao1()
{
    return QStringLiteral("select DESCSUBGRADE from SUBGRADE where CODSUBGRADE = :P1 and TIPODIVISAO = 1");
}

QString SqlDescSubGradeDivisao2()
{
    return QStringLiteral("select DESCSUBGRADE from SUBGRADE where CODSUBGRADE = :P1 and TIPODIVISAO = 2");
}

// Both divisions in one query; UNION ALL keeps equal rows, and a code with no row adds none, so
// fewer than two rows can come back.
QString SqlDescSubGradesDivisoes()
{
    return QStringLiteral("SELECT DESCSUBGRADE FROM SUBGRADE WHERE CODSUBGRADE = :PDiv1 AND TIPODIVISAO = 1 UNION ALL "
                          "SELECT DESCSUBGRADE FROM SUBGRADE WHERE CODSUBGRADE = :PDiv2 AND TIPODIVISAO = 2");
}

}
