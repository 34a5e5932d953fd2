#include "core/entidades/MovimentoReceber.h"

namespace Entidades::MovimentoReceber {

QString SqlLinhas()
{
    return QStringLiteral("SELECT * FROM MOVIREC");
}

}
