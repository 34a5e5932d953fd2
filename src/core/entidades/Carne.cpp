/*
 * Gives the text that counts the TABCARNE rows whose SELECIONADO_IMPRESSO is 'S'.
 */
#include "core/entidades/Carne.h"

namespace Entidades::Carne {

QString SqlContaSelecionados()
{
    return QStringLiteral("select count(*) from TABCARNE where SELECIONADO_IMPRESSO = 'S'");
}

}
