/*
 * Checks a turn code in TURNOS and lists every turn, code and description, ordered by code.
 */
#include "core/entidades/Turno.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Turno {

bool Existe(TConexao* conexao, const QVariant& codTurno)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from TURNOS where CODTURNO = :P1"), {codTurno});
}

QString SqlCodTurnoDescricaoOrdemCodTurno()
{
    return QStringLiteral("select CODTURNO, DESCRICAO from TURNOS order by CODTURNO");
}

}
