/*
 * Hands out one process-wide TConexoesPrincipais, created on first use.
 */
#include "core/db/ConexoesPrincipais.h"

TConexoesPrincipais& ConexoesPrincipais()
{
    static TConexoesPrincipais conexoes;
    return conexoes;
}
