/*
 * Reads the QUANTIDADE of one MVENTSAI row identified by six keys. The arguments bind to :P1
 * through :P6 in parameter order, company first and grade last, so swapping two arguments queries
 * a different key.
 */
#include "core/entidades/MovEntSai.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::MovEntSai {

QVariant Quantidade(TConexao* conexao, const QVariant& codEmpresa, const QVariant& dt_movimento, const QVariant& tipomov, const QVariant& documento, const QVariant& codProd, const QVariant& codGrade)
{
    return FPrimeiroValor(conexao, QStringLiteral("select QUANTIDADE from MVENTSAI where CODEMPRESA = :P1 and DT_MOVIMENTO = :P2 and TIPOMOV = :P3 and DOCUMENTO = :P4 and CODPROD = :P5 and CODGRADE = :P6"), {codEmpresa, dt_movimento, tipomov, documento, codProd, codGrade});
}

}
