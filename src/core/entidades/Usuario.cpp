/*
 * Reads the GERENTE field of a user in CADUSUA, with the user bound as :P1.
 */
#include "core/entidades/Usuario.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Usuario {

QString Gerente(TConexao* conexao, const QVariant& usuario)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select GERENTE from CADUSUA where USUARIO = :P1"), {usuario});
}

}
